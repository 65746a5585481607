#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Field.h"

namespace engine {

class GameObject;

// "Root/Child/Object": where a breach is, for a scene author to find it.
std::string ObjectPath(const GameObject& object);

// Every Required field that is not set on the object and its descendants, inactive ones
// included, one line each: "<path>: <Type>.<field> is not set".
std::vector<std::string> FindUnsetRequiredFields(const GameObject& root);
// The same for one component alone, its object's path in front.
std::vector<std::string> FindUnsetRequiredFields(const Component& component);

// Members of a component's classes that no FIELD declares: any stretch of its bytes
// wider than padding that no field covers. One line per stretch.
std::vector<std::string> FindUndeclaredMembers(const Component& component);

// Sets a field by name, as a loader would; false when there is no such field or its type
// differs.
template <class T>
bool SetField(Component& component, std::string_view name, const T& value) {
  struct Setter final : FieldVisitor {
    std::string_view name;
    const T& value;
    bool done = false;
    Setter(std::string_view n, const T& v) : name(n), value(v) {}
    void Visit(const FieldInfo& info, const FieldView& view) override {
      if (done || name != info.name) return;
      if (T* target = view.As<T>()) {
        *target = value;
        done = true;
      }
    }
  } setter(name, value);
  component.VisitFields(setter);
  return setter.done;
}

}  // namespace engine
