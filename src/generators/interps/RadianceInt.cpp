#include "generators/interps/RadianceInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/OffBitmap.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsRadianceInt::CAsRadianceInt() { m_NamedCols.AddPartNames({"Ray1", "Ray2", "Ray3", "Ray4"}); }

void CAsRadianceInt::Randomize() {
  NextRandom();
  m_IntDensity = static_cast<unsigned>(GenRandInt(1, 100));
  m_RayWidth = GenRandDouble(0.001, 0.02);
  m_InnerRad = GenRandDouble(0, 0.1);
  m_OuterRad = GenRandDouble(0, 0.1);
  // The colour mode is drawn before the sidedness.
  const bool random = GenCoinFlip();
  m_eColorMode = random ? CM_RANDOM : CM_GRADED;
  const int side = GenRandInt(1, 4);
  m_eSidedness = static_cast<Sidedness>(side - 1);
}

namespace {

// The colours of the rays of one callback call, at the position t in [0, 1)
// around the primitive. Graded: the blend along the generator's colour list
// (six draws). Random: a colour 1..N of the palette with N the size of that
// list, so the scheme's colour 5 can turn up though no part names it (four
// draws). A colour mode from nowhere (a damaged preset) gives the first ray
// colour without draws, reported once per call rather than once per ray.
class RayColours {
 public:
  RayColours(const CAsRadianceInt& gen, const CTolvanePalette& palette)
      : m_Gen(gen), m_Palette(palette), m_Count(gen.NamedCols().GetCount()) {}

  CColor At(double t) {
    switch (m_Gen.GetColorMode()) {
      case CM_GRADED:
        return m_Palette.GetGradedColor(t, m_Count);
      case CM_RANDOM:
        return m_Palette.ChooseRandomColor(m_Count);
    }
    if (!m_bReported) {
      g_Logger.Log(1, "RadianceGetColor, bad color mode: \n");
      m_bReported = true;
    }
    return m_Gen.NamedCols().GetColByIndex(CAsRadianceInt::kRay1Col);
  }

