#include "app/ui/FileCommands.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ui/Commands.h"
#include "app/ui/ImageSave.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "model/AsSchBmp.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/BarsTestSupport.h"
#include "ui/UserFormsFolder.h"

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
  // Runs a save-all run to its end as the multi-image timer does.
  void FinishSaveAll(CTriTeskDoc* doc) {
    for (int step = 0; step < 20 && doc->IsSavingAll(); ++step) {
      m_Frame->MultiGenTick();
      while (m_Frame->PollDrawing() == CDrawingJob::State::Running) QCoreApplication::processEvents();
    }
    EXPECT_FALSE(doc->IsSavingAll());
  }
  // The next file dialog is answered as a person answers it: the name typed
  // and OK pressed, which the dialog checks; every question that follows
  // (asked through the modal runner or by Qt's dialog itself) is recorded
  // and answered `replace`.
  void TypeAndPressOk(const fs::path& path, QMessageBox::StandardButton replace) {
    m_Questions.clear();
    m_Replace = replace;
    if (m_QtQuestions == nullptr) m_QtQuestions = std::make_unique<QtQuestions>(*this);
    SetModalHook([this, path](QDialog& d) {
      if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
        m_Questions.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        return static_cast<int>(m_Replace);
      }
      auto& dialog = dynamic_cast<QFileDialog&>(d);
      dialog.selectFile(QString::fromStdString(path.string()));
      static_cast<QDialog&>(dialog).accept();
      return dialog.result();
    });
  }
  // The boxes of a command, not the file dialog's search for a folder to
  // start in.
  static std::vector<std::string> CommandBoxes() {
    std::vector<std::string> boxes;
    for (const std::string& text : Messages().Texts())
      if (text.rfind("Cannot ", 0) == 0) boxes.push_back(text);
    return boxes;
  }
  // Questions Qt's own dialogs show past the modal runner: recorded with
  // those of the runner and answered alike, by a click as a person answers.
  class QtQuestions : public QObject {
   public:
    explicit QtQuestions(FileCommands& test) : m_Test(test) { qApp->installEventFilter(this); }
    ~QtQuestions() override { qApp->removeEventFilter(this); }

   protected:
    bool eventFilter(QObject* object, QEvent* event) override {
      auto* box = qobject_cast<QMessageBox*>(object);
      if (box != nullptr && event->type() == QEvent::Show) {
        m_Test.m_Questions.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        QTimer::singleShot(0, box, [box, answer = m_Test.m_Replace] {
          if (QAbstractButton* button = box->button(answer))
            button->click();
          else
            box->reject();
        });
      }
      return false;
    }

   private:
    FileCommands& m_Test;
  };
  QStringList m_Filters;
  std::vector<std::string> m_Questions;
  QMessageBox::StandardButton m_Replace = QMessageBox::No;
  std::unique_ptr<QtQuestions> m_QtQuestions;
};

// The refusal of a file the open pictures read, as a box says it.
std::string Refusal(const fs::path& target, const fs::path& read) {
  return "Cannot write " + target.string() + ":\n" +
         (target == read ? "the open pictures read this file as they are drawn; nothing was written."
                         : "it is " + read.string() + ", a file the open pictures read as they are drawn; nothing was "
                                                      "written.");
}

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

// The log of a test: every line the program writes to it, boxes or not.
class LogFile {
 public:
  LogFile() { g_Logger.SetToFile(m_Path.c_str(), true); }
  ~LogFile() { g_Logger.ResetForTest(); }
  bool Has(const std::string& line) const { return ReadFileBytes(m_Path).find(line) != std::string::npos; }

 private:
  TempDir m_Dir;
  std::string m_Path = (m_Dir / "log.txt").string();
};

// The preset text with each key's value replaced.
std::string WithValues(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [key, value] : values) {
    const std::size_t at = text.find(key + "=");
    if (at == std::string::npos) continue;
    const std::size_t end = text.find('\n', at);
    text.replace(at, end - at, key + "=" + value);
  }
  return text;
}

