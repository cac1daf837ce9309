// The complex paisley form dialog with its drop details, and the user form
// dialog. Their tables are covered by the tests over every dialog; here
// their own rules.
#include <gtest/gtest.h>

#include <QListWidget>

#include "dialogs/layouts/PaisleyDetailsDlg.h"
#include "generators/layouts/ComplexPaiselyLay.h"
#include "generators/layouts/UsrFormLay.h"
#include "ui/FormDialogTestSupport.h"
#include "ui/UserFormsFolder.h"
#include "vector/UserFormFiles.h"

namespace {

QImage PreviewNow(SettingsDialog& d) {
  return SettingsDialog::RenderPreview(d.PreviewForm(), SettingsDialog::kPreviewSide, SettingsDialog::kPreviewSide);
}

bool Checked(QDialog& d, const char* id) { return d.findChild<QCheckBox*>(id)->isChecked(); }

CPaisleyDetailsDlg& Details(QDialog& d) { return dynamic_cast<CPaisleyDetailsDlg&>(d); }

// The details of one grid edit a copy of its record: OK puts it back and
// repaints the form; Cancel changes nothing and repaints nothing.
TEST(ComplexPaiselyDlg, DropDetailsEditOneGridAndOnlyOkKeepsThem) {
  const CComplexPaiselyLay input;
  ScriptRunner runner;
  runner.script = [&](SettingsDialog& d) {
    const QImage before = PreviewNow(d);
    runner.subScript = [](QDialog& s) {
      EXPECT_EQ(s.windowTitle(), "Complex Paisley Details");
      QComboBox* ribs = s.findChild<QComboBox*>("1453");
      EXPECT_EQ(ItemsOf(ribs), (std::vector<std::string>{"Downward Ribs", "Horizontal Ribs", "No Ribs", "Upward Ribs"}));
      EXPECT_EQ(ribs->currentText(), "Upward Ribs");
      for (const char* id : {"1454", "1455", "1456", "1457"}) EXPECT_TRUE(Checked(s, id)) << id;
      s.findChild<QCheckBox*>("1454")->click();
      EXPECT_FALSE(Details(s).m_TearDropData.bShapeOutlined);
      return true;
    };
    Click(d, 1047);
    EXPECT_EQ(runner.subRuns, 1);
    CTearDropData expectedBig = input.GetBigTearDropData();
    expectedBig.bShapeOutlined = false;
    EXPECT_EQ(FormOf<CComplexPaiselyLay>(d).GetBigTearDropData(), expectedBig);
    EXPECT_EQ(FormOf<CComplexPaiselyLay>(d).GetSmallTearDropData(), input.GetSmallTearDropData());
    EXPECT_TRUE(PreviewIsCurrent(d));
    const QImage afterBig = PreviewNow(d);
    EXPECT_NE(afterBig, before) << "the big drops lost their outlines";

    runner.subScript = [](QDialog& s) {
      EXPECT_EQ(s.findChild<QComboBox*>("1453")->currentText(), "Horizontal Ribs");
      for (const char* id : {"1454", "1455", "1456", "1457"}) EXPECT_FALSE(Checked(s, id)) << id;
      QComboBox* ribs = s.findChild<QComboBox*>("1453");
      const int index = ribs->findText("Downward Ribs");
      ribs->setCurrentIndex(index);
      emit ribs->activated(index);
      s.findChild<QCheckBox*>("1457")->click();
      EXPECT_EQ(Details(s).m_TearDropData.eRibsType, RT_DOWNWARD_RIBS);
      EXPECT_TRUE(Details(s).m_TearDropData.bCenterDotted);
      EXPECT_FALSE(Details(s).m_TearDropData.bShapeOutlined) << "each box sets its own flag only";
      return false;
    };
    Click(d, 1048);
    EXPECT_EQ(runner.subRuns, 2);
    EXPECT_EQ(FormOf<CComplexPaiselyLay>(d).GetSmallTearDropData(), input.GetSmallTearDropData());
    EXPECT_EQ(PreviewNow(d), afterBig);
    return true;
  };
  int seed = 10;
  const std::unique_ptr<CAsLayGen> out = UserLayoutDialog(&input, &seed);
  ASSERT_NE(out, nullptr);
  const auto& lay = static_cast<const CComplexPaiselyLay&>(*out);
  EXPECT_FALSE(lay.GetBigTearDropData().bShapeOutlined);
  EXPECT_TRUE(lay.GetBigTearDropData().bCenterLined);
  EXPECT_EQ(lay.GetSmallTearDropData(), input.GetSmallTearDropData());
  EXPECT_EQ(seed, 10);
}

// "Sample" draws from 0..31000; an empty grid is accepted (both empty: an
// empty form, which OK refuses); F1 opens the topic.
TEST(ComplexPaiselyDlg, SampleReachesSeed31000AndGridsMayBeEmpty) {
  CComplexPaiselyLay input;
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    RandomTestHooks::QueueRawDraws({32766});
    Click(d, 1046);
    EXPECT_EQ(d.GetCurrentSeed(), 31000);
    EXPECT_EQ(PressF1(d), std::vector<std::string>{"IDD_COMPLEXPAISELY_DLG"});
    TypeAndLeave(d, 1021, "0");
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(seed, 31000);
  EXPECT_EQ(out->GetBigXObjects(), 0);
}

// A ribs value the list does not know shows "No Ribs" after the message.
TEST(PaisleyDetailsDlg, UnknownRibsShowNoRibs) {
  UiTestApp();
  CPaisleyDetailsDlg dlg;
  dlg.m_TearDropData.eRibsType = static_cast<RibsType>(7);
  dlg.InitDialog();
  EXPECT_EQ(dlg.findChild<QComboBox*>("1453")->currentText(), "No Ribs");
  EXPECT_TRUE(Messages().Contains("GetRibsTypeDesc(7) error"));
  EXPECT_NE(dlg.PreviewForm(), nullptr);
}

// ---- User form ----

QListWidget* ListOf(SettingsDialog& d) { return qobject_cast<QListWidget*>(d.Control(1296)); }

std::vector<std::string> Entries(SettingsDialog& d) {
  std::vector<std::string> out;
  for (int i = 0; i < ListOf(d)->count(); ++i) out.push_back(ListOf(d)->item(i)->text().toStdString());
  return out;
}

std::string SelectedText(SettingsDialog& d) {
  const QList<QListWidgetItem*> chosen = ListOf(d)->selectedItems();
  return chosen.isEmpty() ? "<none>" : chosen.front()->text().toStdString();
}

// Picks the entry as the user would.
void Pick(SettingsDialog& d, const char* entry) {
  const QList<QListWidgetItem*> found = ListOf(d)->findItems(entry, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << entry;
  ListOf(d)->setCurrentItem(found.front());
}

// A generator made in a folder with forms, on the given file.
CAsUsrFormLay FormOn(const std::string& path) {
  const ScopedUserForms forms;
  CAsUsrFormLay lay;
  lay.SetUserFormFileName(path);
  return lay;
}

std::string VectorFileMessage(const std::string& path) {
  return "This vector file:\n" + path +
         "\ncannot be used by Zembrax as a form. It is either\ntoo complex or does not contain any Zembrax "
         "form\nprimitives. See help file for more details";
}

// A folder without form files (a sub-folder named like one does not count)
// ends the dialog at once with one message.
TEST(UsrFrmDlg, AFolderWithoutFormsEndsTheDialog) {
  const CAsUsrFormLay input = FormOn("x.DXF");
  const ScopedUserForms empty(false);
  std::filesystem::create_directory(empty.Path() / "folder.DXF");
  Messages().Clear();
  ScriptRunner runner;
  int seed = 4;
  EXPECT_EQ(UserLayoutDialog(&input, &seed), nullptr);
  EXPECT_EQ(runner.runs, 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"No user forms defined in the\nuser layout directory"});
}

// The list sorts ignoring case, kinds mixed; the entry that begins with the
// generator's file name is selected, but the generator keeps its own path
// until the user picks an entry.
TEST(UsrFrmDlg, ListSortedIgnoringCaseAndFirstEntryOfTheNameSelected) {
  const CAsUsrFormLay input = FormOn("");
  const ScopedUserForms forms(false);
  WriteFileBytes(forms.Path() / "c.dxf", formfix::FormDxf());
  WriteFileBytes(forms.Path() / "B.DXF", formfix::FormDxf());
  WriteFileBytes(forms.Path() / "a.wmf", formfix::FormWmf());
  WriteFileBytes(forms.Path() / "Rose.WMF", formfix::FormWmf());
  WriteFileBytes(forms.Path() / "Rose.DXF", formfix::FormDxf());
  CAsUsrFormLay lay = input;
  const std::string rose = (forms.Path() / "Rose.WMF").string();
  lay.SetUserFormFileName(rose);
  int seed = 12;
  auto out = RunForm(lay, &seed, [&](SettingsDialog& d) {
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"a.wmf", "B.DXF", "c.dxf", "Rose.DXF", "Rose.WMF"}));
    EXPECT_EQ(SelectedText(d), "Rose.DXF");
    EXPECT_EQ(FormOf<CAsUsrFormLay>(d).GetUserFormFileName(), rose);
    EXPECT_NE(d.PreviewForm(), nullptr);
    TypeAndLeave(d, 1298, "250");
    EXPECT_EQ(FormOf<CAsUsrFormLay>(d).GetGlobSize(), 200) << "written at once";
    EXPECT_EQ(FormOf<CAsUsrFormLay>(d).GetUserFormFileName(), rose);
    EXPECT_TRUE(PreviewIsCurrent(d));
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetUserFormFileName(), rose);
  EXPECT_EQ(out->GetGlobSize(), 200);
}

