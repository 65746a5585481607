/*
 * Checks the conversion between RGB and HSV in both directions, then blending, arithmetic and
 * comparison of colours. Hue is a fraction of a full turn, so 0 and 1 are the same red. HSVToRGB
 * accepts a hue from outside that range, while RGBToHSV has to return one from 0 up to but not
 * including 1.
 */
#include "platform/math/MathTestUtil.h"

namespace engine {
namespace {

using test::ExpectNear;

// Whole turns are dropped from the hue: 1.5 becomes 0.5, cyan, and -1/6 becomes 5/6, magenta. The
// tiny negative hue is an edge of its own, because -1e-9 plus 1 rounds to exactly 1.0 in float and
// must still give red. A hue of 1/12 lies halfway between red and yellow, so green is 0.5.
TEST(Color, HSVToRGB) {
  struct Case {
    const char* name;
    float h, s, v;
    Color expected;
  };
  const Case cases[] = {
      {"hue zero is red", 0, 1, 1, Color::red()},
      {"a third is green", 1.0f / 3, 1, 1, Color::green()},
      {"two thirds is blue", 2.0f / 3, 1, 1, Color::blue()},
      {"hue one is red again", 1, 1, 1, Color::red()},
      {"hue above one wraps", 1.5f, 1, 1, Color::cyan()},
      {"negative hue wraps", -1.0f / 6, 1, 1, Color::magenta()},
      {"tiny negative hue is red", -1e-9f, 1, 1, Color::red()},
      {"between sectors mixes", 1.0f / 12, 1, 1, {1, 0.5f, 0}},
      {"no saturation is grey", 0.7f, 0, 0.5f, Color::gray()},
      {"value scales", 0, 1, 0.25f, {0.25f, 0, 0}},
      {"saturation above one clamps", 0, 2, 1, Color::red()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), c.expected);
  }
}

// Red with half blue gives a raw hue of -0.5 / 6, or -1/12, which has to be wrapped to 11/12. Grey
// and black have no spread between channels to divide by, so their hue and saturation are fixed at
// 0.
TEST(Color, RGBToHSV) {
  struct Case {
    const char* name;
    Color c;
    float h, s, v;
  };
  const Case cases[] = {
      {"red", Color::red(), 0, 1, 1},
      {"cyan", Color::cyan(), 0.5f, 1, 1},
      {"magenta", Color::magenta(), 5.0f / 6, 1, 1},
      {"red leaning blue stays below one", {1, 0, 0.5f}, 11.0f / 12, 1, 1},
      {"grey has no hue or saturation", Color::gray(), 0, 0, 0.5f},
      {"black", Color::black(), 0, 0, 0},
      {"alpha is ignored", {0, 0.5f, 0, 0}, 1.0f / 3, 1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting outside the valid range reveals an output that was never written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.c, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
  }
}

TEST(Color, HSVRoundTrip) {
  for (int hi = 0; hi < 24; ++hi) {
    // Saturation and value stay above zero, as grey and black would lose the hue and could not
    // return it.
    for (float s : {0.2f, 0.6f, 1.0f}) {
      for (float v : {0.1f, 0.5f, 1.0f}) {
        const float h = hi / 24.0f;
        SCOPED_TRACE(testing::Message() << "h " << h << " s " << s << " v " << v);
        float h2, s2, v2;
        Color::RGBToHSV(Color::HSVToRGB(h, s, v), h2, s2, v2);
        // Compared as angles, so a hue that comes back just below 1 instead of 0 counts as close.
        EXPECT_NEAR(Mathf::DeltaAngle(h2 * 360, h * 360), 0.0f, 1e-3f);
        EXPECT_NEAR(s2, s, 1e-5f);
        EXPECT_NEAR(v2, v, 1e-5f);
      }
    }
  }
  const Color c{0.2f, 0.7f, 0.4f, 1};
  float h, s, v;
  Color::RGBToHSV(c, h, s, v);
  ExpectNear(Color::HSVToRGB(h, s, v), c);
}

TEST(Color, LerpAndOperators) {
  struct Case {
    const char* name;
    Color actual, expected;
  };
  // The operators do not clamp: b - a has -0.4 in blue and twice b has 2 in red. Lerp clamps only
  // t, so t = 3 gives b itself.
  const Color a{0, 0.2f, 0.4f, 0}, b{1, 0.4f, 0, 1};
  const Case cases[] = {
      {"lerp includes alpha", Color::Lerp(a, b, 0.5f), {0.5f, 0.3f, 0.2f, 0.5f}},
      {"lerp t above one clamps", Color::Lerp(a, b, 3), b},
      {"lerp t below zero clamps", Color::Lerp(a, b, -3), a},
      {"add is componentwise", a + b, {1, 0.6f, 0.4f, 1}},
      {"subtract is componentwise", b - a, {1, 0.2f, -0.4f, 1}},
      {"colour times colour tints", Color::white() * Color(0.5f, 0.25f, 1, 0.5f), {0.5f, 0.25f, 1, 0.5f}},
      {"scale includes alpha", 2.0f * b, {2, 0.8f, 0, 2}},
      {"divide includes alpha", b / 2.0f, {0.5f, 0.2f, 0, 0.5f}},
      {"default is opaque black", Color(), Color::black()},
      {"clear is transparent", Color::clear(), {0, 0, 0, 0}},
      {"yellow is the engine's warm yellow", Color::yellow(), {1, 0.92156863f, 0.015686275f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(c.actual, c.expected);
  }
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color::gray());
  // The colours differ in alpha alone, so comparison has to include it.
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 0.9f) != Color::gray());
}

}  // namespace
}  // namespace engine
