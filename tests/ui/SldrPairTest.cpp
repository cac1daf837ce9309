// The slider-and-edit pairs: the models against plain fakes, then the same
// through a real QSlider and QLineEdit offscreen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTest>
#include <clocale>
#include <locale.h>
#include <cstring>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "foundation/Format.h"
#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"
#include "ui/UiTestApp.h"

namespace {

// A trackbar: clamps positions into its range.
class FakeSlider : public ISldrCtrl {
 public:
  // Stores the new limits without re-clamping pos. The count lets a test show that a refused
  // set-up never reached the slider.
  void SetRange(int lo, int hi, bool) override {
    min = lo;
    max = hi;
    ++rangeCalls;
  }
  // With a range of 1 to 30, SetPos(40) stores 30. Tests that write pos directly skip this clamp;
  // they stand in for a user's drag and must then call OnScroll themselves, as nothing here
  // notifies the pair.
  void SetPos(int p, bool) override { pos = p < min ? min : (p > max ? max : p); }
  int GetPos() const override { return pos; }
  int min = 0, max = 100, pos = 0, rangeCalls = 0;
};

// A dialog with one edit box bound to the pair's string.
class FakeDlg : public ISldrPairDlg {
 public:
  explicit FakeDlg(std::string& buddy) : m_Buddy(buddy) {}
  // True copies the box into the pair's string, false copies the string into the box, so box and
  // string can differ until one of the two calls is made.
  void UpdateData(bool save) override {
    if (save)
      m_Buddy = box;
    else
      box = m_Buddy;
  }
  void Invalidate() override { ++invalidations; }
  std::string box;
  int invalidations = 0;

