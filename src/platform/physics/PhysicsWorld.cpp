// The Bullet backend. No other file includes Bullet: the engine headers stay free of it.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }


btTransform WorldPose(const Transform& t, Vector3 offset) {
  const Quaternion r = t.rotation();
  return btTransform(ToBt(r), ToBt(t.position() + r * offset));
}

template <class F>
void Guarded(const Behaviour& b, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(hook) + " of a component on " + b.name() + " threw: " + e.what());
  } catch (...) {
    Debug::LogError(std::string(hook) + " of a component on " + b.name() + " threw");
  }
}

// Unity-style drag (v *= 1 / (1 + drag dt) per step) as Bullet's damping (v *= (1 - d)^dt).
float DampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  const float perStep = 1.0f / (1.0f + drag * dt);
  return Mathf::Clamp01(1.0f - std::pow(perStep, 1.0f / dt));
}

// The change stamps of the transforms from one up to (not including) `stop`, so a
// changed world pose, a parent's move included, is seen without any maths.
class PoseWatch {
 public:
  // Each captured link is a transform below `stop`, so matching it proves the walk had
  // not ended there; past the last link the walk must end.
  bool Unchanged(const Transform* t, const Transform* stop) const {
    // The pose stamp taken with the pose derived stands still only while nothing up the
    // chain changes, which settles most watches without the walk.
    if (count_ && t == near_[0].t && stop == stop_ && t->poseStamp() == leafStamp_) return true;
    const std::size_t inPlace = count_ < kInPlace ? count_ : kInPlace;
    for (std::size_t i = 0; i < inPlace; ++i, t = t->parent()) {
      if (near_[i].t != t || t == stop || near_[i].version != t->version()) return false;
    }
    for (std::size_t i = inPlace; i < count_; ++i, t = t->parent()) {
      const Link& l = deep_[i - kInPlace];
      if (l.t != t || t == stop || l.version != t->version()) return false;
    }
    return !t || t == stop;
  }
  void Capture(const Transform* t, const Transform* stop) {
    stop_ = stop;
    leafStamp_ = t && t != stop ? t->DerivedPoseStamp() : 0;
    count_ = 0;
    deep_.clear();
    for (; t && t != stop; t = t->parent(), ++count_) {
      const Link l{t, t->version()};
      if (count_ < kInPlace) {
        near_[count_] = l;
      } else {
        deep_.push_back(l);
      }
    }
  }

 private:
  struct Link {
    const Transform* t = nullptr;
    std::uint32_t version = 0;
  };
  // Chains this short are kept in place: capturing one allocates nothing.
  static constexpr std::size_t kInPlace = 8;
  Link near_[kInPlace];
  std::vector<Link> deep_;
  std::uint32_t count_ = 0;
  std::uint32_t leafStamp_ = 0;  // of the first link
  const Transform* stop_ = nullptr;
};

// A compound whose list of children can be given room ahead.
struct Compound final : btCompoundShape {
  Compound() : btCompoundShape(false) {}
  void Reserve(int children) {
    if (m_children.capacity() < children) m_children.reserve(children);
  }
};

// Grows a list ahead of need, doubling, so reserving one more each time stays cheap.
template <class T>
void Room(std::vector<T>& list, std::size_t size) {
  if (list.capacity() < size) list.reserve(std::max(size, 2 * list.capacity()));
}

// The parent chain many colliders share (a road and its pieces) is compared once per
// sync, not once per collider.
struct AncestorWatch {
  // From the engine's pool: thousands are made when a road's pool is copied.
  static void* operator new(std::size_t size) { return PoolAllocate(size); }
  static void operator delete(void* block) noexcept { PoolFree(block); }
  const Transform* t = nullptr;
  PoseWatch watch;
  int users = 0;
  long long checkedAt = -1;
  bool changed = false;
};

// A collider's own stamp and parent, plus its parent's shared chain.
struct LocalWatch {
  const Transform* parent = nullptr;
  std::uint32_t version = 0;
  AncestorWatch* up = nullptr;
  bool valid = false;

  // Reads `up` only when the parent is unchanged, which proves it is still alive.
  bool Changed(const Transform& t) const { return !valid || t.parent() != parent || t.version() != version; }
};

enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyRecord;

// The Rigidbody a collider belongs to (its own object's or its nearest ancestor's), found
// once and then known while the chain up to it, its objects' components and that body are
// the same: a lookup casts every component on the way, the check compares a few numbers.
class BodyLookup {
 public:
  Rigidbody* Find(const Collider& collider) {
    if (Valid(collider.transform())) return body_;
    return FindFrom(collider.transform());
  }
  // The same, with the answer for the parent already known (colliders made together share
  // their parents): only the collider's own object is looked at.
  Rigidbody* FindBelow(const Collider& collider, const BodyLookup& parent, Rigidbody* parentBody) {
    const Transform* t = collider.transform();
    length_ = -1;
    if (Rigidbody* own = OwnBody(t, 0)) return own;
    if (parent.length_ >= 0 && static_cast<std::size_t>(parent.length_) < kLinks) {
      for (int i = 0; i < parent.length_; ++i) {
        links_[i + 1] = parent.links_[i];
        counts_[i + 1] = parent.counts_[i];
      }
      length_ = parent.length_ + 1;
      body_ = parent.body_;
      bodyIndex_ = parent.bodyIndex_;
      bodyId_ = parent.bodyId_;
    }
    return parentBody;
  }
  Rigidbody* FindFrom(const Transform* from) {
    length_ = -1;
    std::size_t depth = 0;
    for (const Transform* t = from; t; t = t->parent(), ++depth) {
      if (Rigidbody* rb = OwnBody(t, depth)) return rb;
    }
    Keep(depth, nullptr, -1);
    return nullptr;
  }

 private:
  // Looks at one link of the chain; found, the lookup ends there.
  Rigidbody* OwnBody(const Transform* t, std::size_t depth) {
    const auto& components = t->gameObject()->components();
    if (depth < kLinks) {
      links_[depth] = t;
      counts_[depth] = components.size();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (Rigidbody* rb = components[i]->EngineRigidbody()) {
        Keep(depth + 1, rb, static_cast<int>(i));
        return rb;
      }
    }
    if (!t->parent()) Keep(depth + 1, nullptr, -1);
    return nullptr;
  }

  static constexpr std::size_t kLinks = 8;
  void Keep(std::size_t length, Rigidbody* body, int index) {
    if (length > kLinks) return;
    length_ = static_cast<int>(length);
    body_ = body;
    bodyIndex_ = index;
    bodyId_ = body ? body->GetInstanceID() : 0;
  }
  bool Valid(const Transform* from) const {
    if (length_ < 0) return false;
    const Transform* t = from;
    for (int i = 0; i < length_; ++i, t = t->parent()) {
      if (t != links_[i] || t->gameObject()->components().size() != counts_[i]) return false;
    }
    if (!body_) return t == nullptr;  // no body up to the root, and the root is the same
    // Instance ids are never reused: the same id is the same body, alive.
    const auto& components = links_[length_ - 1]->gameObject()->components();
    return components[static_cast<std::size_t>(bodyIndex_)]->GetInstanceID() == bodyId_;
  }

  const Transform* links_[kLinks] = {};
  std::size_t counts_[kLinks] = {};
  int length_ = -1;
  Rigidbody* body_ = nullptr;
  int bodyIndex_ = -1;
  int bodyId_ = 0;
};

struct ColliderRecord {
  // From the engine's pool: thousands are made when a road's pool is copied.
  static void* operator new(std::size_t size) { return PoolAllocate(size); }
  static void operator delete(void* block) noexcept { PoolFree(block); }
  Collider* collider = nullptr;
  const Transform* transform = nullptr;
  BodyRecord* body = nullptr;  // the attached Rigidbody's record
  bool trigger = false;
  bool rebuild = false;
  // Hidden or disabled: out of Bullet, its object and shape kept for when it shows again.
  bool parked = false;
  int layer = 0;               // its object's, as built
  // The engine's own collider classes, told apart once: their shapes are then compared
  // field by field each step without building one.
  enum class Kind : unsigned char { Unknown, Box, Sphere, Capsule, Other } kind = Kind::Unknown;
  // The shape fields of the engine's own classes lie one after another: their bytes as
  // built, compared in one go, stand for the field-by-field comparison.
  unsigned char fieldBytes = 0;  // 0: no copy kept
  std::uint16_t fieldOffset = 0;  // from the collider's address
  Collider::Shape shape;       // as built
  bool shapeOrdered = false;   // no NaN in it: equal bits are then equal values
  unsigned char built[24] = {};
  Vector3 scale;               // the lossy scale it was built with
  Vector3 offset;              // the scaled centre
  std::unique_ptr<btCollisionShape> btShape;
  // Own object: colliders without a body, and triggers (which follow their transform
  // even on a body). Solid colliders of a body are children of its compound instead.
  std::unique_ptr<btRigidBody> object;
  int childIndex = -1;
  std::uint32_t liveIndex = 0;  // its place in the live list while it is live
  LocalWatch local;  // own object
  PoseWatch watch;   // compound child: the chain up to its body
  BodyLookup bodyLookup;
  std::uint64_t deafAt = 0;   // the structure stamp at which nobody was found hearing it
};

// What Bullet's kinematic save read and wrote for a body: the motion state's pose, the
// pose of the step before and the step length in, the pose and velocities out.
struct KinematicSave {
  btTransform in[3];  // motion state pose and offset, the pose before
  float dt = 0;
  btTransform pose;
  btVector3 linear, angular;
  bool valid = false;
  unsigned count = 0;  // saves worked out, so a count unchanged is a pose unchanged
};

