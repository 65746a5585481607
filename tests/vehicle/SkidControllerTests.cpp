/*
 * Drives a car that advances a fixed distance each frame, but swings about a zone's post while a
 * finger is held inside that zone. SkidStage builds the scene in an open load, so a test adds
 * zones and changes fields first, then calls Wake, which ends the load and runs one frame. After
 * that the tests press or lift the finger and step the world by hand, comparing each pose with the
 * one before it. ExpectDroveOn is the shared check for a frame without a swing, and it steps the
 * world itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/world/World.h"
#include "vehicle/SkidController.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.02f;
// Units per frame, not per second: the expected move is never multiplied by the frame time.
constexpr float kSpeed = 0.5f;
constexpr const char* kZoneTag = "ObstaclePassPoint";

// Destroys its target in its own frame hook, which runs before the car's.
class PostBreaker : public engine::Behaviour {
  ENGINE_COMPONENT(PostBreaker, engine::Behaviour)

 public:
  FIELD(State, engine::Ref<GameObject>, target);
  // Clearing the target after the first run means later frames find nothing to destroy.
  void Update() override {
    if (target) world().Destroy(target.get());
    target = nullptr;
  }
};

// The car (a kinematic body with a collider, its skid effect as a child) at the origin,
// heading +z; zones added in the load are entered in the first frame.
struct SkidStage {
  // Leaves the load open on return; nothing here runs a frame until Wake.
  SkidStage() {
    world.BeginLoad();
    car = world.CreateObject("Car")->transform();
    car->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    car->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    car->gameObject()->AddComponent<engine::BoxCollider>()->size = Vector3(1.0f, 1.0f, 2.0f);
    effect = world.CreateObject("SkidEffect", car);
    controller = car->gameObject()->AddComponent<engine::SkidController>();
    controller->speed = kSpeed;
    controller->skidEffect = effect;
  }
  // The post is the centre of its trigger box, and the running number gives each zone of a stage
  // its own name.
  GameObject* AddZone(Vector3 post, const std::string& tag = kZoneTag) {
    GameObject* zone = world.CreateObject("Post" + std::to_string(++zones));
    zone->SetTag(tag);
    zone->transform()->SetPosition(post);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Around a post at (3, 0.5, 2) this spans x from -3 to 9 and z from -4 to 8, so the car at the
    // origin starts inside. A swing keeps its distance to the post, under 4 units, and so stays
    // inside too.
    box->size = Vector3(12.0f, 4.0f, 12.0f);
    return zone;
  }
  void Wake() {
    world.EndLoad();
    world.Step(kFrame);
  }
  void FingerDown() { world.input().FingerDown(0, Vector2(500.0f, 900.0f)); }
  // Signed, so a yaw of 359 reads as -1 and comparisons near zero do not jump by a full turn.
  float Heading() const { return Mathf::DeltaAngle(0.0f, car->eulerAngles().y); }

  // Declared ahead of the world, so it exists before the constructor body builds the scene and is
  // destroyed after the world.
  engine::LogCapture log;
  engine::World world;
  engine::Transform* car = nullptr;
  GameObject* effect = nullptr;
  engine::SkidController* controller = nullptr;
  int zones = 0;
};

// Takes one step of dt and expects a move of kSpeed along the forward axis read before it, so it
// also holds after a swing has turned the car. dt is left out of the expected move on purpose:
// 0.01 and 0.05 both give 0.5 units.
void ExpectDroveOn(SkidStage& stage, float dt, const char* rule) {
  const Vector3 before = stage.car->position();
  const Vector3 forward = stage.car->forward();
  const float heading = stage.Heading();
  stage.world.Step(dt);
  EXPECT_NEAR(Vector3::Distance(stage.car->position(), before + forward * kSpeed), 0.0f, 1e-4f) << rule;
  EXPECT_NEAR(stage.Heading(), heading, 1e-3f) << rule;
  EXPECT_FALSE(stage.effect->activeSelf()) << rule;
}

TEST(SkidController, InsideAZoneAHeldFingerSwingsFourDegreesAFrameAboutThePost) {
  SkidStage stage;
  const Vector3 post(3.0f, 0.5f, 2.0f);
  stage.AddZone(post);
  stage.Wake();
  ASSERT_TRUE(stage.controller->inTurnZone);
  EXPECT_FALSE(stage.effect->activeSelf()) << "no finger yet: it drove on";

  stage.FingerDown();
  float heading = stage.Heading();
  // Per frame, whatever the frame time.
  for (float dt : {kFrame, 0.05f, 0.01f, kFrame}) {
    const Vector3 before = stage.car->position();
    stage.world.Step(dt);
    // The offset from the post is turned by 4 degrees about up, which keeps the radius; the car's
    // own heading must turn by the same 4 degrees.
    const Vector3 swung = post + Quaternion::AngleAxis(4.0f, Vector3::up()) * (before - post);
    EXPECT_NEAR(Vector3::Distance(stage.car->position(), swung), 0.0f, 1e-4f) << "frame of " << dt;
    EXPECT_NEAR(Mathf::DeltaAngle(heading, stage.Heading()), 4.0f, 1e-3f);
    EXPECT_TRUE(stage.effect->activeSelf());
    // Moving the baseline along measures each frame's turn alone instead of the growing sum.
    heading = stage.Heading();
  }
  stage.world.input().FingerUp(0);
  // The finger is already up when this step begins, yet the step still swings: a fifth turn, 20
  // degrees in all. Only the step after it drives straight.
  stage.world.Step(kFrame);
  EXPECT_NEAR(Mathf::DeltaAngle(heading, stage.Heading()), 4.0f, 1e-3f) << "the lifting frame still touches";
  ExpectDroveOn(stage, kFrame, "the finger gone, it drives on along its new heading");
}

TEST(SkidController, WithoutAFingerInAZoneTheCarDrivesOnAFixedDistanceAFrame) {
  struct Case {
    const char* rule;
    const char* tag;  // null: no zone
    bool finger;
  } const cases[] = {
      {"no zone, a finger down", nullptr, true},
      {"a zone of another tag, a finger down", "Obstacle", true},
      {"inside a zone without a finger", kZoneTag, false},
  };
  for (const Case& c : cases) {
    SkidStage stage;
    if (c.tag) stage.AddZone(Vector3(3.0f, 0.5f, 2.0f), c.tag);
    stage.Wake();
    if (c.finger) stage.FingerDown();
    for (float dt : {kFrame, 0.05f, 0.01f}) ExpectDroveOn(stage, dt, c.rule);
  }
}

TEST(SkidController, LeavingEitherOfTwoOverlappingZonesEndsTheSwing) {
  for (int leave : {0, 1}) {
    SCOPED_TRACE(leave == 0 ? "the first zone left" : "the second zone left");
    SkidStage stage;
    // The second box spans x from -8 to 4 and z from -5 to 7, so the car is inside both zones from
    // the first frame.
    GameObject* zones[] = {stage.AddZone(Vector3(3.0f, 0.5f, 2.0f)), stage.AddZone(Vector3(-2.0f, 0.5f, 1.0f))};
    stage.Wake();
    stage.FingerDown();
    stage.world.Step(kFrame);
    ASSERT_TRUE(stage.effect->activeSelf());
    zones[leave]->transform()->SetPosition(Vector3(100.0f, 0.5f, 100.0f));
    stage.world.Step(kFrame);  // the exit, then one frame driving on
    // Leaving one zone clears the state although the car still overlaps the other; the zones are
    // not counted.
    EXPECT_FALSE(stage.controller->inTurnZone);
    ExpectDroveOn(stage, kFrame, "still inside the other zone, it drives on");
  }
}

TEST(SkidController, APostDestroyedOrSwitchedOffInsideItsZoneCountsAsLeft) {
  struct Case {
    const char* rule;
    std::function<void(SkidStage&, GameObject*)> remove;
  } const cases[] = {
      {"destroyed", [](SkidStage& s, GameObject* post) { s.world.Destroy(post); }},
      {"switched off", [](SkidStage&, GameObject* post) { post->SetActive(false); }},
      {"its zone switched off", [](SkidStage&, GameObject* post) { post->GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
      {"destroyed earlier in the car's frame",
       [](SkidStage& s, GameObject* post) {
         // This removes the post within the frame that ExpectDroveOn steps, ahead of the car's own
         // hook, where the other cases remove it between frames.
         s.world.CreateObject("Breaker", nullptr, 10)->AddComponent<PostBreaker>()->target = post;
       }},
  };
  for (const Case& c : cases) {
    SkidStage stage;
    GameObject* post = stage.AddZone(Vector3(3.0f, 0.5f, 2.0f));
    stage.Wake();
    stage.FingerDown();
    stage.world.Step(kFrame);
    ASSERT_TRUE(stage.effect->activeSelf()) << c.rule;
    c.remove(stage, post);
    // The finger is still down, so any zone state left over would show up here as a swing.
    ExpectDroveOn(stage, kFrame, c.rule);
    EXPECT_FALSE(stage.controller->inTurnZone) << c.rule;
    EXPECT_FALSE(stage.controller->turnPost) << c.rule;
  }
}

TEST(SkidController, TheSkidEffectIsHiddenAtCreationAndWithoutOneTheCarStillSwings) {
  {
    SkidStage stage;
    stage.Wake();
    EXPECT_FALSE(stage.effect->activeSelf());
  }
  SkidStage stage;
  // Must come before Wake, so that the car's first frame already runs without an effect.
  stage.controller->skidEffect = nullptr;
  stage.AddZone(Vector3(3.0f, 0.5f, 2.0f));
  stage.Wake();
  stage.FingerDown();
  stage.world.Step(kFrame);
  EXPECT_NEAR(stage.Heading(), 4.0f, 1e-3f);
  // Two frames have run, one of them a swing, and the line still appears only once.
  EXPECT_EQ(stage.log.Count("no skidEffect"), 1u);
}

}  // namespace
}  // namespace enginetest
