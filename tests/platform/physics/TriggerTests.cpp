#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "PhysicsFixture.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/math/Quaternion.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// A unit mover passes a unit volume at the origin, 0.25 per step from x = -3.1: it first
// penetrates at step 9 (x = -0.85) and is clear again at step 17 (x = 1.15).
TEST_F(PhysicsTest, OnePassGivesOneEnterAndOneExitOnBothSidesOnTheRightSteps) {
  enum class Moves { Transform, MovePosition, Static };
  struct Case {
    const char* name;
    Moves moves;
    bool moverTrigger;
    bool targetTrigger;
    bool targetKinematic;
    float direction;
  };
  const Case cases[] = {
      {"kinematic body through a static trigger", Moves::Transform, false, true, false, 1},
      {"the same, right to left", Moves::Transform, false, true, false, -1},
      {"kinematic body moved by MovePosition", Moves::MovePosition, false, true, false, 1},
      {"kinematic trigger over a static solid", Moves::Transform, true, false, false, 1},
      // A body whose only collider is a trigger is never added to the simulation itself.
      {"kinematic trigger moved by MovePosition over a static solid", Moves::MovePosition, true, false, false, 1},
      {"kinematic trigger moved by MovePosition through a static trigger", Moves::MovePosition, true, true, false, 1},
      {"kinematic body through a kinematic trigger", Moves::Transform, false, true, true, 1},
      {"kinematic trigger through a kinematic solid", Moves::Transform, true, false, true, 1},
      {"static trigger moved through a static trigger", Moves::Static, true, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    GameObject* target = w.CreateObject("Target");
    auto* targetBox = target->AddComponent<BoxCollider>();
    targetBox->isTrigger = c.targetTrigger;
    if (c.targetKinematic) target->AddComponent<Rigidbody>()->SetIsKinematic(true);
    target->AddComponent<Recorder>()->log = &lines;

    GameObject* mover = w.CreateObject("Mover");
    const Vector3 start{-3.1f * c.direction, 0, 0};
    mover->transform()->SetPosition(start);
    mover->AddComponent<BoxCollider>()->isTrigger = c.moverTrigger;
    if (c.moves != Moves::Static) mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* move = mover->AddComponent<Mover>();
    move->start = start;
    move->step = {0.25f * c.direction, 0, 0};
    move->useMovePosition = c.moves == Moves::MovePosition;
    mover->AddComponent<Recorder>()->log = &lines;

    for (int i = 0; i < 30; ++i) w.Step(kStep);
    EXPECT_EQ(lines, (Lines{"9 Target enter Mover", "9 Mover enter Target", "17 Target exit Mover",
                            "17 Mover exit Target"}));
  }
}

// Trigger pairs that no behaviour hears skip their overlap test once the classes on both
// sides are known to leave the trigger hooks empty (a first pass teaches that). Whoever
// does listen still hears every pass: on the body's object only, or added after the
// classes were learned; one that comes in while the pair is already being skipped (added,
// or its body's object taking the probe over) hears the rest of the pass.
TEST_F(PhysicsTest, PairsNobodyHearsAreSkippedButEveryListenerStillHearsItsPass) {
  enum class Listener { OnBodyObject, AddedAfterLearning, AddedMidPass, TakesTheProbeMidPass };
  struct Case {
    const char* name;
    Listener listener;
    Lines expected;
  };
  const Case cases[] = {
      {"a listener on the body's object only", Listener::OnBodyObject, {"9 Rig enter Wall", "17 Rig exit Wall"}},
      {"a listener added to a probe once the classes are learned",
       Listener::AddedAfterLearning,
       {"9 Rig enter Wall", "17 Rig exit Wall"}},
      {"a listener added to a probe's body while the pass is skipped",
       Listener::AddedMidPass,
       {"13 Rig enter Wall", "17 Rig exit Wall"}},
      {"a probe taken over by a listening body while the pass is skipped",
       Listener::TakesTheProbeMidPass,
       {"13 Ear enter Wall", "17 Ear exit Wall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    const auto body = [&](const char* name, float y) {
      GameObject* rig = w.CreateObject(name);
      const Vector3 start{-3.1f, y, 0};
      rig->transform()->SetPosition(start);
      rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
      auto* move = rig->AddComponent<Mover>();
      move->start = start;
      move->step = {0.25f, 0, 0};
      return rig;
    };
    const auto passer = [&](const char* name, float y) {
      GameObject* rig = body(name, y);
      GameObject* probe = w.CreateObject("Probe", rig->transform());
      probe->AddComponent<BoxCollider>()->isTrigger = true;
      return rig;
    };
    // Two silent passes through a silent wall: every class on either side is learned.
    GameObject* wall = w.CreateObject("Wall");
    wall->AddComponent<BoxCollider>()->isTrigger = true;
    wall->transform()->SetLocalScale({1, 10, 1});
    passer("Teacher", 0.0f);
    for (int i = 0; i < 20; ++i) w.Step(kStep);

    GameObject* rig = passer("Rig", 2.0f);
    GameObject* ear = body("Ear", 2.0f);
    ear->AddComponent<Recorder>()->log = &lines;
    if (c.listener == Listener::OnBodyObject) rig->AddComponent<Recorder>()->log = &lines;
    w.Step(kStep);
    if (c.listener == Listener::AddedAfterLearning) rig->AddComponent<Recorder>()->log = &lines;
    // The probe is inside the wall from step 9.
    for (int i = 1; i < 12; ++i) w.Step(kStep);
    if (c.listener == Listener::AddedMidPass) rig->AddComponent<Recorder>()->log = &lines;
    if (c.listener == Listener::TakesTheProbeMidPass) rig->transform()->GetChild(0)->SetParent(ear->transform());
    for (int i = 12; i < 30; ++i) w.Step(kStep);
    // Frames count from the rig's first step.
    Lines seen;
    for (const std::string& line : lines) {
      const std::size_t space = line.find(' ');
      seen.push_back(std::to_string(std::stoi(line.substr(0, space)) - 20) + line.substr(space));
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(PhysicsTest, StaticTriggerNeverMeetsStaticLevelGeometry) {
  Listen(Add("Wall", {}));
  auto* zone = Add("Zone", {-3.1f, 0, 0}, true);
  Listen(zone);
  auto* move = zone->gameObject()->AddComponent<Mover>();
  move->start = {-3.1f, 0, 0};
  move->step = {0.25f, 0, 0};
  Steps(30);
  EXPECT_TRUE(log.empty());
}

// The volume is a unit box turned 45 degrees about y: a diamond |x| + |z| <= 0.707. A
// 0.2 box sliding along x at z = 0.55 touches it only while |x| < 0.357, though the
// volume's bounds overlap it for |x| < 0.8.
TEST_F(PhysicsTest, TurnedVolumeCountsTrueOverlapNotItsBounds) {
  auto* zone = Add("Zone", {}, true);
  zone->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  Listen(zone);
  auto* mover = Add("Mover", {-1.5f, 0, 0.55f});
  mover->size = {0.2f, 0.2f, 0.2f};
  Body(mover, true);
  auto* move = mover->gameObject()->AddComponent<Mover>();
  move->start = {-1.5f, 0, 0.55f};
  move->step = {0.1f, 0, 0};
  Steps(30);
  EXPECT_EQ(log, (Lines{"12 Zone enter Mover", "19 Zone exit Mover"}));
}

TEST_F(PhysicsTest, HooksReachTheObjectOfTheAttachedBodyToo) {
  Listen(Add("Zone", {}, true));
  GameObject* car = world.CreateObject("Car");
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* carListener = car->AddComponent<Recorder>();
  carListener->log = &log;
  auto* hull = Add("Hull", {}, false, car->transform());
  Listen(hull);
  Steps(1);
  EXPECT_EQ(log, (Lines{"1 Zone enter Hull", "1 Hull enter Zone", "1 Car enter Zone"}));
}

// Leaving a volume by any route other than moving ends the pair at once: the exit comes
// before the leaver's own disable hooks, and showing it again inside gives a new enter.
TEST_F(PhysicsTest, LeavingAVolumeWithoutMovingEndsThePairAtOnce) {
  enum class Leave { HideObject, HideParent, DisableCollider, DestroyObject, DestroyCollider };
  struct Case {
    const char* name;
    Leave leave;
    Lines atOnce;  // logged by the leaving call itself
    Lines atFrameEnd;
    Lines shownAgain;
  };
  const Case cases[] = {
      {"hide the object",
       Leave::HideObject,
       {"1 Zone exit Probe", "1 Probe exit Zone", "1 Probe disable"},
       {},
       {"4 Zone enter Probe", "4 Probe enter Zone"}},
      {"hide its parent",
       Leave::HideParent,
       {"1 Zone exit Probe", "1 Probe exit Zone", "1 Probe disable"},
       {},
       {"4 Zone enter Probe", "4 Probe enter Zone"}},
      {"disable the collider",
       Leave::DisableCollider,
       {"1 Zone exit Probe", "1 Probe exit Zone"},
       {},
       {"4 Zone enter Probe", "4 Probe enter Zone"}},
      {"destroy the object", Leave::DestroyObject, {}, {"2 Zone exit Probe", "2 Probe disable"}, {}},
      {"destroy the collider", Leave::DestroyCollider, {}, {"2 Zone exit Probe", "2 Probe exit Zone"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    GameObject* zone = w.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* zoneCount = zone->AddComponent<Recorder>();
    zoneCount->log = &lines;
    GameObject* parent = w.CreateObject("Parent");
    GameObject* probe = w.CreateObject("Probe", parent->transform());
    auto* box = probe->AddComponent<BoxCollider>();
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    probe->AddComponent<Recorder>()->log = &lines;
    w.Step(kStep);
    ASSERT_EQ(zoneCount->inside, 1);
    lines.clear();

    switch (c.leave) {
      case Leave::HideObject: probe->SetActive(false); break;
      case Leave::HideParent: parent->SetActive(false); break;
      case Leave::DisableCollider: box->SetEnabled(false); break;
      case Leave::DestroyObject: w.Destroy(probe); break;
      case Leave::DestroyCollider: w.Destroy(box); break;
    }
    EXPECT_EQ(lines, c.atOnce);
    lines.clear();
    w.Step(kStep);
    w.Step(kStep);
    EXPECT_EQ(lines, c.atFrameEnd);
    EXPECT_EQ(zoneCount->inside, 0);
    lines.clear();

    switch (c.leave) {
      case Leave::HideObject: probe->SetActive(true); break;
      case Leave::HideParent: parent->SetActive(true); break;
      case Leave::DisableCollider: box->SetEnabled(true); break;
      default: break;
    }
    w.Step(kStep);
    EXPECT_EQ(lines, c.shownAgain);
  }
}

// A collider shown again is what it is now: edits made while it was hidden count.
TEST_F(PhysicsTest, ColliderShownAgainTakesTheEditsMadeWhileHidden) {
  enum class Edit { None, Moved, Shrunk, Layer, HiddenTwice };
  struct Case {
    const char* name;
    Edit edit;
    bool enters;
  };
  const Case cases[] = {{"unchanged", Edit::None, true},
                        {"moved away", Edit::Moved, false},
                        {"shrunk out of reach", Edit::Shrunk, false},
                        {"put on a layer the zone ignores", Edit::Layer, false},
                        {"hidden and shown twice", Edit::HiddenTwice, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    GameObject* zone = w.CreateObject("Zone");
    zone->SetLayer(layers::RoadVolumes);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Recorder>()->log = &lines;
    GameObject* probe = w.CreateObject("Probe");
    probe->transform()->SetPosition({0.8f, 0, 0});
    auto* box = probe->AddComponent<BoxCollider>();
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step(kStep);
    probe->SetActive(false);
    w.Step(kStep);
    lines.clear();
    switch (c.edit) {
      case Edit::None: break;
      case Edit::Moved: probe->transform()->SetPosition({5, 0, 0}); break;
      case Edit::Shrunk: box->size = {0.1f, 0.1f, 0.1f}; break;
      case Edit::Layer: probe->SetLayer(layers::Rider); break;
      case Edit::HiddenTwice:
        probe->SetActive(true);
        probe->SetActive(false);
        w.Step(kStep);
        break;
    }
    probe->SetActive(true);
    w.Step(kStep);
    EXPECT_EQ(lines, c.enters ? Lines{std::to_string(w.time().frameCount()) + " Zone enter Probe"} : Lines{});
  }
}

// An edit of a live volume's shape counts from the next step, whichever field it is.
TEST_F(PhysicsTest, EditedVolumeTakesItsNewShapeAtTheNextStep) {
  struct Case {
    const char* name;
    Collider* (*make)(GameObject& zone);
    void (*edit)(Collider& volume);
    bool enters;
  };
  // The probe's box spans x = 1.9 to 2.1; every volume starts at the origin, out of reach.
  const auto box = [](GameObject& z) -> Collider* { return z.AddComponent<BoxCollider>(); };
  const auto sphere = [](GameObject& z) -> Collider* { return z.AddComponent<SphereCollider>(); };
  const auto capsuleAlongX = [](GameObject& z) -> Collider* {
    auto* c = z.AddComponent<CapsuleCollider>();
    c->direction = 0;
    return c;
  };
  const auto longCapsuleAlongY = [](GameObject& z) -> Collider* {
    auto* c = z.AddComponent<CapsuleCollider>();
    c->height = 5;
    return c;
  };
  const Case cases[] = {
      {"untouched", box, [](Collider&) {}, false},
      {"centre set to minus zero", box, [](Collider& c) { static_cast<BoxCollider&>(c).center.x = -0.0f; }, false},
      {"box made longer", box, [](Collider& c) { static_cast<BoxCollider&>(c).size.x = 5; }, true},
      {"box moved by its centre", box, [](Collider& c) { static_cast<BoxCollider&>(c).center.x = 1.8f; }, true},
      {"sphere made larger", sphere, [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, true},
      {"sphere moved by its centre", sphere, [](Collider& c) { static_cast<SphereCollider&>(c).center.x = 1.8f; },
       true},
      {"capsule made longer", capsuleAlongX, [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 5; }, true},
      {"capsule made wider", capsuleAlongX, [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 2; },
       true},
      {"capsule turned onto the x axis", longCapsuleAlongY,
       [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }, true},
      {"capsule moved by its centre", capsuleAlongX,
       [](Collider& c) { static_cast<CapsuleCollider&>(c).center.x = 1.5f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    GameObject* zone = w.CreateObject("Zone");
    Collider* volume = c.make(*zone);
    volume->isTrigger = true;
    zone->AddComponent<Recorder>()->log = &lines;
    GameObject* probe = w.CreateObject("Probe");
    probe->transform()->SetPosition({2, 0, 0});
    probe->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step(kStep);
    w.Step(kStep);
    ASSERT_EQ(lines, Lines{});
    c.edit(*volume);
    w.Step(kStep);
    EXPECT_EQ(lines, c.enters ? Lines{"3 Zone enter Probe"} : Lines{});
  }
}

// Two probes enter the zone on the same step; the pairs are called in instance-id order.
class MidDispatchTest : public PhysicsTest {
 protected:
  // Runs `action` from the zone's first enter hook.
  class Trap : public Behaviour {
    ENGINE_COMPONENT(Trap, Behaviour)

   public:
    std::function<void()> action;
    void OnTriggerEnter(Collider&) override {
      if (auto a = std::exchange(action, nullptr)) a();
    }
  };

  void SetUp() override {
    zone = Add("Zone", {}, true);
    zoneCount = Listen(zone);
    trap = zone->gameObject()->AddComponent<Trap>();
    for (GameObject** probe : {&a, &b}) {
      auto* box = Add(probe == &a ? "A" : "B", {0, 0, 0});
      Body(box, true);
      Listen(box);
      *probe = box->gameObject();
    }
  }

  BoxCollider* zone = nullptr;
  Trap* trap = nullptr;
  Recorder* zoneCount = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(MidDispatchTest, HidingAnotherObjectDropsItsPendingEnter) {
  trap->action = [&] { b->SetActive(false); };
  Steps(1);
  EXPECT_EQ(log, (Lines{"1 Zone enter A", "1 B disable", "1 A enter Zone"}));
  EXPECT_EQ(zoneCount->inside, 1);
  log.clear();
  b->SetActive(true);
  Steps(1);
  EXPECT_EQ(log, (Lines{"2 Zone enter B", "2 B enter Zone"}));
}

TEST_F(MidDispatchTest, AVolumeHidingItselfOnEnterStillReachesTheOtherSideAndStaysBalanced) {
  trap->action = [&] { zone->gameObject()->SetActive(false); };
  Steps(2);
  EXPECT_EQ(log, (Lines{"1 Zone enter A", "1 Zone exit A", "1 Zone disable", "1 A enter Zone", "1 A exit Zone"}));
  EXPECT_EQ(zoneCount->inside, 0);
  EXPECT_EQ(a->GetComponent<Recorder>()->inside, 0);
  EXPECT_EQ(b->GetComponent<Recorder>()->inside, 0);
}

}  // namespace
}  // namespace engine::test
