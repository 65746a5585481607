#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels, origin bottom-left
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Touch, pointer and key input, read from a snapshot taken at the start of each
// frame so every behaviour sees the same state. Scripted input (tests now, a
// window layer later) only takes effect at the next Snapshot().
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range: logs and gives a default Touch.
  Touch GetTouch(int index) const;
  Vector2 mousePosition() const { return pointer_; }
  // Pressed this frame.
  bool backKeyDown() const { return backDown_; }
  // Any key, the back key, a mouse button or a touch began this frame.
  bool anyKeyDown() const;
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;

  // Phases are derived at Snapshot(): Down -> Began, Move -> Moved (delta from the last
  // frame's position), no call -> Stationary, Up -> Ended, Cancel -> Canceled; an ended
  // finger is gone the frame after. Each finger changes phase at most once per frame,
  // so a Down and Up in one frame still give a Began frame, then an Ended frame.
  void FingerDown(int id, Vector2 pos);
  void FingerMove(int id, Vector2 pos);
  void FingerUp(int id);
  void FingerCancel(int id);
  // Replaces the next frame's touch list verbatim, for that one frame; scripted
  // fingers wait meanwhile and carry on the frame after.
  void SetTouches(std::vector<Touch> touches);

  void SetPointer(Vector2 pos);
  // A press and release in one frame are reported over two frames.
  void PointerDown(int button = 0);
  void PointerUp(int button = 0);
  void PressBack();
  void PressKey();

  // Called by the frame loop first thing each frame: pending input becomes current.
  void Snapshot();

 private:
  struct Finger {
    int id = 0;
    Vector2 downPosition;
    Vector2 latest;
    Vector2 reported;
    bool began = false;
    bool moved = false;
    std::optional<TouchPhase> ending;
    bool finished = false;
  };

  struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    // Requested held states, one applied per frame.
    std::vector<bool> pending;
  };

  Finger* LiveFinger(int id);
  bool ValidButton(int button) const;
  void SnapshotFingers();

  std::vector<Finger> fingers_;  // in the order they went down
  std::vector<Touch> touches_;
  std::optional<std::vector<Touch>> scriptedTouches_;

  std::array<Button, kMouseButtons> buttons_{};
  Vector2 pendingPointer_;
  Vector2 pointer_;
  bool pendingBack_ = false;
  bool backDown_ = false;
  bool pendingKey_ = false;
  bool keyDown_ = false;
};

}  // namespace engine
