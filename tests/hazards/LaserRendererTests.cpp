/*
 * Builds a world with two end points and a beam object, lets the load finish, and checks that the
 * beam's line is 0.2 wide and that its two points copy the ends' positions once per frame.
 */
#include <gtest/gtest.h>

#include "hazards/LaserRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(LaserRenderer, DrawsALine02WideBetweenItsEndsAndFollowsThemFromTheNextFrame) {
  World world;
  world.BeginLoad();
  GameObject* from = world.CreateObject("From");
  GameObject* to = world.CreateObject("To");
  from->transform()->SetPosition({-2.0f, 1.0f, 5.0f});
  to->transform()->SetPosition({3.0f, 1.0f, 5.0f});
  GameObject* laser = world.CreateObject("Laser");
  auto* line = laser->AddComponent<LineRenderer>();
  auto* beam = laser->AddComponent<LaserRenderer>();
  beam->startPoint = from->transform();
  beam->endPoint = to->transform();
  world.EndLoad();
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.2f);
  EXPECT_EQ(line->GetPosition(0), Vector3(-2.0f, 1.0f, 5.0f));
  EXPECT_EQ(line->GetPosition(1), Vector3(3.0f, 1.0f, 5.0f));

  to->transform()->SetPosition({3.0f, 4.0f, 9.0f});
  // Moving an end does not reach the line by itself: until the next Step it still holds the
  // position copied before, here z 5 and not 9.
  EXPECT_EQ(line->GetPosition(1), Vector3(3.0f, 1.0f, 5.0f));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(line->GetPosition(1), Vector3(3.0f, 4.0f, 9.0f));
}

}  // namespace
}  // namespace enginetest
