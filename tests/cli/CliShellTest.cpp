// zembrax-cli wizard, batch, breed and tickle: each run gives the pictures
// the library gives for the same seeds and settings, byte for byte, and a
// refused request writes nothing and says why on one line.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/core/TriTeskView.h"
#include "cli/CliRunner.h"
#include "foundation/AppServices.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/Sequence.h"
#include "model/ShapeCatalog.h"
#include "model/TriTesk.h"
#include "platform/GuiApp.h"
#include "platform/Settings.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"
#include "vector/ShapeFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShellSide = 40;

std::string g_TwinData;

// Plants the settings every run of this file draws with: small square
// pictures, no anti-aliasing, BMP files.
void PlantSmallPictures(const CliSandbox& box) {
  box.PlantSetting("IMAGE_WIDE", std::to_string(kShellSide));
  box.PlantSetting("IMAGE_HIGH", std::to_string(kShellSide));
  box.PlantSetting("AALEVEL", "1");
  box.PlantSetting("IMAGE_WRITE_EXT", "0");
}

// Keeps the picture each drawing shows.
class TwinView : public ITriTeskView {
 public:
  void SetViewWidth(unsigned, unsigned) override {}
  void SetZoom(unsigned) override {}
  void DrawCurrentTriTesk(const char*) override {}
  void ShowDrawnBitmap(std::shared_ptr<CDADC> b, int index) override {
    if (pictures.size() <= static_cast<std::size_t>(index)) pictures.resize(static_cast<std::size_t>(index) + 1);
    pictures[static_cast<std::size_t>(index)] = b->CopyDibBits();
    width = b->GetWidth();
    height = b->GetHeight();
  }
  bool RestoreFromThreadData(const VisIntThreadData&) override { return false; }
  bool GetCurrentImageSize(int&, int&) const override { return false; }
  void CloseFrame() override {}
  std::vector<std::vector<BYTE>> pictures;
  int width = 0;  // of the last picture
  int height = 0;
};

// The library with the settings file and the data folder a command-line
// run has, and one document.
class LibraryTwin {
 public:
  LibraryTwin(const CliSandbox& box, const TempDir& dir) {
    g_TwinData = (dir / "xdg").string();
    m_OldLookup = SetShellFolderLookup([](int, std::string& path) {
      path = g_TwinData;
      return true;
    });
    SetShapeFolderLoader(&LoadShapesFolderIntoCatalog);
    SetSettingsFilePath(box.SettingsFile().string());
    app.ReadSettings();
    SetSettingsFilePath("");
    std::string error;
    EXPECT_TRUE(app.CreateDataFolders({}, false, &error)) << error;
    EnsureGuiApplication();
    SetJpegQuality(100);
    doc = std::make_unique<CTriTeskDoc>(app, &view);
    doc->SetDocNumber(app.TakeDocNumber());
  }
  ~LibraryTwin() {
    doc.reset();
    SetShellFolderLookup(m_OldLookup);
    SetShapeFolderLoader(nullptr);
    SetAppTempDir({});
    g_Logger.ResetForTest();
  }
  void Wait() {
    while (app.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) std::this_thread::yield();
  }

  CTolvaneApp app;
  TwinView view;
  std::unique_ptr<CTriTeskDoc> doc;

 private:
  ShellFolderLookup m_OldLookup = nullptr;
};

// The files of a folder by name, presets and pictures.
std::vector<std::string> SortedFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Description(const CTriTesk& image) {
  std::string d;
  image.GetDescription(&d);
  return d;
}

// An image preset written by the library: layout, scheme, interpretation,
// seed and aspect.
void WritePreset(const fs::path& path, int lay, int sch, int in, int seed, const CAspect& aspect) {
  auto l = CAsLayGen::MakeDefaultLayGen(lay);
  auto s = CAsSchGen::MakeDefaultColGen(sch);
  auto i = CAsIntGen::MakeDefaultInterpGen(in);
  CTriTesk::CTriTeskFromGenerators(l.get(), seed, s.get(), seed + 1, i.get(), seed + 2, aspect).SaveToPreset(path);
}

