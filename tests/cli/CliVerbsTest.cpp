// What every verb of zembrax-cli shares: none writes over a file it reads,
// under whatever name the file is reached; a signal (Ctrl+C, SIGTERM,
// SIGHUP) stops each one with nothing written, unless the run was started
// with it ignored; --quiet
// leaves a failed run its error alone; a file that cannot be opened says the
// system's reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"

namespace {

namespace fs = std::filesystem;

// Every file and link of the sandbox outside its data, settings and home
// folders, with its size and the hash of its bytes (a link with its target):
// what a run wrote.
std::map<std::string, std::string> Snapshot(const CliSandbox& box) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(box.Dir(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path rel = it->path().lexically_relative(box.Dir());
    const std::string top = rel.begin()->string();
    if (top == "data" || top == "config" || top == "home" || rel == "stdout.txt" || rel == "stderr.txt") {
      if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_symlink()) {
      files[rel.string()] = "-> " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      const std::string bytes = ReadFileBytes(it->path());
      files[rel.string()] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(Fnv1a64(bytes));
    } else {
      files[rel.string()] = "folder";
    }
  }
  return files;
}

// Small square pictures without anti-aliasing, written as BMP files.
void PlantSmallVerbPictures(const CliSandbox& box) {
  box.PlantSetting("IMAGE_WIDE", "40");
  box.PlantSetting("IMAGE_HIGH", "40");
  box.PlantSetting("AALEVEL", "1");
  box.PlantSetting("IMAGE_WRITE_EXT", "0");
}

// An image preset p.tpr, a second one q.tpr and a form preset f.lpr in the
// sandbox, and the first two also under picture names (p.png, q.bmp).
void PlantPresets(const CliSandbox& box) {
  const CliResult made = box.Run({"render", "--layout", "Single Line", "--seed", "1", "--size", "16", "-o",
                                  (box / "first.png").string(), "--save-preset", (box / "p.tpr").string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string text = ReadFileBytes(box / "p.tpr");
  fs::remove(box / "first.png");
  WriteFileBytes(box / "q.tpr", WithValue(text, "LayoutSeed", "2"));
  WriteFileBytes(box / "p.png", text);
  WriteFileBytes(box / "q.bmp", ReadFileBytes(box / "q.tpr"));
  const auto gen = CAsLayGen::MakeDefaultLayGen(13);
  ASSERT_NE(gen, nullptr);
  CTeskLay(gen.get(), 5).SaveToPreset(box / "f.lpr");
}

// A name for the file `read` that differs from its own: the kinds of name a
// person may give for one file.
struct NameKind {
  const char* what;
  bool keepsExtension;  // the name ends in the file's own name
  std::function<fs::path(const CliSandbox&, const fs::path& read, const std::string& ext)> make;
};

const std::vector<NameKind>& NameKinds() {
  static const std::vector<NameKind> kinds = {
      {"a link", false,
       [](const CliSandbox& box, const fs::path& read, const std::string& ext) {
         const fs::path link = box / ("link" + ext);
         fs::create_symlink(read, link);
         return link;
       }},
      {"a relative link in another folder, through a second link", false,
       [](const CliSandbox& box, const fs::path& read, const std::string& ext) {
         fs::create_directories(box / "sub");
         fs::create_symlink("../" + read.filename().string(), box / "sub" / "hop");
         fs::create_symlink("hop", box / "sub" / ("link" + ext));
         return box / "sub" / ("link" + ext);
       }},
      {"a folder and ..", true,
       [](const CliSandbox& box, const fs::path& read, const std::string&) {
         fs::create_directories(box / "sub");
         return box / "sub" / ".." / read.filename();
       }},
      {"a doubled slash", true,
       [](const CliSandbox& box, const fs::path& read, const std::string&) {
         return fs::path(box.Dir().string() + "//" + read.filename().string());
       }},
      {"a link to the folder", true,
       [](const CliSandbox& box, const fs::path& read, const std::string&) {
         fs::create_directory_symlink(box.Dir(), box / "here");
         return box / "here" / read.filename();
       }},
  };
  return kinds;
}

// Takes out what a case made, so that the next case starts alike.
void RemoveNames(const CliSandbox& box) {
  for (const char* name : {"link.png", "link.bmp", "link.dxf", "link.eps", "here", "sub"}) {
    std::error_code ec;
    fs::remove_all(box / name, ec);
  }
}

}  // namespace

TEST(CliVerbs, NoVerbWritesOverAFileItReads) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  PlantPresets(box);
  if (HasFatalFailure()) return;
  const std::string p = (box / "p.tpr").string();
  const std::string q = (box / "q.tpr").string();
  struct Verb {
    const char* what;
    fs::path read;  // the file read that the output is to reach
    const char* ext;
    std::function<std::vector<std::string>(const std::string& out)> args;
    const char* said;
  };
  const std::vector<std::string> breed = {"--form", "0", "--scheme", "1", "--interp", "1", "--aspect", "0", "-o"};
  const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const std::vector<Verb> verbs = {
      {"tickle", box / "p.tpr", ".png", [&](const std::string& o) { return with({"tickle", p, "-o"}, {o}); },
       "-o and the preset name the same file"},
      {"tickle", box / "p.png", ".png", [&](const std::string& o) {
         return with({"tickle", (box / "p.png").string(), "--seed", "3", "-o"}, {o});
       }, "-o and the preset name the same file"},
      {"breed", box / "q.tpr", ".bmp", [&](const std::string& o) { return with(with({"breed", p, q}, breed), {o}); },
       "-o and the second preset name the same file"},
      {"breed", box / "q.bmp", ".bmp",
       [&](const std::string& o) { return with(with({"breed", p, (box / "q.bmp").string()}, breed), {o}); },
       "-o and the second preset name the same file"},
      {"form", box / "p.tpr", ".dxf", [&](const std::string& o) { return with({"form", "--preset", p, "-o"}, {o}); },
       "-o and --preset name the same file"},
      {"form", box / "p.tpr", ".eps", [&](const std::string& o) { return with({"form", "--preset", p, "-o"}, {o}); },
       "-o and --preset name the same file"},
      {"form", box / "f.lpr", ".dxf",
       [&](const std::string& o) { return with({"form", "--preset", (box / "f.lpr").string(), "-o"}, {o}); },
       "-o and --preset name the same file"},
      {"render", box / "p.png", ".png",
       [&](const std::string& o) { return with({"render", "--preset", (box / "p.png").string(), "-o"}, {o}); },
       "-o and --preset name the same file"},
  };
  for (const Verb& verb : verbs) {
    for (const NameKind& kind : NameKinds()) {
      if (kind.keepsExtension && verb.read.extension() != verb.ext) continue;
      SCOPED_TRACE(testing::Message() << verb.what << " reading " << verb.read.filename() << ", written as "
                                      << kind.what);
      const fs::path out = kind.make(box, verb.read, verb.ext);
      const std::map<std::string, std::string> before = Snapshot(box);
      const CliResult r = box.Run(verb.args(out.string()));
      EXPECT_EQ(r.exitCode, 2) << r.err;
      const std::vector<std::string> lines = SplitLines(r.err);
      ASSERT_EQ(lines.size(), 1u) << r.err;
      EXPECT_NE(lines[0].find(verb.said), std::string::npos) << lines[0];
      // Both names are said.
      EXPECT_NE(lines[0].find("'" + out.string() + "'"), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(verb.read.filename().string()), std::string::npos) << lines[0];
      EXPECT_EQ(Snapshot(box), before);
      RemoveNames(box);
    }
  }
}

// A picture reads files its preset names (a User Form's drawing, the picture
// of a colour scheme "Colors from an image", Textual's letter files) and the
// shape catalogue's files: no verb writes over one of them, under its own
// name or through a link, also where they are known only once the picture is
// made (a tickle, a child, new parts).
TEST(CliVerbs, NoVerbWritesOverAFileItsPicturesRead) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  const fs::path u = box / "u.tpr";
  const fs::path tx = box / "tx.tpr";
  const CliResult made = box.Run({"render", "--layout", "User Form", "--scheme", "colors from an image", "--seed",
                                  "1", "--size", "16", "-o", (box / "first.png").string(), "--save-preset",
                                  u.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const CliResult text = box.Run({"render", "--layout", "Textual", "--seed", "1", "--size", "16", "-o",
                                  (box / "first.png").string(), "--save-preset", tx.string()});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  fs::remove(box / "first.png");
  const fs::path data = box.ShapesFolder().parent_path();
  const fs::path star = data / "UserForms" / "STAR.DXF";
  const fs::path autumn = data / "Schemes" / "AUTUMN.PNG";
  const fs::path letter = data / "DxfLetters" / "A.dxf";
  const fs::path shape = box.ShapesFolder() / "LEAVES" / "BEECH.DXF";
  // The picture new parts of seed 1 take their colours from.
  const std::string preset = ReadFileBytes(u);
  const std::string key = "m_szFullImageName=";
  const std::size_t at = preset.find(key);
  ASSERT_NE(at, std::string::npos);
  const fs::path picked = preset.substr(at + key.size(), preset.find('\n', at) - at - key.size());
  WriteFileBytes(u, WithValue(WithValue(preset, "m_szFullFileName", star.string()), "m_szFullImageName",
                              autumn.string()));
  std::string letters = ReadFileBytes(tx);
  for (const char* line : {"m_csText1", "m_csText2", "m_csText3"}) letters = WithValue(letters, line, "A");
  WriteFileBytes(tx, letters);

  struct Case {
    const char* what;
    fs::path read;
    const char* link;  // the name of a link to it that is written instead; null: its own name
    std::vector<std::string> args;  // the name to write follows
    const char* said;
  };
  const std::vector<Case> cases = {
      {"form", star, nullptr, {"form", "--preset", u.string(), "-o"}, "-o and a file the preset reads"},
      {"form", star, "link.dxf", {"form", "--preset", u.string(), "-o"}, "-o and a file the preset reads"},
      {"render", star, "link.TPR",
       {"render", "--preset", u.string(), "-o", (box / "r.png").string(), "--save-preset"},
       "--save-preset and a file the preset reads"},
      {"render", autumn, nullptr, {"render", "--preset", u.string(), "-o"}, "-o and a file the preset reads"},
      {"tickle", autumn, "link.png", {"tickle", u.string(), "--seed", "3", "-o"}, "-o and a file the pictures read"},
      {"breed", autumn, "link.bmp",
       {"breed", tx.string(), u.string(), "--form", "0", "--scheme", "0", "--interp", "1", "--aspect", "0", "-o"},
       "-o and a file the presets read"},
      {"form", letter, nullptr, {"form", "--preset", tx.string(), "-o"}, "-o and a file the preset reads"},
      {"form", shape, "link.eps", {"form", "--layout", "13", "--seed", "5", "-o"},
       "-o and a shape file of the catalogue"},
      {"render", picked, "link.png",
       {"render", "--layout", "Single Line", "--scheme", "colors from an image", "--seed", "1", "-o"},
       "-o and a file the picture reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " writing over " << c.read << " as " << (c.link ? c.link : "itself"));
    const std::string read = ReadFileBytes(c.read);
    ASSERT_FALSE(read.empty());
    const fs::path out = c.link != nullptr ? box / c.link : c.read;
    if (c.link != nullptr) fs::create_symlink(c.read, out);
    const std::map<std::string, std::string> before = Snapshot(box);
    std::vector<std::string> args = c.args;
    args.push_back(out.string());
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'" + out.string() + "'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'" + c.read.string() + "'"), std::string::npos) << lines[0];
    EXPECT_EQ(Snapshot(box), before);
    EXPECT_EQ(ReadFileBytes(c.read), read);
    if (c.link != nullptr) fs::remove(out);
  }
}

// The names a run writes are checked before it draws; one made a link to a
// file the run reads while it draws (or while it writes its pictures one by
// one), or a file read renamed onto one, is refused all the same, in the
// words of that check, and the file read is left as it was: the picture and
// the preset of a render, the plug-in picture, a form, the names of a batch
// and of the wizard. The files read are known by the identities taken before
// anything is written, the shape files' too.
TEST(CliVerbs, ANameLinkedToAFileItReadsWhileTheRunWorksIsRefused) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  const fs::path u = box / "u.tpr";
  const CliResult made = box.Run({"render", "--layout", "User Form", "--scheme", "colors from an image", "--seed",
                                  "1", "--size", "16", "-o", (box / "first.png").string(), "--save-preset",
                                  u.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  fs::remove(box / "first.png");
  const fs::path data = box.ShapesFolder().parent_path();
  const fs::path star = data / "UserForms" / "STAR.DXF";
  const fs::path autumn = data / "Schemes" / "AUTUMN.PNG";
  const fs::path shape = box.ShapesFolder() / "LEAVES" / "BEECH.DXF";
  WriteFileBytes(u, WithValue(WithValue(ReadFileBytes(u), "m_szFullFileName", star.string()), "m_szFullImageName",
                              autumn.string()));

  // The names the wizard and a batch give their pictures, from runs alike.
  const auto namesOf = [&](std::vector<std::string> args, const fs::path& folder) {
    args.push_back(folder.string());
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    fs::remove_all(folder);
    return names;
  };
  const std::vector<std::string> wizard = {"wizard", "--seed", "5", "--count", "3", "-o"};
  const std::vector<std::string> batch = {"batch", "--preset", u.string(), "--mode", "1", "--count", "2", "-o"};
  const std::vector<std::string> wizardNames = namesOf(wizard, box / "names");
  const std::vector<std::string> batchNames = namesOf(batch, box / "names");
  ASSERT_EQ(wizardNames.size(), 6u);
  ASSERT_EQ(batchNames.size(), 6u);
  // The second picture's picture (.BMP) and preset (.TPR) names.
  const auto second = [](const std::vector<std::string>& names, const char* ext) {
    for (const std::string& name : names) {
      if (name.find("-2-3.") != std::string::npos && name.size() > 4 && name.substr(name.size() - 4) == ext) {
        return name;
      }
    }
    return std::string();
  };
  ASSERT_FALSE(second(wizardNames, ".BMP").empty());
  ASSERT_FALSE(second(batchNames, ".TPR").empty());

  const auto into = [](std::vector<std::string> args, const fs::path& folder) {
    args.push_back(folder.string());
    return args;
  };
  struct Case {
    std::vector<std::string> args;
    const char* holdAt;
    fs::path linked;  // made a link to `read` while the run is held, or `read` renamed onto it
    fs::path read;
    const char* said;
    bool renamed = false;
  };
  const std::vector<Case> cases = {
      {{"render", "--preset", u.string(), "-o", (box / "race.png").string()}, "...", box / "race.png", autumn,
       "-o and a file the preset reads"},
      {{"render", "--preset", u.string(), "-o", (box / "r.png").string(), "--save-preset",
        (box / "race.tpr").string()},
       "...", box / "race.tpr", star, "--save-preset and a file the preset reads"},
      {{"render", "--preset", u.string(), "--plugin", (box / "host.bmp").string()}, "...", box / "host.BMP", autumn,
       "--plugin and a file the preset reads"},
      {{"render", "--preset", u.string(), "-o", (box / "r.png").string(), "--plugin", (box / "host.bmp").string()},
       "...", box / "host.BMP", autumn, "--plugin and a file the preset reads"},
      {{"form", "--preset", u.string(), "-o", (box / "race.dxf").string()}, "Writing the form", box / "race.dxf",
       star, "-o and a file the preset reads"},
      {into(batch, box / "b"), "Writing picture 2 of 3", box / "b" / second(batchNames, ".TPR"), u,
       "-o and --preset"},
      {into(wizard, box / "w"), "Writing picture 2 of 3", box / "w" / second(wizardNames, ".BMP"),
       shape, "-o and a shape file of the catalogue"},
      {{"render", "--preset", u.string(), "-o", (box / "race.png").string()}, "...", box / "race.png", shape,
       "-o and a shape file of the catalogue", true},
      {{"form", "--preset", u.string(), "-o", (box / "race.dxf").string()}, "Writing the form", box / "race.dxf",
       shape, "-o and a shape file of the catalogue", true},
      {into(batch, box / "b"), "Writing picture 2 of 3", box / "b" / second(batchNames, ".TPR"), shape,
       "-o and a shape file of the catalogue", true},
      {into(wizard, box / "w"), "Writing picture 2 of 3", box / "w" / second(wizardNames, ".BMP"), shape,
       "-o and a shape file of the catalogue", true},
      {{"wizard", "--seed", "5", "--count", "3", "--plugin", (box / "host.bmp").string(), "-o", (box / "w").string()},
       "Writing picture 2 of 3", box / "host.BMP", shape, "--plugin and a shape file of the catalogue", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.linked.filename().string() + (c.renamed ? " renamed" : " linked"));
    const std::string read = ReadFileBytes(c.read);
    ASSERT_FALSE(read.empty());
    bool held = false;
    const CliResult r = box.RunHeld(
        c.args, c.holdAt,
        [&](pid_t) { c.renamed ? fs::rename(c.read, c.linked) : fs::create_symlink(c.read, c.linked); }, held);
    EXPECT_TRUE(held);
    // A usage error writes nothing: a wizard or batch refused at its second
    // picture has written the first, and fails.
    const bool wroteBefore = c.args[0] == "wizard" || c.args[0] == "batch";
    EXPECT_EQ(r.exitCode, wroteBefore ? 1 : 2) << r.err;
    EXPECT_EQ(r.err.find(" written") != std::string::npos, wroteBefore) << r.err;
    std::vector<std::string> lines = SplitLines(r.err);
    // A folder the run made is said before the refusal.
    if (wroteBefore) {
      ASSERT_FALSE(lines.empty()) << r.err;
      EXPECT_EQ(lines[0], "zembrax-cli: made the folder " + c.args.back());
      lines.erase(lines.begin());
    }
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(std::string(c.said) + " name the same file: '" + c.linked.string() + "' and '" +
                            c.read.string() + "'"),
              std::string::npos)
        << lines[0];
    if (c.renamed) {
      EXPECT_EQ(ReadFileBytes(c.linked), read);
      fs::rename(c.linked, c.read);
    } else {
      EXPECT_EQ(ReadFileBytes(c.read), read);
      EXPECT_TRUE(fs::is_symlink(c.linked));
      fs::remove(c.linked);
    }
    // Each case on its own: one that failed leaves the next its files.
    if (ReadFileBytes(c.read) != read) WriteFileBytes(c.read, read);
    for (const char* left : {"r.png", "race.png", "race.tpr", "host.BMP", "race.dxf"}) {
      EXPECT_FALSE(fs::exists(box / left)) << left;
    }
    fs::remove_all(box / "b");
    fs::remove_all(box / "w");
  }
}

// Every file a run reads to draw its pictures is known as the file it read,
// from the moment it was read: one moved onto a name the run writes after it
// was read, while the run goes on (before the names are checked, while the
// pictures draw), is refused, not replaced, however long before the writing
// it was read and whatever its name holds meanwhile. The preset, a scheme
// picture, a User Form drawing and a letter file, for render, form, the
// wizard and tickle; and a preset swapped for another between the look at
// its name and its reading, the one read then moved onto the name written.
TEST(CliVerbs, AFileReadAndMovedOntoANameWrittenIsKept) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  // The wizard, new parts and a tickle are held as a picture is smoothed.
  box.PlantSetting("AALEVEL", "2");
  const fs::path u = box / "u.tpr";
  const fs::path tx = box / "tx.tpr";
  const fs::path other = box / "other.tpr";
  ASSERT_EQ(box.Run({"render", "--layout", "User Form", "--scheme", "colors from an image", "--seed", "1", "--size",
                     "16", "-o", (box / "first.png").string(), "--save-preset", u.string()})
                .exitCode,
            0);
  ASSERT_EQ(box.Run({"render", "--layout", "Textual", "--seed", "1", "--size", "16", "-o",
                     (box / "first.png").string(), "--save-preset", tx.string()})
                .exitCode,
            0);
  ASSERT_EQ(box.Run({"render", "--layout", "Single Line", "--seed", "4", "--size", "16", "-o",
                     (box / "first.png").string(), "--save-preset", other.string()})
                .exitCode,
            0);
  fs::remove(box / "first.png");
  const fs::path data = box.ShapesFolder().parent_path();
  const fs::path star = data / "UserForms" / "STAR.DXF";
  const fs::path autumn = data / "Schemes" / "AUTUMN.PNG";
  const fs::path letter = data / "DxfLetters" / "A.dxf";
  const fs::path spiral = data / "UserForms" / "SPIRAL.WMF";
  const fs::path wmf = box / "wmf.tpr";
  const auto valueOf = [](const std::string& preset, const std::string& key) {
    const std::size_t at = preset.find(key + "=");
    return at == std::string::npos ? std::string()
                                   : preset.substr(at + key.size() + 1, preset.find('\n', at) - at - key.size() - 1);
  };
  // The picture new parts of seed 1 take their colours from.
  const fs::path picked = valueOf(ReadFileBytes(u), "m_szFullImageName");
  ASSERT_FALSE(picked.empty());
  WriteFileBytes(u, WithValue(WithValue(ReadFileBytes(u), "m_szFullFileName", star.string()), "m_szFullImageName",
                              autumn.string()));
  WriteFileBytes(wmf, WithValue(ReadFileBytes(u), "m_szFullFileName", spiral.string()));
  std::string letters = ReadFileBytes(tx);
  for (const char* line : {"m_csText1", "m_csText2", "m_csText3"}) letters = WithValue(letters, line, "A");
  WriteFileBytes(tx, letters);

  // The wizard's first picture of seed 3, its name and the scheme picture it
  // reads, from a run alike.
  const std::vector<std::string> wizard = {"wizard", "--seed", "3", "--runs", "1", "--count", "3", "-o"};
  std::vector<std::string> namesRun = wizard;
  namesRun.push_back((box / "names").string());
  ASSERT_EQ(box.Run(namesRun).exitCode, 0);
  std::string firstPicture;
  fs::path firstScheme;
  for (const auto& e : fs::directory_iterator(box / "names")) {
    const std::string name = e.path().filename().string();
    if (name.size() > 8 && name.substr(name.size() - 8) == "-1-3.TPR") {
      firstPicture = name.substr(0, name.size() - 4) + ".BMP";
      firstScheme = valueOf(ReadFileBytes(e.path()), "m_szFullImageName");
    }
  }
  fs::remove_all(box / "names");
  ASSERT_FALSE(firstPicture.empty());
  ASSERT_FALSE(firstScheme.empty()) << "the wizard's first picture takes its colours from no picture";

  using Moves = std::vector<std::pair<fs::path, fs::path>>;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> holdAt;
    std::vector<Moves> moves;  // the files renamed at each point, the last one onto `out`
    fs::path out;
    fs::path read;  // the name the file moved onto `out` was read under
    const char* said;
  };
  const fs::path aside = box / "aside.tpr";
  const fs::path w = box / "w";
  const std::vector<std::string> afterReading = {"The preset is read"};
  const std::vector<std::string> aroundReading = {"Reading the preset", "The preset is read"};
  const std::vector<Case> cases = {
      {{"render", "--preset", u.string(), "-o", (box / "race.png").string()}, afterReading,
       {{{star, box / "race.png"}}}, box / "race.png", star, "-o and a file the preset reads"},
      {{"render", "--preset", wmf.string(), "-o", (box / "race.png").string()}, afterReading,
       {{{spiral, box / "race.png"}}}, box / "race.png", spiral, "-o and a file the preset reads"},
      {{"render", "--preset", tx.string(), "-o", (box / "race.png").string()}, afterReading,
       {{{letter, box / "race.png"}}}, box / "race.png", letter, "-o and a file the preset reads"},
      {{"render", "--layout", "Single Line", "--scheme", "colors from an image", "--seed", "1", "-o",
        (box / "race.png").string()},
       {"Anti-aliassing"}, {{{picked, box / "race.png"}}}, box / "race.png", picked,
       "-o and a file the picture reads"},
      {{"form", "--preset", u.string(), "-o", (box / "race.dxf").string()}, afterReading,
       {{{star, box / "race.dxf"}}}, box / "race.dxf", star, "-o and a file the preset reads"},
      {{"form", "--preset", tx.string(), "-o", (box / "race.dxf").string()}, afterReading,
       {{{letter, box / "race.dxf"}}}, box / "race.dxf", letter, "-o and a file the preset reads"},
      {[&] {
         std::vector<std::string> args = wizard;
         args.push_back(w.string());
         return args;
       }(),
       {"Anti-aliassing"}, {{{firstScheme, w / firstPicture}}}, w / firstPicture, firstScheme,
       "-o and a file the pictures read"},
      {{"tickle", u.string(), "--seed", "3", "-o", (box / "race.png").string()},
       {"The preset is read", "Anti-aliassing"}, {{}, {{autumn, box / "race.png"}}}, box / "race.png", autumn,
       "-o and a file the pictures read"},
      {{"render", "--preset", u.string(), "-o", (box / "race.png").string()}, aroundReading,
       {{{u, aside}, {other, u}}, {{u, box / "race.png"}}}, box / "race.png", u, "-o and --preset"},
      {{"form", "--preset", u.string(), "-o", (box / "race.dxf").string()}, aroundReading,
       {{{u, aside}, {other, u}}, {{u, box / "race.dxf"}}}, box / "race.dxf", u, "-o and --preset"},
      {{"tickle", u.string(), "--seed", "3", "-o", (box / "race.png").string()}, aroundReading,
       {{{u, aside}, {other, u}}, {{u, box / "race.png"}}}, box / "race.png", u, "-o and the preset"},
  };
  const std::vector<fs::path> kept = {u, tx, other, star, spiral, autumn, letter, picked, firstScheme};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + ": " + c.moves.back().back().first.string() + " moved onto " +
                 c.out.string());
    std::map<fs::path, std::string> bytes;
    for (const fs::path& file : kept) bytes[file] = ReadFileBytes(file);
    fs::create_directory(w);
    std::string moved;
    bool held = false;
    const CliResult r = box.RunHeldAt(
        c.args, c.holdAt,
        [&](std::size_t point, pid_t) {
          for (const auto& [from, to] : c.moves[point]) {
            moved = ReadFileBytes(from);
            fs::rename(from, to);
          }
        },
        held);
    ASSERT_TRUE(held);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(std::string(c.said) + " name the same file: '" + c.out.string() + "' and '" +
                                c.read.string() + "'"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(moved.empty());
    EXPECT_TRUE(ReadFileBytes(c.out) == moved) << "the file read is not kept under " << c.out;
    // Each case on its own.
    for (const auto& [file, was] : bytes) WriteFileBytes(file, was);
    fs::remove(c.out);
    fs::remove(aside);
    fs::remove_all(w);
  }
}

