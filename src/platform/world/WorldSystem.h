#pragma once

namespace engine {

class World;

// An engine service that takes part in the frame loop (physics, animation, advertising,
// video...). Created on first use by World::GetSystem<T>() and kept for the world's life.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // After the time advance, before anything else of the frame.
  virtual void OnFrameStart(World&) {}
  // Inside each physics step, after the physics-step hooks.
  virtual void OnPhysicsStep(World&, float /*fixedDeltaTime*/) {}
  // After each simulation: call the trigger and collision hooks gathered during it.
  virtual void OnPhysicsEvents(World&) {}
  virtual void OnAnimationUpdate(World&, float /*deltaTime*/) {}
  virtual void OnRender(World&) {}
};

}  // namespace engine
