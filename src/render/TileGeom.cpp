/*
 * Turns a tiling geometry value into its display text and its half-tile offset; either function
 * accepts any integer, and the texts stand in enum order because the value is the index.
 */
#include "render/TileGeom.h"

#include "foundation/Logger.h"

namespace {
const char* const kGeomTexts[kNumTileGeoms] = {"Tiling Off", "Normal Tiling", "X Shift Tiling", "Y Shift Tiling"};
}

const char* GetGeomDesc(unsigned value) {
  if (value >= static_cast<unsigned>(kNumTileGeoms)) {
    g_Logger.Log(0, "Bad index in GetGeomDesc: %d", static_cast<int>(value));
    return kGeomTexts[0];
  }
  return kGeomTexts[value];
}

void GetTileGeomHalfOffset(CVec& offset, int value) {
  if (value == TG_XSHIFT)
    offset = CVec(0.5, 0, 0);
  else if (value == TG_YSHIFT)
    offset = CVec(0, 0.5, 0);
  else
    offset = CVec(0, 0, 0);
}
