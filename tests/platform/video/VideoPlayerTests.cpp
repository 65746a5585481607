/*
 * Follows a video player through preparing, playing and stopping, one world step at a time. The
 * tests build their objects between BeginLoad and EndLoad, so that the settings are in place
 * before the player is enabled and may start by itself. Preparation is counted in unscaled frame
 * time, and a player that plays on awake starts as soon as it is prepared.
 */
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// Prepares a player from inside a frame and notes what it reads back at once.
class PrepareProbe : public Behaviour {
  ENGINE_COMPONENT(PrepareProbe, Behaviour)

 public:
  FIELD(Setting, VideoPlayer*, player) = nullptr;
  FIELD(Setting, std::vector<bool>, readInFrame);
  void Update() override {
    // The list doubles as a flag: once it holds a reading, later frames ask for nothing.
    if (!readInFrame.empty()) return;
    player->Prepare();
    readInFrame.push_back(player->isPrepared());
  }
};

TEST(VideoPlayer, PreparesAfterItsTimeInRealTimeEvenWithTimeStopped) {
  World world;
  world.time().SetTimeScale(0.0f);
  world.BeginLoad();
  auto* player = world.CreateObject("video")->AddComponent<VideoPlayer>();
  player->preparationSeconds = 1.0f;
  world.EndLoad();  // enabled: plays on awake

  std::vector<bool> prepared, playing;
  for (int i = 0; i < 5; ++i) {
    world.Step(0.25f);
    prepared.push_back(player->isPrepared());
    playing.push_back(player->isPlaying());
  }
  // Four frames of 0.25 s make up the 1.0 s, so the fourth is the first to read prepared, while
  // the scaled clock stays at 0.
  EXPECT_EQ(prepared, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(playing, prepared);
  EXPECT_EQ(world.time().time(), 0.0f);
}

TEST(VideoPlayer, ZeroSecondsIsPreparedAtTheNextFrameNotTheSameOne) {
  World world;
  world.BeginLoad();
  auto* player = world.CreateObject("video")->AddComponent<VideoPlayer>();
  player->playOnAwake = false;
  player->preparationSeconds = 0.0f;
  auto* probe = world.CreateObject("probe")->AddComponent<PrepareProbe>();
  probe->player = player;
  world.EndLoad();

  world.Step(0.02f);
  // The first step makes the request and reads false at once; the player turns prepared in the
  // second step.
  EXPECT_EQ(probe->readInFrame, std::vector<bool>{false});
  EXPECT_FALSE(player->isPrepared());
  world.Step(0.02f);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());  // prepared only, never asked to play
}

TEST(VideoPlayer, EnablingPreparesAndPlaysAfreshAndDisablingStops) {
  LogCapture log;
  World world;
  world.BeginLoad();
  GameObject* screen = world.CreateObject("screen");
  auto* player = screen->AddComponent<VideoPlayer>();
  player->SetEnabled(false);
  player->preparationSeconds = 0.5f;
  world.EndLoad();

  player->Prepare();
  EXPECT_EQ(log.Count("cannot prepare"), 1u);
  // A full second is twice the time needed, so this shows that the refused request was not kept
  // for later.
  world.Step(1.0f);
  EXPECT_FALSE(player->isPrepared());

  player->SetEnabled(true);
  world.Step(0.5f);
  EXPECT_TRUE(player->isPlaying());

  // Deactivating the object drops both states at once, without waiting for a frame.
  screen->SetActive(false);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());

  // A second showing waits its full time again.
  screen->SetActive(true);
  world.Step(0.25f);
  EXPECT_FALSE(player->isPrepared());
  world.Step(0.25f);
  EXPECT_TRUE(player->isPlaying());
}

}  // namespace
}  // namespace engine
