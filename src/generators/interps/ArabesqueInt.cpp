/*
 * Builds two template spines along the x axis, derives a tapering outline from each, and fits
 * copies of them to the lines to be drawn. RebuildTemplates turns the size parameters into
 * templates, so it has to follow a change of depth, curl or width and come before the next draw.
 * The four draw callbacks reduce their primitive to straight lines for DrawSingleArabesqueShape,
 * which cuts long ones, picks and places a template and adds the decoration. Random settings are
 * resolved there, separately for each arabesque.
 */
#include "generators/interps/ArabesqueInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

namespace {


// Spine point at t (0..1) of the crescent (ess false) or the Ess.
CVec SpinePoint(double t, bool ess, double depth, double curl) {
  // The first quarter spirals out from (0.5, 0) in one full turn while its radius grows from 0 to
  // curl, so it meets the middle half at (0.5 + curl, 0). With curl 0.1, t = 0.125 gives s = 0.5
  // and a = -pi, the point (0.45, 0).
  if (t < 0.25) {
    const double s = 4 * t;
    const double a = -g_TwoPi * s;
    return CVec(0.5 + curl * s * std::cos(a), curl * s * std::sin(a), 0);
  }
  if (t < 0.75) {
    const double u = 2 * (t - 0.25);
    if (!ess) return CVec((0.5 + curl) * std::cos(g_Pi * u), -depth * std::sin(g_Pi * u), 0);
    const double w = 2 * u;
    // Two half ellipses of half the crescent's x radius cover the same span. The first runs from x
    // = 0.5 + curl to 0 below the axis; the second is the first given a half turn, with m going
    // back from 1 to 0.
    const double r = (0.5 + curl) / 2;
    if (w <= 1) return CVec(r + r * std::cos(g_Pi * w), -depth * std::sin(g_Pi * w), 0);
    const double m = 2 - w;
    return CVec(-(r + r * std::cos(g_Pi * m)), depth * std::sin(g_Pi * m), 0);
  }
  // s falls from 1 to 0, so the last quarter winds in to (-0.5, 0). The Ess comes down from above
  // the axis and needs y negated to run on smoothly; the crescent's curl mirrors its first one.
  const double s = 1 - 4 * (t - 0.75);
  const double a = -g_TwoPi * s;
  const double y = curl * s * std::sin(a);
  return CVec(-0.5 - curl * s * std::cos(a), ess ? -y : y, 0);
}

void MakeSpine(CGPline& spine, bool ess, double depth, double curl) {
  spine.Clear();
  for (unsigned i = 0; i < CAsArabesqueInt::kSpinePoints; ++i) {
    // Dividing by one less than the number of points puts the last point exactly at t = 1.
    spine.AddPoint(SpinePoint(static_cast<double>(i) / (CAsArabesqueInt::kSpinePoints - 1), ess, depth, curl));
  }
}

// The band around the spine: (0.5, 0), the upper side, (-0.5, 0), the lower
// side back.
void MakeArabesqueOutline(CShape& outline, const CGPline& spine, double width) {
  outline.Clear();
  const unsigned last = CAsArabesqueInt::kSpinePoints - 1;
  CVec upper[CAsArabesqueInt::kSpinePoints];
  CVec lower[CAsArabesqueInt::kSpinePoints];
  // Covers 1 to 77. Slots 0, 78 and 79 of both arrays are not filled, so the two loops below must
  // keep to these bounds.
  for (unsigned i = 1; i + 1 < last; ++i) {
    const double t = static_cast<double>(i) / last;
    const double h = GetMPDinoWidth(t, width);
    const CVec& p = spine.GetPointAtIndex(i);
    const CVec& q = spine.GetPointAtIndex(i - 1);
    CVec n(p.x - q.x, p.y - q.y, 0);
    const double len = std::hypot(n.x, n.y);
    // Coinciding neighbours give no direction, as in the first quarter when curl is 0. n then
    // stays zero and both sides fall on the spine point, with no division by zero.
    if (len > 0) n = CVec(n.x / len, n.y / len, 0);
    n.Rotate(g_HalfPi);
    upper[i] = CVec(p.x + h * n.x, p.y + h * n.y, 0);
    lower[i] = CVec(p.x - h * n.x, p.y - h * n.y, 0);
  }
  outline.AddPoint(0.5, 0);
  for (unsigned i = 1; i + 1 < last; ++i) outline.AddPoint(upper[i]);
  outline.AddPoint(-0.5, 0);
  // Going backwards keeps the points in one loop round the band; stopping at 1 keeps the unsigned
  // index from wrapping below 0.
  for (unsigned i = last - 2; i >= 1; --i) outline.AddPoint(lower[i]);
}

}  // namespace

double GetMPDinoWidth(double t, double w) {
  // The negated test refuses a NaN as well.
  if (!(t >= 0 && t < 1)) {
    g_Logger.Log(1, "Bad t in GetMPDinoWidth(%6.3f)\n", t);
    return 0;
  }
  return t <= 0.5 ? w * t : w * (1 - t);
}

