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
  // What a preset may give: what the dialog and Randomize give; other values
  // take the default. The radius divides the length of every line and
  // outline into the number of circles drawn along it; the count is the
  // number of circles of every ellipse; the line width is the pen of every
  // outline; a filling that no choice gives ("None" among them) would stop
  // the picture at its first circle.
  static constexpr PresetGuard<double> kRadiusGuard = PresetGuardOrDefault(0.005, 0.05, 0.0275);
  static constexpr PresetGuard<unsigned> kCircsPerCircGuard = PresetGuardOrDefault(0u, 12u, 6u);
  // However long a line or outline, no more circles than this along it.
  static constexpr unsigned kMaxCirclesPerChain = 100000;

  // The circles' colours come from parts 1 to 6.
  static constexpr int kFirstCol = 1;
  static constexpr int kLastCol = 6;

  static constexpr const char* kKeywords = "circle , circles , circular , disk , disks ";
  static const DrawCallbacks kCallbacks;

  CAsCircInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (LineWidth, m_LineWidth, Clamped(0.0001, 0.01).GuardOrDefault(0.0, 0.01).WithDrawSlack()),
      (Radius, m_Radius, Clamped(0.005, 0.05).Guard(kRadiusGuard)),
      (CircsPerCirc, m_iCircsPerCirc, Clamped<unsigned>(1, 12).Guard(kCircsPerCircGuard)),
      (m_OutFill, Plain<OutFill>(OF_OUTLINED).GuardOrDefault(OF_OUTLINED, OF_RANDOM)))

  // Refuses "None" with a message and keeps the old value; any other value
  // is stored unchecked.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsCircInt"); }
  OutFill GetOutFill() const { return m_OutFill; }
};

// The drawing callbacks.
DrawPrimCallback CAsCircIntOutliner, CAsCircIntLiner, CAsCircIntPointer, CAsCircIntEllipser;

// One circle (an ellipse of radii rx, ry): two colour parts drawn from 1..6,
// their colours, and in the random mode the mode itself; 8 or 9 draws, made
// whatever is then drawn.
void DrawCircInterpCirc(CGrafDest* dest, const CVec& centre, double rx, double ry, CTolvanePalette& palette,
                        const CMatrix& matrix, const CAsCircInt& gen);
