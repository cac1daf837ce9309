#include "app/core/FilesRead.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/FilesReadSet.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "model/ShapeCatalog.h"
#include "model/TeskLay.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUserFormLayout = 25;

// A pentagon the shape catalogue takes in.
constexpr const char* kShapeText =
    " 0\nSECTION\n 2\nHEADER\n 0\nENDSEC\n 0\nSECTION\n 2\nTABLES\n 0\nTABLE\n 2\nLAYER\n 70\n"
    "1\n 0\nLAYER\n 2\n0\n 70\n64\n 62\n7\n 6\nCONTINUOUS\n 0\nENDTAB\n 0\nENDSEC\n 0\n"
    "SECTION\n 2\nBLOCKS\n 0\nENDSEC\n 0\nSECTION\n 2\nENTITIES\n 0\nPOLYLINE\n 8\n0\n 70\n1\n"
    " 66\n1\n 10\n0.000000\n 20\n0.000000\n 30\n0.000000\n 0\nVERTEX\n 8\n0\n 10\n0.000000\n"
    " 20\n0.475528\n 30\n0.000000\n 0\nVERTEX\n 8\n0\n 10\n-0.500000\n 20\n0.112257\n 30\n"
    "0.000000\n 0\nVERTEX\n 8\n0\n 10\n-0.309017\n 20\n-0.475528\n 30\n0.000000\n 0\nVERTEX\n"
    " 8\n0\n 10\n0.309017\n 20\n-0.475528\n 30\n0.000000\n 0\nVERTEX\n 8\n0\n 10\n0.500000\n"
    " 20\n0.112257\n 30\n0.000000\n 0\nSEQEND\n 0\nENDSEC\n 0\nEOF\n\n";

CTeskLay UserForm(const fs::path& drawing) {
  const auto gen = CAsLayGen::MakeDefaultLayGen(kUserFormLayout);
  EXPECT_NE(gen, nullptr);
  gen->SetUserFormFileName(drawing.string());
  gen->m_bRandomizeOnBuild = false;
  return CTeskLay(gen.get(), 1);
}

}  // namespace

// Every file read is resolved once, and every name asked about once: however
// many files the Shapes folder holds, asking is a look-up. Every name of a
// file read is still found: a link, a hard link, a folder and "..", a missing
// folder and "..", a file yet to be made and a link made before it. So on
// a file system whose files report another device than their folders (an
// overlay, as the test hook makes every one): a file is known by its own.
TEST(FilesRead, EachNameIsResolvedOnceAndEveryNameOfAFileReadIsFound) {
  TempDir dir;
  const fs::path shapes = dir / "Shapes";
  fs::create_directories(shapes / "SUB");
  constexpr int kShapes = 60;
  for (int i = 0; i < kShapes; ++i) WriteFileBytes(shapes / "SUB" / ('S' + std::to_string(i) + ".DXF"), kShapeText);
  const fs::path shape = shapes / "SUB" / "S7.DXF";
  const fs::path drawing = dir / "form.DXF";
  WriteFileBytes(drawing, "0\nEOF\n");
  // A drawing the form names that is not there yet.
  const fs::path later = dir / "later.DXF";
  fs::create_directory(dir / "sub");
  fs::create_symlink(shape, dir / "link.eps");
  fs::create_hard_link(shapes / "SUB" / "S9.DXF", dir / "hard.DXF");
  fs::create_symlink(later, dir / "early.png");
  SetShapesDir(shapes);

  struct Case {
    fs::path target;
    std::string reached;
  };
  const std::vector<Case> cases = {
      {dir / "new.png", ""},
      {"", ""},
      {shape, shape.string()},
      {dir / "link.eps", shape.string()},
      {dir / "hard.DXF", (shapes / "SUB" / "S9.DXF").string()},
      {dir / "missing" / ".." / "Shapes" / "SUB" / "S5.DXF", (shapes / "SUB" / "S5.DXF").string()},
      {dir / "sub" / ".." / "form.DXF", drawing.string()},
      {later, later.string()},
      {dir / "early.png", later.string()},
      {dir / "missing" / ".." / "later.DXF", later.string()},
      {dir / "sub" / "later.DXF", ""},
  };
  struct HookOff {
    ~HookOff() { AtomicFileTestHooks::PutFilesOnAnotherDevice(false); }
  } hookOff;
  for (const bool otherDevice : {false, true}) {
    SCOPED_TRACE(otherDevice ? "files on another device than their folders" : "one device");
    AtomicFileTestHooks::PutFilesOnAnotherDevice(otherDevice);
    const unsigned long long before = AtomicFileTestHooks::NamesResolved();
    CFilesRead read;
    read.Add(UserForm(drawing));
    read.Add(UserForm(later));
    ASSERT_EQ(read.ShapeFiles().size(), static_cast<std::size_t>(kShapes));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target);
      EXPECT_EQ(read.ReachedBy(c.target.string()), c.reached);
    }
    EXPECT_LE(AtomicFileTestHooks::NamesResolved() - before, kShapes + 2 + cases.size());
  }
  SetShapesDir({});
}

