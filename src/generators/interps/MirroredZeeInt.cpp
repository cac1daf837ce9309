/*
 * Turns each kind of primitive into centres, sizes and turns for zee pairs, which DrawZeePair
 * draws. The liner and outliner step along a length, the filler cuts a shape into chords and hands
 * each to the liner, and the ellipser goes through the outliner. Every zee is a fresh unit shape
 * with a local matrix that sizes, turns and places it, while the callback's own matrix is passed
 * on to the drawing calls. Random draws are made during the drawing, so adding, dropping or
 * reordering one changes what later zees receive.
 */
#include "generators/interps/MirroredZeeInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

CMirroredZeeInt::CMirroredZeeInt() {
  m_NamedCols.AddPartNames({"Outer Outline", "Outer Fill", "Inner Outline", "Inner Fill"});
}

void CMirroredZeeInt::Randomize() {
  NextRandom();
  m_DensityAlongLine = GenRandDouble(8, 20);
  m_LineSeparation = GenRandDouble(1, 50);
  m_WidthPcent = GenRandDouble(100, 200);
  m_HeightPcent = GenRandDouble(100, 200);
  m_VariabilityPcent = GenRandDouble(0, 100);
  m_InnerWidth = GenRandDouble(0, 100);
  m_InnerHeight = GenRandDouble(0, 100);
  m_OuterOutlineWidth = GenRandDouble(0, 0.0025);
  m_InnerOutlineWidth = GenRandDouble(0, 0.002);
  // Both types are drawn again until at least one is not OF_NONE, so a random setting cannot leave
  // both zees invisible. One of them may still be OF_NONE.
  do {
    m_eInnerFillType = GetRandomOutFill();
    m_eOuterFillType = GetRandomOutFill();
  } while (m_eInnerFillType == OF_NONE && m_eOuterFillType == OF_NONE);
}

unsigned CMirroredZeeInt::PairCount(double length) const {
  // The floor of 2 matters to the liner, which divides by n - 1. Density 10 on a length of 0.55
  // gives 5.5, so 5 pairs.
  return BoundedCount(m_DensityAlongLine * length, 2, 2, kMaxPairsPerLine);
}

CShape MakeMirroredZeeShape(double variability) {
  // The corners run in order round the outline, and each is the negative of the one five places
  // on, such as (0.25, 0.5) and (-0.25, -0.5). A changed corner needs its partner changed too, or
  // the half-turn symmetry is lost.
  static const double kCorners[10][2] = {{-0.25, 0.5},  {0.25, 0.5},   {0.125, 0.25},  {0.5, 0},   {0.125, -0.25},
                                         {0.25, -0.5},  {-0.25, -0.5}, {-0.125, -0.25}, {-0.5, 0}, {-0.125, 0.25}};
  CShape shape;
  for (const auto& xy : kCorners) {
    CVec corner(xy[0], xy[1], 0);
    WobblePoint2DPcent(corner, variability / 10);
    shape.AddPoint(corner);
  }
  return shape;
}

namespace {

void DrawMirroredZee(CGrafDest* dest, const CMirroredZeeInt& gen, const CMatrix& local, OutFill type,
                     const CColor& fill, const CColor& outline, double width, const CMatrix& matrix) {
  // OF_RANDOM is settled here for each zee, so the outer and inner zee of one pair can come out in
  // different styles.
  if (type == OF_RANDOM) {
    const int r = GenRandInt(1, 3);
    type = r == 1 ? OF_FILLED : r == 2 ? OF_OUTLINED_AND_FILLED : OF_OUTLINED;
  }
  // Made before the type is tested, so a zee of type OF_NONE still takes its wobble draws though
  // nothing is drawn. The inner zee gets its own wobble and is not an exact small copy of the
  // outer one.
  const CShape zee = MakeMirroredZeeShape(gen.GetVariabilityPcent());
  if (type == OF_OUTLINED_AND_FILLED) {
    GO_FillAndOutlineVertList(dest, zee, local, fill, outline, width, matrix);
  } else if (type == OF_FILLED) {
    GO_FillVertList(dest, zee, local, fill, matrix);
  } else if (type == OF_OUTLINED) {
    GO_OutlineVertList(dest, zee, local, outline, width, matrix);
  }
}

// An outer zee and, when it has an area, an inner one at p.
void DrawZeePair(CGrafDest* dest, CTolvanePalette& palette, const CMirroredZeeInt& gen, CVec p, double size,
                 double turn, const CMatrix& matrix) {
  const double v = gen.GetVariabilityPcent() / 100;
  // p is this function's own copy. It is moved before either matrix is built, so both zees keep
  // one centre.
  WobblePoint2DPcent(p, gen.GetVariabilityPcent() / 20);
  // k varies the size and f the outline widths. Each is drawn once for the pair, which keeps the
  // inner zee in proportion to the outer.
  const double k = DoRandomVarition(size, v);
  const double f = DoRandomVarition(1.0, v / 2);
  const double outerWidth = gen.GetOuterOutlineWidth() * f;
  const double innerWidth = gen.GetInnerOutlineWidth() * f;
  const double w = gen.GetWidthPcent() * k / 100;
  const double h = gen.GetHeightPcent() * k / 100;
  CMatrix outer;
  outer.SetScaleRotateTranslate(CVec(w, h, 0), turn, p);
  const CColor outerOutline = palette.GetIndexedColor(CMirroredZeeInt::kOuterOutlineCol);
  const CColor outerFill = palette.GetIndexedColor(CMirroredZeeInt::kOuterFillCol);
  DrawMirroredZee(dest, gen, outer, gen.GetOuterFillType(), outerFill, outerOutline, outerWidth, matrix);
  // The inner percentages are taken of the outer zee's final size: a width of 150 percent with k =
  // 0.1 gives w = 0.15, and an inner width of 50 then gives 0.075.
  const double wi = gen.GetInnerWidth() * w / 100;
  const double hi = gen.GetInnerHeight() * h / 100;
  // A zero in either inner size ends the pair here, before any draws for the inner zee are made.
  if (!(wi * hi > 0)) return;
  CMatrix inner;
  inner.SetScaleRotateTranslate(CVec(wi, hi, 0), turn, p);
  const CColor innerOutline = palette.GetIndexedColor(CMirroredZeeInt::kInnerOutlineCol);
  const CColor innerFill = palette.GetIndexedColor(CMirroredZeeInt::kInnerFillCol);
  DrawMirroredZee(dest, gen, inner, gen.GetInnerFillType(), innerFill, innerOutline, innerWidth, matrix);
}

}  // namespace

