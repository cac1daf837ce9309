#include "generators/layouts/MandLay.h"

#include <cmath>

#include "foundation/Constants.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CAsMandLay::Randomize() {
  NextRandom();
  m_iNumCircles = GenRandInt(1, 4);
  m_iNumTriangles = GenRandInt(1, 9);
  m_iNumPoints = GenRandInt(2, 24);
  m_LayFullWidth = GenRandDouble(kLayFullWidthRange);
  m_PointsRadius = GenRandDouble(0.1, 0.33);
  m_InnerWidthRatio = GenRandDouble(kInnerWidthRatioRange);
  // The arm bars are drawn from 0.25 up to the core width. A core narrower
  // than 0.25 makes every draw land between core width and 0.25, and only
  // the topmost raw draw (which gives the core width exactly) ends the loop.
  const double inner = GetInnerWidth();
  do {
    m_ArmWidth = GenRandDouble(0.25, inner);
  } while (inner < m_ArmWidth);
  m_ArmThickness = GenRandDouble(0.01, 0.25);
}

bool CAsMandLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double inner = GetInnerWidth();

  // The cross: a quarter outline from the top of the +y arm round to the end
  // of the +x arm, completed by mirroring about both axes.
  const double R = m_LayFullWidth / 2;
  const double ri = inner / 2;
  const double a = m_ArmWidth / 2;
  const double t = m_ArmThickness / 2;
  const double g = GetRingWidth() / 2;
  CShape cross;
  cross.AddPoint(0.0, R);
  cross.AddPoint(a, R);
  cross.AddPoint(a, R - g);
  cross.AddPoint(t, R - g);
  cross.AddPoint(t, ri);
  cross.AddPoint(ri, ri);
  cross.AddPoint(ri, t);
  cross.AddPoint(R - g, t);
  cross.AddPoint(R - g, a);
  cross.AddPoint(R, a);
  cross.AddPoint(R, 0.0);
  cross.MirrorToFourQuadrants();
  form->AddShape(cross);

  // Circles from radius inner/2.1 down to half that; a single circle takes
  // the smallest radius.
  const double r0 = inner / 2.1;
  const double b = r0 / 2;
  const double d = r0 - b;
  for (int i = 0; i < m_iNumCircles; ++i) {
    const double f = m_iNumCircles == 1 ? 1.0 : static_cast<double>(i) / (m_iNumCircles - 1);
    form->AddCircle(g_ZeroVec, b + d * (1 - f));
  }

  // Triangle pairs, each mirrored in the x axis.
  const double x = m_LayFullWidth / 3;
  for (int i = 0; i < m_iNumTriangles; ++i) {
    const double top = GenRandDouble(0.0, x);
    const double base = GenRandDouble(-x, top);
    const double half = GenRandDouble(0.05, std::sqrt(x * x - base * base));
    CShape tri;
    tri.AddPoint(0.0, top);
    tri.AddPoint(half, base);
    tri.AddPoint(-half, base);
    form->AddShape(tri);
    tri.FlipY();
    form->AddShape(tri);
  }

  // The ring of points, the first straight above the centre, then
  // counter-clockwise.
  for (int i = 0; i < m_iNumPoints; ++i) {
    const double angle = i * g_TwoPi / m_iNumPoints + g_Pi / 2;
    form->AddPointXY(std::cos(angle) * m_PointsRadius, std::sin(angle) * m_PointsRadius);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsMandLay)
