// "Rose Window": two rings of decorated segments about the origin, like the
// tracery of a round church window: an inner ring between the inner and the
// middle radius, an outer ring between the middle and the outer radius, each
// of equal segments outlined as a quadrilateral, a half circle either way, a
// circle or a diamond.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"
#include "render/Shape.h"

class CRoseWindowLay : public LayGenBase<CRoseWindowLay, 46> {
 public:
  static constexpr ParamRange<int> kNumSegsRange{4, 24};
  static constexpr ParamRange<double> kRadiusRange{0.0, 0.75};
  // Values from a preset outside the ranges are refused: fewer than four
  // segments open each one to a half plane or wider, more or larger ones
  // than can be meant only multiply the work of a drawing, and a decoration
  // outside its list has no outline. The three radii are independent of
  // each other.
  // The points of the half circles and of the circles.
  static constexpr unsigned kSemicirclePoints = 24;
  static constexpr unsigned kCirclePoints = 25;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // The outline of one segment of the ring from radius r1 to r2 with n
  // segments, centred on the +y axis. An unknown decoration gives no points.
  static CShape MakeSegmentTemplate(double r1, double r2, int n, RoseWindowDecor decor);

  static constexpr double kDefInner = 0.15;
  static constexpr double kDefMiddle = 0.3;
  static constexpr double kDefOuter = 0.5;

  // In preset order.
  ZX_PARAMS(
      (InnerRadius, m_InnerRadius,
       Clamped(kRadiusRange).Init(kDefInner).GuardOrDefault()),
      (NumInnerSegs, m_iNumInnerSegs, Clamped(kNumSegsRange).GuardOrDefault()),
      (NumOuterSegs, m_iNumOuterSegs, Clamped(kNumSegsRange).GuardOrDefault()),
      (MiddleRadius, m_MiddleRadius,
       Clamped(kRadiusRange).Init(kDefMiddle).GuardOrDefault()),
      (OuterRadius, m_OuterRadius,
       Clamped(kRadiusRange).Init(kDefOuter).GuardOrDefault()),
      // The setters store the decorations as given.
      (DecorOuter, m_eDecorOuter, Plain(RWD_CIRCLE).GuardOrDefault(RWD_QUADRILATERAL, RWD_DIAMOND)),
      (DecorInner, m_eDecorInner, Plain(RWD_SEMI_CIRCLE).GuardOrDefault(RWD_QUADRILATERAL, RWD_DIAMOND)))
};
