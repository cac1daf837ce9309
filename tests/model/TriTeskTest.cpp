/*
 * Checks the image record CTriTesk, which joins a layout, a colour scheme and an interpretation,
 * each with its own seed, and an aspect. Records are built from generators, bred from two parents
 * or read from presets, then compared part by part through ExpectSameImage or by the device calls
 * they draw. Damaged, foreign and partial presets cover the ways loading and saving can fail.
 * Messages(), the schemes folder, the C locale and the hook that fails a commit are global, so
 * tests clear or restore them around the checks that rely on them.
 */
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/Random.h"
#include "generators/interps/StdInt.h"
#include "generators/layouts/SingleLineLay.h"
#include "model/AsSchBmp.h"
#include "model/ColSchemeGens.h"
#include "model/DrawData.h"
#include "model/DrawTriTesk.h"
#include "model/FormHash.h"
#include "model/PresetFile.h"
#include "model/Sequence.h"
#include "model/TriTesk.h"
#include "platform/RecordingDeviceContext.h"
#include "render/DADC.h"
#include "render/GrafDest.h"
#include "render/ImageFiles.h"
#include "render/TileGeom.h"

namespace {

// A number formatted by the C library under the current locale.
std::string StrPrintfLocale(double v) {
  // The C library takes the decimal sign from the current locale, so 0.5 becomes "0.5" or "0,5".
  // The test of decimal commas uses this to prove that its locale is really in force.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// A layout whose keyword text and primitive count are chosen by the test.
class CWordyLay : public CAsLayGen {
 public:
  // Randomising draws a number but leaves the words and the count alone, so the values a test sets
  // survive a build with randomising on.
  void Randomize() override { NextRandom(); }
  void SaveToPreset(std::FILE*) const override {}
  void LoadFromPreset(std::FILE*) override {}
  // This is the id the Single Line layout answers to, which is why messages about this layout call
  // it Single Line.
  int GetLayId() const override { return 15; }
  bool LayOut(CTeskLay* form) override {
    for (int i = 0; i < m_iPrims; ++i) form->AddPointXY(0.1 * i, 0.0);
    return true;
  }
  std::unique_ptr<CAsLayGen> Clone() const override { return std::make_unique<CWordyLay>(*this); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, m_Words.c_str()); }
  std::string m_Words;
  int m_iPrims = 1;
};

// Builds a record whose parts use the seeds seed, seed + 1 and seed + 2. The generators are locals
// that end with this function, so the record must hold copies of them. The aspect is aspectWidth
// to 1.
CTriTesk MakeImage(int seed, unsigned aspectWidth = 1) {
  CAsSingleLineLay lay;
  CComplSch scheme;
  CAsStdInt interp;
  return CTriTesk::CTriTeskFromGenerators(&lay, seed, &scheme, seed + 1, &interp, seed + 2,
                                          CAspect::CAspectFromRatio(aspectWidth, 1));
}

// The same parts, parameters and seeds, and the same form to the last bit.
void ExpectSameImage(const CTriTesk& a, const CTriTesk& b) {
  EXPECT_EQ(a.GetLayoutName(), b.GetLayoutName());
  EXPECT_EQ(a.GetColSchemeName(), b.GetColSchemeName());
  EXPECT_EQ(a.GetInterpName(), b.GetInterpName());
  EXPECT_EQ(a.GetLayRandSeed(), b.GetLayRandSeed());
  EXPECT_EQ(a.GetSchRandSeed(), b.GetSchRandSeed());
  EXPECT_EQ(a.GetIntRandSeed(), b.GetIntRandSeed());
  // Comparing generators as preset text covers the parameters they save, without naming the fields
  // of each type.
  EXPECT_EQ(PresetTextOf(*a.GetAsLayGen()), PresetTextOf(*b.GetAsLayGen()));
  EXPECT_EQ(PresetTextOf(*a.GetAsSchGen()), PresetTextOf(*b.GetAsSchGen()));
  EXPECT_EQ(PresetTextOf(*a.GetAsIntGen()), PresetTextOf(*b.GetAsIntGen()));
  EXPECT_EQ(a.GetTeskColScheme()->GetColors(), b.GetTeskColScheme()->GetColors());
  EXPECT_EQ(FormText(*a.GetTeskLay()), FormText(*b.GetTeskLay()));
  EXPECT_EQ(a.GetAspect(), b.GetAspect());
}

}  // namespace

