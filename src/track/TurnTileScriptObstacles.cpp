// The turning road's obstacle rules: which obstacle, if any, stands on a tile.
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "track/TurnTileScript.h"

namespace engine {

using TurnObstacleType = TurnTileScript::TurnObstacleType;

// Gives a tile its obstacle in three steps: turn the run into a difficulty, let ChooseObstacle map
// difficulty and tile number to a kind, then move the matching group onto the shape's anchor and
// show one child of it. An endless run uses three times its stage, so stage 4 plays like career
// level 12. The tile number must be refreshed before the choice, since the table tests its
// multiples. OnEnable calls this only after the shape and its anchor are set, and OnDisable hides
// the child recorded in activeObstacle.
void TurnTileScript::PlaceObstacles() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    Debug::LogWarning("TurnTileScript: no game manager; no obstacle placed on " + name());
    return;
  }
  const int d = manager->isInfinite ? manager->infiniteStage * 3 : manager->gameLevel;
  gameLevel = d;
  // This tile's number: the shape draw has already counted it.
  tileCount = manager->tileCount;

  obstacleType = ChooseObstacle(*manager, d);

  Ref<GameObject> group;
  int index = 0;
  switch (obstacleType) {
    case TurnObstacleType::None:
      return;
    case TurnObstacleType::Static:
      PlaceGroup(staticObstaclesRoot, staticObstaclesTransform);
      group = staticObstaclesRoot;
      // The last static variant only from career level 10 on and in endless runs.
      index = !manager->isInfinite && d <= 9 ? manager->GetObstacle(0, staticObstacleCount - 1)
                                             : manager->GetObstacle(0, staticObstacleCount);
      break;
    case TurnObstacleType::SpecificDynamic:
      PlaceGroup(dynamicObstaclesRoot, dynamicObstaclesTransform);
      group = dynamicObstaclesRoot;
      index = obstacleMin;
      break;
    case TurnObstacleType::SpecificRange:
      // The upper bound is exclusive: a range of 3 to 5 with only four moving children is cut to 3
      // to 4, which leaves child 3.
      if (obstacleMax > dynamicObstacleCount) obstacleMax = dynamicObstacleCount;
      PlaceGroup(dynamicObstaclesRoot, dynamicObstaclesTransform);
      group = dynamicObstaclesRoot;
      index = manager->GetObstacle(obstacleMin, obstacleMax);
      break;
    case TurnObstacleType::Dynamic:
      PlaceGroup(dynamicObstaclesRoot, dynamicObstaclesTransform);
      group = dynamicObstaclesRoot;
      index = manager->GetObstacle(0, dynamicObstacleCount);
      break;
  }

  Transform* groupTransform = group ? group->transform() : nullptr;
  // Also catches a fixed index the template lacks, such as child 2 at level 10 when there are only
  // two moving children.
  if (!groupTransform || index < 0 || index >= groupTransform->childCount()) {
    Debug::LogWarning("TurnTileScript: no obstacle variant " + std::to_string(index) + " under " +
                      (groupTransform ? groupTransform->name() : std::string("a missing group")) + " on " + name() +
                      "; nothing shown");
    return;
  }
  activeObstacle = groupTransform->GetChild(index)->gameObject();
  // Its behaviours wake here, with the group already on the anchor.
  activeObstacle->SetActive(true);
}

// Without an anchor the group is still shown, at the place it last had.
void TurnTileScript::PlaceGroup(const Ref<GameObject>& group, const Ref<Transform>& groupTransform) {
  if (groupTransform && obstacleAnchor) {
    groupTransform->SetPosition(obstacleAnchor->position());
    groupTransform->SetRotation(obstacleAnchor->rotation());
  }
  if (group) group->SetActive(true);
}

// The first matching row wins, so the rows must stay in ascending order of d. Only the specific
// kinds use obstacleMin and obstacleMax; the other kinds leave old values in them.
TurnObstacleType TurnTileScript::ChooseObstacle(CasualGameManager& manager, int d) {
  // The row's moving range, written only when the row picks a specific moving obstacle.
  auto specific = [this](TurnObstacleType kind, int min, int max) {
    obstacleMin = min;
    obstacleMax = max;
    return kind;
  };
  auto m = [this](int k) { return IsMultipleOf(k); };
  using T = TurnObstacleType;

  if (d < 0) return T::None;
  if (d <= 1) return m(3) ? T::Static : T::None;
  if (d <= 4) return m(2) ? T::Static : T::None;
  if (d == 5) return m(4) ? specific(T::SpecificDynamic, 0, 2) : T::None;
  if (d <= 9) {
    if (!m(2)) return T::None;
    const int spacing = d == 6 ? 10 : d == 7 ? 8 : 6;
    // At d = 6, tile 10 gets moving child 0 or 1 while tiles 2, 4, 6 and 8 get a static one.
    return m(spacing) ? specific(T::SpecificRange, 0, 2) : T::Static;
  }
  if (d == 10) {
    if (!m(3)) return T::None;
    obstacleMin = 2;  // obstacleMax stays as it was
    return T::SpecificDynamic;
  }
  if (d <= 14) {
    if (!m(2)) return T::None;
    const int spacing = d == 11 ? 10 : d == 12 ? 8 : 6;
    return m(spacing) ? specific(T::SpecificRange, 0, 3) : T::Static;
  }
  if (d == 15) return m(3) ? specific(T::SpecificRange, 3, 5) : T::None;
  if (d <= 19) {
    if (!m(2)) return T::None;
    return m(6) ? T::Dynamic : T::Static;
  }
  if (d <= 29) {
    // From here multiples mark the empty tiles instead of the filled ones. This test comes first,
    // so tile 15 is empty although it is also a multiple of 5; tiles 5 and 10 get a moving
    // obstacle.
    if (m(3)) return T::None;
    return m(5) ? T::Dynamic : T::Static;
  }
  if (d <= 39) {
    if (m(4)) return T::None;
    return m(3) ? T::Dynamic : T::Static;
  }
  if (d <= 49) {
    if (m(5)) return T::None;
    return m(3) ? T::Dynamic : T::Static;
  }
  if (d <= 59) return m(3) ? T::Dynamic : T::Static;
  // From 60 on the tile number no longer matters: a draw of 51 or more gives a moving obstacle, 50
  // or less a static one.
  return manager.GetObstacleVariation(0, 100) > 50 ? T::Dynamic : T::Static;
}

}  // namespace engine
