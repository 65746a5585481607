/*
 * Pins down what one world step does: the order of its phases, how many physics steps it runs, how
 * the clocks move and what happens when a hook throws. Recorders and a probe system write into one
 * journal, whose joined text is compared with the expected order. Most journals are cleared after
 * setup so that the compared text covers a single frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"

#include "support/Recorder.h"

using namespace engine;
using enginetest::AddRecorder;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

struct PhaseProbe : WorldSystem {
  explicit PhaseProbe(World&) {}
  // The hooks below use this pointer unchecked, so it has to be set before the first step.
  Journal* journal = nullptr;
  void OnFrameStart(World&) override { journal->Add("frameStart"); }
  void OnPhysicsStep(World&, float) override { journal->Add("physics"); }
  void OnPhysicsEvents(World&) override { journal->Add("triggers"); }
  void OnAnimationUpdate(World&, float) override { journal->Add("animation"); }
};

class Phases : public Recorder {
  ENGINE_COMPONENT(Phases, Recorder)
 public:
  // Each wait resumes in a different phase: after the updates, after the render, and after the
  // physics events of the next frame's step. The journal pointer is read without a check.
  Routine EveryKind() {
    co_await NextFrame();
    journal->Add("routine");
    co_await WaitForEndOfFrame();
    journal->Add("endOfFrame");
    co_await WaitForFixedUpdate();
    journal->Add("afterPhysics");
  }
};

TEST(FrameLoop, PhasesRunInTheirOrder) {
  Journal journal;
  World world;
  world.GetSystem<PhaseProbe>().journal = &journal;
  world.BeginLoad();
  auto* go = world.CreateObject("p");
  auto* p = go->AddComponent<Phases>();
  p->journal = &journal;
  p->label = "p";
  auto* doomed = AddRecorder(world.CreateObject("doomed"), journal);
  // Its update lines are left out, but Start, OnDisable and OnDestroy still show.
  doomed->logUpdates = false;
  world.EndLoad();
  world.SetRenderHook([&](World&) { journal.Add("render"); });
  // The object destroyed here gets its last hooks after the LateUpdate pass and before the render,
  // not inside this call.
  p->onLateUpdate = [&](Recorder&) { world.Destroy(doomed->gameObject()); };
  p->StartRoutine(p->EveryKind());
  // Drops the Awake and OnEnable lines written by EndLoad.
  journal.Clear();
  world.Step(0.02f);
  EXPECT_EQ(journal.Joined(),
            "frameStart p:Start doomed:Start p:FixedUpdate physics triggers p:Update routine animation p:LateUpdate "
            "doomed:OnDisable doomed:OnDestroy render endOfFrame");
  journal.Clear();
  p->onLateUpdate = nullptr;
  world.Step(0.02f);
  EXPECT_EQ(journal.Joined(),
            "frameStart p:FixedUpdate physics triggers afterPhysics p:Update animation p:LateUpdate render");
}

// Scaled frame time adds up and is paid out in steps of 0.02 s. Frames of 0.05 s give 2 steps with
// 0.01 left over, then 0.06 gives 3 with nothing left. Frames of 0.2 s would need 10 steps and are
// cut to 5.
TEST(FrameLoop, PhysicsStepsFollowTheScaledAccumulatorWithACap) {
  struct Case {
    const char* rule;
    float dt, scale;
    std::vector<int> stepsPerFrame;
  } cases[] = {
      {"one step per 0.02 s frame", 0.02f, 1.0f, {1, 1, 1, 1}},
      {"every other 0.01 s frame", 0.01f, 1.0f, {0, 1, 0, 1}},
      {"0.05 s frames carry the remainder", 0.05f, 1.0f, {2, 3, 2, 3}},
      {"at most five, the lag is dropped", 0.2f, 1.0f, {5, 5, 5}},
      {"none at time scale 0", 0.05f, 0.0f, {0, 0, 0}},
      {"half speed", 0.04f, 0.5f, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    Journal journal;
    World world;
    world.time().SetTimeScale(c.scale);
    auto* r = AddRecorder(world.CreateObject("r"), journal);
    float fixedDelta = -1;
    int steps = 0;
    r->onFixedUpdate = [&](Recorder& self) {
      ++steps;
      fixedDelta = self.world().time().deltaTime();
    };
    std::vector<int> got;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      steps = 0;
      world.Step(c.dt);  // the recorder starts before the first frame's physics steps
      got.push_back(steps);
    }
    EXPECT_EQ(got, c.stepsPerFrame) << c.rule;
    // With time scale 0 no physics step runs, fixedDelta keeps its -1 and there is nothing to
    // compare.
    if (fixedDelta >= 0) {
      EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "deltaTime reads the fixed step in a physics step";
    }
  }
}

class Quiet : public Recorder {
  ENGINE_COMPONENT(Quiet, Recorder)
 public:
  // The missing update lines come from this answer, since logUpdates is still on; Start runs all
  // the same.
  bool receivesFrameHooks() const override { return false; }
};

TEST(FrameLoop, BehavioursWithoutFrameWorkStillGetTheirLifeHooks) {
  Journal journal;
  World world;
  world.BeginLoad();
  auto* q = world.CreateObject("q")->AddComponent<Quiet>();
  q->journal = &journal;
  q->label = "q";
  world.EndLoad();
  world.Step(0.02f);
  q->gameObject()->SetActive(false);
  EXPECT_EQ(journal.Joined(), "q:Awake q:OnEnable q:Start q:OnDisable");
}

TEST(FrameLoop, AFrameHookThatThrowsIsLoggedAndThePassGoesOnAfterIt) {
  struct Case {
    const char* what;
    // Arms the first of three behaviours; the others are handed over to be edited.
    void (*arm)(Recorder& first, Recorder& second);
    // Part of the log line, with the name of the object, a. An int that is thrown carries no
    // message, so that text ends at "threw".
    const char* logged;
    const char* frame;
  };
  const Case cases[] = {
      {"Update throws",
       [](Recorder& a, Recorder&) { a.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); }; },
       "Update of a component on a threw: boom",
       "a:FixedUpdate b:FixedUpdate c:FixedUpdate a:Update b:Update c:Update a:LateUpdate b:LateUpdate c:LateUpdate"},
      {"LateUpdate throws something else",
       [](Recorder& a, Recorder&) { a.onLateUpdate = [](Recorder&) { throw 7; }; },
       "LateUpdate of a component on a threw",
       "a:FixedUpdate b:FixedUpdate c:FixedUpdate a:Update b:Update c:Update a:LateUpdate b:LateUpdate c:LateUpdate"},
      {"FixedUpdate throws",
       [](Recorder& a, Recorder&) { a.onFixedUpdate = [](Recorder&) { throw std::logic_error("bad"); }; },
       "FixedUpdate of a component on a threw: bad",
       "a:FixedUpdate b:FixedUpdate c:FixedUpdate a:Update b:Update c:Update a:LateUpdate b:LateUpdate c:LateUpdate"},
      {"Update hides the next one, then throws",
       [](Recorder& a, Recorder& b) {
         // The capture refers to the recorder itself, not to the parameter, so it outlives the arm
         // call for as long as the world keeps b.
         a.onUpdate = [&b](Recorder&) {
           b.gameObject()->SetActive(false);
           throw std::runtime_error("after hiding");
         };
       },
       "Update of a component on a threw: after hiding",
       "a:FixedUpdate b:FixedUpdate c:FixedUpdate a:Update b:OnDisable c:Update a:LateUpdate c:LateUpdate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    World world;
    world.BeginLoad();
    Recorder* a = AddRecorder(world.CreateObject("a"), journal);
    Recorder* b = AddRecorder(world.CreateObject("b"), journal);
    AddRecorder(world.CreateObject("c"), journal);
    world.EndLoad();
    // This frame uses up the Start hooks, so the compared frame holds update hooks and what they
    // cause.
    world.Step(0.02f);
    c.arm(*a, *b);
    journal.Clear();
    LogCapture log;
    world.Step(0.02f);
    // A recorder writes its line before it runs its action, so the throwing hook still appears. In
    // the last case b is hidden before its turn and gets neither Update nor LateUpdate.
    EXPECT_EQ(journal.Joined(), c.frame);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    world.Step(0.02f);
    EXPECT_EQ(log.Count(c.logged), 2u) << "the hook is called again the next frame";
  }
}

TEST(FrameLoop, ClocksAdvanceByScaledAndRawFrameTimes) {
  World world;
  world.Step(0.1f);
  world.time().SetTimeScale(0.5f);
  world.Step(0.1f);
  world.time().SetTimeScale(0.0f);
  world.Step(0.1f);
  const Time& t = world.time();
  EXPECT_EQ(t.frameCount(), 3);
  EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
  // Scaled time is 0.1 + 0.1 x 0.5 + 0 = 0.15; the unscaled clocks take all three frames, 0.3.
  EXPECT_FLOAT_EQ(t.time(), 0.15f);
  EXPECT_FLOAT_EQ(t.unscaledTime(), 0.3f);
  EXPECT_FLOAT_EQ(t.realtimeSinceStartup(), 0.3f);
  world.Step(-1.0f);
  EXPECT_FLOAT_EQ(t.unscaledTime(), 0.3f) << "a negative frame time counts as 0";
}

}  // namespace
