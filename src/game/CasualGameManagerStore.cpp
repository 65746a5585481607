/*
 * Builds the vehicle store, decides which vehicles are unlocked, and handles the taps and steps
 * that choose one. BuildVehicleStore has to come first, as it makes the buttons the rest looks up
 * by index. RefreshVehicleGoals then writes each result into its button, and a tap reads it back
 * from there: a full progress fill means unlocked. The current choice is selectedVehicle, while
 * highlightedVehicle remembers the last one settled on. The badge compares unlockedVehicles,
 * recounted at each refresh, with ownedVehicles, the saved number the player has already been
 * shown.
 */
#include "game/CasualGameManager.h"

#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// Child positions of a store button, the contract with its template.
constexpr int kPreviewHolder = 0;
// Its own child 0 is the frame, coloured by whether the vehicle is selected.
constexpr int kProgressFill = 1;
constexpr int kTapButton = 2;
// Also the source of the text in the locked-vehicle popup.
constexpr int kGoalText = 3;
// Holds the copy in the locked material, shown in place of the preview until the goal is met.
constexpr int kLockedHolder = 4;
// Child of a vehicle model: 0 carries the renderers of the body, 1 is hidden in the store.
constexpr int kModelBody = 0;
constexpr int kModelHiddenInStore = 1;

// Taken off the chosen preview's height and given back when another is chosen, so both steps must
// use the same amount.
constexpr float kPreviewLift = 0.4f;

enum class Measure { Always, Levels, Plays, Resumes, AllOthers };

struct Goal {
  Measure measure;
  int target;
};

// Vehicle 11 counts the vehicles before it; vehicles past the table have no goal.
constexpr Goal kGoals[] = {
    {Measure::Always, 0},   {Measure::Levels, 5},  {Measure::Plays, 10},   {Measure::Resumes, 5},
    {Measure::Levels, 20},  {Measure::Plays, 25},  {Measure::Resumes, 15}, {Measure::Levels, 40},
    {Measure::Plays, 50},   {Measure::Levels, 80}, {Measure::Plays, 150},  {Measure::AllOthers, 11},
};
// Follows the table, so a new row is counted without a change here.
constexpr int kGoalCount = static_cast<int>(sizeof kGoals / sizeof kGoals[0]);

const char* GoalLead(Measure measure) {
  switch (measure) {
    case Measure::Levels: return "Complete ";
    case Measure::Plays: return "Play ";
    case Measure::Resumes: return "Resume ";
    default: return "";
  }
}

// Joined with GoalLead and the target it gives, for example, "Play 10 Times" or "Complete 5
// Levels".
const char* GoalUnit(Measure measure) { return measure == Measure::Levels ? " Levels" : " Times"; }

// Null for a null parent or an index past the last child, so lookups can be nested and tested once
// at the end. The index must not be negative, as only the upper end is checked.
Transform* Child(Transform* parent, int index) {
  return parent && parent->childCount() > index ? parent->GetChild(index) : nullptr;
}

template <class T>
T* ComponentOnChild(GameObject* object, int index) {
  Transform* child = Child(object ? object->transform() : nullptr, index);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

// Unlike ComponentOnChild, this needs a non-null object; a missing child is passed over silently.
void SetChildActive(GameObject* object, int index, bool active) {
  if (Transform* child = Child(object->transform(), index)) child->gameObject()->SetActive(active);
}

}  // namespace

