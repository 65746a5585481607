#pragma once

#include <string>
#include <utility>

namespace engine {

// What happens when playback passes the end of a clip.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// Animation asset, held by std::shared_ptr; the wrap mode may be changed at run time
// and every state that plays the clip follows.
struct AnimationClip {
  AnimationClip() = default;
  AnimationClip(std::string name_, float length_, WrapMode wrapMode_ = WrapMode::Once)
      : name(std::move(name_)), length(length_), wrapMode(wrapMode_) {}

  std::string name;
  float length = 0.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;

  bool loops() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

}  // namespace engine
