/*
 * Drives the main window's docked bar through its child widgets, looked up by number, and checks
 * what the bar enables, which generators and seeds it hands out and which requests it sends. The
 * bar keeps its own copy of the current picture; list choices, wizard settings and settings
 * dialogs act on that copy, and a request passes it on with one mode each for form, colours and
 * interpretation. Most cases open a document first and then put a recorder in place of the
 * drawing, so a click leaves a request to inspect. The case that starts without a document lets
 * the real path run and waits for the picture.
 */
#include "app/ui/MainDialogBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <tuple>
#include <vector>

#include "app/ui/BarArt.h"
#include "dialogs/controls/Combos.h"
#include "foundation/Random.h"
#include "model/ColSchemeGens.h"
#include "model/GenFactory.h"
#include "ui/BarsTestSupport.h"
#include "ui/DialogTestSupport.h"

namespace {

class MainBar : public MainWindowFixture {
 protected:
  CMainDialogBar& Bar() { return *m_Frame->MainBar(); }
  // The bar's children carry their control number as object name. An unknown number gives null,
  // which On dereferences at once, so On needs a number that exists.
  QWidget* Control(int id) { return Bar().findChild<QWidget*>(QString::number(id)); }
  bool On(int id) { return Control(id)->isEnabled(); }

  // One call of the generate function. The image pointer is compared by address and not followed,
  // so it need not outlive the picture it names.
  struct Request {
    const CTriTesk* image;
    int lay, sch, in;
  };
  // Must run before the click whose request is wanted. The recorder draws nothing and answers
  // true, so the bar takes the request as accepted.
  void RecordRequests() {
    Bar().SetGenerateFunction([this](CTriTeskDoc&, const CTriTesk* image, int lay, int sch, int in) {
      m_Requests.push_back({image, lay, sch, in});
      return true;
    });
  }
  // Grows in the order of the clicks and is not cleared within a test, so the expected sizes are
  // running totals.
  std::vector<Request> m_Requests;
};

TEST_F(MainBar, ListsAndDefaultPicture) {
  EXPECT_EQ(Bar().objectName(), "MainDialogBar103");
  EXPECT_EQ(m_Frame->dockWidgetArea(&Bar()), Qt::LeftDockWidgetArea);
  for (QComboBox* wizard : {Bar().FormWizard(), Bar().SchemeWizard(), Bar().InterpWizard()}) {
    ASSERT_EQ(wizard->count(), 3) << "Fixed and Manual are the program's";
    EXPECT_EQ(wizard->itemText(0), "Full Auto");
    EXPECT_EQ(wizard->itemText(2), "Tickle And Set");
    EXPECT_EQ(wizard->currentIndex(), 0);
  }
  ASSERT_NE(Bar().GetOwnTriTesk(), nullptr);
  // With no document open the lists start on the preferred generators of the application.
  EXPECT_EQ(GetLayNameFromCb(Bar().FormNames(), nullptr), m_App->GetPrefLayGen());
  EXPECT_EQ(GetIntNameFromCb(Bar().InterpNames()), m_App->GetPrefIntGen());
  // The description pair of the wizard settings.
  EXPECT_STREQ(GetWizSettingDesc(4), "Manual");
  // Values outside the table fall back to setting 0: description 9, the text "nonsense" and index
  // 5 all end at Full Auto. A known text is matched without regard to case, so "tickle and set"
  // gives 2.
  EXPECT_STREQ(GetWizSettingDesc(9), "Full Auto");
  EXPECT_EQ(GetWizSettingFromDesc("tickle and set"), 2);
  EXPECT_EQ(GetWizSettingFromDesc("nonsense"), 0);
  EXPECT_EQ(GetWizSettingFromIndex(5), 0);
  // Every picture button has its four pictures.
  for (int id : {1199, 1200, 1201, 1202, 1211, 1212}) {
    auto* button = qobject_cast<CBitmapButton*>(Control(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->Bitmap(BarArtState::Disabled).isNull()) << id;
  }
}

TEST_F(MainBar, EnableRulesFollowTheWizardSettingAndTheState) {
  // No document: Go starts a new sequence; the document buttons and the wizard lists are off.
  m_Frame->UpdateCommandStates();
  EXPECT_TRUE(On(1199));
  EXPECT_FALSE(On(1211));
  EXPECT_FALSE(On(1212));
  EXPECT_FALSE(On(1200));
  EXPECT_FALSE(On(1192)) << "no document open";

  CTriTeskDoc* doc = NewDocWithPictures(1);
  // What one wizard setting allows in a panel: names is the type list, set the button that opens
  // the settings dialog.
  struct Row {
    int setting;
    bool names, set;
  };
  // Setting 0 leaves both off, 1 opens the list alone and 2 opens both. With setting 1, for
  // example, list 1194 is on while button 1191 stays off.
  for (const Row& row : {Row{0, false, false}, Row{1, true, false}, Row{2, true, true}}) {
    Bar().FormWizard()->setCurrentIndex(row.setting);
    Bar().SchemeWizard()->setCurrentIndex(row.setting);
    Bar().InterpWizard()->setCurrentIndex(row.setting);
    // Pairs of type list and Set button, in the order form, colour scheme, interpretation.
    for (auto [names, set] : {std::pair{1194, 1191}, {1198, 1195}, {1205, 1203}}) {
      EXPECT_EQ(On(names), row.names) << "setting " << row.setting << " list " << names;
      EXPECT_EQ(On(set), row.set) << "setting " << row.setting << " button " << set;
    }
  }
  for (int id : {1192, 1196, 1197, 1199, 1200, 1201, 1202, 1210, 1211, 1212}) EXPECT_TRUE(On(id)) << id;

  // A batch with pictures to do: the experiments, Go, tickle, multiple and the wizard lists stop.
  ASSERT_TRUE(doc->GetBatcher().SetImagesToDo(3));
  m_Frame->UpdateCommandStates();
  // The loop above left the panels at setting 2, where 1194 and 1191 were on. Their being off now
  // comes from the batch and not from the wizard setting.
  for (int id : {1192, 1196, 1197, 1199, 1200, 1201, 1202, 1211, 1212, 1194, 1191, 1210}) EXPECT_FALSE(On(id)) << id;
  doc->StopBatch();
  m_Frame->UpdateCommandStates();
  EXPECT_TRUE(On(1200));
}

TEST_F(MainBar, SameTypeKeepsParametersAndSeedAnotherTypeTakesDefaultsAndANewSeed) {
  // The picture's three seeds count up from 2000: form 2000, scheme 2001, interpretation 2002.
  NewDocWithPictures(1, 2000);
  const CTriTesk* own = Bar().GetOwnTriTesk();
  ASSERT_NE(own, nullptr);
  const CTriTesk* current = m_Frame->GetActiveTeskDoc()->GetSequence().GetTeskAt(0);
  EXPECT_NE(own, current) << "a copy";
  EXPECT_EQ(own->GetLayRandSeed(), 2000) << "follows the drawn picture";
  EXPECT_EQ(GetLayNameFromCb(Bar().FormNames(), nullptr), 15);

  int seed = 0;
  // Each getter returns a generator and writes its seed through the reference. The listed type is
  // still that of the own picture, so both come from there; the preset texts compare the
  // parameters.
  auto lay = Bar().GetLayFromDialogSettings(seed);
  ASSERT_NE(lay, nullptr);
  EXPECT_EQ(seed, 2000);
  EXPECT_EQ(PresetTextOf(*lay), PresetTextOf(*own->GetAsLayGen()));
  auto sch = Bar().GetSchFromDialogSettings(seed);
  EXPECT_EQ(seed, 2001);
  EXPECT_EQ(PresetTextOf(*sch), PresetTextOf(*own->GetAsSchGen()));
  auto in = Bar().GetIntFromDialogSettings(seed);
  EXPECT_EQ(seed, 2002);
  EXPECT_EQ(PresetTextOf(*in), PresetTextOf(*own->GetAsIntGen()));

  // Fixes the seed that a change of type draws, so that it can be told from the picture's own 2000
  // to 2002.
  RandomTestHooks::SetNewSeedSource([] { return 4242; });
  // ComboSelectString gives a negative index when the text is not in the list. The own picture is
  // of type 15, so choosing 43 makes the getter build a default generator with a new seed.
  ASSERT_GE(ComboSelectString(Bar().FormNames(), GetLayoutNameString(43)), 0);
  ASSERT_GE(ComboSelectString(Bar().InterpNames(), GetInterpNameString(2)), 0);
  lay = Bar().GetLayFromDialogSettings(seed);
  EXPECT_EQ(seed, 4242);
  EXPECT_EQ(lay->GetLayId(), 43);
  EXPECT_EQ(PresetTextOf(*lay), PresetTextOf(*CAsLayGen::MakeDefaultLayGen(43)));
  // Cleared so that the second 4242 cannot be left over from the form's call.
  seed = 0;
  in = Bar().GetIntFromDialogSettings(seed);
  EXPECT_EQ(seed, 4242);
  EXPECT_EQ(PresetTextOf(*in), PresetTextOf(*CAsIntGen::MakeDefaultInterpGen(2)));
  // The hook is static and outlasts the fixture, so the fixed seed has to be taken out before
  // other tests run.
  RandomTestHooks::SetNewSeedSource({});
}

TEST_F(MainBar, ExperimentsSendThePanelsModes) {
  NewDocWithPictures(1);
  RecordRequests();
  // Three different settings, so that a mode sent for the wrong panel shows up in the request.
  Bar().FormWizard()->setCurrentIndex(2);
  Bar().SchemeWizard()->setCurrentIndex(1);
  Bar().InterpWizard()->setCurrentIndex(0);
  qobject_cast<QAbstractButton*>(Control(1200))->click();
  qobject_cast<QAbstractButton*>(Control(1201))->click();
  qobject_cast<QAbstractButton*>(Control(1202))->click();
  Bar().TeskGoButton(CMainDialogBar::kRadioFixColors, 0);
  const CTriTesk* own = Bar().GetOwnTriTesk();
  // An unknown button number sends nothing, which is why the count below is 4 after five calls.
  Bar().TeskGoButton(999, 0);
  ASSERT_EQ(m_Requests.size(), 4u);
  // An experiment sends its own panel's setting and 3 for the other two: form at 2 gives (2, 3,
  // 3), scheme at 1 gives (3, 1, 3), interpretation at 0 gives (3, 3, 0). The colour button holds
  // all three at 3.
  EXPECT_EQ(std::tie(m_Requests[0].lay, m_Requests[0].sch, m_Requests[0].in), std::make_tuple(2, 3, 3));
  EXPECT_EQ(std::tie(m_Requests[1].lay, m_Requests[1].sch, m_Requests[1].in), std::make_tuple(3, 1, 3));
  EXPECT_EQ(std::tie(m_Requests[2].lay, m_Requests[2].sch, m_Requests[2].in), std::make_tuple(3, 3, 0));
  EXPECT_EQ(std::tie(m_Requests[3].lay, m_Requests[3].sch, m_Requests[3].in), std::make_tuple(3, 3, 3));
  EXPECT_EQ(m_Requests[3].image, own) << "the request is the bar's own picture";
  // F4 goes the same way as the form button.
  EXPECT_TRUE(m_Frame->Trigger(32850));
  ASSERT_EQ(m_Requests.size(), 5u);
  EXPECT_EQ(m_Requests[4].lay, 2);
}

TEST_F(MainBar, SetDialogFreezesTheOwnPictureAndSendsManualForms) {
  NewDocWithPictures(1, 3000);
  RecordRequests();
  // Another picture that would replace the own one if the bar were not in its dialog.
  const auto otherLay = CAsLayGen::MakeDefaultLayGen(2);
  const auto otherSch = CAsSchGen::MakeDefaultColGen(1);
  const auto otherInt = CAsIntGen::MakeDefaultInterpGen(1);
  // Differs from the own picture in type and seed, 2 and 5 against 15 and 3000, so a replacement
  // cannot go unnoticed.
  const CTriTesk other =
      CTriTesk::CTriTeskFromGenerators(otherLay.get(), 5, otherSch.get(), 6, otherInt.get(), 7, CAspect());
  ASSERT_GE(ComboSelectString(Bar().FormNames(), GetLayoutNameString(43)), 0);
  Bar().FormWizard()->setCurrentIndex(2);
  const CTriTesk* before = nullptr;
  bool frozen = false;
  ScriptRunner runner([&](SettingsDialog&) {
    before = Bar().GetOwnTriTesk();
    EXPECT_TRUE(Bar().IsInDialog());
    Bar().InitFromOtherTriTesk(&other);
    // The address alone would miss a picture overwritten in place, so the seed is compared as
    // well.
    frozen = Bar().GetOwnTriTesk() == before && before->GetLayRandSeed() == 3000;
    return true;
  });
  qobject_cast<QPushButton*>(Control(1191))->click();
  EXPECT_EQ(runner.runs, 1);
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(Bar().IsInDialog());
  ASSERT_EQ(m_Requests.size(), 1u);
  EXPECT_EQ(m_Requests[0].lay, 4) << "Tickle And Set after the dialog becomes Manual";
  EXPECT_EQ(Bar().GetOwnTriTesk()->GetLayoutName(), 43);
  // After the dialog the bar follows the windows again.
  Bar().InitFromOtherTriTesk(&other);
  EXPECT_EQ(Bar().GetOwnTriTesk()->GetLayoutName(), 2);

  // Cancel changes nothing and sends nothing.
  ScriptRunner cancel([](SettingsDialog&) { return false; });
  // The list now says 43 while the own picture is of type 2. A cancelled dialog must leave the
  // picture at 2 and the request count at 1.
  ASSERT_GE(ComboSelectString(Bar().FormNames(), GetLayoutNameString(43)), 0);
  qobject_cast<QPushButton*>(Control(1191))->click();
  EXPECT_EQ(m_Requests.size(), 1u);
  EXPECT_EQ(Bar().GetOwnTriTesk()->GetLayoutName(), 2);
}

// The form and interpretation settings dialogs belong to the main window, as
// every other dialog does, even while another window has the focus: never
// to whichever window happens to be active, nor to none.
TEST_F(MainBar, SetDialogsAreOwnedByTheMainWindow) {
  NewDocWithPictures(1);
  RecordRequests();
  Bar().FormWizard()->setCurrentIndex(2);
  Bar().InterpWizard()->setCurrentIndex(2);
  // A separate top-level window without a parent. Once it is active, a dialog that took the active
  // window as its owner would get this one.
  QWidget elsewhere;
  elsewhere.resize(200, 100);
  elsewhere.show();
  elsewhere.activateWindow();
  // Activation arrives through the event loop, so the click has to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  for (int setButton : {1191, 1203}) {
    SCOPED_TRACE(setButton);
    QWidget* owner = nullptr;
    ScriptRunner runner([&](SettingsDialog& d) {
      owner = d.parentWidget();
      return false;
    });
    ASSERT_TRUE(On(setButton));
    qobject_cast<QPushButton*>(Control(setButton))->click();
    ASSERT_EQ(runner.runs, 1);
    EXPECT_EQ(owner, m_Frame.get());
  }
}

TEST_F(MainBar, ColourSetOpensTheSchemesDialogAndOkSendsTheEditedScheme) {
  NewDocWithPictures(1);
  RecordRequests();
  Bar().SchemeWizard()->setCurrentIndex(2);
  ASSERT_GE(ComboSelectString(Bar().SchemeNames(), GetSchemeNameString(4)), 0);
  std::string caption;
  // The scheme dialog is answered by the modal hook, which receives a plain QDialog, and not by a
  // ScriptRunner.
  SetModalHook([&caption](QDialog& d) {
    caption = d.windowTitle().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  qobject_cast<QPushButton*>(Control(1195))->click();
  EXPECT_EQ(caption, "Complementary Colors Scheme");
  EXPECT_TRUE(m_Requests.empty()) << "Cancel sends nothing";

  SetModalHook([](QDialog& d) {
    QLineEdit* number = d.findChild<QLineEdit*>("1013");
    // Selecting the old text first makes the typed 3 replace it instead of being added to it.
    number->selectAll();
    QTest::keyClicks(number, "3");
    d.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_TRUE(m_Frame->Trigger(32896));
  ASSERT_EQ(m_Requests.size(), 1u);
  // The mode stays 2 here, whereas OK in the form's settings dialog sends 4.
  EXPECT_EQ(m_Requests[0].sch, 2);
  const auto* scheme = dynamic_cast<const CComplSch*>(Bar().GetOwnTriTesk()->GetAsSchGen());
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->GetNumBaseCols(), 3u);
  EXPECT_FALSE(scheme->m_bRandomizeOnBuild) << "the next picture keeps the settings";
}

TEST_F(MainBar, GoWithoutADocumentStartsANewSequenceAndTheDrawingFollows) {
  // No recorder is installed, so the click goes through the program's own generate function and
  // starts a drawing.
  qobject_cast<QAbstractButton*>(Control(1199))->click();
  ASSERT_NE(m_Frame->GetActiveTeskDoc(), nullptr);
  // The picture joins the sequence at the hand-over, so the size and the seeds are read after it.
  WaitForHandOver();
  ASSERT_EQ(m_Frame->GetActiveTeskDoc()->GetSequenceSize(), 1u);
  const CTriTesk* current = m_Frame->GetActiveTeskDoc()->GetSequence().GetTeskAt(0);
  EXPECT_EQ(Bar().GetOwnTriTesk()->GetLayRandSeed(), current->GetLayRandSeed());
  EXPECT_EQ(GetLayNameFromCb(Bar().FormNames(), nullptr), current->GetLayoutName());
  EXPECT_TRUE(On(1211));
}

}  // namespace

namespace {

TEST_F(MainBar, ChangeFormChoosesATypeThenItsSettings) {
  NewDocWithPictures(1);
  RecordRequests();
  int choices = 0;
  // Two dialogs follow each other: this hook answers the type chooser, the ScriptRunner below the
  // settings dialog of the chosen type.
  SetModalHook([&choices](QDialog& d) {
    ++choices;
    auto* list = d.findChild<QComboBox*>("1486");
    EXPECT_EQ(GetLayNameFromCb(list, nullptr), 15) << "opens on the own picture's type";
    ComboSelectString(list, GetLayoutNameString(43));
    d.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  ScriptRunner runner([](SettingsDialog&) { return true; });
  EXPECT_TRUE(m_Frame->Trigger(32900));
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(runner.runs, 1) << "the chosen type's settings dialog";
  // The test never touches the wizard list; the command itself moves it from Full Auto.
  EXPECT_EQ(Bar().FormWizard()->currentText(), "Tickle And Set");
  ASSERT_EQ(m_Requests.size(), 1u);
  EXPECT_EQ(m_Requests[0].lay, 4);
  EXPECT_EQ(Bar().GetOwnTriTesk()->GetLayoutName(), 43);
  // Cancel changes nothing.
  SetModalHook([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  // Trigger still returns true, because the command ran; the refused dialog shows in the request
  // count staying at 1.
  EXPECT_TRUE(m_Frame->Trigger(32904));
  EXPECT_EQ(m_Requests.size(), 1u);
}

}  // namespace
