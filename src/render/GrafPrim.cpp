/*
 * Implements the point primitive and the tile mapping behind its scaled copies: a copy builds the
 * map for its tile and sends the position through it, leaving the original unchanged.
 */
#include "render/GrafPrim.h"

#include "foundation/RandomVariation.h"
#include "render/Aspect.h"

CAspectTileMap::CAspectTileMap(const CAspect& aspect, int ix, int iy) {
  double shorter = 0;
  // The call also gives the shorter side, which the mapping does not need.
  aspect.GetUnitBoxSize(shorter, m_Box);
  aspect.GetTileOffset(m_Offset, ix, iy);
}

std::unique_ptr<CGrafPrim> CGPoint::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  CAspectTileMap map(aspect, ix, iy);
  return std::make_unique<CGPoint>(map.Map(m_Pos));
}

// Keeps z, unlike the scaled copy, whose map sets it to 0.
std::unique_ptr<CGrafPrim> CGPoint::Clone() const { return std::make_unique<CGPoint>(m_Pos); }

void CGPoint::GetExtents(CVec& min, CVec& max) const {
  min = m_Pos;
  max = m_Pos;
}

CVec CGPoint::GetSize() const { return CVec(); }

void CGPoint::Transform(const CMatrix& m) { m_Pos = m.Transformed2D(m_Pos); }

void CGPoint::Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) {
  WobblePoint2DPcent(m_Pos, static_cast<double>(posPcent));
}

double CGPoint::GetClosestDistTo(const CVec& p) const { return p.Dist2D(m_Pos); }
