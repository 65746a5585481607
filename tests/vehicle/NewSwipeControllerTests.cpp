/*
 * Runs the swipe controller in a small simulated world and checks how touch drags become a
 * sideways glide of a kinematic body and a turn of its model. A test changes the controller while
 * the stage's load is still open, calls Wake(), feeds drags and empty frames, then reads back the
 * steer input, the slide target and the transforms. A drag moves the goal in its own frame and the
 * body closes part of the gap in later physics steps, so expected positions depend on how many
 * steps follow the drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "vehicle/NewSwipeController.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

// One physics step per frame.
constexpr float kFrame = 0.02f;
// x is 0, so an expected goal is the steering amount itself; y and z are not, so a goal that lost
// the body's height or depth would no longer equal this point.
constexpr Vector3 kStart{0.0f, 0.5f, 3.0f};

// Euler angles can read back as 0 to 360; this folds them around zero, so 359.9 becomes -0.1 and
// fits a small tolerance.
float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

// A kinematic body "Player" with a model child and the controller, steering enabled; with a
// game manager for the steering settings unless asked otherwise. Built in a load: change
// the controller, then Wake().
struct SwipeStage {
  explicit SwipeStage(bool withManager = true, bool withBody = true) {
    world.BeginLoad();
    if (withManager) {
      manager = world.CreateObject("GameManager", nullptr, 100)->AddComponent<engine::CasualGameManager>();
    }
    player = world.CreateObject("Player")->transform();
    player->SetPosition(kStart);
    if (withBody) player->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    model = world.CreateObject("Model", player)->transform();
    controller = player->gameObject()->AddComponent<engine::NewSwipeController>();
    controller->player = player;
    controller->steeringEnabled = true;
  }
  // Call it once, after the last change to the controller. The manager's settings are written
  // after the load has ended but before the first frame, so that frame already steers by them; a
  // stage without a manager ignores both arguments.
  void Wake(float sensitivity = 0.5f, int direction = 1) {
    world.EndLoad();
    if (manager) {
      manager->turnSensitivity = sensitivity;
      manager->direction = direction;
    }
    world.Step(kFrame);
  }
  float Width() { return static_cast<float>(world.screen().width()); }
  float Height() { return static_cast<float>(world.screen().height()); }
  // One frame in which touch 0 moved by this many pixels.
  void Drag(float dx, float dy = 0.0f) {
    // The delta carries the drag while the position stays fixed. Frames() sends no touches, and
    // the tests count on a drag acting in one frame alone.
    world.input().SetTouches({Touch{0, Vector2(500.0f, 900.0f), Vector2(dx, dy), TouchPhase::Moved}});
    world.Step(kFrame);
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  // Declared before the world, so it is built first and destroyed last and can catch what is
  // logged from load to teardown.
  engine::LogCapture log;
  engine::World world;
  engine::CasualGameManager* manager = nullptr;
  engine::Transform* player = nullptr;
  engine::Transform* model = nullptr;
  engine::NewSwipeController* controller = nullptr;
};

// Steer is the drag in screen widths x 30 x sensitivity x direction: 0.25 x 30 x 1 x 1 = 7.5. The
// goal is that value held to -13..13. A drag back starts from the bound and not from the 15 asked
// for: 13 - 0.25 x 30 x 0.5 = 9.25.
TEST(NewSwipeController, DragsMoveTheGoalByTheSettingsWithinThirteenAndTheBodyGlidesThere) {
  struct Case {
    const char* rule;
    float sensitivity;
    int direction;
    bool horizontal;
    std::vector<float> drags;  // in screen widths
    float steer;
    float goal;
    bool steering = true;
  } const cases[] = {
      {"a full-width drag at sensitivity 0.5 steers 15 and the goal stops at 13", 0.5f, 1, true, {1.0f}, 15.0f, 13.0f},
      {"direction -1 steers the other way, down to -13", 0.5f, -1, true, {1.0f}, -15.0f, -13.0f},
      {"the sensitivity scales the drag", 1.0f, 1, true, {0.25f}, 7.5f, 7.5f},
      {"with horizontal drags off the body stays at its x", 0.5f, 1, false, {1.0f}, 0.0f, 0.0f},
      {"a drag back from the bound takes effect at once", 0.5f, 1, true, {1.0f, -0.25f}, 9.25f, 9.25f},
      {"direction -1 also turns the drag back", 0.5f, -1, true, {1.0f, -0.25f}, -9.25f, -9.25f},
      {"with steering off the drag sets the steering goal but moves nothing", 0.5f, 1, true, {0.25f}, 3.75f, 0.0f,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    SwipeStage stage;
    stage.controller->horizontalEnabled = c.horizontal;
    stage.controller->steeringEnabled = c.steering;
    stage.Wake(c.sensitivity, c.direction);
    for (float drag : c.drags) stage.Drag(drag * stage.Width());
    EXPECT_NEAR(stage.controller->steerInput.x, c.steer, 1e-4f);
    EXPECT_NEAR(stage.controller->slideTarget.x, c.goal, 1e-4f);
    // After 300 steps the gap has shrunk by 0.92 to the power of 300, far below the tolerance, so
    // the body has arrived.
    stage.Frames(300);
    EXPECT_NEAR(stage.player->position().x, c.goal, 1e-3f);
    EXPECT_NEAR(stage.controller->slideTarget.x, c.goal, 1e-4f) << "no touch, the goal holds";
  }
}

TEST(NewSwipeController, TheBodyGlidesByTheLerpRateOfEachPhysicsStep) {
  SwipeStage stage;
  stage.Wake();
  stage.Drag(stage.Width());
  // The drag's own frame does not yet move the body toward the new goal, so this frame brings the
  // first glide: 13 x 0.08 = 1.04.
  stage.Frames(1);
  // t = moveLerpRate x fixed step = 0.08 of the way to 13.
  EXPECT_NEAR(stage.player->position().x, 13.0f * 0.08f, 1e-4f);
  stage.world.Step(0.0f);
  EXPECT_NEAR(stage.player->position().x, 13.0f * 0.08f, 1e-4f) << "no physics step, no glide";
  // One step was made before and this frame adds two, hence the third power: 13 x (1 - 0.778688)
  // is about 2.877.
  stage.world.Step(2.0f * kFrame);
  EXPECT_NEAR(stage.player->position().x, 13.0f * (1.0f - 0.92f * 0.92f * 0.92f), 1e-4f) << "two steps in one frame";
}

TEST(NewSwipeController, AVerticalDragMovesTheGoalsYOnlyAndNeverTheBody) {
  SwipeStage stage;
  stage.controller->verticalEnabled = true;
  stage.Wake();
  stage.Drag(0.0f, stage.Height() * 0.5f);
  // Vertical steering starts at the body's own height and scales by the screen height: 0.5 + 0.5 x
  // 30 x 0.5 = 8.
  EXPECT_NEAR(stage.controller->steerInput.y, kStart.y + 0.5f * 30.0f * 0.5f, 1e-4f);
  EXPECT_EQ(stage.controller->slideTarget, kStart) << "the goal keeps the body's own height and depth";
  stage.Drag(0.0f, -stage.Height());
  stage.Frames(100);
  EXPECT_EQ(stage.player->position(), kStart);
}

TEST(NewSwipeController, EnablingAgainPutsTheBodyAndItsGoalBackAtTheStart) {
  SwipeStage stage;
  stage.Wake();
  stage.Drag(stage.Width() * 0.5f);
  stage.Frames(50);
  // Needed because a body that had never moved would pass the checks below; it should be at about
  // 7.38 of 7.5 by now.
  ASSERT_GT(stage.player->position().x, 5.0f);
  stage.controller->SetEnabled(false);
  stage.controller->SetEnabled(true);
  EXPECT_EQ(stage.player->position(), kStart);
  EXPECT_EQ(stage.controller->slideTarget, kStart);
  EXPECT_EQ(stage.controller->steerInput, Vector2(kStart.x, kStart.y));
  stage.Frames(20);
  EXPECT_EQ(stage.player->position(), kStart) << "nothing left of the old goal";
}

TEST(NewSwipeController, TheModelTurnsTowardThePointAheadOfTheGoal) {
  SwipeStage stage;
  stage.controller->faceMovement = true;
  stage.controller->turnedModel = stage.model;
  stage.Wake();
  stage.Drag(stage.Width());
  stage.Frames(1);
  // Toward (13, y, 3 + 25) from the body at (0, y, 3), eased by dt x turnRate = 0.2.
  const float look = Mathf::Rad2Deg * std::atan2(13.0f, 25.0f);
  // atan2(13, 25) is about 27.5 degrees, so one eased frame turns the model by about 5.5.
  EXPECT_NEAR(Signed(stage.model->eulerAngles().y), 0.2f * look, 1e-2f);
  stage.Frames(400);
  EXPECT_NEAR(Signed(stage.model->eulerAngles().y), 0.0f, 1e-2f) << "arrived, it looks straight ahead again";
}

TEST(NewSwipeController, AFlattenedModelKeepsOnlyItsYaw) {
  struct Case {
    const char* rule;
    bool faceMovement;
  } const cases[] = {
      {"flattened alone", false},
      {"flattened after the turn toward the goal", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    SwipeStage stage;
    const Quaternion tilted = Quaternion::Euler(20.0f, 30.0f, 15.0f);
    stage.model->SetRotation(tilted);
    stage.controller->faceMovement = c.faceMovement;
    stage.controller->flattenRotation = true;
    stage.controller->turnedModel = stage.model;
    stage.Wake();
    const Vector3 angles = stage.model->eulerAngles();
    EXPECT_NEAR(Signed(angles.x), 0.0f, 1e-3f);
    EXPECT_NEAR(Signed(angles.z), 0.0f, 1e-3f);
    // With faceMovement on, the turn may change the yaw before the flattening, so the yaw is
    // compared in the other case alone.
    if (!c.faceMovement) {
      EXPECT_NEAR(angles.y, tilted.eulerAngles().y, 1e-3f) << "the yaw read back, kept";
    }
  }
}

TEST(NewSwipeController, WithoutAManagerItSteersAtTheManagersDefaultsAndSaysSoOnce) {
  SwipeStage stage(false);
  stage.Wake();
  stage.Drag(stage.Width() * 0.25f);
  EXPECT_NEAR(stage.controller->slideTarget.x, 3.75f, 1e-4f);
  // The defaults act like sensitivity 0.5 and direction 1, so a quarter width adds 3.75 per drag.
  // A second drag must not add a second log line.
  stage.Drag(stage.Width() * 0.25f);
  EXPECT_NEAR(stage.controller->slideTarget.x, 7.5f, 1e-4f);
  EXPECT_EQ(stage.log.Count("no game manager"), 1u);
}

TEST(NewSwipeController, WithoutABodyTheTransformGlidesAndWithoutAPlayerNothingMoves) {
  {
    SwipeStage stage(true, false);
    stage.Wake();
    stage.Drag(stage.Width());
    stage.Frames(1);
    EXPECT_NEAR(stage.player->position().x, 13.0f * 0.08f, 1e-4f);
    EXPECT_EQ(stage.log.Count("no Rigidbody on Player"), 1u);
  }
  {
    SwipeStage stage;
    // Cleared before Wake(), so the controller has no player from its first frame; the stage keeps
    // its own pointer to check that the transform stayed put.
    stage.controller->player = nullptr;
    stage.Wake();
    stage.Drag(stage.Width());
    stage.Frames(10);
    EXPECT_EQ(stage.player->position(), kStart);
    EXPECT_EQ(stage.log.Count("no player set"), 1u);
  }
}

}  // namespace
}  // namespace enginetest
