/*
 * Builds diagonal lattices over a grid of cells, from whole diagonals or from half-diagonals
 * meeting at the cell centre. Randomize fills the parameter members, and LayOut reads them to add
 * lines and points to the form. LayOut draws random numbers too, for breakage and wobble, so an
 * added, dropped or moved draw changes the picture a seed gives.
 */
#include "generators/layouts/TrellisLay.h"

#include "foundation/Constants.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/Grid.h"

void CAsTrellisLay::Randomize() {
  NextRandom();
  NextRandom();
  m_iXSpaces = GenRandInt(kXSpacesRange);
  m_iYSpaces = GenRandInt(kYSpacesRange);
  // Only a fine trellis is broken and wobbled.
  if (m_iXSpaces > kXSpacesRange.Mid() && m_iYSpaces > kYSpacesRange.Mid()) {
    // With counts from 1 to 10, both must be 6 or more to get here.
    m_LayBreakage = GenRandDouble(0.0, 0.25);
    m_LayWobble = GenRandDouble(0.0, 0.25);
  } else {
    m_LayBreakage = 0.0;
    m_LayWobble = 0.0;
  }
}

bool CAsTrellisLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int nx = m_iXSpaces;
  const int ny = m_iYSpaces;
  const double dx = 1.0 / nx;
  const double dy = 1.0 / ny;
  // Not tied to the cell size: a setting of 0.25 gives 0.025 in a picture one unit wide, however
  // fine the trellis.
  const double amount = m_LayWobble / 10;

  for (int i = 0; i < nx; ++i) {
    const double x0 = static_cast<double>(i) / nx - 0.5;
    const double x1 = x0 + dx;
    for (int j = 0; j < ny; ++j) {
      // Cells are counted from the top edge downwards.
      const double yt = 0.5 - static_cast<double>(j) / ny;
      if (IsKeptAtRandom(m_LayBreakage)) {
        CVec q(x0, yt, 0.0);
        CVec r = q + CVec(dx, -dy, 0.0);
        // The far end was computed from the unmoved one, so the two ends wobble independently.
        // Neighbouring cells wobble their common corner separately, so their lines can come apart
        // there.
        q.Wobble(amount);
        r.Wobble(amount);
        form->AddLineVec(q, r);
      }
      if (IsKeptAtRandom(m_LayBreakage)) {
        CVec q(x1, yt, 0.0);
        CVec r = q + CVec(-dx, -dy, 0.0);
        q.Wobble(amount);
        r.Wobble(amount);
        form->AddLineVec(q, r);
      }
    }
  }
  return true;
}

void CAsDottedTrellisLay::Randomize() {
  NextRandom();
  m_iNumHTiles = GenRandInt(kNumHTilesRange);
  m_iNumVTiles = GenRandInt(kNumVTilesRange);
  m_iFallingLength = GenRandInt(0, 90);
  m_iRisingLength = GenRandInt(0, 90);
  m_LayWobble = GenRandDouble(kLayWobbleRange);
  m_LayBreakage = GenRandDouble(0.0, 0.04);
  m_bHasDots = true;
}

namespace {

// The half-diagonal a-b scaled about its midpoint, when chance keeps it.
void AddScaledLine(CTeskLay* form, const CVec& a, const CVec& b, double scale, double breakage) {
  if (!IsKeptAtRandom(breakage)) return;
  CGLine line(a, b);
  // A scale of 0.9 trims a twentieth off both ends, leaving gaps at the centre and the corner;
  // above 1 the halves overrun them.
  line.ScaleAboutMidpoint(scale);
  form->AddLine(line);
}

}  // namespace

bool CAsDottedTrellisLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const CRectGrid grid(static_cast<unsigned>(m_iNumHTiles), static_cast<unsigned>(m_iNumVTiles), g_LayoutMin,
                       g_LayoutMax);
  const double falling = m_iFallingLength / 100.0;
  const double rising = m_iRisingLength / 100.0;

  for (unsigned ix = 0; ix < grid.GetNumXTiles(); ++ix) {
    for (unsigned iy = 0; iy < grid.GetNumYTiles(); ++iy) {
      CVec lo;
      CVec hi;
      grid.GetTileCorners(lo, hi, static_cast<int>(ix), static_cast<int>(iy), 1.0);
      CVec a(lo.x, hi.y, 0.0);
      CVec b(hi.x, lo.y, 0.0);
      CVec e = grid.GetTileCentre(ix, iy);
      // Measured before the corners move, and relative to the tile: a setting of 0.5 gives a tenth
      // of its diagonal.
      const double amount = m_LayWobble * lo.Dist2D(hi) / 5;
      lo.Wobble(amount);
      hi.Wobble(amount);
      a.Wobble(amount);
      b.Wobble(amount);
      // Moved once, before use, so all four halves are built from the same centre.
      e.Wobble(amount);

      // A length of 0 drops this direction together with its breakage draws.
      if (m_iFallingLength != 0) {
        AddScaledLine(form, a, e, falling, m_LayBreakage);
        AddScaledLine(form, e, b, falling, m_LayBreakage);
      }
      if (m_iRisingLength != 0) {
        AddScaledLine(form, e, hi, rising, m_LayBreakage);
        AddScaledLine(form, lo, e, rising, m_LayBreakage);
      }
      if (m_bHasDots) {
        // Dotting one corner per tile avoids doubled dots where tiles meet.
        if (IsKeptAtRandom(m_LayBreakage)) form->AddPointVec(a);
        if (IsKeptAtRandom(m_LayBreakage)) form->AddPointVec(e);
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsTrellisLay)
ZX_DEFINE_LAYOUT_MAKER(CAsDottedTrellisLay)
