#include "generators/layouts/RndStxLayGen.h"

#include <cmath>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Geometry.h"
#include "generators/layouts/PlacementBox.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CAsRndStxLayGen::Randomize() {
  NextRandom();
  NextRandom();
  m_LayLength = GenRandDouble(kLayLengthRange);
  m_StixVariation = GenRandDouble(kStixVariationRange);
  m_StixOverlap = GenRandDouble(kStixOverlapRange);
  m_iNumStix = GenRandInt(kNumStixRange);
}

double CAsRndStxLayGen::StickClearance(const CVec& a, const CVec& b, const CVec& c, const CVec& d) {
  if (SegmentsIntersect(a, b, c, d)) return 0.0;
  double least = 1e11;
  for (const double dist : {a.Dist2D(c), a.Dist2D(d), b.Dist2D(c), b.Dist2D(d)}) {
    if (dist < least) least = dist;
  }
  return least;
}

namespace {

// The box of a stick's two ends.
PlacementBox StickBox(const CVec& a, const CVec& b) {
  return PlacementBox{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}

// Whether the boxes, one moved by (dx, dy), lie further apart than gap. Two
// such sticks neither cross nor have ends closer than gap, and the clearance
// test, whose rounding errors are far smaller than the margin added to gap,
// never says otherwise: such pairs are skipped without changing which sticks
// are kept (g_PlacementBoxMargin is added to gap for that).
bool StickBoxesApart(const PlacementBox& a, const PlacementBox& b, double dx, double dy, double gap) {
  return a.maxX + dx + gap < b.minX || b.maxX + gap < a.minX + dx || a.maxY + dy + gap < b.minY ||
         b.maxY + gap < a.minY + dy;
}

}  // namespace

bool CAsRndStxLayGen::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumStix);
  std::vector<CVec> firstEnds(n);
  std::vector<CVec> secondEnds(n);
  std::vector<PlacementBox> boxes(n);
  const double gap = (m_StixOverlap > 0 ? m_StixOverlap : 0.0) + g_PlacementBoxMargin;
  unsigned placed = 0;
  double length = m_LayLength;
  // At most 149 passes for any positive length: the length falls below a
  // twentieth of the set length after that many shrinks by 0.98.
  while (placed < n && !g_bAbort) {
    for (unsigned j = 0; j < n; ++j) {
      if (g_bAbort) break;
      const double y = GenRandDouble(-0.5, 0.5);
      const double x = GenRandDouble(-0.5, 0.5);
      const CVec centre(x, y, 0.0);
      const double stickLength = DoRandomVarition(length, m_StixVariation / 2);
      const double angle = GenRandDouble(-g_Pi, g_Pi);
      const CVec half = CVec(std::cos(angle) * stickLength, std::sin(angle) * stickLength, 0.0) / 2;
      const CVec a = centre + half;
      const CVec b = centre - half;
      const PlacementBox box = StickBox(a, b);
      bool rejected = false;
      if (m_StixOverlap != 0) {
        // The new stick against every placed stick and its copies in the
        // eight neighbouring squares.
        for (int k = -1; k <= 1 && !rejected; ++k) {
          for (int l = -1; l <= 1 && !rejected; ++l) {
            const CVec shift(k, l, 0.0);
            const CVec movedA = a + shift;
            const CVec movedB = b + shift;
            for (unsigned m = 0; m < placed; ++m) {
              if (StickBoxesApart(box, boxes[m], shift.x, shift.y, gap)) continue;
              const double clearance = StickClearance(movedA, movedB, firstEnds[m], secondEnds[m]);
              if (clearance == 0 || clearance < m_StixOverlap) {
                rejected = true;
                break;
              }
            }
          }
        }
      }
      if (rejected) continue;
      firstEnds[placed] = a;
      secondEnds[placed] = b;
      boxes[placed] = box;
      ++placed;
      if (placed == n) break;
    }
    length *= kShrink;
    if (m_LayLength / kGiveUpDivisor > length) break;
  }
  for (unsigned m = 0; m < placed; ++m) form->AddLineVec(firstEnds[m], secondEnds[m]);
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsRndStxLayGen)
