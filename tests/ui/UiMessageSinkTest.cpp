/*
 * Checks how a message box asked for on any thread reaches the user through the window thread. The
 * thread that runs the tests plays the window thread, and a std::thread plays the drawing thread.
 * In the queue tests Show either answers at once or waits until ServePending, the event loop,
 * g_bAbort or Close ends the wait, and a recording function takes the place of a real box. The
 * last two tests pass the queue by: they call ShowMessageBox directly and look at the QMessageBox
 * from the modal hook.
 */
#include "app/ui/UiMessageSink.h"

#include <atomic>
#include <thread>

#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/ModalRunner.h"
#include "foundation/AppServices.h"
#include "ui/UiTestApp.h"

namespace {

MessageRequest Request(const std::string& text, MsgButtons buttons = MsgButtons::Ok) {
  MessageRequest request;
  request.caption = "Zembrax";
  request.text = text;
  request.buttons = buttons;
  return request;
}

// A box shown: its text and the thread it was shown on.
struct ShownBox {
  std::string text;
  std::thread::id thread;
};

class UiSink : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTestApp();
    // The flag is shared by the whole process. If it stayed set, a Show that has to wait would be
    // answered without its box.
    g_bAbort.store(false);
  }
  void TearDown() override {
    g_bAbort.store(false);
    // The hooks set below capture locals of the test body by reference, so none may stay installed
    // once the body has returned.
    SetModalHook({});
  }

  // The function keeps a pointer to the fixture, so a sink holding it must not outlive the test.
  // m_Shown has no lock and relies on boxes being shown on the window thread alone.
  CUiMessageSink::BoxFunction Recorder(int answer) {
    return [this, answer](const MessageRequest& request) {
      m_Shown.push_back({request.text, std::this_thread::get_id()});
      return answer;
    };
  }

  std::vector<ShownBox> m_Shown;
};

TEST_F(UiSink, ABoxOnTheWindowThreadIsShownAtOnce) {
  CUiMessageSink sink(Recorder(IDNO));
  EXPECT_EQ(sink.Show(Request("now", MsgButtons::YesNo)), IDNO);
  ASSERT_EQ(m_Shown.size(), 1u);
  EXPECT_EQ(m_Shown[0].thread, std::this_thread::get_id());
}

TEST_F(UiSink, ABoxOfTheDrawingThreadWaitsForTheWindowThreadsAnswer) {
  CUiMessageSink sink(Recorder(IDYES));
  // 0 is the id of no button, so it means that Show has not returned yet.
  std::atomic<int> answer{0};
  // The loop after this waits until the request is queued. Serving earlier would find nothing, and
  // the join would then wait for ever.
  std::thread drawing([&] { answer = sink.Show(Request("from the drawing", MsgButtons::YesNo)); });
  while (sink.PendingCount() == 0) std::this_thread::yield();
  EXPECT_EQ(answer.load(), 0) << "the drawing thread waits";
  // This must come before the join: the drawing thread ends only after its box is answered here.
  sink.ServePending();
  drawing.join();
  EXPECT_EQ(answer.load(), IDYES);
  ASSERT_EQ(m_Shown.size(), 1u);
  EXPECT_EQ(m_Shown[0].text, "from the drawing");
  EXPECT_EQ(m_Shown[0].thread, std::this_thread::get_id()) << "shown on the window thread";
}

