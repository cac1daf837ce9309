// "Connected Squares": a chain of equal axis-aligned squares grown from the
// centre of the layout square. Each new square lies in a random direction
// from the one before, at the distance at which the two share a set fraction
// of their area; its centre must lie inside the layout square and it must not
// touch the squares a few places before it. Each square is drawn with a line
// from its centre to its predecessor's.
#pragma once

#include <vector>

#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "render/Kite.h"

class CAsHarmonicSquaresLay : public LayGenBase<CAsHarmonicSquaresLay, 27> {
 public:
  static constexpr ParamRange<double> kAreaOverlapRange{0.0025, 0.5};
  static constexpr ParamRange<double> kLaySizeRange{0.05, 0.2};
  static constexpr ParamRange<double> kLayAngleRange{0.0, g_ConnectedSquaresMaxAngle};
  static constexpr ParamRange<int> kNumSquaresRange{1, 70};
  static constexpr ParamRange<int> kTailBackRange{1, 50};
  // Tries per square before the chain ends.
  static constexpr int kMaxAttempts = 100;
  // Values from a preset outside these bounds are refused: an overlap outside
  // 0..1 or a side of 0 or below (no square could be placed), and chains so
  // long that the placement tests take minutes.
  static constexpr int kMaxPresetSquares = 500;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "squares , connected";

  void Randomize() override;
  // One draw per placement attempt.
  bool LayOut(CTeskLay* form) override;

  // The centre of the next square of side s in the direction of thetaDegrees
  // from prev, where the two squares share the fraction b of their area.
  static CVec NextCentre(const CVec& prev, double thetaDegrees, double b, double s);
  // Whether the square may join the chain: its centre inside the layout
  // square, and (unless tailBack is 0) no contact with the squares 2 ..
  // tailBack - 1 places back.
  static bool CanPlace(const CConnectedSquare& square, const std::vector<CConnectedSquare>& chain, int tailBack);

  ZX_CLAMPED_PARAM(AreaOverlap, m_AreaOverlap, kAreaOverlapRange)
  ZX_CLAMPED_PARAM(LaySize, m_LaySize, kLaySizeRange)
  // Radians; kept and saved, but the form does not depend on it.
  ZX_CLAMPED_PARAM(LayAngle, m_LayAngle, kLayAngleRange)
  ZX_CLAMPED_PARAM(NumSquares, m_iNumSquares, kNumSquaresRange)
  ZX_CLAMPED_PARAM(TailBack, m_iTailBack, kTailBackRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_AreaOverlap", self.m_AreaOverlap,
      PresetGuardOrDefault(std::numeric_limits<double>::min(), 1.0, kAreaOverlapRange.Mid()));
    f("m_LaySize", self.m_LaySize,
      PresetGuardOrDefault(std::numeric_limits<double>::min(), kMaxPresetValue, kLaySizeRange.Mid()));
    f("m_LayAngle", self.m_LayAngle);
    f("m_iNumSquares", self.m_iNumSquares, PresetGuardOrDefault(1, kMaxPresetSquares, kNumSquaresRange.Mid()));
    f("m_iTailBack", self.m_iTailBack, PresetGuardOrDefault(0, kMaxPresetSquares, kTailBackRange.Mid()));
  }
};
