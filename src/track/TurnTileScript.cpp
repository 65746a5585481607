#include "track/TurnTileScript.h"

#include <cmath>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "track/TileVariants.h"
#include "track/TurnTileController.h"

namespace engine {

namespace {

// Pooled copies carry this name; a tile with any other name is never pushed back.
constexpr const char* kPooledTileName = "TurnBackGround1(Clone)";
// A normal turn toward a side whose summed heading is already past this becomes straight.
constexpr int kHeadingCap = 134;

// The game's test: the single-precision quotient equals its floor.
bool WholeMultiple(int value, int divisor) {
  const float quotient = static_cast<float>(value) / static_cast<float>(divisor);
  return quotient == std::floor(quotient);
}

// The child at index, or null with a log line when the template has no such child.
// `what` is a plain text: a std::string made for it at every call would allocate.
Transform* ChildOrNull(const Transform* parent, int index, const char* what) {
  if (parent && index >= 0 && index < parent->childCount()) return parent->GetChild(index);
  Debug::LogWarning(std::string("TurnTileScript: no ") + what + " (child " + std::to_string(index) + " of " +
                    (parent ? parent->name() : std::string("a missing object")) + ")");
  return nullptr;
}

}  // namespace

void TurnTileScript::Awake() {
  cachedTransform = transform();
  exitPoint = ChildOrNull(transform(), 0, "exit point");
  if (!backgroundsRoot) Debug::LogWarning("TurnTileScript: no backgroundsRoot on " + name());
  if (!staticObstaclesRoot) Debug::LogWarning("TurnTileScript: no staticObstaclesRoot on " + name());
  if (!dynamicObstaclesRoot) Debug::LogWarning("TurnTileScript: no dynamicObstaclesRoot on " + name());
  if (!finishObject) Debug::LogWarning("TurnTileScript: no finishObject on " + name());
  dynamicObstaclesTransform = dynamicObstaclesRoot ? dynamicObstaclesRoot->transform() : nullptr;
  staticObstaclesTransform = staticObstaclesRoot ? staticObstaclesRoot->transform() : nullptr;
  finishTransform = finishObject ? finishObject->transform() : nullptr;

  backgroundCount = tiles::VariantCount(backgroundsRoot);
  staticObstacleCount = tiles::VariantCount(staticObstaclesRoot);
  dynamicObstacleCount = tiles::VariantCount(dynamicObstaclesRoot);

  cachedObject = gameObject();

  tiles::HideVariants(backgroundsRoot);
  tiles::HideVariants(staticObstaclesRoot);
  tiles::HideVariants(dynamicObstaclesRoot);
}

void TurnTileScript::OnEnable() {
  CasualGameManager::GameEnd.Subscribe<&TurnTileScript::ReturnToPool>(this);

  CasualGameManager* manager = CasualGameManager::Instance();
  TurnTileController* controller = TurnTileController::Instance();
  if (!manager || !controller) {
    Debug::LogWarning(std::string("TurnTileScript: no ") + (manager ? "TurnTileController" : "game manager") +
                      "; " + name() + " shows an empty tile");
    return;
  }

  tileCount = manager->tileCount;
  triggered = 0;

  DrawShape(*manager, *controller);
  controller->headingSum += appliedTurn;

  Transform* shape = ChildOrNull(backgroundsRoot ? backgroundsRoot->transform() : nullptr, backgroundIndex,
                                 "shape variant");
  activeBackground = shape ? shape->gameObject() : nullptr;
  // Behaviours on the shape (road details) draw from the seeded sequences as it is shown.
  if (activeBackground) {
    activeBackground->SetActive(true);
  }

  variantExit = shape ? ChildOrNull(shape, 0, "exit marker") : nullptr;
  if (variantExit && exitPoint) {
    exitPoint->SetPosition(variantExit->position());
    exitPoint->SetRotation(variantExit->rotation());
  }
  obstacleAnchor = shape ? ChildOrNull(shape, 1, "obstacle anchor") : nullptr;

  const bool career = !manager->isInfinite;
  if (controller->activeTileCount < 2 || (career && manager->tileCount >= manager->levelLength)) {
    // From the finish tile on, a career road shows no shape of its own.
    if (manager->tileCount >= manager->levelLength && activeBackground) activeBackground->SetActive(false);
  } else {
    PlaceObstacles();
  }

  ShowFinishOrCheckpoint(*manager);
}

void TurnTileScript::DrawShape(CasualGameManager& manager, TurnTileController& controller) {
  // The first tile of a fresh road is straight and draws nothing.
  if (controller.activeTileCount < 2) {
    backgroundIndex = 0;
    appliedTurn = 0;
    return;
  }
  const int n = manager.tileCount;
  const bool hardRoad = manager.isInfinite ? manager.infiniteStage >= 5 : manager.gameLevel > 10;
  const bool everySixth = static_cast<float>(n) / 6.0f == static_cast<float>(n / 6);
  const bool sharp = n >= 2 && everySixth && hardRoad;
  backgroundIndex = sharp ? manager.GetBackground(backgroundCount - 2, backgroundCount)
                          : manager.GetBackground(0, backgroundCount - 2);

  // Sharp turns are not capped.
  if ((backgroundIndex == 1 && controller.headingSum > kHeadingCap) ||
      (backgroundIndex == 2 && controller.headingSum < -kHeadingCap)) {
    backgroundIndex = 0;
  }
  switch (backgroundIndex) {
    case 1: appliedTurn = turnAngle; break;
    case 2: appliedTurn = -turnAngle; break;
    case 3: appliedTurn = 2 * turnAngle; break;
    case 4: appliedTurn = -2 * turnAngle; break;
    default: appliedTurn = 0; break;
  }
}

void TurnTileScript::ShowFinishOrCheckpoint(CasualGameManager& manager) {
  const int count = manager.tileCount;
  if (!manager.isInfinite && count == manager.levelLength) {
    if (finishObject) finishObject->SetActive(true);
    if (Transform* hiddenPart = ChildOrNull(finishTransform.get(), 3, "hidden part of the finish line")) {
      hiddenPart->gameObject()->SetActive(false);
    }
    return;
  }
  if (finishObject) finishObject->SetActive(false);

  if (manager.isInfinite && WholeMultiple(count, 20) && count != 0) {
    if (manager.shields < manager.maxShields && WholeMultiple(count, 40)) {
      manager.shields += 1.0f;
      if (manager.shieldAnimator) manager.shieldAnimator->Play("Shield _Updated", 0, 0.0f);
      manager.UpdateShield();
    }
    manager.ChangeBackColorsGradually(3.0f);
  }
}

void TurnTileScript::OnDisable() {
  if (activeBackground) {
    activeBackground->SetActive(false);
    activeBackground = nullptr;
  }
  if (activeObstacle) {
    activeObstacle->SetActive(false);
    activeObstacle = nullptr;
  }
  CasualGameManager::GameEnd.Unsubscribe<&TurnTileScript::ReturnToPool>(this);
}

void TurnTileScript::Kill() {
  if (triggered == 0) StartRoutine(KillRoutine(), "KillRoutine");
}

Routine TurnTileScript::KillRoutine() {
  triggered += 1;
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("TurnTileScript: no game manager; " + name() + " cannot hand over");
    co_return;
  }
  const int id = GetInstanceID();
  manager->recycleTileId = id;
  // Only the latest published tile counts: every earlier waiting tile leaves at this test.
  co_await WaitUntil([id] {
    const CasualGameManager* m = CasualGameManager::Instance();
    return m && m->recycleTileId != id;
  });
  ReturnToPool();
}

void TurnTileScript::ReturnToPool() {
  TurnTileController* controller = TurnTileController::Instance();
  if (!controller) Debug::LogWarning("TurnTileScript: no TurnTileController; " + name() + " is only hidden");
  if (controller && gameObject()->name() == kPooledTileName) controller->Level1background().push_back(gameObject());
  if (controller) {
    controller->activeTileCount -= 1;
    controller->headingSum -= appliedTurn;
  }
  // Ends the hand-over routine too, when it is the caller.
  gameObject()->SetActive(false);

  const CasualGameManager* manager = CasualGameManager::Instance();
  if (controller && manager && manager->levelRunning) controller->SpawnTile();
}

bool TurnTileScript::IsMultipleOf(int divisor) const { return WholeMultiple(tileCount, divisor); }

}  // namespace engine