// The broadphase bounds last set for a body: the proxy, the pose and compound they came
// from, and the box.
struct BoundsStamp {
  unsigned pose = 0;  // the body's kinematic save count
  btVector3 min, max;
  int proxy = -1;     // its unique id
  int revision = -1;  // the compound's
};

// Within the pool's 512-byte blocks: thousands are made.
static_assert(sizeof(ColliderRecord) <= 512);

struct BodyRecord {
  explicit BodyRecord(Rigidbody& r) : rb(&r), transform(r.transform()) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, &motion, &compound);
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kBodyObject);
    body->setUserPointer(this);
  }
  Rigidbody* rb;
  Transform* transform;
  Compound compound;
  btDefaultMotionState motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> children;  // in compound order
  std::size_t preparedChildren = 0;       // colliders that may become children
  PoseWatch watch;
  Vector3 scale{1, 1, 1};
  std::uint32_t layers = 0;  // its solid children's layers, one bit each
  bool inWorld = false;
  bool kinematic = false;  // as configured
  bool refresh = false;    // in the refresh list
  bool wasActive = false;
  float mass = 0, drag = -1, angularDrag = -1, dampingDt = 0;
  bool useGravity = true;
  btVector3 velocityBeforeStep{0, 0, 0};
  KinematicSave saved;
  BoundsStamp bounds;
  int depth = 0;
  long long order = 0;   // registration order
  bool pending = false;  // in the pending list
  bool justClaimed = false;
};

// Bullet's velocities of a kinematic body from its last two poses. A body that stands
// still feeds the same poses in step after step, so it gets the result it got last time
// (bit for bit: the same inputs through the same function) instead of working it out again.
void SaveKinematicState(BodyRecord& b, btScalar dt) {
  btRigidBody& body = *b.body;
  if (dt == 0.0f) return;
  const btTransform* in[3] = {&b.motion.m_graphicsWorldTrans, &b.motion.m_centerOfMassOffset,
                              &body.getInterpolationWorldTransform()};
  KinematicSave& saved = b.saved;
  bool same = saved.valid && std::memcmp(&saved.dt, &dt, sizeof dt) == 0;
  for (int i = 0; i < 3 && same; ++i) same = std::memcmp(&saved.in[i], in[i], sizeof(btTransform)) == 0;
  if (!same) {
    for (int i = 0; i < 3; ++i) saved.in[i] = *in[i];
    body.saveKinematicState(dt);
    saved.dt = dt;
    saved.pose = body.getWorldTransform();
    saved.linear = body.getLinearVelocity();
    saved.angular = body.getAngularVelocity();
    saved.valid = true;
    ++saved.count;
    return;
  }
  // As Bullet writes them: in place, without the setters' revision counts.
  body.getWorldTransform() = saved.pose;
  body.getInterpolationWorldTransform() = saved.pose;
  const_cast<btVector3&>(body.getLinearVelocity()) = saved.linear;
  const_cast<btVector3&>(body.getAngularVelocity()) = saved.angular;
  const_cast<btVector3&>(body.getInterpolationLinearVelocity()) = saved.linear;
  const_cast<btVector3&>(body.getInterpolationAngularVelocity()) = saved.angular;
}

// Whether the body's bounds would come out as they were last set: same proxy, pose and
// compound, and the proxy still holds that box in the dynamic tree.
bool SameBounds(const BodyRecord& b, const btDbvtProxy& proxy) {
  const BoundsStamp& s = b.bounds;
  const btDbvtAabbMm& leaf = proxy.leaf->volume;
  return s.proxy == proxy.m_uniqueId && s.pose == b.saved.count && s.revision == b.compound.getUpdateRevision() &&
         proxy.stage != btDbvtBroadphase::STAGECOUNT &&
         std::memcmp(&s.min, &proxy.m_aabbMin, sizeof s.min) == 0 &&
         std::memcmp(&s.max, &proxy.m_aabbMax, sizeof s.max) == 0 &&
         leaf.Contain(btDbvtAabbMm::FromMM(s.min, s.max));
}

// Saves the kinematic bodies' state from the world's own list of bodies instead of a walk
// over every collision object, and spares a kinematic body that has not moved its bounds.
struct Dynamics final : btDiscreteDynamicsWorld {
  Dynamics(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), dbvt(broadphase) {}
  btDbvtBroadphase* dbvt;
  const std::vector<BodyRecord*>* bodies = nullptr;  // every body in the world

  // Bullet's bounds update, in its order. Given the box a proxy already holds, Bullet's
  // setAabb changes nothing but the proxy's stage: it moves the proxy to the head of the
  // current stage's list, which keeps it in the dynamic tree. An unmoved kinematic body
  // gets just that, so the trees and the pairs found in them stay exactly as they were.
  //
  // Only bodies are visited: a static object is put to sleep as it enters the world, and
  // nothing wakes it.
  std::vector<BodyRecord*> awake;
  void updateAabbs() override {
    if (m_forceUpdateAllAabbs) {
      btDiscreteDynamicsWorld::updateAabbs();
      return;
    }
    awake.clear();
    for (BodyRecord* b : *bodies) {
      if (b->body->isActive()) awake.push_back(b);
    }
    std::sort(awake.begin(), awake.end(), [](const BodyRecord* x, const BodyRecord* y) {
      return x->body->getWorldArrayIndex() < y->body->getWorldArrayIndex();
    });
    for (BodyRecord* each : awake) {
      BodyRecord& b = *each;
      btRigidBody* o = b.body.get();
      if (!o->isKinematicObject()) {
        updateSingleAabb(o);
        continue;
      }
      auto& proxy = *static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      if (SameBounds(b, proxy)) {
        Restage(proxy);
        continue;
      }
      updateSingleAabb(o);
      BoundsStamp& s = b.bounds;
      s.pose = b.saved.count;
      s.min = proxy.m_aabbMin;
      s.max = proxy.m_aabbMax;
      s.proxy = proxy.m_uniqueId;
      s.revision = b.compound.getUpdateRevision();
    }
  }
  void Restage(btDbvtProxy& p) {
    ++dbvt->m_updates_call;
    btDbvtProxy*& from = dbvt->m_stageRoots[p.stage];
    if (p.links[0]) {
      p.links[0]->links[1] = p.links[1];
    } else {
      from = p.links[1];
    }
    if (p.links[1]) p.links[1]->links[0] = p.links[0];
    p.stage = dbvt->m_stageCurrent;
    btDbvtProxy*& to = dbvt->m_stageRoots[p.stage];
    p.links[0] = nullptr;
    p.links[1] = to;
    if (to) to->links[0] = &p;
    to = &p;
  }
  void saveKinematicState(btScalar dt) override {
    for (BodyRecord* b : *bodies) {
      const btRigidBody& body = *b->body;
      if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) SaveKinematicState(*b, dt);
    }
  }
};

struct JointRecord {
  CharacterJoint* joint = nullptr;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;  // null: held to the world
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool added = false;
  bool warned = false;
};

// A pair of colliders, the lower instance id first.
struct Pair {
  int idA = 0, idB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;

  static Pair Of(Collider* x, Collider* y) {
    const int ix = x->GetInstanceID(), iy = y->GetInstanceID();
    return ix < iy ? Pair{ix, iy, x, y} : Pair{iy, ix, y, x};
  }
  bool Has(const Collider* c) const { return a == c || b == c; }
  friend bool operator<(const Pair& p, const Pair& q) { return p.idA != q.idA ? p.idA < q.idA : p.idB < q.idB; }
  friend bool operator==(const Pair& p, const Pair& q) { return p.idA == q.idA && p.idB == q.idB; }
};

struct Contact {
  Pair pair;
  bool penetrating = false;
  float depth = 0;  // the deepest point's distance
  Vector3 point;
  Vector3 velocityA, velocityB;
};

struct Event {
  enum Kind { Exit, Enter, Touch } kind = Exit;
  enum State { Pending, InFlight, Done, Cancelled } state = Pending;
  Contact contact;
};

Event MakeEvent(Event::Kind kind, const Pair& pair) {
  Event e;
  e.kind = kind;
  e.contact.pair = pair;
  return e;
}

struct Delivery {
  Behaviour* behaviour;
  Collider* other;
};

bool Same3(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Tells the engine's own collider classes apart, once.
void Classify(ColliderRecord& rec) {
  using Kind = ColliderRecord::Kind;
  if (rec.kind != Kind::Unknown) return;
  const Collider& c = *rec.collider;
  rec.kind = dynamic_cast<const BoxCollider*>(&c)       ? Kind::Box
             : dynamic_cast<const SphereCollider*>(&c)  ? Kind::Sphere
             : dynamic_cast<const CapsuleCollider*>(&c) ? Kind::Capsule
                                                        : Kind::Other;
}

// Whether the collider's shape is still the one built: the Shape comparison, without
// making a Shape for the engine's own classes.
bool SameShape(ColliderRecord& rec) {
  using Kind = ColliderRecord::Kind;
  const Collider& c = *rec.collider;
  const Collider::Shape& s = rec.shape;
  Classify(rec);
  switch (rec.kind) {
    case Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      return s.kind == Collider::ShapeKind::Box && Same3(box.center, s.center) && Same3(box.size, s.size) &&
             s.radius == 0.0f && s.height == 0.0f && s.direction == 1;
    }
    case Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      return s.kind == Collider::ShapeKind::Sphere && Same3(sphere.center, s.center) && Same3(Vector3(), s.size) &&
             sphere.radius == s.radius && s.height == 0.0f && s.direction == 1;
    }
    case Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      return s.kind == Collider::ShapeKind::Capsule && Same3(capsule.center, s.center) && Same3(Vector3(), s.size) &&
             capsule.radius == s.radius && capsule.height == s.height && capsule.direction == s.direction;
    }
    default:
      return c.shape() == s;
  }
}

