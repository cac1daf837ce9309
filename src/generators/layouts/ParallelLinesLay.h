// "Parallel Lines": a block of equally spaced parallel lines of one length,
// filling a square centred on the origin, turned by an angle about the
// centre, each line jittered a little.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CParallelLinesLay : public LayGenBase<CParallelLinesLay, 45> {
 public:
  // Values from a preset outside what the dialog and Randomize give are
  // refused: one line would divide by zero, a negative variation is no
  // percentage, and more, longer or more wobbly lines, or lines turned
  // further, only multiply the work of the interpretations that draw along
  // an outline or change the picture past what the dialog gives.
  // A random draw over a range of doubles can land one rounding step past
  // its top: the guards of those lines let such values through.

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  static constexpr double kDefaultLineSize = 0.9;

  // In preset order.
  ZX_PARAMS(
      // Degrees.
      (DegsAngle, m_DegsAngle, Clamped(-180.0, 180.0).GuardOrDefault().WithDrawSlack()),
      (NumLines, m_iNumLines, Clamped(2, 50).GuardOrDefault()),
      (LineSize, m_LineSize,
       Clamped(0.5, 1.5).Init(kDefaultLineSize).GuardOrDefault().WithDrawSlack()),
      (Variation, m_Variation, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()))
};
