/*
 * Wraps object creation for drawn shapes and cameras: a mesh is drawn on a child made for it, and
 * a camera is a root object turned to face a point.
 */
#include "scenes/common/SceneLooks.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"

namespace engine {

std::shared_ptr<Material> MakeColorMaterial(const std::string& name, Color color) {
  auto material = std::make_shared<Material>(name);
  material->color = color;
  return material;
}

GameObject* AddShapeLook(World& world, GameObject* object, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                         Vector3 size, const std::shared_ptr<Material>& material, Vector3 localPosition) {
  GameObject* look = MakeObject(world, name, object, localPosition);
  // The size scales the look alone, so the parent's collider and other children keep their own
  // measure.
  look->transform()->SetLocalScale(size);
  AddLook(look, mesh, material);
  return look;
}

Camera* AddFacingCamera(World& world, const std::string& name, Vector3 position, Vector3 target, Color background) {
  GameObject* object = MakeObject(world, name, nullptr, position);
  // Runs once the position is set, since the direction to the target depends on it.
  object->transform()->LookAt(target);
  auto* camera = object->AddComponent<Camera>();
  camera->backgroundColor = background;
  return camera;
}

}  // namespace engine
