#include "scenes/GameScene.h"

#include <utility>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "scenes/SceneBuilder.h"

namespace engine {

GameScene BuildGameScene(World& world, const GameSceneOptions& options) {
  GameScene scene;
  world.BeginLoad();
  SceneBuilder builder(world, scene, options);
  builder.BuildManagerObject();
  builder.BuildAssets();
  builder.BuildInterface();
  builder.BuildControls();
  builder.BuildTemplates();
  builder.BuildSplash();
  builder.BuildWorld();
  builder.BuildVehicleModels();
  builder.BuildVehicle();
  builder.BuildRoad();

  scene.breaches = ValidateGameScene(scene);
  for (const std::string& breach : scene.breaches) Debug::LogError("Game scene: " + breach);
  if (options.wake) world.EndLoad();
  return scene;
}

Vector2 TapPoint(const Button& button) {
  const Image* image = button.GetComponent<Image>();
  if (!image) return Vector2(-1.0f, -1.0f);
  const Rect& r = image->screenRect;
  return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

SceneBuilder::SceneBuilder(World& world, GameScene& scene, const GameSceneOptions& options)
    : world_(world), scene_(scene), options_(options) {}

GameObject* SceneBuilder::Object(const std::string& name, GameObject* parent, bool active) {
  GameObject* object = world_.CreateObject(name, parent ? parent->transform() : nullptr);
  object->SetActive(active);
  return object;
}

GameObject* SceneBuilder::Object(const std::string& name, GameObject* parent, Vector3 localPosition) {
  GameObject* object = Object(name, parent);
  object->transform()->SetLocalPosition(localPosition);
  return object;
}

GameObject* SceneBuilder::Panel(const std::string& name, GameObject* parent, bool active, bool backdrop) {
  GameObject* panel = Object(name, parent, active);
  if (backdrop) With<Image>(panel)->screenRect = Rect(0.0f, 0.0f, 1080.0f, 1920.0f);
  return panel;
}

Text* SceneBuilder::Label(const std::string& name, GameObject* parent, Rect rect, const std::string& text) {
  Text* label = With<Text>(Object(name, parent));
  label->screenRect = rect;
  // Labels lie over buttons in places; they must not swallow the taps.
  label->raycastTarget = false;
  label->text = text;
  return label;
}

Button* SceneBuilder::MakeButton(const std::string& name, GameObject* parent, Rect rect,
                                 std::function<void()> onClick) {
  GameObject* object = Object(name, parent);
  With<Image>(object)->screenRect = rect;
  Button* button = With<Button>(object);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Rect SceneBuilder::Row(int row) { return Rect(290.0f, 1500.0f - 180.0f * static_cast<float>(row), 500.0f, 150.0f); }

std::function<void()> SceneBuilder::Call(void (CasualGameManager::*handler)()) {
  Ref<CasualGameManager> manager = manager_;
  return [manager, handler] {
    if (manager) (manager.get()->*handler)();
  };
}

}  // namespace engine
