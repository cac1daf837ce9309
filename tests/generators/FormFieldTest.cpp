/*
 * Checks how strongly a form acts on nearby tiles and how the tile index finds the nearest
 * primitive. The index is held against a plain search over every primitive, with seeded random
 * shapes so that a failure repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "generators/interps/FormField.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Grid.h"
#include "render/Shape.h"

TEST(FieldFalloff, OneAtTheFormZeroAtTheReachAndBeyond) {
  EXPECT_NEAR(FieldFalloff(0, 0.05), 1, 1e-12);
  EXPECT_NEAR(FieldFalloff(0.025, 0.05), 0.5, 1e-12);
  // Exactly zero, with no tolerance, at the reach itself and at any distance beyond.
  EXPECT_EQ(FieldFalloff(0.05, 0.05), 0);
  EXPECT_EQ(FieldFalloff(1e100, 0.05), 0);
}

// The index finds for every tile exactly what trying every primitive in form
// order finds, for primitives inside, across and far outside the grid, huge
// and not-a-number ones included.
TEST(FormField, NearestDistancesAsIfEveryTileTriedEveryPrimitive) {
  SeedRandom(11);
  std::vector<std::unique_ptr<CGrafPrim>> owned;
  for (int k = 0; k < 120; ++k) {
    const double x = GenRandDouble(-1.5, 1.5);
    const double y = GenRandDouble(-1.5, 1.5);
    const double dx = GenRandDouble(-0.3, 0.3);
    const double dy = GenRandDouble(-0.3, 0.3);
    switch (k % 4) {
      case 0: owned.push_back(std::make_unique<CGLine>(CVec(x, y, 0), CVec(x + dx, y + dy, 0))); break;
      // Divided by three, points stay within the grid, while the other kinds may lie well outside
      // it.
      case 1: owned.push_back(std::make_unique<CGPoint>(CVec(x / 3, y / 3, 0))); break;
      case 2: owned.push_back(std::make_unique<CGEllipse>(CVec(x, y, 0), std::fabs(dx), std::fabs(dy))); break;
      default: owned.push_back(std::make_unique<CShape>(CShape::CShapeRegularPolygon(CVec(x, y, 0), 0.1, 5, dx))); break;
    }
  }
  owned.push_back(std::make_unique<CGLine>(CVec(-1e300, 0.1, 0), CVec(1e300, 0.12, 0)));
  owned.push_back(std::make_unique<CGPoint>(CVec(std::numeric_limits<double>::quiet_NaN(), 0, 0)));
  std::vector<const CGrafPrim*> prims;
  // Plain pointers into owned, which has to outlive every field built from them.
  for (const auto& p : owned) prims.push_back(p.get());
  // Tiles measure about 0.059 by 0.111, so the first two reaches are smaller than a tile and 0.2
  // spans several.
  for (double reach : {0.01, 0.05, 0.2}) {
    const CRectGrid grid(17, 9, CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0));
    const CFormField field(prims, grid, reach);
    for (unsigned i = 0; i < 17; ++i) {
      for (unsigned j = 0; j < 9; ++j) {
        const CVec p = grid.GetTileCentre(i, j);
        double nearest = CFormField::kFar;
        for (const CGrafPrim* prim : prims) {
          CVec min;
          CVec max;
          prim->GetExtents(min, max);
          // The reach widens the box, not the distance: a tile 0.01 past a corner both ways is
          // still tried at reach 0.01, though it is 0.014 away. Comparisons with NaN are false, so
          // NaN extents skip nothing.
          if (p.x < min.x - reach || p.x > max.x + reach || p.y < min.y - reach || p.y > max.y + reach) continue;
          const double d = prim->GetClosestDistTo(p);
          // A NaN distance is never smaller, so it cannot replace the nearest one; a tile with no
          // candidate keeps kFar.
          if (d < nearest) nearest = d;
        }
        EXPECT_EQ(field.NearestDistance(i, j), nearest) << i << " " << j << " reach " << reach;
      }
    }
  }
}
