/*
 * Checks how a creator copies its template at the start of a scene: how many copies it makes,
 * their names, the height given to each, and its refusal when the copying would not end. A shared
 * fixture builds the creator and template, each test may reshape them, and the wake then sets the
 * copying off. Copies are found again by their numbered names.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/HoverScript.h"
#include "presentation/ObstacleCreator.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

// A creator and its template, a hovering food item kept under a switched-off holder: the
// template itself never wakes, its copies, loose in the scene, do.
struct Creator {
  explicit Creator(float count, bool withHover = true) {
    GameObject* holder = stage.Object("Templates");
    holder->SetActive(false);
    consumable = stage.Object("Consumable", Vector3(3.0f, 7.0f, 40.0f), holder);
    // With a random height the hover would draw its own value, and the one the creator hands to
    // each copy could not be checked.
    if (withHover) consumable->AddComponent<HoverScript>()->randomHeight = false;
    creator = stage.Object("FoodShowcase")->AddComponent<ObstacleCreator>();
    creator->template_ = consumable;
    creator->count = count;
  }
  // Null means that no copy has this number, which the tests use both as a result and to end a
  // count.
  GameObject* Copy(int number) const { return stage.world.Find("Consumable_" + std::to_string(number)); }

  PropStage stage{false};
  GameObject* consumable = nullptr;
  ObstacleCreator* creator = nullptr;
};

TEST(ObstacleCreator, NumbersItsCopiesFromOneAndStepsTheirHeightEveryTen) {
  Creator c(30.0f);
  c.stage.Wake();
  // The hover writes its height in the physics step.
  c.stage.Step(1.0f / 60.0f, 3);
  const struct {
    int number;
    int height;
  } heights[] = {{1, -20}, {9, -20}, {10, -19}, {19, -19}, {20, -18}, {29, -18}, {30, -17}};
  for (const auto& h : heights) {
    SCOPED_TRACE(h.number);
    GameObject* copy = c.Copy(h.number);
    ASSERT_NE(copy, nullptr);
    // The template has the switched-off holder as its parent; a copy left under it would stay
    // inactive.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<HoverScript>()->height, static_cast<float>(h.height));
    // The hover takes its local height from the creator, x and z from the template's pose.
    const Vector3 at = copy->transform()->position();
    EXPECT_NEAR(at.y, static_cast<float>(h.height), 1e-3f);
    EXPECT_NEAR(at.z, 40.0f, 1e-6f);
  }
  EXPECT_EQ(c.Copy(31), nullptr);
  // The creator's own height ends at the value of its last copy, number 30.
  EXPECT_EQ(c.creator->height, -17);
}

TEST(ObstacleCreator, MakesCopiesWhileTheirNumberIsBelowCountPlusOne) {
  const struct {
    float count;
    int copies;
  } cases[] = {{0.0f, 0}, {2.5f, 3}, {3.0f, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    Creator c(k.count);
    c.stage.Wake();
    int made = 0;
    while (c.Copy(made + 1)) ++made;
    EXPECT_EQ(made, k.copies);
  }
}

TEST(ObstacleCreator, CopiesWithoutAHoverBehaviourAreStillMadeWithoutAHeight) {
  Creator c(12.0f, false);
  c.stage.Wake();
  EXPECT_NE(c.Copy(12), nullptr);
  // Twelve copies lack the behaviour, but the message comes once for the whole run.
  EXPECT_EQ(c.stage.log.Count("have no HoverScript"), 1u);
}

TEST(ObstacleCreator, ATemplateThatWouldCreateItselfAgainCreatesNothing) {
  struct Case {
    const char* rule;
    // Changes the finished fixture before its wake; lambdas without captures convert to this plain
    // function pointer.
    void (*shape)(Creator&);
    bool endless;
  } const cases[] = {
      {"a template of loose food", [](Creator&) {}, false},
      // Every copy would create five more.
      {"the creator copying its own object",
       [](Creator& c) { c.creator->template_ = c.creator->gameObject(); }, true},
      {"two templates whose creators copy each other",
       [](Creator& c) {
         // The second template goes under the same switched-off holder, so its creator does not
         // start on its own. The loop lies only in the templates: each names the other.
         GameObject* other = c.stage.Object("Other", Vector3(), c.consumable->transform()->parent()->gameObject());
         other->AddComponent<ObstacleCreator>()->template_ = c.consumable;
         c.consumable->AddComponent<ObstacleCreator>()->template_ = other;
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rule);
    Creator c(5.0f);
    k.shape(c);
    // Asked before the wake, so the answer comes from the templates alone, with no copy made yet.
    EXPECT_EQ(ObstacleCreator::CreatesItselfAgain(*c.creator), k.endless);
    c.stage.Wake();
    c.stage.Step();
    EXPECT_EQ(c.Copy(1) == nullptr, k.endless);
    EXPECT_EQ(c.stage.log.Contains("would create copies again without end"), k.endless);
  }
}

}  // namespace
}  // namespace enginetest
