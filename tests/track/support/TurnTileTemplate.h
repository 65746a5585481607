#pragma once

#include <string>

#include "hazards/NewDynamicObstacle.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "track/TurnTileScript.h"

namespace enginetest {

// How many variants the tile template carries; the defaults are the game's minimum
// (five shapes, three static and five moving obstacles, a finish line with four parts).
struct TurnTileTemplateOptions {
  int shapes = 5;
  int staticObstacles = 3;
  int movingObstacles = 5;
  int finishParts = 4;
  // Length of every shape, start to exit marker.
  float tileLength = 10.0f;
  int turnAngle = 45;
};

// The turning road's tile template "TurnBackGround1", built in code in the layout the
// tile behaviour relies on. Its children, in order:
//   0 "Exit"            the exit point
//   1 "Shapes"          backgroundsRoot: "Shape0".."Shape4" (straight, +a, -a, +2a, -2a),
//                       each with "End" (exit marker, heading at its end) and "Anchor"
//   2 "StaticObstacles" staticObstaclesRoot: "Static0".., trigger boxes tagged "Obstacle"
//   3 "MovingObstacles" dynamicObstaclesRoot: "Moving0".., each a NewDynamicObstacle on a
//                       kinematic body with a solid box tagged "Obstacle"; kinds in order
//                       MovingRight, MovingLeft, ConstantMovement, ConstantRotation, PoppingUp
//   4 "Finish"          finishObject: 0 "FinishLine" (trigger tagged "Finish Line"), 1, 2,
//                       3 "HiddenPart"
//   5 "PushTrigger"     trigger box with the PushTileActivator
//   6 "TileStart", 7 "TileEnd"  trigger boxes tagged for the vehicle
// The template is inactive, so its copies wake only when the road shows them; shapes,
// obstacle groups and their children start hidden.
engine::GameObject* BuildTurnTileTemplate(engine::World& world, const TurnTileTemplateOptions& options = {});

// The fixed first link of the chain: child 0 "Exit" at the given distance ahead.
engine::GameObject* BuildTurnStartTile(engine::World& world, float length = 10.0f);

// The motion kind of moving variant i in the template above.
engine::NewDynamicObstacle::MotionType TemplateMotion(int index);

}  // namespace enginetest
