// The tip counter and switch the tip dialog keeps, and the splash window's
// phrases and its closing tick.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "app/core/Tips.h"

namespace {

TEST(Tips, TheDialogOpensOnTheStoredRowAndOkKeepsTheNextOne) {
  CAppSettings settings;
  const struct {
    int stored;
    int nexts;
    unsigned opened;
    // There are 36 rows, 0 to 35, and a stored count is wrapped into them: 40 opens row 4, and -1
    // opens row 35. OK stores the row after the one shown, wrapped again: from 34, two steps lead
    // by 35 to 0, and 1 is kept.
    int kept;
  } cases[] = {{40, 0, 4, 5}, {35, 0, 35, 0}, {7, 2, 7, 10}, {34, 2, 34, 1}, {-1, 0, 35, 0}};
  for (const auto& c : cases) {
    settings.SetTipCount(c.stored);
    // The state reads the settings when it is made, so the count must be stored before this line.
    CTipState tips(settings);
    EXPECT_EQ(tips.GetCurrentTip(), c.opened) << c.stored;
    for (int i = 0; i < c.nexts; ++i) tips.NextTip();
    tips.Accept(settings);
    EXPECT_EQ(settings.GetTipCount(), c.kept) << c.stored;
  }
  // The switch is kept only by OK.
  settings.SetTipsOn(true);
  CTipState tips(settings);
  EXPECT_TRUE(tips.GetShowAtStart());
  tips.SetShowAtStart(false);
  // Until OK the change lives in the dialog's state alone, and a cancelled dialog leaves the
  // settings as they were.
  EXPECT_TRUE(settings.GetTipsOn());
  tips.Accept(settings);
  EXPECT_FALSE(settings.GetTipsOn());
}

TEST(Tips, EveryRowHasATextAndAPicture) {
  std::set<std::string> texts;
  for (const TipRow& row : g_Tips) {
    ASSERT_NE(row.text, nullptr);
    EXPECT_GT(std::strlen(row.text), 10u);
    EXPECT_LE(std::strlen(row.text), 256u) << "the text box holds 256 characters";
    EXPECT_NE(row.pictureId, 0);
    texts.insert(row.text);
  }
  // The set drops equal texts, so a full count means that no two rows share one.
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(kNumTips));
  EXPECT_STREQ(g_Tips[35].text,
               "This is the last tip. If you have a better memory than I have, you can switch them off now.");
}

TEST(Splash, EachTickShowsTheNextPhraseAndTheTwentiethCloses) {
  CSplashTicks ticks;
  EXPECT_STREQ(ticks.GetPhrase(), "Loading DLLs...");
  for (int i = 1; i <= 19; ++i) {
    ASSERT_FALSE(ticks.Tick()) << i;
    EXPECT_STREQ(ticks.GetPhrase(), g_SplashPhrases[i % kNumSplashPhrases]);
  }
  EXPECT_STREQ(ticks.GetPhrase(), "Loading DLLs...") << "the first phrase once more";
  EXPECT_TRUE(ticks.Tick());
  // The closing tick is not counted: the counter stays at 19, and the period added stands for it,
  // 20 * 125 ms = 2500 ms.
  EXPECT_EQ(ticks.GetTicks() * CSplashTicks::kSplashTickMs + CSplashTicks::kSplashTickMs, 2500u);
  EXPECT_EQ(CSplashTicks::PhraseTop(301), 211);
  EXPECT_EQ(CSplashTicks::VersionTop(301), 229);
}

}  // namespace
