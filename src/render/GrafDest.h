// Where one drawing goes: the world box of one tile, a bitmap device context,
// a PostScript writer, or both, with the anti-aliasing level, the final pixel
// size, the repeats, the tiling geometry and the aspect of the picture. The
// destination owns neither target; it lives for one drawing.
#pragma once

#include <cstdint>

#include "foundation/Vec.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

class DeviceContext;
class CPsOp;

class CGrafDest {
 public:
  // Checks, each of which logs and goes on: both targets null (shown); an
  // anti-aliasing level other than 1, 2, 4 (taken as 1); repeats outside 1..7
  // (both taken as 1). The pixel size is stored as given.
  CGrafDest(const CVec& tileMin, const CVec& tileMax, DeviceContext* pDC, CPsOp* pPsOp, int iAALevel,
            unsigned pixelSize, int xRepeats, int yRepeats, int eTileGeom, const CAspect& aspect);

  void GetExtents(CVec& min, CVec& max) const {
    min = m_Min;
    max = m_Max;
  }
  // max - min: the size of one tile.
  CVec GetExtentsSize() const { return m_Max - m_Min; }
  DeviceContext* GetBitmapDC() const { return m_pDC; }
  CPsOp* GetVectorDest() const { return m_pPsOp; }
  // The drawing code switches vector output off for single tiles and back on.
  void SetVectorDest(CPsOp* pPsOp) { m_pPsOp = pPsOp; }
  int GetAALevel() const { return m_iAALevel; }
  unsigned GetPixelSize() const { return m_PixelSize; }
  int GetXRepeats() const { return m_xRepeats; }
  int GetYRepeats() const { return m_yRepeats; }
  int GetTileGeom() const { return m_eTileGeom; }
  const CAspect& GetAspect() const { return m_Aspect; }
  // The final picture's size in pixels.
  unsigned GetImageWidth() const;
  unsigned GetImageHeight() const;

  // Every call of the graphics output on this destination is counted against
  // the picture's budget, far above what any picture of sound values draws
  // (the densest take a few hundred thousand calls), so that values which
  // multiply one another into endless work cannot hold a drawing for
  // minutes. The call that spends the budget logs one message and stops the
  // picture; from then on the destination draws nothing.
  static constexpr std::uint64_t kDrawingCallBudget = 20000000;
  // Counts one call; false once the budget is spent.
  bool SpendDrawingCall();
  bool IsDrawingBudgetSpent() const { return m_DrawingCalls > m_DrawingCallBudget; }
  std::uint64_t GetDrawingCalls() const { return m_DrawingCalls; }
  // A new picture on the same destination starts with the whole budget.
  void ResetDrawingCalls() { m_DrawingCalls = 0; }
  // Another budget, for tests that spend it with a small form.
  void SetDrawingCallBudget(std::uint64_t budget) { m_DrawingCallBudget = budget; }

 private:
  CVec m_Min;
  CVec m_Max;
  DeviceContext* m_pDC = nullptr;
  CPsOp* m_pPsOp = nullptr;
  int m_iAALevel = 1;
  unsigned m_PixelSize = 0;
  int m_xRepeats = 1;
  int m_yRepeats = 1;
  int m_eTileGeom = TG_OFF;
  CAspect m_Aspect;
  std::uint64_t m_DrawingCalls = 0;
  std::uint64_t m_DrawingCallBudget = kDrawingCallBudget;
};
