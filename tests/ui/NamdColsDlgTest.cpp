// "Fix and Vary Colors": pages of six parts, fixing, choosing and dragging
// colours, the variability, and the main bar's button that opens it.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/MainDialogBar.h"
#include "app/ui/NamdColsDlg.h"
#include "dialogs/controls/Combos.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/Random.h"
#include "model/GenFactory.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "ui/BarsTestSupport.h"
#include "ui/DialogTestSupport.h"

namespace {

// Indexed by part number, with entry 0 for "Background". The colours all differ, so a part that
// shows another part's colour fails a check.
const CColor kPartColours[] = {CColor::CColorRGB(0, 0, 0),     CColor::CColorRGB(10, 0, 0),  CColor::CColorRGB(0, 20, 0),
                               CColor::CColorRGB(0, 0, 30),    CColor::CColorRGB(40, 40, 0), CColor::CColorRGB(0, 50, 50),
                               CColor::CColorRGB(60, 0, 60)};

// A dialog shown offscreen with "Background" and `extra` more parts of known colours.
class NamdColsDlgTest : public ::testing::Test {
 protected:
  // Fills the parts and the variability before OnInitDialog, which the tests rely on to put these
  // values into the controls: Open(1, 0.25) leaves "0.25000" in edit 1044. `extra` may be 0 to 6,
  // the length of names; kPartColours has one entry more for "Background", which m_NamedCols holds
  // from the start.
  void Open(int extra, double colourVar = 0.5) {
    static const char* const names[] = {"Outline", "Fill", "Dots", "Petals", "Stems", "Leaves"};
    for (int i = 0; i < extra; ++i) m_Dlg.m_NamedCols.AddPartNames({names[i]});
    for (unsigned i = 0; i < m_Dlg.m_NamedCols.GetCount(); ++i) m_Dlg.m_NamedCols.SetColByIndex(i, kPartColours[i]);
    m_Dlg.m_dColorVar = colourVar;
    m_Dlg.OnInitDialog();
    m_Dlg.show();
  }
  bool Visible(const char* id) {
    // A missing control counts as hidden, so a check for false also passes for an id that does not
    // exist.
    QWidget* w = FindDlgItem(&m_Dlg, id);
    return w != nullptr && w->isVisibleTo(&m_Dlg);
  }
  // `slot` is the place on the page, 0 to 5, not the part's number. The two agree on the first
  // page only: on the second, slot 0 holds part 6.
  QCheckBox* Fixed(int slot) { return m_Dlg.findChild<QCheckBox*>(QString::number(1111 + slot)); }
  // The point is in the dialog's coordinates, as Mouse() expects. A swatch that is not found is
  // reported but does not stop the test.
  QPoint SwatchCentre(int slot) {
    QRect r;
    EXPECT_TRUE(GetControlRectCopy(r, &m_Dlg, std::to_string(1200 + slot).c_str()));
    return r.center();
  }
  // Sends the event to the dialog itself, whatever child lies under the point. `buttons` is the
  // state after the event, so a release passes NoButton.
  void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(m_Dlg.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&m_Dlg, &e);
  }
  // The release point is passed apart from the moves, so that a drag can end where no move has
  // been.
  void Drag(const QPoint& from, const std::vector<QPoint>& moves, const QPoint& to) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (const QPoint& p : moves) Mouse(QEvent::MouseMove, p, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // Must stay above m_Dlg: members are built in the order they are declared, and a QWidget cannot
  // be made before the application object exists.
  const bool m_bApp = (UiTestApp(), true);
  CNamdColsDlg m_Dlg;
};

// Ids run by slot: 1105 + k is the name, 1111 + k the check box that fixes, 1150 + k the button
// that opens the chooser, 1200 + k the swatch. 1127 goes back a page and 1128 forward.
TEST_F(NamdColsDlgTest, SevenPartsMakeTwoPagesOfSix) {
  Open(6);
  EXPECT_EQ(m_Dlg.windowTitle(), "Fix and Vary Colors");
  EXPECT_EQ(m_Dlg.GetNumPages(), 2);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Visible(std::to_string(1200 + k).c_str())) << k;
  EXPECT_EQ(GetControlTxt(&m_Dlg, "1105"), "Background");
  // Slot 5 holds part 5; with "Background" as part 0, that is names[4].
  EXPECT_EQ(GetControlTxt(&m_Dlg, "1110"), "Stems");
  EXPECT_FALSE(Visible("1127"));
  EXPECT_TRUE(Visible("1128"));

