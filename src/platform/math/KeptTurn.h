#pragma once

#include <cstring>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// A turn made again only when what it is made from changes to the bit. At a steady frame
// step a spinning prop turns by the same angles every frame, and the sines are the cost;
// comparing bits, a zero's sign or a NaN never reuses a stale turn.
class KeptTurn {
 public:
  const Quaternion& AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 key[2] = {Vector3(angleDeg, 0.0f, 0.0f), axis};
    if (!Kept(Kind::AngleAxis, key)) turn_ = Quaternion::AngleAxis(angleDeg, axis);
    return turn_;
  }
  const Quaternion& Euler(const Vector3& angles) {
    const Vector3 key[2] = {angles, Vector3::zero()};
    if (!Kept(Kind::Euler, key)) turn_ = Quaternion::Euler(angles);
    return turn_;
  }

 private:
  enum class Kind { None, AngleAxis, Euler };
  // Whether the turn was made from this key; if not, the key is taken for the new one.
  bool Kept(Kind kind, const Vector3 (&key)[2]) {
    if (kind_ == kind && std::memcmp(key_, key, sizeof key_) == 0) return true;
    std::memcpy(key_, key, sizeof key_);
    kind_ = kind;
    return false;
  }

  Kind kind_ = Kind::None;
  Vector3 key_[2];
  Quaternion turn_;
};

}  // namespace engine
