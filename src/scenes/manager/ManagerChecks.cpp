/*
 * Tests whether a scene gives the manager what it reads: its components, asset lists, control
 * paths, buttons, splash screen and gameplay root. The functions share no state and can run in any
 * order, each reporting through the SceneCheck it is handed. Where a later test would read through
 * something missing, the function returns or skips that entry; otherwise it carries on, so one run
 * can list several gaps at once.
 */
#include "scenes/manager/ManagerChecks.h"

#include <string>

#include "ads/AdMediationManager.h"
#include "game/CasualGameManager.h"
#include "game/StartGameOnAnimationEnd.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/manager/ManagerPieces.h"

namespace engine {

namespace {

// The theme tints settings controls through fixed child paths.
void CheckSettingsControls(const CasualGameManager& m, SceneCheck& check) {
  // Each row takes its object behind a null test, so a control that is not set gives a null row.
  // The image is then sought two steps down: at 0 / 0 for a toggle, at 2 / 0 for the slider.
  const struct {
    const char* name;
    const GameObject* object;
    int child;  // then its child 0
  } controls[] = {
      {"musicToggle", m.musicToggle ? m.musicToggle->gameObject() : nullptr, 0},
      {"sfxToggle", m.sfxToggle ? m.sfxToggle->gameObject() : nullptr, 0},
      {"qualityToggle", m.qualityToggle ? m.qualityToggle->gameObject() : nullptr, 0},
      {"sensitivitySlider", m.sensitivitySlider ? m.sensitivitySlider->gameObject() : nullptr, 2},
  };
  for (const auto& control : controls) {
    // A control that is not set is passed over without a report; only those present must have the
    // right path.
    if (!control.object) continue;
    const Transform* image = PathOf(control.object, {control.child, 0});
    check.That(image && image->gameObject()->GetComponent<Image>(),
               std::string("manager: ") + control.name + " has no image at its tinted child path");
  }
}

// A template that is not set passes without a report. In one that is set, a low child count does
// not end the check: the later tests still run, and each child is tested for null before it is
// used.
void CheckButtonTemplates(const CasualGameManager& m, SceneCheck& check) {
  if (const GameObject* mission = m.missionButtonTemplate.get()) {
    // Three children are asked for, though only child 1 is looked into.
    check.That(mission->transform()->childCount() >= 3, "mission button template: fewer than 3 children");
    const Transform* button = ChildAt(mission, 1);
    check.That(button && button->gameObject()->GetComponent<Button>(), "mission button template: no button at child 1");
    check.That(button && button->gameObject()->GetComponentInChildren<Text>(true),
               "mission button template: no number text under child 1");
  }
  if (const GameObject* vehicle = m.vehicleButtonTemplate.get()) {
    // Children 1 to 3 are looked into below; 0 and 4 only have to be there for the count.
    check.That(vehicle->transform()->childCount() >= 5, "vehicle button template: fewer than 5 children");
    const Transform* fill = ChildAt(vehicle, 1);
    check.That(fill && fill->gameObject()->GetComponent<Image>(), "vehicle button template: no fill image at child 1");
    // The frame lies inside the fill, so a template without the fill is reported for both.
    const Transform* frame = fill ? ChildAt(fill->gameObject(), 0) : nullptr;
    check.That(frame && frame->gameObject()->GetComponent<Image>(),
               "vehicle button template: no frame image at child 1 / child 0");
    const Transform* tap = ChildAt(vehicle, 2);
    check.That(tap && tap->gameObject()->GetComponent<Button>(), "vehicle button template: no button at child 2");
    const Transform* goal = ChildAt(vehicle, 3);
    check.That(goal && goal->gameObject()->GetComponent<Text>(), "vehicle button template: no goal text at child 3");
  }
}

}  // namespace

// A null manager ends the check at once, since everything else is read from its object. The
// advertising link and the music source are tested independently, and playOnAwake only when there
// is a source to ask.
void CheckManagerObject(const CasualGameManager* manager, SceneCheck& check) {
  if (!check.That(manager != nullptr, "manager object: no CasualGameManager")) return;
  const GameObject* object = manager->gameObject();
  check.That(object->GetComponent<AdMediationManager>() != nullptr, "manager object: no AdMediationManager");
  const AudioSource* music = object->GetComponent<AudioSource>();
  check.That(music != nullptr, "manager object: no AudioSource for the music");
  if (music) check.That(!music->playOnAwake, "manager object: the music source plays on awake");
}

void CheckManagerAssets(const CasualGameManager& m, SceneCheck& check) {
  // The creation step reads two road details; the store and the traffic need two models.
  const struct {
    const char* name;
    std::size_t size;
    std::size_t minimum;
  } lists[] = {
      {"vehicleModels", m.vehicleModels.size(), 2},
      {"backgroundMeshes", m.backgroundMeshes.size(), 1},
      {"roadDetailMeshes", m.roadDetailMeshes.size(), 2},
      {"staticBarrelMeshes", m.staticBarrelMeshes.size(), 1},
      {"rotatingCrateMeshes", m.rotatingCrateMeshes.size(), 1},
      {"sentinelMeshes", m.sentinelMeshes.size(), 1},
      {"rotatingBarrelMeshes", m.rotatingBarrelMeshes.size(), 1},
      {"backgroundColors", m.backgroundColors.size(), 1},
      {"fogMaterials", m.fogMaterials.size(), 1},
      {"musicTracks", m.musicTracks.size(), 1},
      {"explosionClips", m.explosionClips.size(), 1},
      {"shieldHitClips", m.shieldHitClips.size(), 1},
  };
  // A short list does not stop the loop. With one vehicle model the report reads "manager:
  // vehicleModels holds 1, needs at least 2".
  for (const auto& list : lists) {
    check.That(list.size >= list.minimum, std::string("manager: ") + list.name + " holds " +
                                              std::to_string(list.size) + ", needs at least " +
                                              std::to_string(list.minimum));
  }
  // One material of that name is enough, at any index. Null entries are skipped, so an empty list
  // fails here as well as in the size test above.
  bool fogRoad = false;
  for (const auto& material : m.fogMaterials) fogRoad = fogRoad || (material && material->name == "Fog-Road");
  check.That(fogRoad, "manager: fogMaterials has no material named \"Fog-Road\"");
  // A null entry counts as a bad track. An empty list reports nothing here, as the size test above
  // has already caught it.
  for (const auto& clip : m.musicTracks) {
    check.That(clip && !clip->name.empty() && clip->length > 0.0f, "manager: a music track without name or length");
  }
  check.That(m.missionCount >= 50, "manager: missionCount below the 50 mission buttons");
  check.That(m.paletteSize >= 1, "manager: paletteSize below 1");
}

void CheckScreens(const CasualGameManager& m, SceneCheck& check) {
  CheckSettingsControls(m, check);
  CheckButtonTemplates(m, check);
}

void CheckButtons(const GameSceneButtons& buttons, SceneCheck& check) {
  const struct {
    const char* name;
    const Button* button;
  } all[] = {
      {"play", buttons.play},
      {"vehicles", buttons.vehicles},
      {"settings", buttons.settings},
      {"career", buttons.career},
      {"infinite", buttons.infinite},
      {"gdprAccept", buttons.gdprAccept},
      {"gdprDecline", buttons.gdprDecline},
      {"rateLater", buttons.rateLater},
      {"exitNo", buttons.exitNo},
      {"nextLevel", buttons.nextLevel},
      {"gameOverMenu", buttons.gameOverMenu},
      {"resumeWatch", buttons.resumeWatch},
      {"resumeSkip", buttons.resumeSkip},
      {"videoClose", buttons.videoClose},
  };
  for (const auto& b : all) {
    // A missing button gets this one report and the loop goes on to the next, because the tests
    // below read through the pointer.
    if (!check.That(b.button != nullptr, std::string("button ") + b.name + ": missing")) continue;
    check.That(b.button->onClick.listenerCount() > 0, std::string("button ") + b.name + ": no handler");
    // The image must be on the button's own object, and both sides of its rectangle must be above
    // zero: 200 wide and 0 high fails.
    const Image* image = b.button->GetComponent<Image>();
    check.That(image && image->screenRect.width > 0.0f && image->screenRect.height > 0.0f,
               std::string("button ") + b.name + ": no image with a screen rectangle to tap");
  }
}

// The two early returns protect what follows: the first the reads through `intro`, the second
// `layers.front()`. After either of them the place under the splash screen is not tested.
void CheckSplash(const CasualGameManager& manager, const StartGameOnAnimationEnd* intro, SceneCheck& check) {
  if (!check.That(intro != nullptr, "splash: no StartGameOnAnimationEnd")) return;
  const Animator* animator = intro->GetComponent<Animator>();
  if (!check.That(animator && animator->controller() && !animator->controller()->layers.empty(),
                  "splash: the intro's object has no animator with a layer")) {
    return;
  }
  check.That(animator->controller()->layers.front().FindState("Wave2") != nullptr,
             "splash: the animator's first layer has no state \"Wave2\"");
  const GameObject* screen = manager.splashScreen.get();
  bool underSplash = false;
  // Climbs from the intro's own object to the root, so the intro may sit at any depth, or on the
  // screen itself. When the manager has no splash screen, `screen` is null, no object on the way
  // matches it and the test fails.
  for (const Transform* t = intro->transform(); t; t = t->parent()) underSplash |= t->gameObject() == screen;
  check.That(underSplash, "splash: the intro is not under the manager's splash screen");
}

void CheckManagerWorld(const CasualGameManager& m, SceneCheck& check) {
  // A manager without a gameplay root passes. Only the root's own switch is read, not that of any
  // parent.
  check.That(!m.gameplayRoot || !m.gameplayRoot->activeSelf(), "gameplay root: active at load");
}

}  // namespace engine