// A file the readers reject keeps the preview white and OK open with the
// vector-file message; picking a usable file lets OK close with its path.
TEST(UsrFrmDlg, AnUnusableFileIsRefusedAtOkUntilAUsableOneIsPicked) {
  const ScopedUserForms forms;
  WriteFileBytes(forms.Path() / "bad.DXF", std::string(100, 'x'));
  const std::string elsewhere = (forms.Path().parent_path() / "Zed.DXF").string();
  CAsUsrFormLay input = FormOn(elsewhere);
  int seed = 3;
  Messages().Clear();
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    EXPECT_EQ(SelectedText(d), "<none>") << "no entry begins with Zed";
    EXPECT_EQ(d.PreviewForm(), nullptr);
    Click(d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Messages().Contains(VectorFileMessage(elsewhere)));
    Pick(d, "bad.DXF");
    EXPECT_EQ(FormOf<CAsUsrFormLay>(d).GetUserFormFileName(), (forms.Path() / "bad.DXF").string());
    EXPECT_EQ(d.PreviewForm(), nullptr);
    Messages().Clear();
    Click(d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Messages().Contains(VectorFileMessage((forms.Path() / "bad.DXF").string())));
    Pick(d, "star.DXF");
    EXPECT_TRUE(PreviewIsCurrent(d));
    EXPECT_NE(d.PreviewForm(), nullptr);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetUserFormFileName(), (forms.Path() / "star.DXF").string());
}