// A preset naming a part this program does not know, however it is opened
// (Open Preset, a dropped file, a part's Load command), is one box naming
// the file and what in it could not be read; the readers' own lines go to
// the log, and nothing changes.
TEST_F(FileCommands, APresetNamingAnUnknownPartIsOneBoxNamingTheFile) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  const std::string tpr = (m_Temp / "whole.tpr").string();
  ASSERT_TRUE(doc->SavePreset(tpr));
  ASSERT_TRUE(doc->SaveFormPreset((m_Temp / "form.lpr").string()));
  ASSERT_TRUE(doc->SaveInterpPreset((m_Temp / "interp.ipr").string()));
  ASSERT_TRUE(doc->SaveColorSchemePreset((m_Temp / "scheme.cpr").string()));
  const std::string noForm = "the form it names is not one this program knows: NoSuchLayout";
  const std::string noInterp = "the interpretation it names is not one this program knows: NoSuchInterp";
  const struct {
    int command;  // 0: dropped on the window
    const char* source;
    std::vector<std::pair<std::string, std::string>> values;
    std::string problem;
    std::vector<std::string> logged;
  } cases[] = {
      {cmd::kOpenPreset, "whole.tpr", {{"LayoutName", "NoSuchLayout"}}, noForm,
       {"GLNFS: could not find match to NoSuchLayout", "CAsLayGen::MakeDefaultLayGen(0)",
        "NULL pointers during creation"}},
      {cmd::kOpenPreset, "whole.tpr", {{"InterpName", "NoSuchInterp"}}, noInterp,
       {"GINFS: could not find match to NoSuchInterp", "CAsIntGen::MakeDefaultInterpGen(0)",
        "CreateTeskInterpFromPreset error creating default", "NULL pointers during creation"}},
      {cmd::kOpenPreset, "whole.tpr", {{"SchemeName", "NoSuchScheme"}},
       "the color scheme it names is not one this program knows: NoSuchScheme",
       {"GCNFS: could not find match to NoSuchScheme", "MDCG: Bad ColGenName(0)",
        "CreateTeskSchemeFromPreset error creating default scheme"}},
      {cmd::kOpenPreset, "whole.tpr", {{"LayoutName", "NoSuchLayout"}, {"InterpName", "NoSuchInterp"}},
       noForm + "\n" + noInterp, {"GLNFS: could not find match to NoSuchLayout", "GINFS: could not find match to NoSuchInterp"}},
      {cmd::kOpenPreset, "whole.tpr", {{"LayoutName", ""}}, "it names no form (LayoutName is empty)",
       {"CAsLayGen::MakeDefaultLayGen(0)"}},
      {cmd::kOpenPreset, "whole.tpr", {{"LayoutName", std::string(100, 'x')}},
       "the form it names is not one this program knows: " + std::string(64, 'x') + "...", {}},
      {0, "whole.tpr", {{"LayoutName", "NoSuchLayout"}}, noForm, {"GLNFS: could not find match to NoSuchLayout"}},
      {cmd::kLoadFormPreset, "form.lpr", {{"LayoutName", "NoSuchLayout"}}, noForm,
       {"GLNFS: could not find match to NoSuchLayout", "CAsLayGen::MakeDefaultLayGen(0)"}},
      {cmd::kLoadInterpPreset, "interp.ipr", {{"InterpName", "NoSuchInterp"}}, noInterp,
       {"GINFS: could not find match to NoSuchInterp", "CreateTeskInterpFromPreset error creating default"}},
      {cmd::kLoadSchemePreset, "scheme.cpr", {{"SchemeName", "NoSuchScheme"}},
       "the color scheme it names is not one this program knows: NoSuchScheme",
       {"GCNFS: could not find match to NoSuchScheme", "CreateTeskSchemeFromPreset error creating default scheme"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path source = m_Temp / c.source;
    const fs::path path = m_Temp / ("bad" + std::to_string(++n) + source.extension().string());
    SCOPED_TRACE(path.filename().string());
    WriteFileBytes(path, WithValues(ReadFileBytes(source), c.values));
    const std::size_t docs = m_Frame->DocFrames().size();
    const unsigned size = doc->GetSequenceSize();
    LogFile log;
    Messages().Clear();
    if (c.command == 0) {
      m_Frame->DropFiles({QString::fromStdString(path.string())});
    } else {
      Choose(path);
      m_Frame->Trigger(c.command);
    }
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot read preset file " + path.string() + ":\n" + c.problem});
    if (!Messages().Requests().empty()) {
      EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP);
    }
    for (const std::string& line : c.logged) EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
    EXPECT_EQ(m_Frame->DocFrames().size(), docs);
    EXPECT_EQ(doc->GetSequenceSize(), size);
  }
}

// A preset that cannot be saved says why, in one box: a folder that does not
// exist is not a folder that may not be written.
TEST_F(FileCommands, APresetThatCannotBeSavedSaysWhy) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  const fs::path missing = m_Temp / "no" / "such";
  const fs::path locked = m_Temp / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  struct Row {
    fs::path folder;
    std::string why;
  };
  std::vector<Row> rows = {{missing, "the folder " + missing.string() + " does not exist"}};
  // The super-user writes into any folder.
  if (::geteuid() != 0) rows.push_back({locked, "the folder " + locked.string() + " is not writable"});
  // What the Save Preset commands call with the file chosen.
  using Save = bool (CTriTeskDoc::*)(const std::string&);
  for (const Row& row : rows) {
    for (Save save : {&CTriTeskDoc::SavePreset, &CTriTeskDoc::SaveFormPreset, &CTriTeskDoc::SaveInterpPreset,
                      &CTriTeskDoc::SaveColorSchemePreset}) {
      const fs::path path = row.folder / "kept.tpr";
      SCOPED_TRACE(path.string());
      LogFile log;
      Messages().Clear();
      EXPECT_FALSE((doc->*save)(path.string()));
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + path.string() + ":\n" + row.why});
      if (!Messages().Requests().empty()) {
        EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP);
      }
      EXPECT_TRUE(log.Has("SaveToPreset (" + path.string() + ") could not open file"));
      EXPECT_FALSE(fs::exists(path));
    }
  }
  fs::permissions(locked, fs::perms::owner_all);
}

// A folder name typed into Save All is used as typed: one that ends in a
// blank is that folder, not the one without the blank.
TEST_F(FileCommands, SaveAllUsesTheFolderNameAsTyped) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  const fs::path folder = m_Temp / "pictures ";
  fs::create_directory(folder);
  Messages().Clear();
  ChoosePngsInto(folder);
  ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveAll));
  ASSERT_TRUE(doc->IsSavingAll()) << (Messages().Texts().empty() ? "" : Messages().Texts().back());
  FinishSaveAll(doc);
  EXPECT_EQ(CommandBoxes(), std::vector<std::string>{});
  EXPECT_FALSE(fs::is_empty(folder));
  EXPECT_FALSE(fs::exists(m_Temp / "pictures"));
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

