/*
 * Splits a rectangle into equal tiles and finds a tile's centre, its scaled corners and its
 * checkerboard parity, all from the extent and counts fixed at construction.
 */
#include "render/Grid.h"

#include "foundation/Logger.h"

// A reversed or empty range is only logged; the extent then stays zero or negative.
CGrid::CGrid(const CVec& min, const CVec& max) : m_Min(min), m_Max(max), m_Extent(max - min) {
  if (max.x <= min.x) g_Logger.Log(0, "CGrid:X size error:Left=%6.3f Right= %6.3f\n", min.x, max.x);
  if (max.y <= min.y) g_Logger.Log(0, "CGrid:Y size error:Top=%6.3f Bottom= %6.3f\n", min.y, max.y);
}

CRectGrid::CRectGrid(unsigned nx, unsigned ny, const CVec& min, const CVec& max) : CGrid(min, max) {
  // Replaced before the divisions below, so a count of 0 never reaches them.
  if (nx < 1 || nx > kMaxTiles) {
    g_Logger.Log(0, "CRectGrid:Xtile size error:%d", static_cast<int>(nx));
    nx = kFallbackTiles;
  }
  if (ny < 1 || ny > kMaxTiles) {
    g_Logger.Log(0, "CRectGrid:Ytile size error:%d", static_cast<int>(ny));
    ny = kFallbackTiles;
  }
  m_NumX = nx;
  m_NumY = ny;
  m_NumCells = nx * ny;
  m_TileSize = CVec(m_Extent.x / nx, m_Extent.y / ny, 0.0);
}

CVec CRectGrid::GetTileCentre(unsigned ix, unsigned iy) const {
  if (ix >= m_NumX) {
    g_Logger.Log(0, "GTC x index out of range (%d)\n", static_cast<int>(ix));
    return CVec();
  }
  if (iy >= m_NumY) {
    g_Logger.Log(0, "GTC y index out of range (%d)\n", static_cast<int>(iy));
    return CVec();
  }
  // The half steps to the tile's middle: with minimum 0, extent 8 and 4 tiles, index 1 gives 8 *
  // 1.5 / 4 = 3.
  double x = m_Min.x + m_Extent.x * ((ix + 0.5) / m_NumX);
  double y = m_Min.y + m_Extent.y * ((iy + 0.5) / m_NumY);
  return CVec(x, y, 0.0);
}

// Scale shrinks or grows the box about the tile's centre, 1 giving the whole tile. A negative
// index turns into a huge unsigned one, which GetTileCentre logs and rejects.
void CRectGrid::GetTileCorners(CVec& a, CVec& b, int ix, int iy, double scale) const {
  CVec c = GetTileCentre(static_cast<unsigned>(ix), static_cast<unsigned>(iy));
  CVec h = m_TileSize / 2 * scale;
  a = c - h;
  b = c + h;
}

// Parity from the low bits, so that no sum can overflow.
bool CRectGrid::IsEvenTile(int ix, int iy) const { return ((ix ^ iy) & 1) == 0; }
bool CRectGrid::IsOddTile(int ix, int iy) const { return !IsEvenTile(ix, iy); }
