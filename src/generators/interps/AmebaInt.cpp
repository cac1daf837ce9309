/*
 * Grows twigs, with a dot at the tip when the dot size is above 0, out of lines, outlines and
 * points. The line and outline callbacks get a twig count from length times density, step along
 * the primitive by a fraction t, blend colours at t and leave each twig to DrawTwig, which varies
 * its length, angle and width. A branch, when it has a width, is drawn first so that the twigs lie
 * over it. An ellipse is drawn as an outline, and a point gets a ring of twigs in one colour.
 */
#include "generators/interps/AmebaInt.h"

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

namespace {

constexpr double kHalfPi = 1.570796326795;
constexpr double kQuarterPi = 0.7853981633975;
// The most twigs along one line or outline: the longest a form makes at
// the highest density has far fewer.
constexpr double kMaxTwigs = 1000000;

// length x density truncated; 0 for a count that is not a number or too large.
unsigned TwigCount(double x) {
  // Checked before the cast, since converting a NaN or an out-of-range double to unsigned is
  // undefined. The negated test also catches NaN; 7.9 gives 7.
  if (!(x >= 0) || x > kMaxTwigs) return 0;
  return static_cast<unsigned>(x);
}

// The three twig colours and the three dot colours of one twig, fetched
// each time in the order twig 3, 2, 1, dot 3, 2, 1 (the order the members
// are declared in, which is the order they are initialised in).
struct TwigColours {
  CColor twig3, twig2, twig1, dot3, dot2, dot1;

  explicit TwigColours(const CTolvanePalette& palette)
      : twig3(palette.GetIndexedColor(CAmebaInt::kTwigCol3)),
        twig2(palette.GetIndexedColor(CAmebaInt::kTwigCol2)),
        twig1(palette.GetIndexedColor(CAmebaInt::kTwigCol1)),
        dot3(palette.GetIndexedColor(CAmebaInt::kDotCol3)),
        dot2(palette.GetIndexedColor(CAmebaInt::kDotCol2)),
        dot1(palette.GetIndexedColor(CAmebaInt::kDotCol1)) {}
};

}  // namespace

CAmebaInt::CAmebaInt() {
  m_NamedCols.AddPartNames(
      {"Dot Col 1", "Dot Col 2", "Dot Col 3", "Twig Col 1", "Twig Col 2", "Twig Col 3", "BranchCol"});
}

void CAmebaInt::Randomize() {
  NextRandom();
  m_DotSize = GenRandDouble(0, kDotSizeRange.max / 4);
  m_TwigLength = GenRandDouble(kTwigLengthRange.Mid(), kTwigLengthRange.max);
  m_TwigWidth = GenRandDouble(kTwigWidthRange);
  const bool branch = GenCoinFlip();
  // A width of 0 is what turns the branch off in the line and outline callbacks.
  m_BranchWidth = branch ? kBranchWidthRange.Mid() : 0;
  m_TwigDensity = GenRandDouble(kTwigDensityRange);
  m_AmebaVar = GenRandDouble(0, kAmebaVarRange.max / 3);
}

// Draws one twig from p in direction a, in colour t, with a dot of colour d at its tip. The random
// draws come in the order length, angle, width, dot, and moving one changes what the others get
// from the sequence.
void CAmebaInt::DrawTwig(CGrafDest* dest, const CVec& p, double a, const CColor& t, const CColor& d,
                         const CMatrix& device) const {
  const double v = m_AmebaVar;
  const double len = DoRandomVarition(m_TwigLength, v);
  const double s = GenRandDouble(-g_Pi / 3, g_Pi / 3);
  CVec arm(len, 0, 0);
  // The variation scales the turn: at 0.5 the twig leans at most pi/6 (30 degrees) either way, and
  // at 0 it keeps direction a exactly.
  arm.Rotate(a + v * s);
  const CVec q = p + arm;
  const double w = DoRandomVarition(m_TwigWidth, v);
  GO_Line(dest, p, q, t, w, device);
  if (m_DotSize > 0) {
    // The dot varies by half as much as the twig.
    const double r = DoRandomVarition(m_DotSize, v / 2);
    GO_FillAndOutlineEllipse(dest, q, r, r, d, t, 0, device);
  }
}

