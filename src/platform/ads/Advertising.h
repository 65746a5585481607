#pragma once

#include <memory>
#include <vector>

#include "platform/ads/AdvertisingService.h"
#include "platform/world/WorldSystem.h"

namespace engine {

class World;

// Holds the active advertising service and drives it from the frame loop. On the desktop
// the simulated service is active until another is set.
class Advertising final : public WorldSystem {
 public:
  explicit Advertising(World& world);

  // A null service is refused; the current one stays. The replaced service lives on until
  // the next frame start, since it may be the one whose callback is calling this.
  void SetService(std::unique_ptr<AdvertisingService> service);
  AdvertisingService& service() { return *service_; }

  // Polls the service, then delivers results it completed on other threads.
  void OnFrameStart(World& world) override;

 private:
  std::unique_ptr<AdvertisingService> service_;
  std::vector<std::unique_ptr<AdvertisingService>> retired_;
};

}  // namespace engine