 private:
  // A reference, so the string has to outlive the dialog; the fixtures declare it first for that
  // reason.
  std::string& m_Buddy;
};

// Member order matters: dlg binds to buddy, and pair comes last so that it is destroyed before the
// string, slider and dialog whose addresses it was given.
struct IntFixture {
  std::string buddy;
  FakeSlider slider;
  FakeDlg dlg{buddy};
  CIntSldrPair pair;
  // Does what an edit box's change notification would: the text is in the box before the pair is
  // told. The box then keeps the raw text unless the pair writes back.
  void Type(const std::string& text) {
    dlg.box = text;
    pair.OnBuddyChange();
  }
};

struct DblFixture {
  std::string buddy;
  FakeSlider slider;
  FakeDlg dlg{buddy};
  CDblSldrPair pair;
  void Type(const std::string& text) {
    dlg.box = text;
    pair.OnBuddyChange();
  }
};

TEST(IntSldrPair, TypedValueBeyondRangeClampsAtOnceAndShowsInBoxOnlyAfterFocusLeaves) {
  IntFixture f;
  f.pair.InitWithValue(5, 1, 30, &f.buddy, &f.slider, &f.dlg, 0);
  EXPECT_EQ(f.slider.min, 1);
  EXPECT_EQ(f.slider.max, 30);
  EXPECT_EQ(f.dlg.box, "5");
  // 40 is cut to 30 in the value and on the slider, but rewriting the box now would disturb the
  // user in mid-typing; the focus loss below does that.
  f.Type("40");
  EXPECT_EQ(f.pair.GetIntVal(), 30);
  EXPECT_EQ(f.slider.pos, 30);
  EXPECT_EQ(f.dlg.box, "40");
  f.pair.OnBuddyKillFocus();
  EXPECT_EQ(f.dlg.box, "30");
  // Clamping is silent; messages are for pairs that cannot work.
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(IntSldrPair, TextReading) {
  // Text without digits reads as 0, which the range 1 to 30 lifts to 1. White space is skipped
  // even between digits, so " 1 2" gives 12, while any other character ends the number, so "7x"
  // gives 7. Eleven nines do not fit an int and end at the maximum, 30.
  struct Case {
    const char* typed;
    int value;
  } cases[] = {{"", 1}, {"abc", 1}, {" 1 2", 12}, {"7x", 7}, {"+8", 8}, {"-3", 1}, {"-", 1}, {"99999999999", 30},
               {"0", 1}, {"\t2\n5", 25}};
  for (const Case& c : cases) {
    IntFixture f;
    // The starting value 10 is not an expected result in the table, so a text that was ignored
    // would fail its case.
    f.pair.InitWithValue(10, 1, 30, &f.buddy, &f.slider, &f.dlg, 1);
    f.Type(c.typed);
    EXPECT_EQ(f.pair.GetIntVal(), c.value) << "typed <" << c.typed << ">";
    EXPECT_EQ(f.slider.pos, c.value) << c.typed;
  }
}

TEST(IntSldrPair, ValueOutsideRangeKeepsItsTextUntilTheUserActs) {
  IntFixture f;
  int bound = 50;
  // Set-up leaves the caller's 50 alone and shows it, although the slider itself can go no further
  // than 30.
  f.pair.InitWithPointer(&bound, 1, 30, &f.buddy, &f.slider, &f.dlg, 1);
  EXPECT_EQ(f.slider.pos, 30);
  EXPECT_EQ(f.dlg.box, "50");
  EXPECT_EQ(bound, 50);
  // A scroll reads the slider's position back into the bound variable, so the 50 is lost here even
  // though the slider did not move.
  f.pair.OnScroll();
  EXPECT_EQ(bound, 30);
  EXPECT_EQ(f.dlg.box, "30");
  f.pair.SetIntVal(-4);
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(f.slider.pos, 1);
  EXPECT_EQ(f.dlg.box, "1");
}

TEST(IntSldrPair, UnusablePairsShowTheirWarningAndChangeNothing) {
  {
    IntFixture f;
    // Minimum and maximum must differ: 5 to 5 is refused. The set-up, the scroll and the typing
    // each warn, which makes the three texts below; GetIntVal adds none.
    f.pair.InitWithValue(5, 5, 5, &f.buddy, &f.slider, &f.dlg, 0);
    f.pair.OnScroll();
    f.Type("3");
    EXPECT_EQ(f.pair.GetIntVal(), 5);
    EXPECT_EQ(f.slider.rangeCalls, 0);
    EXPECT_EQ(f.dlg.invalidations, 0);
    EXPECT_EQ(f.dlg.box, "3");
    const auto texts = Messages().Texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const auto& t : texts) EXPECT_EQ(t, "USP : min max errors : \n5 <= 5 ");
    EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONEXCLAMATION);
  }
  // Each row breaks one condition: a limit beyond the 16-bit slider range, a format that is not a
  // single integer conversion, or a null pointer.
  struct Case {
    int min, max;
    const char* format;
    bool nullDlg, nullSld, nullBuddy;
    const char* text;
  } cases[] = {
      {-32001, 0, nullptr, false, false, false, "USP : min(-32001) max(0) out of 16 bit slider range : \n"},
      {0, 32001, nullptr, false, false, false, "USP : min(0) max(32001) out of 16 bit slider range : \n"},
      {0, 10, "d", false, false, false, "Cisp::USP : Format error: <d>"},
      {0, 10, "%5.2f", false, false, false, "Cisp::USP : Format error: <%5.2f>"},
      {0, 10, "%s %d", false, false, false, "Cisp::USP : Format error: <%s %d>"},
      {0, 10, nullptr, true, false, false, "USP : m_pDlg==NULL"},
      {0, 10, nullptr, false, true, false, "USP : m_pSld==NULL"},
      {0, 10, nullptr, false, false, true, "USP : m_pcsBuddy==NULL"},
  };
  for (const Case& c : cases) {
    // The message record is shared, so it is emptied for each row before the texts are counted.
    Messages().Clear();
    IntFixture f;
    f.pair.InitWithValue(3, c.min, c.max, c.nullBuddy ? nullptr : &f.buddy, c.nullSld ? nullptr : &f.slider,
                         c.nullDlg ? nullptr : &f.dlg, 0, c.format);
    // The first message comes from the set-up; this call adds the second and returns false because
    // the pair is still unusable.
    EXPECT_FALSE(f.pair.OnBuddyKillFocus());
    const auto texts = Messages().Texts();
    ASSERT_EQ(texts.size(), 2u) << c.text;
    EXPECT_EQ(texts[0], c.text);
    EXPECT_EQ(f.slider.rangeCalls, 0);
    EXPECT_EQ(f.buddy, "");
  }
  Messages().Clear();
  CIntSldrPair empty;
  EXPECT_EQ(empty.GetIntVal(), 0);
  empty.OnScroll();
  const auto texts = Messages().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "GetIntVal on empty Int Slider Pair");
  // Only the start and the tail of this text are pinned; what stands between the parentheses is
  // left open.
  EXPECT_EQ(texts[1].rfind("USP m_piVal (", 0), 0u);
  EXPECT_NE(texts[1].find(") error.\nm_iMin=0, m_iMax=0"), std::string::npos);
}