  m_Dlg.findChild<QPushButton*>("1128")->click();
  EXPECT_EQ(m_Dlg.GetPage(), 1);
  EXPECT_EQ(GetControlTxt(&m_Dlg, "1105"), "Leaves");
  for (const char* id : {"1105", "1111", "1150", "1200"}) EXPECT_TRUE(Visible(id)) << id;
  // Part 6 takes slot 0 of this page, so all four controls of slots 1 to 5 have nothing to show.
  for (int k = 1; k < 6; ++k)
    for (int base : {1105, 1111, 1150, 1200}) EXPECT_FALSE(Visible(std::to_string(base + k).c_str())) << base + k;
  EXPECT_TRUE(Visible("1127"));
  EXPECT_FALSE(Visible("1128"));
  // Called directly, because the button for it is hidden on the last page.
  m_Dlg.OnNext();
  EXPECT_EQ(m_Dlg.GetPage(), 1) << "no page past the last";

  m_Dlg.findChild<QPushButton*>("1127")->click();
  EXPECT_EQ(m_Dlg.GetPage(), 0);
  EXPECT_TRUE(Visible("1110"));
}

TEST_F(NamdColsDlgTest, SixPartsHideBothPageButtons) {
  // Five parts and "Background" fill one page exactly, the largest count that needs no second one.
  Open(5);
  EXPECT_EQ(m_Dlg.GetNumPages(), 1);
  EXPECT_FALSE(Visible("1127"));
  EXPECT_FALSE(Visible("1128"));
}

TEST_F(NamdColsDlgTest, FixingAndChoosingFixThePart) {
  Open(3);
  // Set in the data, not through the dialog, so the check box is out of date until the page is
  // shown again.
  m_Dlg.m_NamedCols.SetFixedVal(true, 3);
  m_Dlg.OnPrevious();  // shows the page again
  EXPECT_TRUE(Fixed(3)->isChecked()) << "the check box shows the part's flag";

  Fixed(1)->click();
  EXPECT_TRUE(m_Dlg.m_NamedCols.IsFixed(1));
  Fixed(1)->click();
  EXPECT_FALSE(m_Dlg.m_NamedCols.IsFixed(1));

  // Cancel in the chooser changes nothing.
  ColorChooser previous = SetColorChooser([](QColor&) { return false; });
  // 1150 + 2 is the button of part 2; false from the chooser means Cancel.
  m_Dlg.findChild<QPushButton*>("1152")->click();
  EXPECT_FALSE(m_Dlg.m_NamedCols.IsFixed(2));
  EXPECT_EQ(m_Dlg.m_NamedCols.GetColByIndex(2), kPartColours[2]);
  // A chosen colour fixes the part even though its box was off.
  SetColorChooser([](QColor& c) {
    EXPECT_EQ(c, QColor(0, 20, 0)) << "starts with the part's colour";
    c = QColor(1, 2, 250);
    return true;
  });
  m_Dlg.findChild<QPushButton*>("1152")->click();
  // The chooser is not part of the dialog and would outlive it, so the earlier one is put back for
  // the tests that follow.
  SetColorChooser(previous);
  EXPECT_TRUE(m_Dlg.m_NamedCols.IsFixed(2));
  EXPECT_EQ(m_Dlg.m_NamedCols.GetColByIndex(2), CColor::CColorRGB(1, 2, 250));
  EXPECT_TRUE(Fixed(2)->isChecked());
  // The image is in device pixels, the swatch's centre in the dialog's units: at a ratio of 2 the
  // point (30, 40) is pixel (60, 80).
  const QImage shown = m_Dlg.grab().toImage();
  EXPECT_EQ(shown.pixelColor(SwatchCentre(2) * shown.devicePixelRatio()), QColor(1, 2, 250)) << "the swatch shows it";
}

