/*
 * Checks a seeded generator against a known sequence and against the limits of its ranges. Integer
 * ranges leave out the upper end, while float ranges include both ends and accept them in either
 * order. The tests rely on a seed fixing the whole sequence, so a change to how draws are consumed
 * or scaled shows up here as different numbers.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draw(Random& random, int count, int min, int max) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.Range(min, max));
  return out;
}

TEST(Random, SameSeedGivesSameSequenceOnEveryBuild) {
  // Seed 42 runs the reference PCG32 stream (a15c02b7, 7b47f409, ...), taken mod 1000.
  Random random(42);
  // Worked out for the first draw: 0xa15c02b7 is 2707161783, which leaves 783.
  EXPECT_EQ(Draw(random, 6, 0, 1000), (std::vector<int>{783, 97, 824, 955, 955, 566}));

  Random other(7);
  const auto first = Draw(other, 50, -100, 100);
  // Seeding again must restart the sequence from its beginning, whatever was drawn before.
  other.Seed(7);
  EXPECT_EQ(Draw(other, 50, -100, 100), first);
  other.Seed(8);
  EXPECT_NE(Draw(other, 50, -100, 100), first);
}

TEST(Random, IntRangeExcludesMaxAndGivesMinWhenEmpty) {
  struct Case {
    const char* rule;
    int min, max;
  };
  const Case cases[] = {
      {"single value", 5, 6},
      {"small span", -3, 3},
      {"full int span", INT_MIN, INT_MAX},
  };
  // From INT_MIN to INT_MAX the span is 4294967295, which overflows a signed int but fits 32
  // unsigned bits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  }

  Random random(3);
  // With max equal to or below min there is nothing to choose from, and min is returned rather
  // than the ends being swapped.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, SmallIntRangeReachesEveryValue) {
  Random random(11);
  bool seen[6] = {};
  // The range holds six values, -2 to 3; adding 2 turns them into the indexes 0 to 5.
  for (int i = 0; i < 500; ++i) seen[random.Range(-2, 4) + 2] = true;
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
  Random random(5);
  for (int i = 0; i < 2000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = random.Range(2.5f, -1.5f);
    ASSERT_GE(r, -1.5f);
    ASSERT_LE(r, 2.5f);
  }
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
  // Extreme ends must not overflow into inf or NaN.
  const float wide = random.Range(-3.4e38f, 3.4e38f);
  // The span of 6.8e38 is beyond the largest float, so max - min taken in float would be infinite.
  // A NaN would fail both comparisons as well.
  EXPECT_GE(wide, -3.4e38f);
  EXPECT_LE(wide, 3.4e38f);
}

TEST(Random, FloatEndsAreReachable) {
  // Seeds found by search whose first draw has the top 24 bits all set / all clear.
  Random random(72881006);
  EXPECT_EQ(random.value(), 1.0f);
  random.Seed(72881006);
  EXPECT_EQ(random.Range(-2.0f, 8.0f), 8.0f);
  random.Seed(7926344);
  EXPECT_EQ(random.value(), 0.0f);
  random.Seed(7926344);
  // The lowest draw gives the smaller end even when the ends are passed in reverse; blending from
  // the first argument would give 8 here.
  EXPECT_EQ(random.Range(8.0f, -2.0f), -2.0f);
}

}  // namespace
}  // namespace engine
