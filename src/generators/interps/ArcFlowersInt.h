// "Floral": lines and outlines of the form become flowering branches. Each
// line, closed outline and ellipse is cut into branch segments drawn as
// crescents, thin ellipses or wavy strips filled with a radial gradient,
// catalogue leaves are strewn along them, and flowers (catalogue petals
// round a graded centre) sit at segment ends of lines and along outlines;
// every point becomes one flower.
#pragma once

#include <string>

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsArcFlowersInt : public IntGenBase<CAsArcFlowersInt, 24> {
 public:
  // Branch types.
  static constexpr int kArcBranches = 0;
  static constexpr int kEllipseBranches = 1;
  static constexpr int kCurveBranches = 2;

  // The two densities share one range, the two flower radii another.
  static constexpr ParamRange<unsigned> kDensityRange{0, 100};
  static constexpr ParamRange<double> kFlowerRadiusRange{0.0, 0.05};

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


  // What a preset may give. The counts and the segment length drive the
  // loops; radii, lengths and bulges how much each piece covers; a pen costs
  // its width at every vertex. Outside its guard, or not a number, a length,
  // radius, bulge, width or petal count takes the default; a density the
  // nearer bound. Petal counts, segment lengths, flower radii, leaf lengths,
  // bulges and widths past what the dialog and Randomize give multiply one
  // another (more segments, each with larger flowers and leaves), so their
  // guards stop there.
  ZX_PARAMS(
      (NumPetals, m_iNumPetals, Clamped<unsigned>(1, 20).GuardOrDefault(0u, 20u, 10u)),
      (LeafDensity, m_iLeafDensity, Clamped(kDensityRange).Guard(0u, 100u)),
      (FlowerDensity, m_iFlowerDensity, Clamped(kDensityRange).Guard(0u, 100u)),
      (m_eBranchType, Plain(kArcBranches).AsEnum()),
      (ArcLength, m_ArcLength, Clamped(0.01, 0.5).GuardOrDefault(0.01, 0.5, 0.255)),
      (ArcBulge, m_ArcBulge, Clamped(0.0, 1.0).GuardOrDefault(0.0, 1.0, 0.5).WithDrawSlack()),
      (Curviness, m_Curviness, Clamped(0.0, 1.0).GuardOrDefault(0.0, 1.0, 0.5).WithDrawSlack()),
      (ArcWidth, m_ArcWidth, Clamped(0.0, 0.85).GuardOrDefault(0.0, 0.85, 0.425).WithDrawSlack()),
      (FlowerInnerRadius, m_FlowerInnerRadius,
       Clamped(kFlowerRadiusRange).GuardOrDefault(0.0, kFlowerRadiusRange.max, 0.025)),
      // Midway between the default inner radius and the largest.
      (FlowerOuterRadius, m_FlowerOuterRadius,
       Clamped(kFlowerRadiusRange)
           .Init((kFlowerRadiusRange.Mid() + kFlowerRadiusRange.max) / 2)
           .GuardOrDefault(0.0, kFlowerRadiusRange.max, 0.0375).WithDrawSlack()),
      (LeafLength, m_LeafLength, Clamped(0.025, 0.1).GuardOrDefault(0.0, 0.1, 0.0625).WithDrawSlack()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).GuardOrDefault(0.0, 0.01, 0.005)),
      (m_szLeafShape, Plain(std::string())),
      (m_szPetalShape, Plain(std::string())))
  // 0..2 only; any other type is refused with a message and the old kept.
  void SetBranchType(int type);
  // A short shape name; null or empty is refused with a message.
  void SetLeafShape(const char* name);
  void SetPetalShape(const char* name);

  int GetBranchType() const { return m_eBranchType; }
  const char* GetLeafShape() const { return m_szLeafShape.c_str(); }
  const char* GetPetalShape() const { return m_szPetalShape.c_str(); }
};

// Closed shapes are outlined by branches and flowers, never filled.
DrawPrimCallback CAsArcFlowersIntOutliner, CAsArcFlowersIntLiner, CAsArcFlowersIntPointer, CAsArcFlowersIntEllipser;