TEST_F(NamdColsDlgTest, DraggingTakesTheColourWhereTheButtonIsReleased) {
  Open(5);
  int screenReads = 0;
  // Gives one fixed colour that no part has and counts the calls, so the checks can tell a colour
  // read from the screen from one read from a part.
  ScreenPixelReader previous = SetScreenPixelReader([&screenReads](const QPoint&) {
    ++screenReads;
    return RGB(9, 99, 199);
  });
  // Press and release on the same swatch: nothing.
  Drag(SwatchCentre(2), {SwatchCentre(2)}, SwatchCentre(2));
  EXPECT_FALSE(m_Dlg.m_NamedCols.IsFixed(2));
  EXPECT_EQ(m_Dlg.m_NamedCols.GetColByIndex(2), kPartColours[2]);
  EXPECT_FALSE(m_Dlg.IsDragging());

  // From part 2 to part 4: part 2 takes part 4's colour and is fixed.
  Drag(SwatchCentre(2), {SwatchCentre(3)}, SwatchCentre(4));
  EXPECT_EQ(m_Dlg.m_NamedCols.GetColByIndex(2), kPartColours[4]);
  EXPECT_TRUE(m_Dlg.m_NamedCols.IsFixed(2));
  EXPECT_TRUE(Fixed(2)->isChecked());
  EXPECT_FALSE(m_Dlg.m_NamedCols.IsFixed(4));
  EXPECT_EQ(screenReads, 0) << "the dialog's own swatches are read from the parts";

  // Anywhere else the screen's pixel; while moving, the source swatch shows it.
  const QPoint outside = m_Dlg.rect().bottomRight() + QPoint(40, 40);
  // Sent step by step instead of through Drag(), to look at the dialog between the move and the
  // release. `outside` is 40 pixels beyond the bottom right corner, where no swatch can be hit.
  Mouse(QEvent::MouseButtonPress, SwatchCentre(1), Qt::LeftButton);
  EXPECT_TRUE(m_Dlg.IsDragging());
  Mouse(QEvent::MouseMove, outside, Qt::LeftButton);
  EXPECT_EQ(m_Dlg.GetDragColor(), RGB(9, 99, 199));
  const QImage during = m_Dlg.grab().toImage();
  EXPECT_EQ(during.pixelColor(SwatchCentre(1) * during.devicePixelRatio()), QColor(9, 99, 199));
  Mouse(QEvent::MouseButtonRelease, outside, Qt::NoButton);
  EXPECT_EQ(m_Dlg.m_NamedCols.GetColByIndex(1), CColor::CColorRGB(9, 99, 199));
  EXPECT_TRUE(m_Dlg.m_NamedCols.IsFixed(1));
  // Must happen before the test returns, as the reader holds a reference to the local screenReads.
  SetScreenPixelReader(previous);

  // A press beside the swatches starts no drag.
  Mouse(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
  EXPECT_FALSE(m_Dlg.IsDragging());
  Mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::NoButton);
}

