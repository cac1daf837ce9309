// "Ostrevant": closed shapes, ellipses and points are filled with a
// two-colour gradient (radial or linear) and drawn over with shrinking copies
// of their own outline, graded from an inner to an outer colour like growth
// rings; lines become strokes whose colour runs from one line colour to the
// other along their length.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "model/Enums.h"
#include "model/GenBase.h"

class COstrevantInt : public IntGenBase<COstrevantInt, 34> {
 public:
  static constexpr ParamRange<unsigned> kNumRingsRange{2, 12};
  static constexpr ParamRange<double> kShapeLineWidthRange{0.0, 0.01};
  static constexpr ParamRange<double> kLineLineWidthRange{0.0, 0.01};
  // A pen costs its width at every vertex it draws: a preset width outside
  // this, or not a number, takes the default.
  static constexpr double kMaxPresetLineWidth = 0.1;
  // What a preset may give for the ring count: one ring per pass of the
  // shape's outline, so an absurd count would mean endless passes.
  static constexpr PresetGuard<unsigned> kNumRingsGuard{0, 100};

  // Colour parts.
  enum : unsigned { kOuterShapeCol = 1, kInnerShapeCol, kLineCol1, kLineCol2, kShadeCol1, kShadeCol2 };

  // The number of pieces a line is drawn in.
  static constexpr unsigned kLinePieces = 50;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  COstrevantInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(NumRings, m_iNumRings, kNumRingsRange)
  ZX_CLAMPED_PARAM(ShapeLineWidth, m_ShapeLineWidth, kShapeLineWidthRange)
  ZX_CLAMPED_PARAM(LineLineWidth, m_LineLineWidth, kLineLineWidthRange)
  // Stored unchecked; a value other than disk shading paints linearly.
  ZX_PLAIN_PARAM(GradShad, GradShad, m_eGradShad, GS_RECTANGULAR)

  // Preset order (the width comes before the ring count).
  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_ShapeLineWidth", self.m_ShapeLineWidth,
      PresetGuardOrDefault(0.0, kMaxPresetLineWidth, kShapeLineWidthRange.Mid()));
    f("m_iNumRings", self.m_iNumRings, kNumRingsGuard);
    f("m_LineLineWidth", self.m_LineLineWidth,
      PresetGuardOrDefault(0.0, kMaxPresetLineWidth, kLineLineWidthRange.Mid()));
    f("m_eGradShad", self.m_eGradShad);
  }
};

// The drawing callbacks. The Pointer and the Ellipser turn their primitive
// into a closed outline and hand it to the Filler.
DrawPrimCallback COstrevantIntFiller, COstrevantIntLiner, COstrevantIntPointer, COstrevantIntEllipser;
