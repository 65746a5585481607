/*
 * Plays one of a handful of small scenes from start to end and reports what its input moved.
 * PlaySmallScene finds the name in a table, makes a fresh world and hands it to that scene's play
 * function, which builds the scene, reads some values, feeds in touches and reads the values
 * again. Frames run through a Stepper, which steps the world itself or leaves that to the caller's
 * SceneFrames, and counts them in the report. Play functions read the live transforms through
 * references, so a "before" value has to be copied out ahead of the input. FormatSceneReport then
 * turns the filled report into one line.
 */
#include "app/ScenePlay.h"

#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "scenes/HoverScene.h"
#include "scenes/PhotoStudioScene.h"
#include "scenes/RotateAroundScene.h"
#include "scenes/SkidScene.h"
#include "scenes/SwipeScene.h"
#include "presentation/RotationCopier.h"
#include "presentation/cameraRotatescript.h"
#include "vehicle/NewSwipeController.h"
#include "vehicle/PlayerScript.h"
#include "vehicle/SkidController.h"
#include "vehicle/SmoothFollow.h"

namespace engine {

namespace {

// Applies only when no SceneFrames is given; otherwise the length of a frame is up to its Frame().
constexpr float kFrameTime = 1.0f / 60.0f;
// Frames the scene runs before the scripted input, so that it has settled.
constexpr int kSettleFrames = 30;

// Degrees from -180 to 180, as a reader expects a turn.
float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

// Steps the scene's world frame by frame, calling the watcher after each frame. Once the
// frames have stopped (the window closed) the script runs on to its end without a step.
class Stepper {
 public:
  Stepper(World& world, ScenePlayReport& report, SceneFrames* frames)
      : world_(world), report_(report), frames_(frames) {
    // Begin is promised a built scene and no frame yet, so a Stepper is made after the Build call
    // and before the first Frames().
    if (frames_) frames_->Begin(world_);
  }
  // Runs as the play function returns, so this note comes after the scene's own notes. Under a
  // person's hands a stop is the normal end and gets no note.
  ~Stepper() {
    if (stopped_ && !byHand()) report_.notes.push_back("the window closed before the script's end");
  }
  // A copy would add the closing note a second time from its own destructor.
  Stepper(const Stepper&) = delete;
  Stepper& operator=(const Stepper&) = delete;
  // Sees only frames run after this call, so settling frames stay out of the extremes. The play
  // functions pass lambdas that refer to locals declared after the Stepper and gone before it, so
  // the destructor must not call the watcher.
  void Watch(std::function<void()> watcher) { watcher_ = std::move(watcher); }
  void Frames(int frames) {
    for (int i = 0; i < frames && !stopped_; ++i) {
      if (!frames_) {
        world_.Step(kFrameTime);
      } else if (!frames_->Frame(world_)) {
        // The refused frame is neither counted nor watched, and from here on every call to Frames
        // returns at once.
        stopped_ = true;
        return;
      }
      ++report_.frames;
      if (watcher_) watcher_();
    }
  }
  bool stopped() const { return stopped_; }
  // Without a SceneFrames this is false, and ByHand depends on that: nothing else sets stopped_,
  // so its loop would have no end.
  bool byHand() const { return frames_ && frames_->byHand(); }
  // The person's input in place of the script, until the frames stop.
  void ByHand() {
    while (!stopped_) Frames(1);
    report_.input = "played by hand";
  }
  // The target is a total since the first frame, settling included, not a number of frames to add.
  // In PlaySwipe 30 + 1 + 20 + 10 + 10 = 71 frames have run when Until(210) adds 139. A total
  // already passed gives a negative count and runs nothing.
  void Until(int frame) { Frames(frame - report_.frames); }
  // Finger 0, already down, moves by this many pixels in each of the frames.
  void Drag(Vector2& finger, Vector2 perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The caller's finger is changed, so a following Drag goes on from where this one ended.
      finger += perFrame;
      // The move goes in before the step, so that the frame about to run finds it.
      world_.input().FingerMove(0, finger);
      Frames(1);
    }
  }

