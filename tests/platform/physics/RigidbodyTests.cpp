#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace engine::test {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  BoxCollider* Floor() {
    auto* floor = Add("Floor", {0, -0.5f, 0});
    floor->size = {20, 1, 20};
    return floor;
  }
};

// A unit box dropped from 5 m above a floor whose top is at y = 0.
TEST_F(BodyTest, DroppedBoxLandsOnceAndRestsFlatOnTheFloor) {
  enum class Build { BodyFirst, ColliderFirst, Instantiated };
  for (Build build : {Build::BodyFirst, Build::ColliderFirst, Build::Instantiated}) {
    SCOPED_TRACE(static_cast<int>(build));
    std::vector<std::string> lines;
    World w;
    GameObject* floor = w.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    auto* floorLog = floor->AddComponent<Recorder>();

    GameObject* box = w.CreateObject("Box");
    box->transform()->SetPosition({0, 5.5f, 0});
    if (build == Build::ColliderFirst) box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    if (build != Build::ColliderFirst) box->AddComponent<BoxCollider>();
    box->AddComponent<Recorder>();
    if (build == Build::Instantiated) {
      box->SetActive(false);
      box = w.Instantiate(*box);
      box->SetActive(true);
    }
    auto* boxLog = box->GetComponent<Recorder>();
    floorLog->log = boxLog->log = &lines;

    for (int i = 0; i < 200; ++i) w.Step(kStep);
    const Vector3 p = box->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity()), 0.1f);
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 1e-3f);

    // sqrt(2 g h) = 9.9 m/s at impact, from above.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find(' ')), lines[1].substr(0, lines[1].find(' ')));
    EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " Floor collide " + box->name());
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " " + box->name() + " collide Floor");
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    const Collision& hit = boxLog->collisions[0];
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.relativeVelocity.y, 9.9f, 0.3f);
    EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.y, -9.9f, 0.3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
  }
}

TEST_F(BodyTest, BodyMadeDynamicStartsFromItsCurrentPoseWithTheVelocityGivenRightAway) {
  auto* box = Add("Box", {});
  Rigidbody* rb = Body(box, true, false);
  Steps(2);
  box->transform()->SetPosition({2, 0, 0});
  rb->SetIsKinematic(false);
  rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(box->transform()->position().x, 2.1f, 1e-5f);
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(box->transform()->position().x, 2.2f, 1e-5f);
}

TEST_F(BodyTest, ForceModesScaleByMassOrNot) {
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // after one step, for 10 N on 2 kg
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 10.0f * kStep},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    World w;
    GameObject* go = w.CreateObject("Box");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = 2.0f;
    rb->useGravity = false;
    rb->AddForce({10, 0, 0}, c.mode);
    w.Step(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-5f);
  }
}

