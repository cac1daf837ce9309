#include "generators/interps/ZigZagInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAsZigZagInt::CAsZigZagInt() {
  m_NamedCols.AddPartNames({"Outline", "Body", "Center Line"});
  BuildTemplates();
}

void CAsZigZagInt::Randomize() {
  NextRandom();
  m_IntNumZigs = static_cast<unsigned>(GenRandInt(3, 10));
  m_IntMaxLength = GenRandDouble(0.05, 0.5);
  m_Peak = GenRandDouble(0.015, 0.5);
  m_Width = GenRandDouble(0.005, 0.5);
  m_OutlineWidth = GenRandDouble(0, 0.005);
  m_CenterLineWidth = GenRandDouble(0, 0.005);
  BuildTemplates();
}

void CAsZigZagInt::LoadFromPreset(std::FILE* file) {
  IntGenBase::LoadFromPreset(file);
  BuildTemplates();
}

void CAsZigZagInt::BuildTemplates() {
  // Signed, so that a count of 0 from a preset makes no inner points.
  const int n = static_cast<int>(m_IntNumZigs);
  m_CenterLineTemplate.Clear();
  m_CenterLineTemplate.AddPoint(-0.5, 0);
  for (int a = 1; a <= n - 1; ++a) {
    const double y = GenIsOdd(a) ? m_Peak : -m_Peak;
    m_CenterLineTemplate.AddPoint(static_cast<double>(a) / n - 0.5, y);
  }
  m_CenterLineTemplate.AddPoint(0.5, 0);

  const int c = static_cast<int>(m_CenterLineTemplate.GetNumPoints());
  m_BodyTemplate.Clear();
  for (int i = 0; i <= 2 * c - 3; ++i) {
    const int k = i < c ? i : (2 * c - 2) - i;
    const CVec& p = m_CenterLineTemplate.GetPointAtIndex(static_cast<unsigned>(k));
    double y = 0;
    if (i > 0 && i < c - 1) {
      y = p.y + m_Width / 2;
    } else if (i >= c) {
      y = p.y - m_Width / 2;
    }
    m_BodyTemplate.AddPoint(p.x, y);
  }
}

namespace {

// Paints one mapped zigzag: the band filled in the body colour (and
// outlined), then its centre line.
void ZigZagIntDraw(CGrafDest* dest, const CVertList& body, const CVertList& centre, CTolvanePalette& palette,
                   const CAsZigZagInt& gen, const CMatrix& matrix) {
  const CColor fill = palette.GetIndexedColor(CAsZigZagInt::kBodyCol);
  if (gen.GetOutlineWidth() > 0) {
    const CColor outline = palette.GetIndexedColor(CAsZigZagInt::kOutlineCol);
    GO_FillAndOutlineVertList(dest, body, g_IdentityMatrix, fill, outline, gen.GetOutlineWidth(), matrix);
  } else {
    GO_FillVertList(dest, body, g_IdentityMatrix, fill, matrix);
  }
  if (gen.GetCenterLineWidth() > 0) {
    const CColor line = palette.GetIndexedColor(CAsZigZagInt::kCenterLineCol);
    GO_Polyline(dest, centre, line, gen.GetCenterLineWidth(), matrix);
  }
}

// One line: a single zigzag when it is no longer than the maximum length
// (or may not be cut), else cut into the fewest equal pieces no longer than
// the maximum, each drawn as a line of its own. Pieces of a line whose count
// hit the cap are not cut again.
void DrawZigZagLine(const DrawArgs<CAsZigZagInt, CGLine>& a, bool mayCut) {
  const double length = a.prim.GetLength();
  if (!(length > 0)) return;
  const double maxLength = a.gen.GetIntMaxLength();
  // A maximum that is not a positive number (only a preset can give one)
  // leaves the line uncut.
  if (!mayCut || length <= maxLength || !(maxLength > 0) || !std::isfinite(maxLength)) {
    CShape body = CShape::CShapeCopy(a.gen.GetBodyTemplate());
    CGPline centre = CGPline::CGPlineFromVertList(a.gen.GetCenterLineTemplate());
    body.TransformToLineCoords(a.prim);
    centre.TransformToLineCoords(a.prim);
    ZigZagIntDraw(a.dest, body, centre, a.palette, a.gen, a.matrix);
    return;
  }
  int k = 2;
  while (length / k > maxLength && k < CAsZigZagInt::kMaxPiecesPerLine) {
    if (g_bAbort) return;
    ++k;
  }
  if (g_bAbort) return;
  const bool capped = length / k > maxLength;
  for (int j = 0; j < k; ++j) {
    const CVec start = a.prim.GetPointAtTee(static_cast<double>(j) / k, "DrawZigZag Start");
    const CVec end = a.prim.GetPointAtTee(static_cast<double>(j + 1) / k, "DrawZigZag End");
    DrawZigZagLine(a.With<CGLine>(CGLine(start, end)), !capped);
    if (g_bAbort) return;
  }
}

}  // namespace

ZX_DRAW_CALLBACK(ZigZagIntLiner, CAsZigZagInt, CGLine, "Bad pointer in ZigZagIntLiner()") { DrawZigZagLine(a, true); }

ZX_DRAW_CALLBACK(CAsZigZagIntOutliner, CAsZigZagInt, CVertList, "Bad pointer in CAsZigZagIntOutliner()") {
  if (g_bAbort) return;
  DrawOutlineEdges(a, [](const auto& edge) { DrawZigZagLine(edge, true); });
}

ZX_DRAW_CALLBACK(CAsZigZagIntPointer, CAsZigZagInt, CGPoint, "Bad pointer in CAsZigZagIntPointer()") {
  CVec start;
  CVec end;
  RandomSegmentAbout(a.prim.GetPos(), a.gen.GetIntMaxLength() / 5, start, end);
  DrawZigZagLine(a.With<CGLine>(CGLine::CGLineFromCoords(start.x, start.y, end.x, end.y)), true);
}

ZX_DRAW_CALLBACK(CAsZigZagIntCircler, CAsZigZagInt, CGEllipse, "Bad pointer in CAsZigZagIntCircler()") {
  const double phase = GenRandDouble(-g_Pi, g_Pi);
  int n = GenRandInt(3, 12);
  if (n == 4) n = 3;
  const CVec centre = a.prim.GetCentre();
  for (int i = 0; i < n; ++i) {
    const double theta = (static_cast<double>(i) / n) * g_TwoPi + phase;
    const CVec rim(centre.x + std::cos(theta) * a.prim.GetXRadius(), centre.y + std::sin(theta) * a.prim.GetYRadius(),
                   0);
    DrawZigZagLine(a.With<CGLine>(CGLine(centre, rim)), true);
  }
}

const DrawCallbacks CAsZigZagInt::kCallbacks{.outliner = CAsZigZagIntOutliner, .liner = ZigZagIntLiner,
                                             .pointer = CAsZigZagIntPointer, .ellipser = CAsZigZagIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsZigZagInt)
