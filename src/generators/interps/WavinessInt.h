// "Waviness": every line becomes a sine wave running along it; every closed
// shape, ellipse and point becomes an outline waved radially by a cosine,
// filled with a two-colour gradient (disk or rectangular shading) and
// optionally outlined.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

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
  static constexpr unsigned kLineCol = 1;
  static constexpr unsigned kShapeOutlineCol = 2;
  static constexpr unsigned kShapeFillCol1 = 3;
  static constexpr unsigned kShapeFillCol2 = 4;

  // Points per unit of line length, and the least per line.
  static constexpr double kLinePointsPerUnit = 200;
  static constexpr unsigned kMinLinePoints = 3;
  // The least number of samples round a waved outline.
  static constexpr unsigned kMinShapeSamples = 100;

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CWavinessInt();

  void Randomize() override;

  void SetLineFreq(double v) { SetClamped(m_LineFreq, v, kLineFreqRange); }
  void SetShapeFreq(unsigned v) { SetClamped(m_iShapeFreq, v, kShapeFreqRange); }
  void SetLineAmp(double v) { SetClamped(m_LineAmp, v, kLineAmpRange); }
  void SetShapeAmp(double v) { SetClamped(m_ShapeAmp, v, kShapeAmpRange); }
  void SetOutlineWidth(double v) { SetClamped(m_OutlineWidth, v, kOutlineWidthRange); }
  // Stored unchecked; anything but random or disk shading paints linearly.
  void SetGradShad(GradShad e) { m_eGradShad = e; }
  double GetLineFreq() const { return m_LineFreq; }
  unsigned GetShapeFreq() const { return m_iShapeFreq; }
  double GetLineAmp() const { return m_LineAmp; }
  double GetShapeAmp() const { return m_ShapeAmp; }
  double GetOutlineWidth() const { return m_OutlineWidth; }
  GradShad GetGradShad() const { return m_eGradShad; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LineFreq", self.m_LineFreq, kLineFreqGuard);
    f("m_iShapeFreq", self.m_iShapeFreq);
    f("m_LineAmp", self.m_LineAmp, kAmpGuard);
    f("m_ShapeAmp", self.m_ShapeAmp, kAmpGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kOutlineWidthGuard);
    f("m_eGradShad", self.m_eGradShad);
  }

 private:
  double m_LineFreq = kLineFreqRange.Mid();
  unsigned m_iShapeFreq = kShapeFreqRange.Mid();
  double m_LineAmp = kLineAmpRange.Mid();
  double m_ShapeAmp = kShapeAmpRange.Mid();
  double m_OutlineWidth = kOutlineWidthRange.Mid();
  GradShad m_eGradShad = GS_RECTANGULAR;
};

// The Filler waves a closed outline; the Pointer and the Ellipser turn their
// primitive into an outline and hand it to the Filler.
void CWavinessIntFiller(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                        const CAsIntGen* gen);
void CWavinessIntLiner(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                       const CAsIntGen* gen);
void CWavinessIntPointer(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                         const CAsIntGen* gen);
void CWavinessIntEllipser(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                          const CAsIntGen* gen);
