#include "app/ui/FileCommands.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/Commands.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "ui/BarsTestSupport.h"

namespace fs = std::filesystem;

namespace {

class FileCommands : public MainWindowFixture {
 protected:
  // The next file dialog chooses this path (and records its filters).
  void Choose(const fs::path& path) {
    SetModalHook([this, path](QDialog& d) {
      auto& dialog = dynamic_cast<QFileDialog&>(d);
      m_Filters = dialog.nameFilters();
      dialog.selectFile(QString::fromStdString(path.string()));
      return static_cast<int>(QDialog::Accepted);
    });
  }
  void Cancel() {
    SetModalHook([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  }
  QStringList m_Filters;
};

TEST(FileFilters, MatchTheExtensionInAnyCase) {
  EXPECT_EQ(AnyCaseFilter("Form preset", "LPR"), "Form preset (*.lpr) (*.[Ll][Pp][Rr])");
  TempDir dir;
  for (const char* name : {"a.lpr", "B.LPR", "c.Lpr", "d.lprx", "e.ipr"}) WriteFileBytes(dir / name, "x");
  QDir folder(QString::fromStdString(dir.Path().string()));
  const QStringList found = folder.entryList({"*.[Ll][Pp][Rr]"}, QDir::Files, QDir::Name);
  EXPECT_EQ(found, (QStringList{"B.LPR", "a.lpr", "c.Lpr"}));
  EXPECT_EQ(CSaveAllDlg::ExtensionOfType("*.JPG"), ".JPG");
  EXPECT_EQ(CSaveAllDlg::ExtensionOfType("png"), ".PNG");
  EXPECT_EQ(CSaveAllDlg::ExtensionOfType("*.XYZ"), "");
}

// The filters read as names ("Image preset (*.tpr)"); a folder that does not
// exist (the documents folder of a fresh account) gives way to the pictures
// folder, and without that to the home folder.
TEST_F(FileCommands, DialogsNameTheirFiltersAndStartInAFolderThatExists) {
  static fs::path pictures;
  pictures = m_Temp / "Pictures";
  const ShellFolderLookup old = SetShellFolderLookup([](int csidl, std::string& path) {
    path = csidl == CSIDL_MYPICTURES ? pictures.string() : std::string();
    return csidl == CSIDL_MYPICTURES;
  });
  m_App->SetPrefPresetDirFromPath((m_Temp / "Documents" / "any.tpr").string());
  QStringList shown;
  QString started;
  SetModalHook([&](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
      for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    started = dialog.directory().absolutePath();
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_FALSE(OpenPresetCommand(m_Frame.get(), *m_App));
  EXPECT_EQ(shown, QStringList{"Image preset (*.tpr)"});
  EXPECT_EQ(started.toStdString(), QDir::homePath().toStdString()) << "no pictures folder either";
  fs::create_directories(pictures);
  EXPECT_FALSE(OpenPresetCommand(m_Frame.get(), *m_App));
  EXPECT_EQ(started.toStdString(), pictures.string());
  // Save All offers the folder its file dialogs would start in.
  m_App->SetImageWriteDir((m_Temp / "Documents").c_str());
  EXPECT_EQ(CSaveAllDlg(*m_App).findChild<QLineEdit*>("1228")->text().toStdString(), pictures.string());
  fs::create_directories(m_Temp / "Documents");
  EXPECT_FALSE(OpenPresetCommand(m_Frame.get(), *m_App));
  EXPECT_EQ(started.toStdString(), (m_Temp / "Documents").string());
  EXPECT_EQ(CSaveAllDlg(*m_App).findChild<QLineEdit*>("1228")->text().toStdString(), (m_Temp / "Documents").string());
  SetShellFolderLookup(old);
}

TEST_F(FileCommands, PresetsOfTheFourKindsAreWrittenAndReadBack) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  struct Row {
    int saveId;
    int loadId;
    const char* file;
    const char* filter;
  };
  const Row rows[] = {{32871, 32873, "form.LPR", "Form preset (*.lpr) (*.[Ll][Pp][Rr])"},
                      {32872, 32874, "interp.ipr", "Interpretation preset (*.ipr) (*.[Ii][Pp][Rr])"},
                      {32875, 32876, "scheme.CPR", "Color scheme preset (*.cpr) (*.[Cc][Pp][Rr])"},
                      {32877, 0, "whole.tpr", "Image preset (*.tpr) (*.[Tt][Pp][Rr])"}};
  unsigned size = 1;
  for (const Row& row : rows) {
    const fs::path path = m_Temp / row.file;
    Choose(path);
    ASSERT_TRUE(m_Frame->Trigger(row.saveId)) << row.file;
    EXPECT_EQ(m_Filters, QStringList{row.filter});
    ASSERT_TRUE(fs::exists(path)) << row.file;
    EXPECT_GT(fs::file_size(path), 10u);
    EXPECT_EQ(m_App->GetPrefPresetDir(), m_Temp.Path().string());
    if (row.loadId == 0) continue;
    Choose(path);
    ASSERT_TRUE(m_Frame->Trigger(row.loadId)) << row.file;
    WaitForHandOver();
    EXPECT_EQ(doc->GetSequenceSize(), ++size) << row.file;
  }
  // The loaded form is the saved one.
  EXPECT_EQ(PresetTextOf(*doc->GetSequence().GetTeskAt(1)->GetAsLayGen()),
            PresetTextOf(*doc->GetSequence().GetTeskAt(0)->GetAsLayGen()));

  // Open Preset: the whole picture as a new sequence.
  Choose(m_Temp / "whole.tpr");
  ASSERT_TRUE(m_Frame->Trigger(32879));
  WaitForHandOver();
  ASSERT_NE(m_Frame->GetActiveTeskDoc(), doc);
  ASSERT_EQ(m_Frame->GetActiveTeskDoc()->GetSequenceSize(), 1u);
  EXPECT_EQ(PresetTextOf(*m_Frame->GetActiveTeskDoc()->GetSequence().GetTeskAt(0)->GetAsIntGen()),
            PresetTextOf(*doc->GetSequence().GetTeskAt(0)->GetAsIntGen()));

  // Cancel writes nothing; an unreadable file says so and changes nothing.
  Cancel();
  EXPECT_TRUE(m_Frame->Trigger(32871));
  WriteFileBytes(m_Temp / "bad.LPR", "not a preset");
  const int docs = static_cast<int>(m_Frame->DocFrames().size());
  Choose(m_Temp / "bad.tpr");
  WriteFileBytes(m_Temp / "bad.tpr", "nothing here");
  Messages().Clear();
  m_Frame->Trigger(32879);
  EXPECT_EQ(static_cast<int>(m_Frame->DocFrames().size()), docs);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot read preset file " + (m_Temp / "bad.tpr").string() +
                                                         ":\nit is not a preset"});
}

TEST_F(FileCommands, VectorExportIsWrittenByTheDrawing) {
  NewDocWithPictures(1);
  for (const char* name : {"picture.eps", "picture.PS"}) {
    const fs::path path = m_Temp / name;
    Choose(path);
    ASSERT_TRUE(m_Frame->Trigger(32870)) << name;
    WaitForHandOver();
    ASSERT_TRUE(fs::exists(path)) << name;
    EXPECT_EQ(ReadFileBytes(path).substr(0, 4), "%!PS") << name;
  }
  EXPECT_EQ(m_App->GetVectorWriteDir(), m_Temp.Path().string());
  EXPECT_EQ(m_App->GetVectorWriteExt(), 0) << "the last type chosen, PS";
  EXPECT_EQ(m_Frame->GetActiveTeskDoc()->GetSequenceSize(), 1u) << "drawn again, not added";
}

TEST_F(FileCommands, FormExportAsDxfAndPostScript) {
  NewDocWithPictures(1);
  Choose(m_Temp / "form");  // no extension: the selected type's
  ASSERT_TRUE(m_Frame->Trigger(32846));
  ASSERT_TRUE(fs::exists(m_Temp / "form.DXF"));
  EXPECT_NE(ReadFileBytes(m_Temp / "form.DXF").find("SECTION"), std::string::npos);
  Messages().ScriptAnswers({IDNO});  // not tiled
  Choose(m_Temp / "form.ps");
  ASSERT_TRUE(m_Frame->Trigger(32846));
  ASSERT_TRUE(fs::exists(m_Temp / "form.ps"));
  EXPECT_EQ(ReadFileBytes(m_Temp / "form.ps").substr(0, 4), "%!PS");
  EXPECT_EQ(m_App->GetLayoutWriteExt(), 1);
  // EPS, the third type the dialog offers, is written too.
  EXPECT_TRUE(m_Filters.last().contains("Encapsulated PostScript"));
  Messages().Clear();
  Messages().ScriptAnswers({IDYES});  // tiled
  Choose(m_Temp / "form.EPS");
  ASSERT_TRUE(m_Frame->Trigger(32846));
  EXPECT_TRUE(Messages().Contains("Tile the PostScript form?"));
  EXPECT_EQ(ReadFileBytes(m_Temp / "form.EPS").substr(0, 23), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_NE(ReadFileBytes(m_Temp / "form.EPS").find("rectclip"), std::string::npos) << "tiled";
  EXPECT_EQ(m_App->GetLayoutWriteExt(), 2);
  Messages().ScriptAnswers({IDCANCEL});
  Choose(m_Temp / "other.eps");
  ASSERT_TRUE(m_Frame->Trigger(32846));
  EXPECT_FALSE(fs::exists(m_Temp / "other.eps")) << "cancelled";
}

// A file that could not be written is said with its name and the reason,
// and leaves the folder where the next dialog of its kind opens as it was:
// its name taken by a folder, or the system refusing the write as the file
// is put in place (its own words then).
TEST_F(FileCommands, AFailedWriteSaysWhichFileAndWhyAndDoesNotMoveTheNextDialog) {
  NewDocWithPictures(1);
  const fs::path elsewhere = m_Temp / "elsewhere";
  fs::create_directories(elsewhere);
  struct Case {
    int command;
    const char* name;
    std::function<std::string()> folder;
  };
  const Case cases[] = {
      {cmd::kSavePreset, "taken.tpr", [this] { return m_App->GetPrefPresetDir(); }},
      {cmd::kSaveFormPreset, "taken.lpr", [this] { return m_App->GetPrefPresetDir(); }},
      {cmd::kSaveInterpPreset, "taken.ipr", [this] { return m_App->GetPrefPresetDir(); }},
      {cmd::kSaveSchemePreset, "taken.cpr", [this] { return m_App->GetPrefPresetDir(); }},
      {cmd::kSaveImage, "taken.bmp", [this] { return m_App->GetImageWriteDir(); }},
      {cmd::kExportFormDxf, "taken.dxf", [this] { return m_App->GetLayoutWriteDir(); }},
      {cmd::kExportVector, "taken.ps", [this] { return m_App->GetVectorWriteDir(); }},
  };
  struct Failure {
    const char* prefix;
    std::function<void(const fs::path&)> make;
    std::string reason;
  };
  const Failure failures[] = {
      {"folder-", [](const fs::path& path) { fs::create_directories(path); }, "it is a folder, not a regular file"},
      {"io-", [](const fs::path&) { AtomicFileTestHooks::FailNextCommit(EIO); }, std::strerror(EIO)},
  };
  for (const Failure& f : failures) {
    for (const Case& c : cases) {
      const fs::path path = elsewhere / (std::string(f.prefix) + c.name);
      SCOPED_TRACE(path.filename().string());
      const std::string before = c.folder();
      Messages().Clear();
      f.make(path);
      Choose(path);
      ASSERT_TRUE(m_Frame->Trigger(c.command));
      if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
      std::vector<std::string> naming;
      for (const std::string& text : Messages().Texts())
        if (text.find(path.string()) != std::string::npos) naming.push_back(text);
      ASSERT_EQ(naming.size(), 1u) << ::testing::PrintToString(Messages().Texts());
      EXPECT_NE(naming[0].find(f.reason), std::string::npos) << naming[0];
      EXPECT_EQ(c.folder(), before);
    }
  }
  AtomicFileTestHooks::FailNextCommit(0);
}

TEST_F(FileCommands, SaveAllWritesEveryPictureIntoTheFolder) {
  CTriTeskDoc* doc = NewDocWithPictures(3);
  const fs::path folder = m_Temp / "out";
  fs::create_directory(folder);
  SetModalHook([&folder](QDialog& d) {
    auto& dialog = dynamic_cast<CSaveAllDlg&>(d);
    dialog.findChild<QLineEdit*>("1228")->setText(QString::fromStdString(folder.string()));
    dialog.findChild<QComboBox*>("1486")->setCurrentText("*.PNG");
    dialog.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(m_Frame->Trigger(32916));
  EXPECT_TRUE(doc->IsSavingAll());
  // The run keeps the frame busy: what would change the sequence waits, and
  // Stop (Escape) ends the run between two pictures.
  EXPECT_FALSE(m_Frame->IsIdle());
  m_Frame->UpdateCommandStates();
  EXPECT_FALSE(m_Frame->Action(32908)->isEnabled()) << "Delete";
  EXPECT_FALSE(m_Frame->Action(32809)->isEnabled()) << "New Sequence";
  ASSERT_TRUE(m_Frame->Trigger(32793));
  EXPECT_FALSE(doc->IsSavingAll());
  EXPECT_TRUE(m_Frame->IsIdle());
  ASSERT_TRUE(m_Frame->Trigger(32916));
  for (int step = 0; step < 20 && doc->IsSavingAll(); ++step) {
    m_Frame->MultiGenTick();
    while (m_Frame->PollDrawing() == CDrawingJob::State::Running) QCoreApplication::processEvents();
  }
  EXPECT_FALSE(doc->IsSavingAll());
  int pngs = 0;
  for (const auto& entry : fs::directory_iterator(folder)) pngs += entry.path().extension() == ".PNG";
  EXPECT_EQ(pngs, 3);
  EXPECT_EQ(m_App->GetImageWriteDir(), folder.string());

  // A folder that does not exist starts nothing.
  SetModalHook([this](QDialog& d) {
    dynamic_cast<CSaveAllDlg&>(d).findChild<QLineEdit*>("1228")->setText(QString::fromStdString((m_Temp / "none").string()));
    dynamic_cast<CSaveAllDlg&>(d).accept();
    return static_cast<int>(QDialog::Accepted);
  });
  m_Frame->Trigger(32916);
  EXPECT_FALSE(doc->IsSavingAll());
  EXPECT_TRUE(Messages().Contains("The folder does not exist"));
}

}  // namespace
