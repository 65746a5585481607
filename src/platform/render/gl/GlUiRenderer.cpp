/*
 * Draws the game's interface as one batch of coloured, textured triangles. Begin stores the
 * viewport and sees to a font atlas that suits its scale, DrawCanvases walks the scene tree and
 * queues rectangles and glyphs, and End sends them in one draw call, so a frame needs the three in
 * that order. Layout rectangles become window pixels as they are queued. Later quads cover earlier
 * ones, since there is no depth test, and so children lie on top of their parents. Without a
 * usable font, shapes are still drawn and text is left out.
 */
#include "platform/render/gl/GlUiRenderer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/gl/GlMath.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/world/World.h"

namespace engine::gl {

namespace {

// A vertex is 8 floats: window position, atlas coordinate and colour. The #version line must open
// the source, so it follows the raw string's bracket directly.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Shapes sample the atlas's white corner, so shapes and text share one draw call.
const char* kFragment = R"(#version 330 core
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// Rows of full white at the start of the atlas, before the glyphs, whose own rows must be shifted
// by this when sampled.
constexpr int kWhiteRows = 4;
constexpr int kFirstRange = 32, kFirstCount = 95;    // ASCII
constexpr int kSecondRange = 160, kSecondCount = 96;  // Latin-1

// Alpha is not looked at, so a faded white image still counts as untinted.
bool Untinted(const Color& c) { return c.r > 0.999f && c.g > 0.999f && c.b > 0.999f; }
bool HasArea(const Rect& r) { return r.width > 0.5f && r.height > 0.5f; }

// UTF-8 to code points; a broken sequence gives '?'.
void Decode(const std::string& text, std::vector<unsigned int>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // How many continuation bytes follow, told from the lead byte's top bits; -1 for a byte that
    // cannot start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, which the loop below would read
    // past. A single byte always passes this test.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1u : 0u)) {
      out.push_back('?');
      ++i;
      continue;
    }
    // Keeps the 5, 4 or 3 payload bits of the lead byte. For the bytes C3 A9, 3 shifted by 6 gives
    // 192, and adding 0x29 gives 233, an e with an acute accent.
    unsigned int cp = extra == 0 ? c : c & (0x3Fu >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) broken = true;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(broken ? '?' : cp);
    // After a broken sequence only the lead byte is skipped, so a good character right behind it
    // is still read.
    i += broken ? 1 : static_cast<std::size_t>(extra) + 1;
  }
}

}  // namespace

struct UiRenderer::Font {
  // Points into fontData_, so those bytes must stay in place while the font is in use.
  stbtt_fontinfo info;
  float bakePixels = 0.0f;
  int width = 0, height = 0;
  stbtt_packedchar first[kFirstCount];
  stbtt_packedchar second[kSecondCount];
  // Per layout pixel of text size.
  float ascent = 0.0f, lineHeight = 0.0f;

  // A character outside the two baked ranges shows as '?', so the result is never null.
  const stbtt_packedchar* Glyph(unsigned int cp) const {
    if (cp >= kFirstRange && cp < kFirstRange + kFirstCount) return &first[cp - kFirstRange];
    if (cp >= kSecondRange && cp < kSecondRange + kSecondCount) return &second[cp - kSecondRange];
    return &first['?' - kFirstRange];
  }
};

UiRenderer::UiRenderer(const std::string& fontFile) : fontFile_(fontFile) {
  program_ = BuildProgram("interface", kVertex, kFragment);
  ok_ = program_ != 0;
  if (!ok_) return;
  projectionAt_ = glGetUniformLocation(program_, "uProjection");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  glGenTextures(1, &texture_);

  if (!fontFile_.empty()) {
    std::ifstream in(fontFile_, std::ios::binary);
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontData_.empty()) Debug::LogError("Interface: the font " + fontFile_ + " cannot be read; text is not drawn");
  }
  // A white atlas until a font is baked, so shapes draw at once.
  EnsureFont(32.0f);
}

