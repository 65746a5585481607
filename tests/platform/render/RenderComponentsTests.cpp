/*
 * Checks how three render components answer calls they cannot honour, such as an index out of
 * range or Play on a hidden object: the state stays as it was. Each test builds its own world, and
 * LogCapture is opened just before the bad calls so that the counted lines come from them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/world/World.h"

namespace engine {
namespace {

TEST(SkinnedMeshRenderer, WeightsOutsideTheMeshsBlendShapesAreIgnoredWithOneLogLine) {
  World world;
  auto* skin = world.CreateObject("Blob")->AddComponent<SkinnedMeshRenderer>();
  auto mesh = std::make_shared<Mesh>();
  mesh->blendShapeCount = 2;
  skin->sharedMesh = mesh;

  skin->SetBlendShapeWeight(1, 102.0f);  // not clamped: the motion overshoots by a step
  skin->SetBlendShapeWeight(0, -1.0f);
  EXPECT_EQ(skin->GetBlendShapeWeight(1), 102.0f);
  EXPECT_EQ(skin->GetBlendShapeWeight(0), -1.0f);

  LogCapture log;
  // Six bad writes, and the read of index 2 after them, leave one line in all: the one for index
  // 2, which came first.
  for (int frame = 0; frame < 3; ++frame) {
    skin->SetBlendShapeWeight(2, 50.0f);
    skin->SetBlendShapeWeight(-1, 50.0f);
  }
  EXPECT_EQ(skin->GetBlendShapeWeight(2), 0.0f);
  EXPECT_EQ(skin->GetBlendShapeWeight(1), 102.0f);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("blend shape 2 out of range"));

  // Weight 0 was -1 until now; without a mesh the same index reads as 0.
  skin->sharedMesh = nullptr;
  EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
}

TEST(LineRenderer, StartsWithTwoPointsAndIgnoresIndicesOutsideThem) {
  World world;
  auto* line = world.CreateObject("Laser")->AddComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  line->SetPosition(0, {1, 2, 3});
  line->SetPosition(1, {4, 5, 6});

  LogCapture log;
  // Valid indices are 0 and 1, so 2 is the first past the end. The write must neither add a point
  // nor land on an existing one.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(log.Count("index 2 out of range"), 1u);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));
}

TEST(ParticleSystem, PlaysUntilStoppedOrSwitchedOffAndNotWhileInactive) {
  World world;
  GameObject* thruster = world.CreateObject("Thruster");
  auto* particles = thruster->AddComponent<ParticleSystem>();
  particles->Play();
  // A second Play keeps it playing; it is no toggle.
  particles->Play();
  EXPECT_TRUE(particles->isPlaying());
  world.Step(0.02f);
  EXPECT_TRUE(particles->isPlaying());

  thruster->SetActive(false);
  EXPECT_FALSE(particles->isPlaying());
  // Hiding has already ended playback, and Play cannot start it while the object is hidden.
  particles->Play();
  EXPECT_FALSE(particles->isPlaying());

  thruster->SetActive(true);
  particles->Play();
  particles->Stop();
  EXPECT_FALSE(particles->isPlaying());
}

}  // namespace
}  // namespace engine
