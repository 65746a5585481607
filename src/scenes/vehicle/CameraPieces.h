#pragma once

#include <vector>

namespace engine {

class Camera;
class CameraLevelScript;
class CameraLookAtScript;
class CameraSideMovementTest;
class GameObject;
class SimpleLookAtScript;
class Transform;
class World;
class cameraPositionChange;

// The cameras' pieces of a scene, shared by the game scene and the test scenes.

// The turning road's game camera rides under "CameraMount", which the vehicle's follow
// camera moves: build the vehicle with the mount as its camera object. The game camera
// itself is then the side camera, sliding sideways in the mount's space after `player`'s lean.
GameObject* BuildCameraMount(World& world, Camera& gameCamera);
CameraSideMovementTest* AddSideCamera(Camera& gameCamera, GameObject* player);

// The straight road's camera rig "CameraRig" and its eleven anchors "CameraAnchor0" (the
// start) to "CameraAnchor10" (one per background level, each its own distance behind the
// vehicle) under "CameraAnchors". The game camera rides under the rig, looks at `target`,
// follows it sideways and takes the falling blocks' ground shake.
struct CameraRig {
  GameObject* rig = nullptr;
  cameraPositionChange* anchors = nullptr;
  std::vector<Transform*> anchorList;
  CameraLookAtScript* look = nullptr;
};
CameraRig BuildCameraRig(World& world, Camera& gameCamera, Transform* target);

// Both roads: the game camera's field of view fitted to the screen, and the secondary camera
// turned toward the menu scenery.
CameraLevelScript* FitToScreen(Camera& camera);
SimpleLookAtScript* AimAtMenuScenery(Camera& camera, GameObject* menuScenery);

}  // namespace engine
