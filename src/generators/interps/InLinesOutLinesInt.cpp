#include "generators/interps/InLinesOutLinesInt.h"

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/Shape.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

CAsInLinesOutLinesInt::CAsInLinesOutLinesInt() {
  m_NamedCols.AddPartNames({"InnerLine", "MiddleLine", "OutLine", "Shapes"});
}

void CAsInLinesOutLinesInt::Randomize() {
  NextRandom();
  // Each width is drawn below the one before, so that inner <= middle <= outer.
  m_IntOuterWidthPcent = GenRandDouble(0.5, 5);
  m_IntMiddleWidthPcent = GenRandDouble(0.5, m_IntOuterWidthPcent);
  m_IntInnerWidthPcent = GenRandDouble(0.5, m_IntMiddleWidthPcent);
  m_IntOutlineWidthPcent = GenRandDouble(0.05, 1);
}

void CAsInLinesOutLinesInt::InstallCallbacks(CTeskInterp* interp) const {
  if (interp == nullptr) return;
  interp->SetOutlinerAndFiller(CAsInLinesOutLinesIntOutliner, nullptr);
  interp->SetLiner(CAsInLinesOutLinesIntLiner);
  interp->SetPointer(CAsInLinesOutLinesIntPointer);
  interp->SetEllipser(CAsInLinesOutLinesIntEllipser);
  interp->SetOveraller(nullptr);
}

namespace {

// A quarter turn as the rails are offset by it.
constexpr double kQuarterTurn = 1.570796326795;

// The generator as this class, or null (with the callback's message) when it
// is missing or of another class, or when the primitive, the palette or the
// transform is missing. A missing destination is left to the drawing layer,
// which draws nothing on it.
const CAsInLinesOutLinesInt* CheckArgs(const char* callback, const CGrafPrim* prim, const CTolvanePalette* palette,
                                       const CMatrix* matrix, const CAsIntGen* gen) {
  const auto* ilol = dynamic_cast<const CAsInLinesOutLinesInt*>(gen);
  if (ilol == nullptr || prim == nullptr || palette == nullptr || matrix == nullptr) {
    g_Logger.Log(1, "Bad pointer in %s()", callback);
    return nullptr;
  }
  return ilol;
}

}  // namespace

void CAsInLinesOutLinesIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                const CMatrix* matrix, const CAsIntGen* gen) {
  const CAsInLinesOutLinesInt* ilol = CheckArgs("CAsInLinesOutLinesIntLiner", prim, palette, matrix, gen);
  if (ilol == nullptr) return;
  const auto* line = dynamic_cast<const CGLine*>(prim);
  if (line == nullptr) return;
  const double rail = ilol->GetIntOutlineWidthPcent() / 100;
  const double offset = ilol->GetIntOuterWidthPcent() / 100;
  CVec a;
  CVec b;

  CColor colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  line->GetOffsetEnds(a, b, offset, kQuarterTurn);
  GO_Line(dest, a, b, colour, rail, *matrix);

  colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  line->GetOffsetEnds(a, b, offset, -kQuarterTurn);
  GO_Line(dest, a, b, colour, rail, *matrix);

  colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kMiddleLineCol);
  GO_DrawGLine(dest, *line, colour, ilol->GetIntMiddleWidthPcent() / 100, *matrix);

  colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kInnerLineCol);
  GO_DrawGLine(dest, *line, colour, ilol->GetIntInnerWidthPcent() / 100, *matrix);
}

void CAsInLinesOutLinesIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                   const CMatrix* matrix, const CAsIntGen* gen) {
  if (CheckArgs("CAsInLinesOutLinesIntOutliner", prim, palette, matrix, gen) == nullptr) return;
  const auto* outline = dynamic_cast<const CVertList*>(prim);
  if (outline == nullptr) return;
  const unsigned n = outline->GetNumPoints();
  for (unsigned i = 0; i < n; ++i) {
    const CGLine edge(outline->GetPointAtIndex(i), outline->GetPointAtIndex((i + 1) % n));
    CAsInLinesOutLinesIntLiner(dest, &edge, palette, matrix, gen);
  }
}

void CAsInLinesOutLinesIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                  const CMatrix* matrix, const CAsIntGen* gen) {
  const CAsInLinesOutLinesInt* ilol = CheckArgs("CAsInLinesOutLinesIntPointer", prim, palette, matrix, gen);
  if (ilol == nullptr) return;
  const auto* point = dynamic_cast<const CGPoint*>(prim);
  if (point == nullptr) return;
  const CVec& p = point->GetPos();

  CColor colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kOutLineCol);
  GO_OutlineCircle(dest, p, ilol->GetIntOuterWidthPcent() / 100, colour, ilol->GetIntOutlineWidthPcent() / 100,
                   *matrix);

  colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kMiddleLineCol);
  const double middle = ilol->GetIntMiddleWidthPcent() / 100;
  GO_FillEllipse(dest, p, middle, middle, colour, *matrix);

  colour = palette->GetIndexedColor(CAsInLinesOutLinesInt::kInnerLineCol);
  const double inner = ilol->GetIntInnerWidthPcent() / 100;
  GO_FillEllipse(dest, p, inner, inner, colour, *matrix);
}

void CAsInLinesOutLinesIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                   const CMatrix* matrix, const CAsIntGen* gen) {
  if (CheckArgs("CAsInLinesOutLinesIntEllipser", prim, palette, matrix, gen) == nullptr) return;
  const auto* ellipse = dynamic_cast<const CGEllipse*>(prim);
  if (ellipse == nullptr) return;
  const CShape outline = CShape::CShapeFromEllipse(*ellipse, CAsInLinesOutLinesInt::kEllipsePoints);
  CAsInLinesOutLinesIntOutliner(dest, &outline, palette, matrix, gen);
}

ZX_DEFINE_INTERP_MAKER(CAsInLinesOutLinesInt)
