#pragma once

#include <cstdint>

#include "platform/render/MeshFilter.h"
#include "platform/scene/Behaviour.h"

namespace engine {

// Gives an obstacle the mesh of the level in force whenever it is switched on: the career
// level, or the endless stage, folded over the manager's mesh list of its kind.
class ObstacleMeshChanger : public Behaviour {
  ENGINE_COMPONENT(ObstacleMeshChanger, Behaviour)

 public:
  // Each kind reads the manager's list of the same name; the mapping goes by kind, not by
  // the order in which the manager declares its lists.
  enum class ObstacleKind : std::int32_t {
    StaticBarrel = 0,
    RotatingCrate = 1,
    RotatingBarrel = 2,
    Sentinel = 3,
  };

  // --- set by the scene
  FIELD(Setting, ObstacleKind, obstacleType) = ObstacleKind::StaticBarrel;

  // --- state
  FIELD(State, Ref<MeshFilter>, meshFilter);
  FIELD(State, int, levelIndex) = 0;
  FIELD(State, int, meshCount) = 0;

  // --- engine hooks
  void Awake() override;
  void OnEnable() override;

  // --- operations
  // The index folded over meshCount: the index modulo the count for one of 0 or more, 0 for
  // a negative one (and for an empty list).
  int GetMesh(int index) const;

 private:
  FIELD(State, bool, reportedEmpty_) = false;
  FIELD(State, bool, reportedNoManager_) = false;

  // --- timed routines
};

}  // namespace engine
