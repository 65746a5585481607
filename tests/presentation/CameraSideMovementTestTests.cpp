/*
 * Checks how far the camera slides sideways for a given vehicle lean and where it returns when
 * switched off. Each test builds the vehicle around the camera mount, adds the side behaviour,
 * places the camera and then wakes the scene. The position set before the wake is the one later
 * offsets are measured against.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "presentation/CameraSideMovementTest.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/vehicle/CameraPieces.h"
#include "scenes/vehicle/VehiclePieces.h"
#include "support/CameraScene.h"
#include "vehicle/turnPlayerScript.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(CameraSideMovementTest, SlidesTowardTheLeanOverTheDivisorAndStaysWithADivisorOfZero) {
  const struct {
    const char* rule;
    float lean;
    float divisor;
    float x;
  } cases[] = {
      {"a lean of 60 draws it toward 10", 60.0f, 6.0f, 10.0f},
      {"a lean of -30 toward -5", -30.0f, 6.0f, -5.0f},
      {"a divisor of 0 keeps its offset", 30.0f, 0.0f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    LogCapture log;
    CameraScene scene;
    GameObject* root = MakeObject(scene.world, "Gameplay", nullptr);
    const VehicleParts vehicle = BuildVehicle(scene.world, root, BuildCameraMount(scene.world, *scene.gameCamera));
    CameraSideMovementTest* side = AddSideCamera(*scene.gameCamera, vehicle.player);
    scene.gameCamera->transform()->SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
    side->leanDivisor = c.divisor;
    // The whole way in one frame of clamped step.
    side->followSpeed = 120.0f;
    scene.Wake("leanDivisor of 0");
    // The vehicle held at its lean.
    vehicle.vehicle->SetEnabled(false);
    // The lean is written after the vehicle is disabled, so its own update cannot replace it. The
    // expected x is the lean over the divisor: 60 / 6 = 10.
    vehicle.vehicle->leanAngle = c.lean;
    scene.Step(1.0f / 60.0f, 2);
    const Vector3 at = scene.gameCamera->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // Two frames ran with the zero divisor, yet one message is expected: it is logged once, not
    // per frame.
    EXPECT_EQ(log.Count("a leanDivisor of 0"), c.divisor == 0.0f ? 1u : 0u);
  }
}

TEST(CameraSideMovementTest, SwitchedOffAndOnItIsBackAtItsCreationLocalPosition) {
  CameraScene scene;
  GameObject* root = MakeObject(scene.world, "Gameplay", nullptr);
  const VehicleParts vehicle = BuildVehicle(scene.world, root, BuildCameraMount(scene.world, *scene.gameCamera));
  CameraSideMovementTest* side = AddSideCamera(*scene.gameCamera, vehicle.player);
  Transform& camera = *scene.gameCamera->transform();
  camera.SetLocalPosition(Vector3(0.5f, 1.0f, -2.0f));
  scene.Wake();
  vehicle.vehicle->SetEnabled(false);
  vehicle.vehicle->leanAngle = 60.0f;
  scene.Step(1.0f / 60.0f, 20);
  // The camera must have left its starting x of 0.5 first, or the return checked below would prove
  // nothing.
  ASSERT_GT(camera.localPosition().x, 1.0f);

  side->gameObject()->SetActive(false);
  side->gameObject()->SetActive(true);
  EXPECT_EQ(camera.localPosition(), Vector3(0.5f, 1.0f, -2.0f));
}

}  // namespace
}  // namespace enginetest
