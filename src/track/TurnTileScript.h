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
  ENGINE_COMPONENT(TurnTileScript, cachedObject, backgroundsRoot, dynamicObstaclesRoot, staticObstaclesRoot,
                   finishObject, cachedTransform, exitPoint, variantExit, dynamicObstaclesTransform,
                   staticObstaclesTransform, obstacleAnchor, finishTransform, activeBackground, activeObstacle)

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

  int turnAngle = 45;
  int appliedTurn = 0;
  int triggered = 0;
  TurnObstacleType obstacleType = TurnObstacleType::None;
  int obstacleMin = 0;
  int obstacleMax = 0;
  Ref<GameObject> cachedObject;
  Ref<GameObject> backgroundsRoot;
  Ref<GameObject> dynamicObstaclesRoot;
  Ref<GameObject> staticObstaclesRoot;
  Ref<GameObject> finishObject;
  Ref<Transform> cachedTransform;
  Ref<Transform> exitPoint;
  Ref<Transform> variantExit;
  Ref<Transform> dynamicObstaclesTransform;
  Ref<Transform> staticObstaclesTransform;
  Ref<Transform> obstacleAnchor;
  Ref<Transform> finishTransform;
  int backgroundCount = 0;
  int staticObstacleCount = 0;
  int dynamicObstacleCount = 0;
  Ref<GameObject> activeBackground;
  Ref<GameObject> activeObstacle;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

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

  Routine KillRoutine();

  int backgroundIndex = 0;
  // The difficulty of the last obstacle placement.
  int gameLevel = 0;
  // The manager's count, taken when shown and again at obstacle placement.
  int tileCount = 0;
};

}  // namespace engine
