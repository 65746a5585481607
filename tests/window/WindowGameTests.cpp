#include "app/window/WindowGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/CasualGameManager.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/SimulatedAdvertisingService.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlSceneRenderer.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/window/AudioOut.h"
#include "scenes/GameScene.h"
#include "vehicle/turnPlayerScript.h"
#include "support/OffscreenDrivers.h"

namespace engine {
namespace {

using Type = WindowEvent::Type;

bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Matches(Color seen, Color wanted, float tolerance) {
  if (Near(seen, wanted, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "seen (" << seen.r << ", " << seen.g << ", " << seen.b << "), wanted ("
                                       << wanted.r << ", " << wanted.g << ", " << wanted.b << ")";
}

// The game in an offscreen window at 540 x 960, a save folder of its own, frames of 1/60 s.
class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOffscreenDrivers();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("velloway-window-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    Open(false);
  }
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(folder_);
  }

  // A fresh game on a fresh save: the old game saves as it closes, so it goes first.
  void Open(bool autoplay, int ramFromTile = -1, std::uint32_t seed = 7) {
    game_.reset();
    std::filesystem::remove_all(folder_);
    WindowGameOptions options;
    options.game.seed = seed;
    options.game.saveFile = folder_ / "prefs.txt";
    options.game.maxFrames = 1 << 30;
    options.game.player.ramObstaclesFromTile = ramFromTile;
    options.autoplay = autoplay;
    options.shell.fixedStep = true;
    options.shell.keepFrames = true;
    game_ = std::make_unique<WindowGame>(options);
  }
  // Only a machine with no OpenGL 3.3 at all skips.
  bool Ready() { return game_ && game_->ok(); }
  std::string WhyNot() { return "No OpenGL 3.3 here, the window cannot be tested: " + game_->error(); }

  CasualGameManager& manager() { return *game_->game().scene().manager; }
  const GameSceneButtons& buttons() { return game_->game().scene().buttons; }

  bool FramesUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) game_->Frame();
    return done();
  }
  // The scripted player drives without the window drawing: the long stretches of a test
  // need no pictures, and the software renderer is slow under the sanitizers.
  bool StepsUntil(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) game_->game().Step(1.0f / 60.0f, true);
    return done();
  }
  // A press and release queued together: both reach the game within one frame.
  void Click(Vector2 at) {
    game_->Send(Type::PointerDown, at);
    game_->Send(Type::PointerUp, at);
    game_->Frame();
  }
  void Click(const Button* button) { Click(TapPoint(*button)); }
  bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

  // Splash, consent (answered with a click) and on to the main menu.
  void ToMainMenu() {
    ASSERT_TRUE(FramesUntil([&] { return Shown(manager().gdprPopup.get()); }, 900)) << "no consent dialog";
    Click(buttons().gdprAccept);
    ASSERT_TRUE(FramesUntil([&] { return !Shown(manager().gdprPopup.get()) && Shown(manager().menuPanel.get()); }, 60));
  }
  void ToRun() {
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    Click(buttons().play);
    ASSERT_TRUE(FramesUntil([&] { return Shown(manager().modeSelectPanel.get()); }, 30));
    Click(buttons().career);
    ASSERT_TRUE(FramesUntil([&] { return manager().levelRunning; }, 120)) << "no run began";
  }

  std::filesystem::path folder_;
  std::unique_ptr<WindowGame> game_;
};

// Above every label of the menus and the run: only the sky shows there.
constexpr Vector2 kSky{540.0f, 1908.0f};

TEST_F(WindowGameTest, TheMenuShowsTheSkyAndItsButtonsEscapeIsTheBackKeyAndAClickOnPlayOpensTheModeChoice) {
  if (!Ready()) GTEST_SKIP() << WhyNot();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  game_->Frame();
  const Color sky = manager().gameCamera->backgroundColor;
  EXPECT_TRUE(Matches(game_->PixelAt(kSky), sky, 2.5f / 255.0f));
  // A corner of the Play button, clear of its caption: the button plate, not the sky.
  const Rect play = buttons().play->GetComponent<Image>()->screenRect;
  const Color plate = game_->PixelAt({play.x + 8.0f, play.y + 8.0f});
  EXPECT_GT(plate.b - plate.r, 0.4f) << "the Play button is not drawn";

  // Escape is the back key: on the main menu it opens the exit dialog, then closes it.
  game_->Send(Type::Back);
  game_->Frame();
  EXPECT_TRUE(Shown(manager().exitPopup.get()));
  game_->Send(Type::Back);
  game_->Frame();
  EXPECT_FALSE(Shown(manager().exitPopup.get()));

  // Down and up in one frame's events: the fast click still reaches the button.
  Click(buttons().play);
  EXPECT_TRUE(Shown(manager().modeSelectPanel.get()));
}

