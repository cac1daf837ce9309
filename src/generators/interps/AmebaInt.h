// "Ameba": every primitive becomes a fringe of short twigs, each a stroke
// tipped with a small disk, like the pseudopods of an amoeba. Twigs stand off
// lines and outlines at right angles with a random spread, a point sprouts a
// small star of twigs, and a line or outline may also be drawn itself as a
// branch. Twig and dot colours are graded along the primitive through three
// colours each.
#pragma once

#include "model/GenBase.h"

class CAmebaInt : public IntGenBase<CAmebaInt, 30> {
 public:
  static constexpr ParamRange<double> kDotSizeRange{0, 0.05};
  static constexpr ParamRange<double> kTwigLengthRange{0.001, 0.05};
  static constexpr ParamRange<double> kTwigWidthRange{0.001, 0.01};
  static constexpr ParamRange<double> kBranchWidthRange{0.001, 0.01};
  static constexpr ParamRange<double> kTwigDensityRange{1, 100};
  static constexpr ParamRange<double> kAmebaVarRange{0, 1};
  // What a preset may give: the density sets the twigs of every primitive;
  // sizes and widths beyond a picture's side draw nothing more.
  static constexpr PresetGuard<double> kTwigDensityGuard{0, 100};
  static constexpr PresetGuard<double> kSizeGuard{0, 1};
  static constexpr PresetGuard<double> kAmebaVarGuard{0, 1};

  // Colour parts.
  enum : unsigned { kDotCol1 = 1, kDotCol2, kDotCol3, kTwigCol1, kTwigCol2, kTwigCol3, kBranchCol };

  static constexpr const char* kKeywords = " points, dots, lines, points and lines, disk, disks, ";
  static const DrawCallbacks kCallbacks;

  CAmebaInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(DotSize, m_DotSize, kDotSizeRange)
  ZX_CLAMPED_PARAM(TwigLength, m_TwigLength, kTwigLengthRange)
  ZX_CLAMPED_PARAM(TwigWidth, m_TwigWidth, kTwigWidthRange)
  ZX_CLAMPED_PARAM(BranchWidth, m_BranchWidth, kBranchWidthRange)
  ZX_CLAMPED_PARAM(TwigDensity, m_TwigDensity, kTwigDensityRange)
  ZX_CLAMPED_PARAM(AmebaVar, m_AmebaVar, kAmebaVarRange)

  // One twig from p at angle a, in twig colour t, tipped with a dot of
  // colour d: three draws, four with a dot.
  void DrawTwig(CGrafDest* dest, const CVec& p, double a, const CColor& t, const CColor& d,
                const CMatrix& device) const;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_DotSize", self.m_DotSize, kSizeGuard);
    f("m_TwigLength", self.m_TwigLength, kSizeGuard);
    f("m_TwigWidth", self.m_TwigWidth, kSizeGuard);
    f("m_BranchWidth", self.m_BranchWidth, kSizeGuard);
    f("m_TwigDensity", self.m_TwigDensity, kTwigDensityGuard);
    f("m_AmebaVar", self.m_AmebaVar, kAmebaVarGuard);
  }
};

DrawPrimCallback CAmebaIntOutliner, CAmebaIntLiner, CAmebaIntPointer, CAmebaIntEllipser;
