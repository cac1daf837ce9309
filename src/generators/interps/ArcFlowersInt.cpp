#include "generators/interps/ArcFlowersInt.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/DrawingNotices.h"
#include "model/GenUtils.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/Gradient.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsArcFlowersInt::CAsArcFlowersInt() {
  m_NamedCols.AddPartNames({"LeafOutline", "LeafCol1", "LeafCol2", "PetalOutline", "PetalCol1", "PetalCol2",
                            "FlowerCenCol1", "FlowerCenCol2", "BranchOutline", "BranchCol1", "BranchCol2"});
  g_ShapeCatalog.GetShapeNameInCategory(m_szLeafShape, 0, kLeafCategory);
  g_ShapeCatalog.GetShapeNameInCategory(m_szPetalShape, 0, kPetalCategory);
}

void CAsArcFlowersInt::Randomize() {
  NextRandom();
  m_iNumPetals = static_cast<unsigned>(GenRandInt(3, 7));
  m_iLeafDensity = static_cast<unsigned>(GenRandInt(0, 100));
  m_iFlowerDensity = static_cast<unsigned>(GenRandInt(0, 100));
  // Segments from the shortest to the middle of the range only.
  m_ArcLength = GenRandDouble(kArcLengthRange.min, kArcLengthRange.Mid());
  const int r = GenRandInt(1, 3);
  m_eBranchType = r == 2 ? kEllipseBranches : r == 3 ? kCurveBranches : kArcBranches;
  m_ArcBulge = GenRandDouble(0, 1);
  m_Curviness = GenRandDouble(0, 1);
  m_ArcWidth = GenRandDouble(0, 0.85);
  // The outer radius is never below the inner one.
  m_FlowerInnerRadius = GenRandDouble(0, 0.025);
  m_FlowerOuterRadius = GenRandDouble(m_FlowerInnerRadius, 0.05);
  m_LeafLength = GenRandDouble(0.025, 0.1);
  m_OutlineWidth = GenRandDouble(0, 0.005);
  g_ShapeCatalog.GetRandomShapeNameInCategory(m_szLeafShape, kLeafCategory);
  g_ShapeCatalog.GetRandomShapeNameInCategory(m_szPetalShape, kPetalCategory);
}

void CAsArcFlowersInt::SetBranchType(int type) {
  if (type < kArcBranches || type > kCurveBranches) {
    g_Logger.Log(0, "CAsArcFlowersInt, SetBranchType(%d) error", type);
    return;
  }
  m_eBranchType = type;
}

void CAsArcFlowersInt::SetLeafShape(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    g_Logger.Log(0, "CAsArcFlowersInt, SetLeafShape with empty string");
    return;
  }
  m_szLeafShape.assign(name, std::min(std::strlen(name), kMaxShapeName));
}

void CAsArcFlowersInt::SetPetalShape(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    g_Logger.Log(0, "CAsArcFlowersInt, SetPetalShape with empty string");
    return;
  }
  m_szPetalShape.assign(name, std::min(std::strlen(name), kMaxShapeName));
}

