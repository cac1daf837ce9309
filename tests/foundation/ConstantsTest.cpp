/*
 * Pins the shared constants of the library to values written out here, so that a changed digit or
 * a different way of deriving one shows up as a failure. Vectors and matrices are compared element
 * by element. The angles are compared by bit pattern, through Bits, because drawing limits derived
 * from pi have to stay the very same doubles.
 */
#include <bit>
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

#include "foundation/Constants.h"

namespace {
// Comparing bits is stricter than == on doubles, which takes 0.0 and -0.0 as equal.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }
}  // namespace

TEST(Constants, GeometricValues) {
  struct Case {
    const CVec& v;
    double x, y, z;
  };
  const Case cases[] = {
      {g_LayoutMin, -0.5, -0.5, 0}, {g_LayoutMax, 0.5, 0.5, 0}, {g_LayoutSize, 1, 1, 0}, {g_ZeroVec, 0, 0, 0},
      {g_UnitXYVec, 1, 1, 0},       {g_YAxisVec, 0, 1, 0},      {g_ZAxisVec, 0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.x, c.x);
    EXPECT_EQ(c.v.y, c.y);
    EXPECT_EQ(c.v.z, c.z);
    // The table has no column for w: it must be 0 in each of these vectors, corners and directions
    // alike.
    EXPECT_EQ(c.v.w, 0.0);
  }
  const CMatrix id = IdentityMatrix();
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      // One matrix is held to what IdentityMatrix() returns, the other to ones on the diagonal
      // spelled out here.
      EXPECT_EQ(g_IdentityMatrix.getval(r, c), id.getval(r, c));
      EXPECT_EQ(g_UnitMatrix.getval(r, c), r == c ? 1.0 : 0.0);
    }
  }
  // Nothing can write into the shared constants.
  static_assert(std::is_const_v<decltype(g_ZeroVec)>);
  static_assert(std::is_const_v<decltype(g_IdentityMatrix)>);
}

TEST(Constants, MultiplesOfPiAreExact) {
  // This is the double for 3.14159265359, not the one nearest to pi, which ends in 2D18. Swapping
  // in a more precise pi would fail here and in the table below.
  EXPECT_EQ(Bits(g_Pi), 0x400921FB54442EEAull);
  struct Case {
    double value;
    double literal;
    const char* what;
  };
  const Case cases[] = {
      {g_TwoPi, 6.28318530718, "2 pi"},
      {g_HalfPi, 1.570796326795, "pi / 2"},
      {g_QuarterPi, 0.7853981633975, "pi / 4"},
      {g_GrowLineMaxDeltaIncMult, 3.14159265359, "pi"},
      {g_ConnectedSquaresMaxAngle, 6.28318530718, "2 pi copy"},
      {g_SingleLineMinAngle, -3.14159265359, "-pi"},
      {g_SingleLineMaxAngle, 3.14159265359, "pi"},
      {g_GriddedShapesMinAngle, -3.14159265359, "-pi"},
      {g_GriddedShapesMaxAngle, 3.14159265359, "pi"},
      {g_StarsHalfPi, 1.570796326795, "pi / 2 copy"},
      {g_BioGrowthMinAngle, DegToRad(10), "10 degrees"},
      {g_BioGrowthMaxAngle, DegToRad(90), "90 degrees"},
      {g_ChevronsMinAngle, DegToRad(5), "5 degrees"},
      {g_ChevronsMaxAngle, DegToRad(175), "175 degrees"},
  };
  for (const auto& c : cases) EXPECT_EQ(Bits(c.value), Bits(c.literal)) << c.what;
  // Multiplying by 2 or dividing by 4 changes only the exponent of a double, so plain equality
  // holds without a tolerance.
  EXPECT_EQ(g_TwoPi, 2 * g_Pi);
  EXPECT_EQ(g_QuarterPi, g_Pi / 4);
}

TEST(Constants, KitesBounds) {
  EXPECT_EQ(g_KitesMinTailSegs, 1);
  EXPECT_EQ(g_KitesMaxTailSegs, 20);
  EXPECT_EQ(g_KitesMinHeadWidth, 0.025);
  EXPECT_EQ(g_KitesMaxHeadWidth, 0.2);
  EXPECT_EQ(g_KitesMinHeadLength, 0.025);
  EXPECT_EQ(g_KitesMaxHeadLength, 0.2);
  EXPECT_EQ(g_KitesMinTailLength, 0.025);
  EXPECT_EQ(g_KitesMaxTailLength, 0.75);
}
