/*
 * Blends colours and converts between RGB and HSV, with hue as a fraction of a full turn rather
 * than in degrees. Both conversions divide the hue circle into six sectors, starting at red.
 */
#include "platform/math/Color.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

Color Color::Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }

Color Color::HSVToRGB(float h, float s, float v) {
  // Keeps the fractional part, so -0.25 becomes 0.75.
  h -= std::floor(h);
  // A hue just below 0 wraps to exactly 1.0f, which is hue 0 again; NaN lands there too.
  if (!(h < 1.0f)) h = 0.0f;
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  const float sector = h * 6.0f;
  const float base = std::floor(sector);
  const float f = sector - base;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // For h = 0.25, s = 1, v = 1 the sector is 1.5, so f and q are 0.5, p is 0, and case 1 gives
  // (0.5, 1, 0).
  switch (static_cast<int>(base)) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
  const float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue; leaving here also avoids dividing by zero below.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (max == c.r)
    sector = (c.g - c.b) / delta;
  else if (max == c.g)
    sector = 2.0f + (c.b - c.r) / delta;
  else
    sector = 4.0f + (c.r - c.g) / delta;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, which wraps to about
  // 0.917.
  h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

}  // namespace engine
