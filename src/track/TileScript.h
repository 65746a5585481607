#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

class CasualGameManager;

// The root behaviour of every straight-road tile copy. When the controller shows it at the
// end of the chain it draws its background variant and at most one obstacle, shows the
// finish line or the level gate when due, then moves toward the vehicle with the run speed
// every frame; past z = -100 it goes back to its pool and has a new tile laid at the far end.
//
// Template layout ("Background1" to "Background10"): child 0 the exit point, 1 the
// background variants, 2 the special obstacle variants, 3 the regular obstacle variants
// (at least two), 4 the finish line, 5 the level gate.
class TileScript : public Behaviour {
  ENGINE_COMPONENT(TileScript, Behaviour)

 public:
  // --- set by the scene
  // When clear the tile neither moves nor retires itself.
  FIELD(Setting, bool, canMove) = true;

  // --- state
  // The run speed read this frame.
  FIELD(State, float, speed) = 0.0f;
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Ref<GameObject>, cachedObject);
  // Children 1 to 5 of the tile, found at creation.
  FIELD(State, Ref<GameObject>, backgroundsRoot);
  FIELD(State, Ref<GameObject>, obstaclesRoot);
  FIELD(State, Ref<GameObject>, finishObject);
  FIELD(State, Ref<GameObject>, levelGateObject);
  FIELD(State, Ref<GameObject>, specialObstaclesRoot);
  FIELD(State, int, backgroundCount) = 0;
  FIELD(State, int, specialObstacleCount) = 0;
  FIELD(State, int, obstacleCount) = 0;
  FIELD(State, Ref<GameObject>, activeBackground);
  FIELD(State, Ref<GameObject>, activeObstacle);
  // Within its group; -1 for none.
  FIELD(State, int, obstacleIndex) = -1;
  // A mission run has reached its length.
  FIELD(State, bool, isPastLevelEnd) = false;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // --- operations
  // Back to the pool of its template, and one new tile at the far end while a level runs.
  // Also the tile's GameEnd handler.
  void ReturnToPool();
  // Pool 1 to 10 of a copy's name ("Background1(Clone)".."Background10(Clone)"), 0 for a
  // name outside the table; the theme trigger knows the tiles by the same names.
  static int PoolOfName(const std::string& copyName);

 private:
  void PlaceObstacle(CasualGameManager& manager);
  void MoveAlong(float offset);

  // --- timed routines
};

}  // namespace engine
