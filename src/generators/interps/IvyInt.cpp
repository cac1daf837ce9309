/*
 * Grows leaves on lines, points and ellipses from random counts scaled by the leaf density. The
 * line callback builds a jagged branch, strokes it and sets groups of leaves along it; outlines
 * are passed to it edge by edge. Points and ellipses place their leaves themselves. Each of these
 * callbacks asks for one leaf shape, puts it in a LeafRecord and then moves or redraws that record
 * for leaf after leaf. Long loops watch the global abort flag so that a drawing can be stopped
 * midway.
 */
#include "generators/interps/IvyInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "model/DrawingNotices.h"
#include "model/ShapeCatalog.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsIvyInt::CAsIvyInt() { m_NamedCols.AddPartNames({"Branch", "Leaf Color 1", "Leaf Color 2", "Outline"}); }

void CAsIvyInt::Randomize() {
  // The first leaf size is drawn and overwritten.
  m_LeafSize = GenRandDouble(0.02, 0.12);
  // Both draws are needed: without the first, the later settings would take different values from
  // the same random sequence.
  m_LeafSize = GenRandDouble(0.02, 0.12);
  // The outline width takes the first quarter of its range only.
  m_LeafLineWidth = GenRandDouble(0, 0.005);
  m_LeafSizeVariation = GenRandDouble(0, 0.99);
  // Small leaves come denser.
  if (m_LeafSize >= 0.12 / 2) {
    // The limit is half the largest size, 0.06: a leaf of 0.08 gets a density from 30 to 85, one
    // of 0.04 a density from 60 to 95.
    m_IntLeafDensity = static_cast<unsigned>(GenRandInt(30, 85));
  } else {
    m_IntLeafDensity = static_cast<unsigned>(GenRandInt(60, 95));
  }
  m_BranchWidth = GenRandDouble(0, 0.005);
  const bool oneLeaf = GenCoinFlip();
  if (oneLeaf) {
    // A category without shapes gives null, and the name then stays empty, which GetLeafShape
    // reads as a random leaf.
    const CShape* shape = g_ShapeCatalog.GetRandomShapeInCategory(kLeafCategory);
    m_szIntLeafName = shape != nullptr ? GetShortShapeName(shape->GetName()) : "";
  } else {
    m_szIntLeafName.clear();
  }
}

// Checks the name against the category before keeping it, so a rejected name never replaces the
// old one; the old one is dropped as well, and random leaves are used.
void CAsIvyInt::SetLeafName(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    m_szIntLeafName.clear();
    return;
  }
  if (g_ShapeCatalog.IsShapeInCategory(name, kLeafCategory)) {
    m_szIntLeafName = name;
    return;
  }
  g_Logger.Log(0, "SetLeafName(%s) but that shape is not in theleaves category.", name);
  m_szIntLeafName.clear();
}

// With an empty name each call may return another shape, so a callback calls this once and keeps
// the result for its whole primitive. Callers must handle null.
const CShape* CAsIvyInt::GetLeafShape() const {
  if (m_szIntLeafName.empty()) {
    return g_ShapeCatalog.GetRandomShapeInCategory(kLeafCategory);
  }
  const CShape* shape = FindCatalogShape(kLeafCategory, m_szIntLeafName.c_str());
  if (shape == nullptr) {
    // The picture is kept: its branches are drawn, its leaves left out.
    NoteOncePerDrawing(StrPrintf("Could not find leaf shape: <%s>! The picture is drawn without its leaves.",
                                 m_szIntLeafName.c_str()));
  }
  return shape;
}

