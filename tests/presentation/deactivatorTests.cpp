/*
 * Shows an object that hides itself after a second of game time and checks when it goes, on a
 * running or stopped clock and when its parent is switched off.
 */
#include <gtest/gtest.h>

#include "presentation/deactivator.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// A flash that shows a banner with it; both hidden at load.
struct Flash {
  // Both objects are hidden before Wake, so the hiding component first comes on when a test shows
  // the flash, and that also shows the banner.
  Flash() {
    banner = stage.Object("Banner");
    banner->SetActive(false);
    flash = stage.Object("Flash");
    flash->SetActive(false);
    auto* hide = flash->AddComponent<deactivator>();
    hide->enableCompanion = true;
    hide->companionObject = banner;
    stage.Wake();
    stage.Step();
  }
  PropStage stage{false};
  GameObject* banner = nullptr;
  GameObject* flash = nullptr;
};

TEST(deactivator, StaysShownWhileTheTimeScaleIsZeroAndHidesASecondOfPlayLater) {
  Flash f;
  f.flash->SetActive(true);
  EXPECT_TRUE(f.banner->activeSelf());
  // An advertisement holds the clock.
  f.stage.world.time().SetTimeScale(0.0f);
  f.stage.Step(kFrame, 600);
  EXPECT_TRUE(f.flash->activeSelf());
  f.stage.world.time().SetTimeScale(1.0f);
  // 55 frames are 0.92 s, short of the second; the 10 after them make 1.08 s.
  f.stage.Step(kFrame, 55);
  EXPECT_TRUE(f.flash->activeSelf());
  f.stage.Step(kFrame, 10);
  EXPECT_FALSE(f.flash->activeSelf());
  EXPECT_TRUE(f.banner->activeSelf()) << "the companion is never hidden by it";
}

TEST(deactivator, SwitchedOffWithItsParentItHidesItselfAndStaysHidden) {
  Flash f;
  GameObject* tile = f.stage.Object("Tile");
  f.flash->transform()->SetParent(tile->transform());
  f.flash->SetActive(true);
  tile->SetActive(false);
  EXPECT_FALSE(f.flash->activeSelf());
  tile->SetActive(true);
  EXPECT_FALSE(f.flash->activeInHierarchy());

  // Shown again before the delay ran out, it waits a full delay afresh.
  f.flash->SetActive(true);
  f.stage.Step(kFrame, 30);
  f.flash->SetActive(false);
  f.flash->SetActive(true);
  // 30 + 45 frames are 1.25 s in all but 0.75 s since the second showing, so a delay carried over
  // would have hidden it.
  f.stage.Step(kFrame, 45);
  EXPECT_TRUE(f.flash->activeSelf());
}

}  // namespace
}  // namespace enginetest
