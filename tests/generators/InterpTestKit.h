// The one kit for the tests of interpretation generators: a palette whose
// colours are all different, a destination that records the device calls, a
// small fixed form drawn onto a raster surface for pixel hashes, preset text
// in and out of a generator, and, for the drawing callbacks, one table runner
// that pins each callback by its draws and device calls and one check that
// every callback refuses a missing or foreign generator.
//
// A test of a new interpretation typically has:
//   ExpectPinnedCallbacks(gen, {{"liner", MyLiner, &prims.line, draws, calls, hash}, ...});
//   ExpectCallbacksRefuse(prims.pentagon, *CAsIntGen::MakeDefaultInterpGen(otherId),
//                         {{MyLiner, "Bad pointer in MyLiner()", &prims.line}, ...});
// with FixedPrims prims; and PictureHash(gen, interpSeed, schemeSeed) for a
// few pinned pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/AsGenerator.h"
#include "model/ColSchemeGens.h"
#include "model/DrawData.h"
#include "model/DrawTriTesk.h"
#include "model/PresetFile.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TileGeom.h"
#include "render/TolvanePalette.h"

namespace interp_test {

// Layout space (-0.5..0.5) onto side x side pixels, y up.
inline CMatrix DeviceMatrix(int side) {
  const double s = side;
  return CMatrix(s, 0, 0, s / 2,   //
                 0, -s, 0, s / 2,  //
                 0, 0, 1, 0,       //
                 0, 0, 0, 1);
}
inline const CMatrix kDevice = DeviceMatrix(100);

// 100 colours that differ pairwise, colour i = (i, 2i, 255 - i); a variation
// above 0.01 makes every request a different colour.
inline CTolvanePalette MakePalette(double variation) {
  CTolvanePalette palette;
  for (int i = 0; i < 100; ++i) palette.AddColor(CColor::CColorRGB(i, (2 * i) % 256, 255 - i));
  palette.SetColorVar(variation);
  return palette;
}

inline long long Ref(const CColor& c) { return static_cast<long long>(CColorToCOLORREF(c)); }

// A destination that records every device call, no PostScript: 100 x 100
// pixels (kDevice) unless a side is given (DeviceMatrix(side)).
struct Recorder {
  explicit Recorder(int side = 100)
      : dc(side, side),
        dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &dc, nullptr, 1, side, 1, 1, TG_OFF,
             CAspect::CAspectFromRatio(1, 1)) {}
  RecordingDeviceContext dc;
  CGrafDest dest;

  std::vector<DcCall> Named(const std::string& name) const {
    std::vector<DcCall> out;
    for (const DcCall& c : dc.Calls()) {
      if (c.name == name) out.push_back(c);
    }
    return out;
  }
  std::size_t Count(const std::string& name) const { return Named(name).size(); }
  // The first argument of every call of that name: the colour of a pen or a
  // brush.
  std::vector<long long> Colours(const std::string& name) const {
    std::vector<long long> out;
    for (const DcCall& c : Named(name)) out.push_back(c.args.at(0));
    return out;
  }
};

// The random draws that f makes.
inline std::uint64_t DrawsOf(const std::function<void()>& f) {
  RandomTestHooks::ResetDrawCount();
  f();
  return RandomTestHooks::DrawCount();
}

// A default generator of this type with the preset text loaded into it.
inline std::unique_ptr<CAsIntGen> LoadGen(int id, const std::string& text) {
  auto gen = CAsIntGen::MakeDefaultInterpGen(id);
  CMemoryPresetFile file(text);
  gen->LoadFromPreset(file.File());
  return gen;
}

// A small form with one primitive of every kind an interpretation draws.
inline std::unique_ptr<CTeskLay> MakeFixedForm() {
  auto form = std::make_unique<CTeskLay>();
  form->AddShape(CShape::CShapeRegularPolygon(CVec(-0.2, 0.15, 0), 0.2, 5, 0.3));
  form->AddShape(CShape::CShapeRegularPolygon(CVec(0.22, -0.2, 0), 0.15, 3, 0.1));
  form->AddEllipseVec(CVec(0.25, 0.27, 0), 0.15, 0.1);
  form->AddLineXY(-0.4, -0.38, 0.4, -0.1);
  form->AddPointXY(-0.32, -0.25);
  return form;
}

