/*
 * Owns the game objects and runs their frame: Step snapshots input, advances the clocks, then runs
 * starts, physics steps, update passes, destroys, a pending scene load and rendering in a fixed
 * order. Behaviours get their frame hooks from three lists sorted by priority and creation, which
 * AwakeAndEnable and Disable keep up to date as objects are activated and deactivated. Destroy
 * only marks and queues; ProcessDestroys runs the destroy hooks and frees memory, so a pass can
 * hold raw pointers while its hooks destroy things. Behaviour hooks that throw are logged and the
 * frame goes on.
 */
#include "platform/world/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/KeyValueStore.h"

namespace engine {

namespace {

constexpr int kMaxPhysicsStepsPerFrame = 5;

// Hooks log what they throw instead of unwinding through the frame loop.
// Called inside a handler: logs what is being handled.
void LogThrow(const Component& c, const char* hook) {
  std::string line = std::string(hook) + " of a component on " + c.name() + " threw";
  try {
    // Rethrows the exception in flight to learn its type; with none in flight this would end the
    // program. Anything not derived from std::exception is logged without a reason.
    throw;
  } catch (const std::exception& e) {
    line += std::string(": ") + e.what();
  } catch (...) {
  }
  Debug::LogError(line);
}

template <class F>
void Guarded(const Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (...) {
    LogThrow(c, hook);
  }
}

constexpr const char* kFrameHookNames[] = {"FixedUpdate", "Update", "LateUpdate"};

}  // namespace

World::World()
    : routines_(time_),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      random_(std::make_unique<Random>()),
      prefs_(std::make_unique<KeyValueStore>()) {}

// Objects go first, while the systems still exist for their OnDisable and OnDestroy hooks to
// reach. Persistent objects are not spared here.
World::~World() {
  tearingDown_ = true;
  DestroyEverything(false);
  systems_.clear();
}

void World::SetPrefs(std::unique_ptr<KeyValueStore> store) {
  if (store) prefs_ = std::move(store);
}

// ---------------------------------------------------------------- the frame

void World::Step(float unscaledDeltaTime) {
  if (inStep_) {
    Debug::LogError("World::Step called from inside a frame; ignored");
    return;
  }
  inStep_ = true;
  BeginFrame(unscaledDeltaTime);  // input, clocks, the systems' frame start
  RunPendingStarts();             // Start of what was enabled since the last frame
  RunPhysicsSteps();              // per step: FixedUpdate, simulation, its events, routines
  RunPendingStarts();             // what the physics phase enabled
  RunUpdatePasses();              // Update, routines, animation, LateUpdate
  ProcessDestroys();              // the frame's destroys
  LoadPendingScene();             // a scene asked for during the frame
  RunRender();                    // the systems and the render hook draw
  routines_.RunEndOfFramePass();  // routines waiting for the end of the frame
  ProcessDestroys();              // what those destroyed
  inStep_ = false;
}

// A NaN, infinite, zero or negative frame time counts as 0, so it cannot corrupt the running
// totals. With a time scale of 0.5, a raw 0.02 advances time_ by 0.01 and unscaledTime_ by 0.02.
void World::BeginFrame(float unscaledDeltaTime) {
  const float raw = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
  input_->Snapshot();
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = raw;
  time_.deltaTime_ = raw * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += raw;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnFrameStart(*this);
}

// One pass number covers both Update and LateUpdate, so a behaviour re-enabled during Update gets
// neither hook until the next frame. Afterwards currentPass_ goes back to -1, and what is enabled
// then is not held back.
void World::RunUpdatePasses() {
  currentPass_ = ++updatePass_;
  RunBehaviourPass(kUpdate, [](Behaviour& b) { b.Update(); });
  routines_.RunFramePass();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnAnimationUpdate(*this, time_.deltaTime());
  RunBehaviourPass(kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  currentPass_ = -1;
}

// inStep_ is lowered for the call because LoadScene would otherwise queue the scene again instead
// of building it. The request is taken out of its members first, so it is not run twice.
void World::LoadPendingScene() {
  if (!pendingScene_) return;
  auto build = std::move(pendingScene_);
  pendingScene_ = nullptr;
  inStep_ = false;
  LoadScene(std::move(pendingSceneName_), std::move(build));
  inStep_ = true;
}

void World::RunRender() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnRender(*this);
  if (renderHook_) renderHook_(*this);
}

// ---------------------------------------------------------------- application lifecycle

template <class Hook>
void World::SendLifecycle(const char* name, Hook hook) {
  // Its own snapshot: this may be called from a hook, in the middle of a pass.
  const std::vector<Behaviour*> list = behaviours_;
  for (Behaviour* b : list) {
    if (!b->started_ || !b->enabledNow_ || b->beingDestroyed()) continue;
    if (!b->gameObject()->activeInHierarchy_) continue;
    Guarded(*b, name, [&] { hook(*b); });
  }
}

void World::SendApplicationPause(bool paused) {
  SendLifecycle("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
  SendLifecycle("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::RunPhysicsSteps() {
  if (time_.timeScale_ <= 0.0f) return;
  const double step = time_.fixedDeltaTime_;
  physicsAccumulator_ += time_.deltaTime_;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 waits for the next frame.
  // With 0.13, the cap stops after five steps at 0.03, and the remainder by the step leaves 0.01.
  int steps = 0;
  // The small slack keeps frame times that are exact multiples of the step from
  // losing a step to rounding.
  while (physicsAccumulator_ + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= step;
    ++steps;
    time_.fixedTime_ += step;
    time_.inFixedStep_ = true;
    RunBehaviourPass(kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnPhysicsStep(*this, time_.fixedDeltaTime_);
    routines_.NotePhysicsStep();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnPhysicsEvents(*this);
    routines_.RunPhysicsStepPass();
    time_.inFixedStep_ = false;
  }
  // Beyond the per-frame cap the lag is dropped rather than carried forward.
  if (physicsAccumulator_ >= step) physicsAccumulator_ = std::fmod(physicsAccumulator_, step);
  // The slack can let a step through up to 1e-9 early, which leaves the accumulator just below
  // zero.
  if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
}

// The order of every pass: higher priority first, then creation.
bool World::Before(const Behaviour* x, const Behaviour* y) {
  return x->priority_ != y->priority_ ? x->priority_ > y->priority_ : x->sequence_ < y->sequence_;
}

// Index of the first entry that sorts behind b, whether or not b is still in the list. For entries
// (priority, sequence) (5,1), (0,2), (0,4) and b = (0,2) it gives 2; once b is gone, 1, which is
// (0,4) in both cases.
std::size_t World::After(const std::vector<Behaviour*>& list, const Behaviour& b) {
  return static_cast<std::size_t>(std::upper_bound(list.begin(), list.end(), &b, &World::Before) - list.begin());
}

unsigned char World::HookBit(int which) {
  const unsigned char bits[] = {Behaviour::kFixedUpdateHook, Behaviour::kUpdateHook, Behaviour::kLateUpdateHook};
  return bits[which];
}

template <class Hook>
void World::RunBehaviourPass(FrameHook which, Hook hook) {
  // The live list, walked in order: a behaviour a hook enables or disables is seen as it
  // stands when its turn comes, as if every registered behaviour were walked.
  std::vector<Behaviour*>& list = hookLists_[which];
  const unsigned char bit = HookBit(which);
  // No hook sets the pass; every change to the list counts as an edit, so its length and
  // storage are read again only after one.
  const long long pass = currentPass_;
  std::size_t i = 0;
  Behaviour* b = nullptr;
  unsigned edits = 0;
  // One guard around the walk rather than one around each call: a hook that throws is
  // logged, and the walk goes on after it as it would after a call that returned.
  while (i < list.size()) {
    try {
      Behaviour* const* items = list.data();
      std::size_t count = list.size();
      while (i < count) {
        b = items[i];
        edits = hookListEdits_[which];
        const bool due = b->started_ && b->enabledNow_ && !b->beingDestroyed() &&
                         b->gameObject()->activeInHierarchy_ &&
                         // Enabled during this very pass: its first frame hook comes next frame.
                         !(pass >= 0 && b->enablePass_ == pass);
        if (due) {
          hook(*b);
          // Read after the call: if the hook's bit is now set, the behaviour leaves this list and
          // is not called for it again while the bit stays. The removal counts as an edit, so the
          // index is worked out anew below.
          if (b->unusedHooks_ & bit) LeaveHookList(which, *b);
        }
        if (edits == hookListEdits_[which]) {
          ++i;
        } else {
          // After an edit, i + 1 can be wrong: an entry put in ahead of b would make b run twice,
          // and removing b would skip its follower. Searching by order means entries added behind
          // b still get their turn and those ahead of it wait.
          i = After(list, *b);
          items = list.data();
          count = list.size();
        }
      }
    } catch (...) {
      LogThrow(*b, kFrameHookNames[which]);
      if (b->unusedHooks_ & bit) LeaveHookList(which, *b);
      i = edits == hookListEdits_[which] ? i + 1 : After(list, *b);
    }
  }
}

// Adds b to the list of each hook it has not marked unused, at its sorted place. The listedHooks_
// bits keep it from being entered twice, and the edit count tells a running pass that its index
// and storage pointer are stale.
void World::EnterHookLists(Behaviour& b) {
  if (!b.receivesFrameHooks()) return;
  for (int h = 0; h < kFrameHookCount; ++h) {
    const unsigned char bit = HookBit(h);
    if ((b.unusedHooks_ & bit) || (b.listedHooks_ & bit)) continue;
    std::vector<Behaviour*>& list = hookLists_[h];
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(After(list, b)), &b);
    b.listedHooks_ |= bit;
    ++hookListEdits_[h];
  }
}

void World::LeaveHookLists(Behaviour& b) {
  if (!b.listedHooks_) return;
  for (int h = 0; h < kFrameHookCount; ++h) LeaveHookList(static_cast<FrameHook>(h), b);
}

void World::LeaveHookList(FrameHook which, Behaviour& b) {
  const unsigned char bit = HookBit(which);
  if (!(b.listedHooks_ & bit)) return;
  std::vector<Behaviour*>& list = hookLists_[which];
  // The binary search relies on priority_ and sequence_ staying as they were when b was entered;
  // sequence_ is unique, so the match is exactly b or nothing.
  auto it = std::lower_bound(list.begin(), list.end(), &b, &World::Before);
  if (it != list.end() && *it == &b) list.erase(it);
  b.listedHooks_ &= static_cast<unsigned char>(~bit);
  ++hookListEdits_[which];
}

void World::RunPendingStarts() {
  // Starts can enable further behaviours; those start in the same phase.
  while (!pendingStarts_.empty()) {
    // The two lists trade buffers, so a warm frame allocates nothing.
    std::vector<Behaviour*> batch = std::move(spareStarts_);
    batch.clear();
    batch.swap(pendingStarts_);
    for (Behaviour* b : batch) {
      // Cleared even when the start is skipped, so a behaviour disabled before its Start is queued
      // again the next time it is enabled.
      b->startQueued_ = false;
      if (b->started_ || !b->enabledNow_ || b->beingDestroyed()) continue;
      // Set before the call, so a Start that throws is not tried again.
      b->started_ = true;
      Guarded(*b, "Start", [&] { b->Start(); });
    }
    batch.clear();
    spareStarts_ = std::move(batch);
  }
}

// ---------------------------------------------------------------- activation

bool World::ShouldBeActive(const GameObject& object) const {
  if (!object.activeSelf_ || object.beingDestroyed()) return false;
  Transform* parent = object.transform_->parent();
  return parent ? parent->gameObject()->activeInHierarchy_ : true;
}

void World::OnHierarchyChanged(GameObject& object, bool wasActive) {
  // During a load nothing is woken piecemeal; EndLoad activates from the roots. Something already
  // active, such as a persistent object, can still be switched off.
  if (loading_ && !wasActive) return;
  const bool now = ShouldBeActive(object);
  if (wasActive && !now) {
    Deactivate(object);
  } else if (!wasActive && now) {
    Activate(object);
  }
}

void World::Activate(GameObject& go) {
  if (go.activeInHierarchy_ || !ShouldBeActive(go)) return;
  // The whole subtree reads as active before any of its hooks runs, so a hook that shows
  // a part further down wakes that part at once, inside the hook.
  MarkActive(go);
  RunActivationHooks(go);
}

void World::MarkActive(GameObject& go) {
  go.activeInHierarchy_ = true;
  for (Transform* child : go.transform_->children_) {
    GameObject& c = *child->gameObject();
    if (c.activeSelf_ && !c.beingDestroyed() && !c.activeInHierarchy_) MarkActive(c);
  }
}

void World::RunActivationHooks(GameObject& go) {
  // Live state is read at every node: a part hidden by an earlier hook is not entered, and
  // one already woken by an earlier hook gets no hook twice.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    if (auto* b = go.components_[i]->asBehaviour(); b && !b->beingDestroyed()) AwakeAndEnable(*b);
  }
  const auto& children = go.transform_->children_;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!go.activeInHierarchy_) return;
    GameObject& c = *children[i]->gameObject();
    if (c.activeInHierarchy_) RunActivationHooks(c);
  }
}

