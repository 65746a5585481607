/*
 * Checks how objects and components leave and enter a world: deferred destruction, deep copies,
 * the structure stamp, Ref and scene loads. Destroy only marks its target; the next or current
 * Step removes it at the end of the frame, running the disable and destroy hooks then. Tests
 * therefore mark, step, and ask a Ref or a lookup what is left, since a raw pointer may not be
 * used after that step. Instantiate copies the field values and points references into the copied
 * hierarchy at the new objects, leaving the others as they are.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "support/Recorder.h"

using namespace engine;
using enginetest::AddRecorder;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndRunsDisableThenDestroy) {
  Journal journal;
  World world;
  world.BeginLoad();
  auto* victim = world.CreateObject("victim");
  auto* child = world.CreateObject("child", victim);
  // The killer's object is made last but gets its recorder first, and the expected text shows it
  // updating ahead of the victim. Otherwise the victim would log an Update before it is marked.
  auto* killer = AddRecorder(world.CreateObject("killer"), journal);
  AddRecorder(victim, journal);
  AddRecorder(child, journal);
  world.EndLoad();
  // Gets the Start hooks out of the way, so that the compared frame holds only updates and the
  // destruction.
  world.Step(0.001f);
  journal.Clear();

  Ref<GameObject> victimRef(victim);
  Ref<GameObject> childRef(child);
  // The killer updates first and destroys the victim: the victim gets no further frame
  // hooks, but is still readable until the frame ends.
  killer->onUpdate = [&](Recorder&) { world.Destroy(victim); };
  killer->onLateUpdate = [&](Recorder&) {
    EXPECT_TRUE(victimRef);
    EXPECT_TRUE(victim->beingDestroyed());
  };
  world.Step(0.001f);
  // The whole subtree is disabled before its first OnDestroy runs. The child was never passed to
  // Destroy; it goes with its parent.
  EXPECT_EQ(journal.Joined(),
            "killer:Update killer:LateUpdate victim:OnDisable child:OnDisable victim:OnDestroy child:OnDestroy");
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.Find("victim"), nullptr);
}

TEST(Destroy, AComponentAloneAndAnInactiveObjectsUnawokenBehaviours) {
  Journal journal;
  World world;
  world.BeginLoad();
  auto* go = world.CreateObject("go");
  auto* r = AddRecorder(go, journal);
  auto* sleeper = world.CreateObject("sleeper");
  AddRecorder(sleeper, journal);
  // Hidden before EndLoad, so its recorder never gets an Awake. Created and destroyed come in
  // pairs: without the one, the other is left out.
  sleeper->SetActive(false);
  world.EndLoad();
  journal.Clear();
  Ref<Recorder> ref(r);
  // Given a component, Destroy removes that component alone; go itself stays in the world and
  // stays active, as the last lines check.
  world.Destroy(r);
  world.Destroy(sleeper);
  world.Step(0.001f);
  EXPECT_EQ(journal.Joined(), "go:OnDisable go:OnDestroy") << "a never-created behaviour gets no destroy hook";
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
}

TEST(Destroy, DestroyHooksCanDestroyMoreInTheSamePhase) {
  Journal journal;
  World world;
  world.BeginLoad();
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b");
  // b is marked while the frame's destructions are already under way. They have to go on until
  // nothing marked is left, or b would last until the next step.
  AddRecorder(a, journal)->onDestroy = [&](Recorder&) { world.Destroy(b); };
  // b is still alive during the frame that destroys a, so its updates would otherwise show up in
  // the compared text. a needs no muting, because it is marked before the step and gets no frame
  // hooks.
  AddRecorder(b, journal)->logUpdates = false;
  world.EndLoad();
  world.Step(0.001f);
  journal.Clear();
  world.Destroy(a);
  world.Step(0.001f);
  EXPECT_EQ(journal.Joined(), "a:OnDisable a:OnDestroy b:OnDisable b:OnDestroy");
  // A single step is enough for both to be gone, not merely to have had their hooks run.
  EXPECT_EQ(world.objectCount(), 0u);
}

// A behaviour holding references both into and out of its own hierarchy.
class Linker : public Behaviour {
  ENGINE_COMPONENT(Linker, Behaviour)

 public:
  FIELD(Optional, Ref<GameObject>, inside);
  FIELD(Optional, Ref<Transform>, insideTransform);
  FIELD(Optional, Ref<Linker>, insideLinker);
  FIELD(Optional, Ref<GameObject>, outside);
  FIELD(Optional, std::vector<Ref<GameObject>>, list);
  FIELD(Setting, float, tuning) = 0;
  // Being a field, the count is copied with the rest, so a copy starts from its source's count and
  // not from zero.
  FIELD(Setting, int, awakeCount) = 0;
  void Awake() override { ++awakeCount; }
};

TEST(Instantiate, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  World world;
  auto* outside = world.CreateObject("outside");
  auto* templ = world.CreateObject("Tile");
  templ->SetActive(false);  // a template, never created itself
  auto* part = world.CreateObject("part", templ);
  auto* hiddenPart = world.CreateObject("hidden", templ);
  hiddenPart->SetActive(false);
  part->SetTag("Obstacle");
  part->transform()->SetLocalPosition({1, 2, 3});
  auto* partLinker = part->AddComponent<Linker>();
  auto* l = templ->AddComponent<Linker>();
  l->inside = part;
  // Refers to a component on an inactive part, which shows that hidden parts are copied and
  // remapped as well.
  l->insideTransform = hiddenPart->transform();
  l->insideLinker = partLinker;
  l->outside = outside;
  // Mixes one object from inside the template with one from outside, so each entry has to be
  // decided by itself.
  l->list = {part, outside};
  l->tuning = 7.5f;

  auto* parent = world.CreateObject("parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* copy = world.Instantiate(*templ, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Tile(Clone)");
  EXPECT_FALSE(copy->activeSelf()) << "keeps the template's active flag";
  auto* cl = copy->GetComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->awakeCount, 0) << "an inactive copy is not created yet";
  // The copy keeps the order of the children: index 0 matches part and index 1 matches hidden.
  GameObject* copiedPart = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(copiedPart->name(), "part");
  EXPECT_EQ(copiedPart->tag(), "Obstacle");
  EXPECT_EQ(cl->inside.get(), copiedPart);
  EXPECT_EQ(cl->insideTransform.get(), copy->transform()->GetChild(1));
  EXPECT_EQ(cl->insideLinker.get(), copiedPart->GetComponent<Linker>());
  EXPECT_EQ(cl->outside.get(), outside);
  EXPECT_EQ(cl->list[0].get(), copiedPart);
  EXPECT_EQ(cl->list[1].get(), outside);
  EXPECT_EQ(cl->tuning, 7.5f);
  EXPECT_NE(cl->GetInstanceID(), l->GetInstanceID());
  // The copy hangs below parent at x = 10 and keeps the part's local (1, 2, 3), which gives (11,
  // 2, 3).
  EXPECT_EQ(copiedPart->transform()->position(), Vector3(11, 2, 3));
  EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());

  // The copy is created only now, on its first activation, and its Awake raises the count from 0
  // to 1.
  copy->SetActive(true);
  EXPECT_EQ(cl->awakeCount, 1);
  GameObject* second = world.Instantiate(*copy, Vector3(0, 0, 5), Quaternion::identity());
  EXPECT_EQ(second->name(), "Tile(Clone)(Clone)");
  // Field values are copied as they are, then the active copy is created at clone time.
  EXPECT_EQ(second->GetComponent<Linker>()->awakeCount, 2);
  // The pose passed in is taken as the world pose: the source's parent at x = 10 leaves no trace
  // in it.
  EXPECT_EQ(second->transform()->position(), Vector3(0, 0, 5));

  // Each copy maps onto its own objects only: what an earlier copy was made from is not
  // inside a later one.
  GameObject* again = world.Instantiate(*templ);
  EXPECT_EQ(again->GetComponent<Linker>()->inside.get(), again->transform()->GetChild(0)->gameObject());
  auto* holder = world.CreateObject("holder");
  holder->AddComponent<Linker>()->outside = part;
  // part was inside the hierarchy of the earlier copies but is outside holder's, so this reference
  // must come through unchanged.
  EXPECT_EQ(world.Instantiate(*holder)->GetComponent<Linker>()->outside.get(), part);
}

// Answers drawn from the components and parent chains are kept while the structure
// stamp stands still: every change of either must move it, a pose or activation change
// need not.
TEST(StructureStamp, MovesWithEveryChangeOfComponentsOrParents) {
  struct Case {
    const char* name;
    // A plain function pointer, so the rows can capture nothing and get the world and both objects
    // passed in.
    void (*change)(World&, GameObject& a, GameObject& b);
    bool moves;
  };
  const Case cases[] = {
      {"a component added", [](World&, GameObject& a, GameObject&) { a.AddComponent<Recorder>(); }, true},
      {"a component destroyed",
       [](World& w, GameObject& a, GameObject&) {
         w.Destroy(a.GetComponent<Recorder>());
         // Destroy by itself removes nothing yet; the step carries it out, and the stamp is
         // compared after that.
         w.Step(0.001f);
       },
       true},
      {"an object destroyed",
       [](World& w, GameObject&, GameObject& b) {
         w.Destroy(&b);
         w.Step(0.001f);
       },
       true},
      {"a parent changed", [](World&, GameObject&, GameObject& b) { b.transform()->SetParent(nullptr); }, true},
      {"an object made", [](World& w, GameObject& a, GameObject&) { w.CreateObject("c", a.transform()); }, true},
      {"a copy made", [](World& w, GameObject& a, GameObject&) { w.Instantiate(a, nullptr); }, true},
      {"a pose changed", [](World&, GameObject& a, GameObject&) { a.transform()->SetPosition({1, 2, 3}); }, false},
      {"an object hidden", [](World&, GameObject& a, GameObject&) { a.SetActive(false); }, false},
      {"a behaviour disabled",
       [](World&, GameObject& a, GameObject&) { a.GetComponent<Recorder>()->SetEnabled(false); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Recorder>();
    GameObject* b = world.CreateObject("b", a->transform());
    const std::uint64_t before = world.structureStamp();
    c.change(world, *a, *b);
    // Checks both directions: rows marked false fail if the stamp moves without need.
    EXPECT_EQ(world.structureStamp() != before, c.moves);
  }
}

TEST(Ref, ReadsMissingWhenUnsetOrDestroyed) {
  World world;
  Ref<GameObject> unset;
  EXPECT_FALSE(unset);
  auto* go = world.CreateObject("go");
  Ref<GameObject> ref(go);
  // Refers to a component and not the object, and reads missing once the object that owns it is
  // gone.
  Ref<Transform> t(go->transform());
  EXPECT_EQ(ref.get(), go);
  world.Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  world.Step(0.001f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(t);
}

TEST(Scenes, LoadKeepsPersistentObjectsAndDefersInsideAFrame) {
  Journal journal;
  World world;
  // Called outside a frame, the load happens at once: the scene name is already "first" before any
  // step.
  world.LoadScene("first", [&](World& w) {
    auto* keeper = w.CreateObject("keeper");
    AddRecorder(keeper, journal);
    w.DontDestroyOnLoad(keeper);
    auto* loader = AddRecorder(w.CreateObject("loader"), journal);
    loader->onUpdate = [&](Recorder&) {
      // Called inside a frame, so the new scene is built only after this hook has returned. The
      // inner function may use only what lives that long, such as the test's journal.
      w.LoadScene("second", [&](World& w2) { AddRecorder(w2.CreateObject("fresh"), journal); });
    };
  });
  EXPECT_EQ(world.sceneName(), "first");
  journal.Clear();
  world.Step(0.001f);
  EXPECT_EQ(world.sceneName(), "second");
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.Find("loader"), nullptr);
  EXPECT_NE(world.Find("fresh"), nullptr);
  const std::string all = journal.Joined();
  // The old scene is torn down completely before the new one wakes, so loader's last hook directly
  // precedes fresh's first. keeper is not part of that teardown.
  EXPECT_NE(all.find("loader:OnDestroy fresh:Awake fresh:OnEnable"), std::string::npos) << all;
}

}  // namespace
