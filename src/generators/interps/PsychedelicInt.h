// "Psychedelic": every line is drawn as a chain of short dashes swinging out
// in a sine wave whose amplitude grows from nothing at the line's start to
// its full size at the end, thinning and changing colour on the way; every
// closed shape (and every ellipse, as a 24-point shape) as a smoothed copy
// filled with a two-colour gradient and strewn with a disk of coloured dots;
// every point as one dot of a random blend of two colours. A variation
// setting makes sizes, widths and the wave frequency wander per primitive.
#pragma once

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CPsychedelicInt : public IntGenBase<CPsychedelicInt, 31> {
 public:
  // What a preset may give: what the dialog and Randomize give. The wave
  // frequency sets the dash count of a line; the dot size and density set
  // the dots of a shape (a larger density packs the rings more densely); the
  // widths and the wave's amplitude size every stroke. A variation outside
  // 0..1, which the variation itself would refuse, a smoothing or a line
  // fill past its range, or any of them not a number, takes the default.
  static constexpr PresetGuard<double> kLineCurveFreqGuard = PresetGuard<double>{0.0, 25.0}.WithDrawSlack();
  static constexpr PresetGuard<double> kDotFillSizeGuard = PresetGuard<double>{0.0, 0.01}.WithDrawSlack();
  static constexpr PresetGuard<double> kDotFillDensityGuard = PresetGuard<double>{0.0, 1.0}.WithDrawSlack();
  static constexpr PresetGuard<double> kWidthGuard{0.0, 0.025};
  static constexpr PresetGuard<double> kLineCurvingMagGuard{0.0, 0.25};
  // The dots of a shape grow in number as the square of one over their size:
  // a shape's disk of dots is drawn with a dot size of at least this (a
  // setting above 0 but below it, down to a hair's breadth such as 1e-300,
  // draws as this), so that a shape never asks for hundreds of thousands of
  // dots; 0 (no dots) stays 0. The setting itself is kept as given.
  static constexpr double kMinDrawnDotFillSize = 0.003;
  // The most wave points along one line.
  static constexpr unsigned kMaxLinePoints = 1000000;
  // The most rings of dots a shape gets. A dot size near 0 (a small setting
  // varied down) would ask for countless rings; more than this are spread
  // over the same radius. Sizes of a thousandth and up never reach it on a
  // shape of the picture's size.
  static constexpr int kMaxDotRings = 500;

  // Colour parts. "InnerDotCol" and "OuterDotCol" are registered but unused.
  enum : unsigned {
    kFillShapeCol1 = 1, kFillShapeCol2, kInnerDotCol, kOuterDotCol, kShapeOutlineCol, kLineCol1, kLineCol2, kDotCol1,
    kDotCol2
  };

  static constexpr const char* kKeywords = " psyche, psychedelic, LSD, L.S.D., op-art, optical-art, pop-art,";
  static const DrawCallbacks kCallbacks;

  CPsychedelicInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (Smoothing, m_Smoothing, Clamped(0.0, 0.25).GuardOrDefault()),
      (LineCurvingMag, m_LineCurvingMag, Clamped(0.0, 0.25).Guard(kLineCurvingMagGuard)),
      (DotFillSize, m_DotFillSize, Clamped(0.0, 0.01).Guard(kDotFillSizeGuard)),
      (DotFillDensity, m_DotFillDensity, Clamped(0.0, 1.0).Guard(kDotFillDensityGuard)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.025).Guard(kWidthGuard)),
      (PsycheVar, m_PsycheVar, Clamped(0.0, 1.0).GuardOrDefault()),
      (LineCurveFreq, m_LineCurveFreq, Clamped(0.0, 25.0).Guard(kLineCurveFreqGuard)),
      (LineWidth, m_LineWidth, Clamped(0.0, 0.025).Guard(kWidthGuard)),
      (LineFillLen, m_LineFillLen, Clamped(0.0, 1.0).GuardOrDefault()))

  // The dot size a shape's disk of dots is drawn with.
  double GetDrawnDotFillSize() const {
    return m_DotFillSize > 0 && m_DotFillSize < kMinDrawnDotFillSize ? kMinDrawnDotFillSize : m_DotFillSize;
  }
};

// The drawing callbacks.
DrawPrimCallback CPsychedelicIntOutliner, CPsychedelicIntLiner, CPsychedelicIntPointer, CPsychedelicIntEllipser;
