#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// The listener list of an interface control (a click, a changed value). Listeners run in
// the order they were added. A copied control keeps its listeners, as a scene binding would.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (!listener) {
      Debug::LogWarning("UiEvent: an empty listener was not added");
      return;
    }
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Runs over a copy, so a listener may add or remove listeners; those count from the
  // next Invoke. A listener that throws is logged and the rest still run.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      try {
        listener(args...);
      } catch (const std::exception& e) {
        Debug::LogError(std::string("An interface listener threw: ") + e.what());
      } catch (...) {
        Debug::LogError("An interface listener threw");
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
