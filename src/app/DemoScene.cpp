/*
 * Builds a small scene whose behaviours log what they do, with time stamps, into the caller's
 * vector. BuildDemoScene hands that one vector to the narrator and to the probe on the blinker, so
 * their lines mix in the order they are written. The narrator runs two routines side by side: one
 * counts down, logs the mover's pose and slows time for a while, the other toggles the blinker.
 * The behaviours keep only a pointer to the vector, so it must outlive them.
 */
#include "app/DemoScene.h"

#include <cstdio>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/common/SceneLooks.h"

namespace demo {

using namespace engine;

namespace {

// At 1.5 s in frame 90 this gives "[  1.50s f  90] "; the padded fields keep the log's columns
// aligned.
std::string Stamp(World& world) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%6.2fs f%4d] ", world.time().time(), world.time().frameCount());
  return buf;
}

// Drives forward and turns a little every frame, like a vehicle on a curve.
class Mover : public Behaviour {
  ENGINE_COMPONENT(Mover, Behaviour)

 public:
  FIELD(Setting, float, speed) = 10.0f;
  FIELD(Setting, float, turnRate) = 30.0f;
  void Update() override {
    const float dt = world().time().deltaTime();
    // Both amounts scale with the frame's time, so the curve hardly depends on the frame rate: at
    // 1/60 s it turns 0.5 degrees and moves about 0.17 units.
    transform()->Rotate(Vector3::up(), turnRate * dt, Space::World);
    transform()->Translate(Vector3::forward() * (speed * dt));
  }
};

// Reports what happens: its own life, a timed countdown and the mover's pose.
class Narrator : public Behaviour {
  ENGINE_COMPONENT(Narrator, Behaviour)

 public:
  FIELD(Optional, Ref<Transform>, mover);
  FIELD(Optional, Ref<GameObject>, blinker);
  FIELD(Setting, std::vector<std::string>*, report) = nullptr;

  void Start() override {
    Say("narrator started");
    StartRoutine(Countdown(3));
    StartRoutine(Blink());
  }

  Routine Countdown(int from) {
    for (int i = from; i > 0; --i) {
      Say("countdown " + std::to_string(i));
      co_await WaitForSeconds(1.0f);
    }
    Transform* t = mover.get();
    char buf[96];
    std::snprintf(buf, sizeof buf, "mover at (%.2f, %.2f, %.2f), heading %.1f deg", t->position().x,
                  t->position().y, t->position().z, t->eulerAngles().y);
    Say(buf);
    Say("slowing time to half speed");
    // The scale belongs to the whole world, not to this routine, so it has to be set back to 1
    // below.
    world().time().SetTimeScale(0.5f);
    co_await WaitForSeconds(1.0f);
    Say("one scaled second later");
    world().time().SetTimeScale(1.0f);
  }

  Routine Blink() {
    for (int i = 0; i < 2; ++i) {
      co_await WaitForSeconds(0.75f);
      // The toggles fall at about 0.75 s and 1.5 s, before the countdown slows time at 3 s, and
      // two of them leave the blinker in its first state.
      blinker->SetActive(!blinker->activeSelf());
      Say(std::string("blinker ") + (blinker->activeSelf() ? "shown" : "hidden"));
    }
  }

 private:
  void Say(const std::string& line) { report->push_back(Stamp(world()) + line); }
};

class BlinkerProbe : public Behaviour {
  ENGINE_COMPONENT(BlinkerProbe, Behaviour)

 public:
  FIELD(Setting, std::vector<std::string>*, report) = nullptr;
  void OnEnable() override { report->push_back(Stamp(world()) + "blinker enable hook"); }
  void OnDisable() override { report->push_back(Stamp(world()) + "blinker disable hook"); }
};

}  // namespace

void BuildDemoScene(World& world, std::vector<std::string>& report) {
  world.LoadScene("Demo", [&](World& w) {
    auto* narratorObject = w.CreateObject("Narrator", nullptr, 100);
    auto* vehicle = w.CreateObject("Vehicle");
    auto* mover = vehicle->AddComponent<Mover>();
    auto* blinker = w.CreateObject("Blinker");
    blinker->AddComponent<BlinkerProbe>()->report = &report;

    // What a window shows: the vehicle's circle (its radius is speed over turn rate, about
    // 19 units, its centre to the right of the start) on a floor, the blinker at its centre.
    const float radius = mover->speed / (mover->turnRate * Mathf::Deg2Rad);
    const Vector3 centre(radius, 0.0f, 0.0f);
    // The offset lifts the box by half its height, so it stands on y = 0; the floor's offset of
    // -0.1 puts its top there too.
    AddShapeLook(w, vehicle, "Look", Mesh::Box(), Vector3(1.5f, 1.0f, 3.0f),
                 MakeColorMaterial("Vehicle", Color(0.95f, 0.45f, 0.15f)), Vector3(0.0f, 0.5f, 0.0f));
    blinker->transform()->SetPosition(centre);
    AddShapeLook(w, blinker, "Look", Mesh::Sphere(), Vector3(3.0f, 3.0f, 3.0f),
                 MakeColorMaterial("Blinker", Color(0.3f, 0.8f, 0.4f)), Vector3(0.0f, 1.5f, 0.0f));
    auto* floor = w.CreateObject("Floor");
    floor->transform()->SetPosition(centre);
    AddShapeLook(w, floor, "Look", Mesh::Box(), Vector3(50.0f, 0.2f, 50.0f),
                 MakeColorMaterial("Floor", Color(0.47f, 0.52f, 0.44f)), Vector3(0.0f, -0.1f, 0.0f));
    AddFacingCamera(w, "Camera", centre + Vector3(0.0f, 52.0f, -36.0f), centre, Color(0.55f, 0.75f, 0.95f));
    // Added once the objects it refers to exist; report must be set before Start runs, as Say
    // writes through it.
    auto* narrator = narratorObject->AddComponent<Narrator>();
    narrator->mover = vehicle->transform();
    narrator->blinker = blinker;
    narrator->report = &report;
  });
}

}  // namespace demo
