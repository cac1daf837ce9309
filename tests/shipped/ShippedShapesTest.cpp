// The shipped data folder: made byte for byte by the tool in tools/data, and
// its shapes fit for the catalogue and the generators that ask for them by
// category.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShippedData.h"
#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"
#include "model/ShapeCatalog.h"
#include "vector/ShapeFolder.h"
#include "vector/VectorImport.h"

namespace fs = std::filesystem;

namespace {

// Checks the shipped data from three sides: the files on disk against the bytes the tool makes,
// the outlines as designed, and the catalogue as filled from the Shapes folder. The geometry
// helpers serve the second test, which works on the designs in memory; the byte comparison ties
// those designs to the files that the third test loads.
const fs::path kShippedDataDir = ZX_SHIPPED_DATA_DIR;

// Starts inside out, so that the first point replaces all four limits.
struct Box {
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
};

Box BoxOf(const shipped::Outline& o) {
  Box b;
  for (const shipped::Pt& p : o) {
    b.x0 = std::min(b.x0, p.x);
    b.x1 = std::max(b.x1, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Positive when the path from o over a to b turns left with y upwards, negative when it turns
// right, zero when the three lie on one line. For o (0,0), a (1,0), b (0,1) it is 1 * 1 - 0 * 0 =
// 1.
double Cross(const shipped::Pt& o, const shipped::Pt& a, const shipped::Pt& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether two edges that share no end point cross or touch.
bool EdgesMeet(const shipped::Pt& a, const shipped::Pt& b, const shipped::Pt& c, const shipped::Pt& d) {
  // d1 and d2 tell on which side of the line through c and d the points a and b lie; d3 and d4 do
  // the same for c and d against the line through a and b.
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // Each edge must have its ends on different sides of the other's line, or an end on it. Edges on
  // one line give four zeros and pass that test, so the overlap of their boxes decides:
  // (0,0)-(1,0) and (2,0)-(3,0) do not meet, since 2 > 1.
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
         std::min(a.x, b.x) <= std::max(c.x, d.x) && std::min(c.x, d.x) <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= std::max(c.y, d.y) && std::min(c.y, d.y) <= std::max(a.y, b.y);
}

// The first pair of edges that cross, as "i/j", or empty for a simple outline.
std::string FirstCrossing(const shipped::Outline& o) {
  const size_t n = o.size();
  // Edge i runs from point i to the next, the last one back to point 0. Starting j at i + 2 leaves
  // out the following edge, which shares a point and would count as touching. With four points
  // only 0/2 and 1/3 are tested.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing edge
      if (EdgesMeet(o[i], o[(i + 1) % n], o[j], o[(j + 1) % n])) return std::to_string(i) + "/" + std::to_string(j);
    }
  return {};
}

}  // namespace

TEST(ShippedData, TheToolMakesTheCommittedFilesByteForByte) {
  std::set<std::string> made;
  for (const shipped::File& f : shipped::AllFiles()) {
    EXPECT_TRUE(made.insert(f.path).second) << "made twice: " << f.path;
    // Compared inside EXPECT_TRUE, so that a difference prints the message and not the contents of
    // both files.
    EXPECT_TRUE(ReadFileBytes(kShippedDataDir / f.path) == f.bytes) << f.path << " differs: run zx-make-data write data";
  }
  for (const auto& e : fs::recursive_directory_iterator(kShippedDataDir)) {
    if (!e.is_regular_file()) continue;
    // The generic form has forward slashes on every platform, as the comparison with the tool's
    // paths needs.
    const std::string rel = fs::relative(e.path(), kShippedDataDir).generic_string();
    EXPECT_EQ(made.count(rel), 1u) << rel << " is not made by the tool";
  }
}

TEST(ShippedData, EveryShapeIsOneSimpleClosedOutlineOfItsCategorysBearing) {
  for (const shipped::ShapeDesign& d : shipped::ShapeDesigns()) {
    SCOPED_TRACE(d.category + "/" + d.name);
    const shipped::Outline& o = d.outline;
    // Ends the test for too few points, since the searches for the leftmost and lowest point below
    // dereference their result.
    ASSERT_GE(o.size(), 3u);
    ASSERT_LE(o.size(), 5999u);
    EXPECT_EQ(FirstCrossing(o), "");
    const size_t bytes = shipped::OutlineDxf(o).size();
    EXPECT_GE(bytes, 500u);
    EXPECT_LE(bytes, 100000u);
    const Box b = BoxOf(o);
    const double w = b.x1 - b.x0, h = b.y1 - b.y0;
    // The longer side is 1 and the box is centred on the origin, as opposite limits then add up to
    // 0: x from -0.5 to 0.5 with y from -0.3 to 0.3 passes.
    EXPECT_NEAR(std::max(w, h), 1.0, 1e-9);
    EXPECT_NEAR(b.x0 + b.x1, 0.0, 1e-9);
    EXPECT_NEAR(b.y0 + b.y1, 0.0, 1e-9);
    if (d.category == "LEAVES" || d.category == "PETALS") {
      // The stalk or base at the left middle, the blade along +x.
      const auto left = std::min_element(o.begin(), o.end(), [](auto& p, auto& q) { return p.x < q.x; });
      // Because the box is centred, y near 0 means half way up; 0.01 is one hundredth of the
      // longer side.
      EXPECT_LT(std::fabs(left->y), 0.01);
    }
    if (d.category == "FLAMES") {
      // Taller than wide, standing on its base at the bottom middle.
      EXPECT_GT(h, w);
      const auto base = std::min_element(o.begin(), o.end(), [](auto& p, auto& q) { return p.y < q.y; });
      EXPECT_LT(std::fabs(base->x), 0.01);
    }
  }
}

TEST(ShippedData, TheCatalogueReadsEveryShapeInAStableOrder) {
  g_Logger.ResetForTest();
  const fs::path old = GetShapesDir();
  SetShapesDir(kShippedDataDir / "Shapes");
  CShapeCatalog catalog(CShapeCatalog::Quiet{});
  const int added = AddShapesFromDirectory(catalog, kShippedDataDir / "Shapes");
  // The folder setting is global, so it is put back as soon as the loading is done.
  SetShapesDir(old);
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  EXPECT_EQ(added, static_cast<int>(shipped::ShapeDesigns().size()));
  std::string names;
  // Every name is followed by a space, so the expected text ends with one too. The folder's files
  // come sorted by category and then by name, so a new file moves the index of each shape after
  // it.
  for (unsigned i = 0; i < catalog.GetNumShapes(); ++i) names += std::string(catalog.GetShapeNameFromIndex(i)) + " ";
  // Pictures from seeds depend on this order: change it only on purpose.
  EXPECT_EQ(names,
            "LEAVES\\IVY PETALS\\FOLENA GEOMETRIC\\EQUITRIG "
            "FLAMES\\BLAZE.DXF FLAMES\\CAMPFIRE.DXF FLAMES\\CANDLE.DXF FLAMES\\CROWN.DXF FLAMES\\EMBER.DXF "
            "FLAMES\\FLARE.DXF FLAMES\\HEARTH.DXF FLAMES\\LANTERN.DXF FLAMES\\LICK.DXF FLAMES\\PLUME.DXF "
            "FLAMES\\SPIRIT.DXF FLAMES\\TORCH.DXF FLAMES\\TWIN.DXF FLAMES\\WISP.DXF "
            "GEOMETRIC\\ARROW.DXF GEOMETRIC\\BOLT.DXF GEOMETRIC\\CHEVRON.DXF GEOMETRIC\\CRESCENT.DXF "
            "GEOMETRIC\\CROSS.DXF GEOMETRIC\\DIAMOND.DXF GEOMETRIC\\DROP.DXF GEOMETRIC\\GEAR.DXF "
            "GEOMETRIC\\HEART.DXF GEOMETRIC\\HEXAGON.DXF GEOMETRIC\\MALTESE.DXF GEOMETRIC\\OCTAGON.DXF "
            "GEOMETRIC\\PENTAGON.DXF GEOMETRIC\\QUATREFOIL.DXF GEOMETRIC\\SQUIRCLE.DXF GEOMETRIC\\STAR5.DXF "
            "GEOMETRIC\\STAR6.DXF GEOMETRIC\\STAR8.DXF GEOMETRIC\\SUNBURST.DXF GEOMETRIC\\TREFOIL.DXF "
            "LEAVES\\BEECH.DXF LEAVES\\BIRCH.DXF LEAVES\\CHESTNUT.DXF LEAVES\\CLOVER.DXF LEAVES\\ELM.DXF "
            "LEAVES\\FERN.DXF LEAVES\\GINKGO.DXF LEAVES\\HOLLY.DXF LEAVES\\LAUREL.DXF LEAVES\\LINDEN.DXF "
            "LEAVES\\MAPLE.DXF LEAVES\\OAK.DXF LEAVES\\POPLAR.DXF LEAVES\\SWEETGUM.DXF LEAVES\\WILLOW.DXF "
            "PETALS\\CARNATION.DXF PETALS\\CHERRY.DXF PETALS\\CORNFLOWER.DXF PETALS\\DAISY.DXF "
            "PETALS\\IRIS.DXF PETALS\\LILY.DXF PETALS\\LOTUS.DXF PETALS\\ORCHID.DXF PETALS\\PEONY.DXF "
            "PETALS\\POPPY.DXF PETALS\\ROSE.DXF PETALS\\SPOON.DXF PETALS\\TEARDROP.DXF PETALS\\TULIP.DXF ");
  for (const char* category : {"LEAVES", "PETALS", "FLAMES", "GEOMETRIC"})
    EXPECT_GE(catalog.GetNumShapesInCategory(category), 12u) << category;
  g_Logger.ResetForTest();
}
