#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 0.0f;  // seconds; 0: no duration, complete as soon as entered
  bool loop = false;
  std::shared_ptr<AnimationClip> clip;  // optional; when set, its length and wrap mode win

  float duration() const { return clip ? clip->length : length; }
  bool loops() const { return clip ? clip->loops() : loop; }
};

// Holds when the animator's bool parameter has this value (a parameter never set is false).
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// Leaves `from` for `to` when every condition holds and, with an exit time, once the
// state has played its duration. An empty `from` is any state but `to` itself.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in this order
  std::string defaultState;                     // empty: the first state

  const AnimatorState* FindState(std::string_view stateName) const;
  int StateIndex(std::string_view stateName) const;
};

// The state machine asset an Animator runs, shared by std::shared_ptr.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorLayer> layers;
};

inline int AnimatorLayer::StateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

inline const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
  const int i = StateIndex(stateName);
  return i >= 0 ? &states[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace engine
