/*
 * Builds the whole game scene for either road and looks at it as built, after deliberate damage,
 * and in use for a few frames. A scene as built must have no breaches. The two breach tests ask
 * for a scene that is not woken, spoil it piece by piece and run ValidateGameScene on the result.
 * Their expected lists are matched by part of the text and also by number, so a check added to the
 * validation needs both an edit and an entry there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/physics/BoxCollider.h"
#include "hazards/CeilingDropControllerScript.h"
#include "hazards/DynamicObstacleScript.h"
#include "hazards/ObstacleMeshChanger.h"
#include "hazards/pickableObjectScript.h"
#include "platform/audio/AudioSource.h"
#include "track/TileController.h"
#include "track/TileScript.h"
#include "track/TurnTileScript.h"
#include "vehicle/SwipeController.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "presentation/BlendShapesScript.h"
#include "presentation/CameraLevelScript.h"
#include "presentation/CameraLookAtScript.h"
#include "presentation/CameraSideMovementTest.h"
#include "presentation/FoodRandomizer.h"
#include "presentation/HoverScript.h"
#include "presentation/ObstacleCreator.h"
#include "presentation/ParticleColorInheritor.h"
#include "presentation/RandomPositioner.h"
#include "presentation/RotationCopier.h"
#include "presentation/SimpleLookAtScript.h"
#include "presentation/cameraPositionChange.h"
#include "presentation/cameraRotatescript.h"
#include "presentation/textureScroller.h"
#include "scenes/GameScene.h"
#include "track/ChangeBackgroundObjectMesh.h"
#include "track/CurveController.h"
#include "track/LevelChangeEffectController.h"
#include "track/TestForFogChange.h"
#include "track/roadDetailScript.h"
#include "vehicle/SmoothFollow.h"

namespace {

using namespace engine;

// Finds the part anywhere in a breach, so an entry needs just the words that tell it from the
// others, not the object's full path.
bool Has(const std::vector<std::string>& breaches, const std::string& part) {
  return std::any_of(breaches.begin(), breaches.end(),
                     [&](const std::string& b) { return b.find(part) != std::string::npos; });
}

TEST(GameScene, BuildsWithoutBreachAndWakes) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world);
  // Google Test evaluates the streamed message only when the check fails, which here means that
  // the list has a front element.
  EXPECT_TRUE(scene.breaches.empty()) << scene.breaches.front();
  EXPECT_EQ(world.sceneName(), "TurningRoad");
  ASSERT_EQ(CasualGameManager::Instance(), scene.manager);
  // The first frame builds the store and the mission list and shows the splash alone.
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.splash->activeSelf());
  EXPECT_FALSE(scene.manager->menuPanel->activeSelf());
  EXPECT_EQ(scene.manager->vehicleButtons.size(), scene.manager->vehicleModels.size());
  EXPECT_TRUE(scene.manager->missionButtons[50]);
}

TEST(GameScene, ValidationNamesEveryBreach) {
  World world;
  LogCapture log;
  GameSceneOptions options;
  // The scene is left in its load, so the damage below is done before the objects wake, and the
  // test ends the load itself.
  options.wake = false;
  GameScene scene = BuildGameScene(world, options);
  // Starting from no breaches, whatever the second validation finds comes from the edits below;
  // asserted, as the count at the end would mean nothing otherwise.
  ASSERT_TRUE(scene.breaches.empty());

  // One breach of each kind: a missing reference, a wrong name, a short list, a wrong
  // state at load, a second collider, a shape that would not chain, a volume too thin, an
  // activator that a lane off the middle would drive past.
  CasualGameManager& m = *scene.manager;
  m.hudPanel = nullptr;
  // The breach quotes the name the material should have, "Fog-Road", not the one given here.
  m.fogMaterials.front()->name = "Fog-Ground";
  m.roadDetailMeshes.resize(1);
  // Set back to inactive before EndLoad at the end of the test, so the load does not finish with
  // the gameplay root shown.
  m.gameplayRoot->SetActive(true);
  scene.player->AddComponent<BoxCollider>();
  TurnTileScript* tile = scene.tileTemplate->GetComponent<TurnTileScript>();
  // This is the exit marker of Shape1, which must head 45 degrees; identity turns it to 0, and the
  // next tile would not chain onto it.
  tile->backgroundsRoot->transform()->GetChild(1)->GetChild(0)->SetLocalRotation(Quaternion::identity());
  scene.tileTemplate->transform()->Find("TileStart")->GetComponent<BoxCollider>()->size.z = 1.0f;
  // And the dressing's and the cameras': a side camera that would divide by 0 and follows no
  // vehicle, mesh pickers with nothing to show, a fit without a camera, a look at nothing.
  CameraSideMovementTest* side = m.gameCamera->GetComponent<CameraSideMovementTest>();
  // The two edits to the side camera count as two breaches: the divisor, and a player that carries
  // no turnPlayerScript.
  side->leanDivisor = 0.0f;
  side->player = m.menuScenery;
  // This component and the two after it land on objects that lack their partner: a MeshFilter for
  // the first two, a Camera for the third.
  scene.tileTemplate->transform()->GetChild(0)->gameObject()->AddComponent<roadDetailScript>();
  m.menuScenery->AddComponent<ChangeBackgroundObjectMesh>();
  m.menuScenery->AddComponent<CameraLevelScript>();
  m.secondaryCamera->GetComponent<SimpleLookAtScript>()->targetName = "Nowhere";
  scene.obstacleActivator->GetComponent<BoxCollider>()->size.x = 2.0f;
  // And one of each kind the showcase camera, the effects and the props add.
  world.FindObjectOfType<cameraRotatescript>(true)->zoomSlider = nullptr;
  scene.tileTemplate->GetComponentInChildren<textureScroller>(true)->GetComponent<Renderer>()->sharedMaterials.clear();
  scene.player->AddComponent<ParticleColorInheritor>();
  // Changed on the shared mesh, not on the renderer; one shape is one short of the two the check
  // asks for.
  world.FindObjectOfType<BlendShapesScript>(true)->GetComponent<SkinnedMeshRenderer>()->sharedMesh->blendShapeCount = 1;
  world.FindObjectOfType<RotationCopier>(true)->useRigidbody = true;
  GameObject* loop = world.CreateObject("Loop", m.menuScenery->transform());
  // The hover script keeps this to one breach: without it the template would also lack a
  // HoverScript, which is the case the Stand below covers.
  loop->AddComponent<HoverScript>();
  loop->AddComponent<ObstacleCreator>()->template_ = loop;
  world.CreateObject("Stand", m.menuScenery->transform())->AddComponent<ObstacleCreator>()->template_ = scene.startTile;
  RandomPositioner* beacon = scene.tileTemplate->GetComponentInChildren<RandomPositioner>(true);
  // The upper end is not part of the range: from minY to minY + 1 there is one value, say 3 for 3
  // to 4, and the check asks for two.
  beacon->maxY = beacon->minY + 1;
  scene.player->AddComponent<FoodRandomizer>()->meshes = {Mesh::Box()};
  // And one of each kind the traffic, gems, debris and markers add.
  Transform* shapes = tile->backgroundsRoot->transform();
  Transform* lane = tile->dynamicObstaclesRoot->transform()->Find("Crossing")->Find("TrafficLane");
  lane->GetChild(0)->SetLocalRotation(Quaternion::Euler(0.0f, 80.0f, 0.0f));
  lane->GetChild(1)->GetComponent<BoxCollider>()->size.x = 1.0f;
  // Takes Crossing, with its lane, out of the variants. The lane was found first, because the path
  // from dynamicObstaclesRoot no longer leads to it after this.
  lane->parent()->SetParent(scene.tileTemplate->transform());
  // Moved, not removed: Gem0 is left without a visual, and Gem1 raises no breach with the one it
  // gains.
  shapes->GetChild(0)->Find("Gem0")->GetChild(0)->SetParent(shapes->GetChild(0)->Find("Gem1"));
  tile->dynamicObstaclesRoot->transform()->Find("PopUp")->Find("Debris")->GetChild(0)->GetComponent<AudioSource>()->playOnAwake =
      true;
  Transform* barrier = tile->staticObstaclesRoot->transform()->Find("BarrierMiddle");
  // The cast forces in a number that the check knows as no kind of obstacle; the enum type alone
  // does not keep such a value out.
  barrier->GetComponent<ObstacleMeshChanger>()->obstacleType = static_cast<ObstacleMeshChanger::ObstacleKind>(9);
  barrier->Find("PassMarker")->gameObject()->SetTag("Wall");
  const std::vector<std::string> breaches = ValidateGameScene(scene);
  const char* expected[] = {"hudPanel",
                            "Fog-Road",
                            "roadDetailMeshes",
                            "gameplay root",
                            "one collider",
                            "Shape1: the exit marker does not head 45",
                            "tile start volume is thinner",
                            "leanDivisor of 0",
                            "player has no turnPlayerScript",
                            "a road detail without a MeshFilter",
                            "a background object without a MeshFilter",
                            "a field-of-view fit without a Camera",
                            "no active object named \"Nowhere\"",
                            "ObstacleActivator: narrower than the road",
                            "ShowcaseCamera: cameraRotatescript zooms but has no zoomSlider",
                            "Arrows: textureScroller has no renderer with a material",
                            "Player: ParticleColorInheritor has no ParticleSystem",
                            "Blob: BlendShapesScript has no skinned mesh of two blend shapes",
                            "Vane: RotationCopier moves a Rigidbody it does not have",
                            "Loop: ObstacleCreator's template Loop would create itself again",
                            "Stand: ObstacleCreator's template StartTile has no HoverScript",
                            "Beacon: RandomPositioner has a range of fewer than two values",
                            "Player: FoodRandomizer has no first child with a MeshFilter",
                            "Car0 does not face along its lane",
                            "TrafficLane stands on no variant of the tile",
                            "Car1: its volume is thinner",
                            "the gem Gem0 has no visual",
                            "the debris Piece0 has no audio source that waits",
                            "BarrierMiddle is of no kind",
                            "the pass marker PassMarker has no untagged volume"};
  std::string all;
  for (const std::string& b : breaches) all += "\n  " + b;
  // Count and parts work together: a missing part means that a check did not fire, a count too
  // high that an edit set off a breach the list does not name. `all` then prints what was found.
  EXPECT_EQ(breaches.size(), std::size(expected)) << all;
  for (const char* part : expected) EXPECT_TRUE(Has(breaches, part)) << part;
  m.gameplayRoot->SetActive(false);
  world.EndLoad();
}

// Options for the straight road; with wake false the scene stays in its load for a test to alter.
GameSceneOptions StraightRoad(bool wake = true) {
  GameSceneOptions options;
  options.road = RoadKind::Straight;
  options.wake = wake;
  return options;
}

TEST(GameScene, StraightRoadSceneBuildsWithoutBreachAndWakes) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world, StraightRoad());
  EXPECT_TRUE(scene.breaches.empty()) << scene.breaches.front();
  EXPECT_EQ(world.sceneName(), "StraightRoad");
  ASSERT_NE(scene.straightRoad, nullptr);
  ASSERT_NE(scene.swipeVehicle, nullptr);
  // The two roads fill different members: vehicle and road stay null here, where straightRoad and
  // swipeVehicle are set.
  EXPECT_EQ(scene.vehicle, nullptr);
  EXPECT_EQ(scene.road, nullptr);
  EXPECT_EQ(scene.straightTemplates.size(), 10u);
  // The pools are made at creation: ten copies of each template, all hidden.
  for (int level = 1; level <= 10; ++level) {
    const TileController::TilePool* pool = scene.straightRoad->PoolOfLevel(level);
    // Asserted, since front() on an empty pool is undefined; the "(Clone)" in the name tells a
    // copy from the template it was made of.
    ASSERT_EQ(pool->size(), 10u);
    EXPECT_EQ(pool->front()->name(), "Background" + std::to_string(level) + "(Clone)");
    EXPECT_FALSE(pool->front()->activeSelf());
  }
  EXPECT_EQ(TileController::Instance(), scene.straightRoad);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.splash->activeSelf());
  EXPECT_TRUE(world.FindObjectsOfType<TileScript>().empty());
}

TEST(GameScene, StraightRoadValidationNamesEveryBreach) {
  World world;
  LogCapture log;
  GameScene scene = BuildGameScene(world, StraightRoad(false));
  ASSERT_TRUE(scene.breaches.empty()) << scene.breaches.front();

  // One breach of each kind the straight road adds.
  std::vector<GameObject*>& templates = scene.straightTemplates;
  // Index 1 is level 2, hence the "Background2" in the breach; the template at index i is
  // Background i + 1 in the edits below too.
  templates[1]->SetName("Background22");
  // Child 3 holds the obstacle variants. The loop takes the one at index 1 again and again, as
  // each move shortens the list, until a single variant is left.
  Transform* obstacles = templates[2]->transform()->GetChild(3);
  while (obstacles->childCount() > 1) obstacles->GetChild(1)->SetParent(templates[2]->transform()->GetChild(2));
  Transform* brakeZone = templates[3]->transform()->Find("Grounds")->Find("BrakeStrip")->Find("BrakeZone");
  brakeZone->GetComponent<BoxCollider>()->size.z = 0.5f;
  templates[4]->transform()->Find("Finish")->GetChild(0)->gameObject()->SetTag("Untagged");
  // The root's own trigger has to cover the tile; 10 along z falls short of that.
  templates[5]->GetComponent<BoxCollider>()->size.z = 10.0f;
  CeilingDropControllerScript* blocks = templates[6]->GetComponentInChildren<CeilingDropControllerScript>(true);
  blocks->transform()->GetChild(0)->SetLocalPosition(Vector3(40.0f, 0.0f, 0.0f));
  // The index is changed just on obstacles that work by showing a child; 4 is past the last child
  // of HiddenBar, the one the breach names.
  for (DynamicObstacleScript* o : templates[7]->GetComponentsInChildren<DynamicObstacleScript>(true)) {
    if (o->obstacleType == DynamicObstacleScript::ActionType::EnableChild) o->childIndex = 4;
  }
  scene.player->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
  scene.straightRoad->transform()->SetParent(scene.gameplayRoot->transform());
  scene.straightRoad->poolSize = 7;
  // The camera rig one anchor short and never moving, a theme trigger without a volume of its
  // own and its rig without anchors.
  cameraPositionChange* rig = world.FindObjectOfType<cameraPositionChange>(true);
  rig->cameraPositions.pop_back();
  rig->transitionTime = 0.0f;
  LevelChangeEffectController* theme = world.FindObjectOfType<LevelChangeEffectController>(true);
  theme->GetComponent<BoxCollider>()->isTrigger = false;
  // The player carries no camera anchors, so the reference is set and still breaks the rule.
  theme->cameraRig = scene.player;
  templates[8]->GetComponentInChildren<RandomPositioner>(true)->maxZ = 1;
  for (pickableObjectScript* gem : templates[8]->GetComponentsInChildren<pickableObjectScript>(true)) {
    // Taken out of the tile, not destroyed: the check looks for gems below the template.
    gem->transform()->SetParent(nullptr);
  }

  const std::vector<std::string> breaches = ValidateGameScene(scene);
  const char* expected[] = {"not named \"Background2\"",
                            "Background3: fewer than two obstacle variants",
                            "Background4: the zone BrakeZone is thinner",
                            "Background5: no volume tagged \"Finish Line\"",
                            "Background6: no trigger volume on the root covering the tile",
                            "Holder0: the block hangs over no volume tagged \"Floor\"",
                            "Background8: HiddenBar shows a child it does not have",
                            "vehicle: not at x = 0",
                            "the controller is under the gameplay root",
                            "poolSize below initialTileCount",
                            "the camera rig has 10 anchors, fewer than 11",
                            "transitionTime is not above 0",
                            "the theme trigger has no trigger volume of its own",
                            "cameraRig carries no camera anchors",
                            "Background9/Props/Beacon: RandomPositioner has a range of fewer than two values",
                            "Background9: no gem"};
  for (const char* part : expected) EXPECT_TRUE(Has(breaches, part)) << part;
  std::string all;
  for (const std::string& b : breaches) all += "\n  " + b;
  EXPECT_EQ(breaches.size(), std::size(expected)) << all;
  world.EndLoad();
}

// Each road's scene carries the dressing and the cameras where they serve.
TEST(GameScene, BothRoadsCarryTheirDressingCamerasAndWorldShader) {
  for (const RoadKind road : {RoadKind::Turning, RoadKind::Straight}) {
    const bool straight = road == RoadKind::Straight;
    SCOPED_TRACE(straight ? "straight road" : "turning road");
    World world;
    LogCapture log;
    GameScene scene = BuildGameScene(world, straight ? StraightRoad() : GameSceneOptions{});
    ASSERT_TRUE(scene.breaches.empty()) << scene.breaches.front();
    CasualGameManager& m = *scene.manager;

    // Every variant a tile can show is dressed.
    const std::vector<GameObject*> templates = straight ? scene.straightTemplates : std::vector{scene.tileTemplate};
    // Child 1 of a tile holds its variants on both roads; the list has one tile on the turning
    // road and ten on the straight one.
    for (const GameObject* tile : templates) {
      for (const Transform* variant : tile->transform()->GetChild(1)->children()) {
        EXPECT_GE(variant->GetComponentsInChildren<roadDetailScript>(true).size(), 4u) << variant->name();
        EXPECT_GE(variant->GetComponentsInChildren<ChangeBackgroundObjectMesh>(true).size(), 1u) << variant->name();
      }
    }
    EXPECT_NE(world.FindObjectOfType<CurveController>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<TestForFogChange>(), nullptr);
    EXPECT_NE(m.menuScenery->GetComponentInChildren<ChangeBackgroundObjectMesh>(true), nullptr);
    // Fitted at creation to the 1080 x 1920 screen.
    EXPECT_NEAR(m.gameCamera->fieldOfView, 62.745f, 1e-3f);
    EXPECT_EQ(m.secondaryCamera->GetComponent<SimpleLookAtScript>()->target.get(), m.menuScenery->transform());

    if (!straight) {
      const CameraSideMovementTest* side = m.gameCamera->GetComponent<CameraSideMovementTest>();
      ASSERT_NE(side, nullptr);
      EXPECT_EQ(side->player.get(), scene.player);
      EXPECT_EQ(m.gameCamera->transform()->parent(), scene.follow->transform()) << "the follow camera moves its mount";
      EXPECT_EQ(world.FindObjectOfType<cameraPositionChange>(true), nullptr);
      // The rest concerns the anchor rig, which the turning road does not have.
      continue;
    }
    const cameraPositionChange* rig = world.FindObjectOfType<cameraPositionChange>(true);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->cameraPositions.size(), 11u);
    // The camera hangs below the rig, so a transition that moves the rig carries the camera along,
    // while its look-at target is a part of the player.
    EXPECT_EQ(m.gameCamera->transform()->parent(), rig->transform());
    EXPECT_EQ(world.FindObjectOfType<LevelChangeEffectController>(true)->cameraRig.get(), rig->gameObject());
    const CameraLookAtScript* look = m.gameCamera->GetComponent<CameraLookAtScript>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->target->IsChildOf(*scene.player->transform()));
    EXPECT_EQ(m.gameCamera->GetComponent<SmoothFollow>(), nullptr);
    // The game camera is the one that takes the falling blocks' shake.
    world.Step(1.0f / 60.0f);
    // Asked for between two frames: the request waits in groundShakePending until the next frame
    // takes and clears it. The single "shook" in the log shows that it was taken once.
    m.ShakeGround(1.5f);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(m.groundShakePending);
    EXPECT_EQ(log.Count("shook"), 1u);
  }
}

TEST(GameScene, ThePrivacyButtonOpensTheSetAddressThroughTheDeviceFilter) {
  // The second address differs from the first just in its scheme, http for https, so the refusal
  // rests on that. `rule` labels a failure with its case.
  struct Case {
    const char* rule;
    const char* address;
    bool opened;
    const char* logged;
  } cases[] = {
      {"a web address", "https://tellmark.example/privacy", true, "Device: open https://tellmark.example/privacy"},
      {"an address the device refuses", "http://tellmark.example/privacy", false, "refused to open address"},
      {"none set", "", false, "no privacy-policy address is set"},
  };
  for (const Case& c : cases) {
    World world;
    LogCapture log;
    GameSceneOptions options;
    options.privacyPolicyUrl = c.address;
    GameScene scene = BuildGameScene(world, options);
    world.Step(1.0f / 60.0f);
    // The order matters: GDPRClicked comes first, then the more-info button opens the details
    // panel, where the policy button can be clicked. A click that returns false ends the test, as
    // the steps after it depend on it.
    scene.manager->GDPRClicked();
    ASSERT_TRUE(scene.buttons.gdprMoreInfo->Click()) << c.rule;
    ASSERT_TRUE(scene.buttons.privacyPolicy->Click()) << c.rule << ": the details panel is open";
    const std::vector<std::string>& opened = world.GetSystem<Device>().openedUrls();
    // The whole list is compared, so a second opening, or one in spite of a refusal, fails as
    // well. A new world per case starts it empty.
    EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.rule;
    EXPECT_TRUE(log.Contains(c.logged)) << c.rule;
  }
}

}  // namespace
