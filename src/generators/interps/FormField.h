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

 private:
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
