#pragma once

namespace engine {

struct Resolution {
  int width;
  int height;
};

// The game lays out for a virtual native screen and scales to the real one.
class Screen {
 public:
  Screen();

  // Non-positive sizes keep the previous value and log.
  void SetNativeSize(int w, int h);
  int nativeWidth() const { return nativeWidth_; }
  int nativeHeight() const { return nativeHeight_; }

  int width() const { return current_.width; }
  int height() const { return current_.height; }
  Resolution currentResolution() const { return current_; }
  bool fullScreen() const { return fullScreen_; }
  // Non-positive sizes are logged and ignored.
  void SetResolution(int w, int h, bool fullscreen);

 private:
  int nativeWidth_ = 1080;
  int nativeHeight_ = 1920;
  Resolution current_{1080, 1920};
  // A phone game owns the whole screen.
  bool fullScreen_ = true;
};

}  // namespace engine
