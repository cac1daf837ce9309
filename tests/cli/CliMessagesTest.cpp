// What a person reads when zembrax-cli cannot write or read a file: one line
// that names the file and says why, in words rather than the engine's own,
// with the notes said before it, and nothing a terminal would take for a
// command.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"

namespace {
namespace fs = std::filesystem;

struct MessageCase {
  const char* what;
  std::vector<std::string> args;
  std::string line;  // the whole of stderr, one line
};

// Renders a small picture with these options and keeps its image preset as
// rendered.tpr; the preset's text.
std::string RenderedPreset(const CliSandbox& box, std::vector<std::string> options) {
  options.insert(options.begin(), "render");
  options.insert(options.end(), {"--size", "32", "--quiet", "--save-preset", (box / "rendered.tpr").string(), "-o",
                                 (box / "rendered.png").string()});
  const CliResult r = box.Run(options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return ReadFileBytes(box / "rendered.tpr");
}

// Small pictures without anti-aliasing, written as the image type of the
// settings' list (0 BMP, 4 PNG), and an image preset to start a batch from
// as p.tpr.
void PlantSmallPicturesAndAPreset(const CliSandbox& box, const char* type) {
  box.PlantSetting("IMAGE_WIDE", "40");
  box.PlantSetting("IMAGE_HIGH", "40");
  box.PlantSetting("AALEVEL", "1");
  box.PlantSetting("IMAGE_WRITE_EXT", type);
  const CliResult made = box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                                  (box / "first.png").string(), "--save-preset", (box / "p.tpr").string()});
  EXPECT_EQ(made.exitCode, 0) << made.err;
}

// The line begins with `start` and ends with `end`.
void ExpectLineFromTo(const std::string& line, const std::string& start, const std::string& end) {
  EXPECT_EQ(line.rfind(start, 0), 0u) << line;
  ASSERT_GE(line.size(), end.size()) << line;
  EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
}

void ExpectOneLineFailure(const CliResult& r, const std::string& line) {
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0], "zembrax-cli: " + line);
}

// Writes that the system cuts short: no file may grow past a few hundred
// bytes, so every picture and form fails with the system's reason for it,
// which is not a full disk.
// How many pictures and presets (.TPR) a run left in the folder.
struct FilesInFolder {
  unsigned pictures = 0;
  unsigned presets = 0;
};
FilesInFolder CountPicturesAndPresets(const fs::path& folder) {
  FilesInFolder count;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    (name.size() > 4 && name.substr(name.size() - 4) == ".TPR" ? count.presets : count.pictures) += 1;
  }
  return count;
}

TEST(CliMessages, AFileTooLargeIsNamedWithTheSystemsReason) {
  CliSandbox box;
  // The data folder is made first, by a run that may write what it needs.
  ASSERT_EQ(box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "first.dxf").string()}).exitCode, 0);
  constexpr long kLimit = 400;
  const std::vector<std::string> picture = {"render", "--layout", "1", "--interp", "1", "--seed", "3",
                                            "--aa",   "1",        "--quiet"};
  const auto with = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
  };
  const std::string bmp = (box / "a.bmp").string();
  const std::string bmpSmall = (box / "small.bmp").string();
  const std::string eps = (box / "a.eps").string();
  const std::string dxf = (box / "f.dxf").string();
  const std::string ps = (box / "f.ps").string();
  const std::vector<MessageCase> cases = {
      // More than one block of the bitmap writer, and less.
      {"bmp", with(picture, {"--size", "120", "-o", bmp}), "cannot write '" + bmp + "': File too large"},
      {"small bmp", with(picture, {"--size", "40", "-o", bmpSmall}), "cannot write '" + bmpSmall + "': File too large"},
      {"eps", with(picture, {"--size", "120", "-o", eps}), "cannot write '" + eps + "': File too large"},
      {"dxf form", {"form", "--layout", "13", "--seed", "5", "-o", dxf}, "cannot write the form '" + dxf + "': File too large"},
      {"ps form", {"form", "--layout", "13", "--seed", "5", "-o", ps}, "cannot write the form '" + ps + "': File too large"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectOneLineFailure(box.RunWithFilesUpTo(kLimit, c.args), c.line);
  }
  for (const std::string& out : {bmp, bmpSmall, eps, dxf, ps}) EXPECT_FALSE(fs::exists(out)) << out;

  // A picture of a wizard (saved from its cache file, which cannot be
  // written either, or drawn again): the picture's own reason.
  const fs::path folder = box / "pictures";
  fs::create_directory(folder);
  const CliResult wizard = box.RunWithFilesUpTo(kLimit, {"wizard", "--seed", "5", "--count", "1", "--quiet", "-o",
                                                         folder.string()});
  EXPECT_EQ(wizard.exitCode, 1);
  const std::vector<std::string> lines = SplitLines(wizard.err);
  ASSERT_EQ(lines.size(), 1u) << wizard.err;
  EXPECT_EQ(lines[0].rfind("zembrax-cli: cannot write '" + folder.string() + "/", 0), 0u) << lines[0];
  ExpectLineFromTo(lines[0], "zembrax-cli: cannot write '" + folder.string() + "/", ".BMP': File too large");
}

// A tab, a line break, a carriage return or a run of blanks in a file name is
// part of it: the reason the engine gives keeps the name as it is, and the
// line shows it escaped, so that it never names another file ("a b.png"
// beside "a<tab>b.png"); a blank after another is shown by its byte.
TEST(CliMessages, ANameKeepsItsBlanksAndLineBreaksInTheReason) {
  CliSandbox box;
  ASSERT_EQ(box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "first.dxf").string()}).exitCode, 0);
  auto userForm = CAsLayGen::MakeDefaultLayGen(25);
  ASSERT_NE(userForm, nullptr);
  TempDir dir;
  CTeskLay(userForm.get(), 1).SaveToPreset(dir / "user.lpr");
  const std::string userText = ReadFileBytes(dir / "user.lpr");
  constexpr long kLimit = 400;
  // What stands between two parts of a name, and how the line shows it.
  const struct {
    std::string between;
    std::string shown;
  } cases[] = {
      {"\t", "\\x09"}, {"\n", "\\x0A"}, {"\r", "\\x0D"}, {"  ", " \\x20"}, {" \n\t ", " \\x0A\\x09 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    for (const std::string type : {".png", ".bmp"}) {
      SCOPED_TRACE(type);
      // Made, so that a name said otherwise would name a file that exists.
      WriteFileBytes(box / ("a b" + type), "");
      const std::string out = (box / ("a" + c.between + "b" + type)).string();
      const CliResult full = box.RunWithFilesUpTo(kLimit, {"render", "--layout", "1", "--interp", "1", "--seed", "3",
                                                           "--size", "200", "--quiet", "-o", out});
      ExpectOneLineFailure(full,
                           "cannot write '" + (box / ("a" + c.shown + "b" + type)).string() + "': File too large");
      EXPECT_FALSE(fs::exists(out));
    }
    // A preset naming a user form that is not there, beside one whose name
    // differs by those characters (a preset's value ends at a line break or
    // a carriage return).
    if (c.between.find_first_of("\r\n") != std::string::npos) continue;
    WriteFileBytes(box / "star form.dxf", "");
    const fs::path preset = box / "user.lpr";
    WriteFileBytes(preset,
                   WithValue(userText, "m_szFullFileName", (box / ("star" + c.between + "form.dxf")).string()));
    ExpectOneLineFailure(box.Run({"form", "--preset", preset.string(), "-o", (box / "out.dxf").string()}),
                         "cannot use the drawing '" + (box / ("star" + c.shown + "form.dxf")).string() +
                             "' as a form: there is no such file (read by the preset '" + preset.string() + "')");
  }
}

