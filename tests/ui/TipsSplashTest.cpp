// The tip dialog on the settings, and the splash window: its ticks, the keys
// it swallows and the start-up tip when it closes.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/ui/SplashWnd.h"
#include "app/ui/TipArt.h"
#include "app/ui/TipDlg.h"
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

}  // namespace
