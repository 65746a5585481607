// Career level 0 played by the scripted player in an offscreen window, drawn with Mesa's
// software renderer, at 540 x 960 and at 1080 x 1920. Prints the median milliseconds of a
// frame's game step and of its drawing, apart, over the frames of the run itself. A
// measurement, not a test: it checks nothing about time.
//
//   window_render_bench [--frames N] [--seed S]

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/window/WindowGame.h"
#include "game/CasualGameManager.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/core/Log.h"

namespace {

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

bool Number(const char* text, unsigned& value) {
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned frames = 900;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool ok = i + 1 < argc && ((arg == "--frames" && Number(argv[i + 1], frames) && frames > 0) ||
                                     (arg == "--seed" && Number(argv[i + 1], seed)));
    if (!ok) {
      std::fprintf(stderr, "usage: %s [--frames N] [--seed S]\n", argv[0]);
      return 2;
    }
    ++i;
  }
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::LogCapture quiet;

  const struct {
    int width, height;
  } sizes[] = {{540, 960}, {1080, 1920}};
  for (const auto& size : sizes) {
    engine::WindowGameOptions options;
    options.game.seed = seed;
    options.game.level = 0;
    options.game.maxFrames = static_cast<int>(frames);
    options.autoplay = true;
    options.shell.fixedStep = true;
    options.shell.sound = false;
    options.shell.timeDrawing = true;
    options.shell.width = size.width;
    options.shell.height = size.height;
    engine::WindowGame game(options);
    if (!game.ok()) {
      std::fprintf(stderr, "No window: %s\n", game.error().c_str());
      return 1;
    }
    std::vector<double> step, draw, stepRun, drawRun;
    while (!game.closed() && game.frames() < static_cast<int>(frames) && !game.game().done()) {
      game.Frame();
      step.push_back(game.stepSeconds() * 1000.0);
      draw.push_back(game.drawSeconds() * 1000.0);
      if (game.game().scene().manager->levelRunning) {
        stepRun.push_back(step.back());
        drawRun.push_back(draw.back());
      }
    }
    std::printf("%d x %d, %zu frames (%zu in the run): median ms per frame, step %.2f, draw %.2f"
                " (in the run: step %.2f, draw %.2f, %zu draw calls)\n",
                size.width, size.height, step.size(), stepRun.size(), Median(step), Median(draw), Median(stepRun),
                Median(drawRun), static_cast<std::size_t>(game.sceneRenderer().drawCalls()));
  }
  return 0;
}
