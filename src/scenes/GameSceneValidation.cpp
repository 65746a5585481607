#include <cmath>
#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "game/CasualGameManager.h"
#include "game/StartGameOnAnimationEnd.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldCheck.h"
#include "platform/world/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneLayout.h"
#include "hazards/NewDynamicObstacle.h"
#include "platform/math/Mathf.h"
#include "track/PushTileActivator.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"
#include "vehicle/PlayerInstanciator.h"
#include "vehicle/RagdollHelper.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/axleScript.h"
#include "vehicle/turnPlayerScript.h"

namespace engine {

namespace {

// Collects breaches; each check names what it looked at.
class Checker {
 public:
  bool That(bool holds, const std::string& breach) {
    if (!holds) breaches.push_back(breach);
    return holds;
  }
  std::vector<std::string> breaches;
};

Transform* ChildAt(const GameObject* object, int index) {
  if (!object) return nullptr;
  Transform* t = object->transform();
  return index >= 0 && index < t->childCount() ? t->GetChild(index) : nullptr;
}

Transform* PathOf(const GameObject* object, std::initializer_list<int> path) {
  Transform* t = object ? object->transform() : nullptr;
  for (int index : path) {
    if (!t) return nullptr;
    t = ChildAt(t->gameObject(), index);
  }
  return t;
}

void CheckManagerObject(const GameScene& scene, Checker& check) {
  if (!check.That(scene.manager != nullptr, "manager object: no CasualGameManager")) return;
  const GameObject* object = scene.manager->gameObject();
  check.That(object->GetComponent<AdMediationManager>() != nullptr, "manager object: no AdMediationManager");
  const AudioSource* music = object->GetComponent<AudioSource>();
  check.That(music != nullptr, "manager object: no AudioSource for the music");
  if (music) check.That(!music->playOnAwake, "manager object: the music source plays on awake");
}

// Every reference a behaviour needs from the scene, read from the fields' own
// declarations, on every object of the scene, templates included.
void CheckRequiredFields(const World& world, Checker& check) {
  for (const Transform* root : world.roots()) {
    for (const std::string& breach : FindUnsetRequiredFields(*root->gameObject())) check.That(false, breach);
  }
}

void CheckManagerLists(const CasualGameManager& m, Checker& check) {
  // The creation step reads two road details; the store and the traffic need two models.
  const struct {
    const char* name;
    std::size_t size;
    std::size_t minimum;
  } lists[] = {
      {"vehicleModels", m.vehicleModels.size(), 2},
      {"backgroundMeshes", m.backgroundMeshes.size(), 1},
      {"roadDetailMeshes", m.roadDetailMeshes.size(), 2},
      {"staticBarrelMeshes", m.staticBarrelMeshes.size(), 1},
      {"rotatingCrateMeshes", m.rotatingCrateMeshes.size(), 1},
      {"sentinelMeshes", m.sentinelMeshes.size(), 1},
      {"rotatingBarrelMeshes", m.rotatingBarrelMeshes.size(), 1},
      {"backgroundColors", m.backgroundColors.size(), 1},
      {"fogMaterials", m.fogMaterials.size(), 1},
      {"musicTracks", m.musicTracks.size(), 1},
      {"explosionClips", m.explosionClips.size(), 1},
      {"shieldHitClips", m.shieldHitClips.size(), 1},
  };
  for (const auto& list : lists) {
    check.That(list.size >= list.minimum, std::string("manager: ") + list.name + " holds " +
                                              std::to_string(list.size) + ", needs at least " +
                                              std::to_string(list.minimum));
  }
  bool fogRoad = false;
  for (const auto& material : m.fogMaterials) fogRoad = fogRoad || (material && material->name == "Fog-Road");
  check.That(fogRoad, "manager: fogMaterials has no material named \"Fog-Road\"");
  for (const auto& clip : m.musicTracks) {
    check.That(clip && !clip->name.empty() && clip->length > 0.0f, "manager: a music track without name or length");
  }
  check.That(m.missionCount >= 50, "manager: missionCount below the 50 mission buttons");
  check.That(m.paletteSize >= 1, "manager: paletteSize below 1");
}

// The theme tints settings controls through fixed child paths.
void CheckSettingsControls(const CasualGameManager& m, Checker& check) {
  const struct {
    const char* name;
    const GameObject* object;
    int child;  // then its child 0
  } controls[] = {
      {"musicToggle", m.musicToggle ? m.musicToggle->gameObject() : nullptr, 0},
      {"sfxToggle", m.sfxToggle ? m.sfxToggle->gameObject() : nullptr, 0},
      {"qualityToggle", m.qualityToggle ? m.qualityToggle->gameObject() : nullptr, 0},
      {"sensitivitySlider", m.sensitivitySlider ? m.sensitivitySlider->gameObject() : nullptr, 2},
  };
  for (const auto& control : controls) {
    if (!control.object) continue;
    const Transform* image = PathOf(control.object, {control.child, 0});
    check.That(image && image->gameObject()->GetComponent<Image>(),
               std::string("manager: ") + control.name + " has no image at its tinted child path");
  }
}

void CheckButtonTemplates(const CasualGameManager& m, Checker& check) {
  if (const GameObject* mission = m.missionButtonTemplate.get()) {
    check.That(mission->transform()->childCount() >= 3, "mission button template: fewer than 3 children");
    const Transform* button = ChildAt(mission, 1);
    check.That(button && button->gameObject()->GetComponent<Button>(), "mission button template: no button at child 1");
    check.That(button && button->gameObject()->GetComponentInChildren<Text>(true),
               "mission button template: no number text under child 1");
  }
  if (const GameObject* vehicle = m.vehicleButtonTemplate.get()) {
    check.That(vehicle->transform()->childCount() >= 5, "vehicle button template: fewer than 5 children");
    const Transform* fill = ChildAt(vehicle, 1);
    check.That(fill && fill->gameObject()->GetComponent<Image>(), "vehicle button template: no fill image at child 1");
    const Transform* frame = fill ? ChildAt(fill->gameObject(), 0) : nullptr;
    check.That(frame && frame->gameObject()->GetComponent<Image>(),
               "vehicle button template: no frame image at child 1 / child 0");
    const Transform* tap = ChildAt(vehicle, 2);
    check.That(tap && tap->gameObject()->GetComponent<Button>(), "vehicle button template: no button at child 2");
    const Transform* goal = ChildAt(vehicle, 3);
    check.That(goal && goal->gameObject()->GetComponent<Text>(), "vehicle button template: no goal text at child 3");
  }
}

bool HasPlayerGlow(const Renderer& renderer) {
  for (const auto& material : renderer.sharedMaterials) {
    if (material && material->name == "PlayerGlow") return true;
  }
  return false;
}

// The model contract of the model holder, the vehicle, the ragdoll and the store.
void CheckVehicleModel(const GameObject& model, const std::string& name, Checker& check) {
  if (!check.That(model.transform()->childCount() >= 4,
                  name + ": fewer than 4 children (mesh, rider, drive effect, damage effect)")) {
    return;
  }
  const GameObject* mesh = ChildAt(&model, 0)->gameObject();
  check.That(mesh->GetComponent<Renderer>() != nullptr, name + ": the mesh at child 0 has no renderer");
  for (const Renderer* renderer : model.GetComponentsInChildren<Renderer>(true)) {
    check.That(HasPlayerGlow(*renderer), name + ": renderer " + renderer->name() + " has no \"PlayerGlow\" material");
  }
  check.That(!mesh->GetComponentsInChildren<axleScript>(true).empty(), name + ": no wheel with an axleScript");

  const GameObject* rider = ChildAt(&model, 1)->gameObject();
  check.That(rider->GetComponent<RagdollHelper>() != nullptr, name + ": the rider at child 1 has no RagdollHelper");
  const Animator* animator = rider->GetComponent<Animator>();
  if (check.That(animator && animator->controller() && !animator->controller()->layers.empty(),
                 name + ": the rider has no animator with a layer")) {
    const AnimatorLayer& layer = animator->controller()->layers.front();
    for (const char* state : {"Idle", "Sitting", "Driving", "Riding_Low", "Riding_Normal", "Heroic_Pose", "Wave2",
                              "Couch_Controller", "Floater_Hug", "T-Pose"}) {
      check.That(layer.FindState(state) != nullptr, name + ": the rider's animator has no state \"" + state + "\"");
    }
    const struct {
      const char* name;
      HumanBodyBones bone;
    } bones[] = {{"hips", HumanBodyBones::Hips},          {"head", HumanBodyBones::Head},
                 {"left foot", HumanBodyBones::LeftFoot}, {"right foot", HumanBodyBones::RightFoot},
                 {"left toes", HumanBodyBones::LeftToes}, {"right toes", HumanBodyBones::RightToes}};
    for (const auto& b : bones) {
      check.That(animator->GetBoneTransform(b.bone) != nullptr, name + ": the rider's bone map has no " + b.name);
    }
  }
  const Transform* hips = PathOf(rider, {0, 0, 0, 0});
  check.That(hips && hips->gameObject()->GetComponent<Rigidbody>(),
             name + ": no hip body at rider / 0 / 0 / 0 / 0");
  check.That(!rider->GetComponentsInChildren<CharacterJoint>(true).empty(), name + ": the rider has no joints");
  check.That(!ChildAt(&model, 2)->gameObject()->activeSelf(), name + ": the drive effect at child 2 is shown");
  check.That(!ChildAt(&model, 3)->gameObject()->activeSelf(), name + ": the damage effect at child 3 is shown");
}

void CheckVehicle(const GameScene& scene, Checker& check) {
  const GameObject* player = scene.player;
  if (!check.That(player != nullptr, "vehicle: missing")) return;
  check.That(player->name() == "Player", "vehicle: named \"" + player->name() + "\", not \"Player\"");
  check.That(player->CompareTag("Player"), "vehicle: tagged \"" + player->tag() + "\", not \"Player\"");
  const GameObject* root = scene.manager ? scene.manager->gameplayRoot.get() : nullptr;
  check.That(root && player->transform()->parent() == root->transform(), "vehicle: not a child of the gameplay root");
  check.That(player->GetComponents<Collider>().size() == 1, "vehicle: not exactly one collider");
  const Rigidbody* body = player->GetComponent<Rigidbody>();
  check.That(body && body->isKinematic(), "vehicle: no kinematic body");

  const turnPlayerScript* vehicle = player->GetComponent<turnPlayerScript>();
  if (!check.That(vehicle != nullptr, "vehicle: no turnPlayerScript")) return;
  check.That(bool(vehicle->steeringPivot), "vehicle: no steering pivot");
  const Transform* holder = vehicle->modelObject ? ChildAt(vehicle->modelObject.get(), 0) : nullptr;
  check.That(holder && holder->gameObject()->GetComponent<PlayerInstanciator>(),
             "vehicle: no model holder at modelObject / 0");
  const SmoothFollow* follow = vehicle->cameraObject ? vehicle->cameraObject->GetComponent<SmoothFollow>() : nullptr;
  check.That(follow && follow->target, "vehicle: the camera object has no follow camera with a target");
  check.That(vehicle->engineSound && vehicle->leanSound, "vehicle: engine or lean sound missing");
  check.That(vehicle->boostEffect && vehicle->crashEffect && vehicle->wallHitEffect, "vehicle: an effect is missing");

  const GameObject* activator = scene.obstacleActivator;
  if (!check.That(activator && activator->name() == "ObstacleActivator", "vehicle: no \"ObstacleActivator\"")) return;
  const auto* trigger = activator->GetComponent<BoxCollider>();
  check.That(trigger && trigger->isTrigger, "ObstacleActivator: no trigger volume");
  check.That(trigger && trigger->size.z >= layout::kVolumeDepth, "ObstacleActivator: thinner than a step at top speed");
  // Without a body of its own its volume would report to the vehicle.
  check.That(activator->GetComponent<Rigidbody>() != nullptr, "ObstacleActivator: no body of its own");
  check.That(activator->transform()->localPosition().z > layout::kVehicleSize.z,
             "ObstacleActivator: not ahead of the vehicle");
}

// The trigger volumes of an object: colliders set as triggers, with their tag.
std::vector<const BoxCollider*> Volumes(const GameObject& object) {
  std::vector<const BoxCollider*> volumes;
  for (const BoxCollider* box : object.GetComponents<BoxCollider>()) {
    if (box->isTrigger) volumes.push_back(box);
  }
  return volumes;
}

// Deep enough along the road that a vehicle at top speed cannot pass it between two steps.
bool Deep(const GameObject& object) {
  float depth = 0.0f;
  for (const BoxCollider* box : Volumes(object)) depth = Mathf::Max(depth, box->size.z * object.transform()->localScale().z);
  return depth >= layout::kVolumeDepth;
}

float Yaw(Quaternion rotation) {
  const Vector3 f = rotation * Vector3::forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// A shape's road pieces must run end to end from the tile's entry to the exit marker, with
// the obstacle anchor on them, walls on both sides facing the way of travel, edges beyond,
// and a tile end volume.
void CheckShape(const GameObject& shape, float turn, Checker& check) {
  const std::string name = "tile template: " + shape.name();
  const Transform* t = shape.transform();
  if (!check.That(t->childCount() >= 2, name + ": no exit marker and obstacle anchor at children 0 and 1")) return;
  const Transform* exitMarker = t->GetChild(0);
  const Transform* anchor = t->GetChild(1);
  check.That(Mathf::Abs(Mathf::DeltaAngle(Yaw(exitMarker->localRotation()), turn)) < 0.01f,
             name + ": the exit marker does not head " + std::to_string(static_cast<int>(turn)) + " degrees");

  Vector3 at = Vector3::zero();
  bool chained = true, anchored = false;
  int pieces = 0, walls = 0, edges = 0, tileEnds = 0;
  bool wallsAlong = true, left = false, right = false;
  Quaternion pieceRotation = Quaternion::identity();
  Vector3 pieceCentre;
  for (const Transform* child : t->children()) {
    const std::string& childName = child->name();
    if (childName.rfind("Road", 0) == 0) {
      const Vector3 forward = child->localRotation() * Vector3::forward();
      const float half = child->localScale().z * 0.5f;
      const Vector3 centre = child->localPosition() + Vector3(0.0f, 0.5f, 0.0f);
      const Vector3 start = centre - forward * half, end = centre + forward * half;
      chained = chained && (start - at).magnitude() < 0.01f;
      const Vector3 toAnchor = anchor->localPosition() - start;
      const float along = Vector3::Dot(toAnchor, forward);
      anchored = anchored || (along >= -0.01f && along <= 2.0f * half + 0.01f && (toAnchor - forward * along).magnitude() < 0.01f);
      at = end;
      pieceRotation = child->localRotation();
      pieceCentre = centre;
      ++pieces;
      continue;
    }
    const GameObject* object = child->gameObject();
    if (object->CompareTag("Wall")) {
      ++walls;
      wallsAlong = wallsAlong && Quaternion::Angle(child->localRotation(), pieceRotation) < 0.01f;
      const float side = Vector3::Dot(child->localPosition() - pieceCentre, pieceRotation * Vector3::right());
      left = left || side < -layout::kRoadHalfWidth;
      right = right || side > layout::kRoadHalfWidth;
    }
    if (object->CompareTag("EdgeCollider")) ++edges;
    if (object->CompareTag("TileEnd")) {
      ++tileEnds;
      check.That(Deep(*object), name + ": the tile end volume is thinner than a step at top speed");
    }
  }
  check.That(pieces > 0, name + ": no road pieces");
  check.That(chained, name + ": its road pieces do not run end to end from the tile's entry");
  check.That((at - exitMarker->localPosition()).magnitude() < 0.01f, name + ": the exit marker is not where its road ends");
  check.That(anchored, name + ": the obstacle anchor is not on the centre line");
  check.That(walls >= 2 && left && right, name + ": no walls on both sides");
  check.That(wallsAlong, name + ": a wall does not face the way of travel");
  check.That(edges >= 2, name + ": no edge volumes");
  check.That(tileEnds == 1, name + ": not one tile end volume");
}

void CheckTileTemplate(const GameObject& tile, Checker& check) {
  check.That(tile.name() == "TurnBackGround1", "tile template: named \"" + tile.name() + "\", not \"TurnBackGround1\"");
  check.That(!tile.activeSelf(), "tile template: active, so its copies would wake in the pool");
  const TurnTileScript* script = tile.GetComponent<TurnTileScript>();
  if (!check.That(script != nullptr, "tile template: no TurnTileScript")) return;
  check.That(tile.transform()->childCount() > 0, "tile template: no exit point at child 0");

  const GameObject* shapes = script->backgroundsRoot.get();
  if (check.That(shapes && shapes->transform()->childCount() == 5, "tile template: not five shapes")) {
    const float a = static_cast<float>(script->turnAngle);
    const float turns[] = {0.0f, a, -a, 2.0f * a, -2.0f * a};
    for (int i = 0; i < 5; ++i) CheckShape(*shapes->transform()->GetChild(i)->gameObject(), turns[i], check);
  }

  const GameObject* statics = script->staticObstaclesRoot.get();
  if (check.That(statics && statics->transform()->childCount() >= 3, "tile template: fewer than 3 static obstacles")) {
    for (const Transform* child : statics->transform()->children()) {
      const GameObject& o = *child->gameObject();
      check.That(o.CompareTag("Obstacle") && !Volumes(o).empty(), "static obstacle " + o.name() + ": no volume tagged \"Obstacle\"");
      check.That(Deep(o), "static obstacle " + o.name() + ": thinner than a step at top speed");
    }
  }
  const GameObject* moving = script->dynamicObstaclesRoot.get();
  if (check.That(moving && moving->transform()->childCount() >= 5, "tile template: fewer than 5 moving obstacles")) {
    for (const Transform* child : moving->transform()->children()) {
      const GameObject& o = *child->gameObject();
      check.That(o.GetComponent<NewDynamicObstacle>() != nullptr, "moving obstacle " + o.name() + ": no NewDynamicObstacle");
      check.That(o.GetComponent<Rigidbody>() != nullptr, "moving obstacle " + o.name() + ": no body");
      check.That(o.CompareTag("Obstacle") && !Volumes(o).empty(), "moving obstacle " + o.name() + ": no volume tagged \"Obstacle\"");
      check.That(Deep(o), "moving obstacle " + o.name() + ": thinner than a step at top speed");
    }
  }

  const GameObject* finish = script->finishObject.get();
  if (check.That(finish && finish->transform()->childCount() >= 4, "tile template: the finish has fewer than 4 parts")) {
    const GameObject& line = *finish->transform()->GetChild(0)->gameObject();
    check.That(line.CompareTag("Finish Line") && !Volumes(line).empty(), "tile template: no volume tagged \"Finish Line\" at finish / 0");
    check.That(Deep(line), "tile template: the finish line is thinner than a step at top speed");
  }

  // The push trigger and the tile start, as direct children of the tile.
  const GameObject* push = nullptr;
  const GameObject* start = nullptr;
  for (const Transform* child : tile.transform()->children()) {
    const GameObject* object = child->gameObject();
    if (object->GetComponent<PushTileActivator>()) push = object;
    if (object->CompareTag("TileStart")) start = object;
  }
  if (check.That(push && !Volumes(*push).empty(), "tile template: no push trigger with a PushTileActivator as a direct child")) {
    check.That(Deep(*push), "tile template: the push trigger is thinner than a step at top speed");
  }
  if (check.That(start && !Volumes(*start).empty(), "tile template: no volume tagged \"TileStart\"")) {
    check.That(Deep(*start), "tile template: the tile start volume is thinner than a step at top speed");
    if (push) {
      const float startEnd = start->transform()->localPosition().z + Volumes(*start).front()->size.z * 0.5f;
      const float pushBegin = push->transform()->localPosition().z - Volumes(*push).front()->size.z * 0.5f;
      check.That(startEnd < pushBegin, "tile template: the tile start volume is not entered before the push trigger");
    }
  }
}

void CheckRoad(const GameScene& scene, Checker& check) {
  const TurnTileController* road = scene.road;
  if (!check.That(road != nullptr, "road: no TurnTileController")) return;
  const GameObject* root = scene.manager ? scene.manager->gameplayRoot.get() : nullptr;
  bool underRoot = false;
  for (const Transform* t = road->transform(); t; t = t->parent()) underRoot |= root && t->gameObject() == root;
  check.That(underRoot, "road: the controller is not under the gameplay root");
  check.That(road->poolSize >= road->initialTileCount, "road: poolSize below initialTileCount");
  check.That(road->startTile && road->startTile->transform()->childCount() > 0, "road: no start tile with a child 0");
  const GameObject* tile = road->tileTemplates.empty() ? nullptr : road->tileTemplates[0].get();
  if (check.That(tile != nullptr, "road: no tile template at tileTemplates[0]")) CheckTileTemplate(*tile, check);
}

void CheckSplash(const GameScene& scene, Checker& check) {
  if (!check.That(scene.intro != nullptr, "splash: no StartGameOnAnimationEnd")) return;
  const Animator* animator = scene.intro->GetComponent<Animator>();
  if (!check.That(animator && animator->controller() && !animator->controller()->layers.empty(),
                  "splash: the intro's object has no animator with a layer")) {
    return;
  }
  check.That(animator->controller()->layers.front().FindState("Wave2") != nullptr,
             "splash: the animator's first layer has no state \"Wave2\"");
  const GameObject* screen = scene.manager ? scene.manager->splashScreen.get() : nullptr;
  bool underSplash = false;
  for (const Transform* t = scene.intro->transform(); t; t = t->parent()) underSplash |= t->gameObject() == screen;
  check.That(underSplash, "splash: the intro is not under the manager's splash screen");
}

void CheckButtons(const GameScene& scene, Checker& check) {
  const struct {
    const char* name;
    const Button* button;
  } buttons[] = {
      {"play", scene.buttons.play},
      {"vehicles", scene.buttons.vehicles},
      {"settings", scene.buttons.settings},
      {"career", scene.buttons.career},
      {"infinite", scene.buttons.infinite},
      {"gdprAccept", scene.buttons.gdprAccept},
      {"gdprDecline", scene.buttons.gdprDecline},
      {"rateLater", scene.buttons.rateLater},
      {"exitNo", scene.buttons.exitNo},
      {"nextLevel", scene.buttons.nextLevel},
      {"gameOverMenu", scene.buttons.gameOverMenu},
      {"resumeWatch", scene.buttons.resumeWatch},
      {"resumeSkip", scene.buttons.resumeSkip},
      {"videoClose", scene.buttons.videoClose},
  };
  for (const auto& b : buttons) {
    if (!check.That(b.button != nullptr, std::string("button ") + b.name + ": missing")) continue;
    check.That(b.button->onClick.listenerCount() > 0, std::string("button ") + b.name + ": no handler");
    const Image* image = b.button->GetComponent<Image>();
    check.That(image && image->screenRect.width > 0.0f && image->screenRect.height > 0.0f,
               std::string("button ") + b.name + ": no image with a screen rectangle to tap");
  }
}

}  // namespace

std::vector<std::string> ValidateGameScene(const GameScene& scene) {
  Checker check;
  CheckManagerObject(scene, check);
  if (scene.managerObject) CheckRequiredFields(scene.managerObject->world(), check);
  if (scene.manager) {
    CheckManagerLists(*scene.manager, check);
    CheckSettingsControls(*scene.manager, check);
    CheckButtonTemplates(*scene.manager, check);
    check.That(!scene.manager->gameplayRoot || !scene.manager->gameplayRoot->activeSelf(),
               "gameplay root: active at load");
  }
  if (scene.manager) {
    for (std::size_t i = 0; i < scene.manager->vehicleModels.size(); ++i) {
      const GameObject* model = scene.manager->vehicleModels[i].get();
      const std::string name = "vehicle model " + std::to_string(i);
      if (check.That(model != nullptr, name + ": missing")) CheckVehicleModel(*model, name, check);
    }
  }
  CheckVehicle(scene, check);
  CheckRoad(scene, check);
  CheckSplash(scene, check);
  CheckButtons(scene, check);
  return check.breaches;
}

}  // namespace engine
