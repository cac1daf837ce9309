// "Stream of Bubbles": circles rising in vertical streams spread evenly
// across the square, with random spacing from a random start height, as
// bubbles rise in a glass.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsBubbleStreamLay : public LayGenBase<CAsBubbleStreamLay, 30> {
 public:
  // Values from a preset outside these bounds are refused: more or larger
  // bubbles than the dialog and Randomize give, which only multiply the work
  // of the interpretations that draw along an outline (0 is kept: no
  // streams, or streams without bubbles), a diameter that is not a positive
  // number (every bubble would be refused with a message), and a
  // variability outside 0..0.99 (its draws would be skipped with an error,
  // or a bubble could shrink to nothing).
  static constexpr double kMinPresetDiameter = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetVariability = 0.99;

  static constexpr const char* kKeywords =
      "bubble , bubbles, stream , vertical, fizzy, sparkling,vertical stream of bubbles, liquid, champagne, coca "
      "cola";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumBubbles, m_iNumBubbles, Clamped(1, 30).GuardOrDefault()),
      (NumStreams, m_iNumStreams, Clamped(1, 30).GuardOrDefault()),
      (LayDiameterPcent, m_LayDiameterPcent, Clamped(0.5, 20.0).GuardOrDefault(kMinPresetDiameter, 20.0)),
      (LayVariability, m_LayVariability, Clamped(0.0, 0.5).GuardOrDefault(0.0, kMaxPresetVariability)))
};
