/*
 * Runs the effect script once per combination of its three selection flags and the manager's mute
 * switch, each in a fresh scene, and checks which clip and volume reach the audio source and how
 * often it plays. The flags are set on an inactive object that is then switched on, so enabling is
 * what triggers the choice and the play. The source starts with a clip and volume of its own,
 * which shows when nothing was assigned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/sfxControlScript.h"
#include "support/ManagerScene.h"

namespace enginetest {
namespace {

using engine::AudioSource;
using engine::sfxControlScript;

TEST(SfxControlScript, PlaysTheFirstChosenSharedEffectWhenSwitchedOnUnlessMuted) {
  struct Case {
    const char* rule;
    bool first, second, third;
    bool muted;
    const char* clip;
    float volume;
    int plays;
  } cases[] = {
      {"the first effect", true, false, false, false, "Click", 0.3f, 1},
      {"the first flag set wins", false, true, true, false, "Whoosh", 0.6f, 1},
      {"the third effect", false, false, true, false, "Chime", 0.9f, 1},
      {"no flag: the source keeps its own", false, false, false, false, "Own", 0.5f, 1},
      {"muted effects do not play", true, false, false, true, "Click", 0.3f, 0},
  };
  for (const Case& c : cases) {
    ManagerSceneOptions options;
    options.runIntro = false;
    ManagerScene scene(options);
    scene.manager->firstEffectVolume = 0.3f;
    scene.manager->secondEffectVolume = 0.6f;
    scene.manager->thirdEffectVolume = 0.9f;
    scene.Wake();
    scene.manager->sfxMuted = c.muted;

    // Built switched off, so the flags are set before its creation, as a scene sets them.
    engine::GameObject* object = scene.world.CreateObject("Sfx");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    // With playOnAwake off the source does not start by itself, so the plays counted below come
    // from enabling the script.
    source->playOnAwake = false;
    source->clip = std::make_shared<engine::AudioClip>("Own", 1.0f);
    source->SetVolume(0.5f);
    auto* sfx = object->AddComponent<sfxControlScript>();
    sfx->useFirstEffect = c.first;
    sfx->useSecondEffect = c.second;
    sfx->useThirdEffect = c.third;
    object->SetActive(true);

    EXPECT_EQ(sfx->audioSource.get(), source) << c.rule;
    EXPECT_EQ(source->clip->name, c.clip) << c.rule;
    EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.rule;
    EXPECT_EQ(source->playCount(), c.plays) << c.rule;
    object->SetActive(false);
    object->SetActive(true);
    // One more off and on doubles the count: 1 becomes 2, and the muted case stays at 2 * 0 = 0.
    EXPECT_EQ(source->playCount(), 2 * c.plays) << c.rule << ": every enable";
  }
}

}  // namespace
}  // namespace enginetest
