// "Tiling", "View Properties" and "DPI information for the image": the tiled
// preview, the enabling, the size text and every refusal of OK, the print
// width in inches and centimetres, and the document commands that open them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/ui/ViewDlgs.h"
#include "common/TestSupport.h"
#include "render/DADC.h"
#include "ui/UiFixture.h"
#include "ui/UiTestApp.h"

namespace {

// A tile whose left half is red and right half blue, so copies side by side
// show as alternating bands.
std::unique_ptr<CDADC> Tile(int w = 100, int h = 100) {
  auto tile = std::make_unique<CDADC>(w, h, RGB(0, 0, 255));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tile->GetDC()->SetPixel(x, y, x < w / 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  return tile;
}

// The colour bands along the preview's middle row: 'r' or 'b' per run.
std::string Bands(const CDADC& preview) {
  std::string bands;
  const int y = preview.GetHeight() / 2;
  for (int x = 0; x < preview.GetWidth(); ++x) {
    const COLORREF c = preview.GetDC()->GetPixel(x, y);
    // The middle threshold still tells the colours apart if scaling has blended them a little.
    const char band = GetRValue(c) > 128 ? 'r' : 'b';
    // Only a change of colour adds a letter, so the width of a band does not matter. Each copy of
    // the tile adds "rb", and three copies side by side give "rbrbrb".
    if (bands.empty() || bands.back() != band) bands.push_back(band);
  }
  return bands;
}

// A closing button of the shared row: IDOK or IDCANCEL.
QPushButton* Closing(QWidget& dlg, int id) { return dlg.findChild<QPushButton*>(QString::number(id)); }

// Dialogs on their own, without a main window or a modal loop. A test fills the public fields as a
// caller would, calls OnInitDialog, which reads them, and then works the widgets, found by their
// numeric object names.
class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override { UiTestApp(); }
  // The refusal test sets a physical memory of its own. 0 is what its rows use where memory plays
  // no part.
  void TearDown() override { AppUtilsTestHooks::SetPhysicalMemory(0); }
};

TEST_F(ViewDialogs, TilingPreviewFollowsTheRepeatsAndOkReturnsTheChoice) {
  CViewDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "Tiling");
  dlg.m_pFullSizeDADC = Tile();
  dlg.m_TileGeom.Set(TG_NORMAL);
  dlg.m_iXRepeats = 3;
  dlg.m_iYRepeats = 1;
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_TRUE(Child<QCheckBox>(dlg, "1436")->isChecked());
  ASSERT_NE(dlg.GetPreview(), nullptr);
  // Three tiles of 100 by 100 make 300 by 100. The longer side is brought to 500, so the height is
  // 100 * 500 / 300, rounded to 167.
  EXPECT_EQ(dlg.GetPreview()->GetWidth(), 500);
  EXPECT_EQ(dlg.GetPreview()->GetHeight(), 167);
  EXPECT_EQ(Bands(*dlg.GetPreview()), "rbrbrb") << "three copies side by side";
  EXPECT_EQ(Child<QLineEdit>(dlg, "1435")->text(), "3");
  EXPECT_EQ(Child<QLineEdit>(dlg, "1229")->text(), "1");

  // The user moves the vertical slider: the pair and the preview follow.
  QSlider* down = Child<QSlider>(dlg, "1434");
  EXPECT_EQ(down->minimum(), 1);
  EXPECT_EQ(down->maximum(), 7);
  // Moves the slider as a key press would, by one step from 1 to 2.
  down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(dlg.m_iYRepeats, 2);
  EXPECT_EQ(Child<QLineEdit>(dlg, "1229")->text(), "2");
  // Two rows of 167 each. Scaling the whole 300 by 200 at once would give 333.
  EXPECT_EQ(dlg.GetPreview()->GetHeight(), 334);

  // Tiling off: the pairs are disabled and the preview is one copy.
  Child<QCheckBox>(dlg, "1436")->click();
  for (const char* id : {"1433", "1434", "1435", "1229"}) EXPECT_FALSE(Child<QWidget>(dlg, id)->isEnabled()) << id;
  // A single square tile fills the full 500 by 500.
  EXPECT_EQ(dlg.GetPreview()->GetHeight(), 500);
  EXPECT_EQ(Bands(*dlg.GetPreview()), "rb");
  ASSERT_NE(Closing(dlg, IDCANCEL), nullptr);
  ASSERT_NE(Closing(dlg, IDOK), nullptr);
  EXPECT_TRUE(Closing(dlg, IDOK)->isDefault());
  Closing(dlg, IDOK)->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_TileGeom.Get(), TG_OFF);
  // The repeats had been 3 and 2. With tiling off they are handed back as 1 and 1, so a caller
  // gets no stale counts.
  EXPECT_EQ(dlg.m_iXRepeats, 1);
  EXPECT_EQ(dlg.m_iYRepeats, 1);
}

