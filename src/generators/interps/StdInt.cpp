/*
 * Draws primitives plainly, one callback per kind, with a single pen width and dot radius. Each
 * callback asks NextColor for a palette entry and passes it with the geometry to a GO_ function.
 * NextColor goes through GetColIndex, which returns the fixed index or draws a new one, so the
 * number of calls decides how many random numbers are used.
 */
#include "generators/interps/StdInt.h"

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/TeskInterp.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

// Call once per colour wanted and keep the result: with SameCol off, a second call draws a
// different index.
CColor NextColor(const CAsStdInt& gen, const CTolvanePalette& palette) {
  const unsigned index = gen.GetColIndex();
  return palette.GetIndexedColor(index);
}

ZX_DRAW_CALLBACK(StdOutliner, CAsStdInt, CVertList, "StdOutliner, called with no generator") {
  const CColor colour = NextColor(a.gen, a.palette);
  GO_OutlineVertList(a.dest, a.prim, g_IdentityMatrix, colour, a.gen.GetIntThickness(), a.matrix);
}

ZX_DRAW_CALLBACK(StdFiller, CAsStdInt, CVertList, nullptr) {
  // Leaves before NextColor, so an unfilled shape uses up no random draw.
  if (!a.gen.GetFilled()) return;
  const CColor colour = NextColor(a.gen, a.palette);
  GO_FillVertList(a.dest, a.prim, g_IdentityMatrix, colour, a.matrix);
}

ZX_DRAW_CALLBACK(StdLiner, CAsStdInt, CGLine, "StdLiner, called with no generator") {
  const CColor colour = NextColor(a.gen, a.palette);
  GO_Line(a.dest, a.prim.GetStart(), a.prim.GetEnd(), colour, a.gen.GetIntThickness(), a.matrix);
}

ZX_DRAW_CALLBACK(StdPointer, CAsStdInt, CGPoint, "StdPointer, called with no generator") {
  const CColor colour = NextColor(a.gen, a.palette);
  GO_FillCircle(a.dest, a.prim.GetPos(), a.gen.GetIntDotRadius(), colour, a.matrix);
}

ZX_DRAW_CALLBACK(StdCircler, CAsStdInt, CGEllipse, "StdCircler, called with no generator") {
  if (a.gen.GetFilled()) {
    const CColor fill = NextColor(a.gen, a.palette);
    GO_FillGEllipse(a.dest, a.prim, fill, a.matrix);
  }
  // A second request, so with SameCol off the rim may differ from the fill. It comes after the
  // fill so that the fill cannot cover it.
  const CColor outline = NextColor(a.gen, a.palette);
  GO_OutlineGEllipse(a.dest, a.prim, outline, a.gen.GetIntThickness(), a.matrix);
}

}  // namespace

void CAsStdInt::Randomize() {
  m_bSameCol = GenCoinFlip();
  m_bFilled = GenCoinFlip();
  m_IntThickness = GenRandDouble(0.001, 0.02);
  m_IntDotRadius = GenRandDouble(0.005, 0.02);
  m_iForeCol = static_cast<unsigned>(GenRandInt(1, 99));
}

unsigned CAsStdInt::GetColIndex() const {
  if (m_bSameCol) return m_iForeCol;
  return static_cast<unsigned>(GenRandInt(1, 99));
}

const DrawCallbacks CAsStdInt::kCallbacks{.outliner = StdOutliner, .filler = StdFiller, .liner = StdLiner,
                                          .pointer = StdPointer, .ellipser = StdCircler};

ZX_DEFINE_INTERP_MAKER(CAsStdInt)