// A run that writes only files yet to be made resolves no shape file, however
// many the Shapes folder holds: a file that does not exist is no file read.
// Names of files that exist are still checked against every shape file: a
// new name inside the Shapes folder, one through a missing folder and "..",
// and a link to a file yet to be made reach none, a hard link to a shape file
// does.
TEST(FilesRead, NamesOfFilesYetToBeMadeResolveNoShapeFile) {
  TempDir dir;
  const fs::path shapes = dir / "Shapes";
  fs::create_directories(shapes / "SUB");
  constexpr int kShapes = 60;
  for (int i = 0; i < kShapes; ++i) WriteFileBytes(shapes / "SUB" / ('S' + std::to_string(i) + ".DXF"), kShapeText);
  fs::create_symlink(dir / "missing.png", dir / "early.png");
  SetShapesDir(shapes);
  const std::vector<fs::path> newNames = {dir / "new.png", shapes / "SUB" / "S99.DXF",
                                          dir / "missing" / ".." / "Shapes" / "SUB" / "NEW.TPR", dir / "early.png"};
  const unsigned long long before = AtomicFileTestHooks::NamesResolved();
  CFilesRead read;
  for (const fs::path& name : newNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read.ReachedBy(name.string()), "");
  }
  EXPECT_EQ(AtomicFileTestHooks::NamesResolved() - before, newNames.size());
  fs::create_hard_link(shapes / "SUB" / "S3.DXF", dir / "hard.png");
  EXPECT_EQ(read.ReachedBy((dir / "hard.png").string()), (shapes / "SUB" / "S3.DXF").string());
  EXPECT_EQ(read.ShapeFiles().size(), static_cast<std::size_t>(kShapes));
  SetShapesDir({});
}

// A drawing read and then renamed, with a new file made under its old name,
// is still the drawing: its new name reaches the part by the file read.
TEST(FilesRead, APartFileRenamedAfterItWasReadIsReachedByItsNewName) {
  TempDir dir;
  SetShapesDir(dir / "Shapes");
  const fs::path drawing = dir / "form.DXF";
  WriteFileBytes(drawing, "0\nEOF\n");
  NoteFileRead(FileReadKind::PictureFile, drawing.string(), CFileKey(drawing.string()));
  fs::rename(drawing, dir / "x.png");
  WriteFileBytes(drawing, "0\nEOF\n");
  CFilesRead read;
  read.Add(UserForm(drawing));
  EXPECT_EQ(read.ReachedBy((dir / "x.png").string()), drawing.string());
  SetShapesDir({});
}

// A shape file saved anew after the pictures began (written beside it and
// renamed over it, as an editor saves) is read by the catalogue only then,
// when a picture first asks for its category: that file, moved onto a name
// the run writes, is still a shape file read, whenever the set was made.
TEST(FilesRead, AShapeFileReadAfterTheSetWasMadeIsKnownAsRead) {
  TempDir dir;
  const fs::path shapes = dir / "Shapes";
  fs::create_directories(shapes / "SUB");
  const fs::path shape = shapes / "SUB" / "S1.DXF";
  WriteFileBytes(shape, kShapeText);
  WriteFileBytes(dir / "out.png", "a picture");
  SetShapesDir(shapes);
  CFilesRead read;
  EXPECT_EQ(read.ReachedBy((dir / "out.png").string()), "");
  // Saved anew, and read by the catalogue as a picture first asks for it.
  WriteFileBytes(dir / "saved.DXF", kShapeText);
  fs::rename(dir / "saved.DXF", shape);
  CShapeCatalog catalog;
  ASSERT_EQ(AddShapesFromDirectory(catalog, shapes), 1);
  fs::rename(shape, dir / "out.png");
  EXPECT_EQ(read.ReachedBy((dir / "out.png").string()), shape.string());
  SetShapesDir({});
}