ZX_DRAW_CALLBACK(CMirroredZeeIntLiner, CMirroredZeeInt, CGLine, "Bad pointer in CMirroredZeeIntLiner()") {
  const double length = a.prim.GetLength();
  if (!(length > 0)) return;
  const unsigned n = a.gen.PairCount(length);
  // The size is length / n but the centres stand length / (n - 1) apart, because the first and
  // last sit on the line's ends. A line of length 1 with 5 pairs has a size of 0.2 and a spacing
  // of 0.25.
  const double size = length / n;
  const double turn = a.prim.GetAngle();
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / (n - 1), "Mirrored Zee Line");
    DrawZeePair(a.dest, a.palette, a.gen, p, size, turn, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CMirroredZeeIntOutliner, CMirroredZeeInt, CVertList, "Bad pointer in CMirroredZeeIntOutliner()") {
  const double length = a.prim.GetTotalLength();
  if (!(length > 0)) return;
  const unsigned n = a.gen.PairCount(length);
  const double size = length / n;
  for (unsigned i = 0; i < n; ++i) {
    // Divided by n, not n - 1, because t = 1 on a closed outline is the starting point again. Four
    // pairs stand at 0, 0.25, 0.5 and 0.75.
    const double t = static_cast<double>(i) / n;
    const CVec p = a.prim.GetPointAtTee(t, "Mirrored Zee Shape");
    const double turn = a.prim.GetRadialAngleAtTee(t) + g_HalfPi;
    DrawZeePair(a.dest, a.palette, a.gen, p, size, turn, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CMirroredZeeIntFiller, CMirroredZeeInt, CVertList, "Bad pointer in CMirroredZeeIntFiller()") {
  const unsigned n = a.gen.PairCount(a.prim.GetWidth());
  // Half the pair count sets the chord steps, so a count of 2 or 3 gives h = 1 and no chords at
  // all.
  const unsigned h = n / 2;
  for (unsigned i = 1; i < h; ++i) {
    const double t = static_cast<double>(i) / h;
    const CGLine chord(a.prim.GetPointAtTee(t, nullptr), a.prim.GetPointAtTee(1 - t, nullptr));
    // When h is even the middle step has t = 0.5, where both ends are the same point, and this
    // test drops that chord. The liner counts pairs afresh from each chord's own length.
    if (chord.GetLength() > 0.0001) CMirroredZeeIntLinerChecked(a.With<CGLine>(chord));
    // The liner's abort test leaves only its own loop, so the chords need one as well.
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CMirroredZeeIntPointer, CMirroredZeeInt, CGPoint, "Bad pointer in CMirroredZeeIntPointer()") {
  if (g_bAbort) return;
  // A point has no length to divide or direction to follow, so a fixed base size and a turn of 0
  // stand in for them.
  DrawZeePair(a.dest, a.palette, a.gen, a.prim.GetPos(), CMirroredZeeInt::kPointBaseSize, 0, a.matrix);
}

ZX_DRAW_CALLBACK(CMirroredZeeIntEllipser, CMirroredZeeInt, CGEllipse, "Bad pointer in CMirroredZeeIntEllipser()") {
  DrawEllipseAsOutline(a, 36, CMirroredZeeIntOutlinerChecked);
}

const DrawCallbacks CMirroredZeeInt::kCallbacks{
    .outliner = CMirroredZeeIntOutliner, .filler = CMirroredZeeIntFiller, .liner = CMirroredZeeIntLiner,
    .pointer = CMirroredZeeIntPointer, .ellipser = CMirroredZeeIntEllipser};

ZX_DEFINE_INTERP_MAKER(CMirroredZeeInt)