TEST(IntSldrPair, RepaintsOnlyWithoutTheNoRepaintFlag) {
  for (int noRepaint : {0, 1}) {
    IntFixture f;
    f.pair.InitWithValue(5, 1, 30, &f.buddy, &f.slider, &f.dlg, noRepaint);
    f.slider.pos = 9;
    f.pair.OnScroll();
    f.Type("12");
    f.pair.OnBuddyKillFocus();
    f.pair.SetIntVal(3);  // from code: never repaints
    // With the flag at 0, the scroll, the typing and the focus loss account for the three
    // repaints.
    EXPECT_EQ(f.dlg.invalidations, noRepaint ? 0 : 3);
  }
}

TEST(DblSldrPair, PositionMappingAndFormat) {
  DblFixture f;
  f.pair.InitWithValue(1.0, 0.5, 20.0, &f.buddy, &f.slider, &f.dlg, 0);
  // The slider runs from 0 to 10000 whatever the value range is. Position 5000 is halfway, so the
  // value is 0.5 + 19.5 * 0.5 = 10.25.
  EXPECT_EQ(f.slider.min, 0);
  EXPECT_EQ(f.slider.max, 10000);
  f.slider.pos = 5000;
  f.pair.OnScroll();
  EXPECT_EQ(f.pair.GetVal(), 10.25);
  EXPECT_EQ(f.dlg.box, " 10.25");
  f.Type("100");
  EXPECT_EQ(f.pair.GetVal(), 20.0);
  EXPECT_EQ(f.slider.pos, 10000);
  EXPECT_EQ(f.dlg.box, "100");
  f.pair.OnBuddyKillFocus();
  EXPECT_EQ(f.dlg.box, " 20.00");
}

TEST(DblSldrPair, TypedTextIsReadAsAFloat) {
  // Values pass through a float before they are clamped to 0 to 1. 1e99 overflows and ends at the
  // maximum, nan ends at the minimum, and without a locale separator "0,7" stops at the comma and
  // gives 0.
  struct Case {
    const char* typed;
    double value;
  } cases[] = {
      {"0.1", static_cast<double>(0.1f)}, {"  0.25xyz", 0.25}, {"abc", 0.0}, {"", 0.0}, {"-1", 0.0},
      {"+.5", 0.5},  {"1e-1", static_cast<double>(0.1f)}, {"1e99", 1.0}, {"nan", 0.0}, {"-inf", 0.0}, {"inf", 1.0},
      {"0,7", 0.0},  {"--1", 0.0},
  };
  for (const Case& c : cases) {
    DblFixture f;
    f.pair.InitWithValue(0.5, 0.0, 1.0, &f.buddy, &f.slider, &f.dlg, 1, "%6.4f");
    f.Type(c.typed);
    EXPECT_EQ(f.pair.GetVal(), c.value) << "typed <" << c.typed << ">";
  }
  DblFixture f;
  f.pair.InitWithValue(0.5, 0.0, 1.0, &f.buddy, &f.slider, &f.dlg, 1, "%0.5f");
  f.Type("0.1");
  // Fifteen decimals show the float step: a value parsed straight to double would print
  // 0.100000000000000.
  EXPECT_EQ(StrPrintf("%.15f", f.pair.GetVal()), "0.100000001490116");
  EXPECT_EQ(f.slider.pos, 1000);
}

// Told the user's decimal separator, a pair reads it as the point; the point
// is read too, and whichever of the two comes first is the decimal point.
TEST(DblSldrPair, TypedTextTakesTheLocalesDecimalSeparator) {
  // A second separator ends the number, so "0,25.5" and "0.25,5" both give 0.25. The separator is
  // a string because U+066B takes more than one byte in UTF-8.
  struct Case {
    const char* separator;
    const char* typed;
    double value;
  } cases[] = {
      {",", "0,7", static_cast<double>(0.7f)},     {",", "0.7", static_cast<double>(0.7f)},
      {",", " -0,25", 0.0},                        {",", "+,5", 0.5},
      {",", "0,25.5", 0.25},                       {",", "0.25,5", 0.25},
      {",", "7,5e-2", static_cast<double>(0.075f)}, {",", "abc,5", 0.0},
      {"\u066B", "0\u066B5", 0.5},                 {".", "0,7", 0.0},
  };
  for (const Case& c : cases) {
    DblFixture f;
    f.pair.SetLocaleDecimalPoint(c.separator);
    // 0.9 is not an expected result, so a text that left the value untouched would be noticed.
    f.pair.InitWithValue(0.9, 0.0, 1.0, &f.buddy, &f.slider, &f.dlg, 1, "%6.4f");
    f.Type(c.typed);
    EXPECT_EQ(f.pair.GetVal(), c.value) << "typed <" << c.typed << "> with <" << c.separator << ">";
  }
}

