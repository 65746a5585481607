#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"

namespace engine {

class Behaviour;
class RoutineScheduler;
class Time;

enum class WaitKind { None, Seconds, Frame, Until, EndOfFrame, PhysicsStep, Routine };

// Book-keeping of one running routine, shared by the scheduler and its handles.
struct RoutineState {
  std::coroutine_handle<> frame;
  RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  long long stamp = 0;
  std::function<bool()> condition;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  bool running = false;
  bool stopped = false;
  bool done = false;
  long long stopMark = 0;  // the StopAll call that ended it

  bool ended() const { return done || stopped; }
  // Names are kept in place up to kShortName characters, so starting a routine allocates
  // nothing.
  std::string_view name() const { return nameLength_ <= kShortName ? std::string_view(short_, nameLength_) : long_; }
  void SetName(std::string_view name);

 private:
  static constexpr std::size_t kShortName = 47;
  char short_[kShortName] = {};
  std::size_t nameLength_ = 0;
  std::string long_;
};

// The return type of a timed routine: a member function with `co_await` waits.
// Parameters must be taken by value; the body runs when the routine is started.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    // Frames come from the engine's pool: a warm game starts routines without allocating.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* frame) noexcept { PoolFree(frame); }
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle frame) : frame_(frame) {}
  Handle frame_;
};

// Refers to a started routine; empty or ended handles are harmless to stop or await.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool running() const {
    auto s = state_.lock();
    return s && !s->ended();
  }
  explicit operator bool() const { return !state_.expired(); }
  std::shared_ptr<RoutineState> state() const { return state_.lock(); }

  // `co_await handle` waits until that routine has ended.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
};

// --- waits, each used as `co_await WaitForSeconds(1.5f);`

// Seconds of the scaled clock; always at least one frame; stands still at time scale 0.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Tested once per frame in the routine pass, from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (the next one when already past it).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next physics step has been simulated.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// One per world. Routines resume in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine, std::string_view name);
  void Stop(const RoutineHandle& handle);
  void Stop(const Behaviour& owner, std::string_view name);
  void StopAll(const Behaviour& owner);

  void RunFramePass();
  void RunPhysicsStepPass();
  void RunEndOfFramePass();
  // The frame loop calls this once per simulated physics step, before its pass.
  void NotePhysicsStep() { ++physicsSteps_; }

  std::size_t liveCount() const;

 private:
  friend struct WaitForSeconds;
  friend struct NextFrame;
  friend struct WaitUntil;
  friend struct WaitForEndOfFrame;
  friend struct WaitForFixedUpdate;
  friend class RoutineHandle;

  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state);
  void Sweep();
  template <class Ready>
  void RunPass(WaitKind kind, Ready ready);

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  long long endOfFramePasses_ = 0;
  long long physicsSteps_ = 0;
  long long stopCalls_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
