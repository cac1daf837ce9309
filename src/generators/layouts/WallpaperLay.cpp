/*
 * Repeats one motif over a unit square centred on the origin, in rows built from the bottom up.
 * Randomize picks the counts, sizes, jitter and motif; LayOut turns the sizes into fractions of a
 * column or row and places the items one by one.
 */
#include "generators/layouts/WallpaperLay.h"

#include "model/TeskLay.h"
#include "render/Shape.h"

void CWallpaperLay::Randomize() {
  NextRandom();
  // Even counts 2, 4, 6 or 8.
  m_iNumHItems = GenRandInt(2, 8);
  // Clearing the lowest bit rounds an odd draw down, 7 to 6. Two draws lead to each of 2, 4 and 6,
  // but only one to 8.
  m_iNumHItems &= ~1;
  m_iNumVItems = GenRandInt(2, 8);
  m_iNumVItems &= ~1;
  m_ItemLength = GenRandDouble(kItemLengthRange);
  m_ItemWidth = GenRandDouble(kItemWidthRange);
  // A fifth of the jitter the settings allow.
  m_Variability = GenRandDouble(kVariabilityRange.min, kVariabilityRange.max / 5);
  m_eItemType = static_cast<WpItem>(GenRandInt(WP_LINE, WP_CROSS));
}

bool CWallpaperLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const double h = 1.0 / m_iNumVItems;
  const double w = 1.0 / m_iNumHItems;
  // Length is relative to the row height, so a value above 1 makes items reach into the
  // neighbouring rows.
  const double len = m_ItemLength * h;
  const double wid = m_ItemWidth * w;
  const double jxMax = m_Variability * w;
  const double jyMax = m_Variability * h;

  for (int i = 0; i < m_iNumVItems; ++i) {
    const double yc = i * h - 0.5 + h / 2;
    const double shift = (i % 2) != 0 ? w / 2 : 0.0;
    for (int k = 0; k < m_iNumHItems; ++k) {
      // With 4 columns w is 0.25: even rows start at -0.375, odd ones at -0.25.
      const double xc = shift - 0.5 + k * w + w / 2;
      // Drawn before the motif is chosen, so changing the item type leaves the positions as they
      // were.
      const double dx = GenRandDouble(-jxMax, jxMax);
      const double dy = GenRandDouble(-jyMax, jyMax);
      const CVec mid(xc + dx, yc + dy, 0.0);
      const CVec bottom = mid - CVec(0.0, len / 2, 0.0);
      const CVec top = mid + CVec(0.0, len / 2, 0.0);
      const CVec left = mid + CVec(-wid / 2, 0.0, 0.0);
      const CVec right = mid + CVec(wid / 2, 0.0, 0.0);

      switch (m_eItemType) {
        case WP_LINE:
          form->AddLineVec(bottom, top);
          break;
        case WP_DOTS:
          for (int d = 0; d < kNumDots; ++d) {
            // Dividing by one less than the count puts dots on both ends; the cast prevents
            // integer division.
            form->AddPointVec(bottom + (top - bottom) * (static_cast<double>(d) / (kNumDots - 1)));
          }
          break;
        case WP_ELLIPSE:
          form->AddEllipseVec(mid, wid / 2, len / 2);
          break;
        case WP_DIAMOND: {
          // Corners go round the outline in order; swapping two neighbours would make the sides
          // cross.
          const CVec p[4] = {bottom, right, top, left};
          form->AddShape(CShape::CShapeFromPoints(p, 4));
          break;
        }
        case WP_RECTANGLE: {
          const CVec p[4] = {mid + CVec(-wid / 2, -len / 2, 0.0), mid + CVec(wid / 2, -len / 2, 0.0),
                             mid + CVec(wid / 2, len / 2, 0.0), mid + CVec(-wid / 2, len / 2, 0.0)};
          form->AddShape(CShape::CShapeFromPoints(p, 4));
          break;
        }
        case WP_CROSS:
          form->AddLineVec(bottom, top);
          form->AddLineVec(left, right);
          break;
        default:
          // An unknown item adds nothing; its two jitter draws are made.
          break;
      }
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CWallpaperLay)
