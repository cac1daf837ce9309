/*
 * Checks saving a picture to a file, from the plain writer call through the Save Image dialog to
 * the plugin save that ends the program. The dialog opens from the folder and type kept in the
 * settings, and a successful write stores the new choice there, while a cancelled or failed one
 * leaves the settings alone. A modal hook answers the file dialog and records how it was set up,
 * and each result is checked on the real files in a temporary folder. Failures are checked through
 * the message texts, which have to name both the file and the reason.
 */
#include "app/ui/ImageSave.h"

#include <cerrno>
#include <filesystem>

#include "app/ui/FileCommands.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "app/ui/ModalRunner.h"
#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "model/GenFactory.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/UiTestApp.h"

namespace fs = std::filesystem;

namespace {

// Only the top left quarter, columns 0 to 5 and rows 0 to 3, has the second colour, so a picture
// read back flipped or mirrored gives the wrong colour at the sampled corners.
std::unique_ptr<CDADC> SavedPicture() {
  auto bitmap = std::make_unique<CDADC>(12, 8, RGB(200, 30, 60));
  bitmap->GetDC()->FillSolidRect(RECT{0, 0, 6, 4}, RGB(10, 220, 90));
  return bitmap;
}

// Answers the file dialog as a person would: a typed name, a chosen type.
struct FileDialogAnswer {
  QString name;   // empty: Cancel
  int type = -1;  // the filter picked; -1 leaves the one the dialog chose
  // This and the three fields below are written by the hook on each run, for the test to read once
  // the dialog has closed.
  QStringList filtersSeen;
  QString filterSelectedAtStart;
  QString directoryAtStart;
  QString nameAtStart;

