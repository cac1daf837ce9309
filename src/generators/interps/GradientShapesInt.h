// "Gradient Shapes": everything painted with two-colour linear gradients.
// Closed shapes and ellipses are filled over their own extent and outlined;
// every point becomes one catalogue shape chosen at random from a point list,
// turned and sized with random variation; every line becomes a row of
// catalogue shapes from a line list, spaced evenly from end to end.
#pragma once

#include <string>

#include "foundation/SzArray.h"
#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

class CGradientShapesInt : public IntGenBase<CGradientShapesInt, 26> {
 public:
  static constexpr ParamRange<unsigned> kLineDensityRange{0, 100};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kShapeSizeRange{0.01, 0.2};
  static constexpr ParamRange<double> kShapeSizeVarRange{0.0, 1.0};

  // What a preset may give. The line density drives the shapes per line; a
  // shape size how much each shape covers; a pen costs its width at every
  // vertex; a size variation outside 0..1 would skip its draw. Outside its
  // guard, or not a number, a value takes the default (the density the
  // nearer bound).
  static constexpr PresetGuard<unsigned> kLineDensityGuard{0, 100};
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.1, 0.005);
  static constexpr PresetGuard<double> kAngleGuard = PresetGuardOrDefault(-3600.0, 3600.0, 0.0);
  static constexpr PresetGuard<double> kAngleVarGuard = PresetGuardOrDefault(0.0, 10.0, 0.5);
  static constexpr PresetGuard<double> kShapeSizeGuard = PresetGuardOrDefault(0.0, 1.0, 0.105);
  static constexpr PresetGuard<double> kShapeSizeVarGuard = PresetGuardOrDefault(0.0, 1.0, 0.5);

  // Colour parts.
  static constexpr unsigned kPntOutlineCol = 1;
  static constexpr unsigned kPntCol1 = 2;
  static constexpr unsigned kPntCol2 = 3;
  static constexpr unsigned kLineOutlineCol = 4;
  static constexpr unsigned kLineCol1 = 5;
  static constexpr unsigned kLineCol2 = 6;
  static constexpr unsigned kFillOutlineCol = 7;
  static constexpr unsigned kFillCol1 = 8;
  static constexpr unsigned kFillCol2 = 9;

  // Points of an ellipse's outline, and the longest keyword text.
  static constexpr unsigned kEllipsePoints = 140;
  static constexpr std::size_t kMaxKeywords = 2047;

  static const DrawCallbacks kCallbacks;

  // The line list first, then the point list: the first shape of every
  // category of the catalogue.
  CGradientShapesInt();

  void Randomize() override;
  // The full names of the line shapes, then of the point shapes, each
  // followed by a comma, at most 2047 characters.
  void GetKeywords(std::string* buffer) const override;

  void SetLineDensity(unsigned v) { SetClamped(m_iLineDensity, v, kLineDensityRange); }
  void SetPntOutlineWidth(double v) { SetClamped(m_PntOutlineWidth, v, kOutlineWidthRange); }
  void SetLineOutlineWidth(double v) { SetClamped(m_LineOutlineWidth, v, kOutlineWidthRange); }
  void SetFillOutlineWidth(double v) { SetClamped(m_FillOutlineWidth, v, kOutlineWidthRange); }
  void SetPntAngle(double v) { SetClamped(m_PntAngle, v, kAngleRange); }
  void SetPntAngleVar(double v) { SetClamped(m_PntAngleVar, v, kAngleVarRange); }
  void SetLineAngle(double v) { SetClamped(m_LineAngle, v, kAngleRange); }
  void SetLineAngleVar(double v) { SetClamped(m_LineAngleVar, v, kAngleVarRange); }
  void SetLineShapeSize(double v) { SetClamped(m_LineShapeSize, v, kShapeSizeRange); }
  void SetLineShapeSizeVar(double v) { SetClamped(m_LineShapeSizeVar, v, kShapeSizeVarRange); }
  void SetPointShapeSize(double v) { SetClamped(m_PointShapeSize, v, kShapeSizeRange); }
  void SetPointShapeSizeVar(double v) { SetClamped(m_PointShapeSizeVar, v, kShapeSizeVarRange); }
  unsigned GetLineDensity() const { return m_iLineDensity; }
  double GetPntOutlineWidth() const { return m_PntOutlineWidth; }
  double GetLineOutlineWidth() const { return m_LineOutlineWidth; }
  double GetFillOutlineWidth() const { return m_FillOutlineWidth; }
  double GetPntAngle() const { return m_PntAngle; }
  double GetPntAngleVar() const { return m_PntAngleVar; }
  double GetLineAngle() const { return m_LineAngle; }
  double GetLineAngleVar() const { return m_LineAngleVar; }
  double GetLineShapeSize() const { return m_LineShapeSize; }
  double GetLineShapeSizeVar() const { return m_LineShapeSizeVar; }
  double GetPointShapeSize() const { return m_PointShapeSize; }
  double GetPointShapeSizeVar() const { return m_PointShapeSizeVar; }

  // The lists are copied out into the caller's array and copied in from it.
  void GetLineShapeList(CSzArray& out) const { out = m_LineShapeList; }
  void GetPointShapeList(CSzArray& out) const { out = m_PointShapeList; }
  void SetLineShapeList(const CSzArray& list) { m_LineShapeList = list; }
  void SetPointShapeList(const CSzArray& list) { m_PointShapeList = list; }
  const CSzArray& LineShapeList() const { return m_LineShapeList; }
  const CSzArray& PointShapeList() const { return m_PointShapeList; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iLineDensity", self.m_iLineDensity, kLineDensityGuard);
    f("m_PntOutlineWidth", self.m_PntOutlineWidth, kOutlineWidthGuard);
    f("m_LineOutlineWidth", self.m_LineOutlineWidth, kOutlineWidthGuard);
    f("m_FillOutlineWidth", self.m_FillOutlineWidth, kOutlineWidthGuard);
    f("m_PntAngle", self.m_PntAngle, kAngleGuard);
    f("m_PntAngleVar", self.m_PntAngleVar, kAngleVarGuard);
    f("m_LineAngle", self.m_LineAngle, kAngleGuard);
    f("m_LineAngleVar", self.m_LineAngleVar, kAngleVarGuard);
    f("m_LineShapeSize", self.m_LineShapeSize, kShapeSizeGuard);
    f("m_LineShapeSizeVar", self.m_LineShapeSizeVar, kShapeSizeVarGuard);
    f("m_PointShapeSize", self.m_PointShapeSize, kShapeSizeGuard);
    f("m_PointShapeSizeVar", self.m_PointShapeSizeVar, kShapeSizeVarGuard);
    f("m_LineShapeList", self.m_LineShapeList);
    f("m_PointShapeList", self.m_PointShapeList);
  }

 private:
  unsigned m_iLineDensity = kLineDensityRange.Mid();
  double m_PntOutlineWidth = kOutlineWidthRange.Mid();
  double m_LineOutlineWidth = kOutlineWidthRange.Mid();
  double m_FillOutlineWidth = kOutlineWidthRange.Mid();
  double m_PntAngle = kAngleRange.Mid();
  double m_PntAngleVar = kAngleVarRange.Mid();
  double m_LineAngle = kAngleRange.Mid();
  double m_LineAngleVar = kAngleVarRange.Mid();
  double m_LineShapeSize = kShapeSizeRange.Mid();
  double m_LineShapeSizeVar = kShapeSizeVarRange.Mid();
  double m_PointShapeSize = kShapeSizeRange.Mid();
  double m_PointShapeSizeVar = kShapeSizeVarRange.Mid();
  CSzArray m_LineShapeList;
  CSzArray m_PointShapeList;
};

// Closed shapes get the Filler only; it draws their outline too.
void CGradientShapesIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                              const CMatrix* matrix, const CAsIntGen* gen);
void CGradientShapesIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                             const CMatrix* matrix, const CAsIntGen* gen);
void CGradientShapesIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                               const CMatrix* matrix, const CAsIntGen* gen);
void CGradientShapesIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                const CMatrix* matrix, const CAsIntGen* gen);
