#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "render/GrafArray.h"
#include "render/PrimTestSupport.h"

namespace {

using DiskOfDotsDensity = PrimTest;

// A negative density leaves the outer rings without dots, however far below
// zero it lies, and each ring still draws its start angle.
TEST_F(DiskOfDotsDensity, NegativeDensitiesGiveRingsWithoutDots) {
  for (double outerDensity : {-2.0, -1e12, -1e300, -std::numeric_limits<double>::infinity()}) {
    std::unique_ptr<CDiskOfDots> disk;
    // Two rings: ring 0 at the centre (share 0 x density, one dot), ring 1
    // with the outer density.
    EXPECT_EQ(DrawsOf([&] { disk = std::make_unique<CDiskOfDots>(CVec(), 0.1, 0.02, 0.03, 1, outerDensity); }),
              2u)
        << outerDensity;
    EXPECT_EQ(disk->GetNumDots(), 2u) << outerDensity;
  }
}

}  // namespace