// Awake runs once in a behaviour's life, when its object first becomes active, even if the
// behaviour itself is disabled; OnEnable runs at each switch to enabled. The second check is
// needed because Awake may have disabled, destroyed or already enabled b.
void World::AwakeAndEnable(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded(b, "Awake", [&] { b.Awake(); });
  }
  if (!b.enabled_ || b.enabledNow_ || b.beingDestroyed() || !b.gameObject()->activeInHierarchy_) return;
  b.enabledNow_ = true;
  // Remembered so that RunBehaviourPass can hold b back for the rest of the running pass; a
  // behaviour that has started before would otherwise be called at once.
  b.enablePass_ = currentPass_;
  EnterHookLists(b);
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  QueueStart(b);
}

void World::QueueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.push_back(&b);
}

// enabledNow_ pairs each OnDisable with an earlier enable. It falls before the hook runs, so an
// OnDisable that leads back here does nothing.
void World::Disable(Behaviour& b) {
  if (!b.enabledNow_) return;
  b.enabledNow_ = false;
  LeaveHookLists(b);
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void World::Deactivate(GameObject& go) {
  if (!go.activeInHierarchy_) return;
  // Falls before any hook runs, so a hook cannot wake a child of this object: ShouldBeActive sees
  // the parent as off.
  go.activeInHierarchy_ = false;
  go.deactivating_ = true;
  for (std::size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->OnEngineDeactivating();
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (auto* b = go.components_[i]->asBehaviour()) {
      b->StopAllRoutines();
      Disable(*b);
    }
  }
  const auto& children = go.transform_->children_;
  for (std::size_t i = 0; i < children.size(); ++i) Deactivate(*children[i]->gameObject());
  go.deactivating_ = false;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  return CreateObject(std::move(name), parent, parent ? parent->gameObject()->priority_ : 0);
}

GameObject* World::CreateObject(std::string name, Transform* parent, int priority) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  // Must precede Register, which copies the priority into the component and sorts by it.
  go->priority_ = priority;
  go->instanceId_ = nextInstanceId_++;
  Register(*go, *go->transform_);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    AddRoot(go->transform_);
  }
  NoteStructureChange();
  if (!loading_) Activate(*go);
  return go;
}