void CasualGameManager::BuildVehicleStore() {
  if (!Present(vehicleButtonTemplate, "vehicleButtonTemplate") || !Present(vehicleButtonParent, "vehicleButtonParent")) {
    return;
  }
  // Sized first, because the loop stores by index. The list only grows, so entries beyond the
  // models can remain, and RefreshVehicleGoals passes over the empty ones.
  if (vehicleButtons.size() < vehicleModels.size()) vehicleButtons.resize(vehicleModels.size());
  const Ref<CasualGameManager> self(this);
  for (std::size_t i = 0; i < vehicleModels.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject* button = world().Instantiate(*vehicleButtonTemplate, vehicleButtonParent.get());
    button->transform()->SetLocalScale(Vector3::one());
    button->SetName("Select Player " + std::to_string(index));

    if (auto* tap = ComponentOnChild<Button>(button, kTapButton)) {
      // A button may outlive a manager that removed itself.
      tap->onClick.AddListener([self, index] {
        if (self) self->PlayerSelectClicked(index);
      });
    } else {
      Provided(false, "the tap button (child 2) of the vehicle button template");
    }

    const Ref<GameObject>& model = vehicleModels[i];
    Transform* previewHolder = Child(button->transform(), kPreviewHolder);
    Transform* lockedHolder = Child(button->transform(), kLockedHolder);
    if (Present(model, "an entry of vehicleModels") &&
        Provided(previewHolder && lockedHolder, "the preview holders (children 0 and 4) of the vehicle button template")) {
      auto storeCopy = [&](Transform* holder) {
        GameObject* copy = world().Instantiate(*model);
        SetChildActive(copy, kModelHiddenInStore, false);
        copy->transform()->SetParent(holder, false);
        return copy;
      };
      // Two copies for each vehicle, one in its own materials and one repainted below, so that a
      // refresh only has to switch between the two holders.
      storeCopy(previewHolder);
      GameObject* locked = storeCopy(lockedHolder);
      if (Transform* body = Child(locked->transform(), kModelBody)) {
        for (Renderer* renderer : body->gameObject()->GetComponentsInChildren<Renderer>(true)) {
          // One entry for each slot the renderer has: a body part with three materials gets the
          // locked one three times.
          renderer->SetMaterials(std::vector<std::shared_ptr<Material>>(renderer->sharedMaterials.size(),
                                                                        lockedVehicleMaterial));
        }
      }
    }
    vehicleButtons[i] = button;
  }
  highlightedVehicle = selectedVehicle;
}

// Null both for an index outside the list and for an entry without a button, so callers need a
// single test.
GameObject* CasualGameManager::VehicleButton(int index, std::string_view use) {
  const bool inList = index >= 0 && index < static_cast<int>(vehicleButtons.size());
  GameObject* button = inList ? vehicleButtons[static_cast<std::size_t>(index)].get() : nullptr;
  // Asked every frame by the spinning preview: logged once.
  Provided(button != nullptr, "vehicle button " + std::to_string(index) + " for " + std::string(use));
  return button;
}

// The model copy is expected as the first child of the preview holder, so that holder must be
// empty in the template.
Transform* CasualGameManager::VehiclePreview(int index) {
  GameObject* button = VehicleButton(index, "its preview");
  return button ? Child(Child(button->transform(), kPreviewHolder), 0) : nullptr;
}

void CasualGameManager::RefreshVehicleGoals() {
  // Recounted from 0 in list order, since the all-others goal reads the count partway through the
  // loop.
  unlockedVehicles = 0;
  for (std::size_t i = 0; i < vehicleButtons.size(); ++i) {
    const int index = static_cast<int>(i);
    bool met = false;
    float fill = 0.0f;
    std::string text = "Undefined goal";
    // With twelve rows, vehicle 12 and those after it keep a fill of 0 and the text above, and
    // stay locked unless unlockAllVehicles is set.
    if (index < kGoalCount) {
      const Goal goal = kGoals[index];
      int value = 0;
      switch (goal.measure) {
        case Measure::Always: met = true; break;
        case Measure::Levels: value = gameLevel; break;
        case Measure::Plays: value = timesPlayed; break;
        case Measure::Resumes: value = timesResumed; break;
        // The vehicles before it, as counted so far in this refresh.
        case Measure::AllOthers: value = unlockedVehicles; break;
      }
      if (goal.measure == Measure::AllOthers) {
        // Above 10 means that all eleven vehicles from 0 to 10 are unlocked. This number, the 11
        // in the text and the 11 in the table must change together.
        met = value > 10;
        text = "Collect all other vehicles \n to unlock \n \nProgress: " + std::to_string(value) + "/11";
      } else if (goal.measure != Measure::Always) {
        met = value >= goal.target;
        const std::string target = std::to_string(goal.target);
        text = GoalLead(goal.measure) + target + GoalUnit(goal.measure) + " \n to unlock \n \nProgress: " +
               std::to_string(value) + "/" + target;
      }
      // Level 3 of 5 gives 0.6. A met goal gets exactly 1 instead of the quotient, which at level
      // 8 would be 1.6; PlayerSelectClicked compares the fill with 1.
      fill = met ? 1.0f : static_cast<float>(value) / static_cast<float>(goal.target);
    }
    // Comes after the goals to override them. The fill has to be raised along with met, or the tap
    // would still take the vehicle for locked.
    if (unlockAllVehicles) {
      met = true;
      fill = 1.0f;
    }

    GameObject* button = vehicleButtons[i].get();
    // Skipped before the count below, so a vehicle without a button does not add to
    // unlockedVehicles.
    if (!Present(button != nullptr, "a vehicle button")) continue;
    if (auto* fillImage = ComponentOnChild<Image>(button, kProgressFill)) {
      fillImage->color = progressFillColor;
      fillImage->SetFillAmount(fill);
      if (auto* frame = ComponentOnChild<Image>(fillImage->gameObject(), 0)) {
        frame->color = index == selectedVehicle ? selectedFrameColor : unselectedFrameColor;
      }
    }
    if (met) {
      SetChildActive(button, kPreviewHolder, true);
      SetChildActive(button, kLockedHolder, false);
      ++unlockedVehicles;
    } else {
      if (auto* goalText = ComponentOnChild<Text>(button, kGoalText)) goalText->text = text;
      SetChildActive(button, kPreviewHolder, false);
      SetChildActive(button, kLockedHolder, true);
    }
  }
  // Only now is the count complete.
  UpdateNewVehiclesBadge();
}

