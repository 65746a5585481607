#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A parameterless multicast notification. Handlers are identified by (object, member)
// or by free function, so the same handler can be unsubscribed later. A raise calls the
// handlers subscribed when it began, in subscription order; changes made during a raise
// affect later raises only.
class Event {
 public:
  template <auto Method, class T>
  void Subscribe(T* target) {
    handlers_.push_back({target, &Thunk<Method, T>});
  }
  template <auto Method, class T>
  void Unsubscribe(T* target) {
    Remove({target, &Thunk<Method, T>});
  }
  template <auto Function>
  void Subscribe() {
    handlers_.push_back({nullptr, &FreeThunk<Function>});
  }
  template <auto Function>
  void Unsubscribe() {
    Remove({nullptr, &FreeThunk<Function>});
  }

  void Raise() const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h.call(h.target);
  }

  std::size_t subscriberCount() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Handler {
    void* target;
    void (*call)(void*);
    bool operator==(const Handler&) const = default;
  };

  template <auto Method, class T>
  static void Thunk(void* target) {
    (static_cast<T*>(target)->*Method)();
  }
  template <auto Function>
  static void FreeThunk(void*) {
    Function();
  }

  // Like a delegate: removes the most recent matching subscription.
  void Remove(const Handler& h) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }

  std::vector<Handler> handlers_;
};

}  // namespace engine