// A drawing a preset reads as its user form that cannot be read is named as
// the file at fault, with the reader's reason, and the preset as the one
// that reads it; a drawing that starts with a comment group reads.
TEST(CliMessages, ADrawingAPresetReadsIsNamedWhenItCannotBeRead) {
  CliSandbox box;
  const std::string image = RenderedPreset(box, {"--layout", "User Form", "--seed", "1"});
  ASSERT_EQ(box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "made.dxf").string()}).exitCode, 0);
  const std::string drawing = ReadFileBytes(box / "made.dxf");
  const fs::path commented = box / "commented.dxf";
  const fs::path bad = box / "bad.dxf";
  WriteFileBytes(commented, "999\nmade by hand\n" + drawing);
  WriteFileBytes(bad, "5\nmade by hand\n" + drawing);
  const fs::path good = box / "good.tpr";
  const fs::path refused = box / "refused.tpr";
  WriteFileBytes(good, WithValue(image, "m_szFullFileName", commented.string()));
  WriteFileBytes(refused, WithValue(image, "m_szFullFileName", bad.string()));
  const CliResult ok = box.Run({"render", "--preset", good.string(), "--size", "32", "-o", (box / "ok.png").string()});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_TRUE(fs::exists(box / "ok.png"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render", "--preset", refused.string(), "-o", (box / "no.png").string()},
        std::vector<std::string>{"tickle", refused.string(), "-o", (box / "no.png").string()}}) {
    SCOPED_TRACE(args[0]);
    ExpectOneLineFailure(box.Run(args), "cannot read the drawing '" + bad.string() +
                                            "': DXF_Error, match_code=0 but code read = 5 line 1 (read by the preset '" +
                                            refused.string() + "')");
  }
  EXPECT_FALSE(fs::exists(box / "no.png"));
}

// Gives a folder its mode back at the end of a test, so that it can be
// removed.
class ModeBack {
 public:
  ModeBack(fs::path folder, mode_t mode) : m_Folder(std::move(folder)), m_Mode(mode) {}
  ~ModeBack() { ::chmod(m_Folder.c_str(), m_Mode); }
  ModeBack(const ModeBack&) = delete;
  ModeBack& operator=(const ModeBack&) = delete;

 private:
  fs::path m_Folder;
  mode_t m_Mode;
};

// A preset the system will not give is said with the system's reason by
// every verb that reads one: "it does not exist" only for a name that leads
// nowhere. Root may search any folder: the runs are started without that
// power.
TEST(CliMessages, APresetThatCannotBeReachedIsSaidWithTheSystemsReason) {
  CliSandbox box;
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up searching every folder";
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const std::string parent = (box / "p.tpr").string();
  fs::create_directory(box / "sec");
  fs::copy_file(parent, box / "sec" / "p.tpr");
  // Another user's folder of mode 0700 is, to this one, a folder of mode 0.
  ASSERT_EQ(::chmod((box / "sec").c_str(), 0), 0);
  const ModeBack back(box / "sec", 0700);
  fs::create_symlink("loop.tpr", box / "loop.tpr");
  WriteFileBytes(box / "afile", "a file");
  const struct {
    std::string preset;
    std::string reason;
  } presets[] = {
      {(box / "sec" / "p.tpr").string(), "it cannot be reached (Permission denied)"},
      {(box / "loop.tpr").string(), "it cannot be reached (Too many levels of symbolic links)"},
      {(box / "afile" / "p.tpr").string(), "it cannot be reached (Not a directory)"},
      {(box / "gone.tpr").string(), "it does not exist"},
  };
  const std::string out = (box / "out.png").string();
  for (const auto& p : presets) {
    SCOPED_TRACE(p.preset);
    const std::vector<std::vector<std::string>> runs = {
        {"tickle", p.preset, "--seed", "3", "-o", out},
        {"render", "--preset", p.preset, "-o", out},
        {"batch", "--preset", p.preset, "--mode", "1", "--count", "1", "-o", (box / "batch").string()},
        {"breed", parent, p.preset, "--form", "0", "--scheme", "1", "--interp", "0", "--aspect", "0", "-o", out},
        {"form", "--preset", p.preset, "-o", (box / "out.dxf").string()},
    };
    for (const std::vector<std::string>& args : runs) {
      SCOPED_TRACE(args[0]);
      ExpectOneLineFailure(box.Run(args), "cannot read the preset '" + p.preset + "': " + p.reason);
    }
  }
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(box / "batch"));
}

// A DXF drawing of these entities, each given by its groups after the
// code-0 group that names it.
std::string DrawingOf(const std::vector<std::pair<std::string, std::string>>& entities) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& [kind, groups] : entities) text += "0\n" + kind + "\n" + groups;
  return text + "0\nENDSEC\n0\nEOF\n";
}

// A User Form drawing that cannot be read or used is the file at fault: it
// is named as the drawing, with the system's reason or what the drawing
// holds, and the preset after it as the one that reads it, by the verbs
// that read a preset with a form.
TEST(CliMessages, AUserFormDrawingThatCannotBeUsedIsNamedWithItsReason) {
  CliSandbox box;
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up reading every file";
  const std::string image = RenderedPreset(box, {"--layout", "User Form", "--seed", "1"});
  ASSERT_EQ(box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "made.dxf").string()}).exitCode, 0);
  const std::string arc = "10\n0\n20\n0\n30\n0\n40\n1\n50\n0\n51\n90\n";
  const std::string spline = "70\n8\n71\n3\n72\n8\n73\n5\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n";
  WriteFileBytes(box / "arcs.dxf", DrawingOf({{"ARC", arc}, {"ARC", arc}}));
  WriteFileBytes(box / "splines.dxf", DrawingOf({{"SPLINE", spline}, {"SPLINE", spline}}));
  WriteFileBytes(box / "small.dxf", "0\nEOF\n");
  fs::copy_file(box / "made.dxf", box / "locked.dxf");
  ASSERT_EQ(::chmod((box / "locked.dxf").c_str(), 0), 0);
  WriteFileBytes(box / "afile", "a file");
  const struct {
    std::string drawing;
    std::string reason;
  } cases[] = {
      {"gone.dxf", "there is no such file"},
      {"afile/x.dxf", "Not a directory"},
      {"locked.dxf", "permission denied"},
      {"small.dxf", "it is 6 bytes; a DXF form must be 25 to 400000 bytes"},
      // A form takes no arc, as it takes no text.
      {"arcs.dxf",
       "No suitable entities in DXF file: none of its 2 entities (ARC) is one a form takes (a point, a line, "
       "circle or ellipse of some size, or a polyline of at most 6000 vertices)"},
      // The reader passes splines over: the drawing has entities, none read.
      {"splines.dxf",
       "No entities in DXF file that are read: its 2 entities (SPLINE) are of kinds that the reader passes over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    const std::string drawing = (box / c.drawing).string();
    const fs::path preset = box / "user.tpr";
    WriteFileBytes(preset, WithValue(image, "m_szFullFileName", drawing));
    const std::string line =
        "cannot use the drawing '" + drawing + "' as a form: " + c.reason + " (read by the preset '" +
        preset.string() + "')";
    ExpectOneLineFailure(box.Run({"render", "--preset", preset.string(), "-o", (box / "no.png").string()}), line);
    ExpectOneLineFailure(box.Run({"tickle", preset.string(), "-o", (box / "no.png").string()}), line);
  }
  EXPECT_FALSE(fs::exists(box / "no.png"));
}

