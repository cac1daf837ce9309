// "Tipsy Geometry": the form drawn with blotches, small slightly irregular
// polygons in random colours of the palette, optionally outlined and
// optionally with spokes from their centre to their corners. Lines are
// strung with blotches, closed shapes filled with a jittered grid of them
// and/or strung along their edges, ellipses get one, five or a ring of them
// by their size, and points one each.
#pragma once

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsKlayBlotchInt : public IntGenBase<CAsKlayBlotchInt, 12> {
 public:
  // The least and the most sides share one range and one guard.
  static constexpr ParamRange<unsigned> kSidesRange{3, 12};
  static constexpr PresetGuard<unsigned> kSidesGuard = PresetGuardOrDefault(0u, kSidesRange.max, 7u);
  // Blotches smaller than this (only a preset can ask for them) are not
  // drawn: a size of 0 would string endless blotches along every line.
  static constexpr double kMinDrawnBlotchSize = 0.001;

  static constexpr const char* kKeywords = "abstract ";
  static const DrawCallbacks kCallbacks;

  CAsKlayBlotchInt();

  void Randomize() override;

  // What a preset may give for the values that drive the drawing's loops
  // and sizes: what the dialog and Randomize give (the thickness either
  // way); anything else takes the default (the regularity is clamped).
  ZX_PARAMS(
      (IntMinSides, m_IntMinSides, Clamped(kSidesRange).Guard(kSidesGuard)),
      (IntMaxSides, m_IntMaxSides, Clamped(kSidesRange).Guard(kSidesGuard)),
      (NumBlotchesPerShape, m_iNumBlotchesPerShape, Clamped<unsigned>(1, 250).GuardOrDefault(0u, 250u, 125u)),
      (Regularity, m_Regularity, Clamped(0.0, 1.0).Init(1.0).Guard()),
      (LineThickness, m_LineThickness, Clamped(0.001, 0.02).GuardOrDefault(-0.02, 0.02, 0.0105)),
      (BlotchSize, m_BlotchSize, Clamped(0.01, 0.1).GuardOrDefault(0.0, 0.1, 0.055).WithDrawSlack()),
      (IntDegsFixedAngle, m_IntDegsFixedAngle, Clamped(-180, 180).Init(0)),
      (m_OutFill, Plain(OF_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)),
      (AngOrient, m_AngOrient, Plain(AO_FOLLOWS_FORM).GuardOrDefault(AO_RANDOM, AO_FIXED)),
      (Outlined, m_bOutlined, Plain(false)),
      (Radial, m_bRadial, Plain(true)))
  // Refuses "None" with a message and keeps the old value.
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_OutFill, e, "CAsKlayBlotchInt"); }
  OutFill GetOutFill() const { return m_OutFill; }
};

DrawPrimCallback CAsKlayBlotchIntOutliner, CAsKlayBlotchIntFiller, CAsKlayBlotchIntLiner, CAsKlayBlotchIntPointer,
                 CAsKlayBlotchIntCircler;
