#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "presentation/cameraRotatescript.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return (a - b).magnitude() < tolerance; }

// The showcased object at the origin and the camera 4 behind it, in a scene of no particular
// name; a canvas whose zoom slider covers the lower left corner of the screen.
class Showcase : public PropStage {
 public:
  explicit Showcase(const char* sceneName = "Store") : PropStage(false) {
    world.BeginLoad(sceneName);
    target = Object("Showcased");
    rig = Object("Rig", Vector3(0.0f, 0.0f, -4.0f));
    camera = Object("ShowcaseCamera", Vector3(0.0f, 0.0f, -4.0f), rig)->AddComponent<cameraRotatescript>();
    camera->target = target;
    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* sliderObject = Object("ZoomSlider", Vector3(), canvas);
    sliderObject->AddComponent<Image>()->screenRect = Rect(0.0f, 0.0f, 400.0f, 200.0f);
    slider = sliderObject->AddComponent<Slider>();
    slider->maxValue = 7.5f;
    slider->SetValueWithoutNotify(3.0f);
    camera->zoomSlider = slider;
  }

  // One frame with finger 0 in this phase at this point; the pointer is where the finger is.
  void Finger(TouchPhase phase, Vector2 at, float frameTime = kFrame) {
    world.input().SetPointer(at);
    world.input().SetTouches({Touch{0, at, Vector2(), phase}});
    Step(frameTime);
  }
  Transform& pivot() { return *camera->transform(); }

  GameObject* target = nullptr;
  GameObject* rig = nullptr;
  cameraRotatescript* camera = nullptr;
  Slider* slider = nullptr;
};

TEST(cameraRotatescript, ATouchOverTheInterfaceIsLeftToItWhileTheCameraOrbitsOnItsOwn) {
  Showcase s;
  s.camera->autoRotate = true;
  s.Wake();
  s.Step();
  const Vector3 before = s.pivot().position();
  const Vector2 onSlider(100.0f, 100.0f);
  s.Finger(TouchPhase::Began, onSlider);
  for (int i = 1; i <= 30; ++i) s.Finger(TouchPhase::Moved, onSlider + Vector2(5.0f * i, 3.0f * i));

  // Neither tilted nor dragged round: 31 frames of the automatic orbit at 4 degrees a second.
  EXPECT_TRUE(Near(s.pivot().position(), Quaternion::AngleAxis(31.0f * kFrame * 4.0f, Vector3::up()) * before));
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, s.pivot().eulerAngles().x), 0.0f, 1e-4f);
  EXPECT_EQ(s.camera->lastTouchPosition, Vector2()) << "a touch over the interface is not recorded";
}

TEST(cameraRotatescript, AFingerHeldStillStopsTheOrbitAndTheLastDragSetsItsWay) {
  Showcase s;
  s.camera->autoRotate = true;
  s.Wake();
  s.Step();
  s.Finger(TouchPhase::Began, Vector2(600.0f, 900.0f));
  s.Finger(TouchPhase::Moved, Vector2(590.0f, 900.0f));
  EXPECT_EQ(s.camera->autoRotateDirection, -1);

  const Vector3 held = s.pivot().position();
  const Quaternion heldRotation = s.pivot().rotation();
  for (int i = 0; i < 30; ++i) s.Finger(TouchPhase::Stationary, Vector2(590.0f, 900.0f));
  EXPECT_EQ(s.pivot().position(), held);
  EXPECT_EQ(s.pivot().rotation(), heldRotation);

  // Released: the orbit goes on, the way the finger last went.
  s.Finger(TouchPhase::Ended, Vector2(590.0f, 900.0f));
  const Vector3 released = s.pivot().position();
  s.Step(kFrame, 30);
  EXPECT_TRUE(Near(s.pivot().position(), Quaternion::AngleAxis(-30.0f * kFrame * 4.0f, Vector3::up()) * released));
}

