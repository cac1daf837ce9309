// The gradient shading an interpretation paints a shape with: a random
// shading is settled once per shape, and the settled one picks the brush.
#pragma once

#include <memory>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "render/Brushes.h"

// The shading of one shape. A random shading costs one coin flip: heads
// rectangular, tails disk; any other shading is kept with no draw.
inline int SettleGradShad(int shading) {
  if (shading == GS_RANDOM) {
    const bool rect = GenCoinFlip();
    shading = rect ? GS_RECTANGULAR : GS_DISK;
  }
  return shading;
}

// A disk gradient brush for GS_DISK, a rectangular one for any other shading.
inline std::unique_ptr<CVirtBrush> NewGradShadBrush(int shading) {
  if (shading == GS_DISK) return std::make_unique<CGradientDisk>();
  return std::make_unique<CGradientRect>();
}
