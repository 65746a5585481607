/*
 * Builds a small stand-alone scene around one hover vehicle and checks it before finishing it. The
 * thrust button's down and up events call the interface component, which finds the body by name,
 * while the follow camera holds direct links to the body and its script. The shared name constant
 * keeps the builder and the validator in agreement about that lookup. Validation works from the
 * filled handles, so it has to come after the building steps, and its result is passed on when the
 * scene is finished.
 */
#include "scenes/HoverScene.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/world/World.h"
#include "scenes/SmallScene.h"
#include "scenes/common/SceneLooks.h"
#include "scenes/common/SceneObjects.h"
#include "vehicle/GameGUI.h"
#include "vehicle/PlayerScript.h"
#include "vehicle/SmoothFollow.h"
#include "vehicle/ThrusterScript.h"

namespace engine {

namespace {

// GameGUI finds the hover body by this name.
constexpr const char* kHoverBodyName = "Player";

}  // namespace

HoverScene BuildHoverScene(World& world) {
  HoverScene scene;
  scene.ground = BeginSmallScene(world, "Hover", Vector3(20.0f, 1.0f, 20.0f));

  scene.player = BuildBody(world, kHoverBodyName, Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), false);
  scene.body = scene.player->GetComponent<Rigidbody>();
  // 300 upward against 196 of weight: it climbs while the button is held.
  scene.body->mass = 20.0f;
  // Created before the thruster so that it is the body's first child.
  scene.model = world.CreateObject("Model", scene.player)->transform();
  // On the model, so that it wobbles as the model does.
  AddLook(scene.model->gameObject(), Mesh::Box(), MakeColorMaterial("Hover", Color(0.95f, 0.45f, 0.15f)));
  GameObject* thruster = world.CreateObject("Thruster", scene.player);
  thruster->transform()->SetLocalPosition(Vector3(0.0f, -0.5f, 0.0f));
  // Sits on the same object as the thruster script; the validator looks for it there.
  scene.particles = thruster->AddComponent<ParticleSystem>();
  scene.thruster = thruster->AddComponent<ThrusterScript>();
  scene.hover = scene.player->AddComponent<PlayerScript>();

  GameObject* camera = world.CreateObject("Camera");
  camera->transform()->SetPosition(Vector3(0.0f, 2.5f, -10.0f));
  camera->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.75f, 0.95f);
  scene.follow = camera->AddComponent<SmoothFollow>();
  scene.follow->target = scene.player->transform();
  // The height is variable, so the camera also needs the hover script linked below; the validator
  // reports a variable height without it.
  scene.follow->variableHeight = true;
  scene.follow->initialHeight = 2.0f;
  scene.follow->height = 5.0f;
  scene.follow->rotationDamping = 3.0f;
  scene.follow->heightDamping = 2.0f;
  scene.follow->playerScript = scene.hover;

  GameObject* canvas = world.CreateObject("GUI");
  canvas->AddComponent<Canvas>();
  scene.gui = canvas->AddComponent<GameGUI>();
  GameObject* buttonObject = world.CreateObject("ThrustButton", canvas);
  buttonObject->AddComponent<Image>()->screenRect = Rect(780.0f, 120.0f, 240.0f, 240.0f);
  scene.thrustButton = buttonObject->AddComponent<Button>();
  // Copied into both handlers by value. The scene struct is a local that is returned, so a handler
  // holding a reference to it could outlive it. Each handler tests the reference before calling.
  const Ref<GameGUI> gui = scene.gui;
  scene.thrustButton->onPointerDown.AddListener([gui] {
    if (gui) gui->OnThrusterPress();
  });
  scene.thrustButton->onPointerUp.AddListener([gui] {
    if (gui) gui->OnThrusterRelease();
  });

  // Has to come before the finishing call, which receives the breaches, and after the handlers are
  // added, since their listener counts are checked.
  scene.breaches = ValidateHoverScene(world, scene);
  FinishSmallScene(world, scene.breaches);
  return scene;
}

// Returns one line per breach, starting from the unset required fields across the whole world. The
// checks are mostly independent, so one missing piece does not hide faults in another.
std::vector<std::string> ValidateHoverScene(const World& world, const HoverScene& scene) {
  std::vector<std::string> breaches = UnsetRequiredFields(world);
  const PlayerScript* hover = scene.hover;
  if (!hover) {
    breaches.push_back("no PlayerScript");
  } else {
    // The checks on the body start from the script's own object and not from the player handle, so
    // they test what the script will really find around it.
    const GameObject* body = hover->gameObject();
    if (body->name() != kHoverBodyName) breaches.push_back(body->name() + ": the hover body is not named \"Player\"");
    if (!body->GetComponent<Rigidbody>()) breaches.push_back(body->name() + ": the hover body has no Rigidbody");
    if (body->transform()->childCount() == 0) breaches.push_back(body->name() + ": the hover body has no model child");
    const ThrusterScript* thruster = body->GetComponentInChildren<ThrusterScript>(true);
    if (!thruster) breaches.push_back(body->name() + ": no ThrusterScript under the hover body");
    // Tested only when a thruster exists, so a missing one gives one line, not two.
    if (thruster && !thruster->GetComponent<ParticleSystem>()) {
      breaches.push_back(thruster->name() + ": the thruster has no ParticleSystem");
    }
  }
  if (!scene.gui) breaches.push_back("no GameGUI");
  const Button* button = scene.thrustButton;
  // The null test comes first, so the image and canvas lookups and the branch below run only on a
  // real button.
  if (!button || !button->GetComponent<Image>() || !button->GetComponentInParent<Canvas>()) {
    breaches.push_back("no thrust button with an image under a canvas");
  } else if (button->onPointerDown.listenerCount() == 0 || button->onPointerUp.listenerCount() == 0) {
    breaches.push_back(button->name() + ": the thrust button lacks its pointer-down or pointer-up handler");
  }
  // A follow camera with a fixed height needs no hover script and passes.
  if (scene.follow && scene.follow->variableHeight && !scene.follow->playerScript) {
    breaches.push_back(scene.follow->name() + ": SmoothFollow waits for a hover body but none is linked");
  }
  return breaches;
}

}  // namespace engine