bool Ordered(const Collider::Shape& s) {
  const float values[] = {s.center.x, s.center.y, s.center.z, s.size.x, s.size.y, s.size.z, s.radius, s.height};
  return std::all_of(std::begin(values), std::end(values), [](float v) { return v == v; });
}

// Takes the raw bytes of the collider's shape fields, built as `rec.shape` was just now.
void Snapshot(ColliderRecord& rec) {
  using Kind = ColliderRecord::Kind;
  Classify(rec);
  const auto at = [](const auto& field) { return reinterpret_cast<const unsigned char*>(&field); };
  const unsigned char* fields = nullptr;
  rec.fieldBytes = 0;
  switch (rec.kind) {
    case Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(*rec.collider);
      if (at(box.size) == at(box.center) + sizeof(Vector3)) rec.fieldBytes = 2 * sizeof(Vector3);
      fields = at(box.center);
      break;
    }
    case Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(*rec.collider);
      if (at(sphere.radius) == at(sphere.center) + sizeof(Vector3)) rec.fieldBytes = sizeof(Vector3) + sizeof(float);
      fields = at(sphere.center);
      break;
    }
    case Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(*rec.collider);
      if (at(capsule.radius) == at(capsule.center) + sizeof(Vector3) &&
          at(capsule.height) == at(capsule.radius) + sizeof(float) &&
          at(capsule.direction) == at(capsule.height) + sizeof(float)) {
        rec.fieldBytes = sizeof(Vector3) + 2 * sizeof(float) + sizeof(int);
      }
      fields = at(capsule.center);
      break;
    }
    default:
      break;
  }
  static_assert(2 * sizeof(Vector3) == 24 && sizeof(Vector3) + 3 * sizeof(float) == 24 && sizeof(int) == sizeof(float));
  if (!rec.fieldBytes) return;
  rec.fieldOffset = static_cast<std::uint16_t>(fields - at(*rec.collider));
  std::memcpy(rec.built, fields, rec.fieldBytes);
}

// SameShape, quick where it can be: the collider's fields bit for bit as built. Anything
// else (a field gone from 0 to -0, a NaN never equal to itself) takes the comparison.
bool ShapeUnchanged(ColliderRecord& rec) {
  if (rec.shapeOrdered) {
    const unsigned char* fields = reinterpret_cast<const unsigned char*>(rec.collider) + rec.fieldOffset;
    // Constant sizes, so that each compare is a few loads.
    if (rec.fieldBytes == 24 && std::memcmp(fields, rec.built, 24) == 0) return true;
    if (rec.fieldBytes == 16 && std::memcmp(fields, rec.built, 16) == 0) return true;
  }
  return SameShape(rec);
}

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Who a Bullet object stands for: a collider's own object, or a body's compound.
struct Side {
  ColliderRecord* collider = nullptr;
  BodyRecord* body = nullptr;
  bool trigger = false;
  std::uint32_t layers = 0;

  static Side Of(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) {
      auto* b = static_cast<BodyRecord*>(o->getUserPointer());
      return {nullptr, b, false, b->layers};
    }
    auto* c = static_cast<ColliderRecord*>(o->getUserPointer());
    return {c, c->body, c->trigger, LayerMatrix::Bit(c->layer)};
  }
};

// The collider a contact point belongs to; compound children are told by index.
ColliderRecord* Resolve(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() != kBodyObject) return static_cast<ColliderRecord*>(o->getUserPointer());
  const auto* body = static_cast<const BodyRecord*>(o->getUserPointer());
  if (body->children.empty()) return nullptr;
  const auto i = static_cast<std::size_t>(childIndex);
  return childIndex >= 0 && i < body->children.size() ? body->children[i] : body->children.front();
}

// Pairs of layers the matrix keeps apart never form, and pairs within one body never do.
// Pairs with a trigger side are always wanted, asleep or static, except a static trigger
// against the static level geometry it sits in.
struct PairFilter final : btOverlapFilterCallback {
  const LayerMatrix* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Side a = Side::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = Side::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!matrix->AnyCollide(a.layers, b.layers)) return false;
    if (a.body && a.body == b.body) return false;
    if (a.collider && b.collider && a.collider->collider->gameObject() == b.collider->collider->gameObject()) {
      return false;
    }
    if (a.trigger || b.trigger) {
      const bool aLevel = !a.body && !a.trigger, bLevel = !b.body && !b.trigger;
      return !((aLevel && !b.body) || (bLevel && !a.body));
    }
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
  }
};

// Every behaviour on the object has been found without trigger hooks.
bool Deaf(const GameObject& go) {
  for (const auto& component : go.components()) {
    Behaviour* b = component->asBehaviour();
    if (b && !b->deafToTriggers()) return false;
  }
  return true;
}

// No behaviour hears the collider's trigger events: none on its object, none on its body's.
// A behaviour found deaf stays deaf, so the answer "deaf" holds until some object's
// components or parent change; "hears" is asked again each time.
bool Deaf(ColliderRecord& rec) {
  const std::uint64_t stamp = rec.collider->world().structureStamp();
  if (rec.deafAt == stamp) return true;
  const GameObject* go = rec.collider->gameObject();
  if (!go || !Deaf(*go)) return false;
  const Rigidbody* rb = rec.bodyLookup.Find(*rec.collider);
  if (rb && rb->gameObject() != go && !Deaf(*rb->gameObject())) return false;
  rec.deafAt = stamp;
  return true;
}

// Bullet skips pairs where both sides sleep (every static object does); a trigger must
// still see them.
struct Dispatcher final : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (IsTrigger(a) || IsTrigger(b)) return true;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

// A trigger pair that no behaviour on either side hears skips its overlap test: its events
// would reach nobody, and its points are cleared after the step in any case. Its algorithm,
// and with it its manifold, is still made when Bullet would make it, so the manifolds keep
// their order.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const bool unheard = (IsTrigger(o0) || IsTrigger(o1)) && o0->getUserIndex() == kColliderObject &&
                       o1->getUserIndex() == kColliderObject &&
                       Deaf(*static_cast<ColliderRecord*>(o0->getUserPointer())) &&
                       Deaf(*static_cast<ColliderRecord*>(o1->getUserPointer()));
  if (!unheard) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) return;
  const btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
  pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
}

struct RawHit {
  const btCollisionObject* object;
  int childIndex;
  float fraction;
  btVector3 normal;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
  explicit RayCollector(std::vector<RawHit>& out) : hits(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (IsTrigger(o) || (o->getInternalType() & btCollisionObject::CO_GHOST_OBJECT)) return false;
    return RayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject, child, r.m_hitFraction, n});
    return m_closestHitFraction;  // unchanged, so every hit is reported
  }
  std::vector<RawHit>& hits;
};

std::unique_ptr<btCollisionShape> MakeShape(const Collider::ScaledShape& s) {
  constexpr float kTiny = 1e-4f;
  switch (s.kind) {
    case Collider::ShapeKind::Box: {
      const Vector3 h{Mathf::Max(s.halfExtents.x, kTiny), Mathf::Max(s.halfExtents.y, kTiny),
                      Mathf::Max(s.halfExtents.z, kTiny)};
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // The margin lies inside the box; a thin box needs a thinner one.
      box->setMargin(Mathf::Min(0.04f, 0.5f * Mathf::Min(h.x, Mathf::Min(h.y, h.z))));
      return box;
    }
    case Collider::ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(Mathf::Max(s.radius, kTiny));
    case Collider::ShapeKind::Capsule: {
      const float r = Mathf::Max(s.radius, kTiny), h = 2.0f * s.halfSegment;
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return std::make_unique<btSphereShape>(kTiny);
}

// Distance along a unit ray at which it leaves the box, or -1 when it misses it.
float RayExit(Vector3 origin, Vector3 dir, const btVector3& lo, const btVector3& hi) {
  float enter = 0.0f, exit = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i], d = dir[i], a = lo[i], b = hi[i];
    if (std::fabs(d) < 1e-12f) {
      if (o < a || o > b) return -1.0f;
      continue;
    }
    float t0 = (a - o) / d, t1 = (b - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    if (enter > exit) return -1.0f;
  }
  return exit;
}

void* BulletAllocate(std::size_t size, int alignment) {
  return PoolAllocateAligned(size, alignment > 0 ? static_cast<std::size_t>(alignment) : 16);
}
void BulletFree(void* block) { PoolFree(block); }

// Bullet's memory comes from the engine's pool, so a warm game allocates nothing when
// objects enter and leave the simulation. Set once, before Bullet allocates anything: a
// block must go back to the allocator it came from.
void UsePooledMemoryForBullet() {
  static const bool done = [] {
    btAlignedAllocSetCustomAligned(&BulletAllocate, &BulletFree);
    return true;
  }();
  (void)done;
}

// Components not yet claimed by a world's physics (made before it, or added after their
// colliders). Never freed, so a component destroyed during static teardown is safe.
std::vector<Rigidbody*>& NewBodies() {
  static auto* list = new std::vector<Rigidbody*>;
  return *list;
}

std::vector<Collider*>& NewColliders() {
  static auto* list = new std::vector<Collider*>;
  return *list;
}

std::vector<CharacterJoint*>& NewJoints() {
  static auto* list = new std::vector<CharacterJoint*>;
  return *list;
}

}  // namespace

