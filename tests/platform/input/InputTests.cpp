/*
 * Feeds finger, key and mouse calls into Input and compares what it reports frame by frame. Calls
 * are only queued; Snapshot() turns them into the next frame's state, so queries between snapshots
 * keep giving the old frame. When several changes to one finger or button arrive together, some
 * are held for later frames so that a press is never skipped. The touch tests are table-driven:
 * scripts of actions go in, and readable strings come out for comparison.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

const char* Name(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enum, since every listed phase returns above.
  return "?";
}

// "id phase (x,y) d(x,y)" so a whole frame compares in one readable line.
std::string Describe(const Touch& t) {
  // The cast drops fractions, so scripts should use whole coordinates; 1.9 would read as 1.
  auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
  return std::to_string(t.fingerId) + " " + Name(t.phase) + " (" + num(t.position.x) + "," + num(t.position.y) +
         ") d(" + num(t.deltaPosition.x) + "," + num(t.deltaPosition.y) + ")";
}

// Keeps the order of GetTouch(), so comparing two frames also checks the order of the touches.
std::vector<std::string> Frame(const Input& input) {
  std::vector<std::string> out;
  for (int i = 0; i < input.touchCount(); ++i) out.push_back(Describe(input.GetTouch(i)));
  return out;
}

// Up and Cancel carry no position; pos stays at its default for them and Apply ignores it.
struct Action {
  enum Kind { Down, Move, Up, Cancel } kind;
  int id;
  Vector2 pos{};
};

void Apply(Input& input, const Action& a) {
  switch (a.kind) {
    case Action::Down: input.FingerDown(a.id, a.pos); break;
    case Action::Move: input.FingerMove(a.id, a.pos); break;
    case Action::Up: input.FingerUp(a.id); break;
    case Action::Cancel: input.FingerCancel(a.id); break;
  }
}

// One frame: the actions are applied first, then one Snapshot() must give exactly these touches.
struct Step {
  std::vector<Action> actions;
  std::vector<std::string> touches;
};

struct Script {
  const char* rule;
  std::vector<Step> steps;
};

TEST(Input, FingerPhasesAndDeltasFollowTheScriptedCalls) {
  using A = Action;
  // Deltas run from the position in the previous frame, not from the last call: moves from (10,20)
  // to (15,20) and on to (18,25) within one frame give d(8,5). A touch shows one phase per frame.
  // Began therefore pushes a move or release from the same frame into the next one, while a move
  // followed by a release merges into a single Ended that carries the delta.
  const Script scripts[] = {
      {"down, hold, move, release, gone",
       {
           {{{A::Down, 1, {10, 20}}}, {"1 Began (10,20) d(0,0)"}},
           {{}, {"1 Stationary (10,20) d(0,0)"}},
           {{{A::Move, 1, {15, 20}}, {A::Move, 1, {18, 25}}}, {"1 Moved (18,25) d(8,5)"}},
           {{}, {"1 Stationary (18,25) d(0,0)"}},
           {{{A::Move, 1, {20, 25}}}, {"1 Moved (20,25) d(2,0)"}},
           {{{A::Up, 1}}, {"1 Ended (20,25) d(0,0)"}},
           {{}, {}},
       }},
      {"two fingers keep down order; cancel ends a touch",
       {
           {{{A::Down, 7, {0, 0}}}, {"7 Began (0,0) d(0,0)"}},
           {{{A::Down, 2, {100, 100}}}, {"7 Stationary (0,0) d(0,0)", "2 Began (100,100) d(0,0)"}},
           {{{A::Move, 2, {90, 100}}, {A::Up, 7}}, {"7 Ended (0,0) d(0,0)", "2 Moved (90,100) d(-10,0)"}},
           {{{A::Cancel, 2}}, {"2 Canceled (90,100) d(0,0)"}},
           {{}, {}},
       }},
      {"down and up in one frame never lose the press",
       {
           {{{A::Down, 3, {5, 5}}, {A::Up, 3}}, {"3 Began (5,5) d(0,0)"}},
           {{}, {"3 Ended (5,5) d(0,0)"}},
           {{}, {}},
       }},
      {"moves in the landing frame come the frame after",
       {
           {{{A::Down, 4, {0, 0}}, {A::Move, 4, {3, 4}}}, {"4 Began (0,0) d(0,0)"}},
           {{}, {"4 Moved (3,4) d(3,4)"}},
       }},
      {"a move folded into the release keeps its delta",
       {
           {{{A::Down, 4, {0, 0}}}, {"4 Began (0,0) d(0,0)"}},
           {{{A::Move, 4, {6, 8}}, {A::Up, 4}}, {"4 Ended (6,8) d(6,8)"}},
       }},
      {"a reused id waits until the old touch has gone",
       {
           {{{A::Down, 5, {1, 1}}, {A::Up, 5}, {A::Down, 5, {2, 2}}}, {"5 Began (1,1) d(0,0)"}},
           {{}, {"5 Ended (1,1) d(0,0)"}},
           {{}, {"5 Began (2,2) d(0,0)"}},
           {{}, {"5 Stationary (2,2) d(0,0)"}},
       }},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.rule);
    Input input;
    std::vector<std::string> previous;
    // The frames of a script build on one another, so a failure in an early frame can cause more
    // in later ones.
    for (std::size_t frame = 0; frame < script.steps.size(); ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame + 1));
      for (const auto& action : script.steps[frame].actions) Apply(input, action);
      // The actions have been applied but not yet taken over, so the frame before must still be
      // visible.
      EXPECT_EQ(Frame(input), previous) << "calls must wait for Snapshot";
      input.Snapshot();
      EXPECT_EQ(Frame(input), script.steps[frame].touches);
      previous = script.steps[frame].touches;
    }
  }
}

// Each of the three stray calls logs one line and creates no touch. Asking for a touch past the
// count logs a fourth and returns a default Touch instead of failing.
TEST(Input, CallsForFingersThatAreNotDownAreLoggedAndIgnored) {
  Input input;
  LogCapture log;
  input.FingerMove(9, {1, 1});
  input.FingerUp(9);
  input.FingerCancel(9);
  input.Snapshot();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(log.lines().size(), 3u);

  const Touch none = input.GetTouch(0);
  EXPECT_EQ(none.fingerId, 0);
  EXPECT_EQ(none.phase, TouchPhase::Began);
  EXPECT_EQ(log.lines().size(), 4u);
}

// The scripted list stands in for one frame while finger 1 stays down underneath. Its move to
// (12,10) arrives in that frame and shows up in the next, with the delta still measured from
// (10,10).
TEST(Input, SetTouchesReplacesExactlyOneFrame) {
  Input input;
  input.FingerDown(1, {10, 10});
  input.Snapshot();

  Touch scripted;
  scripted.fingerId = 9;
  scripted.position = {50, 60};
  scripted.deltaPosition = {-3, 2};
  scripted.phase = TouchPhase::Moved;
  input.SetTouches({scripted});
  input.FingerMove(1, {12, 10});
  input.Snapshot();
  EXPECT_EQ(Frame(input), (std::vector<std::string>{"9 Moved (50,60) d(-3,2)"}));

  // The scripted finger's move was held back, not lost.
  input.Snapshot();
  EXPECT_EQ(Frame(input), (std::vector<std::string>{"1 Moved (12,10) d(2,0)"}));

  // An empty list is a replacement too: one frame without touches, after which the finger that is
  // still down returns as Stationary.
  input.SetTouches({});
  input.Snapshot();
  EXPECT_EQ(input.touchCount(), 0);
  input.Snapshot();
  EXPECT_EQ(Frame(input), (std::vector<std::string>{"1 Stationary (12,10) d(0,0)"}));
}

// These are edges, not held states. The finger and the mouse button are never released here, yet
// anyKeyDown() is false again one snapshot later. Two back presses in one frame count as one and
// do not spill into the next.
TEST(Input, PressesLastExactlyOneFrame) {
  struct Case {
    const char* rule;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*press)(Input&);
    bool back;
  };
  const Case cases[] = {
      {"back key", [](Input& in) { in.PressBack(); }, true},
      {"back key twice in a frame", [](Input& in) { in.PressBack(); in.PressBack(); }, true},
      {"any key", [](Input& in) { in.PressKey(); }, false},
      {"mouse button", [](Input& in) { in.PointerDown(1); }, false},
      {"touch", [](Input& in) { in.FingerDown(1, {0, 0}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    Input input;
    input.Snapshot();
    c.press(input);
    EXPECT_FALSE(input.anyKeyDown()) << "must wait for Snapshot";
    input.Snapshot();
    EXPECT_TRUE(input.anyKeyDown());
    EXPECT_EQ(input.backKeyDown(), c.back);
    input.Snapshot();
    EXPECT_FALSE(input.anyKeyDown());
    EXPECT_FALSE(input.backKeyDown());
  }
}

// A button shows one change per frame and the rest wait. Down and up together read as down in
// frame 1 and up in frame 2. In frame 6 the button is held, so up then down shows the release
// first and the new press in frame 7.
TEST(Input, MouseButtonsReportEachChangeOnItsOwnFrame) {
  struct Case {
    std::vector<bool> presses;  // true = down, false = up
    bool held, down, up;
  };
  const Case steps[] = {
      {{true, false}, true, true, false},  // a click inside one frame
      {{}, false, false, true},
      {{}, false, false, false},
      {{true}, true, true, false},
      {{true}, true, false, false},  // a second down while held changes nothing
      {{false, true}, false, false, true},
      {{}, true, true, false},
  };
  // One Input serves all steps, because the waiting changes carry over from one frame to the next;
  // the order of the table matters.
  Input input;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    for (bool press : steps[i].presses) press ? input.PointerDown() : input.PointerUp();
    input.Snapshot();
    EXPECT_EQ(input.mouseButton(0), steps[i].held);
    EXPECT_EQ(input.mouseButtonDown(0), steps[i].down);
    EXPECT_EQ(input.mouseButtonUp(0), steps[i].up);
    // The presses go to button 0 by default, and button 1 must not react to them.
    EXPECT_FALSE(input.mouseButton(1));
  }
}

TEST(Input, PointerPositionMovesAtSnapshot) {
  Input input;
  input.SetPointer({30, 40});
  EXPECT_EQ(input.mousePosition().x, 0.0f);
  input.Snapshot();
  EXPECT_EQ(input.mousePosition().x, 30.0f);
  EXPECT_EQ(input.mousePosition().y, 40.0f);
  // The position is a lasting state, unlike a press: a snapshot without a new SetPointer() keeps
  // it.
  input.Snapshot();
  EXPECT_EQ(input.mousePosition().x, 30.0f);
}

TEST(Input, UnknownMouseButtonIsLoggedAndNeverPressed) {
  Input input;
  LogCapture log;
  input.PointerDown(5);
  input.Snapshot();
  EXPECT_FALSE(input.mouseButtonDown(5));
  EXPECT_FALSE(input.mouseButton(-1));
  EXPECT_FALSE(input.anyKeyDown());
  // One line each for the press of button 5 and for the two queries with a bad index.
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace engine
