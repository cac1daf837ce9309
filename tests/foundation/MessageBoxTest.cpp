/*
 * Checks the message-box helpers by looking at the requests they hand on: text, caption, icon,
 * buttons and names. Messages() records them and gives the scripted answers, so no user is needed,
 * and a test with several cases clears the record between them. StderrMessageSink is tried on its
 * own by calling Show directly. The web-page opener is state shared beyond one test, so the test
 * that sets it also takes it out again.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/MessageBox.h"

TEST(MessageBoxes, BadIconShowsTwoBoxes) {
  // 5 is no accepted icon: a box about the icon comes first, then the requested text still
  // appears, with the exclamation icon in its place.
  EXPECT_EQ(WalertBox(5, "Requested %s", "text"), IDOK);
  auto r = Messages().Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "Bad icon in WalertBox:5");
  EXPECT_EQ(r[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(r[1].text, "Requested text");
  EXPECT_EQ(r[1].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(r[1].caption, "Zembrax");
  EXPECT_TRUE(r[1].taskModal);

  Messages().Clear();
  // 49 is just one above the accepted 48, so the icon must match as a whole value.
  DxfWalertBox(49, "Index %d", 3);
  r = Messages().Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text, "Bad icon in DxfWalertBox:49");
  EXPECT_EQ(r[1].text, "Index 3");
  EXPECT_EQ(r[1].caption, "DxfMsg");

  Messages().Clear();
  // One box per accepted icon; a complaint about one of them would raise the count above five.
  for (unsigned icon : {0u, 16u, 32u, 48u, 64u}) WalertBox(icon, "ok");
  EXPECT_EQ(Messages().Requests().size(), 5u);
}

// Every box formats with full printf conversions, so a floating-point value
// never shifts the arguments after it; a '%' inside an argument stays as it is.
TEST(MessageBoxes, FormattingAndPercentSigns) {
  MsgBox("%.2f and %d", 1.5, 7);
  WalertBox(MB_ICONSTOP, "%f then %d", 2.25, 8);
  YesNoCancelBox("%g, %s", 0.5, "file 100%.png");
  PrintfMsgBox("%s", "50% %d");
  // Takes the text as it is, without formatting, so "%s" and "%n" must come out as written.
  MsgBoxText("raw 100% %s %n");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"1.50 and 7", "2.250000 then 8", "0.5, file 100%.png",
                                                          "50% %d", "raw 100% %s %n"}));
  EXPECT_EQ(Messages().Requests()[3].caption, "KMB");
}

TEST(MessageBoxes, ButtonsAndScriptedAnswers) {
  // Answers are used up in order. The third question finds none left and gets IDYES.
  Messages().ScriptAnswers({IDNO, IDCANCEL});
  EXPECT_EQ(YesNoBox("Continue?"), IDNO);
  EXPECT_EQ(YesNoCancelBox("Save?"), IDCANCEL);
  EXPECT_EQ(YesNoBox("Again?"), IDYES);
  auto r = Messages().Requests();
  EXPECT_EQ(r[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(r[1].buttons, MsgButtons::YesNoCancel);

  StderrMessageSink console;
  MessageRequest question;
  question.buttons = MsgButtons::YesNoCancel;
  EXPECT_EQ(console.Show(question), IDYES);
  // A request with its default buttons asks nothing, so the console answers IDOK, where the
  // question above got IDYES.
  MessageRequest notice;
  EXPECT_EQ(console.Show(notice), IDOK);
}

// A box said on stderr in place of being shown is one terminal-safe line,
// the names it holds whole; it is answered as a box with no user would be.
TEST(MessageBoxes, TheStderrSinkSaysABoxOnOneSafeLine) {
  const std::string name = "/t/a\tb\nc\xE2\x80\x8E\x1B.png";
  MessageRequest request;
  request.caption = "Zembrax";
  request.text = "Cannot write " + name + ":\nthe disk is full";
  request.names = {name};
  request.buttons = MsgButtons::YesNo;
  StderrMessageSink console;
  ::testing::internal::CaptureStderr();
  const int answer = console.Show(request);
  // The line break that belongs to the text turns into a blank, while the one inside the name
  // becomes \x0A and the name is quoted. Without the names list the two could not be told apart.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Zembrax: Cannot write '/t/a\\x09b\\x0Ac\\xE2\\x80\\x8E\\x1B.png': the disk is full\n");
  EXPECT_EQ(answer, IDYES);

  // A box that names files keeps them with its request.
  EXPECT_EQ(NamingBox(MB_ICONSTOP, request.text, {name}), IDOK);
  // Just the NamingBox call is recorded: the console sink above was called directly and bypassed
  // the recorder.
  ASSERT_EQ(Messages().Requests().size(), 1u);
  EXPECT_EQ(Messages().Requests()[0].names, std::vector<std::string>{name});
  EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP);
  EXPECT_EQ(Messages().Requests()[0].caption, "Zembrax");
}

TEST(MessageBoxes, SystemErrorBoxAddsTheErrorText) {
  std::FILE* f = std::fopen("/nonexistent-folder/for/this/test.txt", "r");
  ASSERT_EQ(f, nullptr);
  // Saved at once, because building the expected string may change errno; it is put back right
  // before SysErrorBox, which reads it.
  int err = errno;
  std::string expected = std::string("Could not open 1.5 \n ") + std::strerror(err);
  errno = err;
  SysErrorBox("Opening", "Could not open %.1f", 1.5);
  auto r = Messages().Requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text, expected);
  EXPECT_EQ(r[0].caption, "Opening");
  EXPECT_EQ(r[0].icon, MB_ICONINFORMATION);
  EXPECT_FALSE(r[0].taskModal);
}

// The error number is the one given, read before the text was built; the
// names are kept and a '%' in the text is no format.
TEST(MessageBoxes, SystemErrorNamingBoxAddsTheGivenErrorAndKeepsTheNames) {
  // A decoy: had the box read errno instead of its argument, the text would be the one for EACCES.
  errno = EACCES;
  SysErrorNamingBox(ENOENT, "Could not remove <a%d>", {"a%d"});
  auto r = Messages().Requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text, std::string("Could not remove <a%d> \n ") + std::strerror(ENOENT));
  EXPECT_EQ(r[0].caption, "Zembrax");
  EXPECT_EQ(r[0].names, std::vector<std::string>{"a%d"});
  EXPECT_EQ(r[0].icon, MB_ICONINFORMATION);
  EXPECT_FALSE(r[0].taskModal);
}

TEST(MessageBoxes, WebPages) {
  EXPECT_EQ(OpenWebPage(nullptr, "https://example.invalid/"), 0);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  // A result of 0 from rfind with position 0 means the text starts this way; what follows the
  // first line is left open.
  EXPECT_EQ(Messages().Texts()[0].rfind("Could not show the web page:\n", 0), 0u);

  Messages().Clear();
  // The opener's result decides the message: 2 is reported as a page not found, and is also
  // returned to the caller.
  SetWebPageOpener([](const std::string&) { return 2; });
  EXPECT_EQ(OpenWebPage(nullptr, "https://example.invalid/100%"), 2);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0].rfind("Could not find the web page:\nhttps://example.invalid/100%\n", 0), 0u);

  Messages().Clear();
  // Returns 42 just for an address that is not empty, so the check also proves that the address
  // reached the opener. At 42 no box appears.
  SetWebPageOpener([](const std::string& a) { return a.empty() ? 0 : 42; });
  EXPECT_EQ(OpenWebPage(nullptr, "https://example.invalid/"), 42);
  EXPECT_TRUE(Messages().Texts().empty());
  // Takes the opener out again; left in place, it would answer for tests that run later in the
  // same process.
  SetWebPageOpener(nullptr);
}
