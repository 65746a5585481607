/*
 * Takes the manager from creation to the main menu. Awake claims the live instance, seeds the
 * generators, sizes the lists, loads progress and sets the resolution; OnEnable and OnDisable tie
 * it to the advertising events. Start builds the mission and vehicle lists and leaves the splash
 * screen up, and ActualStart later swaps that for the menu and starts the music. Scene references
 * and lists checked here are skipped when missing, many with a warning, so start-up goes on.
 */
#include "game/CasualGameManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// The mission list always builds this many buttons, whatever missionCount says.
constexpr int kMissionButtons = 50;

// Points at the manager without owning it; the destructor clears it.
CasualGameManager* liveInstance = nullptr;
}  // namespace

CasualGameManager* CasualGameManager::Instance() { return liveInstance; }

void CasualGameManager::SetInstance(CasualGameManager* manager) { liveInstance = manager; }

// The comparison matters when a duplicate is destroyed: it must not clear the pointer to the
// manager that stays live.
CasualGameManager::~CasualGameManager() {
  // Tests build many worlds; a manager that is gone must not stay reachable.
  if (liveInstance == this) SetInstance(nullptr);
}

void CasualGameManager::Awake() {
  if (versionLabel) versionLabel->text = versionText;
  if (startupHiddenObject) startupHiddenObject->SetActive(false);

  adManager = GetComponent<AdMediationManager>();
  if (!adManager) Debug::LogWarning("CasualGameManager: no AdMediationManager on " + name());

  // The first manager to wake wins and outlives scene changes; a later one never takes its place
  // while it is live.
  if (!Instance()) {
    SetInstance(this);
    world().DontDestroyOnLoad(gameObject());
  } else {
    // Takes effect at the end of the frame; the remaining steps still run.
    world().Destroy(this);
  }

  world().time().SetTargetFrameRate(targetFrameRate);

  // The palettes draw from paletteRandom, so the generators have to be seeded first.
  MakeGenerators();
  BuildPalettes();

  int missionSlots = missionCount;
  if (missionSlots < kMissionButtons) {
    Debug::LogWarning("CasualGameManager: missionCount " + std::to_string(missionCount) +
                      " is below the " + std::to_string(kMissionButtons) + " mission buttons; the lists hold " +
                      std::to_string(kMissionButtons + 1) + " entries");
    missionSlots = kMissionButtons;
  }
  // Mission numbers start at 1, so there is one extra entry and index 0 is unused. A missionCount
  // of 30 is raised to 50 and gives 51 entries.
  missionStates.assign(static_cast<std::size_t>(missionSlots) + 1, 0);
  missionButtons.assign(static_cast<std::size_t>(missionSlots) + 1, Ref<GameObject>());

  musicSource = GetComponent<AudioSource>();
  if (!musicSource) Debug::LogWarning("CasualGameManager: no AudioSource for the music on " + name());

  ResetQueues();
  TakeSceneLists();

  // Both calls come before the resolution is set below, because that step reads hd.
  SetDefaultQualityForScreen();
  LoadProgress();

  // The native size, not the current resolution, so a later manager does not shrink it again.
  const Screen& screen = world().screen();
  nativeResolution = Vector2(static_cast<float>(screen.nativeWidth()), static_cast<float>(screen.nativeHeight()));
  // The reduced mode scales each side by 0.7: a native 1080 x 1920 becomes 756 x 1344.
  const float factor = hd ? 1.0f : 0.7f;
  world().screen().SetResolution(static_cast<int>(nativeResolution.x * factor),
                                 static_cast<int>(nativeResolution.y * factor), true);

  if (!showFps && fpsLabel) fpsLabel->SetEnabled(false);

  vehicleButtons.assign(vehicleModels.size(), Ref<GameObject>());

  if (shieldAnimatorObject) shieldAnimator = shieldAnimatorObject->GetComponent<Animator>();
  if (!shieldAnimator) Debug::LogWarning("CasualGameManager: the shield animator object has no Animator");
  if (shieldClip) {
    // The clip stops at its end instead of repeating. It is shared, so other holders of the same
    // clip see this mode too.
    shieldClip->wrapMode = WrapMode::Once;
  } else {
    Debug::LogWarning("CasualGameManager: no shield clip set");
  }
}

// Three generators share levelSeed but advance separately, so an extra draw for a road variation
// does not shift the obstacles. Equal seeds give equal sequences on every start.
void CasualGameManager::MakeGenerators() {
  obstacleRandom = SeededRandom(levelSeed);
  backgroundRandom = SeededRandom(backgroundSeed);
  obstacleVariationRandom = SeededRandom(levelSeed);
  roadVariationRandom = SeededRandom(levelSeed);
  paletteRandom = SeededRandom(paletteSeed);
}

