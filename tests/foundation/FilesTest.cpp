/*
 * Checks the helpers for file names, file patterns, folders and shell folders, partly on plain
 * strings and partly on real files in a temporary folder made for each test. Errors are reported
 * as message texts, which the tests read back through Messages(): a whole list is compared, so a
 * missing, extra or reordered message fails as well as a wrong one. Where a helper is meant to
 * stay quiet, the list is checked to be empty before the next call that reports something.
 */
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Files.h"

// Case is ignored and only the end of the file name counts, so the dot in a folder name does no
// harm. A name that is nothing but a dot and letters has no extension. An empty extension matches
// nothing, and neither does the four-letter one tried here, though the name ends in it.
TEST(FileNames, HasExtension) {
  struct Case {
    const char* path;
    const char* ext;
    bool has;
  };
  const Case cases[] = {
      {"picture.png", "PNG", true}, {"a/b.c/picture.PnG", "png", true}, {".png", "png", false},
      {"x.png", "pn", false},       {"x.tiff", "tiff", false},          {"x.png", "", false},
      {"xpng", "png", false},       {"x.p", "p", true},                 {"", "png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasExtension(c.path, c.ext), c.has) << c.path << " " << c.ext;
}

// Only the last dot after the last separator starts an extension, and a dot that begins the file
// name does not. The return value is the length left: "archive.tar.gz" becomes "archive.tar" and
// gives 11.
TEST(FileNames, StripAndReplaceExtensionCutOnlyTheFileName) {
  struct Case {
    const char* path;
    const char* stripped;
  };
  const Case cases[] = {
      {"C:\\my.folder\\file.txt", "C:\\my.folder\\file"},
      {"/home/anna/.local/share/img.bmp", "/home/anna/.local/share/img"},
      {"/home/anna/my.pics/noext", "/home/anna/my.pics/noext"},
      {"archive.tar.gz", "archive.tar"},
      {"/tmp/.hidden", "/tmp/.hidden"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string p = c.path;
    EXPECT_EQ(StripExtension(p), static_cast<int>(std::string(c.stripped).size()));
    EXPECT_EQ(p, c.stripped);
  }
  // The new extension may come with or without its dot; the result has exactly one either way.
  for (const char* ext : {"TPR", ".TPR"}) {
    std::string p = "a.bmp";
    ReplaceExtension(p, ext);
    EXPECT_EQ(p, "a.TPR");
  }
  // The dot here belongs to the folder, so the extension is appended instead of replacing
  // ".pics/scheme".
  std::string folderDot = "/data/my.pics/scheme";
  ReplaceExtension(folderDot, "png");
  EXPECT_EQ(folderDot, "/data/my.pics/scheme.png");
}

TEST(FileNames, SmallTextHelpers) {
  // Blanks inside the text go too, not just those at its ends, and the result is the number of
  // characters left.
  std::string t = " a b\tc\n";
  EXPECT_EQ(StripBlanks(t), 3);
  EXPECT_EQ(t, "abc");
  std::string all = "\r\v\f ";
  EXPECT_EQ(StripBlanks(all), 0);
  EXPECT_EQ(LastChar("abc"), 'c');
  EXPECT_EQ(LastChar(""), '\0');
  std::string d = "ab";
  DropLastChar(d);
  EXPECT_EQ(d, "a");
  std::string e;
  // On an empty string there is nothing to drop, and the call must leave it empty.
  DropLastChar(e);
  EXPECT_EQ(e, "");
  std::string date = StrDateDMY();
  // The date changes from day to day, so only its shape is checked. This has to be an ASSERT,
  // since the lines below index into the string.
  ASSERT_EQ(date.size(), 8u);
  EXPECT_EQ(date[2], '/');
  EXPECT_EQ(date[5], '/');
  EXPECT_DOUBLE_EQ(CmToInch(2.54), 1.0);
  EXPECT_DOUBLE_EQ(InchToCm(10), 25.4);
}

// The parts put together again give the path: the folder keeps its last separator and the
// extension keeps its dot. Both kinds of slash separate, even mixed in one path, and a path ending
// in a slash has an empty name.
TEST(FileNames, SplitPath) {
  struct Case {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\Users\\Anna\\pic.final.png", "C:", "\\Users\\Anna\\", "pic.final", ".png"},
      {"/home/anna/my.pics/Oak.DXF", "", "/home/anna/my.pics/", "Oak", ".DXF"},
      {"mixed\\sep/name", "", "mixed\\sep/", "name", ""},
      {"name.", "", "", "name", "."},
      {"/only/folder/", "", "/only/folder/", "", ""},
  };
  for (const auto& c : cases) {
    std::string drive, folder, name, ext;
    MySplitPath(&drive, &folder, &name, &ext, c.path);
    EXPECT_EQ(drive, c.drive) << c.path;
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
  std::string name = "old";
  // Parts the caller does not want are passed as null and skipped without a message.
  MySplitPath(nullptr, nullptr, &name, nullptr, "/a/b.c");
  EXPECT_EQ(name, "b");
  EXPECT_TRUE(Messages().Texts().empty());
  // A null path is reported, and the output is emptied rather than left at its old value "b".
  MySplitPath(nullptr, nullptr, &name, nullptr, nullptr);
  EXPECT_EQ(name, "");
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"BadStringPointer in MySplitPath"}));
}

// A star stands for any run of characters, also an empty one, while a question mark needs exactly
// one. The pattern "*.*" also takes names without a dot, and the whole name must match, so "*.png"
// refuses "x.pngx". In the last case several stars have to share out one long run of letters
// before the closing b.
TEST(FilePatterns, MatchIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"x.tmp", "*.TMP", true},        {"doc_0001-anna.TMP", "*anna.TMP", true}, {"doc-bob.TMP", "*anna.TMP", false},
      {"noext", "*.*", true},          {"a.b.c", "*.c", true},                   {"abc", "a?c", true},
      {"ac", "a?c", false},            {"", "*", true},                          {"x.png", "*.png*", true},
      {"x.pngx", "*.png", false},      {"aaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*b", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(Folders, ExistenceLengthAndListing) {
  TempDir dir;
  WriteFileBytes(dir / "b.png", "12345");
  WriteFileBytes(dir / "A.PNG", "");
  WriteFileBytes(dir / "c.Png", "x");
  WriteFileBytes(dir / "d.bmp", "x");
  // A folder whose name looks like a picture, to tell the helpers that accept folders from those
  // that want files.
  std::filesystem::create_directory(dir / "folder.png");
  const std::string folder = dir.Path().string();

  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_TRUE(DirectoryExists(folder + "/"));
  // Whether a trailing backslash is accepted is left open; it only has to give the same answer as
  // a slash.
  EXPECT_TRUE(DirectoryExists(folder + "\\") == DirectoryExists(folder + "/"));
  EXPECT_FALSE(DirectoryExists((dir / "b.png").string()));
  EXPECT_TRUE(FileExists(dir / "b.png"));
  EXPECT_TRUE(DoesFileExist(dir / "folder.png"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirectoryExists(""));

  EXPECT_EQ(GetFileLength(dir / "b.png"), 5u);
  // A length of 0 does not tell an empty file from a missing one or from a folder.
  EXPECT_EQ(GetFileLength(dir / "missing"), 0u);
  EXPECT_EQ(GetFileLength(dir.Path()), 0u);
  // The same for a path as text; a link is followed.
  std::filesystem::create_symlink(dir / "b.png", dir / "link.png");
  EXPECT_EQ(GetFileLength((dir / "link.png").c_str()), 5u);
  // The link has to go before the listings below, where its name would match "*.png".
  std::filesystem::remove(dir / "link.png");
  EXPECT_EQ(GetFileLength((dir / "missing").c_str()), 0u);
  EXPECT_EQ(GetFileLength(dir.Path().c_str()), 0u);
  EXPECT_EQ(GetFileLength(static_cast<const char*>(nullptr)), 0u);
  // Past 4 GB the whole size (a sparse file: it takes no room on the disk).
  WriteFileBytes(dir / "huge.dxf", "");
  std::filesystem::resize_file(dir / "huge.dxf", 5000000000ull);
  // A length cut to 32 bits would come out as 705032704 here.
  EXPECT_EQ(GetFileLength(dir / "huge.dxf"), 5000000000ull);
  std::filesystem::remove(dir / "huge.dxf");

  // What a name stands for, in words a person reads.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  // The two reasons differ for a name that holds nothing: it is not the wrong kind of file, so the
  // first stays empty, but it cannot be read, so the second is given.
  const struct {
    std::filesystem::path path;
    const char* notAFile;
    const char* unreadable;
  } kinds[] = {{dir / "b.png", "", ""},
               {dir / "folder.png", "it is a folder, not a regular file", "it is a folder, not a regular file"},
               {dir / "pipe", "it is a named pipe, not a regular file", "it is a named pipe, not a regular file"},
               {"/dev/null", "it is a device, not a regular file", "it is a device, not a regular file"},
               {dir / "missing", "", "there is no such file"},
               // A file on the way is no folder: the system's reason.
               {dir / "b.png" / "below", "", std::strerror(ENOTDIR)}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.path.string());
    EXPECT_EQ(NotARegularFileReason(k.path), k.notAFile);
    EXPECT_EQ(ReadFailureReason(k.path), k.unreadable);
  }
  std::filesystem::remove(dir / "pipe");

  // With the flag set, folders are left out. The order is part of the result, as vectors are
  // compared, and does not depend on the order the files were made in.
  EXPECT_EQ(ListFolder(dir.Path(), "*.png", true), (std::vector<std::string>{"A.PNG", "b.png", "c.Png"}));
  EXPECT_EQ(ListFolder(dir.Path(), "*.png", false), (std::vector<std::string>{"A.PNG", "b.png", "c.Png", "folder.png"}));
  // A missing folder gives an empty list and no message, as the next line confirms.
  EXPECT_TRUE(ListFolder(dir / "missing", "*", false).empty());
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(Folders, AMovedDataFileIsFoundByItsNameInTheFolder) {
  TempDir dir;
  WriteFileBytes(dir / "ROSE.PNG", "x");
  std::filesystem::create_directory(dir / "Sub.PNG");
  // The link points to itself, so looking up any path through it fails with an error that is not
  // "no such file".
  std::filesystem::create_directory_symlink("loop", dir / "loop");
  const std::string here = (dir / "ROSE.PNG").string();
  const std::string looped = (dir / "loop" / "ROSE.PNG").string();
  const std::string underFile = (dir / "ROSE.PNG" / "ROSE.PNG").string();
  const struct {
    std::string path;
    std::string found;
  } cases[] = {
      {here, here},                                       // where it says
      {"/elsewhere/Schemes/ROSE.PNG", here},              // moved
      {"C:\\Data\\Schemes\\ROSE.PNG", here},             // a Windows path
      {"/elsewhere/rose.png", "/elsewhere/rose.png"},     // no file of that name
      {"/elsewhere/Sub.PNG", "/elsewhere/Sub.PNG"},       // a folder is no file
      {looped, looped},                                   // cannot be looked up: no moved file
      {underFile, underFile},
      {"/elsewhere/..", "/elsewhere/.."},
      {"/elsewhere/", "/elsewhere/"},
      {"", ""},
  };
  // A replacement is returned only if the path is plainly not there and the folder holds a regular
  // file of that exact name, upper and lower case included. In the other cases the path comes back
  // unchanged, even for the looped one, whose file name is present in the folder.
  for (const auto& c : cases) EXPECT_EQ(FindMovedDataFile(c.path, dir.Path()), c.found) << c.path;
  // Without a folder to search, the path is returned as it was.
  EXPECT_EQ(FindMovedDataFile("/elsewhere/ROSE.PNG", {}), "/elsewhere/ROSE.PNG");
}

TEST(Folders, DelDirContents) {
  TempDir dir;
  WriteFileBytes(dir / "one-anna.TMP", "x");
  WriteFileBytes(dir / "two-anna.tmp", "x");
  WriteFileBytes(dir / "three-bob.TMP", "x");
  WriteFileBytes(dir / ".dot-anna.TMP", "x");
  std::filesystem::create_directory(dir / "sub-anna.TMP");
  const std::string folder = dir.Path().string();

  // The pattern ignores case, so both the .TMP and the .tmp file go. Names that begin with a dot
  // and folders stay, although they match.
  EXPECT_TRUE(DelDirContents(folder, "*anna.TMP"));
  EXPECT_FALSE(FileExists(dir / "one-anna.TMP"));
  EXPECT_FALSE(FileExists(dir / "two-anna.tmp"));
  EXPECT_TRUE(FileExists(dir / "three-bob.TMP"));
  EXPECT_TRUE(FileExists(dir / ".dot-anna.TMP"));
  EXPECT_TRUE(FileExists(dir / "sub-anna.TMP"));
  EXPECT_FALSE(DelDirContents(folder + "/", "*.htm"));  // nothing matches
  EXPECT_TRUE(Messages().Texts().empty());

  // The root of a file system is refused outright, in either style of path, and the refusal is
  // reported.
  EXPECT_FALSE(DelDirContents("/", "*.*"));
  EXPECT_FALSE(DelDirContents("C:\\", "*.*"));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"DelDirContents cannot be run this directory:\n/",
                                                          "DelDirContents cannot be run this directory:\nC:\\"}));
}

