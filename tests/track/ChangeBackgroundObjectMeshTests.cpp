/*
 * Checks which mesh a background object shows, first on a lone backdrop whose run mode and
 * gameplay root are set by hand, then on the scenery of road tiles in runs that are really
 * started. Both tests give the manager an endless mesh beside its numbered career meshes and
 * compare mesh names.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/MeshFilter.h"
#include "scenes/common/SceneAssets.h"
#include "scenes/common/SceneObjects.h"
#include "scenes/road/RoadDressing.h"
#include "support/TurnRoadScene.h"
#include "track/ChangeBackgroundObjectMesh.h"

namespace enginetest {
namespace {

using namespace engine;

// A missing filter or mesh gives an empty name, so the comparison fails with a readable message
// instead of a crash.
std::string MeshOf(const GameObject& object) {
  const MeshFilter* filter = object.GetComponent<MeshFilter>();
  return filter && filter->mesh ? filter->mesh->name : std::string();
}

TEST(ChangeBackgroundObjectMesh, ShowsTheEndlessMeshOnlyInAnEndlessRunWithTheGameplayRootOn) {
  const struct {
    const char* rule;
    bool endless;
    bool gameplayRootOn;
    const char* mesh;
  } cases[] = {
      {"an endless run", true, true, "InfiniteBackground0"},
      {"the menus after an endless run", true, false, "Background2"},
      {"a career run", false, true, "Background2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    TurnRoadScene scene;
    CasualGameManager& m = *scene.manager;
    m.infiniteBackgroundMesh = MakeBoxMeshes("InfiniteBackground", 1).front();
    // Outside the gameplay root, so it is shown with the root on or off.
    GameObject* backdrop = MakeObject(scene.world, "Backdrop", nullptr, false);
    backdrop->AddComponent<MeshFilter>();
    backdrop->AddComponent<ChangeBackgroundObjectMesh>();
    scene.Wake();
    m.currentBackgroundMesh = m.backgroundMeshes[2];
    m.isInfinite = c.endless;
    scene.gameplayRoot->SetActive(c.gameplayRootOn);
    // Activated last: the object was created inactive, so the mode, the current mesh and the
    // root's state are all in place when its component first becomes active.
    backdrop->SetActive(true);
    EXPECT_EQ(MeshOf(*backdrop), c.mesh);
  }
}

TEST(ChangeBackgroundObjectMesh, TheRoadsBackgroundObjectsFollowTheModeOfTheRun) {
  TurnRoadScene scene;
  CasualGameManager& m = *scene.manager;
  m.infiniteBackgroundMesh = MakeBoxMeshes("InfiniteBackground", 1).front();
  // The template is dressed before the scene wakes, so that the tiles copied from it carry the
  // scenery.
  DressTurnTile(scene.world, *scene.tileTemplate, MakeDressingMaterials());
  scene.Wake();
  // Endless comes first on the same scene, so the career pass also shows that the endless mesh is
  // given up again.
  for (const bool endless : {true, false}) {
    SCOPED_TRACE(endless ? "endless" : "career");
    m.currentBackgroundMesh = m.backgroundMeshes[3];
    if (endless) {
      scene.StartEndlessRun(0);
    } else {
      scene.StartCareerLevel(3);
    }
    int shown = 0;
    for (const TurnTileScript* tile : scene.RoadTiles()) {
      for (const ChangeBackgroundObjectMesh* scenery :
           tile->activeBackground->GetComponentsInChildren<ChangeBackgroundObjectMesh>()) {
        EXPECT_EQ(MeshOf(*scenery->gameObject()), endless ? "InfiniteBackground0" : "Background3");
        ++shown;
      }
    }
    // Without a minimum, a road with no scenery would pass, as the loops would compare nothing.
    EXPECT_GE(shown, 8);
  }
}

}  // namespace
}  // namespace enginetest