// Pictures read files their parts name (a User Form's drawing, the picture a
// colour scheme takes its colours from). Save Image, Save All, Export Form
// and Export Vector refuse to write over a file any open window's pictures
// read, under its own name or through a link: one box says so, and nothing
// is written.
TEST_F(FileCommands, NoCommandWritesOverAFileTheOpenPicturesRead) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  CTriTeskDoc* doc = NewDocWithPictures(1);

  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  const fs::path saveAllName = doc->GetSaveAllPathAt(0, folder.string(), ".PNG");
  fs::create_symlink(picture, saveAllName);
  fs::create_symlink(star, m_Temp / "star-link.dxf");
  fs::create_symlink(star, m_Temp / "star-link.eps");
  fs::create_symlink(picture, m_Temp / "colours-link.png");
  const struct {
    int command;
    fs::path target;
    fs::path read;
  } cases[] = {
      {cmd::kExportFormDxf, star, star},
      {cmd::kExportFormDxf, m_Temp / "star-link.dxf", star},
      {cmd::kExportVector, m_Temp / "star-link.eps", star},
      {cmd::kSaveImage, picture, picture},
      {cmd::kSaveImage, m_Temp / "colours-link.png", picture},
      {cmd::kSaveAll, saveAllName, picture},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const std::string bytes = ReadFileBytes(c.read);
    Messages().Clear();
    if (c.command == cmd::kSaveAll) {
      ChoosePngsInto(folder);
    } else {
      Choose(c.target);
    }
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
    EXPECT_FALSE(doc->IsSavingAll());
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{Refusal(c.target, c.read)});
    EXPECT_EQ(ReadFileBytes(c.read), bytes);
    EXPECT_EQ(fs::is_symlink(c.target), c.target != c.read);
  }
}

// Every save whose file dialog is answered with a file the open pictures read
// (the User Form's drawing, a colour scheme's picture), under its own name or
// through a symbolic or hard link, is refused in one box as OK is pressed:
// no question invites the person to replace it first, and nothing is written.
// The plug-in save refuses its output alike, and the program stays open.
TEST_F(FileCommands, ASaveOntoAFileThePicturesReadIsOneBoxAndNoReplaceQuestion) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "out.BMP";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  NewDocWithPictures(1);
  for (const char* link : {"star_as.tpr", "star.lpr", "star.eps", "star.dxf"})
    fs::create_symlink(star, m_Temp / link);
  fs::create_symlink(picture, m_Temp / "colours.tpr");
  fs::create_symlink(picture, m_Temp / "colours.cpr");
  fs::create_hard_link(star, m_Temp / "star-hard.ipr");
  const struct {
    int command;
    fs::path target;
    fs::path read;
  } cases[] = {
      {cmd::kSavePreset, star, star},
      {cmd::kSavePreset, m_Temp / "star_as.tpr", star},
      {cmd::kSavePreset, m_Temp / "colours.tpr", picture},
      {cmd::kSaveFormPreset, m_Temp / "star.lpr", star},
      {cmd::kSaveInterpPreset, m_Temp / "star-hard.ipr", star},
      {cmd::kSaveSchemePreset, m_Temp / "colours.cpr", picture},
      {cmd::kSaveImage, picture, picture},
      {cmd::kExportFormDxf, m_Temp / "star.dxf", star},
      {cmd::kExportVector, m_Temp / "star.eps", star},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const std::string bytes = ReadFileBytes(c.read);
    const fs::file_type type = fs::symlink_status(c.target).type();
    Messages().Clear();
    TypeAndPressOk(c.target, QMessageBox::Yes);
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
    EXPECT_EQ(m_Questions, std::vector<std::string>{});
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{Refusal(c.target, c.read)});
    EXPECT_EQ(ReadFileBytes(c.read), bytes);
    EXPECT_EQ(ReadFileBytes(c.target), bytes) << "still the file the pictures read";
    EXPECT_EQ(fs::symlink_status(c.target).type(), type);
  }

  const std::string bytes = ReadFileBytes(picture);
  const CDADC shown(16, 16, RGB(1, 2, 3));
  int closes = 0;
  Messages().Clear();
  EXPECT_FALSE(SavePluginImage(&shown, picture.string(), [&closes](bool) { ++closes; }));
  // The host names the file: the box says how the picture can still be sent.
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{Refusal(picture, picture) +
                                     "\n\nTo send the picture, first make one that does not read this file (a new "
                                     "color scheme, say), then delete from the sequence every picture that still "
                                     "reads it (Delete Image From Sequence), and send it again."});
  EXPECT_EQ(ReadFileBytes(picture), bytes);
  EXPECT_EQ(closes, 0) << "the program stays open: another scheme's picture may still be sent";
}

