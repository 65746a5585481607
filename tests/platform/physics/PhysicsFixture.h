/*
 * Supplies the physics tests with a world, helpers that build objects in it, and two behaviours
 * that record or cause events. A test adds colliders, bodies and listeners, advances time with
 * Steps, then compares the shared log or the poses with what it expects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/world/World.h"

namespace engine::test {

// Writes "frame name event other" lines, so a test can assert the exact order of hooks.
class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder, Behaviour)

 public:
  // Not owned. While it is null, lines are dropped, but the count and the stored collisions are
  // still kept.
  FIELD(Setting, std::vector<std::string>*, log) = nullptr;
  FIELD(Setting, int, inside) = 0;  // enters minus exits
  FIELD(Setting, std::vector<Collision>, collisions);

  void OnTriggerEnter(Collider& other) override {
    ++inside;
    Write("enter " + other.name());
  }
  void OnTriggerExit(Collider& other) override {
    --inside;
    Write("exit " + other.name());
  }
  void OnCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision);
    Write("collide " + collision.gameObject->name());
  }
  void OnDisable() override { Write("disable"); }

 private:
  void Write(const std::string& what) {
    // An enter in the first step reads "1 Zone enter Probe".
    if (log) log->push_back(std::to_string(world().time().frameCount()) + " " + name() + " " + what);
  }
};

// Moves its object by `step` in every FixedUpdate, through the transform or the body.
class Mover : public Behaviour {
  ENGINE_COMPONENT(Mover, Behaviour)

 public:
  FIELD(Setting, Vector3, start);
  FIELD(Setting, Vector3, step);
  FIELD(Setting, bool, useMovePosition) = false;

  void FixedUpdate() override {
    // Counted before use, so the first call already moves to start + step. Each target is computed
    // from the count and not from the current position, so rounding does not build up.
    ++steps_;
    const Vector3 to = start + step * static_cast<float>(steps_);
    if (useMovePosition) {
      // Needs a Rigidbody on the same object.
      GetComponent<Rigidbody>()->MovePosition(to);
    } else {
      transform()->SetPosition(to);
    }
  }

 private:
  FIELD(State, int, steps_) = 0;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // The position is in world space even under a parent, and is set before the collider is added.
  template <class C = BoxCollider>
  C* Add(const std::string& name, Vector3 position, bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform()->SetPosition(position);
    auto* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
  Rigidbody* Body(Component* on, bool kinematic, bool gravity = true) {
    auto* rb = on->gameObject()->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->useGravity = gravity;
    return rb;
  }
  // All listeners made here share one log, so lines from different objects keep their relative
  // order.
  Recorder* Listen(Component* on) {
    auto* r = on->gameObject()->AddComponent<Recorder>();
    r->log = &log;
    return r;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }

  // Members are destroyed in reverse order of declaration, so this must stay above the world.
  std::vector<std::string> log;  // outlives the world, which logs while it tears down
  World world;
};

}  // namespace engine::test
