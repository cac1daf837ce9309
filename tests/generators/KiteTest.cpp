/*
 * Checks the kite, whose tail is a chain of equal segments, and the connected square with its
 * overlap test. A kite is built in one go: the segment count is brought into range, then one
 * random draw for each segment turns it by up to 12.5 % of the kite's angle. The points are
 * afterwards read back through GetTailPoint and GetSegmentLine. Queued raw draws or a fixed seed
 * must therefore be in place before the kite is built.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "generators/layouts/Kite.h"
#include "render/PrimTestSupport.h"

namespace {

using Kite = PrimTest;

std::vector<CVec> TailOf(const CKite& kite) {
  std::vector<CVec> points;
  // A tail of n segments has n + 1 points, so the last index is the segment count itself.
  for (unsigned i = 0; i <= kite.GetNumSegments(); ++i) points.push_back(kite.GetTailPoint(i));
  return points;
}

}  // namespace

TEST_F(Kite, DefaultKiteHangsBelowTheOrigin) {
  CKite kite = CKite::CKiteFromValues(1, 1, 1, 1, 0, 0, CVec());
  EXPECT_EQ(DrawsOf([&] { kite = CKite::CKiteDefault(); }), 10u);
  EXPECT_EQ(kite.GetNumSegments(), 10u);
  EXPECT_EQ(kite.GetHeadKind(), 2);
  EXPECT_EQ(kite.GetHeadWidth(), 0.1125);
  EXPECT_EQ(kite.GetHeadLength(), 0.1125);
  EXPECT_EQ(kite.GetTailLength(), 0.3875);
  EXPECT_EQ(kite.GetAngle(), 90);
  EXPECT_EQ(kite.GetStartPoint(), CVec());
  for (unsigned i = 1; i <= 10; ++i) {
    CVec step = kite.GetTailPoint(i) - kite.GetTailPoint(i - 1);
    // The tail length is shared out evenly: 0.3875 / 10 = 0.03875 for each segment.
    EXPECT_NEAR(step.Length2D(), 0.03875, 1e-15);
    // The tail runs against the direction, within 11.25 degrees of straight down.
    double degrees = std::atan2(-step.y, -step.x) * 180 / g_Pi;
    EXPECT_GE(degrees, 78.75 - 1e-9);
    EXPECT_LE(degrees, 101.25 + 1e-9);
    EXPECT_LT(kite.GetTailPoint(i).y, kite.GetTailPoint(i - 1).y);
  }
}

TEST_F(Kite, EachSegmentDrawsItsOwnAngleInOrder) {
  // The first segment at 90 - 12.5 %, the second at 90 + 12.5 %.
  RandomTestHooks::QueueRawDraws({0, 32767});
  CKite kite = CKite::CKiteFromValues(0.2, 0.1, 1, 2, 1, 90, CVec(1, 1, 0));
  double a1 = 78.75 * g_Pi / 180;
  double a2 = 101.25 * g_Pi / 180;
  CVec p1(1 - 0.5 * std::cos(a1), 1 - 0.5 * std::sin(a1), 0);
  EXPECT_VEC_NEAR(kite.GetTailPoint(1), p1.x, p1.y, 1e-12);
  // Both angles are measured from the kite's own 90 degrees, not from the segment before, so turns
  // do not add up along the tail. Each segment is 1 / 2 = 0.5 long.
  EXPECT_VEC_NEAR(kite.GetTailPoint(2), p1.x - 0.5 * std::cos(a2), p1.y - 0.5 * std::sin(a2), 1e-12);
  CGLine second = kite.GetSegmentLine(1);
  EXPECT_EQ(second.GetStart(), kite.GetTailPoint(1));
  EXPECT_EQ(second.GetEnd(), kite.GetTailPoint(2));
}

TEST_F(Kite, AngleZeroRunsTowardsMinusX) {
  CKite kite = CKite::CKiteFromValues(0.1, 0.1, 0.5, 5, 0, 0, CVec(0.2, 0.3, 0));
  // 12.5 % of 0 is 0: a straight tail.
  for (unsigned i = 0; i <= 5; ++i) EXPECT_VEC_NEAR(kite.GetTailPoint(i), 0.2 - 0.1 * i, 0.3, 1e-15);
}

TEST_F(Kite, SegmentCountIsKeptWithinTheTail) {
  struct Case {
    unsigned asked, kept;
  };
  // The count is held between 1 and 20 before anything is drawn, so the draws equal the kept
  // count. Asking for 0 gives one segment, which keeps the tail length from being divided by 0.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{20, 20}, Case{21, 20}, Case{50, 20}, Case{4294967295u, 20}}) {
    std::uint64_t draws = 0;
    CKite kite = CKite::CKiteDefault();
    draws = DrawsOf([&] { kite = CKite::CKiteFromValues(0.1, 0.1, 0.6, c.asked, 3, 70, CVec()); });
    EXPECT_EQ(kite.GetNumSegments(), c.kept) << c.asked;
    EXPECT_EQ(draws, c.kept) << c.asked;
    for (unsigned i = 0; i <= c.kept; ++i) EXPECT_TRUE(std::isfinite(kite.GetTailPoint(i).x));
  }
}

TEST_F(Kite, SegmentOutOfRangeGivesTheFirst) {
  CKite kite = CKite::CKiteDefault();
  // Ten segments have the indices 0 to 9, so 10 is the first one outside. The caller still gets a
  // usable line, and the complaint goes to the log without a message.
  CGLine line = kite.GetSegmentLine(10);
  EXPECT_EQ(line.GetStart(), kite.GetTailPoint(0));
  EXPECT_EQ(line.GetEnd(), kite.GetTailPoint(1));
  EXPECT_TRUE(log.Has("CKite::GetSegmentLine(10) segment out of range"));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(Kite, TailIsPinned) {
  SeedRandom(7);
  CKite kite = CKite::CKiteFromValues(0.15, 0.05, 0.7, 20, 0, 120, CVec(-0.2, 0.4, 0));
  EXPECT_EQ(HashXY(TailOf(kite)), 6621201840973655364u);
}

TEST_F(Kite, ConnectedSquaresOverlapWhenTheirBoxesMeet) {
  CConnectedSquare s(CVec(0, 0, 0), 1, 0);
  CVec min(9, 9, 7);
  CVec max(9, 9, 8);
  s.GetBox(min, max);
  // GetBox sets x and y alone: the z values 7 and 8 put in beforehand must come back unchanged.
  EXPECT_EQ(min, CVec(-0.5, -0.5, 7));
  EXPECT_EQ(max, CVec(0.5, 0.5, 8));

  struct Case {
    double x, y, side;
    bool overlap;
  };
  // With both sides 1 the half sides add up to 1, so centres 1 apart just touch, and touching
  // counts as overlapping, even at a corner as in (1, 1). At 1.01 they are apart. The last two
  // cases put one square inside the other.
  for (const Case& c : {Case{1, 0, 1, true}, Case{1.01, 0, 1, false}, Case{-1, 0, 1, true}, Case{-1.01, 0, 1, false},
                        Case{0, 1, 1, true}, Case{0, -1.01, 1, false}, Case{1, 1, 1, true}, Case{0.2, 0.1, 0.1, true},
                        Case{0, 0, 3, true}}) {
    CConnectedSquare other(CVec(c.x, c.y, 0), c.side, 0.5);
    EXPECT_EQ(s.IsOverlapping(other), c.overlap) << c.x << " " << c.y;
    // Asked both ways round, because the answer must not depend on which square is asked. The
    // extra of 0.5 does not widen the box, or 1.01 would overlap.
    EXPECT_EQ(other.IsOverlapping(s), c.overlap) << c.x << " " << c.y;
  }
  CConnectedSquare copy = s;
  EXPECT_EQ(copy.GetExtra(), 0);
  EXPECT_EQ(CConnectedSquare(CVec(), 2, 0.25).GetExtra(), 0.25);
}
