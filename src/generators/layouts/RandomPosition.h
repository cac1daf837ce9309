// The one way the scatter layouts (dots, shapes, circles, ellipses) choose a
// place: anywhere in the layout square, y drawn before x. Swapping the two
// draws would change every picture of these forms.
#pragma once

#include "foundation/Random.h"
#include "foundation/Vec.h"

// Two draws: y, then x, each in [-0.5, 0.5].
inline CVec DrawRandomLayoutPosition() {
  const double y = GenRandDouble(-0.5, 0.5);
  const double x = GenRandDouble(-0.5, 0.5);
  return CVec(x, y, 0.0);
}
