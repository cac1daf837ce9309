// zembrax-cli render, end to end: the same command gives the same bytes,
// presets reproduce pictures, every output type opens elsewhere at its size,
// tiles repeat exactly, failures leave nothing behind, and a few pictures are
// pinned by their pixel hashes.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <set>
#include <sstream>

#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "foundation/Format.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"

namespace {

namespace fs = std::filesystem;

// A picture that every build has: the Single Line form, the Standard
// interpretation, HSV selected colours.
std::vector<std::string> RenderedPicture(const std::string& out, const std::string& seed = "7") {
  return {"render", "--layout", "Single Line", "--interp", "standard", "--scheme", "2", "--seed", seed, "-o", out};
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The pixels of a BMP the program wrote, as its 24-bit rows.
// The files of a folder, the sandbox's own (logs of the runner) left out.
std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "stdout.txt" && name != "stderr.txt" && !e.is_directory()) names.insert(name);
  }
  return names;
}

bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string RunTool(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    ::pclose(p);
  }
  return out;
}

TEST(CliRender, SameCommandSameBytesAndDrawnSeedsRepeat) {
  CliSandbox box;
  const fs::path a = box / "a.png";
  const fs::path b = box / "b.png";
  CliResult r1 = box.Run(With(RenderedPicture(a.string()), {"--size", "80", "--aa", "2"}));
  ASSERT_EQ(r1.exitCode, 0) << r1.err;
  CliResult r2 = box.Run(With(RenderedPicture(b.string()), {"--size", "80", "--aa", "2", "--quiet"}));
  ASSERT_EQ(r2.exitCode, 0) << r2.err;
  EXPECT_EQ(ReadFileBytes(a), ReadFileBytes(b));
  EXPECT_TRUE(r2.err.empty()) << r2.err;

  // Without --seed a seed is drawn and printed; giving it back repeats the picture.
  const fs::path c = box / "c.bmp";
  const fs::path d = box / "d.bmp";
  CliResult drawn = box.Run({"render", "--layout", "15", "--interp", "1", "--scheme", "2", "--size", "60", "-o",
                             c.string()});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  ASSERT_EQ(drawn.out.rfind("seed ", 0), 0u) << drawn.out;
  const std::string seed = drawn.out.substr(5, drawn.out.find('\n') - 5);
  CliResult again = box.Run(With(RenderedPicture(d.string(), seed), {"--size", "60"}));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(again.out.empty());
  EXPECT_EQ(ReadFileBytes(c), ReadFileBytes(d));
}

TEST(CliRender, RunsWithoutADisplay) {
  // A desktop platform asked for and no display to be had: the program
  // draws its text with the offscreen platform all the same.
  CliSandbox box;
  box.AddEnv("QT_QPA_PLATFORM=xcb");
  box.AddEnv("DISPLAY=");
  box.AddEnv("WAYLAND_DISPLAY=");
  CliSandbox reference;
  const fs::path a = box / "a.png";
  const fs::path b = reference / "b.png";
  CliResult r1 = box.Run(With(RenderedPicture(a.string()), {"--size", "64", "--quiet"}));
  ASSERT_EQ(r1.exitCode, 0) << r1.err;
  EXPECT_TRUE(r1.err.empty()) << r1.err;
  CliResult r2 = reference.Run(With(RenderedPicture(b.string()), {"--size", "64", "--quiet"}));
  ASSERT_EQ(r2.exitCode, 0) << r2.err;
  EXPECT_EQ(ReadFileBytes(a), ReadFileBytes(b));
}

