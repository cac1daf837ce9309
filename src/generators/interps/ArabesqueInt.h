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
#include "model/Shape.h"
#include "render/GPline.h"

class CGLine;

class CAsArabesqueInt : public IntGenBase<CAsArabesqueInt, 10> {
 public:
  static constexpr ParamRange<double> kLargeCurveDepthRange{0.1, 0.5};
  static constexpr ParamRange<double> kSmallCurveDepthRange{0.05, 0.2};
  static constexpr ParamRange<double> kSmallCurveRadiusRange{0.05, 0.2};
  static constexpr ParamRange<double> kCurveWidthRange{0.05, 0.4};
  static constexpr ParamRange<double> kLineWidthRange{0.001, 0.01};
  static constexpr ParamRange<double> kArabMaxLenRange{0.05, 0.5};
  // What a preset may give. The maximum length sets how many pieces a line
  // is cut into, down to half the shortest the dialog gives; the template
  // sizes beyond a picture's side draw nothing more; a pen costs its width
  // along every spine, up to twice the widest the dialog gives.
  static constexpr PresetGuard<double> kArabMaxLenGuard{0.025, 10};
  static constexpr PresetGuard<double> kTemplateGuard{0, 10};
  static constexpr PresetGuard<double> kLineWidthGuard{0, 2 * kLineWidthRange.max};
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

  // These five rebuild the templates.
  ZX_CLAMPED_PARAM_THEN(LargeCurveDepth, m_LargeCurveDepth, kLargeCurveDepthRange, RebuildTemplates)
  ZX_CLAMPED_PARAM_THEN(SmallCurveDepth, m_SmallCurveDepth, kSmallCurveDepthRange, RebuildTemplates)
  ZX_CLAMPED_PARAM_THEN(SmallCurveRadius, m_SmallCurveRadius, kSmallCurveRadiusRange, RebuildTemplates)
  ZX_CLAMPED_PARAM_THEN(CurveWidth, m_CurveWidth, kCurveWidthRange, RebuildTemplates)
  ZX_CLAMPED_PARAM_THEN(ArabMaxLen, m_ArabMaxLen, kArabMaxLenRange, RebuildTemplates)
  ZX_CLAMPED_PARAM(LineWidth, m_LineWidth, kLineWidthRange)
  // Stored unchecked; a value outside the table draws nothing, with a
  // message.
  ZX_PLAIN_PARAM(Type, ArabType, m_eType, AT_CRESCENT)
  ZX_PLAIN_PARAM(Curve, ArabCurve, m_eCurve, AC_INTERNAL)
  ZX_PLAIN_PARAM(Decor, Decor, m_eDecor, DC_RIBBED)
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

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LargeCurveDepth", self.m_LargeCurveDepth, kTemplateGuard);
    f("m_SmallCurveDepth", self.m_SmallCurveDepth, kTemplateGuard);
    f("m_SmallCurveRadius", self.m_SmallCurveRadius);
    f("m_CurveWidth", self.m_CurveWidth, kTemplateGuard);
    f("m_LineWidth", self.m_LineWidth, kLineWidthGuard);
    f("m_ArabMaxLen", self.m_ArabMaxLen, kArabMaxLenGuard);
    f("m_eType", self.m_eType);
    f("m_eCurve", self.m_eCurve);
    f("m_eOutFill", self.m_eOutFill);
    f("m_eDecor", self.m_eDecor);
  }

 private:
  void DrawDecoration(CGrafDest* dest, const CGPline& spine, const CTolvanePalette& palette,
                      const CMatrix& device) const;

  CShape m_CrescentOutline;
  CShape m_EssOutline;
  CGPline m_CrescentSpine;
  CGPline m_EssSpine;
  OutFill m_eOutFill = OF_OUTLINED_AND_FILLED;
};

// The half-width of a band at spine parameter t: w x t up to the middle,
// w x (1 - t) above; t outside [0, 1) is logged and gives 0.
double GetMPDinoWidth(double t, double w);

DrawPrimCallback CAsArabesqueIntOutliner, CAsArabesqueIntLiner, CAsArabesqueIntPointer, CAsArabesqueIntCircler;
