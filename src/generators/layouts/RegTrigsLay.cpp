/*
 * Divides the unit square into rows and columns and puts one jittered triangle in each cell.
 * LayOut works row by row from the lowest y, draws the jitters of a cell, then adds the triangle
 * in the form that m_eShapeness selects. SetShapeness and Randomize both keep that field to its
 * two known values.
 */
#include "generators/layouts/RegTrigsLay.h"

#include "foundation/Logger.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsRegTrigsLay::SetShapeness(int shapeness) {
  if (shapeness != SH_SINGLE_LINES && shapeness != SH_CLOSED_SHAPE) {
    g_Logger.Log(0, "SetType error (%d)", shapeness);
    return;
  }
  m_eShapeness = static_cast<Shapeness>(shapeness);
}

void CAsRegTrigsLay::Randomize() {
  NextRandom();
  // Randomize stays within half the counts the settings allow.
  m_iNumBaseTrigs = GenRandInt(kNumBaseTrigsRange.min, kNumBaseTrigsRange.max / 2);
  m_iNumTrigRows = GenRandInt(kNumTrigRowsRange.min, kNumTrigRowsRange.max / 2);
  m_LayVariation = GenRandDouble(kLayVariationRange);
  m_eShapeness = GenCoinFlip() ? SH_SINGLE_LINES : SH_CLOSED_SHAPE;
}

bool CAsRegTrigsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int nb = m_iNumBaseTrigs;
  const int nr = m_iNumTrigRows;
  const double hr = 1.0 / nr;
  const double wc = 1.0 / nb;
  // Half the variation either way: 0.3 moves a corner by at most 0.15 of the cell's width or
  // height.
  const double half = m_LayVariation / 2;
  auto jitter = [half]() { return GenRandDouble(-half, half); };

  for (int i = 0; i < nr; ++i) {
    const double y0 = static_cast<double>(i) / nr - 0.5;
    const double y1 = static_cast<double>(i + 1) / nr - 0.5;
    for (int k = 0; k < nb; ++k) {
      // Five draws per triangle, in this order for both row directions. The two base corners share
      // one y draw, so the base stays level.
      const double yHigh = y1 + jitter() * hr;
      const double yLow = y0 + jitter() * hr;
      const double x0 = static_cast<double>(k) / nb - 0.5;
      const double x1 = static_cast<double>(k + 1) / nb - 0.5;
      const double xm = (x0 + x1) / 2;
      // Neighbouring cells draw their own jitters, so triangles that would meet at a corner may
      // part or overlap.
      const double xa = x0 + jitter() * wc;
      const double xb = x1 + jitter() * wc;
      const double xc = xm + jitter() * wc;

      // Even rows point towards higher y, odd rows towards lower y.
      const bool even = (i % 2) == 0;
      const double yBase = even ? yLow : yHigh;
      const double yApex = even ? yHigh : yLow;
      const VecList_t corners = {CVec(xa, yBase, 0.0), CVec(xb, yBase, 0.0), CVec(xc, yApex, 0.0)};
      if (m_eShapeness != SH_SINGLE_LINES) {
        form->AddShape(CShape::CShapeFromVecList(corners));
      } else {
        // The three sides go round the triangle and end at the first corner, but the form receives
        // them as separate lines.
        form->AddLineVec(corners[0], corners[1]);
        form->AddLineVec(corners[1], corners[2]);
        form->AddLineVec(corners[2], corners[0]);
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRegTrigsLay)
