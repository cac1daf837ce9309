/*
 * Draws primitives as a scatter of randomly turned strokes. The drawing callbacks derive a count
 * from the density and, except for points, from the size of the primitive. For each spark they
 * then pick a place and a random palette colour and hand both to Spark. The Outliner has no loop
 * of its own and passes its edges to the Liner. One CRunVariation lives through each drawing call,
 * so a refused length variation is logged once per call.
 */
#include "generators/interps/SparkzInt.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "generators/interps/RunVariation.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CAsSparkzInt::CAsSparkzInt() { m_NamedCols.AddPartNames({"Spark 1", "Spark 2", "Spark 3", "Spark 4", "Spark 5"}); }

void CAsSparkzInt::Randomize() {
  NextRandom();
  m_IntDensity = static_cast<unsigned>(GenRandInt(kIntDensityRange.max / 4 + 1, 100));
  m_IntLength = GenRandDouble(0.005, 0.05);
  m_IntWidth = GenRandDouble(0.0015, 0.005);
  m_IntLenVar = GenRandDouble(0, 0.25);
  m_bHasBorders = GenCoinFlip();
}

namespace {

// x truncated to a whole number; 0 for a value that is not a number or
// negative, and at most the most sparks a primitive gets.
unsigned SparkCount(double x) { return BoundedCount(x, 0, 0, CAsSparkzInt::kMaxSparks); }

// One spark centred on p: its varied half length, its direction, then the
// line through p in the colour.
void Spark(CGrafDest* dest, const CVec& p, const CAsSparkzInt& gen, CRunVariation& lengthVar, const CColor& colour,
           const CMatrix& matrix) {
  // The preset length serves as a half length: 0.02 gives a spark of 0.04 from tip to tip before
  // variation. Length is drawn before direction; reordering the random draws would change the
  // picture that a given random sequence yields.
  const double h = lengthVar.Apply(gen.GetIntLength());
  const double angle = GenRandDouble(-g_Pi, g_Pi);
  const double dx = std::cos(angle) * h;
  const double dy = std::sin(angle) * h;
  GO_Line(dest, CVec(p.x + dx, p.y + dy, 0), CVec(p.x - dx, p.y - dy, 0), colour, gen.GetIntWidth(), matrix);
}

}  // namespace

ZX_DRAW_CALLBACK(CAsSparkzIntLiner, CAsSparkzInt, CGLine, "Bad pointer in CAsSparkzIntLiner()") {
  // Counts the spark lengths that fit along the line, which the density then scales. A line of
  // 0.51 with length 0.02 gives 25, and density 60 makes that 60 * 25 / 30 + 1 = 51. The + 1
  // leaves even a very short line one spark.
  const unsigned perLength = SparkCount(a.prim.GetLength() / a.gen.GetIntLength());
  // In 64 bits: density x count may pass 32 bits for a guarded density.
  const unsigned long long n = static_cast<unsigned long long>(a.gen.GetIntDensity()) * perLength / 30 + 1;
  CRunVariation lengthVar(a.gen.GetIntLenVar());
  // perLength is capped but n is not: density 100 with 1000000 lengths gives 3333334, so the loop
  // needs its second limit.
  for (unsigned long long i = 0; i < n && i < CAsSparkzInt::kMaxSparks; ++i) {
    const double t = GenRandDouble(0, 1);
    const CVec p = a.prim.GetPointAtTee(t, "SparkzIntLiner");
    const CColor colour = a.palette.ChooseRandomColor();
    Spark(a.dest, p, a.gen, lengthVar, colour, a.matrix);
    if (g_bAbort) return;
  }
}

ZX_DRAW_CALLBACK(CAsSparkzIntOutliner, CAsSparkzInt, CVertList, "Bad pointer in CAsSparkzIntOutliner()") {
  if (!a.gen.GetHasBorders()) return;
  DrawOutlineEdges(a, CAsSparkzIntLinerChecked);
}

