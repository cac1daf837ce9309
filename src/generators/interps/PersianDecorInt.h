// "Persian Decor": ornamental borders. Every line becomes a filled band with
// rectangular teeth on both sides, strewn with small disks along its centre;
// every closed shape gets a crown of teeth standing outward from its outline
// and disks along the outline; an ellipse is drawn as a 24-point shape and a
// point as one disk. A variability setting jitters every corner and varies
// disk sizes and line widths.
#pragma once

#include <memory>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CShape;

class CPersianDecorInt : public IntGenBase<CPersianDecorInt, 42> {
 public:
  // What a preset may give: what the dialog and Randomize give. The two
  // frequencies set the tooth and disk counts per unit of length; the
  // widths, percentages and band height size every polygon and disk; the
  // variability is a jitter in percent.
  static constexpr PresetGuard<double> kProtubeFreqGuard = PresetGuard<double>{0.0, 100.0}.WithDrawSlack();
  static constexpr PresetGuard<double> kWidthGuard{0.0, 0.01};
  static constexpr PresetGuard<double> kProtubeWidthPcentGuard{0.0, 100.0};
  static constexpr PresetGuard<double> kProtubeLengthPcentGuard = PresetGuard<double>{0.0, 100.0}.WithDrawSlack();
  static constexpr PresetGuard<double> kDiskSizePcentGuard{0.0, 100.0};
  static constexpr PresetGuard<double> kDiskFreqGuard = PresetGuard<double>{0.0, 30.0}.WithDrawSlack();
  static constexpr PresetGuard<double> kVariabilityGuard{0.0, 2.0};
  static constexpr PresetGuard<double> kMainLineWidthGuard = PresetGuard<double>{0.0, 0.15}.WithDrawSlack();

  // Colour parts.
  enum : unsigned {
    kOutlineColor = 1, kMainLineColor, kDiskInnerColor, kDiskOuterColor, kShapeInnerColor, kShapeOuterColor
  };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CPersianDecorInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (ProtubeFreq, m_ProtubeFreq, Clamped(1.0, 100.0).Guard(kProtubeFreqGuard)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.001, 0.01).Guard(kWidthGuard)),
      (DiskOutlineWidth, m_DiskOutlineWidth, Clamped(0.001, 0.01).Guard(kWidthGuard)),
      (ProtubeWidthPcent, m_ProtubeWidthPcent, Clamped(1.0, 100.0).Guard(kProtubeWidthPcentGuard)),
      (ProtubeLengthPcent, m_ProtubeLengthPcent, Clamped(10.0, 100.0).Guard(kProtubeLengthPcentGuard)),
      (DiskFreq, m_DiskFreq, Clamped(1.0, 30.0).Guard(kDiskFreqGuard)),
      (DiskSizePcent, m_DiskSizePcent, Clamped(0.0, 100.0).Guard(kDiskSizePcentGuard)),
      (Variability, m_Variability, Clamped(0.0, 2.0).Guard(kVariabilityGuard)),
      (MainLineWidth, m_MainLineWidth, Clamped(0.001, 0.15).Guard(kMainLineWidthGuard)))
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
