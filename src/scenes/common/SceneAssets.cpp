/*
 * Builds animator controllers in code, each with a single layer of named states and the
 * transitions between them, and makes numbered box meshes. Each controller builder fills its layer
 * first and moves it into the controller last, so later changes to the local layer would not reach
 * the result.
 */
#include "scenes/common/SceneAssets.h"

#include <utility>

#include "platform/animation/AnimatorController.h"
#include "platform/render/Mesh.h"

namespace engine {

std::shared_ptr<AnimatorController> MakeSplashController(float enterSeconds, float waveSeconds, float idleSeconds) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Splash";
  AnimatorLayer layer;
  layer.name = "Base";
  if (enterSeconds > 0.0f) {
    layer.states.push_back({"Enter", enterSeconds, false, nullptr});
    // Points at whichever state comes next: with a waveSeconds of 0 there is no "Wave2" state, so
    // "Enter" goes straight to "Idle".
    layer.transitions.push_back({"Enter", waveSeconds > 0.0f ? "Wave2" : "Idle", {}, true});
  }
  if (waveSeconds > 0.0f) {
    layer.states.push_back({"Wave2", waveSeconds, false, nullptr});
    layer.transitions.push_back({"Wave2", "Idle", {}, true});
  }
  layer.states.push_back({"Idle", idleSeconds, true, nullptr});
  // "Idle" is added in every case, so the list is never empty here. Lengths of 0, 2 and 1 start in
  // "Wave2" and go on to "Idle"; 0, 0 and 1 start in "Idle".
  layer.defaultState = layer.states.front().name;
  controller->layers.push_back(std::move(layer));
  return controller;
}

std::shared_ptr<AnimatorController> MakeShieldController(float idleSeconds) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Shield";
  AnimatorLayer layer;
  layer.name = "Base";
  layer.states.push_back({"Idle", idleSeconds, true, nullptr});
  // No transition leads into this state, so it has to be played by name; the space before the
  // underscore is part of that name.
  layer.states.push_back({"Shield _Updated", 0.5f, false, nullptr});
  layer.transitions.push_back({"Shield _Updated", "Idle", {}, true});
  controller->layers.push_back(std::move(layer));
  return controller;
}

std::shared_ptr<AnimatorController> MakeRiderController(float getUpFromBackSeconds, const std::string& defaultState) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Rider";
  AnimatorLayer layer;
  layer.name = "Base";
  for (const char* pose : {"Idle", "Sitting", "Driving", "Riding_Low", "Riding_Normal", "Heroic_Pose", "Wave2",
                           "Couch_Controller", "Floater_Hug", "T-Pose"}) {
    layer.states.push_back({pose, 1.0f, true, nullptr});
  }
  layer.states.push_back({"GetUpFromBack", getUpFromBackSeconds, false, nullptr});
  layer.states.push_back({"GetUpFromBelly", 1.0f, false, nullptr});
  // An empty source stands for any state, and the bool in the condition has the same name as the
  // state it leads to.
  layer.transitions.push_back({"", "GetUpFromBack", {{"GetUpFromBack", true}}, false});
  layer.transitions.push_back({"", "GetUpFromBelly", {{"GetUpFromBelly", true}}, false});
  layer.transitions.push_back({"GetUpFromBack", "Idle", {}, true});
  layer.transitions.push_back({"GetUpFromBelly", "Idle", {}, true});
  layer.defaultState = defaultState;
  controller->layers.push_back(std::move(layer));
  return controller;
}

// Numbers run from 0 to count - 1; a count of 0 or less gives an empty list.
std::vector<std::shared_ptr<Mesh>> MakeBoxMeshes(const std::string& prefix, int count) {
  std::vector<std::shared_ptr<Mesh>> list;
  for (int i = 0; i < count; ++i) {
    auto mesh = Mesh::Box();
    mesh->name = prefix + std::to_string(i);
    list.push_back(mesh);
  }
  return list;
}

}  // namespace engine
