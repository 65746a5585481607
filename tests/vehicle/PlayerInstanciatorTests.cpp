/*
 * Checks that the holder carries at most one vehicle model, built from the manager's selection,
 * and replaces it when the static PlayerModelChanged event is raised. A test fills the options,
 * builds the scene, calls Wake() and then enables, disables or raises the event. Rebuilds are
 * followed by a Step() before the models are counted, so the counts describe a finished frame.
 * Trailer changes and the bought toggle are called on the holder directly, without the event.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "support/VehicleScene.h"

namespace enginetest {
namespace {

using engine::CasualGameManager;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

int Models(const VehicleScene& scene) { return scene.holderObject->transform()->childCount(); }
// Gives a printable name when there is no model, so a comparison fails with a message in place of
// a null dereference.
std::string ModelName(const VehicleScene& scene) { return scene.model() ? scene.model()->name() : "(none)"; }

TEST(PlayerInstanciator, OneModelOfTheSelectionAfterRepeatedEnablesAndOneSubscription) {
  VehicleSceneOptions options;
  options.vehicleModels = 3;
  VehicleScene scene(options);
  scene.Wake();
  EXPECT_EQ(Models(scene), 1);
  EXPECT_EQ(ModelName(scene), "Vehicle0(Clone)");
  EXPECT_EQ(scene.holder->modelInstance.get(), scene.model());
  EXPECT_EQ(scene.holder->modelCount, 3);

  for (int i = 0; i < 3; ++i) {
    scene.holderObject->SetActive(false);
    scene.holderObject->SetActive(true);
  }
  scene.Step();
  EXPECT_EQ(Models(scene), 1);
  // The event is a static member that outlives the holder's disables, so a leftover subscription
  // would stay on it: four enables without an unsubscribe would count 4.
  EXPECT_EQ(CasualGameManager::PlayerModelChanged.subscriberCount(), 1u);

  scene.holderObject->SetActive(false);
  scene.Step();
  EXPECT_EQ(Models(scene), 0) << "removed when disabled";
  scene.manager->selectedVehicle = 2;
  CasualGameManager::PlayerModelChanged.Raise();
  scene.Step();
  EXPECT_EQ(Models(scene), 0) << "not heard while disabled";
  scene.holderObject->SetActive(true);
  scene.Step();
  EXPECT_EQ(ModelName(scene), "Vehicle2(Clone)") << "the next enable builds the current selection";
}

TEST(PlayerInstanciator, AModelChangeRebuildsAtTheHoldersOriginAndTheVehicleFindsTheNewParts) {
  VehicleScene scene;
  scene.Wake();
  // The holder is scaled so that a clone that kept its world size would show a local scale of 0.5
  // instead of 1.
  scene.holderObject->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
  scene.manager->selectedVehicle = 1;
  CasualGameManager::PlayerModelChanged.Raise();
  scene.Step();
  ASSERT_EQ(Models(scene), 1);
  const Transform* clone = scene.model()->transform();
  EXPECT_EQ(ModelName(scene), "Vehicle1(Clone)");
  EXPECT_EQ(clone->localPosition(), Vector3::zero());
  EXPECT_EQ(clone->localScale(), Vector3::one());

  // Its parts are looked up again as soon as a volume is met.
  scene.AddVolumeAtVehicle("Obstacle");
  scene.Step();
  // The hit switches off the first child of the new clone; a vehicle that still held the old
  // model's parts would leave this one active.
  EXPECT_FALSE(scene.model()->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST(PlayerInstanciator, TrailerChangeCyclesThroughTheWholeListWithoutTouchingTheSelection) {
  struct Case {
    const char* rule;
    int trailerIndex;
    const char* shows;
  } cases[] = {
      {"from the start it shows model 1, not 0", 0, "Vehicle1(Clone)"},
      {"after the last it wraps to model 0", 2, "Vehicle0(Clone)"},
  };
  for (const Case& c : cases) {
    VehicleSceneOptions options;
    options.vehicleModels = 3;
    VehicleScene scene(options);
    scene.Wake();
    // The index moves on before the model is built: 0 becomes 1, while 2 becomes 3, which is past
    // a list of three and wraps to 0.
    scene.holder->trailerIndex = c.trailerIndex;
    scene.holder->TrailerChange();
    scene.Step();
    EXPECT_EQ(ModelName(scene), c.shows) << c.rule;
    EXPECT_EQ(Models(scene), 1) << c.rule;
    EXPECT_EQ(scene.model()->transform()->localPosition(), Vector3::zero()) << c.rule;
    EXPECT_EQ(scene.manager->selectedVehicle, 0) << c.rule;
  }
}

TEST(PlayerInstanciator, ToggleBoughtRebuildsAndPaintsEverySlotNotOwnedWhenNotOwned) {
  for (bool owned : {true, false}) {
    VehicleScene scene;
    scene.Wake();
    scene.holder->ToggleBought(owned);
    scene.Step();
    ASSERT_EQ(Models(scene), 1);
    const auto renderers = scene.holderObject->GetComponentsInChildren<engine::Renderer>();
    ASSERT_EQ(renderers.size(), 3u) << "the mesh and two axles";
    EXPECT_EQ(renderers[0]->sharedMaterials.size(), 2u) << "slot counts stay";
    EXPECT_EQ(renderers[1]->sharedMaterials.size(), 1u);
    for (const engine::Renderer* renderer : renderers) {
      for (const auto& material : renderer->sharedMaterials) {
        // One comparison serves both rounds: when owned, no slot may hold the not-owned material;
        // when not owned, each slot must.
        EXPECT_EQ(material == scene.manager->notOwnedMaterial, !owned) << (owned ? "owned" : "not owned");
      }
    }
  }
}

TEST(PlayerInstanciator, AnEmptyListOrASelectionOutsideItBuildsNothingAndSaysSoOnce) {
  struct Case {
    const char* rule;
    int models;
    int selected;
  } cases[] = {
      {"empty list", 0, 0},
      {"selection past the end", 2, 2},
      {"negative selection", 2, -1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    VehicleSceneOptions options;
    options.vehicleModels = c.models;
    VehicleScene scene(options);
    // The selection goes into the prefs before the load ends and onto the manager after it, so it
    // is out of range both at Wake() and at the raised event.
    scene.world.prefs().SetInt("SelectedVehicle", c.selected);
    scene.Wake();
    scene.manager->selectedVehicle = c.selected;
    CasualGameManager::PlayerModelChanged.Raise();
    scene.holder->TrailerChange();
    scene.holder->trailerIndex = 5;
    scene.holder->TrailerChange();
    scene.Step(kFrame, 3);
    // A trailer change goes by trailerIndex and not by the selection, so with two models in the
    // list it can still put one up; the empty list must end with none.
    if (c.models == 0) {
      EXPECT_EQ(Models(scene), 0) << c.rule;
    }
    EXPECT_EQ(log.Count("PlayerInstanciator: no vehicle model"), 1u) << c.rule;
    EXPECT_FALSE(scene.vehicle->runOver) << c.rule << ": the vehicle carries on without a model";
  }
}

TEST(PlayerInstanciator, TheHoldersAnimatorIsSwitchedAsTheSceneSaysAndNotNeeded) {
  // Both values are tried, so an animator simply left as it was created would fail one of the
  // rounds.
  for (bool animatorEnabled : {false, true}) {
    VehicleScene scene;
    scene.holder->animatorEnabled = animatorEnabled;
    scene.Wake();
    EXPECT_EQ(scene.holder->animator->enabled(), animatorEnabled);
  }
  VehicleSceneOptions options;
  options.holderAnimator = false;
  VehicleScene scene(options);
  scene.Wake();
  EXPECT_FALSE(scene.holder->animator);
  EXPECT_EQ(Models(scene), 1);
}

}  // namespace
}  // namespace enginetest
