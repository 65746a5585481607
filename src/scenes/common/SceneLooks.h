#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class Material;
class World;
struct Mesh;

// What a scene built without art is seen with on a screen: plain shapes in plain colours and
// a camera that frames them.

std::shared_ptr<Material> MakeColorMaterial(const std::string& name, Color color);

// A child of `object` drawn as `mesh` stretched to `size` at `localPosition`, so that the
// object's own scale, and with it any collider, stays as it is.
GameObject* AddShapeLook(World& world, GameObject* object, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                         Vector3 size, const std::shared_ptr<Material>& material,
                         Vector3 localPosition = Vector3(0.0f, 0.0f, 0.0f));

// A camera object standing at `position` and facing `target`.
Camera* AddFacingCamera(World& world, const std::string& name, Vector3 position, Vector3 target, Color background);

}  // namespace engine