void World::Register(GameObject& object, Component& component) {
  component.instanceId_ = nextInstanceId_++;
  Behaviour* b = component.EngineBehaviour();
  component.asBehaviour_ = b;
  if (!b) return;
  b->priority_ = object.priority_;
  // A fresh sequence number for each behaviour breaks priority ties by creation order and leaves
  // no two equal, which LeaveHookList's search needs.
  b->sequence_ = nextSequence_++;
  if (!b->receivesFrameHooks()) return;
  behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), b, &World::Before), b);
}

void World::AddRoot(Transform* root) { roots_.push_back(root); }

void World::RemoveRoot(Transform* root) { std::erase(roots_, root); }

int World::RootIndex(const Transform* root) const {
  auto it = std::find(roots_.begin(), roots_.end(), root);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::EndLoad() {
  loading_ = false;
  // Activates from a copy, because hooks may add roots. The sort is stable, so roots of equal
  // priority keep their order in roots_; persistent roots that are already active pass through
  // Activate unchanged.
  std::vector<Transform*> order = roots_;
  std::stable_sort(order.begin(), order.end(), [](Transform* a, Transform* b) {
    return a->gameObject()->priority_ > b->gameObject()->priority_;
  });
  for (Transform* root : order) Activate(*root->gameObject());
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject& go) {
    if (go.name() == name) found = &go;
    return found == nullptr;
  });
  return found;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform_->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  object->persistent_ = true;
}

