/*
 * Lays the straight road and sets the speed it moves at. The pools are filled at creation, before
 * a GameStart can draw on them; GameStart then lays the first stretch, and later each tile that
 * retires during a running level asks for the next one. Every frame turns the run speed into an
 * offset that the tiles read, and into distance that earns points. Speed changes run as a routine
 * that writes the speed over several frames, and the flags it clears at its end tell the zone
 * logic when another change may start.
 */
#include "track/TileController.h"

#include <cmath>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// Odometer units per point, counted per frame and not scaled by the frame time.
constexpr float kDistancePerPoint = 170.0f;
constexpr float kLaunchSeconds = 4.0f;
}  // namespace

// Null as well when the registered run speed source is of another type, so callers check the
// result.
TileController* TileController::Instance() { return dynamic_cast<TileController*>(RunSpeedSource::Instance()); }

TileController::TilePool* TileController::PoolOfLevel(int level) {
  switch (level) {
    case 1: return &level1Pool_;
    case 2: return &level2Pool_;
    case 3: return &level3Pool_;
    case 4: return &level4Pool_;
    case 5: return &level5Pool_;
    case 6: return &level6Pool_;
    case 7: return &level7Pool_;
    case 8: return &level8Pool_;
    case 9: return &level9Pool_;
    case 10: return &level10Pool_;
    default: return nullptr;
  }
}

void TileController::Awake() {
  ReportTemplateBreaches();
  CreateTiles(poolSize);
}

void TileController::ReportTemplateBreaches() const {
  const int templates = static_cast<int>(tileTemplates.size());
  if (templates != kBackgroundLevels) {
    Debug::LogWarning("TileController: " + std::to_string(templates) + " tile templates on " + name() + ", " +
                      std::to_string(kBackgroundLevels) + " expected; " +
                      (templates < kBackgroundLevels ? "the levels without one lay no tile"
                                                     : "the templates past the tenth have no pool"));
  }
  if (poolSize < initialTileCount) {
    Debug::LogWarning("TileController: poolSize " + std::to_string(poolSize) + " is below initialTileCount " +
                      std::to_string(initialTileCount) + " on " + name() + "; a pool may run dry");
  }
}

// Each round adds one copy per level and then hides the one just added, which is the top of its
// pool. A count of 10 with ten templates makes 100 copies.
void TileController::CreateTiles(int count) {
  for (int i = 0; i < count; ++i) {
    for (int level = 1; level <= kBackgroundLevels; ++level) {
      const GameObject* tileTemplate = level <= static_cast<int>(tileTemplates.size())
                                           ? tileTemplates[static_cast<std::size_t>(level - 1)].get()
                                           : nullptr;
      if (!tileTemplate) {
        if (i == 0 && level <= static_cast<int>(tileTemplates.size())) {
          Debug::LogWarning("TileController: tileTemplates[" + std::to_string(level - 1) + "] is not set on " + name() +
                            "; background level " + std::to_string(level) + " lays no tile");
        }
        continue;
      }
      // Without a parent: the tiles live outside the gameplay root, which is switched at every run start.
      PoolOfLevel(level)->push_back(world().Instantiate(*tileTemplate));
    }
    for (int level = 1; level <= kBackgroundLevels; ++level) {
      const TilePool& pool = *PoolOfLevel(level);
      if (!pool.empty() && pool.back()) pool.back()->SetActive(false);
    }
  }
}

void TileController::OnEnable() {
  CasualGameManager::GameStart.Subscribe<&TileController::Prewarm>(this);
  scoreDistance = 0.0f;
  lastScoredDistance = 0.0f;
  speedZoneCounter = 0;
  awaitingLaunch = true;
}

void TileController::OnDisable() { CasualGameManager::GameStart.Unsubscribe<&TileController::Prewarm>(this); }

void TileController::Prewarm() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("TileController: no game manager; no road is laid");
    return;
  }
  // Cleared on a resume too, so the road waits for a new touch before Update starts the launch
  // ramp.
  manager->gameStarted = false;
  const bool resumed = manager->resumedRun;
  // A resume keeps the road, so the chain must keep its end too: from the start tile the
  // next tile would land on the road by the vehicle and leave a gap ahead.
  if (!resumed) lastTile = startTile;
  targetSpeed = manager->baseSpeed;
  levelChanged = false;
  // With -1 the first tile laid after this never counts as a level change, whatever its level.
  lastBackgroundLevel = -1;
  if (resumed) return;
  for (int i = 0; i < initialTileCount; ++i) SpawnTile();
}

