// The dialogs' control helpers on a small widget tree offscreen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <string>

#include "common/TestSupport.h"
#include "dialogs/controls/DlgControls.h"
#include "ui/UiTestApp.h"

namespace {

// Checks the helpers that look up a dialog's control by object name and then read, write, hide,
// size or paint it. The fixture puts a label inside a group box inside the dialog, so positions
// have to be carried through nested parents. A test calls a helper, then inspects the widget
// itself and the texts gathered by Messages(), where a failed call leaves its wording. Bitmap
// loading and colour choosing run through replaceable functions, which the tests swap for their
// own and put back. The remaining tests cover number edits and the sizing of a main window around
// its client.
struct Dlg {
  Dlg() {
    dlg.resize(300, 200);
    group = new QGroupBox(&dlg);
    group->setObjectName("IDC_GROUP");
    group->setGeometry(10, 20, 200, 150);
    label = new QLabel(group);
    label->setObjectName("IDC_LABEL");
    label->setGeometry(5, 6, 50, 20);
    button = new QPushButton(&dlg);
    button->setObjectName("IDC_BUTTON");
    button->setGeometry(220, 10, 40, 30);
    edit = new QLineEdit(&dlg);
    edit->setObjectName("IDC_EDIT");
    slider = new QSlider(Qt::Horizontal, &dlg);
    // Wider than the limits 2 to 30 of the focus-loss test, so a slider value clamped there is the
    // helper's doing and not the slider's own.
    slider->setRange(0, 100);
  }
  // Members are constructed in declaration order, so this one runs UiTestApp() before dlg below is
  // built. Qt aborts when a widget is created without an application, so it must stay above dlg.
  struct AppFirst {
    AppFirst() { UiTestApp(); }
  } appFirst;
  // Owns the widgets pointed to below, label by way of group, and deletes them in its destructor.
  QDialog dlg;
  QGroupBox* group;
  QLabel* label;
  QPushButton* button;
  QLineEdit* edit;
  QSlider* slider;
};

TEST(DlgControls, TextsEnableAndVisibility) {
  Dlg d;
  // The 6.2 conversion pads 2.5 to six places, which with the blank in the format makes three
  // blanks before the 2.
  SetControlTxt(&d.dlg, "IDC_LABEL", "%d shapes, %6.2f", 12, 2.5);
  EXPECT_EQ(d.label->text(), "12 shapes,   2.50");
  SetControlTxt(&d.dlg, "IDC_GROUP", "Size %s", "x");
  EXPECT_EQ(d.group->title(), "Size x");
  EXPECT_EQ(GetControlTxt(&d.dlg, "IDC_GROUP"), "Size x");
  // An overlong argument is cut, not refused: 6000 characters go in and 5003 reach the edit.
  SetControlTxt(&d.dlg, "IDC_EDIT", "%s", std::string(6000, 'a').c_str());
  EXPECT_EQ(d.edit->text().size(), 5003);

  EnableDlgItemByCount(&d.dlg, "IDC_BUTTON", 0);
  EXPECT_FALSE(d.button->isEnabled());
  EnableDlgItemInput(&d.dlg, "IDC_BUTTON", true);
  EXPECT_TRUE(d.button->isEnabled());
  // A child widget counts as hidden until its dialog has been shown, so without this the isHidden
  // check would pass even if HideControl did nothing.
  d.dlg.show();
  HideControl(&d.dlg, "IDC_LABEL");
  EXPECT_TRUE(d.label->isHidden());
  ShowControl(&d.dlg, "IDC_LABEL");
  EXPECT_FALSE(d.label->isHidden());
  EXPECT_TRUE(Messages().Texts().empty());

  // Failures: each its box, nothing changed.
  SetControlTxt(&d.dlg, "IDC_NONE", "x");
  SetControlTxt(nullptr, "IDC_LABEL", "x");
  // The box prints the flag as a number, hence the 1 in the expected text.
  EnableDlgItemInput(&d.dlg, "IDC_NONE", true);
  HideControl(&d.dlg, "IDC_NONE");
  HideControl(nullptr, "IDC_NONE");
  EXPECT_EQ(d.label->text(), "12 shapes,   2.50");
  const std::vector<std::string> expected = {
      "Bad Ctl pointer in\nSetControlTxt(IDC_NONE)",
      "Bad Dlg pointer in \nSetControlTxt(IDC_LABEL)", "EnableDlgItemInput(IDC_NONE,1) failed",
      "Bad Ctl pointer in\nHideControl(IDC_NONE)", "Bad Dlg pointer in \nHideControl(IDC_NONE)"};
  const auto texts = Messages().Texts();
  // Asserted before the loop, which indexes expected by positions in texts and would run past its
  // end if there were more boxes.
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]);
  // A format of 5000 characters is refused.
  Messages().Clear();
  const std::string longFormat(5000, 'c');
  // Gives the label a known text first, so that the refused call after it can be seen to leave "x"
  // in place.
  SetControlTxt(&d.dlg, "IDC_LABEL", "%s", "x");
  SetControlTxt(&d.dlg, "IDC_LABEL", longFormat.c_str(), 0);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "PDIT called with long string");
  EXPECT_EQ(d.label->text(), "x");
}

