// "Stream of Bubbles": circles rising in vertical streams spread evenly
// across the square, with random spacing from a random start height, as
// bubbles rise in a glass.
#pragma once


#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsBubbleStreamLay : public LayGenBase<CAsBubbleStreamLay, 30> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more or larger bubbles only multiply the work of the
  // interpretations that draw along an outline, and a diameter of 0 or below
  // would refuse every bubble with a message. Randomize draws the
  // variability up to the top of its range, where a draw can land one
  // rounding step past it: its guard lets such values through.

  static constexpr const char* kKeywords =
      "bubble , bubbles, stream , vertical, fizzy, sparkling,vertical stream of bubbles, liquid, champagne, coca "
      "cola";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumBubbles, m_iNumBubbles, Clamped(1, 30).GuardOrDefault()),
      (NumStreams, m_iNumStreams, Clamped(1, 30).GuardOrDefault()),
      (LayDiameterPcent, m_LayDiameterPcent, Clamped(0.5, 20.0).GuardOrDefault()),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault().WithDrawSlack()))
};
