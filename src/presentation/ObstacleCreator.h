#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {

// At creation makes `count` copies of a template, loose in the scene at the template's pose,
// named "Consumable_1" on, each with a hover height that steps every ten copies.
class ObstacleCreator : public Behaviour {
  ENGINE_COMPONENT(ObstacleCreator, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }

  // --- set by the scene
  // The game's `template`, a keyword here. Carries a HoverScript on it or a child.
  FIELD(Required, Ref<GameObject>, template_);
  // Copies are made while their number is below count + 1, compared as floats.
  FIELD(Setting, float, count) = 30.0f;

  // --- state
  // The hover height handed to the last copy made.
  FIELD(State, int, height) = 0;

  // --- engine hooks
  void Awake() override;

  // --- operations
  // True when the copies would, at once or further on, create copies of their template
  // again without end: the creator sits in its own template, or templates lead back.
  static bool CreatesItselfAgain(const ObstacleCreator& creator);

  // --- timed routines
};

}  // namespace engine
