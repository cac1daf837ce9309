// "Tipsy Geometry": the form drawn with blotches, small slightly irregular
// polygons in random colours of the palette, optionally outlined and
// optionally with spokes from their centre to their corners. Lines are
// strung with blotches, closed shapes filled with a jittered grid of them
// and/or strung along their edges, ellipses get one, five or a ring of them
// by their size, and points one each.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsKlayBlotchInt : public IntGenBase<CAsKlayBlotchInt, 12> {
 public:
  static constexpr ParamRange<unsigned> kSidesRange{3, 12};
  static constexpr ParamRange<unsigned> kNumBlotchesRange{1, 250};
  static constexpr ParamRange<double> kRegularityRange{0.0, 1.0};
  static constexpr ParamRange<double> kLineThicknessRange{0.001, 0.02};
  static constexpr ParamRange<double> kBlotchSizeRange{0.01, 0.1};
  static constexpr ParamRange<int> kDegsRange{-180, 180};
  // What a preset may give for the values that drive the drawing's loops and
  // sizes; anything else takes the default (the regularity is clamped).
  static constexpr PresetGuard<unsigned> kSidesGuard = PresetGuardOrDefault(0u, 1000u, 7u);
  static constexpr PresetGuard<unsigned> kNumBlotchesGuard = PresetGuardOrDefault(0u, 1000u, 125u);
  static constexpr PresetGuard<double> kRegularityGuard{0.0, 1.0};
  static constexpr PresetGuard<double> kLineThicknessGuard = PresetGuardOrDefault(-1.0, 1.0, 0.0105);
  static constexpr PresetGuard<double> kBlotchSizeGuard = PresetGuardOrDefault(0.0, 10.0, 0.055);
  // Blotches smaller than this (only a preset can ask for them) are not
  // drawn: a size of 0 would string endless blotches along every line.
  static constexpr double kMinDrawnBlotchSize = 0.001;

  static constexpr const char* kKeywords = "abstract ";
  static const DrawCallbacks kCallbacks;

  CAsKlayBlotchInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(IntMinSides, m_IntMinSides, kSidesRange)
  ZX_CLAMPED_PARAM(IntMaxSides, m_IntMaxSides, kSidesRange)
  ZX_CLAMPED_PARAM(NumBlotchesPerShape, m_iNumBlotchesPerShape, kNumBlotchesRange)
  ZX_CLAMPED_PARAM_INIT(IntDegsFixedAngle, m_IntDegsFixedAngle, kDegsRange, 0)
  ZX_CLAMPED_PARAM_INIT(Regularity, m_Regularity, kRegularityRange, kRegularityRange.max)
  ZX_CLAMPED_PARAM(BlotchSize, m_BlotchSize, kBlotchSizeRange)
  ZX_CLAMPED_PARAM(LineThickness, m_LineThickness, kLineThicknessRange)
  ZX_PLAIN_PARAM(AngOrient, AngOrient, m_AngOrient, AO_FOLLOWS_FORM)
  // Refuses "None" with a message and keeps the old value.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsKlayBlotchInt"); }
  ZX_PLAIN_PARAM(Outlined, bool, m_bOutlined, false)
  ZX_PLAIN_PARAM(Radial, bool, m_bRadial, true)

  OutFill GetOutFill() const { return m_OutFill; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_IntMinSides", self.m_IntMinSides, kSidesGuard);
    f("m_IntMaxSides", self.m_IntMaxSides, kSidesGuard);
    f("m_iNumBlotchesPerShape", self.m_iNumBlotchesPerShape, kNumBlotchesGuard);
    f("m_Regularity", self.m_Regularity, kRegularityGuard);
    f("m_LineThickness", self.m_LineThickness, kLineThicknessGuard);
    f("m_BlotchSize", self.m_BlotchSize, kBlotchSizeGuard);
    f("m_IntDegsFixedAngle", self.m_IntDegsFixedAngle);
    f("m_OutFill", self.m_OutFill);
    f("m_AngOrient", self.m_AngOrient);
    f("m_bOutlined", self.m_bOutlined);
    f("m_bRadial", self.m_bRadial);
  }

 private:
  OutFill m_OutFill = OF_FILLED;
};

DrawPrimCallback CAsKlayBlotchIntOutliner, CAsKlayBlotchIntFiller, CAsKlayBlotchIntLiner, CAsKlayBlotchIntPointer,
                 CAsKlayBlotchIntCircler;