  // The hook keeps a pointer to this object, not a copy. The object must outlive every dialog run
  // under the hook, and a name changed between runs takes effect in the next one.
  ModalHook Hook() {
    return [this](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      filtersSeen = files.nameFilters();
      filterSelectedAtStart = files.selectedNameFilter();
      directoryAtStart = files.directory().absolutePath();
      const QStringList selected = files.selectedFiles();
      nameAtStart = selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName();
      // Cancel is answered only after the starting state has been recorded, so a cancelled run can
      // still be used to see where the dialog opened.
      if (name.isEmpty()) return static_cast<int>(QDialog::Rejected);
      if (type >= 0) files.selectNameFilter(filtersSeen[type]);
      files.selectFile(name);
      return static_cast<int>(QDialog::Accepted);
    };
  }
};

class SaveImage : public ::testing::Test {
 protected:
  void SetUp() override { UiTestApp(); }
  // Removes the hook, which would otherwise keep pointing at an answer object local to the
  // finished test.
  void TearDown() override { SetModalHook({}); }
  TempDir m_Dir;
};

TEST_F(SaveImage, WritesEachOfTheSixTypesThroughTheImageWriters) {
  auto bitmap = SavedPicture();
  // The lower-case entry at the end shows that the writer is chosen without regard to the case of
  // the extension.
  for (const char* ext : {".BMP", ".TGA", ".JPG", ".PCX", ".PNG", ".GIF", ".png"}) {
    const fs::path path = m_Dir / (std::string("picture") + ext);
    ASSERT_TRUE(SaveImageAs(bitmap.get(), path.string())) << ext;
    auto back = CreateFromImageFile(path);
    ASSERT_NE(back, nullptr) << ext;
    EXPECT_EQ(back->GetWidth(), 12);
    EXPECT_EQ(back->GetHeight(), 8);
    // JPEG compression is lossy, so for that type only the size is compared and not the exact
    // colours.
    if (std::string(ext) != ".JPG") {
      EXPECT_EQ(back->GetDC()->GetPixel(1, 1), RGB(10, 220, 90)) << ext;
      EXPECT_EQ(back->GetDC()->GetPixel(11, 7), RGB(200, 30, 60)) << ext;
    }
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(SaveImage, NothingWithoutAPictureAndAFailedWriteIsReported) {
  // A null picture is refused silently, unlike a failed write, which brings up a message.
  EXPECT_FALSE(SaveImageAs(nullptr, (m_Dir / "a.PNG").string()));
  EXPECT_TRUE(Messages().Texts().empty());
  auto bitmap = SavedPicture();
  const std::string missing = (m_Dir / "no-such-folder" / "a.PNG").string();
  EXPECT_FALSE(SaveImageAs(bitmap.get(), missing));
  // One box, naming the file and the reason.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + missing + ":\nthe folder " +
                                                         (m_Dir / "no-such-folder").string() + " does not exist"});
}

TEST_F(SaveImage, TheDialogStartsFromThePreferencesAndTheChoiceBecomesThem) {
  auto bitmap = SavedPicture();
  CAppSettings prefs;
  prefs.SetImageWriteDir(m_Dir.Path().c_str());
  prefs.SetImageWriteExt(".PNG");
  // The folder is made beforehand because saving does not create missing folders.
  fs::create_directories(m_Dir / "out");
  FileDialogAnswer answer;
  // The typed extension differs from the preferred PNG and wins over it: a GIF is written, and the
  // stored type becomes index 5.
  answer.name = QString::fromStdString((m_Dir / "out" / "mine.gif").string());
  SetModalHook(answer.Hook());
  ASSERT_TRUE(RunSaveImageDialog(nullptr, prefs, bitmap.get(), "Grid/Rings-2-3"));

  ASSERT_EQ(answer.filtersSeen.size(), 6);
  EXPECT_EQ(answer.filtersSeen[0], "Bitmap (*.bmp) (*.[Bb][Mm][Pp])");
  EXPECT_EQ(answer.filtersSeen[5], "GIF (*.gif) (*.[Gg][Ii][Ff])");
  EXPECT_EQ(answer.filterSelectedAtStart, "PNG (*.png)") << "shown by its name";
  // The dialog reports its filter in a shorter form than the list holds, so the position has to be
  // found through FilterIndex rather than by comparing the texts.
  EXPECT_EQ(FilterIndex(answer.filtersSeen, answer.filterSelectedAtStart), 4);
  EXPECT_EQ(answer.directoryAtStart.toStdString(), m_Dir.Path().string());
  EXPECT_EQ(answer.nameAtStart, "Grid-Rings-2-3.PNG") << "a description never names a folder";

  EXPECT_TRUE(fs::exists(m_Dir / "out" / "mine.gif"));
  EXPECT_EQ(prefs.GetImageWriteExt(), 5);
  EXPECT_EQ(prefs.GetImageWriteDir(), (m_Dir / "out").string());
}

TEST_F(SaveImage, ANameWithoutAnImageExtensionGetsTheChosenType) {
  auto bitmap = SavedPicture();
  CAppSettings prefs;
  FileDialogAnswer answer;
  // ".name" is not an image type, so it stays part of the name and the chosen extension is added
  // after it: plain.name.TGA.
  answer.name = QString::fromStdString((m_Dir / "plain.name").string());
  answer.type = 1;  // Targa
  SetModalHook(answer.Hook());
  ASSERT_TRUE(RunSaveImageDialog(nullptr, prefs, bitmap.get(), ""));
  EXPECT_TRUE(fs::exists(m_Dir / "plain.name.TGA"));
  EXPECT_EQ(prefs.GetImageWriteExt(), 1);
}

TEST_F(SaveImage, APresetIsSavedBesideThePictureOnlyWhenThePreferenceAsks) {
  auto bitmap = SavedPicture();
  auto lay = CAsLayGen::MakeDefaultLayGen(6);
  auto sch = CAsSchGen::MakeDefaultColGen(1);
  auto in = CAsIntGen::MakeDefaultInterpGen(1);
  const CTriTesk image = CTriTesk::CTriTeskFromGenerators(lay.get(), 5, sch.get(), 6, in.get(), 7, CAspect());
  CAppSettings prefs;
  FileDialogAnswer answer;
  // The name is still empty here, which would mean Cancel; the loop fills it in before each run,
  // and the hook reads it only then.
  SetModalHook(answer.Hook());
  for (const bool wanted : {true, false}) {
    prefs.SetSavePresetWithImage(wanted);
    // The two passes use different stems, so the preset written by the first cannot be mistaken
    // for one from the second. The dot inside "with.preset" shows that only the last extension is
    // replaced.
    const std::string stem = wanted ? "with.preset" : "without";
    answer.name = QString::fromStdString((m_Dir / (stem + ".png")).string());
    ASSERT_TRUE(RunSaveImageDialog(nullptr, prefs, bitmap.get(), "", &image));
    EXPECT_TRUE(fs::exists(m_Dir / (stem + ".png")));
    EXPECT_EQ(fs::exists(m_Dir / (stem + ".TPR")), wanted) << stem;
  }
  // Reading the preset back proves it holds the image that was passed in: layout 6 with random
  // seed 5.
  const auto back = CreateTriTeskFromPreset((m_Dir / "with.preset.TPR").string());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetLayoutName(), 6);
  EXPECT_EQ(back->GetLayRandSeed(), 5);
}

