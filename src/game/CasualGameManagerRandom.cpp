/*
 * Draws the random choices for obstacles, backgrounds and road pieces, and folds chosen indices
 * into the mesh lists. Each kind of choice has its own generator, so drawing for one does not move
 * the sequence of another. Obstacle and background requests are also counted, and updateQueues
 * records those counts with the background level in three parallel histories.
 */
#include "game/CasualGameManager.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

#include "platform/core/Log.h"

namespace engine {

int CasualGameManager::GetObstacle(int min, int max) {
  ++obstaclesDrawn;
  const int result = NextDifferentObstacle(lastObstacle, min, max);
  lastObstacle = result;
  return result;
}

// Draws again until the value differs from the previous one. The upper bound is exclusive: [3, 4)
// holds only 3, so a previous 3 is returned again with a warning.
int CasualGameManager::NextDifferentObstacle(int previous, int min, int max) {
  int value = obstacleRandom.NextInRange(min, max);
  // Widened to 64 bits because max - min can overflow an int when the two lie far apart.
  const bool twoOrMoreValues = static_cast<std::int64_t>(max) - min >= 2;
  if (!twoOrMoreValues) {
    // Such a range draws nothing and always gives min: redrawing could never end.
    if (value == previous) {
      Debug::LogWarning("GetObstacle: the range [" + std::to_string(min) + ", " + std::to_string(max) +
                        ") has no value other than the last one; returning " + std::to_string(value));
    }
    return value;
  }
  while (value == previous) value = obstacleRandom.NextInRange(min, max);
  return value;
}

int CasualGameManager::GetBackground(int min, int max) {
  ++tileCount;
  if (missionIndex == -1 && levelChangeEnabled) {
    ++tilesSinceLevelChange;
    // An exact float comparison: an interval such as 20.5 never steps the level.
    if (static_cast<float>(tilesSinceLevelChange) == levelChangeInterval) {
      ++backgroundLevel;
      tilesSinceLevelChange = 0;
    }
  }
  return backgroundRandom.NextInRange(min, max);
}

int CasualGameManager::GetObstacleVariation(int min, int max) { return obstacleVariationRandom.NextInRange(min, max); }

int CasualGameManager::GetRoadVariation(int min, int max) { return roadVariationRandom.NextInRange(min, max); }

// Moves both generators forward and discards the values; a count of 0 or less leaves its generator
// where it is.
void CasualGameManager::syncRandoms(int backgroundDraws, int obstacleDraws) {
  for (int i = 0; i < backgroundDraws; ++i) backgroundRandom.NextRaw();
  for (int i = 0; i < obstacleDraws; ++i) obstacleRandom.NextRaw();
}

void CasualGameManager::updateQueues() {
  tileCountHistory.push_back(tileCount);
  obstaclesDrawnHistory.push_back(obstaclesDrawn);
  backgroundLevelHistory.push_back(backgroundLevel);
  for (std::deque<int>* queue : {&obstaclesDrawnHistory, &tileCountHistory, &backgroundLevelHistory}) {
    // One entry in and at most one out per call, so a queue already longer than historyLength does
    // not shrink to it.
    if (static_cast<long long>(queue->size()) > historyLength) queue->pop_front();
  }
}

void CasualGameManager::ResetQueues() {
  tileCountHistory.clear();
  obstaclesDrawnHistory.clear();
  backgroundLevelHistory.clear();
}

int CasualGameManager::GetChosenBackground(int index) {
  return FoldIndex(index, static_cast<int>(backgroundMeshes.size()), "GetChosenBackground: backgroundMeshes");
}

int CasualGameManager::GetChosenRoadDetail(int index) {
  return FoldIndex(index, static_cast<int>(roadDetailMeshes.size()), "GetChosenRoadDetail: roadDetailMeshes");
}

int CasualGameManager::FoldIndex(int index, int count, const char* listName) const {
  if (count <= 0) {
    Debug::LogWarning(std::string(listName) + " is empty; using index 0");
    return 0;
  }
  // The same as subtracting the count until the index fits, without the long loop.
  if (index > count - 1) index %= count;
  // Only the upper end wraps: with 5 entries, 12 becomes 2, but -1 becomes 0 rather than 4.
  return index < 0 ? 0 : index;
}

}  // namespace engine
