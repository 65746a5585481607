/*
 * Drives obstacles that slide, oscillate or spin through a small stepped world and compares their
 * pose with one worked out from the same clock and step. ObstacleScene opens a load in its
 * constructor, Add hangs obstacles under a turned tile while it is open, and Wake closes it and
 * runs the first frame; fields are set before Wake, while Touch and Step come after it. Slides
 * begin when the activator enters an obstacle, while oscillation and spin are armed by the
 * enabling itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "game/CasualGameManager.h"
#include "hazards/NewDynamicObstacle.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;
using Motion = NewDynamicObstacle::MotionType;

// The comparison is strict and fails for a NaN in either vector, so a broken position cannot pass
// as equal.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return (a - b).magnitude() < tolerance; }

// A manager for the clamped step and game clock, a tile turned a quarter round so that
// the obstacles' own x axis is the world's -z, and an activator that can be put on an
// obstacle. Frames are stepped by hand.
class ObstacleScene {
 public:
  ObstacleScene() {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
    tile = world.CreateObject("Tile");
    tile->transform()->SetPosition(Vector3(10.0f, 0.0f, 5.0f));
    tile->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  }

  // Call it between construction and Wake. The tile is the parent, so the obstacle's x axis is the
  // direction OwnX gives as long as the obstacle is not turned itself.
  NewDynamicObstacle* Add(const std::string& name, Motion motion, bool withBody = true) {
    GameObject* object = world.CreateObject(name, tile->transform());
    if (withBody) {
      auto* body = object->AddComponent<Rigidbody>();
      body->useGravity = false;
      body->SetIsKinematic(true);
    }
    // Solid: the activator and the vehicle carry the trigger volumes.
    object->SetTag("Obstacle");
    object->AddComponent<BoxCollider>();
    auto* obstacle = object->AddComponent<NewDynamicObstacle>();
    obstacle->obstacleType = motion;
    return obstacle;
  }

  // Ends the load and runs one frame, so the manager's clock is going.
  void Wake() {
    activator = Mover("ObstacleActivator");
    world.EndLoad();
    Step(1.0f / 60.0f);
  }

  // A trigger volume on a kinematic body, as a vehicle would carry it.
  GameObject* Mover(const std::string& name) {
    GameObject* object = world.CreateObject(name);
    object->AddComponent<BoxCollider>()->isTrigger = true;
    object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    object->transform()->SetPosition(kAway);
    return object;
  }

  // Puts the object on the obstacle for one frame, then away again.
  void Touch(GameObject* object, const NewDynamicObstacle& obstacle, float deltaTime) {
    // The move away at the end is seen by physics in a later Step, so two calls need a Step
    // between them to count as two entries. deltaTime should be no less than the 0.02 s physics
    // step, or the frame can pass without the overlap being noticed.
    object->transform()->SetPosition(obstacle.transform()->position());
    Step(deltaTime);
    object->transform()->SetPosition(kAway);
  }

  void Step(float deltaTime, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(deltaTime);
  }

  Vector3 OwnX() const { return tile->transform()->rotation() * Vector3(1.0f, 0.0f, 0.0f); }

  static constexpr Vector3 kAway{0.0f, -500.0f, 0.0f};
  World world;
  CasualGameManager* manager = nullptr;
  GameObject* tile = nullptr;
  GameObject* activator = nullptr;
};

// The slide's last progress below 1 when each frame adds `step` / duration.
float LastProgressBelowOne(float step, float duration) {
  // Adds up frame by frame, as a slide does, so that rounding builds up alike. With step 0.03125
  // and duration 1 the 32nd addition gives exactly 1 and ends the loop, leaving 31/32 = 0.96875.
  // Both arguments must be positive, or the loop may not end.
  float t = 0.0f;
  float last = 0.0f;
  while ((t += step / duration) < 1.0f) last = t;
  return last;
}

TEST(NewDynamicObstacle, SlideStopsShortOfItsDistanceOnTheClampedStep) {
  struct Case {
    const char* name;
    Motion motion;
    float deltaTime;
    bool withBody;
  };
  const Case cases[] = {
      {"right at 32 frames per second", Motion::MovingRight, 1.0f / 32.0f, true},
      {"left at 32 frames per second", Motion::MovingLeft, 1.0f / 32.0f, true},
      {"at 20 frames per second each frame adds only 0.038", Motion::MovingRight, 0.05f, true},
      {"without a rigid body the transform moves", Motion::MovingRight, 1.0f / 32.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObstacleScene scene;
    NewDynamicObstacle* obstacle = scene.Add("Slider", c.motion, c.withBody);
    scene.Wake();
    const Vector3 start = obstacle->transform()->position();

    scene.Touch(scene.activator, *obstacle, c.deltaTime);
    EXPECT_TRUE(obstacle->activated);
    scene.Step(c.deltaTime, 60);

    const float side = c.motion == Motion::MovingRight ? 1.0f : -1.0f;
    // The frame that would reach progress 1 ends the slide without a move, so the full 4 units are
    // not covered: 4 * 0.96875 = 3.875 at 32 frames per second, and 4 * 26 * 0.038 = 3.952 at 20,
    // where the 0.05 s frame counts as 0.038.
    const float travelled = 4.0f * LastProgressBelowOne(std::fmin(c.deltaTime, 0.038f), 1.0f);
    EXPECT_LT(travelled, 4.0f);
    EXPECT_TRUE(Near(obstacle->transform()->position(), start + scene.OwnX() * (side * travelled)))
        << obstacle->transform()->position().x << " " << obstacle->transform()->position().z;
    EXPECT_EQ(scene.world.routines().liveCount(), 0u);
  }
}

TEST(NewDynamicObstacle, OnlyTheActivatorStartsTheSlideAndOnlyOnce) {
  ObstacleScene scene;
  NewDynamicObstacle* obstacle = scene.Add("Slider", Motion::MovingRight);
  NewDynamicObstacle* still = scene.Add("Still", Motion::Static);
  GameObject* namedOtherwise = scene.Mover("Vehicle");
  namedOtherwise->SetTag("ObstacleActivator");
  scene.Wake();
  const Vector3 start = obstacle->transform()->position();

  // The tag plays no part; the name does.
  scene.Touch(namedOtherwise, *obstacle, 0.03125f);
  scene.Step(0.03125f, 5);
  EXPECT_FALSE(obstacle->activated);
  EXPECT_TRUE(Near(obstacle->transform()->position(), start));

  scene.Touch(scene.activator, *obstacle, 0.03125f);
  scene.Step(0.03125f, 10);
  // A second entry while sliding changes nothing: the slide ends where a single one does.
  scene.Touch(scene.activator, *obstacle, 0.03125f);
  scene.Step(0.03125f, 60);
  // The same 31/32 of 4 units as for one entry; a slide restarted from where the second entry
  // found it would end further along.
  EXPECT_TRUE(Near(obstacle->transform()->position(), start + scene.OwnX() * 3.875f));

  // A kind without a slide is only marked.
  const Vector3 stillAt = still->transform()->position();
  scene.Touch(scene.activator, *still, 0.03125f);
  scene.Step(0.03125f, 5);
  EXPECT_TRUE(still->activated);
  EXPECT_TRUE(Near(still->transform()->position(), stillAt));
}

TEST(NewDynamicObstacle, SwitchedOffAndOnTheObstacleIsBackAtItsStartingPose) {
  struct Case {
    const char* name;
    Motion motion;
    // Tells the kinds apart: oscillation and spin start by themselves at enabling, while the slide
    // needs the activator again.
    bool armedByEnable;
  };
  const Case cases[] = {
      {"a slide cut short", Motion::MovingRight, false},
      {"an oscillation", Motion::ConstantMovement, true},
      {"a spin", Motion::ConstantRotation, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObstacleScene scene;
    NewDynamicObstacle* obstacle = scene.Add("Obstacle", c.motion);
    obstacle->spinSpeed = 120.0f;
    Transform* self = obstacle->transform();
    self->SetLocalPosition(Vector3(1.0f, 0.5f, 2.0f));
    self->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    const Vector3 localStart = self->localPosition();
    const Quaternion rotationStart = self->localRotation();
    scene.Wake();

    if (!c.armedByEnable) scene.Touch(scene.activator, *obstacle, 0.03125f);
    scene.Step(0.03125f, 10);
    // Guards the checks below: if nothing had moved, coming back to the start would prove nothing.
    // The spin, for one, has turned about 10 * 120 * 0.03125 = 37.5 degrees by now.
    ASSERT_FALSE(Near(self->localPosition(), localStart) && Quaternion::Angle(self->localRotation(), rotationStart) < 1.0f);

    obstacle->gameObject()->SetActive(false);
    // These checks run straight after SetActive(false), with no frame in between: the switching
    // off itself puts the pose back and ends the routine.
    EXPECT_FALSE(obstacle->activated);
    EXPECT_TRUE(Near(self->localPosition(), localStart));
    EXPECT_LT(Quaternion::Angle(self->localRotation(), rotationStart), 0.01f);
    EXPECT_EQ(scene.world.routines().liveCount(), 0u);
    scene.Step(0.03125f, 3);

    obstacle->gameObject()->SetActive(true);
    EXPECT_EQ(obstacle->activated, c.armedByEnable);
    if (!c.armedByEnable) {
      // Nothing left over from the cut slide moves it, and it slides the full way again.
      scene.Step(0.03125f, 5);
      EXPECT_TRUE(Near(self->localPosition(), localStart));
      const Vector3 start = self->position();
      scene.Touch(scene.activator, *obstacle, 0.03125f);
      scene.Step(0.03125f, 60);
      // Along its own x, which the obstacle's own turn sets apart from the tile's.
      EXPECT_TRUE(Near(self->position(), start + self->rotation() * Vector3(3.875f, 0.0f, 0.0f)));
    } else if (c.motion == Motion::ConstantMovement) {
      EXPECT_TRUE(Near(obstacle->oscillationCenter, self->position()));
    }
  }
}

TEST(NewDynamicObstacle, OscillationFollowsTheClockSoObstaclesMoveInPhase) {
  struct Case {
    const char* name;
    bool useFixedStep;
  };
  for (const Case c : {Case{"per frame on the game clock", false}, Case{"per physics step on its clock", true}}) {
    SCOPED_TRACE(c.name);
    ObstacleScene scene;
    NewDynamicObstacle* early = scene.Add("Early", Motion::ConstantMovement);
    NewDynamicObstacle* late = scene.Add("Late", Motion::ConstantMovement);
    for (NewDynamicObstacle* o : {early, late}) {
      o->useFixedStep = c.useFixedStep;
      o->oscillationFrequency = 2.0f;
      o->distance = 3.0f;
    }
    late->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 6.0f));
    // Off before the load ends, so it starts 18 frames after the other one.
    late->gameObject()->SetActive(false);
    scene.Wake();
    scene.Step(0.02f, 17);
    late->gameObject()->SetActive(true);
    scene.Step(0.02f, 23);

    // The offset depends on the clock's reading and not on the time since enabling, so both
    // obstacles share it: at a reading of 0.25 it is 3 * sin(0.5), about 1.44. Each is compared
    // with its own centre, as they stand 6 apart.
    const float clock = c.useFixedStep ? scene.world.time().fixedTime() : scene.manager->gameTime;
    const Vector3 offset = scene.OwnX() * (3.0f * std::sin(clock * 2.0f));
    EXPECT_TRUE(Near(early->transform()->position(), early->oscillationCenter + offset));
    EXPECT_TRUE(Near(late->transform()->position(), late->oscillationCenter + offset));
  }
}

TEST(NewDynamicObstacle, SpinTurnsAboutTheVerticalAndDropsAnyTilt) {
  struct Case {
    const char* name;
    bool useFixedStep;
    bool withBody;
  };
  const Case cases[] = {
      {"per frame by the clamped step", false, true},
      {"per physics step through the body", true, true},
      {"per frame without a rigid body", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObstacleScene scene;
    NewDynamicObstacle* obstacle = scene.Add("Spinner", Motion::ConstantRotation, c.withBody);
    obstacle->spinSpeed = 90.0f;
    obstacle->useFixedStep = c.useFixedStep;
    obstacle->transform()->SetLocalRotation(Quaternion::Euler(20.0f, 30.0f, 10.0f));
    scene.Wake();
    scene.Step(0.05f);
    // The first frame drops the tilt, so the angle to add to is read after it and not from the
    // Euler angles set above.
    float yaw = obstacle->transform()->eulerAngles().y;
    EXPECT_LT(Quaternion::Angle(obstacle->transform()->rotation(), Quaternion::Euler(0.0f, yaw, 0.0f)), 0.01f);

    const float fixedBefore = scene.world.time().fixedTime();
    scene.Step(0.05f);
    // 0.05 s is no whole number of 0.02 s physics steps, so how many ran is read from the clock
    // and rounded. Each turns 1.8 degrees; in the per-frame rows the frame counts as 0.038 s and
    // turns 3.42.
    const float steps = std::round((scene.world.time().fixedTime() - fixedBefore) / 0.02f);
    yaw += c.useFixedStep ? 90.0f * 0.02f * steps : 90.0f * 0.038f;
    EXPECT_LT(Quaternion::Angle(obstacle->transform()->rotation(), Quaternion::Euler(0.0f, yaw, 0.0f)), 0.01f);
  }
}

TEST(NewDynamicObstacle, ASlideOrSpinThatCannotStepEndsAtOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Zero makes the progress per frame infinite, a negative duration makes it run away from 1, and
  // NaN fails every ordered comparison with it. In all three the routine must end with the
  // obstacle unmoved instead of running on.
  for (float duration : {0.0f, -1.0f, nan}) {
    SCOPED_TRACE(duration);
    ObstacleScene scene;
    NewDynamicObstacle* obstacle = scene.Add("Slider", Motion::MovingRight);
    obstacle->duration = duration;
    scene.Wake();
    const Vector3 start = obstacle->transform()->position();
    scene.Touch(scene.activator, *obstacle, 0.02f);
    scene.Step(0.02f, 3);
    EXPECT_EQ(scene.world.routines().liveCount(), 0u);
    EXPECT_TRUE(Near(obstacle->transform()->position(), start));
  }

  ObstacleScene scene;
  NewDynamicObstacle* spinner = scene.Add("Spinner", Motion::ConstantRotation);
  spinner->spinSpeed = nan;
  LogCapture log;
  scene.Wake();
  scene.Step(0.02f, 3);
  // A NaN angle written once would stay in the rotation, so the spin has to stop before it touches
  // the transform.
  EXPECT_FALSE(spinner->spinning);
  const Quaternion r = spinner->transform()->rotation();
  EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
  // One line over four frames: reported once, not per frame.
  EXPECT_EQ(log.Count("NewDynamicObstacle: the spin of Spinner"), 1u);
}

}  // namespace
}  // namespace enginetest