// ---------------------------------------------------------------- cloning

GameObject* World::CloneTree(const GameObject& source, Transform* parent, ReferenceRemapper& remap,
                             std::vector<GameObject*>& created) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, source.name_, source.components_.size()));
  GameObject* go = owned.get();
  objects_.push_back(std::move(owned));
  go->tag_ = source.tag_;
  go->layer_ = source.layer_;
  go->activeSelf_ = source.activeSelf_;
  go->priority_ = source.priority_;
  go->instanceId_ = nextInstanceId_++;
  created.push_back(go);

  Transform& t = *go->transform_;
  const Transform& st = *source.transform_;
  t.localPosition_ = st.localPosition_;
  t.localRotation_ = st.localRotation_;
  t.localScale_ = st.localScale_;
  Register(*go, t);
  // Every original is paired with its copy here, so FinishClone can turn references inside the
  // source tree into references inside the clone.
  remap.Add(&source, go);
  remap.Add(&st, &t);
  for (std::size_t i = 1; i < source.components_.size(); ++i) {
    const Component& original = *source.components_[i];
    std::unique_ptr<Component> copy = original.CloneComponent();
    copy->gameObject_ = go;
    Component& c = *copy;
    go->components_.push_back(std::move(copy));
    Register(*go, c);
    remap.Add(&original, &c);
  }
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
  }
  NoteStructureChange();
  t.children_.reserve(st.children_.size());
  for (Transform* child : st.children_) CloneTree(*child->gameObject(), &t, remap, created);
  return go;
}