TEST(DblSldrPair, SetUpClampsTheBoundValueAndScrollSnapsToTheGrid) {
  DblFixture f;
  double bound = 25.0;
  f.pair.InitWithPointer(&bound, 0.5, 20.0, &f.buddy, &f.slider, &f.dlg, 0);
  // Unlike the integer pair, the double pair writes the clamped value to the caller's variable
  // during set-up: 25 becomes 20 at once.
  EXPECT_EQ(bound, 20.0);
  EXPECT_EQ(f.slider.pos, 10000);
  EXPECT_EQ(f.dlg.box, " 20.00");
  EXPECT_EQ(f.dlg.invalidations, 0);

  DblFixture g;
  g.pair.InitWithValue(0.123456, 0.0, 1.0, &g.buddy, &g.slider, &g.dlg, 1, "%6.4f");
  EXPECT_EQ(g.pair.GetVal(), 0.123456);
  // 0.123456 maps to 1234.56 and the fraction is cut, not rounded. The value keeps its full
  // precision until a scroll reads the position back as 1234 / 10000.
  EXPECT_EQ(g.slider.pos, 1234);
  g.pair.OnScroll();  // another slider of the dialog moved
  EXPECT_EQ(g.pair.GetVal(), 0.1234);
  EXPECT_EQ(g.dlg.box, "0.1234");
}

TEST(DblSldrPair, UnusablePairs) {
  struct Case {
    double min, max;
    const char* format;
    int nulled;  // 1 dialog, 2 slider, 3 string
    const char* text;
  } cases[] = {
      {2.0, 1.0, nullptr, 0, "Dsp5 :  1.000 <=  2.000 "},
      {1.0, 1.0, nullptr, 0, "Dsp5 :  1.000 <=  1.000 "},
      {0.0, 1.0, "6.2f", 0, "Dsp6 : Format=<6.2f>"},
      {0.0, 1.0, "%6.2d", 0, "Dsp:Format=<%6.2d>"},
      {0.0, 1.0, "%s%f", 0, "Dsp:Format=<%s%f>"},
      {0.0, 1.0, nullptr, 1, "Dsp2 : pDlg==NULL"},
      {0.0, 1.0, nullptr, 2, "Dsp3 : pSld==NULL"},
      {0.0, 1.0, nullptr, 3, "Dsp4 : pcsBuddy==NULL"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    DblFixture f;
    f.pair.InitWithValue(0.5, c.min, c.max, c.nulled == 3 ? nullptr : &f.buddy,
                         c.nulled == 2 ? nullptr : &f.slider, c.nulled == 1 ? nullptr : &f.dlg, 0, c.format);
    // The set-up was passed 0, yet the flag still reads 1: a refused set-up does not take the
    // caller's flag.
    EXPECT_EQ(f.pair.GetNoRepaint(), 1) << "a failed set-up keeps the flag";
    EXPECT_FALSE(f.pair.OnBuddyChange());
    const auto texts = Messages().Texts();
    ASSERT_EQ(texts.size(), 2u) << c.text;
    EXPECT_EQ(texts[0], c.text);
    EXPECT_EQ(f.slider.rangeCalls, 0);
  }
  Messages().Clear();
  CDblSldrPair empty;
  EXPECT_EQ(empty.GetVal(), 0.0);
  empty.OnScroll();
  empty.SetVal(3.0);  // from code on an empty pair: nothing to write, no crash
  std::string buddy;
  FakeSlider slider;
  FakeDlg dlg(buddy);
  // The null value is refused, but the slider is attached all the same; that is why the next
  // scroll reports the missing value and not a bad slider pointer.
  empty.InitWithPointer(nullptr, 0.0, 1.0, &buddy, &slider, &dlg, 0);
  empty.OnScroll();  // the slider is set but no value: nothing written
  const auto texts = Messages().Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "GetVal on empty double slider pair");
  EXPECT_EQ(texts[1], "CDblSldrPair::OnScroll(), m_pSld is a bad pointer:=0");
  EXPECT_EQ(texts[2], "Dsp1 : pVal==NULL");
  EXPECT_EQ(texts[3], "Dsp1 : pVal==NULL");
}

