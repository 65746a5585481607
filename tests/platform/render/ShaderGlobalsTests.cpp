/*
 * Sets and reads a world's shader values, by name and by integer id. PropertyToID turns a name
 * into an id, and both routes reach the same stored value. A value not yet set reads as zero, and
 * so does an unknown id.
 */
#include "platform/render/ShaderGlobals.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

TEST(ShaderGlobals, ValuesSetByNameOrIdReadBackByEither) {
  World world;
  auto& globals = world.GetSystem<ShaderGlobals>();
  EXPECT_EQ(globals.GetGlobalFloat("_BendFalloff"), 0.0f);
  EXPECT_EQ(globals.GetGlobalVector("_BendAmount"), Vector4::zero());

  // Asking again gives the same id, so a caller may keep it instead of looking the name up each
  // time.
  const int amount = globals.PropertyToID("_BendAmount");
  EXPECT_EQ(globals.PropertyToID("_BendAmount"), amount);
  EXPECT_NE(globals.PropertyToID("_BendOrigin"), amount);

  globals.SetGlobalVector(amount, {0.002f, -0.001f, 0, 0});
  globals.SetGlobalVector("_BendOrigin", {1, 2, 3, 0});
  globals.SetGlobalFloat("_BendFalloff", 40.0f);
  globals.SetGlobalColor("_FogColor", Color(0.1f, 0.2f, 0.3f, 1));

  EXPECT_EQ(globals.GetGlobalVector("_BendAmount"), Vector4(0.002f, -0.001f, 0, 0));
  EXPECT_EQ(globals.GetGlobalVector(globals.PropertyToID("_BendOrigin")), Vector4(1, 2, 3, 0));
  EXPECT_EQ(globals.GetGlobalFloat("_BendFalloff"), 40.0f);
  EXPECT_EQ(globals.GetGlobalColor("_FogColor"), Color(0.1f, 0.2f, 0.3f, 1));
  // One name, one four-number value, whether written as a colour or read as a vector.
  EXPECT_EQ(globals.GetGlobalVector("_FogColor"), Vector4(0.1f, 0.2f, 0.3f, 1));
  // The world hands out the same store on each request, so values set through one reference are
  // seen through the other.
  EXPECT_EQ(&world.GetSystem<ShaderGlobals>(), &globals);
}

TEST(ShaderGlobals, UnknownIdIsLoggedAndIgnored) {
  World world;
  auto& globals = world.GetSystem<ShaderGlobals>();
  LogCapture log;
  // The test has turned no name into an id, so 7 belongs to nothing: the write is dropped and the
  // read gives 0.
  globals.SetGlobalFloat(7, 1.0f);
  EXPECT_EQ(log.Count("unknown property id 7"), 1u);
  EXPECT_EQ(globals.GetGlobalFloat(7), 0.0f);
}

}  // namespace
}  // namespace engine