GameObject* World::FinishClone(GameObject* root, const ReferenceRemapper& remap,
                               const std::vector<GameObject*>& created) {
  // Runs only once the whole tree is copied, since a component may refer to a part cloned after
  // it. Activation comes last, so Awake already finds the references pointing into the clone.
  for (GameObject* go : created) {
    for (std::size_t i = 1; i < go->components_.size(); ++i) go->components_[i]->RemapReferences(remap);
  }
  if (!root->transform_->parent_) AddRoot(root->transform_);
  if (!loading_) Activate(*root);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  ReferenceRemapper remap;
  std::vector<GameObject*> created;
  GameObject* root = CloneTree(original, parent, remap, created);
  root->name_ = original.name_ + "(Clone)";
  return FinishClone(root, remap, created);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  ReferenceRemapper remap;
  std::vector<GameObject*> created;
  GameObject* root = CloneTree(original, parent, remap, created);
  root->name_ = original.name_ + "(Clone)";
  // Placed before FinishClone activates the tree, so Awake and OnEnable see the final position.
  root->transform_->SetPosition(position);
  root->transform_->SetRotation(rotation);
  return FinishClone(root, remap, created);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* object) {
  if (!object || object->beingDestroyed()) return;
  // The whole subtree is marked at once but only its top is queued. A later Destroy of a marked
  // part then returns early, so no part is queued a second time behind the parent that will free
  // it.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->beingDestroyed_ = true;
    for (auto& c : go->components_) c->beingDestroyed_ = true;
    for (Transform* child : go->transform_->children_) stack.push_back(child->gameObject());
  }
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->beingDestroyed()) return;
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogWarning("A Transform cannot be destroyed on its own: " + component->name());
    return;
  }
  component->beingDestroyed_ = true;
  destroyQueue_.push_back(component);
}

