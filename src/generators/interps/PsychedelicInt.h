// "Psychedelic": every line is drawn as a chain of short dashes swinging out
// in a sine wave whose amplitude grows from nothing at the line's start to
// its full size at the end, thinning and changing colour on the way; every
// closed shape (and every ellipse, as a 24-point shape) as a smoothed copy
// filled with a two-colour gradient and strewn with a disk of coloured dots;
// every point as one dot of a random blend of two colours. A variation
// setting makes sizes, widths and the wave frequency wander per primitive.
#pragma once

#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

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
  static constexpr unsigned kFillShapeCol1 = 1;
  static constexpr unsigned kFillShapeCol2 = 2;
  static constexpr unsigned kInnerDotCol = 3;
  static constexpr unsigned kOuterDotCol = 4;
  static constexpr unsigned kShapeOutlineCol = 5;
  static constexpr unsigned kLineCol1 = 6;
  static constexpr unsigned kLineCol2 = 7;
  static constexpr unsigned kDotCol1 = 8;
  static constexpr unsigned kDotCol2 = 9;

  static constexpr const char* kKeywords = " psyche, psychedelic, LSD, L.S.D., op-art, optical-art, pop-art,";
  static const DrawCallbacks kCallbacks;

  CPsychedelicInt();

  void Randomize() override;

  void SetSmoothing(double v) { SetClamped(m_Smoothing, v, kSmoothingRange); }
  void SetLineCurvingMag(double v) { SetClamped(m_LineCurvingMag, v, kLineCurvingMagRange); }
  void SetDotFillSize(double v) { SetClamped(m_DotFillSize, v, kDotFillSizeRange); }
  void SetDotFillDensity(double v) { SetClamped(m_DotFillDensity, v, kDotFillDensityRange); }
  void SetOutlineWidth(double v) { SetClamped(m_OutlineWidth, v, kOutlineWidthRange); }
  void SetPsycheVar(double v) { SetClamped(m_PsycheVar, v, kPsycheVarRange); }
  void SetLineCurveFreq(double v) { SetClamped(m_LineCurveFreq, v, kLineCurveFreqRange); }
  void SetLineWidth(double v) { SetClamped(m_LineWidth, v, kLineWidthRange); }
  void SetLineFillLen(double v) { SetClamped(m_LineFillLen, v, kLineFillLenRange); }
  double GetSmoothing() const { return m_Smoothing; }
  double GetLineCurvingMag() const { return m_LineCurvingMag; }
  double GetDotFillSize() const { return m_DotFillSize; }
  // The dot size a shape's disk of dots is drawn with.
  double GetDrawnDotFillSize() const {
    return m_DotFillSize > 0 && m_DotFillSize < kMinDrawnDotFillSize ? kMinDrawnDotFillSize : m_DotFillSize;
  }
  double GetDotFillDensity() const { return m_DotFillDensity; }
  double GetOutlineWidth() const { return m_OutlineWidth; }
  double GetPsycheVar() const { return m_PsycheVar; }
  double GetLineCurveFreq() const { return m_LineCurveFreq; }
  double GetLineWidth() const { return m_LineWidth; }
  double GetLineFillLen() const { return m_LineFillLen; }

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

 private:
  double m_Smoothing = kSmoothingRange.Mid();
  double m_LineCurvingMag = kLineCurvingMagRange.Mid();
  double m_DotFillSize = kDotFillSizeRange.Mid();
  double m_DotFillDensity = kDotFillDensityRange.Mid();
  double m_OutlineWidth = kOutlineWidthRange.Mid();
  double m_PsycheVar = kPsycheVarRange.Mid();
  double m_LineCurveFreq = kLineCurveFreqRange.Mid();
  double m_LineWidth = kLineWidthRange.Mid();
  double m_LineFillLen = kLineFillLenRange.Mid();
};

// The drawing callbacks.
void CPsychedelicIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                             const CAsIntGen* gen);
void CPsychedelicIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
void CPsychedelicIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                            const CAsIntGen* gen);
void CPsychedelicIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                             const CAsIntGen* gen);