TEST(DlgControls, RectanglesAndColourPainting) {
  Dlg d;
  QRect r(1, 2, 3, 4);
  ASSERT_TRUE(GetControlRect(r, &d.dlg, "IDC_LABEL"));
  // The label's 5,6 within the group is added to the group's 10,20 within the dialog, giving
  // 15,26.
  EXPECT_EQ(r, QRect(15, 26, 50, 20));
  QRect untouched(1, 2, 3, 4);
  EXPECT_FALSE(GetControlRectCopy(untouched, &d.dlg, "IDC_NONE"));
  EXPECT_EQ(untouched, QRect(1, 2, 3, 4));

  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&image);
    PaintColorRect(&d.dlg, "IDC_LABEL", painter, RGB(10, 20, 30));
    PaintColorRect(&d.dlg, "IDC_NONE", painter, RGB(10, 20, 30));
  }
  // The rectangle covers x 15 to 64 and y 26 to 45, so 64,45 is its last pixel and 65,45 the first
  // beyond its right edge.
  EXPECT_EQ(image.pixelColor(15, 26), QColor(10, 20, 30));
  EXPECT_EQ(image.pixelColor(64, 45), QColor(10, 20, 30));
  EXPECT_EQ(image.pixelColor(65, 45), QColor(Qt::white));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "PaintColorRect IDC_NONE failed");
}

TEST(DlgControls, ButtonBitmapsAndColourChooser) {
  Dlg d;
  // Any name but UPARROW yields a null pixmap, which is how the MISSING case below fails to load.
  auto old = SetButtonBitmapLoader([](const char* name) {
    QPixmap p;
    if (std::string(name) == "UPARROW") {
      p = QPixmap(16, 12);
      p.fill(Qt::red);
    }
    return p;
  });
  QPixmap bitmap;
  SetButtonBitmap(&d.dlg, "UPARROW", "IDC_BUTTON", bitmap);
  EXPECT_EQ(bitmap.size(), QSize(16, 12));
  // The button gives up its 40 by 30 and takes the bitmap's size plus four pixels each way: 16 + 4
  // by 12 + 4.
  EXPECT_EQ(d.button->size(), QSize(20, 16));
  EXPECT_EQ(d.button->iconSize(), QSize(16, 12));
  SetButtonBitmap(&d.dlg, "", "IDC_BUTTON", bitmap);
  SetButtonBitmap(&d.dlg, "MISSING", "IDC_BUTTON", bitmap);
  SetButtonBitmap(&d.dlg, "UPARROW", "IDC_NONE", bitmap);
  SetButtonBitmapLoader(old);
  const std::vector<std::string> expected = {"Could not put empty image on button IDC_BUTTON",
                                             "Could not load bitmap MISSING for button IDC_BUTTON",
                                             "Could not get button, (bitmap UPARROW for button IDC_NONE)"};
  EXPECT_EQ(Messages().Texts(), expected);

  COLORREF c = RGB(1, 2, 3);
  QColor offered;
  // The lambda holds references to locals of this test, so it must be replaced before they go out
  // of scope.
  auto oldChooser = SetColorChooser([&](QColor& col) {
    offered = col;
    col = QColor(200, 100, 50);
    return true;
  });
  EXPECT_TRUE(ChooseColorBox(&c));
  EXPECT_EQ(offered, QColor(1, 2, 3));
  EXPECT_EQ(c, RGB(200, 100, 50));
  // Changes the colour and still reports a cancel; ChooseColorBox has to drop that change and
  // leave c as it was.
  SetColorChooser([](QColor& col) {
    col = Qt::black;
    return false;
  });
  EXPECT_FALSE(ChooseColorBox(&c));
  EXPECT_EQ(c, RGB(200, 100, 50));
  SetColorChooser(oldChooser);
}

