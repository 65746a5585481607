/*
 * Checks how a screen point finds the element, button, toggle or slider that takes a tap or a
 * drag. Scene and Controls each build a small world with canvases, and the tests query its event
 * system or feed it presses, drags and releases. The top-most hittable graphic under the point is
 * found first, and the control is then looked for from that graphic upward. A press is remembered
 * until its release, so the order of pointer calls matters.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// A canvas with a panel holding a button (an image, 0..100 square) and, drawn over the
// button's right half, a label on a nested canvas.
struct Scene {
  // Members are initialised from top to bottom and most lines use an object made above them, so
  // the order of declaration has to stay.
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
    // Rectangles are x, y, width, height: the label covers x from 50 up to 100, the right half of
    // the button's image.
    label->screenRect = {50, 0, 50, 100};
    button->onClick.AddListener([this] { ++clicks; });
  }
};

// At x 20 just the button's image is hit; at x 70 the label lies over it.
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
    // A destroyed canvas goes away during the frame, not at the Destroy call, so a frame has to
    // pass before the point is tested.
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

  // Once the label is no raycast target, the same point reaches the button behind it.
  s.label->raycastTarget = false;
  EXPECT_TRUE(s.events.ClickAt(kUnderLabel));
  EXPECT_EQ(s.clicks, 2);

  // Lookup and click differ here: a button that is not interactable is still found at the point,
  // but it refuses the click.
  s.button->interactable = false;
  EXPECT_EQ(s.events.ButtonAt(kButtonOnly), s.button);
  EXPECT_FALSE(s.events.ClickAt(kButtonOnly));
  EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, ATapOnAChildGraphicReachesTheNearestButtonAbove) {
  // The caption has no button of its own, so the search climbs from its text to the parent object
  // and finds the button there.
  Scene s;
  GameObject* caption = s.world.CreateObject("caption", s.buttonObject);
  auto* text = caption->AddComponent<Text>();
  text->screenRect = {10, 10, 20, 20};
  EXPECT_EQ(s.events.ElementAt({15, 15}), text);
  EXPECT_EQ(s.events.ButtonAt({15, 15}), s.button);
  EXPECT_TRUE(s.events.ClickAt({15, 15}));
  EXPECT_EQ(s.clicks, 1);
}

TEST(EventSystemPointer, AButtonClicksWhenReleasedOverTheButtonItWentDownOn) {
  struct Case {
    const char* rule;
    Vector2 down, up;
    int clicks;
  } const cases[] = {
      {"down and up on the button", kButtonOnly, {30, 40}, 1},
      {"released outside it", kButtonOnly, {150, 50}, 0},
      {"pressed outside, released on it", {150, 50}, kButtonOnly, 0},
      {"released on the label that covers it", kButtonOnly, kUnderLabel, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    Scene s;
    int downs = 0, ups = 0;
    s.button->onPointerDown.AddListener([&] { ++downs; });
    s.button->onPointerUp.AddListener([&] { ++ups; });
    s.events.PointerPressed(c.down);
    // The case pressed outside expects neither a down nor an up, even though its release falls on
    // the button.
    const bool onButton = s.events.ButtonAt(c.down) == s.button;
    EXPECT_EQ(s.events.pressedButton(), onButton ? s.button : nullptr);
    s.events.PointerReleased(c.up);
    EXPECT_EQ(s.clicks, c.clicks);
    EXPECT_EQ(downs, onButton ? 1 : 0);
    // The up event goes to the button that was pressed, wherever the release falls: released at x
    // 150 it still counts one up but no click.
    EXPECT_EQ(ups, onButton ? 1 : 0);
    EXPECT_EQ(s.events.pressedButton(), nullptr);
  }
}

// A settings row: a toggle and a slider, each with its image 0..200 wide, and a checkmark
// child that takes no taps.
struct Controls {
  World world;
  EventSystem& events = world.GetSystem<EventSystem>();
  GameObject* root = world.CreateObject("canvas");
  GameObject* toggleObject = world.CreateObject("toggle", root);
  GameObject* sliderObject = world.CreateObject("slider", root);
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> values;

  Controls() {
    root->AddComponent<Canvas>();
    toggleObject->AddComponent<Image>()->screenRect = {0, 100, 200, 50};
    toggle = toggleObject->AddComponent<Toggle>();
    // Were the checkmark a raycast target, it could take taps meant for the toggle's own image.
    world.CreateObject("checkmark", toggleObject)->AddComponent<Image>()->raycastTarget = false;
    sliderObject->AddComponent<Image>()->screenRect = {0, 0, 200, 50};
    slider = sliderObject->AddComponent<Slider>();
    // The range is 1.0 long over a 200 wide image, so x 50 is a quarter of the way: 0.1 + 0.25 =
    // 0.35.
    slider->minValue = 0.1f;
    slider->maxValue = 1.1f;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
};

TEST(EventSystemPointer, AClickFlipsAToggleOnlyWhenReleasedOverIt) {
  Controls c;
  c.events.PointerPressed({50, 120});
  EXPECT_FALSE(c.toggle->isOn());
  c.events.PointerReleased({60, 125});
  EXPECT_TRUE(c.toggle->isOn());
  c.events.PointerPressed({50, 120});
  // The point (50, 20) lies in the slider's row, which spans y 0 to 50; the toggle's row starts at
  // y 100.
  c.events.PointerReleased({50, 20});
  EXPECT_TRUE(c.toggle->isOn()) << "a release over another control flips nothing";
  // A full press and release over a disabled toggle leaves it on.
  c.toggle->SetEnabled(false);
  c.events.PointerPressed({50, 120});
  c.events.PointerReleased({50, 120});
  EXPECT_TRUE(c.toggle->isOn());
}

TEST(EventSystemPointer, ASliderTakesTheValueUnderThePointerAndFollowsTheDrag) {
  Controls c;
  c.events.PointerPressed({50, 20});
  EXPECT_FLOAT_EQ(c.slider->value(), 0.35f);
  // The drag leaves the row sideways and above: the value follows the x only, clamped.
  c.events.PointerDragged({150, 400});
  EXPECT_FLOAT_EQ(c.slider->value(), 0.85f);
  c.events.PointerDragged({500, 20});
  EXPECT_FLOAT_EQ(c.slider->value(), 1.1f);
  // The release sets the value too: x -20 is left of the image and clamps to the minimum, 0.1.
  c.events.PointerReleased({-20, 20});
  EXPECT_FLOAT_EQ(c.slider->value(), 0.1f);
  // One value each from the press, the two drags and the release.
  ASSERT_EQ(c.values.size(), 4u);
  // Done: a drag without a press moves nothing.
  c.events.PointerDragged({100, 20});
  EXPECT_FLOAT_EQ(c.slider->value(), 0.1f);
  c.slider->wholeNumbers = true;
  // x 190 gives 0.95 of the way, 0.1 + 0.95 = 1.05, which rounds to 1.
  c.events.PointerPressed({190, 20});
  EXPECT_FLOAT_EQ(c.slider->value(), 1.0f);
}

}  // namespace
}  // namespace engine
