/*
 * Builds scene objects around a Transform made in the constructor, and passes structural and
 * activity changes on to the World. Added components go through Attach, which links, stores and
 * registers them before their hooks can run. Messages reach behaviours in component order and then
 * go down the Transform's children.
 */
#include "platform/scene/GameObject.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : GameObject(world, std::move(name), 1) {}

GameObject::GameObject(World& world, std::string name, std::size_t componentCount)
    : world_(&world), name_(std::move(name)) {
  world_->NoteStructureChange();
  components_.reserve(componentCount);
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  // Stored directly and not through Attach, so the Transform comes first in the list and no
  // Register call is made for it here.
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  if (active && deactivating_) {
    Debug::LogWarning("SetActive(true) ignored: " + name_ + " is being deactivated");
    return;
  }
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  world_->OnHierarchyChanged(*this, wasActive);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogWarning("SetLayer(" + std::to_string(layer) + ") on " + name_ + ": layers go from 0 to 31; kept " +
                      std::to_string(layer_));
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnEngineLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The reference outlives the move below: the component stays on the heap and only its owning
  // pointer changes hands.
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  world_->NoteStructureChange();
  world_->Register(*this, c);
  if (auto* b = c.asBehaviour(); b && activeInHierarchy_ && !world_->loading()) {
    world_->AwakeAndEnable(*b);
  }
}

void GameObject::SendMessage(std::string_view message) {
  if (!activeInHierarchy_) return;
  // By index, as a handler may add a component and make the list reallocate, which would break an
  // iterator.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (auto* b = components_[i]->asBehaviour(); b && !b->beingDestroyed()) {
      b->ReceiveMessage(message);
    }
  }
}

void GameObject::BroadcastMessage(std::string_view message) {
  if (!activeInHierarchy_) return;
  SendMessage(message);
  const auto& children = transform_->children();
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->BroadcastMessage(message);
}

}  // namespace engine
