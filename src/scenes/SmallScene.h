#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
class World;

// Pieces shared by the small scenes that show one controller at work.

// Begins the load of the scene of this name and lays flat static ground whose top face lies
// at y = 0, drawn as a box of its size.
GameObject* BeginSmallScene(World& world, const std::string& sceneName, Vector3 groundSize);

// An object at a world position with a rigid body and a box collider: a kinematic body
// for a controller that moves it, a dynamic one for physics to push.
GameObject* BuildBody(World& world, const std::string& name, Vector3 position, Vector3 size, bool kinematic);

// Every Required field left unset on any object of the world, inactive ones included.
std::vector<std::string> UnsetRequiredFields(const World& world);

// Logs each breach under the scene's name, then ends the load.
void FinishSmallScene(World& world, const std::vector<std::string>& breaches);

}  // namespace engine
