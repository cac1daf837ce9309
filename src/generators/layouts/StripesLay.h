// "Stripes": full-width horizontal or full-height vertical lines, evenly or
// unevenly spaced.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsStripesLay : public LayGenBase<CAsStripesLay, 19> {
 public:
  void Randomize() override;
  // False when the drawing was stopped on the way.
  bool LayOut(CTeskLay* form) override;
  void GetKeywords(std::string* buffer) const override;

  // In preset order.
  ZX_PARAMS(
      // A count from a preset outside the range is refused: each stripe
      // crosses the whole picture, and interpretations that draw along a
      // line pay for every one.
      (NumStripes, m_iNumStripes, Clamped(1, 10).GuardOrDefault()),
      // Stored as given: 0 is horizontal, any other value vertical.
      (LayVHOrient, m_eLayVHOrient, Plain(HV_VERTICAL)),
      (EvenSpacing, m_bEvenSpacing, Plain(true)))
};
