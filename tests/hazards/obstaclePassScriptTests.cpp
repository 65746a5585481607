/*
 * Drives a player and an untagged body in and out of a trigger volume and checks that the pass
 * counter goes to 1 when the player enters and back to 0 when the player leaves or the marker is
 * switched off.
 */
#include <gtest/gtest.h>

#include "game/CasualGameManager.h"
#include "hazards/obstaclePassScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kStep = 0.02f;

TEST(obstaclePassScript, ReportsTheVehicleOncePerEntry) {
  World world;
  world.BeginLoad();
  world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
  GameObject* marker = world.CreateObject("PassMarker");
  auto* volume = marker->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = Vector3(10.0f, 2.0f, 3.0f);
  auto* pass = marker->AddComponent<obstaclePassScript>();
  GameObject* drivers[2] = {};
  for (int i = 0; i < 2; ++i) {
    drivers[i] = world.CreateObject(i == 0 ? "Player" : "Other");
    drivers[i]->SetTag(i == 0 ? "Player" : "Untagged");
    drivers[i]->transform()->SetPosition({0.0f, 0.0f, -40.0f - 10.0f * static_cast<float>(i)});
    drivers[i]->AddComponent<Rigidbody>()->SetIsKinematic(true);
    drivers[i]->AddComponent<BoxCollider>();
  }
  world.EndLoad();
  auto driveTo = [&](GameObject* driver, float z) {
    driver->transform()->SetPosition({0.0f, 0.0f, z});
    // Physics notices a move during a step, so the driver is placed first and two frames follow
    // before the counter is read.
    for (int i = 0; i < 2; ++i) world.Step(kStep);
  };

  driveTo(drivers[1], 0.0f);
  EXPECT_EQ(pass->triggered, 0) << "only the vehicle counts";
  driveTo(drivers[0], 0.0f);
  EXPECT_EQ(pass->triggered, 1);
  driveTo(drivers[1], -40.0f);
  EXPECT_EQ(pass->triggered, 1) << "another object leaving changes nothing";
  driveTo(drivers[0], -40.0f);
  EXPECT_EQ(pass->triggered, 0) << "reported again at the next entry";
  driveTo(drivers[0], 0.0f);
  EXPECT_EQ(pass->triggered, 1);
  marker->SetActive(false);
  marker->SetActive(true);
  // The player still stands in the volume and no frame runs here, so the 0 comes from the
  // switching itself, not from the player driving off.
  EXPECT_EQ(pass->triggered, 0);
}

}  // namespace
}  // namespace enginetest
