#include "platform/video/VideoPlayer.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

namespace {
// Frame times that add up to the preparation time exactly must not lose a frame to rounding.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Prepare() {
  if (!isActiveAndEnabled() || beingDestroyed()) {
    Debug::LogWarning("VideoPlayer on " + name() + ": cannot prepare while inactive or disabled");
    return;
  }
  if (preparing_) return;
  const Time& clock = world().time();
  const float seconds = std::isfinite(preparationSeconds) && preparationSeconds > 0.0f ? preparationSeconds : 0.0f;
  preparing_ = true;
  prepareFrame_ = clock.frameCount();
  readyAt_ = clock.unscaledTime() + seconds;
}

bool VideoPlayer::isPrepared() const {
  if (!preparing_) return false;
  // Read from the frame clock, so every reader in a frame sees the same answer and a
  // player is never prepared in the frame that asked for it.
  const Time& clock = world().time();
  return clock.frameCount() > prepareFrame_ && clock.unscaledTime() + kTimeSlack >= readyAt_;
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled() || beingDestroyed()) {
    Debug::LogWarning("VideoPlayer on " + name() + ": cannot play while inactive or disabled");
    return;
  }
  playRequested_ = true;
  Prepare();
}

void VideoPlayer::Stop() {
  preparing_ = false;
  playRequested_ = false;
}

}  // namespace engine
