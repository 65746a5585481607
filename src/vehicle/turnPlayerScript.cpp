/*
 * Drives the player's vehicle along the tiles: touches turn a steering pivot, the vehicle's
 * rotation follows the pivot, and the vehicle moves along its own forward axis. Trigger volumes
 * feed OnTriggerEnter, which maps tags to crashes, boosts, wall bounces, tile counting and the
 * finish. Changes of speed over time go through CallSpeedChange, so one routine at a time drives
 * it. The flags started, runOver, finished and crashHandled gate the stages of a run; OnEnable
 * resets them and OnDisable stops every routine. The model's parts are looked up late, at the end
 * of the enabling frame, and partsReady holds steering back until then.
 */
#include "vehicle/turnPlayerScript.h"

#include <map>
#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/world/World.h"

namespace engine {

namespace {

// At or beyond this angle from the current tile's heading the vehicle stops following the pivot.
constexpr float kHeadingFreezeAngle = 115.0f;
// The cruise speed rises at tile ends only while it is at most this many times the start speed.
constexpr float kCruiseRiseLimit = 1.2f;
constexpr float kCruiseRiseStep = 0.1f;

// Quiet where GetChild would log: a missing model is reported once by FindParts.
Transform* ChildOf(Transform* parent, int index) {
  return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}
GameObject* ObjectOf(Transform* t) { return t ? t->gameObject() : nullptr; }

}  // namespace

// ------------------------------------------------------------------ lifecycle

void turnPlayerScript::Awake() {
  audioSource = GetComponent<AudioSource>();
  cachedTransform = transform();

  if (modelObject) {
    modelRoot = modelObject->transform();
    vehicleHolder = ChildOf(modelRoot.get(), 0);
    if (vehicleHolder) vehicleHolderHome = vehicleHolder->localRotation();
  }
  if (!vehicleHolder) {
    Debug::LogWarning("turnPlayerScript: " + name() + " has no modelObject with the model holder at its child 0");
  }

  if (cameraObject) smoothFollow = cameraObject->GetComponent<SmoothFollow>();
  if (smoothFollow) {
    baseCameraDistance = smoothFollow->distance;
    // Kept because a crash or a finish moves the camera target onto the rider; OnDisable puts it
    // back.
    if (smoothFollow->target) cameraTargetHome = smoothFollow->target->localPosition();
  } else {
    Debug::LogWarning("turnPlayerScript: no SmoothFollow on the camera object of " + name());
  }

  if (!steeringPivot) Debug::LogWarning("turnPlayerScript: no steering pivot set on " + name() + "; it cannot steer");

  partsReady = false;
  startPosition = cachedTransform->position();
  startRotation = cachedTransform->rotation();
  turnFollowRate = 10.0f;
}

void turnPlayerScript::OnEnable() {
  // Cleared here as well as in its routine, which OnDisable may have stopped before it got that
  // far.
  wallHitGuard = false;
  partsReady = false;

  CasualGameManager* manager = CasualGameManager::Instance();
  if (manager) {
    turnSensitivity = manager->turnSensitivity;
    if (audioSource) audioSource->SetVolume(manager->sfxMuted ? 0.0f : 1.0f);
  }
  // Forgetting the last tile lets a resumed run count the tile it starts on when its start volume
  // is entered again.
  lastTileId = 0;

  cruiseSpeed = startSpeed;
  // Until a tile start is entered, the heading is measured against the vehicle itself.
  currentTile = cachedTransform;
  if (vehicleHolder) vehicleHolder->SetLocalRotation(vehicleHolderHome);

  if (manager && manager->resumedRun && lastTileStart) {
    cachedTransform->SetPositionAndRotation(lastTileStart->position(), lastTileStart->rotation());
  } else {
    cachedTransform->SetPositionAndRotation(startPosition, startRotation);
  }
  // The pivot must start at the vehicle's heading; otherwise Update would turn the vehicle toward
  // the heading left from the last run.
  if (steeringPivot) steeringPivot->SetPositionAndRotation(cachedTransform->position(), cachedTransform->rotation());

  // The model holder rebuilds the model when it is enabled in this same frame.
  StartRoutine(FindPartsRoutine(), "FindPartsRoutine");

  Show(boostEffect, false);
  Show(wallHitEffect, false);
  Show(crashEffect, false);
  Show(modelObject, true);

  runOver = false;
  crashHandled = false;
  started = false;
  // This is the distance SpeedChangeRoutine computes for speed 0, so the camera does not jump when
  // the run starts.
  if (smoothFollow) smoothFollow->distance = baseCameraDistance - 2.0f;
  finished = false;
}

void turnPlayerScript::OnDisable() {
  partsReady = false;
  // This is also what ends FinishSpinRoutine, which loops without an exit of its own.
  StopAllRoutines();
  if (smoothFollow && smoothFollow->target) smoothFollow->target->SetLocalPosition(cameraTargetHome);
}

void turnPlayerScript::FindParts() {
  // The parts are found by child order, so the model's hierarchy must keep it: the mesh is child 0
  // of the model, the rider 1, the drive effect 2 and the damage effect 3. ChildOf passes a null
  // on, so one missing level leaves the parts below it null.
  Transform* mesh = ChildOf(ChildOf(ChildOf(modelRoot.get(), 0), 0), 0);
  Transform* model = mesh ? mesh->parent() : nullptr;
  Transform* rider = ChildOf(model, 1);
  Transform* hips = ChildOf(ChildOf(ChildOf(ChildOf(rider, 0), 0), 0), 0);

  vehicleMesh = ObjectOf(mesh);
  riderRagdoll = ObjectOf(rider);
  ragdollHips = hips ? hips->GetComponent<Rigidbody>() : nullptr;
  ragdollHelper = rider ? rider->GetComponent<RagdollHelper>() : nullptr;
  driveEffect = ObjectOf(ChildOf(model, 2));
  damageEffect = ObjectOf(ChildOf(model, 3));
  // Set even when parts are missing, so an incomplete model can still be steered.
  partsReady = true;

  if ((!vehicleMesh || !riderRagdoll || !ragdollHips || !ragdollHelper || !driveEffect || !damageEffect) &&
      !reportedNoParts_) {
    reportedNoParts_ = true;
    Debug::LogWarning("turnPlayerScript: the vehicle model of " + name() +
                      " lacks its mesh, rider, hip body, ragdoll, drive or damage effect; those parts do nothing");
  }
}

// ------------------------------------------------------------------ every frame

float turnPlayerScript::ClampedStep() const {
  const CasualGameManager* manager = CasualGameManager::Instance();
  return manager ? manager->clampedDeltaTime : 0.0f;
}

void turnPlayerScript::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void turnPlayerScript::Update() {
  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) {
      reportedNoManager_ = true;
      Debug::LogWarning("turnPlayerScript: no game manager; " + name() + " stands still");
    }
    return;
  }
  const float dt = manager->clampedDeltaTime;
  Transform& self = *cachedTransform;

  SteerFromTouch(*manager);

  // After a crash or finish the camera target trails the hips, 3 units above them, closing dt * 4
  // of the gap each frame.
  if (runOver && ragdollHips && smoothFollow && smoothFollow->target) {
    const Vector3 hips = ragdollHips->transform()->position();
    Transform& target = *smoothFollow->target;
    target.SetPosition(Vector3::Lerp(target.position(), {hips.x, hips.y + 3.0f, hips.z}, dt * 4.0f));
  }

  if (steeringPivot) {
    // Per frame on purpose, not scaled by any step: the turn grows with the frame rate.
    if (!finished) steeringPivot->Rotate(Vector3::up(), steerInput.x * 3.0f * turnSensitivity, Space::Self);
    const Transform& reference = currentTile ? *currentTile : self;
    headingError = Quaternion::Angle(reference.rotation(), steeringPivot->rotation());
    // The pivot can turn past the limit while the vehicle holds its rotation. With the tile at 0
    // and the pivot at 120 degrees nothing follows; once the pivot is back under 115 the vehicle
    // turns toward it again.
    if (headingError < kHeadingFreezeAngle) {
      self.SetRotation(Quaternion::Slerp(self.rotation(), steeringPivot->rotation(), dt * turnFollowRate));
    }
  }

  // The stored input changes, so lastSteerInput takes the scaled value below.
  if (invertLean) steerInput.x *= -0.5f;
  // Averages this frame's input with the last to soften jumps. Inputs of 1 and 1 lean -25 degrees;
  // 3 and 3 would give -75 and are held at -60.
  leanAngle = Mathf::Clamp((steerInput.x + lastSteerInput.x) * 0.5f * -25.0f, -60.0f, 60.0f);
  if (modelRoot) {
    modelRoot->SetLocalRotation(
        Quaternion::Slerp(modelRoot->localRotation(), Quaternion::Euler(0.0f, 0.0f, leanAngle), dt * 3.0f));
  }

  if (started) {
    const float travel = speed * dt;
    // Uses the rotation set above, so a turn takes effect in the same frame's movement.
    self.SetPosition(self.position() + self.forward() * travel);
    if (manager->isInfinite) manager->score += travel / 11.0f;
  }

  lastSteerInput = steerInput;

  // The pitch is 0.5 at a standstill, 1.5 at cruise speed and 1.9 at the start of a boost. The
  // test keeps a cruise speed of 0 from being a divisor.
  if (engineSound && cruiseSpeed != 0.0f) engineSound->SetPitch(speed / cruiseSpeed + 0.5f);
  // Each frame goes halfway to the new level, so a steady lean of 60 degrees settles near 60 / 440
  // = 0.14.
  if (leanSound) leanSound->SetVolume((leanSound->volume() + Mathf::Abs(leanAngle / 440.0f)) * 0.5f);
}