 private:
  World& world_;
  ScenePlayReport& report_;
  SceneFrames* frames_;
  std::function<void()> watcher_;
  bool stopped_ = false;
};

void PlaySwipe(World& world, ScenePlayReport& report, SceneFrames* frames) {
  const SwipeScene scene = BuildSwipeScene(world);
  report.breaches = scene.breaches;
  Stepper step(world, report, frames);
  step.Frames(kSettleFrames);

  const Transform& body = *scene.player->transform();
  const Vector3 before = body.position();
  const float yawBefore = Signed(scene.model->eulerAngles().y);
  // Starts from the settled yaw, so a model that does not turn reports no change.
  float largestYaw = yawBefore;
  step.Watch([&] {
    const float yaw = Signed(scene.model->eulerAngles().y);
    // Compares sizes but keeps the sign: after 15 a yaw of -20 replaces it, while -15 does not.
    if (Mathf::Abs(yaw) > Mathf::Abs(largestYaw)) largestYaw = yaw;
  });

  if (step.byHand()) {
    step.ByHand();
  } else {
    Input& input = world.input();
    const float width = static_cast<float>(world.screen().width());
    Vector2 finger(width * 0.5f, 900.0f);
    input.FingerDown(0, finger);
    // The touch gets a frame of its own before the finger first moves.
    step.Frames(1);
    // The strokes scale with the screen. At a width of 1000 px this is 50 px x 20 frames = 1000 px
    // right, then 25 px x 10 = 250 px back, then 20 px x 10 = 200 px up.
    step.Drag(finger, Vector2(width / 20.0f, 0.0f), 20);
    step.Drag(finger, Vector2(-width / 40.0f, 0.0f), 10);
    step.Drag(finger, Vector2(0.0f, 20.0f), 10);
    input.FingerUp(0);
    step.Until(kSettleFrames + 180);

    char text[96];
    std::snprintf(text, sizeof text, "swiped %.0f px right, %.0f px back left, 200 px up", width, width * 0.25f);
    report.input = text;
  }
  const Vector3 after = body.position();
  // "goal x" sets the body's x before the input against the controller's slide target at the end,
  // to be compared with where "body x" arrived.
  report.motion = {{"body x", before.x, after.x},
                   {"body y", before.y, after.y},
                   {"body z", before.z, after.z},
                   {"goal x", before.x, scene.controller->slideTarget.x},
                   {"largest model yaw", yawBefore, largestYaw}};
}

void PlayRotateAround(World& world, ScenePlayReport& report, SceneFrames* frames) {
  const RotateAroundScene scene = BuildRotateAroundScene(world);
  report.breaches = scene.breaches;
  Stepper step(world, report, frames);
  step.Frames(kSettleFrames);

  const Transform& turned = *scene.player->transform();
  const Vector3 position = turned.position();
  const Vector3 angles = turned.eulerAngles();

  if (step.byHand()) {
    step.ByHand();
  } else {
    Input& input = world.input();
    Vector2 finger(540.0f, 960.0f);
    input.FingerDown(0, finger);
    step.Frames(1);
    step.Drag(finger, Vector2(10.0f, 0.0f), 30);
    // Still for a moment: the next move is measured from where the finger rested.
    step.Frames(10);
    step.Drag(finger, Vector2(0.0f, -10.0f), 30);
    input.FingerUp(0);
    step.Frames(10);
    report.input = "dragged 300 px right, rested, then 300 px down";
  }
  const Vector3 positionAfter = turned.position();
  const Vector3 anglesAfter = turned.eulerAngles();
  // Angles are wrapped one by one, so a yaw going from 170 to 190 degrees is reported as 170 ->
  // -170.
  report.motion = {{"yaw", Signed(angles.y), Signed(anglesAfter.y)},
                   {"pitch", Signed(angles.x), Signed(anglesAfter.x)},
                   {"height", position.y, positionAfter.y},
                   {"distance from the origin", position.magnitude(), positionAfter.magnitude()}};
}

void PlaySkid(World& world, ScenePlayReport& report, SceneFrames* frames) {
  const SkidScene scene = BuildSkidScene(world);
  report.breaches = scene.breaches;
  // No settling frames here: the starting values are read before the first step, so the report
  // covers the whole drive.
  Stepper step(world, report, frames);

  const Transform& car = *scene.player->transform();
  const Vector3 before = car.position();
  const float headingBefore = Signed(car.eulerAngles().y);
  int swungFrames = 0;
  std::string swungRound;
  step.Watch([&] {
    // The skid effect being active is what counts as swinging.
    if (!scene.skidEffect->activeSelf()) return;
    ++swungFrames;
    // The post can be null, and then the last name is kept; after several swings the report names
    // the latest post.
    if (scene.controller->turnPost) swungRound = scene.controller->turnPost->name();
  });

  // Past the first post without a finger; then a finger held once well inside the second
  // zone, so the car swings round its post without leaving the zone.
  constexpr int kHeldFrames = 22;
  if (step.byHand()) {
    step.ByHand();
  } else {
    // The press comes 4 units short of the second post along z. The loop below needs both of its
    // other limits: 600 frames in all for a car that never gets there, and stopped(), since after
    // a stop neither the car nor the frame count moves on.
    const float pressAt = scene.posts.size() > 1 ? scene.posts[1]->transform()->position().z - 4.0f : 0.0f;
    while (car.position().z < pressAt && report.frames < 600 && !step.stopped()) step.Frames(1);
    world.input().FingerDown(0, Vector2(540.0f, 900.0f));
    step.Frames(kHeldFrames);
    world.input().FingerUp(0);
    step.Frames(60);
    report.input = "drove past the first post, then held a finger " + std::to_string(kHeldFrames) +
                   " frames inside the second zone";
  }
  const Vector3 after = car.position();
  report.motion = {{"car x", before.x, after.x},
                   {"car z", before.z, after.z},
                   {"heading", headingBefore, Signed(car.eulerAngles().y)}};
  // Added even when the car never swung, as "swung 0 frames" with no post.
  report.notes.push_back("swung " + std::to_string(swungFrames) + " frames" +
                         (swungRound.empty() ? std::string() : " round " + swungRound));
}

void PlayHover(World& world, ScenePlayReport& report, SceneFrames* frames) {
  const HoverScene scene = BuildHoverScene(world);
  report.breaches = scene.breaches;
  Stepper step(world, report, frames);
  step.Frames(kSettleFrames);

  const Transform& body = *scene.player->transform();
  const Transform& camera = *scene.follow->transform();
  const float bodyY = body.position().y;
  const float cameraY = camera.position().y;
  const float offset = scene.follow->heightOffset;
  float highest = bodyY;
  float largestTilt = 0.0f;
  step.Watch([&] {
    highest = Mathf::Max(highest, body.position().y);
    // The angle from the rotation the hover started with has no sign, so tilts to either side
    // count alike.
    largestTilt =
        Mathf::Max(largestTilt, Quaternion::Angle(scene.model->localRotation(), scene.hover->modelStartRotation));
  });

  if (step.byHand()) {
    step.ByHand();
  } else {
    constexpr int kHeldFrames = 90;
    EventSystem& events = world.GetSystem<EventSystem>();
    // Without a button the press goes to a point off the screen, and the script still runs its
    // full length.
    const Vector2 onButton = scene.thrustButton ? TapPoint(*scene.thrustButton) : Vector2(-1.0f, -1.0f);
    events.PointerPressed(onButton);
    // Asked right after the press, before any frame: it tells whether this very button took it, so
    // the report does not claim a hold that never happened.
    const bool pressed = scene.thrustButton && events.pressedButton() == scene.thrustButton;
    step.Frames(kHeldFrames);
    events.PointerReleased(onButton);
    // What follows is read half a second after the release, so the notes on hovering and particles
    // describe that moment, not the hold.
    step.Frames(30);
    report.input = pressed ? "held the thrust button 1.5 s" : "the thrust button took no press";
  }
  report.motion = {{"body y", bodyY, body.position().y},
                   {"highest body y", bodyY, highest},
                   {"camera y", cameraY, camera.position().y},
                   {"camera height offset", offset, scene.follow->heightOffset},
                   {"largest model tilt", 0.0f, largestTilt}};
  if (scene.hover->gameStarted) report.notes.push_back("hover started");
  if (scene.particles->isPlaying()) report.notes.push_back("thruster particles playing");
}

void PlayPhotoStudio(World& world, ScenePlayReport& report, SceneFrames* frames) {
  const PhotoStudioScene scene = BuildPhotoStudioScene(world);
  report.breaches = scene.breaches;
  Stepper step(world, report, frames);
  // The rig glides from the slider's distance to 7.5 less it, orbiting on its own meanwhile.
  step.Frames(kSettleFrames);

  const Transform& rig = *scene.rig;
  // Copied once, so the distances before and after are measured from the same point.
  const Vector3 target = scene.vehicle->transform()->position();
  const float yaw = Signed(rig.eulerAngles().y);
  const float pitch = Signed(rig.eulerAngles().x);
  const float distance = (rig.position() - target).magnitude();
  const float lightYaw = Signed(scene.keyLight->transform()->eulerAngles().y);
  const float zoom = scene.zoom->value();

  if (step.byHand()) {
    step.ByHand();
  } else {
    // The finger is the pointer, as on a phone.
    Input& input = world.input();
    Vector2 finger(540.0f, 1100.0f);
    // Does the work of Stepper::Drag but also moves the pointer, which has to stay with the finger
    // here.
    auto drag = [&](Vector2 perFrame, int count) {
      for (int i = 0; i < count; ++i) {
        finger += perFrame;
        input.SetPointer(finger);
        input.FingerMove(0, finger);
        step.Frames(1);
      }
    };
    // The pointer is placed before the finger goes down, so the press does not start from wherever
    // the pointer was.
    input.SetPointer(finger);
    input.FingerDown(0, finger);
    step.Frames(1);
    drag(Vector2(12.0f, 0.0f), 20);
    drag(Vector2(0.0f, 3.0f), 10);
    // Held still the orbit stops; let go it goes on.
    step.Frames(10);
    input.FingerUp(0);
    // One frame with the finger up keeps the next press apart from this drag.
    step.Frames(1);

    // A drag along the zoom slider is the interface's: it moves the slider, not the camera.
    EventSystem& events = world.GetSystem<EventSystem>();
    finger = Vector2(540.0f, 135.0f);
    input.SetPointer(finger);
    input.FingerDown(0, finger);
    // Input and the event system are told of the press separately; the slider's drag goes through
    // the latter.
    events.PointerPressed(finger);
    step.Frames(1);
    // Ten moves of 34 px take the finger from x 540 to 880, and the event system hears of each one
    // after its frame has run.
    for (int i = 0; i < 10; ++i) {
      drag(Vector2(34.0f, 0.0f), 1);
      events.PointerDragged(finger);
    }
    events.PointerReleased(finger);
    input.FingerUp(0);
    // Time for the rig to glide to the distance the new zoom value gives.
    step.Frames(60);
    report.input =
        "dragged 240 px right and 30 px up, held still, let go, then slid the zoom almost to its end";
  }
  report.motion = {{"rig yaw", yaw, Signed(rig.eulerAngles().y)},
                   {"rig pitch", pitch, Signed(rig.eulerAngles().x)},
                   {"distance to the vehicle", distance, (rig.position() - target).magnitude()},
                   {"key light yaw", lightYaw, Signed(scene.keyLight->transform()->eulerAngles().y)},
                   {"zoom", zoom, scene.zoom->value()}};
  // Counts names from Consumable_1 upwards and stops at the first one missing: with 1, 2 and 4
  // present the count is 2.
  int dishes = 0;
  while (world.Find("Consumable_" + std::to_string(dishes + 1))) ++dishes;
  report.notes.push_back(std::to_string(dishes) + " dishes hovering");
  if (scene.camera->pivot == scene.rig) report.notes.push_back("the camera moves its rig");
}

struct Entry {
  const char* name;
  void (*play)(World&, ScenePlayReport&, SceneFrames*);
};
// Both the list of names and the lookup read this table, so a new scene needs a play function and
// a row here.
constexpr Entry kScenes[] = {
    {"swipe", &PlaySwipe},
    {"rotate-around", &PlayRotateAround},
    {"skid", &PlaySkid},
    {"hover", &PlayHover},
    {"photostudio", &PlayPhotoStudio},
};

}  // namespace

