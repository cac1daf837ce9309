#include "generators/layouts/PaisleyLay.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"
#include "render/Shape.h"

namespace {

// Appends the points of an arc of the circle: a = start + sign x step j for
// j = first .. kArcSteps, each step a 59th of half a turn.
void AddArc(CShape& shape, const CVec& centre, double radius, double start, double sign, unsigned first) {
  for (unsigned j = first; j <= CAsPaisleyLay::kArcSteps; ++j) {
    const double step = j * g_Pi / CAsPaisleyLay::kArcSteps;
    const double a = sign > 0 ? start + step : start - step;
    shape.AddPoint(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
}

}  // namespace

void CAsPaisleyLay::Randomize() {
  NextRandom();
  m_LayStartWidth = GenRandDouble(kLayStartWidthRange);
  m_LayEndWidth = GenRandDouble(kLayEndWidthRange);
  m_LayLength = GenRandDouble(kLayLengthRange);
  m_LayVariability = GenRandDouble(kLayVariabilityRange);
  m_iNumHDrops = GenRandInt(kNumHDropsRange);
  if (GenCoinFlip()) {
    m_iNumVDrops = GenRandInt(kNumVDropsRange);
  } else {
    m_iNumVDrops = m_iNumHDrops;
  }
}

void CAsPaisleyLay::AddDrop(CTeskLay* form, const CVec& p) const {
  const double x = p.x;
  const double y = p.y;
  const double rs = m_LayStartWidth / 2;
  const double re = m_LayEndWidth / 2;
  double L = m_LayLength;
  // A drop longer than its two circles is shortened to just beyond them.
  if (rs + re < L) L = (rs + re) * 1.1;
  const double R = (L + 2 * (rs + re)) / 2;
  const CVec top(x, y + L / 2 + rs, 0.0);
  const CVec waist(x, y, 0.0);
  const CVec bottom(x, y - (L / 2 + re), 0.0);
  const CVec back(x, y + (L / 2 + 2 * rs) - R, 0.0);
  const double h = g_Pi / 2;

  // Clockwise from the top of the drop: down the right of the top circle,
  // round the left of the waist, down the right of the bottom circle and
  // back up round the left of the large circle.
  CShape shape;
  AddArc(shape, top, rs, h, -1, 0);
  AddArc(shape, waist, L / 2, h, +1, 1);
  AddArc(shape, bottom, re, h, -1, 1);
  AddArc(shape, back, R, -h, -1, 1);

  const double v = m_LayVariability;
  if (v > 0) {
    const double sx = 1 + GenRandDouble(-v / 2, v / 2);
    const double sy = 1 + GenRandDouble(-v / 2, v / 2);
    CMatrix m;
    m.SetScale(sx, sy, 0.0);
    shape.Transform(m);
  }
  form->AddShape(shape);
}

bool CAsPaisleyLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CDiamondGrafArray lattice(static_cast<unsigned>(m_iNumHDrops), static_cast<unsigned>(m_iNumVDrops),
                                  CVec(-0.5, -0.5, 0.0), CVec(0.5, 0.5, 0.0), m_LayVariability, nullptr, 0.0);
  // A lattice cut short by a stop is no finished form either.
  if (g_bAbort) return false;
  for (const CVec& p : lattice.GetPoints()) {
    if (g_bAbort) return false;
    AddDrop(form, p);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsPaisleyLay)
