/*
 * Finds the hover body once at start, then turns each press and release of the thrust button into
 * three flags on it, which are set and cleared together.
 */
#include "vehicle/GameGUI.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {

constexpr const char* kHoverBodyName = "Player";

}  // namespace

void GameGUI::Start() {
  // Not repeated later, so if this finds nothing both handlers keep returning early.
  if (const GameObject* object = world().Find(kHoverBodyName)) player = object->GetComponent<PlayerScript>();
  if (!player) {
    Debug::LogWarning(std::string("GameGUI: no PlayerScript on an object named \"") + kHoverBodyName +
                      "\"; the thrust button does nothing");
  }
}

void GameGUI::OnThrusterPress() {
  Debug::Log("Preeeeessss");
  if (!player) return;
  player->thrusting = true;
  player->wobbleRequest = true;
  player->thrusterOn = true;
}

void GameGUI::OnThrusterRelease() {
  if (!player) return;
  player->thrusting = false;
  player->wobbleRequest = false;
  player->thrusterOn = false;
}

}  // namespace engine