TEST(Folders, DelDirContentsStopsAtAFileItCannotRemove) {
  // Nobody, not even the super-user, removes a file of the process folder.
  EXPECT_FALSE(DelDirContents("/proc/self", "auxv"));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"ERROR: DelDirContents could not remove(/proc/self/auxv)"}));
  // The list is compared whole at the end, so the message from the first half must not remain in
  // it.
  Messages().Clear();
  if (geteuid() == 0) return;  // the super-user removes files from a read-only folder
  TempDir dir;
  WriteFileBytes(dir / "a.tmp", "x");
  WriteFileBytes(dir / "b.tmp", "x");
  // Removing a file needs write permission on its folder, not on the file, hence the mode of the
  // folder is changed.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0500), 0);
  EXPECT_FALSE(DelDirContents(dir.Path().string(), "*.tmp"));
  // Write permission is given back before the checks, so that the temporary folder can be emptied
  // afterwards.
  chmod(dir.Path().c_str(), 0700);
  // One message, about the first file alone, shows that the run ended there and never tried b.tmp.
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"ERROR: DelDirContents could not remove(" + (dir / "a.tmp").string() + ")"}));
  EXPECT_TRUE(FileExists(dir / "b.tmp"));
}

namespace {
// Stands in for the system lookup with its three outcomes: a path, success with an empty path, and
// failure for any other number. The second and third lead to different messages.
bool FakeLookup(int csidl, std::string& path) {
  if (csidl == CSIDL_PERSONAL) {
    path = "/home/anna/Documents";
    return true;
  }
  if (csidl == CSIDL_MYPICTURES) {
    path.clear();
    return true;
  }
  return false;
}
}  // namespace

