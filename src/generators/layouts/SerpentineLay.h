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

  void SetDotDensity(int n) { SetClamped(m_iDotDensity, n, kDensityRange); }
  void SetNumDotTraces(int n) { SetClamped(m_iNumDotTraces, n, kNumTracesRange); }
  void SetLineDensity(int n) { SetClamped(m_iLineDensity, n, kDensityRange); }
  void SetNumLineTraces(int n) { SetClamped(m_iNumLineTraces, n, kNumTracesRange); }
  void SetDotFreq(double f) { SetClamped(m_DotFreq, f, kFreqRange); }
  void SetDotAmpli(double a) { SetClamped(m_DotAmpli, a, kAmpliRange); }
  void SetLineFreq(double f) { SetClamped(m_LineFreq, f, kFreqRange); }
  void SetLineAmpli(double a) { SetClamped(m_LineAmpli, a, kAmpliRange); }
  void SetDotTraceStart(double s) { SetClamped(m_DotTraceStart, s, kTraceStartRange); }
  void SetLineTraceStart(double s) { SetClamped(m_LineTraceStart, s, kTraceStartRange); }
  int GetDotDensity() const { return m_iDotDensity; }
  int GetNumDotTraces() const { return m_iNumDotTraces; }
  int GetLineDensity() const { return m_iLineDensity; }
  int GetNumLineTraces() const { return m_iNumLineTraces; }
  double GetDotFreq() const { return m_DotFreq; }
  double GetDotAmpli() const { return m_DotAmpli; }
  double GetLineFreq() const { return m_LineFreq; }
  double GetLineAmpli() const { return m_LineAmpli; }
  double GetDotTraceStart() const { return m_DotTraceStart; }
  double GetLineTraceStart() const { return m_LineTraceStart; }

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

 private:
  int m_iDotDensity = kDensityRange.Mid();
  int m_iNumDotTraces = kNumTracesRange.Mid();
  int m_iLineDensity = kDensityRange.Mid();
  int m_iNumLineTraces = kNumTracesRange.Mid();
  double m_DotFreq = kFreqRange.Mid();
  double m_DotAmpli = kAmpliRange.Mid();
  double m_LineFreq = kFreqRange.Mid();
  double m_LineAmpli = kAmpliRange.Mid();
  double m_DotTraceStart = kTraceStartRange.Mid();
  double m_LineTraceStart = kTraceStartRange.Mid();
};
