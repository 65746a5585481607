#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "track/TileScript.h"

namespace {

using namespace engine;

void Collect(const GameObject& object, std::vector<const GameObject*>& out) {
  out.push_back(&object);
  for (const Transform* child : object.transform()->children()) Collect(*child->gameObject(), out);
}

std::vector<const GameObject*> Everything(const World& world) {
  std::vector<const GameObject*> all;
  for (const Transform* root : world.roots()) Collect(*root->gameObject(), all);
  return all;
}

// A member added without FIELD would be copied into clones unremapped and never
// validated; every class of every component in the scene must declare all of its own.
// Runs the check on the scene of each road, after its first frame.
void ForEitherRoad(const std::function<void(World&, GameScene&)>& check) {
  for (const RoadKind road : {RoadKind::Turning, RoadKind::Straight}) {
    SCOPED_TRACE(road == RoadKind::Straight ? "straight road" : "turning road");
    World world;
    LogCapture log;
    GameSceneOptions options;
    options.road = road;
    GameScene scene = BuildGameScene(world, options);
    world.Step(1.0f / 60.0f);  // the store and mission buttons exist after the first frame
    check(world, scene);
  }
}

TEST(SceneFields, EveryMemberOfEveryComponentIsDeclared) {
  ForEitherRoad([](World& world, GameScene& scene) {
    std::set<std::string> seen;
    for (const GameObject* object : Everything(world)) {
      for (const auto& component : object->components()) {
        if (!seen.insert(component->typeName()).second) continue;
        for (const std::string& breach : FindUndeclaredMembers(*component)) ADD_FAILURE() << breach;
      }
    }
    EXPECT_GT(seen.size(), 30u);
    if (scene.roadKind == RoadKind::Straight) {
      for (const char* type : {"TileController", "TileScript", "SpeedControlScript", "SwipeController",
                               "DynamicObstacleScript", "CeilingDropControllerScript", "CeilingDropScript"}) {
        EXPECT_TRUE(seen.count(type)) << type;
      }
    }
  });
}

// Collects what the fields of a component refer to.
class Targets final : public FieldVisitor, public ReferenceSink {
 public:
  void Visit(const FieldInfo& info, const FieldView& view) override {
    field_ = info.name;
    view.ForEachTarget(*this);
  }
  void Target(const Object* object) override { found.push_back({field_, object}); }

  struct Found {
    std::string field;
    const Object* target;
  };
  std::vector<Found> found;

 private:
  std::string field_;
};

std::set<const Object*> ObjectsOf(const GameObject& root) {
  std::vector<const GameObject*> all;
  Collect(root, all);
  std::set<const Object*> objects;
  for (const GameObject* go : all) {
    objects.insert(go);
    for (const auto& c : go->components()) objects.insert(c.get());
  }
  return objects;
}

// Every reference of every component of the copy, against the template it was made from;
// returns how many there were.
int CheckCopy(const GameObject& original, const GameObject& copy) {
  const std::set<const Object*> inTemplate = ObjectsOf(original);
  const std::set<const Object*> inCopy = ObjectsOf(copy);
  std::vector<const GameObject*> copied;
  Collect(copy, copied);
  int references = 0;
  for (const GameObject* go : copied) {
    for (const auto& component : go->components()) {
      Targets targets;
      component->VisitFields(targets);
      for (const auto& [fieldName, target] : targets.found) {
        ++references;
        EXPECT_TRUE(inCopy.count(target) || !inTemplate.count(target))
            << original.name() << ": " << ObjectPath(*go) << " " << component->typeName() << "." << fieldName
            << " still refers into the template";
      }
    }
  }
  return references;
}

// Clones every template of the scene and checks where the copies' references point.
void ExpectClonesReferToThemselves(World& world, const GameScene& scene) {
  CasualGameManager& m = *scene.manager;
  std::vector<const GameObject*> templates{m.vehicleButtonTemplate.get(), m.missionButtonTemplate.get()};
  if (scene.roadKind == RoadKind::Straight) {
    templates.insert(templates.end(), scene.straightTemplates.begin(), scene.straightTemplates.end());
  } else {
    templates.push_back(scene.tileTemplate);
  }
  for (const Ref<GameObject>& model : m.vehicleModels) templates.push_back(model.get());
  ASSERT_GE(templates.size(), 5u);

  int references = 0;
  for (const GameObject* original : templates) {
    ASSERT_NE(original, nullptr);
    GameObject* copy = world.Instantiate(*original);
    references += CheckCopy(*original, *copy);
    world.Destroy(copy);
    world.Step(1.0f / 60.0f);
  }
  if (scene.roadKind == RoadKind::Straight) {
    // The road's own copies, laid and woken: what they took for themselves lies in them too.
    CasualGameManager::GameStart.Raise();
    const std::vector<TileScript*> laid = world.FindObjectsOfType<TileScript>();
    ASSERT_EQ(laid.size(), 8u);
    for (const TileScript* tile : laid) {
      const std::string& name = tile->gameObject()->name();
      const GameObject* original = scene.straightTemplates[static_cast<std::size_t>(
          std::stoi(name.substr(std::string("Background").size())) - 1)];
      references += CheckCopy(*original, *tile->gameObject());
    }
  }
  EXPECT_GT(references, 20);
}

// A copy that still points into its template drives the template's hidden parts; every
// reference of every copied component must land in the copy or outside the template.
TEST(SceneFields, ClonesOfEveryTemplateReferToThemselves) { ForEitherRoad(ExpectClonesReferToThemselves); }

}  // namespace
