// "Grid of Shapes": a shape of the catalogue, picked at random from the
// layout's own list of names, at each cell of a regular grid (every cell, or
// alternate cells in chequer mode), moved, sized and turned at random.
#pragma once

#include "foundation/SzArray.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CGridOfShapesLay : public LayGenBase<CGridOfShapesLay, 36> {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 20};
  static constexpr ParamRange<double> kPosVarRange{0.0, 0.5};
  // How many names Randomize asks the catalogue for: a catalogue with fewer
  // shapes keeps the list of one shape of each category.
  static constexpr unsigned kRandomListSize = 12;
  // The grid types.
  static constexpr int kChequer = 0;
  static constexpr int kSquare = 1;
  // Values from a preset outside these bounds take the default: counts that
  // would make an empty grid, more or larger shapes than the dialog and
  // Randomize give (they only multiply the work of the interpretations that
  // draw along an outline), variations the random variation refuses and
  // angles past a half turn either way. Randomize draws the angle up to the
  // top of its range, where a draw can land one rounding step past it: its
  // guard lets such values through.

  static constexpr const char* kKeywords = "regular , geometric , geometrical , grid , chequer , grid ";

  // The list holds the first shape of each category of the catalogue.
  CGridOfShapesLay();

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;
  // The list a new generator starts with: the first shape of each category.
  static void StartShapeList(CSzArray& list);

  // In preset order.
  ZX_PARAMS(
      (NumXShapes, m_iNumXShapes, Clamped(kNumShapesRange).Init(10).GuardOrDefault()),
      (NumYShapes, m_iNumYShapes, Clamped(kNumShapesRange).Init(10).GuardOrDefault()),
      (HPosVar, m_HPosVar, Clamped(kPosVarRange).Init(0.25).GuardOrDefault()),
      (VPosVar, m_VPosVar, Clamped(kPosVarRange).Init(0.25).GuardOrDefault()),
      // Degrees.
      (Angle, m_Angle, Clamped(-180.0, 180.0).Init(0.0).GuardOrDefault().WithDrawSlack()),
      (AngleVar, m_AngleVar, Clamped(0.0, 1.0).Init(0.5).GuardOrDefault()),
      (ShapeSize, m_ShapeSize, Clamped(0.001, 0.25).Init(0.1255).GuardOrDefault()),
      (ShapeSizeVar, m_ShapeSizeVar, Clamped(0.0, 1.0).Init(0.0).GuardOrDefault()),
      // 1 (square) stays 1, every other value becomes 0 (chequer).
      (m_eGridType, Plain(kSquare).AsEnum()),
      // Full shape names ("CATEGORY\\NAME"), copied in and out whole. An
      // empty list in a preset would lay out nothing: it reads as the list a
      // new generator starts with, with a note.
      (m_ShapeList, Plain(CSzArray()).GuardNotEmpty(&StartShapeList)))

  void SetGridType(int type) { m_eGridType = type == kSquare ? kSquare : kChequer; }
  int GetGridType() const { return m_eGridType; }
  // An empty list takes the default one, as an empty list read from a
  // preset does: the grid always has shapes to draw.
  void SetShapeList(const CSzArray& list);
  void GetShapeList(CSzArray& out) const { out = m_ShapeList; }
  const CSzArray& GetShapeList() const { return m_ShapeList; }
};
