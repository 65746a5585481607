/*
 * Feeds the bend settings to the shaders as global values: the property ids are looked up once
 * before the first frame, and each frame then writes through them.
 */
#include "track/CurveController.h"

#include "platform/core/Log.h"
#include "platform/math/Vector4.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/world/World.h"

namespace engine {

void CurveController::Start() {
  ShaderGlobals& globals = world().GetSystem<ShaderGlobals>();
  bendAmountId = globals.PropertyToID("_BendAmount");
  bendOriginId = globals.PropertyToID("_BendOrigin");
  bendFalloffId = globals.PropertyToID("_BendFalloff");
}

void CurveController::Update() {
  ShaderGlobals& globals = world().GetSystem<ShaderGlobals>();
  bendAmount = Vector2(x, y);
  globals.SetGlobalVector(bendAmountId, Vector4(x, y, 0.0f, 0.0f));
  // Without a bendOrigin this stays the zero vector and is still published, while the flag limits
  // the warning to one line instead of one per frame.
  Vector3 origin;
  if (bendOrigin) {
    origin = bendOrigin->position();
  } else if (!reportedNoOrigin_) {
    reportedNoOrigin_ = true;
    Debug::LogWarning("CurveController: no bendOrigin on " + name() + "; the world bends from the origin");
  }
  globals.SetGlobalVector(bendOriginId, Vector4(origin.x, origin.y, origin.z, 0.0f));
  globals.SetGlobalFloat(bendFalloffId, falloff);
}

}  // namespace engine
