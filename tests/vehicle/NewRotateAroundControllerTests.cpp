#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"
#include "vehicle/NewRotateAroundController.h"

namespace enginetest {
namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.02f;
constexpr Vector3 kStart{0.0f, 0.0f, -10.0f};

float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* rule) {
  EXPECT_NEAR(Vector3::Distance(actual, expected), 0.0f, 1e-3f) << rule;
}

// The object "Player" ten units behind the world origin, turning itself; touch 0 is set
// frame by frame with the phase and position a test chooses.
struct TurnStage {
  explicit TurnStage(Quaternion rotation = Quaternion::identity()) {
    world.BeginLoad();
    player = world.CreateObject("Player")->transform();
    player->SetPositionAndRotation(kStart, rotation);
    controller = player->gameObject()->AddComponent<engine::NewRotateAroundController>();
    controller->player = player;
  }
  void Wake() {
    world.EndLoad();
    world.Step(kFrame);
  }
  void TouchAt(TouchPhase phase, Vector2 at, float dt = kFrame) {
    world.input().SetTouches({Touch{0, at, Vector2(), phase}});
    world.Step(dt);
  }

  engine::World world;
  engine::Transform* player = nullptr;
  engine::NewRotateAroundController* controller = nullptr;
};

TEST(NewRotateAroundController, AHorizontalDragTurnsAboutTheVerticalThroughTheOriginByPhase) {
  TurnStage stage;
  stage.Wake();
  struct Frame {
    const char* rule;
    TouchPhase phase;
    Vector2 at;
    float turn;  // degrees about the world's vertical
    float lastX;
  } const frames[] = {
      {"a touch that begins records where it is", TouchPhase::Began, {500, 900}, 0.0f, 500},
      {"+10 px in a frame of 0.02 s turns -3 degrees", TouchPhase::Moved, {510, 900}, -3.0f, 510},
      {"a resting finger turns nothing and records nothing", TouchPhase::Stationary, {530, 900}, 0.0f, 510},
      {"the next move counts from the last recorded position", TouchPhase::Moved, {520, 900}, -3.0f, 520},
      {"a cancelled touch turns nothing and records nothing", TouchPhase::Canceled, {600, 900}, 0.0f, 520},
      {"an ended touch records where it lifted", TouchPhase::Ended, {600, 900}, 0.0f, 600},
      {"-10 px turns the other way", TouchPhase::Moved, {590, 900}, 3.0f, 590},
  };
  for (const Frame& f : frames) {
    const Vector3 before = stage.player->position();
    const float yaw = stage.player->eulerAngles().y;
    stage.TouchAt(f.phase, f.at);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, stage.player->eulerAngles().y), f.turn, 1e-3f) << f.rule;
    ExpectNear(stage.player->position(), Quaternion::AngleAxis(f.turn, Vector3::up()) * before, f.rule);
    EXPECT_EQ(stage.controller->lastTouchPosition, Vector3(f.lastX, 900.0f, 0.0f)) << f.rule;
  }
  const Vector3 still = stage.player->position();
  stage.world.Step(kFrame);
  EXPECT_EQ(stage.player->position(), still) << "no touch, nothing";
}

TEST(NewRotateAroundController, TheTurnScalesWithTheEngineFrameTimeAndLimitYawStopsIt) {
  struct Case {
    const char* rule;
    float dt;
    float pixels;
    bool limitYaw;
    float turn;
  } const cases[] = {
      {"a longer frame turns further", 0.05f, 10.0f, false, -7.5f},
      {"a longer drag turns further", 0.02f, -20.0f, false, 6.0f},
      {"limitYaw: no turn", 0.02f, 10.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    TurnStage stage;
    stage.controller->limitYaw = c.limitYaw;
    stage.Wake();
    stage.TouchAt(TouchPhase::Began, {500, 900});
    stage.TouchAt(TouchPhase::Moved, {500 + c.pixels, 900}, c.dt);
    EXPECT_NEAR(Signed(stage.player->eulerAngles().y), c.turn, 1e-3f) << c.rule;
    EXPECT_FLOAT_EQ(stage.controller->lateralDelta, c.pixels) << c.rule;
  }
}

TEST(NewRotateAroundController, AVerticalDragTiltsInPlaceAboutTheOwnXAxis) {
  TurnStage stage(Quaternion::Euler(0.0f, 40.0f, 0.0f));
  stage.controller->pitchSpeed = 2.0f;
  stage.Wake();
  const Quaternion before = stage.player->rotation();
  stage.TouchAt(TouchPhase::Began, {500, 900});
  stage.TouchAt(TouchPhase::Moved, {500, 910});
  // -(dt x pitchDelta x pitchSpeed) = -0.4 degrees about its own x.
  const Quaternion expected = before * Quaternion::AngleAxis(-0.4f, Vector3::right());
  EXPECT_NEAR(Quaternion::Angle(stage.player->rotation(), expected), 0.0f, 1e-2f);
  EXPECT_EQ(stage.player->position(), kStart);
  EXPECT_FLOAT_EQ(stage.controller->pitchDelta, 10.0f);
}

TEST(NewRotateAroundController, AnOrbitingTiltTurnsAboutTheOriginOnlyInsideThePitchWindow) {
  struct Case {
    const char* rule;
    Vector3 start;  // Euler angles
    float pitchDelta;
    bool tilts;
  } const cases[] = {
      {"level, dragged down: tilts down", {0, 0, 0}, -10.0f, true},
      {"level, dragged up: tilts up past level", {0, 0, 0}, 10.0f, true},
      {"turned aside: tilts about its own right axis", {0, 40, 0}, -10.0f, true},
      {"beyond 90 degrees: stops", {85, 0, 0}, -10.0f, false},
      {"above the horizon (the angle reads near 360): stops", {-10, 0, 0}, 5.0f, false},
      {"just above level (0 < p < 2): stops", {5, 0, 0}, 4.0f, false},
  };
  for (const Case& c : cases) {
    TurnStage stage(Quaternion::Euler(c.start));
    stage.controller->pitchOrbits = true;
    stage.Wake();
    const Vector3 right = stage.player->right();
    const Quaternion rotation = stage.player->rotation();
    stage.TouchAt(TouchPhase::Began, {500, 900});
    stage.TouchAt(TouchPhase::Moved, {500, 900 + c.pitchDelta});
    const Quaternion tilt = Quaternion::AngleAxis(c.tilts ? -c.pitchDelta * kFrame : 0.0f, right);
    ExpectNear(stage.player->position(), tilt * kStart, c.rule);
    EXPECT_NEAR(Quaternion::Angle(stage.player->rotation(), tilt * rotation), 0.0f, 1e-2f) << c.rule;
  }
}

TEST(NewRotateAroundController, WithoutAPlayerItTurnsNothing) {
  TurnStage stage;
  stage.controller->player = nullptr;
  stage.Wake();
  stage.TouchAt(TouchPhase::Began, {500, 900});
  stage.TouchAt(TouchPhase::Moved, {600, 1000});
  EXPECT_EQ(stage.player->position(), kStart);
  EXPECT_EQ(stage.controller->lastTouchPosition, Vector3()) << "nothing recorded either";
}

}  // namespace
}  // namespace enginetest
