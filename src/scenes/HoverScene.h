#pragma once

#include <string>
#include <vector>

namespace engine {

class Button;
class GameGUI;
class GameObject;
class ParticleSystem;
class PlayerScript;
class Rigidbody;
class SmoothFollow;
class ThrusterScript;
class Transform;
class World;

// The hover vehicle on its own: flat ground; the hover body "Player" (a rigid body under
// gravity, its model, a box, as child 0, the thruster effect under it); the follow camera, whose
// height waits for the first thrust; and a canvas with the interface handlers and the
// thrust button, which presses on pointer down and releases on pointer up.
struct HoverScene {
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  PlayerScript* hover = nullptr;
  Rigidbody* body = nullptr;
  Transform* model = nullptr;
  ThrusterScript* thruster = nullptr;
  ParticleSystem* particles = nullptr;
  SmoothFollow* follow = nullptr;
  GameGUI* gui = nullptr;
  Button* thrustButton = nullptr;
  std::vector<std::string> breaches;
};

// Builds, validates (each breach logged) and wakes the scene.
HoverScene BuildHoverScene(World& world);
std::vector<std::string> ValidateHoverScene(const World& world, const HoverScene& scene);

}  // namespace engine