TEST_F(ViewDialogs, TilingStartsFromTheGeometryGivenAndKeepsAShiftedOne) {
  // `on` is the state the check box must start in and `after` the geometry OK must return. In the
  // first row the 4 by 5 repeats are dropped to single ones, and ticking the box then gives
  // TG_NORMAL.
  struct Case {
    int given;
    int xr, yr;
    bool on;
    int after;
  } cases[] = {{TG_OFF, 4, 5, false, TG_NORMAL}, {TG_NORMAL, 2, 2, true, TG_NORMAL}, {TG_XSHIFT, 2, 3, true, TG_XSHIFT},
               {TG_YSHIFT, 1, 2, true, TG_YSHIFT}};
  for (const Case& c : cases) {
    CViewDlg dlg;
    dlg.m_pFullSizeDADC = Tile(40, 40);
    dlg.m_TileGeom.Set(c.given);
    dlg.m_iXRepeats = c.xr;
    dlg.m_iYRepeats = c.yr;
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(Child<QCheckBox>(dlg, "1436")->isChecked(), c.on) << c.given;
    if (!c.on) {
      EXPECT_EQ(dlg.m_iXRepeats, 1) << "off starts from single repeats";
      Child<QCheckBox>(dlg, "1436")->click();  // tiling on
    }
    dlg.accept();
    // The check box knows only on and off, so a shifted geometry has to survive beside it and must
    // not turn into TG_NORMAL.
    EXPECT_EQ(dlg.m_TileGeom.Get(), c.after) << c.given;
  }

  CViewDlg missing;
  // The whole list is compared below, so texts from earlier steps must be gone.
  Messages().Clear();
  EXPECT_FALSE(missing.OnInitDialog());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"CViewDlg::OnInitDialog m_pFullSizeDADC ==NULL\nShould be initialied before DoModal."});
}

TEST_F(ViewDialogs, PredefinedSizesSetTheAspectAndTheSize) {
  CAdvViewPropsDlg dlg;
  EXPECT_EQ(dlg.windowTitle(), "View Properties");
  dlg.m_pFullSizeDADC = Tile();
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(Child<QComboBox>(dlg, "1265")->currentText(), "500");
  EXPECT_EQ(Child<QComboBox>(dlg, "1007")->currentText(), "1:1 (Square)");
  EXPECT_EQ(Child<QLabel>(dlg, "1277")->text(), "500 by 500 pixels");
  EXPECT_TRUE(Child<QRadioButton>(dlg, "1051")->isChecked());
  QComboBox* predefined = Child<QComboBox>(dlg, "1008");
  ASSERT_EQ(predefined->count(), 16);
  EXPECT_EQ(Child<QComboBox>(dlg, "1265")->count(), 26);
  EXPECT_EQ(Child<QComboBox>(dlg, "1007")->count(), 10);

  const int a4 = predefined->findText("1050:1485 (A4 Vertical)");
  ASSERT_GE(a4, 0);
  predefined->setCurrentIndex(a4);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it itself.
  emit predefined->activated(a4);
  // 1050:1485 is reduced by the common divisor 15 to 70:99.
  EXPECT_EQ(dlg.m_Aspect.GetWidth(), 70u);
  EXPECT_EQ(dlg.m_Aspect.GetHeight(), 99u);
  // The image size is the longer side, here the height.
  EXPECT_EQ(dlg.m_iImageSize, 1485u);
  EXPECT_EQ(Child<QComboBox>(dlg, "1265")->currentText(), "1485");
  EXPECT_EQ(Child<QComboBox>(dlg, "1007")->currentText(), "70:99 (Tall)");
  EXPECT_EQ(Child<QLabel>(dlg, "1277")->text(), "1050 by 1485 pixels");

  // Typing a size clears the predefined choice.
  Child<QComboBox>(dlg, "1265")->setEditText("990");
  EXPECT_EQ(predefined->currentIndex(), -1);
  // The aspect 70:99 stays in force: 990 high gives 990 * 70 / 99 = 700 wide.
  EXPECT_EQ(Child<QLabel>(dlg, "1277")->text(), "700 by 990 pixels");
  Child<QRadioButton>(dlg, "1053")->click();
  Closing(dlg, IDOK)->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_iImageSize, 990u);
  // The button 1053 stands for level 4. There is no level 3, as the test of the start rules shows.
  EXPECT_EQ(dlg.m_iAALevel, 4);
  EXPECT_EQ(dlg.m_TileGeom.Get(), TG_OFF);
}