// A file no picture reads is asked about once when it exists, in the words
// and with the title Qt's own dialogs use: No writes nothing, Yes replaces
// it. A name the dialog completes is asked about as completed.
TEST_F(FileCommands, AnExistingFileIsAskedAboutOnceBeforeItIsReplaced) {
  NewDocWithPictures(1);
  const struct {
    int command;
    const char* typed;
    const char* written;
    const char* title;
  } cases[] = {
      {cmd::kSaveFormPreset, "kept.lpr", "kept.lpr", "Save Form Preset"},
      {cmd::kSavePreset, "whole", "whole.TPR", "Save Preset"},
      {cmd::kSaveImage, "shown.png", "shown.png", "Save Image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const fs::path written = m_Temp / c.written;
    WriteFileBytes(written, "kept");
    const std::vector<std::string> question{std::string(c.title) + ": '" + c.written +
                                            "' already exists.\nDo you want to replace it?"};
    TypeAndPressOk(m_Temp / c.typed, QMessageBox::No);
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_EQ(m_Questions, question);
    EXPECT_EQ(ReadFileBytes(written), "kept");
    TypeAndPressOk(m_Temp / c.typed, QMessageBox::Yes);
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_EQ(m_Questions, question);
    EXPECT_GT(fs::file_size(written), 10u);
  }
  EXPECT_EQ(CommandBoxes(), std::vector<std::string>{});
}

// A refused name leaves the file dialog open with the name as typed, and
// another name typed into the same dialog is written.
TEST_F(FileCommands, ARefusedNameLeavesTheDialogOpenWithTheNameTyped) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  NewDocWithPictures(1);
  fs::create_symlink(picture, m_Temp / "colours.tpr");
  const struct {
    int command;
    fs::path refused;
    fs::path read;
    fs::path other;
  } cases[] = {
      {cmd::kSaveImage, picture, picture, m_Temp / "other.png"},
      {cmd::kSavePreset, m_Temp / "colours.tpr", picture, m_Temp / "other.tpr"},
      {cmd::kExportFormDxf, star, star, m_Temp / "other.dxf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused.string());
    const std::string bytes = ReadFileBytes(c.read);
    bool closedAtRefusal = true;
    bool nameKept = false;
    QStringList chosenAfterRefusal;
    std::vector<std::string> questions;
    Messages().Clear();
    SetModalHook([&](QDialog& d) {
      if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
        questions.push_back(box->text().toStdString());
        return static_cast<int>(QMessageBox::No);
      }
      auto& dialog = dynamic_cast<QFileDialog&>(d);
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      if (name == nullptr) return static_cast<int>(QDialog::Rejected);
      bool finished = false;
      QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
      dialog.selectFile(QString::fromStdString(c.refused.string()));
      const QString typed = name->text();
      static_cast<QDialog&>(dialog).accept();
      closedAtRefusal = finished;
      nameKept = !typed.isEmpty() && name->text() == typed;
      chosenAfterRefusal = dialog.selectedFiles();
      dialog.selectFile(QString::fromStdString(c.other.string()));
      static_cast<QDialog&>(dialog).accept();
      return dialog.result();
    });
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_FALSE(closedAtRefusal);
    EXPECT_TRUE(nameKept);
    EXPECT_EQ(chosenAfterRefusal, QStringList{QString::fromStdString(c.refused.string())});
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{Refusal(c.refused, c.read)});
    EXPECT_EQ(questions, std::vector<std::string>{});
    EXPECT_EQ(ReadFileBytes(c.read), bytes);
    EXPECT_TRUE(fs::exists(c.other));
  }
}

// Save Image with presets beside the pictures asks once about every file it
// would replace, the picture and the preset beside it, naming each: No
// writes neither, Yes both. Without presets the preset beside is no concern
// of the save.
TEST_F(FileCommands, SaveImageAsksOnceAboutThePictureAndThePresetBesideIt) {
  NewDocWithPictures(1);
  const fs::path png = m_Temp / "keep.PNG";
  const fs::path tpr = m_Temp / "keep.TPR";
  const struct {
    bool presets;
    bool pngExists;
    const char* question;
  } cases[] = {
      {true, false, "Save Image: 'keep.TPR' already exists.\nDo you want to replace it?"},
      {true, true, "Save Image: 'keep.PNG' and 'keep.TPR' already exist.\nDo you want to replace them?"},
      {false, false, nullptr},
      {false, true, "Save Image: 'keep.PNG' already exists.\nDo you want to replace it?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.presets ? "presets " : "no presets ") + (c.pngExists ? "png" : "no png"));
    m_App->SetSavePresetWithImage(c.presets);
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      fs::remove(png);
      WriteFileBytes(tpr, "kept preset");
      if (c.pngExists) WriteFileBytes(png, "kept picture");
      TypeAndPressOk(png, answer);
      ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveImage));
      EXPECT_EQ(m_Questions, c.question == nullptr ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.question});
      const bool written = c.question == nullptr || answer == QMessageBox::Yes;
      if (written) {
        EXPECT_GT(fs::file_size(png), 20u);
      } else {
        EXPECT_EQ(fs::exists(png) ? ReadFileBytes(png) : "", c.pngExists ? "kept picture" : "");
      }
      EXPECT_EQ(ReadFileBytes(tpr) != "kept preset", written && c.presets);
    }
  }
  EXPECT_EQ(CommandBoxes(), std::vector<std::string>{});
}

// A name to be written that stands for a folder (the preset's beside a
// picture, one of Save All's) is refused at once, in one box that says why:
// nothing is asked and nothing is written.
TEST_F(FileCommands, AFolderWhereAFileIsToBeWrittenIsRefusedAtOnce) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  m_App->SetSavePresetWithImage(true);
  const fs::path all = m_Temp / "all";
  const std::string allPicture = doc->GetSaveAllPathAt(0, all.string(), ".PNG");
  std::string allPreset = allPicture;
  ReplaceExtension(allPreset, ".TPR");
  const struct {
    int command;
    fs::path typed;
    fs::path folder;
    fs::path unwritten;
  } cases[] = {
      {cmd::kSaveImage, m_Temp / "p.png", m_Temp / "p.TPR", m_Temp / "p.png"},
      {cmd::kSaveAll, all, allPreset, allPicture},
      {cmd::kSaveAll, all, allPicture, allPreset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    fs::remove_all(all);
    fs::create_directories(c.folder);
    std::vector<std::string> questions;
    SetModalHook([&](QDialog& d) {
      if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
        questions.push_back(box->text().toStdString());
        return static_cast<int>(QMessageBox::Yes);
      }
      if (auto* saveAll = dynamic_cast<CSaveAllDlg*>(&d)) {
        saveAll->findChild<QLineEdit*>("1228")->setText(QString::fromStdString(c.typed.string()));
        saveAll->findChild<QComboBox*>("1486")->setCurrentText("*.PNG");
        saveAll->accept();
        return static_cast<int>(QDialog::Accepted);
      }
      auto& dialog = dynamic_cast<QFileDialog&>(d);
      dialog.selectFile(QString::fromStdString(c.typed.string()));
      static_cast<QDialog&>(dialog).accept();
      return dialog.result();
    });
    Messages().Clear();
    ASSERT_TRUE(m_Frame->Trigger(c.command));
    EXPECT_EQ(questions, std::vector<std::string>{});
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{"Cannot write " + c.folder.string() +
                                                       ":\nit is a folder, not a regular file; nothing was written."});
    EXPECT_FALSE(doc->IsSavingAll());
    EXPECT_TRUE(fs::is_directory(c.folder));
    EXPECT_FALSE(fs::exists(c.unwritten));
  }
}

