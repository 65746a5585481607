#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SeededRandom.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/road/RoadDressing.h"
#include "support/RoadSteps.h"
#include "support/TurnRoadScene.h"
#include "track/roadDetailScript.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(roadDetailScript, Draws0To11KeepTheCurrentMeshAnd12To19TakeTheNext) {
  const struct {
    const char* rule;
    int draw;
    bool meshFilter;
    const char* mesh;  // "" for none
  } cases[] = {
      {"draw 11 keeps the current level's mesh", 11, true, "RoadDetail0"},
      {"draw 12 takes the next level's", 12, true, "RoadDetail1"},
      {"without a mesh filter it still draws", 12, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    TurnRoadScene scene;
    GameObject* detail = MakeObject(scene.world, "Detail", nullptr, false);
    if (c.meshFilter) detail->AddComponent<MeshFilter>();
    detail->AddComponent<roadDetailScript>();
    scene.Wake();
    SeededRandom& draws = scene.manager->roadVariationRandom;
    ASSERT_TRUE(ArrangeNextDraw(draws, 0, 20, [&](int v) { return v == c.draw; }));
    SeededRandom after = draws;
    after.NextInRange(0, 20);

    detail->SetActive(true);
    const MeshFilter* filter = detail->GetComponent<MeshFilter>();
    EXPECT_EQ(filter && filter->mesh ? filter->mesh->name : std::string(), c.mesh);
    EXPECT_EQ(draws.NextInRange(0, 20), after.NextInRange(0, 20)) << "one draw, spent";
  }
}

// The meshes of the details the road shows, tile by tile in road order, each tile's in the
// order they stand in its shape.
std::vector<std::string> DetailMeshes(const TurnRoadScene& scene) {
  std::vector<std::string> meshes;
  for (const TurnTileScript* tile : scene.RoadTiles()) {
    for (const roadDetailScript* detail : tile->activeBackground->GetComponentsInChildren<roadDetailScript>()) {
      meshes.push_back(detail->meshFilter->mesh->name);
    }
  }
  return meshes;
}

TEST(roadDetailScript, ACareerLevelDressesItsTilesTheSameWayInTheOrderTheyAreShown) {
  TurnRoadScene scene;
  DressTurnTile(scene.world, *scene.tileTemplate, MakeDressingMaterials());
  scene.Wake();
  scene.StartCareerLevel(3);
  const std::vector<std::string> first = DetailMeshes(scene);

  // The level's road-variation sequence, drawn detail by detail as the tiles were laid.
  SeededRandom draws(scene.manager->levelSeed);
  ASSERT_GE(first.size(), 8u * 8u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i], draws.NextInRange(0, 20) > 11 ? "RoadDetail1" : "RoadDetail0") << "detail " << i;
  }

  scene.StartCareerLevel(3);
  EXPECT_EQ(DetailMeshes(scene), first);
}

}  // namespace
}  // namespace enginetest
