#pragma once

#include "platform/math/Vector3.h"

namespace engine::layout {

// The measures of the game scene, in world units. The scripted player reads the road from
// the scene; it takes only the road's width from here.

// The vehicle rests on the start tile, heading +z.
inline constexpr Vector3 kVehicleStart{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 kVehicleSize{1.2f, 1.2f, 2.4f};

// Top speed: the cruise speed rises at tile ends to just above 1.2 x 85, a boost adds 40 %.
inline constexpr float kTopSpeed = (85.0f * 1.2f + 0.1f) * 1.4f;
// Between two physics steps the vehicle moves at most one frame of the manager's capped step
// (0.038 s), or two frames when frames are shorter than the 0.02 s step.
inline constexpr float kLongestTravelBetweenSteps = kTopSpeed * 0.038f;
// Every volume the vehicle must not skip is at least this deep along its travel.
inline constexpr float kVolumeDepth = 6.0f;
static_assert(kVolumeDepth >= kLongestTravelBetweenSteps, "a vehicle at top speed could skip a volume");

// The road: every tile shape is kTileLength of centre line, kRoadHalfWidth either side of it,
// walls beyond that, and beyond the walls the edge volumes.
inline constexpr float kTileLength = 60.0f;
inline constexpr float kRoadHalfWidth = 8.0f;
inline constexpr float kWallThickness = 3.0f;
inline constexpr float kEdgeThickness = 6.0f;
// How far ahead of the vehicle the obstacle activator rides, and how wide it is: the road's
// width either side of the vehicle, so a sliding obstacle wakes whatever lane is driven.
inline constexpr float kActivatorAhead = 30.0f;
inline constexpr float kActivatorWidth = 4.0f * kRoadHalfWidth;
inline constexpr float kVolumeHeight = 4.0f;
// Trigger volumes begin this far above the road surface.
inline constexpr float kVolumeLift = 0.2f;
// The start tile reaches back behind the vehicle's start.
inline constexpr float kStartTileBehind = 16.0f;

}  // namespace engine::layout
