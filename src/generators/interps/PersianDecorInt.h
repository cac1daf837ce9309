// "Persian Decor": ornamental borders. Every line becomes a filled band with
// rectangular teeth on both sides, strewn with small disks along its centre;
// every closed shape gets a crown of teeth standing outward from its outline
// and disks along the outline; an ellipse is drawn as a 24-point shape and a
// point as one disk. A variability setting jitters every corner and varies
// disk sizes and line widths.
#pragma once

#include <memory>

#include "foundation/Vec.h"
#include "model/GenBase.h"

class CShape;

class CPersianDecorInt : public IntGenBase<CPersianDecorInt, 42> {
 public:
  static constexpr ParamRange<double> kProtubeFreqRange{1.0, 100.0};
  static constexpr ParamRange<double> kOutlineWidthRange{0.001, 0.01};
  static constexpr ParamRange<double> kDiskOutlineWidthRange{0.001, 0.01};
  static constexpr ParamRange<double> kProtubeWidthPcentRange{1.0, 100.0};
  static constexpr ParamRange<double> kProtubeLengthPcentRange{10.0, 100.0};
  static constexpr ParamRange<double> kDiskFreqRange{1.0, 30.0};
  static constexpr ParamRange<double> kDiskSizePcentRange{0.0, 100.0};
  static constexpr ParamRange<double> kVariabilityRange{0.0, 2.0};
  static constexpr ParamRange<double> kMainLineWidthRange{0.001, 0.15};
  // What a preset may give. The two frequencies set the tooth and disk
  // counts per unit of length; the widths, percentages and band height size
  // every polygon and disk; the variability is a jitter in percent, which
  // refuses anything outside 0..100 with a message at every corner.
  static constexpr PresetGuard<double> kProtubeFreqGuard{0.0, 200.0};
  static constexpr PresetGuard<double> kWidthGuard{0.0, 0.1};
  static constexpr PresetGuard<double> kProtubeWidthPcentGuard{0.0, 1000.0};
  static constexpr PresetGuard<double> kPcentGuard{0.0, 100.0};
  static constexpr PresetGuard<double> kDiskFreqGuard{0.0, 300.0};
  static constexpr PresetGuard<double> kVariabilityGuard{0.0, 100.0};
  static constexpr PresetGuard<double> kMainLineWidthGuard{0.0, 1.0};

  // Colour parts.
  enum : unsigned {
    kOutlineColor = 1, kMainLineColor, kDiskInnerColor, kDiskOuterColor, kShapeInnerColor, kShapeOuterColor
  };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CPersianDecorInt();

  void Randomize() override;

  ZX_CLAMPED_PARAM(ProtubeFreq, m_ProtubeFreq, kProtubeFreqRange)
  ZX_CLAMPED_PARAM(OutlineWidth, m_OutlineWidth, kOutlineWidthRange)
  ZX_CLAMPED_PARAM(DiskOutlineWidth, m_DiskOutlineWidth, kDiskOutlineWidthRange)
  ZX_CLAMPED_PARAM(ProtubeWidthPcent, m_ProtubeWidthPcent, kProtubeWidthPcentRange)
  ZX_CLAMPED_PARAM(ProtubeLengthPcent, m_ProtubeLengthPcent, kProtubeLengthPcentRange)
  ZX_CLAMPED_PARAM(DiskFreq, m_DiskFreq, kDiskFreqRange)
  ZX_CLAMPED_PARAM(DiskSizePcent, m_DiskSizePcent, kDiskSizePcentRange)
  ZX_CLAMPED_PARAM(Variability, m_Variability, kVariabilityRange)
  ZX_CLAMPED_PARAM(MainLineWidth, m_MainLineWidth, kMainLineWidthRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_ProtubeFreq", self.m_ProtubeFreq, kProtubeFreqGuard);
    f("m_OutlineWidth", self.m_OutlineWidth, kWidthGuard);
    f("m_DiskOutlineWidth", self.m_DiskOutlineWidth, kWidthGuard);
    f("m_ProtubeWidthPcent", self.m_ProtubeWidthPcent, kProtubeWidthPcentGuard);
    f("m_ProtubeLengthPcent", self.m_ProtubeLengthPcent, kPcentGuard);
    f("m_DiskFreq", self.m_DiskFreq, kDiskFreqGuard);
    f("m_DiskSizePcent", self.m_DiskSizePcent, kPcentGuard);
    f("m_Variability", self.m_Variability, kVariabilityGuard);
    f("m_MainLineWidth", self.m_MainLineWidth, kMainLineWidthGuard);
  }
};

// The band of a line in band space, x from about -0.5 to 0.5 along it and y
// from -0.5 to 0.5 across it: n >= 2 teeth of width p percent of their
// spacing on both edges, standing q percent of the half height out from the
// inner edges, every corner jittered by v percent.
std::unique_ptr<CShape> CPersianDecorIntMakeBand(double p, double q, unsigned n, double v);

// One disk about the centre: the disk colours, then its varied radius and
// outline width.
void CPersianDecorIntDisk(CGrafDest* dest, const CVec& centre, const CPersianDecorInt& gen,
                          const CTolvanePalette& palette, const CMatrix& matrix);

// The drawing callbacks.
DrawPrimCallback CPersianDecorIntOutliner, CPersianDecorIntLiner, CPersianDecorIntPointer, CPersianDecorIntEllipser;