TEST(CliShell, WizardGivesTheLibrarysPicturesAndItsPrintedSeedMakesThemAgain) {
  CliSandbox box;
  PlantSmallPictures(box);
  const fs::path out = box / "pictures";
  const fs::path host = box / "host.tga";
  CliResult r = box.Run({"wizard", "--count", "3", "--runs", "11", "--plugin", host.string(), "--quiet", "-o",
                         out.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  ASSERT_EQ(r.out.rfind("seed ", 0), 0u) << r.out;
  const int seed = std::stoi(r.out.substr(5));

  // The library, given the printed seed, makes the same three pictures.
  TempDir dir;
  LibraryTwin twin(box, dir);
  twin.app.SetNumRuns(11);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(twin.doc->RandallWithSeed(seed + i));
    twin.Wait();
  }
  ASSERT_EQ(twin.doc->GetSequenceSize(), 3u);
  std::vector<std::string> expected;
  for (unsigned i = 0; i < 3; ++i) {
    const std::string name = Description(*twin.doc->GetSequence().GetTeskAt(i)) + "-" + std::to_string(i + 1) + "-3";
    expected.push_back(name + ".BMP");
    expected.push_back(name + ".TPR");
    SCOPED_TRACE(name);
    EXPECT_EQ(BmpPixels(out / (name + ".BMP"), kShellSide, kShellSide), twin.view.pictures[i]);
    const CTriTesk& made = *twin.doc->GetSequence().GetTeskAt(i);
    EXPECT_EQ(made.GetLayRandSeed(), seed + static_cast<int>(i));
    // Each picture's preset brings back its parts.
    const std::unique_ptr<CTriTesk> saved = CreateTriTeskFromPreset(out / (name + ".TPR"));
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->CheckComponents());
    EXPECT_EQ(Description(*saved), Description(made));
    EXPECT_EQ(saved->GetSchRandSeed(), made.GetSchRandSeed());
    EXPECT_EQ(saved->GetIntRandSeed(), made.GetIntRandSeed());
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedFiles(out), expected);
  // The host gets the last picture where the plug-in switch puts it.
  EXPECT_EQ(BmpPixels(box / "host.BMP", kShellSide, kShellSide), twin.view.pictures[2]);
}

// Cache files as a killed run with the process id `pid` would have left them
// in Temp, under the names that id's next run would give its own pictures:
// plain pictures that no preset draws.
void PlantStaleCacheFiles(const CliSandbox& box, pid_t pid) {
  const fs::path temp = box / "data" / "Halvek Software" / "Zembrax9" / "Temp";
  fs::create_directories(temp);
  const CDADC stale(kShellSide, kShellSide, RGB(255, 0, 255));
  for (int doc = 0; doc < 2; ++doc) {
    for (int index = 0; index < 8; ++index) {
      const std::string name = "Cli" + std::to_string(pid) + "-000" + std::to_string(doc) + "_000" +
                               std::to_string(index) + "-1-" + std::to_string(kShellSide) + "-" + std::to_string(kShellSide) +
                               "-0-1-1-" + CacheFileUserName() + ".TMP";
      ASSERT_TRUE(stale.WriteBmpFile(temp / name)) << name;
    }
  }
}