// ------------------------------------------------------------------ state

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& o) : owner(o) {
    filter.matrix = &matrix;
    // Room for the pairs of a busy step, so that a new high does not allocate mid-run.
    for (auto* pairs : {&inside, &insideNow}) pairs->reserve(256);
    for (auto* contacts : {&touching, &touchingNow}) contacts->reserve(64);
    events.reserve(256);
    enterScratch.reserve(256);
    // The filter must be in place before the first object is added.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static objects are re-posed by hand (with their AABB) only when they move.
    dynamics.setForceUpdateAllAabbs(false);
    // New pairs are searched once per step, tree against tree, instead of inside the
    // bounds update of every object that moved.
    broadphase.m_deferedcollide = true;
    dispatcher.setNearCallback(&NearCallback);
    // Made fresh by the step before it calls Bullet.
    dynamics.bodies = &worldBodies;
  }
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  LayerMatrix matrix = LayerMatrix::Game();
  bool refilter = false;  // the matrix changed: every pair is found again
  PairFilter filter;
  btSequentialImpulseConstraintSolver solver;
  Dynamics dynamics{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // every record, parked ones too
  std::vector<ColliderRecord*> live;                       // the enabled ones, in enable order
  // Leaving the list leaves a hole (null), closed at the next step: hiding a tile's hundred
  // colliders would otherwise shift the list a hundred times.
  std::size_t liveHoles = 0;
  void List(ColliderRecord& rec) {
    if (live.size() == live.capacity() && liveHoles > 0) CloseLiveHoles();
    rec.liveIndex = static_cast<std::uint32_t>(live.size());
    live.push_back(&rec);
  }
  void Unlist(ColliderRecord& rec) {
    live[rec.liveIndex] = nullptr;
    ++liveHoles;
  }
  void CloseLiveHoles() {
    std::size_t w = 0;
    for (ColliderRecord* rec : live) {
      if (!rec) continue;
      rec->liveIndex = static_cast<std::uint32_t>(w);
      live[w++] = rec;
    }
    live.resize(w);
    liveHoles = 0;
  }
  std::vector<std::unique_ptr<BodyRecord>> bodies;         // registration order
  long long nextBodyOrder = 0;
  // The bodies in the world, in registration order, made again from `bodies` after one
  // enters or leaves. The step reads only these and the bodies given a force or a move.
  std::vector<BodyRecord*> worldBodies;
  bool worldBodiesDirty = true;
  std::vector<BodyRecord*> pendingBodies;  // a force or a move asked for since the last step
  std::vector<BodyRecord*> visitScratch;  // the pose sync's list of bodies to visit
  const std::vector<BodyRecord*>& WorldBodies() {
    if (worldBodiesDirty) {
      worldBodies.clear();
      for (auto& b : bodies) {
        if (b->inWorld) worldBodies.push_back(b.get());
      }
      worldBodiesDirty = false;
    }
    return worldBodies;
  }
  void NotePending(BodyRecord& b) {
    if (b.pending) return;
    b.pending = true;
    pendingBodies.push_back(&b);
  }
  std::vector<std::unique_ptr<JointRecord>> joints;
  std::vector<ColliderRecord*> homeless;  // lost their body: rebuilt at the next sync
  std::vector<BodyRecord*> refresh;       // children changed: re-added at the next sync
  std::vector<BodyRecord*> dynamicOrder;  // parents before children, for the write-back
  bool orderDirty = true;
  // A body entered or left the world, or a joint came: joints are looked at again.
  bool jointsDirty = true;
  float dt = 0.02f;

  std::vector<Pair> inside, insideNow;          // trigger pairs
  std::vector<Contact> touching, touchingNow;   // solid pairs with a dynamic side
  std::vector<Event> events;                    // gathered in the step, called after it
  std::vector<Event> enterScratch;
  std::vector<RawHit> rawHits;
  std::vector<std::unique_ptr<AncestorWatch>> ancestors;
  std::vector<std::unique_ptr<AncestorWatch>> spareAncestors;
  long long epoch = 0;  // one per pose sync

  // The trigger enter being called right now, and whom it has reached.
  int inFlight = -1;
  bool inFlightEnded = false;
  std::size_t exitedUpTo = 0;
  std::vector<Delivery> delivered;
  std::vector<const Transform*> deactivating;  // roots being hidden right now

  // --- pose watches
  AncestorWatch* Acquire(const Transform* parent);
  void Release(AncestorWatch*& a);
  bool Changed(AncestorWatch& a) {
    if (a.checkedAt != epoch) {
      a.checkedAt = epoch;
      a.changed = !a.watch.Unchanged(a.t, nullptr);
    }
    return a.changed;
  }
  void Capture(LocalWatch& w, const Transform& t) {
    w.version = t.version();
    if (!w.valid || t.parent() != w.parent) {
      Release(w.up);
      w.parent = t.parent();
      w.up = w.parent ? Acquire(w.parent) : nullptr;
    }
    w.valid = true;
  }

  // --- structure
  BodyRecord& Claim(Rigidbody& rb);
  // Bodies claimed whose live colliders below are not looked for yet: while new components
  // are claimed together, that is done once at the end instead of once per body.
  std::vector<BodyRecord*> claimedBodies;
  bool claimingBatch = false;
  void MarkLiveBelowClaimed();
  void Build(ColliderRecord& rec);
  void Unbuild(ColliderRecord& rec);
  void Park(ColliderRecord& rec);
  ColliderRecord& NewRecord(Collider& collider);
  void Prepare(ColliderRecord& rec);
  // The body above the parent last prepared for, while a batch of new colliders is prepared.
  const Transform* preparedParent = nullptr;
  BodyLookup parentLookup;
  Rigidbody* parentBody = nullptr;
  void Rebuild(ColliderRecord& rec) {
    Unbuild(rec);
    rec.parked = false;
    Build(rec);
  }
  // Some collider was marked for a rebuild since the structure was last brought up to date.
  bool rebuildMarked = false;
  void MarkRebuild(ColliderRecord& rec) {
    rec.rebuild = true;
    rebuildMarked = true;
  }
  void MarkRefresh(BodyRecord& b) {
    if (!b.refresh) refresh.push_back(&b);
    b.refresh = true;
  }
  void Configure(BodyRecord& b);
  void ApplyGravityAndDamping(BodyRecord& b);
  void AddBody(BodyRecord& b);
  void RemoveBody(BodyRecord& b);
  void DropRecord(ColliderRecord& rec);
  void ClaimNewComponents();
  void UpdateStructure();

  // --- the step
  void ApplyBodySettings();
  void SyncPoses(bool consumeMoves);
  void SyncJoints();
  void CreateJoint(JointRecord& j);
  void WriteBack();
  void Gather();
  Vector3 VelocityOf(const ColliderRecord& rec) const;

  // --- events
  bool Eligible(const Behaviour& b) const;
  void CallOn(GameObject& go, Collider& other, Event::Kind kind, const Contact* contact, bool self,
              bool record);
  void Deliver(Collider& self, Collider& other, Event::Kind kind, const Contact* contact, bool selfIsA,
               bool record);
  void DeliverBoth(const Contact& c, Event::Kind kind, bool record);
  void FlushInFlightExits();
  template <class Matches>
  void EndPairs(Matches matches);
};

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints) {
    if (j->added) dynamics.removeConstraint(j->constraint.get());
    j->joint->physics_ = nullptr;
    j->joint->record_ = nullptr;
  }
  joints.clear();
  for (auto& rec : colliders) {
    if (rec->object && !rec->parked) dynamics.removeRigidBody(rec->object.get());
    rec->collider->physics_ = nullptr;
    rec->collider->record_ = nullptr;
  }
  for (auto& b : bodies) {
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    b->rb->physics_ = nullptr;
    b->rb->record_ = nullptr;
  }
  colliders.clear();
  bodies.clear();
}

// ------------------------------------------------------------------ structure

AncestorWatch* PhysicsWorld::Impl::Acquire(const Transform* parent) {
  for (auto& a : ancestors) {
    if (a->t == parent) {
      ++a->users;
      return a.get();
    }
  }
  std::unique_ptr<AncestorWatch> a;
  if (spareAncestors.empty()) {
    a = std::make_unique<AncestorWatch>();
  } else {
    a = std::move(spareAncestors.back());
    spareAncestors.pop_back();
    a->checkedAt = -1;
    a->changed = false;
  }
  a->t = parent;
  a->users = 1;
  a->watch.Capture(parent, nullptr);
  ancestors.push_back(std::move(a));
  return ancestors.back().get();
}

// Never reads the transform: it may already be gone.
void PhysicsWorld::Impl::Release(AncestorWatch*& a) {
  if (!a) return;
  if (--a->users == 0) {
    auto it = std::find_if(ancestors.begin(), ancestors.end(), [&](const auto& x) { return x.get() == a; });
    if (it != ancestors.end()) {
      // Kept for the next parent watched, its buffer with it.
      spareAncestors.push_back(std::move(*it));
      ancestors.erase(it);
    }
  }
  a = nullptr;
}

BodyRecord& PhysicsWorld::Impl::Claim(Rigidbody& rb) {
  if (rb.record_) return *static_cast<BodyRecord*>(rb.record_);
  auto owned = std::make_unique<BodyRecord>(rb);
  BodyRecord& b = *owned;
  b.order = nextBodyOrder++;
  bodies.push_back(std::move(owned));
  Room(worldBodies, bodies.size());
  Room(dynamics.awake, bodies.size());
  Room(pendingBodies, bodies.size());
  Room(visitScratch, bodies.size());
  Room(claimedBodies, bodies.size());
  rb.physics_ = &owner;
  rb.record_ = &b;
  if (rb.movePositionPending_ || rb.moveRotationPending_ || rb.pendingAcceleration_.sqrMagnitude() != 0.0f) {
    NotePending(b);
  }
  std::erase(NewBodies(), &rb);
  claimedBodies.push_back(&b);
  b.justClaimed = true;
  if (!claimingBatch) MarkLiveBelowClaimed();
  return b;
}

