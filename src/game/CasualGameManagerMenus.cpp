/*
 * Switches between the game's screens and fills the mission list. A screen method first calls
 * CloseAllCanvases, which turns the panels and canvases off, and then turns on just what it needs,
 * so anything shown before that call is lost. EnableMainMenu is the way back from a run: it ends
 * the run, restores the theme and picks the menu or the mission list. Popups and timed messages
 * are laid over the current screen without closing it. Scene objects may be absent; they are then
 * skipped with a warning.
 */
#include "game/CasualGameManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// The list always shows missions 1 to 50, whatever missionCount says.
constexpr int kMissionButtons = 50;

// Child positions of a mission button.
constexpr int kCompletionMark = 0;
constexpr int kMissionButton = 1;
constexpr int kLockMark = 2;

// Missions 11 and above open after 2, 4, 6 and 8 completed missions, by tens.
int CompletedMissionsNeeded(int missionNumber) { return missionNumber >= 11 ? (missionNumber - 1) / 10 * 2 : 0; }

// Gives null when the template has too few children, so callers must test the result.
GameObject* ChildObject(const GameObject& object, int index) {
  const Transform* t = object.transform();
  return t->childCount() > index ? t->GetChild(index)->gameObject() : nullptr;
}
}  // namespace

// Returns whether the object is there and logs each missing name once for this manager, so checks
// that run at every screen change do not flood the log. The name is the key: two objects reported
// under the same name share one warning.
bool CasualGameManager::Provided(bool present, std::string_view what) {
  if (present) return true;
  const std::string name(what);
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
    reportedMissing_.push_back(name);
    Debug::LogWarning("CasualGameManager: the scene provides no " + name + "; skipped");
  }
  return false;
}

// The count of live routines is the only sign that a call stopped something. With two of the name
// among five, it goes 5, 4, 3, and the third call leaves it at 3, which ends the loop. This needs
// StopRoutine to lower the count at once.
void CasualGameManager::StopRoutinesNamed(std::string_view routineName) {
  // StopRoutine ends one routine of the name per call; stop until none is left.
  for (;;) {
    const std::size_t before = world().routines().liveCount();
    StopRoutine(routineName);
    if (world().routines().liveCount() >= before) return;
  }
}

// Common starting point of the screens. menuRoot is the exception that is switched on, so a run
// has to switch it off again after GameCanvas. exitPopup and the consent panels are not touched
// here and stay as they are.
void CasualGameManager::CloseAllCanvases() {
  HideSystemMessaging();
  if (Present(messageLabel, "messageLabel")) messageLabel->SetEnabled(false);
  auto hide = [this](const Ref<GameObject>& object, std::string_view what) {
    if (Present(object, what)) object->SetActive(false);
  };
  hide(newHighScoreBadge, "newHighScoreBadge");
  hide(lockedVehiclePopup, "lockedVehiclePopup");
  if (Present(menuRoot, "menuRoot")) menuRoot->SetActive(true);
  hide(gameplayRoot, "gameplayRoot");
  hide(levelProgressPanel, "levelProgressPanel");
  CloseInfoPopup();
  hide(ratePopup, "ratePopup");
  hide(settingsPanel, "settingsPanel");
  hide(adOverlay, "adOverlay");
  hide(gameOverPanel, "gameOverPanel");
  hide(hudPanel, "hudPanel");
  hide(menuPanel, "menuPanel");
  hide(modeSelectPanel, "modeSelectPanel");
  hide(vehicleStorePanel, "vehicleStorePanel");
  for (auto [canvas, what] : {std::pair{missionCanvas, "missionCanvas"}, std::pair{extraCanvas, "extraCanvas"},
                              std::pair{storeCanvas, "storeCanvas"}, std::pair{videoCanvas, "videoCanvas"}}) {
    if (Present(canvas, what)) canvas->SetEnabled(false);
  }
  if (Present(promoVideoPlayer, "promoVideoPlayer")) promoVideoPlayer->SetEnabled(false);
  if (Present(resumeOfferCanvas, "resumeOfferCanvas")) resumeOfferCanvas->SetEnabled(false);
  UseGameCamera();
  // Changed settings are saved on the next screen change, whichever way the player leaves the
  // panel. The flag is cleared first, so one change leads to one save.
  if (settingsDirty) {
    settingsDirty = false;
    SaveProgress();
  }
}

