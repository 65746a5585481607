/*
 * Checks the Animator as a state machine driven by the world's clock. Most tests share a fixture
 * whose rider runs a small controller; they play states, raise bools and step the world, then read
 * the current state and its normalized time, which is the elapsed time divided by the state's
 * length. They cover exit times, transitions from any state, pausing, states timed by a clip and
 * cloning. The last test checks the order in which several animators are updated within a frame.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"
#include "support/Recorder.h"

namespace engine {
namespace {

// A rider-like controller: an intro wave that ends by exit time, an idle loop, a
// get-up entered from any state on a bool, and a state that plays a clip.
std::shared_ptr<AnimatorController> RiderController(std::shared_ptr<AnimationClip> shieldClip) {
  // A new controller is built for each call, but the clip is shared with the caller, so a later
  // change to the clip reaches the state that plays it.
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Rider";
  AnimatorLayer base;
  base.name = "Base";
  // Each state gives its name, length in seconds, whether it loops, and its clip. The shield state
  // has length 0 because its clip supplies the length; the space in its name is part of the name
  // that Play looks up.
  base.states = {{"Idle", 1.0f, true, nullptr},
                 {"Wave2", 2.0f, false, nullptr},
                 {"GetUpFromBack", 1.0f, false, nullptr},
                 {"Shield _Updated", 0.0f, true, std::move(shieldClip)}};
  base.defaultState = "Wave2";
  // Each transition gives source, destination, bool conditions and whether it waits for the exit
  // time. An empty source stands for any state.
  base.transitions = {{"Wave2", "Idle", {}, true},
                      {"", "GetUpFromBack", {{"GetUpFromBack", true}}, false},
                      {"GetUpFromBack", "Idle", {}, true}};
  controller->layers.push_back(base);
  return controller;
}

// The rider is in the controller's default state, Wave2, as soon as SetUp returns, without a frame
// having run.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rider = world.CreateObject("Rider");
    animator = rider->AddComponent<Animator>();
    animator->SetController(RiderController(shieldClip));
  }

  enginetest::Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
  // Kept here as well as in the controller, so that a test can change the clip while it is in use.
  std::shared_ptr<AnimationClip> shieldClip = std::make_shared<AnimationClip>("Shield", 0.5f, WrapMode::Loop);
  GameObject* rider = nullptr;
  Animator* animator = nullptr;
};

// Idle lasts 1 s, so a step of 0.25 s moves it from 0.5 to 0.75.
TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlayEntersAStateAtTheGivenPoint) {
  EXPECT_EQ(animator->GetCurrentStateName(0), "Wave2");
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.0f);

  animator->Play("Idle", 0, 0.5f);
  EXPECT_TRUE(animator->IsInState(0, "Idle"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.5f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.75f);

  LogCapture log;
  // An unknown state or layer is logged and leaves the current state and its time alone. The
  // controller has a single layer, so layer 1 has an empty state name.
  animator->Play("Wave");
  animator->Play("Idle", 1);
  EXPECT_EQ(log.Count("no state 'Wave' on layer 0"), 1u);
  EXPECT_EQ(log.Count("no state 'Idle' on layer 1"), 1u);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.75f);
  EXPECT_EQ(animator->GetCurrentStateName(1), "");
}

// Wave2 lasts 2 s. Frames of 0.75 s reach 2.25 s in the third frame, which is the first at or past
// the end, so the state is left there.
TEST_F(AnimatorTest, ExitTimeLeavesTheStateInTheFrameItsLengthHasElapsed) {
  struct Case {
    float frameTime;
    int leavingFrame;
  };
  const Case cases[] = {{0.5f, 4}, {0.25f, 8}, {0.75f, 3}, {3.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    // The previous case ended in Idle, so Wave2 is entered again from its start.
    animator->Play("Wave2");
    for (int frame = 1; frame <= c.leavingFrame; ++frame) {
      world.Step(c.frameTime);
      EXPECT_EQ(animator->GetCurrentStateName(0), frame < c.leavingFrame ? "Wave2" : "Idle") << "frame " << frame;
    }
    // Time beyond the end is not carried over: the extra 0.25 s of the 0.75 s case does not count
    // towards Idle.
    EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.0f);
  }
}

// The animator has to evaluate its transitions after Update and before LateUpdate. At any other
// point in the frame it would miss a bool that is raised in one and cleared in the other.
TEST_F(AnimatorTest, BoolTransitionReactsWithinTheOneUpdateTheBoolIsRaised) {
  // Raised in Update and cleared in LateUpdate, as the ragdoll does at the end of a fall.
  auto* ragdoll = enginetest::AddRecorder(rider, journal);
  bool raise = false;
  ragdoll->onUpdate = [&](enginetest::Recorder&) {
    if (raise) animator->SetBool("GetUpFromBack", true);
    raise = false;
  };
  ragdoll->onLateUpdate = [&](enginetest::Recorder&) { animator->SetBool("GetUpFromBack", false); };
  animator->Play("Idle");
  world.Step(0.25f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");

  raise = true;
  world.Step(0.25f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "GetUpFromBack");
  EXPECT_FALSE(animator->GetBool("GetUpFromBack"));

  // An any-state transition does not re-enter its own destination while the bool holds.
  ragdoll->SetEnabled(false);
  // With the recorder switched off nothing clears the bool. Two steps of 0.25 s bring the 1 s
  // state to 0.5; entering it again would have put the time back to 0.
  animator->SetBool("GetUpFromBack", true);
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "GetUpFromBack");
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.5f);
}

// One step of 0.5 s is a quarter of Wave2. The ten steps while switched off add up to 5 s, enough
// to leave the state if they counted. Deactivating the whole object holds the time in the same
// way.
TEST_F(AnimatorTest, SwitchedOffItHoldsStateAndTimeAndResumesFromThem) {
  world.Step(0.5f);
  animator->SetEnabled(false);
  for (int i = 0; i < 10; ++i) world.Step(0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Wave2");
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.25f);

  animator->SetEnabled(true);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.5f);

  rider->SetActive(false);
  world.Step(0.5f);
  rider->SetActive(true);
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.5f);
}

// The steps still run at scale 0 but bring no game time, so Wave2 advances only once the scale is
// back at 1.
TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
  world.time().SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) world.Step(0.5f);
  EXPECT_EQ(animator->GetCurrentStateName(0), "Wave2");
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.0f);

  world.time().SetTimeScale(1.0f);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.25f);
}

// The clip lasts 0.5 s, so 0.125 s is a quarter of it and 0.5 becomes 0.75. The state's own loop
// flag stays true, so the change to false below can come only from the clip, which is read when
// asked and not copied at the start.
TEST_F(AnimatorTest, StateWithAClipTakesLengthAndWrapModeFromTheClip) {
  animator->Play("Shield _Updated", 0, 0.5f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0.75f);
  EXPECT_TRUE(animator->currentState(0)->loops());

  shieldClip->wrapMode = WrapMode::Once;  // "set to play once" at run time
  EXPECT_FALSE(animator->currentState(0)->loops());
}

// Bones inside the cloned hierarchy point to their copies, a bone outside it still points to the
// original object, and an unmapped bone is null. The source animator keeps its own map.
TEST_F(AnimatorTest, BoneMapIsRemappedOntoTheClonedRig) {
  Transform* hips = world.CreateObject("Hips", rider)->transform();
  Transform* head = world.CreateObject("Head", hips)->transform();
  Transform* elsewhere = world.CreateObject("Anchor")->transform();
  animator->SetBoneTransform(HumanBodyBones::Hips, hips);
  animator->SetBoneTransform(HumanBodyBones::Head, head);
  animator->SetBoneTransform(HumanBodyBones::LeftToes, elsewhere);
  animator->Play("Idle");

  GameObject* copy = world.Instantiate(*rider);
  auto* copied = copy->GetComponent<Animator>();
  // Relies on Hips being the rider's first child and Head the first child of Hips.
  Transform* copyHips = copy->transform()->GetChild(0);
  EXPECT_EQ(copied->GetBoneTransform(HumanBodyBones::Hips), copyHips);
  EXPECT_EQ(copied->GetBoneTransform(HumanBodyBones::Head), copyHips->GetChild(0));
  EXPECT_EQ(copied->GetBoneTransform(HumanBodyBones::LeftToes), elsewhere);
  EXPECT_EQ(copied->GetBoneTransform(HumanBodyBones::RightToes), nullptr);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), hips);
  // The clone starts afresh in the default state.
  EXPECT_EQ(copied->GetCurrentStateName(0), "Wave2");

  // A bone whose object has been destroyed reads as null after the next frame, not as a stale
  // pointer.
  world.Destroy(head->gameObject());
  world.Step(0.02f);
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

// Switching an animator off and on again moves it to the end of the order: one frame runs b and c
// without a, and the next runs b, c and then a.
TEST(AnimatorSystem, AnimatorsUpdateInTheOrderTheyWereEnabled) {
  World world;
  std::vector<std::string> order;
  std::vector<Animator*> animators;
  for (const char* name : {"a", "b", "c"}) {
    auto* a = world.CreateObject(name)->AddComponent<Animator>();
    // These animators have no controller, and the hook is called for them all the same.
    a->SetUpdatedHook([&order](Animator& self) { order.push_back(self.name()); });
    animators.push_back(a);
  }
  world.Step(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

  order.clear();
  animators[0]->SetEnabled(false);
  world.Step(0.02f);
  animators[0]->SetEnabled(true);
  world.Step(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "b", "c", "a"}));

  // A hook that switches a later animator off keeps that one out of this very update.
  order.clear();
  // The order is now b, c, a. The hook of b runs before c has had its turn, so c is skipped while
  // a, further on, still updates.
  animators[1]->SetUpdatedHook([&](Animator& self) {
    order.push_back(self.name());
    animators[2]->SetEnabled(false);
  });
  world.Step(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace engine