// A WMF drawing a preset reads as its user form that is cut short, or whose
// header is bad, is refused, never drawn in part: named as the drawing, with
// the reader's reason, and the preset after it as the one that reads it, by
// every verb that draws a preset.
TEST(CliMessages, ADamagedWmfDrawingIsRefusedAndNamed) {
  CliSandbox box;
  const std::string image = RenderedPreset(box, {"--layout", "User Form", "--seed", "1"});
  const std::string spiral = ReadFileBytes(box.ShapesFolder().parent_path() / "UserForms" / "SPIRAL.WMF");
  ASSERT_EQ(spiral.size(), 1890u);
  std::string badType = spiral;
  badType[22] = 2;
  std::string badHandle = spiral;
  badHandle[4] = 7;
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      // The header says 934 words (1,868 bytes after its 22-byte placeable header).
      {spiral.substr(0, 1040),
       "CRawWMf, could not read raw data, File size =934, raw bytes = 1018: it is cut short: its header gives 1868 "
       "bytes, the file holds 1018 after its placeable header"},
      {spiral.substr(0, 1888),
       "CRawWMf, could not read raw data, File size =934, raw bytes = 1866: it is cut short: its header gives 1868 "
       "bytes, the file holds 1866 after its placeable header"},
      {badType, "CRawWmf, bad type in header:2 (expected 1)"},
      {badHandle, "Aldus header but bad handle: 7"},
  };
  const fs::path drawing = box / "spiral cut.wmf";
  const fs::path preset = box / "spiral.tpr";
  WriteFileBytes(preset, WithValue(image, "m_szFullFileName", drawing.string()));
  const std::string out = (box / "no.png").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteFileBytes(drawing, c.bytes);
    const std::string line =
        "cannot read the drawing '" + drawing.string() + "': " + c.reason + " (read by the preset '" + preset.string() + "')";
    const std::vector<std::vector<std::string>> runs = {
        {"render", "--preset", preset.string(), "--size", "32", "-o", out},
        {"tickle", preset.string(), "-o", out},
        {"batch", "--preset", preset.string(), "--mode", "1", "--count", "1", "-o", (box / "batch").string()},
    };
    for (const std::vector<std::string>& args : runs) {
      SCOPED_TRACE(args[0]);
      ExpectOneLineFailure(box.Run(args), line);
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(box / "batch"));
  }
  // Whole, it draws.
  WriteFileBytes(drawing, spiral);
  const CliResult whole = box.Run({"render", "--preset", preset.string(), "--size", "32", "--quiet", "-o", out});
  EXPECT_EQ(whole.exitCode, 0) << whole.err;
}

// A scheme picture or a drawing a preset reads that the system will not
// give is the file at fault: named as what it is, between quotes, with the
// system's reason for that file (a name in its path too long is not a path
// too long), and the preset after it as the one that reads it.
TEST(CliMessages, AFileAPresetReadsIsNamedAsWhatItIsWithTheSystemsReason) {
  CliSandbox box;
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up reading every file";
  const std::string scheme = RenderedPreset(box, {"--layout", "1", "--scheme", "Colors from an image", "--seed", "1"});
  const std::string form = RenderedPreset(box, {"--layout", "User Form", "--seed", "1"});
  const std::string picture = ReadFileBytes(box / "rendered.png");
  WriteFileBytes(box / "MY.PNG", picture);
  ASSERT_EQ(::chmod((box / "MY.PNG").c_str(), 0200), 0);
  fs::create_directory(box / "folder.png");
  ASSERT_EQ(::mkfifo((box / "pipe.png").c_str(), 0644), 0);
  WriteFileBytes(box / "empty.png", "");
  WriteFileBytes(box / "cut.png", picture.substr(0, picture.size() / 2));
  const std::string longName = (box / (std::string(300, 'n') + ".dxf")).string();
  const struct {
    std::string key;
    std::string text;
    std::string file;
    std::string line;
  } cases[] = {
      {"m_szFullImageName", scheme, (box / "MY.PNG").string(), "cannot read the scheme picture '@': permission denied"},
      {"m_szFullImageName", scheme, (box / "folder.png").string(),
       "cannot read the scheme picture '@': it is a folder, not a regular file"},
      {"m_szFullImageName", scheme, (box / "pipe.png").string(),
       "cannot read the scheme picture '@': it is a named pipe, not a regular file"},
      // Read only as the picture is drawn: named alike when it cannot be decoded.
      {"m_szFullImageName", scheme, (box / "empty.png").string(),
       "cannot read the scheme picture '@': the file is damaged or truncated"},
      {"m_szFullImageName", scheme, (box / "cut.png").string(),
       "cannot read the scheme picture '@': the file is damaged or truncated"},
      {"m_szFullFileName", form, longName,
       "cannot use the drawing '@' as a form: a name in its path is 304 bytes, longer than the system allows (255)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path preset = box / "p.tpr";
    WriteFileBytes(preset, WithValue(c.text, c.key, c.file));
    std::string line = c.line;
    line.replace(line.find('@'), 1, c.file);
    line += " (read by the preset '" + preset.string() + "')";
    ExpectOneLineFailure(box.Run({"render", "--preset", preset.string(), "-o", (box / "no.png").string()}), line);
    ExpectOneLineFailure(box.Run({"tickle", preset.string(), "-o", (box / "no.png").string()}), line);
    EXPECT_FALSE(fs::exists(box / "no.png"));
  }
}

// A letter file or a scheme's picture the system will not give is named as
// what it is, with the system's reason: a letter is not said to have no
// file, nor a picture not to exist. One letter left out is a note; a text
// left without any fails, naming the letter file and the preset.
TEST(CliMessages, ALetterFileOrSchemePictureThatCannotBeReadIsNamedWithTheSystemsReason) {
  CliSandbox box;
  {
    // A picture behind a link loop is not swapped for the Schemes folder's
    // picture of the same name (a link loop cannot be looked up, root or not).
    const std::string scheme =
        RenderedPreset(box, {"--layout", "1", "--scheme", "Colors from an image", "--seed", "1"});
    std::string name;
    for (const auto& e : fs::directory_iterator(box.ShapesFolder().parent_path() / "Schemes")) {
      if (e.is_regular_file()) name = e.path().filename().string();
    }
    ASSERT_FALSE(name.empty());
    fs::create_directory_symlink("loop", box / "loop");
    const std::string picture = (box / "loop" / name).string();
    const fs::path schemePreset = box / "looped.tpr";
    WriteFileBytes(schemePreset, WithValue(scheme, "m_szFullImageName", picture));
    ExpectOneLineFailure(box.Run({"render", "--preset", schemePreset.string(), "-o", (box / "no.png").string()}),
                         "cannot read the scheme picture '" + picture + "': " + ReasonAsARunGivesIt(ELOOP) +
                             " (read by the preset '" + schemePreset.string() + "')");
    EXPECT_FALSE(fs::exists(box / "no.png"));
  }
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up reading every file";
  const std::string text = RenderedPreset(box, {"--layout", "Textual", "--seed", "1"});
  const fs::path letters = box.ShapesFolder().parent_path() / "DxfLetters";
  fs::path letterA;
  for (const auto& e : fs::directory_iterator(letters)) {
    if (e.path().filename() == "A.dxf" || e.path().filename() == "A.DXF") letterA = e.path();
  }
  ASSERT_FALSE(letterA.empty());
  const fs::path preset = box / "a.tpr";
  WriteFileBytes(preset, WithValue(WithValue(WithValue(text, "m_csText1", "AB"), "m_csText2", "AB"), "m_csText3", "AB"));
  const std::string out = (box / "a.png").string();
  const std::vector<std::string> render = {"render", "--preset", preset.string(), "--size", "32", "-o", out};
  {
    ASSERT_EQ(::chmod(letterA.c_str(), 0), 0);
    const ModeBack back(letterA, 0644);
    const CliResult r = box.Run(render);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: note: Cannot use the letter file '" + letterA.string() +
                         "': permission denied (read by the preset '" + preset.string() + "')\nzembrax-cli: wrote " +
                         out + " (32x32)\n");
    fs::remove(out);
    // A verb that draws the preset's picture more than once says the note once.
    const std::string note = "zembrax-cli: note: Cannot use the letter file '" + letterA.string() +
                             "': permission denied (read by the preset '" + preset.string() + "')";
    const std::vector<std::vector<std::string>> again = {
        {"tickle", preset.string(), "--seed", "3", "-o", out},
        {"batch", "--preset", preset.string(), "--mode", "1", "--count", "2", "-o", (box / "batch").string()},
        {"breed", preset.string(), preset.string(), "--form", "0", "--scheme", "1", "--interp", "0", "--aspect", "0",
         "-o", out},
    };
    for (const std::vector<std::string>& args : again) {
      SCOPED_TRACE(args[0]);
      const CliResult twice = box.Run(args);
      ASSERT_EQ(twice.exitCode, 0) << twice.err;
      const std::vector<std::string> lines = SplitLines(twice.err);
      EXPECT_EQ(std::count(lines.begin(), lines.end(), note), 1) << twice.err;
      EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                              [](const std::string& l) { return l.find("letter file") != std::string::npos; }),
                1)
          << twice.err;
      fs::remove(out);
      fs::remove_all(box / "batch");
    }
  }
  {
    ASSERT_EQ(::chmod(letters.c_str(), 0), 0);
    const ModeBack back(letters, 0755);
    ExpectOneLineFailure(box.Run(render), "cannot use the letter file '" + (letters / "A.dxf").string() +
                                              "': permission denied (read by the preset '" + preset.string() + "')");
    EXPECT_FALSE(fs::exists(out));
  }

  // A picture in a folder that may not be searched.
  const std::string scheme = RenderedPreset(box, {"--layout", "1", "--scheme", "Colors from an image", "--seed", "1"});
  fs::create_directory(box / "sec");
  WriteFileBytes(box / "sec" / "pic.png", ReadFileBytes(box / "rendered.png"));
  ASSERT_EQ(::chmod((box / "sec").c_str(), 0), 0);
  const ModeBack back(box / "sec", 0700);
  const std::string picture = (box / "sec" / "pic.png").string();
  const fs::path schemePreset = box / "scheme.tpr";
  WriteFileBytes(schemePreset, WithValue(scheme, "m_szFullImageName", picture));
  ExpectOneLineFailure(box.Run({"render", "--preset", schemePreset.string(), "-o", (box / "no.png").string()}),
                       "cannot read the scheme picture '" + picture + "': permission denied (read by the preset '" +
                           schemePreset.string() + "')");
  EXPECT_FALSE(fs::exists(box / "no.png"));
}

