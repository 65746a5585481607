/*
 * Checks the vehicle store: the buttons built from the models, the goals that unlock them, taps,
 * double taps, the spinning preview and the arrows. The tests write progress straight into the
 * manager's fields, call RefreshVehicleGoals to have it evaluated, and read the result from the
 * children of the store's buttons. Taps run inside a frame through a small helper component,
 * because the store measures the time between them. The selected vehicle and the highlighted one
 * are separate values, and several tests follow how one is copied to the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/render/MeshRenderer.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::Vector3;

// Runs an action in its next Update, where the game's taps arrive.
class InFrame : public engine::Behaviour {
  ENGINE_COMPONENT(InFrame, engine::Behaviour)

 public:
  std::function<void()> action;
  void Update() override {
    // The exchange empties the action before it runs, so it runs once, and an action that sets a
    // new one does not have it wiped afterwards. Frames with no action do nothing.
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

ManagerSceneOptions Store(int vehicles) {
  ManagerSceneOptions options;
  options.vehicleModels = vehicles;
  options.runIntro = false;
  return options;
}

// The store as the first frame builds it.
struct StoreScene : ManagerScene {
  // The hook runs after the scene is built and before Wake, so a field it sets, such as
  // unlockAllVehicles, is already in place when the manager wakes and builds the store in the
  // first frame.
  explicit StoreScene(int vehicles = 3, std::function<void(CasualGameManager&)> before = {})
      : ManagerScene(Store(vehicles)) {
    if (before) before(*manager);
    Wake();
    Step();
    tapper = world.CreateObject("Tapper")->AddComponent<InFrame>();
  }
  GameObject* Button(int i) const { return manager->vehicleButtons[static_cast<std::size_t>(i)].get(); }
  // Children of a store button by index: 0 holds the normal copy, 1 is the fill image with the
  // frame below it, 2 is the tap button, 3 the goal text, 4 holds the locked copy. The helpers and
  // tests here rely on this order.
  GameObject* Child(int button, int child) const {
    return Button(button)->transform()->GetChild(child)->gameObject();
  }
  Image* Fill(int i) const { return Child(i, 1)->GetComponent<Image>(); }
  const std::string& GoalText(int i) const { return Child(i, 3)->GetComponent<Text>()->text; }
  Transform* Preview(int i) const { return Child(i, 0)->transform()->GetChild(0); }
  // Taps the vehicle's button in the next frame.
  void TapInNextFrame(int i) {
    GameObject* tap = Child(i, 2);
    tapper->action = [tap] { tap->GetComponent<engine::Button>()->Click(); };
    // The step runs the tap to its end, so callers can check the result as soon as this returns.
    Step();
  }

  InFrame* tapper = nullptr;
};

TEST(VehicleStore, BuildsOneButtonPerModelWithANormalAndALockedCopy) {
  // The models' meshes carry renderers with two material slots: the glow and the paint.
  StoreScene scene(2);
  CasualGameManager& m = *scene.manager;
  ASSERT_EQ(m.vehicleButtons.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    GameObject* button = scene.Button(i);
    EXPECT_EQ(button->name(), "Select Player " + std::to_string(i));
    EXPECT_EQ(button->transform()->parent(), m.vehicleButtonParent.get());
    EXPECT_EQ(button->transform()->localScale(), Vector3::one());
    for (int holder : {0, 4}) {
      Transform* copy = scene.Child(i, holder)->transform()->GetChild(0);
      EXPECT_EQ(copy->gameObject()->name(), "Vehicle" + std::to_string(i) + "(Clone)");
      EXPECT_FALSE(copy->GetChild(1)->gameObject()->activeSelf()) << "the rider is hidden in the store";
      EXPECT_TRUE(copy->GetChild(0)->gameObject()->activeSelf());
    }
  }
  // The path goes from the holder to the copied vehicle, then to its child 0, which carries the
  // renderer; child 1 is the rider.
  auto* normal = scene.Child(0, 0)->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  auto* locked = scene.Child(0, 4)->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_EQ(normal->sharedMaterials.size(), 2u);
  EXPECT_EQ(normal->sharedMaterials[1]->name, "Vehicle0 Paint");
  ASSERT_EQ(locked->sharedMaterials.size(), 2u);
  EXPECT_EQ(locked->sharedMaterials[0], m.lockedVehicleMaterial);
  EXPECT_EQ(locked->sharedMaterials[1], m.lockedVehicleMaterial) << "every slot";
  EXPECT_EQ(m.highlightedVehicle, m.selectedVehicle);
}

// Each row sets progress and reads one vehicle. The fill is progress divided by goal, as in 3 of 5
// levels = 0.6. Vehicle 11 counts the unlocked ones among vehicles 0 to 10: with 80 levels, 150
// plays and 4 resumes, only the resume goals of 5 and 15 are missed, which leaves 9 of 11.
TEST(VehicleStore, GoalTable) {
  struct Profile {
    int level, played, resumed;
    bool unlockAll;
  };
  struct Case {
    const char* rule;
    Profile profile;
    int vehicle;
    bool met;
    float fill;
    const char* text;  // shown when not met
  } cases[] = {
      {"vehicle 0 is free", {0, 0, 0, false}, 0, true, 1, ""},
      {"levels", {3, 0, 0, false}, 1, false, 0.6f, "Complete 5 Levels \n to unlock \n \nProgress: 3/5"},
      {"five levels unlock vehicle 1", {5, 0, 0, false}, 1, true, 1, ""},
      {"plays", {0, 4, 0, false}, 2, false, 0.4f, "Play 10 Times \n to unlock \n \nProgress: 4/10"},
      {"resumes", {0, 0, 2, false}, 3, false, 0.4f, "Resume 5 Times \n to unlock \n \nProgress: 2/5"},
      {"twenty levels", {19, 0, 0, false}, 4, false, 0.95f, "Complete 20 Levels \n to unlock \n \nProgress: 19/20"},
      {"25 plays", {0, 25, 0, false}, 5, true, 1, ""},
      {"15 resumes", {0, 0, 3, false}, 6, false, 0.2f, "Resume 15 Times \n to unlock \n \nProgress: 3/15"},
      {"40 levels", {10, 0, 0, false}, 7, false, 0.25f, "Complete 40 Levels \n to unlock \n \nProgress: 10/40"},
      {"50 plays", {0, 49, 0, false}, 8, false, 0.98f, "Play 50 Times \n to unlock \n \nProgress: 49/50"},
      {"80 levels", {80, 0, 0, false}, 9, true, 1, ""},
      {"150 plays", {0, 30, 0, false}, 10, false, 0.2f, "Play 150 Times \n to unlock \n \nProgress: 30/150"},
      {"a fresh profile counts vehicle 0 towards the last", {0, 0, 0, false}, 11, false, 1.0f / 11,
       "Collect all other vehicles \n to unlock \n \nProgress: 1/11"},
      {"two of the others locked", {80, 150, 4, false}, 11, false, 9.0f / 11,
       "Collect all other vehicles \n to unlock \n \nProgress: 9/11"},
      {"all others unlocked", {80, 150, 15, false}, 11, true, 1, ""},
      {"no goal past the table", {80, 150, 15, false}, 12, false, 0, "Undefined goal"},
      {"no goal past the table, again", {80, 150, 15, false}, 13, false, 0, "Undefined goal"},
      {"everything unlocked by the switch", {0, 0, 0, true}, 13, true, 1, ""},
  };
  for (const Case& c : cases) {
    // Fourteen models give vehicles 12 and 13, which lie past the last goal: they stay locked with
    // a fill of 0 unless the switch unlocks everything.
    StoreScene scene(14);
    CasualGameManager& m = *scene.manager;
    m.gameLevel = c.profile.level;
    m.timesPlayed = c.profile.played;
    m.timesResumed = c.profile.resumed;
    m.unlockAllVehicles = c.profile.unlockAll;
    m.RefreshVehicleGoals();

    EXPECT_FLOAT_EQ(scene.Fill(c.vehicle)->fillAmount(), c.fill) << c.rule;
    EXPECT_EQ(scene.Child(c.vehicle, 0)->activeSelf(), c.met) << c.rule << ": the normal copy";
    EXPECT_EQ(scene.Child(c.vehicle, 4)->activeSelf(), !c.met) << c.rule << ": the locked copy";
    // The text is compared for locked vehicles only; the empty strings in the met rows are not an
    // expectation.
    if (!c.met) {
      EXPECT_EQ(scene.GoalText(c.vehicle), c.text) << c.rule;
    }
    EXPECT_EQ(scene.Fill(c.vehicle)->color, m.progressFillColor) << c.rule;
  }

  StoreScene all(14, [](CasualGameManager& m) { m.unlockAllVehicles = true; });
  all.manager->RefreshVehicleGoals();
  EXPECT_EQ(all.manager->unlockedVehicles, 14);
}

TEST(VehicleStore, FramesMarkTheSelectedVehicleAndTheBadgeCountsUnseenUnlocks) {
  StoreScene scene;
  CasualGameManager& m = *scene.manager;
  m.selectedFrameColor = engine::Color::yellow();
  m.RefreshVehicleGoals();
  auto frame = [&](int i) { return scene.Child(i, 1)->transform()->GetChild(0)->gameObject()->GetComponent<Image>(); };
  EXPECT_EQ(frame(0)->color, engine::Color::yellow());
  EXPECT_EQ(frame(1)->color, m.unselectedFrameColor);
  EXPECT_EQ(m.unlockedVehicles, 1);
  EXPECT_FALSE(m.newVehiclesBadge->activeSelf()) << "1 owned, 1 unlocked";

  // Five levels unlock vehicle 1 as well, so the badge shows 2 unlocked - 1 owned = 1. The refresh
  // counts the unlocked vehicles anew; adding to the earlier count of 1 would give 3 and a badge
  // of 2.
  m.gameLevel = 5;
  m.RefreshVehicleGoals();
  ASSERT_TRUE(m.newVehiclesBadge->activeSelf());
  EXPECT_EQ(m.newVehiclesBadge->GetComponentInChildren<Text>(true)->text, "1");

  m.VehicleCanvas();
  EXPECT_EQ(m.ownedVehicles, 2) << "seen in the store";
  EXPECT_EQ(scene.world.prefs().GetInt("OwnedVehicles"), 2) << "and saved";
  EXPECT_TRUE(m.newVehiclesBadge->activeSelf()) << "the store does not redraw the badge";
  // Opening the store raised the owned count to 2, and this refresh hides the badge because 2 - 2
  // leaves nothing unseen.
  m.RefreshVehicleGoals();
  EXPECT_FALSE(m.newVehiclesBadge->activeSelf());
}

TEST(VehicleStore, ATapSelectsAnUnlockedVehicleAndMovesThePreviews) {
  StoreScene scene(3, [](CasualGameManager& m) { m.unlockAllVehicles = true; });
  CasualGameManager& m = *scene.manager;
  m.VehicleCanvas();
  m.RefreshVehicleGoals();
  // Positions are taken before the first tap, so the checks are relative to where the store built
  // the previews. Selecting lowers a preview by 0.4 and scales it to 1.2; leaving it raises it by
  // 0.4 and resets the scale. Vehicle 0 was selected from the start without being lowered, so it
  // ends 0.4 too high for its built place, while vehicle 1 returns to its own.
  const Vector3 built0 = scene.Preview(0)->localPosition(), built1 = scene.Preview(1)->localPosition();
  const int saves = m.timesSaved;
  RaiseCounter modelChanged(CasualGameManager::PlayerModelChanged);

  scene.TapInNextFrame(1);
  EXPECT_EQ(m.selectedVehicle, 1);
  EXPECT_EQ(m.highlightedVehicle, 1);
  EXPECT_EQ(m.timesSaved, saves + 1);
  EXPECT_EQ(modelChanged.count(), 0) << "the store's tap leaves the model to the holder's next build";
  EXPECT_EQ(scene.Preview(1)->localScale(), Vector3(1.2f, 1.2f, 1.2f));
  EXPECT_EQ(scene.Preview(1)->localPosition(), built1 - Vector3(0, 0.4f, 0));
  EXPECT_EQ(scene.Preview(0)->localScale(), Vector3::one());
  EXPECT_EQ(scene.Preview(0)->localPosition(), built0 + Vector3(0, 0.4f, 0)) << "raised although never lowered";

  scene.TapInNextFrame(2);
  EXPECT_EQ(scene.Preview(1)->localPosition(), built1) << "back where it was built";
  EXPECT_EQ(scene.Preview(1)->localRotation(), engine::Quaternion::identity()) << "the spin is undone";
}

TEST(VehicleStore, ATapOnALockedVehicleShowsItsGoalAndSelectsNothing) {
  StoreScene scene;
  CasualGameManager& m = *scene.manager;
  m.VehicleCanvas();
  m.RefreshVehicleGoals();
  // Vehicle 2 needs 10 plays and the profile has none, so the popup repeats the goal text with
  // 0/10 and the store stays open.
  scene.TapInNextFrame(2);
  EXPECT_TRUE(m.lockedVehiclePopup->activeSelf());
  EXPECT_EQ(m.lockedVehiclePopup->GetComponentInChildren<Text>(true)->text,
            "Play 10 Times \n to unlock \n \nProgress: 0/10");
  EXPECT_EQ(m.selectedVehicle, 0);
  EXPECT_TRUE(m.vehicleStorePanel->activeSelf());
}

TEST(VehicleStore, ASecondTapWithinEightFramesReturnsToTheMenu) {
  for (int framesLater = 1; framesLater <= 10; ++framesLater) {
    const bool inWindow = framesLater <= 8;
    StoreScene scene(3, [](CasualGameManager& m) { m.unlockAllVehicles = true; });
    CasualGameManager& m = *scene.manager;
    m.VehicleCanvas();
    m.RefreshVehicleGoals();
    scene.TapInNextFrame(1);  // a new vehicle: selected, and the window opens
    // The second tap brings its own frame, so framesLater - 1 idle frames go before it: none for
    // 1, seven for 8, the last count that still closes the store, and eight for 9, the first that
    // does not.
    scene.Step(1.0f / 60.0f, framesLater - 1);
    scene.TapInNextFrame(1);
    EXPECT_EQ(!m.vehicleStorePanel->activeSelf(), inWindow) << framesLater << " frames later";
    EXPECT_EQ(m.menuPanel->activeSelf(), inWindow) << framesLater << " frames later";
    if (!inWindow) {
      EXPECT_GT(m.doubleTapTimer, 0.0f) << "a late tap opens a new window";
    }
  }

  // On the vehicle already highlighted the first tap only opens the window.
  StoreScene scene(3, [](CasualGameManager& m) { m.unlockAllVehicles = true; });
  CasualGameManager& m = *scene.manager;
  m.VehicleCanvas();
  m.RefreshVehicleGoals();
  scene.TapInNextFrame(0);
  EXPECT_TRUE(m.vehicleStorePanel->activeSelf());
  scene.TapInNextFrame(0);
  EXPECT_FALSE(m.vehicleStorePanel->activeSelf());
}

TEST(VehicleStore, ThePreviewOfTheSelectedVehicleSpinsWhileTheStoreIsOpen) {
  StoreScene scene;
  CasualGameManager& m = *scene.manager;
  m.VehicleCanvas();
  scene.Step(0.02f, 10);  // the first step is taken at once, with the frame before it
  // The spin runs backwards at 30 degrees a second. The time is 1/60 s + 10 * 0.02 s = 0.2167 s,
  // which gives 6.5 degrees, read back as 360 - 6.5 = 353.5 because Euler angles come out
  // positive.
  EXPECT_NEAR(scene.Preview(0)->localEulerAngles().y, 360.0f - 30.0f * (1.0f / 60.0f + 10 * 0.02f), 1e-3f);
  m.MenuCanvas();
  // Going to the menu stops the spin where it is; the rotation is not reset.
  const engine::Quaternion left = scene.Preview(0)->localRotation();
  scene.Step(0.02f, 10);
  EXPECT_EQ(scene.Preview(0)->localRotation(), left);
}

TEST(VehicleStore, ChangeVehicleWrapsAndStepsTheTier) {
  struct Case {
    int vehicle, tier, direction;
    int expectedVehicle, expectedTier;
  } cases[] = {
      {1, 0, +1, 2, 0}, {2, 0, +1, 0, 1}, {2, 2, +1, 0, 0}, {0, 1, -1, 2, 0}, {0, 0, -1, 2, 2}, {2, 1, -1, 1, 1},
  };
  // Vehicles run from 0 to 2 and so do the tiers. The tier changes only when the vehicle wraps:
  // forward from vehicle 2, tier 0 leads to vehicle 0, tier 1, and backward from vehicle 0, tier 0
  // to vehicle 2, tier 2. A step without a wrap, such as 2 to 1 at tier 1, keeps the tier.
  StoreScene scene;  // 3 models, 3 background colours
  CasualGameManager& m = *scene.manager;
  for (const Case& c : cases) {
    m.selectedVehicle = c.vehicle;
    m.selectedPlayerTier = c.tier;
    // The counter lives for one row, so each change has to raise the event exactly once by itself.
    RaiseCounter modelChanged(CasualGameManager::PlayerModelChanged);
    m.ChangeVehicle(c.direction);
    EXPECT_EQ(m.selectedVehicle, c.expectedVehicle) << c.vehicle << " by " << c.direction;
    EXPECT_EQ(m.selectedPlayerTier, c.expectedTier) << c.vehicle << " by " << c.direction;
    EXPECT_EQ(modelChanged.count(), 1);
  }

  // Locked vehicles are reachable; ResetSelectedVehicle goes back to the store's choice.
  m.highlightedVehicle = 0;
  m.selectedVehicle = 2;
  RaiseCounter modelChanged(CasualGameManager::PlayerModelChanged);
  m.ResetSelectedVehicle();
  EXPECT_EQ(m.selectedVehicle, 0);
  EXPECT_EQ(modelChanged.count(), 1);

  m.selectedVehicle = 1;
  m.SelectVehicle();
  EXPECT_EQ(m.highlightedVehicle, 1);
  EXPECT_TRUE(m.menuPanel->activeSelf());
  EXPECT_TRUE(m.settingsDirty) << "saved by the next screen change";
}

TEST(VehicleStore, TheStoreArrowsSkipLockedVehiclesSoSelectKeepsOnlyAnUnlockedOne) {
  // Five models: 0 free, 1 unlocked by five levels, 2 and 3 locked (plays, resumes), 4 by
  // twenty levels, locked as well.
  StoreScene scene(5);
  CasualGameManager& m = *scene.manager;
  m.gameLevel = 5;
  m.EnableMainMenu();
  m.VehicleCanvas();
  struct Press {
    engine::Button* arrow;
    int vehicle;  // selected after the press
    int tier;
  };
  // The rows are one sequence, not separate cases: each press starts from the vehicle and tier the
  // one before it left, beginning at vehicle 0, tier 0. Reordering them changes the expected
  // values.
  const Press presses[] = {
      {scene.buttons.nextVehicle, 1, 0},
      {scene.buttons.nextVehicle, 0, 1},      // past 2, 3 and 4, round to the start: the tier steps
      {scene.buttons.previousVehicle, 1, 0},  // back past the end the other way
      {scene.buttons.previousVehicle, 0, 0},
  };
  for (const Press& p : presses) {
    // A refused click ends the test, since the later presses would start from the wrong vehicle.
    ASSERT_TRUE(p.arrow->Click());
    EXPECT_EQ(m.selectedVehicle, p.vehicle);
    EXPECT_EQ(m.selectedPlayerTier, p.tier);
  }
  ASSERT_TRUE(scene.buttons.nextVehicle->Click());
  ASSERT_TRUE(scene.buttons.selectVehicle->Click());
  EXPECT_TRUE(m.menuPanel->activeSelf());
  m.SaveProgress();
  // The fallback of -1 tells a value that was never saved from a saved vehicle 0.
  EXPECT_EQ(scene.world.prefs().GetInt("SelectedVehicle", -1), 1);
}

}  // namespace
}  // namespace enginetest
