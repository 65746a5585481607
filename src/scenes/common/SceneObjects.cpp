/*
 * Creates scene objects and gives them their trigger volumes and their look. The MakeObject that
 * takes a position goes through the one that takes a flag, left at its default of active, and then
 * places the object.
 */
#include "scenes/common/SceneObjects.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/World.h"
#include "scenes/common/GameSceneLayout.h"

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

BoxCollider* AddRoadVolume(GameObject* object, const std::string& tag, Vector3 size) {
  object->SetTag(tag);
  // The road's volumes never meet each other: neighbouring tiles' walls and edges overlap.
  object->SetLayer(layers::RoadVolumes);
  auto* box = object->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  // The box's bottom stays kVolumeLift above the object's origin whatever its height: with size.y
  // = 2 the centre is at kVolumeLift + 1 and the box reaches up to kVolumeLift + 2.
  box->center = Vector3(0.0f, layout::kVolumeLift + size.y * 0.5f, 0.0f);
  return box;
}

void AddLook(GameObject* object, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
  object->AddComponent<MeshFilter>()->mesh = mesh;
  object->AddComponent<MeshRenderer>()->sharedMaterials = {material};
}

}  // namespace engine