TEST(DblSldrPair, RepaintFlagIsTakenOnlyBySuccessfulSetUp) {
  for (int noRepaint : {0, 1}) {
    DblFixture f;
    f.pair.InitWithValue(0.5, 0.0, 1.0, &f.buddy, &f.slider, &f.dlg, noRepaint);
    f.slider.pos = 300;
    f.pair.OnScroll();
    f.Type("0.2");
    f.pair.SetVal(0.9);
    // The scroll and the typing repaint once each; SetVal, called from code, does not.
    EXPECT_EQ(f.dlg.invalidations, noRepaint ? 0 : 2);
  }
}

// ---------------------------------------------------------------------------
// Through real widgets.

class PairDialog {
 public:
  PairDialog() {
    auto* layout = new QHBoxLayout(&dlg);
    intSlider = new QSlider(Qt::Horizontal, &dlg);
    intEdit = new QLineEdit(&dlg);
    dblSlider = new QSlider(Qt::Horizontal, &dlg);
    dblEdit = new QLineEdit(&dlg);
    ok = new QPushButton("OK", &dlg);
    // As the default button it is clicked when Return is pressed in an edit box, which the Return
    // test relies on.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    for (QWidget* w : {static_cast<QWidget*>(intSlider), static_cast<QWidget*>(intEdit),
                       static_cast<QWidget*>(dblSlider), static_cast<QWidget*>(dblEdit), static_cast<QWidget*>(ok)})
      layout->addWidget(w);
    // The binding stands in for the slider and holds the pair's string, while the group plays the
    // dialog; these are the same three roles the fakes fill above.
    CSldrPairBinding& ib = group.Bind(intPair, intSlider, intEdit);
    intPair.InitWithValue(5, 1, 30, &ib.Buddy(), &ib, &group, 0);
    CSldrPairBinding& db = group.Bind(dblPair, dblSlider, dblEdit);
    dblPair.InitWithValue(1.0, 0.5, 20.0, &db.Buddy(), &db, &group, 1);
    QObject::connect(&group, &CSldrPairGroup::scrolled, [this] { ++scrolls; });
    QObject::connect(&group, &CSldrPairGroup::edited, [this](QLineEdit*, bool) { ++edits; });
    dlg.show();
    // Qt gives keyboard focus only within the active window, so the focus tests need this and the
    // wait that follows.
    dlg.activateWindow();
    (void)QTest::qWaitForWindowActive(&dlg);
  }
  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // Lets queued events run, so that the effects of the focus change are complete before the
    // caller checks them.
    QApplication::processEvents();
  }

  // Members are built in declaration order, and Qt needs its application object before any widget.
  // This one must therefore stay above dlg.
  struct AppFirst {
    AppFirst() { UiTestApp(); }
  } appFirst;
  QDialog dlg;
  // The widget pointers own nothing: the widgets are children of dlg and are deleted with it.
  QSlider* intSlider;
  QLineEdit* intEdit;
  QSlider* dblSlider;
  QLineEdit* dblEdit;
  QPushButton* ok;
  // Declared after dlg and before the pairs, so on destruction the pairs go first, then the group,
  // then the dialog with its widgets.
  CSldrPairGroup group{&dlg};
  CIntSldrPair intPair;
  CDblSldrPair dblPair;
  int scrolls = 0;
  int edits = 0;
};

TEST(SldrPairWidgets, TypingAndFocusLossThroughRealWidgets) {
  PairDialog d;
  EXPECT_EQ(d.intEdit->text(), "5");
  EXPECT_EQ(d.intSlider->value(), 5);
  EXPECT_EQ(d.dblEdit->text(), "  1.00");
  EXPECT_EQ(d.scrolls + d.edits, 0) << "set-up is the program's own update";

  d.Focus(d.intEdit);
  d.intEdit->selectAll();
  QTest::keyClicks(d.intEdit, "40");
  EXPECT_EQ(d.intPair.GetIntVal(), 30);
  EXPECT_EQ(d.intSlider->value(), 30);
  EXPECT_EQ(d.intEdit->text(), "40");
  EXPECT_EQ(d.scrolls, 0) << "moving the slider from the text is not a user scroll";
  d.Focus(d.dblEdit);
  EXPECT_EQ(d.intEdit->text(), "30");

  // Every focus loss re-parses, even when the text was not typed.
  {
    // With its signals blocked the box cannot announce the new text, so the pair still holds 1.0
    // until the focus leaves; then 0.1 is read and raised to the minimum, 0.5.
    QSignalBlocker block(d.dblEdit);
    d.dblEdit->setText("0.1");
  }
  d.Focus(d.intEdit);
  EXPECT_EQ(d.dblPair.GetVal(), 0.5);
  EXPECT_EQ(d.dblEdit->text(), "  0.50");
}

