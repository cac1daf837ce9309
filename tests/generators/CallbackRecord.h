// One drawing callback run alone on a fixed primitive, from a fixed seed, onto
// a recording destination: its random draws and a hash of every device call
// it made (names and integer coordinates, in order). Pinning the pair for
// each callback catches any change in what a callback draws or in the draws
// it takes, down to a single pixel of one polygon.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "InterpTestKit.h"

namespace interp_test {

using InterpCallbackFn = void (*)(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen*);

struct CallbackRecord {
  std::uint64_t draws = 0;
  std::uint64_t hash = 0;
  std::size_t calls = 0;
};

inline CallbackRecord RecordCallback(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, int seed) {
  CTolvanePalette palette = MakePalette(0.2);
  Recorder rec;
  SeedRandom(seed);
  CallbackRecord out;
  out.draws = DrawsOf([&] { cb(&rec.dest, &prim, &palette, &kDevice, &gen); });
  out.hash = Fnv1a64(rec.dc.Log());
  out.calls = rec.dc.Calls().size();
  return out;
}

// The fixed primitives: a pentagon, a slanted line, a point and an ellipse.
struct FixedPrims {
  CShape pentagon = CShape::CShapeRegularPolygon(CVec(-0.05, 0.04, 0), 0.2, 5, 0.3);
  CGLine line{CVec(-0.35, -0.3, 0), CVec(0.3, 0.1, 0)};
  CGPoint point{CVec(0.12, -0.2, 0)};
  CGEllipse ellipse{CVec(0.1, 0.15, 0), 0.15, 0.1};
};

// One row of a table of callbacks pinned by their record from seed 17.
struct PinnedCallback {
  const char* name;
  InterpCallbackFn cb;
  const CGrafPrim* prim;
  std::uint64_t draws;
  std::size_t calls;
  std::uint64_t hash;
};

inline void ExpectPinnedCallbacks(const CAsIntGen& gen, std::initializer_list<PinnedCallback> cases) {
  for (const PinnedCallback& c : cases) {
    SCOPED_TRACE(c.name);
    const CallbackRecord r = RecordCallback(c.cb, *c.prim, gen, 17);
    EXPECT_EQ(r.draws, c.draws);
    EXPECT_EQ(r.calls, c.calls);
    EXPECT_EQ(r.hash, c.hash);
  }
}

// One row of a table of callbacks that must refuse a generator they cannot use.
struct RefusingCallback {
  InterpCallbackFn cb;
  const char* message;
};

// Each callback, given no generator or a generator of another class, takes no
// draw, makes no device call and logs its message.
inline void ExpectCallbacksRefuse(const CGrafPrim& prim, const CAsIntGen& foreign,
                                  std::initializer_list<RefusingCallback> cases) {
  for (const RefusingCallback& c : cases) {
    for (const CAsIntGen* gen : {static_cast<const CAsIntGen*>(nullptr), &foreign}) {
      g_Logger.ResetForTest();
      Recorder rec;
      CTolvanePalette pal = MakePalette(0);
      EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, &prim, &pal, &kDevice, gen); }), 0u);
      EXPECT_TRUE(rec.dc.Calls().empty());
      EXPECT_NE(g_Logger.GetPendingErrorText().find(c.message), std::string::npos) << c.message;
    }
  }
  g_Logger.ResetForTest();
}

}  // namespace interp_test