// A locked vehicle opens the popup, a second tap on the highlighted one within the window goes to
// the main menu, and a tap on another unlocked one selects and saves it.
void CasualGameManager::PlayerSelectClicked(int index) {
  GameObject* button = VehicleButton(index, "a tap");
  if (!button) return;

  // Locked: the button's fill is below full; show the goal and change nothing.
  const auto* fillImage = ComponentOnChild<Image>(button, kProgressFill);
  // The exact comparison works because a refresh gives unlocked vehicles a literal 1. A button
  // without a fill image counts as locked.
  if (!fillImage || fillImage->fillAmount() != 1.0f) {
    if (Present(lockedVehiclePopup, "lockedVehiclePopup")) {
      const auto* goalText = ComponentOnChild<Text>(button, kGoalText);
      if (Text* popupText = lockedVehiclePopup->GetComponentInChildren<Text>(true); popupText && goalText) {
        popupText->text = goalText->text;
      }
      lockedVehiclePopup->SetActive(true);
    }
    return;
  }

  if (index == highlightedVehicle) {
    if (doubleTapTimer > 0.0f) {
      EnableMainMenu();
    } else {
      // One window at a time: a second one would count the same frames twice.
      StopRoutine(doubleTapRoutine_);
      doubleTapRoutine_ = StartRoutine(DoubleTapWindowRoutine(), "DoubleTapWindowRoutine");
    }
    return;
  }

  selectedVehicle = index;
  // The old preview is put back while highlightedVehicle still names it. Its rotation is reset
  // too, as SpinVehiclePreviewRoutine has been turning it.
  if (Transform* previous = VehiclePreview(highlightedVehicle)) {
    previous->SetLocalScale(Vector3::one());
    previous->SetLocalRotation(Quaternion::identity());
    previous->SetLocalPosition(previous->localPosition() + Vector3(0.0f, kPreviewLift, 0.0f));
  }
  if (Transform* chosen = VehiclePreview(selectedVehicle)) {
    chosen->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    chosen->SetLocalPosition(chosen->localPosition() - Vector3(0.0f, kPreviewLift, 0.0f));
  }
  highlightedVehicle = selectedVehicle;
  // Colours the frames by selectedVehicle, so it has to follow the change of selection.
  RefreshVehicleGoals();
  SaveProgress();
  StopRoutine(doubleTapRoutine_);
  // Opened by the selecting tap as well, so a quick double tap on a new vehicle both chooses it
  // and leaves the store.
  doubleTapRoutine_ = StartRoutine(DoubleTapWindowRoutine(), "DoubleTapWindowRoutine");
}

