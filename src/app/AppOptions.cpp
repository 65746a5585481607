/*
 * Turns the command line into an AppOptions and writes the help text. ParseAppOptions works in two
 * passes: a loop reads and checks each option by itself, then a few tests refuse combinations that
 * contradict each other. The first problem ends the parse with false and a message in error. The
 * small scene names and the highest level come from the same sources in the checks, the messages
 * and the help, so these stay in step.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app/ScenePlay.h"
#include "platform/device/Device.h"

namespace engine {

namespace {

// Joins the small scene names with commas for the error message and the help text; the separator
// is left out while the list is still empty.
std::string SceneList() {
  std::string list;
  for (const std::string& name : SmallSceneNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// Accepts the text only if the number fills all of it. For "12x" from_chars stops at the x, so the
// end test fails, though value already holds 12. Empty text, a leading space or plus sign, and a
// number too large for T are refused as well, and those leave value as it was.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Options are written as they are read, so after a false return the struct may be half filled and
// should not be used. An option given twice keeps its last value.
bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Both "--name value" and "--name=value".
    std::string_view name = arg;
    // Unset means no "=" was given; "--save-dir=" sets it to an empty text, which is a value and
    // keeps the next argument from being taken.
    std::optional<std::string_view> inlineValue;
    // Splits at the first "=" only, so "--save-dir=a=b" gives the name "--save-dir" and the value
    // "a=b". Arguments without the leading dashes are left whole.
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Fetches the option's value, inline or from the next argument. The second form moves i on, so
    // the loop does not read the value as an option. It takes that argument even if it starts with
    // a dash: "--level -1" gets as far as the range check and is refused there.
    auto value = [&](std::string_view& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // For options that are on when present: "--demo=1" is an error instead of being quietly
    // accepted.
    auto flag = [&](bool& out) {
      if (inlineValue) {
        error = std::string(name) + " takes no value";
        return false;
      }
      out = true;
      return true;
    };

    std::string_view text;
    if (name == "--help" || name == "-h") {
      if (!flag(options.help)) return false;
    } else if (name == "--demo") {
      if (!flag(options.demo)) return false;
    } else if (name == "--window") {
      if (!flag(options.window)) return false;
    } else if (name == "--headless") {
      if (!flag(options.headless)) return false;
    } else if (name == "--autoplay") {
      if (!flag(options.autoplay)) return false;
    } else if (name == "--screenshot") {
      if (!value(text)) return false;
      // An empty name would look the same as no screenshot at all, since the empty string is the
      // unset state of this field.
      if (text.empty()) {
        error = "--screenshot needs a file";
        return false;
      }
      options.screenshot = std::string(text);
    } else if (name == "--endless") {
      if (!flag(options.endless)) return false;
    } else if (name == "--road") {
      if (!value(text)) return false;
      if (text == "turning") {
        options.road = RoadKind::Turning;
      } else if (text == "straight") {
        options.road = RoadKind::Straight;
      } else {
        error = "--road needs \"turning\" or \"straight\", not \"" + std::string(text) + "\"";
        return false;
      }
    } else if (name == "--level") {
      int level = 0;
      if (!value(text)) return false;
      // Parsed into a local first, so the optional is set only by a level in range. The tests run
      // left to right, and the range is looked at only after a successful parse.
      if (!ParseNumber(text, level) || level < 0 || level > AppOptions::kMaxLevel) {
        error = "--level needs a career level from 0 to " + std::to_string(AppOptions::kMaxLevel) + ", not \"" +
                std::string(text) + "\"";
        return false;
      }
      options.level = level;
    } else if (name == "--levels") {
      if (!value(text)) return false;
      if (!ParseNumber(text, options.levels) || options.levels < 1) {
        error = "--levels needs a count from 1 up, not \"" + std::string(text) + "\"";
        return false;
      }
    } else if (name == "--seed") {
      std::uint32_t seed = 0;
      if (!value(text)) return false;
      // The unsigned 32-bit type sets the range: "-1" does not parse, and 4294967296 overflows and
      // is refused.
      if (!ParseNumber(text, seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + std::string(text) + "\"";
        return false;
      }
      options.seed = seed;
    } else if (name == "--save-dir") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "--save-dir needs a folder";
        return false;
      }
      options.saveDir = std::string(text);
    } else if (name == "--frames") {
      if (!value(text)) return false;
      if (!ParseNumber(text, options.frames) || options.frames < 1) {
        error = "--frames needs a count from 1 up, not \"" + std::string(text) + "\"";
        return false;
      }
      // The default of 36000 cannot be told from a typed 36000, so the fact that a count was given
      // is kept apart for the screenshot check below.
      options.framesGiven = true;
    } else if (name == "--privacy-url") {
      if (!value(text)) return false;
      // Both tests must pass: the prefix narrows the scheme to https in lower case, and the device
      // check judges the address as a whole.
      if (!text.starts_with("https://") || !Device::IsOpenable(text)) {
        error = "--privacy-url needs a well-formed https:// address, not \"" + std::string(text) + "\"";
        return false;
      }
      options.privacyUrl = std::string(text);
    } else if (name == "--scene") {
      if (!value(text)) return false;
      const auto& names = SmallSceneNames();
      // The match is exact, case included, and the message lists the names that would have been
      // taken.
      if (std::find(names.begin(), names.end(), text) == names.end()) {
        error = "--scene needs one of " + SceneList() + ", not \"" + std::string(text) + "\"";
        return false;
      }
      options.scene = std::string(text);
    } else {
      // Quotes the whole argument, inline value included. Stray words without dashes end up here
      // too.
      error = "unknown option \"" + std::string(arg) + "\"";
      return false;
    }
  }
  // The combinations are tested after the loop, so the order in which the options were typed makes
  // no difference.
  if (options.headless && (options.window || options.autoplay || !options.screenshot.empty())) {
    error = "--headless excludes --window, --autoplay and --screenshot";
    return false;
  }
  if (!options.screenshot.empty() && !options.framesGiven) {
    error = "--screenshot needs --frames N: the frame to write";
    return false;
  }
  // Tests whether a level was given, not its value, so "--level 0" clashes with --endless as well.
  if (options.endless && options.level) {
    error = "--endless and --level exclude each other";
    return false;
  }
  // The road is compared with its default, so an explicit "--road turning" passes beside --scene
  // while "--road straight" does not.
  if (!options.scene.empty() && (options.demo || options.endless || options.level || options.road != RoadKind::Turning)) {
    error = "--scene plays a small scene of its own, without --demo, --endless, --level or --road";
    return false;
  }
  return true;
}

// The highest level and the scene names are filled in from the code, but the other figures are
// typed by hand. The 36000 frames stand for AppOptions::frames, 60 * 60 * 10, and have to be
// changed along with it.
std::string AppUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Plays Velloway. With a display it opens a window in which you play with the mouse: press\n"
         "and drag sideways to steer, click the buttons, Escape is the back key. Without one it\n"
         "runs headless: a scripted player waits through the splash, answers the consent dialog,\n"
         "starts a run from the main menu and steers along the road with swipes until the level\n"
         "is finished or the run ends, then prints a report.\n"
         "\n"
         "  --window        open the window (offscreen when there is no display)\n"
         "  --headless      run headless even with a display\n"
         "  --autoplay      in the window, let the scripted player drive\n"
         "  --screenshot F  render --frames N frames at 1/60 s in the window (offscreen without a\n"
         "                  display) and write the last one to the PNG file F\n"
         "  --level L       play career level L, 0 to " +
         std::to_string(AppOptions::kMaxLevel) +
         " (default: the level the saved\n"
         "                  progress has reached)\n"
         "  --endless       play an endless run (opens once career level 5 is completed)\n"
         "  --road R        the road: \"turning\" (default) or \"straight\", on which the road comes\n"
         "                  to the vehicle; a straight run ends by a crash or the frame limit, as\n"
         "                  it shows no finish line without a mission\n"
         "  --levels N      play N career levels in a row, each from the level-completed panel,\n"
         "                  each within the --frames limit\n"
         "  --seed S        the engine's random seed, to repeat a run exactly (default: a fresh one)\n"
         "  --save-dir DIR  keep the saved progress in DIR/prefs.txt\n"
         "                  (default: $XDG_DATA_HOME/velloway, else ~/.local/share/velloway)\n"
         "  --frames N      stop a run after N frames; with --levels each run has N of its own\n"
         "                  (default 36000, frames of 1/60 s headless); with --screenshot the\n"
         "                  frames drawn in all; in a window played by hand: none, or N in all\n"
         "  --privacy-url A the https:// address the consent dialog's privacy button opens\n"
         "                  (default: none; the button then only says so in the log)\n"
         "  --demo          run the engine's demo scene instead of the game (in the window as the\n"
         "                  game would be; --autoplay there: as long as headless)\n"
         "  --scene NAME    play the small scene of one controller and print what moved: headless\n"
         "                  with a short scripted input; in the window you drive it with the mouse\n"
         "                  (--autoplay: the scripted input) and Escape or closing ends it; NAME is\n"
         "                  one of " + SceneList() + "\n"
         "  --help          show this text\n"
         "\n"
         "SIGINT or SIGTERM ends the job between two frames, through the game's quit path.\n"
         "Exit status: 0; 1 when the progress could not be saved; 2 for a bad command line;\n"
         "128 + the signal number when a signal ended the job.\n";
}

}  // namespace engine
