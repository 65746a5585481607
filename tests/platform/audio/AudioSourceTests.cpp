/*
 * Plays clips through an AudioSource attached to an object in a real World and advances playback
 * by stepping that world by fixed amounts of time. The tests check when isPlaying() turns false,
 * what time() reports on the way, and which calls raise playCount(). A source plays its own clip
 * and one-shots side by side, so isPlaying() can stay true while time(), which follows the clip
 * alone, is already back at 0. Pausing the AudioListener holds playback, whereas a time scale of
 * zero does not.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so every TEST_F starts with its own world and a
// silent source holding a clip of one second.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    speaker = world.CreateObject("Speaker");
    source = speaker->AddComponent<AudioSource>();
    // Nothing may start by itself here: the tests compare playCount() with exact numbers and call
    // Play() themselves.
    source->playOnAwake = false;
    source->clip = oneSecond;
  }

  World world;
  std::shared_ptr<AudioClip> oneSecond = std::make_shared<AudioClip>("Engine", 1.0f);
  GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
};

// A clip lasts its length divided by the size of the pitch. At pitch 2 that is 0.5 s, or two
// frames of 0.25 s: still playing after frame 1 and finished at frame 2, hence lastPlayingFrame 1.
// At pitch 0.5 it is 2 s, eight frames, so 7 is the last playing one.
TEST_F(AudioSourceTest, PlaysForTheClipLengthOverThePitchOrUntilStoppedWhenLooping) {
  struct Case {
    const char* rule;
    float pitch;
    bool loop;
    int lastPlayingFrame;  // of 0.25 s frames; -1: still playing at the end
  };
  const Case cases[] = {
      {"pitch 1 plays the length", 1.0f, false, 3},
      {"pitch 2 plays half the length", 2.0f, false, 1},
      {"pitch 0.5 plays twice the length", 0.5f, false, 7},
      {"a negative pitch plays backwards as fast", -2.0f, false, 1},
      {"a looping clip plays on", 2.0f, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    source->SetPitch(c.pitch);
    source->loop = c.loop;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Twelve frames make 3 s, longer than the slowest case at 2 s. In the same time the looping
    // clip at pitch 2 passes its end six times.
    for (int frame = 1; frame <= 12; ++frame) {
      world.Step(0.25f);
      const bool expected = c.lastPlayingFrame < 0 || frame <= c.lastPlayingFrame;
      EXPECT_EQ(source->isPlaying(), expected) << "frame " << frame;
    }
    // The cases share one source, and the looping one ends only here.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
  }
}

// Pitch applies from the change onwards: 0.5 s at pitch 1, then 0.125 s at pitch 2 adds 0.25 and
// gives 0.75. Multiplying the whole elapsed 0.625 s by the new pitch would give 1.25 and end the
// clip too soon. The last step reaches 1.0, where playback ends and time() returns to 0.
TEST_F(AudioSourceTest, APitchChangeMidPlayKeepsThePartAlreadyPlayed) {
  source->Play();
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->SetPitch(2.0f);
  world.Step(0.125f);
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  world.Step(0.125f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, RunsOnRealTimeThroughTimeScaleZeroButHoldsWhileTheListenerIsPaused) {
  source->Play();
  world.time().SetTimeScale(0.0f);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  auto& listener = world.GetSystem<AudioListener>();
  listener.SetPaused(true);
  // Ten steps of 0.5 s are five times the clip's length, so a clip that kept running while paused
  // would certainly have ended.
  for (int i = 0; i < 10; ++i) world.Step(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);

  // Playback resumes from 0.5: the next step brings it to 0.75, still playing, and the one after
  // to 1.0, the end.
  listener.SetPaused(false);
  world.Step(0.25f);
  EXPECT_TRUE(source->isPlaying());
  world.Step(0.25f);
  EXPECT_FALSE(source->isPlaying());
}

// A one-shot runs beside the source's own clip. It shows in isPlaying(), playCount() and
// lastPlay(), but leaves clip and time() as they were.
TEST_F(AudioSourceTest, OneShotLeavesTheClipAloneAndPlaysItsOwnLength) {
  auto hit = std::make_shared<AudioClip>("ShieldHit", 2.0f);
  source->PlayOneShot(hit, 0.5f);
  EXPECT_EQ(source->clip, oneSecond);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 1);
  EXPECT_EQ(source->lastPlay().clip, hit);
  EXPECT_EQ(source->lastPlay().volumeScale, 0.5f);
  EXPECT_TRUE(source->lastPlay().oneShot);
  EXPECT_EQ(source->time(), 0.0f);  // the clip itself is not playing

  source->Play();  // over the one-shot, which goes on past the clip's end
  // Both sounds started with no step between them. After 1.5 s the one-second clip has ended, so
  // time() is 0, while the two-second one-shot has 0.5 s left and keeps isPlaying() true.
  world.Step(1.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  world.Step(0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 2);
  EXPECT_FALSE(source->lastPlay().oneShot);

  // Stop() ends one-shots too, not just the source's clip.
  source->PlayOneShot(hit);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// No world.Step happens in this test, so the switches must take effect within the calls
// themselves. Deactivating the object has the same effect as disabling the component.
TEST_F(AudioSourceTest, SwitchingOffStopsAndSwitchingOnPlaysWhenPlayOnAwakeIsSet) {
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());

  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count("disabled audio source"), 1u);
  // The refused Play() is logged but not counted. The count then goes from 1 to 2 when the source
  // is enabled and to 3 when the object is activated again.
  EXPECT_EQ(source->playCount(), 1);

  source->playOnAwake = true;
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  speaker->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 3);

  source->clip = nullptr;
  source->Play();
  EXPECT_EQ(log.Count("without a clip"), 1u);
}

// The original is playing when it is copied, and playOnAwake is off, so the copy has to come up
// silent with a count of 0. The clip is compared by pointer: both sources share the same
// AudioClip.
TEST_F(AudioSourceTest, CloneKeepsTheSettingsButNotThePlayback) {
  source->SetVolume(0.25f);
  source->SetPitch(1.5f);
  source->loop = true;
  source->Play();
  auto* copy = world.Instantiate(*speaker)->GetComponent<AudioSource>();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->playCount(), 0);
  EXPECT_EQ(copy->clip, oneSecond);
  EXPECT_EQ(copy->volume(), 0.25f);
  EXPECT_EQ(copy->pitch(), 1.5f);
  EXPECT_TRUE(copy->loop);
}

// NaN has to come out as 0. It compares false with both bounds, so a plain clamp would hand it
// back unchanged. Values already in range are compared exactly, which means they must pass through
// untouched.
TEST(AudioVolume, SourceAndListenerVolumesAreClampedToZeroToOne) {
  World world;
  auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  auto& listener = world.GetSystem<AudioListener>();
  const struct {
    float in, out;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.26f, 0.26f}, {1.0f, 1.0f}, {7.0f, 1.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    source->SetVolume(c.in);
    listener.SetVolume(c.in);
    EXPECT_EQ(source->volume(), c.out);
    EXPECT_EQ(listener.volume(), c.out);
  }
}

}  // namespace
}  // namespace engine