TEST(DlgControls, FocusLossHelpersForPlainIntEdits) {
  Dlg d;
  // 40 and -5 are clamped to 30 and 2, the blanks around 17 are skipped, 12x gives its leading 12,
  // and abc holds no number, so the starting 9 stays.
  struct Case {
    const char* typed;
    int value;
  } cases[] = {{"40", 30}, {"-5", 2}, {" 17 ", 17}, {"abc", 9}, {"12x", 12}};
  for (const Case& c : cases) {
    // Set afresh for each row, since the abc row is recognised by the old value surviving.
    int value = 9;
    int copy = 0;
    d.edit->setText(c.typed);
    OKFSIB(&value, &copy, d.edit, d.slider, 2, 30, false);
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_EQ(copy, c.value) << c.typed;
    EXPECT_EQ(d.slider->value(), c.value) << c.typed;
    EXPECT_EQ(d.edit->text().toStdString(), std::to_string(c.value)) << c.typed;
  }
  unsigned u = 5;
  d.edit->setText("-1");  // read unsigned, a negative number is a large one
  // The second variable is optional: null is passed and only u, the edit and the slider take part.
  OKFSUB(&u, nullptr, d.edit, d.slider, 2, 30, false);
  EXPECT_EQ(u, 30u);
  d.edit->setText("1");
  OKFSUB(&u, nullptr, d.edit, d.slider, 2, 30, false);
  EXPECT_EQ(u, 2u);
  EXPECT_EQ(d.edit->text(), "2");
}

// The exchange of a plain whole-number edit reads the whole text as one
// number of its kind, and a number beyond int is outside any range.
TEST(DlgControls, IntExchangeRefusesWhatItCannotRead) {
  const std::string integer = "Please enter an integer.";
  const std::string positive = "Please enter a positive integer.";
  const std::string between = "Please enter an integer between -10 and 1000.";
  // Both limits count as inside, as -10 and 1000 show. Unlike the focus-loss helpers, the exchange
  // refuses 12x outright. -11 is refused for its range even when unsigned, and so is a number too
  // long for int.
  struct Case {
    const char* text;
    bool isUnsigned;
    std::string refusal;
  } cases[] = {
      {"  12\t", false, ""}, {"+7", true, ""},         {"-10", false, ""},
      {"1000", true, ""},      {"", false, integer},    {"-", false, integer},
      {"1 2", false, integer}, {"12x", true, positive}, {"0x10", true, positive},
      {"1001", false, between}, {"-11", true, between}, {"99999999999999999999", false, between},
  };
  for (const Case& c : cases) EXPECT_EQ(IntExchangeRefusal(c.text, c.isUnsigned, -10, 1000), c.refusal) << c.text;
}

TEST(DlgControls, FrameSizeGivesTheClientTheWantedSize) {
  UiTestApp();
  QMainWindow frame;
  auto* client = new QWidget;
  frame.setCentralWidget(client);
  // The toolbar takes room from the frame, so sizing the frame itself to 320 by 200 would leave
  // the client too small.
  frame.addToolBar("bar")->addAction("x");
  frame.show();
  QApplication::processEvents();
  SetFrameSize(&frame, nullptr, 320, 200);
  QApplication::processEvents();
  EXPECT_EQ(client->size(), QSize(320, 200));
  // The corner is kept while the 1 by 1 size is replaced by the frame's outer size for a 320 by
  // 200 client, which is the size the frame has at this point.
  const QRect r = ClientToFrameRect(QRect(5, 6, 1, 1), 320, 200, &frame, client);
  EXPECT_EQ(r.topLeft(), QPoint(5, 6));
  EXPECT_EQ(r.size(), frame.frameGeometry().size());

  frame.showMinimized();
  QApplication::processEvents();
  const QSize before = frame.size();
  SetFrameSize(&frame, nullptr, 100, 100);
  EXPECT_EQ(frame.size(), before) << "a minimised frame is left alone";
  // Only the null window brings up a box; the minimised one above was skipped silently.
  SetFrameSize(nullptr, nullptr, 100, 100);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"SFS: Bad window pointer"});
}

}  // namespace
