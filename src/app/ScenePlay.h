#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value of a small scene that the scripted input moved: before the input and at the end.
struct SceneMotion {
  std::string what;
  float before = 0.0f;
  float after = 0.0f;
};

// What became of a small scene played headless.
struct ScenePlayReport {
  std::string scene;
  // The scene's contract breaches, each also logged.
  std::vector<std::string> breaches;
  // What the scripted input did.
  std::string input;
  std::vector<SceneMotion> motion;
  // Outcomes that are no number ("particles playing").
  std::vector<std::string> notes;
  int frames = 0;

  // Null for a value the report does not hold.
  const SceneMotion* Find(std::string_view what) const;
};

// The scenes --scene plays, in the order --help lists them: each shows one controller with
// a short scripted input.
const std::vector<std::string>& SmallSceneNames();

// Builds the named scene in a world of its own, plays its scripted input at 1/60 s a frame
// and reports what moved; false for a name not in SmallSceneNames().
bool PlaySmallScene(const std::string& name, std::optional<std::uint32_t> seed, ScenePlayReport& report);

// The report on one line, as the app prints it.
std::string FormatSceneReport(const ScenePlayReport& report);

}  // namespace engine
