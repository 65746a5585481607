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
  ENGINE_COMPONENT(CasualGameManager, videoLoadingIndicator, backgroundCamera, gameCamera, videoCamera,
                   secondaryCamera, accentTextMesh, tintedImage, tintedImage2, vehicleButtonTemplate,
                   vehicleButtonParent, vehicleButtons, lockedVehiclePopup, menuScenery, missionButtons,
                   vehicleModels, startupHiddenObject, musicToggle, sfxToggle, qualityToggle, gdprButton,
                   newVehiclesBadge, sensitivitySlider, musicVolumeSlider, effectsVolumeSlider, versionLabel,
                   messageLabel, fpsLabel, runScoreLabel, highScoreLabel, shieldBar, shieldAnimatorObject,
                   shieldAnimator, pointsLabel, gemsLabel, speedLabel, modeSelectLabel, tutorialSlider,
                   tutorialPanel, tutorialIcon, tintedFrame, levelProgressPanel, levelProgressSlider,
                   levelProgressFill, currentLevelLabel, nextLevelLabel, levelCompletePanel, levelCompleteLabel,
                   newHighScoreBadge, systemMessagePanel, systemMessageLabel, missionScroll,
                   missionButtonTemplate, missionButtonParent, promoVideoPlayer, settingsPanel,
                   resumeOfferCanvas, resumeCountdownImage, mainCanvas, menuPanel, hudPanel, vehicleStorePanel,
                   missionCanvas, extraCanvas, storeCanvas, videoCanvas, videoCloseButton, gameplayRoot,
                   menuRoot, ratePopup, gdprPopup, gdprInfoPanel, adOverlay, exitPopup, infoPopup,
                   gameOverPanel, modeSelectPanel, splashScreen, musicSource, adManager, runSpeedSource_)

 public:
  // ------------------------------------------------------------------ fields
  // In the order the game declares them. Scene objects and components are set by the
  // scene; the rest are tuning values or the state of the game and of the run.

  std::string versionText;
  bool unlockAllVehicles = false;
  int targetFrameRate = 60;
  bool showFps = false;
  bool adsEnabled = true;
  int interstitialInterval = 3;
  int runsSinceInterstitial = 0;
  int adsWatchedCounter = 0;
  int gameLevel = 0;
  bool isInfinite = false;
  int infiniteStage = 0;
  int levelLength = 20;
  int recycleTileId = 0;
  std::vector<std::shared_ptr<Mesh>> backgroundMeshes;
  std::vector<std::shared_ptr<Mesh>> roadDetailMeshes;
  std::vector<std::shared_ptr<Mesh>> staticBarrelMeshes;
  std::vector<std::shared_ptr<Mesh>> rotatingCrateMeshes;
  std::vector<std::shared_ptr<Mesh>> sentinelMeshes;
  std::vector<std::shared_ptr<Mesh>> rotatingBarrelMeshes;
  std::shared_ptr<Mesh> currentBackgroundMesh;
  std::shared_ptr<Mesh> infiniteBackgroundMesh;
  std::shared_ptr<Mesh> currentRoadDetailMesh;
  std::shared_ptr<Mesh> nextRoadDetailMesh;
  Ref<GameObject> videoLoadingIndicator;
  Ref<Camera> backgroundCamera;
  Ref<Camera> gameCamera;
  Ref<Camera> videoCamera;
  Ref<Camera> secondaryCamera;
  std::vector<std::shared_ptr<Material>> fogMaterials;
  std::shared_ptr<Material> redMaterial;
  std::shared_ptr<Material> accentMaterial;
  std::shared_ptr<Material> lockedVehicleMaterial;
  std::shared_ptr<Material> accentMaterial2;
  Ref<TextMesh> accentTextMesh;
  Ref<Image> tintedImage;
  Ref<Image> tintedImage2;
  bool levelChangeEnabled = false;
  float levelChangeInterval = 20.0f;
  int historyLength = 10;
  std::deque<int> tileCountHistory;
  std::deque<int> obstaclesDrawnHistory;
  std::deque<int> backgroundLevelHistory;
  bool resumedRun = false;
  int tilesSinceLevelChange = 0;
  bool gameStarted = false;
  bool tapToStartEnabled = false;
  Ref<GameObject> vehicleButtonTemplate;
  Ref<Transform> vehicleButtonParent;
  std::vector<Ref<GameObject>> vehicleButtons;
  Color selectedFrameColor;
  Color unselectedFrameColor;
  Color progressFillColor;
  Ref<GameObject> lockedVehiclePopup;
  float doubleTapTimer = 0.0f;
  Ref<GameObject> menuScenery;
  int missionIndex = -1;  // -1: no mission, the only value the game ever sets
  int missionLength = 15;
  int missionCount = 50;
  int missionsCompleted = 0;
  std::vector<int> missionStates;                // indexed by mission number 1..50
  std::vector<Ref<GameObject>> missionButtons;  // indexed by mission number 1..50
  int tilesPassed = 0;
  float smoothedFrameTime = 0.0f;
  std::vector<Ref<GameObject>> vehicleModels;
  int selectedVehicle = 0;
  int selectedPlayerTier = 0;
  int highlightedVehicle = 0;
  float baseSpeed = 55.0f;
  int specialObstacleGap = 3;
  int regularObstacleCount = 0;
  float speedUpAmount = 20.0f;
  float slowDownAmount = -20.0f;
  int backgroundLevel = 1;
  int tileCount = 0;
  int obstaclesDrawn = 0;
  float score = 0.0f;
  int infiniteHighScore = 0;
  float maxShields = 3.0f;
  float shields = 0.0f;
  int timesPlayed = 0;
  int timesSaved = 0;
  bool settingsDirty = false;
  bool sfxMuted = false;
  bool musicMuted = false;
  bool hd = true;  // full resolution; false is the lower-resolution mode
  bool gdprAccepted = false;
  bool hasRated = false;
  bool rateRequestPending = false;
  int timesResumed = 0;
  Vector2 nativeResolution;
  Ref<GameObject> startupHiddenObject;
  Ref<Toggle> musicToggle;
  Ref<Toggle> sfxToggle;
  Ref<Toggle> qualityToggle;  // on: the lower-resolution mode
  Ref<GameObject> gdprButton;
  Ref<GameObject> newVehiclesBadge;
  Ref<Slider> sensitivitySlider;
  float turnSensitivity = 0.5f;
  int direction = 1;
  Ref<Slider> musicVolumeSlider;
  float musicVolume = 1.0f;
  Ref<Slider> effectsVolumeSlider;
  float effectsVolume = 1.0f;
  int ownedVehicles = 1;
  int unlockedVehicles = 0;
  Ref<Text> versionLabel;
  Ref<Text> messageLabel;
  Ref<Text> fpsLabel;
  Ref<Text> runScoreLabel;
  Ref<Text> highScoreLabel;
  Ref<Image> shieldBar;
  Ref<GameObject> shieldAnimatorObject;
  Ref<Animator> shieldAnimator;  // taken from shieldAnimatorObject at creation
  std::shared_ptr<AnimationClip> shieldClip;
  Ref<Text> pointsLabel;
  int points = 0;
  Ref<Text> gemsLabel;
  int gems = 0;
  Ref<Text> speedLabel;  // may be absent
  Ref<Text> modeSelectLabel;
  Ref<Slider> tutorialSlider;
  Ref<GameObject> tutorialPanel;
  Ref<GameObject> tutorialIcon;
  bool tutorialActive = false;
  float tutorialValue = 0.0f;
  Ref<GameObject> tintedFrame;
  Ref<GameObject> levelProgressPanel;
  Ref<Slider> levelProgressSlider;
  Ref<Image> levelProgressFill;
  Ref<Text> currentLevelLabel;
  Ref<Text> nextLevelLabel;
  Ref<GameObject> levelCompletePanel;
  Ref<Text> levelCompleteLabel;
  Ref<GameObject> newHighScoreBadge;
  Ref<GameObject> systemMessagePanel;
  Ref<Text> systemMessageLabel;
  std::shared_ptr<Material> backgroundMaterial;
  Ref<ScrollRect> missionScroll;
  Ref<GameObject> missionButtonTemplate;
  Ref<Transform> missionButtonParent;
  Ref<VideoPlayer> promoVideoPlayer;
  Ref<GameObject> settingsPanel;
  Ref<Canvas> resumeOfferCanvas;
  Ref<Image> resumeCountdownImage;
  bool resumedWithVideo = false;
  Ref<Canvas> mainCanvas;
  Ref<GameObject> menuPanel;
  Ref<GameObject> hudPanel;
  Ref<GameObject> vehicleStorePanel;
  Ref<Canvas> missionCanvas;
  Ref<Canvas> extraCanvas;
  Ref<Canvas> storeCanvas;
  Ref<Canvas> videoCanvas;
  Ref<GameObject> videoCloseButton;
  Ref<GameObject> gameplayRoot;
  Ref<GameObject> menuRoot;
  Ref<GameObject> ratePopup;
  Ref<GameObject> gdprPopup;
  Ref<GameObject> gdprInfoPanel;
  Ref<GameObject> adOverlay;
  Ref<GameObject> exitPopup;
  Ref<GameObject> infoPopup;
  Ref<GameObject> gameOverPanel;
  Ref<GameObject> modeSelectPanel;
  // The generators are made anew at creation; these initial values never draw.
  SeededRandom obstacleRandom{0};
  int levelSeed = 0;
  SeededRandom backgroundRandom{0};
  int backgroundSeed = 0;
  int lastObstacle = -1;
  SeededRandom obstacleVariationRandom{0};
  SeededRandom roadVariationRandom{0};
  SeededRandom paletteRandom{0};
  int paletteSize = 20;
  int paletteSeed = 0;
  std::vector<Color> mainPalette;
  std::vector<Color> secondaryPalette;
  std::vector<Color> accentPalette;
  float lastHue = 20.0f;
  Color mainColor;
  Color secondaryColor;
  Color accentColor;
  std::vector<Color> backgroundColors;
  std::shared_ptr<Material> transitionMaterial;
  std::shared_ptr<Material> notOwnedMaterial;
  bool groundShakePending = false;
  float groundShakeAngle = 1.0f;
  float clampedDeltaTime = 0.0f;
  float gameTime = 0.0f;
  bool levelRunning = false;
  Ref<GameObject> splashScreen;
  int musicTrack = 0;
  std::vector<std::shared_ptr<AudioClip>> musicTracks;
  Ref<AudioSource> musicSource;  // taken from the manager's own object at creation
  std::vector<std::shared_ptr<AudioClip>> explosionClips;
  std::vector<std::shared_ptr<AudioClip>> shieldHitClips;
  std::shared_ptr<AudioClip> crashClip;
  std::shared_ptr<AudioClip> engineStartClip;
  std::shared_ptr<AudioClip> levelCompleteClip;
  std::shared_ptr<AudioClip> firstEffectClip;
  float firstEffectVolume = 0.0f;
  std::shared_ptr<AudioClip> secondEffectClip;
  float secondEffectVolume = 0.0f;
  std::shared_ptr<AudioClip> thirdEffectClip;
  float thirdEffectVolume = 0.0f;
  Ref<AdMediationManager> adManager;  // taken from the manager's own object at creation
  bool continueAfterInterstitial = false;

  // ------------------------------------------------------------------ statics
  // The one live manager; null before the first manager is created and after it is gone.
  static CasualGameManager* Instance();

  // Raised only by the manager.
  static inline GameEventHandler GameStart;
  static inline GameEventHandler GameEnd;
  static inline GameEventHandler PlayerModelChanged;

  CasualGameManager() = default;
  CasualGameManager(const CasualGameManager&) = default;
  ~CasualGameManager() override;

  // ------------------------------------------------------------------ engine hooks
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // ------------------------------------------------------------------ operations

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
  Color HueShiftedColor(Color color, float saturation, float brightness, int direction);
  Color InfiniteStageColor(int stage);
  int GetNextColorEnumerator(int index);
  Color SelectNextBackGroundColor(int index);
  void ApplyLevelTheme();
  void ChangeBackColorsGradually(float duration);

  // --- vehicle store (CasualGameManagerStore.cpp)
  void RefreshVehicleGoals();
  void PlayerSelectClicked(int index);
  void ChangeVehicle(int direction);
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
  static void SetInstance(CasualGameManager* manager);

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

  // --- colour theme; fills the three palettes from paletteRandom
  void BuildPalettes();

  // --- vehicle store; one button per vehicle model
  void BuildVehicleStore();

  // --- menus; the 50 mission buttons
  void BuildMissionButtons();
  void RefreshMissionButtons();
  void MissionClicked(int missionNumber);

  // --- resume offer
  void UpdateAdPacing();

  // --- promotional video
  void UseVideoCamera();
  void UseGameCamera();
  bool IsPackageInstalled(std::string packageName);

  // --- consent and rating
  void ShowRatePopUp();

  // ------------------------------------------------------------------ timed routines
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

  // The straight road's controller, found by type on first need.
  Ref<RunSpeedSource> runSpeedSource_;

  // --- run flow state
  static constexpr int kNoRewardedVideo = -1;
  // Advanced by every run begin (each level start and each resume). The crash pause and a
  // late rewarded result act only while their run is still this one and still running:
  // the back key clears levelRunning when it abandons a run.
  int runNumber_ = 0;
  // The run whose accepted offer awaits a rewarded video result.
  int rewardedVideoRun_ = kNoRewardedVideo;
  // tilesPassed / levelLength, clamped to 0..1.
  float CareerProgress() const;
  // Consumes the awaited rewarded result; false when its run was left meanwhile.
  bool TakeRewardedResult();
  void SetListenerVolume(float volume);
  // Logs instead when the scene did not set the object.
  static void SwitchObject(const Ref<GameObject>& object, bool active, const char* what);

  // --- screens and progress state
 public:
  // The maker's privacy page, opened from the consent dialog; a setting of the scene
  // (no address is known to the game itself).
  std::string privacyPolicyUrl;

 private:
  // Quitting or leaving for the background must not lose what is only in the fields.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Values read back from an edited or damaged store, brought into the ranges the game indexes by.
  void BringLoadedProgressIntoRange();
  void StopRoutinesNamed(std::string_view routineName);
  // True when set; a missing scene reference or list is logged once per name, then skipped quietly.
  template <class Reference>
  bool Present(const Reference& reference, std::string_view what) {
    return Provided(static_cast<bool>(reference), what);
  }
  bool Provided(bool present, std::string_view what);
  // The image on an object, or the one at a fixed child path below a control.
  void TintImageOn(const GameObject* object, Color color, std::string_view what);
  void TintChildImage(const Component* control, int firstChild, std::string_view what);
  void TintKeepingAlpha(const Ref<Image>& image, Color color, std::string_view what);
  void WriteFogMaterials();
  Transform* VehiclePreview(int index);
  GameObject* VehicleButton(int index, std::string_view use);

  std::vector<std::string> reportedMissing_;
  RoutineHandle doubleTapRoutine_;
};

}  // namespace engine