namespace {

using Gen = CAsArcFlowersInt;

// trunc(value), at least 1 and kept to what a loop may run.
unsigned SegmentCount(double value) { return BoundedCount(value, 1, 1, Gen::kMaxSegments); }

// The radial brush of every branch segment of one primitive: rim colour 10,
// centre colour 11 and outline colour 9, fetched in that order, outlined.
CGradientDisk MakeBranchBrush(const CTolvanePalette& palette, double width) {
  CGradientDisk brush;
  brush.m_iStyle = 1;
  brush.m_Color1 = palette.GetIndexedColor(Gen::kBranchCol1);
  brush.m_Color2 = palette.GetIndexedColor(Gen::kBranchCol2);
  brush.m_OutlineColor = palette.GetIndexedColor(Gen::kBranchOutline);
  brush.m_OutlineWidth = width;
  return brush;
}

// One leaf of a branch segment: half graded from leaf colour 2 to 1, half
// solid in one of them, always outlined.
template <class Args>
void DrawLeaf(const Args& a, CRxsData& record, CGradientRect& graded) {
  if (g_bAbort) return;
  const int r = GenRandIntAlt(0, 100);
  CSolidBrush solid;
  if (r < 50) {
    graded.m_OutlineColor = a.palette.GetIndexedColor(Gen::kLeafOutline);
    graded.m_Color1 = a.palette.GetIndexedColor(Gen::kLeafCol2);
    graded.m_Color2 = a.palette.GetIndexedColor(Gen::kLeafCol1);
  } else {
    solid.m_iStyle = 1;
    solid.m_OutlineColor = a.palette.GetIndexedColor(Gen::kLeafOutline);
    const bool first = GenCoinFlip();
    solid.m_Color1 = a.palette.GetIndexedColor(first ? Gen::kLeafCol1 : Gen::kLeafCol2);
    record.m_pBrush = &solid;
  }
  DrawRxsData(a.dest, record, a.matrix, 0);
  record.m_pBrush = &graded;
}

// One flower: petals round the position, then a graded centre.
template <class Args>
void DrawFlower(const Args& a, const CVec& position) {
  const Gen& g = a.gen;
  const double start = GenRandDouble(-g_Pi, g_Pi);
  const CShape* petal = FindCatalogShape(Gen::kPetalCategory, g.GetPetalShape());
  if (petal == nullptr) {
    // The picture is kept: only its flowers (centres too) are left out.
    NoteOncePerDrawing(
        StrPrintf("Could not find petal shape %s. The picture is drawn without its flowers.", g.GetPetalShape()));
    return;
  }
  CGradientDisk brush;
  brush.m_iStyle = 0;
  brush.m_Color1 = a.palette.GetIndexedColor(Gen::kPetalCol2);
  brush.m_Color2 = a.palette.GetIndexedColor(Gen::kPetalCol1);
  brush.m_OutlineColor = a.palette.GetIndexedColor(Gen::kPetalOutline);
  const double s = 2 * g.GetFlowerOuterRadius();
  if (s > 0) {
    const unsigned petals = g.GetNumPetals();
    const CVec origin(-0.5, 0, 0);
    const CVec scale(s, s, 0);
    auto drawPetals = [&] {
      for (unsigned j = 0; j < petals && !g_bAbort; ++j) {
        const double angle = j * g_TwoPi / petals + start;
        DSSAT(a.dest, petal, origin, scale, angle, position, &brush, a.matrix);
      }
    };
    drawPetals();
    // The second pass outlines every petal.
    if (g.GetOutlineWidth() > 0) {
      brush.m_iStyle = 1;
      brush.m_OutlineWidth = g.GetOutlineWidth();
      drawPetals();
    }
  }
  if (g.GetFlowerInnerRadius() > 0) {
    const CColor rim = a.palette.GetIndexedColor(Gen::kFlowerCenCol2);
    const CColor centre = a.palette.GetIndexedColor(Gen::kFlowerCenCol1);
    GO_GradientFillCircle(a.dest, position, g.GetFlowerInnerRadius(), centre, rim, a.matrix);
  }
}

// The outline of segment i from p0 to p1 by the branch type; null when the
// type draws nothing. A curve branch lengthens d, its gradient's reach.
std::unique_ptr<CShape> BranchOutline(const Gen& g, const CVec& p0, const CVec& p1, unsigned i, double& d) {
  const double outer = g.GetArcBulge();
  const double inner = (1 - g.GetArcWidth()) * g.GetArcBulge();
  switch (g.GetBranchType()) {
    case Gen::kArcBranches: {
      // Successive crescents bow to alternate sides.
      const bool odd = (i % 2) == 1;
      const CVec& from = odd ? p0 : p1;
      const CVec& to = odd ? p1 : p0;
      const CGArc a(from, to, outer);
      const CGArc b(from, to, inner);
      return std::make_unique<CShape>(CShape::CShapeFromArcs(a, b));
    }
    case Gen::kEllipseBranches: {
      double points[Gen::kEllipseBranchPoints][2];
      const CVec centre = (p0 + p1) / 2;
      const double angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
      MakeEllipsePoints(points, Gen::kEllipseBranchPoints, centre, p0.Dist2D(p1) / 2, g.GetArcWidth() * 0.05,
                        angle);
      return std::make_unique<CShape>(CShape::CShapeFromVex(points, Gen::kEllipseBranchPoints, nullptr));
    }
    case Gen::kCurveBranches: {
      CGPline arch;
      AddWavyArchToVertList(arch, Gen::kCurvePoints, g.GetArcBulge() * 0.25, g.GetCurviness());
      const double length = p0.Dist2D(p1);
      if (!(length > 0)) return nullptr;
      arch.ScalePoints(length);
      if ((i % 2) == 1) arch.FlipY();
      arch.RotatePoints(std::atan2(p1.y - p0.y, p1.x - p0.x));
      arch.TranslatePoints((p0 + p1) / 2);
      d *= 1.2;
      return MakeShapeAlongPolyline(arch, g.GetArcWidth() / 20 + 0.005);
    }
    default:
      return nullptr;
  }
}

// One branch segment: its leaves, then the segment itself over them.
template <class Args>
void DrawBranchSegment(const Args& a, const CVec& p0, const CVec& p1, unsigned i, double d, CGradientDisk& brush) {
  const Gen& g = a.gen;
  std::unique_ptr<CShape> outline = BranchOutline(g, p0, p1, i, d);
  if (!outline || !(outline->GetTotalLength() > 0)) return;

  if (g.GetLeafDensity() > 0) {
    const CShape* leaf = FindCatalogShape(Gen::kLeafCategory, g.GetLeafShape());
    if (leaf == nullptr) {
      // Named, as the petal is: a preset may name a leaf the catalogue left
      // out. The picture is kept without the segments that bear leaves.
      NoteOncePerDrawing(
          StrPrintf("Could not find Leaf shape %s. The picture is drawn without its branches.", g.GetLeafShape()));
      return;
    }
    const bool mirrored = GenCoinFlip();
    const double length = g.GetLeafLength();
    CGradientRect graded;
    graded.m_iStyle = 1;
    CRxsData record(leaf, p0);
    record.m_Origin = CVec(-0.5, 0, 0);
    record.m_Scale = CVec(length, mirrored ? -length : length, 0);
    record.m_ScaleVar = 0;
    record.m_Angle = 0;
    record.m_AngleVar = g_Pi;
    record.m_pBrush = &graded;
    for (unsigned k = 0; k < Gen::kLeafPlaces; ++k) {
      const int r = GenRandInt(0, 100);
      if (r >= static_cast<int>(g.GetLeafDensity())) continue;
      // Places at t of 1 and beyond all fall on the outline's first point.
      const double t = k / 20.0;
      GenRandInt(1, 3);  // drawn, and the place does not depend on it
      record.m_Position = outline->GetPointAtTee(t, "ArcFlowersDrawBranchSegment");
      DrawLeaf(a, record, graded);
    }
  }

  brush.SetBrushXformNoOrigin(CVec(2 * d, 2 * d, 0), 0, p0);
  brush.PaintWithMe(a.dest, *outline, g_IdentityMatrix, 0, a.matrix);
}

// A branch along a line or an outline, cut into segments of about the arc
// length, drawn one segment after the other until an abort; the number of
// segments. The labels name the segment ends in a message.
template <class Args>
unsigned DrawBranch(const Args& a, const char* startLabel, const char* endLabel) {
  const double length = a.prim.GetLength();
  const unsigned n = SegmentCount(length / a.gen.GetArcLength());
  const double d = length / n;
  CGradientDisk brush = MakeBranchBrush(a.palette, a.gen.GetOutlineWidth());
  for (unsigned i = 0; i < n; ++i) {
    const CVec p0 = a.prim.GetPointAtTee(static_cast<double>(i) / n, startLabel);
    const CVec p1 = a.prim.GetPointAtTee(static_cast<double>(i + 1) / n, endLabel);
    DrawBranchSegment(a, p0, p1, i, d, brush);
    if (g_bAbort) break;
  }
  return n;
}

}  // namespace

