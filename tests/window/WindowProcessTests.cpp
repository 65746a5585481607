/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, the
 * screenshot it writes and the file it saves. FindProgram looks for Xvfb, StartDisplay starts it
 * and learns its display number through a pipe, and Spawn starts both the display and the game.
 * The display has to come first because the game's environment names it. Both children are waited
 * for before the test asks whether they are gone.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/window/Png.h"

namespace engine {
namespace {

// Children that outlive a hung test end by themselves: the alarm survives the exec.
constexpr unsigned kGameSeconds = 120;
// Longer than the game's limit, so a hung game ends before the display it draws on.
constexpr unsigned kDisplaySeconds = 180;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  // The bound includes the size itself, so that an empty last entry is still tried: for "/bin:"
  // the second round starts at 5 and yields "", which stands for the current folder.
  while (from <= folders.size()) {
    const std::size_t to = folders.find(':', from);
    const std::string folder = folders.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return "";
}

// Returns the child's pid to the parent, or -1 if the fork failed. The first argument must be a
// path, since execv does not search PATH.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, unsigned alarmSeconds,
            int keepFd = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // putenv keeps the pointer instead of copying the text. The strings live on in the child's own
  // memory until the exec, so that is enough.
  for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
  ::alarm(alarmSeconds);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  (void)keepFd;
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// An X server of the test's own, on a display number it picks itself; -1 without Xvfb.
pid_t StartDisplay(std::string& display) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) return -1;
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  // The child inherits the pipe's write end across the exec. The parent closes its own copy right
  // after, as the read loop sees the end of the pipe only when no writer is left.
  const pid_t pid = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1080x1920x24", "-nolisten",
                           "tcp", "-noreset"},
                          {}, kDisplaySeconds, fds[1]);
  ::close(fds[1]);
  // The server writes its number once it listens; an early exit closes the pipe instead.
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  display = ":" + number;
  return pid;
}

// Signal 0 only asks whether the process exists. A child that ended but was not waited for still
// exists, so call this after waitpid.
bool Gone(pid_t pid) { return ::kill(pid, 0) != 0; }

TEST(WindowProcess, PlaysIntoARunInAWindowWritesTheScreenshotAndLeavesNothingRunning) {
  const auto folder = std::filesystem::temp_directory_path() / ("velloway-window-process-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "run.png").string();

  std::string display;
  const pid_t server = StartDisplay(display);
  // Under Xvfb the game opens a real X window; without it, the offscreen driver draws.
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "LP_NUM_THREADS=2"};
  if (server > 0) {
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    // Emptied so that the game does not inherit the display of the desktop the test runs on.
    env.push_back("DISPLAY=");
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  const pid_t game = Spawn({VELLOWAY_EXE, "--autoplay", "--screenshot", shot, "--frames", "420", "--seed", "7",
                            "--save-dir", folder.string()},
                           env, kGameSeconds);
  ASSERT_GT(game, 0);
  int status = 0;
  // This wait is bounded by the game's alarm, which ends a hung game by a signal that the status
  // check below reports.
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  if (server > 0) {
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
  }
  EXPECT_TRUE(Gone(game));
  if (server > 0) {
    EXPECT_TRUE(Gone(server));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "the game ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  Pixels image;
  ASSERT_TRUE(ReadPng(shot, image));
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
  // A run: sky, road, vehicle and the interface make many colours, not a blank frame.
  std::set<unsigned> colours;
  // Looks at one pixel in seven, 28 bytes apart, which is plenty for counting colours.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 7) {
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 40u);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.txt")) << "the quit path did not save the progress";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