TEST_F(NamdColsDlgTest, TheVariabilityPairKeepsTheValue) {
  Open(1, 0.25);
  auto* edit = m_Dlg.findChild<QLineEdit*>("1044");
  EXPECT_EQ(edit->text(), "0.25000");
  EXPECT_EQ(edit->maxLength(), 12);
  edit->setFocus();
  // With everything selected the typed keys replace "0.25000" instead of being added to it.
  edit->selectAll();
  QTest::keyClicks(edit, "0.75");
  m_Dlg.findChild<QPushButton*>("IDOK")->click();
  EXPECT_EQ(m_Dlg.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(m_Dlg.m_dColorVar, 0.75);
}

class FixColoursButton : public MainWindowFixture {
 protected:
  CMainDialogBar& Bar() { return *m_Frame->MainBar(); }
  // The arguments of each request in the order they came. The picture pointers are not owned.
  std::vector<std::tuple<const CTriTesk*, int, int, int>> m_Requests;
  void RecordRequests() {
    // Takes the place of the drawing: a call is only noted and reported as a success, so an empty
    // m_Requests proves that nothing was sent.
    Bar().SetGenerateFunction([this](CTriTeskDoc&, const CTriTesk* image, int lay, int sch, int in) {
      m_Requests.emplace_back(image, lay, sch, in);
      return true;
    });
  }
};

TEST_F(FixColoursButton, OkDrawsTheOwnPictureWithTheEditedColoursCancelNothing) {
  NewDocWithPictures(1, 5000);
  RecordRequests();
  // An interpretation with colour parts of its own, chosen in the list: its
  // defaults and a new seed.
  ASSERT_GE(ComboSelectString(Bar().InterpNames(), GetInterpNameString(2)), 0);
  // Set after the choice in the list, yet 4242 is the seed found at the end: the interpretation's
  // seed is drawn later than the choice itself.
  RandomTestHooks::SetNewSeedSource([] { return 4242; });
  // Compared by address after Cancel, to show that the very same picture is still there. Neither
  // this pointer nor scheme is used once OK has been given.
  const CTriTesk* own = Bar().GetOwnTriTesk();
  const CTeskColScheme* scheme = own->GetTeskColScheme();
  // Part 1 is fixed further down, so parts 0 and 1 must exist.
  ASSERT_GE(CAsIntGen::MakeDefaultInterpGen(2)->NamedCols().GetCount(), 2u);

  // Cancel: nothing is sent and the own picture stays.
  int runs = 0;
  SetModalHook([&](QDialog& d) {
    ++runs;
    // The cast to a reference throws if some other dialog is opened, so the hook cannot pass on
    // the wrong one.
    auto& dlg = dynamic_cast<CNamdColsDlg&>(d);
    EXPECT_TRUE(Bar().IsInDialog());
    EXPECT_EQ(dlg.m_NamedCols.GetCount(), CAsIntGen::MakeDefaultInterpGen(2)->NamedCols().GetCount());
    for (unsigned i = 0; i < dlg.m_NamedCols.GetCount(); ++i)
      EXPECT_EQ(dlg.m_NamedCols.GetColByIndex(i), scheme->GetColorAt(i)) << "free part " << i;
    EXPECT_DOUBLE_EQ(dlg.m_dColorVar, own->GetAsSchGen()->GetColorVar());
    return static_cast<int>(QDialog::Rejected);
  });
  m_Frame->findChild<QPushButton*>("1210")->click();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m_Requests.empty());
  EXPECT_EQ(Bar().GetOwnTriTesk(), own);
  EXPECT_FALSE(Bar().IsInDialog());

  // OK: part 1 fixed to a colour of its own, the variation changed.
  SetModalHook([](QDialog& d) {
    auto& dlg = dynamic_cast<CNamdColsDlg&>(d);
    dlg.m_NamedCols.SetColByIndex(1, CColor::CColorRGB(5, 6, 7));
    dlg.m_NamedCols.SetFixedVal(true, 1);
    dlg.m_dColorVar = 0.4;
    return static_cast<int>(QDialog::Accepted);
  });
  // The command leads to the same dialog as button 1210 used above.
  EXPECT_TRUE(m_Frame->Trigger(32906));
  ASSERT_EQ(m_Requests.size(), 1u);
  const auto& [image, lay, sch, in] = m_Requests[0];
  EXPECT_EQ(std::tie(lay, sch, in), std::make_tuple(3, 3, 3)) << "all three parts fixed";
  EXPECT_EQ(image, Bar().GetOwnTriTesk());
  CColor fixed;
  ASSERT_TRUE(image->GetAsIntGen()->GetFixedColor(fixed, 1));
  EXPECT_EQ(fixed, CColor::CColorRGB(5, 6, 7));
  EXPECT_DOUBLE_EQ(image->GetAsSchGen()->GetColorVar(), 0.4);
  // The scheme keeps its seed from the document made with 5000, while the newly chosen
  // interpretation has the one from the seed source.
  EXPECT_EQ(image->GetSchRandSeed(), 5001);
  EXPECT_EQ(image->GetIntRandSeed(), 4242);
  EXPECT_EQ(image->GetInterpName(), 2);
  // Removes the fixed source, which would otherwise go on giving 4242 to later tests.
  RandomTestHooks::SetNewSeedSource({});
}

}  // namespace
