// "Gradient Shapes": everything painted with two-colour linear gradients.
// Closed shapes and ellipses are filled over their own extent and outlined;
// every point becomes one catalogue shape chosen at random from a point list,
// turned and sized with random variation; every line becomes a row of
// catalogue shapes from a line list, spaced evenly from end to end.
#pragma once

#include <string>

#include "foundation/SzArray.h"
#include "model/GenBase.h"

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
  enum : unsigned {
    kPntOutlineCol = 1, kPntCol1, kPntCol2, kLineOutlineCol, kLineCol1, kLineCol2, kFillOutlineCol, kFillCol1, kFillCol2
  };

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

  ZX_CLAMPED_PARAM(LineDensity, m_iLineDensity, kLineDensityRange)
  ZX_CLAMPED_PARAM(PntOutlineWidth, m_PntOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(LineOutlineWidth, m_LineOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(FillOutlineWidth, m_FillOutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(PntAngle, m_PntAngle, kAngleRange)
  ZX_CLAMPED_PARAM(PntAngleVar, m_PntAngleVar, kAngleVarRange)
  ZX_CLAMPED_PARAM(LineAngle, m_LineAngle, kAngleRange)
  ZX_CLAMPED_PARAM(LineAngleVar, m_LineAngleVar, kAngleVarRange)
  ZX_CLAMPED_PARAM(LineShapeSize, m_LineShapeSize, kShapeSizeRange)
  ZX_CLAMPED_PARAM(LineShapeSizeVar, m_LineShapeSizeVar, kShapeSizeVarRange)
  ZX_CLAMPED_PARAM(PointShapeSize, m_PointShapeSize, kShapeSizeRange)
  ZX_CLAMPED_PARAM(PointShapeSizeVar, m_PointShapeSizeVar, kShapeSizeVarRange)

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
  CSzArray m_LineShapeList;
  CSzArray m_PointShapeList;
};

// Closed shapes get the Filler only; it draws their outline too.
DrawPrimCallback CGradientShapesIntFiller, CGradientShapesIntLiner, CGradientShapesIntPointer,
                 CGradientShapesIntEllipser;
