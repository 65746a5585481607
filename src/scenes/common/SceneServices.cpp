/*
 * Installs a scripted advertising service in a world and returns a pointer to it.
 */
#include "scenes/common/SceneServices.h"

#include <memory>
#include <utility>

#include "platform/ads/Advertising.h"
#include "platform/ads/ScriptedAdvertisingService.h"
#include "platform/world/World.h"

namespace engine {

ScriptedAdvertisingService* UseScriptedAdvertising(World& world) {
  auto scripted = std::make_unique<ScriptedAdvertisingService>();
  // Taken before the move empties `scripted`; the pointer does not own.
  ScriptedAdvertisingService* service = scripted.get();
  world.GetSystem<Advertising>().SetService(std::move(scripted));
  return service;
}

}  // namespace engine
