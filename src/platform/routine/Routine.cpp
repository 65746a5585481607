/*
 * Runs coroutines as timed routines from the scheduler's list. Start takes over the frame and runs
 * the body at once, up to its first suspension. A timed wait records its kind and a stamp,
 * deadline or condition in the shared RoutineState, and a later pass checks these before Resume. A
 * routine awaiting another is woken by Finish instead, outside the pass checks. Finish frees the
 * frame of an ended routine, while its list entry stays until a Sweep after a pass.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
  auto frame = Handle::from_promise(*this);
  // The Routine owns the frame until Start; this copy is the one the scheduler later destroys it
  // through.
  state->frame = frame;
  return Routine(frame);
}

// Suspending here keeps the finished frame valid for Finish to destroy; otherwise it would free
// itself and leave state->frame dangling. A body ended by an exception arrives here too, so its
// waiters still wake.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
  state->done = true;
  return {};
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError("Routine '" + std::string(state->name()) + "' ended by an exception: " + e.what());
  } catch (...) {
    Debug::LogError("Routine '" + std::string(state->name()) + "' ended by an exception");
  }
}

void RoutineState::SetName(std::string_view name) {
  nameLength_ = name.size();
  // 47 characters fit in place without a terminator, 48 go to long_; name() chooses by the stored
  // length.
  if (name.size() <= kShortName) {
    name.copy(short_, name.size());
  } else {
    long_.assign(name);
  }
}

Routine::~Routine() {
  // A routine that was never started still owns its frame.
  if (frame_) frame_.destroy();
}

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  auto& state = StateOf(waiter);
  state.wait = WaitKind::Routine;
  // Held weakly, so the awaited routine does not keep its waiter's state alive.
  if (auto awaited = state_.lock()) awaited->waiters.push_back(waiter.promise().state);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& state = StateOf(h);
  state.wait = WaitKind::Seconds;
  // Waiting 1.5 s at time 10.0 in frame 600 gives until 11.5; the stamp 600 rules out resuming
  // before frame 601, even for zero seconds.
  state.until = state.scheduler->time_.preciseTime() + static_cast<double>(seconds);
  state.stamp = state.scheduler->time_.frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& state = StateOf(h);
  state.wait = WaitKind::Frame;
  state.stamp = state.scheduler->time_.frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& state = StateOf(h);
  state.wait = WaitKind::Until;
  state.condition = std::move(condition);
  state.stamp = state.scheduler->time_.frameCount();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  auto& state = StateOf(h);
  state.wait = WaitKind::EndOfFrame;
  state.stamp = state.scheduler->endOfFramePasses_;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  auto& state = StateOf(h);
  state.wait = WaitKind::PhysicsStep;
  state.stamp = state.scheduler->physicsSteps_;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : routines_) {
    if (state->frame) {
      state->frame.destroy();
      state->frame = {};
    }
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string_view name) {
  // Emptying the Routine keeps its destructor from destroying the frame. It must still hold one,
  // as promise() needs a valid handle.
  auto frame = std::exchange(routine.frame_, {});
  std::shared_ptr<RoutineState> state = frame.promise().state;
  state->scheduler = this;
  state->owner = &owner;
  state->SetName(name);
  // Listed before it runs, so the body can already be stopped by name, and routines it starts come
  // after it.
  routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->ended() || !state->frame) return;
  // Cleared before resuming, because the body's next co_await fills in the new wait.
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->running = true;
  ++passDepth_;
  state->frame.resume();
  --passDepth_;
  state->running = false;
  if (state->ended()) Finish(*state);
}

// Frees the frame of an ended routine (never while it runs) and wakes its waiters.
void RoutineScheduler::Finish(RoutineState& state) {
  // A routine that stops itself runs on until it next suspends; Resume then calls Finish again.
  if (state.running) return;
  if (state.frame) {
    state.frame.destroy();
    state.frame = {};
  }
  auto waiters = std::move(state.waiters);
  state.waiters.clear();
  for (auto& weak : waiters) {
    auto waiter = weak.lock();
    if (waiter && !waiter->ended() && waiter->wait == WaitKind::Routine) Resume(waiter);
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto state = handle.state();
  if (!state || state->ended()) return;
  state->stopped = true;
  Finish(*state);
}

void RoutineScheduler::Stop(const Behaviour& owner, std::string_view name) {
  for (auto& state : routines_) {
    if (state->owner == &owner && !state->ended() && state->name() == name) {
      Stop(RoutineHandle(state));
      // Only the first match in start order is stopped. Leaving at once also matters because woken
      // waiters may append to routines_ and invalidate the loop.
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  // Mark them all first, so that ending one cannot wake another of the same owner. Ending
  // one may start others (appended, never marked) but removes none: no sweep runs here.
  const long long mark = ++stopCalls_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *routines_[i];
    if (state.owner == &owner && !state.ended()) {
      state.stopped = true;
      state.stopMark = mark;
    }
  }
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    // The copy keeps the state alive and in place if a woken waiter starts routines and the vector
    // reallocates.
    const std::shared_ptr<RoutineState> state = routines_[i];
    if (state->stopMark == mark) Finish(*state);
  }
}

template <class Ready>
void RoutineScheduler::RunPass(WaitKind kind, Ready ready) {
  // Routines started during the pass are appended and checked too; their stamps keep
  // them from resuming before their wait is over.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    if (state->ended() || state->running || state->wait != kind) continue;
    if (ready(*state)) Resume(state);
  }
  Sweep();
}

void RoutineScheduler::RunFramePass() {
  const int frame = time_.frameCount();
  const double now = time_.preciseTime();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> state = routines_[i];
    // The stamp is compared before the kind, so a wait begun in this frame is left for a later
    // one.
    if (state->ended() || state->running || state->stamp >= frame) continue;
    bool ready = false;
    switch (state->wait) {
      case WaitKind::Frame: ready = true; break;
      case WaitKind::Seconds: ready = now >= state->until; break;
      case WaitKind::Until: ready = !state->condition || state->condition(); break;
      default: break;
    }
    // The condition may itself have stopped this routine.
    if (ready && !state->ended()) Resume(state);
  }
  Sweep();
}

void RoutineScheduler::RunPhysicsStepPass() {
  const long long step = physicsSteps_;
  RunPass(WaitKind::PhysicsStep, [step](const RoutineState& s) { return s.stamp < step; });
}

void RoutineScheduler::RunEndOfFramePass() {
  // A wait stamped 4 resumes in pass 5; awaiting again during that pass stamps 5 and holds until
  // pass 6.
  const long long pass = ++endOfFramePasses_;
  RunPass(WaitKind::EndOfFrame, [pass](const RoutineState& s) { return s.stamp < pass; });
}

void RoutineScheduler::Sweep() {
  // A routine is still on the call stack, perhaps inside a pass that walks the list by index;
  // erasing would shift its entries.
  if (passDepth_ > 0) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->ended() && !s->frame; });
}

std::size_t RoutineScheduler::liveCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->ended(); }));
}

}  // namespace engine
