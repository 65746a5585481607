/*
 * Turns a tile's entry into a trigger into two effects, a camera anchor request and an x scale,
 * both chosen by the level that the tile's name yields.
 */
#include "track/LevelChangeEffectController.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "track/TileScript.h"

namespace engine {

void LevelChangeEffectController::Awake() {
  cameraPositionChanger = cameraRig ? cameraRig->GetComponent<CameraAnchorRig>() : nullptr;
  if (!cameraPositionChanger) {
    Debug::LogWarning("LevelChangeEffectController: no camera rig with anchors on " + name() +
                      "; the themes move no camera");
  }
  if (!scaledTransform) Debug::LogWarning("LevelChangeEffectController: no scaledTransform on " + name());
}

void LevelChangeEffectController::OnTriggerEnter(Collider& other) {
  const int level = TileScript::PoolOfName(other.gameObject()->name());
  // 0 means the name is not that of a tile copy, so other colliders change neither camera nor
  // scale.
  if (level == 0) return;
  if (cameraPositionChanger) cameraPositionChanger->positionIndex = level;
  if (!scaledTransform) return;
  const Vector3 scale = scaledTransform->localScale();
  scaledTransform->SetLocalScale(Vector3(level == kWideLevel ? level2ScaleX : defaultScaleX, scale.y, scale.z));
}

}  // namespace engine
