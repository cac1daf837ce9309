// The boxes of the desktop's commands and dialogs that name a file keep the
// name whole when they are said on one line: a tab or a line break in a file
// name is escaped as part of it, never joined into the line like the box's
// own line breaks.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/Commands.h"
#include "app/ui/FileCommands.h"
#include "app/ui/ImageSave.h"
#include "app/ui/UiMessageSink.h"
#include "foundation/AtomicFile.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/AsSchBmp.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"
#include "ui/BarsTestSupport.h"
#include "ui/FormDialogTestSupport.h"
#include "ui/UserFormsFolder.h"

namespace fs = std::filesystem;

namespace {

// A name with a tab and a line break, and the same name as a line says it.
const std::string kOdd = "a\tb\nc";
const std::string kOddSaid = "a\\x09b\\x0Ac";

class NamesInBoxes : public MainWindowFixture {
 protected:
  // The next dialog, a file dialog, chooses this path.
  void Choose(const fs::path& path) {
    SetModalHook([path](QDialog& d) {
      dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path.string()));
      return static_cast<int>(QDialog::Accepted);
    });
  }
  // The last box raised, as the stderr sink says it.
  static std::string LastBoxOnStderr() {
    const std::vector<MessageRequest> boxes = Messages().Requests();
    if (boxes.empty()) return "(no box)";
    StderrMessageSink console;
    ::testing::internal::CaptureStderr();
    console.Show(boxes.back());
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(NamesInBoxes, AFileNameWithATabAndALineBreakIsSaidWholeOnStderr) {
  const ScopedUserForms forms;
  const fs::path picture = m_Temp / (kOdd + ".png");
  ASSERT_NO_FATAL_FAILURE(OpenWindowReading({}, picture));
  NewDocWithPictures(1);
  const std::string temp = m_Temp.Path().string() + "/";
  const std::string pictureSaid = temp + kOddSaid + ".png";
  const std::string readByThePictures =
      ": the open pictures read this file as they are drawn; nothing was written.";
  const fs::path form = forms.Path() / (kOdd + ".DXF");
  WriteFileBytes(form, std::string(100, 'x'));

  const struct {
    const char* box;
    std::function<void()> raise;
    std::string line;
  } cases[] = {
      {"Save Image onto a file the pictures read",
       [&] {
         Choose(picture);
         m_Frame->Trigger(cmd::kSaveImage);
       },
       "Zembrax: Cannot write '" + pictureSaid + "'" + readByThePictures + "\n"},
      {"the plug-in's picture onto a file the pictures read",
       [&] {
         const CDADC shown(16, 16, RGB(1, 2, 3));
         SavePluginImage(&shown, picture.string(), {});
       },
       "Zembrax: Cannot write '" + pictureSaid + "'" + readByThePictures +
           " To send the picture, first make one that does not read this file (a new color scheme, say), then "
           "delete from the sequence every picture that still reads it (Delete Image From Sequence), and send it "
           "again.\n"},
      {"vector export to a name that is not PostScript's",
       [&] {
         Choose(m_Temp / (kOdd + ".txt"));
         m_Frame->Trigger(cmd::kExportVector);
       },
       "Zembrax: A vector file must end in .PS or .EPS: <" + temp + kOddSaid + ".txt>\n"},
      {"a vector export that cannot be put in place",
       [&] {
         Choose(m_Temp / (kOdd + ".ps"));
         AtomicFileTestHooks::FailNextCommit(EIO);
         m_Frame->Trigger(cmd::kExportVector);
         if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
         AtomicFileTestHooks::FailNextCommit(0);
       },
       "Zembrax: Cannot write '" + temp + kOddSaid + ".ps': " + std::strerror(EIO) + "\n"},
      {"Save All into a folder that does not exist",
       [&] {
         ChoosePngsInto(m_Temp / kOdd);
         m_Frame->Trigger(cmd::kSaveAll);
       },
       "Zembrax: The folder does not exist: <" + temp + kOddSaid + ">\n"},
      {"a plug-in command line with no output in it",
       [&] { m_App->ParsePluginCommandLine("/KL " + kOdd); },
       "Zembrax: Output definition for Kelvore image not found Command line= '/KL " + kOddSaid + "'\n"},
      {"a dropped file of a type not opened",
       [&] { m_Frame->DropFiles({QString::fromStdString(temp + "z." + kOdd)}); },
       "Zembrax: Files of type <." + kOddSaid +
           "> cannot be opened by Zembrax. Zembrax can read preset files *.TPR to recreate images or can read image "
           "files to use as color schemes.\n"},
      {"the User Form dialog refusing its file at OK",
       [&] {
         CAsUsrFormLay lay;
         lay.SetUserFormFileName(form.string());
         int seed = 3;
         RunForm(lay, &seed, [](SettingsDialog& d) {
           Click(d, IDOK);
           return false;
         });
       },
       "Zembrax: This vector file: '" + forms.Path().string() + "/" + kOddSaid +
           ".DXF' cannot be used by Zembrax as a form. It is either too complex or does not contain any Zembrax form "
           "primitives. See help file for more details\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Messages().Clear();
    c.raise();
    EXPECT_EQ(LastBoxOnStderr(), c.line);
  }
}

// A question of the desktop's own, asked before files are replaced, keeps
// the names it holds whole in the line it is said in at the session's end.
TEST_F(NamesInBoxes, TheReplaceQuestionKeepsTheFileNamesWhole) {
  NewDocWithPictures(1);
  const fs::path existing = m_Temp / (kOdd + ".TPR");
  WriteFileBytes(existing, "kept");
  std::vector<std::string> questions;
  SetModalHook([&](QDialog& d) {
    if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
      questions.push_back(CUiMessageSink::OneLineOf(*box));
      return static_cast<int>(QMessageBox::No);
    }
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    dialog.selectFile(QString::fromStdString(existing.string()));
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kSavePreset));
  EXPECT_EQ(questions, std::vector<std::string>{"'" + kOdd + ".TPR' already exists. Do you want to replace it?"});
  EXPECT_EQ(ReadFileBytes(existing), "kept");
}

}  // namespace
