#include "scenes/common/SceneObjects.h"

#include "platform/world/World.h"

namespace engine {

GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, bool active) {
  GameObject* object = world.CreateObject(name, parent ? parent->transform() : nullptr);
  object->SetActive(active);
  return object;
}

GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, Vector3 localPosition) {
  GameObject* object = MakeObject(world, name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object;
}

}  // namespace engine
