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

  // What a preset may give: the counts set the leaves of every shape and the
  // dots of every leaf, and the widths and the centre's size the area each
  // leaf and dot fills; they multiply one another, so the leaves, the dots,
  // the leaf width and the centre size are kept to what the dialog gives.
  // The outline's detail and width cost at every point of every leaf, and
  // the flower's radius the area it fills: up to what the dialog gives; a
  // flower needs a radius above 0.
  ZX_PARAMS(
      (LineWidth, m_LineWidth, Clamped(0.0, 0.4).Guard()),
      (LeavesPerShape, m_iLeavesPerShape, Clamped(kMinLeavesPerShape, kMaxLeavesPerShape).Guard()),
      (OutlineDetail, m_iOutlineDetail, Clamped(kMinOutlineDetail, kMaxOutlineDetail).Guard(0u, kMaxOutlineDetail)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.02).Guard()),
      (CenterSizePcent, m_CenterSizePcent, Clamped(0.0, 50.0).Guard()),
      (FlowerRadius, m_FlowerRadius, Clamped(0.005, 0.06).Guard(0.0001, 0.06)),
      (DotsPerLine, m_iDotsPerLine, Clamped(kMinDotsPerLine, kMaxDotsPerLine).Guard(0u, kMaxDotsPerLine)),
      // Both stored unchecked: an unknown leaf kind draws thin leaves, an
      // unknown shading a linear gradient.
      (AbstractLeaf, m_eAbstractLeaf, Plain(AL_WHOLE)),
      (GradShad, m_eGradShad, Plain(GS_RECTANGULAR)))
};

DrawPrimCallback CAbstractFloralIntOutliner, CAbstractFloralIntFiller, CAbstractFloralIntLiner,
                 CAbstractFloralIntPointer, CAbstractFloralIntEllipser;
