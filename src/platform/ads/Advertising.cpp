#include "platform/ads/Advertising.h"

#include "platform/ads/SimulatedAdvertisingService.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

Advertising::Advertising(World& world) : service_(std::make_unique<SimulatedAdvertisingService>(world.time())) {}

void Advertising::SetService(std::unique_ptr<AdvertisingService> service) {
  if (!service) {
    Debug::LogWarning("Advertising: a null service was not set; the current one stays");
    return;
  }
  retired_.push_back(std::move(service_));
  service_ = std::move(service);
}

void Advertising::OnFrameStart(World& world) {
  retired_.clear();
  service_->Poll(world);
  service_->DeliverHeldResults();
}

}  // namespace engine
