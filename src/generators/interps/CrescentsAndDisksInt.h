// "Curves And Rings": outlines only. Every line becomes a nest of lenses,
// pairs of circular arcs between the ends of ever shorter copies of the line,
// one arc bulging to each side, graded from an outer to an inner colour.
// Closed shapes are drawn edge by edge the same way; points become nests of
// concentric circles and ellipses nests of concentric ellipses. Nothing is
// filled.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "render/Color.h"

class CAsCrescentsAndDisksInt : public IntGenBase<CAsCrescentsAndDisksInt, 15> {
 public:
  static constexpr ParamRange<double> kCurvePcentRange{1.0, 40.0};
  // A pen costs its width at every vertex it draws: a preset width past what
  // the dialog and Randomize give, or not a number, takes the default.
  static constexpr double kMaxPresetOutlineWidth = 0.035;
  // What a preset may give for the number of lenses, circles and ellipses in
  // a nest: what the dialog and Randomize give.
  static constexpr PresetGuard<unsigned> kNumDisksGuard = PresetGuardOrDefault(0u, 60u, 30u);
  // The other numbers likewise, or their default: the disk radius sizes every
  // circle of a point's nest (a radius far past the picture takes seconds to
  // draw), and a curve depth beyond its range draws no arc. A depth of 0, what
  // a preset without the key gives, is the straight line and stays.
  static constexpr double kMaxPresetCurvePcent = 40.0;

  // Colour parts. The points' "outer" part colours their innermost circle.
  enum : unsigned {
    kCurveOuterCol = 1, kCurveInnerCol, kPointOuterCol, kPointInnerCol, kEllipseOuterCol, kEllipseInnerCol
  };

  static constexpr const char* kKeywords = " crescent , crescents, disks, disk, abstract ";
  static const DrawCallbacks kCallbacks;

  CAsCrescentsAndDisksInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (NumDisks, m_iNumDisks, Clamped<unsigned>(1, 60).Guard(kNumDisksGuard)),
      // Kept, randomised and saved; nothing draws with it.
      (NumCrescents, m_iNumCrescents, Clamped<unsigned>(1, 10).GuardOrDefault()),
      (DiskRadius, m_DiskRadius, Clamped(0.0, 0.05).GuardOrDefault()),
      (TopCurvePcent, m_TopCurvePcent, Clamped(kCurvePcentRange).GuardOrDefault(0.0, kMaxPresetCurvePcent).WithDrawSlack()),
      (BottomCurvePcent, m_BottomCurvePcent, Clamped(kCurvePcentRange).GuardOrDefault(0.0, kMaxPresetCurvePcent).WithDrawSlack()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.035).GuardOrDefault(0.0, kMaxPresetOutlineWidth).WithDrawSlack()))
};

// The drawing callbacks. The Outliner hands each edge to the Liner; the
// Filler draws nothing, so closed shapes are never filled.
DrawPrimCallback CAsCrescentsAndDisksIntOutliner, CAsCrescentsAndDisksIntFiller, CAsCrescentsAndDisksIntLiner,
                 CAsCrescentsAndDisksIntPointer, CAsCrescentsAndDisksIntEllipser;

// One side of a lens: the arc from p to q that bulges to the right of p -> q
// by pcent percent of half their distance, as the lens radius rule gives it.
// A bulge of 0 is the straight line from p to q. No arc is drawn where the
// rule gives no circle through both points (a bulge above about 41.4 %, or
// one below 0).
void DrawLensSide(CGrafDest* dest, const CVec& p, const CVec& q, double pcent, const CColor& colour, double width,
                  const CMatrix& matrix);
