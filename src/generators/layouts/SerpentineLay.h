// "Serpentine": vertical sine waves running from the bottom of the layout
// square to its top, in evenly spaced columns. Line traces are chains of
// straight lines, dot traces rows of points; line traces come first. The
// traces may swing beyond the square by up to their amplitude.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "render/VertList.h"

class CSerpentineLay : public LayGenBase<CSerpentineLay, 35> {
 public:
  static constexpr ParamRange<int> kDensityRange{0, 100};
  static constexpr ParamRange<int> kNumTracesRange{0, 5};
  static constexpr ParamRange<double> kFreqRange{0.0, 10.0};
  static constexpr ParamRange<double> kAmpliRange{0.0, 0.25};
  static constexpr ParamRange<double> kTraceStartRange{0.0, 1.0};
  // Values from a preset outside these bounds are refused: counts outside
  // what the dialog gives (negative ones read back as 4294967295), waves
  // more frequent or wider than it gives (a trace far longer than the
  // picture costs interpretations that draw along a line its whole length),
  // and phases outside their range. Randomize draws the amplitudes and the
  // phases up to the top of their ranges, where a draw can land one rounding
  // step past it: their guards let such values through.

  static constexpr const char* kKeywords = "serpentine , vertical , wavy , wave , waves";

  void Randomize() override;
  // Makes no draws.
  bool LayOut(CTeskLay* form) override;

  // The points of one trace from y = -0.5 to y = 0.5: frequency full waves of
  // the amplitude about column x, starting at phase start (turns). A count
  // below 2 is taken as 2. Vertical traces for orientation 1, else the same
  // wave with x and y swapped.
  static void CreateSerpentineVertList(VecList_t& points, double ampli, double freq, double start, double x,
                                       int count, int orientation);

  // Points along all traces; density 1 counts although it draws nothing.
  int GetNumItemsToDraw() const { return m_iDotDensity * m_iNumDotTraces + m_iLineDensity * m_iNumLineTraces; }
  // Whether the form holds anything: traces of a kind whose density is
  // above 1.
  bool DrawsSomething() const {
    return (m_iNumLineTraces != 0 && m_iLineDensity > 1) || (m_iNumDotTraces != 0 && m_iDotDensity > 1);
  }

  // In preset order.
  ZX_PARAMS(
      (DotDensity, m_iDotDensity, Clamped(kDensityRange).GuardOrDefault()),
      (NumDotTraces, m_iNumDotTraces, Clamped(kNumTracesRange).GuardOrDefault()),
      (LineDensity, m_iLineDensity, Clamped(kDensityRange).GuardOrDefault()),
      (NumLineTraces, m_iNumLineTraces, Clamped(kNumTracesRange).GuardOrDefault()),
      (DotFreq, m_DotFreq, Clamped(kFreqRange).GuardOrDefault()),
      (DotAmpli, m_DotAmpli, Clamped(kAmpliRange).GuardOrDefault().WithDrawSlack()),
      (LineFreq, m_LineFreq, Clamped(kFreqRange).GuardOrDefault()),
      (LineAmpli, m_LineAmpli, Clamped(kAmpliRange).GuardOrDefault().WithDrawSlack()),
      (DotTraceStart, m_DotTraceStart, Clamped(kTraceStartRange).GuardOrDefault().WithDrawSlack()),
      (LineTraceStart, m_LineTraceStart, Clamped(kTraceStartRange).GuardOrDefault().WithDrawSlack()))
};
