/*
 * Brings completions to the main thread: Complete calls back at once when already there and
 * otherwise queues the result under heldMutex_, which DeliverHeldResults empties at the frame
 * start.
 */
#include "platform/ads/AdvertisingService.h"

#include <exception>

#include "platform/core/Log.h"

namespace engine {

void AdvertisingService::Complete(ShowCallback onFinished, ShowResult result) {
  if (!onFinished) return;
  if (std::this_thread::get_id() == mainThread_) {
    Call(onFinished, result);
    return;
  }
  std::lock_guard lock(heldMutex_);
  held_.emplace_back(std::move(onFinished), result);
}

void AdvertisingService::DeliverHeldResults() {
  std::vector<std::pair<ShowCallback, ShowResult>> ready;
  {
    std::lock_guard lock(heldMutex_);
    // Swapped out so that callbacks run without the lock; a result queued meanwhile waits for the
    // next delivery.
    ready.swap(held_);
  }
  for (const auto& [onFinished, result] : ready) Call(onFinished, result);
}

void AdvertisingService::Call(const ShowCallback& onFinished, ShowResult result) {
  try {
    onFinished(result);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("An advertisement's completion callback threw: ") + e.what());
  } catch (...) {
    Debug::LogError("An advertisement's completion callback threw");
  }
}

}  // namespace engine
