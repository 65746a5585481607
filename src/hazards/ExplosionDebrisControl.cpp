/*
 * Throws a piece of debris at each enable and lets its trigger entries make sound, always within a
 * short window and by chance outside it. Awake settles everything that stays fixed between throws:
 * size, clip, pitch, volume and launch velocity. OnEnable applies the throw and starts the routine
 * that opens and closes the window, and OnDisable cancels both so the piece can be thrown again.
 */
#include "hazards/ExplosionDebrisControl.h"

#include <string>

#include "game/CasualGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"

namespace engine {

namespace {
constexpr float kWindowOpensAfter = 0.7f;
constexpr float kWindowSeconds = 1.0f;
}  // namespace

void ExplosionDebrisControl::Awake() {
  body = GetComponent<Rigidbody>();
  cachedTransform = transform();
  startLocalPosition = transform()->localPosition();
  if (!body) Debug::LogWarning("ExplosionDebrisControl: no Rigidbody on " + name() + "; it is never thrown");

  // The draws keep this order whatever is missing, so the engine's sequence stays the same.
  Random& random = world().random();
  // Each axis has its own draw, so the proportions vary as well as the size: a draw of 0.25 scales
  // that axis to 0.75 times sizeFactor.
  const float r1 = random.value();
  const float r2 = random.value();
  const float r3 = random.value();
  transform()->SetLocalScale(Vector3((r1 + 0.5f) * sizeFactor, (r2 + 0.5f) * sizeFactor, (r3 + 0.5f) * sizeFactor));

  audioSource = GetComponent<AudioSource>();
  const CasualGameManager* manager = CasualGameManager::Instance();
  const int clipCount = manager ? static_cast<int>(manager->explosionClips.size()) : 0;
  const int k = random.Range(0, clipCount);
  // The draw above is made even for an empty list; this test keeps its result from being used as
  // an index then.
  if (audioSource && clipCount > 0) {
    audioSource->clip = manager->explosionClips[static_cast<std::size_t>(k)];
  } else {
    Debug::LogWarning(std::string("ExplosionDebrisControl: ") +
                      (audioSource ? "no explosion clips" : "no AudioSource") + " for " + name() +
                      "; it makes no sound");
  }
  // A draw of 0.5 gives a pitch of 1.05, and the same draw for the volume gives 0.13.
  const float pitch = random.value() * 0.3f + 0.9f;
  const float volume = random.value() * 0.26f;
  if (audioSource) {
    audioSource->SetPitch(pitch);
    audioSource->SetVolume(volume);
  }
  launchVelocity = Vector3(3.0f * forceFactor, 1.0f * forceFactor, 0.0f);
}

void ExplosionDebrisControl::OnEnable() {
  // A velocity change ignores mass, so heavy and light pieces with the same forceFactor leave
  // equally fast.
  if (body) body->AddForce(launchVelocity, ForceMode::VelocityChange);
  // A disable during the window stops the routine before it can close it, so the flag is reset
  // here.
  soundWindowOpen = false;
  StartRoutine(SoundWindowRoutine(), "SoundWindowRoutine");
}

void ExplosionDebrisControl::OnDisable() {
  // Otherwise the next throw would add to the speed left over from this one.
  if (body) body->SetVelocity(Vector3::zero());
  transform()->SetLocalPosition(startLocalPosition);
  StopAllRoutines();
}

void ExplosionDebrisControl::OnTriggerEnter(Collider&) {
  // Without a clip there is nothing to play.
  if (!audioSource || !audioSource->clip || audioSource->isPlaying()) return;
  const CasualGameManager* manager = CasualGameManager::Instance();
  if (!manager) {
    if (!reportedNoManager_) {
      reportedNoManager_ = true;
      Debug::LogWarning("ExplosionDebrisControl: no game manager to read the sound setting; " + name() +
                        " stays silent");
    }
    return;
  }
  if (manager->sfxMuted) return;
  // The fresh number is drawn only when the first tests pass.
  if (world().random().value() > 0.9f || soundWindowOpen) audioSource->Play();
}

Routine ExplosionDebrisControl::SoundWindowRoutine() {
  co_await WaitForSeconds(kWindowOpensAfter);
  soundWindowOpen = true;
  co_await WaitForSeconds(kWindowSeconds);
  soundWindowOpen = false;
}

}  // namespace engine
