/*
 * Builds the manager's part of a scene: its object, the assets it reads, the splash screen, and
 * the roots and cameras of its world. BuildManagerObject comes first, since the other three
 * builders fill fields of the manager it creates. Those three write different fields, so their
 * order among themselves is free. What differs between scenes comes in through the options; the
 * other names, lengths and colours are fixed here.
 */
#include <memory>
#include <string>

#include "ads/AdMediationManager.h"
#include "game/CasualGameManager.h"
#include "game/StartGameOnAnimationEnd.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"
#include "platform/world/World.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/manager/ManagerPieces.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, seconds);
}

}  // namespace

ManagerObject BuildManagerObject(World& world) {
  ManagerObject built;
  built.object = world.CreateObject("GameManager", nullptr, 100);
  // The three components share one object because CheckManagerObject looks for the link and the
  // music source beside the manager.
  built.manager = built.object->AddComponent<CasualGameManager>();
  built.link = built.object->AddComponent<AdMediationManager>();
  built.music = built.object->AddComponent<AudioSource>();
  built.music->playOnAwake = false;
  return built;
}

// Does not touch vehicleModels, of which CheckManagerAssets wants at least two, so this call alone
// does not satisfy that check.
void BuildManagerAssets(CasualGameManager& m, const ManagerAssetOptions& options) {
  m.versionText = "Velloway 1.0";
  m.unselectedFrameColor = Color(0.35f, 0.35f, 0.4f, 1.0f);
  m.backgroundColors = options.backgroundColors;

  // Stand-in geometry: the headless game draws nothing, but every list holds a named mesh
  // so the theme and the road dressing pick real entries.
  m.backgroundMeshes = MakeBoxMeshes("Background", options.backgroundMeshes);
  // The check needs two of these and one of each prop list below. The single count `propMeshes`
  // sizes all four prop lists, so a 0 there fails four tests.
  m.roadDetailMeshes = MakeBoxMeshes("RoadDetail", options.roadDetailMeshes);
  m.staticBarrelMeshes = MakeBoxMeshes("StaticBarrel", options.propMeshes);
  m.rotatingCrateMeshes = MakeBoxMeshes("RotatingCrate", options.propMeshes);
  m.sentinelMeshes = MakeBoxMeshes("Sentinel", options.propMeshes);
  m.rotatingBarrelMeshes = MakeBoxMeshes("RotatingBarrel", options.propMeshes);
  // Asks for a list of one and takes its entry, since front() needs a list that is not empty.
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

  // Emptied first so that a second call replaces the tracks; push_back alone would add them again.
  // Each track needs a name and a length above zero to pass CheckManagerAssets.
  m.musicTracks.clear();
  for (const NamedClip& track : options.musicTracks) m.musicTracks.push_back(Clip(track.name, track.seconds));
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

Splash BuildSplash(World& world, CasualGameManager& manager, const SplashOptions& options) {
  Splash splash;
  splash.screen = MakeObject(world, "Splash", nullptr);
  // The manager gets the screen and not the animation object under it. CheckSplash climbs from the
  // intro until it meets this same object.
  manager.splashScreen = splash.screen;
  splash.animation = MakeObject(world, "SplashAnimation", splash.screen);
  splash.animator = splash.animation->AddComponent<Animator>();
  splash.animator->SetController(MakeSplashController(options.enterSeconds, options.waveSeconds, options.idleSeconds));
  splash.intro = splash.animation->AddComponent<StartGameOnAnimationEnd>();
  // Switched off, the component is still in place and still returned, so CheckSplash can examine
  // the scene either way.
  if (!options.runIntro) splash.intro->SetEnabled(false);
  return splash;
}

void BuildManagerWorld(World& world, CasualGameManager& m) {
  // Shown in the editor while building the scene; the manager hides it at creation.
  m.startupHiddenObject = MakeObject(world, "EditorGuide", nullptr);

  GameObject* menuWorld = MakeObject(world, "MenuWorld", nullptr);
  m.menuRoot = menuWorld;
  m.menuScenery = MakeObject(world, "MenuScenery", menuWorld);

  // Created switched off, because CheckManagerWorld fails a root that is active at load.
  m.gameplayRoot = MakeObject(world, "Gameplay", nullptr, false);

  m.gameCamera = MakeObject(world, "GameCamera", nullptr)->AddComponent<Camera>();
  // Each camera has an object of its own, and of the four only this one starts inactive.
  m.videoCamera = MakeObject(world, "VideoCamera", nullptr, false)->AddComponent<Camera>();
  m.backgroundCamera = MakeObject(world, "BackgroundCamera", nullptr)->AddComponent<Camera>();
  m.secondaryCamera = MakeObject(world, "SecondaryCamera", nullptr)->AddComponent<Camera>();
  m.accentTextMesh = MakeObject(world, "AccentText", nullptr)->AddComponent<TextMesh>();
  m.accentTextMesh->text = "VELLOWAY";
}

}  // namespace engine