// A disk that fills while the wizard or a batch writes its pictures: the
// error names the picture that could not be written and says how many were,
// each with its preset, and those are whole. The folder the run made for
// them is said first, as a run that succeeds says it.
TEST(CliMessages, APictureThatCannotBeWrittenSaysThePicturesWrittenBeforeIt) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  box.AddEnv("ZX_CLI_TEST_DISK_FULL_AT=-3-3.");
  const fs::path folder = box / "pictures";
  const std::vector<std::vector<std::string>> runs = {
      {"wizard", "--seed", "5", "--count", "3", "-o", folder.string()},
      {"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "2", "-o", folder.string()},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "zembrax-cli: made the folder " + folder.string());
    lines.erase(lines.begin());
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(folder)) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), 4u);
    for (const std::string& name : written) EXPECT_EQ(name.find("-3-3."), std::string::npos) << name;
    ExpectLineFromTo(lines[0], "zembrax-cli: cannot write '" + folder.string() + "/",
                     "-3-3.BMP': the disk is full; 2 of 3 pictures are written, each with its image preset, into " +
                         folder.string());
    fs::remove_all(folder);
  }
}

// A preset that cannot be written ends a wizard or a batch as a picture
// does: exit 1 and an error line that --quiet keeps, which says which
// pictures and presets are in the folder, as counted there.
TEST(CliMessages, APresetThatCannotBeWrittenEndsTheRunAndIsSaid) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const fs::path folder = box / "pictures";
  const std::string into = " into " + folder.string();
  const struct {
    std::vector<std::string> args;
    const char* fullAt;
    unsigned pictures;
    unsigned presets;
    std::string written;
  } cases[] = {
      {{"wizard", "--seed", "3", "--count", "1"}, "-1-1.TPR", 1, 0,
       "1 of 1 picture is written, without its image preset," + into},
      {{"wizard", "--seed", "7", "--count", "4"}, "-4-4.TPR", 4, 3,
       "4 of 4 pictures are written" + into + ", each with its image preset but picture 4"},
      {{"wizard", "--seed", "7", "--count", "5"}, "-4-5.TPR", 4, 3,
       "4 of 5 pictures are written" + into + ", each with its image preset but picture 4"},
      {{"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "2"}, "-3-3.TPR", 3, 2,
       "3 of 3 pictures are written" + into + ", each with its image preset but picture 3"},
  };
  for (const auto& c : cases) {
    for (const bool quiet : {false, true}) {
      SCOPED_TRACE(c.args[0] + " " + c.fullAt + (quiet ? " quiet" : ""));
      fs::create_directory(folder);
      box.AddEnv(std::string("ZX_CLI_TEST_DISK_FULL_AT=") + c.fullAt);
      std::vector<std::string> args = c.args;
      if (quiet) args.push_back("--quiet");
      args.insert(args.end(), {"-o", folder.string()});
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 1) << r.err;
      const FilesInFolder left = CountPicturesAndPresets(folder);
      EXPECT_EQ(left.pictures, c.pictures);
      EXPECT_EQ(left.presets, c.presets);
      const std::vector<std::string> lines = SplitLines(r.err);
      ASSERT_EQ(lines.size(), 1u) << r.err;
      ExpectLineFromTo(lines[0], "zembrax-cli: cannot write '" + folder.string() + "/",
                       std::string(c.fullAt) + "': the disk is full; " + c.written);
      fs::remove_all(folder);
    }
  }
}

