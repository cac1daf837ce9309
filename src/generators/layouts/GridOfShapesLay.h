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

  void SetNumXShapes(int n) { SetClamped(m_iNumXShapes, n, kNumShapesRange); }
  void SetNumYShapes(int n) { SetClamped(m_iNumYShapes, n, kNumShapesRange); }
  void SetHPosVar(double v) { SetClamped(m_HPosVar, v, kPosVarRange); }
  void SetVPosVar(double v) { SetClamped(m_VPosVar, v, kPosVarRange); }
  // Degrees.
  void SetAngle(double a) { SetClamped(m_Angle, a, kAngleRange); }
  void SetAngleVar(double v) { SetClamped(m_AngleVar, v, kAngleVarRange); }
  void SetShapeSize(double s) { SetClamped(m_ShapeSize, s, kShapeSizeRange); }
  void SetShapeSizeVar(double v) { SetClamped(m_ShapeSizeVar, v, kShapeSizeVarRange); }
  // 1 (square) stays 1, every other value becomes 0 (chequer).
  void SetGridType(int type) { m_eGridType = type == kSquare ? kSquare : kChequer; }
  // Full shape names ("CATEGORY\NAME"), copied in and out whole.
  void SetShapeList(const CSzArray& list) { m_ShapeList = list; }
  void GetShapeList(CSzArray& out) const { out = m_ShapeList; }
  const CSzArray& GetShapeList() const { return m_ShapeList; }

  int GetNumXShapes() const { return m_iNumXShapes; }
  int GetNumYShapes() const { return m_iNumYShapes; }
  double GetHPosVar() const { return m_HPosVar; }
  double GetVPosVar() const { return m_VPosVar; }
  double GetAngle() const { return m_Angle; }
  double GetAngleVar() const { return m_AngleVar; }
  double GetShapeSize() const { return m_ShapeSize; }
  double GetShapeSizeVar() const { return m_ShapeSizeVar; }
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
  int m_iNumXShapes = 10;
  int m_iNumYShapes = 10;
  double m_HPosVar = 0.25;
  double m_VPosVar = 0.25;
  double m_Angle = 0.0;
  double m_AngleVar = 0.5;
  double m_ShapeSize = 0.1255;
  double m_ShapeSizeVar = 0.0;
  CSzArray m_ShapeList;
  int m_eGridType = kSquare;
};
