// zembrax-cli with the shape catalogue: pictures that read it are pinned by
// their pixel hashes; a damaged file in the Shapes folder is left out with
// one note and changes no picture that does not use it; a preset that names
// such a file draws as for a missing shape, with a note naming it; a wizard
// run that meets a picture it cannot draw keeps the pictures drawn before it.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "cli/CliRunner.h"

namespace {

namespace fs = std::filesystem;

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::vector<std::string> ShapeFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Every picture here draws shapes of the shipped catalogue: leaves and petals
// by name, shapes drawn at random from the whole catalogue or from one
// category. (Run again with ZX_TEST_BAD_SHAPES, as every pinned picture is.)
TEST(CliShapeFolder, PinnedPictures) {
  ExpectPinnedPictures({
      {"Mandala", "Floral", "42", 10396398167756696824ull},
      {"Gridded Shapes", "Standard", "5", 1181743363604414018ull},
      {"Grid of Shapes", "Gradient Shapes", "7", 15619107864268128255ull},
      {"Stripes", "Flamed", "3", 8869927829089206144ull},
      {"Chevrons", "Paisley", "2", 7493314765612513687ull},
  });
}

// A run lists the Shapes folder once: the listing that keys every shape file
// by its identity as the run starts is the one the catalogue reads when a
// picture first needs a shape. (The system tells each opening of the folder.)
TEST(CliShapeFolder, ARunListsTheShapesFolderOnce) {
  CliSandbox box;
  const auto render = [&box](const std::string& out) {
    return box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size", "48", "-o",
                    (box / out).string()});
  };
  const CliResult first = render("first.bmp");  // fills the data folder
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, box.ShapesFolder().c_str(), IN_OPEN), 0);
  const CliResult r = render("again.bmp");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(box / "again.bmp"), ReadFileBytes(box / "first.bmp"));
  // The folder's own openings: an event of a file or folder within names it.
  int listings = 0;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & IN_OPEN) != 0 && event->len == 0) ++listings;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  EXPECT_EQ(listings, 1);
}

// Each damaged file is named once, with its reason, and the picture is the
// one drawn without the files.
TEST(CliShapeFolder, DamagedShapeFilesAreLeftOutWithOneNoteEach) {
  const std::vector<std::string> args = {"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42",
                                         "--size", "48", "-o"};
  CliSandbox clean;
  std::vector<std::string> cleanArgs = args;
  cleanArgs.push_back((clean / "clean.bmp").string());
  const CliResult plain = clean.Run(cleanArgs);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;

  CliSandbox box;
  box.PlantBadShapeFiles();
  std::vector<std::string> badArgs = args;
  badArgs.push_back((box / "bad.bmp").string());
  const CliResult r = box.Run(badArgs);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(box / "bad.bmp"), ReadFileBytes(clean / "clean.bmp"));
  for (const BadShapeFile& f : BadShapeFiles()) {
    SCOPED_TRACE(f.path);
    const std::string note = "zembrax-cli: note: shape file '" + (box.ShapesFolder() / f.path).string() +
                             "' is left out of the shape catalogue: ";
    ASSERT_EQ(CountOf(r.err, note), 1u) << r.err;
    const std::size_t at = r.err.find(note) + note.size();
    EXPECT_NE(r.err.substr(at, r.err.find('\n', at) - at).find(f.reason), std::string::npos) << r.err;
  }
  EXPECT_EQ(CountOf(r.err, "\n"), BadShapeFiles().size() + 1) << r.err;  // the notes and "wrote"
}

// A shape file whose name differs only in case from another's of its
// category is listed and picked as before, but the other is drawn for it:
// one note says so, once in a run however many pictures read the catalogue.
TEST(CliShapeFolder, AShapeNamedAsAnotherButForCaseIsNotedOnceInARun) {
  CliSandbox box;
  // The first run fills the data folder.
  ASSERT_EQ(box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                     (box / "first.bmp").string()})
                .exitCode,
            0);
  const fs::path first = box.ShapesFolder() / "LEAVES" / "ELM.DXF";
  const fs::path second = box.ShapesFolder() / "LEAVES" / "Elm.dxf";
  ASSERT_TRUE(fs::copy_file(first, second));
  const std::string note = "zembrax-cli: note: shape file '" + second.string() +
                           "' is never drawn: its name, ignoring case, is that of shape file '" + first.string() +
                           "', which is drawn in its place\n";
  const fs::path preset = box / "floral.TPR";
  const CliResult one = box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size",
                                 "40", "-o", (box / "floral.bmp").string(), "--save-preset", preset.string()});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(CountOf(one.err, note), 1u) << one.err;
  EXPECT_EQ(CountOf(one.err, "note:"), 1u) << one.err;
  const CliResult three = box.Run({"batch", "--preset", preset.string(), "--mode", "0", "--count", "3", "-o",
                                   (box / "batch").string()});
  ASSERT_EQ(three.exitCode, 0) << three.err;
  EXPECT_EQ(CountOf(three.err, note), 1u) << three.err;
  EXPECT_EQ(CountOf(three.err, "note:"), 1u) << three.err;
}