// A write that fails (here the chosen name is taken by a folder) leaves the
// preferred folder and type as they were: the next dialog opens where the
// last picture was written, not where nothing could be.
TEST_F(SaveImage, AFailedWriteDoesNotMoveTheNextDialog) {
  auto bitmap = SavedPicture();
  CAppSettings prefs;
  prefs.SetImageWriteDir(m_Dir.Path().c_str());
  prefs.SetImageWriteExt(".PNG");
  // Creates a folder with the very name the picture is to get, so the target's parent exists and
  // yet the write must fail.
  fs::create_directories(m_Dir / "elsewhere" / "taken.gif");
  FileDialogAnswer answer;
  answer.name = QString::fromStdString((m_Dir / "elsewhere" / "taken.gif").string());
  SetModalHook(answer.Hook());
  EXPECT_FALSE(RunSaveImageDialog(nullptr, prefs, bitmap.get(), "x"));
  EXPECT_EQ(prefs.GetImageWriteDir(), m_Dir.Path().string());
  EXPECT_EQ(prefs.GetImageWriteExt(), 4);
  // An empty name makes the second run a Cancel; it serves only to record the folder the dialog
  // opens in.
  answer.name.clear();
  RunSaveImageDialog(nullptr, prefs, bitmap.get(), "x");
  EXPECT_EQ(answer.directoryAtStart.toStdString(), m_Dir.Path().string());
}

TEST_F(SaveImage, CancelWritesNothingAndKeepsThePreferences) {
  auto bitmap = SavedPicture();
  CAppSettings prefs;
  prefs.SetImageWriteDir(m_Dir.Path().c_str());
  FileDialogAnswer answer;
  SetModalHook(answer.Hook());
  EXPECT_FALSE(RunSaveImageDialog(nullptr, prefs, bitmap.get(), "x"));
  // Fresh settings start at type 2, and Cancel has to leave that as it was.
  EXPECT_EQ(prefs.GetImageWriteExt(), 2);
  EXPECT_EQ(prefs.GetImageWriteDir(), m_Dir.Path().string());
  EXPECT_TRUE(fs::is_empty(m_Dir.Path()));
  // Without a picture no dialog is shown at all.
  answer.filtersSeen.clear();
  EXPECT_FALSE(RunSaveImageDialog(nullptr, prefs, nullptr, "x"));
  EXPECT_TRUE(answer.filtersSeen.isEmpty());
}

TEST_F(SaveImage, PluginSaveClosesTheProgramWhetherOrNotTheFileIsWritten) {
  auto bitmap = SavedPicture();
  std::vector<bool> closes;
  // Recording each call in a list checks the value passed and also that the program is closed
  // exactly once.
  const auto close = [&closes](bool written) { closes.push_back(written); };
  const std::string output = (m_Dir / "host.BMP").string();
  EXPECT_TRUE(SavePluginImage(bitmap.get(), output, close));
  EXPECT_EQ(closes, std::vector<bool>{true});
  auto back = CreateFromImageFile(output);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDC()->GetPixel(0, 0), RGB(10, 220, 90));

  // A file that cannot be written is one box, naming it and the reason, as
  // Save Image says it; the program still closes.
  const std::string gone = (m_Dir / "gone" / "host.BMP").string();
  const std::string full = (m_Dir / "full.PNG").string();
  // The first failure needs no help, as its folder does not exist, so its error is 0. The second
  // has a valid path and fails only because the commit is made to report a full disk.
  const struct {
    std::string path;
    int commitError;
    std::string box;
  } failures[] = {
      {gone, 0, "Cannot write " + gone + ":\nthe folder " + (m_Dir / "gone").string() + " does not exist"},
      {full, ENOSPC, "Cannot write " + full + ":\nthe disk is full"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.path);
    closes.clear();
    Messages().Clear();
    AtomicFileTestHooks::FailNextCommit(f.commitError);
    EXPECT_FALSE(SavePluginImage(bitmap.get(), f.path, close));
    EXPECT_EQ(closes, std::vector<bool>{false}) << "closed, saying that nothing was written";
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{f.box});
    EXPECT_FALSE(fs::exists(f.path));
  }
  // Clears the forced error so that it cannot reach a write in a later test.
  AtomicFileTestHooks::FailNextCommit(0);

  EXPECT_FALSE(SavePluginImage(nullptr, output, close));
  // The one entry left is from the last failure above, so an unchanged size means that close was
  // not called again.
  EXPECT_EQ(closes.size(), 1u) << "without a picture nothing happens";
}

}  // namespace
