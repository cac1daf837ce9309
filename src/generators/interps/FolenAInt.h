// "Garvo Folen": a flower style. Lines become jagged two-tone branches with
// flowers scattered along them; closed shapes become graded bodies with
// slightly crumpled edges, strewn with flowers; ellipses are drawn as such
// bodies and points as single flowers. A flower is a ring of petals (the
// built-in catalogue shape PETALS\FOLENA) around a small polygonal centre.
#pragma once

#include <cstdio>

#include "foundation/Vec.h"
#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;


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
  static constexpr unsigned kShapeBody1Col = 1;
  static constexpr unsigned kShapeBody2Col = 2;
  static constexpr unsigned kFlowerCenterCol = 3;
  static constexpr unsigned kFlowerPetalCol = 4;
  static constexpr unsigned kPetalOutlineCol = 5;
  static constexpr unsigned kShapeOutlineCol = 6;
  static constexpr unsigned kBranchCenterCol = 7;
  static constexpr unsigned kBranchEdgeCol = 8;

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

  void SetOutlined(bool b) { m_bOutlined = b; }
  void SetNumPetals(unsigned n) { SetClamped(m_iNumPetals, n, kNumPetalsRange); }
  void SetNumFlowersPerShape(unsigned n) { SetClamped(m_iNumFlowersPerShape, n, kNumFlowersPerShapeRange); }
  void SetIntVariability(double v) { SetClamped(m_IntVariability, v, kIntVariabilityRange); }
  void SetBranchWidth(double w) { SetClamped(m_BranchWidth, w, kBranchWidthRange); }
  void SetShapeOutlineWidth(double w) { SetClamped(m_ShapeOutlineWidth, w, kOutlineWidthRange); }
  void SetPetalOutlineWidth(double w) { SetClamped(m_PetalOutlineWidth, w, kOutlineWidthRange); }
  void SetIntFlowerDiameter(double d) { SetClamped(m_IntFlowerDiameter, d, kIntFlowerDiameterRange); }
  bool GetOutlined() const { return m_bOutlined; }
  unsigned GetNumPetals() const { return m_iNumPetals; }
  unsigned GetNumFlowersPerShape() const { return m_iNumFlowersPerShape; }
  double GetIntVariability() const { return m_IntVariability; }
  double GetBranchWidth() const { return m_BranchWidth; }
  double GetShapeOutlineWidth() const { return m_ShapeOutlineWidth; }
  double GetPetalOutlineWidth() const { return m_PetalOutlineWidth; }
  double GetIntFlowerDiameter() const { return m_IntFlowerDiameter; }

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

 private:
  bool m_bOutlined = false;
  unsigned m_iNumPetals = kNumPetalsRange.Mid();
  unsigned m_iNumFlowersPerShape = kNumFlowersPerShapeRange.Mid();
  double m_IntVariability = kIntVariabilityRange.Mid();
  double m_BranchWidth = kBranchWidthRange.Mid();
  double m_ShapeOutlineWidth = kOutlineWidthRange.Mid();
  double m_PetalOutlineWidth = kOutlineWidthRange.Mid();
  double m_IntFlowerDiameter = kIntFlowerDiameterRange.Mid();
};

// One flower centred on p: its turn, the petals (and their outlines), the
// centre.
void DrawFolenFlower(CGrafDest* dest, const CVec& p, CTolvanePalette& palette, const CMatrix& device,
                     const CAsFolenAInt& gen);

// The Filler paints a body and strews flowers over it; the Outliner draws
// nothing; the Liner draws a branch with flowers, the Pointer one flower and
// the Circler (the Ellipser) a 12-point body.
void CAsFolenAIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CAsFolenAIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen);
void CAsFolenAIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen);
void CAsFolenAIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen);
void CAsFolenAIntCircler(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen);
