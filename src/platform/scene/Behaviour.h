#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace engine {

class Collider;
struct Collision;

// A component with lifecycle hooks and an enabled flag of its own. Game behaviours and
// the engine's enable-able components (colliders, animators, audio sources...) derive
// from it. Hooks a behaviour does not override cost nothing.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  // Runs the enable or disable hook at once when the object is active.
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Engine components with no per-frame work answer false, and the frame passes skip
  // them. A subclass that adds Update, FixedUpdate or LateUpdate must answer true.
  virtual bool receivesFrameHooks() const { return true; }
  Behaviour* EngineBehaviour() final { return this; }
  // Both trigger hooks have been found empty, on this behaviour or another of its class:
  // trigger events reach nothing here.
  bool deafToTriggers() { return (unusedHooks_ & kTriggerHooks) == kTriggerHooks || DeafClass(); }

  // --- hooks, called by the world
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Not overridden, these tell the frame loop so, which then stops calling them.
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Not overridden, these tell the physics so once called, which may then skip the
  // overlap tests of trigger pairs that no behaviour hears.
  virtual void OnTriggerEnter(Collider&) { NoteUnusedTriggerHook(kTriggerEnterHook); }
  virtual void OnTriggerExit(Collider&) { NoteUnusedTriggerHook(kTriggerExitHook); }
  virtual void OnCollisionEnter(const Collision&) {}
  // The application goes to the background (true) or comes back (false); and is about to
  // close. Raised by the app loop through the world, outside the frame.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // --- timed routines
  // Runs the body at once, up to its first wait. On an inactive object nothing runs.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(const RoutineHandle& handle);
  // Stops the first routine started under this name that still runs.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // --- messages sent by name (SendMessage / BroadcastMessage)
  template <class T>
  void RegisterMessage(std::string name, void (T::*handler)()) {
    messages_.emplace_back(std::move(name), static_cast<void (Behaviour::*)()>(handler));
  }
  bool ReceiveMessage(std::string_view name);

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNow_ = false;    // between its enable and disable hooks
  // Has started a routine at some time: only then can the scheduler hold one of its own,
  // and stopping them on a hide or a destroy needs the scheduler's walk.
  bool startedRoutine_ = false;
  long long enablePass_ = -1;  // the update pass in which it was enabled
  int priority_ = 0;
  long long sequence_ = 0;
  // The per-frame hooks, one bit each: found empty, and in the world's list for that hook.
  // The trigger hooks' bits only say found empty.
  static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  static constexpr unsigned char kTriggerEnterHook = 8, kTriggerExitHook = 16;
  static constexpr unsigned char kTriggerHooks = kTriggerEnterHook | kTriggerExitHook;
  void NoteUnusedTriggerHook(unsigned char bit);
  bool DeafClass();
  unsigned heardAt_ = ~0u;  // what was known of the classes when this one was last found to hear
  unsigned char unusedHooks_ = 0;
  unsigned char listedHooks_ = 0;
  std::vector<std::pair<std::string, void (Behaviour::*)()>> messages_;
};

}  // namespace engine