// Leaves a run or a side screen for the menu. The order matters: the fade is stopped before the
// theme is applied, and the rating popup comes after the screen is chosen.
void CasualGameManager::EnableMainMenu() {
  GameEnd.Raise();
  isInfinite = false;
  // An endless fade still running would paint over the menu's colours.
  StopRoutinesNamed("ChangeBackColorsRoutine");
  ApplyLevelTheme();
  if (Present(menuScenery, "menuScenery")) menuScenery->SetActive(true);
  if (Present(gameplayRoot, "gameplayRoot")) gameplayRoot->SetActive(false);
  if (Present(levelProgressPanel, "levelProgressPanel")) levelProgressPanel->SetActive(true);
  RefreshVehicleGoals();
  // -1 means no mission is selected, which is what StartEndless sets; other values return to the
  // mission list.
  if (missionIndex == -1) {
    MenuCanvas();
  } else {
    MissionCanvas();
  }
  // Must stay last, since both screens above hide ratePopup through CloseAllCanvases. The request
  // stays pending until CloseRatePopUp clears it, so an unanswered prompt shows again on the next
  // return.
  if (rateRequestPending) ShowRatePopUp();
}

void CasualGameManager::MenuCanvas() {
  CloseAllCanvases();
  if (Present(mainCanvas, "mainCanvas")) mainCanvas->SetEnabled(true);
  if (Present(menuPanel, "menuPanel")) menuPanel->SetActive(true);
  if (Present(highScoreLabel, "highScoreLabel")) highScoreLabel->text = std::to_string(infiniteHighScore);
  if (Present(levelProgressPanel, "levelProgressPanel")) levelProgressPanel->SetActive(true);
  LevelProgressUpdate();
}

void CasualGameManager::GameCanvas() {
  CloseAllCanvases();
  if (Present(mainCanvas, "mainCanvas")) mainCanvas->SetEnabled(true);
  if (Present(hudPanel, "hudPanel")) hudPanel->SetActive(true);
}

void CasualGameManager::SettingsScreen() {
  CloseAllCanvases();
  MenuCanvas();
  // Comes after MenuCanvas, which would hide the panel again; the menu stays on behind it.
  if (Present(settingsPanel, "settingsPanel")) settingsPanel->SetActive(true);
}

void CasualGameManager::SelectGameTypeCanvas() {
  CloseAllCanvases();
  // Puts the normal text back in case the endless lock message was still showing.
  if (Present(modeSelectLabel, "modeSelectLabel")) modeSelectLabel->text = "Select mode:\nCareer / Infinite";
  if (Present(modeSelectPanel, "modeSelectPanel")) modeSelectPanel->SetActive(true);
}

void CasualGameManager::MissionCanvas() {
  // Recomputes the locks before the list is shown, so missions completed since the last visit
  // count.
  RefreshMissionButtons();
  CloseAllCanvases();
  if (Present(missionCanvas, "missionCanvas")) missionCanvas->SetEnabled(true);
  if (Present(missionScroll, "missionScroll")) missionScroll->SetVerticalNormalizedPosition(1.0f);
}

void CasualGameManager::InfoClicked() {
  if (Present(infoPopup, "infoPopup")) infoPopup->SetActive(true);
}

void CasualGameManager::CloseInfoPopup() {
  if (Present(infoPopup, "infoPopup")) infoPopup->SetActive(false);
}

void CasualGameManager::ShowSystemMessaging(std::string message) {
  if (Present(systemMessageLabel, "systemMessageLabel")) systemMessageLabel->text = std::move(message);
  if (Present(systemMessagePanel, "systemMessagePanel")) systemMessagePanel->SetActive(true);
}

// Leaves the text in the label, which lets ReOpenSystemMessaging show the same message again.
void CasualGameManager::HideSystemMessaging() {
  if (Present(systemMessagePanel, "systemMessagePanel")) systemMessagePanel->SetActive(false);
}

void CasualGameManager::ReOpenSystemMessaging() {
  if (Present(systemMessagePanel, "systemMessagePanel")) systemMessagePanel->SetActive(true);
}

void CasualGameManager::CloseExitPopUp() {
  if (Present(exitPopup, "exitPopup")) exitPopup->SetActive(false);
}

// Does not stop an earlier message; each call runs its own routine on the one shared label.
void CasualGameManager::MessagePlayer(std::string text, float duration) {
  StartRoutine(ShowMessageRoutine(std::move(text), duration), "ShowMessageRoutine");
}

