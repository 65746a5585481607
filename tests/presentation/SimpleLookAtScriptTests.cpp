/*
 * Checks that an object turns toward another found by its name, at a rate set by frame time, and
 * gets its creation rotation back when switched off and on. The stage builds both objects while
 * the world is loading, and the tests adjust the behaviour before waking it. Angles are compared
 * after frames of chosen length.
 */
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/world/World.h"
#include "presentation/SimpleLookAtScript.h"
#include "scenes/common/SceneObjects.h"

namespace enginetest {
namespace {

using namespace engine;

struct LookStage {
  LookStage() {
    world.BeginLoad();
    MakeObject(world, "Statue", nullptr, Vector3(10.0f, 5.0f, 0.0f));
    // Under a turned parent, so that its local rotation differs from its world one.
    GameObject* parent = MakeObject(world, "Stand", nullptr);
    parent->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    GameObject* object = MakeObject(world, "Looker", parent);
    object->transform()->SetLocalRotation(created);
    look = object->AddComponent<SimpleLookAtScript>();
    look->targetName = "Statue";
  }
  void Wake() {
    world.EndLoad();
    // A first frame of zero length lets the behaviour start without turning, so the rotation read
    // next is still the original.
    world.Step(0.0f);
  }

  const Quaternion created = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  World world;
  SimpleLookAtScript* look = nullptr;
};

TEST(SimpleLookAtScript, TurnsTowardTheObjectOfItsNameHeightIncludedByFrameTime) {
  LookStage stage;
  stage.look->turnSpeed = 30.0f;
  stage.Wake();
  Transform& t = *stage.look->transform();
  const Quaternion start = t.rotation();
  // The looker stands at the origin, so the statue's position is also the direction to it.
  const Quaternion look = Quaternion::LookRotation(Vector3(10.0f, 5.0f, 0.0f));
  stage.world.Step(1.0f / 60.0f);
  EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::Slerp(start, look, 0.5f)), 0.0f, 1e-2f)
      << "half way at frame time x turnSpeed = 0.5";
  stage.world.Step(1.0f / 30.0f);
  // This frame gives 1/30 x 30 = 1, the whole of the remaining way.
  EXPECT_NEAR(Vector3::Angle(t.forward(), Vector3(10.0f, 5.0f, 0.0f)), 0.0f, 1e-2f) << "the height is kept";
}

TEST(SimpleLookAtScript, SwitchedOffAndOnItIsBackAtItsCreationLocalRotation) {
  LookStage stage;
  stage.Wake();
  for (int frame = 0; frame < 30; ++frame) stage.world.Step(1.0f / 60.0f);
  Transform& t = *stage.look->transform();
  // Makes sure the object really turned away, so the return below is not met by an object that
  // stood still.
  ASSERT_GT(Quaternion::Angle(t.localRotation(), stage.created), 1.0f);
  stage.look->gameObject()->SetActive(false);
  stage.look->gameObject()->SetActive(true);
  EXPECT_NEAR(Quaternion::Angle(t.localRotation(), stage.created), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
