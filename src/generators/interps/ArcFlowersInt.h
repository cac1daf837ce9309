// "Floral": lines and outlines of the form become flowering branches. Each
// line, closed outline and ellipse is cut into branch segments drawn as
// crescents, thin ellipses or wavy strips filled with a radial gradient,
// catalogue leaves are strewn along them, and flowers (catalogue petals
// round a graded centre) sit at segment ends of lines and along outlines;
// every point becomes one flower.
#pragma once

#include <string>

#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

class CAsArcFlowersInt : public IntGenBase<CAsArcFlowersInt, 24> {
 public:
  // Branch types.
  static constexpr int kArcBranches = 0;
  static constexpr int kEllipseBranches = 1;
  static constexpr int kCurveBranches = 2;

  static constexpr ParamRange<unsigned> kNumPetalsRange{1, 20};
  static constexpr ParamRange<unsigned> kDensityRange{0, 100};
  static constexpr ParamRange<double> kArcLengthRange{0.01, 0.5};
  static constexpr ParamRange<double> kArcBulgeRange{0.0, 1.0};
  static constexpr ParamRange<double> kArcWidthRange{0.0, 0.85};
  static constexpr ParamRange<double> kFlowerRadiusRange{0.0, 0.05};
  static constexpr ParamRange<double> kLeafLengthRange{0.025, 0.1};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kCurvinessRange{0.0, 1.0};

