#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace enginetest {

// Shared list of "label:Hook" lines, in the order the hooks ran.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  std::string Joined() const {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

// A behaviour that writes every hook it gets into a journal and can run an action in any.
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder, engine::Behaviour)

 public:
  using Action = std::function<void(Recorder&)>;
  FIELD(Setting, Journal*, journal) = nullptr;
  FIELD(Setting, std::string, label);
  Action onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;
  FIELD(Setting, bool, logUpdates) = true;

  void Awake() override { Hook("Awake", onAwake); }
  void OnEnable() override { Hook("OnEnable", onEnable); }
  void Start() override { Hook("Start", onStart); }
  void Update() override { Hook("Update", onUpdate, logUpdates); }
  void FixedUpdate() override { Hook("FixedUpdate", onFixedUpdate, logUpdates); }
  void LateUpdate() override { Hook("LateUpdate", onLateUpdate, logUpdates); }
  void OnDisable() override { Hook("OnDisable", onDisable); }
  void OnDestroy() override { Hook("OnDestroy", onDestroy); }

 private:
  void Hook(const char* name, const Action& action, bool log = true) {
    if (journal && log) journal->Add(label + ":" + name);
    if (action) action(*this);
  }
};

// Creates an object with a recorder labelled after it; during a load nothing runs yet.
inline Recorder* AddRecorder(engine::GameObject* go, Journal& journal, std::string label = {}) {
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->label = label.empty() ? go->name() : std::move(label);
  return r;
}

}  // namespace enginetest
