#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/VectorFolders.h"
#include "generators/FormFileFixtures.h"
#include "generators/LayoutTestKit.h"
#include "generators/PresetWorkKit.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/FormHash.h"
#include "vector/UserFormFiles.h"
#include "vector/VectorImport.h"

namespace {

// A user-forms folder of the test's own for as long as it lives.
class FormsFolder {
 public:
  FormsFolder() : m_Old(GetUserFormsDir()) { SetUserFormsDir(m_Dir.Path()); }
  ~FormsFolder() { SetUserFormsDir(m_Old); }
  std::filesystem::path operator/(const std::string& name) const { return m_Dir / name; }

 private:
  TempDir m_Dir;
  std::filesystem::path m_Old;
};

CTeskLay ReadForm(const std::filesystem::path& path) {
  CTeskLay form;
  EXPECT_TRUE(GO_ReadVectorFileIntoLayout(form, path));
  return form;
}

}  // namespace

TEST(UserFormLayout, ConstructionPicksAUsableFileWithItsDraws) {
  FormsFolder folder;
  formfix::WriteUserForms(folder / "");
  // A file of each kind that no reader takes is drawn again.
  WriteFileBytes(folder / "broken.dxf", std::string(60, 'x'));
  WriteFileBytes(folder / "broken.wmf", std::string(60, 'x'));
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    CAsUsrFormLay gen;
    const std::string path = gen.GetUserFormFileName();
    EXPECT_TRUE(path == (folder / "star.DXF").string() || path == (folder / "BOX.WMF").string()) << path;
    // The coin, then one index for each file tried.
    EXPECT_GE(RandomTestHooks::DrawCount(), 2u);
    EXPECT_LE(RandomTestHooks::DrawCount(), 1u + 20u);
    std::string words;
    gen.GetKeywords(&words);
    EXPECT_EQ(words, path);
  }
  // Heads is DXF: star.DXF is index 1 of the two DXF files.
  Messages().Clear();
  RandomTestHooks::QueueRawDraws({kRawCoinTrue, RawForInt(0, 1, 0), RawForInt(0, 1, 1)});
  RandomTestHooks::ResetDrawCount();
  CAsUsrFormLay dxf;
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 3u);
  EXPECT_EQ(dxf.GetUserFormFileName(), (folder / "star.DXF").string());
  const std::vector<std::string> brokenOnce = Messages().Texts();
  EXPECT_FALSE(brokenOnce.empty()) << "the reader says why broken.dxf failed";

  // The broken file picked twice costs a draw each time but is read, and
  // reported, once.
  Messages().Clear();
  RandomTestHooks::QueueRawDraws({kRawCoinTrue, RawForInt(0, 1, 0), RawForInt(0, 1, 0), RawForInt(0, 1, 1)});
  RandomTestHooks::ResetDrawCount();
  CAsUsrFormLay again;
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 4u);
  EXPECT_EQ(again.GetUserFormFileName(), (folder / "star.DXF").string());
  EXPECT_EQ(Messages().Texts(), brokenOnce);
}

TEST(UserFormLayout, ARandomPickTakesTheOtherKindWhenOneIsMissing) {
  FormsFolder folder;
  WriteFileBytes(folder / "only.wmf", formfix::FormWmf());
  // The coin says DXF; there is none, so the WMF file is drawn, with no
  // draw more than an index.
  RandomTestHooks::QueueRawDraws({kRawCoinTrue, 0});
  RandomTestHooks::ResetDrawCount();
  std::string path;
  PickRandomUserFormFile(path);
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(path, (folder / "only.wmf").string());
  EXPECT_EQ(RandomTestHooks::DrawCount(), 2u);
  EXPECT_TRUE(Messages().Texts().empty());

  // Only unusable files: the picks end once each has failed.
  std::filesystem::remove(folder / "only.wmf");
  WriteFileBytes(folder / "bad.dxf", std::string(60, 'x'));
  SeedRandom(4);
  path = "old";
  PickRandomUserFormFile(path);
  EXPECT_EQ(path, "");

  // An empty folder: a message and no path.
  std::filesystem::remove(folder / "bad.dxf");
  CAsUsrFormLay none;
  EXPECT_EQ(none.GetUserFormFileName(), "");
  EXPECT_TRUE(Messages().Contains("No DXF or WMF files found in"));
}

