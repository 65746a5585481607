#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Rect.h"
#include "scenes/GameScene.h"

namespace engine {

class Button;
class Image;
class Material;
class Text;
class World;

// Builds the game scene piece by piece; each piece lives in its own source file
// (GameSceneInterface.cpp, GameSceneAssets.cpp, ...). Used only by BuildGameScene.
// One straight piece of a road's centre line.
struct RoadPiece {
  float length;
  float heading;  // degrees, from the holder's forward
};

class SceneBuilder {
 public:
  SceneBuilder(World& world, GameScene& scene, const GameSceneOptions& options);

  // In this order: the manager's object comes first, so it wakes before everything that
  // reads Instance() when created.
  void BuildManagerObject();
  void BuildAssets();
  void BuildInterface();
  void BuildControls();
  void BuildTemplates();
  void BuildSplash();
  void BuildWorld();
  void BuildVehicleModels();
  void BuildVehicle();
  void BuildRoad();

 private:
  GameObject* Object(const std::string& name, GameObject* parent, bool active = true);
  GameObject* Object(const std::string& name, GameObject* parent, Vector3 localPosition);
  template <class T>
  static T* With(GameObject* object) {
    return object->AddComponent<T>();
  }

  // --- interface pieces; rectangles are in pixels of the 1080 x 1920 layout screen
  // A panel or popup; a popup's backdrop covers the screen so nothing under it takes taps.
  GameObject* Panel(const std::string& name, GameObject* parent, bool active, bool backdrop);
  Text* Label(const std::string& name, GameObject* parent, Rect rect, const std::string& text = "");
  Button* MakeButton(const std::string& name, GameObject* parent, Rect rect, std::function<void()> onClick);
  // The rectangle of row `row` of a panel's centred button column.
  static Rect Row(int row);
  // A handler of the manager, called only while the manager is alive.
  std::function<void()> Call(void (CasualGameManager::*handler)());

  void BuildMenuScreens(GameObject* canvas);
  void BuildRunScreens(GameObject* canvas);
  void BuildPopups(GameObject* canvas);
  void BuildSideCanvases();

  // --- road pieces
  GameObject* BuildTileTemplate();
  GameObject* BuildShape(GameObject* shapes, int index, float turn);
  void BuildStaticObstacles(GameObject* group);
  void BuildMovingObstacles(GameObject* group);
  GameObject* BuildStartTile();
  // Lays the pieces from `from` (in the holder's space) and returns where the last one ends.
  Vector3 LayPieces(GameObject* holder, const std::vector<RoadPiece>& pieces, Vector3 from);

  // --- vehicle pieces
  GameObject* BuildVehicleModel(int index);
  void BuildRider(GameObject* model);

  World& world_;
  GameScene& scene_;
  const GameSceneOptions& options_;
  CasualGameManager* manager_ = nullptr;
  // Holds the templates; switched off so the templates themselves never show or wake.
  GameObject* templates_ = nullptr;
  // Every renderer of a vehicle model draws with it; the glow effect tints its copies.
  std::shared_ptr<Material> playerGlow_;
  std::shared_ptr<Material> roadMaterial_;
  std::shared_ptr<Material> wallMaterial_;
  std::shared_ptr<Material> propMaterial_;
};

}  // namespace engine
