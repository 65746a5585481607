#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorController;
struct Mesh;

// The animator assets whose state names the behaviours rely on, shared by the game scene and
// the test scenes. Kept on platform types alone, so a test links them without the rest of
// the scene.

// The splash: "Enter", then "Wave2" (the intro waits for it to end), then a looping "Idle".
// A length of 0 leaves "Enter" or "Wave2" out; the animation starts in its first state.
std::shared_ptr<AnimatorController> MakeSplashController(float enterSeconds, float waveSeconds, float idleSeconds);

// The shield icon: idles until the manager plays "Shield _Updated", which returns to "Idle".
std::shared_ptr<AnimatorController> MakeShieldController(float idleSeconds);

// The rider: the ten poses, then "GetUpFromBack" / "GetUpFromBelly", entered from any state
// on their bool parameter and left for "Idle" once played.
std::shared_ptr<AnimatorController> MakeRiderController(float getUpFromBackSeconds, const std::string& defaultState);

// Named box meshes "<prefix>0".. as stand-in geometry for the manager's lists.
std::vector<std::shared_ptr<Mesh>> MakeBoxMeshes(const std::string& prefix, int count);

}  // namespace engine
