// The batch dialog on a document: the room it offers, the count and mode it
// hands back, Cancel.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "app/ui/BatDlg.h"
#include "appcore/DocTestSupport.h"
#include "ui/UiTestApp.h"

using namespace doctest_support;

namespace {

// Starts the Qt application before the document fixture. The tests then set the room left by
// filling the sequence.
class BatchDialog : public DocFixture {
 protected:
  void SetUp() override {
    UiTestApp();
    DocFixture::SetUp();
  }
  // Adds pictures until the sequence holds `size`, and adds none when it already does. The last
  // argument is the new length (1, 2, 3...), so it differs for each picture.
  void FillTo(unsigned size) {
    while (m_Doc->GetSequenceSize() < size) Add(15, 1, 1, static_cast<int>(m_Doc->GetSequenceSize()) + 1);
  }
};

// A missing control fails the test but does not stop it: null comes back, and the callers use the
// result unchecked.
template <class T>
T* Find(QDialog& dlg, const char* name) {
  T* w = dlg.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST_F(BatchDialog, OffersTwoToTheRoomLeftAndHandsBackCountAndMode) {
  FillTo(27);  // three places left
  int runs = 0;
  // Takes the place of the user: RunMultigenDialog hands it the dialog, and the result it returns
  // decides whether the count and mode are taken over.
  auto run = [&](QDialog& dlg) {
    ++runs;
    auto* slider = Find<QSlider>(dlg, "1392");
    auto* edit = Find<QLineEdit>(dlg, "1393");
    EXPECT_EQ(slider->minimum(), 2);
    EXPECT_EQ(slider->maximum(), 3);
    EXPECT_EQ(slider->value(), 3) << "the last count (20) lowered to the room";
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(edit->maxLength(), 10);
    EXPECT_TRUE(Find<QRadioButton>(dlg, "1394")->isChecked()) << "mode 0 for a new document";
    EXPECT_EQ(Find<QRadioButton>(dlg, "1401")->text(), "Tickle interpretation only");
    edit->selectAll();
    QTest::keyClicks(edit, "9");  // beyond the room: the slider stops at 3
    EXPECT_EQ(slider->value(), 3);
    // Selected first so that the 2 replaces the text; typed without a selection it would join the
    // digits already there.
    edit->selectAll();
    QTest::keyClicks(edit, "2");
    Find<QRadioButton>(dlg, "1395")->click();
    QString help;
    QObject::connect(static_cast<CBatDlg*>(&dlg), &CBatDlg::helpRequested, [&](const QString& t) { help = t; });
    QTest::keyClick(&dlg, Qt::Key_F1);
    EXPECT_EQ(help, "HIDD_MULTIGEN_DLG");
    EXPECT_TRUE(dlg.result() == 0) << "the help key does not close the dialog";
    Find<QPushButton>(dlg, "IDOK")->click();
    return dlg.result();
  };
  ASSERT_TRUE(RunMultigenDialog(*m_Doc, run));
  EXPECT_EQ(runs, 1);
  // The typed 2 and the clicked mode must reach both the batch about to run and the document's own
  // settings.
  EXPECT_EQ(m_Doc->GetImagesToDo(), 2);
  EXPECT_EQ(m_Doc->GetBatcher().GetMode(), MM_TICKLE);
  EXPECT_EQ(m_Doc->GetMultiCount(), 2);
  EXPECT_EQ(m_Doc->GetMultiMode(), MM_TICKLE);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(BatchDialog, CancelChangesNothingAndTwoPlacesOpenNoDialog) {
  FillTo(2);
  m_Doc->SetMultiMode(MM_NEW_SCHEME);
  auto cancel = [](QDialog& dlg) {
    EXPECT_TRUE(Find<QRadioButton>(dlg, "1397")->isChecked());
    // A sequence takes 30 pictures: with 2 present, 28 are left.
    EXPECT_EQ(Find<QSlider>(dlg, "1392")->maximum(), 28);
    // A changed slider makes Cancel meaningful: the stored count must still be 20 afterwards, not
    // 5.
    Find<QSlider>(dlg, "1392")->setValue(5);
    Find<QPushButton>(dlg, "IDCANCEL")->click();
    return dlg.result();
  };
  EXPECT_FALSE(RunMultigenDialog(*m_Doc, cancel));
  EXPECT_EQ(m_Doc->GetImagesToDo(), 0);
  EXPECT_EQ(m_Doc->GetMultiCount(), 20);

  // 30 - 28 leaves two places, which the message reports instead of a dialog.
  FillTo(28);
  bool opened = false;
  EXPECT_FALSE(RunMultigenDialog(*m_Doc, [&](QDialog&) {
    opened = true;
    // Accepted on purpose: had the dialog been opened, its answer could not be mistaken for the
    // refusal.
    return int(QDialog::Accepted);
  }));
  EXPECT_FALSE(opened);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_TRUE(Messages().Contains("at most 2 more images fit."));
}

TEST_F(BatchDialog, NeverOffersACountTheRecordWouldRefuse) {
  // An empty sequence has room for a whole sequence; the record takes one fewer.
  int maxOffered = 0;
  EXPECT_TRUE(RunMultigenDialog(*m_Doc, [&](QDialog& dlg) {
    auto* slider = Find<QSlider>(dlg, "1392");
    maxOffered = slider->maximum();
    // Accepting the largest count on offer shows that the batch record takes it without a message.
    slider->setValue(slider->maximum());
    dlg.accept();
    return dlg.result();
  }));
  EXPECT_EQ(maxOffered, g_iBatchMax - 1);
  EXPECT_EQ(m_Doc->GetImagesToDo(), g_iBatchMax - 1);
  EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