TEST(UserFormLayout, RandomizeDrawsInOrder) {
  CAsUsrFormLay gen;
  struct Case {
    std::vector<int> raws;
    int glob, sizeVar, angleVar, posVar;
    std::uint64_t draws;
  };
  const std::vector<Case> cases = {
      // Heads: 90 percent and no variation.
      {{7, kRawCoinTrue}, 90, 0, 0, 0, 4},
      // Tails, a small form: variations up to 15.
      {{7, kRawCoinFalse, RawForInt(20, 100, 49), kRawHigh, RawForInt(0, 15, 3), kRawHigh}, 49, 15, 3, 15, 8},
      // Tails, a large form: up to 30, 10 and 30.
      {{7, kRawCoinFalse, RawForInt(20, 100, 50), kRawHigh, kRawHigh, kRawHigh}, 50, 30, 10, 30, 8},
  };
  for (const Case& c : cases) {
    std::vector<int> raws = c.raws;
    // The file: DXF, index 0.
    raws.push_back(kRawCoinTrue);
    raws.push_back(0);
    RandomTestHooks::QueueRawDraws(raws);
    RandomTestHooks::ResetDrawCount();
    gen.Randomize();
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(RandomTestHooks::DrawCount(), c.draws);
    EXPECT_EQ(gen.GetGlobSize(), c.glob);
    EXPECT_EQ(gen.GetPrimSizeVar(), c.sizeVar);
    EXPECT_EQ(gen.GetAngleVar(), c.angleVar);
    EXPECT_EQ(gen.GetPosVar(), c.posVar);
    EXPECT_EQ(gen.GetGlobAngleDegs(), 0);
    EXPECT_NE(gen.GetUserFormFileName().find("star.DXF"), std::string::npos);
  }
}

TEST(UserFormLayout, TheFileIsReadVariedAndScaled) {
  FormsFolder folder;
  formfix::WriteUserForms(folder / "");
  for (const char* name : {"star.DXF", "BOX.WMF"}) {
    const CTeskLay reference = ReadForm(folder / name);
    CAsUsrFormLay gen;
    gen.SetUserFormFileName((folder / name).string());
    auto plain = LayOutAlone(gen);
    EXPECT_EQ(FormText(*plain), FormText(reference)) << name;

    // 200 percent doubles every coordinate.
    gen.SetGlobSize(200);
    CTeskLay doubled;
    doubled.AppendTransformedPrimitives(reference, CVec(2, 2, 0), 0.0, CVec(0, 0, 0));
    EXPECT_EQ(FormText(*LayOutAlone(gen)), FormText(doubled)) << name;
    CVec min;
    CVec max;
    LayOutAlone(gen)->GetExtents(min, max);
    EXPECT_GT(max.x - min.x, 1.5);

    // The variations move the primitives, each with its own draws.
    gen.SetGlobSize(100);
    gen.SetPrimSizeVar(20);
    gen.SetAngleVar(20);
    gen.SetPosVar(20);
    std::uint64_t draws = 0;
    auto varied = LayOutAlone(gen, &draws);
    EXPECT_GT(draws, 0u);
    EXPECT_EQ(PrimKinds(*varied), PrimKinds(reference));
    EXPECT_NE(FormText(*varied), FormText(reference));
  }
}

