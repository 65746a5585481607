/*
 * Tests a piece of explosion debris: how it is thrown when its holder is enabled, what is reset
 * when the holder goes off, and when an entry into a volume makes a sound. Each test builds its
 * own scene with the holder off and starts the action by enabling it. Entries are reported by
 * calling OnTriggerEnter directly, so their timing depends only on the frames stepped. Random
 * results are checked by range or by reading the generator ahead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/CasualGameManager.h"
#include "hazards/ExplosionDebrisControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {
namespace {

using namespace engine;

constexpr float kFrame = 0.1f;

// A piece of debris under a hidden holder, as a hazard holds it until it explodes.
struct DebrisScene {
  explicit DebrisScene(int clips = 2) {
    world.BeginLoad();
    manager = world.CreateObject("GameManager")->AddComponent<CasualGameManager>();
    for (int i = 0; i < clips; ++i) {
      manager->explosionClips.push_back(std::make_shared<AudioClip>("Explosion" + std::to_string(i), 1.05f));
    }
    holder = world.CreateObject("Hazard");
    // The holder is off before the piece is added, so ending the load does not throw the debris.
    // By the first enable the factors, the body and the sound source are all in place.
    holder->SetActive(false);
    GameObject* piece = world.CreateObject("Debris", holder);
    piece->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    body = piece->AddComponent<Rigidbody>();
    // Without gravity the throw alone sets the velocity, so the tests can compare it exactly.
    body->useGravity = false;
    piece->AddComponent<BoxCollider>();
    source = piece->AddComponent<AudioSource>();
    source->playOnAwake = false;
    debris = piece->AddComponent<ExplosionDebrisControl>();
    debris->sizeFactor = 0.4f;
    debris->forceFactor = 2.0f;
    world.EndLoad();
    trigger = world.CreateObject("Volume")->AddComponent<BoxCollider>();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  World world;
  CasualGameManager* manager = nullptr;
  GameObject* holder = nullptr;
  Rigidbody* body = nullptr;
  AudioSource* source = nullptr;
  ExplosionDebrisControl* debris = nullptr;
  BoxCollider* trigger = nullptr;
};

TEST(ExplosionDebris, IsThrownTheSameWayAtEveryEnableAndRestsAtItsPlaceWhenOff) {
  DebrisScene scene;
  scene.holder->SetActive(true);
  const Vector3 scale = scene.debris->transform()->localScale();
  // Each axis lies between half and one and a half times sizeFactor, here 0.2 to 0.6.
  for (const float axis : {scale.x, scale.y, scale.z}) {
    EXPECT_GE(axis, 0.5f * 0.4f);
    EXPECT_LE(axis, 1.5f * 0.4f);
  }
  EXPECT_GE(scene.source->pitch(), 0.9f);
  EXPECT_LE(scene.source->pitch(), 1.2f);
  EXPECT_GE(scene.source->volume(), 0.0f);
  EXPECT_LE(scene.source->volume(), 0.26f);
  ASSERT_NE(scene.source->clip, nullptr);

  // The second pass repeats the checks after another enable. A throw added to leftover speed, or a
  // size drawn afresh, would show there.
  for (int enable = 0; enable < 2; ++enable) {
    EXPECT_EQ(scene.body->velocity(), Vector3(6.0f, 2.0f, 0.0f)) << "3 and 1, times forceFactor, whatever the size";
    // Half a second at (6, 2, 0) carries the piece about 3.2 units, well past the 1 unit asked
    // for.
    scene.Step(5);
    EXPECT_GT((scene.debris->transform()->localPosition() - Vector3(1.0f, 2.0f, 3.0f)).magnitude(), 1.0f);
    scene.debris->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
    scene.holder->SetActive(false);
    EXPECT_EQ(scene.body->velocity(), Vector3::zero());
    EXPECT_EQ(scene.debris->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_LT(Quaternion::Angle(scene.debris->transform()->localRotation(), Quaternion::Euler(0.0f, 40.0f, 0.0f)),
              0.01f)
        << "the rotation is kept";
    EXPECT_EQ(scene.debris->transform()->localScale(), scale);
    scene.holder->SetActive(true);
  }
}

TEST(ExplosionDebris, AnEntrySoundsAlwaysFrom07To17SecondsAfterTheEnableOtherwiseOneInTen) {
  const struct {
    const char* rule;
    int frames;  // of 0.1 s after the enable
    bool window;
  } rows[] = {
      {"at 0.5 s: only by chance", 5, false},
      {"at 1 s: always", 10, true},
      {"at 1.6 s: always", 16, true},
      {"at 1.8 s: only by chance again", 18, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    DebrisScene scene;
    scene.holder->SetActive(true);
    scene.Step(row.frames);
    EXPECT_EQ(scene.debris->soundWindowOpen, row.window);
    // The chance is the engine's next number, drawn only for an entry that may sound.
    Random next = scene.world.random();
    const bool lucky = next.value() > 0.9f;
    const int before = scene.source->playCount();
    scene.debris->OnTriggerEnter(*scene.trigger);
    // The condition groups as (window or lucky) ? 1 : 0. Outside the window a number above 0.9 is
    // needed, which is one in ten.
    EXPECT_EQ(scene.source->playCount() - before, row.window || lucky ? 1 : 0);
    // Rows in which nothing sounded stop here, because the rest needs a clip that is still
    // playing.
    if (!scene.source->isPlaying()) continue;
    // A clip still playing is never restarted, and no number is drawn for it.
    Random untouched = scene.world.random();
    scene.debris->OnTriggerEnter(*scene.trigger);
    EXPECT_EQ(scene.source->playCount() - before, 1);
    // The two values agree only if the second entry drew nothing from the world's generator.
    EXPECT_EQ(scene.world.random().value(), untouched.value());
  }
}

TEST(ExplosionDebris, NeverSoundsWhenMutedOrWithoutClips) {
  const struct {
    const char* rule;
    int clips;
    bool muted;
  } rows[] = {{"muted", 2, true}, {"no explosion clips: said once", 0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    LogCapture log;
    DebrisScene scene(row.clips);
    scene.manager->sfxMuted = row.muted;
    scene.holder->SetActive(true);
    scene.Step(10);
    // With the window open an entry would sound without any luck, so the silence checked below can
    // only come from the muting or the lack of clips.
    ASSERT_TRUE(scene.debris->soundWindowOpen);
    for (int i = 0; i < 3; ++i) scene.debris->OnTriggerEnter(*scene.trigger);
    EXPECT_EQ(scene.source->playCount(), 0);
    if (row.clips == 0) {
      EXPECT_EQ(log.Count("no explosion clips"), 1u);
    }
  }
}

TEST(ExplosionDebris, TheWindowWaitsStandStillWhileTheClockDoes) {
  DebrisScene scene;
  scene.holder->SetActive(true);
  // Twenty frames would be 2 s on a running clock, past the end of the window at 1.7 s.
  scene.world.time().SetTimeScale(0.0f);
  scene.Step(20);
  EXPECT_FALSE(scene.debris->soundWindowOpen);
  scene.world.time().SetTimeScale(1.0f);
  // 0.8 s of running time lies just inside the window, which opens at 0.7 s. Had the halted frames
  // counted, the total would be 2.8 s and the window would be closed again.
  scene.Step(8);
  EXPECT_TRUE(scene.debris->soundWindowOpen);
}

}  // namespace
}  // namespace enginetest