void TileController::SpawnTile() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("TileController: no game manager; no tile is laid");
    return;
  }
  manager->updateQueues();
  Transform* attach =
      lastTile && lastTile->transform()->childCount() > 0 ? lastTile->transform()->GetChild(0) : nullptr;
  if (!attach) {
    Debug::LogWarning("TileController: the last tile has no exit point at child 0; no tile is laid");
    return;
  }
  attachPoint = attach;

  const int templates = static_cast<int>(tileTemplates.size());
  // The level wraps around at both ends and is written back to the manager: with ten templates, 0
  // becomes 10 and 11 becomes 1.
  if (manager->backgroundLevel <= 0) {
    manager->backgroundLevel = templates;
  } else if (manager->backgroundLevel > templates) {
    manager->backgroundLevel = 1;
  }
  const int level = manager->backgroundLevel;
  levelChanged = lastBackgroundLevel != -1 && lastBackgroundLevel != level;
  lastBackgroundLevel = level;

  TilePool* pool = PoolOfLevel(level);
  if (!pool) return;  // more templates than pools: the road stays one tile short
  // A copy destroyed behind the pool's back is dropped, not laid.
  while (!pool->empty() && !pool->back()) pool->pop_back();
  if (pool->empty()) {
    if (!reportedEmptyPool_) {
      Debug::LogWarning("TileController: the pool of background level " + std::to_string(level) +
                        " is empty (poolSize " + std::to_string(poolSize) + ", initialTileCount " +
                        std::to_string(initialTileCount) + "); no tile is laid");
      reportedEmptyPool_ = true;
    }
    // lastTile is left as it was, so the next successful spawn attaches to the same exit and the
    // chain gets no gap.
    return;
  }
  reportedEmptyPool_ = false;
  GameObject* tile = pool->back().get();
  pool->pop_back();
  // Placed before it is shown, because the enable step shifts the tile by this frame's offset from
  // where it stands; placing it afterwards would lose that shift.
  tile->transform()->SetPosition(attach->position());
  tile->transform()->SetRotation(attach->rotation());
  // The tile's enable steps run here: they draw its content and read levelChanged and frameOffset.
  tile->SetActive(true);
  // Child 0 of this tile is the exit at which the next spawn attaches.
  lastTile = tile;
}

void TileController::Update() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (manager) {
    reportedNoManager_ = false;
    if (manager->tapToStartEnabled && !manager->gameStarted && world().input().touchCount() > 0) {
      // Set at once, so a touch held over several frames starts a single ramp.
      manager->gameStarted = true;
      // Started directly: a change still running from the last run goes on beside it.
      StartRoutine(SpeedChangeRoutine(0.0f, targetSpeed, kLaunchSeconds), "SpeedChangeRoutine");
    }
    // At speed 0 the zone logic must rest: otherwise a stopped road would differ from the base
    // speed and the return to it would set the road moving again.
    if (manager->gameStarted && runSpeed != 0.0f && !awaitingLaunch) {
      ApplySpeedZones(manager->baseSpeed, manager->speedUpAmount, manager->slowDownAmount);
    }
  } else if (!reportedNoManager_) {
    Debug::LogWarning("TileController: no game manager; the road neither launches nor counts points");
    reportedNoManager_ = true;
  }

  // Negative, since the road comes toward the vehicle: at speed 45 and a frame of 0.02 s the
  // offset is -0.9.
  frameOffset = -(runSpeed * world().time().deltaTime());

  if (!manager) return;
  scoreDistance += runSpeed / kDistancePerPoint;
  // A point falls due when the distance passes a whole number: going from 2.9 to 3.1 scores, from
  // 3.1 to 3.4 does not. At speed 45 a frame adds about 0.26, so a point takes about four frames.
  if (std::floor(scoreDistance) > std::floor(lastScoredDistance)) {
    lastScoredDistance = scoreDistance;
    manager->UpdatePoints();
  }
}

// Compares the zone counter with the flags so that a change starts once and not on every frame
// spent in the zone. Accelerate leaves restoreBlocked false, so leaving the zone starts the return
// at once even in mid-change; brake sets it, so the return waits until the slowing has ended.
void TileController::ApplySpeedZones(float baseSpeed, float speedUpAmount, float slowDownAmount) {
  if (speedZoneCounter > 0 && !boostApplied) {
    CallSpeedChange(runSpeed, baseSpeed + speedUpAmount, 1.0f);
    boostApplied = true;
    slowApplied = false;
    restoreBlocked = false;
    if (boostEffect) boostEffect->SetActive(true);
  } else if (speedZoneCounter < 0 && !slowApplied) {
    // With the manager's default of -20 a brake zone speeds the road up as well.
    CallSpeedChange(runSpeed, baseSpeed - slowDownAmount, 1.0f);
    boostApplied = false;
    slowApplied = true;
    restoreBlocked = true;
  } else if (speedZoneCounter == 0 && runSpeed != baseSpeed && !restoreBlocked) {
    boostApplied = false;
    slowApplied = false;
    // Blocks this branch while the return is running; without it the routine would restart every
    // frame from the current speed.
    restoreBlocked = true;
    // Coming down to the base speed takes 8 seconds, coming up to it 4.
    CallSpeedChange(runSpeed, baseSpeed, runSpeed > baseSpeed ? 8.0f : 4.0f);
  }
}

void TileController::CallSpeedChange(float from, float to, float duration) {
  // Two speed routines would both write runSpeed each frame, so the running one is stopped first.
  // A stopped routine never reaches its last lines and leaves the flags as they are.
  StopAllRoutines();
  StartRoutine(SpeedChangeRoutine(from, to, duration), "SpeedChangeRoutine");
}

Routine TileController::SpeedChangeRoutine(float from, float to, float duration) {
  float t = 0.0f;
  while (t < duration) {
    runSpeed = Mathf::Lerp(from, to, t / duration);
    t += world().time().deltaTime();
    co_await NextFrame();
  }
  // The loop ends before t reaches duration, so its last value falls short of the target; this
  // sets it exactly. A duration of 0 skips the loop and lands here directly.
  runSpeed = to;
  boostApplied = false;
  slowApplied = false;
  awaitingLaunch = false;
  restoreBlocked = false;
}

}  // namespace engine
