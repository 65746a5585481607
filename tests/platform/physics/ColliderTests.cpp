/*
 * Compares collider bounds, closest points and ray hits with values worked out by hand. The bounds
 * and closest-point tests ask the colliders without stepping the world, so those answers have to
 * come from the current transforms and shape fields. The ray test steps once, then moves objects
 * and casts again with no further step, so the query itself must pick up the moves.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/math/Quaternion.h"

namespace engine::test {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PhysicsTest, BoundsFollowShapeCentreScaleAndTurn) {
  struct Case {
    const char* name;
    Collider* collider;
    Vector3 center, extents;
  };
  GameObject* scaled = world.CreateObject("Scaled");
  scaled->transform()->SetLocalScale({2, 3, 4});
  scaled->transform()->SetPosition({10, 0, 0});

  auto* box = Add("Box", {1, 2, 3});
  box->center = {0, 1, 0};
  box->size = {2, 4, 6};
  auto* turned = Add("Turned", {});
  turned->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  // The sphere sits at its parent's own position, so the scale {2, 3, 4} alone decides the result:
  // the centre offset becomes 1 * 2, giving x = 12, and the radius becomes 0.5 * 4 = 2.
  auto* sphere = Add<SphereCollider>("Sphere", {10, 0, 0}, false, scaled->transform());
  sphere->center = {1, 0, 0};
  auto* capsule = Add<CapsuleCollider>("Capsule", {10, 0, 0}, false, scaled->transform());
  capsule->direction = 2;  // 4 * 2 long along z, radius 0.5 * 3 across
  auto* shortCapsule = Add<CapsuleCollider>("Short", {});
  shortCapsule->radius = 1;
  shortCapsule->height = 1;  // shorter than its caps: a sphere

  // Half the diagonal of a unit square: at 45 degrees the box reaches 0.5 * cos 45 + 0.5 * sin 45
  // = 0.707 along x and z, while y keeps 0.5.
  const float d = 0.70710678f;
  const Case cases[] = {
      {"box with a centre", box, {1, 3, 3}, {1, 2, 3}},
      {"box turned 45 degrees", turned, {}, {d, 0.5f, d}},
      {"sphere scaled by its largest axis, centre scaled too", sphere, {12, 0, 0}, {2, 2, 2}},
      {"capsule along z", capsule, {10, 0, 0}, {1.5f, 1.5f, 4}},
      {"capsule shorter than its caps", shortCapsule, {}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bounds b = c.collider->bounds();
    ExpectNear(b.center, c.center);
    ExpectNear(b.extents, c.extents);
  }
}

TEST_F(PhysicsTest, ClosestPointOnBoundsClampsToTheBox) {
  auto* box = Add("Box", {0, 1, 0});
  // Around the centre {0, 1, 0} this spans -1 to 1 in x and z but 0 to 2 in y, so y = 7 clamps to
  // 2.
  box->size = {2, 2, 2};
  struct Case {
    Vector3 point, expected;
  };
  const Case cases[] = {
      {{0.5f, 1.5f, -0.5f}, {0.5f, 1.5f, -0.5f}},  // inside: itself
      {{5, 1, 0}, {1, 1, 0}},
      {{-3, 7, 9}, {-1, 2, 1}},  // beyond a corner
  };
  for (const Case& c : cases) ExpectNear(box->ClosestPointOnBounds(c.point), c.expected);
}

TEST_F(PhysicsTest, RaycastAllReportsSolidHitsNearestFirstAndSkipsTriggers) {
  GameObject* level = world.CreateObject("Level");
  auto* far = Add("Far", {0, 0, 10}, false, level->transform());
  Add("Zone", {0, 0, 3}, true);
  auto* near = Add("Near", {0, 0, 5});
  GameObject* car = world.CreateObject("Car");
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* front = Add("Front", {0, 0, 7}, false, car->transform());
  auto* rear = Add("Rear", {0, 0, -7}, false, car->transform());
  Steps(1);

  // The direction has length 2 on purpose: distances must still come out in world units, such as 5
  // - 0.5 = 4.5 for the near face.
  auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 2});
  ASSERT_EQ(hits.size(), 3u);
  // Far was created first, so creation order would not pass for distance order.
  const Collider* order[] = {near, front, far};
  const float distances[] = {4.5f, 6.5f, 9.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider, order[i]);
    EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
    ExpectNear(hits[i].point, {0, 0, distances[i]}, 1e-3f);
    ExpectNear(hits[i].normal, {0, 0, -1}, 1e-3f);
  }
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, Vector3::forward(), 5.0f).size(), 1u);
  EXPECT_EQ(physics().RaycastAll({0, 0, 0}, Vector3::back()).at(0).collider, rear);
  // Starting inside a box does not report it.
  EXPECT_EQ(physics().RaycastAll({0, 0, 5}, Vector3::forward()).at(0).collider, front);

  // Moves made since the step are seen: the car's body, a static box, and the parent
  // of another.
  car->transform()->SetPosition({0, 0, 10});
  // With the car 10 further on, the rear box moves from -7 to 3 and now lies ahead of the origin.
  // The near faces are then at 0.5, 2.5, 16.5 and 19.5.
  near->transform()->SetPosition({0, 0, 1});
  level->transform()->SetPosition({0, 0, 10});
  hits = physics().RaycastAll({0, 0, 0}, Vector3::forward());
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, rear);
  EXPECT_EQ(hits[2].collider, front);
  EXPECT_EQ(hits[3].collider, far);
  EXPECT_NEAR(hits[2].distance, 16.5f, 1e-3f);
  EXPECT_NEAR(hits[3].distance, 19.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
