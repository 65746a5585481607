/*
 * Checks components through their field tables and reports problems as lines of text. One check
 * walks an object tree and lists Required fields left unset; the other compares the declared
 * fields with the bytes each class occupies. Both only read the component, and an empty result
 * means nothing was found.
 */
#include "platform/scene/FieldCheck.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  // Each ancestor's name goes in front, up to the top of the hierarchy, even when a check started
  // lower down.
  for (const Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

namespace {

class UnsetRequired final : public FieldVisitor {
 public:
  UnsetRequired(const std::string& path, const Component& component, std::vector<std::string>& out)
      : path_(path), component_(component), out_(out) {}
  void Visit(const FieldInfo& info, const FieldView& view) override {
    // For a list, isSet is false when it is empty or has one null entry, so both cases are
    // reported.
    if (info.role == FieldRole::Required && !view.isSet) {
      out_.push_back(path_ + ": " + component_.typeName() + "." + info.name + " is not set");
    }
  }

 private:
  const std::string& path_;
  const Component& component_;
  std::vector<std::string>& out_;
};

void CollectUnset(const std::string& path, const Component& component, std::vector<std::string>& out) {
  UnsetRequired visitor(path, component, out);
  component.VisitFields(visitor);
}

void CollectUnset(const GameObject& object, std::vector<std::string>& out) {
  // Built once per object and shared by its components; the visitor only keeps a reference to it.
  const std::string path = ObjectPath(object);
  for (const auto& component : object.components()) CollectUnset(path, *component, out);
  for (const Transform* child : object.transform()->children()) CollectUnset(*child->gameObject(), out);
}

}  // namespace

std::vector<std::string> FindUnsetRequiredFields(const GameObject& root) {
  std::vector<std::string> out;
  CollectUnset(root, out);
  return out;
}

std::vector<std::string> FindUnsetRequiredFields(const Component& component) {
  std::vector<std::string> out;
  CollectUnset(ObjectPath(*component.gameObject()), component, out);
  return out;
}

std::vector<std::string> FindUndeclaredMembers(const Component& component) {
  // Padding before a member is narrower than its alignment, at most 8 here; a stretch of
  // 8 bytes or more is a member (a reference is 24).
  constexpr std::size_t kWidestPadding = 7;
  std::vector<FieldLayer> layers;
  component.DescribeLayout(layers);
  std::vector<std::string> out;
  for (FieldLayer& layer : layers) {
    // The sweep below needs ascending offsets to see gaps between neighbours.
    std::sort(layer.fields.begin(), layer.fields.end(),
              [](const FieldSpan& a, const FieldSpan& b) { return a.offset < b.offset; });
    std::size_t covered = layer.begin;
    // With bytes covered up to 52, a next field at 56 leaves 4 bytes and passes as padding; one at
    // 64 leaves 12 and is reported as 52 to 64.
    auto report = [&](std::size_t from, std::size_t to) {
      if (to > from + kWidestPadding) {
        out.push_back(std::string(layer.type) + ": bytes " + std::to_string(from) + " to " + std::to_string(to) +
                      " hold a member no FIELD declares");
      }
    };
    for (const FieldSpan& span : layer.fields) {
      if (span.offset > covered) report(covered, span.offset);
      // The maximum keeps covered from moving back when a field starts before it, as one placed in
      // the base's tail padding does.
      covered = std::max(covered, span.offset + span.size);
    }
    // The stretch after the last field counts too; a class with no declared fields is measured
    // whole here.
    if (layer.end > covered) report(covered, layer.end);
  }
  return out;
}

}  // namespace engine
