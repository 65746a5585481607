/*
 * Awake takes the camera and fits it once, with the sum kept in a static function that needs no
 * camera or world.
 */
#include "presentation/CameraLevelScript.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

void CameraLevelScript::Awake() {
  levelCamera = GetComponent<Camera>();
  FitFieldOfView();
}

void CameraLevelScript::FitFieldOfView() {
  if (!levelCamera) {
    Debug::LogWarning("CameraLevelScript: no Camera on " + name() + "; no field of view is fitted");
    return;
  }
  const Screen& screen = world().screen();
  // Only warns: the call below still runs and hands back the current angle, so nothing is divided
  // by zero.
  if (screen.width() <= 0) {
    Debug::LogWarning("CameraLevelScript: a screen " + std::to_string(screen.width()) + " pixels wide; " + name() +
                      " keeps its field of view");
  }
  levelCamera->fieldOfView = FittedFieldOfView(screen.width(), screen.height(), levelCamera->fieldOfView);
}

float CameraLevelScript::FittedFieldOfView(int width, int height, float current) {
  if (width <= 0) return current;
  // The casts keep the fraction. A 1080 x 1920 screen gives about 62.7 degrees; 1920 x 1080 gives
  // about 19.9, raised to 55.
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  // In this order: the game multiplies by 60, then divides by 1.7.
  return Mathf::Clamp(ratio * 60.0f / 1.7f, kNarrowest, kWidest);
}

}  // namespace engine
