// "Clumps": small filled disks strewn along the form. Every line and closed
// outline becomes a chain of clumps, each three disks of slightly varied size
// scattered about a point of the chain, each optionally backed by a larger
// disk that serves as its outline; the colours are graded along the chain.
// A point becomes one such disk; an ellipse a chain along its outline.
#pragma once

#include "foundation/Vec.h"
#include "model/GenBase.h"

class CAsClumpsInt : public IntGenBase<CAsClumpsInt, 23> {
 public:
  static constexpr ParamRange<double> kAvgClumpSizeRange{0.25, 5.0};
  static constexpr ParamRange<double> kClumpsSizeVarRange{0.0, 0.35};
  static constexpr ParamRange<double> kOutlineSizePcentRange{0.0, 50.0};
  // What a preset may give for the clump size, which divides every path's
  // length into its number of clumps; a size outside it takes the default.
  static constexpr PresetGuard<double> kAvgClumpSizeGuard = PresetGuardOrDefault(0.1, 100.0, 2.625);
  // However long a path, no more clumps than this along it.
  static constexpr unsigned kMaxClumpsPerChain = 100000;
  // The outline of an ellipse is walked as this many points.
  static constexpr unsigned kEllipsePoints = 24;

  // Colour parts.
  enum : unsigned { kLineCol1 = 1, kLineCol2, kOutlineCol1, kOutlineCol2, kShapeCol1, kShapeCol2, kPointCol };

  static constexpr const char* kKeywords = " random shapes ";
  static const DrawCallbacks kCallbacks;

  CAsClumpsInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(AvgClumpSize, m_AvgClumpSize, kAvgClumpSizeRange)
  ZX_CLAMPED_PARAM(ClumpsSizeVar, m_ClumpsSizeVar, kClumpsSizeVarRange)
  ZX_CLAMPED_PARAM(OutlineSizePcent, m_OutlineSizePcent, kOutlineSizePcentRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_AvgClumpSize", self.m_AvgClumpSize, kAvgClumpSizeGuard);
    f("m_ClumpsSizeVar", self.m_ClumpsSizeVar);
    f("m_OutlineSizePcent", self.m_OutlineSizePcent);
  }
};

// The drawing callbacks. The Ellipser hands a 24-point outline of its
// ellipse to the Outliner.
DrawPrimCallback CAsClumpsIntOutliner, CAsClumpsIntLiner, CAsClumpsIntPointer, CAsClumpsIntEllipser;
