#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/SceneBuilder.h"

namespace engine {

namespace {

// Stand-in geometry: the headless game draws nothing, but every list holds a named mesh
// per level so the theme and the road dressing pick real entries.
std::vector<std::shared_ptr<Mesh>> Meshes(const std::string& prefix, int count) {
  std::vector<std::shared_ptr<Mesh>> list;
  for (int i = 0; i < count; ++i) {
    auto mesh = Mesh::Box();
    mesh->name = prefix + std::to_string(i);
    list.push_back(mesh);
  }
  return list;
}

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, seconds);
}

}  // namespace

void SceneBuilder::BuildAssets() {
  CasualGameManager& m = *manager_;
  // Five levels of backgrounds and road details, then the lists repeat.
  m.backgroundMeshes = Meshes("Background", 5);
  m.roadDetailMeshes = Meshes("RoadDetail", 5);
  m.staticBarrelMeshes = Meshes("StaticBarrel", 5);
  m.rotatingCrateMeshes = Meshes("RotatingCrate", 5);
  m.sentinelMeshes = Meshes("Sentinel", 5);
  m.rotatingBarrelMeshes = Meshes("RotatingBarrel", 5);
  m.infiniteBackgroundMesh = Meshes("InfiniteBackground", 1).front();

  // "Fog-Road" keeps its own colour; the theme tints only the fog of the others.
  m.fogMaterials = {std::make_shared<Material>("Fog-Road"), std::make_shared<Material>("Fog-Background"),
                    std::make_shared<Material>("Fog-Props")};
  m.redMaterial = std::make_shared<Material>("Red");
  m.accentMaterial = std::make_shared<Material>("Accent");
  m.accentMaterial2 = std::make_shared<Material>("Accent2");
  m.lockedVehicleMaterial = std::make_shared<Material>("LockedVehicle");
  m.lockedVehicleMaterial->color = Color(0.1f, 0.1f, 0.12f, 1.0f);
  m.backgroundMaterial = std::make_shared<Material>("Background");
  m.transitionMaterial = std::make_shared<Material>("Transition");
  m.notOwnedMaterial = std::make_shared<Material>("NotOwned");

  // Saved looping, as in the editor; the manager makes it play once at creation.
  m.shieldClip = std::make_shared<AnimationClip>("ShieldUpdated", 0.5f, WrapMode::Loop);

  m.musicTracks = {Clip("Music-Highway", 142.0f), Clip("Music-Neon", 128.0f), Clip("Music-Dunes", 155.0f)};
  m.explosionClips = {Clip("Explosion1", 1.1f), Clip("Explosion2", 0.9f)};
  m.shieldHitClips = {Clip("ShieldHit1", 0.4f), Clip("ShieldHit2", 0.45f), Clip("ShieldHit3", 0.5f)};
  m.crashClip = Clip("Crash", 1.2f);
  m.engineStartClip = Clip("EngineStart", 0.8f);
  m.levelCompleteClip = Clip("LevelComplete", 2.0f);
  m.firstEffectClip = Clip("Click", 0.15f);
  m.firstEffectVolume = 0.8f;
  m.secondEffectClip = Clip("Whoosh", 0.4f);
  m.secondEffectVolume = 0.6f;
  m.thirdEffectClip = Clip("Chime", 0.6f);
  m.thirdEffectVolume = 0.7f;
}

}  // namespace engine
