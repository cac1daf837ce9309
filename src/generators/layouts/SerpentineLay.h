// "Serpentine": vertical sine waves running from the bottom of the layout
// square to its top, in evenly spaced columns. Line traces are chains of
// straight lines, dot traces rows of points; line traces come first. The
// traces may swing beyond the square by up to their amplitude.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "model/VertList.h"

class CSerpentineLay : public LayGenBase<CSerpentineLay, 35> {
 public:
  static constexpr ParamRange<int> kDensityRange{0, 100};
  static constexpr ParamRange<int> kNumTracesRange{0, 5};
  static constexpr ParamRange<double> kFreqRange{0.0, 10.0};
  static constexpr ParamRange<double> kAmpliRange{0.0, 0.25};
  static constexpr ParamRange<double> kTraceStartRange{0.0, 1.0};
  // Values from a preset outside these bounds are refused: negative counts
  // (4294967295 read back) or so many points that a picture takes minutes,
  // and sizes too large to be meant.
  static constexpr int kMaxPresetDensity = 10000;
  static constexpr int kMaxPresetTraces = 100;
  static constexpr double kMaxPresetValue = 1e6;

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

  ZX_CLAMPED_PARAM(DotDensity, m_iDotDensity, kDensityRange)
  ZX_CLAMPED_PARAM(NumDotTraces, m_iNumDotTraces, kNumTracesRange)
  ZX_CLAMPED_PARAM(LineDensity, m_iLineDensity, kDensityRange)
  ZX_CLAMPED_PARAM(NumLineTraces, m_iNumLineTraces, kNumTracesRange)
  ZX_CLAMPED_PARAM(DotFreq, m_DotFreq, kFreqRange)
  ZX_CLAMPED_PARAM(DotAmpli, m_DotAmpli, kAmpliRange)
  ZX_CLAMPED_PARAM(LineFreq, m_LineFreq, kFreqRange)
  ZX_CLAMPED_PARAM(LineAmpli, m_LineAmpli, kAmpliRange)
  ZX_CLAMPED_PARAM(DotTraceStart, m_DotTraceStart, kTraceStartRange)
  ZX_CLAMPED_PARAM(LineTraceStart, m_LineTraceStart, kTraceStartRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iDotDensity", self.m_iDotDensity, PresetGuardOrDefault(0, kMaxPresetDensity, kDensityRange.Mid()));
    f("m_iNumDotTraces", self.m_iNumDotTraces, PresetGuardOrDefault(0, kMaxPresetTraces, kNumTracesRange.Mid()));
    f("m_iLineDensity", self.m_iLineDensity, PresetGuardOrDefault(0, kMaxPresetDensity, kDensityRange.Mid()));
    f("m_iNumLineTraces", self.m_iNumLineTraces, PresetGuardOrDefault(0, kMaxPresetTraces, kNumTracesRange.Mid()));
    f("m_DotFreq", self.m_DotFreq, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFreqRange.Mid()));
    f("m_DotAmpli", self.m_DotAmpli, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kAmpliRange.Mid()));
    f("m_LineFreq", self.m_LineFreq, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kFreqRange.Mid()));
    f("m_LineAmpli", self.m_LineAmpli, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kAmpliRange.Mid()));
    f("m_DotTraceStart", self.m_DotTraceStart,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kTraceStartRange.Mid()));
    f("m_LineTraceStart", self.m_LineTraceStart,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kTraceStartRange.Mid()));
  }
};
