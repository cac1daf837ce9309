// What several render tests draw with: pure colours, a colour from its
// channels, an axis-aligned box and the unit square about the origin.
#pragma once

#include "render/Color.h"
#include "render/Shape.h"

inline const CColor kRed = CColor::CColorRGB(255, 0, 0);
inline const CColor kBlue = CColor::CColorRGB(0, 0, 255);

inline CColor Rgb(int r, int g, int b) { return CColor::CColorRGB(r, g, b); }

inline CShape Box(double x0, double y0, double x1, double y1) {
  const double xy[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return CShape::CShapeFromVex(xy, 4, nullptr);
}

inline const double kSquare[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
