// The command line's frame: help, version, the type lists, and the usage
// errors that end with exit status 2 and one line on stderr.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"

namespace {

// The help text printed here is also the reference for the last part: asking for help about help,
// or about --version, must print the same text to the last byte.
TEST(CliCommandLine, HelpAndVersion) {
  CliSandbox box;
  CliResult help = box.Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("zembrax-cli render"), std::string::npos);
  EXPECT_NE(help.out.find("zembrax-cli list layouts|interps|schemes"), std::string::npos);
  EXPECT_TRUE(help.err.empty());

  CliResult version = box.Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zembrax-cli 9.0.0\n");

  // The help of help, or of --version, is the whole usage.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"help", "help"},
                                               std::vector<std::string>{"--help", "--help"},
                                               std::vector<std::string>{"-h", "--version"}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Compared with EXPECT_TRUE so that a failure shows the first 80 characters rather than two
    // whole usages.
    EXPECT_TRUE(r.out == help.out) << "not the whole usage: " << r.out.substr(0, 80);
  }
}

// Each line is an id, a tab and a name. A set of ids as large as the number of lines rules out
// duplicates, and with the lowest id 1 and the highest equal to the row count there can be no gap
// either.
TEST(CliCommandLine, ListsEveryTypeOnceInTableOrder) {
  struct Case {
    const char* what;
    std::size_t rows;
    const char* someName;
  };
  for (const Case& c : {Case{"layouts", 50, "Mandala"}, Case{"interps", 43, "Standard"},
                        Case{"schemes", 4, "Random colors"}}) {
    SCOPED_TRACE(c.what);
    CliSandbox box;
    CliResult r = box.Run({"list", c.what});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), c.rows);
    std::set<int> ids;
    bool found = false;
    for (const std::string& line : lines) {
      const std::size_t tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos) << line;
      // std::stoi throws when the text before the tab is not a number, which also fails the test.
      ids.insert(std::stoi(line.substr(0, tab)));
      if (line.find(c.someName) != std::string::npos) found = true;
    }
    EXPECT_EQ(ids.size(), c.rows);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), static_cast<int>(c.rows));
    EXPECT_TRUE(found);
  }
}

