#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

namespace engine {

class BoxCollider;
class Material;
class World;
struct Mesh;

// The scene pieces (the game scene's and the test scenes') create their objects through
// these, so an object is always made in the same way: created under its parent, then
// switched as asked.
GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, bool active = true);
GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, Vector3 localPosition);

// A tagged trigger volume standing on the road, as both roads' volumes stand. It starts a
// little above the surface: touching it, every volume would pair with the road under it in
// the physics and be tested every step.
BoxCollider* AddRoadVolume(GameObject* object, const std::string& tag, Vector3 size);
// What an object is drawn with.
void AddLook(GameObject* object, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material);

}  // namespace engine
