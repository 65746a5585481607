/*
 * Moves a camera rig by writing positionIndex, steps the world frame by frame, and judges the
 * result by the number of live routines and by the rig's pose. The anchors stand 10 apart along x,
 * so a position shows how far a transition got. A transition starts in a frame after the index
 * changes, so a test must step before it counts. With transitionTime 1 it lasts 240 frames of 1/60
 * s, from which the frame counts below follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "presentation/cameraPositionChange.h"
#include "support/CameraScene.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The rig is added before Wake, which checks it and ends the load; idle is taken after Wake, so
// routines already live by then are not counted as transitions.
struct RigStage {
  explicit RigStage(float transitionTime = 1.0f, const char* expectedBreach = nullptr) {
    rig = scene.AddRig(transitionTime);
    scene.Wake(expectedBreach);
    idle = scene.world.routines().liveCount();
  }
  std::size_t running() { return scene.world.routines().liveCount() - idle; }
  Transform& pose() const { return *rig->transform(); }

  CameraScene scene;
  cameraPositionChange* rig = nullptr;
  std::size_t idle = 0;
};

TEST(cameraPositionChange, BackToAnEarlierAnchorTwoTransitionsRunAndBothEaseTowardItNeverSnapping) {
  RigStage stage;
  cameraPositionChange& rig = *stage.rig;
  rig.positionIndex = 0;
  stage.scene.Step();
  EXPECT_EQ(stage.running(), 0u) << "the index it already has starts nothing";

  // At anchor 2's transition, long over.
  rig.positionIndex = 2;
  // 300 frames are 5 s, past the 4 s a transition lasts, so the rig rests near x = 16.5 before the
  // next index is set.
  stage.scene.Step(kFrame, 300);
  ASSERT_EQ(stage.running(), 0u);
  rig.positionIndex = 3;
  stage.scene.Step();
  EXPECT_EQ(stage.running(), 1u);
  rig.positionIndex = 2;
  stage.scene.Step();
  EXPECT_EQ(stage.running(), 2u) << "the transition toward 3 is not stopped";
  EXPECT_EQ(rig.currentPositionIndex, 2);

  // From now on each frame both pull the rig toward anchor 2 (x = 20).
  const float pull = rig.transitionTime * kFrame * 3.0f;
  float x = stage.pose().position().x;
  for (int frame = 0; frame < 30; ++frame) {
    // With transitionTime 1, pull is 0.05 and its smooth step 0.05 x 0.05 x 2.9 = 0.00725: one
    // transition closes 0.725 % of the gap, and the second works on what the first left, hence the
    // nested call.
    const float once = Mathf::SmoothStep(x, 20.0f, pull);
    stage.scene.Step();
    x = stage.pose().position().x;
    ASSERT_NEAR(x, Mathf::SmoothStep(once, 20.0f, pull), 1e-4f) << "frame " << frame;
  }
  int frames = 0;
  while (stage.running() > 0 && frames++ < 300) stage.scene.Step();
  EXPECT_EQ(stage.running(), 0u) << "each ends after about four transition times";
  const float left = 20.0f - stage.pose().position().x;
  EXPECT_GT(left, 0.0f) << "never snaps onto its anchor";
  EXPECT_LT(left, 1.0f);
}

TEST(cameraPositionChange, AnIndexWithoutAnAnchorIsRecordedButMovesNothing) {
  LogCapture log;
  RigStage stage;
  cameraPositionChange& rig = *stage.rig;
  for (const int index : {11, -1}) {
    SCOPED_TRACE(index);
    rig.positionIndex = index;
    // The second frame shows that a recorded index is not tried again: one message per index is
    // counted below.
    stage.scene.Step(kFrame, 2);
    EXPECT_EQ(stage.running(), 0u);
    EXPECT_EQ(rig.currentPositionIndex, index);
    EXPECT_EQ(stage.pose().position(), Vector3::zero());
  }
  EXPECT_EQ(log.Count("has no anchor 11"), 1u);
  EXPECT_EQ(log.Count("has no anchor -1"), 1u);
}

TEST(cameraPositionChange, ATransitionWhoseAnchorGoesMissingHoldsTheRigAndStillEnds) {
  LogCapture log;
  RigStage stage;
  stage.rig->positionIndex = 3;
  stage.scene.Step(kFrame, 10);
  stage.rig->cameraPositions[3] = nullptr;
  const Vector3 held = stage.pose().position();
  const Quaternion turned = stage.pose().rotation();
  // 10 + 100 frames lie within the 240 of a transition, and the 150 after them go beyond: its time
  // runs on without an anchor.
  stage.scene.Step(kFrame, 100);
  EXPECT_EQ(stage.running(), 1u);
  EXPECT_EQ(stage.pose().position(), held);
  EXPECT_EQ(stage.pose().rotation(), turned);
  stage.scene.Step(kFrame, 150);
  EXPECT_EQ(stage.running(), 0u);
  EXPECT_EQ(log.Count("has no anchor 3"), 1u);
}

TEST(cameraPositionChange, WithNoTransitionTimeATransitionTakesOneStepOrNoneWithoutTime) {
  RigStage stage(0.0f, "transitionTime is not above 0");
  cameraPositionChange& rig = *stage.rig;

  // No time passing: the step would make no progress at all; it ends instead.
  rig.positionIndex = 1;
  stage.scene.Step(0.0f);
  EXPECT_EQ(stage.running(), 0u);
  EXPECT_EQ(stage.pose().position(), Vector3::zero());
  EXPECT_EQ(stage.pose().rotation(), Quaternion::identity());

  // One step: a little turn, no move.
  rig.positionIndex = 2;
  // The pull on the position is 3 x transitionTime x frame time, here 0; the turn stays below 1
  // degree, far short of anchor 2's 18.
  stage.scene.Step();
  const Quaternion turned = stage.pose().rotation();
  EXPECT_TRUE(std::isfinite(turned.w));
  EXPECT_GT(Quaternion::Angle(turned, Quaternion::identity()), 0.0f);
  EXPECT_LT(Quaternion::Angle(turned, Quaternion::identity()), 1.0f);
  EXPECT_EQ(stage.pose().position(), Vector3::zero());
  stage.scene.Step();
  EXPECT_EQ(stage.running(), 0u);
  EXPECT_EQ(stage.pose().rotation(), turned);
}

TEST(cameraPositionChange, OneTransitionRunsFourTransitionTimesAndCoversAboutFourFifthsOfTheWay) {
  RigStage stage(1.0f);
  stage.rig->positionIndex = 5;
  int frames = 0;
  do {
    stage.scene.Step();
    ++frames;
  } while (stage.running() > 0 && frames < 1000);
  // 240 steps of 1/240 progress each; the last frame only finds the routine done.
  EXPECT_NEAR(frames, 241, 1);
  // Each step pulls by the smooth step of 3 x transitionTime x frame time.
  const float pull = Mathf::SmoothStep(0.0f, 1.0f, 3.0f * kFrame);
  // A step leaves 1 - 0.00725 of the gap, so 240 steps leave about 0.174: some 0.826 is covered,
  // or x = 41.3 of 50.
  const float covered = 1.0f - std::pow(1.0f - pull, 240.0f);
  EXPECT_NEAR(covered, 0.8f, 0.03f);
  EXPECT_NEAR(stage.pose().position().x, 50.0f * covered, 0.1f);
  EXPECT_LT(stage.pose().position().x, 50.0f);
}

}  // namespace
}  // namespace enginetest
