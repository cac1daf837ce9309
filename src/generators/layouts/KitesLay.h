// "Kites": kites scattered over the layout square, each a head (a triangle,
// an ellipse, a diamond or a dot) with a wobbly tail of straight segments
// trailing behind it. Heads and tails may reach beyond the square.
#pragma once


#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CKitesLay : public LayGenBase<CKitesLay, 41> {
 public:
  // Points on the outline of an ellipse head.
  static constexpr unsigned kEllipsePoints = 100;
  // Values from a preset outside these bounds are refused: kite and segment
  // counts outside what the dialog gives, sizes of 0 or below (an ellipse
  // head refuses its radius) or past their ranges (kites far past the
  // picture cost interpretations that draw along a line its whole length),
  // a variation beyond the settings (sizes of 0 or below once varied) and
  // angles past a half turn either way. Randomize draws the sizes up to the
  // tops of their ranges, where a draw can land one rounding step past it:
  // their guards let such values through.

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  // Ten draws for each default kite first, then per kite: position (y, x),
  // four variations, one draw per tail segment.
  bool LayOut(CTeskLay* form) override;

  ZX_PARAMS(
      (HeadWidth, m_HeadWidth,
       Clamped(g_KitesMinHeadWidth, g_KitesMaxHeadWidth)
           .GuardOrDefault().WithDrawSlack()),
      (NumKites, m_iNumKites, Clamped(1, 20).GuardOrDefault()),
      (HeadLength, m_HeadLength,
       Clamped(g_KitesMinHeadLength, g_KitesMaxHeadLength)
           .GuardOrDefault().WithDrawSlack()),
      (TailLength, m_TailLength,
       Clamped(g_KitesMinTailLength, g_KitesMaxTailLength)
           .GuardOrDefault().WithDrawSlack()),
      (Variation, m_Variation, Clamped(0.0, 0.5).GuardOrDefault()),
      (NumTailSegs, m_iNumTailSegs, Clamped(g_KitesMinTailSegs, g_KitesMaxTailSegs).GuardOrDefault()),
      (DegsAngle, m_DegsAngle, Clamped(-180.0, 180.0).Init(90.0).GuardOrDefault()),
      // Stored as given; a kind above Dot draws no head.
      (KiteHead, m_eKiteHead, Plain(KH_DIAMOND)))
};
