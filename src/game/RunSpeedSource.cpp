#include "game/RunSpeedSource.h"

#include "game/CasualGameManager.h"
#include "platform/world/World.h"

namespace engine {

namespace {
Ref<RunSpeedSource> keptSource;
}  // namespace

RunSpeedSource* RunSpeedSource::Instance() {
  if (RunSpeedSource* kept = keptSource.get()) return kept;
  // The road always lives in the manager's scene; that is where the lookup goes.
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) return nullptr;
  keptSource = manager->world().FindObjectOfType<RunSpeedSource>();
  return keptSource.get();
}

}  // namespace engine
