/*
 * Walks every object of the world from its roots down and reports each prop component whose object
 * lacks what the component needs. CheckProps starts the walk, and the PropCheck passes each
 * finding to the shared SceneCheck with the object's path in front. It only reads the world, and a
 * failed check does not stop the walk, so one run gathers all the findings.
 */
#include "scenes/props/PropChecks.h"

#include <string>

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/FieldCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"
#include "presentation/BlendShapesScript.h"
#include "presentation/ColorCopier.h"
#include "presentation/FoodRandomizer.h"
#include "presentation/GlowControllerScript.h"
#include "presentation/HoverScript.h"
#include "presentation/ObstacleCreator.h"
#include "presentation/ParticleColorInheritor.h"
#include "presentation/RandomPositioner.h"
#include "presentation/RotationCopier.h"
#include "presentation/cameraRotatescript.h"
#include "presentation/textureScroller.h"
#include "scenes/common/SceneCheck.h"

namespace engine {

namespace {

class PropCheck {
 public:
  // The scene's name is compared once, here, since the answer is the same for every object of the
  // walk.
  PropCheck(const World& world, SceneCheck& check) : inStudio_(world.sceneName() == "PhotoStudio"), check_(check) {}

  void Walk(const GameObject& object) {
    Object(object);
    // The parent is checked before its children, and the active state is not consulted, which is
    // how templates and switched-off objects are covered. The recursion goes as deep as the
    // hierarchy.
    for (const Transform* child : object.transform()->children()) Walk(*child->gameObject());
  }

 private:
  void Object(const GameObject& object) {
    const std::string at = ObjectPath(object);
    if (const auto* camera = object.GetComponent<cameraRotatescript>()) {
      // Written as \"not needed, or present\": a camera with zoom off passes without a slider, and
      // one with zoom on passes only with it. The parent check below uses the same form.
      check_.That(!camera->zoomEnabled || camera->zoomSlider, at + ": cameraRotatescript zooms but has no zoomSlider");
      check_.That(!inStudio_ || object.transform()->parent(),
                  at + ": cameraRotatescript has no parent to move in the photo studio");
    }
    const Renderer* renderer = object.GetComponent<Renderer>();
    // A renderer alone is not enough, because the three effects below work on the colour or
    // texture of a material.
    const bool drawn = renderer && renderer->sharedMaterial();
    const struct {
      const char* type;
      bool present;
    } drawnEffects[] = {{"GlowControllerScript", object.GetComponent<GlowControllerScript>() != nullptr},
                        {"ColorCopier", object.GetComponent<ColorCopier>() != nullptr},
                        {"textureScroller", object.GetComponent<textureScroller>() != nullptr}};
    for (const auto& effect : drawnEffects) {
      if (effect.present) check_.That(drawn, at + ": " + effect.type + " has no renderer with a material");
    }
    if (object.GetComponent<ParticleColorInheritor>()) {
      check_.That(object.GetComponent<ParticleSystem>(), at + ": ParticleColorInheritor has no ParticleSystem");
    }
    if (object.GetComponent<BlendShapesScript>()) {
      const auto* skin = object.GetComponent<SkinnedMeshRenderer>();
      // The order of the tests matters: the mesh is looked at only when there is a renderer, and
      // the shape count only when there is a mesh.
      check_.That(skin && skin->sharedMesh && skin->sharedMesh->blendShapeCount >= 2,
                  at + ": BlendShapesScript has no skinned mesh of two blend shapes");
    }
    if (const auto* copier = object.GetComponent<RotationCopier>(); copier && copier->useRigidbody) {
      check_.That(object.GetComponent<Rigidbody>(), at + ": RotationCopier moves a Rigidbody it does not have");
    }
    // An object may carry several creators, and each is checked with its own template. The other
    // components are looked up once per object.
    for (const ObstacleCreator* creator : object.GetComponents<ObstacleCreator>()) Creator(*creator, at);
    if (const auto* placed = object.GetComponent<RandomPositioner>()) {
      // All three axes must pass, so one narrow axis fails the positioner even if the other two
      // are wide. The rule itself belongs to RandomPositioner.
      check_.That(RandomPositioner::RangeServes(placed->minX, placed->maxX) &&
                      RandomPositioner::RangeServes(placed->minY, placed->maxY) &&
                      RandomPositioner::RangeServes(placed->minZ, placed->maxZ),
                  at + ": RandomPositioner has a range of fewer than two values");
    }
    if (object.GetComponent<FoodRandomizer>()) {
      // The child count is tested first, so food without children is reported instead of reading a
      // child that is not there.
      const Transform* first = object.transform()->childCount() > 0 ? object.transform()->GetChild(0) : nullptr;
      check_.That(first && first->GetComponent<MeshFilter>(), at + ": FoodRandomizer has no first child with a MeshFilter");
    }
  }

  void Creator(const ObstacleCreator& creator, const std::string& at) {
    const GameObject* held = creator.template_.get();
    if (!held) return;  // the unset reference is the field check's
    check_.That(!ObstacleCreator::CreatesItselfAgain(creator),
                at + ": ObstacleCreator's template " + held->name() + " would create itself again");
    check_.That(held->GetComponentInChildren<HoverScript>(true),
                at + ": ObstacleCreator's template " + held->name() + " has no HoverScript");
  }

  bool inStudio_;
  SceneCheck& check_;
};

}  // namespace

void CheckProps(const World& world, SceneCheck& check) {
  PropCheck props(world, check);
  for (const Transform* root : world.roots()) props.Walk(*root->gameObject());
}

}  // namespace engine