TEST_F(FileCommands, SaveAllWritesEveryPictureIntoTheFolder) {
  CTriTeskDoc* doc = NewDocWithPictures(3);
  const fs::path folder = m_Temp / "out";
  fs::create_directory(folder);
  ChoosePngsInto(folder);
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

// Save All stopped short (Stop, which Escape gives, between two pictures or
// while a picture is drawn again to be written; or a picture that cannot be
// drawn again) says in a box which pictures and presets it has put into the
// folder, as they are there, or that it wrote nothing.
TEST_F(FileCommands, SaveAllStoppedShortSaysWhatIsInTheFolder) {
  CTriTeskDoc* doc = NewDocWithPictures(3);
  m_App->SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "all";
  const std::string into = " into " + folder.string() + " before it stopped.";
  enum class How { Between, WhileDrawnAgain, NotDrawnAgain };
  const struct {
    How how;
    int written;
    std::vector<std::string> boxes;
  } cases[] = {
      {How::Between, 0, {"Save All wrote nothing" + into}},
      {How::Between, 2, {"Save All wrote pictures 1 and 2, each with its preset," + into}},
      {How::WhileDrawnAgain, 1, {"Save All wrote picture 1 and its preset" + into}},
      {How::NotDrawnAgain, 1,
       {"There was an error:\nthe picture could not be drawn again", "Save All wrote picture 1 and its preset" + into}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how) * 10 + c.written);
    fs::create_directory(folder);
    ChoosePngsInto(folder);
    ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveAll));
    for (int i = 0; i < c.written; ++i) {
      m_Frame->MultiGenTick();
      while (m_Frame->PollDrawing() == CDrawingJob::State::Running) QCoreApplication::processEvents();
    }
    Messages().Clear();
    if (c.how == How::Between) {
      ASSERT_TRUE(m_Frame->Trigger(cmd::kStop));
    } else {
      // The next picture's cache file is gone: it is drawn again.
      RemoveDocCacheFiles(doc->GetDocNum().c_str());
      std::atomic<bool> started{false};
      const bool fails = c.how == How::NotDrawnAgain;
      m_App->GetDrawingThread().SetDrawFunction(
          [&started, fails](const VisIntThreadData&, std::unique_ptr<CDADC>&) {
            if (fails) {
              g_Logger.Log(1, "the picture could not be drawn again");
              return false;
            }
            started = true;
            while (!g_bAbort.load()) std::this_thread::yield();
            return false;
          });
      m_Frame->MultiGenTick();
      if (!fails) {
        while (!started.load()) std::this_thread::yield();
        ASSERT_TRUE(m_Frame->Trigger(cmd::kStop));
      }
      WaitForHandOver();
      m_App->GetDrawingThread().SetDrawFunction({});
    }
    EXPECT_FALSE(doc->IsSavingAll());
    EXPECT_EQ(Messages().Texts(), c.boxes);
    ASSERT_FALSE(Messages().Requests().empty());
    EXPECT_EQ(Messages().Requests().back().names, std::vector<std::string>{folder.string()});
    int pictures = 0;
    int presets = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      pictures += e.path().extension() == ".PNG";
      presets += e.path().extension() == ".TPR";
    }
    EXPECT_EQ(pictures, c.written);
    EXPECT_EQ(presets, c.written);
    fs::remove_all(folder);
  }
}

// A write no command set a guard up for (a save added later) is kept off
// the files the open pictures read all the same, by the desktop's default
// guard, and says why as the commands' boxes do.
TEST_F(FileCommands, AWriteWithoutAGuardOfItsOwnIsKeptOffTheFilesThePicturesRead) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  fs::create_symlink(star, m_Temp / "star-link.dxf");
  const struct {
    fs::path target;
    fs::path read;
  } cases[] = {{star, star}, {picture, picture}, {m_Temp / "star-link.dxf", star}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const std::string bytes = ReadFileBytes(c.read);
    const std::string text = "written";
    const int err = WriteFileAtomically(c.target, text.data(), text.size()).Error();
    EXPECT_EQ(err, kWriteRefused);
    EXPECT_EQ(CannotWriteText(c.target, err), Refusal(c.target, c.read));
    EXPECT_EQ(ReadFileBytes(c.read), bytes);
  }
  const std::string text = "written";
  EXPECT_TRUE(WriteFileAtomically(m_Temp / "apart.dxf", text.data(), text.size()).Written());
}