// The text is taken by value so that the routine owns it and does not depend on the caller's
// string. The label is tested again after the wait because it may be gone by then.
Routine CasualGameManager::ShowMessageRoutine(std::string text, float duration) {
  if (!Present(messageLabel, "messageLabel")) co_return;
  messageLabel->text = text;
  messageLabel->SetEnabled(true);
  co_await WaitForSeconds(duration);
  // Each message clears the line at its own end, even over a later message.
  if (messageLabel) messageLabel->SetEnabled(false);
}

void CasualGameManager::QuitGame() {
  // The finish request ends the app through its quit path, whose OnApplicationQuit saves
  // what only the fields hold (slider settings): the progress is saved once, there.
  StopAllRoutines();
  Device& device = world().GetSystem<Device>();
  device.MoveTaskToBack();
  device.Finish();
}

// Creates the 50 buttons and stores each under its mission number, so slot 0 stays unused and the
// list needs 51 entries. Meant to run once: another call would add 50 more objects under the
// parent and keep only the new ones in the slots.
void CasualGameManager::BuildMissionButtons() {
  if (!Present(missionButtonTemplate, "missionButtonTemplate") ||
      !Present(missionButtonParent, "missionButtonParent")) {
    return;
  }
  if (missionButtons.size() < static_cast<std::size_t>(kMissionButtons) + 1) {
    missionButtons.resize(static_cast<std::size_t>(kMissionButtons) + 1);
  }
  // The listeners can outlive this manager, which Kill destroys, so they hold a reference they can
  // test instead of a bare this. The number is captured by value, giving each button its own.
  const Ref<CasualGameManager> self(this);
  for (int n = 1; n <= kMissionButtons; ++n) {
    GameObject* mission = world().Instantiate(*missionButtonTemplate, missionButtonParent.get());
    mission->transform()->SetLocalScale(Vector3::one());
    GameObject* buttonObject = ChildObject(*mission, kMissionButton);
    Button* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
    if (Text* number = buttonObject ? buttonObject->GetComponentInChildren<Text>(true) : nullptr) {
      number->text = std::to_string(n);
    }
    missionButtons[static_cast<std::size_t>(n)] = mission;
    if (Provided(button != nullptr, "button (child 1) on the mission button template")) {
      button->onClick.AddListener([self, n] {
        if (self) self->MissionClicked(n);
      });
    }
  }
}

// Recounts the completed missions and updates locks and marks in one pass. A state of -1 is
// locked, 0 is open and 1 or more is completed. Missing entries start as open, and the gates below
// then lock those not yet earned.
void CasualGameManager::RefreshMissionButtons() {
  if (missionStates.size() < static_cast<std::size_t>(kMissionButtons) + 1) {
    missionStates.resize(static_cast<std::size_t>(kMissionButtons) + 1, 0);
  }
  missionsCompleted = 0;
  for (int n = 1; n <= kMissionButtons; ++n) {
    int& state = missionStates[static_cast<std::size_t>(n)];
    if (state >= 1) missionsCompleted += 1;
    // The count covers missions up to n only, so the pass must run upwards. With three of the
    // first ten completed, 11 to 20 are open (2 needed), while 21 needs 4 and stays locked until
    // one more before it is completed. Missions 1 to 10 have no gate.
    if (n >= 11) {
      if (missionsCompleted < CompletedMissionsNeeded(n)) {
        state = -1;
      } else if (state == -1) {
        state = 0;
      }
    }

    const std::size_t slot = static_cast<std::size_t>(n);
    GameObject* mission = slot < missionButtons.size() ? missionButtons[slot].get() : nullptr;
    // The state is already updated at this point, so the locks are right even when no buttons were
    // built.
    if (!Present(mission != nullptr, "mission button")) continue;
    if (state < -1) continue;  // not a state the list knows: left as it is
    GameObject* mark = ChildObject(*mission, kCompletionMark);
    GameObject* buttonObject = ChildObject(*mission, kMissionButton);
    GameObject* lock = ChildObject(*mission, kLockMark);
    if (mark) mark->SetActive(state > 0);
    // Completed missions stay clickable; only locked ones are disabled.
    if (Button* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr) button->interactable = state != -1;
    if (lock) lock->SetActive(state == -1);
  }
}

// No mission has content yet: the open buttons do nothing.
void CasualGameManager::MissionClicked(int) {}

}  // namespace engine
