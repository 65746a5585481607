#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/world/WorldSystem.h"

namespace engine {

class Input;
class KeyValueStore;
class Random;
class Screen;

// The scene and its frame loop. Owns every object, the clock, the routine scheduler and
// the engine services. Tests step it by hand with a chosen frame time.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- one frame; the phases, in order, are listed in World.cpp
  void Step(float unscaledDeltaTime);
  // Called once per frame after the deferred destroys (a renderer draws here).
  void SetRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }

  // --- application lifecycle: the app loop tells every started, enabled behaviour
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // --- services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return *input_; }
  Screen& screen() { return *screen_; }
  Random& random() { return *random_; }
  KeyValueStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<KeyValueStore> store);
  RoutineScheduler& routines() { return routines_; }

  template <class T>
  T& GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    // The same type's name is one string in one program: comparing where it lies is enough
    // on the way; the full comparison is for a type seen through another library.
    for (auto& [type, system] : systems_) {
      if (type.name() == typeid(T).name()) return static_cast<T*>(system.get());
    }
    for (auto& [type, system] : systems_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
  }

  // --- objects
  // A new active object. Priority (higher first) orders creation at scene load and the
  // per-frame hooks; a child takes its parent's priority unless one is given.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* CreateObject(std::string name, Transform* parent, int priority);
  GameObject* CreateObject(std::string name, GameObject* parent) {
    return CreateObject(std::move(name), parent ? parent->transform() : nullptr);
  }

  // A deep copy named after the original plus "(Clone)", keeping its active flag, with
  // references inside the copied hierarchy remapped onto the copy. Keeps the original's
  // local pose under `parent`.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The same, placed at a world pose.
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);

  // Takes effect at the end of the frame; from now on the object gets no further hooks
  // but its disable and destroy hooks.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // The object (a root) survives scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // The first active object with this name, in hierarchy order.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects(includeInactive, [&](GameObject& go) {
      if (!found) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitObjects(includeInactive, [&](GameObject& go) {
      for (T* c : go.GetComponents<T>()) found.push_back(c);
      return true;
    });
    return found;
  }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // Moves whenever an object is made, gains or loses a component, or has its transform
  // change parent (or is destroyed): while it stands still, every object's components and
  // every parent chain are as they were, so answers drawn from them alone still hold.
  std::uint64_t structureStamp() const { return structureStamp_; }

  // --- scenes
  const std::string& sceneName() const { return sceneName_; }
  // Destroys every object but the persistent ones and builds the new scene; inside a
  // frame this happens at its end.
  void LoadScene(std::string name, std::function<void(World&)> build);
  // While loading, objects get no hooks; EndLoad wakes them, by priority, then in
  // creation order.
  void BeginLoad() { loading_ = true; }
  // A load that names the scene built in it, as a scene loaded by LoadScene is named.
  void BeginLoad(std::string name) {
    sceneName_ = std::move(name);
    loading_ = true;
  }
  void EndLoad();
  bool loading() const { return loading_; }
  bool inStep() const { return inStep_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  // Hierarchy book-keeping, used by GameObject and Transform.
  void AddRoot(Transform* root);
  void RemoveRoot(Transform* root);
  int RootIndex(const Transform* root) const;
  void OnHierarchyChanged(GameObject& object, bool wasActive);
  void Register(GameObject& object, Component& component);
  bool ShouldBeActive(const GameObject& object) const;

  // The activation walks.
  void Activate(GameObject& object);
  void MarkActive(GameObject& object);
  void RunActivationHooks(GameObject& object);
  void Deactivate(GameObject& object);
  void AwakeAndEnable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void QueueStart(Behaviour& behaviour);

  // Frame phases.
  void BeginFrame(float unscaledDeltaTime);
  void RunPendingStarts();
  void RunPhysicsSteps();
  void RunUpdatePasses();
  void LoadPendingScene();
  void RunRender();
  // The per-frame hooks: each has the list of the enabled behaviours that implement it.
  enum FrameHook { kFixedUpdate, kUpdate, kLateUpdate, kFrameHookCount };
  template <class Hook>
  void RunBehaviourPass(FrameHook which, Hook hook);
  void EnterHookLists(Behaviour& behaviour);
  void LeaveHookLists(Behaviour& behaviour);
  void LeaveHookList(FrameHook which, Behaviour& behaviour);
  static bool Before(const Behaviour* x, const Behaviour* y);
  static std::size_t After(const std::vector<Behaviour*>& list, const Behaviour& behaviour);
  static unsigned char HookBit(int which);
  template <class Hook>
  void SendLifecycle(const char* name, Hook hook);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Free(GameObject& object);
  void DestroyEverything(bool keepPersistent);
  GameObject* CloneTree(const GameObject& source, Transform* parent, ReferenceRemapper& remap,
                        std::vector<GameObject*>& created);
  GameObject* FinishClone(GameObject* root, const ReferenceRemapper& remap, const std::vector<GameObject*>& created);
  template <class Visit>
  void VisitObjects(bool includeInactive, Visit visit) const;

  Time time_;
  RoutineScheduler routines_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<KeyValueStore> prefs_;
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  std::function<void(World&)> renderHook_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Behaviour*> behaviours_;  // by priority, then creation
  std::vector<Behaviour*> hookLists_[kFrameHookCount];  // the same order
  unsigned hookListEdits_[kFrameHookCount] = {};
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> spareStarts_;
  std::vector<Object*> destroyQueue_;
  std::vector<Object*> spareDestroys_;
  int nextInstanceId_ = 1;
  std::uint64_t structureStamp_ = 1;
  void NoteStructureChange() { ++structureStamp_; }
  long long nextSequence_ = 0;
  long long updatePass_ = 0;
  long long currentPass_ = -1;
  double physicsAccumulator_ = 0.0;
  bool loading_ = false;
  bool inStep_ = false;
  bool tearingDown_ = false;
  std::string sceneName_;
  std::string pendingSceneName_;
  std::function<void(World&)> pendingScene_;
};

template <class Visit>
void World::VisitObjects(bool includeInactive, Visit visit) const {
  // Pre-order over the hierarchy; `visit` returns false to stop.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject& go = *t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (!visit(go)) return;
    const auto& children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace engine
