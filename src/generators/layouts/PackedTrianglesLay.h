// "Packed Triangles": triangles thrown at random over the square, a throw
// that overlaps a placed triangle (or its copy one square away, as if the
// square were tiled) rejected; after each batch of throws the triangles are
// made smaller, so that later ones fill the gaps.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CPackedTrianglesLay : public LayGenBase<CPackedTrianglesLay, 48> {
 public:
  // After each batch of 5 throws per triangle the circumradius shrinks by
  // this factor; the first batch is thrown at the size set, and no later
  // batch starts at kSmallestSize or below.
  static constexpr double kShrink = 0.875;
  static constexpr double kSmallestSize = 0.05;
  // Values from a preset outside what the dialog and Randomize give are
  // refused: more triangles (the overlap test grows with the square of the
  // count), larger sizes (triangles far larger than the picture cost
  // interpretations that draw along an outline its whole length; an endless
  // size would never shrink below the limit) and variations past their
  // range. Randomize draws the size and the variation up to the tops of
  // their ranges, where a draw can land one rounding step past it: their
  // guards let such values through.

  static constexpr const char* kKeywords = "";

  // A triangle: its three corners.
  struct Triangle {
    CVec corner[3];
  };

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  // A triangle of circumradius size about a random centre: the arcs between
  // its corners by type (Mixed draws one of the other three first), then the
  // centre (y, then x) and the start angle.
  static Triangle RandomTriangle(double size, int type);

  // In preset order.
  ZX_PARAMS(
      (Size, m_Size, Clamped(0.05, 0.25).GuardOrDefault().WithDrawSlack()),
      (NumTriangles, m_iNumTriangles, Clamped(7, 100).GuardOrDefault()),
      // Randomised, saved and loaded; the form does not depend on it.
      (Variation, m_Variation, Clamped(0.0, 0.25).GuardOrDefault().WithDrawSlack()),
      // Stored as given; a type outside 0..3 makes triangles with arcs of 90,
      // 180 and 270 radians.
      (TriangleType, m_eTriangleType, Plain(TT_MIXED)))
};
