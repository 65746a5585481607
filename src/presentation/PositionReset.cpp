/*
 * Awake records the world position that OnDisable writes back; rotation is left alone.
 */
#include "presentation/PositionReset.h"

#include "platform/scene/Transform.h"

namespace engine {

void PositionReset::Awake() { startPosition = transform()->position(); }

void PositionReset::OnDisable() { transform()->SetPosition(startPosition); }

}  // namespace engine