// A sync that fails is said as what is on the disk. The file's own, before
// the rename, leaves the target as it was: not written. Its folder's, after
// the rename, leaves the new file in place: written, but its folder could
// not be synced, with the system's reason; the run stops there, exit 1, and
// says the files it wrote before.
TEST(CliMessages, AFailedSyncIsSaidAsWhatIsOnTheDisk) {
  CliSandbox box;
  const fs::path dur = box / "dur";
  fs::create_directory(dur);
  const std::string picture = (dur / "c.png").string();
  const std::vector<std::string> render = {"render", "--seed", "6", "--size", "64", "--aa", "1", "-o"};
  const auto With = [&](std::vector<std::string> more) {
    std::vector<std::string> args = render;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  ASSERT_EQ(box.Run(With({(box / "new.png").string()})).exitCode, 0);
  const std::string newBytes = ReadFileBytes(box / "new.png");
  const std::string unsynced = " is written, but its folder could not be synced (it may not outlast a power loss): "
                               "Input/output error";
  const struct {
    const char* fails;
    std::vector<std::string> args;
    std::string line;
    std::vector<std::string> files;  // in the folder afterwards
  } cases[] = {
      {"folder:c.png", With({picture}), "'" + picture + "'" + unsynced, {"c.png"}},
      {"file:c.png", With({picture}), "cannot write '" + picture + "': Input/output error", {"c.png"}},
      {"folder:c.eps", With({(dur / "c.eps").string()}), "'" + (dur / "c.eps").string() + "'" + unsynced,
       {"c.eps", "c.png"}},
      {"folder:c.png", With({picture, "--save-preset", (dur / "p.tpr").string()}),
       "'" + picture + "'" + unsynced + "; the preset '" + (dur / "p.tpr").string() + "' is not written", {"c.png"}},
      {"folder:c.eps", With({(dur / "c.eps").string(), "--save-preset", (dur / "p.tpr").string()}),
       "'" + (dur / "c.eps").string() + "'" + unsynced + "; the preset '" + (dur / "p.tpr").string() +
           "' is not written",
       {"c.eps", "c.png"}},
      {"folder:p.tpr", With({picture, "--save-preset", (dur / "p.tpr").string()}),
       "'" + (dur / "p.tpr").string() + "'" + unsynced + "; " + picture + " (64x64) is written",
       {"c.png", "p.tpr"}},
      {"folder:f.dxf", {"form", "--layout", "13", "--seed", "5", "-o", (dur / "f.dxf").string()},
       "'" + (dur / "f.dxf").string() + "'" + unsynced, {"c.png", "f.dxf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fails);
    // Over an older file, which a failed write leaves as it was.
    WriteFileBytes(picture, "old");
    box.AddEnv(std::string("ZX_CLI_TEST_SYNC_FAILS=") + c.fails);
    ExpectOneLineFailure(box.Run(c.args), c.line);
    const bool pictureWritten = c.fails == std::string("folder:c.png") || c.fails == std::string("folder:p.tpr");
    EXPECT_EQ(ReadFileBytes(picture), pictureWritten ? newBytes : "old");
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dur)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    for (const std::string& file : c.files) {
      if (file == "c.png") continue;
      EXPECT_GT(fs::file_size(dur / file), 0u) << file;
      fs::remove(dur / file);
    }
  }
}

// A wizard or a batch whose folder cannot be synced after a picture or a
// preset is in place counts that file among those written; one whose file
// cannot be synced before it is renamed counts it as not written.
TEST(CliMessages, AFailedSyncInARunOfPicturesCountsWhatIsOnTheDisk) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const fs::path folder = box / "pictures";
  const std::string into = " into " + folder.string();
  const std::string unsynced = " is written, but its folder could not be synced (it may not outlast a power loss): "
                               "Input/output error; ";
  const std::vector<std::string> wizard = {"wizard", "--seed", "5", "--count", "3"};
  const struct {
    std::vector<std::string> args;
    const char* fails;
    unsigned pictures;
    unsigned presets;
    std::string end;
  } cases[] = {
      {wizard, "folder:-2-3.BMP", 2, 1,
       "-2-3.BMP'" + unsynced + "2 of 3 pictures are written" + into + ", each with its image preset but picture 2"},
      {wizard, "folder:-2-3.TPR", 2, 2,
       "-2-3.TPR'" + unsynced + "2 of 3 pictures are written, each with its image preset," + into},
      {wizard, "file:-2-3.BMP", 1, 1,
       "-2-3.BMP': Input/output error; 1 of 3 pictures is written, with its image preset," + into},
      {{"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "2"}, "folder:-3-3.TPR", 3, 3,
       "-3-3.TPR'" + unsynced + "3 of 3 pictures are written, each with its image preset," + into},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.fails);
    fs::create_directory(folder);
    box.AddEnv(std::string("ZX_CLI_TEST_SYNC_FAILS=") + c.fails);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", folder.string()});
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const FilesInFolder left = CountPicturesAndPresets(folder);
    EXPECT_EQ(left.pictures, c.pictures);
    EXPECT_EQ(left.presets, c.presets);
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    const bool inPlace = c.fails[1] == 'o';
    ExpectLineFromTo(lines[0], std::string("zembrax-cli: ") + (inPlace ? "'" : "cannot write '") + folder.string() + "/",
                     c.end);
    fs::remove_all(folder);
  }
}

// The run's picture cache is only a cache: its files taken away by a
// cleaner as soon as they are written (each file, or the whole cache
// folder) are pictures drawn again, and a wizard or a batch writes every
// picture with its preset and says so.
TEST(CliMessages, ARunOfPicturesWhoseCacheIsEmptiedWritesEveryPicture) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const fs::path folder = box / "pictures";
  const std::vector<std::string> wizard = {"wizard", "--seed", "5", "--count", "4"};
  const std::vector<std::string> batch = {"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "3"};
  for (const char* lost : {"file", "folder"}) {
    for (const std::vector<std::string>& run : {wizard, batch}) {
      SCOPED_TRACE(run[0] + " " + lost);
      fs::create_directory(folder);
      box.AddEnv(std::string("ZX_CLI_TEST_CACHE_LOST=") + lost);
      std::vector<std::string> args = run;
      args.insert(args.end(), {"-o", folder.string()});
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(SplitLines(r.err), std::vector<std::string>{"zembrax-cli: wrote 4 pictures, each with its image "
                                                            "preset, into " + folder.string()});
      const FilesInFolder left = CountPicturesAndPresets(folder);
      EXPECT_EQ(left.pictures, 4u);
      EXPECT_EQ(left.presets, 4u);
      fs::remove_all(folder);
    }
  }
}

// A run of pictures whose picture cannot be drawn again to be written ends
// there, exit 1, with a line that counts the pictures and presets put into
// the folder, never the pictures asked for. (The cache files are taken as
// they are written, so that every picture is drawn again.)
TEST(CliMessages, ARunOfPicturesStoppedShortCountsWhatItWrote) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const fs::path folder = box / "pictures";
  const std::string into = " into " + folder.string();
  box.AddEnv("ZX_CLI_TEST_CACHE_LOST=file");
  const struct {
    std::vector<std::string> args;
    const char* failingDrawing;  // the wizard draws 3 pictures first, the batch 1 + 2
    unsigned written;
    std::string line;
  } cases[] = {
      {{"wizard", "--seed", "5", "--count", "3"}, "4", 0,
       "picture 1 of 3 could not be drawn to be written: drawing 4 failed, as the test asked"},
      {{"wizard", "--seed", "5", "--count", "3"}, "5", 1,
       "picture 2 of 3 could not be drawn to be written: drawing 5 failed, as the test asked; 1 of 3 pictures is "
       "written, with its image preset," + into},
      {{"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "2"}, "6", 2,
       "picture 3 of 3 could not be drawn to be written: drawing 6 failed, as the test asked; 2 of 3 pictures are "
       "written, each with its image preset," + into},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.failingDrawing);
    fs::create_directory(folder);
    box.AddEnv(std::string("ZX_CLI_TEST_DRAWING_FAILS=") + c.failingDrawing);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", folder.string()});
    ExpectOneLineFailure(box.Run(args), c.line);
    const FilesInFolder left = CountPicturesAndPresets(folder);
    EXPECT_EQ(left.pictures, c.written);
    EXPECT_EQ(left.presets, c.written);
    fs::remove_all(folder);
  }
}