Routine CasualGameManager::DoubleTapWindowRoutine() {
  // Ten lowerings of 0.1 from 1 end just below 0 in single precision: a window of the tap's
  // frame end and the eight frames after it.
  doubleTapTimer = 1.0f;
  while (doubleTapTimer > 0.0f) {
    doubleTapTimer -= 0.1f;
    co_await WaitForEndOfFrame();
  }
}

Routine CasualGameManager::SpinVehiclePreviewRoutine() {
  while (vehicleStorePanel && vehicleStorePanel->activeSelf()) {
    // Looked up again every frame, because a tap can change the selection while the routine runs.
    // Closing the panel ends the loop.
    if (Transform* preview = VehiclePreview(selectedVehicle)) {
      preview->Rotate(Vector3::up(), -30.0f * clampedDeltaTime, Space::Self);
    }
    co_await NextFrame();
  }
}

// Passing either end of the list also moves the tier, which wraps in its turn: with 12 vehicles, a
// step of 1 from 11 gives vehicle 0 and the next tier. The excess is not carried over, so a step
// of 3 from 11 gives 0 as well. Since highlightedVehicle stays put, ResetSelectedVehicle can take
// the choice back and SelectVehicle can settle it.
void CasualGameManager::ChangeVehicle(int step) {
  if (!Present(!vehicleModels.empty(), "vehicleModels")) return;
  const int lastVehicle = static_cast<int>(vehicleModels.size()) - 1;
  const int lastTier = static_cast<int>(backgroundColors.size()) - 1;
  // The result is not used: the vehicle still changes when there are no colours.
  Present(!backgroundColors.empty(), "backgroundColors");
  selectedVehicle += step;
  // The goals are not consulted: a locked vehicle can be reached this way.
  if (selectedVehicle > lastVehicle) {
    selectedVehicle = 0;
    selectedPlayerTier += 1;
    if (selectedPlayerTier > lastTier) selectedPlayerTier = 0;
  } else if (selectedVehicle < 0) {
    selectedVehicle = lastVehicle;
    selectedPlayerTier -= 1;
    if (selectedPlayerTier < 0) selectedPlayerTier = lastTier < 0 ? 0 : lastTier;
  }
  PlayerModelChanged.Raise();
}

void CasualGameManager::ResetSelectedVehicle() {
  selectedVehicle = highlightedVehicle;
  PlayerModelChanged.Raise();
}

void CasualGameManager::SelectVehicle() {
  highlightedVehicle = selectedVehicle;
  MenuCanvas();
  // Saved by the next screen reset.
  settingsDirty = true;
}

void CasualGameManager::VehicleCanvas() {
  CloseAllCanvases();
  if (Present(menuScenery, "menuScenery")) menuScenery->SetActive(false);
  highlightedVehicle = selectedVehicle;
  // Activated before the spin routine starts, because its loop ends as soon as it finds the panel
  // inactive.
  if (Present(vehicleStorePanel, "vehicleStorePanel")) vehicleStorePanel->SetActive(true);
  StartRoutine(SpinVehiclePreviewRoutine(), "SpinVehiclePreviewRoutine");
  // Seen now; the badge itself is redrawn at the next refresh.
  if (ownedVehicles < unlockedVehicles) {
    ownedVehicles = unlockedVehicles;
    SaveProgress();
  }
}

void CasualGameManager::StoreCanvas() {
  CloseAllCanvases();
  if (Present(storeCanvas, "storeCanvas")) storeCanvas->SetEnabled(true);
}

void CasualGameManager::UpdateNewVehiclesBadge() {
  if (!Present(newVehiclesBadge, "newVehiclesBadge")) return;
  // The saved number can be above the present count, so this hides the badge for "more" as well as
  // "equal" and keeps the difference below above 0: 5 unlocked and 3 seen show 2.
  if (ownedVehicles >= unlockedVehicles) {
    newVehiclesBadge->SetActive(false);
    return;
  }
  newVehiclesBadge->SetActive(true);
  if (Text* count = newVehiclesBadge->GetComponentInChildren<Text>(true)) {
    count->text = std::to_string(unlockedVehicles - ownedVehicles);
  }
}

}  // namespace engine
