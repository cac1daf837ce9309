// "Abstract Floral": the form becomes stylised flowers and leaves. A line is
// a leaf: a lens-shaped outline along it, filled with a gradient brush, with
// a row of graded dots along its middle. A closed shape is a flower: a small
// copy of the shape at its centre, leaves radiating from it to the outline,
// and the outline itself traced by a ring of leaves. An ellipse is a shaded
// disk with such a flower inside, a point a small flower of that kind.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CAbstractFloralInt : public IntGenBase<CAbstractFloralInt, 38> {
 public:
  // The bounds of the three counts, which the settings dialog also uses.
  static constexpr unsigned kMinLeavesPerShape = 0;
  static constexpr unsigned kMaxLeavesPerShape = 12;
  static constexpr unsigned kMinOutlineDetail = 5;
  static constexpr unsigned kMaxOutlineDetail = 30;
  static constexpr unsigned kMinDotsPerLine = 1;
  static constexpr unsigned kMaxDotsPerLine = 12;
  static constexpr ParamRange<unsigned> kLeavesPerShapeRange{kMinLeavesPerShape, kMaxLeavesPerShape};
  static constexpr ParamRange<unsigned> kOutlineDetailRange{kMinOutlineDetail, kMaxOutlineDetail};
  static constexpr ParamRange<unsigned> kDotsPerLineRange{kMinDotsPerLine, kMaxDotsPerLine};
  static constexpr ParamRange<double> kLineWidthRange{0, 0.4};
  static constexpr ParamRange<double> kOutlineWidthRange{0, 0.02};
  static constexpr ParamRange<double> kCenterSizePcentRange{0, 50};
  static constexpr ParamRange<double> kFlowerRadiusRange{0.005, 0.06};
  // What a preset may give: the counts set the leaves of every shape and the
  // dots of every leaf, and the widths and the centre's size the area each
  // leaf and dot fills; they multiply one another, so the leaves, the dots,
  // the leaf width and the centre size are kept to what the dialog gives.
  // An outline costs its width at every point of every leaf: up to twice the
  // widest the dialog gives; a flower needs a radius above 0.
  static constexpr PresetGuard<unsigned> kCountGuard{0, 100};
  static constexpr PresetGuard<unsigned> kLeavesPerShapeGuard{kMinLeavesPerShape, kMaxLeavesPerShape};
  static constexpr PresetGuard<unsigned> kDotsPerLineGuard{0, kMaxDotsPerLine};
  static constexpr PresetGuard<double> kLineWidthGuard{kLineWidthRange.min, kLineWidthRange.max};
  static constexpr PresetGuard<double> kOutlineWidthGuard{0, 2 * kOutlineWidthRange.max};
  static constexpr PresetGuard<double> kCenterSizePcentGuard{kCenterSizePcentRange.min, kCenterSizePcentRange.max};
  static constexpr PresetGuard<double> kFlowerRadiusGuard{0.0001, 1};
  // Points of a leaf's arch.
  static constexpr unsigned kArchPoints = 40;

  // Colour parts.
  enum : unsigned {
    kLineFillCol1 = 1, kLineFillCol2, kLineOutlineCol, kLineDotCol1, kLineDotCol2, kCircleFillCol1, kCircleFillCol2,
    kCircleOutlineCol, kShapeFillCol1, kShapeFillCol2, kShapeOutlineCol
  };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CAbstractFloralInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(LeavesPerShape, m_iLeavesPerShape, kLeavesPerShapeRange)
  ZX_CLAMPED_PARAM(OutlineDetail, m_iOutlineDetail, kOutlineDetailRange)
  ZX_CLAMPED_PARAM(DotsPerLine, m_iDotsPerLine, kDotsPerLineRange)
  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(CenterSizePcent, m_CenterSizePcent, kCenterSizePcentRange)
  ZX_CLAMPED_PARAM(FlowerRadius, m_FlowerRadius, kFlowerRadiusRange)
  // Both stored unchecked: an unknown leaf kind draws thin leaves, an
  // unknown shading a linear gradient.
  ZX_PLAIN_PARAM(AbstractLeaf, AbstractLeaf, m_eAbstractLeaf, AL_WHOLE)
  ZX_PLAIN_PARAM(GradShad, GradShad, m_eGradShad, GS_RECTANGULAR)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LineWidth", self.m_LineWidth, kLineWidthGuard);
    f("m_iLeavesPerShape", self.m_iLeavesPerShape, kLeavesPerShapeGuard);
    f("m_iOutlineDetail", self.m_iOutlineDetail, kCountGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_CenterSizePcent", self.m_CenterSizePcent, kCenterSizePcentGuard);
    f("m_FlowerRadius", self.m_FlowerRadius, kFlowerRadiusGuard);
    f("m_iDotsPerLine", self.m_iDotsPerLine, kDotsPerLineGuard);
    f("m_eAbstractLeaf", self.m_eAbstractLeaf);
    f("m_eGradShad", self.m_eGradShad);
  }
};

DrawPrimCallback CAbstractFloralIntOutliner, CAbstractFloralIntFiller, CAbstractFloralIntLiner,
                 CAbstractFloralIntPointer, CAbstractFloralIntEllipser;