void turnPlayerScript::SteerFromTouch(CasualGameManager& manager) {
  Input& input = world().input();
  // Clearing lastSteerInput too keeps an old turn out of the next lean average. Waiting for
  // partsReady means the drive effect has been looked up before the first touch tries to show it.
  if (input.touchCount() == 0 || runOver || !partsReady) {
    steerInput = Vector2(0.0f, 0.0f);
    lastSteerInput = Vector2(0.0f, 0.0f);
    return;
  }

  // The first accepted touch starts the run; later touches skip this until OnEnable clears
  // started.
  if (!started) {
    started = true;
    Show(driveEffect, true);
    CallSpeedChange(speed, cruiseSpeed, 4.0f);
    manager.StopTutorial();
    if (!manager.sfxMuted) {
      if (audioSource && manager.engineStartClip) audioSource->PlayOneShot(manager.engineStartClip);
      if (leanSound) leanSound->Play();
    }
  }

  touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Moved) {
    const Screen& screen = world().screen();
    // Dividing by the screen size makes the gain independent of resolution: 54 pixels on a width
    // of 1080 is 0.05, times swipeGainX.
    steerInput = Vector2(touch.deltaPosition.x / static_cast<float>(screen.width()) * swipeGainX,
                         touch.deltaPosition.y / static_cast<float>(screen.height()) * swipeGainY);
  } else if (touch.phase == TouchPhase::Stationary) {
    steerInput = Vector2(0.0f, 0.0f);
  }
  // Began, ended and cancelled keep the last input: the lifting frame repeats the last turn.
}

