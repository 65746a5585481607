/*
 * Tests the falling blocks and the controller that arms them, on a straight road scene. The
 * controller tests switch a group off and on and count the armed blocks after each enable, since
 * the choice is random. The block tests have no controller: they arm a block by hand or place it
 * directly into a volume. The scene is built first and then woken, and the ground shake is read
 * from the manager's pending flag.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hazards/CeilingDropControllerScript.h"
#include "hazards/CeilingDropScript.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/StraightHazardScene.h"

namespace enginetest {
namespace {

using namespace engine;

// One physics step per frame.
constexpr float kStep = 0.02f;

// A held block: a kinematic body with gravity and a solid box, hanging at this local place.
CeilingDropScript* AddBlock(StraightHazardScene& scene, GameObject* parent, Vector3 localPosition) {
  GameObject* block = scene.world.CreateObject("Block", parent);
  block->SetTag("Obstacle");
  block->transform()->SetLocalPosition(localPosition);
  block->AddComponent<Rigidbody>()->SetIsKinematic(true);
  block->AddComponent<BoxCollider>();
  return block->AddComponent<CeilingDropScript>();
}

// blocks lists only the real falling blocks, so it is shorter than the number of holders when some
// are listed as empty.
struct Group {
  GameObject* object = nullptr;
  CeilingDropControllerScript* controller = nullptr;
  std::vector<CeilingDropScript*> blocks;
};

// `holders` children, each holding a block as its first child unless listed as empty.
Group AddGroup(StraightHazardScene& scene, int holders, std::set<int> empty = {}) {
  Group group;
  group.object = scene.world.CreateObject("Drops", scene.tile);
  for (int i = 0; i < holders; ++i) {
    GameObject* holder = scene.world.CreateObject("Holder" + std::to_string(i), group.object);
    holder->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
    // The holder still gets a child, so the case tested is a first child without the falling
    // script, not a holder with no child.
    if (empty.count(i)) {
      scene.world.CreateObject("NotABlock", holder);
      continue;
    }
    group.blocks.push_back(AddBlock(scene, holder, {0.0f, 8.0f, 0.0f}));
  }
  group.controller = group.object->AddComponent<CeilingDropControllerScript>();
  return group;
}

int ArmedCount(const Group& group) {
  int armed = 0;
  for (const CeilingDropScript* block : group.blocks) armed += block->armed ? 1 : 0;
  return armed;
}

// The volume is a trigger, so it reports an entry without stopping the body. The tag doubles as
// the object's name, which lets the same helper build a volume that is not a floor.
GameObject* AddFloor(StraightHazardScene& scene, const std::string& tag = "Floor") {
  GameObject* floor = scene.world.CreateObject(tag, scene.tile);
  floor->SetTag(tag);
  auto* volume = floor->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {20.0f, 1.0f, 10.0f};
  return floor;
}

TEST(CeilingDropControllerScript, EachEnableArmsARandomChoiceOfOneToNMinusTwoDraws) {
  StraightHazardScene scene;
  Group group = AddGroup(scene, 5);
  scene.Wake();
  // Capturing starts after Wake, so the 300 messages expected below come from the enables of the
  // loop alone.
  LogCapture log;
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    group.object->SetActive(false);
    // Switching off must disarm the whole group. Otherwise blocks armed in earlier rounds would
    // add up and the count after the next enable would say nothing about that enable.
    for (const CeilingDropScript* block : group.blocks) EXPECT_FALSE(block->armed);
    group.object->SetActive(true);
    const int armed = ArmedCount(group);
    // One to three draws, and a block drawn twice counts once.
    EXPECT_GE(armed, 1);
    EXPECT_LE(armed, 3);
    seen.insert(armed);
  }
  // Five blocks allow 1 to 3 draws (5 - 2). Three armed blocks need three draws with no repeat, so
  // many rounds are run to let each count turn up.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(log.Count("Enabled"), 300u);
}

TEST(CeilingDropControllerScript, SmallGroupsAndHoldersWithoutABlock) {
  struct Row {
    const char* rule;
    int holders;
    std::set<int> empty;
    int armedAlways;  // -1: one or more
    const char* logged;
  };
  const std::vector<Row> rows = {
      {"two blocks: exactly one draw", 2, {}, 1, nullptr},
      {"one block: block 0", 1, {}, 1, "at least 2 expected"},
      {"no block at all: nothing", 0, {}, 0, "at least 2 expected"},
      {"a holder without its block is skipped", 4, {1}, -1, "child 1 of Drops holds no falling block"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // The capture is created before the scene, so that messages logged while the scene wakes are
    // counted too.
    LogCapture log;
    StraightHazardScene scene;
    Group group = AddGroup(scene, row.holders, row.empty);
    scene.Wake();
    if (row.logged) {
      EXPECT_EQ(log.Count(row.logged), 1u);
    }
    // dropCount follows the holders, not the blocks: the last row expects 4 although only three
    // holders have a block.
    EXPECT_EQ(group.controller->dropCount, row.holders);
    for (int i = 0; i < 50; ++i) {
      group.object->SetActive(false);
      group.object->SetActive(true);
      if (row.armedAlways >= 0) {
        EXPECT_EQ(ArmedCount(group), row.armedAlways);
      } else {
        // Four holders allow at most two draws (4 - 2), so no more than two blocks can be armed.
        EXPECT_LE(ArmedCount(group), 2);
      }
    }
  }
}

TEST(CeilingDropScript, AnArmedBlockFallsBelowTheRunSpeedPlus75AndShakesTheGroundOnTheFloor) {
  StraightHazardScene scene;
  CeilingDropScript* idle = AddBlock(scene, scene.tile, {-4.0f, 8.0f, 0.0f});
  CeilingDropScript* block = AddBlock(scene, scene.tile, {0.0f, 8.0f, 0.0f});
  AddFloor(scene);
  scene.Wake();
  // No controller exists in this scene, so the block is armed by hand. The idle one is left
  // unarmed for comparison.
  block->armed = true;
  CasualGameManager& m = *scene.manager;

  // At exactly 120 with a run speed of 45 it stays.
  scene.TileAt(120.0f);
  scene.Step(kStep, 3);
  EXPECT_TRUE(block->armed);
  EXPECT_TRUE(block->body->isKinematic());
  EXPECT_FLOAT_EQ(block->transform()->position().y, 8.0f);

  // The limit is the run speed plus 75, here 45 + 75 = 120, and the comparison is strict: 120
  // holds the block and 119.9 releases it.
  scene.TileAt(119.9f);
  scene.Step(kStep);
  EXPECT_FALSE(block->armed);
  EXPECT_FALSE(block->body->isKinematic());
  EXPECT_FALSE(m.groundShakePending);
  // 200 steps of 0.02 s give the block four seconds to fall from height 8. The floor is a trigger,
  // so the block passes through it and ends below zero.
  scene.Step(kStep, 200);
  EXPECT_LT(block->transform()->position().y, 0.0f);
  // An unarmed block stays held.
  EXPECT_TRUE(idle->body->isKinematic());
  EXPECT_FLOAT_EQ(idle->transform()->position().y, 8.0f);
  EXPECT_TRUE(m.groundShakePending);
  EXPECT_FLOAT_EQ(m.groundShakeAngle, 1.5f);

  // Switched off, it hangs held at its start again.
  block->gameObject()->SetActive(false);
  EXPECT_TRUE(block->body->isKinematic());
  EXPECT_FALSE(block->armed);
  EXPECT_TRUE(block->transform()->localPosition() == Vector3(0.0f, 8.0f, 0.0f));
}

// The block is never armed here. It is moved by hand while held, which shows that the shake
// depends on entering the floor and not on having fallen.
TEST(CeilingDropScript, EveryEntryIntoAFloorShakesAndNoOtherVolumeDoes) {
  StraightHazardScene scene;
  CeilingDropScript* block = AddBlock(scene, scene.tile, {0.0f, 8.0f, 0.0f});
  AddFloor(scene);
  GameObject* other = AddFloor(scene, "Wall");
  // Both volumes are 10 deep, so the floor covers z from -5 to 5 and the wall from 35 to 45. No
  // visit can touch both.
  other->transform()->SetLocalPosition({0.0f, 0.0f, 40.0f});
  scene.Wake();
  CasualGameManager& m = *scene.manager;
  struct Visit {
    const char* rule;
    Vector3 place;
    bool shakes;
  };
  const Visit visits[] = {
      {"into the floor, held", {0.0f, 0.0f, 0.0f}, true},
      {"out again", {0.0f, 8.0f, 0.0f}, false},
      {"into the floor a second time", {0.0f, 0.2f, 0.0f}, true},
      {"into another volume", {0.0f, 0.0f, 40.0f}, false},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.rule);
    // The flag is cleared before each visit, so a shake left from an earlier row cannot count for
    // this one.
    m.groundShakePending = false;
    block->transform()->SetLocalPosition(visit.place);
    scene.Step(kStep);
    EXPECT_EQ(m.groundShakePending, visit.shakes);
  }
}

}  // namespace
}  // namespace enginetest
