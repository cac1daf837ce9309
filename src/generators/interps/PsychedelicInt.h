// "Psychedelic": every line is drawn as a chain of short dashes swinging out
// in a sine wave whose amplitude grows from nothing at the line's start to
// its full size at the end, thinning and changing colour on the way; every
// closed shape (and every ellipse, as a 24-point shape) as a smoothed copy
// filled with a two-colour gradient and strewn with a disk of coloured dots;
// every point as one dot of a random blend of two colours. A variation
// setting makes sizes, widths and the wave frequency wander per primitive.
#pragma once

#include "model/GenBase.h"

class CPsychedelicInt : public IntGenBase<CPsychedelicInt, 31> {
 public:
  static constexpr ParamRange<double> kSmoothingRange{0.0, 0.25};
  static constexpr ParamRange<double> kLineCurvingMagRange{0.0, 0.25};
  static constexpr ParamRange<double> kDotFillSizeRange{0.0, 0.01};
  static constexpr ParamRange<double> kDotFillDensityRange{0.0, 1.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.025};
  static constexpr ParamRange<double> kPsycheVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kLineCurveFreqRange{0.0, 25.0};
  static constexpr ParamRange<double> kLineWidthRange{0.0, 0.025};
  static constexpr ParamRange<double> kLineFillLenRange{0.0, 1.0};
  // What a preset may give. The wave frequency sets the dash count of a
  // line; the dot size and density set the dots of a shape (a larger density
  // packs the rings more densely); the widths and the wave's amplitude size
  // every stroke.
  static constexpr PresetGuard<double> kLineCurveFreqGuard{0.0, 250.0};
  static constexpr PresetGuard<double> kDotFillSizeGuard{0.0, 0.1};
  static constexpr PresetGuard<double> kDotFillDensityGuard{0.0, 10.0};
  static constexpr PresetGuard<double> kWidthGuard{0.0, 0.1};
  static constexpr PresetGuard<double> kLineCurvingMagGuard{0.0, 10.0};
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

  ZX_CLAMPED_PARAM(Smoothing, m_Smoothing, kSmoothingRange)
  ZX_CLAMPED_PARAM(LineCurvingMag, m_LineCurvingMag, kLineCurvingMagRange)
  ZX_CLAMPED_PARAM(DotFillSize, m_DotFillSize, kDotFillSizeRange)
  ZX_CLAMPED_PARAM(DotFillDensity, m_DotFillDensity, kDotFillDensityRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(PsycheVar, m_PsycheVar, kPsycheVarRange)
  ZX_CLAMPED_PARAM(LineCurveFreq, m_LineCurveFreq, kLineCurveFreqRange)
  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  ZX_CLAMPED_PARAM(LineFillLen, m_LineFillLen, kLineFillLenRange)
  // The dot size a shape's disk of dots is drawn with.
  double GetDrawnDotFillSize() const {
    return m_DotFillSize > 0 && m_DotFillSize < kMinDrawnDotFillSize ? kMinDrawnDotFillSize : m_DotFillSize;
  }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Smoothing", self.m_Smoothing);
    f("m_LineCurvingMag", self.m_LineCurvingMag, kLineCurvingMagGuard);
    f("m_DotFillSize", self.m_DotFillSize, kDotFillSizeGuard);
    f("m_DotFillDensity", self.m_DotFillDensity, kDotFillDensityGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kWidthGuard);
    f("m_PsycheVar", self.m_PsycheVar);
    f("m_LineCurveFreq", self.m_LineCurveFreq, kLineCurveFreqGuard);
    f("m_LineWidth", self.m_LineWidth, kWidthGuard);
    f("m_LineFillLen", self.m_LineFillLen);
  }
};

// The drawing callbacks.
DrawPrimCallback CPsychedelicIntOutliner, CPsychedelicIntLiner, CPsychedelicIntPointer, CPsychedelicIntEllipser;
