/*
 * Frames the load that the small scenes build inside: BeginSmallScene opens it, and
 * FinishSmallScene, the last call, closes it. Between the two a scene adds its bodies and collects
 * its unset fields.
 */
#include "scenes/SmallScene.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/scene/FieldCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/common/SceneLooks.h"

namespace engine {

namespace {

constexpr Color kGroundColor(0.47f, 0.52f, 0.44f, 1.0f);

}  // namespace

GameObject* BeginSmallScene(World& world, const std::string& sceneName, Vector3 size) {
  world.BeginLoad(sceneName);
  GameObject* ground = world.CreateObject("Ground");
  // Half the height down puts the top at 0: a size.y of 1 gives a centre at -0.5.
  ground->transform()->SetPosition(Vector3(0.0f, -0.5f * size.y, 0.0f));
  ground->AddComponent<BoxCollider>()->size = size;
  // The look is a scaled child, so other things parented to the ground are not stretched by its
  // size.
  AddShapeLook(world, ground, "GroundLook", Mesh::Box(), size, MakeColorMaterial("Ground", kGroundColor));
  return ground;
}

GameObject* BuildBody(World& world, const std::string& name, Vector3 position, Vector3 size, bool kinematic) {
  GameObject* object = world.CreateObject(name);
  object->transform()->SetPosition(position);
  object->AddComponent<Rigidbody>()->SetIsKinematic(kinematic);
  object->AddComponent<BoxCollider>()->size = size;
  return object;
}

std::vector<std::string> UnsetRequiredFields(const World& world) {
  std::vector<std::string> breaches;
  // Walks the roots only; reaching their children is left to FindUnsetRequiredFields.
  for (const Transform* root : world.roots()) {
    for (std::string& breach : FindUnsetRequiredFields(*root->gameObject())) breaches.push_back(std::move(breach));
  }
  return breaches;
}

void FinishSmallScene(World& world, const std::vector<std::string>& breaches) {
  // Breaches do not stop the load: they are logged and EndLoad still runs.
  for (const std::string& breach : breaches) Debug::LogError(world.sceneName() + " scene: " + breach);
  world.EndLoad();
}

}  // namespace engine