TEST(SldrPairWidgets, SliderMovesReadEveryPairAndProgramMovesAreSilent) {
  PairDialog d;
  d.dblPair.SetVal(0.123456 + 10);  // from code: no signals
  d.intPair.SetIntVal(12);
  EXPECT_EQ(d.scrolls + d.edits, 0);
  EXPECT_EQ(d.intEdit->text(), "12");

  // A direct setValue on the widget counts as a scroll, whereas the moves made through SetVal and
  // SetIntVal above did not.
  d.dblSlider->setValue(5000);  // as the user drags it
  EXPECT_EQ(d.scrolls, 1);
  EXPECT_EQ(d.dblPair.GetVal(), 10.25);
  EXPECT_EQ(d.dblEdit->text(), " 10.25");
  // The integer pair's slider already stands at 12, so reading it again changes nothing.
  EXPECT_EQ(d.intPair.GetIntVal(), 12);

  d.Focus(d.intSlider);
  QTest::keyClick(d.intSlider, Qt::Key_Right);
  EXPECT_EQ(d.scrolls, 2);
  EXPECT_EQ(d.intPair.GetIntVal(), 13);
  EXPECT_EQ(d.intEdit->text(), "13");
  // One page is 2000 positions, from 5000 to 7000, which gives 0.5 + 19.5 * 0.7 = 14.15.
  QTest::keyClick(d.dblSlider, Qt::Key_PageUp);  // a fifth of the range
  EXPECT_EQ(d.dblSlider->value(), 7000);
  EXPECT_EQ(d.dblEdit->text(), " 14.15");
}

TEST(SldrPairWidgets, ReturnCommitsTheEditBeforeTheDefaultButton) {
  PairDialog d;
  QString boxAtAccept;
  // -1 lies outside the range, so it would remain visible if the accepted handler never ran.
  double valueAtAccept = -1;
  // The box and value are captured when the dialog is accepted, because a later look could not
  // tell whether the clamp from 100 to 20 came in time.
  QObject::connect(&d.dlg, &QDialog::accepted, [&] {
    boxAtAccept = d.dblEdit->text();
    valueAtAccept = d.dblPair.GetVal();
  });
  d.Focus(d.dblEdit);
  d.dblEdit->selectAll();
  QTest::keyClicks(d.dblEdit, "100");
  QTest::keyClick(d.dblEdit, Qt::Key_Return);
  EXPECT_EQ(d.dlg.result(), QDialog::Accepted);
  EXPECT_EQ(boxAtAccept, " 20.00");
  EXPECT_EQ(valueAtAccept, 20.0);
}

TEST(SldrPairWidgets, DestroyingTheDialogWhileAnEditHasFocusIsSafe) {
  auto d = std::make_unique<PairDialog>();
  d->Focus(d->intEdit);
  ASSERT_TRUE(d->intEdit->hasFocus());
  // A focused widget loses the focus during its own destruction, so the binding has to cope with a
  // box that is going away.
  delete d->intEdit;  // the box goes first, with the focus
  d->Focus(d->dblEdit);
  d.reset();  // then the whole dialog, the double box focused
  SUCCEED();
}

// The texts keep their point and leading blanks whatever the process locale:
// the de_DE run of this program has a decimal comma here, and the test sets
// one itself where the locale exists.
TEST(SldrPairWidgets, TextsIgnoreADecimalCommaLocale) {
  // On Unix, creating the Qt application can set the process locale, so it comes before the locale
  // is saved and changed.
  UiTestApp();
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  // A null result leaves the locale as it was, and the checks below then run under the current
  // one.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  }
  {
    PairDialog d;
    d.dblSlider->setValue(5000);
    EXPECT_EQ(d.dblEdit->text(), " 10.25");
    d.Focus(d.dblEdit);
    d.dblEdit->selectAll();
    QTest::keyClicks(d.dblEdit, "2.5");
    d.Focus(d.intEdit);
    EXPECT_EQ(d.dblPair.GetVal(), 2.5);
    EXPECT_EQ(d.dblEdit->text(), "  2.50");
  }
  // The locale belongs to the whole process, so it is put back for later tests. The checks above
  // are EXPECTs, which do not return early and skip this line.
  std::setlocale(LC_NUMERIC, old.c_str());
}

}  // namespace