CAsArabesqueInt::CAsArabesqueInt() {
  m_NamedCols.AddPartNames({"Outline", "Body", "Inner Rib 1", "Inner Rib 2"});
  RebuildTemplates();
}

void CAsArabesqueInt::RebuildTemplates() {
  // Each outline is computed from its spine, so the spine has to be made first.
  MakeSpine(m_EssSpine, true, m_LargeCurveDepth, m_SmallCurveDepth);
  MakeArabesqueOutline(m_EssOutline, m_EssSpine, m_CurveWidth);
  MakeSpine(m_CrescentSpine, false, m_LargeCurveDepth, m_SmallCurveDepth);
  MakeArabesqueOutline(m_CrescentOutline, m_CrescentSpine, m_CurveWidth);
}

void CAsArabesqueInt::LoadFromPreset(std::FILE* file) {
  IntGenBase::LoadFromPreset(file);
  // Rebuilding before the base load would shape the templates from the old values.
  RebuildTemplates();
}

void CAsArabesqueInt::Randomize() {
  NextRandom();
  m_LargeCurveDepth = GenRandDouble(kLargeCurveDepthRange.min, kLargeCurveDepthRange.Mid());
  m_SmallCurveDepth = GenRandDouble(kSmallCurveDepthRange);
  m_SmallCurveRadius = GenRandDouble(kSmallCurveRadiusRange);
  m_CurveWidth = GenRandDouble(kCurveWidthRange);
  m_LineWidth = GenRandDouble(kLineWidthRange.min, 0.75 * kLineWidthRange.max);
  m_ArabMaxLen = GenRandDouble(kArabMaxLenRange);
  m_eType = GetRandomArabType();
  m_eCurve = GetRandomArabCurve();
  // The second flip is made only if the first fails: both in half the cases, outline alone or fill
  // alone in a quarter each.
  if (GenCoinFlip()) {
    m_eOutFill = OF_OUTLINED_AND_FILLED;
  } else {
    const bool outlined = GenCoinFlip();
    m_eOutFill = outlined ? OF_OUTLINED : OF_FILLED;
  }
  m_eDecor = GetRandomDecor();
  // The fields above are assigned directly, so the templates are stale until this call.
  RebuildTemplates();
}

void CAsArabesqueInt::DrawDecoration(CGrafDest* dest, const CGPline& spine, const CTolvanePalette& palette,
                                     const CMatrix& device) const {
  const CColor c3 = palette.GetIndexedColor(kInnerRibCol1);
  const CColor c4 = palette.GetIndexedColor(kInnerRibCol2);
  int mode = m_eDecor;
  // Settled once before the loop, so one arabesque never mixes ribs and disks.
  if (mode == DC_RANDOM) {
    const bool ribbed = GenCoinFlip();
    mode = ribbed ? DC_RIBBED : DC_DISKED;
  }
  for (unsigned k = 1; k < kDecorSteps; ++k) {
    const double t = static_cast<double>(k) / kDecorSteps;
    const CColor colour = BlendColors(c3, c4, t);
    const CVec p = spine.GetPointAtTee(t, "Arabesque DecCenter");
    // A tenth of the template's half-width, whatever the line's length: a curve width of 0.2 gives
    // 0.01 at t = 0.5.
    const double h = GetMPDinoWidth(t, m_CurveWidth) / 10;
    if (mode == DC_DISKED) {
      GO_FillCircle(dest, p, h, colour, device);
    } else if (mode == DC_RIBBED) {
      // The direction comes from two points close round p. With t between 1/12 and 11/12, both
      // stay inside 0 to 1.
      const CVec a = spine.GetPointAtTee(t - 1.0 / 130, "Arabesque PrevPoint");
      const CVec b = spine.GetPointAtTee(t + 1.0 / 130, "Arabesque ThisPoint");
      CVec n(b.x - a.x, b.y - a.y, 0);
      const double len = std::hypot(n.x, n.y);
      if (len > 0) n = CVec(n.x / len, n.y / len, 0);
      n.Rotate(g_HalfPi);
      GO_Line(dest, CVec(p.x + h * n.x, p.y + h * n.y, 0), CVec(p.x - h * n.x, p.y - h * n.y, 0), colour,
              m_LineWidth, device);
    }
  }
}

