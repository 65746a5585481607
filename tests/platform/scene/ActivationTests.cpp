/*
 * Pins the order in which behaviours get their lifecycle hooks as objects are loaded, shown,
 * hidden, enabled and reparented, and then checks message delivery and lookups by type and name.
 * Recorders attached to objects append "name:Hook" words to a shared journal, and a test compares
 * the joined text with the exact sequence it expects. The activation tests mostly set up their
 * objects, clear the journal so that the setup hooks drop out, act once, and compare. Showing,
 * hiding and enabling log their hooks at once, whereas Start and the update hooks need a
 * World::Step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "support/Recorder.h"

using namespace engine;
using enginetest::AddRecorder;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

// root ─┬─ a ─── a1
//       └─ b
struct Tree {
  Journal journal;  // outlives the world, whose teardown still logs hooks
  World world;
  GameObject *root, *a, *a1, *b;
  Recorder *rRoot, *rA, *rA1, *rB;

  // Leaves the world still loading, so that a test can change flags or install hooks before
  // anything wakes. Each test must then call EndLoad itself; until it does, the journal stays
  // empty.
  Tree() {
    world.BeginLoad();
    root = world.CreateObject("root");
    a = world.CreateObject("a", root);
    a1 = world.CreateObject("a1", a);
    b = world.CreateObject("b", root);
    rRoot = AddRecorder(root, journal);
    rA = AddRecorder(a, journal);
    rA1 = AddRecorder(a1, journal);
    rB = AddRecorder(b, journal);
  }
};

TEST(Activation, LoadWakesDepthFirstPreOrderWithAwakeThenEnablePerBehaviour) {
  Tree t;
  // Added last of all, yet expected before a1 and b: the walk goes by the object's place in the
  // tree and finishes all behaviours of one object before it goes down to the children.
  auto* second = AddRecorder(t.a, t.journal, "a#2");
  (void)second;
  EXPECT_TRUE(t.journal.lines.empty()) << "nothing runs while loading";
  t.world.EndLoad();
  EXPECT_EQ(t.journal.Joined(),
            "root:Awake root:OnEnable a:Awake a:OnEnable a#2:Awake a#2:OnEnable a1:Awake a1:OnEnable b:Awake "
            "b:OnEnable");
}

TEST(Activation, HooksThatShowAndHideOthersDuringTheWalkHandleEachObjectOnce) {
  Tree t;
  // Hidden while the world is still loading, so b logs nothing here and has not been created when
  // the walk starts.
  t.b->SetActive(false);
  // a's Awake shows b (not reached yet) and hides a1 (not reached yet).
  t.rA->onAwake = [&](Recorder&) {
    t.b->SetActive(true);
    t.a1->SetActive(false);
  };
  t.world.EndLoad();
  // b's two hooks stand between a:Awake and a:OnEnable because SetActive runs them before it
  // returns. When the walk later comes to b, it must find it already handled and not log it again;
  // a1, hidden before its turn, logs nothing at all.
  EXPECT_EQ(t.journal.Joined(), "root:Awake root:OnEnable a:Awake b:Awake b:OnEnable a:OnEnable");
  EXPECT_TRUE(t.b->activeInHierarchy());
  EXPECT_FALSE(t.a1->activeInHierarchy());
  EXPECT_FALSE(t.a1->activeSelf());
}

TEST(Activation, APartShownFromAnEnableHookFurtherDownWakesInsideTheHook) {
  Tree t;
  // Keeps a1 out of the load walk, so that its Awake is still outstanding when the hook below
  // shows it. The other three are created by EndLoad.
  t.a1->SetActive(false);
  t.world.EndLoad();
  t.root->SetActive(false);
  t.journal.Clear();
  // a is not reached yet when root's enable hook shows a1 below it: the whole subtree
  // already reads as active, so a1 wakes at once, before root's hook returns.
  t.rRoot->onEnable = [&](Recorder&) {
    EXPECT_TRUE(t.a->activeInHierarchy());
    t.a1->SetActive(true);
    t.journal.Add("root:after-show");
  };
  t.root->SetActive(true);
  // Only a1 logs an Awake, since root, a and b were created during the load and are merely enabled
  // again. a1 appears once, although the walk still passes it after root's hook has returned.
  EXPECT_EQ(t.journal.Joined(), "root:OnEnable a1:Awake a1:OnEnable root:after-show a:OnEnable b:OnEnable");
}

TEST(Activation, AwakeRunsOnceAndStartIsDeferredToTheFrame) {
  Tree t;
  t.world.EndLoad();
  t.journal.Clear();
  t.root->SetActive(false);
  t.root->SetActive(true);
  // Both passes run parent first: hiding does not unwind from the leaves up. No Awake shows up on
  // the second activation.
  EXPECT_EQ(t.journal.Joined(),
            "root:OnDisable a:OnDisable a1:OnDisable b:OnDisable root:OnEnable a:OnEnable a1:OnEnable b:OnEnable");
  t.journal.Clear();
  // Mutes the frame hooks of three recorders to keep the expected text short. Start is logged
  // regardless of this flag, so all four still show it.
  for (auto* r : {t.rRoot, t.rA, t.rA1}) r->logUpdates = false;
  t.rB->logUpdates = true;
  t.world.Step(0.01f);
  // All Starts come before the first Update. The step of 0.01 logs no FixedUpdate here; in these
  // tests it takes 0.02 of stepped time before one is logged.
  EXPECT_EQ(t.journal.Joined(), "root:Start a:Start a1:Start b:Start b:Update b:LateUpdate");
}

TEST(Activation, HidingAParentDisablesTheSubtreeAndKeepsChildFlags) {
  Tree t;
  t.world.EndLoad();
  t.journal.Clear();
  t.a->SetActive(false);
  EXPECT_EQ(t.journal.Joined(), "a:OnDisable a1:OnDisable");
  EXPECT_TRUE(t.a1->activeSelf());
  EXPECT_FALSE(t.a1->activeInHierarchy());
  t.journal.Clear();
  t.a1->SetActive(false);  // only the flag: it is already inactive in the hierarchy
  // Showing a brings back only those children whose own flag is still set. a1's flag was cleared
  // while it was hidden, so a is enabled alone.
  t.a->SetActive(true);
  EXPECT_EQ(t.journal.Joined(), "a:OnEnable");
}

TEST(Activation, HidingOwnObjectFromDisableOnlyClearsTheFlag) {
  Tree t;
  t.world.EndLoad();
  // By the time this hook runs, a1 already counts as inactive through its parent. Clearing its own
  // flag must therefore not start a second disable, which would log a1:OnDisable twice.
  t.rA1->onDisable = [&](Recorder&) { t.a1->SetActive(false); };
  t.journal.Clear();
  t.a->SetActive(false);
  EXPECT_EQ(t.journal.Joined(), "a:OnDisable a1:OnDisable");
  EXPECT_FALSE(t.a1->activeSelf());
}

TEST(Activation, DisabledBehaviourIsCreatedButNotEnabledOrUpdated) {
  Tree t;
  // Switches off the behaviour, not its object. Awake depends on the object being active, while
  // OnEnable, Start and the updates also need the behaviour to be enabled.
  t.rA->SetEnabled(false);
  t.world.EndLoad();
  t.world.Step(0.01f);
  // The other recorders log as well, so the test searches for words instead of comparing the whole
  // text. "a:Update" cannot match inside "a1:Update", because there the digit stands before the
  // colon.
  const std::string all = t.journal.Joined();
  EXPECT_NE(all.find("a:Awake"), std::string::npos);
  EXPECT_EQ(all.find("a:OnEnable"), std::string::npos);
  EXPECT_EQ(all.find("a:Start"), std::string::npos);
  EXPECT_EQ(all.find("a:Update"), std::string::npos);
  t.journal.Clear();
  // Enabling outside a frame runs OnEnable at once and nothing else: Awake has already run, and
  // Start has to wait for a step.
  t.rA->SetEnabled(true);
  EXPECT_EQ(t.journal.Joined(), "a:OnEnable");
}

TEST(Activation, BehaviourEnabledDuringTheUpdatePassGetsItsFirstUpdateNextFrame) {
  Journal journal;
  World world;
  world.BeginLoad();
  auto* first = AddRecorder(world.CreateObject("first"), journal);
  auto* late = world.CreateObject("late");
  auto* lateRecorder = AddRecorder(late, journal);
  // Hidden before EndLoad, so late is created only when first's Update shows it, in the middle of
  // the pass.
  late->SetActive(false);
  world.EndLoad();
  first->onUpdate = [&](Recorder&) { late->SetActive(true); };
  world.Step(0.01f);
  EXPECT_EQ(lateRecorder->journal->Joined().find("late:Update"), std::string::npos);
  // Removes the hook, so that the second step shows an ordinary frame with both objects active.
  first->onUpdate = nullptr;
  journal.Clear();
  world.Step(0.01f);
  // The outstanding Start opens the frame, ahead of FixedUpdate. FixedUpdate appears this time
  // because the two steps of 0.01 add up to 0.02.
  EXPECT_EQ(journal.Joined(),
            "late:Start first:FixedUpdate late:FixedUpdate first:Update late:Update first:LateUpdate late:LateUpdate");
}

// A hook that disables a later behaviour, or disables and enables it again, is seen at that
// behaviour's turn in the same pass; enabled again in the update pass, it waits a frame.
TEST(Activation, HooksSeeLaterBehavioursAsTheyStandAtTheirTurn) {
  struct Case {
    const char* name;
    bool fromFixedUpdate;
    bool enableAgain;
    const char* expected;
  };
  // The two rows that enable again differ. From FixedUpdate, second still gets its FixedUpdate in
  // the running pass and then a full frame. From Update, it misses both Update and LateUpdate,
  // although it is enabled again before either would have reached it.
  const Case cases[] = {
      {"disabled from FixedUpdate", true, false, "first:FixedUpdate second:OnDisable first:Update first:LateUpdate"},
      {"disabled and enabled again from FixedUpdate", true, true,
       "first:FixedUpdate second:OnDisable second:OnEnable second:FixedUpdate first:Update second:Update "
       "first:LateUpdate second:LateUpdate"},
      {"disabled from Update", false, false, "first:FixedUpdate second:FixedUpdate first:Update second:OnDisable "
                                             "first:LateUpdate"},
      {"disabled and enabled again from Update", false, true,
       "first:FixedUpdate second:FixedUpdate first:Update second:OnDisable second:OnEnable first:LateUpdate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal journal;
    World world;
    auto* first = AddRecorder(world.CreateObject("first"), journal);
    auto* second = AddRecorder(world.CreateObject("second"), journal);
    // Uses up the first frame with its Start hooks, so that the compared step holds nothing but
    // frame hooks and the effect of the action.
    world.Step(0.02f);
    // Captures second and the current case by reference, which works because the step that runs it
    // lies within the same turn of the loop.
    Recorder::Action action = [&](Recorder&) {
      second->SetEnabled(false);
      if (c.enableAgain) second->SetEnabled(true);
    };
    (c.fromFixedUpdate ? first->onFixedUpdate : first->onUpdate) = action;
    journal.Clear();
    world.Step(0.02f);
    EXPECT_EQ(journal.Joined(), c.expected);
  }
}

TEST(Activation, PriorityObjectIsCreatedAndUpdatedFirst) {
  Journal journal;
  World world;
  world.BeginLoad();
  AddRecorder(world.CreateObject("plain"), journal);
  // Created second but with priority 100, whereas plain has the default. It comes first in every
  // phase: creation, Start, Update and LateUpdate.
  AddRecorder(world.CreateObject("manager", nullptr, 100), journal);
  world.EndLoad();
  world.Step(0.01f);
  EXPECT_EQ(journal.Joined(),
            "manager:Awake manager:OnEnable plain:Awake plain:OnEnable manager:Start plain:Start manager:Update "
            "plain:Update manager:LateUpdate plain:LateUpdate");
}

TEST(Activation, ReparentingUnderAnInactiveParentDisables) {
  Tree t;
  t.world.EndLoad();
  t.b->SetActive(false);
  t.journal.Clear();
  // a1's own flag stays set, but its new parent b is hidden, so its state in the hierarchy changes
  // and OnDisable follows at once.
  t.a1->transform()->SetParent(t.b->transform());
  EXPECT_EQ(t.journal.Joined(), "a1:OnDisable");
  t.a1->transform()->SetParent(nullptr);
  // The journal was not cleared in between, so the text still begins with the first hook. As a
  // root, a1 depends on its own flag alone and is enabled again.
  EXPECT_EQ(t.journal.Joined(), "a1:OnDisable a1:OnEnable");
}

// Counts the messages it receives. The handler is registered in Awake, so an object that has never
// been created has nothing to answer with.
class Greeter : public Behaviour {
  ENGINE_COMPONENT(Greeter, Behaviour)
 public:
  FIELD(Setting, int, calls) = 0;
  void Awake() override { RegisterMessage("NPC", &Greeter::OnNpc); }
  void OnNpc() { ++calls; }
};

TEST(Messages, BroadcastReachesActiveDescendantsOnly) {
  World world;
  auto* root = world.CreateObject("root");
  auto* child = world.CreateObject("child", root);
  auto* hidden = world.CreateObject("hidden", root);
  auto* g1 = root->AddComponent<Greeter>();
  auto* g2 = child->AddComponent<Greeter>();
  // The world is not loading, so this behaviour wakes and registers its handler right here, before
  // its object is hidden. Its count of 0 below thus comes from being inactive and not from a
  // missing handler.
  auto* g3 = hidden->AddComponent<Greeter>();
  hidden->SetActive(false);
  root->BroadcastMessage("NPC");
  child->SendMessage("NPC");
  root->SendMessage("Other");
  EXPECT_EQ(g1->calls, 1);
  // One call from the broadcast and one from the direct message. root keeps its 1, because no
  // handler is registered for "Other" and sending it changes no count.
  EXPECT_EQ(g2->calls, 2);
  EXPECT_EQ(g3->calls, 0);
}

TEST(Messages, ACopyOfACreatedBehaviourHandlesAMessageOnce) {
  World world;
  auto* original = world.CreateObject("original");
  original->AddComponent<Greeter>();  // created, so its handler is registered
  GameObject* copy = world.Instantiate(*original);
  auto* g = copy->GetComponent<Greeter>();
  g->calls = 0;
  copy->SendMessage("NPC");
  // The copy registers in its own Awake. Had the original's registration been copied along with
  // the fields, the same message would be handled twice and the count would be 2.
  EXPECT_EQ(g->calls, 1);
}

// A small class tree for lookups by type: a base with a derived class, a class deriving
// from that without a tag of its own, an abstract base, and an unrelated class.
class Base : public Behaviour {
  ENGINE_COMPONENT(Base, Behaviour)
};
class Derived : public Base {
  ENGINE_COMPONENT(Derived, Base)
};
// Without a tag it names itself no differently from Derived, yet a lookup must tell the two apart:
// asking for UntaggedDerived may not return a plain Derived.
class UntaggedDerived : public Derived {};
// Cannot be added to an object because corners is pure virtual, but it still serves as a type to
// search for, and the search returns the concrete Square.
class Shape : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(Shape, Behaviour)
 public:
  virtual int corners() const = 0;
};
class Square final : public Shape {
  ENGINE_COMPONENT(Square, Shape)
 public:
  int corners() const override { return 4; }
};
class Unrelated : public Behaviour {
  ENGINE_COMPONENT(Unrelated, Behaviour)
};

// Widens typed results to Component pointers, so that queries for different classes fit one table
// and compare by address, order included.
template <class T>
std::vector<Component*> AsComponents(const std::vector<T*>& list) {
  return {list.begin(), list.end()};
}

TEST(Lookups, ByTypeFindTheClassAndEveryClassDerivedFromIt) {
  World world;
  auto* go = world.CreateObject("go");
  auto* child = world.CreateObject("child", go);
  // The order of adding matters, since the expected lists below name the components in this same
  // order.
  Component* base = go->AddComponent<Base>();
  Component* derived = go->AddComponent<Derived>();
  Component* untagged = go->AddComponent<UntaggedDerived>();
  Component* square = go->AddComponent<Square>();
  Component* unrelated = go->AddComponent<Unrelated>();
  Component* transform = go->transform();
  // Must not appear in any query on go itself; only the search that includes children may return
  // it, after go's own matches.
  child->AddComponent<Derived>();
  struct Case {
    const char* query;
    std::vector<Component*> found;
    std::vector<Component*> expected;
  };
  // The queries run while this table is being filled. Transform is found by its own type without
  // having been added, but it is missing from the Behaviour row because it does not derive from
  // that class. The search that starts from a component covers its whole object and returns the
  // first match, derived, not untagged.
  const Case cases[] = {
      {"Base", AsComponents(go->GetComponents<Base>()), {base, derived, untagged}},
      {"Derived", AsComponents(go->GetComponents<Derived>()), {derived, untagged}},
      {"untagged", AsComponents(go->GetComponents<UntaggedDerived>()), {untagged}},
      {"abstract", AsComponents(go->GetComponents<Shape>()), {square}},
      {"Unrelated", AsComponents(go->GetComponents<Unrelated>()), {unrelated}},
      {"Transform", AsComponents(go->GetComponents<Transform>()), {transform}},
      {"Behaviour", AsComponents(go->GetComponents<Behaviour>()), {base, derived, untagged, square, unrelated}},
      {"from a component", {unrelated->GetComponent<Derived>()}, {derived}},
      {"in children", AsComponents(go->transform()->GetComponentsInChildren<Derived>()),
       {derived, untagged, child->GetComponent<Derived>()}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.query;
  EXPECT_EQ(go->GetComponent<Shape>()->corners(), 4);
  // child has no Square of its own, so the search climbs to go.
  EXPECT_EQ(child->GetComponentInParent<Square>(), square);
}

TEST(Lookups, FindAndComponentSearchesFollowHierarchyOrder) {
  World world;
  auto* root = world.CreateObject("root");
  auto* a = world.CreateObject("dup", root);
  auto* b = world.CreateObject("dup", root);
  auto* deep = world.CreateObject("deep", a);
  auto* ra = deep->AddComponent<Greeter>();
  auto* rb = b->AddComponent<Greeter>();
  // Both children bear the name, and the one earlier in the hierarchy wins.
  EXPECT_EQ(world.Find("dup"), a);
  a->SetActive(false);
  EXPECT_EQ(world.Find("dup"), b) << "Find skips inactive objects";
  // deep's own flag is still set, but it counts as inactive through its parent a.
  EXPECT_EQ(world.Find("deep"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Greeter>(), rb);
  // Passing true lets inactive objects in, and deep below a is then met before b. Without it, the
  // search above skips a's whole subtree and ends at b.
  EXPECT_EQ(root->GetComponentInChildren<Greeter>(true), ra);
  EXPECT_EQ(root->GetComponentsInChildren<Greeter>(true).size(), 2u);
  // Starts at the object itself and finds its component there, even though deep is inactive at
  // this point.
  EXPECT_EQ(deep->GetComponentInParent<Greeter>(), ra);
  EXPECT_EQ(world.FindObjectOfType<Greeter>(), rb);
  EXPECT_EQ(root->transform()->GetChild(0), a->transform()) << "child by index includes inactive children";
  LogCapture log;
  // root has two children, so index 5 is out of range. The call returns null and logs exactly one
  // line instead of failing.
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
