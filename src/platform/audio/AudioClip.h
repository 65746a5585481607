#pragma once

#include <string>
#include <utility>

namespace engine {

// Sound asset, held by std::shared_ptr.
struct AudioClip {
  AudioClip() = default;
  AudioClip(std::string name_, float length_) : name(std::move(name_)), length(length_) {}

  std::string name;
  float length = 0.0f;  // seconds at pitch 1
};

}  // namespace engine
