// Forms from DXF and WMF files: which entities are taken, the size tests, the
// zero-extent rule, letter file names and the blank count.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "dxf/DxfFixtures.h"
#include "foundation/AppServices.h"
#include "foundation/FilesReadSet.h"
#include "foundation/VectorFolders.h"
#include "foundation/Logger.h"
#include "render/Shape.h"
#include "model/TeskLay.h"
#include "render/PrimTestSupport.h"
#include "vector/VectorImport.h"
#include "wmf/WmfFixtures.h"

TEST(VectorImport, DxfEntitiesBecomePrimitives) {
  TempDir dir;
  struct Case {
    const char* what;
    dxffix::Groups entities;
    unsigned prims;  // 0: refused
  };
  const Case cases[] = {
      {"point line circle", dxffix::Groups().G(0, "POINT").G(8, "0").P(10, 1.0, 2.0, 0.0).Add(dxffix::Line(0, 0, 4, 4)).Add(dxffix::Circle(1, 1, 2)), 3},
      {"zero line", dxffix::Groups().Add(dxffix::Line(1, 1, 1, 1)).Add(dxffix::Line(0, 0, 3, 0)), 1},
      {"open polyline", dxffix::LwPolyline({{0, 0}, {1, 0}, {1, 1}, {0, 2}}, false), 3},
      {"closed polyline", dxffix::Polyline({{0, 0}, {1, 0}, {1, 1}}, true), 1},
      // Too few vertices to outline a shape: joined by a line, or nothing.
      {"closed polyline of two", dxffix::LwPolyline({{0, 0}, {1, 1}}, true), 1},
      {"closed polylines of none and one",
       dxffix::LwPolyline({}, true).Add(dxffix::LwPolyline({{0, 0}}, true)).Add(dxffix::Line(0, 0, 1, 1)), 1},
      {"arc and text", dxffix::Groups().Add(dxffix::Arc(0, 0, 1, 0, 90)).Add(dxffix::Text(0, 0, 1, "A")), 0},
      {"zero circle", dxffix::Circle(0, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir / "f.dxf";
    WriteFileBytes(path, dxffix::Drawing(c.entities).Text());
    CTeskLay form;
    EXPECT_EQ(GO_ReadVectorFileIntoLayout(form, path), c.prims > 0);
    EXPECT_EQ(form.GetNumPrims(), c.prims);
    for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
      if (form.GetShape(i)->GetType() == kGrafShape) {
        EXPECT_GE(static_cast<const CShape*>(form.GetShape(i))->GetNumPoints(), 3u);
      }
    }
    if (c.prims > 0) {
      const CVec size = form.GetExtentsSize();
      EXPECT_NEAR(std::max(size.x, size.y), 1.0, 1e-12);
    }
  }
  CTeskLay form;
  WriteFileBytes(dir / "a.dxf", dxffix::Drawing(dxffix::Groups().Add(dxffix::Arc(0, 0, 1, 0, 90))).Text());
  EXPECT_FALSE(ReadDXFLayout(form, dir / "a.dxf"));
  g_Logger.ResetForTest();
}

TEST(VectorImport, TooManyPointsAndOnePointForms) {
  TempDir dir;
  std::vector<std::pair<double, double>> many;
  for (int i = 0; i < 6001; ++i) many.push_back({i * 0.001, (i % 7) * 0.001});
  WriteFileBytes(dir / "big.dxf", dxffix::Drawing(dxffix::LwPolyline(many, true)).Text());
  CTeskLay form;
  EXPECT_FALSE(GO_ReadVectorFileIntoLayout(form, dir / "big.dxf"));
  EXPECT_EQ(form.GetNumPrims(), 0u);
  WriteFileBytes(dir / "bigplus.dxf",
                 dxffix::Drawing(dxffix::LwPolyline(many, true).Add(dxffix::Line(0, 0, 1, 1))).Text());
  EXPECT_TRUE(GO_ReadVectorFileIntoLayout(form, dir / "bigplus.dxf"));
  EXPECT_EQ(form.GetNumPrims(), 1u);
  // A form of one point has no extent: nothing usable, never divided by zero.
  WriteFileBytes(dir / "pt.dxf", dxffix::Drawing(dxffix::Groups().G(0, "POINT").G(8, "0").P(10, 1.0, 2.0, 0.0)).Text());
  CTeskLay one;
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "pt.dxf"));
  EXPECT_FALSE(GO_ReadVectorFileIntoLayout(one, dir / "pt.dxf"));
  EXPECT_EQ(one.GetNumPrims(), 0u);
  wmffix::Wmf w;
  w.Rec(wmffix::kMoveTo, {5, 5}).Rec(wmffix::kLineTo, {5, 5}).End();
  WriteFileBytes(dir / "pt.wmf", w.Bytes());
  EXPECT_FALSE(GO_ReadVectorFileIntoLayout(one, dir / "pt.wmf"));
  EXPECT_EQ(one.GetNumPrims(), 0u);
  g_Logger.ResetForTest();
}