 private:
  const CAsRadianceInt& m_Gen;
  const CTolvanePalette& m_Palette;
  unsigned m_Count;
  bool m_bReported = false;
};

// The unit vector along v in x and y; a vector with no length (a ray aimed
// from the very centre it radiates about) gives no direction, and its ray
// ends where it starts.
CVec Direction2D(const CVec& v) {
  const double length = v.Length2D();
  if (!(length > 0) || !std::isfinite(length)) return CVec(0.0, 0.0, 0.0);
  return CVec(v.x / length, v.y / length, 0.0);
}

// One ray from p to end. A form can lie mostly outside the picture and make
// hundreds of thousands of rays: those that cannot show skip the device (their
// colour draws are made all the same).
void DrawRay(CGrafDest* dest, const CVec& p, const CVec& end, const CColor& colour, double width,
             const CMatrix& matrix) {
  if (GO_LineMissesBitmap(dest, p, end, width, matrix)) return;
  GO_Line(dest, p, end, colour, width, matrix);
}

// The side decision of the Outliner and the Filler: `skipped` never draws on
// this side; "Randomly" draws 1..3 and skips the side on 2.
bool DrawsSide(Sidedness sides, Sidedness skipped) {
  if (sides == skipped) return false;
  if (sides == SD_RANDOMLY) {
    const int r = GenRandIntAlt(1, 3);
    if (r == 2) return false;
  }
  return true;
}

// The rays from 2 x density points spread along an outline, each from its
// point to end(point, centre of the outline's extents), until an abort.
template <class Args, class End>
void DrawOutlineRays(const Args& a, End&& end) {
  const CVec centre = a.prim.GetCenterOfExtents();
  const unsigned n = 2 * a.gen.GetIntDensity();
  RayColours colours(a.gen, a.palette);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double t = static_cast<double>(i) / n;
    const CVec p = a.prim.GetPointAtTee(t, nullptr);
    const CVec q = end(p, centre);
    const CColor colour = colours.At(t);
    DrawRay(a.dest, p, q, colour, a.gen.GetRayWidth(), a.matrix);
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CAsRadianceIntOutliner, CAsRadianceInt, CVertList, "Bad pointer in CAsRadianceIntOutliner()") {
  if (!DrawsSide(a.gen.GetSidedness(), SD_INNER)) return;
  const double reach = a.gen.GetOuterRad();
  DrawOutlineRays(a, [reach](const CVec& p, const CVec& centre) { return p + Direction2D(p - centre) * reach; });
}

ZX_DRAW_CALLBACK(CAsRadianceIntFiller, CAsRadianceInt, CVertList, "Bad pointer in CAsRadianceIntFiller()") {
  if (!DrawsSide(a.gen.GetSidedness(), SD_OUTER)) return;
  const double reach = a.gen.GetInnerRad();
  DrawOutlineRays(a, [reach](const CVec& p, const CVec& centre) {
    // Inward rays stop at the centre.
    const double d = p.Dist2D(centre);
    const double length = reach > d ? d : reach;
    return p + Direction2D(centre - p) * length;
  });
}

ZX_DRAW_CALLBACK(CAsRadianceIntLiner, CAsRadianceInt, CGLine, "Bad pointer in CAsRadianceIntLiner()") {
  CShape bar;
  a.prim.MakeThickLineShape(bar, a.gen.GetInnerRad());
  const auto shape = a.With<CVertList>(bar);
  CAsRadianceIntFillerChecked(shape);
  CAsRadianceIntOutlinerChecked(shape);
}

ZX_DRAW_CALLBACK(CAsRadianceIntPointer, CAsRadianceInt, CGPoint, "Bad pointer in CAsRadianceIntPointer()") {
  const unsigned n = a.gen.GetIntDensity();
  const double reach = a.gen.GetOuterRad();
  const CVec p = a.prim.GetPos();
  RayColours colours(a.gen, a.palette);
  for (unsigned i = 0; i < n && !g_bAbort; ++i) {
    const double angle = i * g_TwoPi / n;
    const CVec q(p.x + std::cos(angle) * reach, p.y + std::sin(angle) * reach, 0.0);
    const CVec end = p + Direction2D(q - p) * (reach / 4);
    const CColor colour = colours.At(angle / g_TwoPi);
    DrawRay(a.dest, p, end, colour, a.gen.GetRayWidth(), a.matrix);
  }
}

ZX_DRAW_CALLBACK(CAsRadianceIntEllipser, CAsRadianceInt, CGEllipse, "Bad pointer in CAsRadianceIntEllipser()") {
  const unsigned n = 2 * a.gen.GetIntDensity();
  Sidedness sides = a.gen.GetSidedness();
  if (sides == SD_RANDOMLY) {
    const int r = GenRandIntAlt(1, 3);
    sides = r == 1 ? SD_OUTER : r == 2 ? SD_INNER : SD_BOTH;
  }
  const CVec centre = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  RayColours colours(a.gen, a.palette);
  // The inward pass, then the outward pass from the same points.
  for (const bool inward : {true, false}) {
    if (inward && sides != SD_INNER && sides != SD_BOTH) continue;
    if (!inward && sides != SD_OUTER && sides != SD_BOTH) continue;
    for (unsigned i = 0; i < n && !g_bAbort; ++i) {
      const double angle = i * g_TwoPi / n;
      const CVec p(centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle), 0.0);
      CVec end;
      if (inward) {
        const double d = p.Dist2D(centre);
        const double reach = a.gen.GetInnerRad();
        end = p + Direction2D(centre - p) * (reach > d ? d : reach);
      } else {
        end = p + Direction2D(p - centre) * a.gen.GetOuterRad();
      }
      const CColor colour = colours.At(angle / g_TwoPi);
      DrawRay(a.dest, p, end, colour, a.gen.GetRayWidth(), a.matrix);
    }
  }
}

const DrawCallbacks CAsRadianceInt::kCallbacks{
    .outliner = CAsRadianceIntOutliner, .filler = CAsRadianceIntFiller, .liner = CAsRadianceIntLiner,
    .pointer = CAsRadianceIntPointer, .ellipser = CAsRadianceIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsRadianceInt)
