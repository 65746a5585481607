#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TurnRoadScene.h"

namespace enginetest {
namespace {

using namespace engine;

bool Near(const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; }
bool Near(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b) < 0.01f; }

std::set<GameObject*> Objects(const std::vector<TurnTileScript*>& tiles) {
  std::set<GameObject*> objects;
  for (TurnTileScript* tile : tiles) objects.insert(tile->gameObject());
  return objects;
}

TEST(TurnTileController, FreshRunLaysItsFirstTilesEndToEndFromTheStartTile) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0);

  const std::vector<TurnTileScript*> road = scene.RoadTiles();
  ASSERT_EQ(road.size(), 8u);
  Transform* startExit = scene.startTile->transform()->GetChild(0);
  EXPECT_TRUE(Near(road[0]->transform()->position(), startExit->position()));
  EXPECT_TRUE(Near(road[0]->transform()->rotation(), startExit->rotation()));
  int headings = 0;
  for (std::size_t i = 0; i < road.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(road[i]->gameObject()->name(), "TurnBackGround1(Clone)");
    // Each tile's exit is the end of the shape it shows, and the next tile sits on it.
    ASSERT_TRUE(road[i]->activeBackground);
    Transform* end = road[i]->activeBackground->transform()->GetChild(0);
    EXPECT_TRUE(Near(road[i]->exitPoint->position(), end->position()));
    EXPECT_TRUE(Near(road[i]->exitPoint->rotation(), end->rotation()));
    if (i + 1 < road.size()) {
      EXPECT_TRUE(Near(road[i + 1]->transform()->rotation(), end->rotation()));
    }
    headings += road[i]->appliedTurn;
  }
  // The first tile is straight, draws nothing and carries no obstacle.
  EXPECT_EQ(TurnRoadScene::ShownShape(*road[0]), 0);
  EXPECT_EQ(road[0]->appliedTurn, 0);
  EXPECT_FALSE(road[0]->activeObstacle);

  EXPECT_EQ(scene.manager->tileCount, 7);
  EXPECT_EQ(scene.controller->activeTileCount, 8);
  EXPECT_EQ(scene.controller->Level1background().size(), 2u);
  EXPECT_EQ(scene.controller->lastTile.get(), road.back()->gameObject());
  EXPECT_EQ(scene.controller->headingSum, headings);
  EXPECT_TRUE(scene.startTile->activeSelf());
  EXPECT_EQ(TurnTileController::Instance(), scene.controller);
}

TEST(TurnTileController, StartTileDisappearsWhenTheEleventhTileIsLaid) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0);
  // Entering tiles 1 to 3 lays tiles 9 and 10; entering tile 4 lays tile 11 (count 9 at its spawn).
  for (int i = 0; i < 3; ++i) scene.EnterNextTile();
  EXPECT_EQ(scene.manager->tileCount, 9);
  EXPECT_TRUE(scene.startTile->activeSelf());
  scene.EnterNextTile();
  EXPECT_EQ(scene.manager->tileCount, 10);
  EXPECT_FALSE(scene.startTile->activeSelf());
  EXPECT_EQ(scene.controller->activeTileCount, 8);

  // The next fresh run start shows it again and lays a new road from it.
  scene.StartCareerLevel(0);
  EXPECT_TRUE(scene.startTile->activeSelf());
  ASSERT_EQ(scene.RoadTiles().size(), 8u);
  EXPECT_TRUE(Near(scene.RoadTiles()[0]->transform()->position(), scene.startTile->transform()->GetChild(0)->position()));
}

TEST(TurnTileController, ResumeKeepsTheRoadAndOnlyClearsTheHeadingSum) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(3);
  for (int i = 0; i < 5; ++i) scene.EnterNextTile();
  const std::vector<TurnTileScript*> before = scene.RoadTiles();
  std::vector<Vector3> positions;
  for (TurnTileScript* tile : before) positions.push_back(tile->transform()->position());
  const int tiles = scene.manager->tileCount;
  const bool startShown = scene.startTile->activeSelf();

  scene.ResumeRun();

  const std::vector<TurnTileScript*> after = scene.RoadTiles();
  ASSERT_EQ(after, before);
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(Near(after[i]->transform()->position(), positions[i]));
  EXPECT_EQ(scene.manager->tileCount, tiles);
  EXPECT_EQ(scene.controller->activeTileCount, 8);
  EXPECT_EQ(scene.controller->headingSum, 0);
  EXPECT_EQ(scene.startTile->activeSelf(), startShown);
}

TEST(TurnTileController, GameEndWhileALevelRunsRelaysTheRoadOnceAndEnds) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0);
  const std::vector<TurnTileScript*> before = scene.RoadTiles();
  const Vector3 farEnd = before.back()->exitPoint->position();

  // A level completed goes on to the next with GameEnd raised while levelRunning is still set:
  // every tile leaves and lays one new tile, and the new tiles do not hear this raise.
  ASSERT_TRUE(scene.manager->levelRunning);
  CasualGameManager::GameEnd.Raise();

  const std::vector<TurnTileScript*> after = scene.RoadTiles();
  ASSERT_EQ(after.size(), 8u);
  EXPECT_EQ(Objects(after), Objects(before));
  EXPECT_TRUE(Near(after.front()->transform()->position(), farEnd));
  EXPECT_EQ(scene.manager->tileCount, 15);
  EXPECT_EQ(scene.controller->activeTileCount, 8);
  EXPECT_EQ(scene.controller->Level1background().size(), 2u);
  EXPECT_EQ(CasualGameManager::GameEnd.subscriberCount(), 8u);

  // With levelRunning clear every tile goes back and none is laid.
  scene.manager->levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  EXPECT_TRUE(scene.RoadTiles().empty());
  EXPECT_EQ(scene.controller->activeTileCount, 0);
  EXPECT_EQ(scene.controller->Level1background().size(), 10u);
  EXPECT_EQ(CasualGameManager::GameEnd.subscriberCount(), 0u);
}

