#pragma once

#include <memory>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {

// The few objects a prop needs, built in a load: a manager (for its game clock, clamped step,
// theme colours and seeded sequences) unless asked otherwise, and props made by the test.
// Wake() ends the load; frames are stepped by hand. The manager stands alone, without its
// screens, and says so in the log, which the stage keeps to itself.
class PropStage {
 public:
  explicit PropStage(bool withManager = true) {
    world.BeginLoad();
    if (withManager) manager = world.CreateObject("GameManager", nullptr, 100)->AddComponent<engine::CasualGameManager>();
  }
  PropStage(const PropStage&) = delete;
  PropStage& operator=(const PropStage&) = delete;

  engine::GameObject* Object(const std::string& name, engine::Vector3 position = {},
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* object = world.CreateObject(name, parent);
    object->transform()->SetPosition(position);
    return object;
  }
  // An object drawn with the material.
  engine::GameObject* Drawn(const std::string& name, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* object = Object(name);
    object->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Box();
    object->AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    return object;
  }

  void Wake() { world.EndLoad(); }
  void Step(float deltaTime = 1.0f / 60.0f, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(deltaTime);
  }

  engine::LogCapture log;
  engine::World world;
  engine::CasualGameManager* manager = nullptr;
};

}  // namespace enginetest
