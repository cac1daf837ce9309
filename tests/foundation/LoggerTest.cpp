/*
 * Drives CLogger and compares what reaches the log file with what reaches the recorded message
 * boxes. A level 0 entry is logged as an error and shown at once, level 1 is logged as an error
 * and kept until ShowDeferredError, and the higher levels used here write a plain line without a
 * box. SetToFile has to come first for lines to land in a file, and CLogBoxHold holds back boxes
 * for as long as it lives. Time stamps are compared by shape, with each digit turned into 9.
 */
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

// Replaces every digit by '9', so that dates and times compare as a shape.
std::string Digits9(std::string s) {
  // The length stays the same, but digits of the message change too: "info 3" becomes "info 9", so
  // expected text with digits needs the same treatment.
  for (char& c : s)
    if (c >= '0' && c <= '9') c = '9';
  return s;
}

// Already in folded form, so it matches nothing but text that has been through Digits9.
const std::string kStamp = "[99/99/99 99:99:99]:";

// The log file after the header line that SetToFile writes.
std::string Body(const std::filesystem::path& path) {
  std::string all = ReadFileBytes(path);
  // Without a line end there is no complete header, and the body counts as empty.
  size_t nl = all.find('\n');
  return nl == std::string::npos ? std::string() : all.substr(nl + 1);
}

}  // namespace

TEST(Logger, WithoutAFile) {
  CLogger log;
  log.Log(2, "information %d", 1);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_FALSE(log.IsErrorPending());
  log.Log(0, "shown %.1f", 2.5);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"shown 2.5"}));
  EXPECT_EQ(Messages().Requests()[0].caption, "Zembrax");
  EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP) << "an error box";
}

// A hold keeps its own thread's level-0 boxes back (they are still logged as
// errors), nested or not, and nobody else's; inactive, it holds nothing.
TEST(Logger, ABoxHoldKeepsOnlyItsOwnThreadsBoxes) {
  TempDir dir;
  CLogger log;
  const std::string path = (dir / "log.txt").string();
  log.SetToFile(path.c_str(), true);
  {
    const CLogBoxHold hold;
    {
      const CLogBoxHold inner;
      log.Log(0, "held %d", 1);
    }
    // The inner hold has ended, but the outer one still counts: the end of a nested hold must not
    // release the boxes.
    log.Log(0, "held %d", 2);
    // Joining at once fixes the order of the boxes, so this one is recorded before "shown".
    std::thread([&] { log.Log(0, "another thread's"); }).join();
    // An inactive hold inside an active one must not lift it: "held 3" reaches the file but no
    // box.
    const CLogBoxHold inactive(false);
    log.Log(0, "held %d", 3);
  }
  {
    const CLogBoxHold inactive(false);
    log.Log(0, "shown");
  }
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"another thread's", "shown"}));
  const std::string text = ReadFileBytes(path);
  for (const char* line : {"held 1", "held 2", "held 3"}) EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(Digits9(text).find("ERROR:\n" + kStamp + "held 9"), std::string::npos) << "logged as an error";
}

TEST(Logger, DeferredErrorIsShownOnce) {
  CLogger log;
  // The '%' arrives through an argument. Were the kept text used as a format again when shown,
  // "50%" would be damaged.
  log.Log(1, "kept %s", "back 50%");
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_TRUE(log.IsErrorPending());
  log.ShowDeferredError();
  // The first call used up the pending error, so this one adds no second box.
  log.ShowDeferredError();
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"There was an error:\nkept back 50%"}));
  EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP);
  EXPECT_FALSE(log.IsErrorPending());
}

// An error's box keeps the names its text holds (MessageRequest::names),
// shown at once or later; a later error kept back brings only its own.
TEST(Logger, AnErrorsBoxKeepsTheNamesOfItsText) {
  CLogger log;
  // With a tab and a line break inside the name, the text alone does not show where the name ends,
  // which is why names travel beside it.
  const std::string name = "/t/a\tb\nc.png";
  log.LogText(0, "Cannot read\n" + name, {name});
  log.LogText(1, "Kept back\n" + name, {name});
  log.ShowDeferredError();
  // The names of the error before must be gone by now, or the third box would carry a name its
  // text does not hold.
  log.LogText(1, "Kept back without a name");
  log.ShowDeferredError();
  const std::vector<MessageRequest> boxes = Messages().Requests();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Cannot read\n" + name);
  EXPECT_EQ(boxes[0].names, std::vector<std::string>{name});
  EXPECT_EQ(boxes[1].text, "There was an error:\nKept back\n" + name);
  EXPECT_EQ(boxes[1].names, std::vector<std::string>{name});
  EXPECT_EQ(boxes[2].names, std::vector<std::string>{});
}

