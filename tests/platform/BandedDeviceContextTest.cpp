// The banded context against the surface itself: the same calls drawn by one
// thread on the surface and by several threads into bands give the same
// bytes, the answers of the calls are the surface's, and calls that read the
// surface see every band drawn up to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/BandedDeviceContext.h"
#include "platform/BoxFilter.h"
#include "platform/RasterDeviceContext.h"

namespace {

using Drawing = std::function<void(DeviceContext&)>;

bool SamePixels(const RasterDeviceContext& a, const RasterDeviceContext& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    const auto* ra = reinterpret_cast<const char*>(a.Pixels()) + static_cast<std::size_t>(y) * a.StrideBytes();
    const auto* rb = reinterpret_cast<const char*>(b.Pixels()) + static_cast<std::size_t>(y) * b.StrideBytes();
    if (std::memcmp(ra, rb, static_cast<std::size_t>(a.Width()) * 4) != 0) return false;
  }
  return true;
}

// A surface of w x h pixels (at first `background`) with the drawing drawn
// on it in bands by `threads` workers, every worker done.
std::unique_ptr<RasterDeviceContext> DrawnInBands(int w, int h, int threads, const Drawing& draw,
                                                  COLORREF background = RGB(0, 0, 0)) {
  auto surface = RasterDeviceContext::Create(w, h, background);
  if (surface != nullptr) {
    BandedDeviceContext banded(*surface, threads);
    draw(banded);
  }
  return surface;
}

// Draws on the surface directly, then banded with each thread count, in
// bands as the program cuts them and in fine bands handed over at a few
// calls each, and compares the bytes.
void ExpectSameAsOneThread(int w, int h, const Drawing& draw) {
  auto direct = RasterDeviceContext::Create(w, h, RGB(3, 2, 1));
  ASSERT_NE(direct, nullptr);
  draw(*direct);
  for (bool fine : {false, true}) {
    BandedDeviceContextTestHooks::SetFineBands(fine);
    for (int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(testing::Message() << threads << " threads" << (fine ? ", fine bands" : ""));
      auto surface = DrawnInBands(w, h, threads, draw, RGB(3, 2, 1));
      ASSERT_NE(surface, nullptr);
      EXPECT_TRUE(SamePixels(*direct, *surface));
    }
  }
  BandedDeviceContextTestHooks::SetFineBands(false);
}

// A small sawtooth polyline across every row.
std::vector<POINT> Zigzag(int w, int h, int steps) {
  std::vector<POINT> pts;
  for (int i = 0; i <= steps; ++i) pts.push_back(POINT{(i % 2) * (w - 1), h * i / steps});
  return pts;
}

}  // namespace

TEST(BandedDeviceContext, BandsFillASurfaceLeftAsItWasBeforeTheyDraw) {
  // A surface that still holds an old picture is filled by the bands
  // themselves: with no call at all, before a copy within the surface as
  // the very first call (which reads every band), and before drawing.
  const std::vector<Drawing> drawings = {
      [](DeviceContext&) {},
      [](DeviceContext& dc) {
        EXPECT_TRUE(dc.BitBlt(0, 100, 64, 50, dc, 0, 0));
        dc.FillSolidRect(RECT{10, 0, 20, 300}, RGB(9, 90, 200));
      },
      [](DeviceContext& dc) {
        dc.SelectSolidPen(RGB(200, 10, 10), 7);
        const std::vector<POINT> zig = Zigzag(64, 300, 9);
        dc.Polyline(zig.data(), zig.size());
        EXPECT_TRUE(dc.BitBlt(0, 299, 64, -150, dc, 0, 149));
      },
  };
  for (std::size_t d = 0; d < drawings.size(); ++d) {
    auto direct = RasterDeviceContext::Create(64, 300, RGB(3, 2, 1));
    drawings[d](*direct);
    for (int threads : {1, 3, 8}) {
      SCOPED_TRACE(testing::Message() << "drawing " << d << ", " << threads << " threads");
      auto surface = RasterDeviceContext::Create(64, 300, RGB(250, 250, 250));
      surface->SetPixel(5, 5, RGB(1, 200, 1));
      {
        BandedDeviceContext banded(*surface, threads, 1, RGB(3, 2, 1));
        drawings[d](banded);
      }
      EXPECT_TRUE(SamePixels(*direct, *surface));
    }
  }
}

TEST(BandedDeviceContext, StrokesFillsAndGradientsMatchOneThreadAcrossBands) {
  ExpectSameAsOneThread(120, 300, [](DeviceContext& dc) {
    // Wide pens reach past their path into the neighbouring bands.
    dc.SelectSolidPen(RGB(200, 10, 10), 17);
    const std::vector<POINT> zig = Zigzag(120, 300, 9);
    dc.Polyline(zig.data(), zig.size());
    dc.SelectSolidPen(RGB(10, 200, 10), 1);
    dc.SelectSolidBrush(RGB(10, 10, 200));
    const POINT star[] = {{60, -40}, {100, 340}, {0, 90}, {120, 90}, {20, 340}};
    dc.Polygon(star, 5);
    dc.SelectSolidPen(RGB(250, 250, 0), 9);
    dc.SelectHollowBrush();
    dc.Ellipse(RECT{-30, 40, 150, 260});
    dc.SelectSolidPen(RGB(0, 250, 250), 1);
    dc.Arc(RECT{10, 10, 110, 290}, POINT{110, 150}, POINT{60, 0});
    dc.SelectSolidPen(RGB(0, 250, 250), 6);
    dc.Arc(RECT{10, 10, 110, 290}, POINT{0, 150}, POINT{60, 300});
    const GradientVertex v[] = {{5, 5, 0xFF00, 0, 0, 0}, {115, 150, 0, 0xFF00, 0, 0}, {5, 295, 0, 0, 0xFF00, 0}};
    const GradientTriangle t[] = {{0, 1, 2}};
    EXPECT_TRUE(dc.GradientFill(v, 3, t, 1));
    dc.FillSolidRect(RECT{40, 140, 80, 170}, RGB(1, 99, 7));
    dc.SetPixel(3, 77, RGB(255, 255, 255));
    // A pen wide enough to cover everything from one point.
    dc.SelectSolidPen(RGB(9, 9, 9), 4000);
    dc.Line(60, 10, 60, 11);
  });
}