ZX_DRAW_CALLBACK(CAmebaIntLiner, CAmebaInt, CGLine, "Bad pointer in CAmebaIntLiner()") {
  const unsigned n = TwigCount(a.prim.GetLength() * a.gen.GetTwigDensity());
  // Two twigs are the least that t can be spread over, as it divides by n - 1. The return comes
  // before the branch, so a line of length 0.05 at density 30 (1.5, cut to 1) draws nothing at
  // all.
  if (n < 2) return;
  if (a.gen.GetBranchWidth() > 0) {
    const CColor branch = a.palette.GetIndexedColor(CAmebaInt::kBranchCol);
    GO_Line(a.dest, a.prim.GetStart(), a.prim.GetEnd(), branch, a.gen.GetBranchWidth(), a.matrix);
  }
  const double lineAngle = a.prim.GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    // Both ends get a twig: n = 3 gives 0, 0.5 and 1.
    const double t = static_cast<double>(i) / (n - 1);
    const CVec p = a.prim.GetPointAtTee(t, "Ameba Int Liner, TwigPos");
    // Twigs alternate between the two sides of the line, a quarter turn either way.
    const double angle = i % 2 == 1 ? lineAngle + kHalfPi : lineAngle - kHalfPi;
    const TwigColours c(a.palette);
    const CColor twig = BlendThreeColors(t, c.twig1, c.twig2, c.twig3);
    const CColor dot = BlendThreeColors(t, c.dot1, c.dot2, c.dot3);
    a.gen.DrawTwig(a.dest, p, angle, twig, dot, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAmebaIntOutliner, CAmebaInt, CVertList, "Bad pointer in CAmebaIntOutliner()") {
  const unsigned m = a.prim.GetNumPoints();
  if (a.gen.GetBranchWidth() > 0) {
    for (unsigned k = 0; k < m; ++k) {
      const CColor branch = a.palette.GetIndexedColor(CAmebaInt::kBranchCol);
      // The modulo joins the last point back to the first.
      GO_Line(a.dest, a.prim.GetPointAtIndex(k), a.prim.GetPointAtIndex((k + 1) % m), branch,
              a.gen.GetBranchWidth(), a.matrix);
    }
  }
  // The added 1 keeps n above 0 for the division below, so even a very short outline has one twig.
  const unsigned n = TwigCount(a.prim.GetTotalLength() * a.gen.GetTwigDensity()) + 1;
  for (unsigned i = 0; i < n; ++i) {
    // Divided by n, not n - 1, because t = 1 would fall on the start of the closed outline again:
    // n = 4 gives 0, 0.25, 0.5 and 0.75.
    const double t = static_cast<double>(i) / n;
    SegPoint sp;
    a.prim.GetSegPointAtTee(sp, t, "Ameba");
    // Always the same quarter turn, so all twigs stand on one side of the outline; which side
    // depends on the order of its points.
    const double angle = sp.m_SegmentAngle - kHalfPi;
    const TwigColours c(a.palette);
    const CColor twig = BlendThreeColorsCyclic(t, c.twig1, c.twig2, c.twig3);
    const CColor dot = BlendThreeColorsCyclic(t, c.dot1, c.dot2, c.dot3);
    a.gen.DrawTwig(a.dest, sp.m_Point, angle, twig, dot, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CAmebaIntEllipser, CAmebaInt, CGEllipse, "Bad pointer in CAmebaIntEllipser()") {
  DrawEllipseAsOutline(a, 36, CAmebaIntOutlinerChecked);
}

ZX_DRAW_CALLBACK(CAmebaIntPointer, CAmebaInt, CGPoint, "Bad pointer in CAmebaIntPointer()") {
  // A density of 25 gives 2 + 5 = 7 twigs, and one below 10 gives 5.
  const unsigned n = static_cast<unsigned>(a.gen.GetTwigDensity() / 10) + 5;
  // One turn shared by the whole ring, which keeps the spacing even before DrawTwig varies each
  // twig.
  const double b = GenRandDouble(0, kHalfPi);
  const CColor twig = a.palette.GetIndexedColor(CAmebaInt::kTwigCol1);
  const CColor dot = a.palette.GetIndexedColor(CAmebaInt::kDotCol1);
  for (unsigned i = 0; i < n; ++i) {
    const double angle = a.gen.GetAmebaVar() * kQuarterPi + i * g_TwoPi / n + b;
    a.gen.DrawTwig(a.dest, a.prim.GetPos(), angle, twig, dot, a.matrix);
  }
}

// No filler is named, so that member keeps its default.
const DrawCallbacks CAmebaInt::kCallbacks{.outliner = CAmebaIntOutliner, .liner = CAmebaIntLiner,
                                          .pointer = CAmebaIntPointer, .ellipser = CAmebaIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAmebaInt)