TEST(VectorImport, SizeTestsAndTypes) {
  TempDir dir;
  WriteFileBytes(dir / "s24.dxf", std::string(24, '\n'));
  WriteFileBytes(dir / "s25.dxf", std::string(25, '\n'));
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "s24.dxf"));
  Messages().Clear();
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "s24.dxf"));
  EXPECT_TRUE(Messages().Texts().empty());  // the size test is only logged
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "s25.dxf"));
  EXPECT_FALSE(Messages().Texts().empty());  // read, and refused by the reader
  std::string wmf = wmffix::Sampler().Bytes();
  WriteFileBytes(dir / "ok.wmf", wmf);
  EXPECT_TRUE(GO_IsCompatibleVectorFile(dir / "ok.wmf"));
  CTeskLay form;
  EXPECT_TRUE(GO_ReadVectorFileIntoLayout(form, dir / "ok.wmf"));
  EXPECT_EQ(form.GetNumPrims(), 8u);
  wmf.resize(10241, '\0');
  WriteFileBytes(dir / "big.wmf", wmf);
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "big.wmf"));
  WriteFileBytes(dir / "only.wmf", wmffix::Wmf().Rec(0x0102, {1}).End().Bytes() + std::string(8, '\0'));
  EXPECT_FALSE(GO_IsCompatibleVectorFile(dir / "only.wmf"));
  // A form that cannot be used says in one box which file and why; the log
  // keeps the reader's own texts, under the product's name.
  LogCapture log;
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {{"big.wmf", "it is 10241 bytes; a WMF form must be 25 to 10240 bytes"},
                 {"s24.dxf", "it is 24 bytes; a DXF form must be 25 to 400000 bytes"},
                 {"one.wmf", "it is 1 byte; a WMF form must be 25 to 10240 bytes"},
                 {"only.wmf", "it holds no lines or shapes that Zembrax can use"},
                 // Names that are no files say what they are, not "0 bytes".
                 {"folder.dxf", "it is a folder, not a regular file"},
                 {"pipe.wmf", "it is a named pipe, not a regular file"},
                 {"zero.dxf", "it is a device, not a regular file"},
                 {"gone.dxf", "there is no such file"},
                 {"huge.dxf", "it is 5000000000 bytes; a DXF form must be 25 to 400000 bytes"},
                 // Drawings that hold entities, none a form takes or the reader reads.
                 {"arcs.dxf",
                  "No suitable entities in DXF file: none of its 2 entities (ARC, TEXT) is one a form takes (a point, "
                  "a line, circle or ellipse of some size, or a polyline of at most 6000 vertices)"},
                 {"spline.dxf",
                  "No entities in DXF file that are read: its entity (SPLINE) is of a kind that the reader passes "
                  "over"},
                 {"paper.dxf",
                  "No entities in DXF file that are kept: its 2 entities (LINE, SPLINE) are in paper space, "
                  "incomplete or of kinds that the reader passes over"},
                 // Kinds past the eight the reader names are said with ", ...";
                 // exactly eight are named whole.
                 {"eightkinds.dxf",
                  "No entities in DXF file that are read: its 8 entities (SPLINE, HATCH, SOLID, 3DFACE, MTEXT, "
                  "DIMENSION, LEADER, RAY) are of kinds that the reader passes over"},
                 {"ninekinds.dxf",
                  "No entities in DXF file that are read: its 9 entities (SPLINE, HATCH, SOLID, 3DFACE, MTEXT, "
                  "DIMENSION, LEADER, RAY, ...) are of kinds that the reader passes over"},
                 {"none.dxf", "No entities in DXF file"}};
  const auto drawing = [](const std::string& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
  };
  WriteFileBytes(dir / "arcs.dxf", drawing("0\nARC\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n0\nTEXT\n1\nA\n40\n1\n"));
  WriteFileBytes(dir / "spline.dxf", drawing("0\nSPLINE\n10\n0\n20\n0\n10\n1\n20\n1\n"));
  WriteFileBytes(dir / "paper.dxf", drawing("0\nLINE\n67\n1\n10\n0\n20\n0\n11\n1\n21\n1\n0\nSPLINE\n10\n0\n"));
  const std::string eightKinds =
      "0\nSPLINE\n0\nHATCH\n0\nSOLID\n0\n3DFACE\n0\nMTEXT\n0\nDIMENSION\n0\nLEADER\n0\nRAY\n";
  WriteFileBytes(dir / "eightkinds.dxf", drawing(eightKinds));
  WriteFileBytes(dir / "ninekinds.dxf", drawing(eightKinds + "0\nXLINE\n"));
  WriteFileBytes(dir / "none.dxf", drawing(""));
  WriteFileBytes(dir / "one.wmf", "x");
  std::filesystem::create_directory(dir / "folder.dxf");
  ASSERT_EQ(::mkfifo((dir / "pipe.wmf").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dxf");
  WriteFileBytes(dir / "huge.dxf", "");
  std::filesystem::resize_file(dir / "huge.dxf", 5000000000ull);  // sparse: no room taken
  for (const auto& r : refused) {
    Messages().Clear();
    EXPECT_FALSE(GO_ReadVectorFileIntoLayout(form, dir / r.name));
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Cannot use " + (dir / r.name).string() + " as a form:\n" + r.reason});
    EXPECT_TRUE(log.Has("GO_ReadVectorFileIntoLayout, incompatible vector file.\n<" + (dir / r.name).string()));
  }
  // A letter file is named as one.
  Messages().Clear();
  EXPECT_FALSE(GO_ReadLetterFileIntoLayout(form, dir / "gone.dxf"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot use the letter file " + (dir / "gone.dxf").string() +
                                                         ":\nthere is no such file"});
  EXPECT_TRUE(log.Has("size is bad for a Zembrax layout (10241 bytes)"));
  EXPECT_TRUE(log.Has("no Zembrax compatible vector components"));
  Messages().Clear();
  WriteFileBytes(dir / "x.txt", "hello hello hello hello hello");
  EXPECT_FALSE(GO_ReadVectorFileIntoLayout(form, dir / "x.txt"));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts()[0].find("not of the right type for Zembrax vector data"), std::string::npos);
  g_Logger.ResetForTest();
}

