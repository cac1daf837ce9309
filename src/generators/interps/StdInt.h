// "Standard": every primitive drawn as itself. Closed shapes are outlined
// (and filled when asked), lines drawn at one width, points as small filled
// disks, ellipses outlined (and filled when asked). Colours are one chosen
// palette entry for everything or a new random entry for every request; the
// class registers no colour parts of its own and picks entries 1..99.
#pragma once

#include <memory>
#include <string>

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsStdInt : public IntGenBase<CAsStdInt, 1> {
 public:
  // A pen costs its width at every vertex it draws, a dot the area it fills
  // and vertices that grow with its radius: a preset value past what the
  // dialog and Randomize give, or not a number, takes the default.
  static constexpr double kMaxPresetThickness = 0.02;
  static constexpr double kMaxPresetDotRadius = 0.02;

  static constexpr const char* kKeywords = "simple , standard ";
  static const DrawCallbacks kCallbacks;

  void Randomize() override;

  // The palette index of the next colour: m_iForeCol, or one draw in 1..99.
  unsigned GetColIndex() const;

  ZX_PARAMS(
      // Both flags are stored as given.
      (SameCol, m_bSameCol, Plain(false)),
      (ForeCol, m_iForeCol, Clamped<unsigned>(1, 99).Init(1)),
      (Filled, m_bFilled, Plain(false)),
      // A guarded value takes the range's midpoint, not the first value.
      (IntThickness, m_IntThickness,
       Clamped(0.001, 0.02).Init(0.0105).GuardOrDefault(0.0, kMaxPresetThickness, (0.001 + 0.02) / 2).WithDrawSlack()),
      (IntDotRadius, m_IntDotRadius,
       Clamped(0.005, 0.02).Init(0.0125).GuardOrDefault(0.0, kMaxPresetDotRadius, (0.005 + 0.02) / 2).WithDrawSlack()))
};
