#include "presentation/ObstacleCreator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"
#include "presentation/HoverScript.h"

namespace engine {

namespace {

// Follows the creators in a template to their templates; a template met again on the way is
// a cycle. A creator whose template lies inside the template it sits in is remapped onto the
// copy's own part, which has the same creators as the original part: following the original
// finds the same cycle.
bool LeadsBack(const GameObject& held, std::vector<const GameObject*>& path) {
  if (std::find(path.begin(), path.end(), &held) != path.end()) return true;
  path.push_back(&held);
  for (const ObstacleCreator* creator : held.GetComponentsInChildren<ObstacleCreator>(true)) {
    const GameObject* next = creator->template_.get();
    if (next && LeadsBack(*next, path)) return true;
  }
  path.pop_back();
  return false;
}

}  // namespace

bool ObstacleCreator::CreatesItselfAgain(const ObstacleCreator& creator) {
  const GameObject* held = creator.template_.get();
  if (!held) return false;
  std::vector<const GameObject*> path;
  return LeadsBack(*held, path);
}

void ObstacleCreator::Awake() {
  const GameObject* original = template_.get();
  if (!original) {
    Debug::LogWarning("ObstacleCreator: no template on " + name() + "; nothing is created");
    return;
  }
  if (CreatesItselfAgain(*this)) {
    Debug::LogError("ObstacleCreator: the copies of " + original->name() + " made by " + name() +
                    " would create copies again without end; nothing is created");
    return;
  }
  const Transform& pose = *original->transform();
  bool reportedNoHover = false;
  for (int i = 1; static_cast<float>(i) < count + 1.0f; ++i) {
    GameObject* copy = world().Instantiate(*original, pose.position(), pose.rotation());
    copy->SetName("Consumable_" + std::to_string(i));
    height = i / 10 - 20;
    if (HoverScript* hover = copy->GetComponentInChildren<HoverScript>(true)) {
      hover->height = static_cast<float>(height);
    } else if (!reportedNoHover) {
      // The copy is kept; only its height has nowhere to go.
      reportedNoHover = true;
      Debug::LogWarning("ObstacleCreator: the copies of " + original->name() + " have no HoverScript; no height is set");
    }
  }
}

}  // namespace engine