namespace {

// trunc(value), kept to what a loop may run; 0 for a value that is not above 0.
unsigned CappedCount(double value) { return BoundedCount(value, 0, 0, CAsIvyInt::kMaxCount); }

// The record from which every leaf of one primitive is drawn: the leaf
// shape, its stalk end (-0.5, 0) placed on the position, any direction, and a
// graded brush kept for the record's lifetime.
struct LeafRecord {
  // The drawing data points at the brush inside this same record. A copied record would still
  // point at the first one's brush, so build the record where it is used.
  LeafRecord(const CShape* shape, const CVec& position, const CVec& scale, double variation)
      : rxs(shape, position) {
    rxs.m_Origin = CVec(-0.5, 0, 0);
    rxs.m_Scale = scale;
    rxs.m_ScaleVar = variation;
    rxs.m_Angle = 0;
    rxs.m_AngleVar = g_Pi;
    brush.m_bHorizontal = 0;
    rxs.m_pBrush = &brush;
  }
  CGradientRect brush;
  CRxsData rxs;
};

// One leaf: four in five graded from leaf colour 1 to 2, the rest solid in
// one of them; outlined when the width is above 0.
template <class Args>
void DrawIvyLeaf(const Args& a, LeafRecord& leaf, double width) {
  if (g_bAbort) return;
  const int r = GenRandIntAlt(0, 100);
  const int style = width > 0 ? 1 : 0;
  CSolidBrush solid;
  // The graded brush belongs to the record and is refilled for each leaf, so no setting of an
  // earlier leaf carries over.
  if (r < 80) {
    leaf.brush.m_OutlineColor = a.palette.GetIndexedColor(CAsIvyInt::kOutlineCol);
    leaf.brush.m_Color1 = a.palette.GetIndexedColor(CAsIvyInt::kLeafCol1);
    leaf.brush.m_Color2 = a.palette.GetIndexedColor(CAsIvyInt::kLeafCol2);
    leaf.brush.m_iStyle = style;
    leaf.brush.m_OutlineWidth = width;
  } else {
    solid.m_OutlineColor = a.palette.GetIndexedColor(CAsIvyInt::kOutlineCol);
    const bool first = GenCoinFlip();
    solid.m_Color1 = a.palette.GetIndexedColor(first ? CAsIvyInt::kLeafCol1 : CAsIvyInt::kLeafCol2);
    solid.m_iStyle = style;
    solid.m_OutlineWidth = width;
    // The solid brush lives only until this function returns. The record borrows it for one draw
    // and gets its own brush back below; otherwise the next graded leaf would use a pointer to a
    // dead object.
    leaf.rxs.m_pBrush = &solid;
  }
  DrawRxsData(a.dest, leaf.rxs, a.matrix, 2);
  leaf.rxs.m_pBrush = &leaf.brush;
}

}  // namespace

ZX_DRAW_CALLBACK(CAsIvyIntLiner, CAsIvyInt, CGLine, nullptr) {
  const CAsIvyInt& g = a.gen;
  const double length = a.prim.GetLength();
  if (g_bAbort || length == 0) return;
  const CColor branchColour = a.palette.GetIndexedColor(CAsIvyInt::kBranchCol);

  // Leaf counts: branch segments, leaf places, most leaves at one place.
  const double density = g.GetIntLeafDensity() / 100.0;
  // Length 0.5 at density 50 gives an amount of 0.25 and a root of 0.5. Draws of 8, 20 and 6 then
  // make 2 + 3 = 5 segments, 10 places and at most 3 leaves at each. Places and leaves per place
  // both grow with the root, so their product grows in step with the length.
  const double amount = length * density;
  const double root = std::sqrt(amount);
  const int segmentDraw = GenRandInt(0, 10);
  // The 3 is added after the cap, so even a very short line gets a branch of three segments.
  const unsigned segments = CappedCount(segmentDraw * amount) + 3;
  const int placeDraw = GenRandInt(10, 25);
  const unsigned places = CappedCount(placeDraw * root);
  const int mostDraw = GenRandInt(2, 10);
  const unsigned most = CappedCount(mostDraw * root);

  CGPline branch;
  // The leaves are placed along the branch, so without one the line gets neither strokes nor
  // leaves.
  if (!branch.CreateJaggedPline(a.prim, segments, CAsIvyInt::kJaggedness)) {
    g_Logger.Log(1, "Ivy Liner could not create ragged pline\n");
    return;
  }
  // A width of 0 leaves the branch unpainted, yet its path still carries the leaves.
  if (g.GetBranchWidth() > 0) {
    const auto& points = branch.GetPoints();
    // Comparing j + 1 avoids subtracting from an unsigned size, which would wrap round for an
    // empty list.
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
      GO_Line(a.dest, points[j], points[j + 1], branchColour, g.GetBranchWidth(), a.matrix);
      if (g_bAbort) return;
    }
  }

  const CShape* shape = g.GetLeafShape();
  if (shape == nullptr) return;
  const CVec& start = a.prim.GetStart();
  CVec scale(g.GetLeafSize(), g.GetLeafSize(), 0);
  const bool mirrored = GenCoinFlip();
  // One coin flip decides for the whole line: a negative y scale mirrors each of its leaves.
  if (mirrored) scale.y = -scale.y;
  LeafRecord leaf(shape, start, scale, g.GetLeafSizeVariation());

  for (unsigned j = 0; j < places; ++j) {
    // The places lie strictly between the ends: four places fall at 0.2, 0.4, 0.6 and 0.8.
    const double t = static_cast<double>(j + 1) / (places + 1);
    const int k = GenRandInt(1, static_cast<int>(most));
    leaf.rxs.m_Position = branch.GetPointAtTee(t, "IvyLiner");
    for (int n = 0; n < k; ++n) DrawIvyLeaf(a, leaf, g.GetLeafLineWidth());
  }
  // Two chances of a leaf at the line's start.
  for (int chance = 0; chance < 2; ++chance) {
    const int r = GenRandInt(0, 100);
    // The density acts as a percentage here: at 60, draws from 0 to 59 give a leaf, and at 0 none
    // does.
    if (r < static_cast<int>(g.GetIntLeafDensity())) {
      leaf.rxs.m_Position = start;
      DrawIvyLeaf(a, leaf, g.GetLeafLineWidth());
    }
  }
}

