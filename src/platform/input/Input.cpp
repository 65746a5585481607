/*
 * Turns input calls that may come at any point into a state that stays fixed for a whole frame.
 * The finger, pointer and press methods write pending data, Snapshot turns it into current data,
 * and the query methods read the current data. A finger stays in fingers_ from its press until the
 * finger snapshot after the one that reported its end.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Debug::LogWarning("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) +
                      " touches, giving a default touch");
    return Touch{};
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::anyKeyDown() const {
  // Holding does not count: a button held since an earlier frame has down false, and a resting
  // finger is past Began.
  if (keyDown_ || backDown_) return true;
  for (const auto& button : buttons_) {
    if (button.down) return true;
  }
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

bool Input::ValidButton(int button) const {
  if (button >= 0 && button < kMouseButtons) return true;
  Debug::LogWarning("Input: mouse button " + std::to_string(button) + " does not exist");
  return false;
}

bool Input::mouseButton(int button) const {
  return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].held;
}

bool Input::mouseButtonDown(int button) const {
  return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].down;
}

bool Input::mouseButtonUp(int button) const {
  return ValidButton(button) && buttons_[static_cast<std::size_t>(button)].up;
}

Input::Finger* Input::LiveFinger(int id) {
  for (auto& finger : fingers_) {
    // A finger that is already ending is passed over, so its id can go down again before the end
    // is reported, and a second release finds nothing. The pointer is valid only until fingers_
    // next changes size.
    if (finger.id == id && !finger.ending) return &finger;
  }
  return nullptr;
}

void Input::FingerDown(int id, Vector2 pos) {
  if (LiveFinger(id)) {
    Debug::LogWarning("Input: finger " + std::to_string(id) + " is already down, taken as a move");
    FingerMove(id, pos);
    return;
  }
  Finger finger;
  finger.id = id;
  finger.downPosition = pos;
  finger.latest = pos;
  finger.reported = pos;
  fingers_.push_back(finger);
}

void Input::FingerMove(int id, Vector2 pos) {
  Finger* finger = LiveFinger(id);
  if (!finger) {
    Debug::LogWarning("Input: move for finger " + std::to_string(id) + ", which is not down, ignored");
    return;
  }
  finger->latest = pos;
  finger->moved = true;
}

void Input::FingerUp(int id) {
  Finger* finger = LiveFinger(id);
  if (!finger) {
    Debug::LogWarning("Input: release of finger " + std::to_string(id) + ", which is not down, ignored");
    return;
  }
  // The entry must stay in the list, since SnapshotFingers still has to report this phase, and a
  // Began first if none was given yet.
  finger->ending = TouchPhase::Ended;
}

void Input::FingerCancel(int id) {
  Finger* finger = LiveFinger(id);
  if (!finger) {
    Debug::LogWarning("Input: cancel of finger " + std::to_string(id) + ", which is not down, ignored");
    return;
  }
  finger->ending = TouchPhase::Canceled;
}

// The last call before a Snapshot wins. An empty list still counts as a script and gives a frame
// without touches.
void Input::SetTouches(std::vector<Touch> touches) { scriptedTouches_ = std::move(touches); }

void Input::SetPointer(Vector2 pos) { pendingPointer_ = pos; }

void Input::PointerDown(int button) {
  if (ValidButton(button)) buttons_[static_cast<std::size_t>(button)].pending.push_back(true);
}

void Input::PointerUp(int button) {
  if (ValidButton(button)) buttons_[static_cast<std::size_t>(button)].pending.push_back(false);
}

void Input::PressBack() { pendingBack_ = true; }

void Input::PressKey() { pendingKey_ = true; }

void Input::Snapshot() {
  if (scriptedTouches_) {
    touches_ = std::move(*scriptedTouches_);
    scriptedTouches_.reset();
  } else {
    SnapshotFingers();
  }

  for (auto& button : buttons_) {
    button.down = false;
    button.up = false;
    // Requests that change nothing are dropped; the first real change is this frame's.
    auto it = button.pending.begin();
    while (it != button.pending.end() && *it == button.held) ++it;
    // With held false and pending {true, false}, this frame takes true and reports down; false
    // stays queued and gives up in the next frame. A lone false would have been skipped above.
    if (it != button.pending.end()) {
      button.held = *it;
      button.down = button.held;
      button.up = !button.held;
      ++it;
    }
    button.pending.erase(button.pending.begin(), it);
  }

  // The position persists until it is set again, while the two exchanges below clear their flags
  // so that a key press lasts one frame.
  pointer_ = pendingPointer_;
  backDown_ = std::exchange(pendingBack_, false);
  keyDown_ = std::exchange(pendingKey_, false);
}

void Input::SnapshotFingers() {
  // Fingers whose end was reported last time go first, which also frees their ids for the check
  // below.
  std::erase_if(fingers_, [](const Finger& finger) { return finger.finished; });
  touches_.clear();
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    Finger& finger = fingers_[i];
    Touch touch;
    touch.fingerId = finger.id;
    if (!finger.began) {
      // A finger id reused before its old touch has gone waits, so one frame never
      // holds two touches with the same id.
      const bool idTaken = std::any_of(fingers_.begin(), fingers_.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&finger](const Finger& other) { return other.id == finger.id; });
      // The waiting finger keeps began false and is tried again at the next snapshot, after the
      // older entry has been erased.
      if (idTaken) continue;
      // Report where the finger landed; moves made since then come next frame.
      finger.began = true;
      // Down at x = 10 and moved to 15 before the frame gives Began at 10; moved stays set, so the
      // next frame gives Moved at 15 with a delta of 5.
      finger.reported = finger.downPosition;
      touch.phase = TouchPhase::Began;
      touch.position = finger.downPosition;
    } else if (finger.ending) {
      touch.phase = *finger.ending;
      touch.position = finger.latest;
      // A move made just before the release has no Moved frame of its own, so its distance is
      // carried here.
      touch.deltaPosition = finger.latest - finger.reported;
      finger.finished = true;
    } else if (finger.moved) {
      touch.phase = TouchPhase::Moved;
      touch.position = finger.latest;
      touch.deltaPosition = finger.latest - finger.reported;
      finger.reported = finger.latest;
      finger.moved = false;
    } else {
      touch.phase = TouchPhase::Stationary;
      touch.position = finger.reported;
    }
    touches_.push_back(touch);
  }
}

}  // namespace engine
