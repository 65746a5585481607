#include <memory>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneBuilder.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, seconds);
}

}  // namespace

void SceneBuilder::BuildAssets() {
  CasualGameManager& m = *manager_;
  // Stand-in geometry: the headless game draws nothing, but every list holds a named mesh
  // per level so the theme and the road dressing pick real entries. Five levels, then the
  // lists repeat.
  m.backgroundMeshes = MakeBoxMeshes("Background", 5);
  m.roadDetailMeshes = MakeBoxMeshes("RoadDetail", 5);
  m.staticBarrelMeshes = MakeBoxMeshes("StaticBarrel", 5);
  m.rotatingCrateMeshes = MakeBoxMeshes("RotatingCrate", 5);
  m.sentinelMeshes = MakeBoxMeshes("Sentinel", 5);
  m.rotatingBarrelMeshes = MakeBoxMeshes("RotatingBarrel", 5);
  m.infiniteBackgroundMesh = MakeBoxMeshes("InfiniteBackground", 1).front();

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
