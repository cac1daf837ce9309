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
  // Colour parts.
  enum : unsigned {
    kLineOutline = 1, kLineFill, kShapeOutline, kShapeFill, kCircleOutline, kCircleFill, kDotOutline, kDotFill
  };

  static constexpr const char* kKeywords = "abstract, linear , lines , circles , points ";
  static const DrawCallbacks kCallbacks;

  CAsProcreateInt();

  void Randomize() override;

  // What a preset may give. The child count makes n x n dashes per line: a
  // count below the class's own 2 (which has no rows to spread the dashes
  // over, and would stop the picture at its first line) or above its 8 (a
  // count of -1 reads as 4294967295) takes the default, as does a filling
  // that no choice gives ("None" among them, which the setter refuses). The
  // widths, the scale and the ring radius size every child (a huge one would
  // fill the picture with one polygon): each stops at what the dialog and
  // Randomize give.
  ZX_PARAMS(
      (NumChildren, m_iNumChildren, Clamped<unsigned>(2, 8).GuardOrDefault()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.02).Guard().WithDrawSlack()),
      (IntBigRectWidth, m_IntBigRectWidth, Clamped(0.01, 1.0).Guard(0.0, 1.0).WithDrawSlack()),
      (ChildScale, m_ChildScale, Clamped(0.1, 1.0).Guard(0.0, 1.0).WithDrawSlack()),
      (DotCircRad, m_DotCircRad, Clamped(0.01, 0.05).Guard(0.0, 0.05).WithDrawSlack()),
      (m_OutFill, Plain(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_OUTLINED, OF_RANDOM)))
  // Refuses "None" with a message and keeps the old value; any other value
  // is stored unchecked.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsProcreateInt"); }
  OutFill GetOutFill() const { return m_OutFill; }
};

// The drawing callbacks.
DrawPrimCallback CAsProcreateIntFiller, CAsProcreateIntLiner, CAsProcreateIntPointer, CAsProcreateIntEllipser;
