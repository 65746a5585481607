/*
 * Checks the geometry of Transform: world poses composed through parents, point conversions,
 * reparenting and rotation, together with the stamps that tell whether a pose has changed. Tests
 * with hand-computed results compare within a small tolerance. Those that guard kept poses or
 * shortcuts compare exact float bits with a plain walk along the parent chain, built here from
 * local poses. The usual pattern there is to read the poses once, apply one change from a table of
 * cases, and read again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  // Compares the distance between the points, not each component. If a component is NaN the
  // comparison is false, so the check fails as it should.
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
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) by the 90 degrees about y, and
  // moved by 10 to x = 12.
  child->transform()->SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Near(child->transform()->position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child->transform()->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  child->transform()->SetPosition({10, 4, 0});
  // The world offset of 4 upwards is divided by the parent's scale of 2, which leaves a local y of
  // 2.
  EXPECT_TRUE(Near(child->transform()->localPosition(), {0, 2, 0}));
  // The distance is not multiplied by the parent's own scale of 2: the child moves by 1, from x =
  // 10 to 11.
  parent->transform()->Translate({0, 0, 1});  // self space: along its forward, +x
  EXPECT_TRUE(Near(child->transform()->position(), {11, 4, 0}));
}

// top ─ mid ─ leaf, and another root to move things under.
struct Chain {
  GameObject* other;
  Transform *top, *mid, *leaf;

  // Gives each level a turn or an uneven scale, so that composing the levels in the wrong order or
  // leaving one out changes the result.
  explicit Chain(World& world) {
    other = world.CreateObject("other");
    other->transform()->SetLocalPosition({-3, 0.5f, 7});
    other->transform()->SetLocalEulerAngles({0, -70, 15});
    top = world.CreateObject("top")->transform();
    mid = world.CreateObject("mid", top)->transform();
    leaf = world.CreateObject("leaf", mid)->transform();
    top->SetLocalPosition({1, 2, 3});
    top->SetLocalEulerAngles({10, 20, 30});
    top->SetLocalScale({1, 2, 1});
    mid->SetLocalPosition({0, 1, 0.5f});
    mid->SetLocalEulerAngles({0, 45, 0});
    mid->SetLocalScale({2, 2, 2});
    leaf->SetLocalPosition({0.3f, 0, 1});
    leaf->SetLocalEulerAngles({5, 0, 0});
  }
};

// Flattens a pose into ten floats in a fixed order: position, rotation, scale. Both sides of a
// comparison have to go through it.
std::vector<float> Bits(const Vector3& p, const Quaternion& r, const Vector3& s) {
  return {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
}
std::vector<float> WorldBits(const Transform& t) { return Bits(t.position(), t.rotation(), t.lossyScale()); }

// The world pose walked up the chain from the local poses alone, nothing kept.
Quaternion WalkedRotation(const Transform& t) {
  // The parent's rotation stands on the left, because quaternion products do not commute. The
  // recursion ends at the root, whose local rotation is its world rotation.
  return t.parent() ? WalkedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 WalkedScale(const Transform& t) {
  // Multiplies the scales component by component and ignores the turns between levels, as
  // lossyScale does.
  return t.parent() ? Vector3::Scale(WalkedScale(*t.parent()), t.localScale()) : t.localScale();
}
std::vector<float> WalkedBits(const Transform& t) {
  // Takes the position from TransformPoint, which the point conversion test below checks against a
  // walk of its own.
  const Vector3 p = t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
  return Bits(p, WalkedRotation(t), WalkedScale(t));
}

// Compares bytes instead of using ==, which would treat 0.0 and -0.0 as equal and a NaN as
// different from itself.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// A world pose read before a change must not outlive it: after each change the chain
// reads the very bits of a walk up from the local poses.
TEST(Transform, WorldPoseReadBeforeAChangeFollowsIt) {
  struct Case {
    const char* change;
    void (*apply)(World&, Chain&);
  };
  const Case cases[] = {
      {"top moved", [](World&, Chain& c) { c.top->SetLocalPosition({4, -1, 2}); }},
      {"top moved in world space", [](World&, Chain& c) { c.top->Translate({0, 0, 2}, Space::World); }},
      {"mid turned", [](World&, Chain& c) { c.mid->SetLocalRotation(Quaternion::Euler(30, 0, 60)); }},
      {"mid scaled", [](World&, Chain& c) { c.mid->SetLocalScale({1, 3, 0.5f}); }},
      // Two changes with no read between them.
      {"mid turned, then top moved",
       [](World&, Chain& c) {
         c.mid->SetLocalRotation(Quaternion::Euler(30, 0, 60));
         c.top->SetLocalPosition({4, -1, 2});
       }},
      {"mid scaled, then top turned",
       [](World&, Chain& c) {
         c.mid->SetLocalScale({1, 3, 0.5f});
         c.top->SetLocalRotation(Quaternion::Euler(0, 80, 5));
       }},
      {"leaf turned, then mid moved under other",
       [](World&, Chain& c) {
         c.leaf->SetLocalRotation(Quaternion::Euler(0, 10, 0));
         c.mid->SetParent(c.other->transform(), false);
       }},
      {"top's zero turned negative", [](World&, Chain& c) { c.top->SetLocalPosition({1, -0.0f, 3}); }},
      {"leaf moved under other", [](World&, Chain& c) { c.leaf->SetParent(c.other->transform(), false); }},
      {"mid moved under other, world pose kept",
       [](World&, Chain& c) { c.mid->SetParent(c.other->transform(), true); }},
      {"top moved under other", [](World&, Chain& c) { c.top->SetParent(c.other->transform(), false); }},
      {"copied under other",
       [](World& w, Chain& c) {
         // Points the chain at the copy, so the comparison below reads the new objects. Each level
         // has one child, hence index 0.
         c.top = w.Instantiate(*c.top->gameObject(), c.other->transform())->transform();
         c.mid = c.top->GetChild(0);
         c.leaf = c.mid->GetChild(0);
       }},
  };
  for (const Case& k : cases) {
    World world;
    Chain c(world);
    // Sets y to a positive zero for the row that writes -0.0 over it. The two compare equal with
    // ==, so a setter that skips equal values that way would leave the old sign in the world pose.
    c.top->SetLocalPosition({1, 0.0f, 3});
    // Read for its effect, with the result thrown away: whatever a transform keeps of its world
    // pose is now filled in and could go stale.
    for (const Transform* t : {c.leaf, c.mid, c.top}) WorldBits(*t);
    k.apply(world, c);
    for (const Transform* t : {c.leaf, c.mid, c.top}) {
      EXPECT_TRUE(SameBits(WorldBits(*t), WalkedBits(*t))) << k.change << ": " << t->name();
    }
  }
}

// Watches trust a pose stamp that stood still to mean that no change stamp up the chain
// moved: every such change must move it, and writes that change nothing leave it.
TEST(Transform, PoseStampMovesWithEveryChangeUpTheChain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* change;
    void (*apply)(Chain&);
    bool moves;
  };
  const Case cases[] = {
      {"top moved", [](Chain& c) { c.top->SetLocalPosition({4, -1, 2}); }, true},
      {"mid turned", [](Chain& c) { c.mid->SetLocalRotation(Quaternion::Euler(30, 0, 60)); }, true},
      {"top scaled", [](Chain& c) { c.top->SetLocalScale({1, 3, 1}); }, true},
      {"leaf moved under other", [](Chain& c) { c.leaf->SetParent(c.other->transform(), false); }, true},
      {"mid turned, then top moved",
       [](Chain& c) {
         c.mid->SetLocalRotation(Quaternion::Euler(30, 0, 60));
         c.top->SetLocalPosition({4, -1, 2});
       },
       true},
      {"top's NaN written again", [](Chain& c) { c.top->SetLocalPosition(c.top->localPosition()); }, true},
      {"mid's turn written again", [](Chain& c) { c.mid->SetLocalRotation(c.mid->localRotation()); }, false},
      {"other moved", [](Chain& c) { c.other->transform()->SetLocalPosition({9, 9, 9}); }, false},
  };
  for (const Case& k : cases) {
    World world;
    Chain c(world);
    // Puts a NaN into top for the row that writes the same position again. A NaN is not equal to
    // itself, so that write counts as a change, whereas mid's rewritten rotation does not.
    c.top->SetLocalPosition({nan, 2, 3});
    const std::uint32_t versions[] = {c.top->version(), c.mid->version(), c.leaf->version()};
    // The stamp is derived once here. After the change only poseStamp is read, with no second call
    // to derive it, so the change itself has to have moved it.
    const std::uint32_t stamp = c.leaf->DerivedPoseStamp();
    k.apply(c);
    const bool versionMoved =
        versions[0] != c.top->version() || versions[1] != c.mid->version() || versions[2] != c.leaf->version();
    // Checks the row's own claim against the version numbers first; the line after it then demands
    // the same answer from the leaf's stamp.
    EXPECT_EQ(versionMoved, k.moves) << k.change;
    EXPECT_EQ(c.leaf->poseStamp() != stamp, k.moves) << k.change;
  }
}

// Unturned levels, unit scales, zeros of either sign, tiny and infinite components: where a
// quicker way through the chain would give other bits than the plain walk.
TEST(Transform, PointConversionsGiveTheBitsOfTheStepByStepWalk) {
  World world;
  Transform* top = world.CreateObject("top")->transform();
  Transform* flat = world.CreateObject("flat", top)->transform();
  Transform* turned = world.CreateObject("turned", flat)->transform();
  Transform* signedZeros = world.CreateObject("signed zeros", turned)->transform();
  Transform* leaf = world.CreateObject("leaf", signedZeros)->transform();
  // Adding 0.0 to -0.0 gives 0.0, while adding -0.0 leaves it alone. A shortcut that skips a zero
  // offset can therefore flip a sign bit.
  top->SetLocalPosition({-0.0f, -0.0f, -0.0f});
  flat->SetLocalPosition({0.0f, -0.0f, 5.0f});
  turned->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  turned->SetLocalScale({2, 1, 0.5f});
  // Equal to the identity by value but not by bits, so a shortcut for unturned levels must still
  // give what the full product gives.
  signedZeros->SetLocalRotation(Quaternion(-0.0f, -0.0f, -0.0f, 1.0f));
  // 1e-40 lies below the smallest normal float, about 1.18e-38, and keeps fewer significant bits
  // than usual.
  signedZeros->SetLocalPosition({1e-40f, 0.0f, -3.0f});

  // Infinity times zero is NaN, so leaving out a multiplication by zero can change the result for
  // such a point.
  const float inf = std::numeric_limits<float>::infinity();
  const Vector3 points[] = {{1, 2, 3},        {0.0f, 2, 3},    {-0.0f, 2, 3},  {1, -0.0f, -0.0f},
                            {1e-40f, 0.0f, -5}, {-1e-40f, -0.0f, 0.0f}, {inf, 1, 1}, {0.0f, 0.0f, 0.0f}};
  auto bitsOf = [](const Vector3& v) { return std::vector<float>{v.x, v.y, v.z}; };
  for (const Transform* from : {leaf, signedZeros, turned, flat, top}) {
    for (const Vector3& point : points) {
      Vector3 up = point;
      for (const Transform* t = from; t; t = t->parent()) {
        // One level up: scale, then turn, then move. Any other order gives a different point.
        up = t->localRotation() * Vector3::Scale(t->localScale(), up) + t->localPosition();
      }
      std::vector<const Transform*> chain;
      // Inserting at the front puts the root first, because on the way down the outermost level
      // has to be undone first.
      for (const Transform* t = from; t; t = t->parent()) chain.insert(chain.begin(), t);
      Vector3 down = point;
      for (const Transform* t : chain) {
        const Vector3 s = t->localScale();
        const Vector3 unturned = Quaternion::Inverse(t->localRotation()) * (down - t->localPosition());
        // Multiplies by the reciprocal instead of dividing by the scale. The two can differ in the
        // last bit, and this comparison would notice.
        down = Vector3::Scale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z}, unturned);
      }
      EXPECT_TRUE(SameBits(bitsOf(from->TransformPoint(point)), bitsOf(up)))
          << from->name() << " (" << point.x << ", " << point.y << ", " << point.z << ")";
      EXPECT_TRUE(SameBits(bitsOf(from->InverseTransformPoint(point)), bitsOf(down)))
          << from->name() << " (" << point.x << ", " << point.y << ", " << point.z << ")";
    }
  }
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
  // Seen from a, b lies at (-4, 1, 1) in world axes. Undoing a's half turn about y flips x and z,
  // which gives (4, 1, -1).
  EXPECT_TRUE(Near(b->transform()->localPosition(), {4, 1, -1}));
  // With false the local numbers stay, so the former local position is now read as the world
  // position. The transform joins the roots at the end.
  b->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(Near(b->transform()->position(), {4, 1, -1}));
  EXPECT_EQ(world.roots().back(), b->transform());
  LogCapture log;
  // Refused and logged, as is the third call, which would put a below its own child. The second
  // call is valid and logs nothing, hence two lines.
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
  // A positive quarter turn about up takes +x to -z, and turns the object itself with it, so
  // forward goes from +z to +x.
  EXPECT_TRUE(Near(t.position(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  // From (0, 0, -1) the target lies straight along +z.
  t.LookAt({0, 0, 5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right (world -z)
  // A positive pitch tips forward down: from +x to -y.
  EXPECT_TRUE(Near(t.forward(), {0, -1, 0}));
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Rotate({90, 0, 0}, Space::World);  // pitch about world x
  // Forward already lies along the world x axis, so the turn leaves it where it is and shows in up
  // instead, which tips from +y to +z.
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(t.up(), {0, 0, 1}));
}

}  // namespace
