/*
 * Inspects a built turn road without changing it and reports broken rules to a SceneCheck.
 * CheckTurnRoad starts from the controller and hands its first template to CheckTileTemplate,
 * which runs CheckShape on the shapes its TurnTileScript points at, then goes on to the obstacles,
 * the finish and the push and start volumes. A failed check does not end the run, except where it
 * guards objects that the following lines depend on. Volumes and Deep give the shared measure of
 * how thick a trigger is along the road.
 */
#include "scenes/road/RoadChecks.h"

#include <cmath>
#include <string>
#include <vector>

#include "hazards/CarSpeedSpawner.h"
#include "hazards/NewDynamicObstacle.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneCheck.h"
#include "track/PushTileActivator.h"
#include "track/TurnTileController.h"
#include "track/TurnTileScript.h"

namespace engine {

namespace {

// The trigger volumes of an object: colliders set as triggers, with their tag.
std::vector<const BoxCollider*> Volumes(const GameObject& object) {
  // Only the object's own colliders count, not those of its children, so a tagged object must
  // carry its volume itself.
  std::vector<const BoxCollider*> volumes;
  for (const BoxCollider* box : object.GetComponents<BoxCollider>()) {
    if (box->isTrigger) volumes.push_back(box);
  }
  return volumes;
}

// Deep enough along the road that a vehicle at top speed cannot pass it between two steps.
bool Deep(const GameObject& object) {
  // The deepest trigger decides, measured as box size times the object's own local z scale: a size
  // of 0.5 on an object scaled to 8 counts as 4. Scales of parents are left out. With no trigger
  // at all the depth stays 0.
  float depth = 0.0f;
  for (const BoxCollider* box : Volumes(object)) depth = Mathf::Max(depth, box->size.z * object.transform()->localScale().z);
  return depth >= layout::kVolumeDepth;
}

// Heading about the vertical axis in degrees, taken from the turned forward vector: +z gives 0, +x
// gives 90 and -x gives -90.
float Yaw(Quaternion rotation) {
  const Vector3 f = rotation * Vector3::forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// A shape's road pieces must run end to end from the tile's entry to the exit marker, with
// the obstacle anchor on them, walls on both sides facing the way of travel, edges beyond,
// a tile end volume and, on the straight shape, a boost volume.
void CheckShape(const GameObject& shape, float turn, SceneCheck& check) {
  const std::string name = "tile template: " + shape.name();
  const Transform* t = shape.transform();
  // Children 0 and 1 are read by index right below, so a shape with fewer stops here.
  if (!check.That(t->childCount() >= 2, name + ": no exit marker and obstacle anchor at children 0 and 1")) return;
  const Transform* exitMarker = t->GetChild(0);
  const Transform* anchor = t->GetChild(1);
  // DeltaAngle compares headings across the wrap: a marker whose yaw comes out as -180 still
  // matches a turn of 180.
  check.That(Mathf::Abs(Mathf::DeltaAngle(Yaw(exitMarker->localRotation()), turn)) < 0.01f,
             name + ": the exit marker does not head " + std::to_string(static_cast<int>(turn)) + " degrees");

  // End of the road walked so far. It starts at the shape's origin, so the first piece has to
  // begin there.
  Vector3 at = Vector3::zero();
  bool chained = true, anchored = false;
  int pieces = 0, walls = 0, edges = 0, tileEnds = 0, boosts = 0;
  bool wallsAlong = true, left = false, right = false;
  // The last road piece met. Walls are measured against it, so among the children the walls of a
  // piece must come after that piece and before the next one.
  Quaternion pieceRotation = Quaternion::identity();
  Vector3 pieceCentre;
  for (const Transform* child : t->children()) {
    const std::string& childName = child->name();
    // A starts-with test: rfind from position 0 can only match at the front of the name.
    if (childName.rfind("Road", 0) == 0) {
      const Vector3 forward = child->localRotation() * Vector3::forward();
      const float half = child->localScale().z * 0.5f;
      // Half a unit up from the centre is the surface the road is measured on. A piece at (0,
      // -0.5, 10) with a z scale of 20 then runs from (0, 0, 0) to (0, 0, 20), and the next piece
      // must start at that end.
      const Vector3 centre = child->localPosition() + Vector3(0.0f, 0.5f, 0.0f);
      const Vector3 start = centre - forward * half, end = centre + forward * half;
      chained = chained && (start - at).magnitude() < 0.01f;
      const Vector3 toAnchor = anchor->localPosition() - start;
      // Splits the way to the anchor into a part along the piece and a rest across it. The anchor
      // is on the line when the first lies between 0 and the piece's length and the rest is near
      // zero; one piece that fits is enough.
      const float along = Vector3::Dot(toAnchor, forward);
      anchored = anchored || (along >= -0.01f && along <= 2.0f * half + 0.01f && (toAnchor - forward * along).magnitude() < 0.01f);
      at = end;
      pieceRotation = child->localRotation();
      pieceCentre = centre;
      ++pieces;
      continue;
    }
    const GameObject* object = child->gameObject();
    if (object->CompareTag("Wall")) {
      ++walls;
      wallsAlong = wallsAlong && Quaternion::Angle(child->localRotation(), pieceRotation) < 0.01f;
      // Signed distance from the centre line, negative on the left. A wall counts for a side only
      // when it stands further out than kRoadHalfWidth, so two walls on the same side do not pass.
      const float side = Vector3::Dot(child->localPosition() - pieceCentre, pieceRotation * Vector3::right());
      left = left || side < -layout::kRoadHalfWidth;
      right = right || side > layout::kRoadHalfWidth;
    }
    if (object->CompareTag("EdgeCollider")) ++edges;
    if (object->CompareTag("Accelerate")) {
      ++boosts;
      // A boosted vehicle is the fastest there is: the depth rule counts the boost.
      check.That(Deep(*object), name + ": a boost volume is thinner than a step at top speed");
    }
    if (object->CompareTag("TileEnd")) {
      ++tileEnds;
      check.That(Deep(*object), name + ": the tile end volume is thinner than a step at top speed");
    }
  }
  // Without pieces `chained` and `wallsAlong` keep their initial true, so the count has to be
  // checked by itself.
  check.That(pieces > 0, name + ": no road pieces");
  check.That(chained, name + ": its road pieces do not run end to end from the tile's entry");
  check.That((at - exitMarker->localPosition()).magnitude() < 0.01f, name + ": the exit marker is not where its road ends");
  check.That(anchored, name + ": the obstacle anchor is not on the centre line");
  check.That(walls >= 2 && left && right, name + ": no walls on both sides");
  check.That(wallsAlong, name + ": a wall does not face the way of travel");
  check.That(edges >= 2, name + ": no edge volumes");
  check.That(tileEnds == 1, name + ": not one tile end volume");
  // The exact comparison works because the straight shape's turn is the literal 0, not a computed
  // angle.
  if (turn == 0.0f) check.That(boosts > 0, name + ": no volume tagged \"Accelerate\"");
}

}  // namespace

void CheckTileTemplate(const GameObject& tile, SceneCheck& check, const TileVariants& variants) {
  check.That(tile.name() == "TurnBackGround1", "tile template: named \"" + tile.name() + "\", not \"TurnBackGround1\"");
  check.That(!tile.activeSelf(), "tile template: active, so its copies would wake in the pool");
  const TurnTileScript* script = tile.GetComponent<TurnTileScript>();
  // The roots read below belong to the script, so the check ends here without one.
  if (!check.That(script != nullptr, "tile template: no TurnTileScript")) return;
  check.That(tile.transform()->childCount() > 0, "tile template: no exit point at child 0");

  const GameObject* shapes = script->backgroundsRoot.get();
  // The number of shapes must match exactly, where the obstacle and finish counts below are
  // minimums.
  if (check.That(shapes && shapes->transform()->childCount() == variants.shapes,
                 "tile template: not " + std::to_string(variants.shapes) + " shapes")) {
    const float a = static_cast<float>(script->turnAngle);
    // Headings expected of the shapes in child order: straight, one turn to either side, then two
    // turns to either side. With a turnAngle of 90 these are 0, 90, -90, 180 and -180. The list
    // repeats after five, so the shape at index 6 is expected to head 90 again.
    const float turns[] = {0.0f, a, -a, 2.0f * a, -2.0f * a};
    for (int i = 0; i < variants.shapes; ++i) {
      CheckShape(*shapes->transform()->GetChild(i)->gameObject(), turns[i % 5], check);
    }
  }

  const GameObject* statics = script->staticObstaclesRoot.get();
  if (check.That(statics && statics->transform()->childCount() >= variants.staticObstacles,
                 "tile template: fewer than " + std::to_string(variants.staticObstacles) + " static obstacles")) {
    // Obstacles beyond the required count are held to the same rules.
    for (const Transform* child : statics->transform()->children()) {
      const GameObject& o = *child->gameObject();
      check.That(o.CompareTag("Obstacle") && !Volumes(o).empty(), "static obstacle " + o.name() + ": no volume tagged \"Obstacle\"");
      check.That(Deep(o), "static obstacle " + o.name() + ": thinner than a step at top speed");
    }
  }
  const GameObject* moving = script->dynamicObstaclesRoot.get();
  if (check.That(moving && moving->transform()->childCount() >= variants.movingObstacles,
                 "tile template: fewer than " + std::to_string(variants.movingObstacles) + " moving obstacles")) {
    for (const Transform* child : moving->transform()->children()) {
      const GameObject& o = *child->gameObject();
      // Traffic crossing the road has a contract of its own.
      if (!o.GetComponentsInChildren<CarSpeedSpawner>(true).empty()) continue;
      // The component, the body and the tag must sit on the obstacle's own object: GetComponent
      // does not look into children, unlike the spawner search above.
      check.That(o.GetComponent<NewDynamicObstacle>() != nullptr, "moving obstacle " + o.name() + ": no NewDynamicObstacle");
      check.That(o.GetComponent<Rigidbody>() != nullptr, "moving obstacle " + o.name() + ": no body");
      check.That(o.CompareTag("Obstacle") && !Volumes(o).empty(), "moving obstacle " + o.name() + ": no volume tagged \"Obstacle\"");
      check.That(Deep(o), "moving obstacle " + o.name() + ": thinner than a step at top speed");
    }
  }

  const GameObject* finish = script->finishObject.get();
  // `finishParts` may be 0: the finish object must still exist, but child 0 is then not read.
  if (check.That(finish && finish->transform()->childCount() >= variants.finishParts,
                 "tile template: the finish has fewer than " + std::to_string(variants.finishParts) + " parts") &&
      variants.finishParts > 0) {
    const GameObject& line = *finish->transform()->GetChild(0)->gameObject();
    check.That(line.CompareTag("Finish Line") && !Volumes(line).empty(),
               "tile template: no volume tagged \"Finish Line\" at finish / 0");
    check.That(Deep(line), "tile template: the finish line is thinner than a step at top speed");
  }

  // The push trigger and the tile start, as direct children of the tile.
  const GameObject* push = nullptr;
  const GameObject* start = nullptr;
  // Deeper descendants are not searched. If several children match, the last one is kept.
  for (const Transform* child : tile.transform()->children()) {
    const GameObject* object = child->gameObject();
    if (object->GetComponent<PushTileActivator>()) push = object;
    if (object->CompareTag("TileStart")) start = object;
  }
  if (check.That(push && !Volumes(*push).empty(), "tile template: no push trigger with a PushTileActivator as a direct child")) {
    check.That(Deep(*push), "tile template: the push trigger is thinner than a step at top speed");
  }
  if (check.That(start && !Volumes(*start).empty(), "tile template: no volume tagged \"TileStart\"")) {
    check.That(Deep(*start), "tile template: the tile start volume is thinner than a step at top speed");
    if (push) {
      // The far end of the start volume against the near end of the push trigger, in the tile's
      // own z. A start at z 2 and a push at z 6, both 2 deep, give 3 < 5 and pass; volumes that
      // merely touch fail.
      const float startEnd = start->transform()->localPosition().z + Volumes(*start).front()->size.z * 0.5f;
      const float pushBegin = push->transform()->localPosition().z - Volumes(*push).front()->size.z * 0.5f;
      check.That(startEnd < pushBegin, "tile template: the tile start volume is not entered before the push trigger");
    }
  }
}

void CheckTurnRoad(const TurnTileController* road, const GameObject* root, SceneCheck& check,
                   const TileVariants& variants) {
  if (!check.That(road != nullptr, "road: no TurnTileController")) return;
  bool underRoot = false;
  // Climbs from the controller's own transform to the top, so a controller sitting on the root
  // itself passes. A null root never matches.
  for (const Transform* t = road->transform(); t; t = t->parent()) underRoot |= root && t->gameObject() == root;
  check.That(underRoot, "road: the controller is not under the gameplay root");
  check.That(road->poolSize >= road->initialTileCount, "road: poolSize below initialTileCount");
  check.That(road->startTile && road->startTile->transform()->childCount() > 0, "road: no start tile with a child 0");
  // Later templates in the list are not checked. An empty list becomes null and fails the next
  // check instead of being indexed.
  const GameObject* tile = road->tileTemplates.empty() ? nullptr : road->tileTemplates[0].get();
  if (check.That(tile != nullptr, "road: no tile template at tileTemplates[0]")) CheckTileTemplate(*tile, check, variants);
}

}  // namespace engine
