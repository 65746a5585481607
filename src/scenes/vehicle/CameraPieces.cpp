/*
 * Puts the game camera into one of two arrangements and adds the scripts that steer it. In the
 * first it hangs at zero offset under a mount, and a side script is added to the camera itself. In
 * the second it hangs under a rig that starts on the first of a row of anchors, and a look-at
 * script turns it toward a target. Both arrangements set the camera's parent, so a camera can use
 * only one at a time.
 */
#include "scenes/vehicle/CameraPieces.h"

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/world/World.h"
#include "presentation/CameraLevelScript.h"
#include "presentation/CameraLookAtScript.h"
#include "presentation/CameraSideMovementTest.h"
#include "presentation/SimpleLookAtScript.h"
#include "presentation/cameraPositionChange.h"
#include "scenes/common/GameSceneLayout.h"
#include "scenes/common/SceneObjects.h"

namespace engine {

namespace {

// Behind the vehicle, at the height the look-at camera keeps: the start, then one distance
// per background level.
constexpr float kRigHeight = 5.0f;
// BuildCameraRig negates these into z: entry 2, 12, puts "CameraAnchor2" at the vehicle's start
// plus (0, 5, -12). If kAnchors grows without new values here, the added entries are silently 0
// and their anchors stand straight above the start.
constexpr float kAnchorDistances[cameraPositionChange::kAnchors] = {10.0f, 10.0f, 12.0f, 9.0f,  11.0f, 13.0f,
                                                                    10.0f, 12.0f, 9.0f,  11.0f, 14.0f};

}  // namespace

GameObject* BuildCameraMount(World& world, Camera& gameCamera) {
  GameObject* mount = MakeObject(world, "CameraMount", nullptr);
  // With false the camera keeps its local values, so its old pose would become an offset from the
  // mount if the next two lines did not clear it.
  gameCamera.transform()->SetParent(mount->transform(), false);
  gameCamera.transform()->SetLocalPosition(Vector3::zero());
  gameCamera.transform()->SetLocalRotation(Quaternion::identity());
  return mount;
}

// The player is stored unchecked. CheckCameras expects a turnPlayerScript on it, which may be
// added after this call.
CameraSideMovementTest* AddSideCamera(Camera& gameCamera, GameObject* player) {
  auto* side = gameCamera.gameObject()->AddComponent<CameraSideMovementTest>();
  side->player = player;
  return side;
}

CameraRig BuildCameraRig(World& world, Camera& gameCamera, Transform* target) {
  CameraRig built;
  GameObject* anchors = MakeObject(world, "CameraAnchors", nullptr);
  for (int i = 0; i < cameraPositionChange::kAnchors; ++i) {
    const Vector3 at = layout::kVehicleStart + Vector3(0.0f, kRigHeight, -kAnchorDistances[i]);
    built.anchorList.push_back(MakeObject(world, "CameraAnchor" + std::to_string(i), anchors, at)->transform());
  }
  // Needs the loop above to have run, since front() on an empty list is undefined. The rig starts
  // on anchor 0, 10 behind and 5 above the vehicle's start.
  built.rig = MakeObject(world, "CameraRig", nullptr, built.anchorList.front()->position());
  built.anchors = built.rig->AddComponent<cameraPositionChange>();
  built.anchors->cameraPositions.assign(built.anchorList.begin(), built.anchorList.end());
  built.anchors->transitionTime = 1.0f;

  // Parent and position come first because the look direction below is taken from the camera's
  // resulting world position.
  Transform* camera = gameCamera.transform();
  camera->SetParent(built.rig->transform(), false);
  camera->SetLocalPosition(Vector3::zero());
  // Already looking at the target, so the first frames do not swing round.
  if (target) camera->SetRotation(Quaternion::LookRotation(target->position() - camera->position()));
  // A null target is passed on as it is; the camera then keeps the local rotation it came with.
  built.look = gameCamera.gameObject()->AddComponent<CameraLookAtScript>();
  built.look->target = target;
  built.look->turnSpeed = 6.0f;
  built.look->ignoreHeight = false;
  built.look->followTargetX = true;
  return built;
}

CameraLevelScript* FitToScreen(Camera& camera) { return camera.gameObject()->AddComponent<CameraLevelScript>(); }

SimpleLookAtScript* AimAtMenuScenery(Camera& camera, GameObject* menuScenery) {
  camera.transform()->SetPosition(Vector3(0.0f, 10.0f, -30.0f));
  auto* aim = camera.gameObject()->AddComponent<SimpleLookAtScript>();
  // Only the name is kept, not the object, so renaming the scenery afterwards breaks the link.
  aim->targetName = menuScenery ? menuScenery->name() : std::string();
  return aim;
}

}  // namespace engine
