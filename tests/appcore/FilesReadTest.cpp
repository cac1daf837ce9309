#include "app/core/FilesRead.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUserFormLayout = 25;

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
// folder and "..", a file yet to be made and a link made before it.
TEST(FilesRead, EachNameIsResolvedOnceAndEveryNameOfAFileReadIsFound) {
  TempDir dir;
  const fs::path shapes = dir / "Shapes";
  fs::create_directories(shapes / "SUB");
  constexpr int kShapes = 60;
  for (int i = 0; i < kShapes; ++i) WriteFileBytes(shapes / "SUB" / ("S" + std::to_string(i) + ".DXF"), "0\nEOF\n");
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
  SetShapesDir({});
}
