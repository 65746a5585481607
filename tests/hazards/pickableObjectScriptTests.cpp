/*
 * Places gems on a tile and checks how they are collected and how they move until then. GemScene
 * leaves the load open: gems and drivers are added first, then the test ends the load and steps. A
 * driver tagged Player that enters the gem's trigger raises the manager's count and starts a short
 * rise and shrink, after which the visual stays hidden, even through the tile's switching off and
 * on. Before that the visual bobs by time and spins by frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/CasualGameManager.h"
#include "hazards/pickableObjectScript.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;

// One physics step per frame.
constexpr float kStep = 0.02f;

// Gems on a tile and a body to drive through them, tagged as asked.
struct GemScene {
  GemScene() {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
    tile = world.CreateObject("Tile");
    auto* body = tile->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetIsKinematic(true);
  }

  // The script is added last, when the visual child it works on already exists. It moves that
  // child while the trigger stays on the parent, so the bobbing does not shift the volume.
  pickableObjectScript* AddGem(Vector3 at, Vector3 visualAt = {0.0f, 1.0f, 0.0f}) {
    GameObject* gem = world.CreateObject("Gem", tile);
    gem->transform()->SetLocalPosition(at);
    auto* volume = gem->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3(2.0f, 2.0f, 3.0f);
    GameObject* visual = world.CreateObject("Visual", gem);
    visual->transform()->SetLocalPosition(visualAt);
    return gem->AddComponent<pickableObjectScript>();
  }

  GameObject* AddDriver(const std::string& tag) {
    GameObject* driver = world.CreateObject(tag == "Player" ? "Player" : "Other");
    driver->SetTag(tag);
    driver->transform()->SetPosition({0.0f, 0.0f, -50.0f});
    auto* body = driver->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetIsKinematic(true);
    driver->AddComponent<BoxCollider>()->size = Vector3(1.2f, 1.2f, 2.4f);
    return driver;
  }

  void Step(float dt = kStep, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  // Puts the driver there and runs the frames that let the physics see it.
  void DriveTo(GameObject* driver, Vector3 at) {
    driver->transform()->SetPosition(at);
    Step(kStep, 2);
  }

  World world;
  CasualGameManager* manager = nullptr;
  GameObject* tile = nullptr;
};

TEST(Gem, CountsOnceForThePlayerOnlyRisesShrinksAndStaysHiddenThroughItsTilesReuse) {
  GemScene scene;
  pickableObjectScript* gem = scene.AddGem({0.0f, 0.0f, 10.0f});
  GameObject* other = scene.AddDriver("Untagged");
  GameObject* player = scene.AddDriver("Player");
  scene.world.EndLoad();
  scene.Step();
  GameObject* visual = gem->visualObject.get();
  ASSERT_NE(visual, nullptr);
  EXPECT_TRUE(visual->activeSelf());

  scene.DriveTo(other, {0.0f, 0.0f, 10.0f});
  EXPECT_FALSE(gem->collected) << "only the vehicle collects";
  EXPECT_EQ(scene.manager->gems, 0);

  scene.DriveTo(player, {0.0f, 0.0f, 10.0f});
  EXPECT_TRUE(gem->collected);
  EXPECT_EQ(scene.manager->gems, 1);
  const float startY = gem->collectStartPosition.y;
  // At most 7 frames, 0.14 s, after the entry, so the 0.3 s collection is still going; the 10
  // frames further down bring it to about 0.34 s and past its end.
  scene.Step(kStep, 5);
  EXPECT_GT(gem->visual->localPosition().y, startY) << "it rises";
  EXPECT_LT(gem->visual->localScale().x, 1.0f) << "and shrinks";
  EXPECT_TRUE(visual->activeSelf());
  scene.Step(kStep, 10);
  EXPECT_FALSE(visual->activeSelf()) << "hidden after 0.3 s";
  EXPECT_EQ(gem->visual->localScale(), Vector3::one()) << "at its creation pose again";

  // Leaving and entering again, or the tile going and coming back, counts nothing more.
  scene.DriveTo(player, {0.0f, 0.0f, -50.0f});
  scene.DriveTo(player, {0.0f, 0.0f, 10.0f});
  scene.tile->SetActive(false);
  scene.tile->SetActive(true);
  scene.Step();
  scene.DriveTo(player, {0.0f, 0.0f, -50.0f});
  scene.DriveTo(player, {0.0f, 0.0f, 10.0f});
  EXPECT_FALSE(visual->activeSelf());
  EXPECT_EQ(scene.manager->gems, 1);
}

TEST(Gem, ATileSwitchedOffInTheMiddleOfTheCollectionShowsTheGemNoMore) {
  GemScene scene;
  pickableObjectScript* gem = scene.AddGem({0.0f, 0.0f, 10.0f});
  GameObject* player = scene.AddDriver("Player");
  scene.world.EndLoad();
  scene.Step();
  scene.DriveTo(player, {0.0f, 0.0f, 10.0f});
  ASSERT_EQ(scene.manager->gems, 1);
  // Two moves take four frames, 0.08 s, so the collection is still under way when the tile goes
  // off. The player is gone by then, so switching on cannot count as an entry.
  scene.DriveTo(player, {0.0f, 0.0f, -50.0f});
  scene.tile->SetActive(false);
  scene.tile->SetActive(true);
  scene.Step(kStep, 20);
  EXPECT_FALSE(gem->visualObject->activeSelf());
  EXPECT_EQ(gem->visual->localScale(), Vector3::one());
  scene.DriveTo(player, {0.0f, 0.0f, 10.0f});
  EXPECT_EQ(scene.manager->gems, 1);
}

TEST(Gem, BobsByTheFrameTimeAboutItsCentreAndSpinsAFixedAnglePerFrame) {
  const struct {
    const char* rule;
    float timeScale;
    int frames;  // of 0.2 s
    float height;
  } rows[] = {
      {"halfway up a sweep: the base height", 1.0f, 4, 0.5f},
      {"a full sweep of 1.6 s: the top", 1.0f, 8, 0.8f},
      {"two sweeps: the bottom", 1.0f, 16, 0.2f},
      {"the clock standing still: no bob, but the spin goes on", 0.0f, 4, 0.2f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    GemScene scene;
    // Off the gem's centre at creation: drawn over it from the first frame on.
    pickableObjectScript* gem = scene.AddGem({0.0f, 0.0f, 10.0f}, {1.0f, 0.5f, 2.0f});
    scene.world.EndLoad();
    scene.world.time().SetTimeScale(row.timeScale);
    const Quaternion before = gem->visual->localRotation();
    scene.Step(0.2f, row.frames);
    const Vector3 at = gem->visual->localPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
    // The sweep goes from 0.3 below the base height 0.5 to 0.3 above it in 1.6 s and starts at the
    // bottom: 4 frames of 0.2 s are half of it and give 0.5, 8 give 0.8, and 16 are there and
    // back, 0.2 again.
    EXPECT_NEAR(at.y, row.height, 1e-4f);
    EXPECT_GE(gem->rotationSpeed, 3.5f);
    EXPECT_LE(gem->rotationSpeed, 4.5f);
    const float turned = static_cast<float>(row.frames) * gem->rotationSpeed;
    // A fixed angle per frame, whatever the frame's length: 4 frames at 4 degrees make 16. Even 16
    // frames at 4.5 make 72, well below the 180 at which Angle starts to fold back.
    EXPECT_NEAR(Quaternion::Angle(before, gem->visual->localRotation()), turned, 1e-2f);
  }
}

TEST(Gem, ASpinSpeedChangedByTheSceneTurnsTheGemByTheNewAngleExactly) {
  GemScene scene;
  pickableObjectScript* gem = scene.AddGem({0.0f, 0.0f, 10.0f});
  scene.world.EndLoad();
  Transform& twin = *scene.world.CreateObject("Twin")->transform();
  twin.SetLocalRotation(gem->visual->localRotation());
  // The drawn speed for two frames, then changes and repeats.
  const float drawn = gem->rotationSpeed;
  // A repeat, a change of size, a change of sign and a return to the first speed: a turn kept from
  // an earlier speed would show in one of these.
  for (const float speed : {drawn, drawn, 4.0f, -7.5f, -7.5f, drawn}) {
    SCOPED_TRACE(speed);
    gem->rotationSpeed = speed;
    scene.Step();
    twin.Rotate(Vector3::up(), speed, Space::Self);
    const Quaternion got = gem->visual->localRotation();
    const Quaternion want = twin.localRotation();
    // Exact equality without tolerance, so the gem's turn has to round just as the twin's plain
    // Rotate does.
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
    EXPECT_EQ(got.w, want.w);
  }
}

}  // namespace
}  // namespace enginetest