TEST(CliRender, APictureWithoutTextNeverLoadsTheGuiLibrary) {
  // Qt's GUI library and the libraries it needs are half of the start-up; the
  // dynamic loader's own record of what it loads shows that a picture
  // without text goes without them.
  CliSandbox box;
  box.AddEnv("LD_DEBUG=files");
  const fs::path a = box / "a.png";
  CliResult r = box.Run(With(RenderedPicture(a.string()), {"--size", "64", "--aa", "2", "--quiet"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_NE(r.err.find("libQt6Core.so"), std::string::npos) << "the loader wrote no record";
  EXPECT_EQ(r.err.find("libQt6Gui.so"), std::string::npos);
  EXPECT_EQ(r.err.find("libzembrax-gui.so"), std::string::npos);
}

TEST(CliRender, DecimalCommaLocaleGivesTheSameBytesAndPresets) {
  locale_t german = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
  if (german == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  ::freelocale(german);
  CliSandbox plain;
  plain.AddEnv("LC_ALL=C");
  plain.AddEnv("LANG=C");
  CliSandbox comma;
  comma.AddEnv("LC_ALL=de_DE.UTF-8");
  comma.AddEnv("LANG=de_DE.UTF-8");
  // A form and an interpretation with many fractional parameters.
  const auto args = [](const fs::path& out, const fs::path& preset) {
    return std::vector<std::string>{"render",  "--layout", "Grid of Ellipses", "--interp", "Ostrevant",
                                    "--scheme", "2",       "--seed",           "4711",     "--width",
                                    "90",       "--height", "60",              "--aa",     "2",
                                    "--quiet",  "--save-preset", preset.string(), "-o",    out.string()};
  };
  CliResult r1 = plain.Run(args(plain / "pic.bmp", plain / "pic.TPR"));
  ASSERT_EQ(r1.exitCode, 0) << r1.err;
  CliResult r2 = comma.Run(args(comma / "pic.bmp", comma / "pic.TPR"));
  ASSERT_EQ(r2.exitCode, 0) << r2.err;
  EXPECT_EQ(ReadFileBytes(plain / "pic.bmp"), ReadFileBytes(comma / "pic.bmp"));
  const std::string presetText = ReadFileBytes(plain / "pic.TPR");
  ASSERT_FALSE(presetText.empty());
  EXPECT_EQ(presetText, ReadFileBytes(comma / "pic.TPR"));
  EXPECT_EQ(presetText.find(','), std::string::npos);

  // Each locale draws the other's preset with the same pixels.
  const std::vector<BYTE> pixels = BmpPixels(plain / "pic.bmp", 90, 60);
  ASSERT_FALSE(pixels.empty());
  CliResult r3 = plain.Run({"render", "--preset", (comma / "pic.TPR").string(), "--size", "90", "--aa", "2",
                            "--quiet", "-o", (plain / "again.bmp").string()});
  ASSERT_EQ(r3.exitCode, 0) << r3.err;
  EXPECT_EQ(BmpPixels(plain / "again.bmp", 90, 60), pixels);
  CliResult r4 = comma.Run({"render", "--preset", (plain / "pic.TPR").string(), "--size", "90", "--aa", "2",
                            "--quiet", "-o", (comma / "again.bmp").string()});
  ASSERT_EQ(r4.exitCode, 0) << r4.err;
  EXPECT_EQ(BmpPixels(comma / "again.bmp", 90, 60), pixels);
}

TEST(CliRender, ProgressShowsOnATerminalUnlessQuiet) {
  CliSandbox box;
  const std::vector<std::string> render = With(RenderedPicture((box / "long.png").string()), {"--size", "64", "--aa", "2"});
  // Held while it anti-aliases, the drawing lasts until the terminal has
  // shown that step's progress, however fast the machine.
  bool held = false;
  CliResult shown = box.RunOnTerminalHeld(render, "Anti-aliassing", "% Anti-aliassing...", held);
  EXPECT_TRUE(held);
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.err.find("\rzembrax-cli: "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("% Anti-aliassing..."), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("zembrax-cli: wrote "), std::string::npos) << shown.err;

  // Quiet, or not on a terminal, a drawing shows no progress at all.
  CliResult quiet = box.RunOnTerminal(With(render, {"--quiet"}));
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_TRUE(quiet.err.empty()) << quiet.err;
  CliResult piped = box.Run(render);
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.err.find('%'), std::string::npos) << piped.err;
  EXPECT_EQ(SplitLines(piped.err).size(), 1u) << piped.err;
}

TEST(CliRender, SavedPresetDrawsTheSamePixels) {
  CliSandbox box;
  const fs::path first = box / "first.bmp";
  const fs::path preset = box / "pic.TPR";
  const fs::path second = box / "second.bmp";
  CliResult r1 = box.Run(With(RenderedPicture(first.string(), "123"),
                              {"--width", "90", "--height", "60", "--aa", "2", "--save-preset", preset.string()}));
  ASSERT_EQ(r1.exitCode, 0) << r1.err;
  ASSERT_TRUE(fs::exists(preset));
  CliResult r2 = box.Run({"render", "--preset", preset.string(), "--size", "90", "--aa", "2", "-o", second.string()});
  ASSERT_EQ(r2.exitCode, 0) << r2.err;
  const std::vector<BYTE> p1 = BmpPixels(first, 90, 60);
  ASSERT_FALSE(p1.empty());
  EXPECT_EQ(p1, BmpPixels(second, 90, 60));
}

// A preset value the reader refuses or changes is said in one note line
// naming the key, the value and what was taken; the run succeeds.
TEST(CliRender, PresetValuesChangedOnReadingAreNoted) {
  CliSandbox box;
  const fs::path saved = box / "flowers.TPR";
  CliResult made = box.Run({"render", "--layout", "Stick Flowers", "--seed", "5", "--size", "40", "--quiet",
                            "--save-preset", saved.string(), "-o", (box / "a.bmp").string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string text = ReadFileBytes(saved);
  const fs::path changed = box / "wide.TPR";
  WriteFileBytes(changed, WithValue(WithValue(text, "m_iLayNumHoriz", "51"), "m_iLayNumVerti", "1e300"));
  ASSERT_NE(ReadFileBytes(changed).find("\nm_iLayNumVerti=1e300\n"), std::string::npos);
  const fs::path out = box / "b.bmp";
  CliResult r = box.Run({"render", "--preset", changed.string(), "--size", "40", "-o", out.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(SplitLines(r.err),
            (std::vector<std::string>{"zembrax-cli: note: Preset value m_iLayNumHoriz=51 taken as 6",
                                      "zembrax-cli: note: Preset value m_iLayNumVerti=1e300 taken as 1",
                                      "zembrax-cli: wrote " + out.string() + " (40x40)"}));
}

TEST(CliRender, SchemeImagesComeFromTheDataFolder) {
  CliSandbox box;
  const fs::path schemes = box / "data" / "Halvek Software" / "Zembrax9" / "Schemes";
  fs::create_directories(schemes);
  CDADC source(32, 32, RGB(20, 200, 90));
  ASSERT_TRUE(WriteImageFile(&source, schemes / "green.png"));
  const fs::path preset = box / "fromimage.TPR";
  CliResult r = box.Run({"render", "--layout", "Grid of Ellipses", "--interp", "Standard", "--scheme",
                         "colors from an image", "--seed", "3", "--size", "64", "--quiet", "--save-preset",
                         preset.string(), "-o", (box / "fromimage.png").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // One of the pictures of the data folder: the user's or a shipped one.
  const std::string text = ReadFileBytes(preset);
  const std::string key = "m_szFullImageName=";
  const std::size_t at = text.find(key);
  ASSERT_NE(at, std::string::npos);
  const fs::path picked = text.substr(at + key.size(), text.find('\n', at) - at - key.size());
  EXPECT_EQ(picked.parent_path(), schemes);
  ASSERT_TRUE(fs::exists(picked)) << picked;

  // Once the picture is gone, the preset is refused with the reason.
  fs::remove(picked);
  const fs::path out = box / "again.png";
  CliResult gone = box.Run({"render", "--preset", preset.string(), "-o", out.string()});
  EXPECT_EQ(gone.exitCode, 1);
  const std::vector<std::string> lines = SplitLines(gone.err);
  ASSERT_EQ(lines.size(), 1u) << gone.err;
  EXPECT_EQ(lines[0], "zembrax-cli: cannot read the scheme picture '" + picked.string() +
                          "': there is no such file (read by the preset '" + preset.string() + "')");
  EXPECT_FALSE(fs::exists(out));
}

TEST(CliRender, SettingsGiveTheDefaults) {
  CliSandbox box;
  box.PlantSetting("ASLAYGEN", "15");
  box.PlantSetting("ASINTGEN", "1");
  box.PlantSetting("ASCOLGEN", "2");
  box.PlantSetting("IMAGE_WIDE", "72");
  box.PlantSetting("IMAGE_HIGH", "48");
  box.PlantSetting("AALEVEL", "1");
  box.PlantSetting("TILING", "0");
  const fs::path fromSettings = box / "s.bmp";
  const fs::path explicitly = box / "e.bmp";
  CliResult r1 = box.Run({"render", "--seed", "31", "-o", fromSettings.string()});
  ASSERT_EQ(r1.exitCode, 0) << r1.err;
  CliResult r2 = box.Run(With(RenderedPicture(explicitly.string(), "31"),
                              {"--width", "72", "--height", "48", "--aa", "1", "--tiling", "off"}));
  ASSERT_EQ(r2.exitCode, 0) << r2.err;
  EXPECT_EQ(ReadFileBytes(fromSettings), ReadFileBytes(explicitly));
}

TEST(CliRender, BadSettingsAreNotesNeverTheReasonOfAFailure) {
  CliSandbox box;
  box.PlantSetting("ASLAYGEN", "0");
  box.PlantSetting("IMAGE_WIDE", "-3");
  WriteFileBytes(box / "corrupt.TPR", "this is not a preset\n");
  CliResult failed = box.Run({"render", "--preset", (box / "corrupt.TPR").string(), "-o", (box / "x.png").string()});
  EXPECT_EQ(failed.exitCode, 1);
  // Said as the notes they are, before the error, which is the preset's own.
  const std::vector<std::string> lines = SplitLines(failed.err);
  ASSERT_EQ(lines.size(), 3u) << failed.err;
  EXPECT_EQ(lines[0], "zembrax-cli: note: ASLAYGEN out of range in INI file: 0");
  EXPECT_EQ(lines[1], "zembrax-cli: note: IMAGE_WIDE out of range in INI file: -3");
  EXPECT_NE(lines[2].find("cannot read the preset"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find("INI file"), std::string::npos) << lines[2];

  CliResult drawn = box.Run({"render", "--layout", "15", "--interp", "1", "--seed", "3", "--size", "40", "-o",
                             (box / "y.png").string()});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_NE(drawn.err.find("note: ASLAYGEN out of range in INI file: 0"), std::string::npos) << drawn.err;
  EXPECT_NE(drawn.err.find("note: IMAGE_WIDE out of range in INI file: -3"), std::string::npos) << drawn.err;
}

TEST(CliRender, EveryOutputTypeOpensElsewhereAtItsSize) {
  CliSandbox box;
  const bool identify = HaveTool("identify");
  const bool gs = HaveTool("gs");
  for (const char* ext : {"png", "BMP", "jpg", "tga", "pcx", "gif", "TIF", "ps", "eps"}) {
    SCOPED_TRACE(ext);
    const fs::path out = box / (std::string("pic.") + ext);
    CliResult r = box.Run(With(RenderedPicture(out.string()), {"--width", "96", "--height", "64", "--aa", "2", "--quiet"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::is_regular_file(out));
    EXPECT_GT(fs::file_size(out), 100u);
    const std::string lower = ToLowerAscii(ext);
    if (lower == "ps" || lower == "eps") {
      const std::string text = ReadFileBytes(out);
      EXPECT_EQ(text.rfind("%!PS-Adobe-3.0", 0), 0u);
      EXPECT_NE(text.find("showpage"), std::string::npos);
      if (gs) {
        const std::string result =
            RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + out.string() + "' 2>&1; echo rc=$?");
        EXPECT_NE(result.find("rc=0"), std::string::npos) << result;
        EXPECT_NE(result.find("%%BoundingBox"), std::string::npos) << result;
      }
    } else if (identify) {
      EXPECT_EQ(RunTool("identify -format '%w %h' '" + out.string() + "' 2>&1"), "96 64");
    }
  }
  if (!identify || !gs) GTEST_SKIP() << "ImageMagick or Ghostscript is not installed";

  // Untiled, the picture is the tile's background with its shapes on it:
  // Ghostscript finds it at the picture's aspect, inside the declared box.
  for (const char* ext : {"ps", "eps"}) {
    SCOPED_TRACE(ext);
    const fs::path out = box / (std::string("untiled.") + ext);
    CliResult r = box.Run(With(RenderedPicture(out.string()), {"--width", "96", "--height", "64", "--tiling", "off",
                                                       "--quiet"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string found =
        RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + out.string() + "' 2>&1");
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const std::size_t at = found.find("%%HiResBoundingBox:");
    ASSERT_NE(at, std::string::npos) << found;
    // Read without the locale: the tests also run under a decimal-comma one.
    std::istringstream numbers(found.substr(at + std::strlen("%%HiResBoundingBox:")));
    numbers.imbue(std::locale::classic());
    ASSERT_TRUE(numbers >> x0 >> y0 >> x1 >> y1) << found;
    EXPECT_NEAR((x1 - x0) / (y1 - y0), 1.5, 0.03) << found;
    EXPECT_NEAR(x1 - x0, 300.0, 4.0) << found;
    if (std::string(ext) == "eps") {
      int b0 = 0, b1 = 0, b2 = 0, b3 = 0;
      const std::string text = ReadFileBytes(out);
      ASSERT_EQ(std::sscanf(text.c_str(), "%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: %d %d %d %d", &b0, &b1, &b2,
                            &b3),
                4);
      EXPECT_GE(x0, b0);
      EXPECT_GE(y0, b1);
      EXPECT_LE(x1, b2);
      EXPECT_LE(y1, b3);
    }
  }
}

// What a run says of its picture is what it made. A picture whose side
// times the anti-aliasing level passes 10000 pixels is drawn at the level
// halved until it does not, which a note says (the picture is the one that
// level draws); PostScript holds one tile, whatever the size and repeats,
// and its line gives no picture size; the largest --size and --width x
// --height are drawn.
TEST(CliRender, WhatARunSaysOfItsPictureIsWhatItMade) {
  CliSandbox box;
  struct Case {
    const char* width;
    const char* height;
    const char* aa;
    const char* drawnAt;  // null: drawn at the level asked for
  };
  for (const Case& c : {Case{"5001", "251", "2", "1"}, Case{"2501", "126", "4", "2"}, Case{"5001", "251", "4", "1"},
                        Case{"2500", "125", "4", nullptr}}) {
    const std::string size = std::string(c.width) + "x" + c.height;
    SCOPED_TRACE(size + " aa " + c.aa);
    const fs::path out = box / "picture.bmp";
    const CliResult r = box.Run(With(RenderedPicture(out.string()), {"--width", c.width, "--height", c.height,
                                                                     "--tiling", "normal", "--aa", c.aa}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected = "zembrax-cli: wrote " + out.string() + " (" + size + ")\n";
    if (c.drawnAt != nullptr) {
      expected = "zembrax-cli: note: anti-aliasing level " + std::string(c.aa) + " lowered to " + c.drawnAt +
                 " for a " + size + " picture (a side times the level is at most 10000 pixels)\n" + expected;
    }
    EXPECT_EQ(r.err, expected);
    const CliResult quiet = box.Run(With(RenderedPicture((box / "quiet.bmp").string()),
                                         {"--width", c.width, "--height", c.height, "--tiling", "normal", "--aa",
                                          c.aa, "--quiet"}));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    if (c.drawnAt != nullptr) {
      const fs::path at = box / "at.bmp";
      ASSERT_EQ(box.Run(With(RenderedPicture(at.string()), {"--width", c.width, "--height", c.height, "--tiling",
                                                             "normal", "--aa", c.drawnAt, "--quiet"}))
                    .exitCode,
                0);
      EXPECT_TRUE(ReadFileBytes(out) == ReadFileBytes(at)) << "not the picture of level " << c.drawnAt;
    }
  }

  for (const std::vector<std::string>& sized :
       {std::vector<std::string>{"--width", "600", "--height", "400", "--tiling", "normal", "--repeats", "3x2"},
        std::vector<std::string>{"--size", "11585", "--aa", "4"},
        std::vector<std::string>{"--width", "16384", "--height", "8192", "--aa", "2"}}) {
    SCOPED_TRACE(sized[1]);
    const fs::path eps = box / "page.eps";
    const CliResult r = box.Run(With(RenderedPicture(eps.string()), sized));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: wrote " + eps.string() + "\n");
    EXPECT_NE(ReadFileBytes(eps).find("%%BoundingBox: -84 -84 384 384\n"), std::string::npos);
  }
}

TEST(CliRender, TwoByTwoRepeatsGiveFourEqualQuarters) {
  // Ellipses crossing the tile's edges, on a picture wider than high, at
  // every anti-aliasing level: the repeats are copies of the first tile.
  struct Case {
    const char* tiling;
    const char* aa;
  };
  for (const Case& c : {Case{"normal", "1"}, Case{"normal", "2"}, Case{"normal", "4"}, Case{"xshift", "2"},
                        Case{"yshift", "4"}}) {
    SCOPED_TRACE(testing::Message() << c.tiling << " aa " << c.aa);
    CliSandbox box;
    const fs::path out = box / "tiled.bmp";
    CliResult r = box.Run({"render", "--layout", "Grid of Ellipses", "--interp", "Ostrevant", "--scheme", "2",
                           "--seed", "9", "--width", "192", "--height", "128", "--aa", c.aa, "--tiling", c.tiling,
                           "--repeats", "2x2", "--quiet", "-o", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    CDADC bitmap(192, 128, RGB(0, 0, 0));
    ASSERT_TRUE(bitmap.ReadCacheBitmapFile(out));
    const RasterDeviceContext* dc = bitmap.GetDC();
    int differences = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 96; ++x) {
        const COLORREF p = dc->GetPixel(x, y);
        colours.insert(p);
        if (dc->GetPixel(x + 96, y) != p || dc->GetPixel(x, y + 64) != p || dc->GetPixel(x + 96, y + 64) != p) {
          ++differences;
        }
      }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(colours.size(), 10u);
  }
}

TEST(CliRender, WidthAndHeightAreTheWholePictureWithItsRepeats) {
  CliSandbox box;
  const fs::path out = box / "strip.bmp";
  CliResult r = box.Run(With(RenderedPicture(out.string()), {"--width", "150", "--height", "100", "--tiling", "normal",
                                                     "--repeats", "3x2", "--quiet"}));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Three tiles of 50 x 50 across, two down: the left tiles equal the middle ones.
  CDADC bitmap(150, 100, RGB(0, 0, 0));
  ASSERT_TRUE(bitmap.ReadCacheBitmapFile(out));
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 50; ++x) ASSERT_EQ(bitmap.GetDC()->GetPixel(x, y), bitmap.GetDC()->GetPixel(x + 50, y));
  }
}

TEST(CliRender, BadInputFailsWithOneLineAndLeavesNothing) {
  CliSandbox box;
  WriteFileBytes(box / "corrupt.TPR", "this is not a preset\n\x01\x02garbage=\n");
  WriteFileBytes(box / "empty.TPR", "");
  fs::create_directories(box / "afolder.png");
  ASSERT_EQ(::mkfifo((box / "pipe.png").c_str(), 0600), 0);
  // A type the command line names that the program does not have is a
  // usage error; the others are failures of the work.
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
    int code = 1;
  };
  const std::string out = (box / "out.png").string();
  const std::vector<Case> cases = {
      {{"render", "--preset", (box / "missing.TPR").string(), "-o", out}, "it does not exist"},
      {{"render", "--preset", (box / "corrupt.TPR").string(), "-o", out},
       "cannot read the preset '" + (box / "corrupt.TPR").string() + "': it is not a preset"},
      {{"render", "--preset", (box / "empty.TPR").string(), "-o", out},
       "cannot read the preset '" + (box / "empty.TPR").string() + "': it is empty"},
      {RenderedPicture((box / "pipe.png").string()),
       "cannot write '" + (box / "pipe.png").string() + "': it is a named pipe, not a regular file"},
      {{"render", "--layout", "No Such Layout", "--seed", "1", "-o", out}, "unknown layout 'No Such Layout'", 2},
      {{"render", "--layout", "15", "--interp", "99", "--seed", "1", "-o", out}, "unknown interpretation '99'", 2},
      {{"render", "--layout", "15", "--interp", "1", "--scheme", "grey", "-o", out}, "unknown colour scheme", 2},
      {RenderedPicture((box / "out.xyz").string()), "unknown output type '.xyz'", 2},
      {RenderedPicture((box / "noextension").string()), "unknown output type", 2},
      {RenderedPicture((box / "no" / "such" / "folder.png").string()), "does not exist"},
      {RenderedPicture((box / "afolder.png").string()), "it is a folder"},
      {With(RenderedPicture(out), {"--save-preset", (box / "nofolder" / "p.TPR").string()}), "cannot write the preset"},
      // Folders where no file can be made, whoever runs the tests.
      {RenderedPicture("/proc/zembrax-test.png"), "'/proc/zembrax-test.png'"},
      {RenderedPicture("/proc/zembrax-test.eps"), "'/proc/zembrax-test.eps'"},
      {With(RenderedPicture(out), {"--save-preset", "/proc/zembrax-test.TPR"}), "cannot write the preset"},
  };
  const std::set<std::string> before = FilesIn(box.Dir());
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    CliResult r = box.Run(c.args);
    EXPECT_EQ(r.exitCode, c.code);
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0].rfind("zembrax-cli: ", 0), 0u);
    EXPECT_NE(lines[0].find(c.fragment), std::string::npos) << lines[0];
    EXPECT_EQ(FilesIn(box.Dir()), before);
  }
  // The cache folder keeps no file of a run.
  const fs::path temp = box / "data" / "Halvek Software" / "Zembrax9" / "Temp";
  EXPECT_TRUE(fs::is_directory(temp));
  EXPECT_TRUE(FilesIn(temp).empty());
}

TEST(CliRender, InterruptedRunLeavesNoFile) {
  for (const char* name : {"big.png", "big.eps"}) {
    SCOPED_TRACE(name);
    CliSandbox box;
    const fs::path out = box / name;
    const std::set<std::string> before = FilesIn(box.Dir());
    // Interrupted while it draws its first primitive ("..." is in every
    // status text of the drawing), with its temporary files made.
    bool held = false;
    CliResult r = box.RunHeld(With(RenderedPicture(out.string()), {"--size", "64", "--aa", "2", "--repeats", "3x3"}), "...",
                              [](pid_t pid) { ::kill(pid, SIGINT); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.exitCode, 130) << r.err;
    EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(FilesIn(box.Dir()), before);
    EXPECT_TRUE(FilesIn(box / "data" / "Halvek Software" / "Zembrax9" / "Temp").empty());
  }
}

TEST(CliRender, PinnedPictures) {
  struct Case {
    const char* layout;
    const char* interp;
    const char* scheme;
    const char* seed;
    int size;
    const char* aa;
    std::uint64_t hash;
  };
  const std::vector<Case> cases = {
      {"Single Line", "Standard", "Random colors", "1", 48, "1", 6510140989151714993ull},
      {"Grid of Ellipses", "Standard", "Hsv selected colors", "2024", 64, "2", 17106257676393709687ull},
      {"Chequer Squares", "Standard", "Complementary", "99", 40, "4", 4853913943874903651ull},
      {"Wallpaper", "Seeds", "Hsv selected colors", "2025", 56, "2", 17497028890144116189ull},
      {"Grid of Ellipses", "Ostrevant", "Random colors", "77", 44, "4", 6035972486952938961ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << "/" << c.interp << "/" << c.scheme << "/" << c.seed);
    CliSandbox box;
    const fs::path out = box / "pinned.bmp";
    CliResult r = box.Run({"render", "--layout", c.layout, "--interp", c.interp, "--scheme", c.scheme, "--seed",
                           c.seed, "--size", std::to_string(c.size), "--aa", c.aa, "--tiling", "normal", "-o",
                           out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<BYTE> pixels = BmpPixels(out, c.size, c.size);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(Fnv1a64(pixels.data(), pixels.size()), c.hash);
  }
}

// The Shapes folder is read on the catalogue's first use: a picture without
// shapes reads none of its files, one with shapes reads each once and draws
// as it always has. A file that is not a shape says so each time it is read.
TEST(CliRender, OnlyPicturesWithShapesReadTheShapesFolder) {
  CliSandbox box;
  const fs::path shapes = box / "data" / "Halvek Software" / "Zembrax9" / "Shapes";
  fs::create_directories(shapes);
  WriteFileBytes(shapes / "NOTASHAPE.DXF", "not a drawing\n");
  const auto reads = [](const CliResult& r) {
    std::size_t n = 0;
    for (std::size_t at = r.err.find("NOTASHAPE.DXF"); at != std::string::npos; at = r.err.find("NOTASHAPE.DXF", at + 1))
      ++n;
    return n;
  };

  const CliResult plain = box.Run({"render", "--layout", "DumbBells", "--interp", "Ostrevant", "--seed", "3", "--size",
                                   "40", "-o", (box / "plain.bmp").string()});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(reads(plain), 0u) << plain.err;

  const fs::path out = box / "shapes.bmp";
  const CliResult shaped = box.Run({"render", "--layout", "Grid of Shapes", "--interp", "Ostrevant", "--seed", "3",
                                    "--size", "48", "--aa", "2", "-o", out.string()});
  ASSERT_EQ(shaped.exitCode, 0) << shaped.err;
  EXPECT_EQ(reads(shaped), 1u) << shaped.err;
  const std::vector<BYTE> pixels = BmpPixels(out, 48, 48);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(Fnv1a64(pixels.data(), pixels.size()), 5328813143029388501ull);
}

}  // namespace

namespace {

unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

}  // namespace

TEST(CliRender, TwoOptionsNamingOneFileAreAUsageErrorThatWritesNothing) {
  CliSandbox box;
  const fs::path preset = box / "in.TPR";
  ASSERT_EQ(box.Run(With(RenderedPicture((box / "first.png").string()), {"--size", "16", "--save-preset", preset.string()}))
                .exitCode,
            0);
  const std::string presetText = ReadFileBytes(preset);
  WriteFileBytes(box / "in.png", presetText);
  fs::create_symlink(box / "in.TPR", box / "link.TPR");
  fs::create_directory(box / "sub");
  // A link made before the file it names; a preset is named as a preset.
  fs::create_symlink("new.png", box / "alias.png");
  fs::create_symlink("new.png", box / "alias.TPR");
  fs::create_symlink("same.png", box / "same.TPR");
  fs::create_symlink("host.BMP", box / "host.TPR");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string same = (box / "same.png").string();
  const std::vector<Case> cases = {
      {With(RenderedPicture(same), {"--save-preset", (box / "same.TPR").string()}),
       "-o and --save-preset name the same file"},
      {{"render", "--preset", (box / "in.png").string(), "-o", (box / "in.png").string()},
       "-o and --preset name the same file"},
      {{"render", "--preset", preset.string(), "--save-preset", (box / "sub" / ".." / "link.TPR").string(), "-o",
        (box / "out.png").string()},
       "--save-preset and --preset name the same file"},
      {With(RenderedPicture((box / "new.png").string()), {"--save-preset", (box / "alias.TPR").string()}),
       "-o and --save-preset name the same file"},
      {With(RenderedPicture((box / "alias.png").string()), {"--save-preset", (box / "alias.TPR").string()}),
       "-o and --save-preset name the same file"},
      {With(RenderedPicture((box / "out.png").string()), {"--plugin", (box / "host.tga").string(), "--save-preset",
                                                  (box / "sub" / ".." / "host.TPR").string()}),
       "--save-preset and --plugin name the same file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::set<std::string> before = FilesIn(box.Dir());
    CliResult r = box.Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(FilesIn(box.Dir()), before);
    EXPECT_EQ(ReadFileBytes(preset), presetText);
    EXPECT_EQ(ReadFileBytes(box / "in.png"), presetText);
  }
}

TEST(CliRender, OverwrittenFilesKeepTheirPermissionsAndLinks) {
  // Pictures, PostScript and EPS alike go through the one atomic writer.
  for (const char* ext : {".png", ".ps", ".EPS"}) {
    SCOPED_TRACE(ext);
    CliSandbox box;
    const fs::path picture = box / (std::string("kept") + ext);
    const fs::path preset = box / "kept.TPR";
    const std::vector<std::string> render =
        With(RenderedPicture(picture.string()), {"--size", "16", "--save-preset", preset.string()});
    ASSERT_EQ(box.Run(render).exitCode, 0);
    ASSERT_EQ(::chmod(picture.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(preset.c_str(), 0640), 0);
    ASSERT_EQ(box.Run(render).exitCode, 0);
    EXPECT_EQ(ModeOf(picture), 0600u);
    EXPECT_EQ(ModeOf(preset), 0640u);

    // Through links, the files they name are replaced and the links stay.
    const fs::path pictureLink = box / (std::string("pic-link") + ext);
    fs::create_symlink(picture, pictureLink);
    fs::create_symlink(preset, box / "preset-link.TPR");
    fs::remove(picture);
    ASSERT_EQ(box.Run(With(RenderedPicture(pictureLink.string(), "8"),
                           {"--size", "16", "--save-preset", (box / "preset-link.TPR").string()}))
                  .exitCode,
              0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(pictureLink)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(box / "preset-link.TPR")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture)));
    EXPECT_NE(ReadFileBytes(preset).find("LayoutSeed=8\n"), std::string::npos);
    EXPECT_EQ(ModeOf(preset), 0640u);

    // A file the user may not write is refused and left as it was (the
    // super-user may write any file).
    if (::geteuid() != 0) {
      ASSERT_EQ(::chmod(picture.c_str(), 0444), 0);
      const std::string before = ReadFileBytes(picture);
      const CliResult r = box.Run(With(RenderedPicture(picture.string(), "9"), {"--size", "16"}));
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.err.find("cannot write '" + picture.string() + "'"), std::string::npos) << r.err;
      EXPECT_EQ(ReadFileBytes(picture), before);
      EXPECT_EQ(ModeOf(picture), 0444u);
    }
  }
}

namespace {

}  // namespace

// A run killed outright leaves its cache folder, and nothing of the
// PostScript it drew so far beside the output; the next run removes the
// folder, with what other runs that are gone left, and nothing of a run
// still going nor of the desktop program.
TEST(CliRender, WhatAKilledRunLeftIsRemovedByTheNextRun) {
  CliSandbox box;
  const fs::path temp = box / "data" / "Halvek Software" / "Zembrax9" / "Temp";
  fs::create_directories(box / "ps");
  const fs::path out = box / "ps" / "out.eps";
  bool held = false;
  CliResult killed = box.RunHeld(With(RenderedPicture(out.string()), {"--size", "64", "--aa", "2", "--repeats", "3x3"}),
                                 "...", [](pid_t pid) { ::kill(pid, SIGKILL); }, held);
  EXPECT_TRUE(held);
  EXPECT_EQ(killed.exitCode, 128 + SIGKILL);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string gone = "Cli" + std::to_string(child);
  const std::string running = "Cli" + std::to_string(::getpid()) + "-d4E5f6";
  const std::string tail = "_0000-1-64-64-1-1-1-" + CacheFileUserName() + ".TMP";
  const std::string desktop = "TT-0000" + tail;
  fs::create_directories(temp / (gone + "-a1B2c3"));
  WriteFileBytes(temp / (gone + "-a1B2c3") / ("Cli0-0000" + tail), "old");
  WriteFileBytes(temp / (gone + "-0000" + tail), "old");
  fs::create_directories(temp / running);
  WriteFileBytes(temp / desktop, "old");

  // Also what an earlier process of the next run's own id left.
  CliResult next = box.RunAfter(With(RenderedPicture(out.string()), {"--size", "16"}), [&](pid_t pid) {
    const std::string own = "Cli" + std::to_string(pid);
    fs::create_directories(temp / (own + "-q1W2e3"));
    WriteFileBytes(temp / (own + "-0000" + tail), "old");
  });
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(Listing(box / "ps"), std::vector<std::string>{"out.eps"});
  const std::vector<std::string> kept = {running, desktop};
  EXPECT_EQ(Listing(temp), kept);
}

// Every name the system allows is written, whatever the output type; a name
// the system refuses fails with its reason.
TEST(CliRender, EveryNameTheSystemAllowsIsWritten) {
  for (const char* ext : {".png", ".bmp", ".eps"}) {
    for (std::size_t length : {244u, 255u}) {
      SCOPED_TRACE(testing::Message() << ext << " " << length);
      CliSandbox box;
      fs::create_directories(box / "out");
      const std::string name = std::string(length - std::strlen(ext), 'n') + ext;
      CliResult r = box.Run(With(RenderedPicture((box / "out" / name).string()), {"--size", "16", "--quiet"}));
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(Listing(box / "out"), std::vector<std::string>{name});
    }
  }
  CliSandbox box;
  fs::create_directories(box / "out");
  const fs::path tooLong = box / "out" / (std::string(252, 'n') + ".png");
  CliResult r = box.Run(With(RenderedPicture(tooLong.string()), {"--size", "16", "--quiet"}));
  EXPECT_EQ(r.exitCode, 1);
  const std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0].rfind("zembrax-cli: cannot write '" + tooLong.string() + "': ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].find("could not be written"), std::string::npos) << lines[0];
  EXPECT_TRUE(Listing(box / "out").empty());
}

// Runs started one after another each draw a seed of their own, from all of
// the range: seeds taken from the clock alone would lie within the few
// seconds (or milliseconds) the runs take.
TEST(CliRender, DrawnSeedsDifferFromRunToRun) {
  CliSandbox box;
  std::set<long> seeds;
  for (int i = 0; i < 8; ++i) {
    CliResult r = box.Run({"render", "--layout", "15", "--interp", "1", "--size", "8", "--aa", "1", "-o",
                           (box / "seeded.bmp").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.rfind("seed ", 0), 0u) << r.out;
    const long seed = std::stol(r.out.substr(5));
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 2147483647L);
    seeds.insert(seed);
  }
  ASSERT_EQ(seeds.size(), 8u);
  EXPECT_GT(*seeds.rbegin() - *seeds.begin(), 1L << 24);
}