TEST(BandedDeviceContext, PathsOfManyPointsMatchOneThreadAcrossBands) {
  // Paths of several blocks of sides, whole ones and a last part, across
  // bands, past the sides of the surface, with repeated points: filled,
  // outlined, made a clip, and open, with thin and wide pens.
  auto ring = [](int cx, int cy, int r, int n, int waves) {
    std::vector<POINT> p;
    for (int i = 0; i < n; ++i) {
      const double t = i * 6.283185307179586 / n;
      const double k = r * (1.0 + 0.25 * std::sin(waves * t));
      p.push_back(POINT{cx + static_cast<int>(k * std::cos(t)), cy + static_cast<int>(k * std::sin(t))});
    }
    return p;
  };
  ExpectSameAsOneThread(120, 300, [&](DeviceContext& dc) {
    dc.SelectSolidPen(RGB(0, 250, 0), 1);
    for (const int n : {17, 33, 41, 200}) {
      dc.SelectSolidBrush(RGB(n, 100, 200));
      const std::vector<POINT> p = ring(40 + n / 2, 60 + n, 20 + n / 3, n, n % 7);
      dc.Polygon(p.data(), p.size());
      dc.Polyline(p.data(), p.size());
    }
    // A low wave along a few rows: blocks wholly inside a band, points repeated.
    std::vector<POINT> wave;
    for (int i = 0; i < 150; ++i) wave.push_back(POINT{-10 + i * 140 / 150, 150 + (i / 5) % 3});
    dc.Polyline(wave.data(), wave.size());
    dc.SelectSolidPen(RGB(250, 0, 250), 5);
    dc.Polyline(wave.data(), wave.size());
    // A shape filled and then made the clip, and a clip of its own.
    const std::vector<POINT> clip = ring(60, 150, 90, 120, 5);
    dc.SelectNullPen();
    dc.Polygon(clip.data(), clip.size());
    dc.ClipToPolygon(clip.data(), clip.size());
    dc.FillSolidRect(RECT{0, 0, 120, 300}, RGB(200, 20, 20));
    const std::vector<POINT> other = ring(20, 200, 70, 64, 3);
    dc.ClipToPolygon(other.data(), other.size());
    dc.SelectSolidPen(RGB(1, 2, 3), 1);
    dc.Polyline(wave.data(), wave.size());
    dc.FillSolidRect(RECT{0, 100, 120, 220}, RGB(20, 20, 200));
    dc.RemoveClip();
  });
}

TEST(BandedDeviceContext, ClipRegionsHoldInEveryBand) {
  ExpectSameAsOneThread(90, 200, [](DeviceContext& dc) {
    const POINT diamond[] = {{45, 5}, {85, 100}, {45, 195}, {5, 100}};
    dc.ClipToPolygon(diamond, 4);
    EXPECT_TRUE(dc.HasClip());
    dc.SelectSolidBrush(RGB(255, 0, 0));
    dc.SelectNullPen();
    const POINT all[] = {{0, 0}, {90, 0}, {90, 200}, {0, 200}};
    dc.Polygon(all, 4);
    dc.ClipToEllipse(RECT{10, 30, 80, 170});
    dc.SelectSolidPen(RGB(0, 255, 0), 7);
    const std::vector<POINT> zig = Zigzag(90, 200, 13);
    dc.Polyline(zig.data(), zig.size());
    // A clip out of range clips everything away; drawing under it is lost.
    const POINT far[] = {{0, 0}, {kMaxDeviceCoord + 5, 0}, {0, 9}};
    dc.ClipToPolygon(far, 3);
    dc.FillSolidRect(RECT{0, 0, 90, 200}, RGB(7, 7, 7));
    dc.RemoveClip();
    EXPECT_FALSE(dc.HasClip());
    dc.FillSolidRect(RECT{0, 190, 90, 200}, RGB(77, 7, 7));
    // A region in the top rows replaced by one in the bottom rows: the bands
    // of the first keep it while the second holds, and lose it with it.
    dc.ClipToEllipse(RECT{0, 0, 90, 40});
    dc.ClipToEllipse(RECT{0, 150, 90, 200});
    dc.FillSolidRect(RECT{0, 0, 90, 200}, RGB(1, 70, 140));
    dc.RemoveClip();
    dc.FillSolidRect(RECT{0, 0, 90, 30}, RGB(140, 70, 1));
  });
}

