/*
 * Grows trees of line segments outwards from the origin by recursion. LayOut starts each growth in
 * its own direction, and BioGrowBranches adds a fan of lines and calls itself from the end of each
 * line it kept. The form is the shared state: each new line is tested against those already in it,
 * so the order of growth decides which branches survive. Randomize uses IsTooBushy to turn down
 * dense settings beforehand.
 */
#include "generators/layouts/BioGrowthLay.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "model/TeskLay.h"

// The narrower the fan, the fewer branches and levels are accepted: at 12 degrees, 4 branches pass
// with depth 3 but not with depth 4.
bool CAsBioGrowthLay::IsTooBushy() const {
  const double a = m_BranchingAngle;
  const int b = m_iNumBranches;
  const int r = m_iMaxRecurse;
  if (a <= GenDegToRad(10)) return b > 3 || r > 3;
  if (a <= GenDegToRad(15)) return b > 4 || r > 3;
  if (a <= GenDegToRad(60)) return b > 4 || r > 5;
  return false;
}

void CAsBioGrowthLay::Randomize() {
  NextRandom();
  int tries = 0;
  for (;;) {
    m_BranchingAngle = GenRandDouble(GenDegToRad(10), GenDegToRad(90));
    m_iNumBranches = GenRandInt(kNumBranchesRange);
    m_iMaxRecurse = GenRandInt(kMaxRecurseRange);
    if (g_bAbort || tries == kMaxBushyTries) break;
    ++tries;
    if (!IsTooBushy()) break;
  }
  if (tries == kMaxBushyTries) {
    m_BranchingAngle = kBranchingAngleRange.Mid();
    m_iNumBranches = 2;
    m_iMaxRecurse = 2;
  }
  // Roughly as many growths as fans fit around the centre.
  int most = static_cast<int>(g_TwoPi / m_BranchingAngle + 0.5);
  most = GenKeepWithinRange(most, kNumGrowthsRange.min, kNumGrowthsRange.max);
  // At 90 degrees 4 fans fit, so 2 to 4 growths are drawn; at 10 degrees 36 fit, held to 15, so 7
  // to 15 are drawn.
  m_iNumGrowths = GenRandInt(most / 2, most);
  m_LayAngularVar = GenRandDouble(kLayAngularVarRange);
  m_LayLengthVar = GenRandDouble(kLayLengthVarRange);
  // Deep trees may have short lines.
  if (m_iMaxRecurse > 3) {
    m_LayLength = GenRandDouble(kLayLengthRange);
  } else {
    m_LayLength = GenRandDouble(0.13, kLayLengthRange.max);
  }
  m_LayPreferredAngle = GenRandDouble(-g_Pi, g_Pi);
}

void CAsBioGrowthLay::BioGrowBranches(CTeskLay* form, const CVec& start, double direction, int depth) const {
  // Depth starts at 0, so a maximum of 2 gives three levels of lines.
  if (depth > m_iMaxRecurse) return;
  const double spread = DoRandomVarition(m_BranchingAngle, m_LayAngularVar);
  // Centres the fan on the parent's direction: 3 branches spread by 30 degrees leave at -30, 0 and
  // +30 degrees from it.
  const double first = direction - (m_iNumBranches - 1) * spread / 2;
  for (int i = 0; i < m_iNumBranches; ++i) {
    const double angle = WrapAngle(first + i * spread);
    const double length = DoRandomVarition(m_LayLength, m_LayLengthVar);
    const CVec end = start + CVec(std::cos(angle) * length, std::sin(angle) * length, 0.0);
    if (!form->SegmentCrossesLine(start, end)) {
      form->AddLineVec(start, end);
      BioGrowBranches(form, end, angle, depth + 1);
    }
    if (g_bAbort) return;
  }
}

bool CAsBioGrowthLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int n = m_iNumGrowths;
  for (int i = 0; i < n; ++i) {
    double theta = i * g_TwoPi / n + m_LayPreferredAngle;
    theta = DoRandomVarition(theta, m_LayAngularVar);
    theta = WrapAngle(theta);
    BioGrowBranches(form, g_ZeroVec, theta, 0);
    if (g_bAbort) break;
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsBioGrowthLay)
