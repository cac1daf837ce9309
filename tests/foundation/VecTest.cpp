/*
 * Checks the arithmetic, bounds checks, measurements, normalising, rotation and random wobble of
 * the four-component vector CVec. Expected values are built with Vec4, since the three-argument
 * constructor leaves w at 0, and most tests give w a distinct value to show whether an operation
 * carries it along or leaves it alone. Exact comparison is the rule; ExpectNear allows a tolerance
 * where a turn or a rescaling rounds. The index test reads the message recorder, and the wobble
 * test drives the random hooks and the seed.
 */
#include <cmath>
#include <ostream>
#include <limits>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"

namespace {
CVec Vec4(double x, double y, double z, double w) {
  CVec v(x, y, z);
  v.setval(3, w);
  return v;
}

// The tolerance covers rounding in x, y and z only; w is compared exactly because the operations
// checked here must not touch it.
void ExpectNear(const CVec& v, double x, double y, double z, double w) {
  EXPECT_NEAR(v.x, x, 1e-11);
  EXPECT_NEAR(v.y, y, 1e-11);
  EXPECT_NEAR(v.z, z, 1e-11);
  EXPECT_EQ(v.w, w);
}
}  // namespace

TEST(Vec, ConstructionAndFourComponentArithmetic) {
  CVec d;
  EXPECT_EQ(d, Vec4(0, 0, 0, 0));
  CVec a(1, 2, 3);
  EXPECT_EQ(a.w, 0.0);
  EXPECT_EQ(a + CVec(1, 1, 1), Vec4(2, 3, 4, 0));

  CVec p = Vec4(1, 2, 3, 4);
  CVec q = Vec4(0.5, 0.5, 0.5, 0.5);
  EXPECT_EQ(p - q, Vec4(0.5, 1.5, 2.5, 3.5));
  EXPECT_EQ(p * 2, Vec4(2, 4, 6, 8));
  EXPECT_EQ(p / 2, Vec4(0.5, 1, 1.5, 2));
  CVec r = p;
  r += q;
  EXPECT_EQ(r, Vec4(1.5, 2.5, 3.5, 4.5));
  r -= q;
  EXPECT_EQ(r, p);
  EXPECT_NE(p, Vec4(1, 2, 3, 5));  // w takes part in the comparison
  const auto& itself = r;
  r = itself;  // self-assignment leaves it intact
  EXPECT_EQ(r, p);

  CVec inf = CVec(1, -1, 0) / 0.0;  // no zero check
  EXPECT_TRUE(std::isinf(inf.x) && std::isinf(inf.y) && std::isnan(inf.z));

  CVec s = Vec4(9, 9, 9, 7);
  s.Set(1, 2, 3);
  EXPECT_EQ(s, Vec4(1, 2, 3, 7));
  s.SetX(-1);
  s.SetY(-2);
  s.SetZ(-3);
  EXPECT_EQ(s, Vec4(-1, -2, -3, 7));
}