// The wizard's pictures, their presets and the host's picture are each a file
// of their own: a plug-in picture named as one of the pictures is refused
// before anything is written.
TEST(CliVerbs, TheWizardsPluginPictureIsNoneOfItsPictures) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  const std::vector<std::string> wizard = {"wizard", "--seed", "5", "--count", "3", "-o"};
  std::vector<std::string> args = wizard;
  args.push_back((box / "names").string());
  const CliResult names = box.Run(args);
  ASSERT_EQ(names.exitCode, 0) << names.err;
  std::vector<std::string> pictures;
  for (const auto& e : fs::directory_iterator(box / "names")) {
    if (e.path().extension() == ".BMP") pictures.push_back(e.path().filename().string());
  }
  ASSERT_EQ(pictures.size(), 3u);
  std::sort(pictures.begin(), pictures.end());
  const fs::path folder = box / "out";
  fs::create_directory(folder);
  for (const std::string& picture : {pictures.front(), pictures.back()}) {
    SCOPED_TRACE(picture);
    const std::map<std::string, std::string> before = Snapshot(box);
    args = wizard;
    args.insert(args.end(), {folder.string(), "--plugin", (folder / picture).string()});
    const CliResult r = box.Run(args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: --plugin and -o name the same file '" + (folder / picture).string() + "'\n");
    EXPECT_EQ(Snapshot(box), before);
  }
}

