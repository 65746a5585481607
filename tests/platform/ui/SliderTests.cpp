/*
 * Checks which value a slider stores for a given input and when its listeners hear about it. The
 * table test gives each case its own slider and compares the stored value with the one reported;
 * the other test runs a chain of calls on the fixture's slider, where each step depends on the
 * value left by the one before.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

struct SliderTest : ::testing::Test {
  World world;
  Slider* slider = world.CreateObject("slider")->AddComponent<Slider>();
  std::vector<float> heard;

  void SetUp() override {
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
};

TEST_F(SliderTest, SetValueClampsRoundsAndReportsTheStoredValue) {
  struct Case {
    const char* rule;
    float min, max;
    bool whole;
    float input, expected;
  } const cases[] = {
      {"inside the range is kept", 0, 1, false, 0.25f, 0.25f},
      {"below the range gives min", 2, 8, false, -3, 2},
      {"above the range gives max", 2, 8, false, 9.5f, 8},
      {"whole numbers round", 0, 10, true, 3.6f, 4},
      {"whole numbers round halves to even", 0, 10, true, 2.5f, 2},
      {"whole numbers clamp first", 0, 10, true, 12.7f, 10},
      {"a range given backwards still clamps", 8, 2, false, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    auto* s = world.CreateObject(c.rule)->AddComponent<Slider>();
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    // Whole numbers clamp before they round: 12.7 becomes 10. With the range given as 8 to 2, an
    // input of 9 still stops at 8, the larger end.
    s->SetValue(c.input);
    EXPECT_EQ(s->value(), c.expected);
    EXPECT_EQ(changes, std::vector<float>{c.expected});
  }
}

TEST_F(SliderTest, ListenersHearOnlyNotifyingChanges) {
  LogCapture log;
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_EQ(slider->value(), 0.3f);
  slider->SetValue(0.3f);  // unchanged
  slider->SetValue(5.0f);  // clamped to 1
  slider->SetValue(7.0f);  // still 1
  slider->SetValueWithoutNotify(0.0f);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  // Of all these calls one is heard: 5 clamps to 1 and is a change, 7 clamps to the same 1, and
  // NaN is refused with a log line, leaving the 0 set silently before it.
  EXPECT_EQ(heard, std::vector<float>{1.0f});
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_EQ(log.Count("NaN"), 1u);
}

}  // namespace
}  // namespace engine