// The vehicle as the push triggers see it: a small box on a kinematic body.
GameObject* Vehicle(World& world, const char* tag) {
  GameObject* vehicle = world.CreateObject("Player");
  vehicle->SetTag(tag);
  vehicle->AddComponent<BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
  vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
  vehicle->transform()->SetPosition(Vector3(0.0f, -100.0f, 0.0f));
  return vehicle;
}

void DriveInto(TurnRoadScene& scene, GameObject* vehicle, const TurnTileScript& tile) {
  vehicle->transform()->SetPosition(tile.transform()->Find("PushTrigger")->position());
  scene.Step(0.02f);
}

TEST(TurnTileController, HandOverReturnsExactlyThePreviousTileWhenTheNextIsEntered) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0);
  GameObject* vehicle = Vehicle(scene.world, "Player");
  GameObject* stranger = Vehicle(scene.world, "Obstacle");
  const std::vector<TurnTileScript*> road = scene.RoadTiles();
  const Vector3 farEnd = road.back()->exitPoint->position();

  DriveInto(scene, vehicle, *road[0]);
  EXPECT_EQ(road[0]->triggered, 1);
  EXPECT_EQ(scene.manager->recycleTileId, road[0]->GetInstanceID());
  scene.Step(0.02f, 5);
  EXPECT_EQ(scene.RoadTiles(), road);

  // Only the tag "Player" counts.
  DriveInto(scene, stranger, *road[1]);
  scene.Step(0.02f, 2);
  EXPECT_EQ(road[1]->triggered, 0);
  EXPECT_EQ(scene.RoadTiles(), road);

  DriveInto(scene, vehicle, *road[1]);
  std::vector<TurnTileScript*> expected(road.begin() + 1, road.end());
  expected.push_back(road[0]);  // the only spare on top of the pool is the tile just returned
  EXPECT_EQ(scene.RoadTiles(), expected);
  EXPECT_TRUE(Near(road[0]->transform()->position(), farEnd));
  EXPECT_EQ(road[0]->triggered, 0);
  EXPECT_EQ(scene.controller->activeTileCount, 8);
  EXPECT_EQ(scene.manager->tileCount, 8);

  // Leaving and entering the same push trigger again starts no second retirement.
  vehicle->transform()->SetPosition(Vector3(0.0f, -100.0f, 0.0f));
  scene.Step(0.02f);
  DriveInto(scene, vehicle, *road[1]);
  scene.Step(0.02f, 3);
  EXPECT_EQ(road[1]->triggered, 1);
  EXPECT_EQ(scene.RoadTiles(), expected);

  // Once the level no longer runs, the hand-over only gives the tile back.
  scene.manager->levelRunning = false;
  DriveInto(scene, vehicle, *road[2]);
  EXPECT_FALSE(road[1]->gameObject()->activeSelf());
  EXPECT_EQ(scene.controller->Level1background().back().get(), road[1]->gameObject());
  EXPECT_EQ(scene.RoadTiles().size(), 7u);
  EXPECT_EQ(scene.controller->activeTileCount, 7);
}

TEST(TurnTileController, GameEndEndsAWaitingHandOver) {
  TurnRoadScene scene;
  scene.Wake();
  scene.StartCareerLevel(0);
  const std::vector<TurnTileScript*> road = scene.RoadTiles();
  road[0]->Kill();
  scene.manager->levelRunning = false;
  CasualGameManager::GameEnd.Raise();
  EXPECT_FALSE(road[0]->gameObject()->activeSelf());
  EXPECT_EQ(scene.world.routines().liveCount(), 0u);
  scene.manager->recycleTileId = 0;
  scene.Step();
  EXPECT_EQ(scene.controller->Level1background().size(), 10u);
}

TEST(TurnTileController, EmptyPoolLogsOnceAndLaysNothing) {
  TurnRoadOptions options;
  options.poolSize = 5;
  TurnRoadScene scene(options);
  scene.Wake();
  LogCapture log;
  scene.StartCareerLevel(0);
  EXPECT_EQ(scene.RoadTiles().size(), 5u);
  EXPECT_EQ(scene.controller->activeTileCount, 5);
  EXPECT_EQ(log.Count("tile pool is empty"), 1u);

  // A hand-over refills the pool by one and lays that tile again.
  scene.EnterNextTile();
  scene.EnterNextTile();
  EXPECT_EQ(scene.RoadTiles().size(), 5u);
  EXPECT_EQ(scene.controller->activeTileCount, 5);
}

TEST(TurnTileController, MissingTemplateOrStartTileLaysNothing) {
  struct Case {
    const char* name;
    bool keepTemplate;
    bool keepStartTile;
  };
  for (const Case c : {Case{"no template", false, true}, Case{"no start tile", true, false}}) {
    SCOPED_TRACE(c.name);
    TurnRoadScene scene;
    if (!c.keepTemplate) scene.controller->tileTemplates.clear();
    if (!c.keepStartTile) scene.controller->startTile = nullptr;
    LogCapture log;
    scene.Wake();
    scene.StartCareerLevel(0);
    EXPECT_TRUE(scene.RoadTiles().empty());
    EXPECT_EQ(scene.controller->activeTileCount, 0);
    EXPECT_FALSE(log.lines().empty());
  }
}

}  // namespace
}  // namespace enginetest
