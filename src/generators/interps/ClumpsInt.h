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
  // What a preset may give for the clump size, which divides every path's
  // length into its number of clumps and sizes every clump: what the dialog
  // and Randomize give; a size outside it takes the default. So does a size
  // variation outside 0..1, which the variation itself would refuse, and an
  // outline size past its range (each clump's outline disk grows with it).
  static constexpr PresetGuard<double> kAvgClumpSizeGuard = PresetGuardOrDefault(0.25, 5.0, 2.625);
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

  // In preset order.
  ZX_PARAMS(
      (AvgClumpSize, m_AvgClumpSize, Clamped(0.25, 5.0).Guard(kAvgClumpSizeGuard)),
      (ClumpsSizeVar, m_ClumpsSizeVar, Clamped(0.0, 0.35).GuardOrDefault(0.0, 1.0)),
      (OutlineSizePcent, m_OutlineSizePcent, Clamped(0.0, 50.0).GuardOrDefault()))
};

// The drawing callbacks. The Ellipser hands a 24-point outline of its
// ellipse to the Outliner.
DrawPrimCallback CAsClumpsIntOutliner, CAsClumpsIntLiner, CAsClumpsIntPointer, CAsClumpsIntEllipser;
