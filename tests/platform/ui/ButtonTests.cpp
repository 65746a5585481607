/*
 * Drives a button directly through PointerDown, PointerUp and Click, without an event system. The
 * fixture puts the button under a panel and has its three events append words to one shared list,
 * so a test can check both which events fired and in what order.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace engine {
namespace {

struct ButtonTest : ::testing::Test {
  World world;
  GameObject* panel = world.CreateObject("panel");
  GameObject* object = world.CreateObject("button", panel);
  Button* button = object->AddComponent<Button>();
  std::vector<std::string> heard;

  void SetUp() override {
    button->onClick.AddListener([this] { heard.push_back("click"); });
    button->onPointerDown.AddListener([this] { heard.push_back("down"); });
    button->onPointerUp.AddListener([this] { heard.push_back("up"); });
  }
};

TEST_F(ButtonTest, TakesNoInputUnlessInteractableActiveAndEnabled) {
  struct Case {
    const char* rule;
    std::function<void(ButtonTest&)> change;
    bool takes;
  } const cases[] = {
      {"an interactable, active and enabled button", [](ButtonTest&) {}, true},
      {"not interactable", [](ButtonTest& f) { f.button->interactable = false; }, false},
      {"button disabled", [](ButtonTest& f) { f.button->SetEnabled(false); }, false},
      {"its object inactive", [](ButtonTest& f) { f.object->SetActive(false); }, false},
      {"a parent inactive", [](ButtonTest& f) { f.panel->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // The cases share one fixture, so everything an earlier case may have switched off goes back
    // on, and the list is emptied, before this case makes its own change.
    button->interactable = true;
    button->SetEnabled(true);
    object->SetActive(true);
    panel->SetActive(true);
    heard.clear();
    c.change(*this);
    EXPECT_EQ(button->PointerDown(), c.takes);
    EXPECT_EQ(button->PointerUp(), c.takes);
    EXPECT_EQ(button->Click(), c.takes);
    const std::vector<std::string> expected = c.takes ? std::vector<std::string>{"down", "up", "click"}
                                                      : std::vector<std::string>{};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(ButtonTest, ListenersChangedOrThrowingDuringAClickDoNotDisturbIt) {
  LogCapture log;
  // The click under way runs the listeners it began with: "click", this one, then "after the
  // throw", although this one removes them all. The listener added here is first heard on the
  // second click. Since this closure is removed while it is still running and then reads its
  // captured pointer, the event has to keep it alive until it ends.
  button->onClick.AddListener([this] {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { heard.push_back("added later"); });
    throw std::runtime_error("boom");
  });
  button->onClick.AddListener([this] { heard.push_back("after the throw"); });

  button->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"click", "after the throw"}));
  EXPECT_EQ(log.Count("boom"), 1u);

  heard.clear();
  button->Click();
  EXPECT_EQ(heard, std::vector<std::string>{"added later"});
}

TEST_F(ButtonTest, AClonedButtonKeepsItsListeners) {
  GameObject* copy = world.Instantiate(*object);
  // The copied listeners still capture this fixture, so a click on the copy lands in the same
  // list.
  copy->GetComponent<Button>()->Click();
  EXPECT_EQ(heard, std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace engine