// ------------------------------------------------------------------ speed

void turnPlayerScript::CallSpeedChange(float from, float to, float duration) {
  // The old change must end first, or two routines would write speed in the same frames.
  StopRoutine(speedRoutine_);
  speedRoutine_ = StartRoutine(SpeedChangeRoutine(from, to, duration), "SpeedChangeRoutine");
}

Routine turnPlayerScript::SpeedChangeRoutine(float from, float to, float duration) {
  float t = 0.0f;
  // A duration of 0 skips the loop and sets the final speed at once, which is how Crash stops the
  // vehicle.
  while (t < duration) {
    speed = Mathf::Lerp(from, to, t / duration);
    // Once runOver is set, CameraDistanceRoutine owns the distance. Before that it runs from base
    // - 2 at speed 0 to base + 1 at cruise speed.
    if (!runOver && cruiseSpeed != 0.0f && smoothFollow) {
      smoothFollow->distance = baseCameraDistance - 2.0f + speed / cruiseSpeed * 3.0f;
    }
    t += ClampedStep();
    co_await NextFrame();
  }
  speed = to;
}

Routine turnPlayerScript::FindPartsRoutine() {
  co_await WaitForEndOfFrame();
  FindParts();
}

// ------------------------------------------------------------------ trigger volumes

bool turnPlayerScript::ReactionFor(std::string_view tag, TagReaction& reaction) {
  // Built once; std::less<> lets find take the string_view without making a std::string.
  static const std::map<std::string, TagReaction, std::less<>> table = {
      {"Obstacle", TagReaction::Crash},      {"EdgeCollider", TagReaction::Crash}, {"Accelerate", TagReaction::Boost},
      {"Brake", TagReaction::Brake},         {"Wall", TagReaction::Wall},          {"TileEnd", TagReaction::TileEnd},
      {"TileStart", TagReaction::TileStart}, {"Finish Line", TagReaction::Finish},
  };
  const auto it = table.find(tag);
  // An unknown tag leaves reaction unset, so the caller must test the result before reading it.
  if (it == table.end()) return false;
  reaction = it->second;
  return true;
}

