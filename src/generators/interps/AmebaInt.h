// "Ameba": every primitive becomes a fringe of short twigs, each a stroke
// tipped with a small disk, like the pseudopods of an amoeba. Twigs stand off
// lines and outlines at right angles with a random spread, a point sprouts a
// small star of twigs, and a line or outline may also be drawn itself as a
// branch. Twig and dot colours are graded along the primitive through three
// colours each.
#pragma once

#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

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
  static constexpr unsigned kDotCol1 = 1;
  static constexpr unsigned kDotCol2 = 2;
  static constexpr unsigned kDotCol3 = 3;
  static constexpr unsigned kTwigCol1 = 4;
  static constexpr unsigned kTwigCol2 = 5;
  static constexpr unsigned kTwigCol3 = 6;
  static constexpr unsigned kBranchCol = 7;

  static constexpr const char* kKeywords = " points, dots, lines, points and lines, disk, disks, ";
  static const DrawCallbacks kCallbacks;

  CAmebaInt();

  void Randomize() override;

  void SetDotSize(double v) { SetClamped(m_DotSize, v, kDotSizeRange); }
  void SetTwigLength(double v) { SetClamped(m_TwigLength, v, kTwigLengthRange); }
  void SetTwigWidth(double v) { SetClamped(m_TwigWidth, v, kTwigWidthRange); }
  void SetBranchWidth(double v) { SetClamped(m_BranchWidth, v, kBranchWidthRange); }
  void SetTwigDensity(double v) { SetClamped(m_TwigDensity, v, kTwigDensityRange); }
  void SetAmebaVar(double v) { SetClamped(m_AmebaVar, v, kAmebaVarRange); }
  double GetDotSize() const { return m_DotSize; }
  double GetTwigLength() const { return m_TwigLength; }
  double GetTwigWidth() const { return m_TwigWidth; }
  double GetBranchWidth() const { return m_BranchWidth; }
  double GetTwigDensity() const { return m_TwigDensity; }
  double GetAmebaVar() const { return m_AmebaVar; }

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

 private:
  double m_DotSize = kDotSizeRange.Mid();
  double m_TwigLength = kTwigLengthRange.Mid();
  double m_TwigWidth = kTwigWidthRange.Mid();
  double m_BranchWidth = kBranchWidthRange.Mid();
  double m_TwigDensity = kTwigDensityRange.Mid();
  double m_AmebaVar = kAmebaVarRange.Mid();
};

void CAmebaIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen);
void CAmebaIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                    const CAsIntGen* gen);
void CAmebaIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                      const CAsIntGen* gen);
void CAmebaIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen);
