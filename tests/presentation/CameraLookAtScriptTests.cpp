/*
 * Checks how a camera turns toward its target, takes a ground shake, follows the target sideways
 * and returns to its starting pose. The tests set the camera's fields, call Wake, and then step
 * the scene and measure angles and positions. A shake travels through the scene's manager:
 * ShakeGround leaves a pending request, and a camera takes it and clears it in its own update or
 * physics step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "presentation/CameraLookAtScript.h"
#include "support/CameraScene.h"

namespace enginetest {
namespace {

using namespace engine;

// A turn worked out from a zero-length direction could leave NaN or infinity in any component, so
// all four are tested.
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(CameraLookAtScript, AShakeRequestTipsExactlyOneCameraOnceAboutItsOwnSideAxisAndLogsOnce) {
  LogCapture log;
  CameraScene scene;
  // Each looks straight ahead at its target and does not turn back, so only the kick moves it.
  std::vector<CameraLookAtScript*> cameras = {scene.AddLookAtCamera({-3.0f, 5.0f, -10.0f}, {-3.0f, 5.0f, 10.0f}),
                                              scene.AddLookAtCamera({3.0f, 5.0f, -10.0f}, {3.0f, 5.0f, 10.0f})};
  for (CameraLookAtScript* camera : cameras) camera->turnSpeed = 0.0f;
  scene.Wake();

  scene.manager->ShakeGround(1.5f);
  scene.Step();
  int shaken = 0;
  for (const CameraLookAtScript* camera : cameras) {
    const Transform& t = *camera->transform();
    const float angle = Quaternion::Angle(t.rotation(), Quaternion::identity());
    // Which camera takes the shake is left open; an unmoved one is skipped, and the count after
    // the loop has to be 1.
    if (angle < 1e-3f) continue;
    ++shaken;
    EXPECT_NEAR(angle, 1.5f, 1e-2f);
    // A turn about the camera's own x axis leaves that axis where it was, so it still matches the
    // world's.
    EXPECT_NEAR(Vector3::Angle(t.right(), Vector3::right()), 0.0f, 1e-2f) << "tipped about its own x axis";
  }
  EXPECT_EQ(shaken, 1);
  EXPECT_FALSE(scene.manager->groundShakePending);
  EXPECT_EQ(log.Count("shook"), 1u);

  scene.Step(1.0f / 60.0f, 5);
  EXPECT_EQ(log.Count("shook"), 1u) << "one request, one kick";
}

TEST(CameraLookAtScript, InFixedStepModeTheShakeWaitsForTheNextPhysicsStep) {
  LogCapture log;
  CameraScene scene;
  CameraLookAtScript* camera = scene.AddLookAtCamera({0.0f, 5.0f, -10.0f}, {0.0f, 5.0f, 10.0f});
  camera->turnSpeed = 0.0f;
  camera->useFixedStep = true;
  scene.Wake();

  // Just after a physics step: frames shorter than it pass before the next one.
  const Time& time = scene.world.time();
  // The time reference reads the live clock, so the loop ends on the frame in which a physics step
  // has just run.
  for (const float clock = time.fixedTime(); time.fixedTime() == clock;) scene.Step(0.005f);

  scene.manager->ShakeGround(1.5f);
  const float physicsClock = time.fixedTime();
  int frames = 0;
  // The request has to stay pending in each frame before the physics clock moves. The limit of 10
  // ends the loop if it never does.
  while (time.fixedTime() == physicsClock && frames < 10) {
    EXPECT_TRUE(scene.manager->groundShakePending) << "taken in a frame";
    scene.Step(0.005f);
    ++frames;
  }
  // More than one frame must have passed, or the check inside the loop would not show that
  // ordinary frames leave the request alone.
  EXPECT_GT(frames, 1);
  EXPECT_FALSE(scene.manager->groundShakePending) << "taken in the physics step";
  EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), Quaternion::identity()), 1.5f, 1e-2f);
  EXPECT_EQ(log.Count("shook"), 1u);
}

TEST(CameraLookAtScript, OncePastItsTargetItStopsTurningAndAShakeTakenThenStaysInTheView) {
  CameraScene scene;
  // Two units and a little past the target, looking back at nothing in particular.
  CameraLookAtScript* camera = scene.AddLookAtCamera({0.0f, 5.0f, 2.5f}, {4.0f, 5.0f, 0.0f});
  camera->stopWhenPassed = true;
  camera->turnSpeed = 5.0f;
  scene.Wake();
  const Transform& t = *camera->transform();
  EXPECT_EQ(t.rotation(), Quaternion::identity()) << "no turn toward the target";

  scene.manager->ShakeGround(1.5f);
  scene.Step(1.0f / 60.0f, 30);
  EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::identity()), 1.5f, 1e-2f) << "the kick is never eased back";
}

// Where the look direction gives no view of its own, the camera keeps a sound rotation.
TEST(CameraLookAtScript, ALookWithNoDirectionOrStraightUpKeepsASoundRotation) {
  const struct {
    const char* rule;
    Vector3 camera, target;
    bool ignoreHeight;
    bool turns;
  } cases[] = {
      {"standing on its target, it does not turn", {0.0f, 5.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, false, false},
      {"straight under it with the height ignored, it does not turn",
       {0.0f, 0.0f, 0.0f},
       {0.0f, 10.0f, 0.0f},
       true,
       false},
      {"straight under it, it looks up about its own side axis", {0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    CameraScene scene;
    CameraLookAtScript* camera = scene.AddLookAtCamera(c.camera, c.target);
    camera->ignoreHeight = c.ignoreHeight;
    camera->turnSpeed = 600.0f;  // the whole turn in one step
    // A quarter turn to the side tells a kept rotation from one reset to identity, and the
    // camera's own side axis from the world's x axis.
    const Quaternion start = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    camera->transform()->SetRotation(start);
    // Wake already includes a look at the target: the turning case is checked without a further
    // step.
    scene.Wake();
    const Transform& t = *camera->transform();
    ASSERT_TRUE(Finite(t.rotation()));
    if (!c.turns) {
      EXPECT_NEAR(Quaternion::Angle(t.rotation(), start), 0.0f, 1e-3f);
      continue;
    }
    EXPECT_NEAR(Vector3::Angle(t.forward(), Vector3::up()), 0.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Angle(t.right(), start * Vector3::right()), 0.0f, 1e-2f) << "no roll, no swing round";
  }
}

TEST(CameraLookAtScript, FollowingSidewaysItTakesTwoThirdsOfTheTargetsXAtItsCreationHeight) {
  CameraScene scene;
  CameraLookAtScript* camera = scene.AddLookAtCamera({0.0f, 5.0f, -10.0f}, {3.0f, 5.0f, 10.0f});
  camera->followTargetX = true;
  scene.Wake();
  Transform& t = *camera->transform();
  // Moved since its creation: the follow puts it back at its creation height.
  t.SetPosition(Vector3(0.0f, 9.0f, -12.0f));
  scene.Step();
  // Two thirds of the target's x of 3 is 2, and one frame covers 8/60 of the way there from 0,
  // about 0.267.
  EXPECT_NEAR(t.position().x, 2.0f * 8.0f / 60.0f, 1e-5f) << "eased by frame time x 8";
  EXPECT_FLOAT_EQ(t.position().y, 5.0f);
  // The follow sets x and y but leaves z where the camera was moved to.
  EXPECT_FLOAT_EQ(t.position().z, -12.0f);
  scene.Step(1.0f / 60.0f, 120);
  EXPECT_NEAR(t.position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t.position().y, 5.0f);
}

TEST(CameraLookAtScript, SwitchedOffAndOnItIsBackAtItsCreationPose) {
  CameraScene scene;
  CameraLookAtScript* camera = scene.AddLookAtCamera({1.0f, 5.0f, -10.0f}, {6.0f, 0.0f, 10.0f});
  camera->followTargetX = true;
  camera->turnSpeed = 4.0f;
  const Quaternion created = Quaternion::Euler(0.0f, 20.0f, 0.0f);
  // Set before Wake, so this rotation belongs to the pose the camera comes back to.
  camera->transform()->SetRotation(created);
  scene.Wake();
  scene.manager->ShakeGround(3.0f);
  scene.Step(1.0f / 60.0f, 30);
  Transform& t = *camera->transform();
  // Makes sure the camera really moved, so that the return below has something to undo.
  ASSERT_GT(Vector3::Distance(t.position(), Vector3(1.0f, 5.0f, -10.0f)), 0.5f);

  camera->gameObject()->SetActive(false);
  camera->gameObject()->SetActive(true);
  EXPECT_EQ(t.position(), Vector3(1.0f, 5.0f, -10.0f));
  EXPECT_NEAR(Quaternion::Angle(t.rotation(), created), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
