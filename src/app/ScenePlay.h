#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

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

// Where a small scene's frames go. Without one each frame is a step of 1/60 s; a window
// draws each frame, may hand a person's input to the scene instead of the scripted input,
// and may end the play early.
class SceneFrames {
 public:
  virtual ~SceneFrames() = default;
  // Once the scene is built, before its first frame.
  virtual void Begin(World& world) = 0;
  // Steps the world one frame; false, stepping nothing, once the play is to end.
  virtual bool Frame(World& world) = 0;
  // Once the scripted input is over (or the person is done), while the world still lives.
  virtual void End(World& world) = 0;
  // A person drives: the scripted input is left out, and frames run until Frame says stop.
  virtual bool byHand() const = 0;
};

// The scenes --scene plays, in the order --help lists them: each shows one controller with
// a short scripted input.
const std::vector<std::string>& SmallSceneNames();

// Builds the named scene in a world of its own, plays its scripted input at 1/60 s a frame
// (or as `frames` has it) and reports what moved; false for a name not in SmallSceneNames().
bool PlaySmallScene(const std::string& name, std::optional<std::uint32_t> seed, ScenePlayReport& report,
                    SceneFrames* frames = nullptr);

// The report on one line, as the app prints it.
std::string FormatSceneReport(const ScenePlayReport& report);

}  // namespace engine
