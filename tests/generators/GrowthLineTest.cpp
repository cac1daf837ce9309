#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/Random.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/GrowthLine.h"
#include "render/GPline.h"

namespace {

double TurnBetween(const CVec& a, const CVec& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}

std::string PointsText(const std::vector<CVec>& points) {
  std::string text;
  for (const CVec& p : points) text += StrPrintf("%.17g %.17g %.17g\n", p.x, p.y, p.z);
  return text;
}

// The chord stands upright, the last point above the first, and the box of
// the points is centred on the origin with its larger side 1.
void ExpectNormalised(const std::vector<CVec>& p) {
  ASSERT_GE(p.size(), 2u);
  EXPECT_NEAR(p.front().x, p.back().x, 1e-12);
  EXPECT_GT(p.back().y, p.front().y);
  CVec lo(1e9, 1e9, 0.0);
  CVec hi(-1e9, -1e9, 0.0);
  for (const CVec& q : p) {
    lo = CVec(std::min(lo.x, q.x), std::min(lo.y, q.y), 0.0);
    hi = CVec(std::max(hi.x, q.x), std::max(hi.y, q.y), 0.0);
    EXPECT_EQ(q.z, 0.0);
    EXPECT_EQ(q.w, 0.0);
  }
  EXPECT_NEAR(std::max(hi.x - lo.x, hi.y - lo.y), 1.0, 1e-12);
  EXPECT_LE(std::min(hi.x - lo.x, hi.y - lo.y), 1.0 + 1e-12);
  EXPECT_NEAR(hi.x + lo.x, 0.0, 1e-12);
  EXPECT_NEAR(hi.y + lo.y, 0.0, 1e-12);
}

}  // namespace

TEST(GrowthLine, StepsShrinkAndTurnFurtherAndTheCurveIsNormalised) {
  CGrowthLine line;
  RandomTestHooks::ResetDrawCount();
  const std::vector<CVec> p = line.MakePoints();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  ASSERT_EQ(p.size(), 12u);
  ExpectNormalised(p);
  // Every step is the one before shortened by the length decay and turned
  // counter-clockwise by the growing angle times the turn decay: after step
  // i the angle grew by cos(i 2pi freq / n) x the turn step.
  double angle = 0;
  double angleFactor = 1;
  for (unsigned i = 1; i + 1 < p.size(); ++i) {
    const CVec a = p[i] - p[i - 1];
    const CVec b = p[i + 1] - p[i];
    EXPECT_NEAR(b.Length2D() / a.Length2D(), 0.999, 1e-12) << i;
    const double before = angle * angleFactor;
    angle += std::cos(i * g_TwoPi * 1.0 / 12) * 0.628318530718;
    angleFactor *= 0.999;
    EXPECT_NEAR(TurnBetween(a, b), angle * angleFactor - before, 1e-9) << i;
  }
  // The same record always gives the same points.
  EXPECT_EQ(PointsText(line.MakePoints()), PointsText(p));
  EXPECT_EQ(Fnv1a64(PointsText(p)), 0x95c60daaa4050c67u) << std::hex << Fnv1a64(PointsText(p));
}

TEST(GrowthLine, TeardropSettingsTakeThreeDrawsAndCurlOneWay) {
  struct Case {
    int raw;
    double incMult, lengthDecay, angleDecay;
  };
  const Case cases[] = {{kRawLow, 0.16, 0.84, 0.77}, {kRawHigh, 0.6, 0.97, 0.93}};
  for (const Case& c : cases) {
    CGrowthLine line;
    RandomTestHooks::QueueRawDraws({c.raw, c.raw, c.raw});
    RandomTestHooks::ResetDrawCount();
    line.SetRandomTeardrop();
    EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
    EXPECT_EQ(line.GetNumSegs(), 200);
    EXPECT_EQ(line.GetFuncFreq(), 0.1);
    EXPECT_EQ(line.GetDeltaVecLen(), 0.1);
    EXPECT_DOUBLE_EQ(line.GetDeltaIncMult(), c.incMult);
    EXPECT_DOUBLE_EQ(line.GetLengthDecay(), c.lengthDecay);
    EXPECT_DOUBLE_EQ(line.GetAngleDecay(), c.angleDecay);
    const std::vector<CVec> p = line.MakePoints();
    ASSERT_EQ(p.size(), 200u);
    ExpectNormalised(p);
    // The turning is never negative: every step lies to the left of the
    // first, turned by the growing angle times the shrinking turn decay
    // (the last steps are too short to have a direction in doubles).
    const CVec first = p[1] - p[0];
    for (unsigned i = 2; i < p.size(); ++i) {
      const CVec step = p[i] - p[i - 1];
      if (step.Length2D() > 1e-6) {
        EXPECT_GE(TurnBetween(first, step), -1e-9) << i;
      }
    }
  }
}

TEST(GrowthLine, FillVertListKeepsPointsApartByTheMinimumDistance) {
  CGrowthLine line;
  RandomTestHooks::QueueRawDraws({kRawLow, kRawLow, kRawLow});
  line.SetRandomTeardrop();
  const std::vector<CVec> p = line.MakePoints();
  CGPline list;
  list.AddPoint(5.0, 5.0);  // cleared first
  RandomTestHooks::ResetDrawCount();
  line.FillVertList(list, 0.0);
  EXPECT_EQ(list.GetNumPoints(), 200u);
  line.FillVertList(list, 2.0);
  ASSERT_EQ(list.GetNumPoints(), 1u);
  EXPECT_EQ(list.GetPointAtIndex(0), p[0]);
  line.FillVertList(list, CGrowthLine::kTeardropMinDist);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  // The steps shrink towards the curl: some points are dropped, and every
  // kept point is at least the distance from the one before.
  EXPECT_LT(list.GetNumPoints(), 200u);
  EXPECT_GT(list.GetNumPoints(), 10u);
  for (unsigned i = 1; i < list.GetNumPoints(); ++i) {
    EXPECT_GE(list.GetPointAtIndex(i).Dist2D(list.GetPointAtIndex(i - 1)), 0.025) << i;
  }
  EXPECT_EQ(list.GetPointAtIndex(0), p[0]);
}

TEST(GrowthLine, ConstructorValuesAndClampingSetters) {
  CGrowthLine line;
  EXPECT_EQ(line.GetNumSegs(), 12);
  EXPECT_EQ(line.GetFuncFreq(), 1.0);
  EXPECT_EQ(line.GetDeltaIncMult(), 0.628318530718);
  EXPECT_EQ(line.GetDeltaVecLen(), 0.25);
  EXPECT_EQ(line.GetLengthDecay(), 0.999);
  EXPECT_EQ(line.GetAngleDecay(), 0.999);
  line.SetNumSegs(5);
  line.SetFuncFreq(30.0);
  line.SetDeltaIncMult(4.0);
  line.SetDeltaVecLen(0.25);
  line.SetLengthDecay(0.1);
  line.SetAngleDecay(1.5);
  EXPECT_EQ(line.GetNumSegs(), 15);
  EXPECT_EQ(line.GetFuncFreq(), 25.0);
  EXPECT_EQ(line.GetDeltaIncMult(), 3.14159265359);
  EXPECT_EQ(line.GetDeltaVecLen(), 0.1);
  EXPECT_EQ(line.GetLengthDecay(), 0.45);
  EXPECT_EQ(line.GetAngleDecay(), 1.0);
  line.SetNumSegs(351);
  EXPECT_EQ(line.GetNumSegs(), 350);
  EXPECT_EQ(line.MakePoints().size(), 350u);
}