// A failure of the picture cache is never said as the output's: a cache
// file too large for the system's limit leaves the line of the output that
// fails to its own reason, and a cache file whose folder cannot be synced
// is no failure at all.
TEST(CliMessages, TheCachesFailureIsNeverSaidAsTheOutputs) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const std::string preset = (box / "p.tpr").string();
  const fs::path out = box / "o";
  fs::create_directory(out);
  const std::string tickled = (out / "t.bmp").string();
  const std::string bred = (out / "b.bmp").string();
  const std::vector<std::vector<std::string>> runs = {
      {"tickle", preset, "--seed", "4321", "-o", tickled},
      {"breed", preset, preset, "--form", "0", "--scheme", "1", "--interp", "0", "--aspect", "0", "-o", bred},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run[0]);
    const std::string& output = run.back();
    // Every file, the cache's and the output, past the system's limit.
    std::vector<std::string> quiet = run;
    quiet.push_back("--quiet");
    ExpectOneLineFailure(box.RunWithFilesUpTo(400, quiet), "cannot write '" + output + "': File too large");
    EXPECT_FALSE(fs::exists(output));
    // The cache file's folder not synced: the run writes its output, and
    // says that alone.
    box.AddEnv("ZX_CLI_TEST_SYNC_FAILS=folder:.TMP");
    const CliResult r = box.Run(run);
    box.UnsetEnv("ZX_CLI_TEST_SYNC_FAILS");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(SplitLines(r.err), std::vector<std::string>{"zembrax-cli: wrote " + output});
    EXPECT_TRUE(fs::exists(output));
  }
}

// A folder moved away and replaced by a link to another while a wizard
// writes into it: the files go on into the folder the run opened, never
// into the other, and the run stops at the next picture with a line that
// says where they are.
TEST(CliMessages, AWizardKeepsToItsFolderWhenTheNameIsSwapped) {
  CliSandbox box;
  // PNG: written by the encoder, which the hold reaches.
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "4"));
  const fs::path folder = box / "pictures";
  const fs::path moved = box / "moved";
  const fs::path other = box / "other";
  fs::create_directory(folder);
  fs::create_directory(other);
  bool held = false;
  // Held as the first picture is written: its preset comes after.
  const CliResult r = box.RunHeld({"wizard", "--seed", "3", "--count", "3", "-o", folder.string()},
                                  "Writing the picture file",
                                  [&](pid_t) {
                                    fs::rename(folder, moved);
                                    fs::create_directory_symlink(other, folder);
                                  },
                                  held);
  ASSERT_TRUE(held);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  // The first picture and its preset, in the folder opened.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(moved)) files.push_back(e.path().filename());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].stem(), files[1].stem());
  EXPECT_EQ(files[0].extension(), ".PNG");
  EXPECT_EQ(files[1].extension(), ".TPR");
  EXPECT_TRUE(fs::is_empty(other));
  EXPECT_EQ(r.err, "zembrax-cli: cannot write pictures into '" + folder.string() +
                       "': the folder was moved or replaced meanwhile; 1 of 3 pictures is written, with its image "
                       "preset, into " + fs::canonical(moved).string() + "\n");
}

// A preset refused once the picture is written (its name made a link to a
// file the picture reads meanwhile) is said in the refusal's words, with the
// picture that is written.
TEST(CliMessages, APresetRefusedAfterThePictureSaysThePictureIsWritten) {
  CliSandbox box;
  const fs::path preset = box / "in.tpr";
  RenderedPreset(box, {"--layout", "1", "--seed", "3"});
  fs::rename(box / "rendered.tpr", preset);
  const std::string bytes = ReadFileBytes(preset);
  const fs::path out = box / "x.png";
  const fs::path saved = box / "p.tpr";
  bool held = false;
  const CliResult r = box.RunHeld({"render", "--preset", preset.string(), "--size", "24", "-o", out.string(),
                                   "--save-preset", saved.string()},
                                  "Writing the picture file", [&](pid_t) { fs::create_symlink(preset, saved); }, held);
  ASSERT_TRUE(held);
  // Not a usage error: that writes nothing.
  EXPECT_EQ(r.exitCode, 1) << r.err;
  ExpectLineFromTo(r.err,
                   "zembrax-cli: --save-preset and --preset name the same file: '" + saved.string() + "' and '" +
                       preset.string() + "'; " + out.string() + " (",
                   ") is written\n");
  EXPECT_TRUE(fs::exists(out));
  EXPECT_TRUE(fs::is_symlink(saved));
  EXPECT_EQ(ReadFileBytes(preset), bytes);
}

// A preset moved onto the name to write after it was read, while its
// picture is drawn, is still the preset read: the picture is refused and the
// preset stays whole under the name it was moved to.
TEST(CliMessages, APresetMovedOntoTheOutputAfterItWasReadIsKept) {
  CliSandbox box;
  ASSERT_NO_FATAL_FAILURE(PlantSmallPicturesAndAPreset(box, "0"));
  const fs::path preset = box / "p.tpr";
  const std::string bytes = ReadFileBytes(preset);
  const fs::path out = box / "tickled.png";
  bool held = false;
  const CliResult r = box.RunHeld({"tickle", preset.string(), "--seed", "3", "-o", out.string()}, "The preset is read",
                                  [&](pid_t) { fs::rename(preset, out); }, held);
  ASSERT_TRUE(held);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(ReadFileBytes(out), bytes);
  EXPECT_FALSE(fs::exists(preset));
}

