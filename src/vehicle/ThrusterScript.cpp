/*
 * Finds its PlayerScript and particle system once in Awake, then calls Play at every physics step
 * while thrusterOn is set; if either is missing it does nothing.
 */
#include "vehicle/ThrusterScript.h"

#include "platform/core/Log.h"

namespace engine {

void ThrusterScript::Awake() {
  player = GetComponentInParent<PlayerScript>();
  if (!player) Debug::LogWarning("ThrusterScript: no PlayerScript on " + name() + " or a parent; it never plays");
  particles = GetComponent<ParticleSystem>();
  if (!particles) Debug::LogWarning("ThrusterScript: no ParticleSystem on " + name() + "; nothing plays");
}

void ThrusterScript::FixedUpdate() {
  if (player && particles && player->thrusterOn) particles->Play();
}

}  // namespace engine