UiRenderer::~UiRenderer() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Bakes the atlas for text about this many window pixels high and says whether text can be drawn.
// A bake within a fifth of the wanted size is kept, so small changes of scale cost nothing: a 44
// bake serves 50 (6 < 10) but not 56 (12 > 11.2).
bool UiRenderer::EnsureFont(float windowPixels) {
  const float wanted = std::clamp(std::round(windowPixels), 16.0f, 128.0f);
  if (font_ && std::fabs(font_->bakePixels - wanted) < wanted * 0.2f) return true;
  auto font = std::make_unique<Font>();
  const bool haveFont = !fontData_.empty() && stbtt_InitFont(&font->info, fontData_.data(), 0);
  if (!fontData_.empty() && !haveFont) {
    Debug::LogError("Interface: " + fontFile_ + " is no TrueType font; text is not drawn");
    // With the data gone, later calls take the path without a font and do not log this again.
    fontData_.clear();
  }
  std::vector<unsigned char> pixels;
  // The atlas doubles until both ranges fit. Without a font the first size will do, as only the
  // white rows matter.
  for (int size = 512; size <= 4096; size *= 2) {
    font->width = size;
    font->height = size;
    pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size + kWhiteRows), 0);
    std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(size * kWhiteRows), 255);
    if (!haveFont) break;
    stbtt_pack_context pack;
    // The packer is given only the area after the white rows, so its glyph coordinates do not
    // count them.
    if (!stbtt_PackBegin(&pack, pixels.data() + static_cast<std::ptrdiff_t>(size * kWhiteRows), size, size, size, 1,
                         nullptr)) {
      continue;
    }
    // Small text is baked at twice the resolution both ways, which keeps it smooth at fractional
    // positions.
    const unsigned int over = wanted < 40.0f ? 2 : 1;
    stbtt_PackSetOversampling(&pack, over, over);
    const bool packed = stbtt_PackFontRange(&pack, fontData_.data(), 0, wanted, kFirstRange, kFirstCount, font->first) &&
                        stbtt_PackFontRange(&pack, fontData_.data(), 0, wanted, kSecondRange, kSecondCount, font->second);
    stbtt_PackEnd(&pack);
    if (packed) break;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->width, font->height + kWhiteRows, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!haveFont) {
    font_.reset();
    return false;
  }
  font->bakePixels = wanted;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
  const float span = static_cast<float>(ascent - descent);
  font->ascent = static_cast<float>(ascent) / span;
  font->lineHeight = static_cast<float>(ascent - descent + gap) / span;
  font_ = std::move(font);
  return true;
}

void UiRenderer::Begin(const Viewport& viewport) {
  viewport_ = viewport;
  vertices_.clear();
  // Done before anything is queued, because a new atlas would move the glyphs that queued vertices
  // refer to.
  EnsureFont(44.0f * viewport.scale);
}

void UiRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      const Color& c) {
  const float v[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                         {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
  for (const auto& p : v) vertices_.insert(vertices_.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a});
}

void UiRenderer::FillRect(const Rect& layout, const Color& color) {
  if (color.a <= 0.0f) return;
  const Rect r = viewport_.ToWindow(layout);
  // The atlas's white rows: any texel there reads 1.
  const float u = 0.5f / 512.0f, v = 0.5f / 600.0f;
  // All corners share one atlas point. In an atlas 512 wide it falls in the first row; at 4096 it
  // lies 4100 * 0.5 / 600 = 3.4 rows down, still inside the four white ones even with linear
  // filtering. A larger atlas or fewer white rows would need other numbers.
  Quad(r.x, r.y, r.x + r.width, r.y + r.height, u, v, u, v, color);
}

// The sides stop short of the top and bottom bars, so a see-through colour is not laid twice in
// the corners.
void UiRenderer::FrameRect(const Rect& layout, const Color& color, float thickness) {
  FillRect({layout.x, layout.y, layout.width, thickness}, color);
  FillRect({layout.x, layout.y + layout.height - thickness, layout.width, thickness}, color);
  FillRect({layout.x, layout.y + thickness, thickness, layout.height - 2 * thickness}, color);
  FillRect({layout.x + layout.width - thickness, layout.y + thickness, thickness, layout.height - 2 * thickness},
           color);
}

// In layout units: an advance of 22 in a 44 bake is 11 at size 22. Needs a font, which DrawText
// checks first.
float UiRenderer::Advance(unsigned int codepoint, float size) const {
  return font_->Glyph(codepoint)->xadvance * size / font_->bakePixels;
}

// Splits the text into index ranges, end not included, at newlines and at the last space that
// fits. With width 3 and characters 1 wide, "ab cd" overflows at c, goes back to the space and
// gives "ab" and "cd"; the space is dropped. An empty text gives one empty line.
void UiRenderer::Wrap(const std::vector<unsigned int>& text, float size, float width, std::vector<Line>& lines) const {
  lines.clear();
  std::size_t begin = 0;
  while (begin <= text.size()) {
    float w = 0.0f;
    std::size_t end = begin, lastBreak = std::string::npos;
    float widthAtBreak = 0.0f;
    while (end < text.size() && text[end] != '\n') {
      const float a = Advance(text[end], size);
      // Noted before the overflow test, so a space that no longer fits can itself be the break.
      if (text[end] == ' ') {
        lastBreak = end;
        widthAtBreak = w;
      }
      // At least one character is taken however narrow the width; otherwise begin would never move
      // and the loop would not end.
      if (w + a > width && end > begin) break;
      w += a;
      ++end;
    }
    if (end < text.size() && text[end] != '\n' && lastBreak != std::string::npos && lastBreak > begin) {
      lines.push_back({begin, lastBreak, widthAtBreak});
      begin = lastBreak + 1;
      continue;
    }
    // Reached at a newline, at the end of the text or, where no space can serve as a break, in the
    // middle of a word.
    lines.push_back({begin, end, w});
    if (end >= text.size()) break;
    // A newline is stepped over, but a character that did not fit opens the next line. A newline
    // at the very end gives one more, empty line.
    begin = text[end] == '\n' ? end + 1 : end;
  }
}

void UiRenderer::DrawText(const std::string& text, const Rect& layout, const Color& color, float size, Align align,
                          float maxSize) {
  if (!font_ || text.empty() || color.a <= 0.0f || !HasArea(layout)) return;
  Decode(text, codepoints_);
  const float pad = std::min(layout.height, layout.width) * 0.06f;
  const float width = layout.width - 2.0f * pad;
  if (size <= 0.0f) {
    // The largest size, in steps, whose wrapped lines fit the rectangle.
    size = std::min(maxSize, layout.height * 0.62f);
    // For a 400 x 100 rectangle the pad is 6, the width 388 and the first try at most 62, then
    // 55.8 and so on. Once the size is 12 or less the search ends, and that size is used even if
    // the text does not fit.
    for (; size > 12.0f; size *= 0.9f) {
      // No word may be cut: the longest one must fit a line.
      float word = 0.0f, longest = 0.0f;
      for (unsigned int cp : codepoints_) {
        word = cp == ' ' || cp == '\n' ? 0.0f : word + Advance(cp, size);
        longest = std::max(longest, word);
      }
      if (longest > width) continue;
      Wrap(codepoints_, size, width, lines_);
      if (static_cast<float>(lines_.size()) * size * font_->lineHeight <= layout.height) break;
    }
  }
  // Needed after the search too: lines_ may hold the wrap of a rejected size, or of another text
  // when the size was given.
  Wrap(codepoints_, size, width, lines_);
  // From baked pixels straight to window pixels, for glyph offsets and advances alike.
  const float k = size * viewport_.scale / font_->bakePixels;
  const float lineHeight = size * font_->lineHeight * viewport_.scale;
  const Rect box = viewport_.ToWindow(layout);
  // Centres the block of lines, then goes down by the ascent, as glyph offsets are measured from
  // the baseline.
  float baseline = box.y + (box.height - lineHeight * static_cast<float>(lines_.size())) * 0.5f +
                   size * font_->ascent * viewport_.scale;
  const float atlasW = static_cast<float>(font_->width);
  const float atlasH = static_cast<float>(font_->height + kWhiteRows);
  for (const Line& line : lines_) {
    float pen = align == Align::Center ? box.x + (box.width - line.width * viewport_.scale) * 0.5f
                                       : box.x + pad * viewport_.scale;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const stbtt_packedchar* g = font_->Glyph(codepoints_[i]);
      // Oversampled glyphs carry their own offsets in x/yoff; the atlas rows start below
      // the white ones.
      const float x0 = pen + g->xoff * k, y0 = baseline + g->yoff * k;
      const float x1 = pen + g->xoff2 * k, y1 = baseline + g->yoff2 * k;
      Quad(x0, y0, x1, y1, g->x0 / atlasW, (g->y0 + kWhiteRows) / atlasH, g->x1 / atlasW, (g->y1 + kWhiteRows) / atlasH,
           color);
      pen += g->xadvance * k;
    }
    baseline += lineHeight;
  }
}

