#include "platform/animation/AnimatorSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

// Inside the update the slot is only cleared, so the walk's indices stay valid.
void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (updating_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

void AnimatorSystem::OnAnimationUpdate(World&, float deltaTime) {
  updating_ = true;
  // Animators enabled by a hook during this walk wait for the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a || a->beingDestroyed()) continue;
    a->Advance(deltaTime);
    if (!a->updatedHook_) continue;
    try {
      a->updatedHook_(*a);
    } catch (const std::exception& e) {
      Debug::LogError("Animator hook on " + a->name() + " threw: " + e.what());
    } catch (...) {
      Debug::LogError("Animator hook on " + a->name() + " threw");
    }
  }
  updating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace engine
