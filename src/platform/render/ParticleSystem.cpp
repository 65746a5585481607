/*
 * Starts the emitter only while its object is active in the hierarchy.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/scene/GameObject.h"

namespace engine {

void ParticleSystem::Play() {
  if (gameObject() && gameObject()->activeInHierarchy()) playing_ = true;
}

}  // namespace engine
