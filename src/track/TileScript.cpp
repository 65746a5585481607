/*
 * Runs one straight road tile from the moment it is laid until it is pooled again. Creation finds
 * the tile's parts by child position and hides all their variants; each enable then picks a
 * background and perhaps an obstacle, using counters kept in the game manager. While the road
 * runs, the tile shifts by the controller's offset for the frame, and once far enough behind it
 * returns to its pool and has a successor laid. Disabling hides the chosen variants again, so that
 * the next enable starts from an empty tile.
 */
#include "track/TileScript.h"

#include <map>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "track/TileController.h"
#include "track/TileVariants.h"

namespace engine {

namespace {

// Below this world z a tile has passed the vehicle for good.
constexpr float kRetireZ = -100.0f;

Ref<GameObject> ChildObject(const Transform& parent, int index) {
  if (index < 0 || index >= parent.childCount()) return nullptr;
  return parent.GetChild(index)->gameObject();
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Built once on first use from the names that instantiated copies carry: "Background3(Clone)"
// gives 3, and a name without an exact match gives 0. A renamed copy would no longer find its
// pool.
int TileScript::PoolOfName(const std::string& copyName) {
  static const std::map<std::string, int, std::less<>> table = [] {
    std::map<std::string, int, std::less<>> names;
    for (int level = 1; level <= TileController::kBackgroundLevels; ++level) {
      names.emplace("Background" + std::to_string(level) + "(Clone)", level);
    }
    return names;
  }();
  const auto it = table.find(copyName);
  return it == table.end() ? 0 : it->second;
}

void TileScript::Awake() {
  cachedTransform = transform();
  const Transform& self = *transform();
  if (self.childCount() < 6) {
    Debug::LogWarning("TileScript: " + name() + " has " + std::to_string(self.childCount()) +
                      " children, 6 expected (exit, backgrounds, special obstacles, obstacles, finish, gate); "
                      "the missing parts stay empty");
  }
  backgroundsRoot = ChildObject(self, 1);
  specialObstaclesRoot = ChildObject(self, 2);
  obstaclesRoot = ChildObject(self, 3);
  finishObject = ChildObject(self, 4);
  levelGateObject = ChildObject(self, 5);

  backgroundCount = tiles::VariantCount(backgroundsRoot);
  specialObstacleCount = tiles::VariantCount(specialObstaclesRoot);
  obstacleCount = tiles::VariantCount(obstaclesRoot);

  cachedObject = gameObject();

  tiles::HideVariants(backgroundsRoot);
  tiles::HideVariants(specialObstaclesRoot);
  tiles::HideVariants(obstaclesRoot);
}

void TileScript::OnEnable() {
  // Subscribed before the early return below, so that even a tile shown empty goes back to its
  // pool at GameEnd.
  CasualGameManager::GameEnd.Subscribe<&TileScript::ReturnToPool>(this);

  CasualGameManager* manager = CasualGameManager::Instance();
  const TileController* controller = TileController::Instance();
  if (!manager || !controller) {
    Debug::LogWarning(std::string("TileScript: no ") + (manager ? "TileController" : "game manager") + "; " + name() +
                      " shows an empty tile");
    return;
  }

  isPastLevelEnd = manager->missionIndex != -1 && manager->tileCount >= manager->missionLength;

  // Behaviours on the shown background draw from the seeded sequences as it is shown.
  const int backgroundIndex = manager->GetBackground(0, backgroundCount);
  activeBackground = backgroundsRoot ? ChildObject(*backgroundsRoot->transform(), backgroundIndex) : nullptr;
  Show(activeBackground, true);

  // The tiles laid at counts 0 and 1 stay free of obstacles, as do those past the level's end and
  // the one that opens a new background level.
  if (manager->tileCount < 2 || isPastLevelEnd || controller->levelChanged) {
    Show(obstaclesRoot, false);
  } else {
    PlaceObstacle(*manager);
  }

  // With a missionLength of 20, tiles count as past the end from tileCount 20 on, but the finish
  // appears only on the one at 21.
  Show(finishObject, isPastLevelEnd && manager->tileCount == manager->missionLength + 1);
  Show(levelGateObject, controller->levelChanged);

  // Catches up with the road's movement of this frame.
  MoveAlong(controller->frameOffset);
}

void TileScript::PlaceObstacle(CasualGameManager& manager) {
  // One draw covers both groups, special variants first: with 3 special and 7 regular ones, a
  // result below 3 asks for a special.
  obstacleIndex = manager.GetObstacle(0, specialObstacleCount + obstacleCount);
  Ref<GameObject> group;
  // A special also needs more than specialObstacleGap regular ones since the last: with a gap of
  // 3, four must have been counted. Otherwise a second draw picks among the regular variants
  // alone, as the first index was not relative to their group.
  if (obstacleIndex < specialObstacleCount && manager.regularObstacleCount > manager.specialObstacleGap) {
    manager.regularObstacleCount = 0;
    Show(obstaclesRoot, false);
    Show(specialObstaclesRoot, true);
    group = specialObstaclesRoot;
  } else {
    obstacleIndex = manager.GetObstacle(0, obstacleCount);
    manager.regularObstacleCount += 1;
    Show(obstaclesRoot, true);
    Show(specialObstaclesRoot, false);
    group = obstaclesRoot;
  }
  activeObstacle = group ? ChildObject(*group->transform(), obstacleIndex) : nullptr;
  if (!activeObstacle) {
    Debug::LogWarning("TileScript: no obstacle variant " + std::to_string(obstacleIndex) + " under " +
                      (group ? group->name() : std::string("a missing group")) + " on " + name() + "; none shown");
    return;
  }
  activeObstacle->SetActive(true);
}

void TileScript::Update() {
  if (!canMove) return;
  const TileController* controller = TileController::Instance();
  if (!controller) return;
  speed = controller->runSpeed;
  // A stopped road neither moves nor retires tiles.
  if (!(speed > 0.0f)) return;
  // At exactly -100 the tile still moves; it retires on the first frame that finds it below that.
  if (transform()->position().z < kRetireZ) {
    ReturnToPool();
  } else {
    MoveAlong(controller->frameOffset);
  }
}

void TileScript::MoveAlong(float offset) {
  Transform* self = transform();
  // The offset is negative, so the tile moves backward along its own forward axis, not along world
  // z.
  self->SetPosition(self->position() + self->forward() * offset);
}

void TileScript::OnDisable() {
  // Only the two chosen variants need hiding, as Awake hid all the others; clearing the references
  // keeps a later enable that shows nothing from pointing at old ones.
  if (activeBackground) {
    activeBackground->SetActive(false);
    activeBackground = nullptr;
  }
  if (activeObstacle) {
    activeObstacle->SetActive(false);
    activeObstacle = nullptr;
  }
  CasualGameManager::GameEnd.Unsubscribe<&TileScript::ReturnToPool>(this);
}

// Runs both when the tile has passed the vehicle and at GameEnd. A name that belongs to no level
// finds no pool, and the tile is then only hidden.
void TileScript::ReturnToPool() {
  TileController* controller = TileController::Instance();
  if (!controller) Debug::LogWarning("TileScript: no TileController; " + name() + " is only hidden");
  if (controller) {
    if (TileController::TilePool* pool = controller->PoolOfLevel(PoolOfName(gameObject()->name()))) {
      pool->push_back(gameObject());
    }
  }
  // Must come before the spawn below: the pool hands out its last entry first, so SpawnTile may
  // lay this very copy again, and its enable steps run only if it was inactive.
  gameObject()->SetActive(false);

  const CasualGameManager* manager = CasualGameManager::Instance();
  // While a level runs, each retired tile brings one new tile, which keeps their number on the
  // road steady.
  if (controller && manager && manager->levelRunning) controller->SpawnTile();
}

}  // namespace engine
