// "Circled": everything is drawn with circles of one radius. Closed outlines
// and lines become chains of circles about one diameter apart, points single
// circles, and ellipses sets of concentric circles. Each circle is outlined,
// filled or both, in two colours picked at random from the six colour parts.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsCircInt : public IntGenBase<CAsCircInt, 2> {
 public:
  static constexpr ParamRange<double> kLineWidthRange{0.0001, 0.01};
  static constexpr ParamRange<double> kRadiusRange{0.005, 0.05};
  static constexpr ParamRange<unsigned> kCircsPerCircRange{1, 12};
  // What a preset may give; other values take the default. The radius divides
  // the length of every line and outline into the number of circles drawn
  // along it; the count is the number of circles of every ellipse.
  static constexpr PresetGuard<double> kRadiusGuard = PresetGuardOrDefault(0.0005, 10.0, 0.0275);
  static constexpr PresetGuard<unsigned> kCircsPerCircGuard = PresetGuardOrDefault(0u, 1000u, 6u);
  // However long a line or outline, no more circles than this along it.
  static constexpr unsigned kMaxCirclesPerChain = 100000;

  // The circles' colours come from parts 1 to 6.
  static constexpr int kFirstCol = 1;
  static constexpr int kLastCol = 6;

  static constexpr const char* kKeywords = "circle , circles , circular , disk , disks ";
  static const DrawCallbacks kCallbacks;

  CAsCircInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  ZX_CLAMPED_PARAM(Radius, m_Radius, kRadiusRange)
  ZX_CLAMPED_PARAM(CircsPerCirc, m_iCircsPerCirc, kCircsPerCircRange)
  // Refuses "None" with a message and keeps the old value; any other value
  // is stored unchecked.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsCircInt"); }
  OutFill GetOutFill() const { return m_OutFill; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LineWidth", self.m_LineWidth);
    f("m_Radius", self.m_Radius, kRadiusGuard);
    f("m_iCircsPerCirc", self.m_iCircsPerCirc, kCircsPerCircGuard);
    f("m_OutFill", self.m_OutFill);
  }

 private:
  OutFill m_OutFill = OF_OUTLINED;
};

// The drawing callbacks.
DrawPrimCallback CAsCircIntOutliner, CAsCircIntLiner, CAsCircIntPointer, CAsCircIntEllipser;

// One circle (an ellipse of radii rx, ry): two colour parts drawn from 1..6,
// their colours, and in the random mode the mode itself; 8 or 9 draws, made
// whatever is then drawn.
void DrawCircInterpCirc(CGrafDest* dest, const CVec& centre, double rx, double ry, CTolvanePalette& palette,
                        const CMatrix& matrix, const CAsCircInt& gen);