TEST(BandedDeviceContext, AClipToThePointsJustFilledMatchesOneThreadInEveryBand) {
  // A clip to the points of the fill just before takes the fill's region in
  // the bands; a band the fill did not reach (it was clipped away there)
  // builds its own, even when a region of another fill waits in it.
  const POINT star[] = {{40, 5}, {75, 290}, {3, 100}, {77, 100}, {5, 290}};
  const POINT low[] = {{0, 150}, {80, 170}, {10, 299}};
  const RECT all{0, 0, 80, 300};
  struct Case {
    const char* what;
    Drawing before;  // what comes before the clip to the star's points
  };
  const std::vector<Case> cases = {
      {"the star filled", [&](DeviceContext& dc) { dc.Polygon(star, 5); }},
      {"the star filled under a clip of the top rows, after another fill",
       [&](DeviceContext& dc) {
         dc.Polygon(low, 3);
         dc.ClipToEllipse(RECT{0, 0, 80, 60});
         dc.Polygon(star, 5);
       }},
      {"another fill after the star's",
       [&](DeviceContext& dc) {
         dc.Polygon(star, 5);
         dc.Polygon(low, 3);
       }},
      {"the star outlined after its fill",
       [&](DeviceContext& dc) {
         dc.Polygon(star, 5);
         dc.SelectSolidPen(RGB(250, 250, 0), 1);
         dc.SelectHollowBrush();
         dc.Polygon(star, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSameAsOneThread(80, 300, [&](DeviceContext& dc) {
      dc.SelectNullPen();
      dc.SelectSolidBrush(RGB(200, 0, 0));
      c.before(dc);
      dc.ClipToPolygon(star, 5);
      dc.FillSolidRect(all, RGB(0, 0, 200));
      dc.RemoveClip();
    });
  }
}

TEST(BandedDeviceContext, AClipRegionIsBuiltOnlyByTheBandsItsRowsTouch) {
  // 8 threads cut 64 x 1024 rows into 10 bands of 102 or 103 rows, the
  // second to the fourth from row 102 to 204, 307 and 409. A region is
  // scanned by the bands its rows touch; the others keep what they hold
  // without a scan, and the pixels stay those of one thread.
  struct Case {
    const char* what;
    std::function<void(DeviceContext&)> clip;
    std::uint64_t scans;
  };
  const POINT inOneBand[] = {{10, 110}, {50, 114}, {30, 132}};
  const POINT acrossTwo[] = {{5, 190}, {60, 220}, {20, 210}, {2, 205}};
  const POINT below[] = {{0, 1100}, {50, 1100}, {20, 1200}};
  const POINT far[] = {{0, 0}, {kMaxDeviceCoord + 5, 500}, {0, 1000}};
  const std::vector<Case> cases = {
      {"a polygon in one band", [&](DeviceContext& dc) { dc.ClipToPolygon(inOneBand, 3); }, 1},
      {"a polygon across two", [&](DeviceContext& dc) { dc.ClipToPolygon(acrossTwo, 4); }, 2},
      {"an ellipse across three", [](DeviceContext& dc) { dc.ClipToEllipse(RECT{0, 180, 64, 330}); }, 3},
      {"a polygon below the surface", [&](DeviceContext& dc) { dc.ClipToPolygon(below, 3); }, 0},
      {"points out of range", [&](DeviceContext& dc) { dc.ClipToPolygon(far, 3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing draw = [&](DeviceContext& dc) {
      c.clip(dc);
      EXPECT_TRUE(dc.HasClip());
      dc.FillSolidRect(RECT{0, 0, 64, 1024}, RGB(200, 30, 30));
      dc.RemoveClip();
      dc.FillSolidRect(RECT{0, 500, 64, 510}, RGB(30, 200, 30));
    };
    auto direct = RasterDeviceContext::Create(64, 1024);
    draw(*direct);
    const std::uint64_t before = RasterDeviceContextTestHooks::ClipScans();
    auto surface = DrawnInBands(64, 1024, 8, draw);
    EXPECT_EQ(RasterDeviceContextTestHooks::ClipScans() - before, c.scans);
    EXPECT_TRUE(SamePixels(*direct, *surface));
  }
}

TEST(BandedDeviceContext, BlockCopiesWithinTheSurfaceSeeEveryBandDrawnUpToThem) {
  ExpectSameAsOneThread(100, 240, [](DeviceContext& dc) {
    dc.SelectSolidPen(RGB(250, 120, 0), 5);
    const std::vector<POINT> zig = Zigzag(50, 120, 7);
    dc.Polyline(zig.data(), zig.size());
    // Overlapping copies upward and to the right, each reading what the one
    // before wrote, as the repeats of a tiled picture do; one through a clip.
    EXPECT_TRUE(dc.BitBlt(50, 119, 51, -121, dc, 0, 119));
    EXPECT_TRUE(dc.BitBlt(0, 239, 100, -121, dc, 0, 119));
    dc.ClipToEllipse(RECT{0, 0, 100, 240});
    EXPECT_TRUE(dc.BitBlt(20, 30, 60, 150, dc, 0, 60));
    dc.RemoveClip();
    EXPECT_TRUE(dc.StretchBlt(0, 0, 100, 60, dc, 99, 239, -50, -120));
    // Blocks reading every band while every band writes beside them: one
    // column shared with the source, then none.
    EXPECT_TRUE(dc.BitBlt(33, 239, 34, -240, dc, 0, 239));
    EXPECT_TRUE(dc.BitBlt(67, 0, 33, 240, dc, 0, 0));
    EXPECT_FALSE(dc.StretchBlt(0, 0, 0, 60, dc, 0, 0, 5, 5));
    EXPECT_TRUE(dc.BitBlt(0, 0, 0, 60, dc, 0, 0));
    // A block wholly outside, and one from another surface.
    EXPECT_TRUE(dc.BitBlt(500, 500, 10, 10, dc, 0, 0));
    auto other = RasterDeviceContext::Create(30, 30, RGB(40, 50, 60));
    other->SetPixel(3, 3, RGB(255, 255, 255));
    EXPECT_TRUE(dc.BitBlt(60, 100, 30, 30, *other, 0, 0));
    other->Fill(RGB(1, 1, 1));  // changed after the call: the copy was taken then
  });
}

TEST(BandedDeviceContext, NoBandPassesABlockCopiedWithinTheSurfaceBeforeEveryBandHasDrawnIt) {
  // Fine bands of 32 rows; the last band holds at the copy until the end.
  // The copy reads the top band's rows, which it does not write: the top
  // band, with nothing to draw in the copy's batch or the next, must still
  // not draw what comes after them before the copy has read its rows.
  BandedDeviceContextTestHooks::SetFineBands(true);
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(true);
  auto surface = RasterDeviceContext::Create(64, 1024);
  {
    BandedDeviceContext banded(*surface, 8);
    for (int i = 0; i < 3; ++i) banded.FillSolidRect(RECT{0, 0, 64, 32}, RGB(0, 200, 0));
    banded.Drain();
    EXPECT_TRUE(banded.BitBlt(0, 992, 64, 32, banded, 0, 0));
    for (int i = 0; i < 3; ++i) banded.FillSolidRect(RECT{0, 500, 64, 510}, RGB(0, 0, 200));
    for (int i = 0; i < 3; ++i) banded.FillSolidRect(RECT{0, 0, 64, 32}, RGB(200, 0, 0));
  }
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(false);
  BandedDeviceContextTestHooks::SetFineBands(false);
  EXPECT_EQ(surface->GetPixel(5, 1000), RGB(0, 200, 0));
  EXPECT_EQ(surface->GetPixel(5, 5), RGB(200, 0, 0));
}

TEST(BandedDeviceContext, AHeldLastBandIsLetGoWhenTheDrawingWaitsForTheBands) {
  // The last band holds at the copy until the drawing waits for the bands.
  // A drain waits for that band, and so does the recording when one batch
  // fills the queue: each ends the hold, and the picture is drawn as by one
  // thread, neither waiting for ever nor until the hold's bound.
  const auto draw = [](DeviceContext& dc, const std::function<void()>& drain) {
    dc.FillSolidRect(RECT{0, 0, 64, 32}, RGB(0, 200, 0));
    EXPECT_TRUE(dc.BitBlt(0, 992, 64, 32, dc, 0, 0));
    drain();
    for (int i = 0; i < 300; ++i) dc.FillSolidRect(RECT{0, i * 3, 64, i * 3 + 8}, RGB(i % 250, 0, 200));
    drain();
  };
  auto direct = RasterDeviceContext::Create(64, 1024);
  draw(*direct, [] {});
  const std::size_t givenUp = BandedDeviceContextTestHooks::HoldsGivenUp();
  BandedDeviceContextTestHooks::SetFineBands(true);
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(true);
  for (bool drain : {true, false}) {
    SCOPED_TRACE(drain ? "drained" : "a full queue");
    BandedDeviceContextTestHooks::SetMaxQueuedBatches(drain ? 0 : 1);
    auto surface = RasterDeviceContext::Create(64, 1024);
    {
      BandedDeviceContext banded(*surface, 4);
      draw(banded, [&] {
        if (drain) banded.Drain();
      });
    }
    EXPECT_TRUE(SamePixels(*direct, *surface));
  }
  BandedDeviceContextTestHooks::SetMaxQueuedBatches(0);
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(false);
  BandedDeviceContextTestHooks::SetFineBands(false);
  EXPECT_EQ(BandedDeviceContextTestHooks::HoldsGivenUp() - givenUp, 0u);
}

TEST(BandedDeviceContext, LongStreamsWithCopiesBetweenMatchOneThread) {
  // Thousands of calls, so that batches are handed over, drawn and reused
  // many times, with copies within the surface among them and the work
  // crowded into a few rows, so that some bands have far more than others.
  ExpectSameAsOneThread(64, 320, [](DeviceContext& dc) {
    for (int i = 0; i < 4000; ++i) {
      dc.SelectSolidPen(RGB(i % 251, (i * 7) % 253, (i * 13) % 255), 1 + i % 5);
      dc.Line(i % 64, 10 + i % 23, (i * 5) % 64, 40 - i % 17);
      if (i % 997 == 0) {
        EXPECT_TRUE(dc.BitBlt(0, 100 + i % 200, 64, 30, dc, 0, 5 + i % 20));
      }
    }
    dc.FillSolidRect(RECT{0, 300, 64, 320}, RGB(1, 2, 3));
  });
}

TEST(BandedDeviceContext, TheRecordingWaitsWhileTooManyBatchesQueue) {
  // With room for one or two batches only, the recording thread waits for
  // the workers at nearly every batch, gates among them, and never deadlocks.
  for (std::size_t bound : {1u, 2u}) {
    SCOPED_TRACE(bound);
    BandedDeviceContextTestHooks::SetMaxQueuedBatches(bound);
    BandedDeviceContextTestHooks::ResetMostQueuedBatches();
    ExpectSameAsOneThread(64, 320, [](DeviceContext& dc) {
      for (int i = 0; i < 2000; ++i) {
        dc.SelectSolidPen(RGB(i % 251, (i * 7) % 253, (i * 13) % 255), 1 + i % 5);
        dc.Line(i % 64, (i * 3) % 320, (i * 5) % 64, (i * 11) % 320);
        if (i % 500 == 0) {
          EXPECT_TRUE(dc.BitBlt(0, 100 + i % 200, 64, 30, dc, 0, 5 + i % 20));
        }
      }
    });
    EXPECT_GE(BandedDeviceContextTestHooks::MostQueuedBatches(), 1u);
    EXPECT_LE(BandedDeviceContextTestHooks::MostQueuedBatches(), bound);
  }
  BandedDeviceContextTestHooks::SetMaxQueuedBatches(0);
}

TEST(BandedDeviceContext, TheWaitingRecordingIsWokenWhenRoomIsMadeNotAtEveryBand) {
  // Room for one batch: the recording waits at every batch until each of
  // the five bands has drawn the one before. It is told once the last has,
  // not as each band finishes.
  const int threads = 8;
  BandedDeviceContextTestHooks::SetMaxQueuedBatches(1);
  const Drawing draw = [](DeviceContext& dc) {
    for (int i = 0; i < 2000; ++i) {
      dc.SelectSolidPen(RGB(i % 251, (i * 7) % 253, 9), 1 + i % 3);
      dc.Line(i % 64, 0, (i * 5) % 64, 319);
    }
  };
  auto direct = RasterDeviceContext::Create(64, 320);
  draw(*direct);
  const std::size_t batches = BandedDeviceContextTestHooks::BatchesHandedOver();
  const std::size_t notices = BandedDeviceContextTestHooks::ProgressNotices();
  auto surface = DrawnInBands(64, 320, threads, draw);
  BandedDeviceContextTestHooks::SetMaxQueuedBatches(0);
  const std::size_t handedOver = BandedDeviceContextTestHooks::BatchesHandedOver() - batches;
  EXPECT_GE(handedOver, 2000u / 256);
  EXPECT_LE(BandedDeviceContextTestHooks::ProgressNotices() - notices, handedOver + threads);
  EXPECT_TRUE(SamePixels(*direct, *surface));
}

TEST(BandedDeviceContext, ManySmallCallsAreHandedOverInFewRuns) {
  // 3000 short lines in the top band of 16: a worker takes a band once a
  // few hundred calls wait for it (or at the end), not at every batch, and
  // the bands nothing reaches are never taken at all.
  const Drawing draw = [](DeviceContext& dc) {
    for (int i = 0; i < 3000; ++i) {
      dc.SelectSolidPen(RGB(i % 251, (i * 7) % 253, 9), 1);
      dc.Line(0, 5 + i % 50, 64, 5 + (i * 3) % 50);
    }
  };
  auto direct = RasterDeviceContext::Create(64, 1024);
  draw(*direct);
  const std::size_t before = BandedDeviceContextTestHooks::BandRuns();
  auto surface = DrawnInBands(64, 1024, 8, draw);
  EXPECT_LE(BandedDeviceContextTestHooks::BandRuns() - before, 3000u / 256 + 2);
  EXPECT_TRUE(SamePixels(*direct, *surface));
}

TEST(BandedDeviceContext, ClipRegionsSetAndRemovedDoNotCountAsPixelsPainted) {
  // Six hundred small shapes in the top band of 16, each clipped, painted
  // and its clip removed: 1800 calls, handed over in batches of a few
  // hundred. A removal names the full width of the rows the region held;
  // were those pixels counted as painted, a batch would be handed over at
  // every few dozen shapes.
  const Drawing draw = [](DeviceContext& dc) {
    for (int i = 0; i < 600; ++i) {
      const int x = (i * 37) % 1180;
      dc.ClipToEllipse(RECT{x, 10, x + 20, 40});
      dc.FillSolidRect(RECT{x, 10 + i % 20, x + 20, 30}, RGB(i % 251, 90, 200));
      dc.RemoveClip();
    }
  };
  auto direct = RasterDeviceContext::Create(1200, 1024);
  draw(*direct);
  const std::size_t before = BandedDeviceContextTestHooks::BatchesHandedOver();
  auto surface = DrawnInBands(1200, 1024, 8, draw);
  EXPECT_LE(BandedDeviceContextTestHooks::BatchesHandedOver() - before, 1800u / 256 + 1);
  EXPECT_TRUE(SamePixels(*direct, *surface));
}

TEST(BandedDeviceContext, ABandStaysWithTheWorkerThatDrewItLast) {
  // All the work in the top band of 16, drained forty times on 8 threads:
  // each run goes to the worker that drew the band before (its cache holds
  // the rows), not to whichever worker wakes first. Only a worker that has
  // just come up may take the band from another, once.
  const int threads = 8;
  const int rounds = 40;
  const auto draw = [](DeviceContext& dc, int round) {
    for (int i = round * 60; i < (round + 1) * 60; ++i) {
      dc.SelectSolidPen(RGB(i % 251, (i * 7) % 253, 9), 1);
      dc.Line(0, 5 + i % 50, 64, 5 + (i * 3) % 50);
    }
  };
  auto direct = RasterDeviceContext::Create(64, 1024);
  for (int round = 0; round < rounds; ++round) draw(*direct, round);
  const std::size_t runs = BandedDeviceContextTestHooks::BandRuns();
  const std::size_t moves = BandedDeviceContextTestHooks::BandMoves();
  auto surface = RasterDeviceContext::Create(64, 1024);
  {
    BandedDeviceContext banded(*surface, threads);
    for (int round = 0; round < rounds; ++round) {
      draw(banded, round);
      banded.Drain();
    }
  }
  EXPECT_GE(BandedDeviceContextTestHooks::BandRuns() - runs, static_cast<std::size_t>(rounds));
  EXPECT_LT(BandedDeviceContextTestHooks::BandMoves() - moves, static_cast<std::size_t>(threads));
  EXPECT_TRUE(SamePixels(*direct, *surface));
}

TEST(BandedDeviceContext, AnswersAreTheSurfaces) {
  auto surface = RasterDeviceContext::Create(40, 400);
  BandedDeviceContext dc(*surface, 4);
  EXPECT_EQ(dc.Width(), 40);
  EXPECT_EQ(dc.Height(), 400);
  const GradientVertex v[] = {{0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}};
  const GradientTriangle bad[] = {{0, 1, 2}};
  EXPECT_FALSE(dc.GradientFill(v, 2, bad, 1));
  // One index out of range anywhere among five triangles, however large,
  // is refused as the surface refuses it.
  auto plain = RasterDeviceContext::Create(40, 400);
  for (const std::uint32_t wrong : {2u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    for (int at = 0; at < 15; ++at) {
      GradientTriangle five[5] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}, {1, 0, 0}};
      std::uint32_t* word = at % 3 == 0 ? &five[at / 3].v0 : at % 3 == 1 ? &five[at / 3].v1 : &five[at / 3].v2;
      *word = wrong;
      EXPECT_FALSE(plain->GradientFill(v, 2, five, 5)) << wrong << " at " << at;
      EXPECT_FALSE(dc.GradientFill(v, 2, five, 5)) << wrong << " at " << at;
    }
  }
  const GradientTriangle good[] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  EXPECT_TRUE(dc.GradientFill(v, 2, good, 5));
  // So is one coordinate out of range among five vertices, and a vertex at
  // the very edge of the range is taken.
  const GradientTriangle fan[] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}};
  for (const int wrong : {kMaxDeviceCoord + 1, -kMaxDeviceCoord - 1, kMaxDeviceCoord, -kMaxDeviceCoord}) {
    for (int at = 0; at < 10; ++at) {
      GradientVertex five[5] = {{5, 5, 0, 0, 0, 0}, {30, 5, 0, 0, 0, 0}, {30, 40, 0, 0, 0, 0},
                                {5, 40, 0, 0, 0, 0}, {15, 60, 0, 0, 0, 0}};
      (at % 2 == 0 ? five[at / 2].x : five[at / 2].y) = wrong;
      const bool taken = wrong == kMaxDeviceCoord || wrong == -kMaxDeviceCoord;
      EXPECT_EQ(plain->GradientFill(five, 5, fan, 3), taken) << wrong << " at " << at;
      EXPECT_EQ(dc.GradientFill(five, 5, fan, 3), taken) << wrong << " at " << at;
    }
  }
  EXPECT_FALSE(dc.GradientFill(nullptr, 2, nullptr, 0));
  EXPECT_TRUE(dc.GradientFill(v, 2, nullptr, 0));
  const POINT two[] = {{0, 0}, {1, 1}};
  dc.ClipToPolygon(two, 2);  // fewer than three points: no clip
  EXPECT_FALSE(dc.HasClip());
  // Reading a pixel waits for the drawing before it.
  dc.FillSolidRect(RECT{0, 390, 40, 400}, RGB(5, 6, 7));
  EXPECT_EQ(dc.GetPixel(39, 399), RGB(5, 6, 7));
  EXPECT_EQ(dc.GetPixel(40, 0), CLR_INVALID);
}

TEST(BandedDeviceContext, CallsOffTheSurfaceOrTheClipRegionAreSaidToLeaveItUntouchedAsTheSurfaceSays) {
  // The same clips set on the surface and on the banded context: whenever
  // the banded one says a call leaves the pixels untouched, so does the
  // surface (the call draws nothing); and calls wholly off the surface or
  // the clip region's box are said to, so that they need not be placed.
  const POINT diamond[] = {{20, 100}, {40, 120}, {20, 140}, {0, 120}};
  const POINT far[] = {{-5000, 0}, {kMaxDeviceCoord + 1, 0}, {0, 9}};
  const DcPen pens[] = {{PenStyle::Null, 0, 0}, {PenStyle::Solid, 0, 1}, {PenStyle::Solid, 0, 8}};
  std::srand(4712);
  int said = 0;
  for (int clip = 0; clip < 4; ++clip) {
    auto plain = RasterDeviceContext::Create(60, 300);
    auto surface = RasterDeviceContext::Create(60, 300);
    BandedDeviceContext dc(*surface, 3);
    for (DeviceContext* c : {static_cast<DeviceContext*>(plain.get()), static_cast<DeviceContext*>(&dc)}) {
      if (clip == 1) c->ClipToPolygon(diamond, 4);
      if (clip == 2) c->ClipToEllipse(RECT{10, 250, 50, 290});
      if (clip == 3) c->ClipToPolygon(far, 3);  // out of range: lets nothing through
    }
    for (int round = 0; round < 400; ++round) {
      const double x = std::rand() % 120 - 30;
      const double y = std::rand() % 400 - 50;
      const DeviceBounds box{x, y, x + std::rand() % 12, y + std::rand() % 12};
      const DeviceCall call = static_cast<DeviceCall>(round % 3);
      const DcPen& pen = pens[round / 3 % 3];
      const bool banded = dc.LeavesUntouched(call, box, pen);
      ASSERT_FALSE(banded && !plain->LeavesUntouched(call, box, pen)) << clip << ", round " << round;
      said += banded ? 1 : 0;
    }
    const DeviceBounds below{10, 310, 20, 320};
    const DeviceBounds inside{18, 118, 22, 122};
    const DeviceBounds rightOfIt{45, 110, 50, 115};
    for (const DeviceCall call : {DeviceCall::Polygon, DeviceCall::Gradient, DeviceCall::Clip}) {
      EXPECT_TRUE(dc.LeavesUntouched(call, below, pens[0]));
      EXPECT_EQ(dc.LeavesUntouched(call, inside, pens[0]), clip >= 2 && call != DeviceCall::Clip);
      EXPECT_EQ(dc.LeavesUntouched(call, rightOfIt, pens[0]), clip >= 1 && call != DeviceCall::Clip);
    }
    // A wide pen reaches past the points.
    if (clip == 1) {
      EXPECT_FALSE(dc.LeavesUntouched(DeviceCall::Polygon, rightOfIt, pens[2]));
    }
  }
  EXPECT_GT(said, 400);
}

TEST(BandedDeviceContext, AnAbandonedPictureStopsDrawing) {
  auto surface = RasterDeviceContext::Create(64, 256);
  {
    BandedDeviceContext dc(*surface, 4);
    dc.Drain();
    dc.Abandon();
    for (int i = 0; i < 2000; ++i) dc.FillSolidRect(RECT{0, 0, 64, 256}, RGB(9, 9, 9));
    EXPECT_TRUE(dc.BitBlt(0, 0, 10, 10, dc, 5, 5));
  }
  // Whatever was drawn before the workers saw the flag, they end.
  SUCCEED();
}

TEST(BandedDeviceContext, TextMatchesOneThread) {
  ExpectSameAsOneThread(300, 120, [](DeviceContext& dc) {
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(10, 14, "Nothing drawn. Maybe this layout has (for");
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(-20, 100, "cut at the edges");
  });
}

TEST(BandedDeviceContext, BandsReduceThePictureByTheBoxFilterAsTheyFinish) {
  // Most of the work lies in the top rows, so that the bands below finish
  // first: in place, their results must wait until the rows they go to have
  // been read. The last call copies a block within the surface, which reads
  // every band's rows.
  const Drawing draw = [](DeviceContext& dc) {
    const int w = dc.Width();
    const int h = dc.Height();
    for (int i = 0; i < 300; ++i) {
      dc.SelectSolidPen(RGB(i * 7, 255 - i, i * 3), 1 + i % 9);
      dc.Line(0, i % 19, w, (i * 7) % 23);
    }
    dc.SelectSolidBrush(RGB(20, 200, 90));
    dc.Ellipse(RECT{-5, h / 3, w / 2, h});
    const std::vector<POINT> zig = Zigzag(w, h, 11);
    dc.Polyline(zig.data(), zig.size());
    EXPECT_TRUE(dc.BitBlt(w / 2 - 1, h - 1, w / 2 + 1, -h, dc, 0, h - 1));
  };
  for (int level : {2, 3, 4}) {
    const int w = 30 * level;
    const int h = 96 * level;
    auto direct = RasterDeviceContext::Create(w, h, RGB(3, 2, 1));
    draw(*direct);
    auto expected = RasterDeviceContext::Create(w / level, h / level);
    BoxFilterRows(level, expected->Pixels(), expected->StrideBytes(), w / level, 0, h / level, direct->Pixels(),
                  direct->StrideBytes());
    for (int threads : {1, 3, 8}) {
      for (bool inPlace : {true, false}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", " << threads << " threads, in place " << inPlace);
        auto surface = RasterDeviceContext::Create(w, h, RGB(3, 2, 1));
        auto into = inPlace ? nullptr : RasterDeviceContext::Create(w / level, h / level);
        std::vector<int> heard;
        {
          BandedDeviceContext banded(*surface, threads, level);
          draw(banded);
          EXPECT_TRUE(banded.DrainAndReduce(level, into.get(), [&](int percent) { heard.push_back(percent); }));
        }
        if (inPlace) {
          ASSERT_TRUE(surface->ShrinkInPlace(w / level, h / level));
        }
        EXPECT_TRUE(SamePixels(*expected, inPlace ? *surface : *into));
        ASSERT_FALSE(heard.empty());
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
        EXPECT_EQ(heard.back(), 100);
      }
    }
  }
}

TEST(BandedDeviceContext, AtTheEndTheDrawingThreadHearsOfBandsFilteredOnly) {
  // A few lines in every band of 16, too few for any to be drawn before the
  // end: the bands are drawn and reduced at the end, and the drawing thread,
  // waiting for the reduced rows to report them, is told of each band
  // filtered and of each worker gone, not of each band drawn too.
  const int threads = 8;
  const Drawing draw = [](DeviceContext& dc) {
    for (int i = 0; i < 400; ++i) {
      dc.SelectSolidPen(RGB(i % 251, 40, 200), 1 + i % 3);
      dc.Line(0, (i * 37) % 1024, 64, (i * 53) % 1024);
    }
  };
  auto direct = RasterDeviceContext::Create(64, 1024);
  draw(*direct);
  auto expected = RasterDeviceContext::Create(16, 256);
  BoxFilterRows(4, expected->Pixels(), expected->StrideBytes(), 16, 0, 256, direct->Pixels(), direct->StrideBytes());
  auto surface = RasterDeviceContext::Create(64, 1024);
  auto into = RasterDeviceContext::Create(16, 256);
  const std::size_t before = BandedDeviceContextTestHooks::ProgressNotices();
  std::vector<int> heard;
  {
    BandedDeviceContext banded(*surface, threads, 4);
    draw(banded);
    EXPECT_TRUE(banded.DrainAndReduce(4, into.get(), [&](int percent) { heard.push_back(percent); }));
  }
  EXPECT_LE(BandedDeviceContextTestHooks::ProgressNotices() - before, 16u + threads);
  EXPECT_TRUE(SamePixels(*expected, *into));
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 100);
}

TEST(BandedDeviceContext, InPlaceEachBandGivesBackItsRowsPastTheReducedPictureAsItFinishes) {
  // 16 MB of pixels in eight bands of 2 MB; the picture reduced by 4 takes
  // 1 MB. Before the surface shrinks, the memory of every band but the first
  // is back with the system, and the reduced picture is whole.
  const int level = 4;
  const int w = 4096;
  const int h = 1024;
  const Drawing draw = [](DeviceContext& dc) {
    for (int y = 0; y < dc.Height(); y += 8) {
      dc.FillSolidRect(RECT{0, y, dc.Width(), y + 8}, RGB(y % 256, 255 - y % 251, (y / 8) % 7 * 30));
    }
    dc.SelectSolidPen(RGB(250, 250, 250), 3);
    dc.Line(0, 0, dc.Width() - 1, dc.Height() - 1);
  };
  auto direct = RasterDeviceContext::Create(w, h);
  draw(*direct);
  auto expected = RasterDeviceContext::Create(w / level, h / level);
  BoxFilterRows(level, expected->Pixels(), expected->StrideBytes(), w / level, 0, h / level, direct->Pixels(),
                direct->StrideBytes());

  auto surface = RasterDeviceContext::Create(w, h);
  const auto base = reinterpret_cast<std::uintptr_t>(surface->Pixels());
  const std::size_t huge = std::size_t{2} << 20;
  ASSERT_EQ(base % huge, 0u) << "a surface this large starts on a huge page";
  {
    BandedDeviceContext banded(*surface, 2, level);
    draw(banded);
    EXPECT_TRUE(banded.DrainAndReduce(level, nullptr, nullptr));
  }
  // The first band holds the reduced picture: its memory stays.
  const long page = ::sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> resident(7 * huge / static_cast<std::size_t>(page));
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(base + huge), 7 * huge, resident.data()), 0);
  EXPECT_TRUE(std::none_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }));
  ASSERT_TRUE(surface->ShrinkInPlace(w / level, h / level));
  EXPECT_TRUE(SamePixels(*expected, *surface));
}

