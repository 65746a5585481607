/*
 * Lists the cars and uncollected gems on the shown tiles by reading every tile copy once and
 * filtering what was kept at each refresh. Refresh calls FindTiles while tiles_ is empty;
 * FindTiles picks the road's copies, walks each with Collect and stores the result. The stored
 * entries are plain pointers into the world, so they rely on the tile copies and their contents
 * staying alive. Refresh rewrites cars_ and gems_ in place, so references taken from cars() and
 * gems() show the new contents after the next call.
 */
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

// Self, then the descendants depth first, inactive ones included.
void TrafficView::Collect(const GameObject& object, std::vector<const NpcCarScript*>& cars, Tile& tile) {
  for (const auto& component : object.components()) {
    if (const NpcCarScript* car = Component::As<NpcCarScript>(component.get())) cars.push_back(car);
    if (const pickableObjectScript* gem = Component::As<pickableObjectScript>(component.get())) {
      // The -1 marks the transform chain as not read, so the first PositionOf computes the
      // position instead of comparing with the empty arrays.
      tile.gems.push_back(GemPart{gem, -1, {}, {}, {}});
    }
  }
  for (const Transform* child : object.transform()->children()) Collect(*child->gameObject(), cars, tile);
}

void TrafficView::FindTiles() {
  if (!scene_.manager) return;
  const World& world = scene_.manager->world();
  std::vector<const GameObject*> copies;
  // The road's copies exist from its controller's creation on; the templates are not on it.
  // The controllers lay their copies as roots: the whole scene is looked through only when
  // no root holds one.
  auto isCopy = [&](const GameObject& object) {
    // On the turning road the template carries the same script as its copies, so it is ruled out
    // by address; on the straight road the name suffix tells copies apart.
    if (scene_.road) {
      return object.GetComponent<TurnTileScript>() && &object != scene_.tileTemplate;
    }
    return scene_.straightRoad && object.GetComponent<TileScript>() && object.name().find("(Clone)") != std::string::npos;
  };
  for (const Transform* root : world.roots()) {
    if (isCopy(*root->gameObject())) copies.push_back(root->gameObject());
  }
  if (copies.empty() && scene_.road) {
    for (const TurnTileScript* tile : world.FindObjectsOfType<TurnTileScript>(true)) {
      if (tile->gameObject() != scene_.tileTemplate) copies.push_back(tile->gameObject());
    }
  } else if (copies.empty() && scene_.straightRoad) {
    for (const TileScript* tile : world.FindObjectsOfType<TileScript>(true)) {
      if (tile->gameObject()->name().find("(Clone)") != std::string::npos) copies.push_back(tile->gameObject());
    }
  }
  std::size_t carCount = 0;
  std::vector<const NpcCarScript*> cars;
  for (const GameObject* copy : copies) {
    Tile tile{copy, {}, {}};
    cars.clear();
    Collect(*copy, cars, tile);
    for (const NpcCarScript* car : cars) {
      const BoxCollider* volume = nullptr;
      for (const BoxCollider* box : car->gameObject()->GetComponents<BoxCollider>()) {
        // With several tagged trigger boxes the last one stands for the car; a car with none is
        // left out of the tile.
        if (box->isTrigger && box->CompareTag("Obstacle")) volume = box;
      }
      if (volume) tile.cars.push_back({car, volume});
    }
    carCount += tile.cars.size();
    // FindTiles runs again only while it has found no tile, so this sum is never counted twice.
    gemSlots_ += tile.gems.size();
    tiles_.push_back(std::move(tile));
  }
  // Room for every car and gem of the road at once: a refresh never allocates.
  cars_.reserve(carCount);
  gems_.reserve(gemSlots_);
}

// Compares the gem's transforms, from itself up to the root, with the stored ones and returns the
// stored position when all match. A new parent changes the pointers or the length of the chain, so
// it is noticed as well as a changed version.
Vector3 TrafficView::PositionOf(GemPart& part) {
  const Transform* self = part.gem->transform();
  if (part.chainLength >= 0) {
    int i = 0;
    const Transform* t = self;
    // For a stored chain of three unchanged transforms the walk ends with t null and i at 3. If
    // the topmost has a new version, it stops at i = 2 with t still set, and the position is read
    // again.
    for (; t && i < part.chainLength && part.chain[i] == t && part.versions[i] == t->version(); t = t->parent()) ++i;
    // The same transforms up to the root, none of them changed: the same position.
    if (!t && i == part.chainLength) return part.position;
  }
  part.chainLength = 0;
  for (const Transform* t = self; t; t = t->parent()) {
    // Eight transforms fit, the gem's own included. A ninth sets the length back to -1, so a gem
    // that deep is read afresh at every call.
    if (part.chainLength == GemPart::kChain) {
      part.chainLength = -1;
      break;
    }
    part.chain[part.chainLength] = t;
    part.versions[part.chainLength++] = t->version();
  }
  part.position = self->position();
  return part.position;
}

void TrafficView::Refresh(bool withCars) {
  cars_.clear();
  gems_.clear();
  if (tiles_.empty()) FindTiles();
  std::size_t slot = 0;
  for (Tile& tile : tiles_) {
    const std::size_t firstSlot = slot;
    // Advanced before the hidden tiles are skipped, so slots don't depend on what is shown: with
    // tiles of 3, 2 and 4 gems, the third starts at slot 5 even while the second is hidden.
    slot += tile.gems.size();
    if (!tile.object->activeInHierarchy()) continue;
    for (const CarPart& part : tile.cars) {
      if (!withCars) break;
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
      // Abs keeps a mirrored scale from giving a negative half: size 2 at scale -1.5 gives 1.5.
      seen.halfWidth = Mathf::Abs(part.volume->size.x * scale.x) * 0.5f;
      cars_.push_back(seen);
    }
    for (std::size_t i = 0; i < tile.gems.size(); ++i) {
      GemPart& part = tile.gems[i];
      const pickableObjectScript* gem = part.gem;
      if (gem->collected || !gem->gameObject()->activeInHierarchy()) continue;
      // The slot comes from the gem's place in its tile, not in gems_, so a collected gem leaves a
      // gap and the others keep their numbers.
      gems_.push_back({gem->gameObject(), PositionOf(part), firstSlot + i});
    }
  }
}

}  // namespace engine
