#include "render/Gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/Brushes.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutputDetail.h"
#include "render/PsOp.h"
#include "render/VertList.h"

using namespace go_detail;

namespace {

constexpr int kMaxGradientCoord = 32000;

GradientVertex Vertex(const POINT& p, const CColor& c) {
  GradientVertex v;
  v.x = p.x;
  v.y = p.y;
  v.red = static_cast<std::uint16_t>(c.GetRed() << 8);
  v.green = static_cast<std::uint16_t>(c.GetGreen() << 8);
  v.blue = static_cast<std::uint16_t>(c.GetBlue() << 8);
  v.alpha = 0;
  return v;
}

// Whether a gradient fill of points placed through m from the box [x0, x1] x
// [y0, y1] would draw nothing on the destination's device context although
// each point can be placed. The fill's reach for the device (one drawing
// call) is then spent as the fill would, and nothing else need be done.
bool GradientLeavesUntouched(CGrafDest* dest, const CMatrix& m, double x0, double y0, double x1, double y1) {
  DeviceContext* dc = dest != nullptr ? dest->GetBitmapDC() : nullptr;
  DeviceBounds box;
  constexpr double kMax = kMaxDeviceCoord;
  if (dc == nullptr || !DeviceBoundsOf(m, x0, y0, x1, y1, box) || box.left < -kMax || box.right > kMax ||
      box.top < -kMax || box.bottom > kMax ||
      !dc->LeavesUntouched(DeviceCall::Gradient, box, DcPen{PenStyle::Null, 0, 0})) {
    return false;
  }
  DcOf(dest);
  return true;
}

// A fan of 20 triangles from the centre to 20 points on the ellipse.
void DcRadialFan(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& centreColour,
                 const CColor& rimColour, const CMatrix& device) {
  if (DcOf(dest) == nullptr) return;
  constexpr unsigned kRim = 20;
  struct Turn {
    double cos;
    double sin;
  };
  // The rim's directions, the same for every fan: worked out once, by the
  // library at run time as every fan once did (the count is read where the
  // compiler cannot fold the cosines itself).
  static const std::array<Turn, kRim> turns = [] {
    volatile unsigned count = kRim;
    std::array<Turn, kRim> t;
    for (unsigned i = 0; i < kRim; ++i) {
      const double theta = i * g_TwoPi / count;
      t[i] = Turn{std::cos(theta), std::sin(theta)};
    }
    return t;
  }();
  if (GradientLeavesUntouched(dest, device, centre.x - std::fabs(rx), centre.y - std::fabs(ry),
                              centre.x + std::fabs(rx), centre.y + std::fabs(ry))) {
    return;
  }
  CVec rim[kRim];
  for (unsigned i = 0; i < kRim; ++i) {
    rim[i] = CVec(centre.x + rx * turns[i].cos, centre.y + ry * turns[i].sin, 0);
  }
  POINT placed[kRim];
  POINT c;
  if (!ToDevice(device, rim, kRim, placed) || !ToDevice(device, centre, c)) return;
  GradientVertex vertices[kRim + 1];
  GradientTriangle triangles[kRim];
  for (unsigned i = 0; i < kRim; ++i) {
    vertices[i] = Vertex(placed[i], rimColour);
    triangles[i] = GradientTriangle{kRim, i, i + 1 < kRim ? i + 1 : 0};
  }
  vertices[kRim] = Vertex(c, centreColour);
  WindowsGradientFill(dest, vertices, kRim + 1, triangles, static_cast<int>(kRim));
}

// Whether the brush's x and y axes differ in length, so that its disk is an
// ellipse in world space. A brush whose shorter axis would not survive being
// written with six decimals counts as even: its disk is drawn as a circle
// rather than under a matrix that PostScript could not invert.
bool IsUnevenlyScaled(const CMatrix& m) {
  const double sx = std::hypot(m.getval(0, 0), m.getval(1, 0));
  const double sy = std::hypot(m.getval(0, 1), m.getval(1, 1));
  if (!std::isfinite(sx) || !std::isfinite(sy) || std::min(sx, sy) < 1e-4) return false;
  return std::fabs(sx - sy) > 1e-9 * std::max(sx, sy);
}

// Whether PostScript can invert the 2x2 part of m as the writer writes it
// (six decimals). A shading painted in a space that cannot be inverted is an
// error that ends the whole file; such a space is squashed flat, and the
// bitmap paints nothing there either.
bool PsCanInvert(const CMatrix& m) {
  auto written = [](double v) { return std::round(v * 1e6) / 1e6; };
  const double ad = written(m.getval(0, 0)) * written(m.getval(1, 1));
  const double bc = written(m.getval(0, 1)) * written(m.getval(1, 0));
  const double det = ad - bc;
  if (!std::isfinite(det)) return false;
  return std::fabs(det) > 1e-6 * (std::fabs(ad) + std::fabs(bc));
}

}  // namespace

