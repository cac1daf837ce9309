/*
 * Computes what the scheme settings show: a hue's name, and the wheel as a list of strokes for the
 * caller to draw in order. The ring comes first and the spokes after it, so that the spokes lie on
 * top.
 */
#include "app/core/SchemeSettings.h"

#include <cmath>

#include "foundation/Random.h"

namespace {

const char* const kHueNames[17] = {"Red",  "Orange",    "Yellow", "Yellow-Green", "Green",       "Green",
                                   "Cyan-Green", "Cyan", "Cyan",   "Cyan-Blue",    "Blue",        "Blue",
                                   "Blue-Purple", "Purple-Blue", "Purple", "Purple-Red", "Red"};

// Screen y grows downwards, so callers pass negative angles to turn anticlockwise.
POINT OnCircle(int cx, int cy, int radius, double angle) {
  return POINT{static_cast<int>(cx + radius * std::cos(angle)), static_cast<int>(cy + radius * std::sin(angle))};
}

}  // namespace

const char* HsvHueName(double hue) {
  // The hue slider stops short of 360; anything outside the table (a hue
  // typed out of range, not a number) takes the nearer end.
  const double index = std::trunc(17.0 * hue / 360.0);
  // Written as a negated test so that a NaN, which fails every comparison, also ends here. Hue 120
  // gives 5.67, cut to 5, "Green"; hue 360 gives 17 and takes the last name.
  if (!(index >= 0.0)) return kHueNames[0];
  if (index > 16.0) return kHueNames[16];
  return kHueNames[static_cast<int>(index)];
}

std::vector<WheelStroke> ComplColorWheel(const RECT& rect, unsigned numBaseCols, double baseHue, double sat,
                                         double val) {
  const int height = rect.bottom - rect.top;
  // A height of 200 gives radii of 98, 80 and 40.
  const int outer = static_cast<int>(0.49 * height);
  const int ring = static_cast<int>(0.4 * height);
  const int inner = ring / 2;
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  std::vector<WheelStroke> strokes;
  strokes.reserve(360 + numBaseCols);
  for (int i = 0; i < 360; ++i) {
    const double angle = -(i * g_TwoPi) / 360;
    CColor colour;
    colour.SetFromHsv(i, sat, val);
    strokes.push_back({OnCircle(cx, cy, inner, angle), OnCircle(cx, cy, ring, angle), colour, 3});
  }
  const double step = numBaseCols > 0 ? 360.0 / numBaseCols : 0.0;
  for (unsigned j = 0; j < numBaseCols; ++j) {
    double hue = baseHue + j * step;
    // One turn either way is enough for a base hue within 0 to 360, since the steps add less than
    // a full turn. Base 300 with three colours gives 300, 60 and 180.
    if (hue >= 360) hue -= 360;
    if (hue < 0) hue += 360;
    const double angle = -(g_TwoPi * hue) / 360;
    CColor colour;
    colour.SetFromHsv(hue, sat, val);
    strokes.push_back({OnCircle(cx, cy, inner, angle), OnCircle(cx, cy, outer, angle), colour, j == 0 ? 6 : 3});
  }
  return strokes;
}
