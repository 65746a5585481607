/*
 * Builds the manager's user interface in code and stores each part in the field of the manager
 * that refers to it. Taps travel from a button's listener to a handler of the manager through a
 * weak reference, and a few listeners only hide a popup. The main canvas holds the menu, run and
 * popup panels, which are switched by their objects' active state, while the side screens are
 * separate root canvases switched by enabling the Canvas. The order of building matters: the
 * settings controls need the settings panel, and child positions in the controls and templates are
 * part of the contract with the code that reads them. The buttons a scripted player needs are also
 * returned to the caller.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/CasualGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"
#include "platform/world/World.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/manager/ManagerPieces.h"

namespace engine {

namespace {

// The whole layout screen, used both for the popups' backdrops and for the backgrounds of the side
// canvases, so that a tap anywhere on the screen meets an image.
constexpr Rect kFullScreen{0.0f, 0.0f, 1080.0f, 1920.0f};

// Whether the store shows the vehicle as unlocked: by the store's own rule, its button's
// progress fill (child 1) is full.
bool ShowsUnlocked(const CasualGameManager& manager, int vehicle) {
  // An index outside the button list counts as locked, which also covers a store whose buttons
  // have not been created: the list is then empty and even vehicle 0 gives false.
  if (vehicle < 0 || vehicle >= static_cast<int>(manager.vehicleButtons.size())) return false;
  // Each step down to the image may come up empty, and an empty step makes the next one empty too,
  // so a button with fewer than two children ends as locked instead of reading a child that does
  // not exist.
  const GameObject* button = manager.vehicleButtons[static_cast<std::size_t>(vehicle)].get();
  const Transform* fill = button && button->transform()->childCount() > 1 ? button->transform()->GetChild(1) : nullptr;
  const Image* image = fill ? fill->gameObject()->GetComponent<Image>() : nullptr;
  // The comparison is exact: a fill of 0.99 is still locked. Whatever sets the fill must therefore
  // write 1.0 itself for a goal that is met, not a value that rounds close to it.
  return image && image->fillAmount() == 1.0f;
}

// Builds the screens; rectangles are in pixels of the 1080 x 1920 layout screen.
class ScreenBuilder {
 public:
  // Nothing is created here; the constructor only keeps what it was given, and the world changes
  // when Build runs. Build is meant to run once per builder, since a second run would create every
  // object again and repoint the manager at the new ones.
  ScreenBuilder(World& world, CasualGameManager& manager, GameObject* templates, const ScreenOptions& options)
      : world_(world), manager_(manager), templates_(templates), options_(options) {}

  // In this order: the controls go onto the settings panel, the templates are laid last.
  GameSceneButtons Build() {
    // Must come first, because BuildControls takes its parent from the manager's settingsPanel,
    // which is set in BuildPopups during this call. The templates depend on neither of the other
    // two steps.
    BuildInterface();
    BuildControls();
    BuildTemplates();
    return buttons_;
  }

 private:
  // With a null parent the object becomes a root of the world, which is how the canvases are made.
  // Objects start active unless the caller says otherwise.
  GameObject* Object(const std::string& name, GameObject* parent, bool active = true) {
    return MakeObject(world_, name, parent, active);
  }
  template <class T>
  static T* With(GameObject* object) {
    // Returns the new component, so a caller can add it and set a field in one expression. It adds
    // without looking for an existing one, so calling it twice for a type asks for two components.
    return object->AddComponent<T>();
  }
  // A panel or popup; a popup's backdrop covers the screen so nothing under it takes taps.
  GameObject* Panel(const std::string& name, GameObject* parent, bool active, bool backdrop) {
    GameObject* panel = Object(name, parent, active);
    // Without a backdrop the panel has no image of its own, so only its children can take a tap.
    // The run display and the tutorial are made that way and leave the rest of the screen open to
    // whatever lies below.
    if (backdrop) With<Image>(panel)->screenRect = kFullScreen;
    return panel;
  }
  Text* Label(const std::string& name, GameObject* parent, Rect rect, const std::string& text = "") {
    Text* label = With<Text>(Object(name, parent));
    label->screenRect = rect;
    // Labels lie over buttons in places; they must not swallow the taps.
    label->raycastTarget = false;
    label->text = text;
    return label;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Rect rect, std::function<void()> onClick) {
    GameObject* object = Object(name, parent);
    // The image carries the rectangle in which the button is tapped, so unlike the decorative
    // images here its raycastTarget must stay on.
    With<Image>(object)->screenRect = rect;
    Button* button = With<Button>(object);
    // An empty function is not registered, since calling an empty std::function throws. Such a
    // button can still be tapped but does nothing.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
  }
  // The rectangle of row `row` of a panel's centred button column.
  static Rect Row(int row) { return Rect(290.0f, 1500.0f - 180.0f * static_cast<float>(row), 500.0f, 150.0f); }
  // A handler of the manager, called only while the manager is alive.
  std::function<void()> Call(void (CasualGameManager::*handler)()) {
    // A listener can outlive the manager, so it holds a Ref and tests it at each tap; a captured
    // raw pointer or `this` would dangle. The builder itself is gone by the time of the first tap,
    // so nothing of it may be captured.
    Ref<CasualGameManager> manager = &manager_;
    return [manager, handler] {
      if (manager) (manager.get()->*handler)();
    };
  }

  void BuildInterface();
  void BuildMenuScreens(GameObject* canvas);
  void BuildRunScreens(GameObject* canvas);
  void BuildPopups(GameObject* canvas);
  void BuildSideCanvases();
  void BuildControls();
  void BuildTemplates();

  World& world_;
  CasualGameManager& manager_;
  GameObject* templates_;
  // A reference, not a copy: the options must live as long as the builder. BuildScreens meets this
  // by making the builder and running it within one expression.
  const ScreenOptions& options_;
  // Filled piece by piece by the build methods and copied out at the end of Build. Only controls
  // that a caller needs to tap have an entry; others, such as the missions and retry buttons, are
  // reachable only as objects in the world.
  GameSceneButtons buttons_;
};

void ScreenBuilder::BuildInterface() {
  CasualGameManager& m = manager_;
  GameObject* canvas = Object("MainCanvas", nullptr);
  // The main canvas is left enabled, unlike the side canvases, so its active panels show as soon
  // as the scene is loaded.
  m.mainCanvas = With<Canvas>(canvas);
  m.versionLabel = Label("Version", canvas, Rect(20.0f, 20.0f, 300.0f, 40.0f));
  m.messageLabel = Label("Message", canvas, Rect(140.0f, 1100.0f, 800.0f, 120.0f));
  m.fpsLabel = Label("Fps", canvas, Rect(960.0f, 1860.0f, 100.0f, 40.0f));

  // The panels are created from the bottom up: menu, run screens, then popups, with the
  // advertising overlay as the last child of the canvas. A new panel that must cover others
  // belongs after them.
  BuildMenuScreens(canvas);
  BuildRunScreens(canvas);
  BuildPopups(canvas);
  BuildSideCanvases();
}

void ScreenBuilder::BuildMenuScreens(GameObject* canvas) {
  CasualGameManager& m = manager_;
  
  GameObject* menu = Panel("MenuPanel", canvas, true, false);
  m.menuPanel = menu;
  m.highScoreLabel = Label("HighScore", menu, Rect(340.0f, 1650.0f, 400.0f, 80.0f));
  // Row(0) starts at y 1500 and each further row 180 lower, so with a height of 150 there are 30
  // pixels between buttons. The centre of this one, where the scripted player taps, is (540,
  // 1575).
  buttons_.play = MakeButton("PlayButton", menu, Row(0), Call(&CasualGameManager::SelectGameTypeCanvas));
  buttons_.vehicles = MakeButton("VehiclesButton", menu, Row(1), Call(&CasualGameManager::VehicleCanvas));
  buttons_.settings = MakeButton("SettingsButton", menu, Row(2), Call(&CasualGameManager::SettingsScreen));
  MakeButton("MissionsButton", menu, Row(3), Call(&CasualGameManager::MissionCanvas));
  MakeButton("StoreButton", menu, Row(4), Call(&CasualGameManager::StoreCanvas));
  MakeButton("InfoButton", menu, Rect(40.0f, 1780.0f, 120.0f, 120.0f), Call(&CasualGameManager::InfoClicked));
  // The consent control in the menu; its first image takes the accent colour.
  Button* gdpr = MakeButton("GdprButton", menu, Rect(920.0f, 1780.0f, 120.0f, 120.0f),
                            Call(&CasualGameManager::GDPRClicked));
  m.gdprButton = gdpr->gameObject();
  // The badge is a child of the vehicles button and lies over it, so its image must let taps
  // through or it would take some of those meant for the button.
  GameObject* badge = Object("NewVehiclesBadge", buttons_.vehicles->gameObject());
  With<Image>(badge)->raycastTarget = false;
  Label("Count", badge, Rect(740.0f, 1280.0f, 60.0f, 60.0f));
  m.newVehiclesBadge = badge;
  GameObject* frame = Object("TintedFrame", menu);
  With<Image>(frame)->raycastTarget = false;
  m.tintedFrame = frame;
  // These images are given no rectangle and take no taps; they are here as targets for the
  // manager's tinting and must not get in the way of the menu buttons.
  m.tintedImage = With<Image>(Object("TintedImage", menu));
  m.tintedImage->raycastTarget = false;
  m.tintedImage2 = With<Image>(Object("TintedImage2", menu));
  m.tintedImage2->raycastTarget = false;

  // The mode choice puts its career button in the same row, and so in the same rectangle, as the
  // play button of the menu. Its backdrop keeps a tap from reaching the menu below if both are
  // active.
  GameObject* mode = Panel("ModeSelectPanel", canvas, false, true);
  m.modeSelectPanel = mode;
  m.modeSelectLabel = Label("ModeSelectLabel", mode, Rect(240.0f, 1600.0f, 600.0f, 160.0f));
  buttons_.career = MakeButton("CareerButton", mode, Row(0), Call(&CasualGameManager::StartNewLevel));
  buttons_.infinite = MakeButton("InfiniteButton", mode, Row(1), Call(&CasualGameManager::StartInfiniteLevel));
  MakeButton("ModeBackButton", mode, Row(3), Call(&CasualGameManager::EnableMainMenu));

  GameObject* store = Panel("VehicleStorePanel", canvas, false, true);
  m.vehicleStorePanel = store;
  // The list starts empty: the vehicle buttons are children to be added at run time, and the store
  // showcase also takes its centre from this transform's position.
  m.vehicleButtonParent = Object("VehicleButtons", store)->transform();
  buttons_.selectVehicle = MakeButton("SelectVehicleButton", store, Row(4), Call(&CasualGameManager::SelectVehicle));
  // Captured by value in the store's listeners below, each of which has its own test for a manager
  // that is gone.
  Ref<CasualGameManager> manager = &manager_;
  // The arrows step on past every vehicle whose goal is unmet, so the store never holds a
  // locked vehicle that its select button or a save would keep.
  auto stepToUnlocked = [manager](int direction) {
    if (!manager) return;
    // Vehicle 0 is always free: one round at most.
    for (std::size_t i = 0; i < manager->vehicleModels.size(); ++i) {
      // The check that follows reads selectedVehicle, so ChangeVehicle has to update it before
      // returning. If the vehicle it lands on is locked, the loop steps on in the same direction.
      // With five models it takes at most five steps, and with no models it takes none.
      manager->ChangeVehicle(direction);
      if (ShowsUnlocked(*manager, manager->selectedVehicle)) return;
    }
  };
  buttons_.nextVehicle = MakeButton("NextVehicleButton", store, Rect(840.0f, 600.0f, 200.0f, 150.0f),
                                    [stepToUnlocked] { stepToUnlocked(1); });
  buttons_.previousVehicle = MakeButton("PreviousVehicleButton", store, Rect(40.0f, 600.0f, 200.0f, 150.0f),
                                        [stepToUnlocked] { stepToUnlocked(-1); });
  MakeButton("StoreBackButton", store, Row(5), [manager] {
    if (!manager) return;
    // Leaving by this button first resets the selected vehicle and only then opens the menu, so
    // the menu never comes up with a vehicle that was merely looked at. The select button goes
    // through SelectVehicle instead.
    manager->ResetSelectedVehicle();
    manager->EnableMainMenu();
  });

  GameObject* locked = Panel("LockedVehiclePopup", canvas, false, true);
  m.lockedVehiclePopup = locked;
  Label("Goal", locked, Rect(190.0f, 1000.0f, 700.0f, 400.0f));
  // The popup is closed by the button itself without a call to the manager, so the store
  // underneath stays as it was. The Ref covers the case of the popup being destroyed before the
  // listener runs.
  Ref<GameObject> lockedRef = locked;
  MakeButton("LockedOkButton", locked, Row(4), [lockedRef] {
    if (lockedRef) lockedRef->SetActive(false);
  });
}

void ScreenBuilder::BuildRunScreens(GameObject* canvas) {
  CasualGameManager& m = manager_;
  
  GameObject* hud = Panel("HudPanel", canvas, false, false);
  m.hudPanel = hud;
  m.runScoreLabel = Label("RunScore", hud, Rect(390.0f, 1780.0f, 300.0f, 100.0f));
  m.pointsLabel = Label("Points", hud, Rect(40.0f, 1700.0f, 200.0f, 60.0f), "0");
  m.gemsLabel = Label("Gems", hud, Rect(840.0f, 1700.0f, 200.0f, 60.0f), "0");
  m.speedLabel = Label("Speed", hud, Rect(840.0f, 40.0f, 200.0f, 60.0f));
  m.shieldBar = With<Image>(Object("ShieldBar", hud));
  m.shieldBar->screenRect = Rect(40.0f, 1800.0f, 300.0f, 40.0f);
  m.shieldBar->raycastTarget = false;
  // The icon is made by the shared function, not inline, because it can also be built under
  // another parent without the rest of the screens.
  BuildShieldIcon(world_, hud, m, options_.shieldIdleSeconds);

  // Active from the start, unlike the other run panels, and without a backdrop so that the buttons
  // of the menu stay within reach.
  GameObject* progress = Panel("LevelProgressPanel", canvas, true, false);
  m.levelProgressPanel = progress;
  GameObject* bar = Object("LevelProgress", progress);
  m.levelProgressSlider = With<Slider>(bar);
  m.levelProgressFill = With<Image>(Object("Fill", bar));
  m.levelProgressFill->raycastTarget = false;
  m.currentLevelLabel = Label("CurrentLevel", progress, Rect(140.0f, 1600.0f, 100.0f, 60.0f));
  m.nextLevelLabel = Label("NextLevel", progress, Rect(840.0f, 1600.0f, 100.0f, 60.0f));

  GameObject* tutorial = Panel("TutorialPanel", canvas, false, false);
  m.tutorialPanel = tutorial;
  GameObject* hintSlider = Object("TutorialSlider", tutorial);
  m.tutorialSlider = With<Slider>(hintSlider);
  // The slider runs from 0 to 10, so whoever moves the tutorial hint has to give positions on that
  // scale and not fractions of 1.
  m.tutorialSlider->minValue = 0.0f;
  m.tutorialSlider->maxValue = 10.0f;
  m.tutorialIcon = Object("TutorialIcon", tutorial);

  GameObject* complete = Panel("LevelCompletePanel", canvas, false, true);
  m.levelCompletePanel = complete;
  m.levelCompleteLabel = Label("LevelCompleteLabel", complete, Rect(190.0f, 1300.0f, 700.0f, 160.0f));
  buttons_.nextLevel = MakeButton("NextLevelButton", complete, Row(2), Call(&CasualGameManager::NextLevelClicked));
  MakeButton("CompleteMenuButton", complete, Row(3), Call(&CasualGameManager::EnableMainMenu));

  GameObject* gameOver = Panel("GameOverPanel", canvas, false, true);
  m.gameOverPanel = gameOver;
  Label("GameOverLabel", gameOver, Rect(190.0f, 1300.0f, 700.0f, 160.0f), "Game Over");
  // Inactive inside an inactive panel: opening the game-over panel alone does not show it. The
  // manager has to switch the badge on as well, and off again before a run that sets no record.
  m.newHighScoreBadge = Object("NewHighScore", gameOver, false);
  Label("NewHighScoreLabel", m.newHighScoreBadge.get(), Rect(290.0f, 1500.0f, 500.0f, 80.0f), "New high score!");
  MakeButton("RetryButton", gameOver, Row(2), Call(&CasualGameManager::RetryLevelOrInfinite));
  buttons_.gameOverMenu = MakeButton("GameOverMenuButton", gameOver, Row(3), Call(&CasualGameManager::EnableMainMenu));
}

void ScreenBuilder::BuildPopups(GameObject* canvas) {
  CasualGameManager& m = manager_;
  
  // The settings panel lies over the main menu; its controls are made by BuildControls.
  GameObject* settings = Panel("SettingsPanel", canvas, false, true);
  // BuildControls reads this field later to find the parent of the settings controls, so it must
  // be set here even though the panel is still empty.
  m.settingsPanel = settings;

  GameObject* info = Panel("InfoPopup", canvas, false, true);
  m.infoPopup = info;
  Label("InfoText", info, Rect(140.0f, 800.0f, 800.0f, 800.0f), "Swipe left and right to steer.");
  MakeButton("InfoCloseButton", info, Row(5), Call(&CasualGameManager::CloseInfoPopup));

  GameObject* message = Panel("SystemMessage", canvas, false, true);
  m.systemMessagePanel = message;
  m.systemMessageLabel = Label("SystemMessageLabel", message, Rect(140.0f, 1000.0f, 800.0f, 400.0f));
  MakeButton("SystemMessageOkButton", message, Row(4), Call(&CasualGameManager::HideSystemMessaging));

  GameObject* exit = Panel("ExitPopup", canvas, false, true);
  m.exitPopup = exit;
  Label("ExitText", exit, Rect(190.0f, 1300.0f, 700.0f, 160.0f), "Leave the game?");
  buttons_.exitYes = MakeButton("ExitYesButton", exit, Row(2), Call(&CasualGameManager::QuitGame));
  buttons_.exitNo = MakeButton("ExitNoButton", exit, Row(3), Call(&CasualGameManager::CloseExitPopUp));

  GameObject* rate = Panel("RatePopup", canvas, false, true);
  m.ratePopup = rate;
  Label("RateText", rate, Rect(190.0f, 1300.0f, 700.0f, 160.0f), "Enjoying Velloway?");
  MakeButton("RateButton", rate, Row(2), Call(&CasualGameManager::RateGame));
  buttons_.rateLater = MakeButton("RateLaterButton", rate, Row(3), Call(&CasualGameManager::CloseRatePopUp));

  GameObject* gdpr = Panel("GdprPopup", canvas, false, true);
  m.gdprPopup = gdpr;
  Label("GdprText", gdpr, Rect(140.0f, 1200.0f, 800.0f, 400.0f),
        "We use advertising to keep the game free. May the advertising service use your data?");
  Ref<CasualGameManager> manager = &manager_;
  // Both answers go to the same handler and differ only in the flag. UpdateGDPR takes an argument,
  // which Call cannot pass, hence the written-out listeners with their own test of the Ref.
  buttons_.gdprAccept = MakeButton("GdprAcceptButton", gdpr, Row(2), [manager] {
    if (manager) manager->UpdateGDPR(true);
  });
  buttons_.gdprDecline = MakeButton("GdprDeclineButton", gdpr, Row(3), [manager] {
    if (manager) manager->UpdateGDPR(false);
  });
  buttons_.gdprMoreInfo = MakeButton("GdprMoreInfoButton", gdpr, Row(4), Call(&CasualGameManager::GdprShowMoreInfo));
  // A child of the consent popup, so closing the popup hides the details too. The details' buttons
  // sit in rows 3 and 4, exactly over the decline and more-info buttons, so without the backdrop a
  // tap could reach the answer beneath.
  GameObject* details = Panel("GdprInfo", gdpr, false, true);
  m.gdprInfoPanel = details;
  Label("GdprInfoText", details, Rect(140.0f, 1000.0f, 800.0f, 600.0f), "What the advertising service records.");
  buttons_.privacyPolicy = MakeButton("PrivacyPolicyButton", details, Row(3), Call(&CasualGameManager::OpenPrivacyPolicy));
  // Going back only hides the details and leaves the consent question open: reading them counts
  // neither as a yes nor as a no.
  Ref<GameObject> detailsRef = details;
  MakeButton("GdprInfoBackButton", details, Row(4), [detailsRef] {
    if (detailsRef) detailsRef->SetActive(false);
  });

  // Over everything while an interstitial shows.
  m.adOverlay = Panel("AdOverlay", canvas, false, true);
}

void ScreenBuilder::BuildSideCanvases() {
  CasualGameManager& m = manager_;
  
  GameObject* missions = Object("MissionCanvas", nullptr);
  m.missionCanvas = With<Canvas>(missions);
  // A root canvas is not made by Panel, so the full-screen image that stops taps is added by hand.
  // The extra canvas is the exception and gets none.
  With<Image>(missions)->screenRect = kFullScreen;
  GameObject* scroll = Object("MissionScroll", missions);
  m.missionScroll = With<ScrollRect>(scroll);
  m.missionButtonParent = Object("MissionList", scroll)->transform();
  MakeButton("MissionsBackButton", missions, Rect(40.0f, 40.0f, 300.0f, 120.0f),
             Call(&CasualGameManager::EnableMainMenu));

  GameObject* extra = Object("ExtraCanvas", nullptr);
  m.extraCanvas = With<Canvas>(extra);

  GameObject* storeScreen = Object("StoreCanvas", nullptr);
  m.storeCanvas = With<Canvas>(storeScreen);
  With<Image>(storeScreen)->screenRect = kFullScreen;
  Label("StoreText", storeScreen, Rect(140.0f, 1000.0f, 800.0f, 400.0f), "Nothing for sale yet.");
  MakeButton("StoreCloseButton", storeScreen, Row(5), Call(&CasualGameManager::EnableMainMenu));

  GameObject* video = Object("VideoCanvas", nullptr);
  m.videoCanvas = With<Canvas>(video);
  With<Image>(video)->screenRect = kFullScreen;
  VideoPlayer* player = With<VideoPlayer>(Object("PromoVideo", video));
  // The address and the preparation time must be in place before the player is enabled, because
  // enabling it starts the preparation.
  player->url = "video/dustmoor-trailer.mp4";
  player->preparationSeconds = 0.8f;
  // The screen switches it on; enabled, it prepares and plays at once.
  player->SetEnabled(false);
  m.promoVideoPlayer = player;
  m.videoLoadingIndicator = Object("Loading", video, false);
  Label("LoadingText", m.videoLoadingIndicator.get(), Rect(390.0f, 900.0f, 300.0f, 80.0f), "Loading...");
  MakeButton("GetDustmoorButton", video, Row(5), Call(&CasualGameManager::TellmarkVideoClicked));
  buttons_.videoClose =
      MakeButton("VideoCloseButton", video, Rect(920.0f, 1780.0f, 120.0f, 120.0f), Call(&CasualGameManager::EnableMainMenu));
  // The same control is handed out twice: the manager holds the object, which it can show or hide,
  // and the caller gets the Button to tap.
  m.videoCloseButton = buttons_.videoClose->gameObject();

  GameObject* resume = Object("ResumeOfferCanvas", nullptr);
  m.resumeOfferCanvas = With<Canvas>(resume);
  With<Image>(resume)->screenRect = kFullScreen;
  Label("ResumeText", resume, Rect(190.0f, 1500.0f, 700.0f, 160.0f), "Watch a video to go on?");
  // The countdown is centred on the screen, 440 + 200 / 2 = 540, and takes no taps, so only the
  // two buttons below it answer the offer.
  m.resumeCountdownImage = With<Image>(Object("Countdown", resume));
  m.resumeCountdownImage->screenRect = Rect(440.0f, 1100.0f, 200.0f, 200.0f);
  m.resumeCountdownImage->raycastTarget = false;
  buttons_.resumeWatch = MakeButton("ResumeWatchButton", resume, Row(2), Call(&CasualGameManager::ResumeWithVideo));
  buttons_.resumeSkip = MakeButton("ResumeSkipButton", resume, Row(3), Call(&CasualGameManager::SkipResumeWithVideo));

  // Saved closed: the menus open them.
  for (Canvas* c : {m.missionCanvas.get(), m.extraCanvas.get(), m.storeCanvas.get(), m.videoCanvas.get(),
                    m.resumeOfferCanvas.get()}) {
    c->SetEnabled(false);
  }
}

void ScreenBuilder::BuildControls() {
  CasualGameManager& m = manager_;
  // Taken from the manager, not from a local variable, as the panel was made in an earlier step.
  // It has to exist by now, since a null parent would turn every control into a root object.
  GameObject* settings = m.settingsPanel.get();
  Ref<CasualGameManager> manager = &manager_;
  // Shared by both helpers below, each of which takes the next row. The order of the calls is
  // therefore the order on screen, and inserting a control moves all later ones down.
  int row = 0;
  // The theme tints a toggle's image at child 0 / child 0 and a slider's at child 2 / child 0.
  auto toggle = [&](const std::string& name, void (CasualGameManager::*handler)(bool)) {
    GameObject* object = Object(name, settings);
    With<Image>(object)->screenRect = Row(row++);
    // The background must be the toggle's first child and the checkmark the background's first
    // child. Another object put in front of either would receive the theme's tint instead.
    GameObject* background = Object("Background", object);
    With<Image>(Object("Checkmark", background))->raycastTarget = false;
    Toggle* control = With<Toggle>(object);
    // The outer lambda captures by reference, but this listener must copy what it needs: it runs
    // long after the locals of BuildControls are gone.
    control->onValueChanged.AddListener([manager, handler](bool on) {
      if (manager) (manager.get()->*handler)(on);
    });
    return control;
  };
  auto slider = [&](const std::string& name, float min, float max, float value, void (CasualGameManager::*handler)()) {
    GameObject* object = Object(name, settings);
    With<Image>(object)->screenRect = Row(row++);
    // The first two children are empty and serve only to make the handle area child 2, where the
    // theme looks for it. Removing one as useless would move the handle to child 1.
    Object("Background", object);
    Object("Fill Area", object);
    GameObject* handleArea = Object("Handle Slide Area", object);
    With<Image>(Object("Handle", handleArea))->raycastTarget = false;
    Slider* control = With<Slider>(object);
    control->minValue = min;
    control->maxValue = max;
    // The value comes after the range, so that it is clamped to the right limits, and is set
    // without notice so that building the screen does not count as the player moving the slider.
    control->SetValueWithoutNotify(value);
    // The new value is dropped, because these handlers take no argument; the manager has to read
    // it from the slider, which it holds in a field.
    control->onValueChanged.AddListener([manager, handler](float) {
      if (manager) (manager.get()->*handler)();
    });
    return control;
  };
  m.musicToggle = toggle("MusicToggle", &CasualGameManager::MusicMutedClicked);
  m.sfxToggle = toggle("SfxToggle", &CasualGameManager::SfxMutedClicked);
  m.qualityToggle = toggle("QualityToggle", &CasualGameManager::HDClicked);
  m.sensitivitySlider = slider("SensitivitySlider", 0.1f, 1.0f, 0.5f, &CasualGameManager::ChangeSensitivity);
  m.musicVolumeSlider = slider("MusicVolumeSlider", 0.0f, 1.0f, 1.0f, &CasualGameManager::ChangeMusicVolume);
  m.effectsVolumeSlider = slider("EffectsVolumeSlider", 0.0f, 1.0f, 1.0f, &CasualGameManager::ChangeEffectsVolume);
  // Sits beside the sensitivity slider, which is the fourth control and so in row 3, at y 960. A
  // row ends at x 790 and this button starts at 800. The row is written out, so it must be changed
  // by hand if a control is inserted above.
  MakeButton("ResetSensitivityButton", settings, Rect(800.0f, Row(3).y, 240.0f, 150.0f),
             Call(&CasualGameManager::ResetSensitivity));
  // Three toggles and three sliders have used rows 0 to 5, so this button lands in row 6 at y 420
  // and the close button in row 7 at y 240.
  MakeButton("ResetGameButton", settings, Row(row++), Call(&CasualGameManager::ResetGame));
  MakeButton("SettingsCloseButton", settings, Row(row), Call(&CasualGameManager::MenuCanvas));
}

void ScreenBuilder::BuildTemplates() {
  CasualGameManager& m = manager_;

  // Mission button: 0 completion mark, 1 the button with its number, 2 the lock.
  GameObject* mission = Object("MissionButton", templates_);
  // The children are found by position, so the order of these lines matters more than the names. A
  // new child belongs at the end.
  Object("Done", mission);
  GameObject* missionButton = Object("Button", mission);
  With<Image>(missionButton);
  // The template's button has no listener, unlike those from MakeButton, because its action
  // depends on which mission a copy stands for.
  With<Button>(missionButton);
  With<Text>(Object("Number", missionButton))->raycastTarget = false;
  Object("Lock", mission);
  m.missionButtonTemplate = mission;

  // Store button: 0 preview holder, 1 progress fill with its frame at child 0, 2 the tap
  // button, 3 the goal text, 4 the locked preview holder.
  GameObject* vehicle = Object("VehicleButton", templates_);
  Object("Preview", vehicle);
  // ShowsUnlocked reads the fill amount of the image on this very child, so it must stay child 1
  // and keep its own Image; the arrows of the store would otherwise find every vehicle locked.
  GameObject* fill = Object("ProgressFill", vehicle);
  With<Image>(fill)->raycastTarget = false;
  With<Image>(Object("Frame", fill))->raycastTarget = false;
  GameObject* select = Object("Select", vehicle);
  With<Image>(select);
  With<Button>(select);
  With<Text>(Object("Goal", vehicle))->raycastTarget = false;
  Object("LockedPreview", vehicle);
  m.vehicleButtonTemplate = vehicle;
}

}  // namespace

GameObject* BuildShieldIcon(World& world, GameObject* parent, CasualGameManager& manager, float idleSeconds) {
  GameObject* icon = MakeObject(world, "ShieldIcon", parent);
  // The controller is set before the manager learns of the icon, so the manager never holds one
  // without animations. It is given the object, not the Animator, and has to fetch the component
  // from it.
  icon->AddComponent<Animator>()->SetController(MakeShieldController(idleSeconds));
  manager.shieldAnimatorObject = icon;
  return icon;
}

GameSceneButtons BuildScreens(World& world, CasualGameManager& manager, GameObject* templates,
                              const ScreenOptions& options) {
  // The builder lives only for this expression. What remains afterwards are the world's objects,
  // the manager's references to them and the returned struct of button pointers, which the world
  // owns.
  return ScreenBuilder(world, manager, templates, options).Build();
}

}  // namespace engine
