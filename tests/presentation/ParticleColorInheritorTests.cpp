/*
 * Checks that a particle system's start colour is taken from the manager's secondary colour at the
 * enable and not followed afterwards.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "presentation/ParticleColorInheritor.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(ParticleColorInheritor, TakesTheSecondaryColourTheManagerHoldsWhenEnabled) {
  PropStage stage;
  GameObject* sparks = stage.Object("Sparks");
  // Kept inactive through the wake, so that the enable happens below, once the manager holds a
  // known colour.
  sparks->SetActive(false);
  auto* particles = sparks->AddComponent<ParticleSystem>();
  sparks->AddComponent<ParticleColorInheritor>();
  stage.Wake();
  const Color previous(0.1f, 0.2f, 0.3f, 1.0f);
  stage.manager->secondaryColor = previous;
  sparks->SetActive(true);
  EXPECT_EQ(particles->startColor, previous);
  // A theme applied later reaches the particles at the next enable only.
  stage.manager->secondaryColor = Color(0.9f, 0.8f, 0.7f, 1.0f);
  stage.Step();
  EXPECT_EQ(particles->startColor, previous);
}

}  // namespace
}  // namespace enginetest
