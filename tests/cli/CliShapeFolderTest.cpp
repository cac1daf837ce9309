// zembrax-cli with the shape catalogue: pictures that read it are pinned by
// their pixel hashes; a damaged file in the Shapes folder is left out with
// one note and changes no picture that does not use it; a preset that names
// such a file draws as for a missing shape, with a note naming it; a wizard
// run that meets a picture it cannot draw keeps the pictures drawn before it.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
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

// What OpensIn counts: every opening, the folders' alone (each a listing),
// or the files' within them alone.
enum class Opened { Any, Folders, Files };

// How many times the run opens the folders or the files within them. The
// system tells each opening.
int OpensIn(const std::vector<fs::path>& folders, Opened what, const std::function<void()>& run) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0) {
    ADD_FAILURE() << "cannot watch folders";
    return -1;
  }
  for (const fs::path& folder : folders) {
    if (::inotify_add_watch(watch, folder.c_str(), IN_OPEN) < 0) {
      ADD_FAILURE() << "cannot watch " << folder;
      ::close(watch);
      return -1;
    }
  }
  run();
  int opens = 0;
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      const bool counted = what == Opened::Any || (what == Opened::Folders) == (event->len == 0);
      if ((event->mask & IN_OPEN) != 0 && counted) ++opens;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  return opens;
}

// How many times the run lists the Shapes folder.
int ListingsOfShapesFolder(const CliSandbox& box, const std::vector<std::string>& args, CliResult& result) {
  return OpensIn({box.ShapesFolder()}, Opened::Folders, [&] { result = box.Run(args); });
}

