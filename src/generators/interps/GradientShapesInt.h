// "Gradient Shapes": everything painted with two-colour linear gradients.
// Closed shapes and ellipses are filled over their own extent and outlined;
// every point becomes one catalogue shape chosen at random from a point list,
// turned and sized with random variation; every line becomes a row of
// catalogue shapes from a line list, spaced evenly from end to end.
#pragma once

#include <string>

#include "foundation/SzArray.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CGradientShapesInt : public IntGenBase<CGradientShapesInt, 26> {
 public:
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kShapeSizeRange{0.01, 0.2};
  static constexpr ParamRange<double> kShapeSizeVarRange{0.0, 1.0};

  // What a preset may give. The line density drives the shapes per line; a
  // shape size how much each shape covers; a pen costs its width at every
  // vertex; a size variation outside 0..1 would skip its draw. Past what the
  // dialog and Randomize give, or not a number, a value takes the default
  // (the density the nearer bound).
  static constexpr PresetGuard<unsigned> kLineDensityGuard{0, 100};
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.01, 0.005);
  static constexpr PresetGuard<double> kAngleGuard =
      PresetGuardOrDefault(kAngleRange.min, kAngleRange.max, 0.0).WithDrawSlack();
  static constexpr PresetGuard<double> kAngleVarGuard = PresetGuardOrDefault(0.0, 1.0, 0.5).WithDrawSlack();
  static constexpr PresetGuard<double> kShapeSizeGuard = PresetGuardOrDefault(0.0, 0.2, 0.105).WithDrawSlack();
  static constexpr PresetGuard<double> kShapeSizeVarGuard = PresetGuardOrDefault(0.0, 1.0, 0.5).WithDrawSlack();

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

  // In preset order.
  ZX_PARAMS(
      (LineDensity, m_iLineDensity, Clamped<unsigned>(0, 100).Guard(kLineDensityGuard)),
      (PntOutlineWidth, m_PntOutlineWidth, Clamped(kOutlineWidthRange).Guard(kOutlineWidthGuard)),
      (LineOutlineWidth, m_LineOutlineWidth, Clamped(kOutlineWidthRange).Guard(kOutlineWidthGuard)),
      (FillOutlineWidth, m_FillOutlineWidth, Clamped(kOutlineWidthRange).Guard(kOutlineWidthGuard)),
      (PntAngle, m_PntAngle, Clamped(kAngleRange).Guard(kAngleGuard)),
      (PntAngleVar, m_PntAngleVar, Clamped(kAngleVarRange).Guard(kAngleVarGuard)),
      (LineAngle, m_LineAngle, Clamped(kAngleRange).Guard(kAngleGuard)),
      (LineAngleVar, m_LineAngleVar, Clamped(kAngleVarRange).Guard(kAngleVarGuard)),
      (LineShapeSize, m_LineShapeSize, Clamped(kShapeSizeRange).Guard(kShapeSizeGuard)),
      (LineShapeSizeVar, m_LineShapeSizeVar, Clamped(kShapeSizeVarRange).Guard(kShapeSizeVarGuard)),
      (PointShapeSize, m_PointShapeSize, Clamped(kShapeSizeRange).Guard(kShapeSizeGuard)),
      (PointShapeSizeVar, m_PointShapeSizeVar, Clamped(kShapeSizeVarRange).Guard(kShapeSizeVarGuard)),
      (m_LineShapeList, Plain<CSzArray>(CSzArray())),
      (m_PointShapeList, Plain<CSzArray>(CSzArray())))

  // The lists are copied out into the caller's array and copied in from it.
  void GetLineShapeList(CSzArray& out) const { out = m_LineShapeList; }
  void GetPointShapeList(CSzArray& out) const { out = m_PointShapeList; }
  void SetLineShapeList(const CSzArray& list) { m_LineShapeList = list; }
  void SetPointShapeList(const CSzArray& list) { m_PointShapeList = list; }
  const CSzArray& LineShapeList() const { return m_LineShapeList; }
  const CSzArray& PointShapeList() const { return m_PointShapeList; }
};

// Closed shapes get the Filler only; it draws their outline too.
DrawPrimCallback CGradientShapesIntFiller, CGradientShapesIntLiner, CGradientShapesIntPointer,
                 CGradientShapesIntEllipser;