void WindowsGradientFill(CGrafDest* dest, const GradientVertex* vertices, unsigned n,
                         const GradientTriangle* triangles, int t) {
  if (n <= 2) {
    g_Logger.Log(2, "WARNING %d vertex gradient fill (%d mesh)\n", static_cast<int>(n), t);
    return;
  }
  DeviceContext* dc = DcOf(dest);
  if (dc == nullptr || vertices == nullptr || triangles == nullptr || t < 0) return;
  int maxX = -64000;
  int maxY = -64000;
  int minX = 64000;
  int minY = 64000;
  for (unsigned i = 0; i < n; ++i) {
    const GradientVertex& v = vertices[i];
    if (v.x < -kMaxGradientCoord || v.x > kMaxGradientCoord || v.y < -kMaxGradientCoord ||
        v.y > kMaxGradientCoord) {
      return;
    }
    if (v.x > maxX) maxX = v.x;
    if (v.x < minX) minX = v.x;
    if (v.y > maxY) maxY = v.y;
    if (v.y < minY) minY = v.y;
  }
  if (maxX - minX < 5 || maxY - minY < 5) return;
  if (!dc->GradientFill(vertices, n, triangles, static_cast<size_t>(t))) {
    g_Logger.Log(2, "ERROR GradientFill failed in WindowsGradientFill, %d vertices %d meshes.\n",
                 static_cast<int>(n), t);
  }
}

void GO_GradientFillCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& centreColour,
                           const CColor& rimColour, const CMatrix& device) {
  DcRadialFan(dest, centre, radius, radius, centreColour, rimColour, device);
  CPsOp* ps = PsOf(dest);
  if (ps != nullptr) {
    ps->RadialShading(centre, radius, CColorToCOLORREF(centreColour), CColorToCOLORREF(rimColour));
  }
}

void GO_GradientFillEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& centreColour,
                            const CColor& rimColour, const CMatrix& device) {
  DcRadialFan(dest, centre, rx, ry, centreColour, rimColour, device);
  CPsOp* ps = PsOf(dest);
  if (ps != nullptr) {
    ps->SteppedRadialFill(centre, rx, ry, CColorToCOLORREF(centreColour), CColorToCOLORREF(rimColour));
  }
}

