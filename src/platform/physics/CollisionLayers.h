#pragma once

#include <bit>
#include <cstdint>

namespace engine {

// The collision layers the game's objects are put on (GameObject::SetLayer). Which layers
// meet is the physics' layer matrix (PhysicsWorld::IgnoreLayerCollision); a new physics
// starts from the game's own matrix, LayerMatrix::Game().
namespace layers {
inline constexpr int Default = 0;
// The road's trigger volumes: walls, edges, tile starts and ends, push triggers, the
// finish line and the obstacles. Neighbouring tiles' volumes overlap and nothing listens
// to those pairs.
inline constexpr int RoadVolumes = 8;
// The rider's bones: they land on the road's solid boxes (Default) but pass through its
// volumes.
inline constexpr int Rider = 9;
inline constexpr int kCount = 32;
}  // namespace layers

// Which layer pairs collide and overlap: symmetric, every pair on by default.
class LayerMatrix {
 public:
  LayerMatrix() {
    for (std::uint32_t& row : rows_) row = ~0u;
  }
  // The matrix the game runs with.
  static LayerMatrix Game() {
    LayerMatrix m;
    m.Ignore(layers::RoadVolumes, layers::RoadVolumes, true);
    m.Ignore(layers::Rider, layers::RoadVolumes, true);
    return m;
  }
  static bool Valid(int layer) { return layer >= 0 && layer < layers::kCount; }

  void Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
      rows_[a] &= ~Bit(b);
      rows_[b] &= ~Bit(a);
    } else {
      rows_[a] |= Bit(b);
      rows_[b] |= Bit(a);
    }
  }
  bool Collides(int a, int b) const { return Valid(a) && Valid(b) && (rows_[a] & Bit(b)) != 0; }
  // Whether any layer in one set meets any layer in the other (bit i: layer i).
  bool AnyCollide(std::uint32_t setA, std::uint32_t setB) const {
    // Set bits only: the pair filter asks this of every pair the broadphase finds.
    for (; setA != 0; setA &= setA - 1) {
      if (rows_[std::countr_zero(setA)] & setB) return true;
    }
    return false;
  }
  static std::uint32_t Bit(int layer) { return Valid(layer) ? 1u << layer : 0u; }

 private:
  std::uint32_t rows_[layers::kCount];
};

}  // namespace engine
