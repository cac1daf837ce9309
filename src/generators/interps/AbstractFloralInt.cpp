/*
 * Breaks each primitive down into simpler ones until lines remain, and the line callback draws
 * every leaf. A point becomes a circle, an ellipse gets a shaded disk and is then filled as a
 * polygon, a filled shape sends out leaves from a small centre, and an outline is cut into a ring
 * of chords. Each callback hands on its arguments with the new primitive put in. Randomize only
 * sets the parameters that the callbacks read later, though a leaf kind of AL_RANDOM is settled
 * while drawing.
 */
#include "generators/interps/AbstractFloralInt.h"

#include <cmath>
#include <memory>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "generators/interps/GradientShading.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAbstractFloralInt::CAbstractFloralInt() {
  // The names follow the order of the colour part enum, from kLineFillCol1 (1) to kShapeOutlineCol
  // (11), so a change to one list needs the same change in the other.
  m_NamedCols.AddPartNames({"Line Fill Col 1", "Line Fill Col 2", "Line Outline Col", "Line Dot Col 1",
                            "Line Dot Col 2", "Circle Fil Col 1", "Circle Fil Col 2", "Circle Outline Col",
                            "Shape Fill Col 1", "Shape Fill Col 2", "Shape Outline Col"});
}

void CAbstractFloralInt::Randomize() {
  NextRandom();
  // Drawn from 3 to 6 (12 / 4 and 12 / 2), a narrower span than the 0 to 12 the setter accepts.
  m_iLeavesPerShape = static_cast<unsigned>(GenRandInt(kMaxLeavesPerShape / 4, kMaxLeavesPerShape / 2));
  m_iOutlineDetail = static_cast<unsigned>(GenRandInt(kMinOutlineDetail, kMaxOutlineDetail));
  m_iDotsPerLine = static_cast<unsigned>(GenRandInt(kMinDotsPerLine, kMaxDotsPerLine));
  m_LineWidth = GenRandDouble(kLineWidthRange.Mid(), kLineWidthRange.max);
  m_OutlineWidth = GenRandDouble(0, kOutlineWidthRange.max / 3);
  m_CenterSizePcent = GenRandDouble(kCenterSizePcentRange);
  m_FlowerRadius = GenRandDouble(kFlowerRadiusRange.min, kFlowerRadiusRange.Mid());
  // The second number is drawn only when the coin flip fails, so this step does not use a fixed
  // count of random draws.
  if (GenCoinFlip()) {
    m_eAbstractLeaf = AL_WHOLE;
  } else {
    m_eAbstractLeaf = static_cast<AbstractLeaf>(GenRandInt(1, 3));
  }
  const int r = GenRandInt(1, 3);
  m_eGradShad = r == 1 ? GS_RANDOM : r == 2 ? GS_DISK : GS_RECTANGULAR;
}

