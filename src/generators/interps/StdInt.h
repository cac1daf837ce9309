// "Standard": every primitive drawn as itself. Closed shapes are outlined
// (and filled when asked), lines drawn at one width, points as small filled
// disks, ellipses outlined (and filled when asked). Colours are one chosen
// palette entry for everything or a new random entry for every request; the
// class registers no colour parts of its own and picks entries 1..99.
#pragma once

#include <memory>
#include <string>

#include "model/GenBase.h"

class CAsStdInt : public IntGenBase<CAsStdInt, 1> {
 public:
  static constexpr ParamRange<unsigned> kForeColRange{1, 99};
  static constexpr ParamRange<double> kIntThicknessRange{0.001, 0.02};
  static constexpr ParamRange<double> kIntDotRadiusRange{0.005, 0.02};
  // A pen costs its width at every vertex it draws, a dot the area it fills
  // and vertices that grow with its radius: a preset value outside these, or
  // not a number, takes the default.
  static constexpr double kMaxPresetThickness = 0.1;
  static constexpr double kMaxPresetDotRadius = 1.0;

  static constexpr const char* kKeywords = "simple , standard ";
  static const DrawCallbacks kCallbacks;

  void Randomize() override;

  // The palette index of the next colour: m_iForeCol, or one draw in 1..99.
  unsigned GetColIndex() const;

  ZX_CLAMPED_PARAM_INIT(ForeCol, m_iForeCol, kForeColRange, 1)
  ZX_CLAMPED_PARAM_INIT(IntThickness, m_IntThickness, kIntThicknessRange, 0.0105)
  ZX_CLAMPED_PARAM_INIT(IntDotRadius, m_IntDotRadius, kIntDotRadiusRange, 0.0125)
  // The two flags are stored as given.
  void SetSameCol(bool b) { m_bSameCol = b; }
  void SetFilled(bool b) { m_bFilled = b; }
  bool GetSameCol() const { return m_bSameCol; }
  bool GetFilled() const { return m_bFilled; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_bSameCol", self.m_bSameCol);
    f("m_iForeCol", self.m_iForeCol);
    f("m_bFilled", self.m_bFilled);
    f("m_IntThickness", self.m_IntThickness,
      PresetGuardOrDefault(0.0, kMaxPresetThickness, kIntThicknessRange.Mid()));
    f("m_IntDotRadius", self.m_IntDotRadius,
      PresetGuardOrDefault(0.0, kMaxPresetDotRadius, kIntDotRadiusRange.Mid()));
  }

  // The two flags are set directly by the settings dialog.
  bool m_bSameCol = false;
  bool m_bFilled = false;
};
