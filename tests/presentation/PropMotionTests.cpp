/*
 * Checks the small behaviours that turn, orbit, hover or reset scenery props. Each test places
 * props on a stage, wakes it, advances the clock by chosen steps and compares the transform with a
 * value worked out independently. Spins driven by the manager's clamped step need a stage with a
 * manager; the others run without one. Frame lengths matter, since some behaviours move in the
 * physics step and others once per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "presentation/FixedRotateAround.h"
#include "presentation/PingPong.h"
#include "presentation/HoverScript.h"
#include "presentation/PositionReset.h"
#include "presentation/RandomRot.h"
#include "presentation/RotationCopier.h"
#include "presentation/RotatorScript.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return (a - b).magnitude() < tolerance; }

// The turn from one rotation to the other about the local up axis, in degrees.
float YawTurned(const Quaternion& before, const Quaternion& after) {
  // Putting the inverse first gives the turn in the object's own axes. The signed difference keeps
  // its direction: a yaw read as 357.15 degrees comes back as -2.85.
  return Mathf::DeltaAngle(0.0f, (Quaternion::Inverse(before) * after).eulerAngles().y);
}

TEST(RotationCopier, CopiesRotationThenPositionInTheHandlerItsSwitchPicks) {
  struct Case {
    bool useFixedStep;
    bool copyPosition;
    float frameTime;  // shorter than a physics step: no FixedUpdate that frame
    bool copied;
  } const cases[] = {
      {false, true, 0.005f, true},
      {false, false, 0.005f, true},
      {true, true, 0.005f, false},
      {true, true, 0.05f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fixed " << c.useFixedStep << ", position " << c.copyPosition << ", frame "
                                    << c.frameTime);
    PropStage stage(false);
    GameObject* source = stage.Object("Blades", Vector3(1.0f, 2.0f, 3.0f));
    source->transform()->SetRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f));
    auto* copier = stage.Object("Vane", Vector3(5.0f, 5.0f, 5.0f))->AddComponent<RotationCopier>();
    copier->target = source->transform();
    copier->copyPosition = c.copyPosition;
    copier->useFixedStep = c.useFixedStep;
    stage.Wake();
    // A single frame: at 0.005 seconds it holds no physics step, so a copier set to the fixed step
    // has done nothing yet, while 0.05 seconds is long enough for one.
    stage.Step(c.frameTime);
    const Transform& own = *copier->transform();
    EXPECT_EQ(Quaternion::Angle(own.rotation(), source->transform()->rotation()) < 1e-3f, c.copied);
    // The position follows only when the copy ran and its switch is on; otherwise the prop stays
    // where it was placed.
    EXPECT_EQ(own.position(), c.copied && c.copyPosition ? Vector3(1.0f, 2.0f, 3.0f) : Vector3(5.0f, 5.0f, 5.0f));
  }
}

TEST(RotatorScript, SpinsByTheClampedStepTheNegativeWayAboutItsWeightedAxes) {
  PropStage stage;
  auto* spinner = stage.Object("Lamp")->AddComponent<RotatorScript>();
  stage.Wake();
  const Quaternion before = spinner->transform()->rotation();
  // A long frame: the manager caps it at 0.038 seconds.
  stage.Step(0.1f);
  EXPECT_FLOAT_EQ(stage.manager->clampedDeltaTime, 0.038f);
  // The expected turn is -75 x 0.038 = -2.85 degrees; the full 0.1 seconds would have given -7.5.
  EXPECT_NEAR(YawTurned(before, spinner->transform()->rotation()), -75.0f * 0.038f, 1e-3f);
}

TEST(RotatorScript, SpinnersTurnExactlyAsTheEnginesRotateOfEachFramesStep) {
  PropStage stage;
  auto* rotator = stage.Object("Blades")->AddComponent<RotatorScript>();
  rotator->axisX = 0.5f;
  rotator->axisZ = 2.0f;
  auto* bobber = stage.Object("Balloon")->AddComponent<PingPong>();
  stage.Wake();
  Transform& rotatorTwin = *stage.Object("RotatorTwin")->transform();
  Transform& bobberTwin = *stage.Object("BobberTwin")->transform();
  // The twins carry no behaviour and start from the same rotation, so a later difference can only
  // come from how a frame's turn was applied.
  rotatorTwin.SetLocalRotation(rotator->transform()->localRotation());
  bobberTwin.SetLocalRotation(bobber->transform()->localRotation());
  // Steady stretches and changes, one past the manager's cap: a turn kept from an earlier
  // frame must never stand in for a new step.
  const float steps[] = {kFrame, kFrame, 0.02f, 0.1f, 0.2f, kFrame, 0.005f, 0.005f};
  for (const float dt : steps) {
    SCOPED_TRACE(dt);
    stage.Step(dt);
    // Read after the frame has run, so this is the clamped step the behaviours have just used.
    const float step = rotator->speed * stage.manager->clampedDeltaTime;
    // Each product is formed first and then negated, because the results are compared bit for bit
    // and another order of operations could round differently.
    rotatorTwin.Rotate(Vector3(-(step * rotator->axisX), -(step * rotator->axisY), -(step * rotator->axisZ)),
                       Space::Self);
    bobberTwin.Rotate(Vector3::up(), bobber->spinSpeed * stage.manager->clampedDeltaTime, Space::Self);
    const struct {
      const char* who;
      Quaternion got;
      Quaternion want;
    } spins[] = {{"RotatorScript", rotator->transform()->localRotation(), rotatorTwin.localRotation()},
                 {"PingPong", bobber->transform()->localRotation(), bobberTwin.localRotation()}};
    for (const auto& spin : spins) {
      SCOPED_TRACE(spin.who);
      // Compared exactly, part by part: a tolerance on the angle would hide small errors that add
      // up over many frames.
      EXPECT_EQ(spin.got.x, spin.want.x);
      EXPECT_EQ(spin.got.y, spin.want.y);
      EXPECT_EQ(spin.got.z, spin.want.z);
      EXPECT_EQ(spin.got.w, spin.want.w);
    }
  }
}

TEST(RotatorScript, DrawsItsStartTurnAndSpeedBeforeTheFirstFrame) {
  // No manager: the spin stands still, only the start turn shows.
  PropStage stage(false);
  auto* spinner = stage.Object("Blades")->AddComponent<RotatorScript>();
  spinner->randomStartRotation = true;
  // Weights of 0 for y and 30 for z set the range of each axis's random start turn, so the z angle
  // shows the third draw scaled by 30.
  spinner->axisY = 0.0f;
  spinner->axisZ = 30.0f;
  spinner->randomSpeed = true;
  spinner->minSpeed = 40.0f;
  spinner->maxSpeed = 50.0f;
  // Zero lies outside the range of 40 to 50, so a speed that was not drawn would show.
  spinner->speed = 0.0f;
  stage.Wake();
  // The draws the behaviour makes, x then y then z, then the speed.
  Random expected(7);
  // The x and y draws are taken from the sequence even though they are not compared; skipping them
  // would shift z and the speed to the wrong values.
  expected.value();
  expected.value();
  const float z = 30.0f * expected.value();
  const float speed = expected.Range(40.0f, 50.0f);
  // Seeded after the wake and right before the first frame, since that frame makes the draws.
  // Seeding earlier would let other draws in between move the sequence on.
  stage.world.random().Seed(7);
  stage.Step(1e-6f);
  EXPECT_FLOAT_EQ(spinner->speed, speed);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, spinner->transform()->localEulerAngles().z), z, 1e-2f);
}

TEST(RandomRot, TurnsFurtherByFortyTo319DegreesOnEveryEnable) {
  PropStage stage(false);
  GameObject* signpost = stage.Object("Signpost");
  auto* turner = signpost->AddComponent<RandomRot>();
  stage.Wake();
  for (int enable = 0; enable < 40; ++enable) {
    // Taken anew each time, because each enable adds to the rotation the last one left.
    const Quaternion before = turner->transform()->localRotation();
    signpost->SetActive(false);
    signpost->SetActive(true);
    // The signed turn is brought back to 0 to 360 before the range check: a turn of 319 degrees is
    // measured as -41 and becomes 319 again.
    const float turned = Mathf::Repeat(YawTurned(before, turner->transform()->localRotation()), 360.0f);
    ASSERT_GE(turned, 40.0f - 1e-3f) << enable;
    ASSERT_LE(turned, 319.0f + 1e-3f) << enable;
    ASSERT_NEAR(turned, std::round(turned), 1e-2f) << "a whole number of degrees";
  }
}

TEST(FixedRotateAround, OrbitsItsCentreAboutWorldUpAndRidesASineOfHeightOne) {
  PropStage stage(false);
  GameObject* centre = stage.Object("MoonCentre", Vector3(0.0f, 4.0f, 10.0f));
  auto* moon = stage.Object("Moon", Vector3(6.0f, 4.0f, 10.0f))->AddComponent<FixedRotateAround>();
  moon->target = centre->transform();
  moon->rotationSpeed = 90.0f;
  moon->verticalWave = true;
  moon->waveSpeed = 0.5f;
  stage.Wake();
  // Two frames of half a second at 90 degrees a second make the quarter turn, which carries the
  // offset of 6 along x to -6 along z: 10 - 6 = 4.
  stage.Step(0.5f, 2);
  // A quarter turn: from +x of the centre to -z of it, a radian of phase up.
  const Vector3 at = moon->transform()->position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.z, 4.0f, 1e-3f);
  // The phase is 0.5 x 1 second = 0.5, so the height is 4 + sin(0.5), about 4.479.
  EXPECT_NEAR(at.y, 4.0f + std::sin(0.5f), 1e-4f);
  EXPECT_FLOAT_EQ(moon->wavePhase, 0.5f);
}

TEST(PositionReset, ADisablePutsTheWorldPositionBackAndAnEnableLeavesIt) {
  PropStage stage(false);
  GameObject* scenery = stage.Object("Scenery");
  GameObject* balloon = stage.Object("Balloon", Vector3(3.0f, 3.0f, 12.0f), scenery);
  balloon->AddComponent<PositionReset>();
  stage.Wake();
  balloon->transform()->SetPosition(Vector3(3.0f, 8.0f, 12.0f));
  // The parent moved meanwhile: it is the world position that comes back.
  scenery->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  // Switching off the parent also disables the balloon's behaviour. The balloon stood at (3, 8,
  // 17) by then, and restoring a local position instead would leave it 5 too far along z.
  scenery->SetActive(false);
  EXPECT_TRUE(Near(balloon->transform()->position(), Vector3(3.0f, 3.0f, 12.0f)));
  balloon->transform()->SetPosition(Vector3(1.0f, 1.0f, 1.0f));
  scenery->SetActive(true);
  EXPECT_TRUE(Near(balloon->transform()->position(), Vector3(1.0f, 1.0f, 1.0f)));
}

TEST(HoverScript, DropsTheScenesHeightAndAddsUpSineSamplesEachPhysicsStep) {
  PropStage stage(false);
  GameObject* holder = stage.Object("Holder", Vector3(0.0f, 50.0f, 0.0f));
  auto* hover = stage.Object("Dish", Vector3(1.0f, 57.0f, 2.0f), holder)->AddComponent<HoverScript>();
  hover->randomHeight = false;
  // Replaces the local height of 57 - 50 = 7 that the dish has under its holder; x and z are kept.
  hover->height = -19.0f;
  hover->amplitude = 0.5f;
  stage.Wake();
  const float fixed = stage.world.time().fixedDeltaTime();
  Vector3 expected(1.0f, -19.0f, 2.0f);
  for (int step = 0; step < 20; ++step) {
    // A frame exactly as long as the physics step, so that each pass of the loop matches one
    // sample of the hover.
    stage.Step(fixed);
    const float real = stage.world.time().realtimeSinceStartup();
    // Samples are added to the position rather than set as an offset from a base, so the sum
    // depends on each step before it. The sideways sine runs at half the rate of the vertical one.
    expected.y += std::sin(real) * 0.5f;
    expected.x += std::sin(real * 0.5f) * 0.5f;
  }
  EXPECT_TRUE(Near(hover->transform()->localPosition(), expected, 1e-3f));
}

TEST(HoverScript, ARandomHeightLiesFromMinusTwentyToTwenty) {
  PropStage stage(false);
  HoverScript* hovers[50];
  for (HoverScript*& hover : hovers) hover = stage.Object("Dish", Vector3(0.0f, 99.0f, 0.0f))->AddComponent<HoverScript>();
  stage.Wake();
  // The heights are drawn by the first frame, so they can be read only after it; the tiny step
  // adds next to no time.
  stage.Step(1e-6f);
  for (const HoverScript* hover : hovers) {
    ASSERT_GE(hover->height, -20.0f);
    ASSERT_LE(hover->height, 20.0f);
  }
}

}  // namespace
}  // namespace enginetest
