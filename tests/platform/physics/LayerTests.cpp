/*
 * Checks that object layers and the physics world's ignore matrix together decide which colliders
 * meet, for triggers and for solids. The tests that step build a new World for each case, so
 * matrix changes and open pairs cannot carry over to the next one. Trigger results are read as
 * Recorder lines with their frame number, solid results from where a falling box ends up. The last
 * test queries layers and matrix directly, without a step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CollisionLayers.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// In a new world this layer meets both Default and Rider, so a test that wants it ignored has to
// change the matrix first.
constexpr int kOther = 20;

// A kinematic probe stands inside a volume from the first step; the layers decide
// whether they ever pair.
TEST_F(PhysicsTest, LayerMatrixDecidesWhichVolumesMeet) {
  struct Case {
    const char* name;
    int zoneLayer;
    int probeLayer;
    bool probeOnBody;
    bool meet;
  };
  const Case cases[] = {
      {"default layers meet", layers::Default, layers::Default, true, true},
      {"road volumes ignore each other", layers::RoadVolumes, layers::RoadVolumes, false, false},
      {"road volumes meet the default layer", layers::RoadVolumes, layers::Default, true, true},
      {"the rider passes through road volumes", layers::RoadVolumes, layers::Rider, true, false},
      {"the rider meets the default layer", layers::Default, layers::Rider, true, true},
      {"a layer of its own meets everything", kOther, layers::Rider, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines;  // outlives the world, which logs while it tears down
    World w;
    GameObject* zone = w.CreateObject("Zone");
    zone->SetLayer(c.zoneLayer);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Recorder>()->log = &lines;
    GameObject* probe = w.CreateObject("Probe");
    probe->SetLayer(c.probeLayer);
    // With a body the probe is a solid kinematic collider; without one it is a bare trigger, so
    // that case pairs two triggers that have no body.
    probe->AddComponent<BoxCollider>()->isTrigger = !c.probeOnBody;
    if (c.probeOnBody) probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Three steps rather than one show that a lasting overlap logs a single enter, and that an
    // ignored pair does not turn up late.
    for (int i = 0; i < 3; ++i) w.Step(kStep);
    EXPECT_EQ(lines, c.meet ? Lines{"1 Zone enter Probe"} : Lines{});
  }
}

// A dynamic box dropped onto a floor lands on it, or falls through a floor on a layer it
// ignores, the floor's layer being set before or after the floor was built.
TEST_F(PhysicsTest, SolidsOnLayersThatIgnoreEachOtherPassThrough) {
  struct Case {
    const char* name;
    bool ignore;
    bool layerAfterBuild;
  };
  const Case cases[] = {{"meeting layers", false, false},
                        {"ignoring layers", true, false},
                        {"ignoring, the floor's layer set once it is in the physics", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.GetSystem<PhysicsWorld>().IgnoreLayerCollision(kOther, layers::Default, c.ignore);
    GameObject* floor = w.CreateObject("Floor");
    if (!c.layerAfterBuild) floor->SetLayer(kOther);
    // The floor is 1 thick, so its top lies at y = 0 and a unit box at rest has its centre at 0.5.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    // Puts the floor into the simulation while it is still on its first layer, so the late
    // SetLayer has to reach a shape that already exists.
    w.Step(kStep);
    if (c.layerAfterBuild) floor->SetLayer(kOther);
    GameObject* box = w.CreateObject("Box");
    box->transform()->SetPosition({0, 1.0f, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    // This is 2 seconds. A free fall covers about 0.5 * 9.81 * 4 = 19.6 m, far past the -5 limit,
    // while a box that lands has time to settle.
    for (int i = 0; i < 100; ++i) w.Step(kStep);
    if (c.ignore) {
      EXPECT_LT(box->transform()->position().y, -5.0f);
    } else {
      EXPECT_NEAR(box->transform()->position().y, 0.5f, 1e-3f);
    }
  }
}

// Pairs already open end with an exit at the next step when their layers stop meeting,
// and start again with an enter when they meet once more.
TEST_F(PhysicsTest, ChangingLayersOrTheMatrixEndsAndStartsPairs) {
  enum class Change { ObjectLayer, Matrix };
  for (Change change : {Change::ObjectLayer, Change::Matrix}) {
    SCOPED_TRACE(change == Change::ObjectLayer ? "object layer" : "matrix");
    Lines lines;
    World w;
    PhysicsWorld& physics = w.GetSystem<PhysicsWorld>();
    GameObject* zone = w.CreateObject("Zone");
    zone->SetLayer(kOther);
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* count = zone->AddComponent<Recorder>();
    count->log = &lines;
    GameObject* probe = w.CreateObject("Probe");
    probe->AddComponent<BoxCollider>();
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    w.Step(kStep);
    // Separates or rejoins the pair in one of two ways. For the object layer, the matrix entry for
    // Rider stays ignored after the first call, and rejoining works by moving the probe back to
    // Default.
    auto apart = [&](bool separate) {
      if (change == Change::ObjectLayer) {
        probe->SetLayer(separate ? layers::Rider : layers::Default);
        physics.IgnoreLayerCollision(kOther, layers::Rider);
      } else {
        physics.IgnoreLayerCollision(kOther, layers::Default, separate);
      }
    };
    apart(true);
    w.Step(kStep);
    // A second step while apart must add no line, which is why the log jumps from frame 2 to frame
    // 4.
    w.Step(kStep);
    apart(false);
    w.Step(kStep);
    EXPECT_EQ(lines, (Lines{"1 Zone enter Probe", "2 Zone exit Probe", "4 Zone enter Probe"}));
    // Two enters minus one exit.
    EXPECT_EQ(count->inside, 1);
  }
}

TEST_F(PhysicsTest, LayersOutsideTheRangeAreRefusedAndCopiesKeepTheirLayer) {
  GameObject* go = world.CreateObject("Thing");
  go->SetLayer(layers::Rider);
  // 32 and -1 lie just outside either end of the valid range; both calls must leave the earlier
  // layer in place.
  go->SetLayer(32);
  go->SetLayer(-1);
  EXPECT_EQ(go->layer(), layers::Rider);
  EXPECT_EQ(world.Instantiate(*go)->layer(), layers::Rider);
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(layers::Default, layers::RoadVolumes));
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(layers::RoadVolumes, layers::RoadVolumes));
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(layers::RoadVolumes, layers::Rider));
  // A call with one index out of range must not disturb the matrix, checked on layer 0 with
  // itself.
  physics().IgnoreLayerCollision(40, 0);
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(0, 0));
}

}  // namespace
}  // namespace engine::test
