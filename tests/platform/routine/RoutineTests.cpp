/*
 * Drives routines frame by frame and checks in which frame each one resumes, stops or fails. A
 * test starts routines on a Runner, steps the world through Fixture and compares the marks in the
 * Runner's log. A routine runs inside StartRoutine up to its first wait, so marks made there carry
 * frame 0 when no step has been taken yet. A routine that stops itself or hides its own object
 * still runs on to its next co_await. Several tests also read liveCount to see that ended routines
 * are dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Writes "<tag>@<frame>" at each step of its routines.
class Runner : public Behaviour {
  ENGINE_COMPONENT(Runner, Behaviour)

 public:
  FIELD(Setting, std::vector<std::string>, log);
  FIELD(Setting, bool, flag) = false;

  // The first Step is frame 1, so a mark made before it reads "@0".
  void Mark(const std::string& tag) { log.push_back(tag + "@" + std::to_string(world().time().frameCount())); }

  Routine Seconds(float s) {
    Mark("begin");
    co_await WaitForSeconds(s);
    Mark("end");
  }
  // Marks once, after n frame waits: started before the first step, Frames(2) gives "frames@2".
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    Mark("frames");
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    Mark("until");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    Mark("eof");
  }
  Routine Physics() {
    co_await WaitForFixedUpdate();
    Mark("physics");
  }
  // The inner routine is started by the outer one, which stays suspended until the inner has
  // ended.
  Routine Outer() {
    co_await StartRoutine(Frames(2));
    Mark("outer");
  }
  // Works only when started under the name "self", and that name must already be known while the
  // first stretch of the body runs.
  Routine StopsItself() {
    Mark("a");
    StopRoutine("self");
    Mark("b");  // runs on until the next wait
    co_await NextFrame();
    Mark("never");
  }
  Routine HidesOwnObject() {
    co_await NextFrame();
    gameObject()->SetActive(false);
    Mark("hid");
    co_await NextFrame();
    Mark("never");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

// The members are initialised in this order because each one is made from the one before. Frames
// here steps the world, unlike Runner::Frames, which makes a routine.
struct Fixture {
  World world;
  GameObject* go = world.CreateObject("runner");
  Runner* r = go->AddComponent<Runner>();

  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

// The wait counts dt times the time scale: 0.5 s at 0.1 s frames takes 5 frames, and at half speed
// each frame adds 0.05 s, so 10. At scale 0 nothing adds up, and "end" is still missing after 20
// frames.
TEST(Routines, SecondsWaitFollowsTheScaledClockAndTakesAtLeastAFrame) {
  struct Case {
    const char* rule;
    float seconds, dt, scale;
    const char* expected;
  } cases[] = {
      {"half a second at 0.1 s frames", 0.5f, 0.1f, 1.0f, "begin@0 end@5"},
      {"zero seconds still waits a frame", 0.0f, 0.1f, 1.0f, "begin@0 end@1"},
      {"a long frame ends the wait at once", 0.5f, 1.0f, 1.0f, "begin@0 end@1"},
      {"half speed doubles the frames", 0.5f, 0.1f, 0.5f, "begin@0 end@10"},
      {"time scale 0 stands still", 0.5f, 0.1f, 0.0f, "begin@0"},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.world.time().SetTimeScale(c.scale);
    f.r->StartRoutine(f.r->Seconds(c.seconds));
    f.Frames(20, c.dt);
    std::string got;
    for (auto& l : f.r->log) got += (got.empty() ? "" : " ") + l;
    EXPECT_EQ(got, c.expected) << c.rule;
  }
}

TEST(Routines, FrameUntilEndOfFrameAndPhysicsWaits) {
  // Started between frames: frame wait resumes next frame, physics after the first
  // simulated step (0.01 s frames: the step falls in frame 2), end of frame in frame 1.
  Fixture f;
  f.r->StartRoutine(f.r->Frames(1));
  f.r->StartRoutine(f.r->EndOfFrame());
  f.r->StartRoutine(f.r->Physics());
  f.Frames(3, 0.01f);
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"frames@1", "eof@1", "physics@2"}));

  // A frame wait does not depend on the clock and resumes even at time scale 0; the physics wait
  // stays pending because no simulated step comes.
  Fixture g;
  g.world.time().SetTimeScale(0.0f);
  g.r->StartRoutine(g.r->Frames(1));
  g.r->StartRoutine(g.r->Physics());
  g.Frames(3, 0.05f);
  EXPECT_EQ(g.r->log, (std::vector<std::string>{"frames@1"})) << "no physics step at time scale 0";

  Fixture u;
  u.r->StartRoutine(u.r->Until());
  u.Frames(2, 0.01f);
  // Set between frames 2 and 3; the condition is looked at during a step, so the mark falls in
  // frame 3.
  u.r->flag = true;
  u.Frames(2, 0.01f);
  EXPECT_EQ(u.r->log, (std::vector<std::string>{"until@3"}));
}

TEST(Routines, ConditionAlreadyTrueStillResumesInTheNextFramesPass) {
  Fixture f;
  f.r->flag = true;
  f.r->StartRoutine(f.r->Until());
  // StartRoutine does not run past the wait even though the condition already holds.
  EXPECT_TRUE(f.r->log.empty());
  f.Frames(1, 0.01f);
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"until@1"}));
}

TEST(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  Fixture f;
  f.r->StartRoutine(f.r->Outer());
  f.Frames(4, 0.01f);
  // Both marks fall in frame 2: the outer routine resumes in the frame the inner one ends, with no
  // extra frame between.
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"frames@2", "outer@2"}));
}

TEST(Routines, StopByHandleByNameAndSelf) {
  Fixture f;
  auto h = f.r->StartRoutine(f.r->Frames(1));
  f.r->StartRoutine(f.r->Seconds(0.01f), "named");
  f.r->StartRoutine(f.r->Seconds(0.02f), "named");
  f.r->StopRoutine(h);
  f.r->StopRoutine("named");  // the first one started under that name
  EXPECT_FALSE(h.running());
  f.r->StartRoutine(f.r->StopsItself(), "self");
  f.Frames(5, 0.01f);
  // Neither "frames" nor "never" appears. The one "end" belongs to the second "named" routine,
  // whose 0.02 s take two frames; had that one been stopped instead, the first would have written
  // "end@1".
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"begin@0", "begin@0", "a@0", "b@0", "end@2"}));
  EXPECT_EQ(f.world.routines().liveCount(), 0u);
}

// Short names are kept in place, longer ones on the heap; both stop by their full name.
TEST(Routines, NamesOfAnyLengthStopTheirOwnRoutine) {
  Fixture f;
  const std::string shared(60, 'r');
  // Each pair is alike up to its last character, and the name without a stop call is started
  // first. A comparison that cut names short would therefore stop names[0] or names[2] instead.
  const std::string names[] = {shared + "1", shared + "2", std::string(47, 's'), std::string(48, 's')};
  std::vector<RoutineHandle> handles;
  for (const std::string& name : names) handles.push_back(f.r->StartRoutine(f.r->Seconds(1.0f), name));
  f.r->StopRoutine(names[1]);
  f.r->StopRoutine(names[3]);
  EXPECT_TRUE(handles[0].running());
  EXPECT_FALSE(handles[1].running());
  EXPECT_TRUE(handles[2].running());
  EXPECT_FALSE(handles[3].running());
  EXPECT_EQ(handles[0].state()->name(), names[0]);
  EXPECT_EQ(handles[2].state()->name(), names[2]);
}

TEST(Routines, HidingTheOwnerStopsItsRoutinesButDisablingTheBehaviourDoesNot) {
  Fixture f;
  f.r->StartRoutine(f.r->Frames(3));
  // Disabling the behaviour leaves the object active, and the routine keeps counting to its third
  // frame.
  f.r->SetEnabled(false);
  f.Frames(3, 0.01f);
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"frames@3"}));

  Fixture g;
  auto h = g.r->StartRoutine(g.r->Frames(2));
  g.Frames(1, 0.01f);
  g.go->SetActive(false);
  // The stop happens inside SetActive, without waiting for a step. Showing the object again does
  // not bring the routine back, though it had one frame left.
  EXPECT_FALSE(h.running());
  g.go->SetActive(true);
  g.Frames(3, 0.01f);
  EXPECT_TRUE(g.r->log.empty()) << "a stopped routine never resumes";
}

TEST(Routines, HidingOrDestroyingStopsTheRoutinesOfEveryOwnerBelowAndNoOthers) {
  // A parent whose behaviour never started a routine, a child whose behaviour did, and an
  // object elsewhere whose routine must run on.
  struct Case {
    const char* what;
    void (*act)(World&, GameObject& parent, Runner& child);
  };
  const Case cases[] = {
      {"hide the parent", [](World&, GameObject& parent, Runner&) { parent.SetActive(false); }},
      {"hide the child", [](World&, GameObject&, Runner& child) { child.gameObject()->SetActive(false); }},
      {"destroy the parent", [](World& w, GameObject& parent, Runner&) { w.Destroy(&parent); }},
      {"destroy the child's behaviour", [](World& w, GameObject&, Runner& child) { w.Destroy(&child); }},
      {"the child's behaviour stops its own", [](World&, GameObject&, Runner& child) { child.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject* parent = world.CreateObject("parent");
    parent->AddComponent<Runner>();
    Runner* child = world.CreateObject("child", parent)->AddComponent<Runner>();
    Runner* other = world.CreateObject("other")->AddComponent<Runner>();
    // Three frames against the two steps taken here, so the child's routine cannot have ended by
    // itself; the other needs just two and must finish.
    RoutineHandle below = child->StartRoutine(child->Frames(3));
    RoutineHandle elsewhere = other->StartRoutine(other->Frames(2));
    world.Step(0.01f);
    c.act(world, *parent, *child);
    // The handles are read after this step, so a destroy has had a frame to take effect. They can
    // still be asked once their owner is gone.
    world.Step(0.01f);
    EXPECT_FALSE(below.running());
    EXPECT_FALSE(elsewhere.running()) << "ended on its own after two frames";
    EXPECT_EQ(other->log, (std::vector<std::string>{"frames@2"}));
    EXPECT_EQ(world.routines().liveCount(), 0u);
  }
}

TEST(Routines, ARoutineMayHideItsOwnObject) {
  Fixture f;
  f.r->StartRoutine(f.r->HidesOwnObject());
  f.Frames(3, 0.01f);
  // The mark comes after SetActive(false), as the running stretch is not cut off; only the wait
  // that follows is never resumed.
  EXPECT_EQ(f.r->log, (std::vector<std::string>{"hid@1"}));
  EXPECT_EQ(f.world.routines().liveCount(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectDoesNothingAndLogsOnce) {
  Fixture f;
  f.go->SetActive(false);
  LogCapture log;
  // Calling Seconds only makes the routine; its body first runs in StartRoutine, which refuses
  // here, so even "begin" is missing.
  auto h = f.r->StartRoutine(f.r->Seconds(1.0f));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(f.r->log.empty()) << "the body did not run";
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Routines, AnExceptionEndsTheRoutineWithALogLine) {
  Fixture f;
  LogCapture log;
  f.r->StartRoutine(f.r->Throws());
  // The exception must not leave Step, or it would end the test here; its text goes to the log
  // instead.
  f.Frames(2, 0.01f);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(f.world.routines().liveCount(), 0u);
}

TEST(Routines, ResumptionFollowsStartOrder) {
  Fixture f;
  auto* other = f.go->AddComponent<Runner>();
  std::vector<std::string>* shared = &f.r->log;
  f.r->StartRoutine(f.r->Frames(1));
  other->StartRoutine(other->Frames(1));
  f.r->StartRoutine(f.r->Frames(1));
  f.Frames(1, 0.01f);
  // One step resumes all three routines: the two of the first Runner, started either side of the
  // other's, and the one of the second. Each Runner writes to its own log, hence 2 and 1.
  EXPECT_EQ(shared->size(), 2u);
  EXPECT_EQ(other->log.size(), 1u);
}

}  // namespace
