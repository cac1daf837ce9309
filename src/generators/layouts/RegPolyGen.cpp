/*
 * Builds a single polygon from corners spaced evenly round a circle and adds it as one shape.
 */
#include "generators/layouts/RegPolyGen.h"

#include <cmath>

#include "model/TeskLay.h"
#include "render/Shape.h"

void CRegPolyGen::Randomize() {
  NextRandom();
  // Up to the middle of the ranges only.
  m_LayNumSides = GenRandInt(kLayNumSidesRange.min, kLayNumSidesRange.Mid());
  m_LayRadius = GenRandDouble(kLayRadiusRange.min, kLayRadiusRange.Mid());
  m_LayRadsAngle = GenRandDouble(-g_Pi, g_Pi);
}

bool CRegPolyGen::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  CShape polygon;
  for (int i = 0; i < m_LayNumSides; ++i) {
    // The set angle is the direction of the first corner: 4 sides at pi/4 give corners at 45, 135,
    // 225 and 315 degrees, a square with level sides.
    const double a = i * g_TwoPi / m_LayNumSides + m_LayRadsAngle;
    polygon.AddPoint(std::cos(a) * m_LayRadius, std::sin(a) * m_LayRadius);
  }
  form->AddShape(polygon);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CRegPolyGen)