// The Shapes folder put on an overlay whose two layers are file systems of
// their own, without inode numbers of the overlay's (as in containers): its
// files report the device of the layer they lie on, its folders the
// overlay's. Not mounted where the test may not mount (not root).
class ShapesOnOverlay {
 public:
  ShapesOnOverlay(const fs::path& shapes, const fs::path& scratch) {
    const fs::path lower = scratch / "lower";
    const fs::path upper = scratch / "upper";
    fs::create_directories(lower);
    fs::create_directories(upper);
    if (!Mount("tmpfs", lower, "")) return;
    fs::copy(shapes, lower, fs::copy_options::recursive);
    if (!Mount("tmpfs", upper, "")) return;
    fs::create_directory(upper / "files");
    fs::create_directory(upper / "work");
    const std::string layers = "lowerdir=" + lower.string() + ",upperdir=" + (upper / "files").string() +
                               ",workdir=" + (upper / "work").string();
    // A system older than the option mounts without such numbers anyway.
    m_Mounted = Mount("overlay", shapes, layers + ",xino=off") || Mount("overlay", shapes, layers);
  }
  ~ShapesOnOverlay() {
    for (auto it = m_Points.rbegin(); it != m_Points.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
  ShapesOnOverlay(const ShapesOnOverlay&) = delete;
  ShapesOnOverlay& operator=(const ShapesOnOverlay&) = delete;
  bool Mounted() const { return m_Mounted; }

 private:
  bool Mount(const char* type, const fs::path& at, const std::string& options) {
    if (::mount(type, at.c_str(), type, 0, options.empty() ? nullptr : options.c_str()) != 0) return false;
    m_Points.push_back(at);
    return true;
  }

  std::vector<fs::path> m_Points;
  bool m_Mounted = false;
};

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

// A run lists the Shapes folder once: for the catalogue when a picture first
// needs a shape, and a run asked to write over a file that exists before its
// picture draws (from a preset) checks that file against the listing the
// catalogue then reads. (The system tells each opening of the folder.)
TEST(CliShapeFolder, ARunListsTheShapesFolderOnce) {
  CliSandbox box;
  const fs::path preset = box / "floral.TPR";
  const CliResult first = box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size",
                                   "48", "-o", (box / "first.bmp").string(), "--save-preset", preset.string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;  // fills the data folder
  const std::string picture = ReadFileBytes(box / "first.bmp");
  const std::vector<std::vector<std::string>> runs = {
      {"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size", "48", "-o",
       (box / "again.bmp").string()},
      {"render", "--preset", preset.string(), "--size", "48", "-o", (box / "first.bmp").string()},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args.back());
    CliResult r;
    EXPECT_EQ(ListingsOfShapesFolder(box, args, r), 1);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(ReadFileBytes(args.back()) == picture);
  }
}

// A run whose pictures draw no shape reads none of the Shapes folder, not
// even its listing, to know that it writes over none of its files: the
// files it writes are yet to be made. (Asked to write over a file that
// exists, a run still checks it against every shape file.)
TEST(CliShapeFolder, ARunThatDrawsNoShapeListsNoneOfTheShapesFolder) {
  CliSandbox box;
  ASSERT_EQ(box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                     (box / "first.bmp").string()})
                .exitCode,
            0);  // fills the data folder
  const std::vector<std::vector<std::string>> runs = {
      {"render", "--layout", "Mandala", "--interp", "Standard", "--seed", "3", "--size", "32", "-o",
       (box / "standard.png").string(), "--save-preset", (box / "standard.TPR").string()},
      {"form", "--layout", "3", "--seed", "5", "-o", (box / "form.dxf").string()},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args.front() + " " + args.back());
    CliResult r;
    EXPECT_EQ(ListingsOfShapesFolder(box, args, r), 0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

// A picture reads the shape files of the categories it may draw and no
// other: Floral draws leaves and petals by name, Gridded Shapes picks from
// the whole catalogue, Flamed draws over the whole catalogue but takes
// flames only, so it needs of the other categories how many shapes each
// holds, which a run before it kept. Each damaged file of a category read
// is named once, with its reason; no file of another category is opened,
// and none of its damaged files is named. The picture is the one drawn
// without the files, and the run before it said and drew the same.
TEST(CliShapeFolder, APictureReadsOnlyTheCategoriesItMayDrawAndNotesTheirDamagedFiles) {
  const struct {
    const char* layout;
    const char* interp;
    const char* seed;
    std::vector<std::string> categories;
    // What of the other categories the picture opens: nothing, or their
    // folders, listed to know that their files are as they were.
    Opened unreadOpened = Opened::Any;
  } pictures[] = {
      {"Mandala", "Floral", "42", {"LEAVES", "PETALS"}},
      {"Gridded Shapes", "Standard", "5", {"FLAMES", "GEOMETRIC", "LEAVES", "PETALS"}},
      {"Mandala", "Flamed", "5", {"FLAMES"}, Opened::Files},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.interp);
    const std::vector<std::string> args = {"render", "--layout", picture.layout, "--interp", picture.interp,
                                           "--seed", picture.seed, "--size", "48", "-o"};
    CliSandbox clean;
    std::vector<std::string> cleanArgs = args;
    cleanArgs.push_back((clean / "clean.bmp").string());
    const CliResult plain = clean.Run(cleanArgs);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;

    CliSandbox box;
    // The data folder is made just before the runs: their clock set an hour
    // ahead lets them keep counts of its files.
    box.AddEnv("ZX_CLI_TEST_CLOCK_AHEAD=3600");
    box.PlantBadShapeFiles();
    ASSERT_EQ(box.Run({"form", "--seed", "3", "-o", (box / "first.dxf").string()}).exitCode, 0);  // the data folder
    std::vector<fs::path> unread;
    for (const char* category : {"FLAMES", "GEOMETRIC", "LEAVES", "PETALS"}) {
      const auto& read = picture.categories;
      if (std::find(read.begin(), read.end(), category) == read.end()) unread.push_back(box.ShapesFolder() / category);
    }
    std::vector<std::string> beforeArgs = args;
    beforeArgs.push_back((box / "before.bmp").string());
    const CliResult before = box.Run(beforeArgs);
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_EQ(ReadFileBytes(box / "before.bmp"), ReadFileBytes(clean / "clean.bmp"));
    std::vector<std::string> badArgs = args;
    badArgs.push_back((box / "bad.bmp").string());
    CliResult r;
    if (!unread.empty()) {
      EXPECT_EQ(OpensIn(unread, picture.unreadOpened, [&] { r = box.Run(badArgs); }), 0);
    } else {
      r = box.Run(badArgs);
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(box / "bad.bmp"), ReadFileBytes(clean / "clean.bmp"));
    std::size_t noted = 0;
    for (const BadShapeFile& f : BadShapeFiles()) {
      SCOPED_TRACE(f.path);
      const std::string category = f.path.substr(0, f.path.find('/'));
      const auto& read = picture.categories;
      const bool inRead = std::find(read.begin(), read.end(), category) != read.end();
      const std::string note = "zembrax-cli: note: shape file '" + (box.ShapesFolder() / f.path).string() +
                               "' is left out of the shape catalogue: ";
      ASSERT_EQ(CountOf(r.err, note), inRead ? 1u : 0u) << r.err;
      if (!inRead) continue;
      ++noted;
      const std::size_t at = r.err.find(note) + note.size();
      EXPECT_NE(r.err.substr(at, r.err.find('\n', at) - at).find(f.reason), std::string::npos) << r.err;
    }
    EXPECT_EQ(CountOf(r.err, "\n"), noted + 1) << r.err;  // the notes and "wrote"
    EXPECT_EQ(before.err.substr(0, before.err.rfind("wrote")), r.err.substr(0, r.err.rfind("wrote")));
  }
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
    const std::string tail = '-' + std::to_string(i) + "-3.";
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

// A shape file is known by its own device and inode, as the check of a name
// to write sees it: on an overlay whose files report another device than
// their folders (as containers have), a form written onto a shape file's
// name, before the catalogue has read the folder, and a picture written
// through a link to one, after the catalogue has read it, are refused as on
// any file system, and the shape file stays. With the Shapes folder on such
// an overlay where one can be mounted, and with the test hook that gives
// every file but a folder another device.
TEST(CliShapeFolder, AShapeFileOnAnotherDeviceThanItsFolderIsRefused) {
  bool overlayMounted = false;
  for (const bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "Shapes on an overlay" : "files on another device than their folders");
    CliSandbox box;
    ASSERT_EQ(box.Run({"form", "--seed", "3", "-o", (box / "first.dxf").string()}).exitCode, 0);  // the data folder
    std::optional<ShapesOnOverlay> layers;
    if (overlay) {
      layers.emplace(box.ShapesFolder(), box / "layers");
      if (!layers->Mounted()) continue;
      overlayMounted = true;
    } else {
      box.AddEnv("ZX_CLI_TEST_FILES_ON_ANOTHER_DEVICE=1");
    }
    const fs::path oak = box.ShapesFolder() / "LEAVES" / "OAK.DXF";
    const std::string shape = ReadFileBytes(oak);
    ASSERT_FALSE(shape.empty());
    fs::create_symlink(oak, box / "leaf.png");
    const std::vector<std::vector<std::string>> runs = {
        {"form", "--seed", "3", "-o", oak.string()},
        {"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size", "16", "-o",
         (box / "leaf.png").string()},
    };
    for (const std::vector<std::string>& args : runs) {
      SCOPED_TRACE(args.front());
      const CliResult r = box.Run(args);
      EXPECT_EQ(r.exitCode, 2) << r.err;
      EXPECT_NE(r.err.find("-o and a shape file of the catalogue name the same file"), std::string::npos) << r.err;
      EXPECT_TRUE(ReadFileBytes(oak) == shape) << "the shape file was written over";
      EXPECT_TRUE(fs::is_symlink(box / "leaf.png"));
    }
  }
  if (!overlayMounted) GTEST_SKIP() << "no overlay can be mounted here; the test hook alone was run";
}

