/*
 * Builds the manager's scene piece by piece and then checks the result against the scene rules.
 * The constructor begins a load that only Wake ends, so fields can still be changed between the
 * two. Most builders take the manager, and some the templates object, so these must be made first.
 * Validation runs last in the constructor, over the finished pieces, and turns each breach that
 * the options do not account for into a test failure.
 */
#include "support/ManagerScene.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/common/SceneServices.h"
#include "scenes/common/VehicleModelShape.h"
#include "scenes/manager/ManagerChecks.h"

namespace enginetest {

using namespace engine;

ManagerScene::ManagerScene(ManagerSceneOptions options) : options_(options) {
  ads = UseScriptedAdvertising(world);

  world.BeginLoad();
  const ManagerObject built = BuildManagerObject(world);
  managerObject = built.object;
  manager = built.manager;
  link = built.link;
  music = built.music;
  templates = MakeObject(world, "Templates", nullptr, false);

  ManagerAssetOptions assets;
  assets.backgroundMeshes = options_.backgroundMeshes;
  assets.roadDetailMeshes = options_.roadDetailMeshes;
  assets.backgroundColors = {Color::red(), Color::green(), Color::blue()};
  // Whatever tracks the asset options hold by default are dropped, so the scene's own option alone
  // sets the count: 3 gives Track0 to Track2, and 0 leaves the list empty.
  assets.musicTracks.clear();
  for (int i = 0; i < options_.musicTracks; ++i) assets.musicTracks.push_back({"Track" + std::to_string(i), 120.0f});
  BuildManagerAssets(*manager, assets);

  ScreenOptions screens;
  screens.shieldIdleSeconds = 0.0f;
  buttons = BuildScreens(world, *manager, templates, screens);

  SplashOptions splashOptions;
  splashOptions.enterSeconds = 0.0f;
  splashOptions.waveSeconds = options_.wave2Seconds;
  splashOptions.idleSeconds = 0.0f;
  splashOptions.runIntro = options_.runIntro;
  const Splash splash = BuildSplash(world, *manager, splashOptions);
  splashAnimation = splash.animation;
  splashAnimator = splash.animator;
  intro = splash.intro;

  BuildManagerWorld(world, *manager);

  // The manager's level reads the models' layout only; their behaviours are the vehicle's.
  const auto glow = std::make_shared<Material>("PlayerGlow");
  for (int i = 0; i < options_.vehicleModels; ++i) {
    manager->vehicleModels.push_back(BuildVehicleModelShape(world, templates, i, glow).model);
  }
  Validate();
}

ManagerScene::~ManagerScene() = default;

void ManagerScene::Validate() const {
  SceneCheck check;
  CheckManagerObject(manager, check);
  CheckManagerAssets(*manager, check);
  CheckScreens(*manager, check);
  CheckButtons(buttons, check);
  CheckSplash(*manager, intro, check);
  CheckManagerWorld(*manager, check);
  for (std::size_t i = 0; i < manager->vehicleModels.size(); ++i) {
    CheckVehicleModelShape(*manager->vehicleModels[i], "vehicle model " + std::to_string(i), check);
  }
  CheckRequiredFields(world, check);

  // What the options break on purpose.
  std::vector<std::string> expected;
  if (options_.wave2Seconds <= 0.0f) expected.push_back("\"Wave2\"");
  if (options_.vehicleModels < 2) expected.push_back("vehicleModels");
  if (options_.musicTracks == 0) expected.push_back("musicTracks");
  // Breaches are matched by text: one that contains any expected part is passed over. With
  // vehicleModels = 1, for instance, a message naming vehicleModels is accepted, while one naming
  // only another field still fails the test.
  for (const std::string& breach : check.breaches()) {
    bool meant = false;
    for (const std::string& part : expected) meant = meant || breach.find(part) != std::string::npos;
    if (!meant) ADD_FAILURE() << "ManagerScene: " << breach;
  }
}

void ManagerScene::Wake() { world.EndLoad(); }

// Each frame gets the full deltaTime, so the time passed is frames times deltaTime.
void ManagerScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

CasualGameManager* ManagerScene::AddSecondManager() { return BuildManagerObject(world).manager; }

}  // namespace enginetest
