/*
 * Draws seeds along segments. CCloudsIntLiner uses the line itself, while CCloudsIntOutliner cuts
 * a closed outline into segments, and points and ellipses are first turned into such outlines. For
 * each segment CCloudsIntDrawSeeds looks up the colours, draws the main seed and decides whether
 * an inner one follows on top. CCloudsIntDrawSeedShape builds the outline in unit size about the
 * origin, then scales, turns and moves it onto the segment.
 */
#include "generators/interps/CloudsInt.h"

#include <cmath>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CCloudsInt::CCloudsInt() {
  m_NamedCols.AddPartNames({"Main Fill Color 1", "Main Fill Color2", "Main Outline Color", "Secondary Fill Color 1",
                            "Secondary Fill Color2", "Secondary Outline Color"});
}

void CCloudsInt::Randomize() {
  NextRandom();
  m_IntHeight = GenRandDouble(0.01, 0.2);
  m_Bubbliness = GenRandDouble(0, 1);
  m_IntBaseLen = GenRandDouble(0.05, 0.25);
  // A quarter of the dialog's largest width; the inner seed's size below is likewise held to a
  // quarter of its range.
  m_OutlineWidth = GenRandDouble(0, 0.02 / 4);
  m_2ndrySize = GenRandDouble(0, 1.0 / 4);
  // Five values, one for each named case of the switch in CCloudsIntDrawSeeds; another presence
  // needs a higher bound here.
  m_eInnerShapePresence = static_cast<InnerShapePresence>(GenRandInt(0, 4));
}

void CCloudsIntDrawSeedShape(CGrafDest* dest, const CVec& p, const CVec& q, double h, double r, double w,
                             const CColor& a, const CColor& b, const CColor& o, const CMatrix& matrix) {
  CShape seed;
  AddWavyArchToVertList(seed, CCloudsInt::kArchPoints, h, r);
  // The second arch is made only for its draws: the lower half of the seed is
  // the upper half turned through 180 degrees.
  CShape unused;
  AddWavyArchToVertList(unused, CCloudsInt::kArchPoints, h, r);
  // Taken before the loop, because AddPoint makes the seed longer while its arch is being read.
  const unsigned archEnd =
      seed.GetNumPoints() < CCloudsInt::kArchPoints ? seed.GetNumPoints() : CCloudsInt::kArchPoints;
  // Both ends of the arch are left out so that the tips are not doubled: 40 arch points add the 38
  // at indices 1 to 38. Writing i + 1 keeps an empty arch from wrapping the unsigned bound.
  for (unsigned i = 1; i + 1 < archEnd; ++i) {
    CVec upper = seed.GetPointAtIndex(i);
    seed.AddPoint(-upper.x, -upper.y);
  }

  CGradientRect brush;
  brush.m_bHorizontal = 0;
  if (w > 0) {
    brush.m_iStyle = 1;
    brush.m_OutlineWidth = w;
  } else {
    brush.m_iStyle = 0;
  }
  brush.m_Color1 = a;
  brush.m_Color2 = b;
  brush.m_OutlineColor = o;

  // One factor scales both axes, so h is a share of the segment's length: h = 0.1 on a segment 0.2
  // long gives a half-height of 0.02. If p equals q, the length and the angle are 0 and the seed
  // shrinks to a point.
  double length = p.Dist2D(q);
  double angle = std::atan2(q.y - p.y, q.x - p.x);
  CVec middle = (p + q) / 2;
  DSSAT(dest, &seed, g_ZeroVec, CVec(length, length, 0.0), angle, middle, &brush, matrix);
}