// A shape file whose name holds a line feed or a carriage return is left out
// of the catalogue, with one note that names it (escaped): a preset line
// could not hold the name. A preset saved by a run that could have drawn it
// draws its picture again. (LEAVES holds that file alone, so the leaf drawn
// would be it.)
TEST(CliShapeFolder, AShapeNameAPresetLineCannotHoldIsLeftOut) {
  for (const std::string lineBreak : {"\n", "\r"}) {
    const std::string shown = lineBreak == "\n" ? "\\x0A" : "\\x0D";
    SCOPED_TRACE(shown);
    CliSandbox box;
    ASSERT_EQ(box.Run({"form", "--seed", "3", "-o", (box / "first.dxf").string()}).exitCode, 0);  // the data folder
    const fs::path leaves = box.ShapesFolder() / "LEAVES";
    const std::string shape = ReadFileBytes(leaves / "OAK.DXF");
    fs::remove_all(leaves);
    fs::create_directory(leaves);
    const std::string name = "EVIL" + lineBreak + "InterpName=Standard" + lineBreak + ".DXF";
    WriteFileBytes(leaves / name, shape);
    const CliResult saved =
        box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "1", "--size", "32",
                 "--save-preset", (box / "fl1.tpr").string(), "-o", (box / "fl1.png").string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const std::string note = "zembrax-cli: note: shape file '" + (leaves / "EVIL").string() + shown +
                             "InterpName=Standard" + shown +
                             ".DXF' is left out of the shape catalogue: its name holds a line feed or carriage "
                             "return, which a preset line cannot hold\n";
    EXPECT_EQ(CountOf(saved.err, note), 1u) << saved.err;
    EXPECT_EQ(ReadFileBytes(box / "fl1.tpr").find("EVIL"), std::string::npos);
    const CliResult again =
        box.Run({"render", "--preset", (box / "fl1.tpr").string(), "--size", "32", "-o", (box / "fl2.png").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(ReadFileBytes(box / "fl2.png") == ReadFileBytes(box / "fl1.png"));
  }
}
