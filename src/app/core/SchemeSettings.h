// What the colour-scheme settings dialogs compute without widgets: the name
// of a hue, and the colour wheel of the complementary scheme (a ring of every
// hue with a spoke for each base colour).
#pragma once

#include <vector>

#include "foundation/BasicTypes.h"
#include "render/Color.h"

// The name shown beside the hue slider: one of 17 names by trunc(17 * hue / 360).
const char* HsvHueName(double hue);

// A straight stroke of the wheel: a solid pen of that width and colour.
struct WheelStroke {
  POINT from;
  POINT to;
  CColor color;
  int width;
};

// The wheel drawn into the rectangle: 360 ring strokes (hue i at angle -i
// degrees, so hue 0 lies right of the centre and hue 90 above it) from the
// inner radius to the ring's, then one spoke per base colour from the inner
// radius to the outer one, 6 pixels wide for the base hue and 3 for the
// others. Radii from the rectangle's height: outer 0.49, ring 0.4, inner half
// the ring's.
std::vector<WheelStroke> ComplColorWheel(const RECT& rect, unsigned numBaseCols, double baseHue, double sat,
                                         double val);
