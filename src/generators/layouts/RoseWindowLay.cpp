#include "generators/layouts/RoseWindowLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"

namespace {

// The decoration drawn by a die of 1..5.
RoseWindowDecor DecorFromDie(int die) {
  switch (die) {
    case 1:
      return RWD_CIRCLE;
    case 2:
      return RWD_SEMI_CIRCLE;
    case 3:
      return RWD_INVERTED_SEMI_CIRCLE;
    case 4:
      return RWD_QUADRILATERAL;
    default:
      return RWD_DIAMOND;
  }
}

// Stretches the outline in y to span exactly r1..r2. An outline of no height
// (a ring collapsed to a point or a line) stays as it is.
void StretchIntoRing(CShape& outline, double r1, double r2) {
  if (outline.GetNumPoints() > 0) outline.MapYIntoRange(r1, r2);
}

// The half circle on the diameter from a to b, its ends included. On a
// diameter of no length (a ring whose two radii are 0) it collapses to that
// one point, as the other outlines of such a ring do: a shape of no points
// could not be drawn.
void AddHalfCircle(CShape& outline, const CVec& a, const CVec& b) {
  if (a == b) {
    for (unsigned i = 0; i < CRoseWindowLay::kSemicirclePoints; ++i) outline.AddPoint(a);
    return;
  }
  outline.AddSemicircle(a, b, CRoseWindowLay::kSemicirclePoints, true);
}

}  // namespace

void CRoseWindowLay::Randomize() {
  NextRandom();
  m_OuterRadius = GenRandDouble(0.45, 0.5);
  m_MiddleRadius = GenRandDouble(0.0, m_OuterRadius / 2);
  m_InnerRadius = GenRandDouble(m_MiddleRadius / 4, m_MiddleRadius / 2);
  m_eDecorOuter = DecorFromDie(GenRandInt(1, 5));
  m_iNumInnerSegs = GenRandInt(6, 12);
  m_iNumOuterSegs = GenRandInt(6, 12);
  m_eDecorInner = DecorFromDie(GenRandInt(1, 5));
}

CShape CRoseWindowLay::MakeSegmentTemplate(double r1, double r2, int n, RoseWindowDecor decor) {
  const double halfAngle = (g_TwoPi / n) / 2;
  const double w1 = r1 * std::tan(halfAngle);
  const double w2 = r2 * std::tan(halfAngle);
  const CVec P(-w1, r1, 0.0);
  const CVec Q(w1, r1, 0.0);
  const CVec R(-w2, r2, 0.0);
  const CVec S(w2, r2, 0.0);
  const CVec M = (P + Q + R + S) / 4;
  CShape outline;
  switch (decor) {
    case RWD_QUADRILATERAL:
      outline.AddPoint(P);
      outline.AddPoint(R);
      outline.AddPoint(S);
      outline.AddPoint(Q);
      break;
    case RWD_SEMI_CIRCLE:
      // Bulging towards the origin.
      AddHalfCircle(outline, (Q + S) / 2, (P + R) / 2);
      StretchIntoRing(outline, r1, r2);
      break;
    case RWD_INVERTED_SEMI_CIRCLE:
      AddHalfCircle(outline, (P + R) / 2, (Q + S) / 2);
      StretchIntoRing(outline, r1, r2);
      break;
    case RWD_CIRCLE:
      // Twice as wide as the inner edge: neighbours overlap.
      outline = CShape::CShapeRegularPolygon(M, Q.x - P.x, kCirclePoints, 0.0);
      StretchIntoRing(outline, r1, r2);
      break;
    case RWD_DIAMOND: {
      const double midY = (P.y + R.y) / 2;
      const double midX = (R.x + S.x) / 2;
      outline.AddPoint(P.x, midY);
      outline.AddPoint(midX, R.y);
      outline.AddPoint(Q.x, midY);
      outline.AddPoint(midX, P.y);
      break;
    }
    default:
      break;
  }
  return outline;
}

bool CRoseWindowLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CShape inner = MakeSegmentTemplate(m_InnerRadius, m_MiddleRadius, m_iNumInnerSegs, m_eDecorInner);
  const CShape outer = MakeSegmentTemplate(m_MiddleRadius, m_OuterRadius, m_iNumOuterSegs, m_eDecorOuter);
  // Every outer segment comes before every inner one.
  for (int i = 0; i < m_iNumOuterSegs; ++i) {
    CShape segment = outer;
    segment.RotatePointsAbout((g_TwoPi / m_iNumOuterSegs) * i, g_ZeroVec);
    form->AddShape(segment);
  }
  for (int i = 0; i < m_iNumInnerSegs; ++i) {
    CShape segment = inner;
    segment.RotatePointsAbout((g_TwoPi / m_iNumInnerSegs) * i, g_ZeroVec);
    form->AddShape(segment);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CRoseWindowLay)
