// Shared fixtures for the tests of interpretation generators: a palette whose
// colours are all different, a destination that records the device calls, a
// small fixed form drawn onto a raster surface for pixel hashes, and preset
// text in and out of a generator.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/AsGenerator.h"
#include "model/ColSchemeGens.h"
#include "model/DrawData.h"
#include "model/GrafDest.h"
#include "model/PresetFile.h"
#include "model/Shape.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "model/TileGeom.h"
#include "platform/RasterDeviceContext.h"
#include "platform/RecordingDeviceContext.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/TolvanePalette.h"

namespace interp_test {

// Layout space (-0.5..0.5) onto 100 x 100 pixels, y up.
inline const CMatrix kDevice(100, 0, 0, 50,   //
                             0, -100, 0, 50,  //
                             0, 0, 1, 0,      //
                             0, 0, 0, 1);

// 100 colours that differ pairwise, colour i = (i, 2i, 255 - i); a variation
// above 0.01 makes every request a different colour.
inline CTolvanePalette MakePalette(double variation) {
  CTolvanePalette palette;
  for (int i = 0; i < 100; ++i) palette.AddColor(CColor::CColorRGB(i, (2 * i) % 256, 255 - i));
  palette.SetColorVar(variation);
  return palette;
}

inline long long Ref(const CColor& c) { return static_cast<long long>(CColorToCOLORREF(c)); }

// A destination that records every device call, no PostScript.
struct Recorder {
  RecordingDeviceContext dc{100, 100};
  CGrafDest dest{
      CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), &dc, nullptr, 1, 100, 1, 1, TG_OFF, CAspect::CAspectFromRatio(1, 1)};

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

}  // namespace interp_test
