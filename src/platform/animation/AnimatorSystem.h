#pragma once

#include <vector>

#include "platform/world/WorldSystem.h"

namespace engine {

class Animator;

// Updates the enabled animators once per frame, in the order they were enabled.
class AnimatorSystem final : public WorldSystem {
 public:
  explicit AnimatorSystem(World&) {}

  void OnAnimationUpdate(World& world, float deltaTime) override;

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);

  std::vector<Animator*> animators_;
  bool updating_ = false;
};

}  // namespace engine
