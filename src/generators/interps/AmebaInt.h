// "Ameba": every primitive becomes a fringe of short twigs, each a stroke
// tipped with a small disk, like the pseudopods of an amoeba. Twigs stand off
// lines and outlines at right angles with a random spread, a point sprouts a
// small star of twigs, and a line or outline may also be drawn itself as a
// branch. Twig and dot colours are graded along the primitive through three
// colours each.
#pragma once

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAmebaInt : public IntGenBase<CAmebaInt, 30> {
 public:
  // What a preset may give: what the dialog and Randomize give. The density
  // sets the twigs of every primitive, and the sizes and widths the area
  // each twig and dot covers: together they multiply.
  static constexpr PresetGuard<double> kTwigDensityGuard = PresetGuard<double>{0, 100}.WithDrawSlack();
  static constexpr PresetGuard<double> kAmebaVarGuard{0, 1};

  // Colour parts.
  enum : unsigned { kDotCol1 = 1, kDotCol2, kDotCol3, kTwigCol1, kTwigCol2, kTwigCol3, kBranchCol };

  static constexpr const char* kKeywords = " points, dots, lines, points and lines, disk, disks, ";
  static const DrawCallbacks kCallbacks;

  CAmebaInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (DotSize, m_DotSize, Clamped<double>(0, 0.05).Guard()),
      (TwigLength, m_TwigLength, Clamped(0.001, 0.05).Guard(0.0, 0.05).WithDrawSlack()),
      (TwigWidth, m_TwigWidth, Clamped(0.001, 0.01).Guard(0.0, 0.01).WithDrawSlack()),
      (BranchWidth, m_BranchWidth, Clamped(0.001, 0.01).Guard(0.0, 0.01)),
      (TwigDensity, m_TwigDensity, Clamped<double>(1, 100).Guard(kTwigDensityGuard)),
      (AmebaVar, m_AmebaVar, Clamped<double>(0, 1).Guard(kAmebaVarGuard)))

  // One twig from p at angle a, in twig colour t, tipped with a dot of
  // colour d: three draws, four with a dot.
  void DrawTwig(CGrafDest* dest, const CVec& p, double a, const CColor& t, const CColor& d,
                const CMatrix& device) const;
};

DrawPrimCallback CAmebaIntOutliner, CAmebaIntLiner, CAmebaIntPointer, CAmebaIntEllipser;