// A write of another thread (a save made there) is kept off the files the
// open pictures read as the window thread's writes are, in the same words;
// a file apart from them is written.
TEST_F(FileCommands, AWriteOfAnotherThreadIsKeptOffTheFilesThePicturesRead) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  fs::create_symlink(star, m_Temp / "star-link.dxf");
  const std::string starBytes = ReadFileBytes(star);
  const std::string pictureBytes = ReadFileBytes(picture);
  struct Written {
    int err = -1;
    std::string said;
  };
  const auto writeOnAThread = [](const fs::path& target) {
    Written written;
    std::thread worker([&] {
      const std::string text = "written";
      written.err = WriteFileAtomically(target, text.data(), text.size()).Error();
      written.said = CannotWriteText(target, written.err);
    });
    worker.join();
    return written;
  };
  const struct {
    fs::path target;
    fs::path read;
  } cases[] = {{star, star}, {picture, picture}, {m_Temp / "star-link.dxf", star}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const Written w = writeOnAThread(c.target);
    EXPECT_EQ(w.err, kWriteRefused);
    EXPECT_EQ(w.said, Refusal(c.target, c.read));
  }
  EXPECT_EQ(ReadFileBytes(star), starBytes);
  EXPECT_EQ(ReadFileBytes(picture), pictureBytes);
  EXPECT_EQ(writeOnAThread(m_Temp / "apart.dxf").err, 0);
}

// A name made a link to a file the open pictures read once the save has
// checked it (after OK in the file dialog, or after Save All has begun) is
// refused as the check refuses it: one box, the file read as it was, the link
// left a link.
TEST_F(FileCommands, ANameLinkedToAFileThePicturesReadAfterItsCheckIsRefusedAlike) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  CTriTeskDoc* doc = NewDocWithPictures(1);
  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  const struct {
    int command;
    fs::path target;
    fs::path read;
  } cases[] = {
      {cmd::kSaveImage, m_Temp / "late.png", picture},
      {cmd::kSavePreset, m_Temp / "late.tpr", star},
      {cmd::kExportFormDxf, m_Temp / "late.dxf", star},
      {cmd::kExportVector, m_Temp / "late.eps", star},
      {cmd::kSaveAll, doc->GetSaveAllPathAt(0, folder.string(), ".PNG"), picture},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const std::string bytes = ReadFileBytes(c.read);
    Messages().Clear();
    if (c.command == cmd::kSaveAll) {
      ChoosePngsInto(folder);
      ASSERT_TRUE(m_Frame->Trigger(c.command));
      ASSERT_TRUE(doc->IsSavingAll());
      fs::create_symlink(c.read, c.target);
      for (int step = 0; step < 20 && doc->IsSavingAll(); ++step) {
        m_Frame->MultiGenTick();
        while (m_Frame->PollDrawing() == CDrawingJob::State::Running) QCoreApplication::processEvents();
      }
      EXPECT_FALSE(doc->IsSavingAll());
    } else {
      // OK pressed on a name no picture reads, which becomes a link to one
      // before the file is written.
      SetModalHook([&c](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        dialog.selectFile(QString::fromStdString(c.target.string()));
        static_cast<QDialog&>(dialog).accept();
        fs::create_symlink(c.read, c.target);
        return dialog.result();
      });
      ASSERT_TRUE(m_Frame->Trigger(c.command));
      if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
    }
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{Refusal(c.target, c.read)});
    EXPECT_EQ(ReadFileBytes(c.read), bytes);
    EXPECT_TRUE(fs::is_symlink(c.target));
  }
}

// A name of a later picture made a link to a file the open pictures read
// once Save All has begun is refused in one box that says which pictures
// and presets the run wrote before it, as they are in the folder.
TEST_F(FileCommands, SaveAllRefusedAfterItsFirstPicturesSaysWhatItWrote) {
  ScopedUserForms forms;
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(forms.Path() / "star.DXF", picture));
  CTriTeskDoc* doc = NewDocWithPictures(3);
  m_App->SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  const fs::path third = doc->GetSaveAllPathAt(2, folder.string(), ".PNG");
  const std::string bytes = ReadFileBytes(picture);
  Messages().Clear();
  ChoosePngsInto(folder);
  ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveAll));
  ASSERT_TRUE(doc->IsSavingAll());
  fs::create_symlink(picture, third);
  FinishSaveAll(doc);
  EXPECT_EQ(CommandBoxes(), std::vector<std::string>{"Cannot write " + third.string() + ":\nit is " +
                                                     picture.string() +
                                                     ", a file the open pictures read as they are drawn.\n\nSave "
                                                     "All wrote pictures 1 and 2, each with its preset, into " +
                                                     folder.string() + " before it stopped."});
  std::vector<std::string> written;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!fs::is_symlink(e.path())) written.push_back(e.path().extension().string());
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{".PNG", ".PNG", ".TPR", ".TPR"}));
  EXPECT_EQ(ReadFileBytes(picture), bytes);
  EXPECT_TRUE(fs::is_symlink(third));
}

