/*
 * Draws a spiral at each point of a lattice. LayOut builds the lattice, then settles a signed turn
 * factor for each point and hands it to AddSpiral, which chains the lines. The variability setting
 * acts twice, on the lattice and on the turn factor.
 */
#include "generators/layouts/SpiralsLay.h"

#include <cmath>
#include <memory>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"

void CAsSpiralsLay::Randomize() {
  NextRandom();
  m_iNumHSpirals = GenRandInt(1, 4);
  m_iNumVSpirals = GenRandInt(1, 4);
  m_iNumSegments = GenRandInt(8, 20);
  m_LayVariability = GenRandDouble(0.0, 0.25);
  m_Radius = GenRandDouble(0.05, 0.2);
  m_Turns = GenRandDouble(1.0, 4.0);
  m_eSpiralDir = static_cast<ClockDir>(GenRandInt(CD_CLOCKWISE, CD_RANDOM));
  // 0, not 2, for the chequer: it lays out the same and is kept as it is.
  m_eGrid = GenCoinFlip() ? kGrid : 0;
}

void CAsSpiralsLay::AddSpiral(CTeskLay* form, const CVec& centre, double factor) const {
  const int n = m_iNumSegments;
  CVec previous = centre;
  // The centre serves as point 0, so n segments in the settings give n - 1 lines.
  for (int i = 1; i < n; ++i) {
    // Angle and radius both grow in step with i. With n = 9, two turns and factor -1, i = 4 lies
    // at angle -2 pi, one clockwise turn, and at half the radius.
    const double angle = (i * g_TwoPi / (n - 1)) * m_Turns * factor;
    const double radius = (static_cast<double>(i) / (n - 1)) * m_Radius;
    const CVec p(std::cos(angle) * radius + centre.x, std::sin(angle) * radius + centre.y, 0.0);
    form->AddLineVec(previous, p);
    previous = p;
  }
}

bool CAsSpiralsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const auto nx = static_cast<unsigned>(m_iNumHSpirals);
  const auto ny = static_cast<unsigned>(m_iNumVSpirals);
  const std::unique_ptr<CGrafArray> lattice = NewLayoutLattice(m_eGrid != kGrid, nx, ny, m_LayVariability);
  for (const CVec& centre : lattice->GetPoints()) {
    // A negative factor turns clockwise; its variation also changes the
    // number of turns a little.
    double factor = 0;
    if (m_eSpiralDir == CD_CLOCKWISE) {
      factor = -1;
    } else if (m_eSpiralDir == CD_ANTI_CLOCKWISE) {
      factor = 1;
    } else {
      // Only this case uses a coin flip, so the direction setting also changes the random draws
      // that later spirals get.
      factor = GenCoinFlip() ? 1 : -1;
    }
    factor = DoRandomVarition(factor, m_LayVariability);
    AddSpiral(form, centre, factor);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsSpiralsLay)