// Colliders registered below a claimed body before it existed now belong to it; the one
// being built right now (no shape yet) needs nothing.
void PhysicsWorld::Impl::MarkLiveBelowClaimed() {
  if (claimedBodies.empty()) return;
  const std::less<const Transform*> before;
  const auto byTransform = [&](const BodyRecord* b, const Transform* t) { return before(b->transform, t); };
  std::sort(claimedBodies.begin(), claimedBodies.end(),
            [&](const BodyRecord* x, const BodyRecord* y) { return before(x->transform, y->transform); });
  const auto claimed = [&](const Transform* t) {
    const auto it = std::lower_bound(claimedBodies.begin(), claimedBodies.end(), t, byTransform);
    return it != claimedBodies.end() && (*it)->transform == t;
  };
  for (ColliderRecord* rec : live) {
    if (!rec || !rec->btShape) continue;
    bool below = false;
    for (const Transform* t = rec->transform; t && !below; t = t->parent()) below = claimed(t);
    if (!below) continue;
    const Rigidbody* rb = rec->bodyLookup.Find(*rec->collider);
    if (rb && rb->record_ && static_cast<const BodyRecord*>(rb->record_)->justClaimed) MarkRebuild(*rec);
  }
  for (BodyRecord* b : claimedBodies) b->justClaimed = false;
  claimedBodies.clear();
}

void PhysicsWorld::Impl::Build(ColliderRecord& rec) {
  Collider& c = *rec.collider;
  const Transform& t = *rec.transform;
  Rigidbody* rb = rec.bodyLookup.Find(c);
  rec.body = rb ? &Claim(*rb) : nullptr;
  rec.trigger = c.isTrigger;
  rec.layer = c.gameObject()->layer();
  const Collider::Shape shape = c.shape();
  const Vector3 scale = t.lossyScale();
  // A collider shown again keeps the Bullet shape it had, unless it changed meanwhile.
  const bool keepShape = rec.btShape && shape == rec.shape && Same(scale, rec.scale);
  rec.shape = shape;
  rec.shapeOrdered = Ordered(shape);
  Snapshot(rec);
  rec.scale = scale;
  rec.rebuild = false;
  if (rec.shape.kind == Collider::ShapeKind::Capsule && (rec.shape.direction < 0 || rec.shape.direction > 2)) {
    Debug::LogWarning("CapsuleCollider on " + c.name() + ": direction " + std::to_string(rec.shape.direction) +
                      " is not 0, 1 or 2; using 1 (y)");
  }
  const Collider::ScaledShape scaled = Collider::Scale(rec.shape, rec.scale);
  rec.offset = scaled.offset;
  if (!keepShape) rec.btShape = MakeShape(scaled);

  if (rec.body && !rec.trigger) {
    rec.object.reset();
    BodyRecord& b = *rec.body;
    if (b.inWorld) RemoveBody(b);
    const Transform& bt = *b.transform;
    btTransform local;
    if (&t == &bt) {
      local = btTransform(btQuaternion::getIdentity(), ToBt(rec.offset));
    } else {
      const Quaternion inv = Quaternion::Inverse(bt.rotation());
      const Quaternion r = t.rotation();
      local = btTransform(ToBt((inv * r).normalized()), ToBt(inv * (t.position() + r * rec.offset - bt.position())));
    }
    rec.childIndex = b.compound.getNumChildShapes();
    b.compound.addChildShape(local, rec.btShape.get());
    b.children.push_back(&rec);
    rec.watch.Capture(&t, &bt);
    MarkRefresh(b);
    return;
  }
  if (!rec.object) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec.btShape.get());
    rec.object = std::make_unique<btRigidBody>(info);
    rec.object->setUserIndex(kColliderObject);
    rec.object->setUserPointer(&rec);
  } else if (rec.object->getCollisionShape() != rec.btShape.get()) {
    rec.object->setCollisionShape(rec.btShape.get());
  }
  const int flags = rec.object->getCollisionFlags();
  rec.object->setCollisionFlags(rec.trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                            : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  rec.object->setWorldTransform(WorldPose(t, rec.offset));
  dynamics.addRigidBody(rec.object.get());
  Capture(rec.local, t);
}

// Takes the collider out of Bullet without touching any transform: it may run from a
// destructor while its object is being freed.
void PhysicsWorld::Impl::Unbuild(ColliderRecord& rec) {
  Park(rec);
  rec.object.reset();
  rec.btShape.reset();
}

// Out of Bullet, keeping the Bullet object and shape; the same transform caution holds.
void PhysicsWorld::Impl::Park(ColliderRecord& rec) {
  Release(rec.local.up);
  rec.local.valid = false;
  if (rec.object) {
    if (!rec.parked) dynamics.removeRigidBody(rec.object.get());
  } else if (rec.body && rec.childIndex >= 0) {
    BodyRecord& b = *rec.body;
    if (b.inWorld) RemoveBody(b);
    const auto i = static_cast<std::size_t>(rec.childIndex);
    // Bullet moves the last child into the freed slot; the list follows suit.
    b.compound.removeChildShapeByIndex(rec.childIndex);
    b.compound.recalculateLocalAabb();
    b.children[i] = b.children.back();
    b.children.pop_back();
    if (i < b.children.size()) b.children[i]->childIndex = rec.childIndex;
    MarkRefresh(b);
  }
  rec.childIndex = -1;
  rec.body = nullptr;
  rec.parked = true;
}

void PhysicsWorld::Impl::DropRecord(ColliderRecord& rec) {
  const bool wasLive = !rec.parked;
  Unbuild(rec);
  if (wasLive) Unlist(rec);
  std::erase(homeless, &rec);
  rec.collider->physics_ = nullptr;
  rec.collider->record_ = nullptr;
  auto it = std::find_if(colliders.begin(), colliders.end(), [&](const auto& r) { return r.get() == &rec; });
  if (it != colliders.end()) colliders.erase(it);
}

void PhysicsWorld::Impl::ApplyGravityAndDamping(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  b.useGravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.dampingDt = dt;
  if (b.kinematic) return;
  if (rb.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(owner.gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
}

void PhysicsWorld::Impl::Configure(BodyRecord& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  b.kinematic = rb.isKinematic_;
  b.mass = rb.mass;
  if (b.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // Asleep, a kinematic body would stop producing contacts after two quiet seconds.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    const float m = Mathf::Max(rb.mass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    b.compound.calculateLocalInertia(m, inertia);
    body.setMassProps(m, inertia);
    body.updateInertiaTensor();
    body.forceActivationState(ACTIVE_TAG);
  }
  ApplyGravityAndDamping(b);
}

// Enters the body at its transform's pose, with the velocity its component holds.
void PhysicsWorld::Impl::AddBody(BodyRecord& b) {
  Configure(b);
  const Transform& t = *b.transform;
  const btTransform pose = WorldPose(t, Vector3::zero());
  btRigidBody& body = *b.body;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.motion.setWorldTransform(pose);
  if (b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setLinearVelocity(ToBt(b.rb->velocity_));
    body.setAngularVelocity(ToBt(b.rb->angularVelocity_));
  }
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
  body.clearForces();
  b.layers = 0;
  for (const ColliderRecord* child : b.children) b.layers |= LayerMatrix::Bit(child->layer);
  dynamics.addRigidBody(&body);
  if (!b.kinematic) {
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  b.rb->velocityChanged_ = false;
  b.watch.Capture(&t, nullptr);
  b.scale = t.lossyScale();
  b.inWorld = true;
  orderDirty = true;
  jointsDirty = true;
  worldBodiesDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
  if (!b.inWorld) return;
  for (auto& j : joints) {
    if (j->added && (j->a == &b || j->b == &b)) {
      dynamics.removeConstraint(j->constraint.get());
      j->added = false;
    }
  }
  dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;
  orderDirty = true;
  jointsDirty = true;
  worldBodiesDirty = true;
}

// A parked record for a collider not shown yet.
ColliderRecord& PhysicsWorld::Impl::NewRecord(Collider& collider) {
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& rec = *owned;
  rec.collider = &collider;
  rec.transform = collider.transform();
  rec.parked = true;
  collider.physics_ = &owner;
  collider.record_ = &rec;
  colliders.push_back(std::move(owned));
  // Room for what showing it may need, so that it allocates nothing: a watch of its parent,
  // a place in the lists, and in the pool its shape, Bullet's proxy and two tree nodes.
  PoolReserve(sizeof(AncestorWatch), 1);
  Room(ancestors, colliders.size());
  Room(spareAncestors, colliders.size());
  Room(live, colliders.size());
  PoolReserve(sizeof(btBoxShape), 1);
  PoolReserve(sizeof(btDbvtProxy), 1);
  PoolReserve(sizeof(btDbvtNode), 2);
  return rec;
}

// Builds what the collider will need when it shows, so that showing it allocates nothing.
void PhysicsWorld::Impl::Prepare(ColliderRecord& rec) {
  Collider& c = *rec.collider;

  rec.shape = c.shape();
  rec.shapeOrdered = Ordered(rec.shape);
  rec.scale = rec.transform->lossyScale();
  rec.btShape = MakeShape(Collider::Scale(rec.shape, rec.scale));
  const Transform* parent = rec.transform->parent();
  if (parent && parent != preparedParent) {
    parentBody = parentLookup.FindFrom(parent);
    preparedParent = parent;
  }
  Rigidbody* found = parent ? rec.bodyLookup.FindBelow(c, parentLookup, parentBody) : rec.bodyLookup.Find(c);
  if (Rigidbody* rb = found; rb && !c.isTrigger) {
    // A child of the body's compound: room for it in the body's list and for its chain.
    BodyRecord& b = Claim(*rb);
    Room(b.children, ++b.preparedChildren);
    b.compound.Reserve(static_cast<int>(b.preparedChildren));
    rec.watch.Capture(rec.transform, b.transform);
    return;
  }
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec.btShape.get());
  rec.object = std::make_unique<btRigidBody>(info);
  rec.object->setUserIndex(kColliderObject);
  rec.object->setUserPointer(&rec);
}

void PhysicsWorld::Impl::ClaimNewComponents() {
  World& w = owner.world_;
  {
    // The batch ends even if a collider's shape throws, for the bodies claimed so far.
    struct BatchEnd {
      Impl& m;
      ~BatchEnd() {
        m.claimingBatch = false;
        m.MarkLiveBelowClaimed();
      }
    } end{*this};
    claimingBatch = true;
    // Colliders made while hidden (a pool's copies) get their physics side now.
    if (!NewColliders().empty()) {
      preparedParent = nullptr;
      std::erase_if(NewColliders(), [&](Collider* c) {
        if (!c->gameObject() || &c->world() != &w) return false;
        if (!c->record_) Prepare(NewRecord(*c));
        return true;
      });
      preparedParent = nullptr;
    }
    if (!NewBodies().empty()) {
      std::vector<Rigidbody*> mine;
      for (Rigidbody* rb : NewBodies()) {
        if (rb->gameObject() && &rb->world() == &w) mine.push_back(rb);
      }
      for (Rigidbody* rb : mine) Claim(*rb);
    }
  }
  if (!NewJoints().empty()) {
    std::vector<CharacterJoint*> mine;
    for (CharacterJoint* j : NewJoints()) {
      if (j->gameObject() && &j->gameObject()->world() == &w) mine.push_back(j);
    }
    for (CharacterJoint* j : mine) {
      auto rec = std::make_unique<JointRecord>();
      rec->joint = j;
      j->physics_ = &owner;
      j->record_ = rec.get();
      joints.push_back(std::move(rec));
      jointsDirty = true;
      std::erase(NewJoints(), j);
    }
  }
}

void PhysicsWorld::Impl::UpdateStructure() {
  if (liveHoles > 0) CloseLiveHoles();
  ClaimNewComponents();
  for (ColliderRecord* rec : homeless) MarkRebuild(*rec);
  homeless.clear();
  // A rebuild may claim a body, which marks colliders earlier in the list.
  while (rebuildMarked) {
    rebuildMarked = false;
    // By index: a rebuild keeps the list as it is.
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (live[i] && live[i]->rebuild) Rebuild(*live[i]);
    }
  }
  for (BodyRecord* b : refresh) {
    b->refresh = false;
    if (b->inWorld) RemoveBody(*b);
    if (!b->children.empty()) AddBody(*b);
  }
  refresh.clear();
  if (refilter) {
    refilter = false;
    // Dropping an object's pairs lets the filter judge them again at the next step.
    btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) dynamics.refreshBroadphaseProxy(objects[i]);
  }
}

