/*
 * Checks that a food item swaps the mesh on its first child for one from its list, and that it
 * keeps the mesh and logs why when the list or the mesh filter is lacking. Each case builds a
 * fresh stage, sets the item up before the wake and then runs a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "presentation/FoodRandomizer.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(FoodRandomizer, GivesItsFirstChildOneOfItsMeshesOrLeavesItsMeshWhenShortOfEither) {
  const std::shared_ptr<Mesh> own = Mesh::Box();
  const std::vector<std::shared_ptr<Mesh>> food = {Mesh::Sphere(), Mesh::Capsule()};
  struct Case {
    const char* rule;
    bool withMeshes;
    bool childHolder;  // the first child carries the mesh filter
    const char* logged;  // null: it changes the mesh
  } const cases[] = {
      {"meshes and a holder", true, true, nullptr},
      {"no meshes", false, true, "no meshes on Consumable"},
      {"a first child without a mesh filter", true, false, "no first child with a MeshFilter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    PropStage stage(false);
    GameObject* item = stage.Object("Consumable");
    GameObject* first = stage.Object("Food", Vector3(), item);
    GameObject* second = stage.Object("Plate", Vector3(), item);
    // In the last case the filter sits on the second child, which must not be used as a substitute
    // for the first.
    MeshFilter* filter = (c.childHolder ? first : second)->AddComponent<MeshFilter>();
    filter->mesh = own;
    auto* randomizer = item->AddComponent<FoodRandomizer>();
    if (c.withMeshes) randomizer->meshes = food;
    stage.Wake();
    stage.Step();
    if (!c.logged) {
      // The pick is random, so either mesh passes; the box it started with does not.
      EXPECT_TRUE(filter->mesh == food[0] || filter->mesh == food[1]);
    } else {
      EXPECT_EQ(filter->mesh, own);
      EXPECT_TRUE(stage.log.Contains(c.logged));
    }
  }
}

}  // namespace
}  // namespace enginetest