TEST(ImageRecord, BuiltFromGeneratorsAndDescribed) {
  // Seed 100 gives the parts 100, 101 and 102; the getters below must return the seed of their own
  // part.
  CTriTesk image = MakeImage(100, 16);
  ASSERT_TRUE(image.CheckComponents());
  std::string text;
  image.GetDescription(&text);
  EXPECT_EQ(text, "Single Line-Complementary-Standard");
  std::string lay;
  std::string interp;
  image.GetKeywords(&lay, &interp);
  EXPECT_EQ(lay, "Line , lines ");
  EXPECT_EQ(interp, "simple , standard ");
  EXPECT_EQ(image.GetLayRandSeed(), 100);
  EXPECT_EQ(image.GetIntRandSeed(), 102);

  // Each part seeds the stream itself: the same record from the same seeds.
  ExpectSameImage(image, MakeImage(100, 16));
  CTriTesk copy(image);
  ExpectSameImage(copy, image);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(ImageRecord, MissingPartsAreReportedNeverUsed) {
  CTriTesk empty;
  EXPECT_FALSE(empty.CheckComponents());
  EXPECT_TRUE(Messages().Contains("CTriTesk: Bad layout pointer: (nil)"));
  // Getters on a record without parts report the missing part and return zero or null, so they can
  // be called before CheckComponents.
  EXPECT_EQ(empty.GetLayoutName(), 0);
  EXPECT_EQ(empty.GetAsIntGen(), nullptr);
  EXPECT_EQ(empty.GetSchRandSeed(), 0);
  EXPECT_TRUE(Messages().Contains("NULL pointer in CTriTesk::GetLayoutName"));
  EXPECT_TRUE(Messages().Contains("CTriTesk::GetSchRandSeed, NULL color scheme\n"));

  Messages().Clear();
  CTriTesk copy(empty);
  // One message is expected for each of the three missing parts; copying must not stop at the
  // first.
  EXPECT_EQ(Messages().Texts().size(), 3u);
  EXPECT_TRUE(Messages().Contains("CTriTesk copy constructor\nError in original interp pointer"));

  CAsSingleLineLay lay;
  // The layout generator is valid here, but with the other two missing the record keeps no layout
  // either: it is built whole or left empty.
  CTriTesk partial = CTriTesk::CTriTeskFromGenerators(&lay, 1, nullptr, 2, nullptr, 3, CAspect());
  EXPECT_TRUE(Messages().Contains("CTriTesk AS constructor: Bad color scheme pointer"));
  EXPECT_EQ(partial.GetTeskLay(), nullptr);

  TempDir dir;
  Messages().Clear();
  partial.SaveToPreset(dir / "p.TPR");
  EXPECT_TRUE(Messages().Contains("), NULL pointers"));
  EXPECT_FALSE(std::filesystem::exists(dir / "p.TPR"));
  // The folder must be quite empty: a refused save may not leave a temporary file behind either.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ImageRecord, KeywordLimitAndEmptyForms) {
  CWordyLay wordy;
  CComplSch scheme;
  CAsStdInt interp;
  // The limit lies between these lengths: 255 characters are handed over, 256 are refused with a
  // message.
  for (size_t length : {255u, 256u}) {
    wordy.m_Words = std::string(length, 'k');
    CTriTesk image = CTriTesk::CTriTeskFromGenerators(&wordy, 1, &scheme, 2, &interp, 3, CAspect());
    // The old text shows whether a refused call left the caller's string alone. The null passed
    // for the interpretation's keywords means that they are not wanted.
    std::string lay = "before";
    Messages().Clear();
    image.GetKeywords(&lay, nullptr);
    EXPECT_EQ(lay, length == 255 ? wordy.m_Words : "before");
    EXPECT_EQ(Messages().Contains("Keywords suspiciouly long in Single Line layout"), length == 256);
  }
  // A layout that adds nothing still makes a record, but CheckComponents must turn it down.
  wordy.m_iPrims = 0;
  CTriTesk blank = CTriTesk::CTriTeskFromGenerators(&wordy, 1, &scheme, 2, &interp, 3, CAspect());
  Messages().Clear();
  EXPECT_FALSE(blank.CheckComponents());
  EXPECT_TRUE(Messages().Contains("Error, this Single Line layout has 0 primitives"));
}

TEST(ImageRecord, BreedingTakesEachPartFromTheNamedParent) {
  // The parents differ in seeds and in aspect, 2 to 1 against 3 to 1, so a part taken from the
  // wrong parent is noticed.
  CTriTesk first = MakeImage(10, 2);
  CTriTesk second = MakeImage(500, 3);
  // By default the layout and the interpretation come from the first parent, the colours and the
  // aspect from the second.
  CTriTesk child = CTriTesk::CTriTeskFromParents(first, second, CBreedSpec());
  EXPECT_EQ(FormText(*child.GetTeskLay()), FormText(*first.GetTeskLay()));
  EXPECT_EQ(child.GetTeskColScheme()->GetColors(), second.GetTeskColScheme()->GetColors());
  EXPECT_EQ(PresetTextOf(*child.GetAsIntGen()), PresetTextOf(*first.GetAsIntGen()));
  EXPECT_EQ(child.GetIntRandSeed(), first.GetIntRandSeed());
  EXPECT_EQ(child.GetAspect(), second.GetAspect());

  CBreedSpec spec;
  // 0 names the first parent and 1 the second; this spec is the default turned round.
  spec.SetParentage(1, 0, 1, 0);
  CTriTesk other = CTriTesk::CTriTeskFromParents(first, second, spec);
  EXPECT_EQ(FormText(*other.GetTeskLay()), FormText(*second.GetTeskLay()));
  EXPECT_EQ(other.GetTeskColScheme()->GetColors(), first.GetTeskColScheme()->GetColors());
  EXPECT_EQ(other.GetIntRandSeed(), second.GetIntRandSeed());
  EXPECT_EQ(other.GetAspect(), first.GetAspect());

  // A parent read from a preset keeps its parameters: its parts breed true.
  TempDir dir;
  second.SaveToPreset(dir / "second.TPR");
  auto loaded = CreateTriTeskFromPreset(dir / "second.TPR");
  ASSERT_NE(loaded, nullptr);
  // With the flag off, breeding rebuilds the layout from the parameters read. Drawing new ones
  // would give a child unlike its parent.
  EXPECT_FALSE(loaded->GetAsLayGen()->m_bRandomizeOnBuild);
  CTriTesk fromLoaded = CTriTesk::CTriTeskFromParents(first, *loaded, spec);
  EXPECT_EQ(FormText(*fromLoaded.GetTeskLay()), FormText(*loaded->GetTeskLay()));
  EXPECT_EQ(PresetTextOf(*fromLoaded.GetAsIntGen()), PresetTextOf(*loaded->GetAsIntGen()));
  EXPECT_EQ(fromLoaded.GetTeskColScheme()->GetColors(), first.GetTeskColScheme()->GetColors());
}

TEST(ImageRecord, ImagePresetRoundTrips) {
  TempDir dir;
  // The seeds include a large negative one, since the sign must survive the text form. Adding 2
  // for the last part still stays within an int.
  for (int seed : {1, 77, 31337, -2000000000}) {
    CTriTesk image = MakeImage(seed, 4);
    // A fixed colour part travels in the image preset.
    CNamedCols cols;
    // The names and colours are fetched from the generator, changed at index 0 and set on the
    // interpretation, which must then save the fixed colour along with its parameters.
    image.GetAsIntGen()->GetNamedCols(cols);
    cols.SetColByIndex(0, CColor::CColorRGB(1, 2, 3));
    cols.SetFixedVal(true, 0);
    image.GetTeskInterp()->SetNamedCols(cols);

    const auto first = dir / "image.TPR";
    image.SaveToPreset(first);
    std::filesystem::permissions(first, std::filesystem::perms::owner_read);
    auto loaded = CreateTriTeskFromPreset(first);
    ASSERT_NE(loaded, nullptr);
    ExpectSameImage(*loaded, image);
    CColor fixed;
    EXPECT_TRUE(loaded->GetTeskInterp()->GetFixedColor(fixed, 0));
    EXPECT_EQ(fixed, CColor::CColorRGB(1, 2, 3));

    loaded->SaveToPreset(dir / "again.TPR");
    // Equal bytes are a stricter test than equal records: a number that lost a digit on its way
    // through the text would show here.
    EXPECT_EQ(ReadFileBytes(dir / "again.TPR"), ReadFileBytes(first));
    auto again = CreateTriTeskFromPreset(dir / "again.TPR");
    ExpectSameImage(*again, *loaded);
    // The read-only file is removed so that the next seed starts with no preset under that name.
    std::filesystem::remove(first);
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

// Presets saved again by other editors: a byte order mark first, lines
// ended by carriage returns alone or with line feeds, read as written.
TEST(ImageRecord, PresetsFromOtherEditorsReadAsWritten) {
  TempDir dir;
  const CTriTesk image = MakeImage(77, 3);
  image.SaveToPreset(dir / "image.TPR");
  image.GetTeskLay()->SaveToPreset(dir / "form.LPR");
  const std::string imageText = ReadFileBytes(dir / "image.TPR");
  const std::string formText = ReadFileBytes(dir / "form.LPR");
  // Replaces each line feed by the given ending and leaves other characters as they are, so the
  // variants differ from the saved text in nothing but their line ends.
  auto withEnds = [](std::string text, const char* end) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string(end) : std::string(1, c);
    return out;
  };
  // These three bytes are the byte order mark in UTF-8. A reader that kept them would take them as
  // part of the first key.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string image;
    std::string form;
  } cases[] = {
      {"byte order mark", bom + imageText, bom + formText},
      {"carriage returns", withEnds(imageText, "\r"), withEnds(formText, "\r")},
      {"both", bom + withEnds(imageText, "\r"), bom + withEnds(formText, "\r")},
      {"mark and CR LF", bom + withEnds(imageText, "\r\n"), bom + withEnds(formText, "\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(dir / "other.TPR", c.image);
    auto loaded = CreateTriTeskFromPreset(dir / "other.TPR");
    ASSERT_NE(loaded, nullptr);
    ExpectSameImage(*loaded, image);
    WriteFileBytes(dir / "other.LPR", c.form);
    auto form = CreateTeskLayFromPreset(dir / "other.LPR");
    ASSERT_NE(form, nullptr);
    // The expected form is read from the untouched file, so both sides have passed through the
    // same loading.
    EXPECT_EQ(FormText(*form), FormText(*CreateTeskLayFromPreset(dir / "form.LPR")));
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(ImageRecord, EachPartReadsItsOwnSectionFirst) {
  TempDir dir;
  CTriTesk image = MakeImage(5);
  image.SaveToPreset(dir / "a.TPR");
  std::string text = ReadFileBytes(dir / "a.TPR");
  const std::string length = "m_LayLength=";
  const size_t at = text.find(length);
  ASSERT_NE(at, std::string::npos);
  // Cuts out the whole line including its line feed: the position after the feed, less the start,
  // is the length. Erasing it later leaves no blank line.
  const std::string ownLine = text.substr(at, text.find('\n', at) + 1 - at);

  // Another section, earlier in the file, holds a key of the same name.
  std::string shadowed = text;
  // The new line goes just ahead of InterpName=, where a plain search from the top of the file
  // would meet 0.25 before the layout's own value.
  shadowed.insert(shadowed.find("InterpName="), "m_LayLength=0.25\n");
  WriteFileBytes(dir / "b.TPR", shadowed);
  auto loaded = CreateTriTeskFromPreset(dir / "b.TPR");
  ASSERT_NE(loaded, nullptr);
  const auto* lay = static_cast<const CAsSingleLineLay*>(loaded->GetAsLayGen());
  EXPECT_NE(lay->GetLayLength(), 0.25);
  // The preset holds the length as decimal text, so a tiny difference from the value in memory is
  // allowed.
  EXPECT_NEAR(lay->GetLayLength(), static_cast<const CAsSingleLineLay*>(image.GetAsLayGen())->GetLayLength(), 1e-12);

  // A key missing from its own section is still found elsewhere in the file.
  std::string moved = text;
  moved.erase(moved.find(ownLine), ownLine.size());
  moved.insert(moved.find("InterpName="), "m_LayLength=0.25\n");
  WriteFileBytes(dir / "c.TPR", moved);
  auto fallback = CreateTriTeskFromPreset(dir / "c.TPR");
  ASSERT_NE(fallback, nullptr);
  // An exact comparison is right here, because 0.25 has an exact binary value and is read straight
  // from the text.
  EXPECT_EQ(static_cast<const CAsSingleLineLay*>(fallback->GetAsLayGen())->GetLayLength(), 0.25);
}

TEST(ImageRecord, DamagedImagePresets) {
  TempDir dir;
  CTriTesk image = MakeImage(5);
  image.SaveToPreset(dir / "a.TPR");
  std::string text = ReadFileBytes(dir / "a.TPR");
  std::string unknown = text;
  // 19 is the length of "InterpName=Standard". One unknown part name must make the whole load
  // fail, not give a record with a part missing.
  unknown.replace(unknown.find("InterpName=Standard"), 19, "InterpName=Plaid");
  WriteFileBytes(dir / "u.TPR", unknown);
  EXPECT_EQ(CreateTriTeskFromPreset(dir / "u.TPR"), nullptr);
  EXPECT_TRUE(Messages().Contains("NULL pointers during creation"));

  EXPECT_EQ(CreateTriTeskFromPreset(dir / "none.TPR"), nullptr);
  WriteFileBytes(dir / "empty.TPR", "");
  // The check below compares the whole list of messages, so what the earlier failed loads reported
  // has to go first.
  Messages().Clear();
  EXPECT_EQ(CreateTriTeskFromPreset(dir / "empty.TPR"), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot read preset file " + (dir / "empty.TPR").string() + ":\nit is empty"});

  Messages().Clear();
  image.SaveToPreset(dir / "missing" / "a.TPR");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + (dir / "missing" / "a.TPR").string() +
                                                         ":\nthe folder " + (dir / "missing").string() +
                                                         " does not exist"});
  image.SaveToPreset("");
  EXPECT_TRUE(Messages().Contains("Save to TriTesk preset with null name"));

  // A full disk is reported as the write failure it is, and the preset
  // already there stays as it was.
  const std::string before = ReadFileBytes(dir / "a.TPR");
  Messages().Clear();
  // The hook makes the next commit fail with the error of a full disk, so no disk has to be
  // filled.
  AtomicFileTestHooks::FailNextCommit(ENOSPC);
  // Seed 6 gives other contents than the seed 5 already on disk, so a file replaced or partly
  // written would differ from the bytes kept in before.
  MakeImage(6).SaveToPreset(dir / "a.TPR");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot write " + (dir / "a.TPR").string() + ":\nthe disk is full"});
  EXPECT_EQ(ReadFileBytes(dir / "a.TPR"), before);
}

namespace {

// Every call the record's drawing makes on a recording device context, with
// its integer coordinates and colours.
std::string DrawnCalls(const CTriTesk& image) {
  CVec min;
  CVec max;
  // The corners of the aspect's box give the world area that is mapped onto the 400 by 400 device,
  // so two records of equal aspect share one transform.
  image.GetAspect().GetBoxCorners(min, max);
  CMatrix xform;
  CMatrix inverse;
  GetWorldToDeviceXforms(xform, inverse, min, max, RECT{0, 0, 400, 400});
  RecordingDeviceContext dc(400, 400);
  CGrafDest dest(min, max, &dc, nullptr, 1, 400, 1, 1, TG_NORMAL, image.GetAspect());
  // A failed drawing is recorded as a test failure without ending the function, so the calls
  // logged up to then are still returned.
  EXPECT_TRUE(DrawTeskLay(&dest, image.GetTeskInterp(), image.GetTeskLay(), image.GetTeskColScheme(), xform));
  return dc.Log();
}

}  // namespace

TEST(ImageRecord, ReloadedImagePresetsDrawTheSamePicture) {
  TempDir dir;
  // A picture for the scheme that takes its colours from one.
  auto bitmap = CDADC::CDADCFromSize(SIZE{8, 8});
  std::vector<BYTE> bits(static_cast<size_t>(bitmap->GetImageSize()));
  // The product wraps at 256: byte 6 is 222 and byte 7 is 3. As 37 is odd, 256 bytes pass before
  // the pattern repeats, so the picture is far from uniform.
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 37);
  ASSERT_TRUE(bitmap->SetDibBits(bits.data(), bits.size()));
  ASSERT_TRUE(WriteImageFile(bitmap.get(), dir / "scheme.png"));
  // Building that scheme randomises a throw-away clone, which picks from the
  // scheme-pictures folder.
  const std::filesystem::path oldSchemes = GetSchemesDir();
  SetSchemesDir(dir.Path());

  for (int schemeId = 1; schemeId <= 4; ++schemeId) {
    for (int layId : {15, 28, 43}) {
      auto layGen = CAsLayGen::MakeDefaultLayGen(layId);
      // An id without a layout generator is passed over.
      if (!layGen) continue;
      auto schGen = CAsSchGen::MakeDefaultColGen(schemeId);
      if (schemeId == 3) {
        // The cast relies on scheme id 3 being the scheme that takes its colours from a picture.
        static_cast<CAsSchBmp&>(*schGen).SetImageName((dir / "scheme.png").string());
        // Randomising is turned off so that the build keeps the picture named here and does not
        // draw another.
        schGen->m_bRandomizeOnBuild = false;
      }
      CAsStdInt intGen;
      // The seeds of the twelve pictures do not overlap: scheme 2 with layout 28 uses 2028, 2029
      // and 2030.
      const int seed = 1000 * schemeId + layId;
      CTriTesk image = CTriTesk::CTriTeskFromGenerators(layGen.get(), seed, schGen.get(), seed + 1, &intGen,
                                                        seed + 2, CAspect::CAspectFromRatio(4, 3));
      SCOPED_TRACE(std::to_string(schemeId) + " " + std::to_string(layId));
      image.SaveToPreset(dir / "image.TPR");
      auto loaded = CreateTriTeskFromPreset(dir / "image.TPR");
      ASSERT_NE(loaded, nullptr);
      const std::string drawn = DrawnCalls(image);
      // Two empty logs would compare as equal, so something must have been drawn before the
      // comparison means anything.
      EXPECT_GT(drawn.size(), 0u);
      EXPECT_EQ(DrawnCalls(*loaded), drawn);
      EXPECT_EQ(loaded->GetTeskColScheme()->GetColors(), image.GetTeskColScheme()->GetColors());
    }
  }
  SetSchemesDir(oldSchemes);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(ImageRecord, EveryPresetTypeIsTheSameTextUnderADecimalComma) {
  TempDir dir;
  CTriTesk image = MakeImage(4711, 5);
  // Writes the record and its three parts under one tag, giving the four kinds of preset for the
  // locale in force at the call.
  auto writeAll = [&](const std::string& tag) {
    image.SaveToPreset(dir / (tag + ".TPR"));
    image.GetTeskLay()->SaveToPreset(dir / (tag + ".LPR"));
    image.GetTeskInterp()->SaveToPreset(dir / (tag + ".IPR"));
    image.GetTeskColScheme()->SaveToPreset(dir / (tag + ".CPR"));
  };
  // The name is copied into a string because later calls of setlocale may overwrite the buffer it
  // returns.
  const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  writeAll("c");
  // A null answer means that the locale is not installed. The old one is put back before the skip,
  // which leaves the test at once.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    std::setlocale(LC_ALL, oldLocale.c_str());
    GTEST_SKIP() << "no decimal-comma locale";
  }
  EXPECT_EQ(StrPrintfLocale(0.5), "0,5");
  writeAll("de");
  for (const char* ext : {".TPR", ".LPR", ".IPR", ".CPR"}) {
    EXPECT_EQ(ReadFileBytes(dir / (std::string("de") + ext)), ReadFileBytes(dir / (std::string("c") + ext))) << ext;
  }
  // The length is padded with blanks after the equals sign, and readers have to skip them.
  EXPECT_NE(ReadFileBytes(dir / "de.TPR").find("m_LayLength=      "), std::string::npos);
  // The loads run while the decimal comma is still in force, so reading is tested under it as well
  // as writing.
  auto loaded = CreateTriTeskFromPreset(dir / "de.TPR");
  auto form = CreateTeskLayFromPreset(dir / "de.LPR");
  auto interp = CreateTeskInterpFromPreset(dir / "de.IPR");
  auto scheme = CreateTeskSchemeFromPreset(dir / "de.CPR");
  // The locale is restored before the assertions, since a failed ASSERT returns at once and would
  // leave the comma to the tests that follow.
  std::setlocale(LC_ALL, oldLocale.c_str());
  ASSERT_NE(loaded, nullptr);
  ExpectSameImage(*loaded, image);
  ASSERT_TRUE(form && interp && scheme);
  EXPECT_EQ(FormText(*form), FormText(*image.GetTeskLay()));
  EXPECT_EQ(PresetTextOf(*interp->GetAsIntGen()), PresetTextOf(*image.GetAsIntGen()));
  EXPECT_EQ(scheme->GetColors(), image.GetTeskColScheme()->GetColors());
  EXPECT_EQ(scheme->GetColorVar(), image.GetTeskColScheme()->GetColorVar());
}
