// "Garvo Folen": a flower style. Lines become jagged two-tone branches with
// flowers scattered along them; closed shapes become graded bodies with
// slightly crumpled edges, strewn with flowers; ellipses are drawn as such
// bodies and points as single flowers. A flower is a ring of petals (the
// built-in catalogue shape PETALS\FOLENA) around a small polygonal centre.
#pragma once

#include <cstdio>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsFolenAInt : public IntGenBase<CAsFolenAInt, 9> {
 public:
  // The shape and petal outlines share one range.
  static constexpr ParamRange<double> kOutlineWidthRange{0.001, 0.005};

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

  // What a preset may give: the petal count is the number of petals and of
  // centre corners of every flower, the flower count bounds the grid of a
  // body, the diameter divides a branch into flower places, and the widths
  // are pens drawn along every outline. A value past what the dialog and
  // Randomize give, or not a number, takes the default.
  ZX_PARAMS(
      (Outlined, m_bOutlined, Plain(false)),
      (NumPetals, m_iNumPetals, Clamped<unsigned>(3, 7).GuardOrDefault()),
      (NumFlowersPerShape, m_iNumFlowersPerShape, Clamped<unsigned>(0, 100).GuardOrDefault()),
      (IntVariability, m_IntVariability, Clamped(0.0, 0.33).GuardOrDefault().WithDrawSlack()),
      (BranchWidth, m_BranchWidth, Clamped(0.0, 0.02).GuardOrDefault().WithDrawSlack()),
      (ShapeOutlineWidth, m_ShapeOutlineWidth,
       Clamped(kOutlineWidthRange).GuardOrDefault(0.0, kOutlineWidthRange.max).WithDrawSlack()),
      (PetalOutlineWidth, m_PetalOutlineWidth,
       Clamped(kOutlineWidthRange).GuardOrDefault(0.0, kOutlineWidthRange.max).WithDrawSlack()),
      (IntFlowerDiameter, m_IntFlowerDiameter, Clamped(0.015, 0.075).GuardOrDefault()))
};

// One flower centred on p: its turn, the petals (and their outlines), the
// centre.
void DrawFolenFlower(CGrafDest* dest, const CVec& p, CTolvanePalette& palette, const CMatrix& device,
                     const CAsFolenAInt& gen);

// The Filler paints a body and strews flowers over it; the Outliner draws
// nothing; the Liner draws a branch with flowers, the Pointer one flower and
// the Circler (the Ellipser) a 12-point body.
DrawPrimCallback CAsFolenAIntOutliner, CAsFolenAIntFiller, CAsFolenAIntLiner, CAsFolenAIntPointer, CAsFolenAIntCircler;