void CCloudsIntDrawSeeds(CGrafDest* dest, const CVec& p, const CVec& q, const CTolvanePalette& palette,
                         const CMatrix& matrix, const CCloudsInt& gen) {
  CColor outline = palette.GetIndexedColor(CCloudsInt::kMainOutlineCol);
  CColor fill2 = palette.GetIndexedColor(CCloudsInt::kMainFillCol2);
  CColor fill1 = palette.GetIndexedColor(CCloudsInt::kMainFillCol1);
  CCloudsIntDrawSeedShape(dest, p, q, gen.GetIntHeight(), gen.GetBubbliness(), gen.GetOutlineWidth(), fill1, fill2,
                          outline, matrix);

  double s = gen.Get2ndrySize();
  // Returns before the switch, so with no inner seed the random mode spends no coin flip.
  if (!(s > 0)) return;
  double angle = std::atan2(q.y - p.y, q.x - p.x);
  // Within 45 degrees of the x axis in either direction, so swapping p and q does not change the
  // answer. A step of (1, 0.5) has angle 0.46 and one of (-1, 0.5) has 2.68, both horizontal;
  // (0.5, 1) has 1.11 and is vertical.
  bool horizontal = std::fabs(angle) <= g_QuarterPi || std::fabs(angle) >= 3 * g_Pi / 4;
  bool inner = true;
  switch (gen.GetInnerShapePresence()) {
    case ISP_NO:
      inner = false;
      break;
    case ISP_ALWAYS:
      inner = true;
      break;
    case ISP_RANDOM:
      inner = GenCoinFlip();
      break;
    case ISP_HORIZONTAL:
      inner = horizontal;
      break;
    case ISP_VERTICAL:
      inner = !horizontal;
      break;
    default:
      inner = true;
      break;
  }
  if (!inner) return;
  CColor outline2 = palette.GetIndexedColor(CCloudsInt::kSecOutlineCol);
  CColor fill22 = palette.GetIndexedColor(CCloudsInt::kSecFillCol2);
  CColor fill21 = palette.GetIndexedColor(CCloudsInt::kSecFillCol1);
  // The inner seed keeps the whole segment p-q, so it is slimmer but not shorter. A height of 0.2
  // with s = 0.25 becomes 0.05 of the length. It must come after the main seed, which would
  // otherwise cover it.
  CCloudsIntDrawSeedShape(dest, p, q, gen.GetIntHeight() * s, gen.GetBubbliness() * s, gen.GetOutlineWidth() * s,
                          fill21, fill22, outline2, matrix);
}

ZX_DRAW_CALLBACK(CCloudsIntLiner, CCloudsInt, CGLine, "Bad pointer in CCloudsIntLiner()") {
  CCloudsIntDrawSeeds(a.dest, a.prim.GetStart(), a.prim.GetEnd(), a.palette, a.matrix, a.gen);
}

ZX_DRAW_CALLBACK(CCloudsIntOutliner, CCloudsInt, CVertList, "Bad pointer in CCloudsIntOutliner()") {
  unsigned n = GetNumSegmentsAlongVertList(a.prim, a.gen.GetIntBaseLen());
  // n counts division points, so n - 1 seeds are drawn. The minimum of 3 gives at least two seeds
  // and keeps the divisor last above 0.
  if (n < 3) n = 3;
  const double last = static_cast<double>(n - 1);
  for (unsigned i = 0; i + 1 < n; ++i) {
    // Each seed starts where the one before ended: n = 5 gives 0 to 0.25, 0.25 to 0.5, 0.5 to 0.75
    // and 0.75 to 1, and t = 1 is the start of the outline again.
    CVec p = a.prim.GetPointAtTee(i / last, "CloudsIntOutliner1");
    CVec q = a.prim.GetPointAtTee((i + 1) / last, "CloudsIntOutliner1");
    CCloudsIntDrawSeeds(a.dest, p, q, a.palette, a.matrix, a.gen);
  }
}

ZX_DRAW_CALLBACK(CCloudsIntPointer, CCloudsInt, CGPoint, "Bad pointer in CCloudsIntPointer()") {
  // The ring has a fixed size; the base length alters only how many seeds go round it. It is a
  // local that needs to last just for the call below.
  CShape ring = CShape::CShapeRegularPolygon(a.prim.GetPos(), 0.05, 12, 0);
  CCloudsIntOutlinerChecked(a.With<CVertList>(ring));
}

ZX_DRAW_CALLBACK(CCloudsIntEllipser, CCloudsInt, CGEllipse, "Bad pointer in CCloudsIntEllipser()") {
  // The 36 points shape the outline only; the number of seeds still follows from the base length.
  DrawEllipseAsOutline(a, 36, CCloudsIntOutlinerChecked);
}

const DrawCallbacks CCloudsInt::kCallbacks{.outliner = CCloudsIntOutliner, .liner = CCloudsIntLiner,
                                           .pointer = CCloudsIntPointer, .ellipser = CCloudsIntEllipser};

ZX_DEFINE_INTERP_MAKER(CCloudsInt)
