/*
 * Takes the object of the first child once, in Awake; with no child the reference stays unset and
 * a warning is logged.
 */
#include "hazards/ObstacleSpawnerScript.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace engine {

void ObstacleSpawnerScript::Awake() {
  if (transform()->childCount() > 0) {
    childObject = transform()->GetChild(0)->gameObject();
  } else {
    Debug::LogWarning("ObstacleSpawnerScript: " + name() + " has no child");
  }
}

}  // namespace engine