// A preset that names a leaf the catalogue left out, or one it never had,
// draws its picture without the leafy branches and says which leaf in one
// note, however many branches needed it.
TEST(CliShapeFolder, APresetNamingALeftOutOrMissingShapeDrawsWithOneNote) {
  CliSandbox box;
  box.PlantBadShapeFiles();
  const fs::path saved = box / "floral.TPR";
  const CliResult made = box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size",
                                  "40", "-o", (box / "floral.bmp").string(), "--save-preset", saved.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string text = ReadFileBytes(saved);
  ASSERT_NE(text.find("\nm_szLeafShape="), std::string::npos);
  for (const char* leaf : {"NAN.DXF", "GONE.DXF"}) {
    SCOPED_TRACE(leaf);
    const fs::path preset = box / "leaf.TPR";
    const fs::path out = box / (std::string(leaf) + ".bmp");
    WriteFileBytes(preset, WithValue(text, "m_szLeafShape", leaf));
    const CliResult r = box.Run({"render", "--preset", preset.string(), "--size", "40", "-o", out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string note = std::string("zembrax-cli: note: Could not find Leaf shape ") + leaf +
                             ". The picture is drawn without its branches.\n";
    EXPECT_EQ(CountOf(r.err, note), 1u) << r.err;
    EXPECT_EQ(r.err.find("could not be drawn"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(out));
  }
}

// A damaged picture in the Schemes folder, which the colour scheme of the
// fourth picture of this run takes: the three before it are written with
// their presets, the run says which picture failed and why, and exits 1.
TEST(CliShapeFolder, AWizardStoppedByAPictureKeepsThePicturesBeforeIt) {
  CliSandbox box;
  // The first run fills the data folder.
  const CliResult first = box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                                   (box / "first.bmp").string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const fs::path schemes = box.ShapesFolder().parent_path() / "Schemes";
  ASSERT_TRUE(fs::is_directory(schemes));
  WriteFileBytes(schemes / "BROKEN.PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(600, 'x'));
  const fs::path out = box / "pictures";
  const CliResult r = box.Run({"wizard", "--seed", "200", "--count", "8", "-o", out.string()});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  std::vector<std::string> lines = SplitLines(r.err);
  ASSERT_EQ(lines.size(), 2u) << r.err;
  EXPECT_EQ(lines[0], "zembrax-cli: made the folder " + out.string());
  lines.erase(lines.begin());
  EXPECT_EQ(lines[0].rfind("zembrax-cli: picture 4 could not be drawn: ", 0), 0u) << r.err;
  EXPECT_NE(lines[0].find("BROKEN.PNG"), std::string::npos) << r.err;
  EXPECT_NE(lines[0].find("; the 3 pictures before it are written, each with its image preset, into " + out.string()),
            std::string::npos)
      << r.err;
  const std::vector<std::string> files = ShapeFilesIn(out);
  ASSERT_EQ(files.size(), 6u) << ::testing::PrintToString(files);
  for (int i = 1; i <= 3; ++i) {
    const std::string tail = "-" + std::to_string(i) + "-3.";
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [&](const std::string& f) { return f.find(tail) != std::string::npos; }),
              2)
        << tail;
  }
}

// A link in the Shapes folder that leads nowhere is no shape of the
// catalogue, nor is the file later made where it leads when the catalogue
// leaves it out (a form of lines only): that form is written again. A file
// the catalogue takes in is refused, also through such a link.
TEST(CliShapeFolder, OnlyAFileTheCatalogueTookInIsRefusedAsAShapeFile) {
  CliSandbox box;
  const std::vector<std::string> form = {"form", "--layout", "3", "--seed", "5", "-o", (box / "t.dxf").string()};
  ASSERT_EQ(box.Run(form).exitCode, 0);  // the data folder and its shapes
  fs::remove(box / "t.dxf");
  fs::create_symlink(box / "t.dxf", box.ShapesFolder() / "DANGLING.DXF");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const CliResult r = box.Run(form);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: wrote " + (box / "t.dxf").string() + "\n");
  }
  // The catalogue leaves the form out.
  const CliResult shapes = box.Run({"render", "--layout", "Gridded Shapes", "--seed", "5", "--size", "16", "-o",
                                    (box / "shapes.png").string()});
  EXPECT_EQ(shapes.exitCode, 0) << shapes.err;
  EXPECT_NE(shapes.err.find("DANGLING.DXF' is left out of the shape catalogue"), std::string::npos) << shapes.err;
  EXPECT_EQ(box.Run(form).exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(box.ShapesFolder() / "DANGLING.DXF"));
  fs::copy_file(box.ShapesFolder() / "LEAVES" / "BEECH.DXF", box / "t.dxf", fs::copy_options::overwrite_existing);
  const CliResult taken = box.Run(form);
  EXPECT_EQ(taken.exitCode, 2) << taken.err;
  EXPECT_NE(taken.err.find("-o and a shape file of the catalogue name the same file"), std::string::npos) << taken.err;
}