ZX_DRAW_CALLBACK(CAbstractFloralIntLiner, CAbstractFloralInt, CGLine, "Bad pointer in CAbstractFloralIntLiner()") {
  // The filler's loop has no abort check of its own: after an abort its remaining leaves end here.
  if (g_bAbort) return;
  int kind = a.gen.GetAbstractLeaf();
  // Settled anew for each leaf, so the leaves of one flower can differ in kind.
  if (kind == AL_RANDOM) kind = GenRandInt(1, 2);
  // Arch heights of the two sides: AL_TOP_HALF gives 1.0 above and 0.1 below, and a kind that
  // matches no case gives 0.1 on both.
  const double upper = kind == AL_WHOLE || kind == AL_TOP_HALF ? 1.0 : 0.1;
  const double lower = kind == AL_WHOLE || kind == AL_BOTTOM_HALF ? 1.0 : 0.1;

  // The upper arch from (-0.5, 0) to (0.5, 0), then the inner points of the
  // lower arch turned through the origin, back under the axis.
  CShape leaf;
  AddWavyArchToVertList(leaf, CAbstractFloralInt::kArchPoints, upper, 0);
  CShape under;
  AddWavyArchToVertList(under, CAbstractFloralInt::kArchPoints, lower, 0);
  // The first and last points are skipped because, turned through the origin, they fall on the
  // leaf's two ends, which are already there. Writing the bound as i + 1 keeps an empty shape from
  // wrapping the unsigned count.
  for (unsigned i = 1; i + 1 < under.GetNumPoints(); ++i) {
    const CVec& p = under.GetPointAtIndex(i);
    leaf.AddPoint(-p.x, -p.y);
  }

  // Settled once per leaf and kept in a local, so that the brush choice rests on one value.
  // Anything but GS_DISK gets the rectangular brush.
  const int shading = SettleGradShad(a.gen.GetGradShad());
  std::unique_ptr<CVirtBrush> brush;
  if (shading == GS_DISK) {
    brush = std::make_unique<CGradientDisk>();
  } else {
    auto rect = std::make_unique<CGradientRect>();
    rect->m_bHorizontal = 0;
    brush = std::move(rect);
  }
  const double outlineWidth = a.gen.GetOutlineWidth();
  if (outlineWidth > 0) {
    brush->m_iStyle = 1;
    brush->m_OutlineWidth = outlineWidth;
  } else {
    brush->m_iStyle = 0;
  }
  brush->m_Color1 = a.palette.GetIndexedColor(CAbstractFloralInt::kLineFillCol1);
  brush->m_Color2 = a.palette.GetIndexedColor(CAbstractFloralInt::kLineFillCol2);
  brush->m_OutlineColor = a.palette.GetIndexedColor(CAbstractFloralInt::kLineOutlineCol);

  // Brought to unit size first, so that the length and width given to DSSAT are the leaf's real
  // measures. A line from (0, 0) to (0.3, 0.4) with a line width of 0.2 gives a length of 0.5, a
  // width of 0.1 and a centre at (0.15, 0.2).
  leaf.ScaleToUnitBox();
  const CVec& s = a.prim.GetStart();
  const CVec& e = a.prim.GetEnd();
  const double length = s.Dist2D(e);
  const double width = a.gen.GetLineWidth() * length;
  const double angle = std::atan2(e.y - s.y, e.x - s.x);
  DSSAT(a.dest, &leaf, CVec(0, 0, 0), CVec(length, width, 0), angle, (s + e) / 2, brush.get(), a.matrix);

  const CVec m = (s + e) / 2;
  const CColor c5 = a.palette.GetIndexedColor(CAbstractFloralInt::kLineDotCol2);
  const CColor c4 = a.palette.GetIndexedColor(CAbstractFloralInt::kLineDotCol1);
  if (a.gen.GetDotsPerLine() > 0) {
    // Each half of the line gets half the dots, rounded down: 5 gives 2. The two tubes mirror each
    // other, growing from 0 at the ends to a third of the leaf's width at the middle, where both
    // meet in kLineDotCol1.
    const unsigned n = a.gen.GetDotsPerLine() / 2;
    GO_GradedTube(a.dest, s, m, c5, c4, 0, width / 3, n, a.matrix);
    GO_GradedTube(a.dest, m, e, c4, c5, width / 3, 0, n, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAbstractFloralIntOutliner, CAbstractFloralInt, CVertList,
                 "Bad pointer in CAbstractFloralIntOutliner()") {
  // A preset may give 0, in which case the loop does not run and nothing is divided by n.
  const unsigned n = a.gen.GetOutlineDetail();
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / n, nullptr);
    // The modulo closes the ring: with n = 5 the last leaf runs from 0.8 back to 0.
    const CVec q = a.prim.GetPointAtTee(static_cast<double>((i + 1) % n) / n, nullptr);
    CAbstractFloralIntLinerChecked(a.With<CGLine>(CGLine(p, q)));
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAbstractFloralIntFiller, CAbstractFloralInt, CVertList,
                 "Bad pointer in CAbstractFloralIntFiller()") {
  // Scaled as a copy, because the leaves below still need the shape at full size.
  CShape centre = CShape::CShapeCopy(a.prim);
  centre.ScaleAboutPcog(a.gen.GetCenterSizePcent() / 100);
  const CColor c9 = a.palette.GetIndexedColor(CAbstractFloralInt::kShapeFillCol1);
  const CColor c10 = a.palette.GetIndexedColor(CAbstractFloralInt::kShapeFillCol2);
  const CColor c11 = a.palette.GetIndexedColor(CAbstractFloralInt::kShapeOutlineCol);
  GO_FillShapeGradientRect(a.dest, centre, c9, c10, a.matrix, 0);
  if (a.gen.GetOutlineWidth() > 0) {
    GO_OutlineVertList(a.dest, centre, g_IdentityMatrix, c11, a.gen.GetOutlineWidth(), a.matrix);
  }
  const unsigned n = a.gen.GetLeavesPerShape();
  for (unsigned i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    // The same t on the small copy and on the full shape gives matching points, so each leaf runs
    // straight outward. With 4 leaves t is 0, 0.25, 0.5 and 0.75.
    const CGLine leaf(centre.GetPointAtTee(t, nullptr), a.prim.GetPointAtTee(t, nullptr));
    CAbstractFloralIntLinerChecked(a.With<CGLine>(leaf));
  }
}

ZX_DRAW_CALLBACK(CAbstractFloralIntEllipser, CAbstractFloralInt, CGEllipse,
                 "Bad pointer in CAbstractFloralIntEllipser()") {
  const CColor c6 = a.palette.GetIndexedColor(CAbstractFloralInt::kCircleFillCol1);
  const CColor c7 = a.palette.GetIndexedColor(CAbstractFloralInt::kCircleFillCol2);
  const CColor c8 = a.palette.GetIndexedColor(CAbstractFloralInt::kCircleOutlineCol);
  GO_GradientFillEllipse(a.dest, a.prim.GetCentre(), a.prim.GetXRadius(), a.prim.GetYRadius(), c6, c7, a.matrix);
  if (a.gen.GetOutlineWidth() > 0) GO_OutlineGEllipse(a.dest, a.prim, c8, a.gen.GetOutlineWidth(), a.matrix);
  const CShape shape = CShape::CShapeFromEllipse(a.prim, 20);
  // Only the filler is called, so an ellipse gets radiating leaves over its disk but no ring of
  // leaves along its edge.
  CAbstractFloralIntFillerChecked(a.With<CVertList>(shape));
}

ZX_DRAW_CALLBACK(CAbstractFloralIntPointer, CAbstractFloralInt, CGPoint,
                 "Bad pointer in CAbstractFloralIntPointer()") {
  const CGEllipse flower = CGEllipse::CGEllipseCircle(a.prim.GetPos(), a.gen.GetFlowerRadius());
  CAbstractFloralIntEllipserChecked(a.With<CGEllipse>(flower));
}

// Designated initialisers must keep the order in which DrawCallbacks declares its members.
const DrawCallbacks CAbstractFloralInt::kCallbacks{
    .outliner = CAbstractFloralIntOutliner, .filler = CAbstractFloralIntFiller, .liner = CAbstractFloralIntLiner,
    .pointer = CAbstractFloralIntPointer, .ellipser = CAbstractFloralIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAbstractFloralInt)