// Matches the whole name and returns the first hit. The pointer leads into motion, so it holds
// only until that vector changes or the report goes.
const SceneMotion* ScenePlayReport::Find(std::string_view what) const {
  for (const SceneMotion& m : motion) {
    if (m.what == what) return &m;
  }
  return nullptr;
}

const std::vector<std::string>& SmallSceneNames() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // good.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Entry& entry : kScenes) all.emplace_back(entry.name);
    return all;
  }();
  return names;
}

bool PlaySmallScene(const std::string& name, std::optional<std::uint32_t> seed, ScenePlayReport& report,
                    SceneFrames* frames) {
  for (const Entry& entry : kScenes) {
    if (name != entry.name) continue;
    // Cleared only once the name is known: an unknown name leaves the caller's report as it was.
    report = ScenePlayReport{};
    report.scene = name;
    // Lives only for this play; the report keeps plain numbers and strings and can outlast it.
    World world;
    // Seeded before play() builds the scene, so that random draws made while building follow the
    // seed too.
    if (seed) world.random().Seed(*seed);
    entry.play(world, report, frames);
    // The Stepper is gone by now, so a note about an early close is already in the report.
    if (frames) frames->End(world);
    return true;
  }
  return false;
}

std::string FormatSceneReport(const ScenePlayReport& report) {
  std::string line = report.scene + ": " + report.input + ";";
  char text[160];
  for (std::size_t i = 0; i < report.motion.size(); ++i) {
    const SceneMotion& m = report.motion[i];
    // The first value follows the semicolon after a space, later ones after a comma: "; body x
    // 0.00 -> 1.50, body y 0.00 -> 0.00". A piece longer than the buffer is cut short, not
    // overrun.
    std::snprintf(text, sizeof text, "%s %s %.2f -> %.2f", i == 0 ? "" : ",", m.what.c_str(), m.before, m.after);
    line += text;
  }
  for (const std::string& note : report.notes) line += "; " + note;
  // The bracket stays open because the breaches may still join it, as in " (210 frames, 2 scene
  // breaches)".
  std::snprintf(text, sizeof text, " (%d frames", report.frames);
  line += text;
  if (!report.breaches.empty()) line += ", " + std::to_string(report.breaches.size()) + " scene breaches";
  line += ")\n";
  return line;
}

}  // namespace engine
