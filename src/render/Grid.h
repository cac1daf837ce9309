// Tiles of a rectangle. CGrid keeps the two corners of an area and its
// extent; CRectGrid divides the area into nx x ny equal tiles and answers
// their centres, sizes and corners. Layouts place one item per tile; nothing
// here draws or makes a random draw.
#pragma once

#include "foundation/Vec.h"

class CGrid {
 public:
  // A corner pair that is not increasing in x (or y) is reported (level 0);
  // the grid is built all the same.
  CGrid(const CVec& min, const CVec& max);

  unsigned GetNumCells() const { return m_NumCells; }
  const CVec& GetMin() const { return m_Min; }
  const CVec& GetMax() const { return m_Max; }
  const CVec& GetExtent() const { return m_Extent; }

 protected:
  unsigned m_NumCells = 0;
  CVec m_Min;
  CVec m_Max;
  CVec m_Extent;
};

class CRectGrid : public CGrid {
 public:
  static constexpr unsigned kMaxTiles = 400;
  static constexpr unsigned kFallbackTiles = 200;

  // A tile count outside 1..400 is reported (level 0) and 200 is used.
  CRectGrid(unsigned nx, unsigned ny, const CVec& min, const CVec& max);

  unsigned GetNumXTiles() const { return m_NumX; }
  unsigned GetNumYTiles() const { return m_NumY; }
  // The centre of tile (ix, iy), tile (0, 0) at the minimum corner. An index
  // out of range is reported (level 0) and gives the zero vector.
  CVec GetTileCentre(unsigned ix, unsigned iy) const;
  CVec GetTileSize() const { return m_TileSize; }
  double GetTileDiagonal() const { return m_TileSize.Length2D(); }
  // The tile shrunk or grown about its centre by scale: a = centre - h,
  // b = centre + h, h = tile size / 2 x scale.
  void GetTileCorners(CVec& a, CVec& b, int ix, int iy, double scale) const;
  // Chequer parity of the tile: ix + iy even, or odd.
  bool IsEvenTile(int ix, int iy) const;
  bool IsOddTile(int ix, int iy) const;

 private:
  unsigned m_NumX = 0;
  unsigned m_NumY = 0;
  CVec m_TileSize;
};
