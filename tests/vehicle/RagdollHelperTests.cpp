/*
 * Checks a rider's fall and get-up: the switch between animation and ragdoll physics, the
 * realignment of the rider under its fallen hips, and the blend from the saved pose back to
 * animation. A test calls SetRagdolled(true), places the hips by hand and calls
 * SetRagdolled(false), which saves the pose and starts the blend. In the steps that follow, the
 * animator poses the rig first, then the helper realigns the rider inside the window and mixes the
 * saved pose over the animated one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "support/VehicleScene.h"

namespace enginetest {
namespace {

using engine::BoxCollider;
using engine::HumanBodyBones;
using engine::Mathf;
using engine::Quaternion;
using engine::RagdollBlendState;
using engine::Transform;
using engine::Vector3;

// 1/16 s: every clock value of these tests is exact, so the blend reaches 0 exactly.
constexpr float kTick = 0.0625f;

// A lying body whose head points along `headward` and whose front faces `front`.
Quaternion Lying(Vector3 front, Vector3 headward) { return Quaternion::LookRotation(front, headward); }

// A rider alone on flat ground with a crate whose top is at height 2 (x 2..4, z 4..6). Its
// animator "poses" the rig on every update: the rest pose, with the hips as `animatedHips`
// says, the way a get-up clip would.
struct RiderStage {
  explicit RiderStage(RigOptions options = {}) {
    auto* ground = world.CreateObject("Ground")->AddComponent<BoxCollider>();
    ground->size = {100.0f, 1.0f, 100.0f};
    // The box is 1 thick, so this centre puts its top at height 0; it reaches from -50 to 50 in x
    // and z.
    ground->center = {0.0f, -0.5f, 0.0f};
    GameObject* crateObject = world.CreateObject("Crate");
    crateObject->transform()->SetPosition({3.0f, 1.0f, 5.0f});
    crateObject->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};

    rig = BuildTestRider(world, nullptr, options);
    // The rider object itself is not animated: the realignment places it.
    for (Transform* bone : rig.rider->GetComponentsInChildren<Transform>()) {
      if (bone != rig.rider->transform()) restPose.push_back({bone, {bone->localPosition(), bone->localRotation()}});
    }
    if (rig.animator) {
      // The hook keeps this stage's address, so a stage must not be copied or moved once built. It
      // overwrites the local poses on an animator update, and the helper's blend has to work on
      // top of that.
      rig.animator->SetUpdatedHook([this](engine::Animator&) {
        for (auto& [bone, pose] : restPose) {
          bone->SetLocalPosition(pose.first);
          bone->SetLocalRotation(pose.second);
        }
        // The hips are in restPose as well, so their own pose has to be written after the loop or
        // the rest pose would win.
        rig.hips->SetLocalPosition(animatedHips.first);
        rig.hips->SetLocalRotation(animatedHips.second);
      });
    }
    // The helper collects its bones in the first frame; with this step done, a test can start the
    // fall at once.
    world.Step(kTick);
  }

  // Lays the ragdoll down by hand (no physics step in between) and ends it.
  void FallAndGetUp(Vector3 hipsAt, Quaternion hipsRotation) {
    // The order matters: the fall switches the animator off, so the hips stay where they are put,
    // and ending it saves the pose they have at that moment. With no step in between, the tests
    // can expect the given position itself.
    rig.helper->SetRagdolled(true);
    rig.hips->SetPosition(hipsAt);
    rig.hips->SetRotation(hipsRotation);
    rig.helper->SetRagdolled(false);
  }

  // Where the animator puts the hips, in world space, for the rider where it stands now.
  Vector3 AnimatedHipsWorld() const { return rig.hips->parent()->TransformPoint(animatedHips.first); }

  using GameObject = engine::GameObject;
  engine::World world;
  RiderRig rig;
  std::vector<std::pair<Transform*, std::pair<Vector3, Quaternion>>> restPose;
  // Low and lying along +z, face down, as a get-up clip starts.
  std::pair<Vector3, Quaternion> animatedHips{{0.0f, 0.2f, 0.0f}, Lying(Vector3::down(), Vector3::forward())};
};

float Yaw(const Transform* t) { return Mathf::DeltaAngle(0.0f, t->eulerAngles().y); }

// The states form a ring: animated, ragdolled, blendToAnim. Asking for a get-up while animated, or
// for a fall while blending, changes nothing. ragdolled() stays true during the blend, although
// the bodies are kinematic and the animator is on again by then.
TEST(RagdollHelper, StatesFollowOnlyTheirOwnTransitions) {
  RiderStage stage;
  engine::RagdollHelper& helper = *stage.rig.helper;
  EXPECT_TRUE(stage.rig.hipsBody->isKinematic()) << "the bodies follow the animation";
  helper.SetRagdolled(false);
  EXPECT_EQ(helper.ragdollState, RagdollBlendState::animated);

  helper.SetRagdolled(true);
  EXPECT_EQ(helper.ragdollState, RagdollBlendState::ragdolled);
  EXPECT_TRUE(helper.ragdolled());
  EXPECT_FALSE(stage.rig.hipsBody->isKinematic());
  EXPECT_FALSE(stage.rig.animator->enabled());

  helper.SetRagdolled(false);
  EXPECT_EQ(helper.ragdollState, RagdollBlendState::blendToAnim);
  EXPECT_TRUE(helper.ragdolled());
  EXPECT_TRUE(stage.rig.hipsBody->isKinematic());
  EXPECT_TRUE(stage.rig.animator->enabled());
  helper.SetRagdolled(true);
  EXPECT_EQ(helper.ragdollState, RagdollBlendState::blendToAnim) << "no second fall while getting up";

  for (int i = 0; i < 10; ++i) stage.world.Step(kTick);
  EXPECT_EQ(helper.ragdollState, RagdollBlendState::animated);
  EXPECT_FALSE(helper.ragdolled());
}

// The height of the hips' forward direction decides: above 0 the body lies face up, at 0 or below
// it counts as face down.
TEST(RagdollHelper, TheBodysFacingChoosesTheGetUpAndTheBoolsLastOneFrame) {
  struct Case {
    const char* rule;
    Quaternion hips;
    const char* state;
  } cases[] = {
      {"face up: from the back", Lying(Vector3::up(), Vector3::right()), "GetUpFromBack"},
      {"face down: from the belly", Lying(Vector3::down(), Vector3::right()), "GetUpFromBelly"},
      {"exactly level: from the belly", Lying(Vector3::forward(), Vector3::right()), "GetUpFromBelly"},
  };
  for (const Case& c : cases) {
    RiderStage stage;
    stage.FallAndGetUp({0.0f, 0.2f, 0.0f}, c.hips);
    EXPECT_TRUE(stage.rig.animator->GetBool(c.state)) << c.rule;
    // The animator takes up the bool in this step and both are cleared before it ends; one left
    // set could start the get-up again.
    stage.world.Step(kTick);
    EXPECT_TRUE(stage.rig.animator->IsInState(0, c.state)) << c.rule;
    EXPECT_FALSE(stage.rig.animator->GetBool("GetUpFromBack")) << c.rule;
    EXPECT_FALSE(stage.rig.animator->GetBool("GetUpFromBelly")) << c.rule;
  }
}

TEST(RagdollHelper, TheSavedPoseHoldsThroughTheRealignmentThenAnimationTakesOverLinearly) {
  RiderStage stage;
  stage.rig.helper->realignWindow = kTick;
  stage.rig.helper->blendDuration = 0.5f;
  const Vector3 fallen{1.0f, 0.3f, -2.0f};
  stage.FallAndGetUp(fallen, Lying(Vector3::down(), Vector3::right()));

  // One tick of window and 0.5 s of blend make 1 + 8 ticks, so the weight falls by 1/8 a frame. In
  // frame 5 the elapsed time is 0.3125 s: 1 - (0.3125 - 0.0625) / 0.5 = 0.5.
  const float weights[] = {1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f};
  for (std::size_t frame = 0; frame < std::size(weights); ++frame) {
    stage.world.Step(kTick);
    // Read after the step, because the realignment moves the rider and the animated hips move with
    // it.
    const Vector3 animated = stage.AnimatedHipsWorld();
    const Vector3 expected = Vector3::Lerp(animated, fallen, weights[frame]);
    EXPECT_NEAR(Vector3::Distance(stage.rig.hips->position(), expected), 0.0f, 1e-4f) << "frame " << frame + 1;
    const bool done = weights[frame] == 0.0f;
    EXPECT_EQ(stage.rig.helper->ragdollState, done ? RagdollBlendState::animated : RagdollBlendState::blendToAnim)
        << "frame " << frame + 1;
  }
}

TEST(RagdollHelper, APausedClockHoldsTheBlendWhereItIs) {
  RiderStage stage;
  stage.rig.helper->realignWindow = kTick;
  stage.FallAndGetUp({1.0f, 0.3f, -2.0f}, Lying(Vector3::down(), Vector3::right()));
  for (int i = 0; i < 4; ++i) stage.world.Step(kTick);
  const Vector3 held = stage.rig.hips->position();
  stage.world.time().SetTimeScale(0.0f);
  // Frames still run at scale 0, but scaled time stands still, so the weight must hold, neither
  // finishing nor starting over.
  for (int i = 0; i < 10; ++i) stage.world.Step(kTick);
  EXPECT_NEAR(Vector3::Distance(stage.rig.hips->position(), held), 0.0f, 1e-5f);
  EXPECT_EQ(stage.rig.helper->ragdollState, RagdollBlendState::blendToAnim);
}

// In the first frame the elapsed time equals the window, so a plain division by the duration would
// be 0 / 0 and the result would spread into the hips; hence the finite check as well as the
// distances.
TEST(RagdollHelper, WithoutBlendTimeTheSavedPoseHoldsThroughTheWindowAndAnimationFollowsAtOnce) {
  RiderStage stage;
  stage.rig.helper->realignWindow = kTick;
  stage.rig.helper->blendDuration = 0.0f;
  const Vector3 fallen{1.0f, 0.3f, -2.0f};
  stage.FallAndGetUp(fallen, Lying(Vector3::down(), Vector3::right()));
  stage.world.Step(kTick);
  EXPECT_NEAR(Vector3::Distance(stage.rig.hips->position(), fallen), 0.0f, 1e-4f) << "weight 1 inside the window";
  EXPECT_EQ(stage.rig.helper->ragdollState, RagdollBlendState::blendToAnim);
  stage.world.Step(kTick);
  const Vector3 hips = stage.rig.hips->position();
  EXPECT_TRUE(std::isfinite(hips.x) && std::isfinite(hips.y) && std::isfinite(hips.z));
  EXPECT_NEAR(Vector3::Distance(hips, stage.AnimatedHipsWorld()), 0.0f, 1e-4f) << "weight 0 after it";
  EXPECT_EQ(stage.rig.helper->ragdollState, RagdollBlendState::animated);
}

TEST(RagdollHelper, TheRiderIsPlacedUnderTheFallenHipsOnTheHighestFloorThatIsNotItself) {
  struct Case {
    const char* rule;
    Vector3 fallenHips;
    float floor;
  } cases[] = {
      {"on the crate", {3.0f, 2.3f, 5.0f}, 2.0f},
      {"on the ground", {-3.0f, 0.3f, 1.0f}, 0.0f},
      {"over nothing but ground below 0: height 0", {60.0f, -1.0f, 60.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    RiderStage stage;
    // A part of the rider that lies under the ray once the rider stands at its new place.
    auto* seat = stage.world.CreateObject("Seat", stage.rig.rider->transform())->AddComponent<BoxCollider>();
    // The seat's top is 0.06 above the rider's origin, so a cast that counted the rider's own
    // colliders would lift it by 0.06, far over the tolerance of 0.001.
    seat->transform()->SetLocalPosition({0.0f, 0.05f, 0.0f});
    seat->size = {0.6f, 0.02f, 0.6f};
    // x = 60 is off the ground box, and the pit's top is at -3.5 + 0.5 = -3. A floor below 0 does
    // not pull the rider down, so it must stand at 0.
    if (c.fallenHips.x > 50.0f) {
      auto* pit = stage.world.CreateObject("PitFloor")->AddComponent<BoxCollider>();
      pit->transform()->SetPosition({60.0f, -3.5f, 60.0f});
      pit->size = {4.0f, 1.0f, 4.0f};
    }
    stage.world.Step(kTick);
    stage.FallAndGetUp(c.fallenHips, Lying(Vector3::down(), Vector3::right()));
    // Two frames inside a window of three ticks: the second casts from where the first put it.
    stage.rig.helper->realignWindow = 3.0f * kTick;
    for (int i = 0; i < 2; ++i) {
      stage.world.Step(kTick);
      const Vector3 rider = stage.rig.rider->transform()->position();
      EXPECT_NEAR(rider.x, c.fallenHips.x, 1e-4f) << c.rule;
      EXPECT_NEAR(rider.z, c.fallenHips.z, 1e-4f) << c.rule;
      EXPECT_NEAR(rider.y, c.floor, 1e-3f) << c.rule << ", frame " << i + 1;
    }
  }
}

// The heading runs from the feet to the head, flattened onto the ground, and the rider turns from
// the animated heading to the fallen one. Between opposite headings a shortest rotation has no
// unique axis and could roll the rider over, which the check of its up direction would show. Half
// a turn may read as 180 or -180, so the size of the yaw is compared.
TEST(RagdollHelper, TheRiderTurnsAboutUpOntoTheFallenHeading) {
  struct Case {
    const char* rule;
    Quaternion animatedHips;
    Quaternion fallenHips;
    bool toes;
    float yaw;
  } cases[] = {
      {"animated along +z, fallen along +x: a quarter turn", Lying(Vector3::down(), Vector3::forward()),
       Lying(Vector3::down(), Vector3::right()), true, 90.0f},
      {"animated along +x, fallen along -x: half a turn about up, not a flip", Lying(Vector3::down(), Vector3::right()),
       Lying(Vector3::down(), Vector3::left()), true, 180.0f},
      {"fallen upright, head over feet: a heading of no length, no turn", Lying(Vector3::down(), Vector3::forward()),
       Quaternion::identity(), false, 0.0f},
  };
  for (const Case& c : cases) {
    RigOptions options;
    // The upright case does without toes, so that the head is straight above the point taken as
    // the feet and the flattened heading is zero.
    options.toes = c.toes;
    RiderStage stage(options);
    stage.animatedHips.second = c.animatedHips;
    stage.rig.helper->realignWindow = kTick;
    stage.world.Step(kTick);
    stage.FallAndGetUp({-3.0f, 0.3f, 1.0f}, c.fallenHips);
    stage.world.Step(kTick);
    const Transform* rider = stage.rig.rider->transform();
    EXPECT_NEAR(std::fabs(Yaw(rider)), c.yaw, 1e-2f) << c.rule;
    EXPECT_NEAR(Vector3::Angle(rider->up(), Vector3::up()), 0.0f, 0.1f) << c.rule << ": the rider stays upright";
  }
}

TEST(RagdollHelper, TheRestingFeetAreTheToesOrTheFeetOfARigWithoutToes) {
  for (bool toes : {true, false}) {
    RigOptions options;
    options.toes = toes;
    RiderStage stage(options);
    stage.FallAndGetUp({0.0f, 0.3f, 0.0f}, Lying(Vector3::down(), Vector3::right()));
    const RiderRig& rig = stage.rig;
    const Vector3 expected = toes ? (rig.leftToes->position() + rig.rightToes->position()) * 0.5f
                                  : (rig.leftFoot->position() + rig.rightFoot->position()) * 0.5f;
    // No step has run since the fall ended, so the bones still lie as they did when the positions
    // were saved and exact equality holds.
    EXPECT_EQ(rig.helper->restFeetPosition, expected) << (toes ? "toes" : "no toes");
    EXPECT_EQ(rig.helper->restHeadPosition, rig.head->position());
    EXPECT_EQ(rig.helper->restHipsPosition, rig.hips->position());
  }
}

// Builds the rig by hand, since RiderStage has already run the first frame when its constructor
// returns, and the late bone has to be inactive during that frame.
TEST(RagdollHelper, OnlyBonesActiveBeforeTheFirstFrameAreBlended) {
  engine::World world;
  RiderRig rig = BuildTestRider(world, nullptr);
  engine::GameObject* late = world.CreateObject("Late", rig.hips);
  late->SetActive(false);
  world.Step(kTick);
  late->SetActive(true);
  const auto& bones = rig.helper->bones;
  const auto has = [&](const Transform* t) {
    for (const auto& b : bones) {
      if (b.bone.get() == t) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(rig.rider->transform()));
  EXPECT_TRUE(has(rig.leftToes));
  EXPECT_FALSE(has(late->transform()));
}

TEST(RagdollHelper, ARiderWithoutAnimatorFallsAndGetsUpInPlaceWithOneLogLine) {
  engine::LogCapture log;
  RigOptions options;
  options.animator = false;
  // Built after the log capture, so messages from the first frame are counted too. With no
  // animator there is no hook, and the twelve ticks must still bring the state back to animated.
  RiderStage stage(options);
  stage.FallAndGetUp({0.0f, 0.3f, 0.0f}, Lying(Vector3::down(), Vector3::right()));
  for (int i = 0; i < 12; ++i) stage.world.Step(kTick);
  EXPECT_EQ(stage.rig.helper->ragdollState, RagdollBlendState::animated);
  EXPECT_EQ(log.Count("RagdollHelper: no Animator"), 1u);
  EXPECT_EQ(log.Count("lacks a hips, head or foot bone"), 1u);
}

}  // namespace
}  // namespace enginetest
