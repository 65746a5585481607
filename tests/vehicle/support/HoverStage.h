#pragma once

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/world/World.h"
#include "vehicle/GameGUI.h"
#include "vehicle/PlayerScript.h"
#include "vehicle/ThrusterScript.h"

namespace enginetest {

struct HoverStageOptions {
  const char* bodyName = "Player";
  bool playerScript = true;
  bool body = true;
  bool model = true;
  // The thruster under the hover body (else a root of its own), with its particles.
  bool thrusterUnderBody = true;
  bool particles = true;
};

// The hover vehicle built in code: the body (a rigid body of mass 2 without gravity, so a
// velocity counts the pushes) with its model as child 0 and the thruster two levels below,
// and the interface handlers on a root of their own. Built in a load: change it, then Wake().
struct HoverStage {
  static constexpr float kFrame = 0.02f;  // one physics step
  static constexpr float kMass = 2.0f;

  explicit HoverStage(const HoverStageOptions& options = {}) {
    world.BeginLoad();
    player = world.CreateObject(options.bodyName);
    if (options.body) {
      body = player->AddComponent<engine::Rigidbody>();
      body->mass = kMass;
      body->useGravity = false;
      player->AddComponent<engine::BoxCollider>();  // a body without a solid collider is not simulated
    }
    if (options.model) model = world.CreateObject("Model", player)->transform();
    engine::Transform* engineBay =
        options.thrusterUnderBody ? world.CreateObject("Engine", player)->transform() : nullptr;
    engine::GameObject* thrusterObject = world.CreateObject("Thruster", engineBay);
    if (options.particles) particles = thrusterObject->AddComponent<engine::ParticleSystem>();
    thruster = thrusterObject->AddComponent<engine::ThrusterScript>();
    if (options.playerScript) hover = player->AddComponent<engine::PlayerScript>();
    gui = world.CreateObject("GUI")->AddComponent<engine::GameGUI>();
  }
  void Wake() {
    world.EndLoad();
    world.Step(kFrame);
  }
  void Frames(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }

  engine::LogCapture log;
  engine::World world;
  engine::GameObject* player = nullptr;
  engine::PlayerScript* hover = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Transform* model = nullptr;
  engine::ThrusterScript* thruster = nullptr;
  engine::ParticleSystem* particles = nullptr;
  engine::GameGUI* gui = nullptr;
};

}  // namespace enginetest
