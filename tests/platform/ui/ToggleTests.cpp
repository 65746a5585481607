/*
 * Runs one toggle through a chain of silent and notifying changes and checks that listeners hear
 * real changes made with notification.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/world/World.h"

namespace engine {
namespace {

TEST(Toggle, ListenersHearOnlyNotifyingChanges) {
  World world;
  auto* toggle = world.CreateObject("toggle")->AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  toggle->SetIsOn(true);  // unchanged
  toggle->SetIsOn(false);
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->isOn());
  // Just the first change to false and the later change back to true are heard.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
