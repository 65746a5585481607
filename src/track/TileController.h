#pragma once

#include <vector>

#include "game/RunSpeedSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

// Owns the straight road, which moves toward a vehicle that stays in place: ten pools of
// hidden tile copies, one per background level, laid one after the other from the scene's
// start tile, and the run speed that moves them. The first touch of a run ramps the speed
// up, speed zones raise or lower it, and the vehicle stops it. Also counts distance points.
// Lives outside the gameplay root; rebuilds the road at every GameStart but a resume.
class TileController : public RunSpeedSource {
  ENGINE_COMPONENT(TileController, RunSpeedSource)

 public:
  static constexpr int kBackgroundLevels = 10;
  // A pool, last in first out (the back is the top).
  using TilePool = std::vector<Ref<GameObject>>;

  TileController() { runSpeed = 2.0f; }
  TileController(const TileController&) = default;

  // --- set by the scene
  FIELD(Setting, int, poolSize) = 10;
  // Tiles laid by Prewarm; also the number kept on the road.
  FIELD(Setting, int, initialTileCount) = 8;
  // Entry i is the template of background level i + 1, "Background1" to "Background10", inactive.
  FIELD(Required, std::vector<Ref<GameObject>>, tileTemplates);
  // The fixed first link of the chain; its child 0 is where the first tile goes.
  FIELD(Required, Ref<GameObject>, startTile);
  // Reached by the launch ramp; Prewarm sets it to the manager's base speed.
  FIELD(Setting, float, targetSpeed) = 45.0f;
  // Shown when an accelerate change starts; nothing here hides it.
  FIELD(Optional, Ref<GameObject>, boostEffect);

  // --- state
  FIELD(State, Ref<GameObject>, lastTile);
  FIELD(State, Ref<Transform>, attachPoint);
  // The last spawn began a new background level.
  FIELD(State, bool, levelChanged) = false;
  // -1: no spawn since Prewarm.
  FIELD(State, int, lastBackgroundLevel) = -1;
  // How far the road moves this frame: -runSpeed x frame time.
  FIELD(State, float, frameOffset) = 0.0f;
  FIELD(State, float, scoreDistance) = 0.0f;
  FIELD(State, float, lastScoredDistance) = 0.0f;
  // +1 per accelerate zone and -1 per brake zone the vehicle is in.
  FIELD(State, int, speedZoneCounter) = 0;
  FIELD(State, bool, boostApplied) = false;
  FIELD(State, bool, slowApplied) = false;
  // The zone logic waits until a speed change ends.
  FIELD(State, bool, awaitingLaunch) = true;
  // A return to the base speed may not start.
  FIELD(State, bool, restoreBlocked) = true;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // --- operations
  // The scene's controller, found by type on first use and again once it is gone.
  static TileController* Instance();
  // Stops every running routine of the controller, then starts the speed change.
  void CallSpeedChange(float from, float to, float duration) override;
  // GameStart: a new chain from the start tile, unless the run start is a resume.
  void Prewarm();
  // Lays one tile from the pool of the manager's background level at the end of the chain.
  void SpawnTile();
  void CreateTiles(int count);
  TilePool& Level1background() { return level1Pool_; }
  TilePool& Level2background() { return level2Pool_; }
  TilePool& Level3background() { return level3Pool_; }
  TilePool& Level4background() { return level4Pool_; }
  TilePool& Level5background() { return level5Pool_; }
  TilePool& Level6background() { return level6Pool_; }
  TilePool& Level7background() { return level7Pool_; }
  TilePool& Level8background() { return level8Pool_; }
  TilePool& Level9background() { return level9Pool_; }
  TilePool& Level10background() { return level10Pool_; }
  // The pool of background level 1 to 10; null for any other level.
  TilePool* PoolOfLevel(int level);

 private:
  // The scene breaches the pools cannot live with, logged once at creation.
  void ReportTemplateBreaches() const;
  void ApplySpeedZones(float baseSpeed, float speedUpAmount, float slowDownAmount);

  FIELD(State, TilePool, level1Pool_);
  FIELD(State, TilePool, level2Pool_);
  FIELD(State, TilePool, level3Pool_);
  FIELD(State, TilePool, level4Pool_);
  FIELD(State, TilePool, level5Pool_);
  FIELD(State, TilePool, level6Pool_);
  FIELD(State, TilePool, level7Pool_);
  FIELD(State, TilePool, level8Pool_);
  FIELD(State, TilePool, level9Pool_);
  FIELD(State, TilePool, level10Pool_);
  // One log line per shortage, not one per spawn.
  FIELD(State, bool, reportedEmptyPool_) = false;
  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
  Routine SpeedChangeRoutine(float from, float to, float duration);
};

}  // namespace engine
