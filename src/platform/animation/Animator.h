#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanBodyBones.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace engine {

// Runs an AnimatorController: one current state per layer, its time advanced by the
// frame time (so it stands still at time scale 0) in the world's animation update,
// after the Update pass and before LateUpdate. Animators update in the order they were
// enabled. Switched off, it keeps its states and times and resumes from them.
class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)

 public:
  bool receivesFrameHooks() const override { return false; }
  Animator() = default;
  // A clone keeps the controller and the bone map (remapped onto the cloned rig) and
  // starts afresh: default states, no parameters set.
  Animator(const Animator& other);

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Every layer enters its default state at time 0.
  void SetController(std::shared_ptr<AnimatorController> controller);

  void OnEnable() override;
  void OnDisable() override;

  // Enters the state at the given point of it (0 = its start), at once, also while the
  // animator is switched off. An unknown state or layer: a log line, nothing changes.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Empty for a layer that does not exist or has no states.
  const std::string& GetCurrentStateName(int layer) const;
  bool IsInState(int layer, std::string_view state) const;
  // Null when there is none; a pose stage reads duration() and loops() from it.
  const AnimatorState* currentState(int layer) const;
  // Time in the state over its duration; grows past 1 as the state goes on playing.
  // A state without duration reads 1.
  float normalizedTime(int layer) const;

  // Bool parameters by name; one never set reads false.
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;

  // Null when the bone is not mapped or its transform is gone.
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  void SetBoneTransform(HumanBodyBones bone, Transform* transform);

  // Called after each of this animator's updates (where a pose stage would pose bones).
  void SetUpdatedHook(std::function<void(Animator&)> hook) { updatedHook_ = std::move(hook); }

 private:
  friend class AnimatorSystem;
  struct LayerState {
    int state = -1;  // index into the controller layer's states
    float time = 0.0f;
  };

  void EnterDefaultStates(bool report);
  void Advance(float deltaTime);
  const AnimatorLayer* Layer(int layer) const;
  bool ConditionsHold(const AnimatorTransition& t) const;

  FIELD(State, std::shared_ptr<AnimatorController>, controller_);
  using BoneMap = std::array<Ref<Transform>, kHumanBoneCount>;
  using Parameters = std::vector<std::pair<std::string, bool>>;
  FIELD(State, BoneMap, bones_){};
  FIELD(State, std::vector<LayerState>, layers_);
  FIELD(State, Parameters, parameters_);
  using UpdatedHook = std::function<void(Animator&)>;
  FIELD(State, UpdatedHook, updatedHook_);
};

}  // namespace engine
