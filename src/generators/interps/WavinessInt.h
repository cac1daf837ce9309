// "Waviness": every line becomes a sine wave running along it; every closed
// shape, ellipse and point becomes an outline waved radially by a cosine,
// filled with a two-colour gradient (disk or rectangular shading) and
// optionally outlined.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CWavinessInt : public IntGenBase<CWavinessInt, 37> {
 public:
  // What a preset may give: what the dialog and Randomize give. Frequencies
  // and amplitudes set how much of the picture every wave sweeps; a pen
  // costs its width at every vertex.
  static constexpr PresetGuard<double> kLineFreqGuard = PresetGuardOrDefault(0.0, 4.0, 2.05);
  static constexpr PresetGuard<double> kAmpGuard = PresetGuardOrDefault(0.0, 1.0, 0.505).WithDrawSlack();
  static constexpr PresetGuard<double> kOutlineWidthGuard = PresetGuardOrDefault(0.0, 0.01, 0.005).WithDrawSlack();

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

  // In preset order.
  ZX_PARAMS(
      (LineFreq, m_LineFreq, Clamped(0.1, 4.0).Guard(kLineFreqGuard)),
      (ShapeFreq, m_iShapeFreq, Clamped<unsigned>(1, 12)),
      (LineAmp, m_LineAmp, Clamped(0.01, 1.0).Guard(kAmpGuard)),
      (ShapeAmp, m_ShapeAmp, Clamped(0.01, 1.0).Guard(kAmpGuard)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).Guard(kOutlineWidthGuard)),
      // Stored unchecked; anything but random or disk shading paints linearly.
      (GradShad, m_eGradShad, Plain(GS_RECTANGULAR)))
};

// The Filler waves a closed outline; the Pointer and the Ellipser turn their
// primitive into an outline and hand it to the Filler.
DrawPrimCallback CWavinessIntFiller, CWavinessIntLiner, CWavinessIntPointer, CWavinessIntEllipser;
