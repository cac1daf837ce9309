// "Breakup": every primitive becomes a shape broken into fragments with rough
// edges, like shattered glass. A closed shape is cut into a fan of triangles
// from its centre of gravity or into stripes across it; each fragment is
// roughened and filled, with or without an outline. Lines become thin
// rectangles, points small squares and ellipses ten-sided polygons, broken
// the same way.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CBreakupInt : public IntGenBase<CBreakupInt, 35> {
 public:
  // What a preset may give for the fragment count (a preset without the key
  // gives 0): up to what the dialog and Randomize give. The fan cuts one
  // piece fewer than the count and is written so that 0 cuts none rather
  // than wrapping round to billions of pieces; 0 stripes are none either, so
  // 0 breaks nothing in both cuttings.
  static constexpr PresetGuard<unsigned> kNumBreaksGuard{0, 21};
  // An outline costs its width at every vertex of every fragment, a line's
  // rectangle the area it fills: a preset width past what the dialog and
  // Randomize give, or not a number, takes the default.
  static constexpr double kMaxPresetOutlineWidth = 0.01;
  static constexpr double kMaxPresetLineWidth = 0.1;

  // Colour parts. "FragCol2" and "LineOutlineCol" are registered but unused.
  enum : unsigned { kFragCol1 = 1, kFragCol2, kFragOutlineCol, kLineOutlineCol };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CBreakupInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (NumBreaks, m_NumBreaks, Clamped<unsigned>(4, 21).Guard(kNumBreaksGuard)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).GuardOrDefault(0.0, kMaxPresetOutlineWidth)),
      (Var, m_Var, Clamped(0.0, 1.0)),
      (LineWidth, m_LineWidth, Clamped(0.0, 0.1).GuardOrDefault(0.0, kMaxPresetLineWidth).WithDrawSlack()),
      // Stored unchecked; any value but "Break from center" cuts stripes.
      (BreakupType, m_eBreakupType, Plain(BT_FROM_CENTER)))
};

// The Filler breaks a closed shape by the generator's breakup type; the Liner,
// the Pointer and the Ellipser build a closed outline and hand it on.
DrawPrimCallback CBreakupIntFiller, CBreakupIntLiner, CBreakupIntPointer, CBreakupIntEllipser;
// The two cuttings of a closed outline: a fan of m_NumBreaks - 1 triangles
// from the centre of gravity, and m_NumBreaks stripes across the shape.
DrawPrimCallback CBreakupIntCenterBreak, CBreakupIntOutliner;
