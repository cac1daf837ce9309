// The tiling geometry of a document or a drawing: off, normal tiling, or
// tiles shifted by half a tile in x or in y from one row or column to the next.
#pragma once

#include "foundation/Vec.h"

enum TileGeom : int {
  TG_OFF = 0,     // "Tiling Off"
  TG_NORMAL = 1,  // "Normal Tiling"
  TG_XSHIFT = 2,  // "X Shift Tiling"
  TG_YSHIFT = 3,  // "Y Shift Tiling"
};

constexpr int kNumTileGeoms = 4;

// The display text; a value of 4 or more (a negative one too) gives a
// message and "Tiling Off".
const char* GetGeomDesc(unsigned value);
// (0.5, 0, 0) for X Shift Tiling, (0, 0.5, 0) for Y Shift Tiling, otherwise
// (0, 0, 0); the whole vector is written.
void GetTileGeomHalfOffset(CVec& offset, int value);

class CTileGeom {
 public:
  CTileGeom() = default;
  // Stores any value unchecked.
  void Set(int value) { m_eTileGeom = value; }
  int Get() const { return m_eTileGeom; }
  const char* GetGeomDesc() const { return ::GetGeomDesc(static_cast<unsigned>(m_eTileGeom)); }
  void GetHalfOffset(CVec& offset) const { GetTileGeomHalfOffset(offset, m_eTileGeom); }

  bool operator==(const CTileGeom&) const = default;

 private:
  int m_eTileGeom = TG_OFF;
};