TEST(Logger, FileLines) {
  TempDir dir;
  auto path = dir / "TeskLog(anna).Txt";
  WriteFileBytes(path, "old contents\n");
  CLogger log;
  log.SetToFile(path.c_str(), true);
  // The header is compared with the whole file, so this also proves that "old contents" was
  // replaced.
  std::string header = ReadFileBytes(path);
  // Both sides are folded because the temporary path may hold digits as well; the date written
  // here matters just for its shape.
  EXPECT_EQ(Digits9(header), Digits9("CLogger::SetToFile (" + path.string() + ") on Date: 01-02-2026 10:11.\n"));

  // The file gets one line end whether or not the text brings its own, while the box shows the
  // text as passed.
  log.Log(0, "ends with a newline\n");
  log.Log(0, "%s", "no newline, 100% kept");
  log.Log(1, "deferred");
  log.Log(2, "info %d", 3);
  // An empty text still leaves a stamped line.
  log.Log(7, "%s", "");
  std::string expected = "\nERROR:\n" + kStamp + "ends with a newline\n" + "\nERROR:\n" + kStamp +
                         "no newline, 100% kept\n" + "\nERROR:\n" + kStamp + "deferred\n" + kStamp + "info 3\n" + kStamp +
                         "\n";
  EXPECT_EQ(Digits9(Body(path)), Digits9(expected));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"ends with a newline\n", "no newline, 100% kept"}));
}

TEST(Logger, SetToFileRefusals) {
  TempDir dir;
  CLogger log;
  log.SetToFile(nullptr, false);
  // The refused null left the logger without a file, so this call succeeds; the next one is
  // refused and the first file stays in use.
  log.SetToFile((dir / "first.txt").c_str(), false);
  log.SetToFile((dir / "second.txt").c_str(), false);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"CLogger::SetToFile, no file specified",
                                      "CLogger::SetToFile, but <" + (dir / "first.txt").string() + "> is being used"}));
  log.Log(2, "goes to the first");
  EXPECT_NE(ReadFileBytes(dir / "first.txt").find("goes to the first"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "second.txt"));
}

TEST(Logger, UnopenableFileIsReportedOnceThenGivenUp) {
  TempDir dir;
  std::string name = (dir / "missing-folder" / "log.txt").string();
  CLogger log;
  log.SetToFile(name.c_str(), false);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Non riesco ad aprire il file\n<" + name + ">"}));
  Messages().Clear();
  // The first entry tries the file again and reports the failure ahead of its own box; the second
  // entry brings its own box alone.
  log.Log(0, "first");
  log.Log(0, "second");
  std::string failure = "Could not open log file:" + name + "\nFile error : " + std::strerror(ENOENT) + "\n";
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{failure, "first", "second"}));
}

TEST(Logger, LastErrorAddsTheSystemText) {
  CLogger log;
  // Set right before the call because LogLastError takes the error number from errno, and a call
  // in between could change it.
  errno = ENOENT;
  log.LogLastError(0, "OpenThing", "cannot open <%s> at %.1f", "a%b", 0.5);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{std::string("OpenThing cannot open <a%b> at 0.5 \n    Errnum=2, Error=") +
                                      std::strerror(ENOENT) + "\n"}));
}

TEST(Logger, TwoThreadsNeverMixTheirLines) {
  TempDir dir;
  CLogger log;
  log.SetToFile((dir / "log.txt").c_str(), true);
  // Eight equal letters make a mix visible: a line holding both tags, or a short run of one, fails
  // the shape check.
  auto writer = [&log](char tag) {
    for (int i = 0; i < 200; ++i) log.Log(2, "%c%c%c%c%c%c%c%c %d", tag, tag, tag, tag, tag, tag, tag, tag, i);
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  a.join();
  b.join();
  std::istringstream body(Body(dir / "log.txt"));
  std::string line;
  int lines = 0;
  while (std::getline(body, line)) {
    ++lines;
    std::string shape = Digits9(line);
    EXPECT_TRUE(shape.rfind(kStamp + "aaaaaaaa 9", 0) == 0 || shape.rfind(kStamp + "bbbbbbbb 9", 0) == 0) << line;
    // The offset skips the stamp, eight letters and a blank. From there on nothing but digits may
    // follow, so a second message joined to the line is caught.
    EXPECT_EQ(shape.find_first_not_of('9', kStamp.size() + 9), std::string::npos) << line;
  }
  // Two writers of 200 entries each: a lost or merged line changes the count.
  EXPECT_EQ(lines, 400);
}
