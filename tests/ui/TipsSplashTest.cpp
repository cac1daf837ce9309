// The tip dialog on the settings, and the splash window: its ticks, the keys
// it swallows and the start-up tip when it closes.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

#include "app/ui/SingleInstance.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/TipArt.h"
#include "app/ui/TipDlg.h"
#include "app/ui/UiMessageSink.h"
#include "app/ui/WebTilingPage.h"
#include "ui/UiFixture.h"

using ui_test::UiFixture;

namespace {

using TipsAndSplash = UiFixture;

TEST_F(TipsAndSplash, TipDialogStepsThroughTheTipsAndOkKeepsTheNextOne) {
  m_App->SetTipCount(40);
  m_App->SetTipsOn(true);
  bool ok = true;
  SetModalHook([&](QDialog& d) {
    auto& tips = dynamic_cast<CTipDlg&>(d);
    EXPECT_EQ(tips.windowTitle(), "A Zembrax Tip!");
    EXPECT_EQ(tips.GetCurrentTip(), 4u) << "40 modulo 36";
    EXPECT_EQ(tips.findChild<QLabel*>("1150")->text(), QString::fromUtf8(g_Tips[4].text));
    EXPECT_FALSE(tips.GetPicture().isNull());
    auto* next = tips.findChild<QPushButton*>("1152");
    next->click();
    next->click();
    EXPECT_EQ(tips.GetCurrentTip(), 6u);
    EXPECT_EQ(tips.findChild<QLabel*>("1150")->text(), QString::fromUtf8(g_Tips[6].text));
    auto* atStart = tips.findChild<QCheckBox*>("1151");
    EXPECT_TRUE(atStart->isChecked());
    atStart->click();
    if (!ok) return static_cast<int>(QDialog::Rejected);
    tips.findChild<QPushButton*>("IDOK")->click();
    return tips.result();
  });
  ok = false;
  ASSERT_TRUE(m_Frame->Trigger(cmd::kShowTip));
  EXPECT_EQ(m_App->GetTipCount(), 4) << "Escape keeps nothing";
  EXPECT_TRUE(m_App->GetTipsOn());
  ok = true;
  ASSERT_TRUE(m_Frame->Trigger(cmd::kShowTip));
  EXPECT_EQ(m_App->GetTipCount(), 7);
  EXPECT_FALSE(m_App->GetTipsOn());
}

TEST_F(TipsAndSplash, EveryTipFitsItsTextBox) {
  m_App->SetTipCount(0);
  CTipDlg tips(*m_App, m_Frame.get());
  auto* text = tips.findChild<QLabel*>("1150");
  for (int i = 0; i < kNumTips; ++i) {
    EXPECT_LE(text->heightForWidth(text->width()), text->height()) << "tip " << tips.GetCurrentTip();
    tips.findChild<QPushButton*>("1152")->click();
  }
}

TEST_F(TipsAndSplash, EveryTipHasItsPicture) {
  for (const TipRow& tip : g_Tips) {
    const QPixmap picture = DrawTipPicture(tip.pictureId);
    ASSERT_FALSE(picture.isNull()) << tip.pictureId;
    const QImage image = picture.toImage();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 2)
      for (int x = 0; x < image.width() && !drawn; x += 2) drawn = image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_TRUE(drawn) << tip.pictureId;
  }
  EXPECT_TRUE(DrawTipPicture(1).isNull());
}

TEST_F(TipsAndSplash, SplashSwallowsKeysClosesOnItsTwentiethTickAndOffersTheTip) {
  CSplashWnd::ShowSplash(m_Frame.get(), "9.00", [] {});
  EXPECT_EQ(CSplashWnd::Current(), nullptr) << "off until the start-up switches it on";

  EnableSplashScreen(true);
  int closed = 0;
  m_App->SetTipsOn(true);
  CSplashWnd::ShowSplash(m_Frame.get(), "9.00", [&] {
    ++closed;
    m_Frame->ShowStartupTip();
  });
  EnableSplashScreen(false);
  CSplashWnd* splash = CSplashWnd::Current();
  ASSERT_NE(splash, nullptr);
  // The test drives the ticks itself.
  splash->Timer()->stop();
  EXPECT_EQ(splash->size(), QSize(kSplashWidth, kSplashHeight));
  EXPECT_EQ(splash->Timer()->interval(), 125);
  const QImage first = splash->grab().toImage();

  QKeyEvent press(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
  EXPECT_TRUE(CSplashWnd::FilterAppMessage(&press));
  QEvent paint(QEvent::Paint);
  EXPECT_FALSE(CSplashWnd::FilterAppMessage(&paint));
  Key(Qt::Key_N);
  Settle();
  EXPECT_EQ(Doc(), nullptr) << "New Sequence's key is dropped";

  splash->OnTimer();
  EXPECT_NE(splash->grab().toImage(), first) << "the next phrase";
  for (int i = 2; i <= 19; ++i) splash->OnTimer();
  EXPECT_EQ(splash->grab().toImage(), first) << "the first phrase once more";
  EXPECT_EQ(CSplashWnd::Current(), splash);
  EXPECT_EQ(closed, 0);
  splash->OnTimer();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"TipDlg178"});
  EXPECT_FALSE(CSplashWnd::FilterAppMessage(&press));
  Settle();
  Key(Qt::Key_N);
  ASSERT_NE(Doc(), nullptr) << "keys work again";
  WaitForHandOver();
}

