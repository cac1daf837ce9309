/*
 * Cuts the layout square recursively and adds the pieces to the form as the recursion reaches
 * them. LayOut supplies the four corners, and Split either adds its piece or hands two smaller
 * ones to itself. The corners are passed in order round the outline, which both the side lengths
 * and the choice of opposite sides rely on.
 */
#include "generators/layouts/RecRecLay.h"

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CRecRecLay::Randomize() {
  NextRandom();
  m_Var = GenRandDouble(kVarRange);
  m_MinSize = GenRandDouble(kMinSizeRange);
  m_Coverage = GenRandDouble(kCoverageRange);
}

void CRecRecLay::Split(CTeskLay* form, const CVec& q0, const CVec& q1, const CVec& q2, const CVec& q3,
                       int depth) const {
  double shortest = 1e32;
  for (double side : {q0.Dist2D(q1), q1.Dist2D(q2), q2.Dist2D(q3), q3.Dist2D(q0)}) {
    if (side < shortest) shortest = side;
  }
  // One short side is enough to end the cutting, so a long thin piece is final too.
  if (m_MinSize > shortest || depth >= kMaxDepth) {
    const CVec corners[4] = {q0, q1, q2, q3};
    CShape piece = CShape::CShapeFromPoints(corners, 4);
    piece.ScaleAboutPcog(m_Coverage);
    form->AddShape(piece);
    return;
  }
  // The cut range is centred on the middle of a side: a variation of 0 always halves it, 0.5 cuts
  // between 0.25 and 0.75.
  const double lo = (1 - m_Var) / 2;
  const double hi = m_Var / 2 + 0.5;
  const double t1 = GenRandDouble(lo, hi);
  const double t2 = GenRandDouble(lo, hi);
  if (GenCoinFlip()) {
    // From the left side to the right side of the starting square.
    const CVec p = q0.Interpolate(q1, t1);
    const CVec r = q2.Interpolate(q3, t2);
    Split(form, q0, p, r, q3, depth + 1);
    Split(form, p, q1, q2, r, depth + 1);
  } else {
    // From the top side to the bottom side.
    const CVec p = q1.Interpolate(q2, t1);
    const CVec r = q3.Interpolate(q0, t2);
    Split(form, q0, q1, p, r, depth + 1);
    Split(form, p, q2, q3, r, depth + 1);
  }
}

bool CRecRecLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CVec q0(g_LayoutMin.x, g_LayoutMin.y, 0.0);
  const CVec q1(g_LayoutMin.x, g_LayoutMax.y, 0.0);
  const CVec q2(g_LayoutMax.x, g_LayoutMax.y, 0.0);
  const CVec q3(g_LayoutMax.x, g_LayoutMin.y, 0.0);
  Split(form, q0, q1, q2, q3, 0);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CRecRecLay)
