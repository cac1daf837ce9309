// "BioGrowth": branching trees of straight lines grown from the centre of the
// layout square, like a plant or a coral. Several growths leave the centre in
// evenly spread directions; every line forks into a fan of lines at its end,
// to a set depth, and a line that would cross one already drawn is left out
// together with everything that would have grown from it.
#pragma once

#include "foundation/Constants.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "model/GenUtils.h"

class CAsBioGrowthLay : public LayGenBase<CAsBioGrowthLay, 12> {
 public:
  static constexpr ParamRange<int> kNumGrowthsRange{1, 15};
  static constexpr ParamRange<int> kNumBranchesRange{2, 4};
  static constexpr ParamRange<int> kMaxRecurseRange{2, 5};
  // Radians: 10 to 90 degrees.
  static constexpr ParamRange<double> kBranchingAngleRange{g_BioGrowthMinAngle, g_BioGrowthMaxAngle};
  static constexpr ParamRange<double> kLayAngularVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayLengthVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayLengthRange{0.01, 0.25};
  // Randomize tries this many sets of fan values before it takes a sparse one.
  static constexpr int kMaxBushyTries = 200;
  // The lines a form may try grow as branches to the power of the depth:
  // preset counts are held to the settings' ranges (at most 15 growths of
  // 4 + 16 + ... + 4096 lines, 81,900 in all), a depth of 0 or 1 allowed.
  // Variations outside 0..1 (refused with a log line at every line) and
  // sizes and angles too large to be meant are refused too.
  static constexpr int kMinPresetRecurse = 0;
  static constexpr int kMinPresetBranches = 1;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = "biological , organic , natural";

  void Randomize() override;
  // One draw per growth direction, per fan and per line tried, depth first.
  // False when the drawing was stopped; the lines made so far stay.
  bool LayOut(CTeskLay* form) override;

  // Whether the branching angle, branch count and depth make too dense a
  // tree for Randomize to keep.
  bool IsTooBushy() const;

  ZX_CLAMPED_PARAM(NumGrowths, m_iNumGrowths, kNumGrowthsRange)
  ZX_CLAMPED_PARAM(NumBranches, m_iNumBranches, kNumBranchesRange)
  ZX_CLAMPED_PARAM(MaxRecurse, m_iMaxRecurse, kMaxRecurseRange)
  ZX_CLAMPED_PARAM(BranchingAngle, m_BranchingAngle, kBranchingAngleRange)
  ZX_CLAMPED_PARAM(LayAngularVar, m_LayAngularVar, kLayAngularVarRange)
  ZX_CLAMPED_PARAM(LayLengthVar, m_LayLengthVar, kLayLengthVarRange)
  ZX_CLAMPED_PARAM_INIT(LayLength, m_LayLength, kLayLengthRange, 0.13)
  // Any angle, brought into -pi..pi.
  void SetLayPreferredAngle(double a) { m_LayPreferredAngle = WrapAngle(a); }
  double GetLayPreferredAngle() const { return m_LayPreferredAngle; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumGrowths", self.m_iNumGrowths,
      PresetGuardOrDefault(kNumGrowthsRange.min, kNumGrowthsRange.max, kNumGrowthsRange.Mid()));
    f("m_iNumBranches", self.m_iNumBranches,
      PresetGuardOrDefault(kMinPresetBranches, kNumBranchesRange.max, kNumBranchesRange.Mid()));
    f("m_iMaxRecurse", self.m_iMaxRecurse,
      PresetGuardOrDefault(kMinPresetRecurse, kMaxRecurseRange.max, kMaxRecurseRange.Mid()));
    f("m_BranchingAngle", self.m_BranchingAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kBranchingAngleRange.Mid()));
    f("m_LayAngularVar", self.m_LayAngularVar, PresetGuardOrDefault(0.0, 1.0, kLayAngularVarRange.Mid()));
    f("m_LayLengthVar", self.m_LayLengthVar, PresetGuardOrDefault(0.0, 1.0, kLayLengthVarRange.Mid()));
    f("m_LayLength", self.m_LayLength, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kLayLengthRange.Mid()));
    f("m_LayPreferredAngle", self.m_LayPreferredAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, g_HalfPi));
  }

 private:
  void BioGrowBranches(CTeskLay* form, const CVec& start, double direction, int depth) const;

  double m_LayPreferredAngle = g_HalfPi;
};