// ------------------------------------------------------------------ the step

void PhysicsWorld::Impl::ApplyBodySettings() {
  // A force on a body out of the world is dropped.
  for (BodyRecord* b : pendingBodies) {
    if (!b->inWorld) b->rb->pendingAcceleration_ = Vector3::zero();
  }
  // A body leaving and entering again below stays in the list.
  for (BodyRecord* each : WorldBodies()) {
    BodyRecord& b = *each;
    Rigidbody& rb = *b.rb;
    const Vector3 acceleration = rb.pendingAcceleration_;
    rb.pendingAcceleration_ = Vector3::zero();
    if (rb.isKinematic_ != b.kinematic) {
      // A cleared kinematic flag alone leaves the body weightless and in the static
      // group: it has to leave the world and enter again.
      RemoveBody(b);
      AddBody(b);
    }
    if (b.kinematic) continue;
    btRigidBody& body = *b.body;
    if (rb.mass != b.mass) {
      b.mass = rb.mass;
      const float m = Mathf::Max(rb.mass, 1e-7f);
      btVector3 inertia(0, 0, 0);
      b.compound.calculateLocalInertia(m, inertia);
      body.setMassProps(m, inertia);
      body.updateInertiaTensor();
    }
    if (rb.useGravity != b.useGravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingDt) {
      ApplyGravityAndDamping(b);
    }
    if (rb.velocityChanged_) {
      rb.velocityChanged_ = false;
      body.setLinearVelocity(ToBt(rb.velocity_));
      body.setAngularVelocity(ToBt(rb.angularVelocity_));
      body.activate(true);
    }
    if (acceleration.sqrMagnitude() > 0.0f) {
      body.applyCentralForce(ToBt(acceleration) / body.getInvMass());
      body.activate(true);
    }
  }
}

void PhysicsWorld::Impl::SyncPoses(bool consumeMoves) {
  // The bodies in the world and those out of it with a move, in registration order.
  const std::vector<BodyRecord*>* visit = &WorldBodies();
  if (consumeMoves && !pendingBodies.empty()) {
    visitScratch.assign(worldBodies.begin(), worldBodies.end());
    for (BodyRecord* b : pendingBodies) {
      if (!b->inWorld) visitScratch.push_back(b);
      b->pending = false;
    }
    pendingBodies.clear();
    std::sort(visitScratch.begin(), visitScratch.end(),
              [](const BodyRecord* x, const BodyRecord* y) { return x->order < y->order; });
    visit = &visitScratch;
  }
  for (BodyRecord* each : *visit) {
    BodyRecord& b = *each;
    Rigidbody& rb = *b.rb;
    Transform& t = *b.transform;
    bool moved = false;
    // A body without solid colliders stays out of Bullet, but its move still lands:
    // its triggers follow the transform below. A hidden one drops it.
    if (consumeMoves && (rb.movePositionPending_ || rb.moveRotationPending_)) {
      if (b.inWorld || t.gameObject()->activeInHierarchy()) {
        if (rb.movePositionPending_) t.SetPosition(rb.movePosition_);
        if (rb.moveRotationPending_) t.SetRotation(rb.moveRotation_);
        moved = true;
      }
      rb.movePositionPending_ = rb.moveRotationPending_ = false;
    }
    if (!b.inWorld) continue;
    if (!moved && b.watch.Unchanged(&t, nullptr)) continue;
    const btTransform pose = WorldPose(t, Vector3::zero());
    // A kinematic body is re-posed from its motion state at every step.
    b.motion.setWorldTransform(pose);
    b.body->setWorldTransform(pose);
    if (!b.kinematic) {
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    // A body in the world is awake (kinematic ones never sleep): the step that follows
    // updates its bounds anyway. A ray cast between steps needs them now.
    if (!consumeMoves) dynamics.updateSingleAabb(b.body.get());
    b.watch.Capture(&t, nullptr);
    const Vector3 scale = t.lossyScale();
    if (!Same(scale, b.scale)) {
      b.scale = scale;
      for (ColliderRecord* child : b.children) MarkRebuild(*child);
    }
  }
  ++epoch;
  bool rebuilt = false;
  for (ColliderRecord* each : live) {
    if (!each) continue;
    ColliderRecord& rec = *each;
    Collider& c = *rec.collider;
    const Transform& t = *rec.transform;
    const bool moved = rec.object ? rec.local.Changed(t) || (rec.local.up && Changed(*rec.local.up))
                                  : !rec.body || !rec.watch.Unchanged(&t, rec.body->transform);
    const bool reshaped = rec.rebuild || (consumeMoves && (!ShapeUnchanged(rec) || c.isTrigger != rec.trigger));
    if (!moved && !reshaped) continue;
    // A child collider that moved within its body changes the body's compound.
    if (reshaped || !rec.object || !Same(t.lossyScale(), rec.scale)) {
      Rebuild(rec);
      rebuilt = true;
      continue;
    }
    rec.object->setWorldTransform(WorldPose(t, rec.offset));
    dynamics.updateSingleAabb(rec.object.get());
    Capture(rec.local, t);
  }
  for (auto& a : ancestors) {
    if (a->checkedAt == epoch && a->changed) a->watch.Capture(a->t, nullptr);
    a->changed = false;
  }
  if (rebuilt) UpdateStructure();
}

void PhysicsWorld::Impl::CreateJoint(JointRecord& j) {
  CharacterJoint& joint = *j.joint;
  Rigidbody* own = joint.GetComponent<Rigidbody>();
  if (!own) {
    if (!j.warned) Debug::LogWarning("CharacterJoint on " + joint.name() + " needs a Rigidbody on its object");
    j.warned = true;
    return;
  }
  Rigidbody* other = joint.connectedBody.get();
  if (other == own) {
    if (!j.warned) Debug::LogWarning("CharacterJoint on " + joint.name() + " is connected to its own body");
    j.warned = true;
    return;
  }
  auto* a = static_cast<BodyRecord*>(own->record_);
  auto* b = other ? static_cast<BodyRecord*>(other->record_) : nullptr;
  if (!a || !a->inWorld || (other && (!b || !b->inWorld))) return;

  const Transform& t = *joint.transform();
  Vector3 x = t.TransformDirection(joint.axis).normalized();
  if (x == Vector3::zero()) x = t.right();
  Vector3 s = t.TransformDirection(joint.swingAxis);
  Vector3 z = (s - x * Vector3::Dot(s, x)).normalized();
  if (z == Vector3::zero()) {
    z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
  }
  const Vector3 y = Vector3::Cross(z, x);
  // Bullet twists about the frame's x and swings about its z (swing 1) and y (swing 2).
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame(basis, ToBt(t.TransformPoint(joint.anchor)));

  float low = joint.lowTwistLimit, high = joint.highTwistLimit;
  if (low > high) std::swap(low, high);
  // Bullet's twist limit is symmetric: turn body A's frame so the allowed range is
  // centred on the rest pose's offset.
  const float mid = -0.5f * (low + high) * Mathf::Deg2Rad;
  const btTransform twistOffset(btQuaternion(btVector3(1, 0, 0), mid));
  const btTransform frameA = a->body->getWorldTransform().inverse() * frame * twistOffset;
  btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
  const btTransform frameB = b ? b->body->getWorldTransform().inverse() * frame : frame;
  j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, bodyB, frameA, frameB);
  j.constraint->setLimit(joint.swing1Limit * Mathf::Deg2Rad, joint.swing2Limit * Mathf::Deg2Rad,
                         0.5f * (high - low) * Mathf::Deg2Rad);
  j.a = a;
  j.b = b;
}