// A batch writes its pictures and their presets into a folder under names of
// its own: a preset read from that folder under one of them is refused
// before anything is written, however the folder is named.
TEST(CliVerbs, ABatchNeverWritesOverItsPreset) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  PlantPresets(box);
  if (HasFatalFailure()) return;
  const CliResult first =
      box.Run({"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "1", "-o",
               (box / "out").string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  fs::path preset;
  for (const auto& e : fs::directory_iterator(box / "out")) {
    const std::string name = e.path().filename().string();
    if (name.size() > 8 && name.compare(name.size() - 8, 8, "-1-2.TPR") == 0) preset = e.path();
  }
  ASSERT_FALSE(preset.empty());
  // The preset's own picture comes first under the name it was read from.
  fs::create_directory_symlink(box / "out", box / "outlink");
  fs::create_directory(box / "sub");
  for (const std::string& folder : {(box / "out").string(), (box / "outlink").string(),
                                    (box / "sub" / ".." / "out").string(), box.Dir().string() + "//out/"}) {
    SCOPED_TRACE(folder);
    const std::map<std::string, std::string> before = Snapshot(box);
    const CliResult r =
        box.Run({"batch", "--preset", preset.string(), "--mode", "1", "--count", "1", "-o", folder});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    const std::vector<std::string> lines = SplitLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("-o and --preset name the same file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(preset.filename().string()), std::string::npos) << lines[0];
    EXPECT_EQ(Snapshot(box), before);
  }
}

namespace {

// The signals that end a run: Ctrl+C, a termination request (kill, a
// logout) and a closed terminal.
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::string SignalName(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "?";
}

// The folder the runs' cache folders are made in.
fs::path CacheParent(const CliSandbox& box) { return box / "data" / "Halvek Software" / "Zembrax9" / "Temp"; }

std::vector<std::string> EntriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace

// Ctrl+C, SIGTERM or SIGHUP while a verb works: it says so, writes nothing,
// leaves no cache folder behind and ends by the signal itself (128 + its
// number to a shell).
TEST(CliVerbs, AVerbEndedByASignalWritesNothing) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  PlantPresets(box);
  if (HasFatalFailure()) return;
  const std::string p = (box / "p.tpr").string();
  const std::string q = (box / "q.tpr").string();
  struct Case {
    std::vector<std::string> args;
    const char* holdAt;  // "..." is in every status text of a drawing
  };
  const std::vector<Case> cases = {
      {{"render", "--layout", "Single Line", "--seed", "1", "--size", "48", "-o", (box / "r.png").string()}, "..."},
      {{"form", "--layout", "13", "--seed", "5", "-o", (box / "f.dxf").string()}, "Writing the form"},
      {{"form", "--preset", p, "-o", (box / "f.eps").string()}, "Writing the form"},
      {{"wizard", "--seed", "5", "--count", "2", "-o", (box / "w").string()}, "..."},
      {{"batch", "--preset", p, "--mode", "1", "--count", "2", "-o", (box / "b").string()}, "..."},
      {{"breed", p, q, "--form", "0", "--scheme", "1", "--interp", "1", "--aspect", "0", "-o",
        (box / "child.bmp").string()},
       "..."},
      {{"tickle", p, "--seed", "3", "-o", (box / "t.bmp").string()}, "..."},
  };
  // Every verb sets up its handling of the signals alike: each meets one of
  // them, each signal two or three verbs.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const int signal = kEndingSignals[i % std::size(kEndingSignals)];
    SCOPED_TRACE(c.args[0] + " " + c.args.back() + " " + SignalName(signal));
    const std::map<std::string, std::string> before = Snapshot(box);
    bool held = false;
    const CliResult r = box.RunHeld(c.args, c.holdAt, [signal](pid_t pid) { ::kill(pid, signal); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.exitCode, 128 + signal) << r.err;
    EXPECT_EQ(r.signal, signal);
    EXPECT_EQ(r.err, "zembrax-cli: interrupted, nothing written\n");
    EXPECT_EQ(Snapshot(box), before);
    EXPECT_EQ(EntriesOf(CacheParent(box)), std::vector<std::string>());
  }
}

// A shell starts a background job with SIGINT ignored, so that a Ctrl+C at
// the terminal is not meant for it, and nohup starts a run with SIGHUP
// ignored: the run goes on to its end. Each signal is kept so on its own:
// the others still end the run.
TEST(CliVerbs, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const int ignored : {SIGINT, SIGHUP}) {
    CliSandbox box;
    box.StartWithSignalIgnored(ignored);
    const struct {
      std::vector<std::string> args;
      const char* holdAt;
      std::vector<int> sent;
    } cases[] = {
        {{"render", "--layout", "Single Line", "--seed", "1", "--size", "48", "-o", (box / "r.png").string()}, "...",
         {SIGINT, SIGTERM, SIGHUP}},
        {{"form", "--layout", "13", "--seed", "5", "-o", (box / "f.dxf").string()}, "Writing the form", {ignored}},
    };
    for (const auto& c : cases) {
      for (const int signal : c.sent) {
        SCOPED_TRACE(c.args.back() + " " + SignalName(ignored) + " ignored, " + SignalName(signal) + " sent");
        fs::remove(c.args.back());
        bool held = false;
        const CliResult r = box.RunHeld(c.args, c.holdAt, [signal](pid_t pid) { ::kill(pid, signal); }, held);
        EXPECT_TRUE(held);
        EXPECT_EQ(r.exitCode, signal == ignored ? 0 : 128 + signal) << r.err;
        EXPECT_EQ(r.signal, signal == ignored ? 0 : signal);
        EXPECT_EQ(fs::is_regular_file(c.args.back()), signal == ignored);
      }
    }
  }
}

// A signal that comes as the run exits, its work done and its cache folder
// removed, still ends the run by that signal, so that a loop running it
// stops; one ignored at the start stays ignored there too.
TEST(CliVerbs, ASignalAsTheRunExitsEndsItBySignal) {
  const struct {
    const char* verb;
    int signal;
    bool ignored;
  } cases[] = {{"render", SIGTERM, false}, {"form", SIGINT, false}, {"render", SIGHUP, false}, {"form", SIGINT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " " + SignalName(c.signal) + (c.ignored ? " ignored" : ""));
    CliSandbox box;
    if (c.ignored) box.StartWithSignalIgnored(c.signal);
    const bool form = c.verb == std::string("form");
    const fs::path written = box / (form ? "f.dxf" : "r.png");
    std::vector<std::string> args = {c.verb, "--layout", "Single Line", "--seed", "1", "--quiet", "-o", written.string()};
    if (!form) args.insert(args.end(), {"--size", "48"});
    bool held = false;
    const int signal = c.signal;
    const CliResult r = box.RunHeld(args, "Exiting the run", [signal](pid_t pid) { ::kill(pid, signal); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.signal, c.ignored ? 0 : c.signal) << r.err;
    EXPECT_EQ(r.exitCode, c.ignored ? 0 : 128 + c.signal);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_regular_file(written));
    EXPECT_EQ(EntriesOf(CacheParent(box)), std::vector<std::string>());
  }
}

// Every thread of a run but its main one blocks the signals that end it, so
// that the system hands each to the main thread, whose checks read what its
// handler noted. Held as its picture file is written, a run has the threads
// that drew its bands and deflate the file beside its main and drawing ones.
TEST(CliVerbs, OnlyTheMainThreadOfARunTakesTheSignalsThatEndIt) {
  CliSandbox box;
  box.AddEnv("ZX_RENDER_THREADS=4");
  const std::vector<std::string> args = {"render", "--layout", "Single Line", "--seed", "1", "--size", "400",
                                         "--aa", "2", "-o", (box / "r.png").string()};
  std::uint64_t ending = 0;
  for (const int signal : kEndingSignals) ending |= std::uint64_t{1} << (signal - 1);
  pid_t run = 0;
  std::map<pid_t, std::uint64_t> masks;
  bool held = false;
  const CliResult r = box.RunHeld(
      args, "Writing the picture file",
      [&](pid_t pid) {
        run = pid;
        masks = BlockedSignalsByThread(pid);
        ::kill(pid, SIGTERM);
      },
      held);
  EXPECT_TRUE(held);
  EXPECT_EQ(r.signal, SIGTERM) << r.err;
  EXPECT_GE(masks.size(), 3u);
  for (const auto& [thread, mask] : masks)
    EXPECT_EQ(mask & ending, thread == run ? 0 : ending) << "thread " << thread << (thread == run ? " (main)" : "");
}

// wizard and batch ended while they write their pictures keep the pictures
// already written, each with its preset, and say how many and where; the
// files of an earlier run in that folder stay as they were.
TEST(CliVerbs, AVerbEndedWhileWritingItsPicturesSaysWhatItWrote) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  PlantPresets(box);
  if (HasFatalFailure()) return;
  const std::string p = (box / "p.tpr").string();
  struct Case {
    std::vector<std::string> args;
    const char* holdAt;
    const char* said;
    std::size_t written;
  };
  const fs::path w = box / "w";
  const fs::path b = box / "b";
  const std::vector<Case> cases = {
      {{"wizard", "--seed", "5", "--count", "3", "-o", w.string()}, "Writing picture 2 of 3",
       "1 of 3 written, with its image preset,", 1},
      {{"batch", "--preset", p, "--mode", "1", "--count", "3", "-o", b.string()}, "Writing picture 4 of 4",
       "3 of 4 written, each with its image preset,", 3},
  };
  for (const Case& c : cases) {
    const fs::path folder = c.args.back();
    fs::create_directory(folder);
    WriteFileBytes(folder / "earlier.png", "an earlier run's picture");
    SCOPED_TRACE(c.args[0]);
    bool held = false;
    const CliResult r = box.RunHeld(c.args, c.holdAt, [](pid_t pid) { ::kill(pid, SIGTERM); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_EQ(r.err, "zembrax-cli: interrupted while writing the pictures: " + std::string(c.said) + " into " +
                         folder.string() + "\n");
    std::size_t pictures = 0;
    std::size_t presets = 0;
    for (const std::string& name : EntriesOf(folder)) {
      const std::string ext = fs::path(name).extension().string();
      pictures += ext == ".BMP" ? 1 : 0;
      presets += ext == ".TPR" ? 1 : 0;
    }
    EXPECT_EQ(pictures, c.written);
    EXPECT_EQ(presets, c.written);
    EXPECT_EQ(ReadFileBytes(folder / "earlier.png"), "an earlier run's picture");
  }
  // Ended before its first picture, in a folder it made: the folder stays,
  // empty, and the line says so.
  const fs::path made = box / "made";
  bool held = false;
  const CliResult r = box.RunHeld({"wizard", "--seed", "5", "--count", "1", "-o", made.string()},
                                  "Writing picture 1 of 1", [](pid_t pid) { ::kill(pid, SIGTERM); }, held);
  EXPECT_TRUE(held);
  EXPECT_EQ(r.signal, SIGTERM);
  EXPECT_EQ(r.err, "zembrax-cli: made the folder " + made.string() + "\nzembrax-cli: interrupted, nothing written\n");
  EXPECT_TRUE(fs::is_directory(made));
  EXPECT_TRUE(EntriesOf(made).empty());
}

// A wizard ended while it draws the picture for the host has written its
// folder, not the host's picture: its line says both.
TEST(CliVerbs, AWizardEndedBeforeItsPluginPictureSaysItIsNotWritten) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  const fs::path w = box / "w";
  const fs::path host = box / "host.BMP";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::remove_all(w);
    bool held = false;
    const CliResult r = box.RunHeld(
        {"wizard", "--seed", "5", "--count", "2", "-o", w.string(), "--plugin", (box / "host").string()},
        "Drawing the plug-in picture", [signal](pid_t pid) { ::kill(pid, signal); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.signal, signal) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: made the folder " + w.string() + "\nzembrax-cli: interrupted, the plug-in picture " +
                         host.string() +
                         " is not written; 2 pictures are written, each with its image preset, into " + w.string() +
                         "\n");
    EXPECT_FALSE(fs::exists(host));
    EXPECT_EQ(EntriesOf(w).size(), 4u) << "the pictures and their presets";
  }
}