// Export Vector writes its file as the picture is drawn, but the file
// replaces its target only at the hand-over of the finished picture, through
// the guard every save writes through: a name made a link to a file the
// pictures read while the picture is drawn is refused in the box the other
// saves show, and the next export does not start in its folder.
TEST_F(FileCommands, AVectorExportReplacesItsFileOnlyOnceDrawnThroughTheGuard) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path picture = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, picture));
  NewDocWithPictures(1);
  const fs::path elsewhere = m_Temp / "elsewhere";
  fs::create_directory(elsewhere);
  for (const bool linked : {false, true}) {
    const fs::path target = elsewhere / (linked ? "late.eps" : "kept.eps");
    SCOPED_TRACE(target.string());
    if (!linked) WriteFileBytes(target, "older");
    const std::string bytes = ReadFileBytes(star);
    const std::string folderBefore = m_App->GetVectorWriteDir();
    std::string seenWhenDrawn;
    // The drawing itself, with the name made a link as it starts.
    m_App->GetDrawingThread().SetDrawFunction(
        [&](const VisIntThreadData& data, std::unique_ptr<CDADC>& drawn) {
          std::error_code error;
          if (linked) fs::create_symlink(star, target, error);
          const bool done = CDrawingThread::DrawPicture(data, drawn);
          seenWhenDrawn = ReadFileBytes(target);
          return done;
        });
    Messages().Clear();
    Choose(target);
    ASSERT_TRUE(m_Frame->Trigger(cmd::kExportVector));
    WaitForHandOver();
    m_App->GetDrawingThread().SetDrawFunction({});
    if (linked) {
      EXPECT_EQ(CommandBoxes(), std::vector<std::string>{Refusal(target, star)});
      EXPECT_EQ(ReadFileBytes(star), bytes);
      EXPECT_TRUE(fs::is_symlink(target));
      EXPECT_EQ(m_App->GetVectorWriteDir(), folderBefore);
    } else {
      EXPECT_EQ(seenWhenDrawn, "older") << "nothing reaches the file before the hand-over";
      EXPECT_EQ(ReadFileBytes(target).substr(0, 4), "%!PS");
      EXPECT_EQ(CommandBoxes(), std::vector<std::string>{});
      EXPECT_EQ(m_App->GetVectorWriteDir(), elsewhere.string());
    }
  }
}

// Save All asks once, before it starts, about the files of its names that
// exist (pictures and the presets beside them): one named as Save Image
// names it, a few named in turn, many counted with the first named. No, the
// default, starts nothing and writes nothing; Yes replaces them.
TEST_F(FileCommands, SaveAllAsksOnceAboutTheFilesItWouldReplace) {
  CTriTeskDoc* doc = NewDocWithPictures(3);
  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  std::vector<fs::path> pictures;
  std::vector<fs::path> presets;
  for (unsigned i = 0; i < 3; ++i) {
    std::string path = doc->GetSaveAllPathAt(i, folder.string(), ".PNG");
    pictures.emplace_back(path);
    ReplaceExtension(path, ".TPR");
    presets.emplace_back(path);
  }
  const auto name = [](const fs::path& path) { return "'" + path.filename().string() + "'"; };
  const struct {
    bool presets;
    std::vector<fs::path> existing;
    std::string question;  // empty: none
  } cases[] = {
      {false, {}, ""},
      {false, {pictures[2]}, name(pictures[2]) + " already exists.\nDo you want to replace it?"},
      {true,
       {pictures[2], presets[2]},
       name(pictures[2]) + " and " + name(presets[2]) + " already exist.\nDo you want to replace them?"},
      {true,
       {pictures[0], presets[0], pictures[1], presets[1], pictures[2], presets[2]},
       "6 files already exist: " + name(pictures[0]) + ", " + name(presets[0]) + ", " + name(pictures[1]) +
           " and 3 more.\nDo you want to replace them?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    m_App->SetSavePresetWithImage(c.presets);
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      fs::remove_all(folder);
      fs::create_directory(folder);
      for (const fs::path& path : c.existing) WriteFileBytes(path, "kept");
      const std::string folderBefore = m_App->GetImageWriteDir();
      std::vector<std::string> questions;
      SetModalHook([&](QDialog& d) {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
          questions.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
          EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
          return static_cast<int>(answer);
        }
        auto& dialog = dynamic_cast<CSaveAllDlg&>(d);
        dialog.findChild<QLineEdit*>("1228")->setText(QString::fromStdString(folder.string()));
        dialog.findChild<QComboBox*>("1486")->setCurrentText("*.PNG");
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
      });
      Messages().Clear();
      ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveAll));
      EXPECT_EQ(questions, c.question.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{"Save All Images: " + c.question});
      const bool runs = c.question.empty() || answer == QMessageBox::Yes;
      EXPECT_EQ(doc->IsSavingAll(), runs);
      FinishSaveAll(doc);
      for (const fs::path& path : c.existing) EXPECT_EQ(ReadFileBytes(path) == "kept", !runs) << path;
      if (runs) {
        for (const fs::path& path : pictures) EXPECT_GT(fs::file_size(path), 20u) << path;
      } else {
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())),
                  c.existing.size())
            << "nothing else written";
        EXPECT_EQ(m_App->GetImageWriteDir(), folderBefore);
      }
      EXPECT_EQ(doc->GetSequenceSize(), 3u);
    }
  }
  EXPECT_EQ(CommandBoxes(), std::vector<std::string>{});
}

