// "Grid of Shapes": a shape of the catalogue, picked at random from the
// layout's own list of names, at each cell of a regular grid (every cell, or
// alternate cells in chequer mode), moved, sized and turned at random.
#pragma once

#include "foundation/SzArray.h"
#include "model/GenBase.h"

class CGridOfShapesLay : public LayGenBase<CGridOfShapesLay, 36> {
 public:
  static constexpr ParamRange<int> kNumShapesRange{1, 20};
  static constexpr ParamRange<double> kPosVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kShapeSizeRange{0.001, 0.25};
  static constexpr ParamRange<double> kShapeSizeVarRange{0.0, 1.0};
  // How many names Randomize asks the catalogue for: a catalogue with fewer
  // shapes keeps the list of one shape of each category.
  static constexpr unsigned kRandomListSize = 12;
  // The grid types.
  static constexpr int kChequer = 0;
  static constexpr int kSquare = 1;
  // Values from a preset outside these bounds take the default: counts that
  // would make an empty or an enormous grid, variations the random variation
  // refuses, shapes many times the picture and absurd angles.
  static constexpr int kMaxPresetNum = 100;
  static constexpr double kMaxPresetSize = 10.0;
  static constexpr double kMaxPresetAngle = 1e6;

  static constexpr const char* kKeywords = "regular , geometric , geometrical , grid , chequer , grid ";

  // The list holds the first shape of each category of the catalogue.
  CGridOfShapesLay();

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM_INIT(NumXShapes, m_iNumXShapes, kNumShapesRange, 10)
  ZX_CLAMPED_PARAM_INIT(NumYShapes, m_iNumYShapes, kNumShapesRange, 10)
  ZX_CLAMPED_PARAM_INIT(HPosVar, m_HPosVar, kPosVarRange, 0.25)
  ZX_CLAMPED_PARAM_INIT(VPosVar, m_VPosVar, kPosVarRange, 0.25)
  // Degrees.
  ZX_CLAMPED_PARAM_INIT(Angle, m_Angle, kAngleRange, 0.0)
  ZX_CLAMPED_PARAM_INIT(AngleVar, m_AngleVar, kAngleVarRange, 0.5)
  ZX_CLAMPED_PARAM_INIT(ShapeSize, m_ShapeSize, kShapeSizeRange, 0.1255)
  ZX_CLAMPED_PARAM_INIT(ShapeSizeVar, m_ShapeSizeVar, kShapeSizeVarRange, 0.0)
  // 1 (square) stays 1, every other value becomes 0 (chequer).
  void SetGridType(int type) { m_eGridType = type == kSquare ? kSquare : kChequer; }
  // Full shape names ("CATEGORY\NAME"), copied in and out whole.
  void SetShapeList(const CSzArray& list) { m_ShapeList = list; }
  void GetShapeList(CSzArray& out) const { out = m_ShapeList; }
  const CSzArray& GetShapeList() const { return m_ShapeList; }

  int GetGridType() const { return m_eGridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXShapes", self.m_iNumXShapes, PresetGuardOrDefault(1, kMaxPresetNum, 10));
    f("m_iNumYShapes", self.m_iNumYShapes, PresetGuardOrDefault(1, kMaxPresetNum, 10));
    f("m_HPosVar", self.m_HPosVar, PresetGuardOrDefault(0.0, 1.0, 0.25));
    f("m_VPosVar", self.m_VPosVar, PresetGuardOrDefault(0.0, 1.0, 0.25));
    f("m_Angle", self.m_Angle, PresetGuardOrDefault(-kMaxPresetAngle, kMaxPresetAngle, 0.0));
    f("m_AngleVar", self.m_AngleVar, PresetGuardOrDefault(0.0, 1.0, 0.5));
    f("m_ShapeSize", self.m_ShapeSize, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.1255));
    f("m_ShapeSizeVar", self.m_ShapeSizeVar, PresetGuardOrDefault(0.0, 1.0, 0.0));
    f("m_eGridType", self.m_eGridType, kPresetAsEnum);
    f("m_ShapeList", self.m_ShapeList);
  }

 private:
  CSzArray m_ShapeList;
  int m_eGridType = kSquare;
};
