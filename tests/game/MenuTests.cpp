/*
 * Calls the screen methods of CasualGameManager in a test scene and checks which objects, canvases
 * and labels are switched on afterwards. Most tests build a MenuScene, which wakes the manager and
 * steps one frame, then call a method and read the public fields. CloseAllCanvases is the common
 * ground: one test fixes exactly what it switches, and later ones check that screens open on top
 * of that reset. Timed messages are tested by stepping the scene in fixed slices, so the results
 * follow from the step counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::GameObject;

// Only the intro is switched off; the other options keep their defaults.
ManagerSceneOptions Quiet() {
  ManagerSceneOptions options;
  options.runIntro = false;
  return options;
}

// The instance id tells objects with equal names apart. The format has to match the key that
// Switches() builds inline, because the first test compares the two as plain strings.
std::string ObjectKey(const GameObject* object) {
  return "object " + object->name() + " #" + std::to_string(object->GetInstanceID());
}
// The type name separates different behaviours on one object. Two behaviours of the same type on
// the same object would share a key, and Switches() would keep the flag of the later one.
std::string ComponentKey(const engine::Component* component) {
  // A screen object may carry more than one behaviour (a canvas and its backdrop image).
  return std::string("component ") + component->typeName() + " on " + component->gameObject()->name() + " #" +
         std::to_string(component->gameObject()->GetInstanceID());
}

// The constructor fixes the order: the before hook, then Wake, then one frame. The hook is the
// place for manager fields that must be set ahead of waking, as MissionLocks does with
// missionCount.
struct MenuScene : ManagerScene {
  explicit MenuScene(std::function<void(CasualGameManager&)> before = {}) : ManagerScene(Quiet()) {
    // The default hook is an empty std::function, and calling an empty one throws.
    if (before) before(*manager);
    Wake();
    Step(0.25f);  // binary-exact frame times keep timed waits on exact seconds
  }

  // Every object's active flag and every behaviour's enabled flag, by name.
  std::map<std::string, bool> Switches() const {
    std::map<std::string, bool> state;
    // Objects that are switched off have to be found too, hence the true. The first test builds
    // its set of changes from a snapshot taken after closing, so a closed screen missing here
    // would be missing from that set.
    for (engine::Transform* t : world.FindObjectsOfType<engine::Transform>(true)) {
      const GameObject& object = *t->gameObject();
      state["object " + object.name() + " #" + std::to_string(object.GetInstanceID())] = object.activeSelf();
      for (const auto& component : object.components()) {
        // The cast gives null for components that are not behaviours, which are skipped. The
        // manager itself is left out as well, so the snapshot holds only what it controls.
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
        if (behaviour && behaviour != manager) {
          state[ComponentKey(behaviour)] = behaviour->enabled();
        }
      }
    }
    return state;
  }
};

// Compares two snapshots of the whole scene rather than only the listed members, so a switch that
// CloseAllCanvases touches without being in a list fails the test too.
TEST(Menus, CloseAllCanvasesSwitchesExactlyTheScreensOfARunAndOfTheMenus) {
  MenuScene scene;
  CasualGameManager& m = *scene.manager;
  const std::vector<GameObject*> closed = {
      m.systemMessagePanel.get(), m.newHighScoreBadge.get(), m.lockedVehiclePopup.get(), m.gameplayRoot.get(),
      m.levelProgressPanel.get(), m.infoPopup.get(), m.ratePopup.get(), m.settingsPanel.get(), m.adOverlay.get(),
      m.gameOverPanel.get(), m.hudPanel.get(), m.menuPanel.get(), m.modeSelectPanel.get(), m.vehicleStorePanel.get(),
      m.videoCamera->gameObject()};
  // These are closed through the enabled flag of the behaviour, while their objects stay as they
  // are. They therefore enter the expected set under component keys, not object keys.
  const std::vector<engine::Behaviour*> disabled = {m.messageLabel.get(),   m.missionCanvas.get(), m.extraCanvas.get(),
                                                    m.storeCanvas.get(),    m.videoCanvas.get(),   m.promoVideoPlayer.get(),
                                                    m.resumeOfferCanvas.get()};
  const std::vector<GameObject*> opened = {m.menuRoot.get(), m.gameCamera->gameObject()};
  // Left as they are, whatever they show.
  const std::vector<GameObject*> kept = {m.exitPopup.get(),  m.gdprPopup.get(),    m.gdprInfoPanel.get(),
                                         m.splashScreen.get(), m.tutorialPanel.get(), m.menuScenery.get()};
  // Each switch in the first three lists starts opposite to where closing must leave it. One that
  // already stood in its end position would not count as changed, and the sets would differ.
  for (GameObject* object : closed) object->SetActive(true);
  for (engine::Behaviour* behaviour : disabled) behaviour->SetEnabled(true);
  for (GameObject* object : opened) object->SetActive(false);
  for (GameObject* object : kept) object->SetActive(true);
  // Switched on but put in no list, so the comparison requires that closing leaves the main canvas
  // enabled.
  m.mainCanvas->SetEnabled(true);
  m.rateRequestPending = true;

  const auto before = scene.Switches();
  m.CloseAllCanvases();
  const auto after = scene.Switches();

  std::set<std::string> expected, changed;
  for (GameObject* object : closed) expected.insert(ObjectKey(object));
  for (GameObject* object : opened) expected.insert(ObjectKey(object));
  for (engine::Behaviour* behaviour : disabled) expected.insert(ComponentKey(behaviour));
  for (const auto& [key, on] : after) {
    // at() throws for a key the first snapshot lacks, so an object created during closing fails
    // the test instead of passing unseen.
    if (before.at(key) != on) changed.insert(key);
  }
  EXPECT_EQ(changed, expected);
  for (GameObject* object : closed) EXPECT_FALSE(object->activeSelf()) << object->name();
  for (GameObject* object : opened) EXPECT_TRUE(object->activeSelf()) << object->name();
  for (GameObject* object : kept) EXPECT_TRUE(object->activeSelf()) << object->name() << " is left as it is";
  EXPECT_TRUE(m.rateRequestPending) << "a hidden prompt stays due";
}

// The save hangs on settingsDirty: the first close finds it clear and writes nothing, the second
// saves and clears it, and the third leaves the counter at 1.
TEST(Menus, CloseAllCanvasesSavesChangedSettingsOnce) {
  MenuScene scene;
  CasualGameManager& m = *scene.manager;
  const engine::KeyValueStore& store = scene.world.prefs();
  m.CloseAllCanvases();
  EXPECT_FALSE(store.HasKey("TimesSaved")) << "nothing changed";
  m.settingsDirty = true;
  m.CloseAllCanvases();
  EXPECT_FALSE(m.settingsDirty);
  EXPECT_EQ(store.GetInt("TimesSaved"), 1);
  m.CloseAllCanvases();
  EXPECT_EQ(store.GetInt("TimesSaved"), 1);
}

// A case's shown function returns conditions that must all be true, so a flag expected to be off
// is negated in the list. A failure names the screen and the position of the condition.
TEST(Menus, EachScreenOpensOverAReset) {
  struct Case {
    const char* screen;
    std::function<void(CasualGameManager&)> open;
    std::function<std::vector<bool>(CasualGameManager&)> shown;
  } cases[] = {
      {"main menu", [](CasualGameManager& m) { m.MenuCanvas(); },
       [](CasualGameManager& m) {
         // The label is compared with the infiniteHighScore of 42 that the loop sets before
         // opening the screen.
         return std::vector<bool>{m.mainCanvas->enabled(), m.menuPanel->activeSelf(), m.levelProgressPanel->activeSelf(),
                                  m.highScoreLabel->text == "42"};
       }},
      {"settings over the main menu", [](CasualGameManager& m) { m.SettingsScreen(); },
       [](CasualGameManager& m) { return std::vector<bool>{m.menuPanel->activeSelf(), m.settingsPanel->activeSelf()}; }},
      {"in-run display, gameplay left to the run begin", [](CasualGameManager& m) { m.GameCanvas(); },
       [](CasualGameManager& m) {
         // The loop switches gameplayRoot on beforehand, so finding it off shows that GameCanvas
         // closes it and does not open it again.
         return std::vector<bool>{m.hudPanel->activeSelf(), !m.gameplayRoot->activeSelf(), !m.menuPanel->activeSelf()};
       }},
      {"mode choice", [](CasualGameManager& m) { m.SelectGameTypeCanvas(); },
       [](CasualGameManager& m) {
         return std::vector<bool>{m.modeSelectPanel->activeSelf(),
                                  m.modeSelectLabel->text == "Select mode:\nCareer / Infinite", !m.menuPanel->activeSelf()};
       }},
      {"store canvas", [](CasualGameManager& m) { m.StoreCanvas(); },
       [](CasualGameManager& m) { return std::vector<bool>{m.storeCanvas->enabled(), !m.menuPanel->activeSelf()}; }},
      {"vehicle store", [](CasualGameManager& m) { m.VehicleCanvas(); },
       [](CasualGameManager& m) {
         // menuScenery is among the objects CloseAllCanvases leaves alone, so its being off here
         // does not come from the reset.
         return std::vector<bool>{m.vehicleStorePanel->activeSelf(), !m.menuScenery->activeSelf(),
                                  !m.menuPanel->activeSelf()};
       }},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one screen's switches from leaking into the next.
    MenuScene scene;
    CasualGameManager& m = *scene.manager;
    m.infiniteHighScore = 42;
    m.gameplayRoot->SetActive(true);
    // The info popup belongs to none of the screens under test, so finding it off afterwards shows
    // that the reset ran.
    m.infoPopup->SetActive(true);
    c.open(m);
    EXPECT_FALSE(m.infoPopup->activeSelf()) << c.screen;
    const std::vector<bool> shown = c.shown(m);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i]) << c.screen << ", check " << i;
  }
}

// The steps build on each other in one scene. Hiding the rating prompt through another screen
// keeps it due, while CloseRatePopUp settles it, so the order of the calls matters.
TEST(Menus, EnableMainMenuEndsTheRunAndShowsAPendingRatingPrompt) {
  MenuScene scene;
  CasualGameManager& m = *scene.manager;
  // The counter has to exist before the call that raises the event, and it is read before the
  // later returns to the menu could add to it.
  RaiseCounter gameEnd(CasualGameManager::GameEnd);
  m.isInfinite = true;
  m.gameplayRoot->SetActive(true);
  m.menuScenery->SetActive(false);
  m.rateRequestPending = true;
  m.EnableMainMenu();

  EXPECT_EQ(gameEnd.count(), 1);
  EXPECT_FALSE(m.isInfinite);
  EXPECT_FALSE(m.gameplayRoot->activeSelf());
  EXPECT_TRUE(m.menuRoot->activeSelf());
  EXPECT_TRUE(m.menuScenery->activeSelf());
  EXPECT_TRUE(m.menuPanel->activeSelf());
  EXPECT_TRUE(m.levelProgressPanel->activeSelf());
  EXPECT_TRUE(m.ratePopup->activeSelf());
  EXPECT_EQ(m.unlockedVehicles, 1) << "the goals were refreshed";

  // Hidden by a screen change without an answer: back at the next main menu.
  m.VehicleCanvas();
  EXPECT_FALSE(m.ratePopup->activeSelf());
  m.EnableMainMenu();
  EXPECT_TRUE(m.ratePopup->activeSelf());
  m.CloseRatePopUp();
  m.EnableMainMenu();
  EXPECT_FALSE(m.ratePopup->activeSelf());

  m.missionIndex = 3;
  m.EnableMainMenu();
  EXPECT_TRUE(m.missionCanvas->enabled()) << "a selected mission returns to the mission list";
  EXPECT_FALSE(m.menuPanel->activeSelf());
}

// Mission numbers start at 1 and index missionStates and missionButtons directly. A state is 1 for
// completed, 0 for open and -1 for locked.
TEST(Menus, MissionLocks) {
  struct Case {
    const char* rule;
    std::vector<int> completed;
    int openUpTo;  // missions above stay locked
    int missionsCompleted;
  } cases[] = {
      {"fresh: missions 1 to 10 open", {}, 10, 0},
      {"one completed is not enough for 11", {4}, 10, 1},
      {"two completed open 11 to 20", {1, 2}, 20, 2},
      {"four completed, two of them from 11 on, open 21 to 30", {1, 2, 11, 12}, 30, 4},
      {"eight completed open everything", {1, 2, 3, 4, 5, 6, 7, 8}, 50, 8},
  };
  for (const Case& c : cases) {
    MenuScene scene([](CasualGameManager& m) { m.missionCount = 60; });
    CasualGameManager& m = *scene.manager;
    // Only the completed marks are set by hand; MissionCanvas has to work out the open and locked
    // states from them, so this comes before the call.
    for (int n : c.completed) m.missionStates[static_cast<std::size_t>(n)] = 1;
    // Moved away from the top, which is 1, so that the reset of the scroll position can be seen.
    m.missionScroll->SetVerticalNormalizedPosition(0.2f);
    m.MissionCanvas();

    EXPECT_TRUE(m.missionCanvas->enabled()) << c.rule;
    EXPECT_EQ(m.missionScroll->verticalNormalizedPosition(), 1.0f) << c.rule << ": scrolled to the top";
    EXPECT_EQ(m.missionsCompleted, c.missionsCompleted) << c.rule;
    EXPECT_EQ(m.missionButtonParent->childCount(), 50) << c.rule << ": 50 buttons whatever missionCount says";
    for (int n = 1; n <= 50; ++n) {
      const bool done = std::find(c.completed.begin(), c.completed.end(), n) != c.completed.end();
      const bool open = n <= c.openUpTo;
      GameObject* mission = m.missionButtons[static_cast<std::size_t>(n)].get();
      // The checks depend on the child order of a mission entry: 0 is the completion mark, 1 the
      // button, 2 the lock.
      auto* button = mission->transform()->GetChild(1)->gameObject()->GetComponent<engine::Button>();
      const std::string at = std::string(c.rule) + ", mission " + std::to_string(n);
      // Completed wins over open. With 1, 2, 11 and 12 completed, mission 11 reads 1, mission 30
      // reads 0 and mission 31 reads -1.
      EXPECT_EQ(m.missionStates[static_cast<std::size_t>(n)], done ? 1 : open ? 0 : -1) << at;
      EXPECT_EQ(mission->transform()->GetChild(0)->gameObject()->activeSelf(), done) << at << ": completion mark";
      EXPECT_EQ(button->interactable, open || done) << at;
      EXPECT_EQ(mission->transform()->GetChild(2)->gameObject()->activeSelf(), !open && !done) << at << ": lock";
      EXPECT_EQ(button->GetComponentInChildren<engine::Text>(true)->text, std::to_string(n)) << at;
    }
  }
}

// A newer message does not cancel the timer of an older one. The first runs from 0 to 5 s, the
// second from 3 to 13 s, and both ends hide the same label.
TEST(Menus, EachTimedMessageClearsTheLineAtItsOwnEnd) {
  MenuScene scene;
  CasualGameManager& m = *scene.manager;
  m.MessagePlayer("first", 5.0f);
  EXPECT_TRUE(m.messageLabel->enabled());
  EXPECT_EQ(m.messageLabel->text, "first");
  scene.Step(0.5f, 6);
  m.MessagePlayer("second", 10.0f);
  EXPECT_EQ(m.messageLabel->text, "second");
  scene.Step(0.5f, 3);
  EXPECT_TRUE(m.messageLabel->enabled()) << "4.5 s";
  scene.Step(0.5f);
  EXPECT_FALSE(m.messageLabel->enabled()) << "the first message's end, at 5 s";
  // The label is already hidden at 5 s, so it is shown again by hand to make the second timer's
  // effect visible.
  m.messageLabel->text = "other";
  m.messageLabel->SetEnabled(true);
  // 18 steps of 0.5 s lead from 5 s to 14 s, one second past the second message's end.
  scene.Step(0.5f, 18);
  EXPECT_FALSE(m.messageLabel->enabled()) << "the second message's end at 13 s";
  EXPECT_EQ(m.messageLabel->text, "other") << "it only hides the line";
}

// Reopening takes no text, so the label has to keep its text while the panel is hidden.
TEST(Menus, ASystemMessageReopensWithItsLastText) {
  MenuScene scene;
  CasualGameManager& m = *scene.manager;
  m.ShowSystemMessaging("No connection");
  EXPECT_TRUE(m.systemMessagePanel->activeSelf());
  m.HideSystemMessaging();
  EXPECT_FALSE(m.systemMessagePanel->activeSelf());
  m.ReOpenSystemMessaging();
  EXPECT_TRUE(m.systemMessagePanel->activeSelf());
  EXPECT_EQ(m.systemMessageLabel->text, "No connection");
}

}  // namespace
}  // namespace enginetest