void UiRenderer::End() {
  if (!ok_ || vertices_.empty()) return;
  glViewport(0, 0, viewport_.windowWidth, viewport_.windowHeight);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  // Bottom and top are swapped, so y grows downwards from the window's top left corner.
  const Mat4 projection = Mat4::Ortho(0.0f, static_cast<float>(viewport_.windowWidth),
                                      static_cast<float>(viewport_.windowHeight), 0.0f);
  glUniformMatrix4fv(projectionAt_, 1, GL_FALSE, projection.m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 8));
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  // Emptied so that a second End without a Begin draws nothing.
  vertices_.clear();
}

// Makes a label from an object's name: one known suffix goes, a capital that does not follow
// another starts a word, and underscores become spaces. SoundFXToggle gives "Sound FX", as the X
// follows a capital.
std::string UiRenderer::CaptionFromName(const std::string& name) {
  std::string base = name;
  for (const char* suffix : {"Button", "Toggle", "Slider"}) {
    const std::string s(suffix);
    // A name that is nothing but the suffix, such as Button, is kept, or the caption would be
    // empty.
    if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0) {
      base.erase(base.size() - s.size());
      break;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    // isupper is undefined for negative values, which a plain char may hold for bytes above 127.
    const auto c = static_cast<unsigned char>(base[i]);
    const bool wordStart = i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(base[i - 1]));
    if (wordStart) out += ' ';
    out += base[i] == '_' ? ' ' : base[i];
  }
  return out;
}

std::string UiRenderer::CaptionOf(const GameObject& object) const {
  if (caption) {
    std::string text = caption(object);
    // An empty answer from the callback falls through to the name.
    if (!text.empty()) return text;
  }
  return CaptionFromName(object.name());
}

void UiRenderer::DrawCanvases(World& world, const GameObject* pressed) {
  for (const Transform* root : world.roots()) Visit(*root->gameObject(), false, pressed);
}

// Draws an object, then its children. underCanvas is passed by value, so a canvas counts for its
// own subtree and not for its siblings.
void UiRenderer::Visit(const GameObject& object, bool underCanvas, const GameObject* pressed) {
  if (!object.activeInHierarchy() || object.beingDestroyed()) return;
  const Image* image = nullptr;
  bool control = false;
  for (const auto& c : object.components()) {
    const Component* component = c.get();
    if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
      // A disabled canvas hides its whole subtree, since the children are not visited either.
      if (!canvas->enabled()) return;
      underCanvas = true;
    } else if (const auto* i = dynamic_cast<const Image*>(component)) {
      // The first enabled image stands for the object; further ones are not drawn.
      if (!image && i->enabled()) image = i;
    } else if (const auto* b = dynamic_cast<const Behaviour*>(component)) {
      if ((dynamic_cast<const Button*>(b) || dynamic_cast<const Toggle*>(b) || dynamic_cast<const Slider*>(b)) &&
          b->enabled()) {
        control = true;
      }
    }
  }
  if (underCanvas) {
    if (image && HasArea(image->screenRect)) {
      const Rect& r = image->screenRect;
      if (control) {
        DrawControl(object, r, pressed == &object);
      } else if (Untinted(image->color) && r.width >= viewport_.layoutWidth - 1.0f &&
                 r.height >= viewport_.layoutHeight - 1.0f) {
        // A white image over the whole layout takes the backdrop colour, with the image's alpha
        // scaling it. The slack of 1 unit in the test allows for rounding.
        FillRect(r, Color(backdropColor.r, backdropColor.g, backdropColor.b, backdropColor.a * image->color.a));
      } else if (image->fillAmount() < 1.0f) {
        // A bar that fills from the left: at 0.25 an image 200 wide shows 50 in its own colour and
        // the rest as track.
        FillRect(r, trackColor);
        FillRect({r.x, r.y, r.width * image->fillAmount(), r.height}, image->color);
      } else {
        FillRect(r, image->color);
      }
    }
    for (const auto& c : object.components()) {
      const auto* text = dynamic_cast<const Text*>(c.get());
      if (text && text->enabled() && HasArea(text->screenRect)) DrawText(text->text, text->screenRect, text->color);
    }
  }
  for (const Transform* child : object.transform()->children()) Visit(*child->gameObject(), underCanvas, pressed);
}

