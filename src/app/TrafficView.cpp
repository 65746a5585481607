#include "app/TrafficView.h"

#include <string>

#include "game/CasualGameManager.h"
#include "hazards/NpcCarScript.h"
#include "hazards/pickableObjectScript.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/world/World.h"
#include "scenes/GameScene.h"
#include "track/TileScript.h"
#include "track/TurnTileScript.h"

namespace engine {

TrafficView::TrafficView(const GameScene& scene) : scene_(scene) {}

void TrafficView::FindTiles() {
  if (!scene_.manager) return;
  const World& world = scene_.manager->world();
  std::vector<const GameObject*> copies;
  // The road's copies exist from its controller's creation on; the templates are not on it.
  if (scene_.road) {
    for (const TurnTileScript* tile : world.FindObjectsOfType<TurnTileScript>(true)) {
      if (tile->gameObject() != scene_.tileTemplate) copies.push_back(tile->gameObject());
    }
  } else if (scene_.straightRoad) {
    for (const TileScript* tile : world.FindObjectsOfType<TileScript>(true)) {
      if (tile->gameObject()->name().find("(Clone)") != std::string::npos) copies.push_back(tile->gameObject());
    }
  }
  std::size_t carCount = 0, gemCount = 0;
  for (const GameObject* copy : copies) {
    Tile tile{copy, {}, {}};
    for (const NpcCarScript* car : copy->GetComponentsInChildren<NpcCarScript>(true)) {
      const BoxCollider* volume = nullptr;
      for (const BoxCollider* box : car->gameObject()->GetComponents<BoxCollider>()) {
        if (box->isTrigger && box->CompareTag("Obstacle")) volume = box;
      }
      if (volume) tile.cars.push_back({car, volume});
    }
    for (const pickableObjectScript* gem : copy->GetComponentsInChildren<pickableObjectScript>(true)) {
      tile.gems.push_back(gem);
    }
    carCount += tile.cars.size();
    gemCount += tile.gems.size();
    tiles_.push_back(std::move(tile));
  }
  // Room for every car and gem of the road at once: a refresh never allocates.
  cars_.reserve(carCount);
  gems_.reserve(gemCount);
}

void TrafficView::Refresh() {
  cars_.clear();
  gems_.clear();
  if (tiles_.empty()) FindTiles();
  for (const Tile& tile : tiles_) {
    if (!tile.object->activeInHierarchy()) continue;
    for (const CarPart& part : tile.cars) {
      const NpcCarScript& car = *part.car;
      if (!car.isActiveAndEnabled()) continue;
      const Transform* t = car.transform();
      const Vector3 scale = t->lossyScale();
      Car seen;
      seen.object = car.gameObject();
      seen.position = t->TransformPoint(part.volume->center);
      seen.velocity = t->forward() * car.speed;
      // The slot drives along its own forward: the volume's z is its length.
      seen.halfLength = Mathf::Abs(part.volume->size.z * scale.z) * 0.5f;
      seen.halfWidth = Mathf::Abs(part.volume->size.x * scale.x) * 0.5f;
      cars_.push_back(seen);
    }
    for (const pickableObjectScript* gem : tile.gems) {
      if (gem->collected || !gem->gameObject()->activeInHierarchy()) continue;
      gems_.push_back({gem->gameObject(), gem->transform()->position()});
    }
  }
}

}  // namespace engine