ZX_DRAW_CALLBACK(CAsArcFlowersIntLiner, CAsArcFlowersInt, CGLine, "Bad pointer in CAsArcFlowersIntLiner()") {
  const Gen& g = a.gen;
  const unsigned n = DrawBranch(a, "ArcIntFlowersLiner,pntStart", "ArcIntFlowersLiner,pntEnd");
  // Flowers sit at segment ends, never at the line's start.
  for (unsigned i = 0; i < n; ++i) {
    const int r = GenRandInt(1, 100);
    if (r <= static_cast<int>(g.GetFlowerDensity())) {
      DrawFlower(a, a.prim.GetPointAtTee(static_cast<double>(i + 1) / n, "ArcIntFlowersLiner,pntEnd2"));
    }
  }
}

ZX_DRAW_CALLBACK(CAsArcFlowersIntOutliner, CAsArcFlowersInt, CVertList, "Bad pointer in CAsArcFlowersIntOutliner()") {
  const Gen& g = a.gen;
  const unsigned n = DrawBranch(a, "ArcFlowersIntOutliner start", "ArcFlowersIntOutliner end");
  const unsigned places = 5 * n;
  for (unsigned j = 0; j < places; ++j) {
    const int r = GenRandInt(1, 100);
    if (r <= static_cast<int>(g.GetFlowerDensity())) {
      DrawFlower(a, a.prim.GetPointAtTee(static_cast<double>(j + 1) / places, "ArcIntFlowersLiner,pntFlowerCenter"));
    }
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAsArcFlowersIntEllipser, CAsArcFlowersInt, CGEllipse, "Bad pointer in CAsArcFlowersIntEllipser()") {
  const Gen& g = a.gen;
  // The outline only counts the segments; each is as long as a segment
  // should be, not as its chord.
  const CShape outline = CShape::CShapeFromEllipse(a.prim, Gen::kEllipseOutlinePoints);
  const unsigned n = GetNumSegmentsAlongVertList(outline, g.GetArcLength());
  CGradientDisk brush = MakeBranchBrush(a.palette, g.GetOutlineWidth());
  for (unsigned i = 0; i < n; ++i) {
    const CVec p0 = a.prim.GetPointAtTee(static_cast<double>(i) / n);
    const CVec p1 = a.prim.GetPointAtTee(static_cast<double>(i + 1) / n);
    DrawBranchSegment(a, p0, p1, i, g.GetArcLength(), brush);
  }
}

ZX_DRAW_CALLBACK(CAsArcFlowersIntPointer, CAsArcFlowersInt, CGPoint, "Bad pointer in CAsArcFlowersIntPointer()") {
  DrawFlower(a, a.prim.GetPos());
}

const DrawCallbacks CAsArcFlowersInt::kCallbacks{
    .outliner = CAsArcFlowersIntOutliner, .liner = CAsArcFlowersIntLiner, .pointer = CAsArcFlowersIntPointer,
    .ellipser = CAsArcFlowersIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsArcFlowersInt)
