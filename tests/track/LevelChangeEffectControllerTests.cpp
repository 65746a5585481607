/*
 * Checks the theme trigger in two ways: with a hand-built tile placed on the trigger's own
 * position, and with a whole straight road whose tiles are carried to it. In both, the test rig's
 * positionIndex records the requested anchor and the valley's local x scale shows the widening.
 * The objects are built before the scene wakes, and the results are read after physics steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/road/RoadDressing.h"
#include "support/StraightRoadScene.h"
#include "track/CameraAnchorRig.h"
#include "track/LevelChangeEffectController.h"
#include "track/TileScript.h"

namespace engine {

// A rig that only keeps the requested anchor.
class TestAnchorRig : public CameraAnchorRig {
  ENGINE_COMPONENT(TestAnchorRig, CameraAnchorRig)
};

}  // namespace engine

namespace enginetest {
namespace {

using namespace engine;

// One physics step per frame.
constexpr float kStep = 0.02f;

// A name counts only with its "(Clone)" ending and a level the trigger knows: "Background2"
// without the ending and level 11 both leave the rig and the valley as they were.
TEST(LevelChangeEffectController, AStraightTileCopyRequestsItsLevelsAnchorAndLevelTwoWidensTheValley) {
  const struct {
    const char* name;
    int anchor;  // -1: nothing changes
    // Read only when an anchor is expected; otherwise the valley must keep its x scale of 3.
    float scaleX;
  } cases[] = {
      {"Background1(Clone)", 1, 1.0f}, {"Background2(Clone)", 2, 1.6f},   {"Background10(Clone)", 10, 1.0f},
      {"Background2", -1, 0.0f},       {"Background11(Clone)", -1, 0.0f}, {"Player", -1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.BeginLoad();
    GameObject* root = MakeObject(world, "Gameplay", nullptr);
    GameObject* rigObject = MakeObject(world, "Rig", nullptr);
    auto* rig = rigObject->AddComponent<TestAnchorRig>();
    const ThemeTrigger theme = BuildThemeTrigger(world, root, rigObject, std::make_shared<Material>("Scenery"));
    // No row requests anchor 7, so an untouched rig can be told from one that was moved.
    rig->positionIndex = 7;
    // x starts at neither 1.0 nor 1.6, so a write to it shows; y and z must survive that write.
    theme.valley->transform()->SetLocalScale(Vector3(3.0f, 2.0f, 5.0f));

    // A tile's root: its body and the floor volume under the vehicle's place.
    GameObject* tile = MakeObject(world, c.name, nullptr, theme.trigger->transform()->position());
    tile->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* floor = tile->AddComponent<BoxCollider>();
    floor->isTrigger = true;
    floor->size = Vector3(16.0f, 1.0f, 60.0f);
    world.EndLoad();
    world.Step(kStep);

    const bool changes = c.anchor >= 0;
    EXPECT_EQ(rig->positionIndex, changes ? c.anchor : 7);
    const Vector3 scale = theme.valley->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, changes ? c.scaleX : 3.0f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 5.0f);
  }
}

TEST(LevelChangeEffectController, TheStraightRoadsTilesRequestTheirLevelAsTheyReachTheVehicle) {
  StraightRoadScene scene;
  GameObject* rigObject = MakeObject(scene.world, "Rig", nullptr);
  auto* rig = rigObject->AddComponent<TestAnchorRig>();
  const ThemeTrigger theme =
      BuildThemeTrigger(scene.world, scene.gameplayRoot, rigObject, std::make_shared<Material>("Scenery"));
  scene.Wake();
  scene.StartRun();
  scene.Step(kStep);
  EXPECT_EQ(rig->positionIndex, 1) << "the first tile, under the vehicle from the start";

  // The tiles laid from now on come from level 2's pool.
  scene.manager->backgroundLevel = 2;
  // 120 units a second at 0.02 s is 2.4 units a step, so the limit of 1000 steps ends the wait
  // after 2400 units if no level 2 tile arrives.
  scene.controller->runSpeed = 120.0f;
  int frames = 0;
  while (rig->positionIndex == 1 && frames++ < 1000) scene.Step(kStep);
  ASSERT_EQ(rig->positionIndex, 2);
  scene.Step(kStep);
  EXPECT_FLOAT_EQ(theme.valley->transform()->localScale().x, 1.6f);
  // The tile the vehicle stands on now.
  int under = 0;
  // A tile covers z to z + 60 and the vehicle stands at 0: a tile at -59 is under it, one at -60
  // no longer is.
  for (const TileScript* tile : scene.RoadTiles()) {
    const float z = tile->transform()->position().z;
    if (z <= 0.0f && z + 60.0f > 0.0f) under = StraightRoadScene::LevelOf(*tile);
  }
  EXPECT_EQ(under, 2);
}

}  // namespace
}  // namespace enginetest