TEST(cameraRotatescript, AnUpwardStepIsCappedAtFourPixelsADownwardOneIsNot) {
  struct Case {
    float step;
    float pixels;  // what the tilt is made of
  } const cases[] = {{4.0f, 4.0f}, {10.0f, 4.0f}, {-10.0f, -10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Showcase s;
    s.Wake();
    s.Finger(TouchPhase::Began, Vector2(500.0f, 500.0f));
    s.Finger(TouchPhase::Moved, Vector2(500.0f, 500.0f + c.step));
    // Outside the studio the pitch speed is halved to 2; the turn is the drag's opposite.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, s.pivot().eulerAngles().x), -(kFrame * c.pixels * 2.0f), 1e-3f);
    EXPECT_FLOAT_EQ(s.camera->pitchDelta, c.pixels);
  }
}

TEST(cameraRotatescript, OrbitingPitchTiltsOnlyInsideItsWindow) {
  constexpr float kLongFrame = 0.25f;
  struct Case {
    float pitch;
    float step;
    bool tilts;
  } const cases[] = {
      {30.0f, 0.5f, true},   // 29.5: inside
      {30.0f, -2.0f, true},  // 32: inside, the other way
      {61.0f, 0.5f, false},  // 60.5: above the window
      {61.0f, -2.0f, false},  // 63
      {1.0f, 0.5f, false},   // 0.5: the sliver between 0 and 2
      {1.0f, -2.0f, true},   // 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", step " << c.step);
    Showcase s;
    s.camera->pitchOrbits = true;
    s.camera->transform()->SetRotation(Quaternion::Euler(c.pitch, 0.0f, 0.0f));
    s.Wake();
    s.Finger(TouchPhase::Began, Vector2(500.0f, 500.0f));
    const Vector3 before = s.pivot().position();
    s.Finger(TouchPhase::Moved, Vector2(500.0f, 500.0f + c.step), kLongFrame);
    const float turned = Mathf::DeltaAngle(c.pitch, s.pivot().eulerAngles().x);
    EXPECT_NEAR(turned, c.tilts ? -c.step * kLongFrame * 2.0f : 0.0f, 1e-3f);
    // Round the world origin: the camera moves on its sphere, not in place.
    EXPECT_EQ(Near(s.pivot().position(), before, 1e-5f), !c.tilts);
    EXPECT_NEAR(s.pivot().position().magnitude(), 4.0f, 1e-4f);
  }
}

TEST(cameraRotatescript, TheSliderSetsTheDistanceOnceAtStartThenSevenAndAHalfLessIt) {
  Showcase s;
  s.camera->zoomEnabled = true;
  s.Wake();
  s.Step();
  // Placed at the slider's 3 before the first frame, then gliding toward 4.5 at 4 a second.
  EXPECT_NEAR(s.pivot().position().magnitude(), 3.0f + 4.0f * kFrame, 1e-4f);
  s.Step(kFrame, 30);
  EXPECT_FLOAT_EQ(s.camera->distance, 4.5f);
  EXPECT_NEAR(s.pivot().position().magnitude(), 4.5f, 1e-4f);
  EXPECT_TRUE(Near(s.pivot().position(), Vector3(0.0f, 0.0f, -4.5f)));
}

TEST(cameraRotatescript, InThePhotoStudioItTurnsItsParentAtTheFullPitchSpeed) {
  Showcase s("PhotoStudio");
  s.Wake();
  s.Finger(TouchPhase::Began, Vector2(500.0f, 500.0f));
  s.Finger(TouchPhase::Moved, Vector2(510.0f, 502.0f));
  EXPECT_EQ(s.camera->pivot.get(), s.rig->transform());
  EXPECT_FLOAT_EQ(s.camera->pitchSpeed, 4.0f);
  EXPECT_EQ(s.camera->transform()->localPosition(), Vector3::zero()) << "the camera rides on the rig";
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, s.rig->transform()->eulerAngles().x), -(kFrame * 2.0f * 4.0f), 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(0.0f, s.rig->transform()->eulerAngles().y), 10.0f * kFrame * 15.0f, 1e-2f);
}

TEST(cameraRotatescript, BlockedYawStopsTheDragButNotTheWayTheOrbitFollows) {
  // The ranges at their defaults, 0 to 360 twice: the camera's yaw starts at 0.
  struct Case {
    float step;
    bool turns;  // y = step + yaw lies outside both open ranges
    int way;
  } const cases[] = {{10.0f, false, 1}, {-10.0f, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Showcase s;
    s.camera->limitYaw = true;
    s.camera->autoRotateDirection = -c.way;
    s.Wake();
    s.Finger(TouchPhase::Began, Vector2(500.0f, 500.0f));
    const Vector3 before = s.pivot().position();
    s.Finger(TouchPhase::Moved, Vector2(500.0f + c.step, 500.0f));
    EXPECT_EQ(s.camera->autoRotateDirection, c.way);
    const Vector3 expected = c.turns ? Quaternion::AngleAxis(c.step * kFrame * 15.0f, Vector3::up()) * before : before;
    EXPECT_TRUE(Near(s.pivot().position(), expected));
  }
}

}  // namespace
}  // namespace enginetest
