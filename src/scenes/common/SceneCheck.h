#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
class World;

// Collects the breaches of a scene's contract, one line each; every check names what it
// looked at. The game scene and the test scenes run the same checks on the pieces they hold.
class SceneCheck {
 public:
  // Records the breach when the condition does not hold; returns the condition.
  bool That(bool holds, const std::string& breach);

  const std::vector<std::string>& breaches() const { return breaches_; }
  bool sound() const { return breaches_.empty(); }
  // Every breach on one line each, for a log or a failed test.
  std::string Report() const;

 private:
  std::vector<std::string> breaches_;
};

// Child `index` of the object, or null.
Transform* ChildAt(const GameObject* object, int index);
// The child reached by following the indices from the object, or null.
Transform* PathOf(const GameObject* object, std::initializer_list<int> path);

// Every reference a behaviour needs from the scene, read from the fields' own
// declarations, on every object of the world, templates and inactive objects included.
// A stand-in (a component a test scene builds only in part, e.g. a manager without its
// screens) is left out.
void CheckRequiredFields(const World& world, SceneCheck& check, const std::vector<const Component*>& standIns = {});

}  // namespace engine