// The object must have an Image, which is dereferenced at once; Visit calls this only after
// finding one. With several controls on one object, a button goes before a toggle and a toggle
// before a slider.
void UiRenderer::DrawControl(const GameObject& object, const Rect& r, bool pressed) {
  const Image& image = *object.GetComponent<Image>();
  // A colour of the control's own parts (a checkmark, a handle) that the game tinted.
  auto partColor = [&object, this]() {
    for (const Image* part : object.GetComponentsInChildren<Image>(true)) {
      // The control's own image is left out, since its tint colours the plate and not the mark or
      // handle.
      if (part != object.GetComponent<Image>() && !Untinted(part->color)) return part->color;
    }
    return buttonColor;
  };
  const float inset = std::min(r.width, r.height) * 0.08f;
  const Color dark(0.1f, 0.1f, 0.14f, 1.0f);
  if (const Button* button = object.GetComponent<Button>(); button && button->enabled()) {
    // A tint from the game wins over the three button colours; a press then shows by darkening the
    // tint to 70 percent.
    Color plate = Untinted(image.color) ? (!button->interactable ? buttonDisabledColor
                                            : pressed              ? buttonPressedColor
                                                                   : buttonColor)
                                        : image.color;
    if (pressed && !Untinted(image.color)) plate = plate * Color(0.7f, 0.7f, 0.7f, 1.0f);
    FillRect(r, plate);
    const Text* own = object.GetComponentInChildren<Text>();
    // Visit draws a button's own text itself, so a caption here would be a second one on top.
    if (!own || own->text.empty()) {
      DrawText(CaptionOf(object), {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset}, captionColor);
    }
  } else if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) {
    FillRect(r, Untinted(image.color) ? rowColor : image.color);
    const float box = r.height * 0.5f;
    // In a row 80 high the box is 40 wide, 20 from the right edge and 20 from the top; the caption
    // gets the space to its left.
    const Rect check{r.x + r.width - box - r.height * 0.25f, r.y + (r.height - box) * 0.5f, box, box};
    DrawText(CaptionOf(object), {r.x, r.y, check.x - r.x, r.height}, dark, 0.0f, Align::Left);
    FrameRect(check, dark, std::max(3.0f, box * 0.08f));
    if (toggle->isOn()) {
      const float gap = box * 0.2f;
      FillRect({check.x + gap, check.y + gap, box - 2 * gap, box - 2 * gap}, partColor());
    }
  } else if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
    FillRect(r, Untinted(image.color) ? rowColor : image.color);
    // The caption takes the lower half, clear of the track, which lies between 0.2 and 0.32 of the
    // height.
    DrawText(CaptionOf(object), {r.x, r.y + r.height * 0.5f, r.width, r.height * 0.5f}, dark, 0.0f, Align::Left);
    const float range = slider->maxValue - slider->minValue;
    // Equal limits would divide by zero, so the slider then sits at its start. From -10 to 10, a
    // value of 5 gives 15 / 20 = 0.75.
    const float t = range != 0.0f ? std::clamp((slider->value() - slider->minValue) / range, 0.0f, 1.0f) : 0.0f;
    const Rect track{r.x + inset, r.y + r.height * 0.2f, r.width - 2 * inset, r.height * 0.12f};
    FillRect(track, trackColor);
    const Color handle = partColor();
    FillRect({track.x, track.y, track.width * t, track.height}, handle);
    const float knob = r.height * 0.32f;
    // Centred on the end of the filled part, so at either limit half of the knob reaches past the
    // track.
    FillRect({track.x + track.width * t - knob * 0.5f, track.y + track.height * 0.5f - knob * 0.5f, knob, knob}, handle);
  } else {
    FillRect(r, image.color);
  }
}

}  // namespace engine::gl
