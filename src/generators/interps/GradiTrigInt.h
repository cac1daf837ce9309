// "Gradient Triangles": one motif, a pair of gradient-shaded triangles that
// together form a diamond: a long axis of m_Length and a cross axis of
// m_Width, split along the cross axis into a left and a right triangle, each
// filled with its own two-colour gradient and optionally outlined. Lines
// carry a row of such diamonds along their direction, closed outlines and
// ellipses a ring of them standing across the outline, points one upright
// diamond. Closed shapes are not filled.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/Vec.h"
#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CColor;

class CGradiTrigInt : public IntGenBase<CGradiTrigInt, 33> {
 public:
  // A triangle costs the area it fills, an outline its width at every
  // vertex: a preset size or width past what the dialog and Randomize give,
  // or not a number, takes the default.
  static constexpr double kMaxPresetSize = 0.15;
  static constexpr double kMaxPresetOutlineWidth = 0.01;

  // The colour parts of one pair: the two colours of each triangle and the
  // outline.
  struct PairColours {
    unsigned a1, a2, b1, b2, outline;
  };
  static constexpr PairColours kLineCols{1, 2, 3, 4, 13};
  static constexpr PairColours kShapeCols{5, 6, 7, 8, 14};
  static constexpr PairColours kPointCols{9, 10, 11, 12, 15};

  // The points of the outline an ellipse is turned into.
  static constexpr unsigned kEllipsePoints = 36;

  static constexpr const char* kKeywords = " sharp, triangle, geometric, shaded,  ";
  static const DrawCallbacks kCallbacks;

  CGradiTrigInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (Length, m_Length, Clamped(0.01, 0.15).GuardOrDefault(0.0, kMaxPresetSize).WithDrawSlack()),
      (Width, m_Width, Clamped(0.01, 0.15).GuardOrDefault(0.0, kMaxPresetSize).WithDrawSlack()),
      (OutlineWidth, m_OutlineWidth, Clamped(0.0, 0.01).GuardOrDefault(0.0, kMaxPresetOutlineWidth)),
      (CenterYOffset, m_CenterYOffset, Clamped(-1.5, 1.5)),
      (SizeWobble, m_SizeWobble, Clamped(0.0, 1.0)),
      // Stored unchecked; any value but random or disk shading shades linearly.
      (GradShad, m_eGradShad, Plain(GS_RANDOM)))
};

// The four corners of a diamond centred at centre, its long axis turned to
// angle: the left tip, the top, the right tip and the bottom. With a wobble
// each corner moves first (three draws each, twelve in all); the top and the
// bottom are then shifted across the long axis by the centre offset.
void MakeGradientTriangleCorners(CVec (&corners)[4], const CVec& centre, double angle, const CGradiTrigInt& gen);

// One pair of triangles at centre, turned to angle, in the colours given
// (already fetched): the corners' draws, then a coin for random shading.
void DrawGradientTrianglePair(CGrafDest* dest, const CVec& centre, double angle, const CGradiTrigInt& gen,
                              const CColor& a1, const CColor& a2, const CColor& b1, const CColor& b2,
                              const CColor& outline, const CMatrix& matrix);

// The drawing callbacks. The Ellipser turns the ellipse into a closed outline
// for the Outliner.
DrawPrimCallback CGradiTrigIntOutliner, CGradiTrigIntLiner, CGradiTrigIntPointer, CGradiTrigIntEllipser;