void CasualGameManager::TakeSceneLists() {
  if (!backgroundMeshes.empty()) {
    currentBackgroundMesh = backgroundMeshes[0];
  } else {
    Debug::LogWarning("CasualGameManager: backgroundMeshes is empty; no background mesh chosen");
  }
  if (!roadDetailMeshes.empty()) {
    currentRoadDetailMesh = roadDetailMeshes[0];
  } else {
    Debug::LogWarning("CasualGameManager: roadDetailMeshes has no entry 0; no road detail mesh chosen");
  }
  // With a single mesh in the list, the current one is set and the next one keeps its earlier
  // value.
  if (roadDetailMeshes.size() >= 2) {
    nextRoadDetailMesh = roadDetailMeshes[1];
  } else {
    Debug::LogWarning("CasualGameManager: roadDetailMeshes has no entry 1; no next road detail mesh chosen");
  }
}

// The events are static and outlive any one manager, so each subscription here needs its match in
// OnDisable; otherwise an event could call a manager that is gone.
void CasualGameManager::OnEnable() {
  AdMediationManager::MyAdShowingInterstitial.Subscribe<&CasualGameManager::ShowingInterstitialAd>(this);
  AdMediationManager::MyAdInterstitialShownSuccessfully.Subscribe<&CasualGameManager::InterstitialSuccessfullyShown>(
      this);
  // A failed interstitial shares the handler of a shown one, so both outcomes continue the same
  // way. Failed and skipped rewarded videos likewise share SkipResumeWithVideo.
  AdMediationManager::MyAdInterstitialShowFailure.Subscribe<&CasualGameManager::InterstitialSuccessfullyShown>(this);
  AdMediationManager::MyAdShowingRewarded.Subscribe<&CasualGameManager::ShowingRewardedAd>(this);
  AdMediationManager::MyAdRewardedShownSuccessfully.Subscribe<&CasualGameManager::ResumeSuccessfullyShown>(this);
  AdMediationManager::MyAdRewardedShowFailure.Subscribe<&CasualGameManager::SkipResumeWithVideo>(this);
  AdMediationManager::MyAdRewardedShowSkipped.Subscribe<&CasualGameManager::SkipResumeWithVideo>(this);
}

void CasualGameManager::OnDisable() {
  AdMediationManager::MyAdShowingInterstitial.Unsubscribe<&CasualGameManager::ShowingInterstitialAd>(this);
  AdMediationManager::MyAdInterstitialShownSuccessfully
      .Unsubscribe<&CasualGameManager::InterstitialSuccessfullyShown>(this);
  AdMediationManager::MyAdInterstitialShowFailure.Unsubscribe<&CasualGameManager::InterstitialSuccessfullyShown>(
      this);
  AdMediationManager::MyAdShowingRewarded.Unsubscribe<&CasualGameManager::ShowingRewardedAd>(this);
  AdMediationManager::MyAdRewardedShownSuccessfully.Unsubscribe<&CasualGameManager::ResumeSuccessfullyShown>(this);
  AdMediationManager::MyAdRewardedShowFailure.Unsubscribe<&CasualGameManager::SkipResumeWithVideo>(this);
  AdMediationManager::MyAdRewardedShowSkipped.Unsubscribe<&CasualGameManager::SkipResumeWithVideo>(this);
  // This ends the music loop as well, and OnEnable does not start it again.
  StopAllRoutines();
}

void CasualGameManager::Start() {
  BuildMissionButtons();
  BuildVehicleStore();
  highlightedVehicle = selectedVehicle;
  // Runs before the splash screen is switched on, so the splash is the last thing changed.
  CloseAllCanvases();
  if (menuRoot) menuRoot->SetActive(false);
  if (splashScreen) splashScreen->SetActive(true);
}

void CasualGameManager::ActualStart() {
  if (splashScreen) splashScreen->SetActive(false);
  EnableMainMenu();
  // Consent never asked yet: the dialog opens over the main menu.
  if (!world().prefs().HasKey("GdprAccepted")) GDPRClicked();
  if (musicSource) musicSource->SetVolume(musicVolume);
  if (musicTracks.empty()) {
    Debug::LogWarning("CasualGameManager: musicTracks is empty; the music playlist does not start");
    return;
  }
  // Drawn from the world's own generator, so choosing a track does not advance the seeded
  // sequences.
  musicTrack = world().random().Range(0, static_cast<int>(musicTracks.size()));
  StartRoutine(MusicLoopRoutine(), "MusicLoopRoutine");
}

}  // namespace engine
