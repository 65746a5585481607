/*
 * Builds lanes of traffic on a hidden tile and checks what happens when the tile is shown, driven
 * and hidden again. Enabling a slot draws a vehicle model from the manager's obstacle sequence,
 * clones it under the slot and tints its glow copies; the end of that frame brings a message that
 * tints again and sets the wheels. So the tests read some results straight after SetActive(true)
 * and others after a Step. Lanes are added and options set before Wake, and scene.cars lists the
 * slots lane by lane.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/SeededRandom.h"
#include "hazards/CarSpeedSpawner.h"
#include "hazards/NpcCarScript.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "support/TrafficScene.h"
#include "vehicle/axleScript.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// The index of the vehicle model a car was cloned from, -1 for none.
int ModelOf(const NpcCarScript* car) {
  const GameObject* model = car->modelInstance.get();
  if (!model) return -1;
  const std::string& name = model->name();
  // Seven is the length of "Vehicle". stoi stops at the first character that is no digit, so a
  // suffix after the number does no harm, but a name with no number after the prefix throws.
  return name.rfind("Vehicle", 0) == 0 ? std::stoi(name.substr(7)) : -1;
}

// The colours of the car's glow copies.
std::vector<Color> GlowColors(const NpcCarScript* car) {
  std::vector<Color> colors;
  for (Renderer* renderer : car->modelInstance->GetComponentsInChildren<Renderer>()) {
    for (const auto& material : renderer->sharedMaterials) {
      // Matching the suffix leaves out the shared glow material, so the list is empty for a car
      // whose glow was not copied. The car must have a model.
      if (material->name == "PlayerGlow (Instance)") colors.push_back(material->color);
    }
  }
  return colors;
}

TEST(Traffic, ALaneDrawsAWholeSpeedFrom10To19OnceAndItsCarsTakeIt) {
  LogCapture log;
  TrafficScene scene;
  std::vector<CarSpeedSpawner*> lanes;
  for (int i = 0; i < 40; ++i) lanes.push_back(scene.AddLane(static_cast<float>(i), 2));
  scene.Wake();
  scene.tile->SetActive(true);
  scene.Step();
  std::set<float> speeds;
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const float speed = lanes[i]->speed;
    EXPECT_EQ(speed, std::floor(speed));
    EXPECT_GE(speed, 10.0f);
    EXPECT_LE(speed, 19.0f);
    EXPECT_EQ(scene.cars[2 * i]->speed, speed);
    EXPECT_EQ(scene.cars[2 * i + 1]->speed, speed);
    speeds.insert(speed);
  }
  // Forty draws from ten whole speeds: more than three different ones show that lanes draw for
  // themselves and do not share one value.
  EXPECT_GT(speeds.size(), 3u);
  // One line per lane, though there are 80 cars; the same count after the second showing means
  // nothing was drawn again.
  EXPECT_EQ(log.Count("speed:"), 40u);
  EXPECT_TRUE(log.Contains("speed:" + std::to_string(static_cast<int>(lanes[0]->speed))));

  // A pooled tile shown again keeps its lane speeds.
  scene.tile->SetActive(false);
  scene.tile->SetActive(true);
  scene.Step();
  EXPECT_EQ(scene.cars[0]->speed, lanes[0]->speed);
  EXPECT_EQ(log.Count("speed:"), 40u);
}

TEST(Traffic, ACarDrivesAlongItsForwardAndWrapsPastTheLanesEnds) {
  const struct {
    const char* rule;
    float startX;
    bool towardPlusX;
    float expectedX;
  } rows[] = {
      {"past 60 it comes back at -59", 59.5f, true, -59.0f},
      {"exactly at 60 it stays", 59.0f, true, 60.0f},
      {"past -60 it comes back at 59", -59.5f, false, 59.0f},
      {"exactly at -60 it stays", -59.0f, false, -60.0f},
      {"inside the lane it drives on", 10.0f, true, 11.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    TrafficScene scene;
    scene.AddLane(5.0f, 1, row.towardPlusX);
    NpcCarScript* car = scene.cars[0];
    car->transform()->SetLocalPosition({row.startX, 0.5f, 2.0f});
    scene.Wake();
    scene.tile->SetActive(true);
    // A frame of zero length runs the car's first frame without moving it; the speed set next
    // would otherwise risk being replaced by the lane's.
    scene.Step(0.0f);
    // One unit a frame.
    car->speed = 16.0f;
    // 16 * 1/16 is exactly 1 in binary floating point, so a start at 59 lands on 60 itself, where
    // the car stays, and 59.5 lands on 60.5, which wraps to -59.
    scene.Step(1.0f / 16.0f);
    const Vector3 local = car->transform()->localPosition();
    EXPECT_NEAR(local.x, row.expectedX, 1e-4f);
    EXPECT_NEAR(local.y, 0.5f, 1e-4f);
    EXPECT_NEAR(local.z, 2.0f, 1e-4f);

    // While the clock stands still so do the cars; switched off, a slot is back at its start.
    scene.world.time().SetTimeScale(0.0f);
    scene.Step(1.0f / 16.0f);
    EXPECT_NEAR(car->transform()->localPosition().x, row.expectedX, 1e-4f);
    scene.tile->SetActive(false);
    EXPECT_NEAR(car->transform()->localPosition().x, row.startX, 1e-4f);
  }
}

TEST(Traffic, EverySlotShownDrawsOneModelFromTheObstacleSequenceNeverTheSameTwiceInARow) {
  LogCapture log;
  TrafficScene scene;
  scene.AddLane(0.0f, 3);
  scene.AddLane(10.0f, 3, false);
  scene.Wake();
  // The manager's obstacle sequence of seed 0, as the game draws it.
  SeededRandom sequence(scene.manager->levelSeed);
  // No model has this index, so the first draw is accepted as it comes. The value is kept over
  // both showings: the first slot of the second must differ from the last slot of the first.
  int last = -1;
  auto next = [&] {
    int value = sequence.NextInRange(0, 3);
    while (value == last) value = sequence.NextInRange(0, 3);
    return last = value;
  };
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    scene.tile->SetActive(true);
    // Read before any frame: the six models are drawn while SetActive runs, one accepted draw per
    // slot, so 6 and then 12.
    EXPECT_EQ(scene.manager->obstaclesDrawn, 6 * showing);
    for (std::size_t i = 0; i < scene.cars.size(); ++i) {
      EXPECT_EQ(ModelOf(scene.cars[i]), next()) << "slot " << i;
      if (i > 0) {
        EXPECT_NE(ModelOf(scene.cars[i]), ModelOf(scene.cars[i - 1]));
      }
    }
    EXPECT_EQ(scene.manager->lastObstacle, last);
    scene.Step();
    // The model of the last showing is gone at the end of the frame.
    for (const NpcCarScript* car : scene.cars) EXPECT_EQ(car->transform()->childCount(), 1);
    scene.tile->SetActive(false);
    // Hidden, the model stays until the next showing replaces it.
    EXPECT_EQ(scene.cars[0]->transform()->childCount(), 1);
  }
}

TEST(Traffic, TheModelIsTakenInAtTheSlotsWorldPoseAndKeepsItsOwnSizeOnAScaledLane) {
  TrafficScene scene;
  scene.AddLane(4.0f, 2, false);
  // A tile laid turned, and a lane drawn twice as large.
  scene.tile->transform()->SetPosition({3.0f, 1.0f, -7.0f});
  scene.tile->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
  scene.tile->transform()->GetChild(0)->SetLocalScale({2.0f, 2.0f, 2.0f});
  scene.Wake();
  scene.tile->SetActive(true);
  for (const NpcCarScript* car : scene.cars) {
    const Transform* slot = car->transform();
    const Transform* model = car->modelInstance->transform();
    const Transform* original = scene.manager->vehicleModels[static_cast<std::size_t>(ModelOf(car))]->transform();
    EXPECT_EQ(model->parent(), slot);
    EXPECT_LT((model->position() - slot->position()).magnitude(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(model->rotation(), slot->rotation()), 0.01f);
    // The slot sits in a lane scaled by 2, so the model's own local scale has to be half the
    // original's for its world size to match.
    EXPECT_LT((model->lossyScale() - original->localScale()).magnitude(), 1e-5f) << "the lane's scale does not reach it";
  }
}

TEST(Traffic, TheGlowCopiesTakeAColourOfTheListButTheLastAtOnceAndAgainAtTheEndOfTheFrame) {
  const struct {
    const char* rule;
    std::vector<Color> colors;
    std::vector<Color> allowed;  // empty: no tint
  } rows[] = {
      {"three colours: one of the first two", {Color::red(), Color::green(), Color::blue()},
       {Color::red(), Color::green()}},
      {"two colours: always the first", {Color::red(), Color::green()}, {Color::red()}},
      {"one colour: that one", {Color::blue()}, {Color::blue()}},
      {"no colour: nothing is tinted, said once", {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    TrafficSceneOptions options;
    options.colors = row.colors;
    TrafficScene scene(options);
    scene.AddLane(0.0f, 4);
    scene.Wake();
    scene.tile->SetActive(true);
    for (const NpcCarScript* car : scene.cars) {
      const std::vector<Color> glows = GlowColors(car);
      if (row.allowed.empty()) {
        EXPECT_TRUE(glows.empty()) << "copies are made by the tint only";
        continue;
      }
      ASSERT_EQ(glows.size(), 3u) << "the mesh and both axles";
      // The car tells which entry it took; the row's allowed list then shows that the last entry
      // is left out unless it is the only one.
      const Color expected = row.colors[static_cast<std::size_t>(car->glowColorIndex)];
      EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), expected), row.allowed.end());
      for (const Color& c : glows) EXPECT_EQ(c, expected);
    }
    EXPECT_EQ(scene.glow->color, Color::white()) << "the shared material stays as it is";
    if (row.allowed.empty()) {
      EXPECT_EQ(log.Count("no colour"), scene.cars.size()) << "one line per slot";
      continue;
    }

    // The paint is left alone; the broadcast at the end of the frame tints again.
    NpcCarScript* car = scene.cars[0];
    const Renderer* templateMesh = scene.manager->vehicleModels[static_cast<std::size_t>(ModelOf(car))]
                                       ->GetComponentInChildren<Renderer>(true);
    for (Renderer* renderer : car->modelInstance->GetComponentsInChildren<Renderer>()) {
      for (const auto& material : renderer->sharedMaterials) {
        // Black is in none of the lists, so a glow copy that shows a listed colour after the next
        // frame was tinted again.
        if (material->name == "PlayerGlow (Instance)") material->color = Color::black();
        if (material->name.find("Paint") != std::string::npos) {
          EXPECT_EQ(material->color, templateMesh->sharedMaterials[1]->color);
        }
      }
    }
    scene.Step();
    // The index is read afresh here, so the check holds even if the second tint takes another
    // entry than the first.
    for (const Color& c : GlowColors(car)) EXPECT_EQ(c, row.colors[static_cast<std::size_t>(car->glowColorIndex)]);
  }
}

// Shows the tile from inside a frame's update pass, as the road does when it lays a tile.
class ShowInUpdate : public Behaviour {
  ENGINE_COMPONENT(ShowInUpdate, Behaviour)

 public:
  FIELD(Optional, Ref<GameObject>, target);
  void Update() override {
    // The activeSelf test makes it a single switch, in the first update it gets; with no target it
    // does nothing.
    if (target && !target->activeSelf()) target->SetActive(true);
  }
};

TEST(Traffic, TheNpcMessageAtTheEndOfTheFrameSetsTheWheelsToFiftyOnceTheyHaveHadTheirFirstFrame) {
  const struct {
    const char* rule;
    bool inUpdate;
    float axleSpeed;
  } rows[] = {
      {"shown between frames: the wheels start before the message, 400 degrees a second", false, 50.0f},
      {"shown in a frame's update: the message comes before their first frame, idle speed", true, 45.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    TrafficScene scene;
    scene.AddLane(0.0f, 2);
    scene.manager->levelRunning = true;
    auto* shower = scene.world.CreateObject("Shower")->AddComponent<ShowInUpdate>();
    if (row.inUpdate) shower->target = scene.tile;
    scene.Wake();
    if (!row.inUpdate) scene.tile->SetActive(true);
    scene.Step();
    EXPECT_EQ(log.Count("sending"), 2u) << "one per model";
    EXPECT_EQ(log.Count("NPC Received"), 4u) << "two axles per model";
    // In the second row the wheels get their first frame here, after the message has gone, and so
    // end at 45 and not 50.
    scene.Step();
    for (const NpcCarScript* car : scene.cars) {
      for (axleScript* axle : car->modelInstance->GetComponentsInChildren<axleScript>()) {
        EXPECT_FALSE(axle->followPlayer);
        EXPECT_FLOAT_EQ(axle->speed, row.axleSpeed);
        const Quaternion before = axle->transform()->localRotation();
        scene.Step(kFrame, 6);
        // The wheel turns speed * 8 degrees a second, and six frames are 0.1 s: 50 gives 40
        // degrees and 45 gives 36. Both stay below 180, past which Angle would no longer tell how
        // far it went.
        EXPECT_NEAR(Quaternion::Angle(before, axle->transform()->localRotation()), row.axleSpeed * 8.0f * 0.1f, 0.05f);
      }
    }
  }
}

TEST(Traffic, WithoutRandomizeCarASlotBuildsAndSendsNothingButStillDrives) {
  LogCapture log;
  TrafficScene scene;
  scene.AddLane(0.0f, 1);
  scene.cars[0]->randomizeCar = false;
  scene.Wake();
  scene.tile->SetActive(true);
  scene.Step(kFrame, 3);
  EXPECT_EQ(scene.cars[0]->modelInstance.get(), nullptr);
  EXPECT_EQ(scene.cars[0]->transform()->childCount(), 0);
  // No draw is used up, so a slot like this does not shift the models of the slots after it.
  EXPECT_EQ(scene.manager->obstaclesDrawn, 0);
  EXPECT_FALSE(log.Contains("sending"));
  EXPECT_GT(scene.cars[0]->transform()->localPosition().x, -30.0f);
}

// With a single model the rule against repeats cannot be met, so redrawing until the model differs
// would loop for ever; model 0 is expected each time and still counts as a draw, 3 and then 6.
TEST(Traffic, ShortModelListsNeitherHangNorBreak) {
  const struct {
    const char* rule;
    int models;
    int expectedModel;  // -1: none built
    int draws;          // per showing
  } rows[] = {
      {"no model: nothing is built or drawn, said once", 0, -1, 0},
      {"one model: model 0 every time, though it repeats", 1, 0, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    TrafficSceneOptions options;
    options.vehicleModels = row.models;
    TrafficScene scene(options);
    scene.AddLane(0.0f, 3);
    scene.Wake();
    for (int showing = 1; showing <= 2; ++showing) {
      scene.tile->SetActive(true);
      for (const NpcCarScript* car : scene.cars) EXPECT_EQ(ModelOf(car), row.expectedModel);
      EXPECT_EQ(scene.manager->obstaclesDrawn, row.draws * showing);
      scene.Step();
      scene.tile->SetActive(false);
    }
    if (row.models == 0) {
      // Three lines after two showings of three slots: a slot reports once, not at each showing.
      EXPECT_EQ(log.Count("no vehicle models"), 3u) << "one line per slot";
    }
  }
}

}  // namespace
}  // namespace enginetest
