#include "scenes/SkidScene.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "vehicle/SkidController.h"

namespace engine {

namespace {

constexpr const char* kTurnZoneTag = "ObstaclePassPoint";

}  // namespace

SkidScene BuildSkidScene(World& world) {
  SkidScene scene;
  scene.ground = BeginSmallScene(world, "Skid", Vector3(60.0f, 1.0f, 200.0f));

  // A body of its own, or the static zones would never hear of it.
  scene.player = BuildBody(world, "Player", Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 2.0f), true);
  scene.skidEffect = world.CreateObject("SkidEffect", scene.player);
  scene.controller = scene.player->AddComponent<SkidController>();
  scene.controller->speed = 0.25f;
  scene.controller->skidEffect = scene.skidEffect;

  // Wide zones: a car that swings from well inside stays inside for a whole turn.
  for (float z : {20.0f, 50.0f}) {
    GameObject* post = world.CreateObject("SkidPost" + std::to_string(scene.posts.size() + 1));
    post->SetTag(kTurnZoneTag);
    post->transform()->SetPosition(Vector3(4.0f, 0.5f, z));
    auto* zone = post->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = Vector3(20.0f, 4.0f, 20.0f);
    scene.posts.push_back(post);
  }

  scene.breaches = ValidateSkidScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

std::vector<std::string> ValidateSkidScene(const World& world, const SkidScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  if (!scene.controller) {
    breaches.push_back("no SkidController");
    return breaches;
  }
  const GameObject* car = scene.controller->gameObject();
  if (!car->GetComponent<Collider>() || !car->GetComponent<Rigidbody>()) {
    breaches.push_back(car->name() + ": the car needs a collider and a rigid body to enter the skid zones");
  }
  if (scene.posts.empty()) breaches.push_back("no skid post");
  for (const GameObject* post : scene.posts) {
    const Collider* zone = post->GetComponent<Collider>();
    if (post->tag() != kTurnZoneTag) breaches.push_back(post->name() + ": not tagged \"ObstaclePassPoint\"");
    if (!zone || !zone->isTrigger) breaches.push_back(post->name() + ": no trigger zone");
  }
  return breaches;
}

}  // namespace engine