// Each case is one command line and a piece of the message it must give. Where a line names input
// files that do not exist, such as missing.tpr, the expected text is about another argument, which
// shows that arguments are checked before files are read. The size limits are tested just past the
// edge: 11585 x 11585 is 134212225 pixels and fits in 134217728, while 11586 x 11586 is 134235396
// and does not. Likewise 16384 x 8192 is exactly the limit, so 8193 is the first height refused.
TEST(CliCommandLine, UsageErrorsExitTwoWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // A number of 375 digits is beyond the range of a double, so it cannot be shown by converting
  // it. The message has to shorten the digits themselves: 9.99999e+374, with an exponent one less
  // than the digit count. Leading zeros do not count, so "000" in front gives the same text.
  const std::string huge(375, '9');
  const std::vector<Case> cases = {
      {{}, "no command"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"list"}, "list needs"},
      {{"list", "colours"}, "not 'colours'"},
      {{"list", "layouts", "extra"}, "unexpected argument 'extra'"},
      {{"list", "--bogus=1", "layouts"}, "unknown option '--bogus' for list"},
      {{"render"}, "needs an output file"},
      {{"render", "-o"}, "-o needs a value"},
      {{"render", "--bogus", "-o", "a.png"}, "unknown option '--bogus' for render"},
      {{"form", "--bogus", "-o", "a.dxf"}, "unknown option '--bogus' for form"},
      {{"render", "stray", "-o", "a.png"}, "unexpected argument 'stray'"},
      {{"render", "-o", "a.png", "-o", "b.png"}, "-o given twice"},
      {{"render", "--aa", "3", "-o", "a.png"}, "--aa needs 1, 2 or 4"},
      {{"render", "--seed", "12abc", "-o", "a.png"}, "--seed needs a whole number"},
      {{"render", "--seed", "99999999999", "-o", "a.png"}, "--seed needs a whole number"},
      {{"render", "--size", "0", "-o", "a.png"}, "--size needs a number of pixels"},
      {{"render", "--size", "-5", "-o", "a.png"}, "--size needs a number of pixels"},
      {{"render", "--size", "100001", "-o", "a.png"}, "--size needs a number of pixels"},
      {{"render", "--size", "50", "--width", "50", "--height", "40", "-o", "a.png"}, "exclude each other"},
      {{"render", "--width", "50", "-o", "a.png"}, "go together"},
      // The bounds of a picture's size, before anything is read: a square of
      // 11585 pixels is the most --size gives at every aspect.
      {{"render", "--size", "11586", "--preset", "missing.tpr", "-o", "a.png"},
       "--size needs a number of pixels from 1 to 11585, not '11586' (a picture holds at most 134217728 pixels"},
      {{"render", "--width", "16384", "--height", "8193", "--preset", "missing.tpr", "-o", "a.png"},
       "--width 16384 and --height 8193 make 134234112 pixels, and a picture holds at most 134217728"},
      {{"render", "--width", "100000", "--height", "100000", "-o", "a.png"}, "make 10000000000 pixels"},
      {{"render", "--tiling", "diagonal", "-o", "a.png"}, "--tiling needs off, normal"},
      {{"render", "--repeats", "8x1", "-o", "a.png"}, "--repeats needs XxY"},
      {{"render", "--repeats", "2", "-o", "a.png"}, "--repeats needs XxY"},
      {{"render", "--repeats", "2x2", "--tiling", "off", "-o", "a.png"}, "need tiling"},
      {{"render", "--preset", "a.tpr", "--seed", "4", "-o", "a.png"}, "do not go with it"},
      {{"render", "--quiet=yes", "-o", "a.png"}, "--quiet takes no value"},
      {{"render", "--help=yes", "-o", "a.png"}, "--help takes no value"},
      // "--help VERB" names a verb the command line has, and one only.
      {{"--help", "frobnicate"}, "unknown command 'frobnicate' (see zembrax-cli --help)"},
      {{"-h", "-o"}, "unknown command '-o'"},
      {{"--help", "render", "form"}, ": --help takes one verb at most"},
      {{"help", "render", "extra"}, ": help takes one verb at most"},
      {{"-h", "help", "extra"}, ": -h takes one verb at most"},
      // A preset is text: a name of another type's file is refused.
      {{"render", "--save-preset", "b.png", "-o", "a.png"},
       "--save-preset writes a text image preset (FILE.TPR), not a '.png' file: 'b.png'"},
      {{"render", "--save-preset=sub.d/b.EPS", "-o", "a.png"}, "not a '.EPS' file"},
      {{"render", "--save-preset", "b.lpr", "-o", "a.png"}, "not a '.lpr' file"},
      {{"render", "--save-preset", "b.jpeg", "-o", "a.png"}, "not a '.jpeg' file"},
      {{"wizard"}, "wizard needs an output folder"},
      {{"wizard", "--count", "31", "-o", "d"}, "--count needs a whole number from 1 to 30"},
      {{"wizard", "--count", huge, "-o", "d"}, "--count needs a whole number from 1 to 30, not '9.99999e+374'"},
      {{"render", "--size", "-" + huge, "-o", "a.png"}, "not '-9.99999e+374'"},
      {{"render", "--seed", "000" + huge, "-o", "a.png"}, "not '9.99999e+374'"},
      {{"render", "--tiling", std::string(300, 'x'), "-o", "a.png"}, "not '" + std::string(24, 'x') + "...'"},
      {{"wizard", "--mode", "1", "-o", "d"}, "unknown option '--mode' for wizard"},
      {{"batch", "--preset", "a.tpr", "--count", "2", "-o", "d"}, "batch needs a mode"},
      {{"batch", "--preset", "a.tpr", "--mode", "1", "--count", "30", "-o", "d"},
       "--count needs a whole number from 1 to 29"},
      {{"batch", "--preset", "a.tpr", "--mode", "8", "--count", "2", "-o", "d"},
       "--mode needs a whole number from 0 to 7"},
      {{"breed", "a.tpr", "--form", "0", "-o", "a.png"}, "breed needs two image presets"},
      {{"breed", "a.tpr", "b.tpr", "--form", "0", "--scheme", "1", "--interp", "0", "-o", "a.png"},
       "breed needs --form, --scheme, --interp and --aspect"},
      {{"breed", "a.tpr", "b.tpr", "--form", "2", "--scheme", "1", "--interp", "0", "--aspect", "0", "-o", "a.png"},
       "--form needs a whole number from 0 to 1"},
      {{"breed", "a.tpr", "b.tpr", "--form", "1", "--scheme", "1", "--interp", "1", "--aspect", "0", "-o", "a.png"},
       "breed needs parts from both parents: --form, --scheme and --interp all take the second (1)"},
      {{"tickle", "-o", "a.png"}, "tickle needs an image preset"},
      {{"tickle", "a.tpr", "b.tpr", "-o", "a.png"}, "unexpected argument 'b.tpr'"},
      // A type named that the program does not have, before anything is read.
      {{"render", "--layout", "nosuch", "-o", "a.png"}, "unknown layout 'nosuch' (see zembrax-cli list layouts)"},
      {{"render", "--interp", "0", "-o", "a.png"}, "unknown interpretation '0'"},
      {{"render", "--scheme", "nosuch", "-o", "a.png"}, "unknown colour scheme 'nosuch'"},
      {{"form", "--layout", "nosuch", "-o", "a.dxf"}, "unknown layout 'nosuch'"},
      {{"tickle", "a.tpr", "-o", "a.xyz"}, "unknown output type '.xyz'"},
      {{"breed", "a.tpr", "b.tpr", "--form", "0", "--scheme", "1", "--interp", "1", "--aspect", "0", "-o", "a.pdf"},
       "unknown output type '.pdf'"},
  };
  // One sandbox serves all the cases, since none of them may write a file. The check after the
  // loop therefore covers every case that names a.png.
  CliSandbox box;
  for (const Case& c : cases) {
    std::string shown;
    // The whole command line goes into the trace, because many cases share the same verb and would
    // otherwise look alike in a failure.
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    CliResult r = box.Run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    const std::vector<std::string> lines = SplitLines(r.err);
    // This has to be an ASSERT: the checks below read lines[0], which does not exist when stderr
    // is empty.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 can match only at the start of the line, so a result of 0 means that
    // the line begins with the program's name.
    EXPECT_EQ(lines[0].rfind("zembrax-cli: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.fragment), std::string::npos) << lines[0];
    // A long value is never repeated whole in the message.
    for (const std::string& arg : c.args) {
      // The limit is the one in the message for 300 letters x, which shows 24 of them and then
      // "...". A shorter value may appear whole, and many cases expect it to.
      if (arg.size() > 24) {
        EXPECT_EQ(lines[0].find(arg), std::string::npos) << lines[0];
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(box / "a.png"));
  EXPECT_FALSE(std::filesystem::exists("b.png"));
}

// The usage states the rules the runs apply: the real bounds of a picture's
// size, the anti-aliasing level halved past the supersampling limit, what
// PostScript holds, and the seed of each of the wizard's pictures (numbered
// from 1 as their files are).
TEST(CliCommandLine, TheUsageStatesTheRulesTheRunsApply) {
  CliSandbox box;
  // Puts a verb's usage on one line: each run of spaces and line ends becomes a single space, and
  // any at the start are dropped. "a\n   b" becomes "a b", so a rule is found wherever the usage
  // wraps it, and changing only the line breaks or the indentation does not break the test.
  const auto flowing = [&box](const std::string& verb) {
    const CliResult r = box.Run({verb, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    std::string text;
    for (const char c : r.out) {
      if (c != ' ' && c != '\n') {
        text += c;
      } else if (!text.empty() && text.back() != ' ') {
        text += ' ';
      }
    }
    return text;
  };
  const std::string render = flowing("render");
  for (const char* rule :
       {"--size PX the longer side of the whole picture, 1 to 11585 pixels: a picture holds at most 134217728 "
        "pixels (11585 a side); a narrower one may be longer, by --width and --height.",
        "--width, --height the whole picture's size, each 1 to 100000 pixels and together at most 134217728;",
        "while a side times the level is above 10000 pixels, the level is halved (down to 1), and a note says so.",
        ".ps .eps for PostScript, which holds one tile."}) {
    // The rules are searched for word for word, so a change to a limit or its wording in the usage
    // has to be made here too.
    EXPECT_NE(render.find(rule), std::string::npos) << rule << "\n" << render;
  }
  const std::string wizard = flowing("wizard");
  EXPECT_NE(wizard.find("picture 1 has the seed N, picture 2 N+1 and so on;"), std::string::npos) << wizard;
  // The pictures are numbered from 1, so a formula N+i would give picture 1 the seed N+1. The
  // usage must not bring it back beside the sentence checked above.
  EXPECT_EQ(wizard.find("N+i"), std::string::npos) << wizard;
}

// "VERB --help" or "-h", anywhere among the verb's options (not as an
// option's value), and "--help VERB", print that verb's usage alone on
// stdout, as the whole usage says it.
TEST(CliCommandLine, EachVerbPrintsItsOwnUsage) {
  CliSandbox box;
  const CliResult whole = box.Run({"--help"});
  ASSERT_EQ(whole.exitCode, 0);
  const std::vector<std::string> verbs = {"render", "form", "wizard", "batch", "breed", "tickle", "list"};
  // Five ways of asking are tried for each verb. In the long one -h is the value of --seed and so
  // does not ask for help, while the later --help does, and it wins over the unknown option
  // --bogus before it.
  for (const std::string& verb : verbs) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{verb, "--help"}, std::vector<std::string>{verb, "-h"},
          std::vector<std::string>{verb, "--seed", "-h", "--bogus", "--help", "-o", "x.png"},
          std::vector<std::string>{"--help", verb}, std::vector<std::string>{"help", verb}}) {
      std::string shown;
      for (const std::string& a : args) shown += a + " ";
      SCOPED_TRACE(shown);
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.err, "");
      // An ASSERT, since the cuts below count on the text beginning with "Usage:" and a line end.
      ASSERT_EQ(r.out.rfind("Usage:\n  zembrax-cli " + verb + " ", 0), 0u) << r.out;
      for (const std::string& other : verbs) {
        if (other != verb) {
          // Only this verb's command lines may appear, so the name of the program followed by
          // another verb means that part of the whole usage has slipped in.
          EXPECT_EQ(r.out.find("zembrax-cli " + other), std::string::npos) << r.out;
        }
      }
      // Its synopsis and its first paragraph are the whole usage's.
      const std::size_t blank = r.out.find("\n\n");
      ASSERT_NE(blank, std::string::npos);
      // "Usage:" and its line end are 7 characters, so the cut starts at the synopsis. A length of
      // blank - 6 is one more than the distance from there to the blank line, which keeps the line
      // end of the last synopsis line in the comparison.
      EXPECT_NE(whole.out.find(r.out.substr(7, blank - 6)), std::string::npos) << r.out;
      // Only the first line of the paragraph is compared, from just after the blank line up to the
      // next line end.
      const std::size_t paragraph = r.out.find('\n', blank + 2);
      EXPECT_NE(whole.out.find(r.out.substr(blank + 2, paragraph - blank - 2)), std::string::npos) << r.out;
    }
  }
  EXPECT_NE(whole.out.find("zembrax-cli VERB --help"), std::string::npos);
  // A value that reads "--help" is the option's.
  const CliResult value = box.Run({"render", "--layout", "--help", "-o", "x.png"});
  EXPECT_EQ(value.exitCode, 2);
  EXPECT_NE(value.err.find("unknown layout '--help'"), std::string::npos) << value.err;
}

// What a run prints on stdout is its result: printed to a full device, a
// closed stream or a pipe no one reads (SIGPIPE ignored), the run fails and
// says so on stderr, with the system's reason, however long the output is. A
// seed drawn that cannot be printed is lost: nothing is drawn, and the error
// line keeps it.
TEST(CliCommandLine, OutputThatCannotBeWrittenIsAFailure) {
  // Each kind of stdout is paired with the system error a write to it gives, and the expected
  // reason is built from that error. So the test also fails when a run reports some general
  // failure in place of the real one.
  const struct {
    CliSandbox::Stdout out;
    const char* shown;
    int error;
  } stdouts[] = {{CliSandbox::Stdout::Full, "full", ENOSPC},
                 {CliSandbox::Stdout::Closed, "closed", EBADF},
                 {CliSandbox::Stdout::BrokenPipe, "broken pipe", EPIPE}};
  for (const auto& s : stdouts) {
    SCOPED_TRACE(s.shown);
    CliSandbox box;
    box.StartWithStdout(s.out);
    // By default a write to a pipe without a reader ends the process by signal, before it could
    // report anything. With SIGPIPE ignored, which a started program inherits, the write returns
    // EPIPE instead.
    box.StartWithSignalIgnored(SIGPIPE);
    // These print only their result, from one short line to a list of 50. Short output may stay in
    // a buffer until the program ends, so an error seen only at the last flush has to change the
    // exit status too.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"}, std::vector<std::string>{"help"},
          std::vector<std::string>{"render", "--help"}, std::vector<std::string>{"--version"},
          std::vector<std::string>{"list", "layouts"}}) {
      SCOPED_TRACE(args[0]);
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, "zembrax-cli: cannot write to standard output: " + ReasonAsARunGivesIt(s.error) + "\n");
    }
    const std::string picture = (box / "drawn.bmp").string();
    const struct {
      std::vector<std::string> args;
      std::filesystem::path written;
    } seedless[] = {
        {{"render", "--layout", "Single Line", "--size", "24", "--quiet", "-o", picture}, picture},
        {{"form", "--layout", "Single Line", "-o", (box / "form.dxf").string()}, box / "form.dxf"},
        {{"wizard", "--count", "1", "-o", (box / "w").string()}, box / "w"},
    };
    // No seed is given, so the run draws one and must print it before it starts on the picture.
    // When that fails it stops with one line on stderr, which still carries the seed, and neither
    // the file nor the wizard's folder may be there afterwards.
    for (const auto& c : seedless) {
      SCOPED_TRACE(c.args[0]);
      const CliResult r = box.Run(c.args);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err.rfind("zembrax-cli: cannot write the seed ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(" to standard output"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("; nothing written\n"), std::string::npos) << r.err;
      EXPECT_EQ(SplitLines(r.err).size(), 1u) << r.err;
      EXPECT_FALSE(std::filesystem::exists(c.written));
    }
    // With a seed given nothing goes to stdout.
    const CliResult seeded =
        box.Run({"render", "--layout", "Single Line", "--seed", "4", "--size", "24", "--quiet", "-o", picture});
    EXPECT_EQ(seeded.exitCode, 0) << seeded.err;
    EXPECT_EQ(seeded.err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  }
}

}  // namespace
