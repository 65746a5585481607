#include "hazards/pickableObjectScript.h"

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr float kCollectSeconds = 0.3f;
}  // namespace

void pickableObjectScript::Awake() {
  rotationSpeed = rotationSpeed + world().random().Range(0.0f, rotationSpeedJitter) - rotationSpeedJitter * 0.5f;
  if (transform()->childCount() > 0) {
    visual = transform()->GetChild(0);
    visualObject = visual->gameObject();
  } else {
    Debug::LogWarning("pickableObjectScript: " + name() + " has no child to show; it counts but shows nothing");
  }
  bounceHeight = bounceHeight * 0.5f;
  if (!visual) return;
  visualStartPosition = visual->localPosition();
  visualStartScale = visual->localScale();
  baseHeight = visualStartPosition.y;
  visualObject->SetActive(true);
}

void pickableObjectScript::Start() { bounceTime = 0.0f; }

void pickableObjectScript::Update() {
  // Looked up once: each look through the handle checks that the visual still lives.
  Transform* shown = visual.get();
  if (!shown) return;
  if (!collected) {
    bounceTime += world().time().deltaTime();
    const float sweep = Mathf::PingPong(bounceTime / bouncePeriod, 1.0f);
    shown->SetLocalPosition(Vector3(0.0f, baseHeight + Mathf::SmoothStep(-bounceHeight, bounceHeight, sweep), 0.0f));
  }
  // The engine's Self rotate, with the turn kept: a gem spins by the same angle every frame.
  shown->SetLocalRotation(shown->localRotation() * spinTurn_.AngleAxis(rotationSpeed, Vector3::up()));
}

void pickableObjectScript::OnDisable() {
  // A tile switched off in the middle of the collection stops it: the gem must not come
  // back half shrunk when the tile is shown again.
  if (collected) HideVisual();
}

void pickableObjectScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || collected) return;
  collected = true;
  if (CasualGameManager* manager = CasualGameManager::Instance()) manager->GemCollect();
  StartRoutine(CollectRoutine(), "CollectRoutine");
}

void pickableObjectScript::HideVisual() {
  if (!visual) return;
  visualObject->SetActive(false);
  visual->SetLocalPosition(visualStartPosition);
  visual->SetLocalScale(visualStartScale);
}

Routine pickableObjectScript::CollectRoutine() {
  if (!visual) co_return;
  collectStartPosition = visual->localPosition();
  float elapsed = 0.0f;
  const float length = kCollectSeconds;
  while (true) {
    const float progress = Mathf::Lerp(0.0f, 1.0f, elapsed / length);
    elapsed += world().time().deltaTime();
    // Not clamped: on the last step the scale may fall a little below zero.
    visual->SetLocalScale(visualStartScale * (1.0f - elapsed / length));
    visual->SetLocalPosition(collectStartPosition + Vector3(0.0f, progress * riseHeight, 0.0f));
    co_await NextFrame();
    if (!(elapsed < length)) break;
  }
  HideVisual();
}

}  // namespace engine
