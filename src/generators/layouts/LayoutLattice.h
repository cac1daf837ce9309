// The lattice of points a grid-or-diamond layout places its figures on.
#pragma once

#include <memory>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "render/GrafArray.h"

// The two lattice kinds of a grid-or-diamond layout, as its presets store
// them: kGrid the cell centres, kDiamond the chequer of a doubled lattice.
// A layout class derives from this alongside its generator base.
struct LatticeKinds {
  static constexpr int kGrid = 1;
  static constexpr int kDiamond = 2;

  // Stores type when it is one of the two; any other value is refused with
  // the log line `refusal` (a format taking the value) and the kind kept.
  static void SetLatticeKind(int& member, int type, const char* refusal) {
    if (type != kGrid && type != kDiamond) {
      g_Logger.Log(0, refusal, type);
      return;
    }
    member = type;
  }
};

// nx x ny cell centres over the layout square, or with diamond the chequer of
// the doubled lattice; each point shifted by up to the variation (the
// lattices' own draws, made in the same order either way).
inline std::unique_ptr<CGrafArray> NewLayoutLattice(bool diamond, unsigned nx, unsigned ny, double variation) {
  if (diamond) return std::make_unique<CDiamondGrafArray>(nx, ny, g_LayoutMin, g_LayoutMax, variation, nullptr, 0.0);
  return std::make_unique<CRectGrafArray>(nx, ny, g_LayoutMin, g_LayoutMax, variation);
}
