#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// A canvas with a panel holding a button (an image, 0..100 square) and, drawn over the
// button's right half, a label on a nested canvas.
struct Scene {
  World world;
  EventSystem& events = world.GetSystem<EventSystem>();
  GameObject* root = world.CreateObject("canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  GameObject* panel = world.CreateObject("panel", root);
  GameObject* buttonObject = world.CreateObject("button", panel);
  Image* buttonImage = buttonObject->AddComponent<Image>();
  Button* button = buttonObject->AddComponent<Button>();
  GameObject* overlay = world.CreateObject("overlay", root);
  Canvas* overlayCanvas = overlay->AddComponent<Canvas>();
  GameObject* labelObject = world.CreateObject("label", overlay);
  Text* label = labelObject->AddComponent<Text>();
  int clicks = 0;

  Scene() {
    buttonImage->screenRect = {0, 0, 100, 100};
    label->screenRect = {50, 0, 50, 100};
    button->onClick.AddListener([this] { ++clicks; });
  }
};

constexpr Vector2 kButtonOnly{20, 50};
constexpr Vector2 kUnderLabel{70, 50};

TEST(EventSystem, PointerOverNeedsAHittableElementUnderEnabledCanvases) {
  struct Case {
    const char* rule;
    std::function<void(Scene&)> change;
    Vector2 point;
    bool over;
  } const cases[] = {
      {"an element under an enabled canvas", [](Scene&) {}, kButtonOnly, true},
      {"outside every element", [](Scene&) {}, {150, 50}, false},
      {"the right edge is outside", [](Scene&) {}, {100, 50}, false},
      {"the canvas disabled, objects still active", [](Scene& s) { s.canvas->SetEnabled(false); }, kButtonOnly, false},
      {"the outer canvas disabled hides the nested one", [](Scene& s) { s.canvas->SetEnabled(false); }, kUnderLabel,
       false},
      {"the nested canvas disabled leaves the button", [](Scene& s) { s.overlayCanvas->SetEnabled(false); },
       kUnderLabel, true},
      {"the canvas object inactive", [](Scene& s) { s.root->SetActive(false); }, kButtonOnly, false},
      {"no canvas above the element", [](Scene& s) { s.world.Destroy(s.canvas); }, kButtonOnly, false},
      {"the element's parent inactive", [](Scene& s) { s.panel->SetActive(false); }, kButtonOnly, false},
      {"the graphic disabled", [](Scene& s) { s.buttonImage->SetEnabled(false); }, kButtonOnly, false},
      {"the graphic not a raycast target", [](Scene& s) { s.buttonImage->raycastTarget = false; }, kButtonOnly,
       false},
      {"a disabled button leaves its image hittable", [](Scene& s) { s.button->SetEnabled(false); }, kButtonOnly,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Scene s;
    c.change(s);
    s.world.Step(0.02f);
    EXPECT_EQ(s.events.IsPointerOverElement(c.point), c.over);
  }
}

TEST(EventSystem, TheTopMostElementTakesTheTap) {
  Scene s;
  EXPECT_EQ(s.events.ElementAt(kUnderLabel), s.label);
  // The label has no button: it swallows the tap instead of passing it to the button behind.
  EXPECT_EQ(s.events.ButtonAt(kUnderLabel), nullptr);
  EXPECT_FALSE(s.events.ClickAt(kUnderLabel));
  EXPECT_EQ(s.clicks, 0);

  EXPECT_EQ(s.events.ElementAt(kButtonOnly), s.buttonImage);
  EXPECT_TRUE(s.events.ClickAt(kButtonOnly));
  EXPECT_EQ(s.clicks, 1);

  s.label->raycastTarget = false;
  EXPECT_TRUE(s.events.ClickAt(kUnderLabel));
  EXPECT_EQ(s.clicks, 2);

  s.button->interactable = false;
  EXPECT_EQ(s.events.ButtonAt(kButtonOnly), s.button);
  EXPECT_FALSE(s.events.ClickAt(kButtonOnly));
  EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, ATapOnAChildGraphicReachesTheNearestButtonAbove) {
  Scene s;
  GameObject* caption = s.world.CreateObject("caption", s.buttonObject);
  auto* text = caption->AddComponent<Text>();
  text->screenRect = {10, 10, 20, 20};
  EXPECT_EQ(s.events.ElementAt({15, 15}), text);
  EXPECT_EQ(s.events.ButtonAt({15, 15}), s.button);
  EXPECT_TRUE(s.events.ClickAt({15, 15}));
  EXPECT_EQ(s.clicks, 1);
}

}  // namespace
}  // namespace engine
