/*
 * Draws a stick figure at each lattice point. LayOut picks the tilt in degrees and passes it to
 * AddFigure, which assembles the figure in a local form and then appends it, scaled, turned and
 * moved, to the caller's form. Proportions are therefore set in the unit frame, and only the last
 * step deals with size and position.
 */
#include "generators/layouts/StickPeopleLay.h"

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Vec.h"
#include "generators/layouts/LayoutLattice.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GrafArray.h"
#include "render/Shape.h"

namespace {

// The figure's frame: hands and feet before variation, and the head's points.
constexpr double kHandX = 0.25;
constexpr double kFootX = 0.2;
constexpr double kFootY = -0.45;
constexpr double kFrameTop = 0.5;
constexpr unsigned kHeadPoints = 100;

}  // namespace

void CStickPeopleLay::Randomize() {
  NextRandom();
  // Square lattices of 2 to 5 figures a side.
  const int n = GenRandInt(2, kNumXPeopleRange.Mid());
  m_iNumXPeople = n;
  m_iNumYPeople = n;
  m_PosVar = GenRandDouble(0.0, 1.0 / 3);
  m_SizeVar = GenRandDouble(0.0, 1.0 / 3);
  m_AngleVar = GenRandDouble(0.0, 1.0 / 3);
  // With a largest size of 0.5 this gives figures from 0.1 to 0.25.
  m_Size = GenRandDouble(kSizeRange.max / 5, kSizeRange.max / 2);
  m_DegsAngle = GenRandDouble(-30.0, 30.0);
  m_Vivacity = GenRandDouble(kVivacityRange);
  m_GirlsVsBoysPcent = GenRandDouble(kGirlsVsBoysPcentRange);
  m_HeadSize = GenRandDouble(kHeadSizeRange.max / 4, kHeadSizeRange.max / 1.5);
  m_eGridType = GenCoinFlip() ? kGrid : 0;
}

void CStickPeopleLay::AddFigure(CTeskLay* form, const CVec& p, double degs) const {
  const double h = m_HeadSize;
  const double v = m_Vivacity;
  const double leftHandX = DoRandomVarition(-kHandX, v);
  const double rightHandX = DoRandomVarition(kHandX, v);
  const double leftFootX = DoRandomVarition(-kFootX, v);
  const double rightFootX = DoRandomVarition(kFootX, v);
  // One draw serves both feet, which keeps them level, while their x positions vary separately.
  const double footY = DoRandomVarition(kFootY, v);
  // The head takes its height from the top of the frame. A head size of 0.2 puts the neck at 0.3,
  // the shoulders at 0.15 and the head's centre at 0.4 with radius 0.1.
  const double neckY = kFrameTop - h;
  const double shoulderY = (kFrameTop - h) / 2;
  // Hands end at neck height, above the shoulders, so the arms are raised.
  const double handsY = neckY;

  CTeskLay figure;
  // A head size of 0 is allowed by the settings and leaves the head out.
  if (h > 0) figure.AddShape(CShape::CShapeRegularPolygon(CVec(0.0, kFrameTop - h / 2, 0.0), h / 2, kHeadPoints, 0.0));
  figure.AddLineXY(0.0, neckY, 0.0, 0.0);
  figure.AddLineXY(0.0, shoulderY, leftHandX, handsY);
  figure.AddLineXY(0.0, shoulderY, rightHandX, handsY);
  figure.AddLineXY(0.0, 0.0, leftFootX, footY);
  figure.AddLineXY(0.0, 0.0, rightFootX, footY);
  // Drawn for every figure, whatever the share, so changing the share does not shift the later
  // draws. A share of 0 gives no skirts.
  const int r = GenRandInt(0, 100);
  if (m_GirlsVsBoysPcent > r) {
    CShape skirt;
    // The hem lies halfway down the legs but at two thirds of the foot's x, so it stands wider
    // than the legs: for a foot at 0.2, 0.133 against 0.1.
    skirt.AddPoint(leftFootX / 1.5, footY / 2);
    skirt.AddPoint(rightFootX / 1.5, footY / 2);
    skirt.AddPoint(0.0, 0.0);
    figure.AddShape(skirt);
  }
  // One factor for both axes keeps the figure's proportions.
  const double s = DoRandomVarition(m_Size, m_SizeVar);
  form->AppendTransformedPrimitives(figure, CVec(s, s, 0.0), GenDegToRad(degs), p);
}

bool CStickPeopleLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const unsigned nx = static_cast<unsigned>(m_iNumXPeople);
  const unsigned ny = static_cast<unsigned>(m_iNumYPeople);
  const std::unique_ptr<CGrafArray> lattice = NewLayoutLattice(m_eGridType != kGrid, nx, ny, m_PosVar);
  for (const CVec& p : lattice->GetPoints()) {
    // A variation of 1/3 tilts figures up to 30 degrees either side of the common angle.
    const double low = m_AngleVar * -90.0;
    const double high = m_AngleVar * 90.0;
    const double degs = GenRandDouble(low, high) + m_DegsAngle;
    AddFigure(form, p, degs);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CStickPeopleLay)
