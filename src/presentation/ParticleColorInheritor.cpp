/*
 * Awake caches the particle system and OnEnable writes the manager's colour into its start colour;
 * if either the system or the manager is absent, the colour stays as it was.
 */
#include "presentation/ParticleColorInheritor.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"

namespace engine {

void ParticleColorInheritor::Awake() {
  particles = GetComponent<ParticleSystem>();
  if (!particles) Debug::LogWarning("ParticleColorInheritor: no ParticleSystem on " + name());
}

void ParticleColorInheritor::OnEnable() {
  if (!particles) return;
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    // Logged once per component, however often it is enabled.
    if (!reportedNoManager_) Debug::LogWarning("ParticleColorInheritor: no game manager; " + name() + " keeps its colour");
    reportedNoManager_ = true;
    return;
  }
  particles->startColor = manager->secondaryColor;
}

}  // namespace engine
