/*
 * Keeps two independent sizes, the native one for layout and the current resolution, and replaces
 * each as a pair or not at all. A call with one bad side, such as 0 x 1920, logs a warning and
 * returns before anything is stored.
 */
#include "platform/core/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

Screen::Screen() = default;

void Screen::SetNativeSize(int w, int h) {
  // Layout divides by the native size, so it must never become 0.
  if (w <= 0 || h <= 0) {
    Debug::LogWarning("Screen: native size " + std::to_string(w) + " x " + std::to_string(h) +
                      " is not positive, keeping " + std::to_string(nativeWidth_) + " x " +
                      std::to_string(nativeHeight_));
    return;
  }
  nativeWidth_ = w;
  nativeHeight_ = h;
}

void Screen::SetResolution(int w, int h, bool fullscreen) {
  if (w <= 0 || h <= 0) {
    Debug::LogWarning("Screen: resolution " + std::to_string(w) + " x " + std::to_string(h) +
                      " is not positive, ignored");
    return;
  }
  current_ = {w, h};
  fullScreen_ = fullscreen;
}

}  // namespace engine
