// "Waviness": every line becomes a sine wave running along it; every closed
// shape, ellipse and point becomes an outline waved radially by a cosine,
// filled with a two-colour gradient (disk or rectangular shading) and
// optionally outlined.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CWavinessInt : public IntGenBase<CWavinessInt, 37> {
 public:
  static constexpr ParamRange<double> kLineFreqRange{0.1, 4.0};
  static constexpr ParamRange<unsigned> kShapeFreqRange{1, 12};
  static constexpr ParamRange<double> kLineAmpRange{0.01, 1.0};
  static constexpr ParamRange<double> kShapeAmpRange{0.01, 1.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.0, 0.01};
  // What a preset may give: amplitudes and frequencies far past the dialog's
  // keep the wave on the picture and a number; a pen costs its width at every
  // vertex, so a width past ten times the largest takes the default.
  static constexpr PresetGuard<double> kLineFreqGuard = PresetGuardOrDefault(0.0, 1000.0, 2.05);
  static constexpr PresetGuard<double> kAmpGuard = PresetGuardOrDefault(0.0, 10.0, 0.505);
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.1, 0.005);

  // Colour parts.
  enum : unsigned { kLineCol = 1, kShapeOutlineCol, kShapeFillCol1, kShapeFillCol2 };

  // Points per unit of line length, and the least per line.
  static constexpr double kLinePointsPerUnit = 200;
  static constexpr unsigned kMinLinePoints = 3;
  // The least number of samples round a waved outline.
  static constexpr unsigned kMinShapeSamples = 100;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CWavinessInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(LineFreq, m_LineFreq, kLineFreqRange)
  ZX_CLAMPED_PARAM(ShapeFreq, m_iShapeFreq, kShapeFreqRange)
  ZX_CLAMPED_PARAM(LineAmp, m_LineAmp, kLineAmpRange)
  ZX_CLAMPED_PARAM(ShapeAmp, m_ShapeAmp, kShapeAmpRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  // Stored unchecked; anything but random or disk shading paints linearly.
  ZX_PLAIN_PARAM(GradShad, GradShad, m_eGradShad, GS_RECTANGULAR)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LineFreq", self.m_LineFreq, kLineFreqGuard);
    f("m_iShapeFreq", self.m_iShapeFreq);
    f("m_LineAmp", self.m_LineAmp, kAmpGuard);
    f("m_ShapeAmp", self.m_ShapeAmp, kAmpGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_eGradShad", self.m_eGradShad);
  }
};

// The Filler waves a closed outline; the Pointer and the Ellipser turn their
// primitive into an outline and hand it to the Filler.
DrawPrimCallback CWavinessIntFiller, CWavinessIntLiner, CWavinessIntPointer, CWavinessIntEllipser;
