// "Arabesque": every line becomes one or more arabesques, tapering bands
// along a curve that curls in at both ends: a crescent (one large arch
// between the curls) or an Ess (two half arches in opposite directions),
// optionally ribbed or disked along the spine. Long lines are cut into pieces
// no longer than a maximum length, closed outlines into chords; a point gets
// one small arabesque at a random angle, an ellipse four along its diameters.
#pragma once

#include <cstdio>

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"
#include "render/GPline.h"
#include "render/Shape.h"

class CGLine;

class CAsArabesqueInt : public IntGenBase<CAsArabesqueInt, 10> {
 public:
  // What a preset may give for the template sizes: what the dialog and
  // Randomize give (each spine's outline and decoration grow with them).
  static constexpr PresetGuard<double> kLargeDepthGuard{0, 0.5};
  static constexpr PresetGuard<double> kSmallDepthGuard = PresetGuard<double>{0, 0.2}.WithDrawSlack();
  static constexpr PresetGuard<double> kCurveWidthGuard = PresetGuard<double>{0, 0.4}.WithDrawSlack();
  // Points of a spine; an outline has 2 x (kSpinePoints - 3) + 2.
  static constexpr unsigned kSpinePoints = 80;
  // Decorations along a spine: at k / kDecorSteps for k = 1 .. kDecorSteps - 1.
  static constexpr unsigned kDecorSteps = 12;

  // Colour parts.
  enum : unsigned { kOutlineCol = 1, kBodyCol, kInnerRibCol1, kInnerRibCol2 };

  static constexpr const char* kKeywords = "Arabesque , curves , oriental, eastern ";
  static const DrawCallbacks kCallbacks;

  CAsArabesqueInt();

  void Randomize() override;
  // The templates follow the loaded values.
  void LoadFromPreset(std::FILE* file) override;

  // In preset order. These five rebuild the templates. The maximum length
  // sets how many pieces a line is cut into, and a pen costs its width along
  // every spine: a preset may give what the dialog and Randomize give.
  ZX_PARAMS(
      (LargeCurveDepth, m_LargeCurveDepth, Clamped(0.1, 0.5).Guard(kLargeDepthGuard), RebuildTemplates),
      (SmallCurveDepth, m_SmallCurveDepth, Clamped(0.05, 0.2).Guard(kSmallDepthGuard), RebuildTemplates),
      (SmallCurveRadius, m_SmallCurveRadius, Clamped(0.05, 0.2), RebuildTemplates),
      (CurveWidth, m_CurveWidth, Clamped(0.05, 0.4).Guard(kCurveWidthGuard), RebuildTemplates),
      (LineWidth, m_LineWidth, Clamped(0.001, 0.01).Guard(0.0, 0.01)),
      (ArabMaxLen, m_ArabMaxLen, Clamped(0.05, 0.5).Guard().WithDrawSlack(), RebuildTemplates),
      // Stored unchecked; a value outside the table draws nothing, with a
      // message.
      (Type, m_eType, Plain(AT_CRESCENT).GuardOrDefault(AT_CRESCENT, AT_RANDOM)),
      (Curve, m_eCurve, Plain(AC_INTERNAL).GuardOrDefault(AC_INTERNAL, AC_RANDOM)),
      (m_eOutFill, Plain(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)),
      (Decor, m_eDecor, Plain(DC_RIBBED)))

  // Refuses "None" with a message and keeps the old value.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_eOutFill, e, "CAsArabesqueInt"); }
  OutFill GetOutFill() const { return m_eOutFill; }

  // The templates along the x axis from about -0.5 to 0.5.
  const CShape& GetCrescentOutline() const { return m_CrescentOutline; }
  const CShape& GetEssOutline() const { return m_EssOutline; }
  const CGPline& GetCrescentSpine() const { return m_CrescentSpine; }
  const CGPline& GetEssSpine() const { return m_EssSpine; }
  void RebuildTemplates();

  // One arabesque on the line, or several on a line longer than the
  // maximum length.
  void DrawSingleArabesqueShape(CGrafDest* dest, const CGLine& line, const CTolvanePalette& palette,
                                const CMatrix& device) const;

 private:
  void DrawDecoration(CGrafDest* dest, const CGPline& spine, const CTolvanePalette& palette,
                      const CMatrix& device) const;

  CShape m_CrescentOutline;
  CShape m_EssOutline;
  CGPline m_CrescentSpine;
  CGPline m_EssSpine;
};

// The half-width of a band at spine parameter t: w x t up to the middle,
// w x (1 - t) above; t outside [0, 1) is logged and gives 0.
double GetMPDinoWidth(double t, double w);

DrawPrimCallback CAsArabesqueIntOutliner, CAsArabesqueIntLiner, CAsArabesqueIntPointer, CAsArabesqueIntCircler;