// A form whose drawing cannot be read is said in one box that names the
// drawing and gives the reader's reason; the reader's own box goes to the
// log. A comment group first is no reason.
TEST(VectorImport, ADrawingThatCannotBeReadIsNamedWithTheReadersReason) {
  TempDir dir;
  LogCapture log;
  const std::string drawing = dxffix::Drawing(dxffix::Line(0, 0, 4, 4)).Text();
  const std::string bad = (dir / "bad.dxf").string();
  const std::string cut = (dir / "cut.dxf").string();
  WriteFileBytes(bad, "5\nmade by hand\n" + drawing);
  WriteFileBytes(cut, drawing.substr(0, 40));
  const struct {
    std::string path;
    std::string box;
  } cases[] = {
      // Named once: the reader's text names the drawing again, which the box does not.
      {bad, "Cannot read the drawing " + bad + ":\nDXF_Error, match_code=0\nbut code read = 5\nline 1"},
      {cut, "Cannot read the drawing " + cut + ":\nDXF_Error, end of file at line 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Messages().Clear();
    CTeskLay form;
    EXPECT_FALSE(GO_ReadVectorFileIntoLayout(form, c.path));
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.box});
  }
  EXPECT_TRUE(log.Has("DxfMsg: DXF_Error, match_code=0"));
  EXPECT_TRUE(log.Has("Could not read DXF file:\n<" + bad + ">"));
  Messages().Clear();
  WriteFileBytes(dir / "comment.dxf", "999\nmade by hand\n" + drawing);
  CTeskLay form;
  EXPECT_TRUE(GO_ReadVectorFileIntoLayout(form, dir / "comment.dxf"));
  EXPECT_EQ(form.GetNumPrims(), 1u);
  EXPECT_TRUE(Messages().Texts().empty());
  g_Logger.ResetForTest();
}

