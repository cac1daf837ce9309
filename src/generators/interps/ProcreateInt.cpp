#include "generators/interps/ProcreateInt.h"

#include <cmath>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsProcreateInt::CAsProcreateInt() {
  m_NamedCols.AddPartNames({"Line Outline", "Line Fill", "Shape Outline", "Shape Fill", "Circle Outline", "Circle Fill",
                            "Dot Outline", "Dot Fill"});
}

void CAsProcreateInt::Randomize() {
  NextRandom();
  m_iNumChildren = static_cast<unsigned>(GenRandInt(2, 8));
  m_OutlineWidth = GenRandDouble(0, 0.02);
  m_IntBigRectWidth = GenRandDouble(0.01, 1);
  m_DotCircRad = GenRandDouble(0.01, 0.05);
  m_ChildScale = GenRandDouble(0.2, 1);
  m_OutFill = GetRandomVisibleOutFill();
}

// A line: n columns of n dashes in the line's frame, centred across it, each
// drawn as a thick rectangle. A count below 2 has no rows to spread the
// dashes over: nothing is drawn and the line is reported.
ZX_DRAW_CALLBACK(CAsProcreateIntLiner, CAsProcreateInt, CGLine, "Bad pointer in CAsProcreateIntLiner()") {
  const unsigned n = a.gen.GetNumChildren();
  std::vector<CGLine> children;
  // The dash width: the row pitch times the child scale.
  double d = 0;
  if (n >= 2) {
    const double s = a.gen.GetChildScale();
    const double length = a.prim.GetLength();
    const double height = length * a.gen.GetIntBigRectWidth();
    const double c = length / n;
    const double r = height / n;
    d = r * s;
    const double m = (1 - s) * c / 2;
    const double span = (n - 1) * r;
    CMatrix frame;
    frame.SetScaleRotateTranslate(g_UnitXYVec, a.prim.GetAngle(), a.prim.GetStart());
    children.reserve(static_cast<std::size_t>(n) * n);
    for (unsigned i = 0; i < n; ++i) {
      for (unsigned j = 0; j < n; ++j) {
        const double y = static_cast<double>(j) / (n - 1) * span - span / 2;
        const CVec start = frame.Transformed2D(CVec(i * c + m, y, 0));
        const CVec end = frame.Transformed2D(CVec((i + 1) * c - m, y, 0));
        children.emplace_back(start, end);
      }
      if (g_bAbort) break;
    }
  }
  if (children.empty()) {
    g_Logger.Log(1, "ProcreateIntLiner: Could not create sub children for vector\n(iNumChildren=%d)\n",
                 static_cast<int>(n));
    return;
  }
  if (g_bAbort) return;
  CShape dash;
  for (const CGLine& child : children) {
    child.MakeThickLineShape(dash, d);
    DOFS(a.dest, dash, a.gen.GetOutFill(), a.gen.GetOutlineWidth(), a.palette, CAsProcreateInt::kLineOutline,
         CAsProcreateInt::kLineFill, a.matrix);
  }
}

// A closed shape: n copies of itself scaled by the child scale over n about
// the layout origin and moved onto its outline at even steps of its length.
// The outline width shrinks with the copy.
ZX_DRAW_CALLBACK(CAsProcreateIntFiller, CAsProcreateInt, CVertList, "Bad pointer in CAsProcreateIntFiller()") {
  const unsigned n = a.gen.GetNumChildren();
  if (n < 2) return;
  CVec size;
  a.prim.GetSizeIntoVec(size);
  const double area = size.x * size.y;
  // A flat shape has no area to share: its copies take the child scale over
  // n all the same.
  const double k =
      area > 0 && std::isfinite(area) ? a.gen.GetChildScale() * ((area / n) / area) : a.gen.GetChildScale() / n;
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / n, nullptr);
    CMatrix local;
    local.SetScaleRotateTranslate(CVec(k, k, 0), 0, p);
    DOFS(a.dest, a.prim, local, a.gen.GetOutFill(), a.gen.GetOutlineWidth() * k, a.palette,
         CAsProcreateInt::kShapeOutline, CAsProcreateInt::kShapeFill, a.matrix);
    if (g_bAbort) return;
  }
}

// An ellipse: n ellipses of the parent's proportions, each holding 1/n of
// its area (times the child scale), centred on its outline.
ZX_DRAW_CALLBACK(CAsProcreateIntEllipser, CAsProcreateInt, CGEllipse, "Bad pointer in CAsProcreateIntEllipser()") {
  const unsigned n = a.gen.GetNumChildren();
  if (n < 2) return;
  const CVec& e = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  const double cx = a.gen.GetChildScale() * std::sqrt((rx * (rx * g_Pi)) / n / g_Pi);
  const double cy = cx * ry / rx;
  for (unsigned i = 0; i < n; ++i) {
    const double angle = i * g_TwoPi / n;
    const CVec centre(e.x + std::cos(angle) * rx, e.y + std::sin(angle) * ry, 0);
    DOFC(a.dest, centre, cx, cy, a.gen.GetOutFill(), a.gen.GetOutlineWidth(), a.palette,
         CAsProcreateInt::kCircleOutline, CAsProcreateInt::kCircleFill, a.matrix);
    if (g_bAbort) return;
  }
}

// A point: a ring of n dots of radius R; neighbours touch at child scale 1.
ZX_DRAW_CALLBACK(CAsProcreateIntPointer, CAsProcreateInt, CGPoint, "Bad pointer in CAsProcreateIntPointer()") {
  const unsigned n = a.gen.GetNumChildren();
  if (n < 2) return;
  const CVec& p = a.prim.GetPos();
  const double ringRadius = a.gen.GetDotCircRad();
  const double q = a.gen.GetChildScale() * (ringRadius * g_Pi / n);
  for (unsigned i = 0; i < n; ++i) {
    const double angle = i * g_TwoPi / n;
    const CVec centre(p.x + std::cos(angle) * ringRadius, p.y + std::sin(angle) * ringRadius, 0);
    DOFC(a.dest, centre, q, q, a.gen.GetOutFill(), a.gen.GetOutlineWidth(), a.palette, CAsProcreateInt::kDotOutline,
         CAsProcreateInt::kDotFill, a.matrix);
    if (g_bAbort) return;
  }
}

const DrawCallbacks CAsProcreateInt::kCallbacks{.filler = CAsProcreateIntFiller, .liner = CAsProcreateIntLiner,
                                                .pointer = CAsProcreateIntPointer, .ellipser = CAsProcreateIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsProcreateInt)