TEST(UserFormLayout, AMissingFileIsReportedAndDrawsNothing) {
  FormsFolder folder;
  CAsUsrFormLay gen;
  const std::string path = (folder / "gone.dxf").string();
  gen.SetUserFormFileName(path);
  bool ok = true;
  auto form = LayOutAlone(gen, nullptr, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(form->GetNumPrims(), 0u);
  EXPECT_TRUE(Messages().Contains("UserForm: Could not read vector file:\n<" + path + ">"));
  g_Logger.ResetForTest();
}

TEST(UserFormLayout, SettersPresetLongPathsAndTickling) {
  CAsUsrFormLay gen;
  EXPECT_EQ(gen.GetGlobSize(), 100);
  gen.SetAngleVar(51);
  gen.SetPosVar(-1);
  gen.SetPrimSizeVar(25);
  gen.SetGlobSize(10);
  EXPECT_EQ(gen.GetAngleVar(), 50);
  EXPECT_EQ(gen.GetPosVar(), 0);
  EXPECT_EQ(gen.GetPrimSizeVar(), 25);
  EXPECT_EQ(gen.GetGlobSize(), 20);
  gen.SetGlobSize(201);
  EXPECT_EQ(gen.GetGlobSize(), 200);

  // A path far longer than 260 characters comes back whole.
  const std::string longPath = "/" + std::string(300, 'd') + "/" + std::string(400, 'f') + ".dxf";
  gen.SetUserFormFileName(longPath);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetKeysOf(text), (std::vector<std::string>{"m_iAngleVar", "m_iPosVar", "m_iPrimSizeVar", "m_iGlobSize",
                                                           "m_iGlobAngleDegs", "m_szFullFileName"}));
  auto loaded = LoadedLayGen(25, text);
  EXPECT_EQ(loaded->GetUserFormFileName(), longPath);
  EXPECT_EQ(PresetTextOf(*loaded), text);
  EXPECT_EQ(PresetTextOf(*gen.Clone()), text);
  auto angled = LoadedLayGen(25, text.substr(0, text.find("m_iGlobAngleDegs")) + "m_iGlobAngleDegs=-45\n");
  EXPECT_EQ(dynamic_cast<CAsUsrFormLay&>(*angled).GetGlobAngleDegs(), -45);

  // Absurd values, and values just past the dialog's ranges (a form smaller
  // than it gives too), take the defaults (variations 0, size 100); the
  // ranges' ends load as they stand.
  struct Case {
    const char* value;
    int var, size;
  };
  const Case cases[] = {{"-1", 0, 100}, {"4294967295", 0, 100}, {"nan", 0, 100}, {"100000", 0, 100},
                        {"0", 0, 100},  {"51", 0, 51},          {"201", 0, 100}, {"10", 10, 100},
                        {"20", 20, 20}, {"50", 50, 50},         {"200", 0, 200}};
  for (const Case& c : cases) {
    const std::string v = c.value;
    auto odd = LoadedLayGen(25, "m_iAngleVar=" + v + "\nm_iPosVar=" + v + "\nm_iPrimSizeVar=" + v +
                                    "\nm_iGlobSize=" + v + "\n");
    const auto& g = dynamic_cast<const CAsUsrFormLay&>(*odd);
    EXPECT_EQ(g.GetAngleVar(), c.var) << v;
    EXPECT_EQ(g.GetPosVar(), c.var) << v;
    EXPECT_EQ(g.GetPrimSizeVar(), c.var) << v;
    EXPECT_EQ(g.GetGlobSize(), c.size) << v;
  }

  // A tickled form keeps the file its form was drawn from.
  CTeskLay form(&gen, 3);
  const std::string drawn = form.GetAsLayGen()->GetUserFormFileName();
  EXPECT_FALSE(drawn.empty());
  for (int seed : {4, 5, 6}) EXPECT_EQ(form.CreateTickledTeskLay(seed)->GetAsLayGen()->GetUserFormFileName(), drawn);
}

