/*
 * Checks the state the manager reaches through its creation and first frame: the parts it finds,
 * the resolution it picks, its mission lists, the single instance and its ad subscriptions. A test
 * builds a ManagerScene, changes fields or stored values, then calls Wake, since creation reads
 * these inputs. Step runs a frame and is needed wherever the result comes later, as with the
 * splash screen or the removal of a component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/storage/KeyValueStore.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::AdMediationManager;
using engine::CasualGameManager;
using engine::Event;

// These events are static members, shared by all managers and scenes in the process. A subscriber
// left behind by a destroyed or second manager would therefore show in the counts taken below.
Event* const kAdNotifications[] = {
    &AdMediationManager::MyAdShowingInterstitial,   &AdMediationManager::MyAdInterstitialShownSuccessfully,
    &AdMediationManager::MyAdInterstitialShowFailure, &AdMediationManager::MyAdShowingRewarded,
    &AdMediationManager::MyAdRewardedShownSuccessfully, &AdMediationManager::MyAdRewardedShowFailure,
    &AdMediationManager::MyAdRewardedShowSkipped,
};

TEST(CasualGameManagerStartup, CreationTakesItsPartsAndPreparesItsState) {
  ManagerScene scene;
  CasualGameManager& m = *scene.manager;
  // An unusual rate set before Wake, so the check on the world's time shows that creation passed
  // this field on.
  m.targetFrameRate = 45;
  scene.Wake();

  EXPECT_EQ(CasualGameManager::Instance(), &m);
  EXPECT_TRUE(scene.managerObject->persistent()) << "the manager survives scene changes";
  EXPECT_EQ(m.adManager.get(), scene.link);
  EXPECT_EQ(m.musicSource.get(), scene.music);
  EXPECT_EQ(m.versionLabel->text, "Velloway 1.0");
  EXPECT_FALSE(m.startupHiddenObject->activeSelf());
  EXPECT_EQ(scene.world.time().targetFrameRate(), 45);
  EXPECT_FALSE(m.fpsLabel->enabled()) << "showFps is off";
  EXPECT_EQ(m.vehicleButtons.size(), 3u) << "one store button per vehicle model";
  // Creation takes the first entry of both mesh lists as current and the second road detail as
  // next.
  EXPECT_EQ(m.currentBackgroundMesh, m.backgroundMeshes[0]);
  EXPECT_EQ(m.currentRoadDetailMesh, m.roadDetailMeshes[0]);
  EXPECT_EQ(m.nextRoadDetailMesh, m.roadDetailMeshes[1]);
  EXPECT_EQ(m.shieldAnimator.get(), m.shieldAnimatorObject->GetComponent<engine::Animator>());
  EXPECT_EQ(m.shieldClip->wrapMode, engine::WrapMode::Once);
  EXPECT_TRUE(m.tileCountHistory.empty() && m.obstaclesDrawnHistory.empty() && m.backgroundLevelHistory.empty());
}

TEST(CasualGameManagerStartup, QualityDefaultComesBeforeTheLoadAndTheResolutionAfterIt) {
  struct Case {
    const char* rule;
    int width, height;
    // Empty means that the key is absent, which differs from a stored 0: the screen height decides
    // only when nothing was saved.
    std::optional<int> storedHd;
    bool hd;
    int resolutionWidth, resolutionHeight;
    // A tall first start writes its 0 to the store, while a screen of 1280 leaves the key absent.
    // The lower resolution is 0.7 of both sides: 1080 x 1920 gives 756 x 1344, and 720 x 1280
    // gives 504 x 896.
    std::optional<int> hdAfter;
  } cases[] = {
      {"first start on a screen taller than 1280 takes the lower resolution", 1080, 1920, {}, false, 756, 1344, 0},
      {"the factor is 0.7 on both sides", 1080, 2160, {}, false, 756, 1512, 0},
      {"a screen 1280 high keeps full resolution and stores nothing", 720, 1280, {}, true, 720, 1280, {}},
      {"a saved full resolution wins on a tall screen", 1080, 1920, 1, true, 1080, 1920, 1},
      {"a saved lower resolution wins on a small screen", 720, 1280, 0, false, 504, 896, 0},
  };
  for (const Case& c : cases) {
    ManagerScene scene;
    scene.world.screen().SetNativeSize(c.width, c.height);
    // The current resolution starts equal to the native one, so a different size after Wake comes
    // from the manager.
    scene.world.screen().SetResolution(c.width, c.height, true);
    if (c.storedHd) scene.world.prefs().SetInt("HD", *c.storedHd);
    scene.Wake();

    const CasualGameManager& m = *scene.manager;
    EXPECT_EQ(m.hd, c.hd) << c.rule;
    EXPECT_EQ(scene.world.screen().width(), c.resolutionWidth) << c.rule;
    EXPECT_EQ(scene.world.screen().height(), c.resolutionHeight) << c.rule;
    EXPECT_TRUE(scene.world.screen().fullScreen()) << c.rule;
    // The native size is kept unscaled even when the lower resolution is in use.
    EXPECT_EQ(m.nativeResolution.x, static_cast<float>(c.width)) << c.rule;
    EXPECT_EQ(m.nativeResolution.y, static_cast<float>(c.height)) << c.rule;
    const engine::KeyValueStore& store = scene.world.prefs();
    EXPECT_EQ(store.HasKey("HD"), c.hdAfter.has_value()) << c.rule;
    if (c.hdAfter) {
      // The -1 default keeps a missing key apart from a stored 0.
      EXPECT_EQ(store.GetInt("HD", -1), *c.hdAfter) << c.rule;
    }
  }
}

TEST(CasualGameManagerStartup, MissionListsHoldEveryMissionNumber) {
  struct Case {
    const char* rule;
    int missionCount;
    // One more than the larger of missionCount and the 50 buttons, because missions are numbered
    // from 1 and index the lists directly: 80 gives 81, while 10 still gives 51.
    std::size_t entries;
    bool logs;
  } cases[] = {
      {"50 missions: numbers 1 to 50", 50, 51, false},
      {"more missions: one entry each", 80, 81, false},
      {"fewer than the 50 buttons: still room for all of them", 10, 51, true},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    ManagerScene scene;
    scene.manager->missionCount = c.missionCount;
    scene.Wake();
    EXPECT_EQ(scene.manager->missionStates.size(), c.entries) << c.rule;
    EXPECT_EQ(scene.manager->missionButtons.size(), c.entries) << c.rule;
    EXPECT_EQ(log.Contains("missionCount"), c.logs) << c.rule;
  }
}

TEST(CasualGameManagerStartup, MissingSceneListsAreLoggedAndTheirStepSkipped) {
  struct Case {
    const char* rule;
    // Runs before Wake, so creation already meets the damaged scene. The expected log text and the
    // state that must still hold follow in the same row.
    std::function<void(ManagerScene&)> breakScene;
    const char* logged;
    std::function<bool(const CasualGameManager&)> holds;
  } cases[] = {
      {"one road detail mesh: no next one", [](ManagerScene& s) { s.manager->roadDetailMeshes.resize(1); },
       "roadDetailMeshes has no entry 1",
       [](const CasualGameManager& m) { return m.currentRoadDetailMesh && !m.nextRoadDetailMesh; }},
      {"no background meshes", [](ManagerScene& s) { s.manager->backgroundMeshes.clear(); }, "backgroundMeshes",
       [](const CasualGameManager& m) { return !m.currentBackgroundMesh; }},
      {"no shield animator", [](ManagerScene& s) { s.manager->shieldAnimatorObject = nullptr; }, "shield animator",
       [](const CasualGameManager& m) { return !m.shieldAnimator; }},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    ManagerScene scene;
    c.breakScene(scene);
    scene.Wake();
    // The first frame runs too, so a missing part must not stop the work that comes after
    // creation.
    scene.Step();
    EXPECT_TRUE(log.Contains(c.logged)) << c.rule;
    EXPECT_TRUE(c.holds(*scene.manager)) << c.rule;
  }
}

TEST(CasualGameManagerStartup, ASecondManagerRemovesItselfAtTheEndOfTheFrameAndStartsNoServiceAgain) {
  ManagerScene scene;
  CasualGameManager* second = scene.AddSecondManager();
  // Kept aside because the component leaves its object at the end of the frame, while the object
  // itself is still asked for its parts afterwards.
  engine::GameObject* secondObject = second->gameObject();
  scene.Wake();

  EXPECT_EQ(CasualGameManager::Instance(), scene.manager);
  // Two managers are awake here, yet the count is 1, so the second has not subscribed even though
  // its component is still present.
  for (Event* e : kAdNotifications) EXPECT_EQ(e->subscriberCount(), 1u) << "only the live manager listens";
  EXPECT_NE(secondObject->GetComponent<CasualGameManager>(), nullptr) << "removed only at the end of the frame";

  scene.Step();
  EXPECT_EQ(secondObject->GetComponent<CasualGameManager>(), nullptr);
  EXPECT_NE(secondObject->GetComponent<AdMediationManager>(), nullptr) << "its link stays";
  EXPECT_EQ(CasualGameManager::Instance(), scene.manager);
  int starts = 0;
  // With a start position of 0, rfind can match only at the beginning, so this counts the calls
  // whose text begins with "Initialize".
  for (const std::string& call : scene.ads->calls()) starts += call.rfind("Initialize", 0) == 0 ? 1 : 0;
  EXPECT_EQ(starts, 1) << "the service is started once per game";
}

TEST(CasualGameManagerStartup, AdNotificationsAreHeardExactlyWhileEnabled) {
  ManagerScene scene;
  scene.Wake();
  scene.Step();
  for (Event* e : kAdNotifications) EXPECT_EQ(e->subscriberCount(), 1u);
  scene.manager->SetEnabled(false);
  for (Event* e : kAdNotifications) EXPECT_EQ(e->subscriberCount(), 0u);
  // Enabling again must bring the count back to 1; a subscription that survived the disable would
  // make it 2.
  scene.manager->SetEnabled(true);
  for (Event* e : kAdNotifications) EXPECT_EQ(e->subscriberCount(), 1u);
}

TEST(CasualGameManagerStartup, InstanceIsClearedWhenItsManagerIsDestroyed) {
  ManagerScene scene;
  scene.Wake();
  scene.Step();
  scene.world.Destroy(scene.managerObject);
  // Destroy is followed by a frame, after which the instance pointer and the subscriptions must
  // both be gone.
  scene.Step();
  EXPECT_EQ(CasualGameManager::Instance(), nullptr);
  for (Event* e : kAdNotifications) EXPECT_EQ(e->subscriberCount(), 0u);
}

TEST(CasualGameManagerStartup, FirstFrameShowsTheSplashAndHighlightsTheSelectedVehicle) {
  struct Case {
    const char* rule;
    int storedVehicle, highlighted;
  } cases[] = {
      {"the saved vehicle is highlighted", 2, 2},
      {"a saved vehicle beyond the model list falls back to 0", 3, 0},
  };
  for (const Case& c : cases) {
    ManagerScene scene;
    // Stored before Wake so that the load finds it. The scene has three vehicle models, 0 to 2, so
    // 3 is the first index out of range.
    scene.world.prefs().SetInt("SelectedVehicle", c.storedVehicle);
    scene.Wake();
    scene.Step();
    const CasualGameManager& m = *scene.manager;
    EXPECT_EQ(m.selectedVehicle, c.highlighted) << c.rule;
    EXPECT_EQ(m.highlightedVehicle, c.highlighted) << c.rule;
    EXPECT_FALSE(m.menuRoot->activeSelf()) << c.rule;
    EXPECT_TRUE(m.splashScreen->activeSelf()) << c.rule;
  }
}

}  // namespace
}  // namespace enginetest
