/*
 * Lays out a straight run for the car with two trigger zones along it, and checks the setup that
 * lets the car and the zones meet. The build keeps the controller and the posts in the scene
 * struct, and validation reaches the car and the zones through them. Both functions use the same
 * tag constant, so the tag that is set and the tag that is checked cannot drift apart.
 */
#include "scenes/SkidScene.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "scenes/common/SceneLooks.h"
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
  // The mark is drawn under this child: the car's height of 0.5 and the look's offset of -0.45 put
  // it at y = 0.05, just clear of the ground's top at 0.
  scene.skidEffect = world.CreateObject("SkidEffect", scene.player);
  AddShapeLook(world, scene.player, "Look", Mesh::Box(), Vector3(1.0f, 1.0f, 2.0f),
               MakeColorMaterial("Car", Color(0.95f, 0.45f, 0.15f)));
  // Shown only while the car swings.
  AddShapeLook(world, scene.skidEffect, "Look", Mesh::Box(), Vector3(1.4f, 0.05f, 1.0f),
               MakeColorMaterial("Skid", Color(0.15f, 0.15f, 0.15f)), Vector3(0.0f, -0.45f, -1.2f));
  scene.controller = scene.player->AddComponent<SkidController>();
  scene.controller->speed = 0.25f;
  scene.controller->skidEffect = scene.skidEffect;

  // Wide zones: a car that swings from well inside stays inside for a whole turn.
  const auto postLook = MakeColorMaterial("Post", Color(0.9f, 0.9f, 0.95f));
  for (float z : {20.0f, 50.0f}) {
    // Numbered from the posts stored so far, giving SkidPost1 and SkidPost2, so the push_back has
    // to come after this line.
    GameObject* post = world.CreateObject("SkidPost" + std::to_string(scene.posts.size() + 1));
    post->SetTag(kTurnZoneTag);
    post->transform()->SetPosition(Vector3(4.0f, 0.5f, z));
    auto* zone = post->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    // Centred on the post, each zone spans x from -6 to 14 and 10 units either way in z: 10 to 30
    // for the first, 40 to 60 for the second. The car starts at the origin, outside both, and has
    // a gap from 30 to 40 between them.
    zone->size = Vector3(20.0f, 4.0f, 20.0f);
    AddShapeLook(world, post, "Look", Mesh::Cylinder(), Vector3(0.6f, 1.5f, 0.6f), postLook, Vector3(0.0f, 1.0f, 0.0f));
    scene.posts.push_back(post);
  }

  // Above and behind the start, seeing the car from there to beyond the second swing.
  AddFacingCamera(world, "Camera", Vector3(2.0f, 30.0f, -12.0f), Vector3(2.0f, 0.0f, 42.0f), Color(0.55f, 0.75f, 0.95f));

  scene.breaches = ValidateSkidScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

std::vector<std::string> ValidateSkidScene(const World& world, const SkidScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  // Returns early because the car checked below is found through the controller.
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