TEST_F(UiSink, TheTimerHandsTheBoxOverWhileTheWindowThreadRunsItsEvents) {
  QEventLoop loop;
  // ServePending is not called in this test, so the running event loop alone has to bring the box
  // over.
  CUiMessageSink sink([&](const MessageRequest& request) {
    m_Shown.push_back({request.text, std::this_thread::get_id()});
    return IDCANCEL;
  });
  std::atomic<int> answer{0};
  std::thread drawing([&] {
    answer = sink.Show(Request("polled", MsgButtons::YesNoCancel));
    // Queued, so that quit runs on the loop's own thread, after the answer is stored.
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  // Only a guard against a hang: the poll answers long before.
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  drawing.join();
  EXPECT_EQ(answer.load(), IDCANCEL);
  ASSERT_EQ(m_Shown.size(), 1u);
  EXPECT_EQ(m_Shown[0].thread, std::this_thread::get_id());
}

TEST_F(UiSink, ABoxNotYetShownIsWithdrawnWhenTheDrawingStopsOrTheSinkCloses) {
  CUiMessageSink sink(Recorder(IDNO));
  std::atomic<int> answer{0};
  std::thread drawing([&] { answer = sink.Show(Request("withdrawn", MsgButtons::YesNo)); });
  while (sink.PendingCount() == 0) std::this_thread::yield();
  // The window thread stops the drawing and waits for its thread to end.
  g_bAbort.store(true);
  // Nothing serves the queue here, so the join returns only if the waiting Show notices the flag
  // itself.
  drawing.join();
  // The recorder would say IDNO, so IDYES shows that it was not asked.
  EXPECT_EQ(answer.load(), IDYES) << "answered as a box without a user";
  EXPECT_EQ(sink.PendingCount(), 0);
  sink.ServePending();
  EXPECT_TRUE(m_Shown.empty());

  // Cleared so that the second half tests Close alone.
  g_bAbort.store(false);
  std::thread late([&] { answer = sink.Show(Request("closing")); });
  while (sink.PendingCount() == 0) std::this_thread::yield();
  sink.Close();
  late.join();
  // This request has only an OK button, so its answer without a user is IDOK and not IDYES.
  EXPECT_EQ(answer.load(), IDOK);
  // After Close nobody serves the queue, so Show has to return without waiting.
  std::thread after([&] { answer = sink.Show(Request("after")); });
  after.join();
  EXPECT_TRUE(m_Shown.empty());
}

TEST_F(UiSink, TheMessageBoxHasTheRequestsTextAndButtons) {
  // The hook returns Qt's button value and ShowMessageBox must turn it into the Windows id:
  // QMessageBox::No, 65536 in Qt, comes back as IDNO, which is 7.
  struct Case {
    MsgButtons buttons;
    QMessageBox::StandardButton pressed;
    int answer;
    int buttonCount;
  };
  const Case cases[] = {
      {MsgButtons::Ok, QMessageBox::Ok, IDOK, 1},
      {MsgButtons::YesNo, QMessageBox::No, IDNO, 2},
      {MsgButtons::YesNo, QMessageBox::Yes, IDYES, 2},
      {MsgButtons::YesNoCancel, QMessageBox::Cancel, IDCANCEL, 3},
  };
  for (const Case& c : cases) {
    QString text;
    QString title;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    SetModalHook([&](QDialog& dialog) {
      auto& box = dynamic_cast<QMessageBox&>(dialog);
      text = box.text();
      title = box.windowTitle();
      buttons = static_cast<int>(box.buttons().size());
      icon = box.icon();
      return static_cast<int>(c.pressed);
    });
    MessageRequest request = Request("Could not open clipboard", c.buttons);
    request.icon = MB_ICONEXCLAMATION;
    EXPECT_EQ(CUiMessageSink::ShowMessageBox(request, nullptr), c.answer);
    EXPECT_EQ(text, "Could not open clipboard");
    EXPECT_EQ(title, "Zembrax");
    EXPECT_EQ(buttons, c.buttonCount);
    EXPECT_EQ(icon, QMessageBox::Warning);
  }
}

// Each kind of box wears the style's own sign: errors, warnings, questions
// and notices look different.
TEST_F(UiSink, EachKindOfBoxShowsItsStandardIcon) {
  // Without an icon in the request the buttons decide: OK alone gives Information, a question
  // gives Question. An icon that is given wins over the buttons, as the YesNo row with
  // MB_ICONEXCLAMATION shows.
  struct Case {
    MsgButtons buttons;
    unsigned icon;
    QMessageBox::Icon shown;
  };
  const Case cases[] = {
      {MsgButtons::Ok, MB_ICONNONE, QMessageBox::Information},
      {MsgButtons::YesNo, MB_ICONNONE, QMessageBox::Question},
      {MsgButtons::YesNoCancel, MB_ICONNONE, QMessageBox::Question},
      {MsgButtons::Ok, MB_ICONSTOP, QMessageBox::Critical},
      {MsgButtons::Ok, MB_ICONEXCLAMATION, QMessageBox::Warning},
      {MsgButtons::YesNo, MB_ICONEXCLAMATION, QMessageBox::Warning},
      {MsgButtons::Ok, MB_ICONINFORMATION, QMessageBox::Information},
  };
  for (const Case& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool drawn = false;
    SetModalHook([&](QDialog& dialog) {
      auto& box = dynamic_cast<QMessageBox&>(dialog);
      icon = box.icon();
      drawn = !box.iconPixmap().isNull();
      // The answer is not looked at in this test, so OK will do even for boxes that have no such
      // button.
      return static_cast<int>(QMessageBox::Ok);
    });
    MessageRequest request = Request("kind", c.buttons);
    request.icon = c.icon;
    CUiMessageSink::ShowMessageBox(request, nullptr);
    EXPECT_EQ(icon, c.shown) << static_cast<int>(c.buttons) << " " << c.icon;
    EXPECT_TRUE(drawn) << "the style has a picture for it";
  }
}

}  // namespace
