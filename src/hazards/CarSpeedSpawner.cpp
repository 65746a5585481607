/*
 * Draws a lane's speed once and logs it.
 */
#include "hazards/CarSpeedSpawner.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

void CarSpeedSpawner::Awake() {
  // The upper bound is left out, so the largest draw, 9, gives 19.
  const int drawn = world().random().Range(0, 10) + 10;
  speed = static_cast<float>(drawn);
  Debug::Log("speed:" + std::to_string(drawn));
}

}  // namespace engine
