/*
 * Tests an obstacle that performs one action when the road brings it close enough. Each test adds
 * the obstacle to the scene's tile, sets its fields, wakes the scene, places the tile at a chosen
 * distance and steps frames by hand. The results are read from the local pose, from the activated
 * flag and, for the child kind, from the child's own active flag. Switching the object off resets
 * the action, so several tests switch it off and on to run it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hazards/DynamicObstacleScript.h"
#include "platform/core/Log.h"
#include "support/StraightHazardScene.h"

namespace enginetest {
namespace {

using namespace engine;
using Action = DynamicObstacleScript::ActionType;

// True when the points are less than the tolerance apart as a straight distance, not axis by axis.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) { return (a - b).magnitude() < tolerance; }

// Call it before Wake: the type is written after the component has been added, and further fields
// such as childIndex or duration are set by the tests on the returned script.
DynamicObstacleScript* AddObstacle(StraightHazardScene& scene, Action action, Vector3 localPosition = {},
                                   Quaternion localRotation = Quaternion::identity()) {
  GameObject* object = scene.world.CreateObject("Obstacle", scene.tile);
  object->SetTag("Obstacle");
  object->transform()->SetLocalPosition(localPosition);
  object->transform()->SetLocalRotation(localRotation);
  auto* obstacle = object->AddComponent<DynamicObstacleScript>();
  obstacle->obstacleType = action;
  return obstacle;
}

// The limit is worked out from the run speed: 2 + 75 = 77 and 45 + 75 = 120. The comparison is
// strict, so a position exactly on the limit does not act.
TEST(DynamicObstacleScript, ActsOnceItsWorldZIsBelowTheRunSpeedPlus75) {
  struct Row {
    const char* rule;
    float runSpeed;
    float z;
    bool acts;
  };
  const Row rows[] = {
      {"at the start-up speed of 2, not at 77", 2.0f, 77.0f, false},
      {"at the start-up speed of 2, just below 77", 2.0f, 76.99f, true},
      {"at 45, not at exactly 120", 45.0f, 120.0f, false},
      {"at 45, below 120", 45.0f, 119.9f, true},
      {"a stopped road still wakes it below 75", 0.0f, 74.0f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightHazardScene scene;
    DynamicObstacleScript* obstacle = AddObstacle(scene, Action::MovingUp);
    scene.Wake();
    scene.road->runSpeed = row.runSpeed;
    scene.TileAt(row.z);
    scene.Step(0.1f);
    EXPECT_EQ(obstacle->activated, row.acts);
    // The test runs every frame with the speed of that frame.
    if (!row.acts) {
      // Raising the speed by 1 lifts the limit from 77 to 78, or from 120 to 121. The obstacle
      // that stood exactly on the old limit now acts without the tile being placed nearer.
      scene.road->runSpeed += 1.0f;
      scene.Step(0.1f);
      EXPECT_TRUE(obstacle->activated);
    }
  }
}

TEST(DynamicObstacleScript, EachKindMovesItsWayAndStopsJustShortOfTheFullAction) {
  // The obstacle stands turned 30 degrees on its tile, so its own axes differ from its parent's.
  const Quaternion turned = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  const Vector3 place{1.0f, 2.0f, 3.0f};
  struct Row {
    const char* rule;
    Action action;
    // Frames of a quarter second over a one-second move: it rests at 0.75 of the way.
    Vector3 finalLocal;
  };
  // An offset of 3 is 0.75 of a full move of 4 units. The last frame, which would complete the
  // move, ends it without placing the obstacle at the full distance.
  const Row rows[] = {
      {"MovingLeft along the parent's -x", Action::MovingLeft, place + Vector3(-3.0f, 0.0f, 0.0f)},
      {"MovingRight along the parent's +x", Action::MovingRight, place + Vector3(3.0f, 0.0f, 0.0f)},
      {"MovingUp along the parent's y", Action::MovingUp, place + Vector3(0.0f, 3.0f, 0.0f)},
      {"MovingDown along the parent's -y", Action::MovingDown, place + Vector3(0.0f, -3.0f, 0.0f)},
      {"Static stays", Action::Static, place},
      {"OpeningLeft acts like Static", Action::OpeningLeft, place},
      {"OpeningRight acts like Static", Action::OpeningRight, place},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightHazardScene scene;
    DynamicObstacleScript* obstacle = AddObstacle(scene, row.action, place, turned);
    scene.Wake();
    scene.TileAt(0.0f);
    // Eight frames of 0.25 s are two seconds, twice the length of the move, so the pose read below
    // is the one at rest.
    scene.Step(0.25f, 8);
    EXPECT_TRUE(obstacle->activated);
    EXPECT_TRUE(Near(obstacle->transform()->localPosition(), row.finalLocal)) << row.rule;
    EXPECT_LT(Quaternion::Angle(obstacle->transform()->localRotation(), turned), 0.01f);
  }

  struct Turn {
    const char* rule;
    Action action;
    float headingChange;  // degrees about the world vertical
    float tipX;           // sign of the world up's x once tipped
  };
  const Turn turns[] = {
      {"RotatingLeft turns the heading by about -90", Action::RotatingLeft, -90.0f, 0.0f},
      {"RotatingRight turns the heading by about +90", Action::RotatingRight, 90.0f, 0.0f},
      {"DropingLeft tips it toward -x", Action::DropingLeft, 0.0f, -1.0f},
      {"DropingRight tips it toward +x", Action::DropingRight, 0.0f, 1.0f},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.rule);
    StraightHazardScene scene;
    DynamicObstacleScript* obstacle = AddObstacle(scene, turn.action, place);
    scene.Wake();
    scene.TileAt(0.0f);
    scene.Step(0.25f, 8);
    const Transform& t = *obstacle->transform();
    const Vector3 forward = t.forward();
    // atan2 of x over z gives 0 degrees when facing +z and 90 when facing +x, and the factor
    // converts radians to degrees.
    const float heading = std::atan2(forward.x, forward.z) * 57.29578f;
    const Vector3 up = t.up();
    // tipX is 0 for the kinds that turn the heading and -1 or 1 for those that tip over, so it
    // also picks the checks. A 0.25 s frame is worth 22.5 of the 90 degrees, which puts the
    // heading between 67.5 and 89.9.
    if (turn.tipX == 0.0f) {
      // Short of the full quarter turn by less than one step's worth, never past it.
      EXPECT_GT(std::fabs(heading), 90.0f - 22.5f);
      EXPECT_LT(std::fabs(heading), 89.9f);
      EXPECT_EQ(heading > 0.0f, turn.headingChange > 0.0f);
      EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    } else {
      // Multiplying by tipX lets one pair of limits serve both sides. The up vector's x is the
      // sine of the tilt, so 0.9 to 0.9999 means tipped by about 64 to 89 degrees.
      EXPECT_GT(up.x * turn.tipX, 0.9f);
      EXPECT_LT(up.x * turn.tipX, 0.9999f);
      EXPECT_NEAR(heading, 0.0f, 1e-2f);
    }
    // Turning and tipping both leave the obstacle's position untouched.
    EXPECT_TRUE(Near(t.localPosition(), place));
  }
}

TEST(DynamicObstacleScript, ActsOncePerEnableAndIsBackAtItsStartPoseWhenSwitchedOff) {
  StraightHazardScene scene;
  DynamicObstacleScript* obstacle = AddObstacle(scene, Action::MovingRight, {2.0f, 0.0f, 0.0f});
  scene.Wake();
  scene.TileAt(10.0f);
  scene.Step(0.25f, 8);
  const Vector3 rested = obstacle->transform()->localPosition();
  EXPECT_TRUE(Near(rested, {5.0f, 0.0f, 0.0f}));
  // However long it stays in range, it does not act again.
  scene.Step(0.25f, 8);
  EXPECT_TRUE(Near(obstacle->transform()->localPosition(), rested));

  // Switched off half way through a move: back at the start, the move ended.
  obstacle->gameObject()->SetActive(false);
  // Clearing the flag on switching off is what lets the next enable act again.
  EXPECT_FALSE(obstacle->activated);
  EXPECT_TRUE(Near(obstacle->transform()->localPosition(), {2.0f, 0.0f, 0.0f}));
  obstacle->gameObject()->SetActive(true);
  // Two frames of 0.25 s leave the one-second move unfinished. The four frames stepped while the
  // object is off would be enough to finish it, so a move that kept running would shift the
  // obstacle from its start.
  scene.Step(0.25f, 2);
  obstacle->gameObject()->SetActive(false);
  scene.Step(0.25f, 4);
  EXPECT_TRUE(Near(obstacle->transform()->localPosition(), {2.0f, 0.0f, 0.0f}));
  obstacle->gameObject()->SetActive(true);
  // The interrupted move leaves no trace: the next full run starts from 2 and rests at 5 again,
  // not at a point further on.
  scene.Step(0.25f, 8);
  EXPECT_TRUE(Near(obstacle->transform()->localPosition(), rested));
}

TEST(DynamicObstacleScript, EnableChildShowsItsChildInRangeAndHidesItWhenSwitchedOff) {
  StraightHazardScene scene;
  DynamicObstacleScript* obstacle = AddObstacle(scene, Action::EnableChild);
  // Base takes index 0, so childIndex 1 must pick Bar. A script that simply used the first child
  // would fail here.
  scene.world.CreateObject("Base", obstacle->gameObject());
  GameObject* bar = scene.world.CreateObject("Bar", obstacle->gameObject());
  bar->SetActive(false);
  obstacle->childIndex = 1;
  scene.Wake();
  EXPECT_EQ(obstacle->childObject.get(), bar);
  scene.Step(0.1f);
  EXPECT_FALSE(bar->activeSelf());
  scene.TileAt(50.0f);
  scene.Step(0.1f);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(obstacle->childShown);
  obstacle->gameObject()->SetActive(false);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(obstacle->childShown);

  // A child the scene left visible is not hidden at enable, nor when switched off.
  bar->SetActive(true);
  // At 1000 the obstacle is out of range, so the script never shows the child itself. Only a child
  // that the script has shown is hidden again on switching off.
  scene.TileAt(1000.0f);
  obstacle->gameObject()->SetActive(true);
  EXPECT_TRUE(bar->activeSelf());
  obstacle->gameObject()->SetActive(false);
  EXPECT_TRUE(bar->activeSelf());
}

TEST(DynamicObstacleScript, EnableChildWithoutAValidChildOnlySetsItsFlag) {
  struct Row {
    const char* rule;
    int childIndex;
    const char* logged;
  };
  const Row rows[] = {
      {"no index", -1, "has no childIndex"},
      {"past the children", 3, "has no child 3"},
      {"below -1", -4, "has no child -4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    StraightHazardScene scene;
    DynamicObstacleScript* obstacle = AddObstacle(scene, Action::EnableChild);
    // The single child sits at index 0, outside each index tried, and starts hidden so that
    // showing it by mistake would be noticed.
    scene.world.CreateObject("Only", obstacle->gameObject())->SetActive(false);
    obstacle->childIndex = row.childIndex;
    scene.Wake();
    EXPECT_EQ(log.Count(row.logged), 1u);
    scene.TileAt(0.0f);
    scene.Step(0.1f);
    EXPECT_TRUE(obstacle->activated);
    EXPECT_FALSE(obstacle->childShown);
    EXPECT_FALSE(obstacle->transform()->GetChild(0)->gameObject()->activeSelf());
    obstacle->gameObject()->SetActive(false);
  }
}

// Progress taken as time over duration would be 0 / 0 with the clock held and 0.1 / 0 with it
// running. In both cases the action must end with the obstacle at its start pose.
TEST(DynamicObstacleScript, AZeroDurationEndsTheActionInsteadOfProducingNaN) {
  struct Row {
    const char* rule;
    Action action;
    float frameTime;
  };
  const Row rows[] = {
      {"a turn while an advertisement holds the clock", Action::RotatingLeft, 0.0f},
      {"a move while an advertisement holds the clock", Action::MovingUp, 0.0f},
      {"a move with the clock running", Action::MovingDown, 0.1f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    StraightHazardScene scene;
    DynamicObstacleScript* obstacle = AddObstacle(scene, row.action, {1.0f, 0.0f, 0.0f});
    obstacle->duration = 0.0f;
    scene.Wake();
    scene.TileAt(0.0f);
    scene.Step(row.frameTime, 5);
    const Transform& t = *obstacle->transform();
    const Quaternion q = t.localRotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_TRUE(Near(t.localPosition(), {1.0f, 0.0f, 0.0f}));
    EXPECT_LT(Quaternion::Angle(q, Quaternion::identity()), 1e-3f);
  }
}

}  // namespace
}  // namespace enginetest
