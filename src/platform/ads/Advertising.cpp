/*
 * Stands between the game and the active service and puts a time limit on each show. Show wraps
 * the caller's callback in a record shared by watched_ and the lambda given to the content; the
 * answered flag in that record decides whether the service's result or the timeout wins. At each
 * frame start the current service delivers first and the waiting time is counted afterwards, so a
 * result that arrives in the very frame the limit is reached still beats the timeout.
 */
#include "platform/ads/Advertising.h"

#include <cstdio>
#include <exception>
#include <utility>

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
  // The replaced service is no longer polled, so a show it has not answered can still end through
  // the timeout.
  retired_.push_back(std::move(service_));
  service_ = std::move(service);
}

void Advertising::Show(PlacementContent& content, const std::string& placement, float timeoutSeconds,
                       ShowCallback onFinished) {
  auto show = std::make_shared<WatchedShow>();
  show->placement = placement;
  show->timeoutSeconds = timeoutSeconds;
  show->onFinished = std::move(onFinished);
  // Watched before the content is shown, because the result may arrive inside that call.
  watched_.push_back(show);
  content.Show([show](ShowResult result) {
    if (show->answered) {
      Debug::Log("Advertising: the result of '" + show->placement + "' came after its show had ended; ignored");
      return;
    }
    // Set before the callback runs, so a callback that throws cannot lead to a second result from
    // the timeout.
    show->answered = true;
    if (show->onFinished) show->onFinished(result);
  });
}

void Advertising::OnFrameStart(World& world) {
  retired_.clear();
  service_->Poll(world);
  service_->DeliverHeldResults();
  EndOverdueShows(world.time().unscaledDeltaTime());
}

void Advertising::EndOverdueShows(float unscaledDeltaTime) {
  std::erase_if(watched_, [](const auto& show) { return show->answered; });
  // A callback may start another show; that one is watched from the next frame on.
  std::vector<std::shared_ptr<WatchedShow>> overdue;
  for (const auto& show : watched_) {
    show->waited += unscaledDeltaTime;
    // The negated comparison makes a NaN timeout overdue at the next count instead of never.
    if (!(show->waited < show->timeoutSeconds)) overdue.push_back(show);
  }
  for (const auto& show : overdue) {
    show->answered = true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(show->timeoutSeconds));
    Debug::LogWarning("Advertising: '" + show->placement + "' gave no result within " + seconds +
                      " s; ended as failed");
    if (!show->onFinished) continue;
    try {
      show->onFinished(ShowResult::Failed);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("An advertisement's completion callback threw: ") + e.what());
    } catch (...) {
      Debug::LogError("An advertisement's completion callback threw");
    }
  }
  std::erase_if(watched_, [](const auto& show) { return show->answered; });
}

}  // namespace engine
