/*
 * Steps a scene with its intro in quarter-second frames and checks in which frame the manager
 * leaves the splash screen. The start depends on two waits with a check of the animator's state
 * between them, so the expected frame numbers follow from the frame length and change with it. The
 * remaining tests interrupt the intro, remove the manager or leave out the music.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

constexpr float kFrame = 0.25f;

// Frames stepped until the manager has left the splash screen; -1 when it never did.
int FramesUntilActualStart(ManagerScene& scene, int maxFrames = 40) {
  for (int frame = 1; frame <= maxFrames; ++frame) {
    scene.Step(kFrame);
    if (!scene.manager->splashScreen->activeSelf()) return frame;
  }
  return -1;
}

TEST(StartGameOnAnimationEnd, StartsTheManagerHalfASecondAfterTheAnimationLeftWave2) {
  struct Case {
    const char* rule;
    float wave2Seconds;
    int frame;
  } cases[] = {
      // 0.5 s wait from frame 1, the first "Wave2" test in frame 4, 0.5 s more.
      {"no \"Wave2\": the wait ends at its first test", 0.0f, 6},
      // The animator leaves "Wave2" in frame 6's animation update; frame 7 sees it, 0.5 s more.
      {"\"Wave2\" of 1.5 s holds the start until it is left", 1.5f, 9},
  };
  for (const Case& c : cases) {
    ManagerSceneOptions options;
    options.wave2Seconds = c.wave2Seconds;
    ManagerScene scene(options);
    scene.world.prefs().SetFloat("MusicVolume", 0.25f);
    scene.Wake();
    EXPECT_EQ(FramesUntilActualStart(scene), c.frame) << c.rule;
    EXPECT_EQ(scene.intro->animator.get(), scene.splashAnimator) << c.rule;
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.25f) << c.rule << ": the music takes the saved volume";
    EXPECT_GE(scene.manager->musicTrack, 0) << c.rule;
    EXPECT_LT(scene.manager->musicTrack, 3) << c.rule;
  }
}

TEST(StartGameOnAnimationEnd, SwitchedOffBeforeTheEndItNeverStartsTheManager) {
  ManagerScene scene;
  scene.Wake();
  // Three frames end before the first "Wave2" test in frame 4, so the switch-off falls into the
  // first wait. Enabling the component again does not resume it: 40 more frames, 10 s, bring no
  // start.
  scene.Step(kFrame, 3);
  scene.intro->SetEnabled(false);
  scene.intro->SetEnabled(true);
  EXPECT_EQ(FramesUntilActualStart(scene), -1);
}

TEST(StartGameOnAnimationEnd, WithoutAManagerOrMusicItLogsAndCarriesOn) {
  {
    engine::LogCapture log;
    ManagerScene scene;
    scene.Wake();
    scene.Step(kFrame);
    scene.world.Destroy(scene.managerObject);
    // These 12 frames make 13 in all, past frame 9, where a scene with the default animation
    // starts its manager, so the intro has reached the point at which it finds none.
    scene.Step(kFrame, 12);
    EXPECT_EQ(log.Count("no game manager to start"), 1u);
  }
  {
    engine::LogCapture log;
    ManagerSceneOptions options;
    options.musicTracks = 0;
    ManagerScene scene(options);
    scene.Wake();
    EXPECT_EQ(FramesUntilActualStart(scene), 9);
    EXPECT_EQ(log.Count("musicTracks is empty"), 1u);
  }
}

}  // namespace
}  // namespace enginetest
