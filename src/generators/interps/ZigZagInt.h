// "Zig Zag": every line of a form becomes a filled zigzag band with pointed
// ends, optionally outlined and with its centre line traced on top. Long
// lines are cut into equal pieces, each with a zigzag of its own; closed
// outlines are drawn edge by edge the same way, ellipses as a fan of zigzag
// spokes from the centre and points as one small zigzag. The zigzag is built
// once in unit coordinates and only mapped onto each line.
#pragma once

#include <cstdio>

#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "render/GPline.h"
#include "render/Shape.h"

class CAsZigZagInt : public IntGenBase<CAsZigZagInt, 11> {
 public:
  static constexpr ParamRange<unsigned> kNumZigsRange{3, 10};
  static constexpr ParamRange<double> kMaxLengthRange{0.05, 0.5};
  // What a preset may give: what the dialog and Randomize give, no more.
  // The stroke count sizes the templates; peak and width their height; the
  // two line widths are pens. Strokes, peaks and widths multiply one another
  // (a thousand strokes ten lines high held a picture for minutes). The
  // maximum length sets the pieces of every line: one outside the dialog's
  // range, or not a number, takes the default.
  static constexpr PresetGuard<unsigned> kNumZigsGuard{0, kNumZigsRange.max};
  static constexpr PresetGuard<double> kShapeGuard = PresetGuard<double>{0.0, 0.5}.WithDrawSlack();
  static constexpr PresetGuard<double> kLineWidthGuard{0.0, 0.01};
  static constexpr PresetGuard<double> kMaxLengthGuard =
      PresetGuardOrDefault(kMaxLengthRange.min, kMaxLengthRange.max, kMaxLengthRange.Mid()).WithDrawSlack();
  // However short the maximum length, a line is cut into no more pieces.
  static constexpr int kMaxPiecesPerLine = 1000;

  // Colour parts.
  enum : unsigned { kOutlineCol = 1, kBodyCol, kCenterLineCol };

  static constexpr const char* kKeywords = "zigzag,zig-zag,zig,zag,thorn,thorny,geometric,geometrical,";
  static const DrawCallbacks kCallbacks;

  CAsZigZagInt();

  void Randomize() override;
  // Reads the members, then rebuilds the templates from them.
  void LoadFromPreset(std::FILE* file) override;

  // In preset order.
  ZX_PARAMS(
      // These four rebuild the templates.
      (IntNumZigs, m_IntNumZigs, Clamped(kNumZigsRange).Guard(kNumZigsGuard), BuildTemplates),
      (IntMaxLength, m_IntMaxLength, Clamped(kMaxLengthRange).Guard(kMaxLengthGuard), BuildTemplates),
      (Peak, m_Peak, Clamped(0.015, 0.5).Guard(kShapeGuard), BuildTemplates),
      (Width, m_Width, Clamped(0.005, 0.5).Guard(kShapeGuard), BuildTemplates),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).Guard(kLineWidthGuard)),
      (CenterLineWidth, m_CenterLineWidth, Clamped(0.0, 0.01).Guard(kLineWidthGuard)))

  // The zigzag in unit coordinates, from (-0.5, 0) to (0.5, 0): its centre
  // line of N + 1 points and the band around it of 2N points.
  void BuildTemplates();
  const CShape& GetBodyTemplate() const { return m_BodyTemplate; }
  const CGPline& GetCenterLineTemplate() const { return m_CenterLineTemplate; }

 private:
  CShape m_BodyTemplate;
  CGPline m_CenterLineTemplate;
};

// The drawing callbacks. No Filler: closed shapes get only their edges.
DrawPrimCallback CAsZigZagIntOutliner, ZigZagIntLiner, CAsZigZagIntPointer, CAsZigZagIntCircler;