// Every picture a wizard or a batch writes is the picture of the preset
// beside it, whatever an earlier run of the same process id left in Temp: the
// files of two runs, one with such files planted, are the same.
TEST(CliShell, CacheFilesOfAnotherRunAreNeverTakenForThisRunsPictures) {
  const std::vector<std::string> verbs[] = {{"wizard", "--seed", "4242", "--count", "6"},
                                            {"batch", "--preset", "START", "--mode", "3", "--count", "4"}};
  for (const std::vector<std::string>& verb : verbs) {
    SCOPED_TRACE(verb[0]);
    CliSandbox box;
    PlantSmallPictures(box);
    box.PlantSetting("TILING", "0");
    WritePreset(box / "start.TPR", 1, 2, 1, 55, CAspect());
    const auto run = [&](const std::string& folder, bool planted) {
      std::vector<std::string> args = verb;
      std::replace(args.begin(), args.end(), std::string("START"), (box / "start.TPR").string());
      args.insert(args.end(), {"--quiet", "-o", (box / folder).string()});
      CliResult r = planted ? box.RunAfter(args, [&](pid_t pid) { PlantStaleCacheFiles(box, pid); }) : box.Run(args);
      EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    run("clean", false);
    run("planted", true);
    const std::vector<std::string> names = SortedFiles(box / "clean");
    EXPECT_EQ(names.size(), verb[0] == "wizard" ? 12u : 10u);
    ASSERT_EQ(SortedFiles(box / "planted"), names);
    for (const std::string& name : names) {
      EXPECT_TRUE(ReadFileBytes(box / "planted" / name) == ReadFileBytes(box / "clean" / name)) << name << " differs";
    }
  }
}

TEST(CliShell, BreedAndTickleGiveTheLibrarysPictures) {
  CliSandbox box;
  PlantSmallPictures(box);
  const fs::path father = box / "father.TPR";
  const fs::path mother = box / "mother.TPR";
  WritePreset(father, 1, 2, 1, 300, CAspect::CAspectFromRatio(3, 2));
  WritePreset(mother, 6, 4, 2, 900, CAspect());
  const fs::path child = box / "child.bmp";
  CliResult bred = box.Run({"breed", father.string(), mother.string(), "--form", "1", "--scheme", "0", "--interp",
                            "1", "--aspect", "0", "--quiet", "-o", child.string()});
  ASSERT_EQ(bred.exitCode, 0) << bred.err;
  const fs::path tickled = box / "tickled.bmp";
  CliResult tickle = box.Run({"tickle", father.string(), "--seed", "4321", "--quiet", "-o", tickled.string()});
  ASSERT_EQ(tickle.exitCode, 0) << tickle.err;
  EXPECT_TRUE(tickle.out.empty()) << "a given seed is not printed";

  TempDir dir;
  LibraryTwin twin(box, dir);
  const std::unique_ptr<CTriTesk> f = CreateTriTeskFromPreset(father);
  const std::unique_ptr<CTriTesk> m = CreateTriTeskFromPreset(mother);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(m, nullptr);

  // The child takes the mother's form and interpretation and the father's
  // colour scheme and 3:2 aspect.
  CBreedSpec spec;
  spec.SetParentage(1, 0, 1, 0);
  const CTriTesk expected = CTriTesk::CTriTeskFromParents(*f, *m, spec);
  EXPECT_EQ(expected.GetLayRandSeed(), 900);
  EXPECT_EQ(expected.GetSchRandSeed(), 301);
  EXPECT_EQ(expected.GetIntRandSeed(), 902);
  ASSERT_TRUE(twin.doc->NewTriTeskDoc(&expected, 1));
  twin.Wait();
  ASSERT_EQ(twin.doc->GetSequenceSize(), 1u);
  EXPECT_EQ(twin.view.width * 2, twin.view.height * 3) << "the father's aspect";
  EXPECT_EQ(BmpPixels(child, twin.view.width, twin.view.height), twin.view.pictures[0]);

  // The tickle: the father drawn, then tickled with the seed.
  twin.doc = std::make_unique<CTriTeskDoc>(twin.app, &twin.view);
  twin.view.pictures.clear();
  ASSERT_TRUE(twin.doc->NewTriTeskDoc(f.get(), 2));
  twin.Wait();
  ASSERT_EQ(twin.doc->GetSequenceSize(), 1u);
  ASSERT_TRUE(twin.doc->TickleWithSeed(4321));
  twin.Wait();
  ASSERT_EQ(twin.doc->GetSequenceSize(), 2u);
  EXPECT_NE(twin.view.pictures[1], twin.view.pictures[0]);
  EXPECT_EQ(BmpPixels(tickled, twin.view.width, twin.view.height), twin.view.pictures[1]);
}

// A tickled Serpentine draws at every seed: at 1107 its first counts give a
// density of 1, which counts as points to draw and draws none.
TEST(CliShell, ATickledSerpentineDrawsWhereItsFirstCountsDrawNothing) {
  CliSandbox box;
  PlantSmallPictures(box);
  const fs::path preset = box / "serpentine.TPR";
  WritePreset(preset, 35, 2, 1, 300, CAspect());
  const fs::path tickled = box / "tickled.bmp";
  CliResult r = box.Run({"tickle", preset.string(), "--seed", "1107", "--quiet", "-o", tickled.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(tickled));
}

TEST(CliShell, BatchStepsByItsModeAndRefusesWhatDoesNotFit) {
  CliSandbox box;
  PlantSmallPictures(box);
  const fs::path preset = box / "start.TPR";
  WritePreset(preset, 1, 2, 1, 55, CAspect());

  // Mode 2: each step a new form for the picture before it.
  const fs::path out = box / "forms";
  CliResult r = box.Run({"batch", "--preset", preset.string(), "--mode", "2", "--count", "2", "--quiet", "-o",
                         out.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  TempDir dir;
  LibraryTwin twin(box, dir);
  const std::unique_ptr<CTriTesk> start = CreateTriTeskFromPreset(preset);
  ASSERT_TRUE(twin.doc->NewTriTeskDoc(start.get(), 0));
  twin.Wait();
  twin.doc->GetBatcher().SetImagesToDo(2);
  twin.doc->GetBatcher().SetMode(MM_NEW_FORM);
  while (twin.doc->GetImagesToDo() > 0) {
    twin.app.MultiGen(twin.doc.get());
    twin.Wait();
  }
  ASSERT_EQ(twin.doc->GetSequenceSize(), 3u);
  std::set<int> layouts;
  for (unsigned i = 0; i < 3; ++i) {
    const CTriTesk& image = *twin.doc->GetSequence().GetTeskAt(i);
    layouts.insert(image.GetLayoutName());
    const std::string name = Description(image) + "-" + std::to_string(i + 1) + "-3";
    SCOPED_TRACE(name);
    EXPECT_EQ(BmpPixels(out / (name + ".BMP"), kShellSide, kShellSide), twin.view.pictures[i]);
    const std::unique_ptr<CTriTesk> saved = CreateTriTeskFromPreset(out / (name + ".TPR"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetLayRandSeed(), i == 0 ? 55 : static_cast<int>(i));
    EXPECT_EQ(saved->GetSchRandSeed(), 56);
    EXPECT_EQ(saved->GetIntRandSeed(), 57);
  }
  EXPECT_EQ(layouts.size(), 3u) << "a new form type each time";

  // Thirty more pictures do not fit a batch beside the preset's own: a usage
  // error naming the range, and no folder is made.
  const fs::path none = box / "none";
  CliResult refused = box.Run({"batch", "--preset", preset.string(), "--mode", "1", "--count", "30", "-o",
                               none.string()});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(SplitLines(refused.err).size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("--count needs a whole number from 1 to 29, not '30'"), std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(none));

  // Breeding everything from one parent is refused as the paste dialog
  // refuses it, as a usage error.
  CliResult inbred = box.Run({"breed", preset.string(), preset.string(), "--form", "0", "--scheme", "0",
                              "--interp", "0", "--aspect", "1", "-o", (box / "c.bmp").string()});
  EXPECT_EQ(inbred.exitCode, 2);
  EXPECT_NE(inbred.err.find("breed needs parts from both parents: --form, --scheme and --interp all take the first"),
            std::string::npos)
      << inbred.err;
  EXPECT_FALSE(fs::exists(box / "c.bmp"));
}

TEST(CliShell, RenderAlsoWritesThePictureWhereThePluginSwitchWould) {
  CliSandbox box;
  const fs::path out = box / "a.bmp";
  CliResult r = box.Run({"render", "--layout", "1", "--interp", "1", "--scheme", "2", "--seed", "3", "--size", "40",
                         "--aa", "1", "--quiet", "--plugin", (box / "host.v2.tga").string(), "-o", out.string(),
                         "--save-preset", (box / "a.tpr").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The host's file: its name cut at the extension, with .BMP.
  EXPECT_EQ(ReadFileBytes(box / "host.v2.BMP"), ReadFileBytes(out));
  EXPECT_FALSE(ReadFileBytes(out).empty());

  // Without -o the plug-in picture is the output: a preset read under that
  // name is refused as what it is.
  const fs::path preset = box / "in.BMP";
  fs::copy_file(box / "a.tpr", preset);
  r = box.Run({"render", "--preset", preset.string(), "--plugin", (box / "in.png").string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "zembrax-cli: --plugin and --preset name the same file '" + preset.string() + "'\n");
  EXPECT_EQ(ReadFileBytes(preset), ReadFileBytes(box / "a.tpr"));
}

}  // namespace