TEST(VectorImport, LetterFileNamesAndBlankCount) {
  TempDir dir;
  const auto old = GetDxfLettersDir();
  SetDxfLettersDir(dir.Path());
  WriteFileBytes(dir / "a.DXF", "x");
  EXPECT_EQ(MakeDxfLetterFileName('A'), (dir / "a.DXF").string());
  EXPECT_EQ(MakeDxfLetterFileName('B'), (dir / "B.dxf").string());
  EXPECT_EQ(MakeDxfLetterFileName('?'), (dir / "QMARK.dxf").string());
  EXPECT_EQ(MakeDxfLetterFileName('/'), "");
  EXPECT_EQ(MakeDxfLetterFileName('\n'), "");
  // A character of a UTF-8 text by its bytes: one well-formed character has
  // the file of its own name; a byte that starts none, or more than one
  // character, has none.
  EXPECT_EQ(MakeDxfLetterFileName(std::string_view("A")), (dir / "a.DXF").string());
  EXPECT_EQ(MakeDxfLetterFileName(std::string_view("?")), (dir / "QMARK.dxf").string());
  EXPECT_EQ(MakeDxfLetterFileName(std::string_view("\xC3\x84")), (dir / "\xC3\x84.dxf").string());
  EXPECT_EQ(MakeDxfLetterFileName(std::string_view("\xF0\x9F\x98\x80")), (dir / "\xF0\x9F\x98\x80.dxf").string());
  for (const std::string_view none : {std::string_view("\xFF"), std::string_view("\xC3"), std::string_view("\xC0\xAF"),
                                      std::string_view("AB"), std::string_view("\xC3\x84" "A"), std::string_view("/"),
                                      std::string_view()}) {
    EXPECT_EQ(MakeDxfLetterFileName(none), "") << none;
  }
  SetDxfLettersDir(old);
  EXPECT_EQ(CountNonBlankChars(nullptr), 0);
  EXPECT_EQ(CountNonBlankChars(" a b\t\nc "), 3);
}

// A named pipe put under the name of a drawing just before it is opened (as
// a script may swap one in at any moment, after the reader looked at the
// name) is never waited on: a shape file, a letter file and a User Form's
// drawing alike are refused as what the name then holds, and the read ends
// at once.
TEST(VectorImport, ANamedPipeSwappedInBeforeTheOpenIsNeverWaitedOn) {
  // A pentagon the shape catalogue takes in, of a size every reader reads.
  const std::string pentagon =
      dxffix::Drawing(dxffix::Polyline({{0, 0.48}, {-0.5, 0.11}, {-0.31, -0.48}, {0.31, -0.48}, {0.5, 0.11}}, true))
          .Text();
  const std::string padded = "999\n" + std::string(std::max<std::size_t>(600, pentagon.size()) - pentagon.size(), 'x') +
                             "\n" + pentagon;
  const struct {
    const char* what;
    std::function<bool(const std::filesystem::path&)> read;
  } cases[] = {
      {"shape file", [](const std::filesystem::path& path) { return GO_ReadSingleShapeFile(path) != nullptr; }},
      {"letter file",
       [](const std::filesystem::path& path) {
         CTeskLay form;
         return GO_ReadLetterFileIntoLayout(form, path);
       }},
      {"User Form drawing",
       [](const std::filesystem::path& path) {
         CTeskLay form;
         return GO_ReadVectorFileIntoLayout(form, path);
       }},
  };
  TempDir dir;
  const std::filesystem::path path = dir / "SHAPE.DXF";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path, padded);
    ASSERT_TRUE(c.read(path)) << "the drawing itself is read";
    bool swapped = false;
    FilesReadTestHooks::SetBeforeOpen([&](const std::string& name) {
      if (swapped || name != path.string()) return;
      swapped = true;
      std::filesystem::remove(path);
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    });
    bool read = true;
    EXPECT_FALSE(WaitsOnNamedPipe(path, [&] { read = c.read(path); }));
    FilesReadTestHooks::SetBeforeOpen({});
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(read);
    std::filesystem::remove(path);
    Messages().Clear();
  }
  g_Logger.ResetForTest();
}