// A preset naming a file of another data folder takes the file of that name
// from this one when it is loaded; drawing reads the path and leaves it be.
TEST(UserFormLayout, APresetFindsItsMovedFileWhenLoadedAndDrawingKeepsThePath) {
  FormsFolder folder;
  formfix::WriteUserForms(folder / "");
  TempDir elsewhere;
  WriteFileBytes(elsewhere / "kept.DXF", formfix::FormDxf());
  const std::string here = (folder / "star.DXF").string();
  struct Case {
    std::string named, loaded;
  };
  const std::vector<Case> cases = {
      {"/gone/data/UserForms/star.DXF", here},
      {"C:\\Old\\UserForms\\star.DXF", here},
      // A file that is still where the preset says stays there.
      {(elsewhere / "kept.DXF").string(), (elsewhere / "kept.DXF").string()},
      // Nowhere at all: the name as it stands, refused when drawn.
      {"/gone/data/UserForms/lost.DXF", "/gone/data/UserForms/lost.DXF"},
  };
  for (const Case& c : cases) {
    auto loaded = LoadedLayGen(25, "m_szFullFileName=" + c.named + "\n");
    EXPECT_EQ(loaded->GetUserFormFileName(), c.loaded) << c.named;
  }

  // A path the system cannot look up, by its length or a name's, is kept:
  // never taken for the form of the same name here. Loading it says nothing
  // (the preset is not at fault); drawing refuses the drawing, saying which
  // of the two the system would not take.
  std::string tooLong = "/gone";
  while (tooLong.size() < 5000) tooLong += "/" + std::string(200, 'd');
  const struct {
    std::string named;
    std::string reason;
  } tooLongCases[] = {
      {tooLong + "/star.DXF",
       "its path is " + std::to_string(tooLong.size() + 9) + " bytes, longer than the system allows (4095)"},
      // In a folder that exists: the system looks no further than a folder
      // that does not.
      {(folder / "").string() + std::string(300, 'n') + "/star.DXF",
       "a name in its path is 300 bytes, longer than the system allows (255)"},
  };
  for (const auto& c : tooLongCases) {
    Messages().Clear();
    auto loaded = LoadedLayGen(25, "m_szFullFileName=" + c.named + "\n");
    EXPECT_EQ(loaded->GetUserFormFileName(), c.named);
    EXPECT_FALSE(Messages().Contains("star.DXF"));
    Messages().Clear();
    bool ok = true;
    LayOutAlone(*loaded, nullptr, &ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(Messages().Texts().empty());
    EXPECT_EQ(Messages().Texts().front(), "Cannot use " + c.named + " as a form:\n" + c.reason);
  }

  // Drawing only reads: a path set by hand to a gone folder is not rewritten.
  CAsUsrFormLay gen;
  gen.SetUserFormFileName("/gone/data/UserForms/star.DXF");
  bool ok = true;
  LayOutAlone(gen, nullptr, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(gen.GetUserFormFileName(), "/gone/data/UserForms/star.DXF");
  g_Logger.ResetForTest();
}

// A form larger than the dialog gives costs the interpretations that draw
// along a line its whole length.
TEST(UserFormLayout, PresetValuesPastTheRangesKeepPicturesCheap) {
  FormsFolder folder;
  formfix::WriteUserForms(folder / "");
  CAsUsrFormLay gen;
  gen.SetUserFormFileName((folder / "star.DXF").string());
  preset_work::ExpectModestWorkFromPresets(gen, {{"Warp Print", {"m_iGlobSize=1000"}}});
}

TEST(UserFormLayout, RandomizedPresetsLoadUnchanged) { ExpectRandomizedPresetsLoadUnchanged(CAsUsrFormLay()); }

TEST(UserFormLayout, PinnedFormsForFixedSeeds) {
  FormsFolder folder;
  formfix::WriteUserForms(folder / "");
  SeedRandom(2);
  const std::uint64_t hash = PinnedFormsHash(CAsUsrFormLay());
  EXPECT_EQ(hash, 0xc540f655835fd83cu) << std::hex << hash;
}