TEST_F(ViewDialogs, TypedSizesStayAsTypedWhenTheyBeginAListedOne) {
  // An editable combo box in Qt completes typed text from its list by default, which would turn a
  // short number into a longer listed one. 20 lies below the minimum of 28 and must stay as typed
  // too.
  for (const auto& [typed, text] : {std::pair{"100", "100 by 100 pixels"}, {"20", "(bad image size)"},
                                    {"51", "51 by 51 pixels"}}) {
    CAdvViewPropsDlg dlg;
    dlg.m_pFullSizeDADC = Tile(30, 30);
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.show();
    dlg.activateWindow();
    // Typed keys need the active window and the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QComboBox* size = Child<QComboBox>(dlg, "1265");
    size->setFocus();
    size->lineEdit()->selectAll();
    // Real key presses, because completion works on typing and setEditText would not bring it into
    // play.
    QTest::keyClicks(size->lineEdit(), typed);
    EXPECT_EQ(size->currentText().toStdString(), typed) << "not completed from the list";
    EXPECT_EQ(Child<QLabel>(dlg, "1277")->text().toStdString(), text);
    EXPECT_EQ(size->count(), 26) << "nothing typed joins the list";
  }
}

TEST_F(ViewDialogs, EveryRefusalOfOkKeepsTheDialogOpen) {
  // `size` and `aspect` are put into the two boxes, `sizeText` is the label that follows them at
  // once, and `message` is a part of the text OK must give. The size is the longer side: 100 at
  // 1:10 is 10 by 100, and 30 at 1:20 is 1 by 30, since 1.5 is cut to 1. The label shows such a
  // size, and only OK refuses it.
  struct Case {
    const char* size;
    const char* aspect;
    int aa;
    std::uint64_t memory;
    const char* sizeText;
    const char* message;
  } cases[] = {
      {"20", "1:1", 1, 0, "(bad image size)", "Minimum image size is 28 pixels."},
      {"", "1:1", 1, 0, "(bad image size)", "Minimum image size is 28 pixels."},
      {"10001", "1:1", 1, 0, "(bad image size)", "Maximum image size is 10000 pixels."},
      {"500", "wide", 1, 0, "(bad aspect ratio)",
       "Error in aspect ratio. Please use this type of numbering:\n1:1\n10:1\n1:5\nand so on"},
      {"500", "1:0", 1, 0, "(bad aspect ratio)",
       "Error in aspect ratio. Please use this type of numbering:\n1:1\n10:1\n1:5\nand so on"},
      {"100", "1:10", 1, 0, "10 by 100 pixels",
       "You have set the image size to be 10 pixels wide by 100 pixels high\nThe minimum allowed is 28 pixels"},
      {"30", "1:20", 1, 0, "1 by 30 pixels",
       "You have set the image size to be 1 pixel wide by 30 pixels high\nThe minimum allowed is 28 pixels"},
      {"1000", "1:1", 1, 3000000, "1000 by 1000 pixels", "Your computer does not have enough memory to\ncreate"},
      {"4000", "1:1", 2, 0, "4000 by 4000 pixels", "You have chosen a very large image size with a\nabove normal"},
  };
  for (const Case& c : cases) {
    // Set for every row, so a row with 0 also ends the small memory of the row before it.
    AppUtilsTestHooks::SetPhysicalMemory(c.memory);
    CAdvViewPropsDlg dlg;
    dlg.m_pFullSizeDADC = Tile(30, 30);
    dlg.m_iAALevel = c.aa;
    ASSERT_TRUE(dlg.OnInitDialog());
    Child<QComboBox>(dlg, "1265")->setEditText(c.size);
    Child<QComboBox>(dlg, "1007")->setEditText(c.aspect);
    EXPECT_EQ(Child<QLabel>(dlg, "1277")->text().toStdString(), c.sizeText) << c.size << " " << c.aspect;
    Messages().Clear();
    // The row with 4000 pixels at level 2 asks a question instead of refusing outright. No must
    // keep the dialog open like the other refusals.
    Messages().ScriptAnswers({IDNO});
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted) << c.size << " " << c.aspect;
    EXPECT_TRUE(Messages().Contains(c.message)) << c.size << " " << c.aspect << ::testing::PrintToString(Messages().Texts());
    // The first rule that fails ends the checks, so the user sees one message and not a series.
    EXPECT_EQ(Messages().Texts().size(), 1u) << c.size << " " << c.aspect;
  }
  // Yes to the large-picture question closes it.
  CAdvViewPropsDlg dlg;
  dlg.m_pFullSizeDADC = Tile(30, 30);
  dlg.m_iAALevel = 2;
  ASSERT_TRUE(dlg.OnInitDialog());
  Child<QComboBox>(dlg, "1265")->setEditText("4000");
  Messages().ScriptAnswers({IDYES});
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_iImageSize, 4000u);
}

