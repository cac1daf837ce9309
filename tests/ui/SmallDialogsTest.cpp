// The small dialogs of the application: advanced settings with the data
// folders, the three type choosers and the save-all folder.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/AdvDlg.h"
#include "app/ui/ChooseDlg.h"
#include "app/ui/FileCommands.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/controls/Combos.h"
#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/HelpTopics.h"
#include "model/GenFactory.h"
#include "ui/DialogTestSupport.h"
#include "ui/UiFixture.h"

using ui_test::UiFixture;

namespace {

// Keeps the combo's own row order, so a caller can compare it with a sorted copy; an empty combo
// gives an empty list.
QStringList ItemTexts(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

using SmallDialogs = UiFixture;

// While it lives, the pages and folders the program opens are recorded
// instead of shown.
struct OpenedPages {
  // The opener captures this, so the object must stay where it was built for as long as the opener
  // is installed.
  OpenedPages()
      : previous(SetLocalPageOpener([this](const std::string& file) {
          opened.push_back(file);
          return true;
        })) {}
  // Runs also when a failed ASSERT leaves the test early, so the recording opener never outlives
  // the vector it writes to.
  ~OpenedPages() { SetLocalPageOpener(previous); }
  // Declared before previous because members are initialised in declaration order: the vector must
  // exist before the opener that fills it is installed.
  std::vector<std::string> opened;
  LocalPageOpener previous;
};

TEST_F(SmallDialogs, AdvancedSettingsShowTheFoldersOpenThemAndApplyTheSwitches) {
  OpenedPages pages;
  std::vector<std::string>& opened = pages.opened;
  // F1 opens the dialog's help page.
  const std::string help = m_App->HelpPagePath("HID_DIRECTORIES");
  EXPECT_TRUE(std::filesystem::is_regular_file(help)) << help;
  // The two switches start opposite to each other and the hook flips both, so a switch that is
  // ignored or mixed up with the other shows in the checks.
  m_App->SetLogging(true);
  m_App->SetSavePresetWithImage(false);
  bool cancel = true;
  // One hook serves both runs of the command. It reads cancel by reference, so changing the flag
  // between the runs is enough to switch from Cancel to OK.
  SetModalHook([&](QDialog& d) {
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Advanced Settings and Information");
    // Checked in the second run too, where it also shows that the cancelled edits did not come
    // back into the dialog.
    EXPECT_TRUE(Child<QCheckBox>(d, "1492")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "1504")->isChecked());
    EXPECT_EQ(Child<QLabel>(d, "1494")->text().toStdString(), m_App->GetUserFormsDir());
    EXPECT_EQ(Child<QLabel>(d, "1500")->text().toStdString(), m_App->GetShapesDir());
    EXPECT_EQ(Child<QLabel>(d, "1502")->text().toStdString(), m_App->GetSchemesDir());
    // The click order is the order of the expected list below: temporary folder, user forms,
    // shapes, schemes.
    for (const char* button : {"1496", "1497", "1501", "1503"}) Child<QPushButton>(d, button)->click();
    // F1 while the dialog runs, whichever window takes the key first.
    QTest::keyClick(&d, Qt::Key_F1);
    // Both boxes are changed before the cancel test, so the first run really has edits to throw
    // away.
    Child<QCheckBox>(d, "1492")->setChecked(false);
    Child<QCheckBox>(d, "1504")->setChecked(true);
    if (cancel) return static_cast<int>(QDialog::Rejected);
    Child<QPushButton>(d, "IDOK")->click();
    return d.result();
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kAdvancedSettings));
  // Comparing the whole list also proves that F1 opened the help page once, not once for the
  // dialog and again for the main window.
  EXPECT_EQ(opened, (std::vector<std::string>{m_App->GetTempDir(), m_App->GetUserFormsDir(), m_App->GetShapesDir(),
                                              m_App->GetSchemesDir(), help}));
  opened.clear();
  EXPECT_TRUE(m_App->GetLogging()) << "Cancel keeps the switches";
  EXPECT_FALSE(m_App->GetSavePresetWithImage());
  cancel = false;
  ASSERT_TRUE(m_Frame->Trigger(cmd::kAdvancedSettings));
  EXPECT_FALSE(m_App->GetLogging());
  EXPECT_TRUE(m_App->GetSavePresetWithImage());
}

// F1 in every generator's settings dialog opens the dialog's own shipped
// page: the page of its declared topic, or of its class name.
TEST_F(SmallDialogs, F1InEverySettingsDialogOpensItsOwnShippedPage) {
  OpenedPages pages;
  ScriptRunner runner([](SettingsDialog& d) {
    // Modal as it runs in the program, so the main window's F1 hands it over.
    d.hide();
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    // False ends the dialog without a result, which is why both calls below expect nullptr.
    return false;
  });
  Messages().Clear();
  for (const DialogSpec* spec : AllDialogSpecs()) {
    SCOPED_TRACE(spec->dialogClass);
    pages.opened.clear();
    int seed = 1;
    if (spec->isLayout) {
      // The temporary generator lives until the end of the full expression, so the raw pointer
      // stays valid while the dialog runs.
      EXPECT_EQ(UserLayoutDialog(CAsLayGen::MakeDefaultLayGen(spec->typeId).get(), &seed), nullptr);
    } else {
      EXPECT_EQ(UserInterpDialog(CAsIntGen::MakeDefaultInterpGen(spec->typeId).get()), nullptr);
    }
    // An ASSERT, since front() on an empty vector would be undefined; it also rules out a page
    // opened twice.
    ASSERT_EQ(pages.opened.size(), 1u);
    const std::filesystem::path page = pages.opened.front();
    EXPECT_EQ(page.filename().string(), DialogHelpPage(*spec));
    EXPECT_EQ(page.parent_path(), std::filesystem::path(m_App->GetHelpFile()).parent_path());
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
  }
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

// F1 in the Multiple Image Generator opens its page.
TEST_F(SmallDialogs, F1InTheMultipleImageGeneratorOpensItsPage) {
  OpenedPages pages;
  NewSequence();
  SetModalHook([](QDialog& d) {
    // Modal as it runs in the program, so the main window's F1 hands it over.
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    QTest::keyClick(&d, Qt::Key_F1);
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kMultiGen));
  const std::string page = m_App->HelpPagePath("HIDD_MULTIGEN_DLG");
  EXPECT_EQ(pages.opened, std::vector<std::string>{page});
  EXPECT_EQ(std::filesystem::path(page).filename(), "multiple-images.html");
  EXPECT_TRUE(std::filesystem::is_regular_file(page));
}

TEST_F(SmallDialogs, TypeChoosersOpenOnTheirTypeInAlphabeticalOrder) {
  CChooseTypeDlg schemes(CChooseTypeDlg::Scheme, 4, {}, m_Frame.get());
  auto* list = Child<QComboBox>(schemes, "1489");
  EXPECT_EQ(schemes.windowTitle(), "Choose Color Scheme");
  EXPECT_EQ(list->currentText(), "Complementary");
  QStringList sorted = ItemTexts(list);
  EXPECT_EQ(sorted.size(), 4);
  // Case is ignored, as a plain comparison would put every capital letter before the small ones.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(ItemTexts(list), sorted);
  schemes.accept();
  EXPECT_EQ(schemes.GetTypeId(), 4);

  // Opens with a user form name given, so the empty GetUserForm() below is not just the value
  // passed in.
  CChooseTypeDlg forms(CChooseTypeDlg::Layout, 25, "heart", m_Frame.get());
  EXPECT_EQ(forms.windowTitle(), "Choose Form");
  EXPECT_EQ(Child<QComboBox>(forms, "1486")->currentText(), "User Form");
  forms.accept();
  EXPECT_EQ(forms.GetTypeId(), 25);
  EXPECT_EQ(forms.GetUserForm(), "") << "the form list offers no user form files";

  CChooseTypeDlg interps(CChooseTypeDlg::Interp, 24, {}, m_Frame.get());
  auto* names = Child<QComboBox>(interps, "1490");
  EXPECT_EQ(GetIntNameFromCb(names), 24);
  // Index -1 clears the selection, so accept() has no row to read and yields 1 instead of the 24
  // it opened on.
  names->setCurrentIndex(-1);
  interps.accept();
  EXPECT_EQ(interps.GetTypeId(), 1) << "no selection: the fallback id";
}

TEST_F(SmallDialogs, SaveAllHandsBackTheFolderAndATypedTypeUnchanged) {
  // Folder and extension are set before the dialog is built, and its fields are checked against
  // them straight away.
  m_App->SetImageWriteDir(m_Dir.Path().string().c_str());
  m_App->SetImageWriteExt(".PNG");
  CSaveAllDlg dialog(*m_App, m_Frame.get());
  EXPECT_EQ(dialog.windowTitle(), "Save All Folder");
  EXPECT_EQ(Child<QLineEdit>(dialog, "1228")->text().toStdString(), m_Dir.Path().string());
  auto* type = Child<QComboBox>(dialog, "1486");
  EXPECT_EQ(type->currentText(), "*.PNG");
  // Text typed into the edit field, with no list row chosen.
  type->setEditText("*.jpg");
  dialog.accept();
  EXPECT_EQ(dialog.GetImageType(), "*.jpg");
  // The typed text comes back as it is; only this conversion drops the star and raises the case,
  // from "*.jpg" to ".JPG".
  EXPECT_EQ(CSaveAllDlg::ExtensionOfType(dialog.GetImageType()), ".JPG");
  EXPECT_EQ(dialog.GetFolder(), m_Dir.Path().string());
}

}  // namespace