// A shell goes on with a script when a program it runs merely exits 130, and
// stops when the program dies of the Ctrl+C it got too: a loop of renders
// interrupted in its second render runs no third, and the script itself ends
// by SIGINT.
TEST(CliVerbs, CtrlCDuringALoopOfRendersStopsTheLoop) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no /bin/bash";
  CliSandbox box;
  const fs::path script = box / "three.sh";
  WriteFileBytes(script,
                 "cli=$1; out=$2; hold=$ZX_CLI_TEST_HOLD\n"
                 "for n in 1 2 3; do\n"
                 "  if [ $n = 2 ]; then export ZX_CLI_TEST_HOLD=$hold; else unset ZX_CLI_TEST_HOLD; fi\n"
                 "  \"$cli\" render --layout 'Single Line' --seed $n --size 48 --quiet -o \"$out/$n.png\"\n"
                 "done\n");
  box.SetLauncher({"/bin/bash", script.string()});
  box.StartInGroupOfItsOwn();
  bool held = false;
  // As a terminal sends Ctrl+C: to the shell and the render alike.
  const CliResult r = box.RunHeld({box.Dir().string()}, "...", [](pid_t pid) { ::kill(-pid, SIGINT); }, held);
  EXPECT_TRUE(held);
  EXPECT_EQ(r.signal, SIGINT) << r.err;
  EXPECT_EQ(r.exitCode, 128 + SIGINT);
  EXPECT_EQ(r.err, "zembrax-cli: interrupted, nothing written\n");
  EXPECT_TRUE(fs::exists(box / "1.png"));
  EXPECT_FALSE(fs::exists(box / "2.png"));
  EXPECT_FALSE(fs::exists(box / "3.png")) << "the loop went on";
}