TEST_F(ViewDialogs, ViewPropertiesStartRules) {
  CAdvViewPropsDlg dlg;
  dlg.m_pFullSizeDADC = Tile(30, 30);
  // Level 3 is not offered: the dialog reports it and falls back to level 1.
  dlg.m_iAALevel = 3;
  // Another aspect adds a picture to the sequence, as the last test shows, so a full sequence
  // locks both boxes that can change it. The size stays free.
  dlg.m_bSequenceFull = true;
  dlg.m_TileGeom.Set(TG_NORMAL);
  dlg.m_iXRepeats = 2;
  dlg.m_iYRepeats = 1;
  dlg.m_iImageSize = 600;
  Messages().Clear();
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"DDE:Bad AA level=3"});
  EXPECT_EQ(dlg.m_iAALevel, 1);
  EXPECT_TRUE(Child<QRadioButton>(dlg, "1051")->isChecked());
  EXPECT_FALSE(Child<QComboBox>(dlg, "1007")->isEnabled()) << "a full sequence cannot take another aspect";
  EXPECT_FALSE(Child<QComboBox>(dlg, "1008")->isEnabled());
  EXPECT_TRUE(Child<QComboBox>(dlg, "1265")->isEnabled());
  // 600 is the longer side of the whole tiled picture. Two square tiles across make it 2:1, so the
  // height is 300.
  EXPECT_EQ(Child<QLabel>(dlg, "1277")->text(), "600 by 300 pixels") << "two tiles across";
  Child<QCheckBox>(dlg, "1436")->click();
  EXPECT_EQ(Child<QLabel>(dlg, "1277")->text(), "600 by 600 pixels") << "tiling off: one tile";

  CAdvViewPropsDlg missing;
  Messages().Clear();
  EXPECT_FALSE(missing.OnInitDialog());
  EXPECT_TRUE(Messages().Contains("CAdvViewPropsDlg::OnInitDialog m_pFullSizeDADC ==NULL"));
}

TEST_F(ViewDialogs, DpiFollowsThePrintWidth) {
  CAppSettings settings;
  // 21.59 cm is 8.5 inches at 2.54 cm to the inch, which is the pair the two fields start with.
  settings.SetDefCmPageWidth(21.59);
  CDPIData dlg(1000, 700, settings);
  EXPECT_EQ(dlg.windowTitle(), "DPI information for the image");
  EXPECT_EQ(Child<QLabel>(dlg, "1797")->text(), "Current image is 1000 pixels wide by 700 pixels high");
  // Computed values are padded to six characters, hence the leading blanks. The page buttons put
  // in their inches without padding, such as 8.3.
  EXPECT_EQ(Child<QLineEdit>(dlg, "1798")->text(), "  8.50");
  EXPECT_EQ(Child<QLineEdit>(dlg, "1799")->text(), " 21.59");
  // The dialog has OK as its one way to close from the button row.
  EXPECT_EQ(Closing(dlg, IDCANCEL), nullptr);
  ASSERT_NE(Closing(dlg, IDOK), nullptr);

  Child<QPushButton>(dlg, "1766")->click();  // A4
  EXPECT_EQ(Child<QLineEdit>(dlg, "1798")->text(), "8.3");
  // 8.3 * 2.54 = 21.082, shown with two decimals. The resolution is 1000 / 8.3 = 120.48, shown as
  // 120.5.
  EXPECT_EQ(Child<QLineEdit>(dlg, "1799")->text(), " 21.08");
  EXPECT_EQ(dlg.DpiLines(), (std::vector<std::string>{"DPI=120.5", "DPI=(1000px/8.30\")"}));
  struct Page {
    const char* id;
    const char* inches;
  } pages[] = {{"1767", "11.7"}, {"1769", "12.9"}, {"1768", "8.5"}};
  for (const Page& p : pages) {
    Child<QPushButton>(dlg, p.id)->click();
    EXPECT_EQ(Child<QLineEdit>(dlg, "1798")->text(), p.inches) << p.id;
  }

  // Typing centimetres rewrites the inches.
  QLineEdit* cm = Child<QLineEdit>(dlg, "1799");
  cm->clear();
  QTest::keyClicks(cm, "30");
  // 30 / 2.54 = 11.81.
  EXPECT_EQ(Child<QLineEdit>(dlg, "1798")->text(), " 11.81");
  Closing(dlg, IDOK)->click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // OK writes the width into the settings object the dialog was given, in centimetres, whichever
  // field was typed in.
  EXPECT_DOUBLE_EQ(settings.GetDefCmPageWidth(), 30.0);

  // Zero or a negative width draws nothing and keeps the stored width.
  for (const char* typed : {"0", "-3", "abc"}) {
    CDPIData again(1000, 700, settings);
    QLineEdit* inches = Child<QLineEdit>(again, "1798");
    inches->clear();
    QTest::keyClicks(inches, typed);
    EXPECT_TRUE(again.DpiLines().empty()) << typed;
    // OK is still pressed, so the stored width has to be protected at this point and not just in
    // the drawing.
    again.accept();
    EXPECT_DOUBLE_EQ(settings.GetDefCmPageWidth(), 30.0) << typed;
  }
}

