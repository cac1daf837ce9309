/*
 * Scatters kites over a unit square centred on the origin and draws each as a tail of lines with a
 * head. LayOut works in three passes: it fills a vector with default kites, replaces each with one
 * of varied position, size and angle, and then turns the finished records into primitives. All the
 * random draws belong to the first two passes, and their order decides the picture.
 */
#include "generators/layouts/KitesLay.h"

#include <vector>

#include "generators/layouts/Kite.h"
#include "model/GenUtils.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/Shape.h"

void CKitesLay::Randomize() {
  NextRandom();
  m_iNumKites = GenRandInt(kNumKitesRange);
  m_iNumTailSegs = GenRandInt(kNumTailSegsRange);
  m_HeadWidth = GenRandDouble(kHeadWidthRange);
  m_HeadLength = GenRandDouble(kHeadLengthRange);
  m_TailLength = GenRandDouble(kTailLengthRange);
  m_DegsAngle = GenRandDouble(45.0, 135.0);
  m_Variation = GenRandDouble(kVariationRange);
  // Triangle, ellipse or diamond heads only.
  m_eKiteHead = static_cast<KiteHead>(GenRandInt(KH_TRIANGLE, KH_DIAMOND));
}

bool CKitesLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int n = m_iNumKites;
  const double v = m_Variation;
  // Every kite starts as the default kite, whose tail makes its own draws.
  std::vector<CKite> kites;
  kites.reserve(static_cast<size_t>(n));
  // These kites are all overwritten below, but each uses up ten draws for its tail. Dropping this
  // pass would change every value drawn after it.
  for (int i = 0; i < n; ++i) kites.push_back(CKite::CKiteDefault());

  for (int i = 0; i < n; ++i) {
    // The values are drawn into named constants, y before x, because C++ does not fix the order in
    // which call arguments are evaluated. The tail's draws follow inside CKiteFromValues, one per
    // segment.
    const double y = GenRandDouble(-0.5, 0.5);
    const double x = GenRandDouble(-0.5, 0.5);
    const double angle = DoRandomVarition(m_DegsAngle, v);
    const double headLength = DoRandomVarition(m_HeadLength, v);
    const double headWidth = DoRandomVarition(m_HeadWidth, v);
    const double tailLength = DoRandomVarition(m_TailLength, v);
    kites[static_cast<size_t>(i)] =
        CKite::CKiteFromValues(headLength, headWidth, tailLength, static_cast<unsigned>(m_iNumTailSegs),
                               m_eKiteHead, angle, CVec(x, y, 0.0));
  }

  for (const CKite& kite : kites) {
    const CVec p0 = kite.GetStartPoint();
    const double l = kite.GetHeadLength();
    const double w = kite.GetHeadWidth();
    // The head is turned to the kite's angle while the tail runs against it, so the two leave p0
    // on opposite sides.
    const double a = GenDegToRad(kite.GetAngle());
    for (unsigned s = 0; s < kite.GetNumSegments(); ++s) form->AddLine(kite.GetSegmentLine(s));

    // Heads are built pointing along +x from the tail's start, then turned.
    switch (kite.GetHeadKind()) {
      case KH_TRIANGLE: {
        // The tip sits on the tail's start and the flat side faces away: with l = 0.1 and w = 0.06
        // the other corners lie at (0.1, 0.03) and (0.1, -0.03) from p0 before the turn.
        const CVec p[3] = {p0, p0 + CVec(l, w / 2, 0.0), p0 + CVec(l, -w / 2, 0.0)};
        CShape head = CShape::CShapeFromPoints(p, 3);
        head.RotatePointsAbout(a, p0);
        form->AddShape(head);
        break;
      }
      case KH_ELLIPSE: {
        // The centre lies half a head length from p0, so the outline meets the tail's start there
        // and the turn about p0 keeps them joined.
        CShape head = CShape::CShapeFromEllipse(CGEllipse(p0 + CVec(l / 2, 0.0, 0.0), l / 2, w / 2), kEllipsePoints);
        head.RotatePointsAbout(a, p0);
        form->AddShape(head);
        break;
      }
      case KH_DIAMOND: {
        const CVec p[4] = {p0, p0 + CVec(l / 2, w / 2, 0.0), p0 + CVec(l, 0.0, 0.0), p0 + CVec(l / 2, -w / 2, 0.0)};
        CShape head = CShape::CShapeFromPoints(p, 4);
        head.RotatePointsAbout(a, p0);
        form->AddShape(head);
        break;
      }
      case KH_DOT:
        form->AddPointVec(p0);
        break;
      // Any other kind leaves the kite with a tail and no head.
      default:
        break;
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CKitesLay)
