// "Garvo Folen": a flower style. Lines become jagged two-tone branches with
// flowers scattered along them; closed shapes become graded bodies with
// slightly crumpled edges, strewn with flowers; ellipses are drawn as such
// bodies and points as single flowers. A flower is a ring of petals (the
// built-in catalogue shape PETALS\FOLENA) around a small polygonal centre.
#pragma once

#include <cstdio>

#include "foundation/Vec.h"
#include "model/GenBase.h"

class CAsFolenAInt : public IntGenBase<CAsFolenAInt, 9> {
 public:
  static constexpr ParamRange<unsigned> kNumPetalsRange{3, 7};
  static constexpr ParamRange<unsigned> kNumFlowersPerShapeRange{0, 100};
  static constexpr ParamRange<double> kIntVariabilityRange{0.0, 0.33};
  static constexpr ParamRange<double> kBranchWidthRange{0.0, 0.02};
  static constexpr ParamRange<double> kOutlineWidthRange{0.001, 0.005};
  static constexpr ParamRange<double> kIntFlowerDiameterRange{0.015, 0.075};

  // What a preset may give: the petal count is the number of petals and of
  // centre corners of every flower, the flower count bounds the grid of a
  // body, the diameter divides a branch into flower places, and the widths
  // are pens drawn along every outline. A value outside these, or not a
  // number, takes the default.
  static constexpr double kMaxPresetWidth = 0.1;
  static constexpr PresetGuard<unsigned> kNumPetalsGuard =
      PresetGuardOrDefault(kNumPetalsRange.min, kNumPetalsRange.max, kNumPetalsRange.Mid());
  static constexpr PresetGuard<unsigned> kNumFlowersPerShapeGuard = PresetGuardOrDefault(
      kNumFlowersPerShapeRange.min, kNumFlowersPerShapeRange.max, kNumFlowersPerShapeRange.Mid());
  static constexpr PresetGuard<double> kIntVariabilityGuard = PresetGuardOrDefault(0.0, 1.0, kIntVariabilityRange.Mid());
  static constexpr PresetGuard<double> kBranchWidthGuard =
      PresetGuardOrDefault(0.0, kMaxPresetWidth, kBranchWidthRange.Mid());
  static constexpr PresetGuard<double> kOutlineWidthGuard =
      PresetGuardOrDefault(0.0, kMaxPresetWidth, kOutlineWidthRange.Mid());
  static constexpr PresetGuard<double> kIntFlowerDiameterGuard =
      PresetGuardOrDefault(0.005, 0.5, kIntFlowerDiameterRange.Mid());

  // Colour parts.
  enum : unsigned {
    kShapeBody1Col = 1, kShapeBody2Col, kFlowerCenterCol, kFlowerPetalCol, kPetalOutlineCol, kShapeOutlineCol,
    kBranchCenterCol, kBranchEdgeCol
  };

  // A branch: between 4 and 16 pieces, jagged by this share of the line.
  static constexpr double kBranchJaggedness = 0.02;
  // The most points of a body outline (two per point of the shape).
  static constexpr unsigned kMaxBodyPoints = 5998;
  // Points of the outline an ellipse becomes.
  static constexpr unsigned kEllipsePoints = 12;

  static constexpr const char* kKeywords = "Garvo Folen, flowers , floral, flower, organic, natural, petal, petals, ";
  static const DrawCallbacks kCallbacks;

  CAsFolenAInt();

  void Randomize() override;

  ZX_PLAIN_PARAM(Outlined, bool, m_bOutlined, false)
  ZX_CLAMPED_PARAM(NumPetals, m_iNumPetals, kNumPetalsRange)
  ZX_CLAMPED_PARAM(NumFlowersPerShape, m_iNumFlowersPerShape, kNumFlowersPerShapeRange)
  ZX_CLAMPED_PARAM(IntVariability, m_IntVariability, kIntVariabilityRange)
  ZX_CLAMPED_PARAM(BranchWidth, m_BranchWidth, kBranchWidthRange)
  ZX_CLAMPED_PARAM(ShapeOutlineWidth, m_ShapeOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(PetalOutlineWidth, m_PetalOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(IntFlowerDiameter, m_IntFlowerDiameter, kIntFlowerDiameterRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_bOutlined", self.m_bOutlined);
    f("m_iNumPetals", self.m_iNumPetals, kNumPetalsGuard);
    f("m_iNumFlowersPerShape", self.m_iNumFlowersPerShape, kNumFlowersPerShapeGuard);
    f("m_IntVariability", self.m_IntVariability, kIntVariabilityGuard);
    f("m_BranchWidth", self.m_BranchWidth, kBranchWidthGuard);
    f("m_ShapeOutlineWidth", self.m_ShapeOutlineWidth, kOutlineWidthGuard);
    f("m_PetalOutlineWidth", self.m_PetalOutlineWidth, kOutlineWidthGuard);
    f("m_IntFlowerDiameter", self.m_IntFlowerDiameter, kIntFlowerDiameterGuard);
  }
};

// One flower centred on p: its turn, the petals (and their outlines), the
// centre.
void DrawFolenFlower(CGrafDest* dest, const CVec& p, CTolvanePalette& palette, const CMatrix& device,
                     const CAsFolenAInt& gen);

// The Filler paints a body and strews flowers over it; the Outliner draws
// nothing; the Liner draws a branch with flowers, the Pointer one flower and
// the Circler (the Ellipser) a 12-point body.
DrawPrimCallback CAsFolenAIntOutliner, CAsFolenAIntFiller, CAsFolenAIntLiner, CAsFolenAIntPointer, CAsFolenAIntCircler;