void turnPlayerScript::OnTriggerEnter(Collider& other) {
  // A volume can be entered before the end-of-frame lookup has run, and the reactions below use
  // these parts.
  if (!damageEffect) FindParts();
  if (finished) return;
  TagReaction reaction;
  if (!ReactionFor(other.tag(), reaction)) return;
  CasualGameManager* manager = CasualGameManager::Instance();

  switch (reaction) {
    case TagReaction::Crash:
      Crash();
      break;
    case TagReaction::Boost:
      Boost();
      break;
    case TagReaction::Brake:
      Debug::Log("Speed Down!");
      break;
    case TagReaction::Wall:
      // The guard comes first: a second wall in the frame of a bounce is ignored even when
      // that bounce spent the last charge.
      if (wallHitGuard) break;
      // One full shield is needed to survive; with 0.5 left, a vehicle that is not invincible
      // crashes.
      if (invincible || (manager && manager->shields >= 1.0f)) {
        if (manager) manager->LetShieldTakeTheHit();
        BounceOffWall(other);
      } else {
        Crash();
      }
      break;
    case TagReaction::TileEnd:
      RaiseCruiseSpeed();
      break;
    case TagReaction::TileStart:
      EnterTile(*other.transform());
      break;
    case TagReaction::Finish:
      ReachFinishLine(other);
      break;
  }
}

void turnPlayerScript::Crash() {
  if (invincible) return;
  CasualGameManager* manager = CasualGameManager::Instance();

  // A later crash does not restart the crash sound.
  if (audioSource && manager && audioSource->clip != manager->crashClip) {
    audioSource->clip = manager->crashClip;
    audioSource->Play();
  }
  if (engineSound) engineSound->Stop();
  if (leanSound) leanSound->Stop();
  runOver = true;
  if (manager) {
    manager->shields = 0.0f;
    manager->UpdateShield();
  }

  // Saved first, because the zero-length change below sets speed to 0 before the rider is thrown.
  const float speedBefore = speed;
  if (!crashHandled) CallSpeedChange(speedBefore, 0.0f, 0.0f);
  Show(vehicleMesh, false);
  if (ragdollHelper) ragdollHelper->SetRagdolled(true);
  // Along world forward, not the heading, whatever way the road has turned.
  if (ragdollHips) ragdollHips->AddForce(Vector3(0.0f, 0.0f, speedBefore), ForceMode::VelocityChange);
  StartRoutine(RagdollRecoverRoutine(), "RagdollRecoverRoutine");
  StartRoutine(CameraDistanceRoutine(8.0f, 0.6f), "CameraDistanceRoutine");

  Show(driveEffect, false);
  Show(boostEffect, false);
  Show(crashEffect, true);
  Show(damageEffect, false);

  if (manager && manager->isInfinite) manager->InfiniteLevelCrashInfo();
  // CrashReportRoutine sets crashHandled in its first step, so another obstacle hit in the same
  // run does not report twice.
  if (!crashHandled) StartRoutine(CrashReportRoutine(), "CrashReportRoutine");
}

