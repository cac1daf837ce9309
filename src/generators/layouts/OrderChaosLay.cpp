/*
 * Scatters circles, then lines, then points over the layout square and adds mirror copies of each.
 * LayOut draws an item's size and position once and hands AddMirrored a lambda that adds the item
 * for a given pair of signs, so the copies use no random draws of their own.
 */
#include "generators/layouts/OrderChaosLay.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"

void CAsOrderChaosLay::Randomize() {
  NextRandom();
  // Odd counts 1 to 41.
  m_iNumLines = GenRandInt(kNumItemsRange);
  // Setting the lowest bit lifts an even count to the next odd one: 0 becomes 1 and 40 becomes 41,
  // while 7 stays 7.
  m_iNumLines |= 1;
  m_iNumPoints = GenRandInt(kNumItemsRange);
  m_iNumPoints |= 1;
  m_iNumCircles = GenRandInt(kNumItemsRange);
  m_iNumCircles |= 1;
  m_AvgLineSizePcent = GenRandDouble(kAvgSizePcentRange);
  m_AvgCircleSizePcent = GenRandDouble(kAvgSizePcentRange);
  if (GenCoinFlip()) {
    m_LayVariation = GenRandDouble(kLayVariationRange.min, kLayVariationRange.Mid());
  } else {
    m_LayVariation = 0;
  }
  m_eSymmetry = GenCoinFlip() ? SY_LEFT_RIGHT : SY_BOTH;
}

namespace {

// A random position in the square, y drawn first.
CVec RandomPosition() {
  // Two separate statements fix the order of the draws; as arguments of one call they could be
  // evaluated in either order.
  const double y = GenRandDouble(g_LayoutMin.y, g_LayoutMax.y);
  const double x = GenRandDouble(g_LayoutMin.x, g_LayoutMax.x);
  return CVec(x, y, 0.0);
}

// The item, then its mirror copies as the symmetry says: add(sx, sy) adds
// the item with the x of its positions multiplied by sx and the y by sy.
template <class AddAt>
void AddMirrored(Symm symmetry, AddAt&& add) {
  add(1.0, 1.0);
  if (symmetry == SY_LEFT_RIGHT || symmetry == SY_BOTH) add(-1.0, 1.0);
  if (symmetry == SY_TOP_BOTTOM || symmetry == SY_BOTH) add(1.0, -1.0);
  // Both flips together amount to half a turn about the centre; without this fourth copy the
  // figure would not be symmetric about both axes.
  if (symmetry == SY_BOTH) add(-1.0, -1.0);
}

}  // namespace

bool CAsOrderChaosLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  for (int i = 0; i < m_iNumCircles && !g_bAbort; ++i) {
    // The setting is in percent: 25 gives a diameter of 0.25 before variation, so a radius of
    // 0.125.
    const double diameter = DoRandomVarition(m_AvgCircleSizePcent / 100, m_LayVariation);
    const double radius = diameter / 2;
    const CVec p = RandomPosition();
    AddMirrored(m_eSymmetry, [&](double sx, double sy) { form->AddCircle(CVec(sx * p.x, sy * p.y, 0.0), radius); });
  }
  for (int i = 0; i < m_iNumLines && !g_bAbort; ++i) {
    const double length = DoRandomVarition(m_AvgLineSizePcent / 100, m_LayVariation);
    const CVec p = RandomPosition();
    const double angle = GenRandDouble(-g_Pi, g_Pi);
    CVec arm(length, 0.0, 0.0);
    arm.Rotate(angle);
    const CVec q = p + arm;
    // Both ends take the same signs, so the copy is a true reflection, slope included.
    AddMirrored(m_eSymmetry, [&](double sx, double sy) {
      form->AddLineVec(CVec(sx * p.x, sy * p.y, 0.0), CVec(sx * q.x, sy * q.y, 0.0));
    });
  }
  for (int i = 0; i < m_iNumPoints && !g_bAbort; ++i) {
    const CVec p = RandomPosition();
    AddMirrored(m_eSymmetry, [&](double sx, double sy) { form->AddPointXY(sx * p.x, sy * p.y); });
  }
  return !g_bAbort;
}

ZX_DEFINE_LAYOUT_MAKER(CAsOrderChaosLay)