// A signal while a picture file is encoded and written stops the writing:
// nothing is left under its name, the line says so and the run ends by the
// signal. Where the file is whole before the signal is seen (a folder of
// pictures writes each whole), the line says it was written.
TEST(CliVerbs, ASignalWhileAPictureIsWrittenIsNeverLost) {
  CliSandbox box;
  PlantPresets(box);
  if (HasFatalFailure()) return;
  box.PlantSetting("IMAGE_WRITE_EXT", "4");  // PNG
  const std::string p = (box / "p.tpr").string();
  const struct {
    std::vector<std::string> args;
    int signal;
    std::string said;
  } cases[] = {
      {{"render", "--layout", "Single Line", "--seed", "1", "--size", "400", "-o", (box / "r.png").string()}, SIGINT,
       "interrupted, nothing written"},
      {{"render", "--layout", "Single Line", "--seed", "1", "--size", "48", "-o", (box / "r.jpg").string()}, SIGTERM,
       "interrupted, nothing written"},
      {{"render", "--layout", "Single Line", "--seed", "1", "--size", "48", "-o", (box / "r.gif").string(),
        "--save-preset", (box / "r.tpr").string()},
       SIGHUP, "interrupted, nothing written"},
      {{"tickle", p, "--seed", "3", "-o", (box / "t.png").string()}, SIGINT, "interrupted, nothing written"},
      {{"wizard", "--seed", "5", "--count", "1", "-o", (box / "w").string()}, SIGTERM,
       "made the folder " + (box / "w").string() + "\nzembrax-cli: wrote 1 picture, with its image preset, into " +
           (box / "w").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back() + " " + SignalName(c.signal));
    const std::map<std::string, std::string> before = Snapshot(box);
    bool held = false;
    const int signal = c.signal;
    const CliResult r =
        box.RunHeld(c.args, "Writing the picture file", [signal](pid_t pid) { ::kill(pid, signal); }, held);
    EXPECT_TRUE(held);
    EXPECT_EQ(r.signal, signal) << r.err;
    EXPECT_EQ(r.err, "zembrax-cli: " + c.said + "\n");
    if (c.args[0] == "wizard") {
      EXPECT_EQ(EntriesOf(c.args.back()).size(), 2u) << "the picture and its preset";
    } else {
      EXPECT_EQ(Snapshot(box), before);
    }
  }
}