void turnPlayerScript::Boost() {
  // Set directly and then eased back in a straight line: a cruise speed of 10 jumps to 14 and is
  // at 12 after 2.5 s.
  speed = cruiseSpeed * 1.4f;
  CallSpeedChange(speed, cruiseSpeed, 5.0f);
  // Stays shown back at cruise speed, until a bounce, a crash, the finish or the next run.
  Show(boostEffect, true);
}

void turnPlayerScript::BounceOffWall(Collider& wall) {
  Transform& self = *cachedTransform;
  // Steps back by 1.2 frames of travel, so it must use the speed and heading from before the
  // changes below. At speed 20 and a 0.02 s step that is 0.48 units.
  self.SetPosition(self.position() - self.forward() * (1.2f * speed * ClampedStep()));
  // The wall's own rotation becomes the new heading, so a wall has to be placed facing the way the
  // vehicle should leave it.
  self.SetRotation(wall.transform()->rotation());
  // The pivot must turn as well, or Update would swing the vehicle back toward its old heading.
  if (steeringPivot) steeringPivot->SetRotation(self.rotation());

  speed = cruiseSpeed * 0.2f;
  CallSpeedChange(speed, cruiseSpeed, 5.0f);
  StartRoutine(WallHitGuardRoutine(), "WallHitGuardRoutine");

  Show(boostEffect, false);
  Show(damageEffect, true);
  if (wallHitEffect) {
    wallHitEffect->transform()->SetPosition(wall.ClosestPointOnBounds(self.position()));
    wallHitEffect->SetActive(true);
  }

  CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager || manager->shieldHitClips.empty()) {
    if (!reportedNoShieldClips_) {
      reportedNoShieldClips_ = true;
      Debug::LogWarning("turnPlayerScript: no shield hit clips; wall bounces play no sound");
    }
    return;
  }
  const auto& clips = manager->shieldHitClips;
  // The early return above ensures at least one clip. The count is passed as the upper bound, so
  // Range must exclude it for pick to be a valid index.
  const int pick = world().random().Range(0, static_cast<int>(clips.size()));
  if (audioSource) {
    audioSource->clip = clips[static_cast<std::size_t>(pick)];
    audioSource->Play();
  }
}

void turnPlayerScript::RaiseCruiseSpeed() {
  // Tested before the rise, so the cruise speed ends up to one step above the limit.
  if (cruiseSpeed > startSpeed * kCruiseRiseLimit) return;
  // With a start speed of 10 the limit is 12: a cruise speed of 11.95 rises to 12.05 and then
  // stays. The current speed gets the same step.
  cruiseSpeed += kCruiseRiseStep;
  speed += kCruiseRiseStep;
}

void turnPlayerScript::EnterTile(Transform& tile) {
  const int id = tile.GetInstanceID();
  // Entering the same tile start twice in a row counts once, which keeps tilesPassed and the
  // progress right.
  if (id == lastTileId) return;
  currentTile = &tile;
  // Unlike currentTile, this survives OnEnable, where a resumed run takes its place and heading
  // from it.
  lastTileStart = &tile;
  lastTileId = id;
  if (CasualGameManager* manager = CasualGameManager::Instance()) {
    manager->tilesPassed += 1;
    manager->LevelProgressUpdate();
  }
}