// A loop of links is refused with the system's reason, the links left as
// they were, as a shell's ">" refuses it.
TEST(CliMessages, ALoopOfLinksIsRefusedWithTheSystemsReason) {
  CliSandbox box;
  fs::create_symlink("b.png", box / "a.png");
  fs::create_symlink("a.png", box / "b.png");
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"render", {"render", "--layout", "1", "--seed", "3", "--size", "16", "-o", (box / "a.png").string()}},
      {"form", {"form", "--layout", "13", "--seed", "5", "-o", (box / "a.png").string() + ".dxf"}},
      {"wizard", {"wizard", "--seed", "1", "--count", "1", "-o", (box / "a.png").string()}},
      {"wizard below", {"wizard", "--seed", "1", "--count", "1", "-o", (box / "a.png" / "sub").string()}},
  };
  fs::create_symlink("a.png.dxf", box / "a.png.dxf");
  for (const auto& [what, args] : runs) {
    SCOPED_TRACE(what);
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(args.back() + "': Too many levels of symbolic links"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(fs::read_symlink(box / "a.png"), "b.png");
  EXPECT_EQ(fs::read_symlink(box / "b.png"), "a.png");
  EXPECT_EQ(fs::read_symlink(box / "a.png.dxf"), "a.png.dxf");
}

TEST(CliMessages, NamesThatAreNotFilesSayWhatTheyAre) {
  CliSandbox box;
  ASSERT_EQ(::mkfifo((box / "pipe.ps").c_str(), 0600), 0);
  fs::create_directory(box / "folder.TPR");
  // User forms under names that are no files.
  fs::create_directory(box / "folder.dxf");
  ASSERT_EQ(::mkfifo((box / "pipe.dxf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", box / "zero.dxf");
  auto userForm = CAsLayGen::MakeDefaultLayGen(25);
  ASSERT_NE(userForm, nullptr);
  TempDir dir;
  CTeskLay(userForm.get(), 1).SaveToPreset(dir / "user.lpr");
  const std::string userText = ReadFileBytes(dir / "user.lpr");
  const auto formPreset = [&](const std::string& form) {
    const fs::path preset = box / (fs::path(form).stem().string() + ".lpr");
    WriteFileBytes(preset, WithValue(userText, "m_szFullFileName", (box / form).string()));
    return preset.string();
  };
  WriteFileBytes(box / "afile", "a file");
  const std::string pipePs = (box / "pipe.ps").string();
  const std::string folderPreset = (box / "folder.TPR").string();
  const std::string out = (box / "out.dxf").string();
  const auto notAForm = [&](const std::string& form, const std::string& why) {
    return "cannot use the drawing '" + (box / form).string() + "' as a form: " + why + " (read by the preset '" +
           (box / (fs::path(form).stem().string() + ".lpr")).string() + "')";
  };
  const std::vector<MessageCase> cases = {
      {"ps into a pipe",
       {"render", "--layout", "1", "--interp", "1", "--seed", "3", "--size", "30", "--quiet", "-o", pipePs},
       "cannot write '" + pipePs + "': it is a named pipe, not a regular file"},
      {"preset folder", {"render", "--preset", folderPreset, "-o", (box / "p.png").string()},
       "cannot read the preset '" + folderPreset + "': it is a folder"},
      {"form folder", {"form", "--preset", formPreset("folder.dxf"), "-o", out},
       notAForm("folder.dxf", "it is a folder, not a regular file")},
      {"form pipe", {"form", "--preset", formPreset("pipe.dxf"), "-o", out},
       notAForm("pipe.dxf", "it is a named pipe, not a regular file")},
      {"form device", {"form", "--preset", formPreset("zero.dxf"), "-o", out},
       notAForm("zero.dxf", "it is a device, not a regular file")},
      {"missing form", {"form", "--preset", formPreset("gone.dxf"), "-o", out},
       notAForm("gone.dxf", "there is no such file")},
      // Folders no one may write into, not even the super-user.
      {"wizard into a read-only folder", {"wizard", "--seed", "1", "--count", "1", "-o", "/proc/sys"},
       "cannot write pictures into '/proc/sys': the folder is not writable"},
      {"wizard folder in a read-only folder", {"wizard", "--seed", "1", "--count", "1", "-o", "/proc/sys/pictures/"},
       "cannot make the output folder '/proc/sys/pictures/': the folder '/proc/sys' is not writable"},
      // A file where a folder is named: the system's reason.
      {"picture below a file",
       {"render", "--layout", "1", "--seed", "3", "--size", "16", "-o", (box / "afile" / "r.png").string()},
       "cannot write the output file '" + (box / "afile" / "r.png").string() + "': '" + (box / "afile").string() +
           "' is not a folder"},
      // A file on the way to the folder, or named as the folder, is said as
      // what it is, by every verb alike.
      {"wizard below a file", {"wizard", "--seed", "1", "--count", "1", "-o", (box / "afile" / "sub").string()},
       "cannot make the output folder '" + (box / "afile" / "sub").string() + "': '" + (box / "afile").string() +
           "' is not a folder"},
      {"wizard into a file named as a folder",
       {"wizard", "--seed", "1", "--count", "1", "-o", (box / "afile").string() + "/"},
       "cannot write pictures into '" + (box / "afile").string() + "/': it is not a folder"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectOneLineFailure(box.Run(c.args), c.line);
  }
  struct stat st {};
  ASSERT_EQ(::stat(pipePs.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(fs::exists(out));
}

// A shape file of 2 GB (sparse: it costs no disk) is left out with its true
// size; the picture is drawn.
TEST(CliMessages, AHugeShapeFileIsNamedWithItsSize) {
  CliSandbox box;
  const fs::path shapes = box / "data" / "Halvek Software" / "Zembrax9" / "Shapes";
  fs::create_directories(shapes);
  const fs::path huge = shapes / "HUGE.DXF";
  WriteFileBytes(huge, "");
  ASSERT_EQ(::truncate(huge.c_str(), 2147483648LL), 0);
  // And one of a single byte, said as one.
  const fs::path tiny = shapes / "TINY.DXF";
  WriteFileBytes(tiny, "0");
  const CliResult r = box.Run({"render", "--layout", "Grid of Shapes", "--interp", "Ostrevant", "--seed", "3",
                               "--size", "48", "-o", (box / "shapes.bmp").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 3u) << r.err;
  EXPECT_EQ(lines[0], "zembrax-cli: note: shape file '" + huge.string() +
                          "' is left out of the shape catalogue: it is 2147483648 bytes; a shape file must be 500 to "
                          "100000 bytes");
  EXPECT_EQ(lines[1], "zembrax-cli: note: shape file '" + tiny.string() +
                          "' is left out of the shape catalogue: it is 1 byte; a shape file must be 500 to 100000 "
                          "bytes");
  EXPECT_TRUE(fs::exists(box / "shapes.bmp"));
}

// Text from a preset and names of files reach the terminal with their control
// characters shown as \xNN, in notes, errors and "wrote" lines alike: an
// escape sequence can neither retitle nor clear the terminal. Accented
// letters stay as they are.
TEST(CliMessages, ControlCharactersAreShownEscaped) {
  CliSandbox box;
  const std::string text = RenderedPreset(box, {"--layout", "Textual", "--seed", "1"});
  const std::string retitle = "\x1B]0;X\x07\x1B[2J";
  const std::string shown = "\\x1B]0;X\\x07\\x1B[2J";
  // A text longer than the form takes is said in a note, as it stands.
  WriteFileBytes(box / "text.tpr", WithValue(text, "m_csText1", retitle + "ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  const std::string picture = (box / ("\xC3\xA9t\xC3\xA9" + retitle + "\x9B.png")).string();
  const std::string pictureShown = (box / ("\xC3\xA9t\xC3\xA9" + shown + "\\x9B.png")).string();
  const CliResult r = box.Run({"render", "--preset", (box / "text.tpr").string(), "--size", "32", "-o", picture});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(picture));
  EXPECT_NE(r.err.find("zembrax-cli: note: Preset value m_csText1=" + shown + "ABCDEFGHIJKLMNOPQRSTUVWXYZ taken as "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("zembrax-cli: wrote " + pictureShown + " (32x32)\n"), std::string::npos) << r.err;

  const fs::path unknown = box / ("unknown" + retitle + ".tpr");
  WriteFileBytes(unknown, WithValue(text, "LayoutName", retitle + "NoSuchLayout"));
  const CliResult bad = box.Run({"render", "--preset", unknown.string(), "-o", (box / "bad.png").string()});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "zembrax-cli: cannot read the preset '" + (box / ("unknown" + shown + ".tpr")).string() +
                         "': the form it names is not one this program knows: " + shown + "NoSuchLayout\n");
  for (const CliResult* run : {&r, &bad}) {
    for (const char c : run->err) {
      EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7F') << run->err;
    }
    EXPECT_EQ(run->err.find("\xC2\x9B"), std::string::npos);
  }

  // A backslash is shown doubled, so that a name holding the four characters
  // "\x1B" reads otherwise than one holding the escape character; the
  // controls that show text right to left, or isolate it, and every other
  // character that is not seen, are escaped as control characters are, and
  // so is a blank that follows another or ends a line.
  const struct {
    std::string name;
    std::string shown;
  } names[] = {
      {"b\\x1Bb.png", "b\\\\x1Bb.png"},
      {"b\x1B" "b.png", "b\\x1Bb.png"},
      {"a\xE2\x80\xAE" "gnp.exe.png", "a\\xE2\\x80\\xAEgnp.exe.png"},
      {"\xE2\x80\xAA" "c\xE2\x81\xA6" "d\xE2\x81\xA9.png",
       "\\xE2\\x80\\xAAc\\xE2\\x81\\xA6d\\xE2\\x81\\xA9.png"},
      // Marks and spaces that are not seen: "ab.png" and "a<mark>b.png" read
      // apart.
      {"a\xE2\x80\x8E" "b.png", "a\\xE2\\x80\\x8Eb.png"},
      {"a\xE2\x80\x8F" "b\xD8\x9C.png", "a\\xE2\\x80\\x8Fb\\xD8\\x9C.png"},
      {"a\xE2\x80\x8B" "b\xE2\x80\xA8" "c.png", "a\\xE2\\x80\\x8Bb\\xE2\\x80\\xA8c.png"},
      // A grapheme joiner, a variation selector, Hangul fillers, spaces
      // other than the blank and the braille blank; a run of blanks.
      {"a\xCD\x8F" "b\xEF\xB8\x8F" "c\xE1\x85\x9F" "d\xE3\x85\xA4" "e\xEF\xBE\xA0.png",
       "a\\xCD\\x8Fb\\xEF\\xB8\\x8Fc\\xE1\\x85\\x9Fd\\xE3\\x85\\xA4e\\xEF\\xBE\\xA0.png"},
      {"a\xC2\xA0" "b\xE3\x80\x80" "c\xE2\xA0\x80.png", "a\\xC2\\xA0b\\xE3\\x80\\x80c\\xE2\\xA0\\x80.png"},
      {"a  b.png", "a \\x20b.png"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.shown);
    const CliResult named = box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                                     (box / n.name).string()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.err, "zembrax-cli: wrote " + (box / n.shown).string() + " (16x16)\n");
  }
  // A folder whose name ends in a blank, at the end of its lines.
  const CliResult folder = box.Run({"batch", "--preset", (box / "rendered.tpr").string(), "--mode", "0", "--count", "1",
                                    "-o", (box / "p ").string()});
  EXPECT_EQ(folder.exitCode, 0) << folder.err;
  EXPECT_EQ(SplitLines(folder.err),
            (std::vector<std::string>{"zembrax-cli: made the folder " + (box / "p\\x20").string(),
                                      "zembrax-cli: wrote 2 pictures, each with its image preset, into " +
                                          (box / "p\\x20").string()}));
}

// The characters a Textual text has no letter file for are named in its
// note once escaped, as any text of a line is: the escape character as
// \x1B, a backslash as \\, a byte that starts no character as \xFF, a
// tab as \x09 (not as a blank, which has no cell), a control of
// right-to-left text by its bytes.
TEST(CliMessages, TheCharactersWithoutALetterFileAreEscapedOnce) {
  CliSandbox box;
  const std::string text = RenderedPreset(box, {"--layout", "Textual", "--seed", "1"});
  const fs::path preset = box / "letters.tpr";
  WriteFileBytes(preset, WithValue(WithValue(WithValue(text, "m_csText1", "A\x1B\\\xFF"), "m_csText2",
                                             "B\tC\xE2\x80\xAE"),
                                   "m_csText3", "A"));
  const CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "32", "-o",
                               (box / "letters.png").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 2u) << r.err;
  const fs::path letters = box.ShapesFolder().parent_path() / "DxfLetters";
  EXPECT_EQ(lines[0], "zembrax-cli: note: Textual: no letter file in '" + letters.string() +
                          "' for '\\x1B', '\\\\', '\\xFF', '\\x09', '\\xE2\\x80\\xAE': their cells are left "
                          "empty");
}

// A preset naming a part this program does not know is refused in the
// words the desktop program's box uses, by every verb that reads one.
TEST(CliMessages, AnUnknownPartIsSaidInAPersonsWords) {
  CliSandbox box;
  const std::string text = RenderedPreset(box, {"--layout", "Single Line", "--seed", "1"});
  const fs::path made = box / "rendered.tpr";
  const std::string form = (box / "form.tpr").string();
  const std::string both = (box / "both.tpr").string();
  WriteFileBytes(form, WithValue(text, "LayoutName", "NoSuchLayout"));
  WriteFileBytes(both, WithValue(WithValue(text, "LayoutName", "NoSuchLayout"), "InterpName", "NoSuchInterp"));
  const std::string noForm = "the form it names is not one this program knows: NoSuchLayout";
  const std::string out = (box / "out.png").string();
  const std::vector<MessageCase> cases = {
      {"render", {"render", "--preset", form, "-o", out}, "cannot read the preset '" + form + "': " + noForm},
      {"form", {"form", "--preset", form, "-o", (box / "out.dxf").string()},
       "cannot read the preset '" + form + "': " + noForm},
      {"tickle", {"tickle", form, "-o", out}, "cannot read the preset '" + form + "': " + noForm},
      {"batch", {"batch", "--preset", form, "--mode", "1", "--count", "1", "-o", (box / "b").string()},
       "cannot read the preset '" + form + "': " + noForm},
      {"breed", {"breed", made.string(), both, "--form", "0", "--scheme", "1", "--interp", "1", "--aspect", "0", "-o",
                 out},
       "cannot read the preset '" + both + "': " + noForm +
           "; the interpretation it names is not one this program knows: NoSuchInterp"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectOneLineFailure(box.Run(c.args), c.line);
  }
  EXPECT_FALSE(fs::exists(out));
}

// The notes said before a failure are said with it: a value the preset gave
// that was changed may be why the picture is not what was asked for.
TEST(CliMessages, NotesSaidBeforeAFailureArePrintedWithIt) {
  // A point count no dialog gives is a note; the paisley shapes the
  // catalogue lacks then stop the picture.
  CliSandbox box;
  const std::string text = RenderedPreset(box, {"--layout", "Mandala", "--interp", "Paisley", "--seed", "42"});
  const fs::path preset = box / "bad.tpr";
  std::string bad = WithValue(text, "m_iNumPoints", "100000");
  for (const char* key : {"m_InShpData__m_szFullName", "m_OutShpData__m_szFullName", "m_FillShpData__m_szFullName",
                          "m_LineShpData__m_szFullName"}) {
    bad = WithValue(bad, key, "LEAVES\\GONE.DXF");
  }
  WriteFileBytes(preset, bad);
  const CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "40", "-o",
                               (box / "bad.bmp").string()});
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 2u) << r.err;
  EXPECT_EQ(lines[0].rfind("zembrax-cli: note: Preset value m_iNumPoints=100000 taken as ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("zembrax-cli: the picture could not be drawn: ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("GONE.DXF"), std::string::npos) << lines[1];
  EXPECT_FALSE(fs::exists(box / "bad.bmp"));
}

}  // namespace