// Draws the fixed form as a picture is drawn: the palette from the scheme,
// the background, the stream seeded with the interpretation's seed, and each
// primitive through the callback for its kind.
inline bool DrawFixedForm(CGrafDest* dest, const CMatrix& device, const CTeskInterp& interp,
                          const CTeskColScheme& scheme) {
  auto form = MakeFixedForm();
  return DrawTeskLay(dest, &interp, form.get(), &scheme, device);
}

// FNV-1a of the picture of the fixed form, drawn 64 x 64 from the scheme of
// type 1 with schemeSeed and the interpretation built from gen and interpSeed.
inline std::uint64_t PictureHash(const CAsIntGen& gen, int interpSeed, int schemeSeed) {
  auto dc = RasterDeviceContext::Create(64, 64);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), nullptr, 1, 64, 1, 1, TG_OFF,
                 CAspect::CAspectFromRatio(1, 1));
  const CMatrix device(64, 0, 0, 32,   //
                       0, -64, 0, 32,  //
                       0, 0, 1, 0,     //
                       0, 0, 0, 1);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), schemeSeed);
  CTeskInterp interp(&gen, interpSeed);
  DrawFixedForm(&dest, device, interp, scheme);
  std::string bytes;
  const auto* base = reinterpret_cast<const unsigned char*>(dc->Pixels());
  for (int y = 0; y < dc->Height(); ++y) {
    const auto* px = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * dc->StrideBytes());
    for (int x = 0; x < dc->Width(); ++x) {
      std::uint32_t v = px[x] & 0xFFFFFFu;
      bytes.append(reinterpret_cast<const char*>(&v), 3);
    }
  }
  return Fnv1a64(bytes);
}

using InterpCallbackFn = void (*)(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen*);

// A device of 10,000 pixels a side, fine enough to tell every placement apart,
// and its pixels back as unit coordinates.
inline const CMatrix kFineDevice = DeviceMatrix(10000);
inline CVec FromFineDevice(long long x, long long y) { return CVec((x - 5000) / 10000.0, (5000 - y) / 10000.0, 0); }

// Runs the callback on a fine recorder with a palette of different colours.
inline std::uint64_t RunOnFineDevice(InterpCallbackFn cb, const CGrafPrim& prim, const CAsIntGen& gen, Recorder& rec) {
  CTolvanePalette pal = MakePalette(0);
  return DrawsOf([&] { cb(&rec.dest, &prim, &pal, &kFineDevice, &gen); });
}

// The draws of one colour fetched from such a palette.
inline std::uint64_t FetchDraws() {
  CTolvanePalette pal = MakePalette(0);
  return DrawsOf([&] { pal.GetIndexedColor(1); });
}

// One drawing callback run alone on a fixed primitive, from a fixed seed, onto
// a recording destination: its random draws and a hash of every device call
// it made (names and integer coordinates, in order). Pinning the pair for
// each callback catches any change in what a callback draws or in the draws
// it takes, down to a single pixel of one polygon.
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

// One row of a table of callbacks that must refuse a generator they cannot
// use: the message it logs (null: it refuses silently), and the primitive it
// is given when not the table's own.
struct RefusingCallback {
  InterpCallbackFn cb;
  const char* message;
  const CGrafPrim* prim = nullptr;
};

// Each callback, given no generator or a generator of another class, takes no
// draw, makes no device call and logs its message.
inline void ExpectCallbacksRefuse(const CGrafPrim& prim, const CAsIntGen& foreign,
                                  std::initializer_list<RefusingCallback> cases) {
  for (const RefusingCallback& c : cases) {
    SCOPED_TRACE(c.message != nullptr ? c.message : "silent");
    for (const CAsIntGen* gen : {static_cast<const CAsIntGen*>(nullptr), &foreign}) {
      g_Logger.ResetForTest();
      Recorder rec;
      CTolvanePalette pal = MakePalette(0);
      const CGrafPrim* given = c.prim != nullptr ? c.prim : &prim;
      EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, given, &pal, &kDevice, gen); }), 0u);
      EXPECT_TRUE(rec.dc.Calls().empty());
      if (c.message != nullptr) {
        EXPECT_NE(g_Logger.GetPendingErrorText().find(c.message), std::string::npos) << c.message;
      } else {
        EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
      }
    }
  }
  g_Logger.ResetForTest();
}

// A callback that draws the whole form at once (an Overaller), run alone on
// a fixed list of primitives from a fixed seed, recorded as RecordCallback does.
using InterpFormFn = void (*)(CGrafDest*, const std::vector<const CGrafPrim*>*, CTolvanePalette*, const CMatrix*,
                              const CAsIntGen*);