void CAsArabesqueInt::DrawSingleArabesqueShape(CGrafDest* dest, const CGLine& line, const CTolvanePalette& palette,
                                               const CMatrix& device) const {
  const double length = line.GetLength();
  // A line of no length, or one that cannot be measured, has no arabesque.
  if (!(length > 0) || !std::isfinite(length)) return;
  if (length > m_ArabMaxLen) {
    // Finds the smallest number of equal pieces that fit: length 1.2 with a maximum of 0.5 tries
    // 0.6, then settles on 3 pieces of 0.4. The search ends only for a positive maximum. Each
    // piece comes back through this method and makes its own random choices.
    unsigned k = 2;
    while (length / k > m_ArabMaxLen) {
      if (g_bAbort) return;
      ++k;
    }
    for (unsigned j = 0; j < k; ++j) {
      const CVec a = line.GetPointAtTee(static_cast<double>(j) / k, "DrawSingleArabesqueShapet0");
      const CVec b = line.GetPointAtTee(static_cast<double>(j + 1) / k, "DrawSingleArabesqueShapet1");
      DrawSingleArabesqueShape(dest, CGLine(a, b), palette, device);
      if (g_bAbort) break;
    }
    return;
  }
  bool crescent = true;
  if (m_eType == AT_ESS) {
    crescent = false;
  } else if (m_eType == AT_RANDOM) {
    crescent = GenCoinFlip();
  } else if (m_eType != AT_CRESCENT) {
    g_Logger.Log(1, "Bad eType in DrawSingleArabesqueShape():%d", static_cast<int>(m_eType));
    return;
  }
  bool internal = true;
  if (m_eCurve == AC_EXTERNAL) {
    internal = false;
  } else if (m_eCurve == AC_RANDOM) {
    internal = GenCoinFlip();
  } else if (m_eCurve != AC_INTERNAL) {
    g_Logger.Log(1, "Bad eCurve in DrawSingleArabesqueShape():%d", static_cast<int>(m_eCurve));
    return;
  }
  // Copies, because the flip and the fitting move the points and the templates serve every later
  // draw.
  CShape outline = CShape::CShapeCopy(crescent ? m_CrescentOutline : m_EssOutline);
  CGPline spine = CGPline::CGPlineFromVertList(crescent ? m_CrescentSpine : m_EssSpine);
  // Flipping has to come before the fitting, while the line is still the x axis. Outline and spine
  // flip together, or the decoration would leave the band.
  if (internal) {
    outline.FlipY();
    spine.FlipY();
  }
  outline.TransformToLineCoords(line);
  spine.TransformToLineCoords(line);
  // The body goes first so that its fill does not cover the decoration.
  DOFS(dest, outline, m_eOutFill, m_LineWidth, palette, kOutlineCol, kBodyCol, device);
  if (m_eDecor != DC_NONE) DrawDecoration(dest, spine, palette, device);
}

ZX_DRAW_CALLBACK(CAsArabesqueIntLiner, CAsArabesqueInt, CGLine, "Bad pointer in DrawSingleArabesqueShape()") {
  a.gen.DrawSingleArabesqueShape(a.dest, a.prim, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CAsArabesqueIntOutliner, CAsArabesqueInt, CVertList, "Bad pointer in CAsArabesqueIntOutliner()") {
  const unsigned n = GetNumSegmentsAlongVertList(a.prim, a.gen.GetArabMaxLen());
  for (unsigned i = 0; i < n; ++i) {
    if (g_bAbort) break;
    // The modulo brings the last chord back to t = 0: with n = 4 it runs from 0.75 to 0. With n =
    // 1 both ends coincide and nothing is drawn.
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / n, "ArabIntOutliner vecStart");
    const CVec q = a.prim.GetPointAtTee(static_cast<double>((i + 1) % n) / n, "ArabIntOutliner vecEnd");
    a.gen.DrawSingleArabesqueShape(a.dest, CGLine(p, q), a.palette, a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsArabesqueIntPointer, CAsArabesqueInt, CGPoint, "Bad pointer in CAsArabesqueIntPointer()") {
  CVec start;
  CVec end;
  RandomSegmentAbout(a.prim.GetPos(), a.gen.GetArabMaxLen() / 10, start, end);
  a.gen.DrawSingleArabesqueShape(a.dest, CGLine(start, end), a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CAsArabesqueIntCircler, CAsArabesqueInt, CGEllipse, "Bad pointer in CAsArabesqueIntCircler()") {
  // Each diameter is drawn in both directions, which puts the two crescents on opposite sides of
  // it when the curve setting is fixed. An Ess spine looks the same after a half turn, so its two
  // draws follow one curve. A zero radius gives lines of no length, which are skipped.
  const CVec& c = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  a.gen.DrawSingleArabesqueShape(a.dest, CGLine(CVec(c.x - rx, c.y, 0), CVec(c.x + rx, c.y, 0)), a.palette, a.matrix);
  a.gen.DrawSingleArabesqueShape(a.dest, CGLine(CVec(c.x + rx, c.y, 0), CVec(c.x - rx, c.y, 0)), a.palette, a.matrix);
  a.gen.DrawSingleArabesqueShape(a.dest, CGLine(CVec(c.x, c.y + ry, 0), CVec(c.x, c.y - ry, 0)), a.palette, a.matrix);
  a.gen.DrawSingleArabesqueShape(a.dest, CGLine(CVec(c.x, c.y - ry, 0), CVec(c.x, c.y + ry, 0)), a.palette, a.matrix);
}

const DrawCallbacks CAsArabesqueInt::kCallbacks{.outliner = CAsArabesqueIntOutliner, .liner = CAsArabesqueIntLiner,
                                                .pointer = CAsArabesqueIntPointer, .ellipser = CAsArabesqueIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsArabesqueInt)