void PhysicsWorld::Impl::SyncJoints() {
  if (!jointsDirty) return;
  jointsDirty = false;
  for (auto& owned : joints) {
    JointRecord& j = *owned;
    if (!j.constraint) CreateJoint(j);
    if (!j.constraint) continue;
    // Between two kinematic bodies a joint has nothing to do.
    const bool want = j.a->inWorld && (!j.b || j.b->inWorld) && (!j.a->kinematic || (j.b && !j.b->kinematic));
    if (want && !j.added) {
      dynamics.addConstraint(j.constraint.get(), true);
      j.added = true;
    } else if (!want && j.added) {
      dynamics.removeConstraint(j.constraint.get());
      j.added = false;
    }
  }
}

void PhysicsWorld::Impl::WriteBack() {
  if (orderDirty) {
    dynamicOrder.clear();
    for (auto& b : bodies) {
      if (!b->inWorld || b->kinematic) continue;
      b->depth = 0;
      for (const Transform* p = b->transform->parent(); p; p = p->parent()) ++b->depth;
      dynamicOrder.push_back(b.get());
    }
    std::stable_sort(dynamicOrder.begin(), dynamicOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    orderDirty = false;
  }
  // Parents first: a child's world pose is written through its parent's.
  for (BodyRecord* b : dynamicOrder) {
    const btRigidBody& body = *b->body;
    b->rb->velocity_ = FromBt(body.getLinearVelocity());
    b->rb->angularVelocity_ = FromBt(body.getAngularVelocity());
    if (!b->wasActive && !body.isActive()) continue;
    const btTransform& pose = body.getWorldTransform();
    b->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  }
  for (BodyRecord* b : dynamicOrder) b->watch.Capture(b->transform, nullptr);
  for (BodyRecord* b : WorldBodies()) {
    if (!b->kinematic) continue;
    b->rb->velocity_ = FromBt(b->body->getLinearVelocity());
    b->rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
}

Vector3 PhysicsWorld::Impl::VelocityOf(const ColliderRecord& rec) const {
  if (!rec.body || !rec.body->inWorld) return Vector3::zero();
  if (rec.body->kinematic) return FromBt(rec.body->body->getLinearVelocity());
  return FromBt(rec.body->velocityBeforeStep);
}

void PhysicsWorld::Impl::Gather() {
  insideNow.clear();
  touchingNow.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (IsTrigger(o0) || IsTrigger(o1)) {
      // Only this step's fresh points count: stale ones would give late exits.
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        if (p.getDistance() >= 0.0f) continue;
        ColliderRecord* a = Resolve(o0, p.m_index0);
        ColliderRecord* b = Resolve(o1, p.m_index1);
        if (a && b) insideNow.push_back(Pair::Of(a->collider, b->collider));
        break;
      }
      m->clearManifold();
      continue;
    }
    const Side s0 = Side::Of(o0), s1 = Side::Of(o1);
    const bool dynamic0 = s0.body && !s0.collider && !s0.body->kinematic;
    const bool dynamic1 = s1.body && !s1.collider && !s1.body->kinematic;
    if ((!dynamic0 && !dynamic1) || m->getNumContacts() == 0) continue;
    int deepest = 0;
    for (int k = 1; k < m->getNumContacts(); ++k) {
      if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
    }
    const btManifoldPoint& p = m->getContactPoint(deepest);
    ColliderRecord* a = Resolve(o0, p.m_index0);
    ColliderRecord* b = Resolve(o1, p.m_index1);
    if (!a || !b) continue;
    Contact c;
    c.pair = Pair::Of(a->collider, b->collider);
    c.penetrating = p.getDistance() < 0.0f;
    c.depth = p.getDistance();
    c.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    const bool swapped = c.pair.a != a->collider;
    c.velocityA = VelocityOf(swapped ? *b : *a);
    c.velocityB = VelocityOf(swapped ? *a : *b);
    touchingNow.push_back(c);
  }

  // Triggers: the pairs inside now against those inside after the last step.
  std::sort(insideNow.begin(), insideNow.end());
  insideNow.erase(std::unique(insideNow.begin(), insideNow.end()), insideNow.end());
  events.clear();
  enterScratch.clear();
  std::size_t i = 0, j = 0;
  while (i < inside.size() || j < insideNow.size()) {
    if (j == insideNow.size() || (i < inside.size() && inside[i] < insideNow[j])) {
      events.push_back(MakeEvent(Event::Exit, inside[i++]));
    } else if (i == inside.size() || insideNow[j] < inside[i]) {
      enterScratch.push_back(MakeEvent(Event::Enter, insideNow[j++]));
    } else {
      ++i, ++j;
    }
  }
  inside.swap(insideNow);
  events.insert(events.end(), enterScratch.begin(), enterScratch.end());

  // Contacts: a pair starts touching on its first penetrating step and stays touching
  // while Bullet keeps any point, so a resting contact does not flicker.
  // A total order (std::stable_sort would allocate a buffer every step).
  std::sort(touchingNow.begin(), touchingNow.end(), [](const Contact& x, const Contact& y) {
    if (!(x.pair == y.pair)) return x.pair < y.pair;
    if (x.depth != y.depth) return x.depth < y.depth;
    if (x.point.x != y.point.x) return x.point.x < y.point.x;
    if (x.point.y != y.point.y) return x.point.y < y.point.y;
    return x.point.z < y.point.z;
  });
  std::size_t w = 0;
  for (std::size_t r = 0; r < touchingNow.size(); ++r) {
    if (w > 0 && touchingNow[w - 1].pair == touchingNow[r].pair) {
      // Sorted deepest first within a pair: the kept entry already has the deepest point.
      touchingNow[w - 1].penetrating = touchingNow[w - 1].penetrating || touchingNow[r].penetrating;
    } else {
      touchingNow[w++] = touchingNow[r];
    }
  }
  touchingNow.resize(w);
  std::size_t keep = 0, prev = 0;
  for (std::size_t r = 0; r < touchingNow.size(); ++r) {
    while (prev < touching.size() && touching[prev].pair < touchingNow[r].pair) ++prev;
    const bool wasTouching = prev < touching.size() && touching[prev].pair == touchingNow[r].pair;
    if (!wasTouching && !touchingNow[r].penetrating) continue;
    if (!wasTouching) events.push_back({Event::Touch, Event::Pending, touchingNow[r]});
    touchingNow[keep++] = touchingNow[r];
  }
  touchingNow.resize(keep);
  touching.swap(touchingNow);
}

// ------------------------------------------------------------------ events

bool PhysicsWorld::Impl::Eligible(const Behaviour& b) const {
  if (!b.enabled() || b.beingDestroyed() || !b.gameObject()) return false;
  const GameObject& go = *b.gameObject();
  if (go.activeInHierarchy()) return true;
  // An object being hidden right now still hears its exits: its disable hooks have not
  // run yet.
  for (const Transform* root : deactivating) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
      if (t == root) return true;
      if (!t->gameObject()->activeSelf()) break;
    }
  }
  return false;
}

void PhysicsWorld::Impl::CallOn(GameObject& go, Collider& other, Event::Kind kind, const Contact* contact,
                                bool selfIsA, bool record) {
  // Index loop: a hook may add components.
  for (std::size_t k = 0; k < go.components().size(); ++k) {
    auto* b = go.components()[k]->asBehaviour();
    if (!b || !Eligible(*b)) continue;
    switch (kind) {
      case Event::Enter:
        if (record) delivered.push_back({b, &other});
        Guarded(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
        break;
      case Event::Exit:
        Guarded(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
        break;
      case Event::Touch: {
        Collision collision;
        collision.collider = &other;
        collision.gameObject = other.gameObject();
        collision.relativeVelocity =
            selfIsA ? contact->velocityB - contact->velocityA : contact->velocityA - contact->velocityB;
        collision.point = contact->point;
        Guarded(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); });
        break;
      }
    }
  }
}

void PhysicsWorld::Impl::Deliver(Collider& self, Collider& other, Event::Kind kind, const Contact* contact,
                                 bool selfIsA, bool record) {
  GameObject* go = self.gameObject();
  if (!go) return;
  CallOn(*go, other, kind, contact, selfIsA, record);
  auto* rec = static_cast<ColliderRecord*>(self.record_);
  Rigidbody* rb = rec ? rec->bodyLookup.Find(self) : self.attachedRigidbody();
  if (rb && rb->gameObject() != go) CallOn(*rb->gameObject(), other, kind, contact, selfIsA, record);
}

void PhysicsWorld::Impl::DeliverBoth(const Contact& c, Event::Kind kind, bool record) {
  Deliver(*c.pair.a, *c.pair.b, kind, &c, true, record);
  Deliver(*c.pair.b, *c.pair.a, kind, &c, false, record);
}

// Exits for the behaviours the enter in flight has reached so far.
void PhysicsWorld::Impl::FlushInFlightExits() {
  inFlightEnded = true;
  while (exitedUpTo < delivered.size()) {
    const Delivery d = delivered[exitedUpTo++];
    if (Eligible(*d.behaviour)) Guarded(*d.behaviour, "OnTriggerExit", [&] { d.behaviour->OnTriggerExit(*d.other); });
  }
}