// The fixed primitives as one form, in the order FixedPrims declares them.
inline std::vector<const CGrafPrim*> FormOf(const FixedPrims& p) {
  return {&p.pentagon, &p.line, &p.point, &p.ellipse};
}

inline CallbackRecord RecordFormCallback(InterpFormFn cb, const std::vector<const CGrafPrim*>& prims,
                                         const CAsIntGen& gen, int seed) {
  CTolvanePalette palette = MakePalette(0.2);
  Recorder rec;
  SeedRandom(seed);
  CallbackRecord out;
  out.draws = DrawsOf([&] { cb(&rec.dest, &prims, &palette, &kDevice, &gen); });
  out.hash = Fnv1a64(rec.dc.Log());
  out.calls = rec.dc.Calls().size();
  return out;
}

// An Overaller given no generator, a generator of another class or no list
// takes no draw, makes no device call and logs its message.
inline void ExpectFormCallbackRefuses(InterpFormFn cb, const char* message, const CAsIntGen& own,
                                      const CAsIntGen& foreign) {
  const FixedPrims prims;
  const std::vector<const CGrafPrim*> form = FormOf(prims);
  struct Case {
    const CAsIntGen* gen;
    const std::vector<const CGrafPrim*>* list;
  };
  for (const Case& c : {Case{nullptr, &form}, Case{&foreign, &form}, Case{&own, nullptr}}) {
    g_Logger.ResetForTest();
    Recorder rec;
    CTolvanePalette pal = MakePalette(0);
    EXPECT_EQ(DrawsOf([&] { cb(&rec.dest, c.list, &pal, &kDevice, c.gen); }), 0u);
    EXPECT_TRUE(rec.dc.Calls().empty());
    EXPECT_NE(g_Logger.GetPendingErrorText().find(message), std::string::npos) << message;
  }
  g_Logger.ResetForTest();
}

// The fixed form drawn tiled normally and repeated 2 x 2 onto a picture of
// 2 side x 2 side pixels: the number of pixels of the first quarter that
// differ from the same pixel of another quarter, and the number of pixels of
// the first quarter that are not the background's (top-left pixel's) colour.
struct TiledQuarters {
  int differences = 0;
  int drawn = 0;
};
inline TiledQuarters DrawTiledQuarters(const CAsIntGen& gen, int seed, int side) {
  auto dc = RasterDeviceContext::Create(2 * side, 2 * side);
  const CVec min(-0.5, -0.5, 0);
  const CVec max(0.5, 0.5, 0);
  CGrafDest dest(min, max, dc.get(), nullptr, 1, static_cast<unsigned>(side), 2, 2, TG_NORMAL,
                 CAspect::CAspectFromRatio(1, 1));
  RECT rect;
  rect.right = 2 * side;
  rect.bottom = 2 * side;
  CMatrix device;
  CMatrix inverse;
  GetTiledWorldToDeviceXforms(device, inverse, rect, 2, 2, min, max);
  auto schemeGen = CAsSchGen::MakeDefaultColGen(1);
  CTeskColScheme scheme(schemeGen.get(), seed + 1);
  CTeskInterp interp(&gen, seed);
  EXPECT_TRUE(DrawFixedForm(&dest, device, interp, scheme));
  TiledQuarters out;
  const COLORREF background = dc->GetPixel(0, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const COLORREF p = dc->GetPixel(x, y);
      if (p != background) ++out.drawn;
      if (dc->GetPixel(x + side, y) != p || dc->GetPixel(x, y + side) != p || dc->GetPixel(x + side, y + side) != p) {
        ++out.differences;
      }
    }
  }
  return out;
}

// A point read back from device units against the one drawn.
inline void ExpectNear(const CVec& got, const CVec& want) {
  EXPECT_NEAR(got.x, want.x, 2e-4);
  EXPECT_NEAR(got.y, want.y, 2e-4);
}

// The colour of palette entry k with no variation, as MakePalette makes it.
inline CColor PartColour(int k) { return CColor::CColorRGB(k, 2 * k, 255 - k); }

// The test names of the sweeps with one test for each layout.
inline std::string LayoutTestName(const ::testing::TestParamInfo<int>& info) {
  return "Layout" + std::to_string(info.param);
}

}  // namespace interp_test