TEST_F(WindowGameTest, ARunShowsTheRoadUnderTheVehicleAndMouseDragsSteerIt) {
  struct Case {
    const char* rule;
    float dx;  // layout pixels a frame
  } const cases[] = {{"a drag to the right turns right", 30.0f}, {"a drag to the left turns left", -30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Open(false);
    if (!Ready()) GTEST_SKIP() << WhyNot();
    ASSERT_NO_FATAL_FAILURE(ToRun());
    const turnPlayerScript& vehicle = *game_->game().scene().vehicle;
    Vector2 finger(540.0f, 600.0f);
    game_->Send(Type::PointerDown, finger);
    ASSERT_TRUE(FramesUntil([&] { return vehicle.started; }, 10)) << "the press did not launch the vehicle";
    for (int i = 0; i < 30; ++i) game_->Frame();

    // The road beside the vehicle, lit and near: a grey surface unlike the sky above.
    const Transform& body = *vehicle.transform();
    const Vector2 beside = game_->LayoutPointOf(body.position() + body.right() * 3.0f);
    const Color road = game_->PixelAt(beside);
    const Color sky = manager().gameCamera->backgroundColor;
    EXPECT_TRUE(Matches(game_->PixelAt(kSky), sky, 2.5f / 255.0f));
    EXPECT_FALSE(Near(road, sky, 0.06f)) << "sky colour under the vehicle";
    EXPECT_TRUE(Near(road, Color(road.g, road.g, road.g), 0.06f)) << "the road is not its own grey";
    EXPECT_GT(road.g, 0.5f);

    const float before = game_->game().scene().steeringPivot->eulerAngles().y;
    for (int i = 0; i < 10; ++i) {
      finger.x += c.dx;
      game_->Send(Type::PointerMove, finger);
      game_->Frame();
    }
    const float turned = Mathf::DeltaAngle(before, game_->game().scene().steeringPivot->eulerAngles().y);
    // 300 of the 1080 pixels across at sensitivity 0.5: 12.5 degrees.
    EXPECT_NEAR(turned, c.dx > 0.0f ? 12.5f : -12.5f, 0.5f);
    game_->Send(Type::PointerUp, finger);
    game_->Frame();
  }
}

TEST_F(WindowGameTest, ClosingTheWindowOrLosingFocusSavesTheSettingsADragChanged) {
  struct Case {
    const char* rule;
    Type event;
    bool closes;
  } const cases[] = {{"the window closed", Type::Quit, true}, {"the focus lost", Type::FocusLost, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Open(false);
    if (!Ready()) GTEST_SKIP() << WhyNot();
    ASSERT_NO_FATAL_FAILURE(ToMainMenu());
    Click(buttons().settings);
    Slider& slider = *manager().sensitivitySlider;
    ASSERT_TRUE(Shown(slider.gameObject()));
    const Rect row = slider.GetComponent<Image>()->screenRect;
    const float y = row.y + row.height * 0.5f;
    game_->Send(Type::PointerDown, {row.x + row.width * 0.5f, y});
    game_->Frame();
    game_->Send(Type::PointerMove, {row.x + row.width * 0.75f, y});
    game_->Send(Type::PointerMove, {row.x + row.width + 200.0f, y});
    game_->Send(Type::PointerUp, {row.x + row.width + 200.0f, y});
    game_->Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_NE(FileKeyValueStore(folder_ / "prefs.txt").GetFloat("TurnSensitivity", 0.5f), 1.0f);

    game_->Send(c.event);
    game_->Frame();
    EXPECT_EQ(game_->closed(), c.closes);
    EXPECT_FLOAT_EQ(FileKeyValueStore(folder_ / "prefs.txt").GetFloat("TurnSensitivity", 0.5f), 1.0f);
  }
}

TEST_F(WindowGameTest, TheAdvertOverlayCountsDownAndItsButtonsDecideTheResume) {
  struct Case {
    const char* rule;
    bool skip;  // else waits for the countdown and closes
    int resumes;
  } const cases[] = {{"skipped: no resume", true, 0}, {"watched and closed: the run goes on", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The scripted player drives into an obstacle past the level's first part, where the
    // resume is offered, and takes the offer.
    Open(true, 7, 9);
    if (!Ready()) GTEST_SKIP() << WhyNot();
    auto* ads = dynamic_cast<SimulatedAdvertisingService*>(&game_->world().GetSystem<Advertising>().service());
    ASSERT_NE(ads, nullptr);
    ads->waitForClose = true;
    ASSERT_TRUE(StepsUntil([&] { return ads->showing(); }, 2400)) << "no advertisement was shown";
    game_->Frame();
    // The overlay covers the game, sky included.
    const Color cover = game_->PixelAt(kSky);
    EXPECT_LT(cover.r + cover.g + cover.b, 0.5f);
    if (c.skip) {
      Click(Vector2(540.0f, 495.0f));
    } else {
      ASSERT_TRUE(StepsUntil([&] { return ads->remainingSeconds() <= 0.0f; }, 60 * 6));
      for (int i = 0; i < 30; ++i) game_->Frame();
      EXPECT_TRUE(ads->showing()) << "a person closes the advertisement";
      Click(Vector2(970.0f, 1830.0f));
    }
    ASSERT_TRUE(FramesUntil([&] { return !ads->showing(); }, 5));
    for (int i = 0; i < 120; ++i) game_->Frame();
    const RunReport* run = game_->game().currentRun();
    const int resumes = run ? run->resumes : game_->game().report().runs.back().resumes;
    EXPECT_EQ(resumes, c.resumes);
  }
}

TEST_F(WindowGameTest, MeshesAreUploadedOnceAndSoundsFollowTheSources) {
  if (!Ready()) GTEST_SKIP() << WhyNot();
  ASSERT_NO_FATAL_FAILURE(ToRun());
  game_->Send(Type::PointerDown, {540.0f, 600.0f});
  for (int i = 0; i < 60; ++i) game_->Frame();
  const int uploads = game_->sceneRenderer().uploads();
  const int draws = game_->sceneRenderer().drawCalls();
  EXPECT_GT(draws, 20);
  for (int i = 0; i < 60; ++i) game_->Frame();
  // Tiles laid from the pool may bring a mesh not seen yet, but a mesh drawn before is
  // never sent again: far fewer uploads than frames.
  EXPECT_LT(game_->sceneRenderer().uploads() - uploads, 30);

  AudioOut* audio = game_->audio();
  ASSERT_NE(audio, nullptr) << "SDL's dummy sound driver did not open";
  bool engine = false;
  for (const AudioOut::VoiceInfo& v : audio->Voices()) engine = engine || (v.clip == "Engine" && v.loop);
  EXPECT_TRUE(engine) << "the looping engine sound does not play";
  manager().gameplayRoot->SetActive(false);
  game_->Frame();
  for (const AudioOut::VoiceInfo& v : audio->Voices()) EXPECT_NE(v.clip, "Engine") << "a switched-off source plays";
}

TEST_F(WindowGameTest, ExitYesClosesTheWindowThroughTheQuitPath) {
  if (!Ready()) GTEST_SKIP() << WhyNot();
  ASSERT_NO_FATAL_FAILURE(ToMainMenu());
  game_->Send(Type::Back);
  game_->Frame();
  ASSERT_TRUE(Shown(manager().exitPopup.get()));
  const int saves = manager().timesSaved;
  Click(buttons().exitYes);
  EXPECT_TRUE(game_->closed());
  EXPECT_TRUE(game_->game().done());
  EXPECT_EQ(manager().timesSaved, saves + 1) << "saved once, by the quit path";
  EXPECT_EQ(FileKeyValueStore(folder_ / "prefs.txt").GetInt("TimesSaved"), saves + 1);
}

}  // namespace
}  // namespace engine