// --- The document's commands ---

class ViewCommands : public ui_test::UiFixture {
 protected:
  // The dialog's answer: `script` runs on it, then OK.
  void Answer(std::function<void(QDialog&)> script) {
    // This replaces the hook of the fixture, so it has to record the dialog's name itself. The
    // script is captured by value because the hook runs after Answer has returned.
    SetModalHook([this, script](QDialog& d) {
      m_DialogsRun.push_back(d.objectName().toStdString());
      if (script) script(d);
      d.accept();
      // The dialog's own result is returned, not a fixed Accepted, so a dialog that refuses OK is
      // not taken for accepted.
      return d.result();
    });
  }
};

TEST_F(ViewCommands, TilingRedrawsTheCurrentPictureAndRemembersTheChoice) {
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  Answer([](QDialog& d) {
    // The fixture starts the program with tiling off, so this click turns it on.
    Child<QCheckBox>(d, "1436")->click();
    QLineEdit* across = Child<QLineEdit>(d, "1435");
    across->setFocus();
    // The selection makes the typed 3 replace the text already in the field.
    across->selectAll();
    QTest::keyClicks(across, "3");
  });
  Key(Qt::Key_T);
  // The hook answers the dialog during the key press, so the redraw has been started by now and
  // can be waited for.
  WaitForHandOver();
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"161"});
  EXPECT_EQ(doc->GetTileGeom(), TG_NORMAL);
  EXPECT_EQ(doc->GetXRepeats(), 3);
  EXPECT_EQ(doc->GetYRepeats(), 1);
  // The choice goes into the program's preferences as well as into the document.
  EXPECT_EQ(m_App->GetPrefXRepeats(), 3);
  EXPECT_EQ(m_App->GetPrefTiling(), TG_NORMAL);
  EXPECT_EQ(doc->GetSequenceSize(), 1u) << "redrawn in place";

  // Cancel changes nothing.
  SetModalHook([this](QDialog& d) {
    m_DialogsRun.push_back(d.objectName().toStdString());
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kTiling));
  // No wait is needed before this check: the dialog was answered within Trigger, and a cancelled
  // one must not start a drawing.
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_EQ(doc->GetXRepeats(), 3);
}

TEST_F(ViewCommands, AnotherAspectAppendsAPictureAndDpiShowsItsSize) {
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  Answer([](QDialog& d) {
    // 64 at 2:1 gives 64 by 32, and both sides are above the minimum of 28, so OK is not refused.
    Child<QComboBox>(d, "1007")->setEditText("2:1");
    Child<QComboBox>(d, "1265")->setEditText("64");
  });
  Key(Qt::Key_I, Qt::ControlModifier);
  WaitForHandOver();
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"300"});
  EXPECT_EQ(doc->GetSequenceSize(), 2u) << "the new proportions join the sequence";
  EXPECT_EQ(doc->GetImageSize(), 64u);
  EXPECT_EQ(doc->GetImageWidth(), 64u);
  EXPECT_EQ(doc->GetImageHeight(), 32u);

  std::string shown;
  // The label is read inside the hook, while the dialog is open.
  Answer([&shown](QDialog& d) { shown = Child<QLabel>(d, "1797")->text().toStdString(); });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kShowDpi));
  // The list still holds the "300" of the first dialog, so only its last entry is compared.
  EXPECT_EQ(m_DialogsRun.back(), "294");
  EXPECT_EQ(shown, "Current image is 64 pixels wide by 32 pixels high");
}

}  // namespace