ZX_DRAW_CALLBACK(CAsIvyIntOutliner, CAsIvyInt, CVertList, nullptr) {
  if (g_bAbort) return;
  // Each edge is a line of its own to the callback, so with an empty leaf name the leaf shape can
  // change from edge to edge.
  DrawOutlineEdges(a, CAsIvyIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsIvyIntPointer, CAsIvyInt, CGPoint, nullptr) {
  const CAsIvyInt& g = a.gen;
  const CShape* shape = g.GetLeafShape();
  // A density of 85 gives 8, so one to nine leaves; a density below 10 gives 0 and a single leaf.
  const int most = static_cast<int>(g.GetIntLeafDensity() / 10);
  if (shape == nullptr) return;
  const int k = GenRandInt(1, most + 1);
  // The height is half the length, so these leaves are slimmer than those along a line, which use
  // the full size both ways.
  LeafRecord leaf(shape, a.prim.GetPos(), CVec(g.GetLeafSize(), g.GetLeafSize() / 2, 0), g.GetLeafSizeVariation());
  for (int n = 0; n < k && !g_bAbort; ++n) DrawIvyLeaf(a, leaf, g.GetLeafLineWidth());
}

ZX_DRAW_CALLBACK(CAsIvyIntEllipser, CAsIvyInt, CGEllipse, nullptr) {
  const CAsIvyInt& g = a.gen;
  const CShape* shape = g.GetLeafShape();
  const int most = static_cast<int>(g.GetIntLeafDensity() / 15);
  const CColor colour = a.palette.GetIndexedColor(CAsIvyInt::kBranchCol);
  GO_OutlineGEllipse(a.dest, a.prim, colour, g.GetBranchWidth(), a.matrix);

  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  // The circumference is estimated from the mean radius: radii of 0.3 and 0.1 give about 1.257,
  // and a leaf size of 0.05 makes 25 leaves per lap. At density 60 the multiplier runs from 3 to
  // 8, so 75 to 200 leaves.
  const double circumference = 2 * g_Pi * ((rx + ry) / 2);
  // One leaf per leaf length of the circumference, times 3 to 6 or more; a
  // leaf size of 0 (or too small to count by) gives none.
  const double size = g.GetLeafSize();
  const unsigned perLap = size >= CAsIvyInt::kMinRingLeafSize ? CappedCount(circumference / size) : 0;
  const int times = GenRandInt(3, most + 4);
  const unsigned n = perLap * static_cast<unsigned>(times);
  // Tested only now so that the outline is painted even when the leaf shape is missing.
  if (shape == nullptr) return;

  const CVec centre = a.prim.GetCentre();
  LeafRecord leaf(shape, centre, CVec(size, size / 2, 0), g.GetLeafSizeVariation());
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    // The leaves are spread over a single lap, however large the multiplier. When n is 0 the loop
    // does not run, so nothing is divided by it.
    const double angle = i * g_TwoPi / n;
    leaf.rxs.m_Position = centre + CVec(rx * std::cos(angle), ry * std::sin(angle), 0);
    DrawIvyLeaf(a, leaf, g.GetLeafLineWidth());
  }
}

const DrawCallbacks CAsIvyInt::kCallbacks{.outliner = CAsIvyIntOutliner, .liner = CAsIvyIntLiner,
                                          .pointer = CAsIvyIntPointer, .ellipser = CAsIvyIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsIvyInt)
