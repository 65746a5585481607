#pragma once

#include "platform/math/Vector3.h"

namespace engine::layout {

// The measures of the straight road's scene, in world units. Its vehicle stays at z = 0 and
// slides along x while the tiles come toward it along -z.

inline constexpr float kStraightTileLength = 60.0f;
// The road runs this far either side of x = 0; its three lanes lie at -kLane, 0 and +kLane.
inline constexpr float kStraightHalfWidth = 7.0f;
inline constexpr float kLane = 4.5f;
// The first tile is laid this far behind the vehicle, so the vehicle starts on it.
inline constexpr float kStraightStartBehind = 20.0f;
// Where a tile's obstacle stands, from the tile's start.
inline constexpr float kObstacleAt = 30.0f;
// Falling blocks hang this high over the road.
inline constexpr float kBlockHeight = 12.0f;
// The tile's floor volume lies this deep under the road, below the vehicle's own volume.
inline constexpr float kFloorDepth = 1.0f;
// The road moves by the engine's own frame time: the volumes the vehicle must meet are
// deep enough, with the vehicle's own depth, for a frame this long at top speed.
inline constexpr float kStraightLongestFrame = 1.0f / 15.0f;

}  // namespace engine::layout
