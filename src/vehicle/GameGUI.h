#pragma once

#include "platform/scene/Behaviour.h"
#include "vehicle/PlayerScript.h"

namespace engine {

// The handlers the interface's thrust button calls when it is pressed and released; they
// drive the hover body on the object named "Player".
class GameGUI : public Behaviour {
  ENGINE_COMPONENT(GameGUI, Behaviour)

 public:
  // --- set by the scene

  // --- state
  // Found before the first frame.
  FIELD(State, Ref<PlayerScript>, player);

  // --- engine hooks
  void Start() override;

  // --- operations
  void OnThrusterPress();
  void OnThrusterRelease();

  // --- timed routines
};

}  // namespace engine
