#pragma once

#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

class CasualGameManager;
class TurnTileController;

// The root behaviour of every turning-road tile. When the controller shows it at the end
// of the chain it draws its shape, places its obstacle, and becomes the career finish or
// an endless checkpoint; once the vehicle has entered the next tile it goes back to the pool.
//
// Template layout (named "TurnBackGround1"): child 0 the exit point; under backgroundsRoot
// the shapes 0 straight, 1 +turnAngle, 2 -turnAngle, 3 +2 turnAngle, 4 -2 turnAngle, each
// with its exit marker at child 0 and its obstacle anchor at child 1; the finish line's
// child 3 stays hidden; a direct child carries the push trigger.
class TurnTileScript : public Behaviour {
  ENGINE_COMPONENT(TurnTileScript, Behaviour)

 public:
  enum class TurnObstacleType : std::int32_t {
    None = 0,
    Static = 1,
    // Moving child obstacleMin, without a draw.
    SpecificDynamic = 2,
    // A moving child drawn from obstacleMin up to but not including obstacleMax.
    SpecificRange = 3,
    Dynamic = 4,
  };

  // --- set by the scene
  FIELD(Setting, int, turnAngle) = 45;
  FIELD(Required, Ref<GameObject>, backgroundsRoot);
  FIELD(Required, Ref<GameObject>, dynamicObstaclesRoot);
  FIELD(Required, Ref<GameObject>, staticObstaclesRoot);
  FIELD(Required, Ref<GameObject>, finishObject);

  // --- state
  FIELD(State, int, appliedTurn) = 0;
  FIELD(State, int, triggered) = 0;
  FIELD(State, TurnObstacleType, obstacleType) = TurnObstacleType::None;
  FIELD(State, int, obstacleMin) = 0;
  FIELD(State, int, obstacleMax) = 0;
  FIELD(State, Ref<GameObject>, cachedObject);
  FIELD(State, Ref<Transform>, cachedTransform);
  FIELD(State, Ref<Transform>, exitPoint);
  FIELD(State, Ref<Transform>, variantExit);
  FIELD(State, Ref<Transform>, dynamicObstaclesTransform);
  FIELD(State, Ref<Transform>, staticObstaclesTransform);
  FIELD(State, Ref<Transform>, obstacleAnchor);
  FIELD(State, Ref<Transform>, finishTransform);
  FIELD(State, int, backgroundCount) = 0;
  FIELD(State, int, staticObstacleCount) = 0;
  FIELD(State, int, dynamicObstacleCount) = 0;
  FIELD(State, Ref<GameObject>, activeBackground);
  FIELD(State, Ref<GameObject>, activeObstacle);

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // --- operations
  // Starts the retirement, once; called by the tile's push trigger.
  void Kill();
  // Back to the pool, and one new tile at the far end while a level runs. Also the
  // tile's GameEnd handler.
  void ReturnToPool();
  // Whether the tile's number is a whole multiple of divisor.
  bool IsMultipleOf(int divisor) const;
  // Chooses and shows the tile's obstacle by the difficulty table (TurnTileScriptObstacles.cpp).
  void PlaceObstacles();

 private:
  void DrawShape(CasualGameManager& manager, TurnTileController& controller);
  void ShowFinishOrCheckpoint(CasualGameManager& manager);
  TurnObstacleType ChooseObstacle(CasualGameManager& manager, int d);
  // The group goes onto the shape's obstacle anchor and is shown before its child is.
  void PlaceGroup(const Ref<GameObject>& group, const Ref<Transform>& groupTransform);

  FIELD(State, int, backgroundIndex) = 0;
  // The difficulty of the last obstacle placement.
  FIELD(State, int, gameLevel) = 0;
  // The manager's count, taken when shown and again at obstacle placement.
  FIELD(State, int, tileCount) = 0;

  // --- timed routines
  Routine KillRoutine();
};

}  // namespace engine