void World::ProcessDestroys() {
  // Destroy hooks may destroy more; those are handled in the same phase.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch = std::move(spareDestroys_);
    batch.clear();
    batch.swap(destroyQueue_);
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else {
        DestroyComponentNow(*static_cast<Component*>(o));
      }
    }
    batch.clear();
    spareDestroys_ = std::move(batch);
  }
}

void World::DestroyNow(GameObject& go) {
  if (go.activeInHierarchy_) Deactivate(go);
  // Destroy hooks, parent first, for every behaviour that was created.
  std::vector<GameObject*> subtree{&go};
  // The list grows as it is walked, so each parent comes before its children. Hooks run in that
  // order, and the reversed walk further down frees in the opposite one.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    for (Transform* child : subtree[i]->transform_->children_) subtree.push_back(child->gameObject());
  }
  for (GameObject* node : subtree) {
    for (std::size_t i = 0; i < node->components_.size(); ++i) {
      if (auto* b = node->components_[i]->asBehaviour()) {
        b->StopAllRoutines();
        // A behaviour whose object was never active had no Awake and gets no OnDestroy.
        if (b->awoken_) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
      }
    }
  }
  Transform& t = *go.transform_;
  if (t.parent_) {
    t.Detach();
    t.Invalidate();
    t.parent_ = nullptr;
    ++t.version_;
  } else {
    RemoveRoot(&t);
  }
  // Children first, so nothing is freed while a parent still points at it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Free(**it);
  NoteStructureChange();
}

void World::DestroyComponentNow(Component& component) {
  GameObject* go = component.gameObject_;
  if (!go) return;
  if (auto* b = component.asBehaviour()) {
    if (go->activeInHierarchy_) component.OnEngineDeactivating();
    b->StopAllRoutines();
    Disable(*b);
    if (b->awoken_) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
    // These lists hold raw pointers, so b must leave them before the erase below frees it.
    std::erase(behaviours_, b);
    std::erase(pendingStarts_, b);
    LeaveHookLists(*b);
  } else if (go->activeInHierarchy_) {
    component.OnEngineDeactivating();
  }
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
  NoteStructureChange();
}

void World::Free(GameObject& go) {
  for (auto& c : go.components_) {
    if (auto* b = c->asBehaviour()) {
      std::erase(behaviours_, b);
      std::erase(pendingStarts_, b);
      LeaveHookLists(*b);
    }
  }
  go.transform_->children_.clear();
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &go; });
  if (it == objects_.end()) return;
  // The last object fills the gap, so removal does not shift the rest, but objects_ loses its
  // creation order: freeing B in A, B, C, D leaves A, D, C. The object is taken out first, so its
  // destructor runs with the list already consistent.
  std::unique_ptr<GameObject> owned = std::move(*it);
  *it = std::move(objects_.back());
  objects_.pop_back();
  owned.reset();
}

void World::DestroyEverything(bool keepPersistent) {
  std::vector<Transform*> roots = roots_;
  for (Transform* root : roots) {
    if (!keepPersistent || !root->gameObject()->persistent_) Destroy(root->gameObject());
  }
  ProcessDestroys();
}

void World::LoadScene(std::string name, std::function<void(World&)> build) {
  // Inside a frame the request is only stored, and a second one in the same frame replaces the
  // first. LoadPendingScene carries it out after the frame's destroys.
  if (inStep_) {
    pendingSceneName_ = std::move(name);
    pendingScene_ = std::move(build);
    return;
  }
  // The old scene's destroy hooks run before the name changes, and the new objects stay inactive
  // until EndLoad wakes them by priority. A null build leaves just the persistent objects.
  DestroyEverything(true);
  sceneName_ = std::move(name);
  BeginLoad();
  if (build) build(*this);
  EndLoad();
}

}  // namespace engine
