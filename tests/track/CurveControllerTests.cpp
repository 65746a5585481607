/*
 * Steps a world holding a curve controller and reads back the shader globals it publishes: bend
 * amount, origin and falloff. A second frame, after the inputs have changed, shows that the values
 * are written again and not just once at the start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/math/Vector4.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/world/World.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/road/RoadDressing.h"
#include "track/CurveController.h"

namespace enginetest {
namespace {

using namespace engine;

// Compares by component, so a failure names the one that differs, and allows only float rounding.
void ExpectVector(const Vector4& v, const Vector4& expected) {
  EXPECT_FLOAT_EQ(v.x, expected.x);
  EXPECT_FLOAT_EQ(v.y, expected.y);
  EXPECT_FLOAT_EQ(v.z, expected.z);
  EXPECT_FLOAT_EQ(v.w, expected.w);
}

TEST(CurveController, PublishesTheBendAmountOriginAndFalloffEveryFrame) {
  World world;
  world.BeginLoad();
  GameObject* origin = MakeObject(world, "Origin", nullptr, Vector3(1.0f, 2.0f, 3.0f));
  Camera* camera = MakeObject(world, "Camera", nullptr)->AddComponent<Camera>();
  WorldShaderOptions options;
  options.bendX = 0.002f;
  options.bendY = -0.004f;
  options.falloff = 25.0f;
  CurveController* curve =
      BuildWorldShader(world, origin->transform(), camera, std::make_shared<Material>("Scenery"), options).curve;
  world.EndLoad();
  world.Step(1.0f / 60.0f);
  // Held by reference across the second step, so the later reads see the newly published values.
  const ShaderGlobals& globals = world.GetSystem<ShaderGlobals>();
  ExpectVector(globals.GetGlobalVector("_BendAmount"), Vector4(0.002f, -0.004f, 0.0f, 0.0f));
  ExpectVector(globals.GetGlobalVector("_BendOrigin"), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
  EXPECT_FLOAT_EQ(globals.GetGlobalFloat("_BendFalloff"), 25.0f);

  // What changed since, and what another writer left, is published again the next frame.
  curve->x = -0.001f;
  curve->falloff = 40.0f;
  origin->transform()->SetPosition(Vector3(0.0f, 0.0f, 50.0f));
  // Plays the other writer: the 0 left here must give way to the curve's own 40 on the next step.
  world.GetSystem<ShaderGlobals>().SetGlobalFloat("_BendFalloff", 0.0f);
  world.Step(1.0f / 60.0f);
  // Only x was changed, so y keeps the -0.004 from the options.
  ExpectVector(globals.GetGlobalVector("_BendAmount"), Vector4(-0.001f, -0.004f, 0.0f, 0.0f));
  ExpectVector(globals.GetGlobalVector("_BendOrigin"), Vector4(0.0f, 0.0f, 50.0f, 0.0f));
  EXPECT_FLOAT_EQ(globals.GetGlobalFloat("_BendFalloff"), 40.0f);
  // The component's own copy of the amount has to agree with what it published.
  EXPECT_FLOAT_EQ(curve->bendAmount.x, -0.001f);
  EXPECT_FLOAT_EQ(curve->bendAmount.y, -0.004f);
}

}  // namespace
}  // namespace enginetest
