/*
 * Plays the small scenes through PlaySmallScene and compares the reported motions, notes and log
 * with fixed numbers, then takes the scenes apart to check their validation. The Build functions
 * fill a World and hand back a scene struct whose pointers lead into it; the matching Validate
 * function returns breaches as lines of text, which Holds searches by fragment. The remaining
 * tests check declared members, scene names and the command line that selects a scene. Most cases
 * are table rows run against a fresh World and LogCapture, so a row can't lean on what an earlier
 * one left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ScenePlay.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FieldCheck.h"
#include "platform/ui/Button.h"
#include "platform/world/World.h"
#include "presentation/ObstacleCreator.h"
#include "presentation/cameraRotatescript.h"
#include "scenes/HoverScene.h"
#include "scenes/PhotoStudioScene.h"
#include "scenes/RotateAroundScene.h"
#include "scenes/SkidScene.h"
#include "scenes/SwipeScene.h"
#include "vehicle/NewRotateAroundController.h"
#include "vehicle/NewSwipeController.h"
#include "vehicle/SkidController.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/ThrusterScript.h"

namespace {

using namespace engine;

// Matches a fragment anywhere within a line, so the tables need only the telling part of a
// message. No lines at all gives false, which makes a validation that found nothing fail its case.
bool Holds(const std::vector<std::string>& lines, const std::string& fragment) {
  for (const std::string& line : lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(SmallScenes, EachPlaysItsScriptWithoutABreachAndReportsWhatMoved) {
  // One measured quantity of one scene, before and after its script. Rows are joined to a scene by
  // name and to a motion by the text in what, so both must match the report's spelling exactly. A
  // tolerance of 0 demands equality: the swiped body's y has to stay at precisely 0.5.
  struct Expect {
    const char* scene;
    const char* what;
    float before;
    float after;
    float tolerance;
  } const expected[] = {
      // A full-width swipe right (15, held at 13), a quarter back (-3.75); the glide arrives.
      {"swipe", "body x", 0.0f, 9.25f, 1e-2f},
      {"swipe", "goal x", 0.0f, 9.25f, 1e-4f},
      {"swipe", "body y", 0.5f, 0.5f, 0.0f},
      {"swipe", "body z", 0.0f, 0.0f, 0.0f},
      // 300 px over 30 frames of 1/60 s at -15: -75 degrees; 300 px down at pitch speed 3: 15.
      {"rotate-around", "yaw", 0.0f, -75.0f, 1e-2f},
      {"rotate-around", "pitch", 0.0f, 15.0f, 1e-2f},
      {"rotate-around", "distance from the origin", 10.05f, 10.05f, 1e-2f},
      // 23 frames of swing (22 held and the lifting one) at 4 degrees.
      {"skid", "heading", 0.0f, 92.0f, 1e-2f},
      {"skid", "car x", 0.0f, 14.9f, 0.1f},
      // From the initial to the full height above the body once it has thrust.
      {"hover", "camera height offset", 2.0f, 5.0f, 0.0f},
      {"hover", "highest body y", 0.5f, 9.0f, 0.1f},
      // 20 frames at 12 px: 60 degrees round the vehicle, and 4 a second on its own before
      // and after; 10 frames at 3 px tilt it 2 degrees up round the origin at pitch speed 4.
      {"photostudio", "rig yaw", 2.0f, 66.73f, 1e-2f},
      {"photostudio", "rig pitch", 16.70f, 14.70f, 1e-2f},
      // 7.5 less the slider: from 3 to 4.95 on the slider.
      {"photostudio", "distance to the vehicle", 4.5f, 2.55f, 1e-2f},
      {"photostudio", "zoom", 3.0f, 4.95f, 1e-2f},
  };
  // Goes by the program's own list of scenes, not by the table: a scene with no rows still has its
  // breaches and its report line checked, while a row is compared only if its scene is in that
  // list.
  for (const std::string& name : SmallSceneNames()) {
    SCOPED_TRACE(name);
    LogCapture log;
    ScenePlayReport report;
    // Fatal, because the report read below means something only after a successful play. It ends
    // the whole test, so the scenes after a refused one are not played.
    ASSERT_TRUE(PlaySmallScene(name, 7, report));
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(report.breaches.empty()) << report.breaches.front();
    EXPECT_EQ(log.Count("scene: "), 0u) << "no breach logged";
    for (const Expect& e : expected) {
      if (name != e.scene) continue;
      const SceneMotion* motion = report.Find(e.what);
      // Stops before the null pointer is dereferenced when the scene reports no motion of that
      // name.
      ASSERT_NE(motion, nullptr) << e.what;
      EXPECT_NEAR(motion->before, e.before, e.tolerance) << e.what;
      EXPECT_NEAR(motion->after, e.after, e.tolerance) << e.what;
    }
    const std::string line = FormatSceneReport(report);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the line for hover has to begin with "hover: ".
    EXPECT_EQ(line.rfind(name + ": ", 0), 0u) << line;
    // The first line break must be the last character, which rules out both a second line and a
    // missing end. An empty text would pass here, as size() - 1 wraps round to npos, but the
    // prefix test above has then failed already.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
  }
  // A road of the full game is not a small scene: the name is refused through the return value.
  ScenePlayReport report;
  EXPECT_FALSE(PlaySmallScene("straight", std::nullopt, report));
}

TEST(SmallScenes, TheNotesSayWhatTheNumbersCannot) {
  // A scene may have several rows; it is played anew for each, and the note may be any line of the
  // report that contains the text.
  struct Case {
    const char* scene;
    const char* note;
  } const cases[] = {
      {"skid", "swung 23 frames round SkidPost2"},
      {"hover", "hover started"},
      {"hover", "thruster particles playing"},
      {"photostudio", "12 dishes hovering"},
      {"photostudio", "the camera moves its rig"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ScenePlayReport report;
    ASSERT_TRUE(PlaySmallScene(c.scene, std::nullopt, report));
    EXPECT_TRUE(Holds(report.notes, c.note)) << c.scene << ": " << c.note;
  }
  // A play of its own, with a capture that starts just before it, so the count covers a single run
  // of the hover script. Being exact, it would also catch a press repeated on each frame the
  // button is held.
  LogCapture log;
  ScenePlayReport report;
  PlaySmallScene("hover", std::nullopt, report);
  EXPECT_EQ(log.Count("Preeeeessss"), 1u) << "one press of the thrust button";
}

TEST(SmallScenes, TheValidationNamesEveryBrokenContract) {
  // Each breakScene builds a whole scene in the empty world it is given, spoils one thing and
  // returns what the validation says. The breach is a fragment that must turn up among those
  // lines; further breaches caused by the same damage are allowed.
  struct Case {
    const char* rule;
    std::function<std::vector<std::string>(World&)> breakScene;
    const char* breach;
  } const cases[] = {
      {"the swiped body unset",
       [](World& w) {
         SwipeScene s = BuildSwipeScene(w);
         s.controller->player = nullptr;
         return ValidateSwipeScene(w, s);
       },
       "Player: NewSwipeController.player is not set"},
      {"a turned model missing",
       [](World& w) {
         SwipeScene s = BuildSwipeScene(w);
         s.controller->turnedModel = nullptr;
         return ValidateSwipeScene(w, s);
       },
       "turnedModel is not set"},
      {"the swiped body without its rigid body",
       [](World& w) {
         SwipeScene s = BuildSwipeScene(w);
         w.Destroy(s.player->GetComponent<Rigidbody>());
         // A field set to null can be checked at once, but a destroyed component gets a frame
         // first, so that the validation runs after the world has dealt with the removal.
         w.Step(0.02f);
         return ValidateSwipeScene(w, s);
       },
       "the swiped body has no Rigidbody"},
      {"the turned object unset",
       [](World& w) {
         RotateAroundScene s = BuildRotateAroundScene(w);
         s.controller->player = nullptr;
         return ValidateRotateAroundScene(w, s);
       },
       "NewRotateAroundController.player is not set"},
      {"the skid effect unset",
       [](World& w) {
         SkidScene s = BuildSkidScene(w);
         s.controller->skidEffect = nullptr;
         return ValidateSkidScene(w, s);
       },
       "SkidController.skidEffect is not set"},
      {"a post without its tag",
       [](World& w) {
         SkidScene s = BuildSkidScene(w);
         // The posts are indexed from 0 and named from 1: posts[1] is the SkidPost2 of the
         // expected breach, and posts[0] in the next case is SkidPost1.
         s.posts[1]->SetTag("Untagged");
         return ValidateSkidScene(w, s);
       },
       "SkidPost2: not tagged \"ObstaclePassPoint\""},
      {"a post whose zone is solid",
       [](World& w) {
         SkidScene s = BuildSkidScene(w);
         s.posts[0]->GetComponent<BoxCollider>()->isTrigger = false;
         return ValidateSkidScene(w, s);
       },
       "SkidPost1: no trigger zone"},
      {"the hover body renamed",
       [](World& w) {
         HoverScene s = BuildHoverScene(w);
         s.player->SetName("Hover");
         return ValidateHoverScene(w, s);
       },
       "not named \"Player\""},
      {"the thruster without particles",
       [](World& w) {
         HoverScene s = BuildHoverScene(w);
         w.Destroy(s.particles);
         // As with the rigid body above, the world takes a step between the removal and the check.
         w.Step(0.02f);
         return ValidateHoverScene(w, s);
       },
       "the thruster has no ParticleSystem"},
      {"the thrust button without its release",
       [](World& w) {
         HoverScene s = BuildHoverScene(w);
         // Only the release is taken away and the press stays wired, so the case shows that one
         // handler of the pair is not enough.
         s.thrustButton->onPointerUp.RemoveAllListeners();
         return ValidateHoverScene(w, s);
       },
       "lacks its pointer-down or pointer-up handler"},
      {"the follow camera without its hover body",
       [](World& w) {
         HoverScene s = BuildHoverScene(w);
         s.follow->playerScript = nullptr;
         return ValidateHoverScene(w, s);
       },
       "SmoothFollow waits for a hover body but none is linked"},
      {"the studio camera off its rig",
       [](World& w) {
         PhotoStudioScene s = BuildPhotoStudioScene(w);
         // With a null parent the camera becomes a root of the world, leaving its script no rig to
         // move.
         s.camera->transform()->SetParent(nullptr);
         return ValidatePhotoStudioScene(w, s);
       },
       "StudioCamera: cameraRotatescript has no parent to move in the photo studio"},
      {"the studio camera zooming without its slider",
       [](World& w) {
         PhotoStudioScene s = BuildPhotoStudioScene(w);
         s.camera->zoomSlider = nullptr;
         return ValidatePhotoStudioScene(w, s);
       },
       "cameraRotatescript zooms but has no zoomSlider"},
      {"the food stand copying itself",
       [](World& w) {
         PhotoStudioScene s = BuildPhotoStudioScene(w);
         // The template is the very object that carries the creator, so a copy of it would bring
         // along another creator with the same job.
         s.food->template_ = s.food->gameObject();
         return ValidatePhotoStudioScene(w, s);
       },
       "FoodStand: ObstacleCreator's template FoodStand would create itself again"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Built anew for each case, so one case's damage can't produce the breach another one waits
    // for. Declared after the capture, it is destroyed first, and anything logged during its
    // teardown is still captured.
    World world;
    const std::vector<std::string> breaches = c.breakScene(world);
    EXPECT_TRUE(Holds(breaches, c.breach)) << c.rule << ": " << (breaches.empty() ? "no breach" : breaches.front());
  }
}

// Depth first, a parent ahead of its children. The pointers are borrowed from the world and hold
// only as long as its objects do.
void Collect(const GameObject& object, std::vector<const GameObject*>& out) {
  out.push_back(&object);
  for (const Transform* child : object.transform()->children()) Collect(*child->gameObject(), out);
}

TEST(SmallScenes, EveryMemberOfEveryComponentIsDeclared) {
  LogCapture log;
  // All five worlds stay alive together, and the set of seen types below spans them.
  World swipe, rotate, skid, hover, studio;
  BuildSwipeScene(swipe);
  BuildRotateAroundScene(rotate);
  BuildSkidScene(skid);
  BuildHoverScene(hover);
  BuildPhotoStudioScene(studio);
  std::set<std::string> seen;
  for (const World* world : {&swipe, &rotate, &skid, &hover, &studio}) {
    std::vector<const GameObject*> all;
    for (const Transform* root : world->roots()) Collect(*root->gameObject(), all);
    for (const GameObject* object : all) {
      for (const auto& component : object->components()) {
        // Declarations belong to the class, not the instance, so the first component met of each
        // type stands for the rest, even across scenes.
        if (!seen.insert(component->typeName()).second) continue;
        for (const std::string& breach : FindUndeclaredMembers(*component)) ADD_FAILURE() << breach;
      }
    }
  }
  // Keeps the sweep from passing on nothing: if a scene no longer built one of these components,
  // the loop above would simply have less to check.
  for (const char* type : {"NewSwipeController", "NewRotateAroundController", "SkidController", "PlayerScript",
                           "ThrusterScript", "GameGUI", "cameraRotatescript", "ObstacleCreator", "HoverScript",
                           "FoodRandomizer", "RotationCopier"}) {
    EXPECT_EQ(seen.count(type), 1u) << type;
  }
}

// The showcase camera moves its parent only in the scene named "PhotoStudio": every scene
// says its name.
TEST(SmallScenes, EachSceneSaysItsName) {
  // The lambdas capture nothing and so convert to plain function pointers; the scene struct they
  // build is dropped, since the name is read from the world.
  const struct {
    const char* name;
    void (*build)(World&);
  } scenes[] = {
      {"Swipe", [](World& w) { BuildSwipeScene(w); }},
      {"RotateAround", [](World& w) { BuildRotateAroundScene(w); }},
      {"Skid", [](World& w) { BuildSkidScene(w); }},
      {"Hover", [](World& w) { BuildHoverScene(w); }},
      {"PhotoStudio", [](World& w) { BuildPhotoStudioScene(w); }},
  };
  for (const auto& scene : scenes) {
    LogCapture log;
    World world;
    scene.build(world);
    EXPECT_EQ(world.sceneName(), scene.name);
  }
}

TEST(SmallScenes, PlayTakesAKnownSceneByNameAndAloneOfTheGameOptions) {
  // The arguments start with the program name, as in main. Accepted rows have an empty error text,
  // which is found in any string, so for them only the parse result decides.
  struct Case {
    std::vector<const char*> args;
    bool parses;
    const char* error;
  } const cases[] = {
      {{"play", "--scene", "hover"}, true, ""},
      {{"play", "--scene=rotate-around", "--seed", "3"}, true, ""},
      {{"play", "--scene", "orbit"}, false, "--scene needs one of swipe, rotate-around, skid, hover"},
      {{"play", "--scene"}, false, "--scene needs a value"},
      {{"play", "--scene", "skid", "--demo"}, false, "without --demo"},
      {{"play", "--level", "3", "--scene", "skid"}, false, "without --demo, --endless, --level"},
      {{"play", "--scene", "swipe", "--road", "straight"}, false, "without --demo, --endless, --level or --road"},
      // The window takes a small scene as it takes the game.
      {{"play", "--scene", "hover", "--window"}, true, ""},
      {{"play", "--scene", "swipe", "--autoplay", "--screenshot", "s.png", "--frames", "30"}, true, ""},
      {{"play", "--scene", "skid", "--screenshot", "s.png"}, false, "--screenshot needs --frames N"},
      {{"play", "--scene", "skid", "--headless", "--autoplay"}, false, "--headless excludes"},
  };
  for (const Case& c : cases) {
    AppOptions options;
    std::string error;
    // The array has no closing null pointer, so the parser must go by the count it is given.
    EXPECT_EQ(ParseAppOptions(static_cast<int>(c.args.size()), c.args.data(), options, error), c.parses) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  EXPECT_NE(AppUsage("play").find("--scene NAME"), std::string::npos);
}

}  // namespace
