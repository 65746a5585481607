/*
 * Moves a tagged body through trigger boxes and watches the controller's shared speedZoneCounter:
 * an accelerate zone adds one while the player is inside, a brake zone takes one away, and leaving
 * undoes either. Zones are made before the scene wakes, bodies after the run starts, and a physics
 * step follows each placement so that the contacts are found.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/StraightRoadScene.h"
#include "track/SpeedControlScript.h"

namespace enginetest {
namespace {

using namespace engine;

// One physics step per frame.
constexpr float kStep = 0.02f;

// The box is 4 wide and centred on x, so it spans x - 2 to x + 2. The tag becomes part of the
// object's name, which is how the tag "Zone" gives the "ZoneZone" in the log line.
GameObject* Zone(StraightRoadScene& scene, const std::string& tag, float x) {
  GameObject* zone = scene.world.CreateObject("Zone" + tag);
  zone->SetTag(tag);
  zone->transform()->SetPosition({x, 0.0f, 0.0f});
  auto* volume = zone->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {4.0f, 2.0f, 4.0f};
  zone->AddComponent<SpeedControlScript>();
  return zone;
}

// A body with one trigger box, as the straight vehicle carries them.
GameObject* Mover(StraightRoadScene& scene, const std::string& tag, float x) {
  // A child of the gameplay root, unlike the zones: switching that root off hides the body and
  // leaves the zones active.
  GameObject* mover = scene.world.CreateObject(tag == "Player" ? "Player" : "Passer", scene.gameplayRoot);
  mover->SetTag(tag);
  mover->transform()->SetPosition({x, 0.0f, 0.0f});
  auto* body = mover->AddComponent<Rigidbody>();
  // Falling would carry the body out of the zones, which are only 2 high.
  body->useGravity = false;
  mover->AddComponent<BoxCollider>()->isTrigger = true;
  return mover;
}

void MoveTo(StraightRoadScene& scene, GameObject* object, float x) {
  object->transform()->SetPosition({x, 0.0f, 0.0f});
  scene.Step(kStep);
}

TEST(SpeedControlScript, OverlappingZonesCountTheVehicleInAndOut) {
  StraightRoadScene scene;
  Zone(scene, "Accelerate", 0.0f);  // spans x -2..2
  Zone(scene, "Accelerate", 3.0f);  // spans x 1..5
  Zone(scene, "Brake", 20.0f);
  scene.Wake();
  scene.StartRun();
  int& counter = scene.controller->speedZoneCounter;
  GameObject* vehicle = Mover(scene, "Player", 1.5f);
  scene.Step(kStep);
  EXPECT_EQ(counter, 2);
  MoveTo(scene, vehicle, 4.0f);
  EXPECT_EQ(counter, 1);
  MoveTo(scene, vehicle, 10.0f);
  EXPECT_EQ(counter, 0);
  MoveTo(scene, vehicle, 20.0f);
  EXPECT_EQ(counter, -1);
  MoveTo(scene, vehicle, 30.0f);
  EXPECT_EQ(counter, 0);

  // Hidden inside both zones (the gameplay root switched off), it leaves both.
  MoveTo(scene, vehicle, 1.5f);
  EXPECT_EQ(counter, 2);
  // The counter has to drop at once, before another step; the steps after it show that no exit is
  // counted twice.
  scene.gameplayRoot->SetActive(false);
  EXPECT_EQ(counter, 0);
  scene.Step(kStep, 3);
  EXPECT_EQ(counter, 0);
}

TEST(SpeedControlScript, OnlyThePlayerCountsAndAnUnknownTagCountsAsABrakeAfterOneLogLine) {
  LogCapture log;
  StraightRoadScene scene;
  Zone(scene, "Zone", 0.0f);
  scene.Wake();
  // Logged on waking, before anything has entered the zone.
  EXPECT_EQ(log.Count("Wrong SpeedChange Tag in ZoneZone"), 1u);
  scene.StartRun();
  int& counter = scene.controller->speedZoneCounter;
  GameObject* passer = Mover(scene, "Untagged", 0.0f);
  scene.Step(kStep);
  EXPECT_EQ(counter, 0);
  passer->SetActive(false);
  Mover(scene, "Player", 0.0f);
  scene.Step(kStep);
  EXPECT_EQ(counter, -1);
  EXPECT_EQ(log.Count("Wrong SpeedChange Tag"), 1u);
}

}  // namespace
}  // namespace enginetest