// --quiet hides progress and notes, on every way a run ends: a failed run
// says its error alone, a run that succeeds says nothing; without it the
// notes come first.
TEST(CliVerbs, AQuietRunSaysOnlyItsError) {
  CliSandbox box;
  box.PlantBadShapeFiles();
  const fs::path saved = box / "grid.TPR";
  const CliResult made = box.Run({"render", "--layout", "Grid of Shapes", "--interp", "Ostrevant", "--seed", "3",
                                  "--size", "40", "--quiet", "-o", (box / "grid.bmp").string(), "--save-preset",
                                  saved.string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.err, "");
  // A grid whose one shape the catalogue lacks lays nothing out.
  const fs::path preset = box / "gone.TPR";
  WriteFileBytes(preset, WithValue(WithValue(ReadFileBytes(saved), "m_ShapeList_Count", "1"), "m_ShapeList_0_SzArray",
                                   "LEAVES\\GONE.DXF"));
  const std::vector<std::string> failing = {"render", "--preset", preset.string(), "--size", "40", "-o",
                                            (box / "gone.bmp").string()};
  std::vector<std::string> quiet = failing;
  quiet.push_back("--quiet");
  const CliResult r = box.Run(quiet);
  EXPECT_EQ(r.exitCode, 1);
  // The grid keeps its error: one line, and nothing else.
  ASSERT_EQ(SplitLines(r.err).size(), 1u) << r.err;
  EXPECT_EQ(r.err.rfind("zembrax-cli: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("Grid of Shapes"), std::string::npos) << r.err;
  const CliResult loud = box.Run(failing);
  EXPECT_EQ(loud.exitCode, 1);
  EXPECT_EQ(SplitLines(loud.err).size(), BadShapeFiles().size() + 1) << loud.err;
  ASSERT_GE(loud.err.size(), r.err.size());
  EXPECT_EQ(loud.err.substr(loud.err.size() - r.err.size()), r.err);
}

// The size a BMP file's header gives, as a "wrote" line says it: "(WxH)".
std::string BmpSizeText(const fs::path& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 26) return "(no BMP)";
  const auto at = [&bytes](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  return "(" + std::to_string(at(18)) + "x" + std::to_string(at(22)) + ")";
}

// Each file a run writes has a line of its own, said once: a render's
// picture, plug-in picture and preset; a wizard's or a batch's folder of
// pictures with their presets, and the wizard's plug-in picture. A file that
// cannot be written once others are is said with those, which are kept.
TEST(CliVerbs, EveryFileARunWritesIsSaidOnce) {
  CliSandbox box;
  PlantSmallVerbPictures(box);
  PlantPresets(box);
  if (HasFatalFailure()) return;
  fs::create_directory(box / "pl");
  const std::string host = (box / "pl" / "x").string();
  const fs::path hostBmp = box / "pl" / "x.BMP";
  const std::string o = (box / "o.png").string();
  const std::string tpr = (box / "o.tpr").string();
  const std::string w = (box / "w").string();
  const std::string b = (box / "b").string();
  const auto render = [](std::initializer_list<std::string> more) {
    std::vector<std::string> args = {"render", "--layout", "Single Line", "--seed", "1", "--size", "64"};
    args.insert(args.end(), more);
    return args;
  };
  const struct {
    const char* what;
    std::vector<std::string> args;
    // Each after "zembrax-cli: wrote "; "BMP" is the plug-in picture; a
    // folder the run made is said first, as "made the folder ...".
    std::vector<std::string> said;
  } cases[] = {
      {"render with a plug-in picture and a preset", render({"-o", o, "--plugin", host, "--save-preset", tpr}),
       {o + " (64x64)", "BMP", tpr}},
      {"render to the plug-in picture alone", render({"--plugin", host}), {"BMP"}},
      {"render whose -o is the plug-in picture", render({"-o", hostBmp.string(), "--plugin", host}), {"BMP"}},
      {"wizard to the plug-in picture alone", {"wizard", "--seed", "5", "--count", "1", "--plugin", host}, {"BMP"}},
      {"wizard into a folder and the plug-in picture",
       {"wizard", "--seed", "5", "--count", "2", "--plugin", host, "-o", w},
       {"made the folder " + w, "2 pictures, each with its image preset, into " + w, "BMP"}},
      {"batch", {"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "1", "-o", b},
       {"made the folder " + b, "2 pictures, each with its image preset, into " + b}},
      {"wizard of one picture", {"wizard", "--seed", "5", "--count", "1", "-o", (box / "w1").string() + "/"},
       {"made the folder " + (box / "w1").string() + "/",
        "1 picture, with its image preset, into " + (box / "w1").string() + "/"}},
      {"wizard into the folder made before", {"wizard", "--seed", "5", "--count", "1", "-o", w},
       {"1 picture, with its image preset, into " + w}},
      {"batch into the folder made before",
       {"batch", "--preset", (box / "p.tpr").string(), "--mode", "1", "--count", "1", "-o", b},
       {"2 pictures, each with its image preset, into " + b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(hostBmp);
    const CliResult r = box.Run(c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string said;
    for (const std::string& line : c.said) {
      if (line.rfind("made the folder ", 0) == 0) {
        said += "zembrax-cli: " + line + "\n";
        continue;
      }
      said += "zembrax-cli: wrote " + (line == "BMP" ? hostBmp.string() + " " + BmpSizeText(hostBmp) : line) + "\n";
    }
    EXPECT_EQ(r.err, said);
  }

  // A plug-in picture that cannot be written: the files written before it
  // are kept and said on the failure's line.
  const fs::path pipe = box / "pl" / "pipe.BMP";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string cannot = "cannot write '" + pipe.string() + "': it is a named pipe, not a regular file; ";
  const fs::path o2 = box / "o2.png";
  const fs::path w2 = box / "w2";
  const struct {
    std::vector<std::string> args;
    std::string line;
  } failing[] = {
      {render({"-o", o2.string(), "--plugin", (box / "pl" / "pipe").string()}), cannot + o2.string() +
                                                                                   " (64x64) is written"},
      {{"wizard", "--seed", "5", "--count", "1", "--plugin", (box / "pl" / "pipe").string(), "-o", w2.string()},
       "made the folder " + w2.string() + "\nzembrax-cli: " + cannot +
           "1 picture is written, with its image preset, into " + w2.string()},
  };
  for (const auto& f : failing) {
    SCOPED_TRACE(f.args[0]);
    const CliResult r = box.Run(f.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zembrax-cli: " + f.line + "\n");
  }
  EXPECT_TRUE(fs::is_regular_file(o2));
  EXPECT_EQ(EntriesOf(w2).size(), 2u) << "the picture and its preset";
}

// A folder the person may write and search but not list (mode 0311) takes
// the pictures and presets of every verb that writes into a folder, as it
// takes a single picture. Root lists every folder: the runs are then
// started without that power.
TEST(CliVerbs, AFolderThatMayBeWrittenButNotListedIsWrittenInto) {
  CliSandbox box;
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up reading every file";
  const auto WriteOnly = [&](const char* name) {
    const fs::path folder = box / name;
    fs::create_directory(folder);
    EXPECT_EQ(::chmod(folder.c_str(), 0311), 0);
    return folder;
  };
  const fs::path single = WriteOnly("single");
  const fs::path wizard = WriteOnly("wonly");
  const fs::path batch = WriteOnly("batch");
  const fs::path preset = box / "p.tpr";
  const struct {
    std::vector<std::string> args;
    fs::path folder;
    std::size_t files;
  } runs[] = {
      {{"render", "--seed", "6", "--size", "16", "-o", (single / "a.png").string(), "--save-preset", preset.string()},
       single, 1},
      {{"wizard", "--seed", "100", "--count", "2", "-o", wizard.string() + "/"}, wizard, 4},
      {{"batch", "--preset", preset.string(), "--mode", "1", "--count", "1", "-o", batch.string()}, batch, 4},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args[0]);
    const CliResult r = box.Run(run.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(EntriesOf(run.folder).size(), run.files) << "each picture with its preset, and nothing else";
  }
}

// A shape file or user form the program may not open says the system's
// reason, not that its drawing could not be read. Root reads every file:
// the run is then started without that power.
TEST(CliVerbs, AFileThatMayNotBeReadSaysWhy) {
  CliSandbox box;
  if (!box.StartWithoutReadOverride()) GTEST_SKIP() << "runs as root and cannot give up reading every file";
  // The first run fills the data folder.
  const CliResult first = box.Run({"form", "--layout", "13", "--seed", "5", "-o", (box / "first.dxf").string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const fs::path leaves = box.ShapesFolder() / "LEAVES";
  fs::path shipped;
  for (const auto& e : fs::directory_iterator(leaves)) shipped = e.path();
  ASSERT_FALSE(shipped.empty());
  const fs::path locked = leaves / "LOCKED.DXF";
  fs::copy_file(shipped, locked);
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const CliResult shapes = box.Run({"render", "--layout", "Mandala", "--interp", "Floral", "--seed", "42", "--size",
                                    "40", "-o", (box / "floral.bmp").string()});
  EXPECT_EQ(shapes.exitCode, 0) << shapes.err;
  EXPECT_NE(shapes.err.find("note: shape file '" + locked.string() +
                            "' is left out of the shape catalogue: permission denied\n"),
            std::string::npos)
      << shapes.err;

  const fs::path userForms = box.ShapesFolder().parent_path() / "UserForms";
  for (const char* ext : {".DXF", ".WMF"}) {
    SCOPED_TRACE(ext);
    fs::path form;
    for (const auto& e : fs::directory_iterator(userForms)) {
      if (e.path().extension() == ext) form = e.path();
    }
    ASSERT_FALSE(form.empty());
    const fs::path lockedForm = box / (std::string("locked") + ext);
    fs::copy_file(form, lockedForm);
    ASSERT_EQ(::chmod(lockedForm.c_str(), 0), 0);
    const auto gen = CAsLayGen::MakeDefaultLayGen(25);
    ASSERT_NE(gen, nullptr);
    CTeskLay(gen.get(), 1).SaveToPreset(box / "user.lpr");
    WriteFileBytes(box / "user.lpr", WithValue(ReadFileBytes(box / "user.lpr"), "m_szFullFileName",
                                               lockedForm.string()));
    const CliResult r = box.Run({"form", "--preset", (box / "user.lpr").string(), "-o", (box / "u.dxf").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(lockedForm.string() + "' as a form: permission denied (read by the preset '" +
                         (box / "user.lpr").string() + "')\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(box / "u.dxf"));
  }
}
