/*
 * Links an entry trigger to the turn tile above it: the tile is looked up once at creation, and
 * each entry of a collider tagged Player calls its Kill.
 */
#include "track/PushTileActivator.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "track/TurnTileScript.h"

namespace engine {

void PushTileActivator::Awake() {
  Transform* parent = transform()->parent();
  turnTile = parent ? parent->gameObject()->GetComponent<TurnTileScript>() : nullptr;
  if (!turnTile) Debug::LogWarning("PushTileActivator: no TurnTileScript on the parent of " + name());
}

void PushTileActivator::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player") && turnTile) turnTile->Kill();
}

}  // namespace engine
