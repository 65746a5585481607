/*
 * Checks what the table built from FIELD declarations allows: visiting a component's fields,
 * reporting unset required references, remapping references in copies, finding members left out of
 * the table, and setting a field by name. Rig, with a field inherited from Holder, supplies one
 * field of each role, while LeakyRig keeps one reference outside the table. Each test adds such a
 * component to an object in a fresh world and reads the table through the public calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine::test {
namespace {

// Gives the table an inherited part, so that the tests can tell whether a base class's fields are
// included and where they stand.
class Holder : public Behaviour {
  ENGINE_ABSTRACT_COMPONENT(Holder, Behaviour)

 public:
  FIELD(Setting, float, speed) = 2.0f;
};

class Rig : public Holder {
  ENGINE_COMPONENT(Rig, Holder)

 public:
  FIELD(Required, Ref<Transform>, pivot);
  FIELD(Optional, Ref<GameObject>, effect);
  FIELD(Required, std::vector<Ref<GameObject>>, parts);
  FIELD(Setting, int, lanes) = 3;
  FIELD(State, Ref<GameObject>, found);
};

// The same component with one reference kept outside the field table.
class LeakyRig : public Behaviour {
  ENGINE_COMPONENT(LeakyRig, Behaviour)

 public:
  FIELD(Setting, int, lanes) = 3;
  // Declared without FIELD on purpose, so the table knows nothing of it.
  Ref<GameObject> forgotten;
};

struct Seen {
  std::string name;
  FieldRole role;
  bool isReference;
  bool isSet;
};

// Copies what each visit reports into a list, so that the order of the visits can be compared
// afterwards.
class Collect final : public FieldVisitor {
 public:
  void Visit(const FieldInfo& info, const FieldView& view) override {
    seen.push_back({info.name, info.role, view.isReference, view.isSet});
  }
  std::vector<Seen> seen;
};

TEST(Fields, TableListsBaseFieldsFirstInDeclarationOrder) {
  World world;
  GameObject* go = world.CreateObject("rig");
  Rig* rig = go->AddComponent<Rig>();
  rig->parts = {go};
  Collect collect;
  // The cast makes the call go through a const Rig, which suits a visitor that only reads its
  // views.
  static_cast<const Rig&>(*rig).VisitFields(collect);
  // Plain values always count as set. The list parts is set because its one entry is; the three
  // single references were never assigned.
  const Seen expected[] = {
      {"speed", FieldRole::Setting, false, true},  {"pivot", FieldRole::Required, true, false},
      {"effect", FieldRole::Optional, true, false}, {"parts", FieldRole::Required, true, true},
      {"lanes", FieldRole::Setting, false, true},  {"found", FieldRole::State, true, false},
  };
  // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
  // size.
  ASSERT_EQ(collect.seen.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(collect.seen[i].name, expected[i].name);
    EXPECT_EQ(collect.seen[i].role, expected[i].role) << expected[i].name;
    EXPECT_EQ(collect.seen[i].isReference, expected[i].isReference) << expected[i].name;
    EXPECT_EQ(collect.seen[i].isSet, expected[i].isSet) << expected[i].name;
  }
  EXPECT_STREQ(rig->typeName(), "Rig");
}

TEST(Fields, ValidationNamesEveryUnsetRequiredReference) {
  World world;
  GameObject* root = world.CreateObject("Road");
  GameObject* child = world.CreateObject("Tile", root);
  child->SetActive(false);  // templates and hidden parts are checked too
  Rig* complete = root->AddComponent<Rig>();
  complete->pivot = root->transform();
  complete->parts = {child};
  Rig* broken = child->AddComponent<Rig>();
  broken->parts = {child, nullptr};  // an unset entry leaves the list unset
  // The complete Rig adds no line, and neither do broken's empty effect and found, since those are
  // not Required. Each message starts with the object's path from the root.
  EXPECT_EQ(FindUnsetRequiredFields(*root),
            (std::vector<std::string>{"Road/Tile: Rig.pivot is not set", "Road/Tile: Rig.parts is not set"}));
}

TEST(Fields, CloningRemapsStateReferencesToo) {
  World world;
  GameObject* templ = world.CreateObject("Template");
  templ->SetActive(false);
  GameObject* part = world.CreateObject("part", templ);
  Rig* rig = templ->AddComponent<Rig>();
  rig->found = part;  // looked up by the behaviour itself, not set by the scene
  GameObject* copy = world.Instantiate(*templ);
  // The role makes no difference to copying: a State reference into the template has to follow to
  // the copy's own part, or the copy would work on the template's object.
  EXPECT_EQ(copy->GetComponent<Rig>()->found.get(), copy->transform()->GetChild(0)->gameObject());
}

TEST(Fields, UndeclaredMembersAreFound) {
  World world;
  GameObject* go = world.CreateObject("rig");
  // Rig must give an empty list, which also shows that the inherited speed counts as declared.
  EXPECT_TRUE(FindUndeclaredMembers(*go->AddComponent<Rig>()).empty());
  const std::vector<std::string> leaks = FindUndeclaredMembers(*go->AddComponent<LeakyRig>());
  ASSERT_EQ(leaks.size(), 1u);
  EXPECT_NE(leaks[0].find("LeakyRig"), std::string::npos) << leaks[0];
}

TEST(Fields, SetByNameOnlyWithTheFieldsOwnType) {
  World world;
  GameObject* go = world.CreateObject("rig");
  Rig* rig = go->AddComponent<Rig>();
  EXPECT_TRUE(SetField(*rig, "lanes", 5));
  // speed is declared in Holder, so the search by name reaches base class fields too.
  EXPECT_TRUE(SetField(*rig, "speed", 4.5f));
  EXPECT_TRUE(SetField(*rig, "pivot", Ref<Transform>(go->transform())));
  EXPECT_FALSE(SetField(*rig, "lanes", 5.0f)) << "a float is not an int";
  // An unknown name is reported by the return value, just like a wrong type, and the fields keep
  // the values set above.
  EXPECT_FALSE(SetField(*rig, "wheels", 5));
  EXPECT_EQ(rig->lanes, 5);
  EXPECT_EQ(rig->speed, 4.5f);
  EXPECT_EQ(rig->pivot.get(), go->transform());
}

}  // namespace
}  // namespace engine::test
