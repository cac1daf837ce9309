/*
 * Lays rows of bricks over the unit square, each brick built from four jittered corners. LayOut
 * derives the brick size from the counts and adds each brick as one shape or as four lines,
 * depending on the mode that Randomize or a preset has set.
 */
#include "generators/layouts/BrickWallLay.h"

#include "model/TeskLay.h"
#include "render/Shape.h"

void CBrickWallLay::Randomize() {
  NextRandom();
  // Counts up to the midpoint of their range, then made even (2, 4, ..., 10).
  m_iNumHBricks = GenRandInt(kNumHBricksRange.min, kNumHBricksRange.Mid());
  m_iNumVBricks = GenRandInt(kNumVBricksRange.min, kNumVBricksRange.Mid());
  // Clearing the lowest bit turns 11 into 10; since the draw starts at 2, the count cannot become
  // 0.
  m_iNumHBricks &= ~1;
  m_iNumVBricks &= ~1;
  m_ePolyDraw = GenCoinFlip() ? PD_CLOSED_SHAPE : PD_LINES;
  if (GenCoinFlip()) {
    m_Var = GenRandDouble(kVarRange.min, kVarRange.Mid());
  } else {
    m_Var = 0.0;
  }
}

bool CBrickWallLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double h = 1.0 / m_iNumVBricks;
  const double w = 1.0 / m_iNumHBricks;
  // The jitter is a share of the brick's own size. At the largest setting, 0.25, two corners
  // moving towards each other close at most half a side.
  const double jxMax = m_Var * w;
  const double jyMax = m_Var * h;
  auto jx = [jxMax]() { return GenRandDouble(-jxMax, jxMax); };
  auto jy = [jyMax]() { return GenRandDouble(-jyMax, jyMax); };
  // One corner: its x jitter is drawn before its y jitter.
  auto corner = [&jx, &jy](double x, double y) {
    const double px = x + jx();
    const double py = y + jy();
    return CVec(px, py, 0.0);
  };

  for (int i = 0; i < m_iNumVBricks; ++i) {
    const double yc = i * h - 0.5 + h / 2;
    const double shift = (i % 2) != 0 ? w / 2 : 0.0;
    for (int k = 0; k < m_iNumHBricks; ++k) {
      const double xc = shift - 0.5 + k * w + w / 2;
      CVec p[4];
      // Each brick draws its own corners, so jittered neighbours do not share edges.
      p[0] = corner(xc - w / 2, yc - h / 2);
      p[1] = corner(xc + w / 2, yc - h / 2);
      p[2] = corner(xc + w / 2, yc + h / 2);
      p[3] = corner(xc - w / 2, yc + h / 2);
      if (m_ePolyDraw != PD_LINES) {
        form->AddShape(CShape::CShapeFromPoints(p, 4));
      } else {
        form->AddLineVec(p[0], p[1]);
        form->AddLineVec(p[1], p[2]);
        form->AddLineVec(p[2], p[3]);
        form->AddLineVec(p[3], p[0]);
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CBrickWallLay)
