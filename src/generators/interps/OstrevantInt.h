// "Ostrevant": closed shapes, ellipses and points are filled with a
// two-colour gradient (radial or linear) and drawn over with shrinking copies
// of their own outline, graded from an inner to an outer colour like growth
// rings; lines become strokes whose colour runs from one line colour to the
// other along their length.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class COstrevantInt : public IntGenBase<COstrevantInt, 34> {
 public:
  // A pen costs its width at every vertex it draws: a preset width past what
  // the dialog and Randomize give, or not a number, takes the default.
  static constexpr double kMaxPresetLineWidth = 0.01;
  // What a preset may give for the ring count: one ring per pass of the
  // shape's outline, up to what the dialog and Randomize give.
  static constexpr PresetGuard<unsigned> kNumRingsGuard{0, 12};

  // Colour parts.
  enum : unsigned { kOuterShapeCol = 1, kInnerShapeCol, kLineCol1, kLineCol2, kShadeCol1, kShadeCol2 };

  // The number of pieces a line is drawn in.
  static constexpr unsigned kLinePieces = 50;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  COstrevantInt();

  void Randomize() override;

  // In preset order (the width comes before the ring count).
  ZX_PARAMS(
      (ShapeLineWidth, m_ShapeLineWidth, Clamped(0.0, 0.01).GuardOrDefault(0.0, kMaxPresetLineWidth).WithDrawSlack()),
      (NumRings, m_iNumRings, Clamped<unsigned>(2, 12).Guard(kNumRingsGuard)),
      (LineLineWidth, m_LineLineWidth, Clamped(0.0, 0.01).GuardOrDefault(0.0, kMaxPresetLineWidth).WithDrawSlack()),
      // Stored unchecked; a value other than disk shading paints linearly.
      (GradShad, m_eGradShad, Plain(GS_RECTANGULAR)))
};

// The drawing callbacks. The Pointer and the Ellipser turn their primitive
// into a closed outline and hand it to the Filler.
DrawPrimCallback COstrevantIntFiller, COstrevantIntLiner, COstrevantIntPointer, COstrevantIntEllipser;