TEST(ShellFolders, LookupAndMessages) {
  // The lookup is shared by the whole process, so the previous one is kept and put back below. An
  // ASSERT in between would return early and leave the fake in place for later tests.
  ShellFolderLookup previous = SetShellFolderLookup(nullptr);
  std::string out = "unchanged";
  EXPECT_EQ(MyGetFolderPath(&out, CSIDL_PERSONAL), nullptr);
  EXPECT_FALSE(GetMyDocumentsFolder(out));
  // Neither failed call may touch the caller's string.
  EXPECT_EQ(out, "unchanged");

  SetShellFolderLookup(&FakeLookup);
  EXPECT_EQ(MyGetFolderPath(&out, CSIDL_PERSONAL), &out);
  EXPECT_EQ(out, "/home/anna/Documents");
  std::string docs;
  EXPECT_TRUE(GetMyDocumentsFolder(docs));
  EXPECT_EQ(docs, "/home/anna/Documents");
  EXPECT_EQ(MyGetFolderPath(&out, CSIDL_MYPICTURES), nullptr);
  EXPECT_EQ(MyGetFolderPath(&out, 99), nullptr);
  // A null output gives null back without a message: the list below holds four texts, from the two
  // calls without a lookup and from folders 39 and 99.
  EXPECT_EQ(MyGetFolderPath(nullptr, CSIDL_PERSONAL), nullptr);
  SetShellFolderLookup(previous);

  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"SHGetSpecialFolderLocation failed in MyGetFolderPath\nikCSIDL=5",
                                      "SHGetSpecialFolderLocation failed",
                                      "SHGetPathFromIDList failed in MyGetFolderPath:\nikCSIDL=39",
                                      "SHGetSpecialFolderLocation failed in MyGetFolderPath\nikCSIDL=99"}));
}

// The real name differs from machine to machine, so only what holds for each is checked: it is not
// empty and has no separator that would split a path built with it.
TEST(ShellFolders, UserNameIsTheLoginName) {
  std::string name = GetCurrentUserName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
}
