#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenes/GameScene.h"

namespace engine {

// The command line of the game's main job.
struct AppOptions {
  // The highest career level --level takes: far beyond what a player reaches, and every
  // level up to it plays like any other.
  static constexpr int kMaxLevel = 1000000;

  bool help = false;
  // Runs the engine's demo scene instead of the game.
  bool demo = false;
  // The career level to play; unset: the level the saved progress has reached.
  std::optional<int> level;
  bool endless = false;
  // The road the game scene carries: the turning one, or the straight one.
  RoadKind road = RoadKind::Turning;
  // Career levels in a row, each started from the level-completed panel.
  int levels = 1;
  // The engine's random seed; unset: a fresh one, printed so the run can be repeated.
  std::optional<std::uint32_t> seed;
  // Folder of the saved progress; empty: the game's default folder.
  std::string saveDir;
  // The most frames of one run before the job stops (a screenshot: of the whole job).
  int frames = 60 * 60 * 10;
  bool framesGiven = false;
  // Where the game runs: a window when a display is present, headless otherwise, unless
  // one of these forces it.
  bool window = false;
  bool headless = false;
  // In the window, the scripted player drives instead of the mouse.
  bool autoplay = false;
  // Renders the frames in the window (offscreen without a display) and writes the last one.
  std::string screenshot;
  // A controller's own small scene, played instead of the game; empty: the game.
  std::string scene;
  // The address the consent dialog's privacy button opens; empty: none.
  std::string privacyUrl;
};

// False with a message in `error` for an unknown option or a bad value.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error);
std::string AppUsage(const std::string& program);

}  // namespace engine