void turnPlayerScript::ReachFinishLine(Collider& line) {
  // From here Update stops steering the pivot, so the aim set below holds, and later trigger
  // volumes are ignored.
  finished = true;
  if (steeringPivot) {
    steeringPivot->SetPosition(cachedTransform->position());
    // A line at the pivot itself gives no direction: the pivot keeps its heading.
    const Vector3 look = line.transform()->position() - steeringPivot->position();
    if (look.normalized() != Vector3::zero()) steeringPivot->LookAt(line.transform()->position());
  }

  CasualGameManager* manager = CasualGameManager::Instance();
  if (audioSource && manager) {
    audioSource->clip = manager->levelCompleteClip;
    audioSource->Play();
  }
  if (engineSound) engineSound->Stop();
  if (leanSound) leanSound->Stop();
  Show(driveEffect, false);
  Show(boostEffect, false);
  // Must precede CallSpeedChange, whose routine would otherwise write the camera distance that
  // CameraDistanceRoutine is about to take over.
  runOver = true;

  // The vehicle still rolls while it slows: from speed 10 it covers about 2 units in 0.4 s.
  CallSpeedChange(speed, 0.0f, 0.4f);
  StartRoutine(CameraDistanceRoutine(14.0f, 1.0f), "CameraDistanceRoutine");
  StartRoutine(FinishSpinRoutine(), "FinishSpinRoutine");
  if (manager) manager->LevelCompleted();
}

// ------------------------------------------------------------------ timed routines

Routine turnPlayerScript::CrashReportRoutine() {
  // Set before the wait, while Crash is still running, so it already guards against the next hit.
  crashHandled = true;
  const CasualGameManager* manager = CasualGameManager::Instance();
  co_await WaitForSeconds(manager && manager->isInfinite ? 2.5f : 1.5f);
  if (CasualGameManager* now = CasualGameManager::Instance()) now->Crashed();
}

Routine turnPlayerScript::RagdollRecoverRoutine() {
  co_await WaitForSeconds(1.0f);
  if (ragdollHelper) ragdollHelper->SetRagdolled(false);
}

Routine turnPlayerScript::CameraDistanceRoutine(float targetDistance, float duration) {
  if (!smoothFollow || !smoothFollow->target) co_return;
  Transform& target = *smoothFollow->target;
  // Keeps the camera from jumping when the target moves forward onto the rider.
  if (riderRagdoll) {
    smoothFollow->distance -= Vector3::Distance(target.position(), riderRagdoll->transform()->position());
  }
  if (ragdollHips) {
    const Vector3 hips = ragdollHips->transform()->position();
    target.SetPosition({hips.x, hips.y + 3.0f, hips.z});
  }
  const float start = smoothFollow->distance;
  float t = 0.0f;
  // Ends without writing a final value: the distance stops one step short of the target.
  while (t < duration) {
    // From 6 to 8 over 0.6 s in steps of 0.02 s, the last value written is about 7.93.
    if (smoothFollow) smoothFollow->distance = Mathf::Lerp(start, targetDistance, t / duration);
    t += ClampedStep();
    co_await NextFrame();
  }
}

Routine turnPlayerScript::FinishSpinRoutine() {
  co_await WaitForSeconds(0.3f);
  while (true) {
    if (vehicleHolder) vehicleHolder->Rotate(Vector3::up(), 30.0f * ClampedStep(), Space::Self);
    co_await NextFrame();
  }
}

Routine turnPlayerScript::WallHitGuardRoutine() {
  // Takes effect inside BounceOffWall's call, so other walls entered in this frame neither cost a
  // shield nor crash the vehicle.
  wallHitGuard = true;
  co_await WaitForEndOfFrame();
  wallHitGuard = false;
}

}  // namespace engine
