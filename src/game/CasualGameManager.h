#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdMediationManager.h"
#include "game/RunSpeedSource.h"
#include "game/SeededRandom.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/event/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextMesh.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"

namespace engine {

using GameEventHandler = Event;

// The game's hub: the state of the game and of the current run, the seeded sequences
// the road draws from, the colour theme, settings and saved progress, and every menu.
// Other behaviours reach the one live manager through Instance().
class CasualGameManager : public Behaviour {
  ENGINE_COMPONENT(CasualGameManager, Behaviour)

 public:
  // --- notifications, raised only by the manager
  static inline GameEventHandler GameStart;
  static inline GameEventHandler GameEnd;
  static inline GameEventHandler PlayerModelChanged;

  // --- set by the scene, in the order the game declares them
  FIELD(Setting, std::string, versionText);
  FIELD(Setting, bool, unlockAllVehicles) = false;
  FIELD(Setting, int, targetFrameRate) = 60;
  FIELD(Setting, bool, showFps) = false;
  FIELD(Setting, bool, adsEnabled) = true;
  FIELD(Setting, int, interstitialInterval) = 3;
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, backgroundMeshes);
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, roadDetailMeshes);
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, staticBarrelMeshes);
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, rotatingCrateMeshes);
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, sentinelMeshes);
  FIELD(Required, std::vector<std::shared_ptr<Mesh>>, rotatingBarrelMeshes);
  FIELD(Required, std::shared_ptr<Mesh>, infiniteBackgroundMesh);
  FIELD(Required, Ref<GameObject>, videoLoadingIndicator);
  FIELD(Required, Ref<Camera>, backgroundCamera);
  FIELD(Required, Ref<Camera>, gameCamera);
  FIELD(Required, Ref<Camera>, videoCamera);
  FIELD(Required, Ref<Camera>, secondaryCamera);
  FIELD(Required, std::vector<std::shared_ptr<Material>>, fogMaterials);
  FIELD(Required, std::shared_ptr<Material>, redMaterial);
  FIELD(Required, std::shared_ptr<Material>, accentMaterial);
  FIELD(Required, std::shared_ptr<Material>, lockedVehicleMaterial);
  FIELD(Required, std::shared_ptr<Material>, accentMaterial2);
  FIELD(Required, Ref<TextMesh>, accentTextMesh);
  FIELD(Required, Ref<Image>, tintedImage);
  FIELD(Required, Ref<Image>, tintedImage2);
  FIELD(Setting, bool, levelChangeEnabled) = false;
  FIELD(Setting, float, levelChangeInterval) = 20.0f;
  FIELD(Setting, int, historyLength) = 10;
  FIELD(Required, Ref<GameObject>, vehicleButtonTemplate);
  FIELD(Required, Ref<Transform>, vehicleButtonParent);
  FIELD(Setting, Color, selectedFrameColor);
  FIELD(Setting, Color, unselectedFrameColor);
  FIELD(Setting, Color, progressFillColor);
  FIELD(Required, Ref<GameObject>, lockedVehiclePopup);
  FIELD(Required, Ref<GameObject>, menuScenery);
  FIELD(Setting, int, missionIndex) = -1;  // -1: no mission, the only value the game ever sets
  FIELD(Setting, int, missionLength) = 15;
  FIELD(Setting, int, missionCount) = 50;
  FIELD(Required, std::vector<Ref<GameObject>>, vehicleModels);
  FIELD(Setting, float, baseSpeed) = 55.0f;
  FIELD(Setting, int, specialObstacleGap) = 3;
  FIELD(Setting, float, speedUpAmount) = 20.0f;
  FIELD(Setting, float, slowDownAmount) = -20.0f;
  FIELD(Setting, float, maxShields) = 3.0f;
  FIELD(Required, Ref<GameObject>, startupHiddenObject);
  FIELD(Required, Ref<Toggle>, musicToggle);
  FIELD(Required, Ref<Toggle>, sfxToggle);
  FIELD(Required, Ref<Toggle>, qualityToggle);  // on: the lower-resolution mode
  FIELD(Required, Ref<GameObject>, gdprButton);
  FIELD(Required, Ref<GameObject>, newVehiclesBadge);
  FIELD(Required, Ref<Slider>, sensitivitySlider);
  FIELD(Setting, int, direction) = 1;
  FIELD(Required, Ref<Slider>, musicVolumeSlider);
  FIELD(Required, Ref<Slider>, effectsVolumeSlider);
  FIELD(Required, Ref<Text>, versionLabel);
  FIELD(Required, Ref<Text>, messageLabel);
  FIELD(Required, Ref<Text>, fpsLabel);
  FIELD(Required, Ref<Text>, runScoreLabel);
  FIELD(Required, Ref<Text>, highScoreLabel);
  FIELD(Required, Ref<Image>, shieldBar);
  FIELD(Required, Ref<GameObject>, shieldAnimatorObject);
  FIELD(Required, Ref<Text>, pointsLabel);
  FIELD(Required, Ref<Text>, gemsLabel);
  FIELD(Optional, Ref<Text>, speedLabel);  // may be absent
  FIELD(Required, Ref<Text>, modeSelectLabel);
  FIELD(Required, Ref<Slider>, tutorialSlider);
  FIELD(Required, Ref<GameObject>, tutorialPanel);
  FIELD(Required, Ref<GameObject>, tutorialIcon);
  FIELD(Required, Ref<GameObject>, tintedFrame);
  FIELD(Required, Ref<GameObject>, levelProgressPanel);
  FIELD(Required, Ref<Slider>, levelProgressSlider);
  FIELD(Required, Ref<Image>, levelProgressFill);
  FIELD(Required, Ref<Text>, currentLevelLabel);
  FIELD(Required, Ref<Text>, nextLevelLabel);
  FIELD(Required, Ref<GameObject>, levelCompletePanel);
  FIELD(Required, Ref<Text>, levelCompleteLabel);
  FIELD(Required, Ref<GameObject>, newHighScoreBadge);
  FIELD(Required, Ref<GameObject>, systemMessagePanel);
  FIELD(Required, Ref<Text>, systemMessageLabel);
  FIELD(Required, std::shared_ptr<Material>, backgroundMaterial);
  FIELD(Required, Ref<ScrollRect>, missionScroll);
  FIELD(Required, Ref<GameObject>, missionButtonTemplate);
  FIELD(Required, Ref<Transform>, missionButtonParent);
  FIELD(Required, Ref<VideoPlayer>, promoVideoPlayer);
  FIELD(Required, Ref<GameObject>, settingsPanel);
  FIELD(Required, Ref<Canvas>, resumeOfferCanvas);
  FIELD(Required, Ref<Image>, resumeCountdownImage);
  FIELD(Required, Ref<Canvas>, mainCanvas);
  FIELD(Required, Ref<GameObject>, menuPanel);
  FIELD(Required, Ref<GameObject>, hudPanel);
  FIELD(Required, Ref<GameObject>, vehicleStorePanel);
  FIELD(Required, Ref<Canvas>, missionCanvas);
  FIELD(Required, Ref<Canvas>, extraCanvas);
  FIELD(Required, Ref<Canvas>, storeCanvas);
  FIELD(Required, Ref<Canvas>, videoCanvas);
  FIELD(Required, Ref<GameObject>, videoCloseButton);
  FIELD(Required, Ref<GameObject>, gameplayRoot);
  FIELD(Required, Ref<GameObject>, menuRoot);
  FIELD(Required, Ref<GameObject>, ratePopup);
  FIELD(Required, Ref<GameObject>, gdprPopup);
  FIELD(Required, Ref<GameObject>, gdprInfoPanel);
  FIELD(Required, Ref<GameObject>, adOverlay);
  FIELD(Required, Ref<GameObject>, exitPopup);
  FIELD(Required, Ref<GameObject>, infoPopup);
  FIELD(Required, Ref<GameObject>, gameOverPanel);
  FIELD(Required, Ref<GameObject>, modeSelectPanel);
  FIELD(Setting, int, paletteSize) = 20;
  FIELD(Setting, int, paletteSeed) = 0;
  FIELD(Setting, std::vector<Color>, backgroundColors);
  FIELD(Required, std::shared_ptr<Material>, transitionMaterial);
  FIELD(Required, std::shared_ptr<Material>, notOwnedMaterial);
  FIELD(Required, Ref<GameObject>, splashScreen);
  FIELD(Required, std::vector<std::shared_ptr<AudioClip>>, musicTracks);
  FIELD(Required, std::vector<std::shared_ptr<AudioClip>>, shieldHitClips);
  FIELD(Required, std::shared_ptr<AudioClip>, crashClip);
  FIELD(Required, std::shared_ptr<AudioClip>, engineStartClip);
  FIELD(Required, std::shared_ptr<AudioClip>, levelCompleteClip);
  FIELD(Required, std::shared_ptr<AudioClip>, firstEffectClip);
  FIELD(Setting, float, firstEffectVolume) = 0.0f;
  FIELD(Required, std::shared_ptr<AudioClip>, secondEffectClip);
  FIELD(Setting, float, secondEffectVolume) = 0.0f;
  FIELD(Required, std::shared_ptr<AudioClip>, thirdEffectClip);
  FIELD(Setting, float, thirdEffectVolume) = 0.0f;
  // The maker's privacy page, opened from the consent dialog; a setting of the scene
  // (no address is known to the game itself).
  FIELD(Setting, std::string, privacyPolicyUrl);

  // --- state of the game and of the run, in the order the game declares them
  FIELD(State, int, runsSinceInterstitial) = 0;
  FIELD(State, int, adsWatchedCounter) = 0;
  FIELD(State, int, gameLevel) = 0;
  FIELD(State, bool, isInfinite) = false;
  FIELD(State, int, infiniteStage) = 0;
  FIELD(State, int, levelLength) = 20;
  FIELD(State, int, recycleTileId) = 0;
  FIELD(State, std::shared_ptr<Mesh>, currentBackgroundMesh);
  FIELD(State, std::shared_ptr<Mesh>, currentRoadDetailMesh);
  FIELD(State, std::shared_ptr<Mesh>, nextRoadDetailMesh);
  FIELD(State, std::deque<int>, tileCountHistory);
  FIELD(State, std::deque<int>, obstaclesDrawnHistory);
  FIELD(State, std::deque<int>, backgroundLevelHistory);
  FIELD(State, bool, resumedRun) = false;
  FIELD(State, int, tilesSinceLevelChange) = 0;
  FIELD(State, bool, gameStarted) = false;
  FIELD(State, bool, tapToStartEnabled) = false;
  FIELD(State, std::vector<Ref<GameObject>>, vehicleButtons);
  FIELD(State, float, doubleTapTimer) = 0.0f;
  FIELD(State, int, missionsCompleted) = 0;
  FIELD(State, std::vector<int>, missionStates);                // indexed by mission number 1..50
  FIELD(State, std::vector<Ref<GameObject>>, missionButtons);  // indexed by mission number 1..50
  FIELD(State, int, tilesPassed) = 0;
  FIELD(State, float, smoothedFrameTime) = 0.0f;
  FIELD(State, int, selectedVehicle) = 0;
  FIELD(State, int, selectedPlayerTier) = 0;
  FIELD(State, int, highlightedVehicle) = 0;
  FIELD(State, int, regularObstacleCount) = 0;
  FIELD(State, int, backgroundLevel) = 1;
  FIELD(State, int, tileCount) = 0;
  FIELD(State, int, obstaclesDrawn) = 0;
  FIELD(State, float, score) = 0.0f;
  FIELD(State, int, infiniteHighScore) = 0;
  FIELD(State, float, shields) = 0.0f;
  FIELD(State, int, timesPlayed) = 0;
  FIELD(State, int, timesSaved) = 0;
  FIELD(State, bool, settingsDirty) = false;
  FIELD(State, bool, sfxMuted) = false;
  FIELD(State, bool, musicMuted) = false;
  FIELD(State, bool, hd) = true;  // full resolution; false is the lower-resolution mode
  FIELD(State, bool, gdprAccepted) = false;
  FIELD(State, bool, hasRated) = false;
  FIELD(State, bool, rateRequestPending) = false;
  FIELD(State, int, timesResumed) = 0;
  FIELD(State, Vector2, nativeResolution);
  FIELD(State, float, turnSensitivity) = 0.5f;
  FIELD(State, float, musicVolume) = 1.0f;
  FIELD(State, float, effectsVolume) = 1.0f;
  FIELD(State, int, ownedVehicles) = 1;
  FIELD(State, int, unlockedVehicles) = 0;
  FIELD(State, Ref<Animator>, shieldAnimator);  // taken from shieldAnimatorObject at creation
  FIELD(Required, std::shared_ptr<AnimationClip>, shieldClip);
  FIELD(State, int, points) = 0;
  FIELD(State, int, gems) = 0;
  FIELD(State, bool, tutorialActive) = false;
  FIELD(State, float, tutorialValue) = 0.0f;
  FIELD(State, bool, resumedWithVideo) = false;
  // The generators are made anew at creation; these initial values never draw.
  FIELD(State, SeededRandom, obstacleRandom){0};
  FIELD(State, int, levelSeed) = 0;
  FIELD(State, SeededRandom, backgroundRandom){0};
  FIELD(State, int, backgroundSeed) = 0;
  FIELD(State, int, lastObstacle) = -1;
  FIELD(State, SeededRandom, obstacleVariationRandom){0};
  FIELD(State, SeededRandom, roadVariationRandom){0};
  FIELD(State, SeededRandom, paletteRandom){0};
  FIELD(State, std::vector<Color>, mainPalette);
  FIELD(State, std::vector<Color>, secondaryPalette);
  FIELD(State, std::vector<Color>, accentPalette);
  FIELD(State, float, lastHue) = 20.0f;
  FIELD(State, Color, mainColor);
  FIELD(State, Color, secondaryColor);
  FIELD(State, Color, accentColor);
  FIELD(State, bool, groundShakePending) = false;
  FIELD(State, float, groundShakeAngle) = 1.0f;
  FIELD(State, float, clampedDeltaTime) = 0.0f;
  FIELD(State, float, gameTime) = 0.0f;
  FIELD(State, bool, levelRunning) = false;
  FIELD(State, int, musicTrack) = 0;
  FIELD(State, Ref<AudioSource>, musicSource);  // taken from the manager's own object at creation
  FIELD(Required, std::vector<std::shared_ptr<AudioClip>>, explosionClips);
  FIELD(State, Ref<AdMediationManager>, adManager);  // taken from the manager's own object at creation
  FIELD(State, bool, continueAfterInterstitial) = false;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // --- operations
  CasualGameManager() = default;
  CasualGameManager(const CasualGameManager&) = default;
  ~CasualGameManager() override;
  // The one live manager; null before the first manager is created and after it is gone.
  static CasualGameManager* Instance();

  // --- start-up (CasualGameManager.cpp)
  // Leaves the splash screen; called once by the intro.
  void ActualStart();
  // --- frame (CasualGameManagerFrame.cpp)
  void StopTutorial();
  void UpdateScoreText();
  // --- seeded sequences (CasualGameManagerRandom.cpp); each from min up to but not including max
  // Never returns the previous result of any caller.
  int GetObstacle(int min, int max);
  // Counts the tile and steps the background level every levelChangeInterval tiles.
  int GetBackground(int min, int max);
  int GetObstacleVariation(int min, int max);
  int GetRoadVariation(int min, int max);
  void syncRandoms(int backgroundDraws, int obstacleDraws);
  void updateQueues();
  void ResetQueues();
  // Fold a level or stage number into an index of backgroundMeshes / roadDetailMeshes.
  int GetChosenBackground(int index);
  int GetChosenRoadDetail(int index);
  // --- level start (CasualGameManagerLevel.cpp)
  void StartNewLevel();
  void StartInfiniteLevel();
  void RetryLevelOrInfinite();
  void StartNextLevel();
  // Also the second half of a resume.
  void BeginRun();
  void StartEndless();
  void LevelUp();
  void LevelDown();
  void CheckLevelChangeToggle(bool value);
  void Kill();
  // --- run progress, crash and end of run (CasualGameManagerRun.cpp)
  void LevelProgressUpdate();
  void UpdatePoints();
  void GemCollect();
  void ObstaclePass();
  void ShakeGround(float angle);
  // Spends a shield charge; false when none was left.
  bool LetShieldTakeTheHit();
  void UpdateShield();
  void LevelCompleted();
  void NextLevelClicked();
  void Crashed();
  void InfiniteLevelCrashInfo();
  void EndLevel(bool toMenu);
  // --- colour theme (CasualGameManagerTheme.cpp)
  Color RandomDistinctHueColor(float saturation, float brightness);
  Color HueShiftedColor(Color color, float saturation, float brightness, int hueDirection);
  Color InfiniteStageColor(int stage);
  int GetNextColorEnumerator(int index);
  Color SelectNextBackGroundColor(int index);
  void ApplyLevelTheme();
  void ChangeBackColorsGradually(float duration);
  // --- vehicle store (CasualGameManagerStore.cpp)
  void RefreshVehicleGoals();
  void PlayerSelectClicked(int index);
  void ChangeVehicle(int step);
  void ResetSelectedVehicle();
  void SelectVehicle();
  void VehicleCanvas();
  void StoreCanvas();
  void UpdateNewVehiclesBadge();
  // --- saved progress and settings (CasualGameManagerProgress.cpp)
  void LoadProgress();
  void SaveProgress();
  void RefreshSettingsUI();
  void SetDefaultQualityForScreen();
  void SfxMutedClicked(bool muted);
  void MusicMutedClicked(bool muted);
  void HDClicked(bool reduced);
  void ChangeMusicVolume();
  void ChangeEffectsVolume();
  void ChangeSensitivity();
  void ResetSensitivity();
  void ResetGame();
  // Each value followed by a comma, the last one included.
  static std::string PrintValues(const std::vector<int>& values);
  // --- menus and popups (CasualGameManagerMenus.cpp)
  void CloseAllCanvases();
  void EnableMainMenu();
  void MenuCanvas();
  void GameCanvas();
  void SettingsScreen();
  void SelectGameTypeCanvas();
  void MissionCanvas();
  void InfoClicked();
  void CloseInfoPopup();
  void ShowSystemMessaging(std::string message);
  void HideSystemMessaging();
  void ReOpenSystemMessaging();
  void CloseExitPopUp();
  void MessagePlayer(std::string text, float duration);
  void QuitGame();
  // --- resume offer and advertising hooks (CasualGameManagerResume.cpp)
  void EnableVideoResumePopup();
  void ResumeWithVideo();
  void SkipResumeWithVideo();
  void ResumeNotSuccessfull();
  void ResumeSuccessfullyShown();
  void ResumeLevel();
  void ShowInterstitial(bool continueAfter);
  void InterstitialSuccessfullyShown();
  void ShowingInterstitialAd();
  void ShowingRewardedAd();
  // --- promotional video (CasualGameManagerVideo.cpp)
  void VideoCanvas();
  void TellmarkVideoClicked();
  // --- consent dialog and rating prompt (CasualGameManagerConsent.cpp)
  void GDPRClicked();
  void GdprShowMoreInfo();
  void UpdateGDPR(bool accepted);
  void OpenPrivacyPolicy();
  void RateGame();
  void CloseRatePopUp();

 private:
  static constexpr int kNoRewardedVideo = -1;
  static void SetInstance(CasualGameManager* manager);

  // Quitting or leaving for the background must not lose what is only in the fields.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // --- start-up
  void MakeGenerators();
  void TakeSceneLists();

  // --- frame
  void ShowFrameRate(float frameTime);
  void ShowTutorialOrScore();
  void ShowRunSpeed();
  void HandleBackKey();

  // --- seeded sequences
  int NextDifferentObstacle(int previous, int min, int max);
  int FoldIndex(int index, int count, const char* listName) const;

  // --- level start
  void UpdateLevelLength();
  void ShowTapToStart();

  // --- run progress
  void ContinueToNextLevel();
  // tilesPassed / levelLength, clamped to 0..1.
  float CareerProgress() const;

  // --- colour theme; fills the three palettes from paletteRandom
  void BuildPalettes();
  // The image on an object, or the one at a fixed child path below a control.
  void TintImageOn(const GameObject* object, Color color, std::string_view what);
  void TintChildImage(const Component* control, int firstChild, std::string_view what);
  void TintKeepingAlpha(const Ref<Image>& image, Color color, std::string_view what);
  void WriteFogMaterials();

  // --- vehicle store; one button per vehicle model
  void BuildVehicleStore();
  Transform* VehiclePreview(int index);
  GameObject* VehicleButton(int index, std::string_view use);

  // --- saved progress
  // Values read back from an edited or damaged store, brought into the ranges the game indexes by.
  void BringLoadedProgressIntoRange();
  // Writes keys 1 to 3 and 5 to 17 from the fields; with `keepDefaultsAbsent`, a key the
  // store lacks stays absent while its field holds the key's default. Returns the keys written.
  int WriteProgressKeys(bool keepDefaultsAbsent);
  // The save at a pause or at quit. After ResetGame, until the game saves again, it writes
  // only what something has set since, so a reset game starts like a first start.
  void SaveProgressOnLeaving();

  // --- menus; the 50 mission buttons
  void BuildMissionButtons();
  void RefreshMissionButtons();
  void MissionClicked(int missionNumber);

  // --- resume offer
  void UpdateAdPacing();
  // Consumes the awaited rewarded result; false when its run was left meanwhile.
  bool TakeRewardedResult();
  void SetListenerVolume(float volume);

  // --- promotional video
  void UseVideoCamera();
  void UseGameCamera();
  bool IsPackageInstalled(std::string packageName);

  // --- consent and rating
  void ShowRatePopUp();

  // --- shared helpers
  // Logs instead when the scene did not set the object.
  static void SwitchObject(const Ref<GameObject>& object, bool active, const char* what);
  void StopRoutinesNamed(std::string_view routineName);
  // True when set; a missing scene reference or list is logged once per name, then skipped quietly.
  template <class Reference>
  bool Present(const Reference& reference, std::string_view what) {
    return Provided(static_cast<bool>(reference), what);
  }
  bool Provided(bool present, std::string_view what);

  // The straight road's controller, found by type on first need.
  FIELD(State, Ref<RunSpeedSource>, runSpeedSource_);
  // Advanced by every run begin (each level start and each resume). The crash pause and a
  // late rewarded result act only while their run is still this one and still running:
  // the back key clears levelRunning when it abandons a run.
  FIELD(State, int, runNumber_) = 0;
  // The run whose accepted offer awaits a rewarded video result.
  FIELD(State, int, rewardedVideoRun_) = kNoRewardedVideo;
  FIELD(State, std::vector<std::string>, reportedMissing_);
  FIELD(State, RoutineHandle, doubleTapRoutine_);
  // Set by ResetGame, cleared by SaveProgress: the store holds only what was set since the reset.
  FIELD(State, bool, resetSinceSave_) = false;

  // --- timed routines
  Routine EnableTapToStartRoutine();
  Routine InfiniteLockedMessageRoutine();
  Routine EndAfterCrashRoutine();
  Routine ReturnToMenuRoutine();
  Routine FadeLevelColorRoutine(Color fromColor, Color toColor, float duration);
  Routine ChangeBackColorsRoutine(float duration);
  Routine DoubleTapWindowRoutine();
  Routine SpinVehiclePreviewRoutine();
  Routine MusicLoopRoutine();
  Routine ShowMessageRoutine(std::string text, float duration);
  Routine ResumeCountdownRoutine(int steps);
  Routine ShowBannerDelayedRoutine();
  Routine WaitVideoPreparedRoutine();
  Routine DelayVideoCloseRoutine();
};

}  // namespace engine
