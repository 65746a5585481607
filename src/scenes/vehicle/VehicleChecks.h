#pragma once

#include <string>

namespace engine {

class GameObject;
class SceneCheck;

// The vehicle's part of the scene contract.

// A rider with its ragdoll, on the rig of the model contract.
void CheckRider(const GameObject& rider, const std::string& name, SceneCheck& check);
// The model contract of the model holder, the vehicle, the ragdoll and the store.
void CheckVehicleModel(const GameObject& model, const std::string& name, SceneCheck& check);
// The vehicle "Player" tagged "Player" under the gameplay root, with one collider, a
// kinematic body, its parts, and the obstacle activator ahead on a body of its own.
void CheckVehicle(const GameObject* player, const GameObject* gameplayRoot, SceneCheck& check);
// The straight road's vehicle "Player" tagged "Player" under the gameplay root at x = 0, with
// one collider, a body, the swipe controller and a model at child 0 to tilt.
void CheckSwipeVehicle(const GameObject* player, const GameObject* gameplayRoot, SceneCheck& check);

}  // namespace engine