// A preset beside a picture written (Save Image, a save-all run), its name
// made a link to a file the pictures read once the save checked it, is
// refused in one box that says the picture was written and the preset not.
TEST_F(FileCommands, APresetRefusedBesideAWrittenPictureSaysThePictureWasWritten) {
  ScopedUserForms forms;
  const fs::path star = forms.Path() / "star.DXF";
  const fs::path colours = m_Temp / "colours.png";
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading(star, colours));
  CTriTeskDoc* doc = NewDocWithPictures(1);
  m_App->SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  const std::string savedAll = doc->GetSaveAllPathAt(0, folder.string(), ".PNG");
  for (const int command : {cmd::kSaveImage, cmd::kSaveAll}) {
    const fs::path picture = command == cmd::kSaveImage ? (m_Temp / "keep.PNG").string() : savedAll;
    fs::path preset = picture;
    preset.replace_extension(".TPR");
    SCOPED_TRACE(picture.string());
    const std::string bytes = ReadFileBytes(star);
    Messages().Clear();
    if (command == cmd::kSaveImage) {
      // Both exist: the preset is made a link while the question is up.
      WriteFileBytes(picture, "kept picture");
      WriteFileBytes(preset, "kept preset");
      SetModalHook([&](QDialog& d) {
        if (dynamic_cast<QMessageBox*>(&d) != nullptr) {
          fs::remove(preset);
          fs::create_symlink(star, preset);
          return static_cast<int>(QMessageBox::Yes);
        }
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        dialog.selectFile(QString::fromStdString(picture.string()));
        static_cast<QDialog&>(dialog).accept();
        return dialog.result();
      });
      ASSERT_TRUE(m_Frame->Trigger(command));
    } else {
      ChoosePngsInto(folder);
      ASSERT_TRUE(m_Frame->Trigger(command));
      ASSERT_TRUE(doc->IsSavingAll());
      fs::create_symlink(star, preset);
      FinishSaveAll(doc);
    }
    // Save All says it in the words of what the run wrote.
    const std::string written = command == cmd::kSaveImage
                                    ? "The picture " + picture.string() + " was written; its preset was not."
                                    : "Save All wrote picture 1 without its preset into " + folder.string() +
                                          " before it stopped.";
    EXPECT_EQ(CommandBoxes(), std::vector<std::string>{"Cannot write " + preset.string() + ":\nit is " +
                                                       star.string() +
                                                       ", a file the open pictures read as they are drawn.\n\n" +
                                                       written});
    EXPECT_GT(fs::file_size(picture), 20u);
    EXPECT_EQ(ReadFileBytes(star), bytes);
    EXPECT_TRUE(fs::is_symlink(preset));
  }
}

// A picture or a preset in place whose folder could not be synced (Save
// Image, a save-all run) is said as written, in the one box, with the
// system's reason and what else the save wrote; the save stops there.
TEST_F(FileCommands, AFileInPlaceWhoseFolderIsNotSyncedIsSaidAsWritten) {
  CTriTeskDoc* doc = NewDocWithPictures(1);
  m_App->SetSavePresetWithImage(true);
  const fs::path folder = m_Temp / "all";
  fs::create_directory(folder);
  const std::string unsynced =
      std::string(" is written, but its folder could not be synced (it may not outlast a power loss):\n") +
      std::strerror(EIO);
  const auto failureBoxes = [] {
    std::vector<std::string> boxes;
    for (const std::string& text : Messages().Texts()) {
      if (text.rfind("Cannot ", 0) == 0 || text.find(" is written") != std::string::npos) boxes.push_back(text);
    }
    return boxes;
  };
  for (const int command : {cmd::kSaveImage, cmd::kSaveAll}) {
    const fs::path picture =
        command == cmd::kSaveImage ? m_Temp / "keep.PNG" : fs::path(doc->GetSaveAllPathAt(0, folder.string(), ".PNG"));
    fs::path preset = picture;
    preset.replace_extension(".TPR");
    for (const char* failAt : {".PNG", ".TPR"}) {
      SCOPED_TRACE(picture.string() + " " + failAt);
      const bool atPicture = std::string(failAt) == ".PNG";
      Messages().Clear();
      AtomicFileTestHooks::FailNextSync("folder", failAt, EIO);
      if (command == cmd::kSaveImage) {
        Choose(picture);
        ASSERT_TRUE(m_Frame->Trigger(command));
      } else {
        ChoosePngsInto(folder);
        ASSERT_TRUE(m_Frame->Trigger(command));
        FinishSaveAll(doc);
      }
      AtomicFileTestHooks::FailNextSync("", "", 0);
      std::string box = (atPicture ? picture : preset).string() + unsynced;
      if (command == cmd::kSaveImage && atPicture) box += ".\n\nIts preset " + preset.string() + " is not written.";
      if (command == cmd::kSaveAll) {
        box += ".\n\nSave All wrote picture 1 " + std::string(atPicture ? "without its preset" : "and its preset") +
               " into " + folder.string() + " before it stopped.";
      }
      EXPECT_EQ(failureBoxes(), std::vector<std::string>{box});
      EXPECT_GT(fs::file_size(picture), 20u);
      EXPECT_EQ(fs::exists(preset), !atPicture);
      fs::remove(picture);
      fs::remove(preset);
    }
  }
  // Without presets the picture in place is all the run meant to write: it
  // is said as written with no preset missing, and the run's folder is kept
  // for the next save, as a file now sits in it.
  m_App->SetSavePresetWithImage(false);
  m_App->SetImageWriteDir(m_Temp.Path().c_str());
  const fs::path picture = doc->GetSaveAllPathAt(0, folder.string(), ".PNG");
  Messages().Clear();
  AtomicFileTestHooks::FailNextSync("folder", ".PNG", EIO);
  ChoosePngsInto(folder);
  ASSERT_TRUE(m_Frame->Trigger(cmd::kSaveAll));
  FinishSaveAll(doc);
  AtomicFileTestHooks::FailNextSync("", "", 0);
  EXPECT_EQ(failureBoxes(), std::vector<std::string>{picture.string() + unsynced + ".\n\nSave All wrote picture 1 into " +
                                                     folder.string() + " before it stopped."});
  EXPECT_GT(fs::file_size(picture), 20u);
  EXPECT_EQ(m_App->GetImageWriteDir(), folder.string());
}

}  // namespace
