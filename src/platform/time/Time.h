#pragma once

namespace engine {

// The frame clock. Written only by the world's frame loop; game code reads it and may
// set the time scale and the target frame rate.
class Time {
 public:
  // Inside a physics step this reads the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return static_cast<float>(time_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  // Real time since start: the sum of the raw frame times, whatever the time scale.
  float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
  float timeScale() const { return timeScale_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  int frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Negative scales are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
  void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
  void SetFixedDeltaTime(float step) {
    if (step > 0.0f) fixedDeltaTime_ = step;
  }

  // The clocks at full precision, for waits that compare against them.
  double preciseTime() const { return time_; }

 private:
  friend class World;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  int frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
