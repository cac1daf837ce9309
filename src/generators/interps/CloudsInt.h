// "Seeds": every line becomes a seed, a lens-shaped outline with slightly
// rippled edges lying along the line, painted with a linear gradient and
// optionally outlined, with an optional smaller seed inside it. Closed shapes,
// ellipses and points become rings of such seeds around their outlines.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CCloudsInt : public IntGenBase<CCloudsInt, 25> {
 public:
  // What a preset may give for the members that scale the drawing's work: the
  // number of seeds grows as 1 / base length, an outline costs its width at
  // every vertex, and a seed's size (its height, its ripple, the inner seed's
  // share) the area it fills. Each stops at what the dialog and Randomize
  // give (the height and ripple either way): a value outside, or not a
  // number, takes the default.
  static constexpr double kMinPresetBaseLen = 0.05;
  static constexpr double kMaxPresetBaseLen = 0.25;
  static constexpr double kMaxPresetOutlineWidth = 0.02;
  static constexpr double kMaxPresetHeight = 0.2;
  static constexpr double kMaxPresetBubbliness = 1.0;
  static constexpr double kMaxPreset2ndrySize = 1.0;

  // Colour parts.
  enum : unsigned { kMainFillCol1 = 1, kMainFillCol2, kMainOutlineCol, kSecFillCol1, kSecFillCol2, kSecOutlineCol };

  // Points of one arch of a seed's outline.
  static constexpr unsigned kArchPoints = 40;

  static constexpr const char* kKeywords = "gradient , leaves , leaf , leafy, seed, seeds , organic , plant ";
  static const DrawCallbacks kCallbacks;

  CCloudsInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (IntHeight, m_IntHeight, Clamped(0.01, 0.2).GuardOrDefault(-kMaxPresetHeight, kMaxPresetHeight).WithDrawSlack()),
      (Bubbliness, m_Bubbliness, Clamped(0.0, 1.0).GuardOrDefault(-kMaxPresetBubbliness, kMaxPresetBubbliness).WithDrawSlack()),
      (IntBaseLen, m_IntBaseLen, Clamped(0.05, 0.25).GuardOrDefault(kMinPresetBaseLen, kMaxPresetBaseLen).WithDrawSlack()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.02).GuardOrDefault(0.0, kMaxPresetOutlineWidth)),
      (2ndrySize, m_2ndrySize, Clamped(0.0, 1.0).GuardOrDefault(0.0, kMaxPreset2ndrySize)),
      // Stored unchecked; a value beyond "Vertical" draws the inner seed always.
      (InnerShapePresence, m_eInnerShapePresence, Plain(ISP_ALWAYS)))
};

// The drawing callbacks. The Pointer and the Ellipser hand a ring outline to
// the Outliner, which sets seeds end to end along it.
DrawPrimCallback CCloudsIntOutliner, CCloudsIntLiner, CCloudsIntPointer, CCloudsIntEllipser;

// One seed on the segment p-q: half-height h (a fraction of the length),
// ripple r, outline width w (0: none), gradient colours a and b, outline
// colour o. 16 draws for its two arches.
void CCloudsIntDrawSeedShape(CGrafDest* dest, const CVec& p, const CVec& q, double h, double r, double w,
                             const CColor& a, const CColor& b, const CColor& o, const CMatrix& matrix);
// The main seed and, as the generator says, the inner seed on p-q.
void CCloudsIntDrawSeeds(CGrafDest* dest, const CVec& p, const CVec& q, const CTolvanePalette& palette,
                         const CMatrix& matrix, const CCloudsInt& gen);
