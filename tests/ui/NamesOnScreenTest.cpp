// The boxes the desktop shows on screen name files as a line on stderr names
// them: a line break, a tab or a character that is not seen in a name is
// shown escaped, never as the text's layout or as nothing; and one fault
// shows its own boxes only.
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/Commands.h"
#include "app/ui/UiMessageSink.h"
#include "foundation/Logger.h"
#include "foundation/TerminalText.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/TeskLay.h"
#include "ui/BarsTestSupport.h"
#include "ui/UserFormsFolder.h"

namespace fs = std::filesystem;

namespace {

// A box as the desktop shows it: its text on screen and its line on stderr.
struct BoxOnScreen {
  std::string text;
  std::string line;
  Qt::TextFormat format;
};

// Every box from now on goes through the desktop's own sink and is shown as
// a QMessageBox, which is answered at once; other dialogs go to `other`.
class ScreenBoxes {
 public:
  explicit ScreenBoxes(std::function<int(QDialog&)> other = {}) : m_Previous(SetMessageSink(&m_Sink)) {
    SetModalHook([this, other](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        shownBoxes.push_back({box->text().toStdString(), CUiMessageSink::OneLineOf(*box), box->textFormat()});
        return static_cast<int>(QMessageBox::Ok);
      }
      return other ? other(d) : static_cast<int>(QDialog::Rejected);
    });
  }
  ~ScreenBoxes() {
    SetModalHook({});
    SetMessageSink(m_Previous);
  }
  ScreenBoxes(const ScreenBoxes&) = delete;
  ScreenBoxes& operator=(const ScreenBoxes&) = delete;

  const std::vector<BoxOnScreen>& Shown() const { return shownBoxes; }

 private:
  CUiMessageSink m_Sink;
  MessageSink* m_Previous;
  std::vector<BoxOnScreen> shownBoxes;
};

using NamesOnScreen = MainWindowFixture;

// Each name holds one character a box would lose or hide, beside a '<' tag
// that a box would take for rich text.
TEST_F(NamesOnScreen, EveryBoxShowsTheNamesAsTheLineOnStderrSaysThem) {
  const ScopedUserForms forms;
  const std::vector<std::string> names = {"a\tb", "a\nb", "a\xC2\xA0" "b", "a\xE2\x80\x8B" "b", "<b>a"};
  std::vector<BoxOnScreen> shownBoxes;
  const struct {
    const char* box;
    // Raises the box or boxes naming the file of that name.
    std::function<void(const fs::path& file)> raise;
    int count;
  } boxes[] = {
      {"Save Image onto a file the pictures read",
       [&](const fs::path& file) {
         const fs::path picture = file.string() + ".png";
         ASSERT_NO_FATAL_FAILURE(OpenWindowReading({}, picture));
         const ScreenBoxes shown([&](QDialog& d) {
           dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(picture.string()));
           return static_cast<int>(QDialog::Accepted);
         });
         m_Frame->Trigger(cmd::kSaveImage);
         // The refusal is the last box (the fixture knows no folder to offer first).
         shownBoxes.assign(shown.Shown().end() - std::min<std::ptrdiff_t>(1, std::ssize(shown.Shown())),
                           shown.Shown().end());
       },
       1},
      {"a User Form drawing that cannot be read, and its form",
       [&](const fs::path& file) {
         const fs::path drawing = file.string() + ".DXF";
         WriteFileBytes(drawing, std::string(100, 'x'));
         CAsUsrFormLay lay;
         lay.SetUserFormFileName(drawing.string());
         lay.m_bRandomizeOnBuild = false;
         const ScreenBoxes shown;
         const CTeskLay form(&lay, 1);
         shownBoxes = shown.Shown();
       },
       2},
      {"a log file that cannot be made, and written",
       [&](const fs::path& file) {
         const ScreenBoxes shown;
         g_Logger.SetToFile((file / "TeskLog.Txt").c_str(), true);
         g_Logger.Log(2, "a line\n");
         shownBoxes = shown.Shown();
         g_Logger.ResetForTest();
       },
       2},
  };
  for (const auto& name : names) {
    const std::string said = TerminalSafe(name);
    for (const auto& b : boxes) {
      SCOPED_TRACE(std::string(b.box) + " naming " + said);
      shownBoxes.clear();
      const fs::path file = m_Temp / name;
      b.raise(file);
      std::vector<std::string> texts;
      for (const BoxOnScreen& box : shownBoxes) texts.push_back(box.text);
      ASSERT_EQ(static_cast<int>(shownBoxes.size()), b.count) << ::testing::PrintToString(texts);
      const std::string fileSaid = TerminalSafe(file.string());
      for (const BoxOnScreen& box : shownBoxes) {
        // On screen as on stderr.
        EXPECT_NE(box.text.find(fileSaid), std::string::npos) << box.text;
        EXPECT_NE(TerminalSafe(box.line).find(fileSaid), std::string::npos) << box.line;
        if (said != name) {
          EXPECT_EQ(box.text.find(name), std::string::npos) << box.text;
        }
        EXPECT_EQ(box.format, Qt::PlainText);
      }
    }
  }
}

// A picture preset whose User Form drawing is missing or cannot be read
// shows one box: the drawing's reason, the form's text and the preset that
// reads the drawing, and no box saying the form lays out no shapes; nothing
// opens.
TEST_F(NamesOnScreen, ADrawingThatCannotBeReadIsOneFaultInOneBoxNamingItsPreset) {
  const ScopedUserForms forms;
  const fs::path drawing = m_Temp / "drawing.DXF";
  const fs::path preset = m_Temp / "picture.TPR";
  {
    fs::copy_file(forms.Path() / "star.DXF", drawing);
    CAsUsrFormLay lay;
    lay.SetUserFormFileName(drawing.string());
    lay.m_bRandomizeOnBuild = false;
    const auto sch = CAsSchGen::MakeDefaultColGen(1);
    const auto in = CAsIntGen::MakeDefaultInterpGen(1);
    CTriTesk::CTriTeskFromGenerators(&lay, 1, sch.get(), 2, in.get(), 3, CAspect()).SaveToPreset(preset);
  }
  const struct {
    const char* drawing;
    std::function<void()> make;
  } faults[] = {
      {"missing", [&] { fs::remove(drawing); }},
      {"unreadable", [&] { WriteFileBytes(drawing, std::string(100, 'x')); }},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.drawing);
    fault.make();
    Messages().Clear();
    EXPECT_FALSE(m_App->OpenPreset(preset.string()));
    const std::vector<std::string> texts = Messages().Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    // "Cannot read the drawing F:" or, for a file that is not there, "Cannot use F as a form:".
    EXPECT_TRUE(texts[0].rfind("Cannot read the drawing " + drawing.string() + ":\n", 0) == 0 ||
                texts[0].rfind("Cannot use " + drawing.string() + " as a form:\n", 0) == 0)
        << texts[0];
    const std::string tail = "\nUserForm: Could not read vector file:\n<" + drawing.string() +
                             ">\n(read by the preset " + preset.string() + ")";
    ASSERT_GE(texts[0].size(), tail.size());
    EXPECT_EQ(texts[0].substr(texts[0].size() - tail.size()), tail) << texts[0];
    const std::vector<std::string> names = Messages().Requests().front().names;
    EXPECT_NE(std::find(names.begin(), names.end(), preset.string()), names.end());
    EXPECT_EQ(m_Frame->GetActiveTeskDoc(), nullptr);
  }
}

}  // namespace
