/*
 * Checks the player's consent answer, the privacy page and the rating prompt by calling the
 * manager's button handlers. Results are read from three places: the panels, the key-value store,
 * and the Device, which records the addresses it was asked to open. ConsentScene has already run
 * the wake and one frame with the intro switched off, so a test starts directly with the first
 * press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::Device;

struct ConsentScene : ManagerScene {
  ConsentScene() : ManagerScene(Options()) {
    Wake();
    Step();
  }
  // Static because its result is an argument of the base constructor, which runs before there is
  // an object to call it on.
  static ManagerSceneOptions Options() {
    ManagerSceneOptions options;
    options.runIntro = false;
    return options;
  }
  Device& device() { return world.GetSystem<Device>(); }
};

TEST(Consent, TheAnswerIsStoredAndTheConsentButtonFollowsIt) {
  struct Case {
    bool accepted;
    int stored;
    bool buttonShown;
  } cases[] = {{true, 1, false}, {false, 0, true}};
  for (const Case& c : cases) {
    ConsentScene scene;
    CasualGameManager& m = *scene.manager;
    m.GDPRClicked();
    m.GdprShowMoreInfo();
    // Makes sure that the panel was really open; otherwise the check that it closes would prove
    // nothing.
    ASSERT_TRUE(m.gdprInfoPanel->activeInHierarchy());
    // Drops the calls made during startup, so the list stays empty unless UpdateGDPR itself calls
    // the service.
    scene.ads->ClearCalls();
    m.UpdateGDPR(c.accepted);

    const engine::KeyValueStore& store = scene.world.prefs();
    EXPECT_EQ(m.gdprAccepted, c.accepted);
    EXPECT_EQ(store.GetInt("GdprAccepted", -1), c.stored);
    EXPECT_EQ(m.gdprButton->activeSelf(), c.buttonShown);
    EXPECT_FALSE(m.gdprPopup->activeSelf());
    EXPECT_FALSE(m.gdprInfoPanel->activeSelf());
    EXPECT_EQ(store.GetInt("TimesSaved"), 1) << "the progress is saved with it";
    EXPECT_TRUE(scene.ads->calls().empty()) << "the service hears the answer at the next start";
  }
}

TEST(Consent, ThePrivacyPageIsASettingAndGoesThroughTheDeviceFilter) {
  ConsentScene scene;
  CasualGameManager& m = *scene.manager;
  {
    engine::LogCapture log;
    m.OpenPrivacyPolicy();
    EXPECT_TRUE(scene.device().openedUrls().empty()) << "no address set: nothing opens";
    EXPECT_EQ(log.lines().size(), 1u);
  }

  m.privacyPolicyUrl = "https://example.org/privacy";
  m.OpenPrivacyPolicy();
  m.OpenPrivacyPolicy();
  EXPECT_EQ(scene.device().openedUrls().back(), "https://example.org/privacy");

  // A new capture, so its count covers the refused address alone. The two earlier opens stay the
  // whole list, which shows that the refused one never reached it.
  engine::LogCapture log;
  m.privacyPolicyUrl = "javascript:alert(1)";
  m.OpenPrivacyPolicy();
  EXPECT_EQ(scene.device().openedUrls().size(), 2u) << "refused";
  EXPECT_EQ(log.Count("refused"), 1u);
}

TEST(RatingPrompt, RatingOpensTheStorePageAndLeavesThePromptDueAtItsCounts) {
  ConsentScene scene;
  CasualGameManager& m = *scene.manager;
  // Set by hand in place of reaching a play count that asks; EnableMainMenu then shows the popup.
  m.rateRequestPending = true;
  m.EnableMainMenu();
  ASSERT_TRUE(m.ratePopup->activeSelf());
  m.RateGame();
  EXPECT_FALSE(m.ratePopup->activeSelf());
  EXPECT_FALSE(m.rateRequestPending);
  EXPECT_FALSE(m.hasRated) << "rating does not stop the prompt";
  // A stored 0, told apart from a missing key by the -1 default, so a later play count can ask
  // again.
  EXPECT_EQ(scene.world.prefs().GetInt("HasRated", -1), 0);
  EXPECT_EQ(scene.world.prefs().GetInt("TimesSaved"), 1);
  EXPECT_EQ(scene.device().openedUrls(), std::vector<std::string>{"market://details?id=com.Tellmark.Velloway"});

  m.rateRequestPending = true;
  m.EnableMainMenu();
  m.CloseRatePopUp();
  EXPECT_FALSE(m.ratePopup->activeSelf());
  EXPECT_FALSE(m.rateRequestPending);
  // Still the one page opened by RateGame: closing the popup clears the request without opening
  // the store.
  EXPECT_EQ(scene.device().openedUrls().size(), 1u);
}

}  // namespace
}  // namespace enginetest
