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
  // Values from a preset outside these bounds are refused: one line would
  // divide by zero, a negative variation is no percentage, and counts, angles,
  // sizes and variations beyond them are too large to be meant.
  static constexpr int kMaxPresetLines = 1000;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  static constexpr double kDefaultLineSize = 0.9;

  // In preset order.
  ZX_PARAMS(
      // Degrees.
      (DegsAngle, m_DegsAngle, Clamped(-180.0, 180.0).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (NumLines, m_iNumLines, Clamped(2, 50).GuardOrDefault(2, kMaxPresetLines)),
      (LineSize, m_LineSize,
       Clamped(0.5, 1.5).Init(kDefaultLineSize).GuardOrDefault(-kMaxPresetValue, kMaxPresetValue)),
      (Variation, m_Variation, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault(0.0, kMaxPresetValue)))
};
