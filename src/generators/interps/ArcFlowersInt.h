// "Floral": lines and outlines of the form become flowering branches. Each
// line, closed outline and ellipse is cut into branch segments drawn as
// crescents, thin ellipses or wavy strips filled with a radial gradient,
// catalogue leaves are strewn along them, and flowers (catalogue petals
// round a graded centre) sit at segment ends of lines and along outlines;
// every point becomes one flower.
#pragma once

#include <string>

#include "model/GenBase.h"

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
  enum : unsigned {
    kLeafOutline = 1, kLeafCol1, kLeafCol2, kPetalOutline, kPetalCol1, kPetalCol2, kFlowerCenCol1, kFlowerCenCol2,
    kBranchOutline, kBranchCol1, kBranchCol2
  };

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

  ZX_CLAMPED_PARAM_INIT(NumPetals, m_iNumPetals, kNumPetalsRange, (kNumPetalsRange.min + kNumPetalsRange.max) / 2)
  ZX_CLAMPED_PARAM(LeafDensity, m_iLeafDensity, kDensityRange)
  ZX_CLAMPED_PARAM(FlowerDensity, m_iFlowerDensity, kDensityRange)
  ZX_CLAMPED_PARAM(ArcLength, m_ArcLength, kArcLengthRange)
  ZX_CLAMPED_PARAM(ArcBulge, m_ArcBulge, kArcBulgeRange)
  ZX_CLAMPED_PARAM(Curviness, m_Curviness, kCurvinessRange)
  ZX_CLAMPED_PARAM(ArcWidth, m_ArcWidth, kArcWidthRange)
  ZX_CLAMPED_PARAM(FlowerInnerRadius, m_FlowerInnerRadius, kFlowerRadiusRange)
  // Midway between the default inner radius and the largest.
  ZX_CLAMPED_PARAM_INIT(FlowerOuterRadius, m_FlowerOuterRadius, kFlowerRadiusRange, (kFlowerRadiusRange.Mid() + kFlowerRadiusRange.max) / 2)
  ZX_CLAMPED_PARAM(LeafLength, m_LeafLength, kLeafLengthRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  // 0..2 only; any other type is refused with a message and the old kept.
  void SetBranchType(int type);
  // A short shape name; null or empty is refused with a message.
  void SetLeafShape(const char* name);
  void SetPetalShape(const char* name);

  int GetBranchType() const { return m_eBranchType; }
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
  int m_eBranchType = kArcBranches;
  std::string m_szLeafShape;
  std::string m_szPetalShape;
};

// Closed shapes are outlined by branches and flowers, never filled.
DrawPrimCallback CAsArcFlowersIntOutliner, CAsArcFlowersIntLiner, CAsArcFlowersIntPointer, CAsArcFlowersIntEllipser;
