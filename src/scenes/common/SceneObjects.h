#pragma once

#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"

namespace engine {

class World;

// The scene pieces (the game scene's and the test scenes') create their objects through
// these, so an object is always made in the same way: created under its parent, then
// switched as asked.
GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, bool active = true);
GameObject* MakeObject(World& world, const std::string& name, GameObject* parent, Vector3 localPosition);

}  // namespace engine
