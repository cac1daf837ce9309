// The lattice of points a grid-or-diamond layout places its figures on.
#pragma once

#include <memory>

#include "foundation/Constants.h"
#include "render/GrafArray.h"

// nx x ny cell centres over the layout square, or with diamond the chequer of
// the doubled lattice; each point shifted by up to the variation (the
// lattices' own draws, made in the same order either way).
inline std::unique_ptr<CGrafArray> NewLayoutLattice(bool diamond, unsigned nx, unsigned ny, double variation) {
  if (diamond) return std::make_unique<CDiamondGrafArray>(nx, ny, g_LayoutMin, g_LayoutMax, variation, nullptr, 0.0);
  return std::make_unique<CRectGrafArray>(nx, ny, g_LayoutMin, g_LayoutMax, variation);
}
