// zembrax-cli render with the Velmora, Tipsy Geometry, Colorful Magnetism
// and Optical Art interpretations: a small picture of each is pinned by its
// pixel hash.
#include <gtest/gtest.h>

#include "cli/CliRunner.h"

TEST(CliWholeFormInterps, PinnedPictures) {
  ExpectPinnedPictures({
      {"Trellis", "Optical Art", "5", 14622524878449095419ull},
      {"Stars", "Colorful Magnetism", "3", 5355939436906291646ull},
      {"Grid Of Polygons", "Tipsy Geometry", "7", 10853093443654350080ull},
      {"Trellis", "Velmora", "2", 1412111082386344779ull},
  });
}