// A picked file the readers reject reports itself once: the changes after
// it (each rebuilds the preview) add no message until another file is
// picked.
TEST(UsrFrmDlg, ABrokenFileIsReportedOncePerPickNotOncePerChange) {
  const ScopedUserForms forms;
  WriteFileBytes(forms.Path() / "broken.WMF", std::string(100, 'x'));
  CAsUsrFormLay input = FormOn((forms.Path() / "star.DXF").string());
  int seed = 3;
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    Messages().Clear();
    Pick(d, "broken.WMF");
    EXPECT_EQ(d.PreviewForm(), nullptr);
    const std::size_t reported = Messages().Texts().size();
    EXPECT_GT(reported, 0u) << "the reader says why";
    for (const char* size : {"120", "130", "140"}) TypeAndLeave(d, 1298, size);
    SliderOf(d, 1295)->setValue(10);
    EXPECT_EQ(Messages().Texts().size(), reported);
    EXPECT_EQ(d.PreviewForm(), nullptr);
    Pick(d, "star.DXF");
    EXPECT_NE(d.PreviewForm(), nullptr);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetGlobSize(), 140);
}

// The kept verdict belongs to the test that gave it: another test put in
// place judges the same file anew at the next change.
TEST(UsrFrmDlg, ASwappedFileTestJudgesTheSameFileAnew) {
  const ScopedUserForms forms;
  CAsUsrFormLay input = FormOn((forms.Path() / "star.DXF").string());
  int seed = 3;
  const VectorFileChecker old = SetVectorFileChecker(nullptr);
  auto out = RunForm(input, &seed, [&](SettingsDialog& d) {
    EXPECT_NE(d.PreviewForm(), nullptr);
    SetVectorFileChecker([](const std::string&) { return false; });
    TypeAndLeave(d, 1298, "120");
    EXPECT_EQ(d.PreviewForm(), nullptr);
    SetVectorFileChecker(nullptr);
    TypeAndLeave(d, 1298, "130");
    EXPECT_NE(d.PreviewForm(), nullptr);
    return true;
  });
  SetVectorFileChecker(old);
  ASSERT_NE(out, nullptr);
}

}  // namespace
