/*
 * Plays a world in a window one frame at a time: the shell does the window work, while this code
 * decides when play is over. Begin hooks the shell to the world, Frame passes events to the input
 * before stepping, and End unhooks it. Once closed_ is set, Frame refuses to step again.
 */
#include "app/window/WindowScene.h"

#include <utility>

#include "platform/device/StopSignal.h"
#include "platform/render/Camera.h"
#include "platform/world/World.h"

namespace engine {

WindowScene::WindowScene(WindowSceneOptions options) : options_(std::move(options)), shell_(options_.shell) {}

WindowScene::~WindowScene() {
  if (world_) shell_.Detach(*world_);
}

void WindowScene::Begin(World& world) {
  world_ = &world;
  if (shell_.ok()) shell_.Attach(world, [this] { return ViewCamera(); });
}

const Camera* WindowScene::ViewCamera() const {
  if (!world_) return nullptr;
  for (const Camera* camera : world_->FindObjectsOfType<Camera>()) {
    if (camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

bool WindowScene::Frame(World& world) {
  if (!shell_.ok() || closed_ || LastFrame() || StopSignalReceived() != 0) {
    closed_ = true;
    return false;
  }
  events_.clear();
  const float frameTime = shell_.BeginFrame(world, events_);
  for (const WindowEvent& event : events_) {
    if (shell_.PassFocus(world, event)) continue;
    switch (event.type) {
      case WindowEvent::Type::Quit:
      case WindowEvent::Type::Back:
        closed_ = true;
        return false;
      default:
        // The scripted input has the finger.
        if (!options_.autoplay) input_.Apply(event, world, shell_.viewport());
        break;
    }
  }
  world.Step(frameTime);
  // Counted before Show, so LastFrame is already true for the final picture: with maxFrames 3, the
  // third call shows it as last and the fourth returns false without stepping.
  ++frames_;
  shell_.EndStep(world);
  shell_.Show(LastFrame());
  return true;
}

void WindowScene::End(World& world) {
  if (options_.autoplay) {
    while (options_.maxFrames > 0 && Frame(world)) {
    }
  }
  closed_ = true;
  shell_.Detach(world);
  world_ = nullptr;
}

}  // namespace engine