// Ends the open trigger pairs that match at once, with exit calls, so enter and exit
// stay balanced for every behaviour: an enter not called yet is dropped instead, and an
// enter being called right now finishes and is followed by its exit.
template <class Matches>
void PhysicsWorld::Impl::EndPairs(Matches matches) {
  std::erase_if(touching, [&](const Contact& c) { return matches(c.pair); });
  std::vector<Pair> ended;
  std::erase_if(inside, [&](const Pair& p) {
    if (!matches(p)) return false;
    ended.push_back(p);
    return true;
  });
  // Exits of this step not called yet go first, while the object can still hear them.
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].kind != Event::Exit || events[i].state != Event::Pending || !matches(events[i].contact.pair)) {
      continue;
    }
    events[i].state = Event::Done;
    const Contact c = events[i].contact;
    DeliverBoth(c, Event::Exit, false);
  }
  if (inFlight >= 0 && matches(events[static_cast<std::size_t>(inFlight)].contact.pair)) FlushInFlightExits();
  for (const Pair& p : ended) {
    bool handled = false;
    for (std::size_t i = 0; i < events.size() && !handled; ++i) {
      Event& e = events[i];
      if (e.kind != Event::Enter || !(e.contact.pair == p)) continue;
      if (e.state == Event::Pending) e.state = Event::Cancelled;
      handled = e.state == Event::Cancelled || static_cast<int>(i) == inFlight;
    }
    if (handled) continue;
    Contact c;
    c.pair = p;
    DeliverBoth(c, Event::Exit, false);
  }
}

// ------------------------------------------------------------------ PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_((UsePooledMemoryForBullet(), std::make_unique<Impl>(*this))) {
  impl_->dynamics.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  impl_->dynamics.setGravity(ToBt(gravity));
  // Bullet only passes it on to awake bodies.
  for (auto& b : impl_->bodies) {
    if (b->inWorld && !b->kinematic) impl_->ApplyGravityAndDamping(*b);
  }
}

void PhysicsWorld::OnPhysicsStep(World&, float fixedDeltaTime) {
  Impl& m = *impl_;
  if (!(fixedDeltaTime > 0.0f)) return;
  m.dt = fixedDeltaTime;
  m.UpdateStructure();
  m.ApplyBodySettings();
  m.SyncPoses(true);
  m.SyncJoints();
  for (BodyRecord* b : m.WorldBodies()) {
    if (b->kinematic) continue;
    b->velocityBeforeStep = b->body->getLinearVelocity();
    b->wasActive = b->body->isActive();
  }
  // One substep of exactly the fixed step; stepSimulation(dt) alone would advance 1/60 s.
  m.dynamics.stepSimulation(fixedDeltaTime, 0);
  m.WriteBack();
  m.Gather();
}

void PhysicsWorld::OnPhysicsEvents(World&) {
  Impl& m = *impl_;
  // Index loop and states: hooks may end pairs, which edits the states but never the list.
  for (std::size_t i = 0; i < m.events.size(); ++i) {
    if (m.events[i].state != Event::Pending) continue;
    m.events[i].state = Event::InFlight;
    const Contact c = m.events[i].contact;
    const Event::Kind kind = m.events[i].kind;
    if (kind == Event::Enter) {
      m.inFlight = static_cast<int>(i);
      m.inFlightEnded = false;
      m.exitedUpTo = 0;
      m.delivered.clear();
      m.DeliverBoth(c, Event::Enter, true);
      m.inFlight = -1;
      if (m.inFlightEnded) m.FlushInFlightExits();
      m.delivered.clear();
    } else {
      m.DeliverBoth(c, kind, false);
    }
    m.events[i].state = Event::Done;
  }
  m.events.clear();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance) {
  std::vector<RaycastHit> hits;
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero()) {
    Debug::LogWarning("RaycastAll: zero direction");
    return hits;
  }
  if (!(maxDistance > 0.0f)) return hits;
  Impl& m = *impl_;
  m.UpdateStructure();
  m.SyncPoses(false);
  // Clip the ray to the space the objects occupy, so hit fractions keep their precision.
  btVector3 lo, hi;
  m.broadphase.getBroadphaseAabb(lo, hi);
  const float exit = RayExit(origin, dir, lo - btVector3(1, 1, 1), hi + btVector3(1, 1, 1));
  if (exit < 0.0f) return hits;
  const float length = Mathf::Min(maxDistance, exit);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  m.rawHits.clear();
  RayCollector collector(m.rawHits);
  collector.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  m.dynamics.rayTest(from, to, collector);
  for (const RawHit& h : m.rawHits) {
    ColliderRecord* rec = Resolve(h.object, h.childIndex);
    if (!rec) continue;
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(h.normal).normalized();
    hit.collider = rec->collider;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return hits;
}

// ------------------------------------------------------------------ from the components

void PhysicsWorld::AddCollider(Collider& collider) {
  Impl& m = *impl_;
  auto* rec = static_cast<ColliderRecord*>(collider.record_);
  if (rec && !rec->parked) return;
  if (!rec) rec = &m.NewRecord(collider);
  // Shown again: last in the list, as a new one would be.
  rec->parked = false;
  m.List(*rec);
  m.Build(*rec);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  EndPairsOf(collider);
  auto* rec = static_cast<ColliderRecord*>(collider.record_);
  if (!rec || rec->parked) return;
  Impl& m = *impl_;
  m.Park(*rec);
  m.Unlist(*rec);
  std::erase(m.homeless, rec);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
  Impl& m = *impl_;
  std::erase_if(m.inside, [&](const Pair& p) { return p.Has(&collider); });
  std::erase_if(m.touching, [&](const Contact& c) { return c.pair.Has(&collider); });
  for (Event& e : m.events) {
    if (e.contact.pair.Has(&collider)) e.state = Event::Cancelled;
  }
  if (auto* rec = static_cast<ColliderRecord*>(collider.record_)) m.DropRecord(*rec);
}

void PhysicsWorld::NoteLayerChanged(Collider& collider) {
  if (auto* rec = static_cast<ColliderRecord*>(collider.record_)) impl_->MarkRebuild(*rec);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!LayerMatrix::Valid(layerA) || !LayerMatrix::Valid(layerB)) {
    Debug::LogWarning("IgnoreLayerCollision(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                      "): layers go from 0 to 31");
    return;
  }
  if (impl_->matrix.Collides(layerA, layerB) == !ignore) return;
  impl_->matrix.Ignore(layerA, layerB, ignore);
  impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return !impl_->matrix.Collides(layerA, layerB);
}

void PhysicsWorld::EndPairsOf(Collider& collider) {
  impl_->EndPairs([&](const Pair& p) { return p.Has(&collider); });
}

void PhysicsWorld::EndPairsUnder(Transform& root) {
  Impl& m = *impl_;
  m.deactivating.push_back(&root);
  m.EndPairs([&](const Pair& p) { return p.a->transform()->IsChildOf(root) || p.b->transform()->IsChildOf(root); });
  m.deactivating.pop_back();
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
  Impl& m = *impl_;
  auto* b = static_cast<BodyRecord*>(body.record_);
  if (!b) return;
  for (auto& j : m.joints) {
    if (j->a != b && j->b != b) continue;
    if (j->added) m.dynamics.removeConstraint(j->constraint.get());
    j->constraint.reset();
    j->added = false;
    j->a = j->b = nullptr;
  }
  m.jointsDirty = true;
  if (b->inWorld) m.RemoveBody(*b);
  // Its colliders find their new body (or none) at the next sync.
  for (ColliderRecord* rec : m.live) {
    if (!rec || rec->body != b) continue;
    if (rec->object) {
      m.dynamics.removeRigidBody(rec->object.get());
      rec->object.reset();
    }
    rec->body = nullptr;
    rec->childIndex = -1;
    m.homeless.push_back(rec);
  }
  std::erase(m.refresh, b);
  std::erase(m.dynamicOrder, b);
  std::erase(m.pendingBodies, b);
  std::erase(m.worldBodies, b);
  body.physics_ = nullptr;
  body.record_ = nullptr;
  auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](const auto& r) { return r.get() == b; });
  if (it != m.bodies.end()) m.bodies.erase(it);
}

void PhysicsWorld::ForgetJoint(CharacterJoint& joint) {
  Impl& m = *impl_;
  auto* j = static_cast<JointRecord*>(joint.record_);
  if (!j) return;
  if (j->added) m.dynamics.removeConstraint(j->constraint.get());
  joint.physics_ = nullptr;
  joint.record_ = nullptr;
  auto it = std::find_if(m.joints.begin(), m.joints.end(), [&](const auto& r) { return r.get() == j; });
  if (it != m.joints.end()) m.joints.erase(it);
}

void PhysicsWorld::NoteNewBody(Rigidbody& body) { NewBodies().push_back(&body); }
void PhysicsWorld::NoteNewJoint(CharacterJoint& joint) { NewJoints().push_back(&joint); }
void PhysicsWorld::NoteNewCollider(Collider& collider) { NewColliders().push_back(&collider); }
void PhysicsWorld::NotePending(Rigidbody& body) {
  if (auto* b = static_cast<BodyRecord*>(body.record_)) impl_->NotePending(*b);
}

void PhysicsWorld::DropNewCollider(Collider& collider) { std::erase(NewColliders(), &collider); }
void PhysicsWorld::DropNewBody(Rigidbody& body) { std::erase(NewBodies(), &body); }
void PhysicsWorld::DropNewJoint(CharacterJoint& joint) { std::erase(NewJoints(), &joint); }

}  // namespace engine
