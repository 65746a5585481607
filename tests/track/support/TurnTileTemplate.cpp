#include "support/TurnTileTemplate.h"

#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "track/PushTileActivator.h"

namespace enginetest {

using namespace engine;

namespace {

GameObject* Child(World& world, const std::string& name, GameObject* parent, bool active = true) {
  GameObject* object = world.CreateObject(name, parent->transform());
  object->SetActive(active);
  return object;
}

BoxCollider* Trigger(GameObject* object, const std::string& tag, Vector3 size) {
  object->SetTag(tag);
  auto* box = object->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  return box;
}

// A shape that turns the heading by `turn` degrees over its length: the exit marker sits
// on the chord at half the turn, heading along the full turn.
GameObject* Shape(World& world, GameObject* parent, int index, float turn, float length) {
  GameObject* shape = Child(world, "Shape" + std::to_string(index), parent, false);
  const Quaternion chord = Quaternion::Euler(0.0f, turn * 0.5f, 0.0f);
  Transform* end = Child(world, "End", shape)->transform();
  end->SetLocalPosition(chord * Vector3(0.0f, 0.0f, length));
  end->SetLocalRotation(Quaternion::Euler(0.0f, turn, 0.0f));
  Transform* anchor = Child(world, "Anchor", shape)->transform();
  anchor->SetLocalPosition(chord * Vector3(0.0f, 0.0f, length * 0.5f));
  anchor->SetLocalRotation(chord);
  return shape;
}

}  // namespace

NewDynamicObstacle::MotionType TemplateMotion(int index) {
  using M = NewDynamicObstacle::MotionType;
  constexpr M kinds[] = {M::MovingRight, M::MovingLeft, M::ConstantMovement, M::ConstantRotation, M::PoppingUp};
  return kinds[index % 5];
}

GameObject* BuildTurnTileTemplate(World& world, const TurnTileTemplateOptions& options) {
  GameObject* tile = world.CreateObject("TurnBackGround1");
  tile->SetActive(false);
  auto* script = tile->AddComponent<TurnTileScript>();
  script->turnAngle = options.turnAngle;

  Child(world, "Exit", tile);

  GameObject* shapes = Child(world, "Shapes", tile);
  const float a = static_cast<float>(options.turnAngle);
  const float turns[] = {0.0f, a, -a, 2.0f * a, -2.0f * a};
  for (int i = 0; i < options.shapes; ++i) Shape(world, shapes, i, turns[i % 5], options.tileLength);
  script->backgroundsRoot = shapes;

  GameObject* statics = Child(world, "StaticObstacles", tile, false);
  for (int i = 0; i < options.staticObstacles; ++i) {
    Trigger(Child(world, "Static" + std::to_string(i), statics, false), "Obstacle", Vector3(2.0f, 2.0f, 1.0f));
  }
  script->staticObstaclesRoot = statics;

  GameObject* moving = Child(world, "MovingObstacles", tile, false);
  for (int i = 0; i < options.movingObstacles; ++i) {
    GameObject* obstacle = Child(world, "Moving" + std::to_string(i), moving, false);
    auto* body = obstacle->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetIsKinematic(true);
    // Solid: the activator and the vehicle carry the trigger volumes.
    obstacle->SetTag("Obstacle");
    obstacle->AddComponent<BoxCollider>()->size = Vector3(2.0f, 2.0f, 1.0f);
    auto* motion = obstacle->AddComponent<NewDynamicObstacle>();
    motion->obstacleType = TemplateMotion(i);
    if (motion->obstacleType == NewDynamicObstacle::MotionType::ConstantRotation) motion->spinSpeed = 90.0f;
  }
  script->dynamicObstaclesRoot = moving;

  GameObject* finish = Child(world, "Finish", tile, false);
  for (int i = 0; i < options.finishParts; ++i) {
    const std::string name = i == 0 ? "FinishLine" : i == 3 ? "HiddenPart" : "Part" + std::to_string(i);
    GameObject* part = Child(world, name, finish);
    if (i == 0) Trigger(part, "Finish Line", Vector3(8.0f, 4.0f, 1.0f));
  }
  script->finishObject = finish;

  GameObject* push = Child(world, "PushTrigger", tile);
  Trigger(push, "Untagged", Vector3(8.0f, 4.0f, 1.0f));
  push->AddComponent<PushTileActivator>();
  Trigger(Child(world, "TileStart", tile), "TileStart", Vector3(8.0f, 4.0f, 1.0f));
  Trigger(Child(world, "TileEnd", tile), "TileEnd", Vector3(8.0f, 4.0f, 1.0f));
  return tile;
}

GameObject* BuildTurnStartTile(World& world, float length) {
  GameObject* start = world.CreateObject("StartTile");
  world.CreateObject("Exit", start->transform())->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, length));
  return start;
}

}  // namespace enginetest
