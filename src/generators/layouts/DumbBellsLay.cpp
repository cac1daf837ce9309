#include "generators/layouts/DumbBellsLay.h"

#include <cmath>
#include <vector>

#include "foundation/Logger.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CDumbBellsLay::Randomize() {
  NextRandom();
  // A square lattice.
  const int n = GenRandInt(4, 7);
  m_iXSpaces = n;
  m_iYSpaces = n;
  m_DiskSize = GenRandDouble(kDiskSizeRange);
  // From the disk size just drawn: the pole is never shorter than the disk
  // unless the disk is larger than the longest pole.
  m_PoleLen = GenRandDouble(m_DiskSize, kPoleLenRange.max);
  m_LayPosVar = GenRandDouble(kLayPosVarRange);
  m_LayAngle = GenRandDouble(kLayAngleRange);
  m_LayAngleVar = GenRandDouble(kLayAngleVarRange);
}

bool CDumbBellsLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  unsigned count = 0;
  const std::vector<CVec> points =
      MakeJitteredPointGrid(count, static_cast<unsigned>(m_eGeom), m_iXSpaces, m_iYSpaces, m_LayPosVar);
  const double baseAngle = GenDegToRad(m_LayAngle);
  const double radius = m_DiskSize / 2;
  for (const CVec& p : points) {
    const double b = RandomAngleVariation(baseAngle, m_LayAngleVar);
    const CVec half(m_PoleLen * std::cos(b) / 2, m_PoleLen * std::sin(b) / 2, 0.0);
    const CVec e1 = p + half;
    const CVec e2 = p - half;
    form->AddLineVec(e1, e2);
    form->AddCircle(e1, radius);
    form->AddCircle(e2, radius);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CDumbBellsLay)