  // What a preset may give. The counts and the segment length drive the
  // loops; radii, lengths and bulges how much each piece covers; a pen costs
  // its width at every vertex. Outside its guard, or not a number, a length,
  // radius, bulge, width or petal count takes the default; a density the
  // nearer bound.
  static constexpr PresetGuard<unsigned> kNumPetalsGuard = PresetGuardOrDefault(0u, 100u, 10u);
  static constexpr PresetGuard<unsigned> kDensityGuard{0, 100};
  static constexpr PresetGuard<double> kArcLengthGuard = PresetGuardOrDefault(0.001, 10.0, 0.255);
  static constexpr PresetGuard<double> kArcBulgeGuard = PresetGuardOrDefault(0.0, 1.0, 0.5);
  static constexpr PresetGuard<double> kCurvinessGuard = PresetGuardOrDefault(0.0, 10.0, 0.5);
  static constexpr PresetGuard<double> kArcWidthGuard = PresetGuardOrDefault(0.0, 1.0, 0.425);
  static constexpr PresetGuard<double> kInnerRadiusGuard = PresetGuardOrDefault(0.0, 0.5, 0.025);
  static constexpr PresetGuard<double> kOuterRadiusGuard = PresetGuardOrDefault(0.0, 0.5, 0.0375);
  static constexpr PresetGuard<double> kLeafLengthGuard = PresetGuardOrDefault(0.0, 1.0, 0.0625);
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.1, 0.005);

  // Colour parts.
  static constexpr unsigned kLeafOutline = 1;
  static constexpr unsigned kLeafCol1 = 2;
  static constexpr unsigned kLeafCol2 = 3;
  static constexpr unsigned kPetalOutline = 4;
  static constexpr unsigned kPetalCol1 = 5;
  static constexpr unsigned kPetalCol2 = 6;
  static constexpr unsigned kFlowerCenCol1 = 7;
  static constexpr unsigned kFlowerCenCol2 = 8;
  static constexpr unsigned kBranchOutline = 9;
  static constexpr unsigned kBranchCol1 = 10;
  static constexpr unsigned kBranchCol2 = 11;

  static constexpr const char* kLeafCategory = "LEAVES";
  static constexpr const char* kPetalCategory = "PETALS";
  // The longest shape name kept.
  static constexpr std::size_t kMaxShapeName = 256;
  // Leaf places along one branch segment, points of an ellipse branch and of
  // a curve branch's arch, points of an ellipse counted for its segments.
  static constexpr unsigned kLeafPlaces = 40;
  static constexpr unsigned kEllipseBranchPoints = 30;
  static constexpr unsigned kCurvePoints = 40;
  static constexpr unsigned kEllipseOutlinePoints = 100;
  // The most branch segments of one line or outline, whatever its length.
  static constexpr unsigned kMaxSegments = 10000;

  static constexpr const char* kKeywords = "flower, flowers, floral, plant, organic, leaf, leaves, natural, nature, ";
  static const DrawCallbacks kCallbacks;

  // The shape names start as the first shape of "LEAVES" and of "PETALS".
  CAsArcFlowersInt();

  void Randomize() override;

  void SetNumPetals(unsigned v) { SetClamped(m_iNumPetals, v, kNumPetalsRange); }
  void SetLeafDensity(unsigned v) { SetClamped(m_iLeafDensity, v, kDensityRange); }
  void SetFlowerDensity(unsigned v) { SetClamped(m_iFlowerDensity, v, kDensityRange); }
  void SetArcLength(double v) { SetClamped(m_ArcLength, v, kArcLengthRange); }
  void SetArcBulge(double v) { SetClamped(m_ArcBulge, v, kArcBulgeRange); }
  void SetCurviness(double v) { SetClamped(m_Curviness, v, kCurvinessRange); }
  void SetArcWidth(double v) { SetClamped(m_ArcWidth, v, kArcWidthRange); }
  void SetFlowerInnerRadius(double v) { SetClamped(m_FlowerInnerRadius, v, kFlowerRadiusRange); }
  void SetFlowerOuterRadius(double v) { SetClamped(m_FlowerOuterRadius, v, kFlowerRadiusRange); }
  void SetLeafLength(double v) { SetClamped(m_LeafLength, v, kLeafLengthRange); }
  void SetOutlineWidth(double v) { SetClamped(m_OutlineWidth, v, kOutlineWidthRange); }
  // 0..2 only; any other type is refused with a message and the old kept.
  void SetBranchType(int type);
  // A short shape name; null or empty is refused with a message.
  void SetLeafShape(const char* name);
  void SetPetalShape(const char* name);

  unsigned GetNumPetals() const { return m_iNumPetals; }
  unsigned GetLeafDensity() const { return m_iLeafDensity; }
  unsigned GetFlowerDensity() const { return m_iFlowerDensity; }
  int GetBranchType() const { return m_eBranchType; }
  double GetArcLength() const { return m_ArcLength; }
  double GetArcBulge() const { return m_ArcBulge; }
  double GetCurviness() const { return m_Curviness; }
  double GetArcWidth() const { return m_ArcWidth; }
  double GetFlowerInnerRadius() const { return m_FlowerInnerRadius; }
  double GetFlowerOuterRadius() const { return m_FlowerOuterRadius; }
  double GetLeafLength() const { return m_LeafLength; }
  double GetOutlineWidth() const { return m_OutlineWidth; }
  const char* GetLeafShape() const { return m_szLeafShape.c_str(); }
  const char* GetPetalShape() const { return m_szPetalShape.c_str(); }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumPetals", self.m_iNumPetals, kNumPetalsGuard);
    f("m_iLeafDensity", self.m_iLeafDensity, kDensityGuard);
    f("m_iFlowerDensity", self.m_iFlowerDensity, kDensityGuard);
    f("m_eBranchType", self.m_eBranchType, kPresetAsEnum);
    f("m_ArcLength", self.m_ArcLength, kArcLengthGuard);
    f("m_ArcBulge", self.m_ArcBulge, kArcBulgeGuard);
    f("m_Curviness", self.m_Curviness, kCurvinessGuard);
    f("m_ArcWidth", self.m_ArcWidth, kArcWidthGuard);
    f("m_FlowerInnerRadius", self.m_FlowerInnerRadius, kInnerRadiusGuard);
    f("m_FlowerOuterRadius", self.m_FlowerOuterRadius, kOuterRadiusGuard);
    f("m_LeafLength", self.m_LeafLength, kLeafLengthGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_szLeafShape", self.m_szLeafShape);
    f("m_szPetalShape", self.m_szPetalShape);
  }

 private:
  unsigned m_iNumPetals = (kNumPetalsRange.min + kNumPetalsRange.max) / 2;
  unsigned m_iLeafDensity = kDensityRange.Mid();
  unsigned m_iFlowerDensity = kDensityRange.Mid();
  int m_eBranchType = kArcBranches;
  double m_ArcLength = kArcLengthRange.Mid();
  double m_ArcBulge = kArcBulgeRange.Mid();
  double m_ArcWidth = kArcWidthRange.Mid();
  double m_FlowerInnerRadius = kFlowerRadiusRange.Mid();
  // Midway between the default inner radius and the largest.
  double m_FlowerOuterRadius = (kFlowerRadiusRange.Mid() + kFlowerRadiusRange.max) / 2;
  double m_LeafLength = kLeafLengthRange.Mid();
  double m_OutlineWidth = kOutlineWidthRange.Mid();
  double m_Curviness = kCurvinessRange.Mid();
  std::string m_szLeafShape;
  std::string m_szPetalShape;
};

// Closed shapes are outlined by branches and flowers, never filled.
void CAsArcFlowersIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                              const CMatrix* matrix, const CAsIntGen* gen);
void CAsArcFlowersIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                           const CAsIntGen* gen);
void CAsArcFlowersIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                             const CMatrix* matrix, const CAsIntGen* gen);
void CAsArcFlowersIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                              const CMatrix* matrix, const CAsIntGen* gen);
