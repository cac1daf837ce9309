// "Ess Disked": one motif, the Ess disk, which joins two points by an S made
// of two half circles with a gradient-filled disk in its middle, like two
// hooks holding a bead. Lines and closed outlines are cut into segments of
// about one motif length, each drawn as an Ess disk; points get one motif at
// a random angle; ellipses get four motifs crossing at their centre.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CAsEssDiskInt : public IntGenBase<CAsEssDiskInt, 7> {
 public:
  // What a preset may give for the motif length, which divides a line's
  // length into the number of motifs along it and sizes each: what the
  // dialog and Randomize give (0 or less would mean endless motifs, and
  // shorter ones only make drawing slow).
  static constexpr PresetGuard<double> kEssLengthGuard = PresetGuard<double>{0.02, 0.2}.WithDrawSlack();
  // Lines far outside the picture still get a bounded row.
  static constexpr unsigned kMaxMotifsPerLine = 20000;

  // Colour parts.
  enum : unsigned { kOutlineCol = 1, kDiskCol1, kDiskCol2 };

  static constexpr const char* kKeywords = "hooks, hook, curves, disk, disks , circles ";
  static const DrawCallbacks kCallbacks;

  CAsEssDiskInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      // Kept, randomised, copied and saved; the drawing does not use it.
      (EssUint, m_iEssUint, Clamped<unsigned>(1, 10)),
      (EssLength, m_EssLength, Clamped(0.02, 0.2).Guard(kEssLengthGuard)),
      (OutlineWidth, m_OutlineWidth, Clamped(0.001, 0.025)),
      (m_VBrush, Plain(1).AsEnum()))

  // 1 fills the disks with a linear gradient across the motif, any other
  // value (stored as 0) with a radial one.
  void SetVBrush(int v) { m_VBrush = v == 1 ? 1 : 0; }
  int GetVBrush() const { return m_VBrush; }
};

// One Ess disk from a to b: the S of two half circles of radius |b - a| / 6
// around a disk of the same radius at the midpoint, the disk filled when
// fill is set. Nothing for a segment of no length.
void CAsEssDiskIntDrawEssDisk(CGrafDest* dest, const CVec& a, const CVec& b, bool fill, const CAsEssDiskInt& gen,
                              CTolvanePalette& palette, const CMatrix& matrix);

// The drawing callbacks. The Filler only checks its generator: closed shapes
// are drawn by the Outliner alone.
DrawPrimCallback CAsEssDiskIntOutliner, CAsEssDiskIntFiller, CAsEssDiskIntLiner, CAsEssDiskIntPointer,
                 CAsEssDiskIntCircler;
