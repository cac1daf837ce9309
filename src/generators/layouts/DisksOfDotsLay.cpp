#include "generators/layouts/DisksOfDotsLay.h"

#include <cmath>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GrafArray.h"

void CDisksOfDotsLay::Randomize() {
  NextRandom();
  // From the midpoint of the count's range up.
  m_iNumLayDisks = GenRandInt(kNumLayDisksRange.Mid(), kNumLayDisksRange.max);
  // At least one of dots, circles and spokes.
  do {
    m_bLayHasDots = GenCoinFlip();
    m_bLayHasDisks = GenCoinFlip();
    if (GenCoinFlip()) {
      m_iNumRadialLines = GenRandInt(12, kNumRadialLinesRange.max);
    } else {
      m_iNumRadialLines = 0;
    }
  } while (!m_bLayHasDots && !m_bLayHasDisks && m_iNumRadialLines == 0);
  m_LayDiskRadii = GenRandDouble(kLayDiskRadiiRange);
  // Up to the midpoint of the variation's range.
  m_LayDiskVar = GenRandDouble(kLayDiskVarRange.min, kLayDiskVarRange.Mid());
  m_InnerDotDensity = GenRandDouble(kDotDensityRange);
  m_OuterDotDensity = GenRandDouble(kDotDensityRange);
  // A tenth of the overlap's bounds.
  m_DiskOverlap = GenRandDouble(kDiskOverlapRange.min / 10, kDiskOverlapRange.max / 10);
  m_LayLineLen = GenRandDouble(kLayLineLenRange);
}

namespace {

struct PlacedDisk {
  CVec centre;
  double radius = 0;
};

// Whether a disk at centre with radius r keeps clear of every placed disk
// and of its copies in the eight neighbouring squares: the required distance
// of the centres is the sum of the radii scaled by 1 + overlap.
bool KeepsClear(const std::vector<PlacedDisk>& disks, unsigned placed, const CVec& centre, double r, double overlap) {
  for (int k = -1; k <= 1; ++k) {
    for (int l = -1; l <= 1; ++l) {
      const CVec shift(k, l, 0.0);
      for (unsigned m = 0; m < placed; ++m) {
        const double d = (disks[m].centre + shift).Dist2D(centre);
        const double sum = disks[m].radius + r;
        if (sum + overlap * sum > d) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool CDisksOfDotsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned n = static_cast<unsigned>(m_iNumLayDisks);
  std::vector<PlacedDisk> disks(n);
  unsigned placed = 0;
  // The guard keeps the radius finite, so the batches end: at most 257 from
  // a radius of 0.5.
  for (double R = m_LayDiskRadii; R > kSmallestRadius && placed < n && !g_bAbort; R *= kShrink) {
    for (unsigned j = 0; j < 5 * n && placed < n; ++j) {
      if (g_bAbort) break;
      const double y = GenRandDouble(g_LayoutMin.y, g_LayoutMax.y);
      const double x = GenRandDouble(g_LayoutMin.x, g_LayoutMax.x);
      const CVec centre(x, y, 0.0);
      const double r = DoRandomVarition(R, m_LayDiskVar);
      if (!KeepsClear(disks, placed, centre, r, m_DiskOverlap)) continue;
      disks[placed].centre = centre;
      disks[placed].radius = r;
      ++placed;
    }
  }

  if (m_bLayHasDisks) {
    for (unsigned m = 0; m < placed; ++m) {
      // A disk of radius 0 (a full variation drawn at its low end) keeps the
      // small circle that stands in for a bad radius, without a message.
      if (disks[m].radius > 0) {
        form->AddCircle(disks[m].centre, disks[m].radius);
      } else {
        form->AddEllipse(CGEllipse(disks[m].centre, 0.01, 0.01));
      }
    }
  }
  if (m_iNumRadialLines != 0) {
    const unsigned spokes = static_cast<unsigned>(m_iNumRadialLines);
    for (unsigned m = 0; m < placed; ++m) {
      const CVec& c = disks[m].centre;
      const double r = disks[m].radius;
      const double r1 = r / 2 - m_LayLineLen * r / 2;
      const double r2 = r / 2 + m_LayLineLen * r / 2;
      for (unsigned i = 0; i < spokes; ++i) {
        const double a = i * g_TwoPi / spokes;
        form->AddLineVec(c + CVec(std::cos(a) * r1, std::sin(a) * r1, 0.0),
                         c + CVec(std::cos(a) * r2, std::sin(a) * r2, 0.0));
      }
    }
  }
  if (m_bLayHasDots) {
    for (unsigned m = 0; m < placed && !g_bAbort; ++m) {
      const CDiskOfDots dots(disks[m].centre, disks[m].radius, kInnerDotRadius, kOuterDotRadius, m_InnerDotDensity,
                             m_OuterDotDensity);
      for (unsigned i = 0; i < dots.GetNumDots(); ++i) form->AddPointVec(dots.GetDotAt(i).m_Centre);
    }
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CDisksOfDotsLay)
