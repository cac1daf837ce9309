// "String Art": every line becomes two fans of straight threads running from
// evenly spaced points of the line to an apex on either side of its
// midpoint, shaded along the line from a first to a second colour. Closed
// shapes get such fans on every edge (outlined) and on spokes from their
// centre of gravity to the outline (filled); ellipses and points get fans on
// spokes from their centre.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CColor;

class CAsStringArtInt : public IntGenBase<CAsStringArtInt, 16> {
 public:
  static constexpr ParamRange<unsigned> kOffsetRange{1, 50};
  // What a preset may give: what the dialog and Randomize give. The thread
  // count drives every fan and the spoke count of shapes and ellipses; the
  // offsets place the apexes, far outside the picture for absurd values; the
  // width is the pen of every thread. Threads cross threads, so their work
  // grows with the square of the count and of the width.
  static constexpr PresetGuard<unsigned> kOffsetGuard{0, kOffsetRange.max};

  // Colour parts.
  enum : unsigned { kLines1Col = 1, kLines2Col, kFills1Col, kFills2Col, kCurves1Col, kCurves2Col };

  // The radius of the circle a point is drawn as.
  static constexpr double kPointRadius = 0.025;

  static constexpr const char* kKeywords = "string art, string, strings, geometric, geometrical, abstract, ";
  static const DrawCallbacks kCallbacks;

  CAsStringArtInt();

  void Randomize() override;

  ZX_PARAMS(
      (UpperOffset, m_iUpperOffset, Clamped(kOffsetRange).Guard(kOffsetGuard)),
      (LowerOffset, m_iLowerOffset, Clamped(kOffsetRange).Guard(kOffsetGuard)),
      (IntNumLines, m_IntNumLines, Clamped<unsigned>(2, 20).Guard(0u, 20u)),
      (LineWidthPcent, m_LineWidthPcent, Clamped(0.1, 2.0).Guard(0.0, 2.0)),
      (m_eOutFill, Plain(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)))
  // Refuses "None" with a message and keeps the old value; any other value
  // is stored unchecked.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_eOutFill, e, "CAsStringArtInt"); }
  OutFill GetOutFill() const { return m_eOutFill; }

  // The number of spokes of a filled shape or an ellipse: half the thread
  // count above 3, else 2.
  unsigned SpokeCount() const { return m_IntNumLines > 3 ? m_IntNumLines / 2 : 2; }
};

// One fan of n threads from the points of a -> b at t = i / (n - 1) to the
// apex h off the midpoint, on the left of a -> b for positive h, shaded from
// ca to cb. Nothing for n = 0; one thread from a for n = 1.
void CAsStringArtIntFan(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& ca, const CColor& cb, double h,
                        unsigned n, double width, const CMatrix& matrix);

// The drawing callbacks.
DrawPrimCallback CAsStringArtIntOutliner, CAsStringArtIntFiller, CAsStringArtIntLiner, CAsStringArtIntPointer,
                 CAsStringArtIntEllipser;
