/*
 * Scatters regular polygons one at a time, drawing size, place, corner count and turn in that
 * order. Each pass adds its polygon, reports progress and then looks for a stop.
 */
#include "generators/layouts/RndShpLayGen.h"

#include "foundation/AppServices.h"
#include "generators/layouts/RandomPosition.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsRndShpLayGen::Randomize() {
  // The first count is overwritten at once; its draw stays in the sequence.
  m_iNumShapes = GenRandIntAlt(1, 50);
  m_iNumShapes = GenRandInt(5, kNumShapesRange.max);
  m_LayAvgSize = GenRandDouble(kLayAvgSizeRange);
  m_LayVariation = GenRandDouble(kLayVariationRange);
}

bool CAsRndShpLayGen::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumShapes);
  for (unsigned i = 0; i < n; ++i) {
    const double d = GenRandDouble(-m_LayVariation, m_LayVariation);
    // With an average of 0.1 and a variation of 0.5 sizes run from 0.05 to 0.15; a variation below
    // 1 keeps them positive.
    const double size = (1 + d) * m_LayAvgSize;
    const CVec centre = DrawRandomLayoutPosition();
    const int corners = GenRandIntAlt(3, 20);
    const double startAngle = GenRandDouble(-g_Pi, g_Pi);
    form->AddShape(CShape::CShapeRegularPolygon(centre, size / 2, static_cast<unsigned>(corners), startAngle));
    SetGenerationProgress(static_cast<int>(i * 100 / n));
    if (g_bAbort) return false;
  }
  // Reached only when no pass saw a stop; the loop itself never reports more than 99.
  SetGenerationProgress(101);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRndShpLayGen)
