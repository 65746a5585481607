#include "support/ManagerScene.h"

#include <utility>

#include "platform/ads/Advertising.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneAssets.h"

namespace enginetest {

using namespace engine;

namespace {

template <class T>
T* With(GameObject* object) {
  return object->AddComponent<T>();
}

}  // namespace

ManagerScene::ManagerScene(ManagerSceneOptions options) : options_(options) {
  auto scripted = std::make_unique<ScriptedAdvertisingService>();
  ads = scripted.get();
  world.GetSystem<Advertising>().SetService(std::move(scripted));

  world.BeginLoad();
  BuildManagerObject();
  BuildScreens();
  BuildControls();
  BuildTemplates();
  BuildSplash();
  BuildWorldObjects();
  BuildAssets();
}

ManagerScene::~ManagerScene() = default;

void ManagerScene::Wake() { world.EndLoad(); }

void ManagerScene::Step(float deltaTime, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(deltaTime);
}

GameObject* ManagerScene::Object(const std::string& name, GameObject* parent, bool active) {
  GameObject* object = world.CreateObject(name, parent ? parent->transform() : nullptr);
  object->SetActive(active);
  return object;
}

void ManagerScene::BuildManagerObject() {
  managerObject = Object("GameManager", nullptr);
  manager = With<CasualGameManager>(managerObject);
  link = With<AdMediationManager>(managerObject);
  music = With<AudioSource>(managerObject);
  music->playOnAwake = false;
  manager->versionText = "v1.0";
}

CasualGameManager* ManagerScene::AddSecondManager() {
  GameObject* second = Object("GameManager", nullptr);
  auto* other = With<CasualGameManager>(second);
  With<AdMediationManager>(second);
  With<AudioSource>(second)->playOnAwake = false;
  return other;
}

void ManagerScene::BuildScreens() {
  CasualGameManager& m = *manager;
  interfaceRoot = Object("Canvas", nullptr);
  m.mainCanvas = With<Canvas>(interfaceRoot);

  m.versionLabel = With<Text>(Object("Version", interfaceRoot));
  m.messageLabel = With<Text>(Object("Message", interfaceRoot));
  m.fpsLabel = With<Text>(Object("Fps", interfaceRoot));

  GameObject* menu = Object("MenuPanel", interfaceRoot);
  m.menuPanel = menu;
  m.highScoreLabel = With<Text>(Object("HighScore", menu));
  m.newVehiclesBadge = Object("NewVehiclesBadge", menu);
  With<Image>(m.newVehiclesBadge.get());
  With<Text>(Object("Count", m.newVehiclesBadge.get()));
  m.gdprButton = Object("GdprButton", menu);
  With<Image>(m.gdprButton.get());
  m.tintedFrame = Object("TintedFrame", menu);
  With<Image>(m.tintedFrame.get());
  m.tintedImage = With<Image>(Object("TintedImage", menu));
  m.tintedImage2 = With<Image>(Object("TintedImage2", menu));

  GameObject* hud = Object("HudPanel", interfaceRoot, false);
  m.hudPanel = hud;
  m.runScoreLabel = With<Text>(Object("RunScore", hud));
  m.pointsLabel = With<Text>(Object("Points", hud));
  m.gemsLabel = With<Text>(Object("Gems", hud));
  m.speedLabel = With<Text>(Object("Speed", hud));
  m.shieldBar = With<Image>(Object("ShieldBar", hud));
  m.shieldAnimatorObject = Object("ShieldIcon", hud);
  With<Animator>(m.shieldAnimatorObject.get())->SetController(MakeShieldController(0.0f));

  GameObject* progress = Object("LevelProgressPanel", interfaceRoot);
  m.levelProgressPanel = progress;
  GameObject* progressSlider = Object("LevelProgress", progress);
  m.levelProgressSlider = With<Slider>(progressSlider);
  m.levelProgressFill = With<Image>(Object("Fill", progressSlider));
  m.currentLevelLabel = With<Text>(Object("CurrentLevel", progress));
  m.nextLevelLabel = With<Text>(Object("NextLevel", progress));

  GameObject* tutorial = Object("TutorialPanel", interfaceRoot, false);
  m.tutorialPanel = tutorial;
  m.tutorialSlider = With<Slider>(Object("TutorialSlider", tutorial));
  m.tutorialSlider->minValue = 0.0f;
  m.tutorialSlider->maxValue = 10.0f;
  m.tutorialIcon = Object("TutorialIcon", tutorial);

  m.levelCompletePanel = Object("LevelCompletePanel", interfaceRoot, false);
  m.levelCompleteLabel = With<Text>(Object("LevelCompleteLabel", m.levelCompletePanel.get()));
  m.gameOverPanel = Object("GameOverPanel", interfaceRoot, false);
  m.newHighScoreBadge = Object("NewHighScore", m.gameOverPanel.get(), false);
  m.systemMessagePanel = Object("SystemMessage", interfaceRoot, false);
  m.systemMessageLabel = With<Text>(Object("SystemMessageLabel", m.systemMessagePanel.get()));
  m.modeSelectPanel = Object("ModeSelectPanel", interfaceRoot, false);
  m.modeSelectLabel = With<Text>(Object("ModeSelectLabel", m.modeSelectPanel.get()));

  m.vehicleStorePanel = Object("VehicleStorePanel", interfaceRoot, false);
  m.vehicleButtonParent = Object("VehicleButtons", m.vehicleStorePanel.get())->transform();
  m.lockedVehiclePopup = Object("LockedVehiclePopup", interfaceRoot, false);
  With<Text>(Object("Goal", m.lockedVehiclePopup.get()));

  m.settingsPanel = Object("SettingsPanel", interfaceRoot, false);
  m.infoPopup = Object("InfoPopup", interfaceRoot, false);
  m.exitPopup = Object("ExitPopup", interfaceRoot, false);
  m.ratePopup = Object("RatePopup", interfaceRoot, false);
  m.gdprPopup = Object("GdprPopup", interfaceRoot, false);
  m.gdprInfoPanel = Object("GdprInfo", m.gdprPopup.get(), false);
  m.adOverlay = Object("AdOverlay", interfaceRoot, false);

  GameObject* missions = Object("MissionCanvas", nullptr);
  m.missionCanvas = With<Canvas>(missions);
  GameObject* scroll = Object("MissionScroll", missions);
  m.missionScroll = With<ScrollRect>(scroll);
  m.missionButtonParent = Object("MissionList", scroll)->transform();

  m.extraCanvas = With<Canvas>(Object("ExtraCanvas", nullptr));
  m.storeCanvas = With<Canvas>(Object("StoreCanvas", nullptr));

  GameObject* video = Object("VideoCanvas", nullptr);
  m.videoCanvas = With<Canvas>(video);
  m.promoVideoPlayer = With<VideoPlayer>(Object("PromoVideo", video));
  m.promoVideoPlayer->SetEnabled(false);
  m.videoLoadingIndicator = Object("Loading", video, false);
  m.videoCloseButton = Object("Close", video, false);
  With<Button>(m.videoCloseButton.get());

  GameObject* resume = Object("ResumeOfferCanvas", nullptr);
  m.resumeOfferCanvas = With<Canvas>(resume);
  m.resumeCountdownImage = With<Image>(Object("Countdown", resume));

  // The screens the menus open are closed in the scene as saved.
  for (Canvas* canvas : {m.missionCanvas.get(), m.extraCanvas.get(), m.storeCanvas.get(), m.videoCanvas.get(),
                         m.resumeOfferCanvas.get()}) {
    canvas->SetEnabled(false);
  }
}

void ManagerScene::BuildControls() {
  CasualGameManager& m = *manager;
  GameObject* settings = m.settingsPanel.get();
  // Toggles carry their tinted image at child 0 / child 0, sliders at child 2 / child 0.
  auto toggle = [&](const std::string& name) {
    GameObject* object = Object(name, settings);
    GameObject* background = Object("Background", object);
    With<Image>(Object("Checkmark", background));
    return With<Toggle>(object);
  };
  auto slider = [&](const std::string& name) {
    GameObject* object = Object(name, settings);
    Object("Background", object);
    Object("Fill Area", object);
    GameObject* handleArea = Object("Handle Slide Area", object);
    With<Image>(Object("Handle", handleArea));
    return With<Slider>(object);
  };
  m.musicToggle = toggle("MusicToggle");
  m.sfxToggle = toggle("SfxToggle");
  m.qualityToggle = toggle("QualityToggle");
  m.sensitivitySlider = slider("SensitivitySlider");
  m.musicVolumeSlider = slider("MusicVolumeSlider");
  m.effectsVolumeSlider = slider("EffectsVolumeSlider");
}

void ManagerScene::BuildTemplates() {
  CasualGameManager& m = *manager;
  templates = Object("Templates", nullptr, false);

  // Mission button: child 0 completion mark, child 1 the button with its number, child 2 lock.
  GameObject* mission = Object("MissionButton", templates);
  Object("Done", mission);
  GameObject* missionButton = Object("Button", mission);
  With<Button>(missionButton);
  With<Text>(Object("Number", missionButton));
  Object("Lock", mission);
  m.missionButtonTemplate = mission;

  // Store button: 0 preview holder, 1 progress fill with its frame at child 0, 2 the tap
  // button, 3 goal text, 4 locked preview holder.
  GameObject* vehicle = Object("VehicleButton", templates);
  Object("Preview", vehicle);
  GameObject* fill = Object("ProgressFill", vehicle);
  With<Image>(fill);
  With<Image>(Object("Frame", fill));
  With<Button>(Object("Select", vehicle));
  With<Text>(Object("Goal", vehicle));
  Object("LockedPreview", vehicle);
  m.vehicleButtonTemplate = vehicle;

  // Vehicle models: child 0 the body, child 1 the rider (hidden in the store copies).
  for (int i = 0; i < options_.vehicleModels; ++i) {
    GameObject* model = Object("Vehicle" + std::to_string(i), templates);
    Object("Body", model);
    Object("Rider", model);
    m.vehicleModels.push_back(model);
  }
}

void ManagerScene::BuildSplash() {
  GameObject* splash = Object("Splash", nullptr);
  manager->splashScreen = splash;
  splashAnimation = Object("SplashAnimation", splash);
  splashAnimator = With<Animator>(splashAnimation);
  splashAnimator->SetController(MakeSplashController(0.0f, options_.wave2Seconds, 0.0f));
  intro = With<StartGameOnAnimationEnd>(splashAnimation);
  intro->SetEnabled(options_.runIntro);
}

void ManagerScene::BuildWorldObjects() {
  CasualGameManager& m = *manager;
  m.startupHiddenObject = Object("StartupHidden", nullptr);

  GameObject* menuWorld = Object("MenuWorld", nullptr);
  m.menuRoot = menuWorld;
  m.menuScenery = Object("MenuScenery", menuWorld);
  m.gameplayRoot = Object("Gameplay", nullptr, false);

  m.gameCamera = With<Camera>(Object("GameCamera", nullptr));
  m.videoCamera = With<Camera>(Object("VideoCamera", nullptr, false));
  m.backgroundCamera = With<Camera>(Object("BackgroundCamera", nullptr));
  m.secondaryCamera = With<Camera>(Object("SecondaryCamera", nullptr));
  m.accentTextMesh = With<TextMesh>(Object("AccentText", nullptr));
}

void ManagerScene::BuildAssets() {
  CasualGameManager& m = *manager;
  m.backgroundMeshes = MakeBoxMeshes("Background", options_.backgroundMeshes);
  m.roadDetailMeshes = MakeBoxMeshes("RoadDetail", options_.roadDetailMeshes);
  m.staticBarrelMeshes = MakeBoxMeshes("StaticBarrel", 3);
  m.rotatingCrateMeshes = MakeBoxMeshes("RotatingCrate", 3);
  m.sentinelMeshes = MakeBoxMeshes("Sentinel", 3);
  m.rotatingBarrelMeshes = MakeBoxMeshes("RotatingBarrel", 3);
  m.infiniteBackgroundMesh = MakeBoxMeshes("InfiniteBackground", 1).front();

  m.fogMaterials = {std::make_shared<Material>("Fog-Road"), std::make_shared<Material>("Fog-Background")};
  m.redMaterial = std::make_shared<Material>("Red");
  m.accentMaterial = std::make_shared<Material>("Accent");
  m.accentMaterial2 = std::make_shared<Material>("Accent2");
  m.lockedVehicleMaterial = std::make_shared<Material>("LockedVehicle");
  m.backgroundMaterial = std::make_shared<Material>("Background");
  m.transitionMaterial = std::make_shared<Material>("Transition");
  m.notOwnedMaterial = std::make_shared<Material>("NotOwned");
  m.backgroundColors = {Color::red(), Color::green(), Color::blue()};
  m.unselectedFrameColor = Color::gray();

  // Saved looping, so a test sees creation make it play once.
  m.shieldClip = std::make_shared<AnimationClip>("ShieldUpdated", 0.5f, WrapMode::Loop);
  for (int i = 0; i < options_.musicTracks; ++i) {
    m.musicTracks.push_back(std::make_shared<AudioClip>("Track" + std::to_string(i), 120.0f));
  }
  m.explosionClips = {std::make_shared<AudioClip>("Explosion", 1.0f)};
  m.shieldHitClips = {std::make_shared<AudioClip>("ShieldHit", 0.5f)};
  m.crashClip = std::make_shared<AudioClip>("Crash", 1.0f);
  m.engineStartClip = std::make_shared<AudioClip>("EngineStart", 1.0f);
  m.levelCompleteClip = std::make_shared<AudioClip>("LevelComplete", 2.0f);
  m.firstEffectClip = std::make_shared<AudioClip>("Click", 0.2f);
  m.secondEffectClip = std::make_shared<AudioClip>("Whoosh", 0.4f);
  m.thirdEffectClip = std::make_shared<AudioClip>("Chime", 0.6f);
}

}  // namespace enginetest
