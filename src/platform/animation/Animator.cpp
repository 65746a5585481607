/*
 * Runs one state machine per controller layer, keeping for each the index of its current state and
 * the seconds spent in it. Setting a controller or cloning rebuilds those records, and the frame
 * update then moves them through Advance while Play overwrites one directly. The controller is
 * shared and stays readable from outside, so indices are checked against it on each lookup instead
 * of being trusted from the time they were stored. Bool parameters live apart from the layers and
 * are read when transition conditions are tested.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {
const std::string kNoState;
}  // namespace

Animator::Animator(const Animator& other)
    : Behaviour(other), controller_(other.controller_), bones_(other.bones_) {
  // Nothing is logged here, since the same controller was already reported on when the source
  // animator received it.
  EnterDefaultStates(false);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Only the layer records are rebuilt; bool parameters set earlier stay and count for the new
  // controller's conditions.
  EnterDefaultStates(true);
}

// Checked when the controller is set: a broken reference would otherwise be met every frame.
void Animator::EnterDefaultStates(bool report) {
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerState s;
    if (!layer.states.empty()) {
      // With states Idle and Run, a default of "Run" gives 1, an empty default gives 0, and "Jump"
      // gives -1, which falls back to 0 below.
      s.state = layer.defaultState.empty() ? 0 : layer.StateIndex(layer.defaultState);
      if (s.state < 0 && report) {
        Debug::LogWarning("Animator controller '" + controller_->name + "': default state '" + layer.defaultState +
                          "' not found; using '" + layer.states.front().name + "'");
      }
      if (s.state < 0) s.state = 0;
    }
    for (const AnimatorTransition& t : layer.transitions) {
      if (!report) break;
      // An empty `from` stands for any state, so only a named one is looked up.
      if ((!t.from.empty() && layer.StateIndex(t.from) < 0) || layer.StateIndex(t.to) < 0) {
        Debug::LogWarning("Animator controller '" + controller_->name + "': transition '" + t.from + "' -> '" +
                          t.to + "' names an unknown state; it never fires");
      }
    }
    // Pushed even for a layer without states, whose index stays -1, so that positions here match
    // the controller's layers.
    layers_.push_back(s);
  }
}

void Animator::OnEnable() { world().GetSystem<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  if (auto* system = world().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

const AnimatorLayer* Animator::Layer(int layer) const {
  // Both sizes are tested because the controller's layer list can change after layers_ was built
  // from it.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size()) ||
      layer >= static_cast<int>(controller_->layers.size())) {
    return nullptr;
  }
  return &controller_->layers[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimatorLayer* l = Layer(layer);
  const int index = l ? l->StateIndex(state) : -1;
  if (index < 0) {
    Debug::LogWarning("Animator on " + (gameObject() ? name() : std::string("?")) + ": no state '" +
                      std::string(state) + "' on layer " + std::to_string(layer));
    return;
  }
  LayerState& s = layers_[static_cast<std::size_t>(layer)];
  s.state = index;
  // The time is stored in seconds: 0.5 in a state of 2 seconds gives 1. Values above 1 are kept,
  // not clamped.
  s.time = normalizedTime * l->states[static_cast<std::size_t>(index)].duration();
}

const AnimatorState* Animator::currentState(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  if (!l) return nullptr;
  const int index = layers_[static_cast<std::size_t>(layer)].state;
  // Covers -1 for a layer without states, and an index left too high by a state list that has
  // since shrunk.
  return index >= 0 && index < static_cast<int>(l->states.size()) ? &l->states[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  const AnimatorState* s = currentState(layer);
  return s ? s->name : kNoState;
}

bool Animator::IsInState(int layer, std::string_view state) const {
  const AnimatorState* s = currentState(layer);
  return s && s->name == state;
}

float Animator::normalizedTime(int layer) const {
  const AnimatorState* s = currentState(layer);
  if (!s) return 0.0f;
  const float duration = s->duration();
  return duration > 0.0f ? layers_[static_cast<std::size_t>(layer)].time / duration : 1.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  for (auto& [name, current] : parameters_) {
    if (name == parameter) {
      current = value;
      return;
    }
  }
  // Names are not checked against the controller; a new one is simply added.
  parameters_.emplace_back(std::string(parameter), value);
}

bool Animator::GetBool(std::string_view parameter) const {
  for (const auto& [name, value] : parameters_) {
    if (name == parameter) return value;
  }
  return false;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) {
    Debug::LogWarning("Animator::GetBoneTransform: no bone " + std::to_string(i));
    return nullptr;
  }
  return bones_[static_cast<std::size_t>(i)].get();
}

void Animator::SetBoneTransform(HumanBodyBones bone, Transform* transform) {
  const int i = static_cast<int>(bone);
  if (i < 0 || i >= kHumanBoneCount) {
    Debug::LogWarning("Animator::SetBoneTransform: no bone " + std::to_string(i));
    return;
  }
  bones_[static_cast<std::size_t>(i)] = transform;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // A transition without conditions passes, so lacking an exit time too it fires on the first
  // update in its `from` state.
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [this](const AnimatorCondition& c) { return GetBool(c.parameter) == c.value; });
}

// At most one transition per layer and frame; the new state starts at time 0 and is
// first advanced in the next frame.
void Animator::Advance(float deltaTime) {
  for (int i = 0; i < layerCount(); ++i) {
    const AnimatorLayer* layer = Layer(i);
    const AnimatorState* current = currentState(i);
    if (!layer || !current) continue;
    LayerState& s = layers_[static_cast<std::size_t>(i)];
    s.time += deltaTime;
    for (const AnimatorTransition& t : layer->transitions) {
      if (t.from.empty() ? t.to == current->name : t.from != current->name) continue;
      // The time includes this frame's step and is never wrapped for loops, so once a looping
      // state has played through, this test stays passed.
      if (t.hasExitTime && s.time < current->duration()) continue;
      if (!ConditionsHold(t)) continue;
      const int to = layer->StateIndex(t.to);
      // An unknown target is skipped and later transitions still get their turn.
      if (to < 0) continue;
      s.state = to;
      // Overshoot is dropped: leaving a 1 second state at 1.1 does not carry 0.1 over.
      s.time = 0.0f;
      // `current` still points at the state just left, so trying further transitions would match
      // against the wrong state.
      break;
    }
  }
}

}  // namespace engine
