#pragma once

#include <memory>
#include <string>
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

  // Shows the content and promises onFinished exactly one result: a show that has had
  // none after timeoutSeconds of real frame time (the unscaled frame times, so a time
  // scale of 0 does not stop the count) ends as Failed, and a result after that is
  // dropped. The placement names the show in the log.
  void Show(PlacementContent& content, const std::string& placement, float timeoutSeconds, ShowCallback onFinished);

  // Polls the service, delivers results it completed on other threads, then ends the
  // shows that are overdue.
  void OnFrameStart(World& world) override;

 private:
  struct WatchedShow {
    std::string placement;
    float timeoutSeconds = 0.0f;
    double waited = 0.0;
    bool answered = false;
    ShowCallback onFinished;
  };

  void EndOverdueShows(float unscaledDeltaTime);

  std::unique_ptr<AdvertisingService> service_;
  std::vector<std::unique_ptr<AdvertisingService>> retired_;
  std::vector<std::shared_ptr<WatchedShow>> watched_;
};

}  // namespace engine
