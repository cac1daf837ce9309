// The Textual form dialog: three text edits beside its pairs. Its table is
// covered by the tests over every dialog; here its own rules.
#include <gtest/gtest.h>

#include "generators/layouts/TextualLay.h"
#include "ui/FormDialogTestSupport.h"

namespace {

void TypeText(SettingsDialog& d, int id, const char* text) {
  QLineEdit* edit = EditOf(d, id);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, QString::fromUtf8(text));
}

// Each keystroke reaches the generator and the preview; OK needs some text in
// one of the three, and texts of blanks alone give an empty form, which OK
// refuses too.
TEST(TextualDlg, OkNeedsSomeTextAndEveryKeystrokeShows) {
  const ShippedLetters letters;
  const std::string noText = "Please type some text in at least one of the text boxes";
  const std::string empty = SettingsDialog::kEmptyFormRefusal;
  for (const auto& [one, two, three, refusal] :
       {std::tuple{"", "", "", noText}, {"", "HI", "", std::string()}, {"", "", "  ", empty}}) {
    const bool closes = refusal.empty();
    CTextualLay input;
    int seed = 31;
    Messages().Clear();
    bool refused = false;
    auto out = RunForm(input, &seed, [&, one = one, two = two, three = three](SettingsDialog& d) {
      EXPECT_EQ(d.Control(1046), nullptr);
      EXPECT_EQ(TextOf(d, 1498), "ABC");
      TypeText(d, 1498, one);
      TypeText(d, 1499, two);
      TypeText(d, 1500, three);
      EXPECT_EQ(FormOf<CTextualLay>(d).GetText2(), two);
      EXPECT_TRUE(PreviewIsCurrent(d));
      Click(d, IDOK);
      refused = d.isVisible();
      TypeText(d, 1498, "A");
      return true;
    });
    EXPECT_EQ(refused, !closes);
    EXPECT_EQ(Messages().Texts(), closes ? std::vector<std::string>{} : std::vector<std::string>{refusal});
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetText1(), "A");
    EXPECT_EQ(seed, 31);
  }
}

TEST(TextualDlg, TextsHoldTwentyCharactersAndPositionsEight) {
  const ShippedLetters letters;
  CTextualLay input;
  int seed = 0;
  auto out = RunForm(input, &seed, [](SettingsDialog& d) {
    TypeText(d, 1499, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    TypeInto(d, 1012, "-0.123456789");
    EXPECT_EQ(TextOf(d, 1012), "-0.12345");
    LeaveEdit(d, 1012);
    return true;
  });
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->GetText2(), "ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