TEST_F(BodyTest, GravityAndDragShapeTheFirstStep) {
  struct Case {
    const char* name;
    bool useGravity;
    Vector3 gravity;
    float drag;
    Vector3 startVelocity;
    Vector3 expected;
  };
  const Case cases[] = {
      {"default gravity", true, {0, -9.81f, 0}, 0, {}, {0, -9.81f * kStep, 0}},
      {"gravity off for the body", false, {0, -9.81f, 0}, 0, {}, {}},
      {"world gravity changed", true, {0, 0, -10}, 0, {}, {0, 0, -10 * kStep}},
      {"drag slows by 1 / (1 + drag dt)", false, {0, -9.81f, 0}, 5, {10, 0, 0}, {10 / (1 + 5 * kStep), 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* go = w.CreateObject("Box");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = c.useGravity;
    rb->drag = c.drag;
    rb->SetVelocity(c.startVelocity);
    w.GetSystem<PhysicsWorld>().SetGravity(c.gravity);
    w.Step(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, c.expected.z, 1e-4f);
  }
}

// The body carries a rod along x; moved up and turned 90 degrees about y it lies along z
// and reaches a zone that the rod would miss unturned.
TEST_F(BodyTest, MovePositionAndRotationTakeTheLastCallAtTheNextStep) {
  enum class Colliders { Solid, Trigger, None };
  struct Case {
    const char* name;
    Colliders colliders;
    bool kinematic;
    bool switched;  // made with the other setting, switched just before the moves
    bool zone;      // none: the world has no other collider either
  };
  const Case cases[] = {
      {"kinematic, solid", Colliders::Solid, true, false, true},
      {"dynamic, solid", Colliders::Solid, false, false, true},
      {"kinematic, trigger only", Colliders::Trigger, true, false, true},
      {"dynamic made kinematic, trigger only", Colliders::Trigger, true, true, true},
      {"kinematic made dynamic, trigger only", Colliders::Trigger, false, true, true},
      {"kinematic, no collider", Colliders::None, true, false, true},
      {"dynamic made kinematic, no collider", Colliders::None, true, true, true},
      {"kinematic, no collider, no other collider in the world", Colliders::None, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;  // outlives the world, which logs while it tears down
    World w;
    if (c.zone) {
      GameObject* zone = w.CreateObject("Zone");
      zone->transform()->SetPosition({0, 3, 1.5f});
      auto* box = zone->AddComponent<BoxCollider>();
      box->isTrigger = true;
      box->size = {0.5f, 0.5f, 0.5f};
      zone->AddComponent<Recorder>()->log = &lines;
    }
    GameObject* go = w.CreateObject("Rod");
    if (c.colliders != Colliders::None) {
      auto* rod = go->AddComponent<BoxCollider>();
      rod->size = {4, 0.2f, 0.2f};
      rod->isTrigger = c.colliders == Colliders::Trigger;
    }
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(c.kinematic != c.switched);
    rb->useGravity = false;
    w.Step(kStep);
    rb->SetIsKinematic(c.kinematic);
    rb->MovePosition({1, 0, 0});
    rb->MovePosition({0, 3, 0});
    rb->MoveRotation(Quaternion::Euler(0, 10, 0));
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(rb->position(), Vector3::zero());  // not before the step
    w.Step(kStep);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(go->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    w.Step(kStep);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 3, 0));
    const bool reaches = c.zone && c.colliders != Colliders::None;
    EXPECT_EQ(lines, reaches ? std::vector<std::string>{"2 Zone enter Rod"} : std::vector<std::string>{});
  }
}

TEST_F(BodyTest, KinematicBodyFollowsItsParentAndPushesADynamicOne) {
  GameObject* rig = world.CreateObject("Rig");
  auto* pusher = Add("Pusher", {-2, 0.5f, 0}, false, rig->transform());
  Body(pusher, true);
  Floor();
  auto* crate = Add("Crate", {0, 0.5f, 0});
  Body(crate, false);
  Steps(10);
  for (int i = 0; i < 50; ++i) {
    rig->transform()->Translate({0.04f, 0, 0});  // 2 m/s
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
  // Pushed ahead of the pusher's face at x = 0.5.
  EXPECT_GT(crate->transform()->position().x, 0.9f);
}

// The velocity a kinematic body reports comes from its last two poses, whether it has just
// moved, stood still for a while or sets off again.
TEST_F(BodyTest, KinematicBodyVelocityFollowsItsMovesAndStops) {
  auto* box = Add("Platform", {0, 0, 0});
  Rigidbody* rb = Body(box, true);
  Floor();
  const struct {
    const char* phase;
    int steps;
    Vector3 move;  // each step
    float yaw;     // degrees, each step
    Vector3 velocity;
    float spin;  // about y, radians per second
  } phases[] = {
      {"sliding", 3, {0.04f, 0, 0}, 0, {2, 0, 0}, 0},
      {"standing", 4, {}, 0, {}, 0},
      {"turning", 2, {}, 1, {}, 1 * Mathf::Deg2Rad / kStep},
      {"standing after the turn", 3, {}, 0, {}, 0},
      {"sliding back", 2, {0, 0, -0.02f}, 0, {0, 0, -1}, 0},
      {"standing again", 3, {}, 0, {}, 0},
  };
  Steps(2);
  for (const auto& p : phases) {
    SCOPED_TRACE(p.phase);
    for (int i = 0; i < p.steps; ++i) {
      box->transform()->Translate(p.move, Space::World);
      box->transform()->Rotate({0, p.yaw, 0});
      Steps(1);
      EXPECT_NEAR((rb->velocity() - p.velocity).magnitude(), 0.0f, 1e-4f) << "step " << i;
      EXPECT_NEAR(rb->angularVelocity().y, p.spin, 1e-3f) << "step " << i;
    }
  }
}

// Bones with bodies of their own below a body: each is written back in world space,
// parents first, so a child does not take its parent's move twice.
TEST_F(BodyTest, NestedBodiesWriteTheirWorldPosesBack) {
  auto* hips = Add("Hips", {0, 10, 0});
  Body(hips, false);
  auto* leg = Add("Leg", {3, 10, 0}, false, hips->transform());
  Body(leg, false);
  Steps(35);
  const float fallen = 10.0f - hips->transform()->position().y;
  EXPECT_GT(fallen, 2.0f);
  EXPECT_NEAR(leg->transform()->position().y, hips->transform()->position().y, 1e-4f);
  EXPECT_NEAR(leg->transform()->localPosition().x, 3.0f, 1e-4f);
}

TEST_F(BodyTest, CharacterJointKeepsTheAnchorTogetherWhileTheLimbSwings) {
  auto* shoulder = Add("Shoulder", {0, 5, 0});
  Body(shoulder, true);
  auto* arm = Add<CapsuleCollider>("Arm", {1, 5, 0});
  arm->direction = 0;
  Body(arm, false);
  auto* joint = arm->gameObject()->AddComponent<CharacterJoint>();
  joint->connectedBody = shoulder->GetComponent<Rigidbody>();
  joint->anchor = {-1, 0, 0};
  joint->swing1Limit = joint->swing2Limit = 170;
  const Transform& t = *arm->transform();
  float lowest = 5.0f, worstGap = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    lowest = Mathf::Min(lowest, t.position().y);
    worstGap = Mathf::Max(worstGap, Vector3::Distance(t.TransformPoint(joint->anchor), {0, 5, 0}));
  }
  EXPECT_LT(lowest, 4.2f);  // swung through the bottom, 1 m below the shoulder
  EXPECT_LT(worstGap, 0.05f);
}

// The joint is made when both bodies are in the simulation, whichever comes last, and
// holds again after a body left it and came back.
TEST_F(BodyTest, CharacterJointTakesHoldOnceItsBodiesEnterTheSimulation) {
  enum class Late { Shoulder, Arm, ShoulderHiddenAndShown };
  for (Late late : {Late::Shoulder, Late::Arm, Late::ShoulderHiddenAndShown}) {
    SCOPED_TRACE(static_cast<int>(late));
    World w;
    GameObject* shoulder = w.CreateObject("Shoulder");
    shoulder->transform()->SetPosition({0, 5, 0});
    shoulder->AddComponent<BoxCollider>();
    shoulder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = w.CreateObject("Arm");
    arm->transform()->SetPosition({1, 5, 0});
    arm->AddComponent<BoxCollider>();
    auto* rb = arm->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* joint = arm->AddComponent<CharacterJoint>();
    joint->connectedBody = shoulder->GetComponent<Rigidbody>();
    joint->anchor = {-1, 0, 0};
    GameObject* hidden = late == Late::Arm ? arm : shoulder;
    if (late != Late::ShoulderHiddenAndShown) hidden->SetActive(false);
    for (int i = 0; i < 5; ++i) w.Step(kStep);
    hidden->SetActive(false);
    w.Step(kStep);
    hidden->SetActive(true);
    w.Step(kStep);
    // Pulled away, the arm is held at the anchor.
    rb->SetVelocity({5, 0, 0});
    for (int i = 0; i < 20; ++i) w.Step(kStep);
    EXPECT_LT(Vector3::Distance(arm->transform()->TransformPoint(joint->anchor), {0, 5, 0}), 0.05f);
  }
}

// A bar held at one end is spun about its own length both ways: it stops at the low and
// the high twist limits, which differ.
TEST_F(BodyTest, CharacterJointStopsTheTwistAtEachOfItsLimits) {
  struct Case {
    float spin;  // radians per second about the bar's axis
    float limit;
  };
  for (const Case& c : {Case{3, 70}, Case{-3, -20}}) {
    SCOPED_TRACE(c.spin);
    World w;
    GameObject* shoulder = w.CreateObject("Shoulder");
    shoulder->AddComponent<BoxCollider>();
    shoulder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* bar = w.CreateObject("Bar");
    bar->transform()->SetPosition({1.5f, 0, 0});
    bar->AddComponent<BoxCollider>()->size = {1, 0.3f, 0.3f};
    auto* rb = bar->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* joint = bar->AddComponent<CharacterJoint>();
    joint->connectedBody = shoulder->GetComponent<Rigidbody>();
    joint->anchor = {-1.5f, 0, 0};
    float furthest = 0;
    for (int i = 0; i < 100; ++i) {
      rb->SetAngularVelocity({c.spin, 0, 0});
      w.Step(kStep);
      float angle;
      Vector3 axis;
      bar->transform()->rotation().ToAngleAxis(angle, axis);
      const float twist = Mathf::DeltaAngle(0, axis.x >= 0 ? angle : -angle);
      if (std::fabs(twist) > std::fabs(furthest)) furthest = twist;
    }
    EXPECT_NEAR(furthest, c.limit, 5.0f);
  }
}

// A body added above colliders already in the world takes them in, however deep they sit
// and however many bodies come at once, unless a nearer body holds them.
TEST_F(BodyTest, BodyAddedLaterTakesInTheCollidersAlreadyBelowIt) {
  struct Case {
    const char* name;
    int depth;          // of the collider's object below the crate
    bool nearerBody;    // a kinematic body on the collider's object
    float restY;        // of the crate, 200 steps on
  };
  const Case cases[] = {{"on its own object", 0, false, 0.5f},
                        {"on a child", 1, false, 0.5f},
                        {"two levels below", 2, false, 0.5f},
                        {"held by a nearer body", 1, true, 5.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject* floor = w.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    // Two crates side by side, so that the bodies are claimed together.
    GameObject* crates[2] = {};
    for (int k = 0; k < 2; ++k) {
      crates[k] = w.CreateObject("Crate");
      crates[k]->transform()->SetPosition({3.0f * static_cast<float>(k), 5.5f, 0});
      Transform* at = crates[k]->transform();
      for (int d = 0; d < c.depth; ++d) at = w.CreateObject("Part", at)->transform();
      at->gameObject()->AddComponent<BoxCollider>();
      if (c.nearerBody) at->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    w.Step(kStep);
    for (GameObject* crate : crates) crate->AddComponent<Rigidbody>();
    for (int i = 0; i < 200; ++i) w.Step(kStep);
    for (GameObject* crate : crates) EXPECT_NEAR(crate->transform()->position().y, c.restY, 1e-3f);
  }
}

TEST_F(BodyTest, DestroyingTheBodyLeavesItsColliderAsStaticGeometry) {
  auto* box = Add("Box", {0, 5, 0});
  Rigidbody* rb = Body(box, false);
  Steps(10);
  world.Destroy(rb);
  Steps(1);
  const Vector3 at = box->transform()->position();
  Steps(10);
  EXPECT_EQ(box->transform()->position(), at);
  const auto hits = physics().RaycastAll({0, 20, 0}, Vector3::down());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, box);
}

// Teardown in every order the game can produce, under the sanitizers.
TEST_F(BodyTest, PartsRemovedWhileHiddenOrInFlightLeaveTheRestSimulating) {
  auto* hull = Add("Hull", {0, 10, 0});
  Rigidbody* rb = Body(hull, false);
  auto* wing = Add("Wing", {2, 10, 0}, false, hull->transform());
  auto* tail = Add<SphereCollider>("Tail", {-2, 10, 0}, false, hull->transform());
  auto* crate = Add("Crate", {10, 10, 0});
  Rigidbody* crateBody = Body(crate, false);
  Steps(5);

  world.Destroy(wing);  // a child collider of a falling body
  wing->gameObject()->SetActive(false);
  crate->gameObject()->SetActive(false);
  world.Destroy(crateBody);  // a body on a hidden object
  world.Destroy(crate);      // and then its collider
  Steps(1);
  tail->gameObject()->SetActive(false);
  world.Destroy(tail->gameObject());  // a hidden child object
  const float y = hull->transform()->position().y;
  Steps(5);
  EXPECT_LT(hull->transform()->position().y, y);
  EXPECT_LT(rb->velocity().y, -2.0f);
  world.Destroy(hull->gameObject());
  Steps(1);
  EXPECT_TRUE(physics().RaycastAll({0, 20, 0}, Vector3::down()).empty());
}

TEST_F(BodyTest, IdenticalWorldsGiveIdenticalPosesAndEvents) {
  struct Run {
    std::vector<std::string> log;
    World world;
    std::vector<Transform*> boxes;
  };
  auto build = [](Run& run) {
    World& w = run.world;
    GameObject* floor = w.CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject* zone = w.CreateObject("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->transform()->SetLocalScale({4, 1, 4});
    zone->AddComponent<Recorder>()->log = &run.log;
    for (int i = 0; i < 6; ++i) {
      GameObject* box = w.CreateObject("Box" + std::to_string(i));
      box->transform()->SetPosition({0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i), 0});
      box->transform()->SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 7, 3));
      box->AddComponent<BoxCollider>();
      box->AddComponent<Rigidbody>();
      box->AddComponent<Recorder>()->log = &run.log;
      run.boxes.push_back(box->transform());
    }
  };
  Run a, b;
  build(a);
  build(b);
  for (int i = 0; i < 150; ++i) {
    a.world.Step(kStep);
    b.world.Step(kStep);
  }
  ASSERT_FALSE(a.log.empty());
  EXPECT_EQ(a.log, b.log);
  for (std::size_t i = 0; i < a.boxes.size(); ++i) {
    const Vector3 pa = a.boxes[i]->position(), pb = b.boxes[i]->position();
    const Quaternion ra = a.boxes[i]->rotation(), rb = b.boxes[i]->rotation();
    EXPECT_TRUE(pa.x == pb.x && pa.y == pb.y && pa.z == pb.z) << i;
    EXPECT_TRUE(ra.x == rb.x && ra.y == rb.y && ra.z == rb.z && ra.w == rb.w) << i;
  }
}

}  // namespace
}  // namespace engine::test
