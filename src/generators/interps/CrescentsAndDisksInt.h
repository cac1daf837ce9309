// "Curves And Rings": outlines only. Every line becomes a nest of lenses,
// pairs of circular arcs between the ends of ever shorter copies of the line,
// one arc bulging to each side, graded from an outer to an inner colour.
// Closed shapes are drawn edge by edge the same way; points become nests of
// concentric circles and ellipses nests of concentric ellipses. Nothing is
// filled.
#pragma once

#include "foundation/Vec.h"
#include "model/GenBase.h"
#include "render/Color.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

class CAsCrescentsAndDisksInt : public IntGenBase<CAsCrescentsAndDisksInt, 15> {
 public:
  static constexpr ParamRange<unsigned> kNumDisksRange{1, 60};
  static constexpr ParamRange<unsigned> kNumCrescentsRange{1, 10};
  static constexpr ParamRange<double> kDiskRadiusRange{0.0, 0.05};
  static constexpr ParamRange<double> kCurvePcentRange{1.0, 40.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.035};
  // A pen costs its width at every vertex it draws: a preset width outside
  // this, or not a number, takes the default.
  static constexpr double kMaxPresetOutlineWidth = 0.1;
  // What a preset may give for the number of lenses, circles and ellipses in
  // a nest.
  static constexpr PresetGuard<unsigned> kNumDisksGuard = PresetGuardOrDefault(0u, 1000u, 30u);

  // Colour parts. The points' "outer" part colours their innermost circle.
  static constexpr unsigned kCurveOuterCol = 1;
  static constexpr unsigned kCurveInnerCol = 2;
  static constexpr unsigned kPointOuterCol = 3;
  static constexpr unsigned kPointInnerCol = 4;
  static constexpr unsigned kEllipseOuterCol = 5;
  static constexpr unsigned kEllipseInnerCol = 6;

  static constexpr const char* kKeywords = " crescent , crescents, disks, disk, abstract ";
  static const DrawCallbacks kCallbacks;

  CAsCrescentsAndDisksInt();

  void Randomize() override;

  void SetNumDisks(unsigned n) { SetClamped(m_iNumDisks, n, kNumDisksRange); }
  // Kept, randomised and saved; nothing draws with it.
  void SetNumCrescents(unsigned n) { SetClamped(m_iNumCrescents, n, kNumCrescentsRange); }
  void SetDiskRadius(double r) { SetClamped(m_DiskRadius, r, kDiskRadiusRange); }
  void SetTopCurvePcent(double p) { SetClamped(m_TopCurvePcent, p, kCurvePcentRange); }
  void SetBottomCurvePcent(double p) { SetClamped(m_BottomCurvePcent, p, kCurvePcentRange); }
  void SetOutlineWidth(double w) { SetClamped(m_OutlineWidth, w, kOutlineWidthRange); }
  unsigned GetNumDisks() const { return m_iNumDisks; }
  unsigned GetNumCrescents() const { return m_iNumCrescents; }
  double GetDiskRadius() const { return m_DiskRadius; }
  double GetTopCurvePcent() const { return m_TopCurvePcent; }
  double GetBottomCurvePcent() const { return m_BottomCurvePcent; }
  double GetOutlineWidth() const { return m_OutlineWidth; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumDisks", self.m_iNumDisks, kNumDisksGuard);
    f("m_iNumCrescents", self.m_iNumCrescents);
    f("m_DiskRadius", self.m_DiskRadius);
    f("m_TopCurvePcent", self.m_TopCurvePcent);
    f("m_BottomCurvePcent", self.m_BottomCurvePcent);
    f("m_OutlineWidth", self.m_OutlineWidth,
      PresetGuardOrDefault(0.0, kMaxPresetOutlineWidth, kOutlineWidthRange.Mid()));
  }

 private:
  unsigned m_iNumDisks = kNumDisksRange.Mid();
  unsigned m_iNumCrescents = kNumCrescentsRange.Mid();
  double m_DiskRadius = kDiskRadiusRange.Mid();
  double m_TopCurvePcent = kCurvePcentRange.Mid();
  double m_BottomCurvePcent = kCurvePcentRange.Mid();
  double m_OutlineWidth = kOutlineWidthRange.Mid();
};

// The drawing callbacks. The Outliner hands each edge to the Liner; the
// Filler draws nothing, so closed shapes are never filled.
void CAsCrescentsAndDisksIntOutliner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                     const CMatrix* matrix, const CAsIntGen* gen);
void CAsCrescentsAndDisksIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                   const CMatrix* matrix, const CAsIntGen* gen);
void CAsCrescentsAndDisksIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                  const CMatrix* matrix, const CAsIntGen* gen);
void CAsCrescentsAndDisksIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                    const CMatrix* matrix, const CAsIntGen* gen);
void CAsCrescentsAndDisksIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette,
                                     const CMatrix* matrix, const CAsIntGen* gen);

// One side of a lens: the arc from p to q that bulges to the right of p -> q
// by pcent percent of half their distance, as the lens radius rule gives it.
// A bulge of 0 is the straight line from p to q. No arc is drawn where the
// rule gives no circle through both points (a bulge above about 41.4 %, or
// one below 0).
void DrawLensSide(CGrafDest* dest, const CVec& p, const CVec& q, double pcent, const CColor& colour, double width,
                  const CMatrix& matrix);