ZX_DRAW_CALLBACK(CAsSparkzIntFiller, CAsSparkzInt, CVertList, "Bad pointer in CAsSparkzIntFiller()") {
  CVec min;
  CVec max;
  a.prim.GetExtents(min, max);
  const double w = max.x - min.x;
  const double h = max.y - min.y;
  // The count follows the bounding box: 0.5 by 0.25 at density 40 gives 40 * 0.125 * 50 + 1 = 251
  // tries. A try that misses the shape is dropped, not repeated, so a thin shape gets fewer sparks
  // than its box suggests.
  const unsigned n = SparkCount(a.gen.GetIntDensity() * (w * h) * 50) + 1;
  CRunVariation lengthVar(a.gen.GetIntLenVar());
  for (unsigned i = 0; i < n; ++i) {
    // Separate statements fix x as the first draw; as two arguments of one call their order would
    // be unspecified.
    const double x = GenRandDouble(min.x, max.x);
    const double y = GenRandDouble(min.y, max.y);
    const CVec p(x, y, 0);
    if (a.prim.IsPointInside(p, 0)) {
      const CColor colour = a.palette.ChooseRandomColor();
      Spark(a.dest, p, a.gen, lengthVar, colour, a.matrix);
    }
    if (g_bAbort) return;
  }
}

ZX_DRAW_CALLBACK(CAsSparkzIntPointer, CAsSparkzInt, CGPoint, "Bad pointer in CAsSparkzIntPointer()") {
  // Density 1 gives one spark and density 100 gives 11, all centred on the point, so they form a
  // star.
  const unsigned n = a.gen.GetIntDensity() / 10 + 1;
  CRunVariation lengthVar(a.gen.GetIntLenVar());
  for (unsigned i = 0; i < n; ++i) {
    const CColor colour = a.palette.ChooseRandomColor();
    Spark(a.dest, a.prim.GetPos(), a.gen, lengthVar, colour, a.matrix);
    if (g_bAbort) return;
  }
}

ZX_DRAW_CALLBACK(CAsSparkzIntCircler, CAsSparkzInt, CGEllipse, "Bad pointer in CAsSparkzIntCircler()") {
  const CVec& e = a.prim.GetCentre();
  const double rx = a.prim.GetXRadius();
  const double ry = a.prim.GetYRadius();
  // Radii of 0.5 at density 40 give 1000 tries, of which about 785 land inside. Without a + 1, a
  // tiny ellipse may get no spark.
  const unsigned n = SparkCount(a.gen.GetIntDensity() * (rx * ry) * 100);
  CRunVariation lengthVar(a.gen.GetIntLenVar());
  for (unsigned i = 0; i < n; ++i) {
    const double dx = GenRandDouble(-rx, rx);
    const double x = e.x + dx;
    const double dy = GenRandDouble(-ry, ry);
    const double y = e.y + dy;
    if (a.prim.IsInside(x, y)) {
      const CColor colour = a.palette.ChooseRandomColor();
      Spark(a.dest, CVec(x, y, 0), a.gen, lengthVar, colour, a.matrix);
    }
    if (g_bAbort) return;
  }
  if (!a.gen.GetHasBorders()) return;
  // The rim: a quarter as many sparks on the outline.
  for (unsigned i = 0; i < n / 4; ++i) {
    // The angle is uniform, not the distance along the rim, so on a flat ellipse the sparks crowd
    // towards the ends of the long axis.
    const double angle = GenRandDouble(-g_Pi, g_Pi);
    const CVec p(e.x + std::cos(angle) * rx, e.y + std::sin(angle) * ry, 0);
    const CColor colour = a.palette.ChooseRandomColor();
    Spark(a.dest, p, a.gen, lengthVar, colour, a.matrix);
  }
}

const DrawCallbacks CAsSparkzInt::kCallbacks{
    .outliner = CAsSparkzIntOutliner, .filler = CAsSparkzIntFiller, .liner = CAsSparkzIntLiner,
    .pointer = CAsSparkzIntPointer, .ellipser = CAsSparkzIntCircler};

ZX_DEFINE_INTERP_MAKER(CAsSparkzInt)