// A later start hands over a file that is not a preset while the splash
// window is the active window. The box that says so must not belong to the
// splash: the splash closes by itself while the box waits, the start-up tip
// opens and is closed, and the closed splash is then deleted.
TEST_F(TipsAndSplash, ABoxOfALaterStartOutlivesTheSplashAndTheTipClosedWhileItWaits) {
  const std::filesystem::path broken = m_Dir / "broken.tpr";
  WriteFileBytes(broken, "not a preset at all\n");
  CUiMessageSink sink;
  sink.SetOwner(m_Frame.get());
  MessageSink* recording = SetMessageSink(&sink);
  CSingleInstance first(QString::fromStdString(m_Dir.Path().string()));
  ASSERT_TRUE(first.Start(std::string()));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, m_Frame.get(), &CMainFrame::OnSecondStart);
  first.Serve();

  EnableSplashScreen(true);
  m_App->SetTipsOn(true);
  CSplashWnd::ShowSplash(m_Frame.get(), "9.00", [this] { m_Frame->ShowStartupTip(); });
  EnableSplashScreen(false);
  CSplashWnd* splash = CSplashWnd::Current();
  ASSERT_NE(splash, nullptr);
  splash->Timer()->stop();
  splash->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(splash));

  std::vector<std::string> shown;
  QPointer<QWidget> owner;
  QString text;
  bool boxOutlivedTheSplash = false;
  SetModalHook([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    shown.push_back(box != nullptr ? "box" : dialog.objectName().toStdString());
    if (box == nullptr) return static_cast<int>(QDialog::Rejected);  // the tip, closed
    owner = box->parentWidget();
    text = box->text();
    // While the box waits: the splash's last ticks close it and open the
    // tip, then the box's loop deletes the closed windows.
    while (CSplashWnd* current = CSplashWnd::Current()) current->OnTimer();
    const QPointer<QMessageBox> watched = box;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxOutlivedTheSplash = !watched.isNull();
    return static_cast<int>(QMessageBox::Ok);
  });

  // The later start waits for the first's answer, as another process would.
  std::atomic<bool> runsItsOwn{true};
  std::thread later([&runsItsOwn, folder = QString::fromStdString(m_Dir.Path().string()),
                     line = broken.string()] {
    CSingleInstance instance(folder);
    runsItsOwn = instance.Start(line);
  });
  // Bounded only so that a broken hand-over fails instead of hanging.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 2; }, 60000));
  later.join();
  EXPECT_FALSE(runsItsOwn) << "the first took the command line";
  SetMessageSink(recording);

  EXPECT_EQ(shown, (std::vector<std::string>{"box", "TipDlg178"}));
  EXPECT_TRUE(text.contains("broken.tpr")) << text.toStdString();
  EXPECT_EQ(owner.data(), m_Frame.get()) << "the main window owns the box";
  EXPECT_TRUE(boxOutlivedTheSplash);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

// The start-up tip does not open over a box that already waits for the user:
// it opens once the box has been answered.
TEST_F(TipsAndSplash, TheStartupTipWaitsForABoxAlreadyOpen) {
  m_App->SetTipsOn(true);
  QDialog waiting(m_Frame.get());
  waiting.setModal(true);
  waiting.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &waiting);
  m_Frame->ShowStartupTip();
  Settle();
  EXPECT_TRUE(m_DialogsRun.empty());
  waiting.accept();
  // Bounded only so that a tip that never comes fails instead of hanging.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !m_DialogsRun.empty(); }, 60000));
  EXPECT_EQ(m_DialogsRun, std::vector<std::string>{"TipDlg178"});
}

// A box whose owner goes while it waits goes with it, unanswered, and is
// answered as closed; the caller's stack is left intact.
TEST_F(TipsAndSplash, ABoxWhoseOwnerIsDeletedWhileItWaitsIsAnsweredAsClosed) {
  for (const MsgButtons buttons : {MsgButtons::Ok, MsgButtons::YesNo}) {
    auto* owner = new QDialog(m_Frame.get());
    SetModalHook([&](QDialog& dialog) {
      EXPECT_EQ(dialog.parentWidget(), owner);
      delete owner;
      return static_cast<int>(QMessageBox::Yes);
    });
    MessageRequest request;
    request.text = "the owner goes";
    request.buttons = buttons;
    EXPECT_EQ(CUiMessageSink::ShowMessageBox(request, owner), buttons == MsgButtons::Ok ? IDOK : IDCANCEL);
  }
}

}  // namespace

namespace {

// F1 in the tip dialog opens the help: at its contents, since the help has
// no page of the tips' own.
TEST_F(TipsAndSplash, F1InTheTipDialogOpensTheHelp) {
  std::vector<std::string> opened;
  const LocalPageOpener previous = SetLocalPageOpener([&](const std::string& file) {
    opened.push_back(file);
    return true;
  });
  SetModalHook([](QDialog& d) {
    // The key as the dialog gets it from a button that does not take it.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    static_cast<QObject&>(d).event(&f1);
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kShowTip));
  EXPECT_EQ(opened, std::vector<std::string>{m_App->HelpPagePath(nullptr)});
  SetLocalPageOpener(previous);
}

}  // namespace