TEST(Vec, IndexChecks) {
  CVec v = Vec4(1.5, 2.5, 3.5, 4.5);
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(v[i], 1.5 + i);
  EXPECT_TRUE(Messages().Texts().empty());

  EXPECT_EQ(v[4], 1.0);
  // A bad read reports the index as a signed number, so 0xFFFFFFFF shows up as -1 in the second
  // message below, and the read still yields 1.0.
  EXPECT_EQ(v[0xFFFFFFFFu], 1.0);
  v.setval(7, 99.0);
  EXPECT_EQ(v, Vec4(1.5, 2.5, 3.5, 4.5));  // nothing stored

  auto req = Messages().Requests();
  ASSERT_EQ(req.size(), 3u);
  EXPECT_EQ(req[0].text, "Bad index for CVec operator[4]");
  EXPECT_EQ(req[0].caption, "DxfMsg");
  EXPECT_EQ(req[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(req[1].text, "Bad index for CVec operator[-1]");
  EXPECT_EQ(req[2].text, "Bad size in setval:7");
}

TEST(Vec, LengthsDistancesAndProducts) {
  CVec a(3, 4, 12);
  EXPECT_EQ(a.Length2D(), 5.0);
  EXPECT_EQ(a.Length3D(), 13.0);
  // The differences are 3, 4 and 12; the 2D distance drops the last and gives 5, where the 3D one
  // would give 13.
  EXPECT_EQ(CVec(1, 1, 5).Dist2D(CVec(4, 5, -7)), 5.0);
  EXPECT_EQ(CVec(1, 1, 1).Dist3D(CVec(4, 5, 13)), 13.0);
  EXPECT_EQ(Vec4(1, 2, 3, 100).Dot(Vec4(4, 5, 6, 100)), 32.0);  // w ignored
  EXPECT_NEAR(CVec(1, 0, 0).AngleBetween(CVec(0, 1, 0)), g_Pi / 2, 1e-11);
  EXPECT_NEAR(CVec(1, 1, 0).AngleTo(CVec(1, 3, 0)), g_Pi / 2, 1e-11);
  EXPECT_EQ(CVec(0, 0, 0).AngleTo(CVec(-1, 0, 0)), std::atan2(0.0, -1.0));

  CVec c = Vec4(0, 0, 0, 9);
  c.SetCrossProduct(CVec(1, 0, 0), CVec(0, 1, 0));
  EXPECT_EQ(c, Vec4(0, 0, 1, 9));
  // The result may be one of the operands.
  CVec p(1, 2, 3);
  // All three components must be computed before any is stored: with x already overwritten by -3,
  // y would come out as 3*4 - (-3)*6 = 30 instead of 6.
  p.SetCrossProduct(p, CVec(4, 5, 6));
  EXPECT_EQ(p, CVec(-3, 6, -3));

  CVec n = Vec4(-1, 2, -3, -4);
  n.Abs();
  EXPECT_EQ(n, Vec4(1, 2, 3, -4));
  n.Negate();
  EXPECT_EQ(n, Vec4(-1, -2, -3, -4));

  EXPECT_EQ(Vec4(0, 0, 0, 0).Interpolate(Vec4(2, 4, 6, 8), 0.25), Vec4(0.5, 1, 1.5, 2));
}

TEST(Vec, Normalize) {
  CVec a = Vec4(3, 4, 7, 2);
  a.Normalize2D();
  EXPECT_EQ(a, Vec4(0.6, 0.8, 7, 2));

  CVec b = Vec4(0, 3, 4, 2);
  b.Normalize3D();
  EXPECT_EQ(b, Vec4(0, 0.6, 0.8, 2));

  // Too short to have a direction: (1, 0, 0), w kept.
  for (double len : {0.0, 1e-306, -1e-310}) {
    CVec z = Vec4(len, 0, 0, 5);
    z.Normalize3D();
    EXPECT_EQ(z, Vec4(1, 0, 0, 5)) << len;
  }
  // A tiny length whose square is still representable keeps its direction.
  CVec t(0, 0, 1e-150);
  t.Normalize3D();
  EXPECT_EQ(t, CVec(0, 0, 1));
}

TEST(Vec, RotationsAndLength) {
  CVec a = Vec4(1, 0, 3, 4);
  a.Rotate(g_Pi / 2);
  ExpectNear(a, 0, 1, 3, 4);

  CVec b(2, 1, 0);
  // The offset from the centre (1, 1) is (1, 0); half a turn makes it (-1, 0), which lands on (0,
  // 1).
  b.RotateAbout(g_Pi, CVec(1, 1, 0));
  ExpectNear(b, 0, 1, 0, 0);
  CVec c(2, 1, 0);
  c.RotateAbout(1.0, c);  // about itself: unchanged
  ExpectNear(c, 2, 1, 0, 0);

  CVec d(-3, 4, 1);
  d.SetLength2D(10);
  ExpectNear(d, -6, 8, 1, 0);
}

TEST(Vec, WobbleDrawsXThenYThenZ) {
  // A different raw value for each axis exposes the draw order: 0 gives -0.5, 32767 gives +0.5 and
  // 16383 falls just below the middle.
  RandomTestHooks::QueueRawDraws({0, 32767, 16383});
  RandomTestHooks::ResetDrawCount();
  CVec v = Vec4(10, 20, 30, 40);
  v.Wobble(0.5);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(v, Vec4(9.5, 20.5, 30 + (-0.5 + 16383 / 32767.0 * 1.0), 40));

  // From the stream: the same as three GenRandDouble calls in order.
  SeedRandom(7);
  // Separate statements fix the order of the draws; as arguments of one constructor call they
  // could be evaluated in any order.
  double dx = GenRandDouble(-2, 2);
  double dy = GenRandDouble(-2, 2);
  double dz = GenRandDouble(-2, 2);
  SeedRandom(7);
  CVec w(1, 1, 1);
  w.Wobble(2);
  EXPECT_EQ(w, CVec(1 + dx, 1 + dy, 1 + dz));
}
