// The field a form spreads over a grid of tiles, for the interpretations that
// draw the whole form at once: for the centre of each tile, the distance to
// the nearest primitive whose extents, widened by the field's reach on every
// side, hold that centre (borders count as inside).
//
// Each primitive's widened box is worked out once and the primitive is
// filed under the grid columns whose centres its box spans, so a tile looks
// only at the primitives of its own column, in form order. A form of
// thousands of primitives lying mostly outside the grid thus costs little;
// the distances are the same as if every tile tried every primitive.
#pragma once

#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Vec.h"

class CGrafPrim;
class CRectGrid;

// The raised-cosine fall-off of a field: 1 at distance 0, falling smoothly to
// 0 at the reach and beyond.
double FieldFalloff(double distance, double reach);

class CFormField {
 public:
  // No distance found: the tile lies beyond the reach of every primitive.
  static constexpr double kFar = 1e100;

  CFormField(const std::vector<const CGrafPrim*>& prims, const CRectGrid& grid, double reach);

  // The nearest distance from the centre of tile (ix, iy) to the primitives
  // whose widened boxes hold it, or kFar. A set abort flag ends the search
  // with what has been found.
  double NearestDistance(unsigned ix, unsigned iy) const;

  // Calls draw(ix, iy, f) for every tile the field reaches, f being the
  // fall-off there (above 0), column by column; a set abort flag stops the
  // walk after the column it is in. The counts are the grid's own, which a
  // preset cannot push past its limits.
  template <class Draw>
  void ForEachReachedTile(double reach, Draw&& draw) const {
    const unsigned nx = GridXTiles();
    const unsigned ny = GridYTiles();
    for (unsigned i = 0; i < nx; ++i) {
      for (unsigned j = 0; j < ny; ++j) {
        const double f = FieldFalloff(NearestDistance(i, j), reach);
        if (f > 0) draw(i, j, f);
      }
      if (g_bAbort) break;
    }
  }

 private:
  unsigned GridXTiles() const;
  unsigned GridYTiles() const;

  struct Box {
    const CGrafPrim* prim;
    CVec min;
    CVec max;
  };
  const CRectGrid& m_Grid;
  std::vector<Box> m_Boxes;
  // The indices into m_Boxes of each column, in form order.
  std::vector<std::vector<unsigned>> m_Columns;
};