void GO_PaintGradientDisk(CGrafDest* dest, const CGradientDisk& brush, int eVBXType, const CMatrix& device) {
  if (DcOf(dest) != nullptr) {
    const CMatrix m = device * brush.m_BrushMatrix;
    constexpr unsigned kRim = 40;
    // The rim of the disk of radius 0.5 in brush space, the same for every disk.
    static const std::array<CVec, kRim> rim = [] {
      std::array<CVec, kRim> points;
      for (unsigned k = 0; k < kRim; ++k) {
        const double theta = k * g_TwoPi / kRim;
        points[k] = CVec(0.5 * std::cos(theta), 0.5 * std::sin(theta), 0);
      }
      return points;
    }();
    // The rim's points in order, each kept only where it differs from the
    // one before, then the centre; nothing when one cannot be placed. Rim
    // points half a turn apart lie at least 3 pixels apart on one axis when a
    // coefficient of m is 3 or more, so that some two differ and the fill
    // reaches the device: only then is an untouched disk left unplaced.
    const bool wide = std::max({std::fabs(m.getval(0, 0)), std::fabs(m.getval(1, 0)), std::fabs(m.getval(0, 1)),
                                std::fabs(m.getval(1, 1))}) >= 3.0;
    POINT placed[kRim];
    POINT c;
    if (wide && GradientLeavesUntouched(dest, m, -0.5, -0.5, 0.5, 0.5)) {
      // Drawn nowhere.
    } else if (ToDevice(m, rim.data(), kRim, placed) && ToDevice(m, CVec(0, 0, 0), c)) {
      GradientVertex vertices[kRim + 1];
      unsigned count = 0;
      for (unsigned k = 0; k < kRim; ++k) {
        const POINT& p = placed[k];
        if (count == 0 || placed[k - 1].x != p.x || placed[k - 1].y != p.y) {
          vertices[count++] = Vertex(p, brush.m_Color1);
        }
      }
      vertices[count] = Vertex(c, brush.m_Color2);
      GradientTriangle triangles[kRim];
      for (unsigned k = 0; k < count; ++k) triangles[k] = GradientTriangle{count, k, k + 1 < count ? k + 1 : 0};
      WindowsGradientFill(dest, vertices, count + 1, triangles, static_cast<int>(count));
    }
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  const COLORREF centreColour = CColorToCOLORREF(brush.m_Color2);
  const COLORREF rimColour = CColorToCOLORREF(brush.m_Color1);
  if (eVBXType == 1) {
    if (PsCanInvert(brush.m_BrushMatrix)) ps->UnitRadialShading(centreColour, rimColour);
  } else if (eVBXType == 0) {
    const CMatrix& b = brush.m_BrushMatrix;
    if (IsUnevenlyScaled(b) && PsCanInvert(b)) {
      // The bitmap paints the disk of brush space as an ellipse: the unit
      // shading drawn in brush space paints the same ellipse.
      ps->GSave();
      ps->Concat(b);
      ps->UnitRadialShading(centreColour, rimColour);
      ps->GRestore();
    } else {
      // The disk of radius 0.5 of brush space, as on the bitmap.
      const CMatrix w = b.WithoutRotation();
      const CVec centre = w.Transformed2D(CVec(0, 0, 0));
      ps->RadialShading(centre, 0.5 * w.getval(0, 0), centreColour, rimColour);
    }
  } else {
    g_Logger.Log(1, "Error in PS output of GO_PaintGradientDisk\neVBXType = %d", eVBXType);
  }
}

void GO_PaintGradientRect(CGrafDest* dest, const CGradientRect& brush, int eVBXType, const CMatrix& device) {
  const CVec corners[4] = {CVec(-1, -1, 0), CVec(-1, 1, 0), CVec(1, 1, 0), CVec(1, -1, 0)};
  const bool horizontal = brush.m_bHorizontal != 0;
  if (DcOf(dest) != nullptr) {
    const CMatrix m = device * brush.m_BrushMatrix;
    // Without the flag a ramp along brush y (colour 1 at y = -1); with it a
    // ramp along brush x (colour 2 at x = -1).
    const CColor colours[4] = {
        horizontal ? brush.m_Color2 : brush.m_Color1,
        brush.m_Color2,
        horizontal ? brush.m_Color1 : brush.m_Color2,
        brush.m_Color1,
    };
    GradientVertex vertices[4];
    bool ok = !GradientLeavesUntouched(dest, m, -1, -1, 1, 1);
    for (int i = 0; i < 4 && ok; ++i) {
      POINT p;
      ok = ToDevice(m, corners[i], p);
      if (ok) vertices[i] = Vertex(p, colours[i]);
    }
    const GradientTriangle triangles[2] = {{0, 1, 2}, {0, 2, 3}};
    if (ok) WindowsGradientFill(dest, vertices, 4, triangles, 2);
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  CVec p[4];
  if (eVBXType == 1) {
    if (!PsCanInvert(brush.m_BrushMatrix)) return;
    for (int i = 0; i < 4; ++i) p[i] = corners[i];
  } else if (eVBXType == 0) {
    for (int i = 0; i < 4; ++i) p[i] = brush.m_BrushMatrix.Transformed2D(corners[i]);
  } else {
    g_Logger.Log(1, "Error in PS output of GO_PaintGradientRect\neVBXType = %d", eVBXType);
    return;
  }
  if (horizontal) {
    // Along brush x, as on the bitmap.
    ps->AxialShading(p[0], p[3], CColorToCOLORREF(brush.m_Color2), CColorToCOLORREF(brush.m_Color1));
  } else {
    ps->AxialShading(p[0], p[1], CColorToCOLORREF(brush.m_Color1), CColorToCOLORREF(brush.m_Color2));
  }
}

void GO_FillShapeGradientRect(CGrafDest* dest, const CVertList& shape, const CColor& colour1, const CColor& colour2,
                              const CMatrix& device, int horizontal) {
  const CVec size = shape.GetSize();
  const CVec centre = shape.GetCenterOfExtents();
  CGradientRect brush;
  brush.m_Color1 = colour1;
  brush.m_Color2 = colour2;
  brush.m_iStyle = 0;
  brush.m_bHorizontal = horizontal;
  brush.SetBrushXform(g_ZeroVec, size, 0, centre);
  brush.PaintWithMe(dest, shape, g_IdentityMatrix, 0, device);
}

void GO_FillShapeGradientDisk(CGrafDest* dest, const CVertList& shape, const CColor& rimColour,
                              const CColor& centreColour, const CMatrix& device) {
  const CVec size = shape.GetSize();
  const CVec centre = shape.GetCenterOfExtents();
  CGradientDisk brush;
  brush.m_Color1 = rimColour;
  brush.m_Color2 = centreColour;
  brush.m_iStyle = 0;
  brush.SetBrushXform(g_ZeroVec, size, 0, centre);
  brush.PaintWithMe(dest, shape, g_IdentityMatrix, 0, device);
}
