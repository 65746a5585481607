#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  if ((a - b).magnitude() <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(Transform, WorldPoseComposesThroughParentsAndParentMovesAreSeenAtOnce) {
  World world;
  auto* parent = world.CreateObject("parent");
  auto* child = world.CreateObject("child", parent);
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(child->transform()->position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child->transform()->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  child->transform()->SetPosition({10, 4, 0});
  EXPECT_TRUE(Near(child->transform()->localPosition(), {0, 2, 0}));
  parent->transform()->Translate({0, 0, 1});  // self space: along its forward, +x
  EXPECT_TRUE(Near(child->transform()->position(), {11, 4, 0}));
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
  World world;
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b");
  a->transform()->SetPosition({5, 0, 0});
  a->transform()->SetEulerAngles({0, 180, 0});
  b->transform()->SetPosition({1, 1, 1});
  b->transform()->SetParent(a->transform(), true);
  EXPECT_TRUE(Near(b->transform()->position(), {1, 1, 1}));
  EXPECT_TRUE(Near(b->transform()->localPosition(), {4, 1, -1}));
  b->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(Near(b->transform()->position(), {4, 1, -1}));
  EXPECT_EQ(world.roots().back(), b->transform());
  LogCapture log;
  a->transform()->SetParent(a->transform());
  b->transform()->SetParent(a->transform());
  a->transform()->SetParent(b->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr) << "no cycles";
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Transform, RotateAroundLookAtAndRotateSpaces) {
  World world;
  auto* go = world.CreateObject("go");
  Transform& t = *go->transform();
  t.SetPosition({1, 0, 0});
  t.RotateAround({0, 0, 0}, Vector3::up(), 90);
  EXPECT_TRUE(Near(t.position(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  t.LookAt({0, 0, 5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right (world -z)
  EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({90, 0, 0}, Space::World);  // pitch about world x
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(t.up(), {0, 0, 1}));
}

}  // namespace
