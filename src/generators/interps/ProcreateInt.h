// "Procreated": every primitive is replaced by a family of smaller children.
// A line becomes a square grid of short thick dashes laid along it, a closed
// shape small copies of itself placed around its own outline, an ellipse a
// ring of small ellipses on its outline and a point a ring of small dots.
// Every child is outlined, filled or both by one outline/fill setting.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsProcreateInt : public IntGenBase<CAsProcreateInt, 13> {
 public:
  static constexpr ParamRange<unsigned> kNumChildrenRange{2, 8};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.02};
  static constexpr ParamRange<double> kIntBigRectWidthRange{0.01, 1.0};
  static constexpr ParamRange<double> kChildScaleRange{0.1, 1.0};
  static constexpr ParamRange<double> kDotCircRadRange{0.01, 0.05};
  // What a preset may give. The child count makes n x n dashes per line; a
  // count below 2 draws nothing, one above the class's own 8 (a count of -1
  // reads as 4294967295) takes the default. The widths, the scale and the
  // ring radius size every child (a huge one would fill the picture with one
  // polygon).
  static constexpr PresetGuard<unsigned> kNumChildrenGuard =
      PresetGuardOrDefault<unsigned>(0, kNumChildrenRange.max, kNumChildrenRange.Mid());
  static constexpr PresetGuard<double> kOutlineWidthGuard{0.0, 0.1};
  static constexpr PresetGuard<double> kIntBigRectWidthGuard{0.0, 10.0};
  static constexpr PresetGuard<double> kChildScaleGuard{0.0, 10.0};
  static constexpr PresetGuard<double> kDotCircRadGuard{0.0, 1.0};

  // Colour parts.
  enum : unsigned {
    kLineOutline = 1, kLineFill, kShapeOutline, kShapeFill, kCircleOutline, kCircleFill, kDotOutline, kDotFill
  };

  static constexpr const char* kKeywords = "abstract, linear , lines , circles , points ";
  static const DrawCallbacks kCallbacks;

  CAsProcreateInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(NumChildren, m_iNumChildren, kNumChildrenRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(IntBigRectWidth, m_IntBigRectWidth, kIntBigRectWidthRange)
  ZX_CLAMPED_PARAM(ChildScale, m_ChildScale, kChildScaleRange)
  ZX_CLAMPED_PARAM(DotCircRad, m_DotCircRad, kDotCircRadRange)
  // Refuses "None" with a message and keeps the old value; any other value
  // is stored unchecked.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsProcreateInt"); }
  OutFill GetOutFill() const { return m_OutFill; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumChildren", self.m_iNumChildren, kNumChildrenGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_IntBigRectWidth", self.m_IntBigRectWidth, kIntBigRectWidthGuard);
    f("m_ChildScale", self.m_ChildScale, kChildScaleGuard);
    f("m_DotCircRad", self.m_DotCircRad, kDotCircRadGuard);
    f("m_OutFill", self.m_OutFill);
  }

 private:
  OutFill m_OutFill = OF_OUTLINED_AND_FILLED;
};

// The drawing callbacks.
DrawPrimCallback CAsProcreateIntFiller, CAsProcreateIntLiner, CAsProcreateIntPointer, CAsProcreateIntEllipser;
