#pragma once

namespace engine {

class SceneCheck;
class World;

// The cameras' part of the scene contract, wherever they stand in the world: every camera
// rig with its eleven anchors and a transition time above 0, every side camera on a vehicle
// with a lean divisor that is not 0, every field-of-view fit on a camera, every named
// look-at target there and active at load.
void CheckCameras(const World& world, SceneCheck& check);

}  // namespace engine
