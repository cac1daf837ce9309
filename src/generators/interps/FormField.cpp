/*
 * Files a form's primitives under grid columns at construction, then answers nearest-distance
 * queries from that index. ColumnRange picks columns a little too widely, and NearestDistance
 * settles membership exactly against the stored box. The grid is held by reference and the
 * primitives by pointer, so both must outlive the field.
 */
#include "generators/interps/FormField.h"

#include <algorithm>
#include <cmath>

#include "foundation/AppServices.h"
#include "render/GrafPrim.h"
#include "render/Grid.h"

double FieldFalloff(double distance, double reach) {
  // This early return also covers a reach of 0, which would otherwise divide by zero, and the kFar
  // of a tile with no primitive. Halfway, at distance 0.5 and reach 1, the sine is 0 and the
  // result 0.5.
  if (distance >= reach) return 0;
  return 1 - (std::sin(distance / reach * 3.14159265359 - 1.570796326795) + 1) / 2;
}

namespace {

// The columns whose centres may lie in lo..hi, one to spare on each side
// against rounding; the exact test is made per tile. Empty when first > last.
void ColumnRange(double lo, double hi, const CRectGrid& grid, long& first, long& last) {
  const long n = static_cast<long>(grid.GetNumXTiles());
  const double min = grid.GetMin().x;
  const double extent = grid.GetExtent().x;
  if (!(extent > 0) || std::isnan(lo) || std::isnan(hi)) {
    // No ordering to go by: every column tries the primitive.
    first = 0;
    last = n - 1;
    return;
  }
  // Centre i lies at min + extent (i + 0.5) / n.
  const double a = std::clamp((lo - min) / extent * n - 0.5, -2.0, static_cast<double>(n) + 2);
  const double b = std::clamp((hi - min) / extent * n - 0.5, -2.0, static_cast<double>(n) + 2);
  first = std::max(0L, static_cast<long>(std::floor(a)) - 1);
  last = std::min(n - 1, static_cast<long>(std::ceil(b)) + 1);
}

}  // namespace

CFormField::CFormField(const std::vector<const CGrafPrim*>& prims, const CRectGrid& grid, double reach)
    : m_Grid(grid), m_Columns(grid.GetNumXTiles()) {
  m_Boxes.reserve(prims.size());
  for (const CGrafPrim* prim : prims) {
    if (prim == nullptr) continue;
    Box box{prim, CVec(), CVec()};
    prim->GetExtents(box.min, box.max);
    box.min.x -= reach;
    box.min.y -= reach;
    box.max.x += reach;
    box.max.y += reach;
    long first = 0;
    long last = -1;
    ColumnRange(box.min.x, box.max.x, grid, first, last);
    if (first > last) continue;
    const auto index = static_cast<unsigned>(m_Boxes.size());
    m_Boxes.push_back(box);
    for (long i = first; i <= last; ++i) m_Columns[static_cast<std::size_t>(i)].push_back(index);
  }
}

unsigned CFormField::GridXTiles() const { return m_Grid.GetNumXTiles(); }

unsigned CFormField::GridYTiles() const { return m_Grid.GetNumYTiles(); }

double CFormField::NearestDistance(unsigned ix, unsigned iy) const {
  double nearest = kFar;
  if (ix >= m_Columns.size()) return nearest;
  const CVec p = m_Grid.GetTileCentre(ix, iy);
  for (unsigned index : m_Columns[ix]) {
    if (g_bAbort) break;
    const Box& box = m_Boxes[index];
    if (p.x < box.min.x || p.x > box.max.x || p.y < box.min.y || p.y > box.max.y) continue;
    const double d = box.prim->GetClosestDistTo(p);
    if (d < nearest) nearest = d;
  }
  return nearest;
}
