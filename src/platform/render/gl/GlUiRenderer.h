#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Rect.h"
#include "platform/window/Viewport.h"

namespace engine {

class GameObject;
class World;

namespace gl {

// Draws the interface over the scene with OpenGL 3.3 core, in the layout's pixels (origin
// bottom-left) fitted to the window: every enabled canvas with its active panels, buttons,
// texts, sliders, toggles and images (with their fill amount), in hierarchy order, so later
// elements lie on top as they do for the pointer. The scene has no sprites: an element left
// white gets a plain look by its role (a full-screen backdrop veils what lies behind, a
// button is a coloured plate with a caption, a slider or toggle row shows its control); an
// element the game tints shows its colour. Text uses a TrueType font of the system.
class UiRenderer {
 public:
  enum class Align { Left, Center };

  // Needs a current GL 3.3 context. Without a font file every element but text is drawn.
  explicit UiRenderer(const std::string& fontFile);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  bool ok() const { return ok_; }
  bool hasFont() const { return font_ != nullptr; }

  // The caption of a button, toggle or slider that carries no text of its own; by default
  // the object's name in words, without a trailing "Button", "Toggle" or "Slider".
  std::function<std::string(const GameObject&)> caption;
  // The look of elements left white.
  Color buttonColor = Color(0.16f, 0.42f, 0.85f, 1.0f);
  Color buttonPressedColor = Color(0.09f, 0.27f, 0.6f, 1.0f);
  Color buttonDisabledColor = Color(0.55f, 0.57f, 0.6f, 1.0f);
  Color captionColor = Color::white();
  Color backdropColor = Color(0.96f, 0.96f, 0.98f, 0.9f);
  Color rowColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
  Color trackColor = Color(0.0f, 0.0f, 0.0f, 0.28f);

  // A batch of layout-space shapes for a window of this size; End draws it.
  void Begin(const Viewport& viewport);
  void FillRect(const Rect& layout, const Color& color);
  void FrameRect(const Rect& layout, const Color& color, float thickness);
  // Text in the rectangle, wrapped at word breaks, at `size` layout pixels (0: the largest
  // that fits, up to maxSize), centred vertically.
  void DrawText(const std::string& text, const Rect& layout, const Color& color, float size = 0.0f,
                Align align = Align::Center, float maxSize = 60.0f);
  void End();

  // The interface of the world, with `pressed` drawn held down (may be null).
  void DrawCanvases(World& world, const GameObject* pressed);

  // Default caption: "ResumeWatchButton" gives "Resume Watch".
  static std::string CaptionFromName(const std::string& name);

 private:
  struct Font;
  struct Line {
    std::size_t begin, end;
    float width;
  };
  void Visit(const GameObject& object, bool underCanvas, const GameObject* pressed);
  void DrawControl(const GameObject& object, const Rect& rect, bool pressed);
  bool EnsureFont(float windowPixels);
  float Advance(unsigned int codepoint, float size) const;
  void Wrap(const std::vector<unsigned int>& text, float size, float width, std::vector<Line>& lines) const;
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c);
  std::string CaptionOf(const GameObject& object) const;

  bool ok_ = false;
  unsigned int program_ = 0;
  int projectionAt_ = -1;
  unsigned int vao_ = 0, vbo_ = 0, texture_ = 0;
  std::string fontFile_;
  std::vector<unsigned char> fontData_;
  std::unique_ptr<Font> font_;
  Viewport viewport_;
  std::vector<float> vertices_;
  std::vector<unsigned int> codepoints_;
  std::vector<Line> lines_;
};

}  // namespace gl
}  // namespace engine