TEST(BandedDeviceContext, APictureThatDoesNotDivideIsDrawnAndLeftUnreduced) {
  const Drawing draw = [](DeviceContext& dc) {
    dc.SelectSolidPen(RGB(200, 100, 50), 5);
    const std::vector<POINT> zig = Zigzag(dc.Width(), dc.Height(), 7);
    dc.Polyline(zig.data(), zig.size());
  };
  auto direct = RasterDeviceContext::Create(64, 254);
  draw(*direct);
  // Rows that do not divide by the level, bands not cut at its multiples, a
  // target of the wrong size, a level the filter has not.
  struct Case {
    int height;
    int multiple;
    int level;
    int intoWidth;
  };
  for (const Case& c : {Case{254, 4, 4, 0}, Case{256, 1, 2, 0}, Case{256, 2, 2, 31}, Case{256, 5, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.height << " rows, bands of " << c.multiple << ", level " << c.level);
    auto surface = RasterDeviceContext::Create(64, c.height);
    auto into = c.intoWidth > 0 ? RasterDeviceContext::Create(c.intoWidth, c.height / c.level) : nullptr;
    BandedDeviceContext banded(*surface, 3, c.multiple);
    draw(banded);
    EXPECT_FALSE(banded.DrainAndReduce(c.level, into.get(), nullptr));
    if (c.height == 254) {
      EXPECT_TRUE(SamePixels(*direct, *surface));
    }
  }
}

TEST(BandedDeviceContext, InPlaceNoBandIsReducedBeforeTheLastCopyWithinIsDrawnEverywhere) {
  // The copy reads the top rows, which the first band's result overwrites
  // in place, and writes into the last band, held back until every other
  // worker has run out of work: the top rows must still be unreduced then.
  const int level = 2;
  const int w = 64;
  const int h = 256;
  const Drawing draw = [](DeviceContext& dc) {
    for (int y = 0; y < 16; ++y) dc.FillSolidRect(RECT{0, y, 64, y + 1}, RGB(y * 16, 255 - y * 9, y * 5));
    dc.SelectSolidPen(RGB(250, 250, 250), 1);
    dc.Line(0, 0, 63, 15);
    EXPECT_TRUE(dc.BitBlt(0, 240, 64, 16, dc, 0, 0));
  };
  auto direct = RasterDeviceContext::Create(w, h);
  draw(*direct);
  auto expected = RasterDeviceContext::Create(w / level, h / level);
  BoxFilterRows(level, expected->Pixels(), expected->StrideBytes(), w / level, 0, h / level, direct->Pixels(),
                direct->StrideBytes());
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(true);
  for (int threads : {2, 4}) {
    SCOPED_TRACE(threads);
    auto surface = RasterDeviceContext::Create(w, h);
    {
      BandedDeviceContext banded(*surface, threads, level);
      draw(banded);
      EXPECT_TRUE(banded.DrainAndReduce(level, nullptr, nullptr));
    }
    ASSERT_TRUE(surface->ShrinkInPlace(w / level, h / level));
    EXPECT_TRUE(SamePixels(*expected, *surface));
  }
  BandedDeviceContextTestHooks::HoldLastBandAtCopyWithin(false);
}
