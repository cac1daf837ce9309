// The shape catalogue: built-in shapes, the Shapes folder, names, categories
// and the random choices, and the shape data record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "common/TestSupport.h"
#include "dxf/DxfFixtures.h"
#include "foundation/AppServices.h"
#include "foundation/Format.h"
#include "foundation/VectorFolders.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/ShapeCatalog.h"
#include "vector/ShapeCounts.h"
#include "vector/ShapeFolder.h"
#include "vector/VectorImport.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// A shape file of one polyline, padded with points on its first vertex to
// the 500 bytes a shape file needs.
std::string ShapeFileText(const Points& points, bool closed) {
  dxffix::Groups body = dxffix::LwPolyline(points, closed);
  std::string text = dxffix::Drawing(body).Text();
  while (text.size() < 520) {
    body.G(0, "POINT").G(8, "0").P(10, points[0].first, points[0].second, 0.0);
    text = dxffix::Drawing(body).Text();
  }
  return text;
}

const Points kSquare = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

struct ShapesDirScope {
  explicit ShapesDirScope(const std::filesystem::path& p) : old(GetShapesDir()) { SetShapesDir(p); }
  ~ShapesDirScope() { SetShapesDir(old); }
  std::filesystem::path old;
};

}  // namespace

TEST(ShapeCatalog, BuiltInShapesAndCategories) {
  CShapeCatalog cat;
  ASSERT_EQ(cat.GetNumShapes(), 3u);
  EXPECT_STREQ(cat.GetShapeNameFromIndex(0), "LEAVES\\IVY");
  EXPECT_STREQ(cat.GetShortShapeNameFromIndex(1), "FOLENA");
  ASSERT_EQ(cat.GetNumCategories(), 3u);
  EXPECT_STREQ(cat.GetCategoryNameByIndex(0), "LEAVES");
  EXPECT_STREQ(cat.GetCategoryNameByIndex(1), "PETALS");
  EXPECT_STREQ(cat.GetCategoryNameByIndex(2), "GEOMETRIC");
  CShape* tri = cat.GetShapePtrFromName("geometric\\equitrig");
  ASSERT_NE(tri, nullptr);
  CVec min, max;
  tri->GetExtents(min, max);
  EXPECT_NEAR(max.x - min.x, 1.0, 1e-12);
  EXPECT_NEAR(max.y - min.y, 1.5 / (2 * 0.866), 1e-12);
  EXPECT_NEAR(min.x + max.x, 0.0, 1e-12);
  EXPECT_NEAR(min.y + max.y, 0.0, 1e-12);
  EXPECT_EQ(cat.GetShapePtrFromCategoryAndName("Petals", "Folena"), cat.Get(1));
  EXPECT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
}

TEST(ShapeCatalog, BadIndexesAndNamesFallBack) {
  CShapeCatalog cat;
  EXPECT_EQ(cat.Get(3), nullptr);
  EXPECT_STREQ(cat.GetShapeNameFromIndex(9), "LEAVES\\IVY");
  EXPECT_STREQ(cat.GetShortShapeNameFromIndex(9), "LEAVES\\IVY");
  EXPECT_EQ(cat.GetCategoryNameByIndex(3), nullptr);
  EXPECT_TRUE(Messages().Contains("GetCategoryNameByIndex(3) but only 3 categories"));
  EXPECT_EQ(cat.GetShapePtrFromName("LEAVES\\OAK"), nullptr);
  EXPECT_TRUE(Messages().Contains("does not contain a shape called:\nLEAVES\\OAK"));
  Messages().Clear();
  CShape unnamed = CShape::CShapeFromPoints(nullptr, 0);
  cat.AddShape(&unnamed);
  cat.AddShape(nullptr);
  EXPECT_EQ(cat.GetNumShapes(), 3u);
  EXPECT_EQ(Messages().Texts().size(), 2u);
  EXPECT_TRUE(Messages().Contains("Unnamed shape being added to shape catalog"));
}

TEST(ShapeCatalog, NameHelpers) {
  std::string category, name;
  CShapeCatEntry::SplitFullShapeName(category, name, "A\\B\\D");
  EXPECT_EQ(category, "A");
  EXPECT_EQ(name, "B\\D");
  CShapeCatEntry::SplitFullShapeName(category, name, "LOOSE.DXF");
  EXPECT_EQ(category, "");
  EXPECT_EQ(name, "LOOSE.DXF");
  EXPECT_EQ(MakeFullShapeName("LEAVES", "OAK"), "LEAVES\\OAK");
  EXPECT_EQ(MakeFullShapeName(nullptr, "OAK"), "");
  EXPECT_STREQ(GetShortShapeName("A\\B\\D"), "D");
  EXPECT_STREQ(GetShortShapeName("D"), "D");
  CShapeCatEntry empty;
  EXPECT_EQ(empty.GetFullName(), nullptr);
  EXPECT_TRUE(Messages().Contains("CShapeCatEntry::GetFullName  on NULL shape"));
  CShape shape = CShape::CShapeFromPoints(nullptr, 0);
  shape.AddPoint(0, 0);
  shape.AddPoint(4, 0);
  shape.AddPoint(0, 2);
  shape.SetName("X\\Y");
  CShapeCatEntry copy(shape);
  ASSERT_NE(copy.GetShape(), nullptr);
  CShapeCatEntry other = copy;
  EXPECT_NE(other.GetShape(), copy.GetShape());
  EXPECT_STREQ(other.GetShortName(), "Y");
}

TEST(ShapeCatalog, CategoryMembershipIsExactIgnoringCase) {
  CShapeCatalog cat;
  EXPECT_EQ(cat.GetNumShapesInCategory("leaves"), 1u);
  EXPECT_EQ(cat.GetNumShapesInCategory("LEAF"), 0u);
  EXPECT_EQ(cat.GetNumShapesInCategory("PETAL"), 0u);
  EXPECT_TRUE(cat.IsShapeInCategory("ivy", "Leaves"));
  EXPECT_FALSE(cat.IsShapeInCategory("IVY", "PETALS"));
  // A prefix of a category has no members: entry 0, no draw.
  RandomTestHooks::ResetDrawCount();
  EXPECT_EQ(cat.GetRandomShapeInCategory("PETAL"), cat.Get(0));
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("The shape category <PETAL>\nis empty"), std::string::npos);
  std::string out = "untouched";
  cat.GetRandomShapeNameInCategory(out, "PETAL");
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  // A member: draws until it comes up.
  SeedRandom(7);
  RandomTestHooks::QueueRawDraws({0, 0, 32767});
  const CShape* e = cat.GetRandomShapeInCategory("GEOMETRIC");
  EXPECT_STREQ(e->GetName(), "GEOMETRIC\\EQUITRIG");
  EXPECT_GE(RandomTestHooks::DrawCount(), 1u);
  CSzArray list;
  cat.InitShapeListForConstructor(list);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list.GetStringAt(2), "GEOMETRIC\\EQUITRIG");
  g_Logger.ResetForTest();
}

TEST(ShapeCatalog, RandomInitShapeList) {
  CShapeCatalog cat;
  CSzArray list;
  RandomTestHooks::ResetDrawCount();
  cat.RandomInitShapeList(list);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("too few shapes in catalog:3"), std::string::npos);
  // 5 members of FLOWERS among 13 shapes; every category but FLOWERS has one.
  for (int i = 0; i < 5; ++i) {
    CShape s = CShape::CShapeFromPoints(nullptr, 0);
    s.AddPoint(0, 0);
    s.AddPoint(1, 0);
    s.AddPoint(0, 1 + i);
    s.SetName(("FLOWERS\\F" + std::to_string(i)).c_str());
    cat.AddShape(&s);
    s.SetName(("MISC" + std::to_string(i) + "\\M").c_str());
    cat.AddShape(&s);
  }
  ASSERT_EQ(cat.GetNumShapes(), 13u);
  ASSERT_STREQ(cat.GetCategoryNameByIndex(3), "FLOWERS");
  SeedRandom(3);
  RandomTestHooks::QueueRawDraws({32767 * 3 / 8 + 1});  // category 3 of 0..8
  RandomTestHooks::ResetDrawCount();
  cat.RandomInitShapeList(list);
  EXPECT_EQ(RandomTestHooks::DrawCount(), 1u + 102u);
  EXPECT_EQ(list.GetCount(), 5);
  for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(std::string(list.GetStringAt(i)).rfind("FLOWERS\\F", 0), 0u);
  g_Logger.ResetForTest();
}

TEST(ShapeCatalog, ShapesFolderSortedWithBackslashNamesAndNesting) {
  TempDir dir;
  const auto root = dir / "Shapes";
  std::filesystem::create_directories(root / "leaves");
  std::filesystem::create_directories(root / "FLAMES");
  std::filesystem::create_directories(root / ".hidden");
  std::filesystem::create_directories(root / "leaves" / "deep");
  WriteFileBytes(root / "leaves" / "oak.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / "leaves" / "Birch.DXF", ShapeFileText(dxffix::RegularPolygon(7), true));
  WriteFileBytes(root / "leaves" / "notes.txt", "not a shape");
  WriteFileBytes(root / "leaves" / "deep" / "x.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / "FLAMES" / "Tall.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / ".hidden" / "h.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / "LOOSE.DXF", ShapeFileText(kSquare, true));
  ShapesDirScope scope(root);
  CShapeCatalog cat;
  EXPECT_EQ(AddShapesFromDirectory(cat, root), 5);
  ASSERT_EQ(cat.GetNumShapes(), 8u);
  const char* expected[] = {"FLAMES\\Tall.dxf", "leaves\\Birch.DXF", "leaves\\deep\\x.dxf", "leaves\\oak.dxf",
                            "LOOSE.DXF"};
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(cat.GetShapeNameFromIndex(3 + i), expected[i]);
  EXPECT_EQ(cat.GetNumShapesInCategory("LEAVES"), 3u);  // IVY, Birch, oak; deep\x belongs to none
  EXPECT_EQ(cat.GetNumShapesInCategory("FLAMES"), 1u);
  EXPECT_EQ(cat.GetNumCategories(), 4u);  // LEAVES, PETALS, GEOMETRIC, FLAMES
  std::string name;
  cat.GetShapeNameInCategory(name, 2, "leaves");
  EXPECT_EQ(name, "oak.dxf");
  CVec size = cat.GetShapePtrFromName("LEAVES\\OAK.DXF")->GetSize();
  EXPECT_NEAR(size.x, 1.0, 1e-12);
  EXPECT_NEAR(size.y, 0.5, 1e-12);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(cat.IsShapeInCategory(GetShortShapeName(cat.GetRandomShapeInCategory("leaves")->GetName()), "LEAVES"));
}

TEST(ShapeCatalog, ShapeNamesFollowThePathBelowTheShapesFolderHoweverEitherIsSpelt) {
  TempDir dir;
  const std::string root = (dir / "Shapes").string();
  std::filesystem::create_directories(dir / "Shapes" / "leaves" / "deep");
  WriteFileBytes(dir / "Shapes" / "leaves" / "deep" / "x.dxf", ShapeFileText(kSquare, true));
  const std::string file = root + "/leaves/deep/x.dxf";
  struct Case {
    std::string shapes;
    std::string file;
    const char* name;
  };
  const Case cases[] = {
      {root, file, "leaves\\deep\\x.dxf"},
      {root + "/", file, "leaves\\deep\\x.dxf"},
      {root + "/./", file, "leaves\\deep\\x.dxf"},
      {root + "/leaves/..", file, "leaves\\deep\\x.dxf"},
      {root, root + "//leaves/./deep/x.dxf", "leaves\\deep\\x.dxf"},
      {root, root + "/leaves/../leaves/deep/x.dxf", "leaves\\deep\\x.dxf"},
      {root + "/leaves/deep", file, "x.dxf"},
      // A folder whose name starts the file's path without being a folder of it.
      {root + "/lea", file, "x.dxf"},
      {root + "/other", file, "x.dxf"},
      {"", file, "x.dxf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shapes + " " + c.file);
    ShapesDirScope scope(c.shapes);
    std::unique_ptr<CShape> shape = GO_ReadSingleShapeFile(c.file);
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->GetName(), c.name);
  }
}

TEST(ShapeCatalog, LinkedFoldersAreReadAndLinksBackAreNot) {
  TempDir dir;
  const auto root = dir / "Shapes";
  std::filesystem::create_directories(root / "own");
  std::filesystem::create_directories(dir / "elsewhere");
  WriteFileBytes(dir / "elsewhere" / "far.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / "own" / "near.dxf", ShapeFileText(kSquare, true));
  std::filesystem::create_directory_symlink(dir / "elsewhere", root / "linked");
  // Two links back up: without a stop each level would read both again.
  std::filesystem::create_directory_symlink(root, root / "own" / "up");
  std::filesystem::create_directory_symlink("..", root / "own" / "parent");
  ShapesDirScope scope(root);
  Messages().Clear();
  g_Logger.ResetForTest();
  CShapeCatalog cat;
  std::vector<std::string> notes;
  EXPECT_EQ(AddShapesFromDirectory(cat, root, &notes), 2);
  EXPECT_NE(cat.GetShapePtrFromName("LINKED\\FAR.DXF"), nullptr);
  EXPECT_STREQ(cat.GetShapeNameFromIndex(3), "linked\\far.dxf");
  EXPECT_STREQ(cat.GetShapeNameFromIndex(4), "own\\near.dxf");
  // A note for each link back, not an error of a picture.
  ASSERT_EQ(notes.size(), 2u);
  for (const std::string& note : notes)
    EXPECT_NE(note.find("is not read: it links back into a folder that contains it"), std::string::npos) << note;
  EXPECT_FALSE(g_Logger.IsErrorPending());
  EXPECT_TRUE(Messages().Texts().empty());
}

// A file that gives no shape is only logged, with its reason for the caller:
// never a message box, never an error pending for the picture being drawn.
TEST(ShapeCatalog, SingleShapeFiles) {
  TempDir dir;
  ShapesDirScope scope(dir.Path());
  struct Case {
    const char* file;
    std::string text;
    int points;  // -1: no shape
    const char* reason;
  };
  Points openNear = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0.01, 0.01}};
  Points openFar = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}};
  Points openThree = {{0, 0}, {4, 0}, {0.01, 0}};
  dxffix::Groups circles;
  while (dxffix::Drawing(circles).Text().size() < 520) circles.Add(dxffix::Circle(0, 0, 1));
  const Case cases[] = {
      {"open.dxf", ShapeFileText(openNear, false), 4, nullptr},
      {"far.dxf", ShapeFileText(openFar, false), -1, "none of its polylines is a closed outline of 3 to 5999 points"},
      {"three.dxf", ShapeFileText(openThree, false), -1, "none of its polylines is a closed outline"},
      {"small.dxf", std::string(499, ' '), -1, "it is 499 bytes; a shape file must be 500 to 100000 bytes"},
      {"shape.wmf", ShapeFileText(kSquare, true), -1, "it is not a DXF file"},
      {"circles.dxf", dxffix::Drawing(circles).Text(), -1, "it holds no polyline that can be read"},
      {"nan.dxf", ShapeFileText({{0, 0}, {1, 0}, {std::nan(""), 1}}, true), -1, "no polyline that can be read"},
      {"inf.dxf", ShapeFileText({{0, 0}, {HUGE_VAL, 0}, {1, 1}}, true), -1, "no polyline that can be read"},
      {"huge.dxf", ShapeFileText({{-1e308, -1e308}, {1e308, -1e308}, {1e308, 1e308}}, true), -1,
       "its outline has no size, or one too large to scale"},
      {"point.dxf", ShapeFileText({{2, 3}, {2, 3}, {2, 3}}, true), -1, "its outline has no size"},
      {"flat.dxf", ShapeFileText({{0, 3}, {1, 3}, {2, 3}}, true), 3, nullptr},
      // A comment group first, as some drawing programs write.
      {"comment.dxf", "999\nmade by hand\n" + ShapeFileText(kSquare, true), 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Messages().Clear();
    g_Logger.ResetForTest();
    WriteFileBytes(dir / c.file, c.text);
    std::string why = "stale";
    std::unique_ptr<CShape> s = GO_ReadSingleShapeFile(dir / c.file, &why);
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    if (c.points < 0) {
      EXPECT_EQ(s, nullptr);
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    } else {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(why, "");
      EXPECT_EQ(s->GetNumPoints(), static_cast<unsigned>(c.points));
      EXPECT_STREQ(s->GetName(), c.file);
    }
  }
  // A file of 2 GB (sparse) is named with its whole size.
  WriteFileBytes(dir / "big.dxf", "");
  std::filesystem::resize_file(dir / "big.dxf", 2147483648ull);
  std::string why;
  EXPECT_EQ(GO_ReadSingleShapeFile(dir / "big.dxf", &why), nullptr);
  EXPECT_EQ(why, "it is 2147483648 bytes; a shape file must be 500 to 100000 bytes");
  EXPECT_TRUE(Messages().Texts().empty());
  std::filesystem::remove(dir / "big.dxf");
}

// Damaged files beside good shapes in every category folder: the catalogue is
// the one read without them, with one note for each file that names it and
// says why.
TEST(ShapeCatalog, DamagedFilesInEveryFolderLeaveTheCatalogueAsWithoutThem) {
  TempDir dir;
  const auto root = dir / "Shapes";
  const char* folders[] = {"LEAVES", "PETALS", "FLAMES", "GEOMETRIC"};
  for (int i = 0; i < 4; ++i) {
    std::filesystem::create_directories(root / folders[i]);
    WriteFileBytes(root / folders[i] / "A.DXF", ShapeFileText(dxffix::RegularPolygon(5 + i), true));
    WriteFileBytes(root / folders[i] / "Z.DXF", ShapeFileText(kSquare, true));
  }
  ShapesDirScope scope(root);
  const auto outlines = [](const CShapeCatalog& cat) {
    std::vector<std::string> all;
    for (unsigned i = 0; i < cat.GetNumShapes(); ++i) {
      std::string text = cat.GetShapeNameFromIndex(i);
      const CShape* shape = cat.Get(i);
      for (unsigned k = 0; k < shape->GetNumPoints(); ++k)
        text += ' ' + std::to_string(shape->GetPointAtIndex(k).x) + ',' + std::to_string(shape->GetPointAtIndex(k).y);
      all.push_back(text);
    }
    return all;
  };
  CShapeCatalog clean;
  EXPECT_EQ(AddShapesFromDirectory(clean, root), 8);

  dxffix::Groups lines;
  for (int i = 0; i < 20; ++i) lines.Add(dxffix::Line(i, 0, i + 1, 1));
  const std::pair<std::string, std::string> bad[] = {
      {"GEOMETRIC/LINES.DXF", dxffix::Drawing(lines).Text()},
      {"LEAVES/NAN.DXF", ShapeFileText({{0, 0}, {1, 0}, {std::nan(""), 1}}, true)},
      {"PETALS/INF.DXF", ShapeFileText({{0, 0}, {-HUGE_VAL, 0}, {1, 1}}, true)},
      {"FLAMES/HUGE.DXF", ShapeFileText({{-1e308, 0}, {1e308, 0}, {0, 1e308}}, true)},
      {"FLAMES/B.DXF", "0\nEOF\n"},
  };
  for (const auto& [path, text] : bad) WriteFileBytes(root / path, text);
  Messages().Clear();
  g_Logger.ResetForTest();
  CShapeCatalog planted;
  std::vector<std::string> notes;
  EXPECT_EQ(AddShapesFromDirectory(planted, root, &notes), 8);
  EXPECT_EQ(outlines(planted), outlines(clean));
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
  ASSERT_EQ(notes.size(), std::size(bad));
  for (const auto& [path, text] : bad) {
    const std::string start = "shape file '" + (root / path).string() + "' is left out of the shape catalogue: ";
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                            [&](const std::string& n) { return n.rfind(start, 0) == 0 && n.size() > start.size(); }),
              1)
        << path;
  }
}

// A file whose shape name is, ignoring case, that of one read before it (in
// its folder, or in a folder named alike) stays in the catalogue, so its
// lists and random picks are as they were, but the earlier shape is drawn
// for it: one note names both files. A name an earlier shape of the
// catalogue has is named by that shape.
TEST(ShapeCatalog, ANameThatDiffersOnlyInCaseIsNotedWithTheShapeDrawnForIt) {
  TempDir dir;
  const auto root = dir / "Shapes";
  std::filesystem::create_directories(root / "FLOWERS");
  std::filesystem::create_directories(root / "flowers");
  WriteFileBytes(root / "FLOWERS" / "Lily.dxf", ShapeFileText(kSquare, true));
  WriteFileBytes(root / "FLOWERS" / "lily.DXF", ShapeFileText(dxffix::RegularPolygon(5), true));
  WriteFileBytes(root / "FLOWERS" / "Rose.dxf", ShapeFileText(dxffix::RegularPolygon(6), true));
  WriteFileBytes(root / "flowers" / "ROSE.DXF", ShapeFileText(dxffix::RegularPolygon(7), true));
  WriteFileBytes(root / "FLOWERS" / "Tulip.dxf", ShapeFileText(dxffix::RegularPolygon(8), true));
  ShapesDirScope scope(root);
  const auto neverDrawn = [&](const std::string& file, const std::string& owner) {
    return "shape file '" + (root / file).string() + "' is never drawn: its name, ignoring case, is that of " + owner +
           ", which is drawn in its place";
  };
  const auto file = [&](const std::string& path) { return "shape file '" + (root / path).string() + "'"; };

  CShapeCatalog cat;
  const unsigned builtIn = cat.GetNumShapes();
  std::vector<std::string> notes;
  EXPECT_EQ(AddShapesFromDirectory(cat, root, &notes), 5);
  EXPECT_EQ(notes, (std::vector<std::string>{neverDrawn("FLOWERS/lily.DXF", file("FLOWERS/Lily.dxf")),
                                             neverDrawn("flowers/ROSE.DXF", file("FLOWERS/Rose.dxf"))}));
  // Listed as before, and resolved to the first.
  ASSERT_EQ(cat.GetNumShapes(), builtIn + 5);
  EXPECT_EQ(cat.GetNumShapesInCategory("Flowers"), 5u);
  EXPECT_STREQ(cat.GetShapeNameFromIndex(builtIn + 1), "FLOWERS\\lily.DXF");
  EXPECT_EQ(cat.FindShapeByName("FLOWERS\\lily.DXF"), cat.Get(builtIn));
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_FALSE(g_Logger.IsErrorPending());

  CShapeCatalog held;
  const double triangle[][2] = {{0, 0}, {1, 0}, {0, 1}};
  CShape tulip = CShape::CShapeFromVex(triangle, 3, "flowers\\TULIP.DXF");
  held.AddShape(&tulip);
  notes.clear();
  EXPECT_EQ(AddShapesFromDirectory(held, root, &notes), 5);
  EXPECT_EQ(notes, (std::vector<std::string>{neverDrawn("FLOWERS/lily.DXF", file("FLOWERS/Lily.dxf")),
                                             neverDrawn("FLOWERS/Tulip.dxf", "the shape 'flowers\\TULIP.DXF'"),
                                             neverDrawn("flowers/ROSE.DXF", file("FLOWERS/Rose.dxf"))}));
  g_Logger.ResetForTest();
}

namespace {

// Every bit of a shape's name, points and running values; "none" for null.
std::string ShapeBits(const CShape* shape) {
  if (shape == nullptr) return "none";
  std::string s = shape->GetName();
  const auto add = [&s](const CVec& v) {
    for (double d : {v.x, v.y, v.z, v.w}) {
      std::uint64_t u = 0;
      std::memcpy(&u, &d, sizeof u);
      s += StrPrintf(" %016llx", static_cast<unsigned long long>(u));
    }
  };
  for (const CVec& p : shape->GetPoints()) add(p);
  add(shape->GetSize());
  add(shape->GetCenterOfExtents());
  add(shape->GetPcog());
  return s;
}

}  // namespace

// One reader takes file after file, good and bad mixed, and gives for each
// the shape and the reason a reading of that file alone gives.
TEST(ShapeCatalog, ReadingFilesInARowGivesWhatEachReadAloneGives) {
  const std::filesystem::path source = ZX_TEST_SOURCE_DIR;
  TempDir dir;
  ShapesDirScope scope(dir.Path());
  std::vector<std::filesystem::path> bad;
  const auto write = [&](const char* name, const std::string& text) {
    WriteFileBytes(dir / name, text);
    bad.push_back(dir / name);
  };
  write("near.dxf", ShapeFileText({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0.01, 0.01}}, false));
  write("far.dxf", ShapeFileText({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}}, false));
  write("small.dxf", std::string(499, ' '));
  write("nan.dxf", ShapeFileText({{0, 0}, {1, 0}, {std::nan(""), 1}}, true));
  write("huge.dxf", ShapeFileText({{-1e308, -1e308}, {1e308, -1e308}, {1e308, 1e308}}, true));
  write("point.dxf", ShapeFileText({{2, 3}, {2, 3}, {2, 3}}, true));
  write("beyond.dxf", ShapeFileText({{2e10, 0}, {3e10, 0}, {3e10, 1}}, true));
  write("words.dxf", std::string(600, 'x'));
  std::filesystem::create_directory(dir / "folder.dxf");
  bad.push_back(dir / "folder.dxf");
  bad.push_back(dir / "missing.dxf");
  // The reader's own test drawings, made long enough to be read as shape files.
  for (const auto& entry : std::filesystem::directory_iterator(source / "fuzz/corpus/dxf_reader_fuzz")) {
    const std::filesystem::path copy = dir / ("corpus_" + entry.path().filename().string());
    WriteFileBytes(copy, ReadFileBytes(entry.path()) + std::string(600, '\n'));
    bad.push_back(copy);
  }
  std::sort(bad.begin(), bad.end());
  std::vector<std::filesystem::path> good;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "data/Shapes"))
    if (entry.is_regular_file()) good.push_back(entry.path());
  std::sort(good.begin(), good.end());
  ASSERT_GT(good.size(), 40u);
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < std::max(good.size(), bad.size()); ++i) {
    if (i < bad.size()) files.push_back(bad[i]);
    if (i < good.size()) files.push_back(good[i]);
  }

  CShapeFileReader reader;
  int shapes = 0;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::string aloneWhy = "stale";
    const std::unique_ptr<CShape> alone = GO_ReadSingleShapeFile(file, &aloneWhy);
    std::string inRowWhy = "stale";
    const std::unique_ptr<CShape> inRow = reader.Read(file.string(), &inRowWhy);
    EXPECT_EQ(ShapeBits(inRow.get()), ShapeBits(alone.get()));
    EXPECT_EQ(inRowWhy, aloneWhy);
    shapes += alone != nullptr ? 1 : 0;
  }
  EXPECT_GE(shapes, static_cast<int>(good.size()) + 3);
  g_Logger.ResetForTest();
}

// The catalogue takes a shape itself as it takes a copy: the same entry, to
// the bit, the same categories and the same messages.
TEST(ShapeCatalog, AddingAShapeItselfGivesWhatAddingACopyGives) {
  const double square[][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const double beyond[][2] = {{2e10, -1}, {3e10, 0}, {3e10, 5e10}};
  const double withNan[][2] = {{0, 0}, {1, std::nan("")}, {4, 3}};
  const double dot[][2] = {{2, 3}, {2, 3}, {2, 3}};
  const std::vector<CShape> shapes = {
      CShape::CShapeFromVex(square, 4, "GEO\\SQUARE"), CShape::CShapeFromVex(beyond, 3, "far\\BEYOND"),
      CShape::CShapeFromVex(withNan, 3, "FAR\\NAN"), CShape::CShapeFromVex(dot, 3, "DOT")};
  TempDir dir;
  std::string logs[2];
  std::string entries[2];
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "copies" : "the shapes themselves");
    const std::string logPath = (dir / StrPrintf("log%d.txt", way)).string();
    g_Logger.SetToFile(logPath.c_str(), true);
    CShapeCatalog cat(CShapeCatalog::Quiet{});
    for (const CShape& shape : shapes) {
      if (way == 0) {
        cat.AddShape(&shape);
      } else {
        cat.AddShape(std::make_unique<CShape>(shape));
      }
    }
    CShape unnamed = CShape::CShapeFromVex(square, 4, nullptr);
    if (way == 0) {
      cat.AddShape(&unnamed);
      cat.AddShape(static_cast<const CShape*>(nullptr));
    } else {
      cat.AddShape(std::make_unique<CShape>(unnamed));
      cat.AddShape(std::unique_ptr<CShape>());
    }
    for (unsigned i = 0; i < cat.GetNumShapes(); ++i) entries[way] += ShapeBits(cat.Get(i)) + "\n";
    for (unsigned i = 0; i < cat.GetNumCategories(); ++i) entries[way] += std::string(cat.GetCategoryNameByIndex(i)) + " ";
    entries[way] += StrPrintf("%u %u", cat.GetNumShapesInCategory("far"), cat.GetNumShapesInCategory("geo"));
    g_Logger.ResetForTest();
    // The lines without the log's own first line and time stamps.
    std::istringstream lines(ReadFileBytes(logPath));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      if (!line.empty() && line[0] == '[') line.erase(0, line.find("]:") + 2);
      logs[way] += line + "\n";
    }
  }
  EXPECT_EQ(entries[1], entries[0]);
  EXPECT_EQ(logs[1], logs[0]);
  EXPECT_EQ(std::count(entries[0].begin(), entries[0].end(), '\n'), 7);
  EXPECT_NE(logs[0].find("Unnamed shape being added to shape catalog"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find("ScaleToUnitSize with a size of 0, not scaled"), std::string::npos) << logs[0];
}

TEST(ShapeData, DefaultsAndPresetRoundTrip) {
  CShapeData d;
  EXPECT_EQ(d.m_Width, 0.1);
  EXPECT_EQ(d.m_LineWidthMax, 0.01);
  EXPECT_EQ(d.m_WidthMin, 0.0001);
  d.m_szFullName = "LEAVES\\IVY";
  d.m_SizeVar = 0.25;
  const std::string text = WrittenText([&](std::FILE* f) { d.SaveToPreset(f, "m_OutShpData"); });
  const char* keys[] = {"m_szFullName", "m_Width",      "m_Height",     "m_LineWidth", "m_SizeVar",
                        "m_WidthMax",   "m_HeightMax",  "m_LineWidthMax", "m_SizeVarMax", "m_WidthMin",
                        "m_HeightMin",  "m_LineWidthMin", "m_SizeVarMin"};
  size_t pos = 0;
  int lines = 0;
  for (const char* k : keys) {
    const size_t at = text.find(std::string("m_OutShpData__") + k, pos);
    ASSERT_NE(at, std::string::npos) << k;
    pos = at + 1;
    ++lines;
  }
  EXPECT_EQ(lines, 13);
  TempDir dir;
  WriteFileBytes(dir / "p.txt", text);
  std::FILE* f = std::fopen((dir / "p.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  CShapeData back;
  back.LoadFromPreset(f, "m_OutShpData");
  std::fclose(f);
  EXPECT_EQ(back.m_szFullName, "LEAVES\\IVY");
  EXPECT_EQ(back.m_SizeVar, 0.25);
  back.SaveToPreset(nullptr, "x");
  EXPECT_TRUE(Messages().Contains("CShapeData::SaveToPreset bad parameters"));
}

TEST(ShapeCatalog, EmptyOrMissingShapesFolderKeepsTheBuiltInShapes) {
  TempDir dir;
  CShapeCatalog cat;
  EXPECT_EQ(AddShapesFromDirectory(cat, dir.Path()), 0);
  EXPECT_EQ(AddShapesFromDirectory(cat, dir / "missing"), 0);
  EXPECT_EQ(cat.GetNumShapes(), 3u);
  const auto old = GetShapesDir();
  EXPECT_EQ(LoadShapesFolderIntoCatalog(dir.Path()), 0);
  EXPECT_EQ(GetShapesDir(), dir.Path());
  EXPECT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
  SetShapesDir(old);
  EXPECT_TRUE(Messages().Texts().empty());
}

namespace {

// A filler that adds one square and counts its runs; it can hold its first
// run until another thread has reached the catalogue.
const double kSquareVex[][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}};
std::atomic<int> g_FillRuns{0};
std::atomic<bool> g_HoldFill{false};
std::atomic<bool> g_OtherReaderStarted{false};

void FillOneSquare(CShapeCatalog& catalog) {
  g_FillRuns.fetch_add(1);
  while (g_HoldFill.load() && !g_OtherReaderStarted.load()) std::this_thread::yield();
  CShape square = CShape::CShapeFromVex(kSquareVex, std::size(kSquareVex), "GEOMETRIC\\SQUARE");
  catalog.AddShape(&square);
}

}  // namespace

// Whatever asks the catalogue first finds the filler's shape already in it,
// after the built-in ones, and the filler runs once.
TEST(ShapeCatalog, FillOnFirstUseRunsOnceBeforeAnyReader) {
  const std::vector<std::pair<const char*, std::function<void(CShapeCatalog&)>>> readers = {
      {"count", [](CShapeCatalog& c) { EXPECT_EQ(c.GetNumShapes(), 4u); }},
      {"get", [](CShapeCatalog& c) { EXPECT_NE(c.Get(3), nullptr); }},
      {"entry", [](CShapeCatalog& c) { EXPECT_STREQ(c.GetEntry(3).GetFullName(), "GEOMETRIC\\SQUARE"); }},
      {"name", [](CShapeCatalog& c) { EXPECT_NE(c.FindShapeByName("geometric\\square"), nullptr); }},
      {"category", [](CShapeCatalog& c) { EXPECT_EQ(c.GetNumShapesInCategory("GEOMETRIC"), 2u); }},
      {"member", [](CShapeCatalog& c) { EXPECT_TRUE(c.IsShapeInCategory("SQUARE", "GEOMETRIC")); }},
      {"mark", [](CShapeCatalog& c) { EXPECT_EQ(c.GetTestMark().entries, 4u); }},
      {"add",
       [](CShapeCatalog& c) {
         const CShape ring = CShape::CShapeFromVex(kSquareVex, std::size(kSquareVex), "RINGS\\RING");
         c.AddShape(&ring);
         EXPECT_STREQ(c.GetShapeNameFromIndex(3), "GEOMETRIC\\SQUARE");
         EXPECT_STREQ(c.GetShapeNameFromIndex(4), "RINGS\\RING");
       }},
  };
  for (const auto& [what, read] : readers) {
    SCOPED_TRACE(what);
    g_FillRuns = 0;
    CShapeCatalog cat{CShapeCatalog::Quiet{}};
    EXPECT_TRUE(cat.FillOnFirstUse(&FillOneSquare));
    EXPECT_EQ(g_FillRuns.load(), 0);
    read(cat);
    EXPECT_EQ(g_FillRuns.load(), 1);
    EXPECT_GE(cat.GetNumShapes(), 4u);
    EXPECT_EQ(g_FillRuns.load(), 1);
    EXPECT_FALSE(cat.FillOnFirstUse(&FillOneSquare));
  }
}

// Two threads asking at once: the filler runs once, and the one that waits
// for it sees its shape too.
TEST(ShapeCatalog, ConcurrentFirstUseFillsOnce) {
  g_FillRuns = 0;
  g_OtherReaderStarted = false;
  g_HoldFill = true;
  CShapeCatalog cat{CShapeCatalog::Quiet{}};
  cat.FillOnFirstUse(&FillOneSquare);
  unsigned seenFirst = 0;
  unsigned seenSecond = 0;
  std::thread first([&] { seenFirst = cat.GetNumShapes(); });
  // The second reader starts once the first one is filling.
  while (g_FillRuns.load() == 0) std::this_thread::yield();
  std::thread second([&] {
    g_OtherReaderStarted = true;
    seenSecond = cat.GetNumShapesInCategory("GEOMETRIC");
  });
  first.join();
  second.join();
  g_HoldFill = false;
  EXPECT_EQ(g_FillRuns.load(), 1);
  EXPECT_EQ(seenFirst, 4u);
  EXPECT_EQ(seenSecond, 2u);
}

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// What looking through the entries in their order finds: the first entry
// named so, ignoring the case of ASCII letters.
CShape* ScanForName(const CShapeCatalog& cat, const std::string& name) {
  for (unsigned i = 0; i < cat.GetNumShapes(); ++i)
    if (SameIgnoringAsciiCase(cat.GetEntry(i).GetFullName(), name)) return cat.GetEntry(i).GetShape();
  return nullptr;
}

// The short names of a category's members in entry order, found the same way:
// an entry named category, one backslash and a name without another.
std::vector<std::string> ScanCategory(const CShapeCatalog& cat, const std::string& category) {
  std::vector<std::string> members;
  for (unsigned i = 0; i < cat.GetNumShapes(); ++i) {
    const std::string full = cat.GetEntry(i).GetFullName();
    const std::size_t slash = full.find('\\');
    if (slash == std::string::npos || full.find('\\', slash + 1) != std::string::npos) continue;
    if (!category.empty() && SameIgnoringAsciiCase(full.substr(0, slash), category))
      members.push_back(full.substr(slash + 1));
  }
  return members;
}

void ExpectLookupsAsAScan(const CShapeCatalog& cat, const std::vector<std::string>& names,
                          const std::vector<std::string>& categories) {
  for (const std::string& name : names) {
    SCOPED_TRACE("name '" + name + "'");
    EXPECT_EQ(cat.FindShapeByName(name.c_str()), ScanForName(cat, name));
    const std::size_t slash = name.find('\\');
    if (slash != std::string::npos) {
      EXPECT_EQ(cat.IsShapeInCategory(name.substr(slash + 1).c_str(), name.substr(0, slash).c_str()),
                ScanForName(cat, name) != nullptr);
    }
  }
  for (const std::string& category : categories) {
    SCOPED_TRACE("category '" + category + "'");
    const std::vector<std::string> members = ScanCategory(cat, category);
    ASSERT_EQ(cat.GetNumShapesInCategory(category.c_str()), members.size());
    for (unsigned k = 0; k < members.size(); ++k) {
      std::string out;
      cat.GetShapeNameInCategory(out, k, category.c_str());
      EXPECT_EQ(out, members[k]);
    }
  }
}

}  // namespace

// Names are found without looking through the entries, and give what looking
// through them gives: the first of names equal but for case wins, only ASCII
// letters fold, and a name is found whole or not at all; the same after
// entries are dropped again.
TEST(ShapeCatalog, LookupsByNameGiveWhatAScanInEntryOrderGives) {
  CShapeCatalog cat;
  const CShapeCatalog::TestMark builtIn = cat.GetTestMark();
  const char* added[] = {"Leaves\\Oak",    "LEAVES\\OAK", "leaves\\deep\\Fern", "LOOSE",       "loose",
                         "Petals\\\xC3\xA9", "PETALS\\\xC3\x89", "A\\B\\C",            "a\\b\\c",     "leaves\\IVY",
                         "Flames\\Tall",   "FLAMES\\"};
  for (const char* name : added) {
    CShape s = CShape::CShapeFromPoints(nullptr, 0);
    s.AddPoint(0, 0);
    s.AddPoint(1, 0);
    s.AddPoint(0, 1);
    s.SetName(name);
    cat.AddShape(&s);
  }
  const std::vector<std::string> names = {
      "leaves\\oak",  "LEAVES\\OAK",  "Leaves\\Oak", "LEAVES\\IVY", "leaves\\ivy", "LEAVES\\DEEP\\FERN",
      "Loose",        "LOOSE",        "petals\\\xC3\xA9", "PETALS\\\xC3\x89", "petals\\\xC3\x89", "a\\B\\c",
      "FLAMES\\TALL", "flames\\",     "LEAVES\\OA",  "LEAVES\\OAK ", "OAK",         "",
      "\\",           "leaves\\deep", "Geometric\\Equitrig"};
  const std::vector<std::string> categories = {"leaves", "LEAVES", "Petals", "a", "A\\B", "loose",
                                               "FLAMES", "flame",  "",       "GEOMETRIC"};
  ExpectLookupsAsAScan(cat, names, categories);
  // The first of two names equal but for case: the built-in ivy before the
  // one added, and the first oak added before the second.
  EXPECT_EQ(cat.FindShapeByName("LEAVES\\OAK"), cat.GetEntry(builtIn.entries).GetShape());
  EXPECT_EQ(cat.FindShapeByName("leaves\\ivy"), cat.Get(0));
  EXPECT_EQ(cat.FindShapeByName(nullptr), nullptr);
  EXPECT_EQ(cat.GetNumShapesInCategory(nullptr), 0u);

  // No name but a member's records a category: A\B\C records none.
  EXPECT_EQ(cat.GetNumCategories(), builtIn.categories + 1);  // Flames
  cat.RestoreTestMark({builtIn.entries + 4, builtIn.categories});
  ASSERT_EQ(cat.GetNumShapes(), builtIn.entries + 4);
  EXPECT_EQ(cat.FindShapeByName("LOOSE"), cat.GetEntry(builtIn.entries + 3).GetShape());
  EXPECT_EQ(cat.FindShapeByName("flames\\tall"), nullptr);
  ExpectLookupsAsAScan(cat, names, categories);
  // An entry added after the drop is found as the scan finds it.
  CShape again = CShape::CShapeFromPoints(nullptr, 0);
  again.AddPoint(0, 0);
  again.AddPoint(2, 0);
  again.AddPoint(0, 2);
  again.SetName("flames\\TALL");
  cat.AddShape(&again);
  ExpectLookupsAsAScan(cat, names, categories);
  EXPECT_EQ(cat.GetNumCategories(), builtIn.categories + 1);  // flames
  g_Logger.ResetForTest();
}

namespace {

// A Shapes folder with a little of everything the catalogue takes in order:
// files at the top between the folders, two folders of one category but
// for case, a nested folder, names equal but for case, and damaged files in
// each category.
std::filesystem::path PlantMixedShapesFolder(const TempDir& dir) {
  const auto root = dir / "Shapes";
  for (const char* folder : {"FLAMES", "Flames", "GEOMETRIC", "LEAVES/deep", "MINE", ".hidden"})
    std::filesystem::create_directories(root / folder);
  const std::pair<const char*, int> files[] = {
      {"A.DXF", 4},          {"FLAMES/TALL.DXF", 5},  {"FLAMES/BAD.DXF", 0},   {"Flames/short.dxf", 6},
      {"Flames/tall.dxf", 7}, {"GEOMETRIC/SQ.DXF", 4}, {"H.DXF", 8},            {"LEAVES/OAK.DXF", 9},
      {"h.dxf", 5},          {"LEAVES/deep/FERN.DXF", 6}, {"LEAVES/TINY.DXF", -1}, {"M.dxf", 7},
      {"MINE/ONE.DXF", 8},   {"MINE/BROKEN.DXF", 0},  {"MINE/TWO.DXF", 9},     {".hidden/h.dxf", 4},
  };
  for (const auto& [path, sides] : files) {
    std::string text = sides > 0 ? ShapeFileText(dxffix::RegularPolygon(sides), true) : std::string(600, 'x');
    if (sides < 0) text = "  0\nEOF\n";
    WriteFileBytes(root / path, text);
  }
  return root;
}

// That folder, the Shapes folder while it lasts, and the catalogue and notes
// of reading it whole.
struct MixedFolder {
  TempDir dir;
  std::filesystem::path root = PlantMixedShapesFolder(dir);
  ShapesDirScope scope{root};
  CShapeCatalog whole{CShapeCatalog::Quiet{}};
  std::vector<std::string> wholeNotes;
  int added = AddShapesFromDirectory(whole, root, &wholeNotes);
};

// The whole catalogue: every entry's name and bits in order, the categories
// in order, and the members of each.
std::string CatalogueBits(const CShapeCatalog& cat) {
  std::string bits;
  for (unsigned i = 0; i < cat.GetNumShapes(); ++i) bits += ShapeBits(cat.Get(i)) + "\n";
  for (unsigned c = 0; c < cat.GetNumCategories(); ++c) {
    const char* category = cat.GetCategoryNameByIndex(c);
    bits += std::string("category ") + category + ":";
    for (unsigned k = 0; k < cat.GetNumShapesInCategory(category); ++k) {
      std::string name;
      cat.GetShapeNameInCategory(name, k, category);
      bits += " " + name;
    }
    bits += "\n";
  }
  return bits;
}

// Draws in a category from a few seeds: each shape's name, and where the
// stream stands after, with the number of draws made.
std::string DrawsIn(const CShapeCatalog& cat, const char* category) {
  std::string draws;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    for (int k = 0; k < 3; ++k) draws += std::string(cat.GetRandomShapeInCategory(category)->GetName()) + " ";
    draws += std::to_string(RandomTestHooks::State()) + " " + std::to_string(RandomTestHooks::DrawCount()) + "\n";
  }
  return draws;
}

// The catalogue's counts file for a while, its keys made an hour from now
// (every file written meanwhile last changed long before), unless a time
// is given.
struct CountsFileScope {
  explicit CountsFileScope(const std::filesystem::path& file, std::optional<struct timespec> now = std::nullopt) {
    if (!now) {
      now.emplace();
      ::clock_gettime(CLOCK_REALTIME, &*now);
      now->tv_sec += 3600;
    }
    ShapeCountsTestHooks::SetNow(now);
    g_ShapeCounts.SetFile(file);
  }
  ~CountsFileScope() {
    g_ShapeCounts.SetFile({});
    ShapeCountsTestHooks::SetNow(std::nullopt);
    ShapeCountsTestHooks::SeeWholeSecondTimes(false);
  }
  CountsFileScope(const CountsFileScope&) = delete;
  CountsFileScope& operator=(const CountsFileScope&) = delete;
};

// A catalogue that reads the folder a category at a time, its notes said
// into `said`.
struct ByCategory {
  explicit ByCategory(const std::filesystem::path& root) {
    cat.TakeShapesFrom(ShapesFolderByCategory(root, [this](std::vector<std::string> notes) {
      said.insert(said.end(), notes.begin(), notes.end());
    }));
  }
  CShapeCatalog cat{CShapeCatalog::Quiet{}};
  std::vector<std::string> said;
};

}  // namespace

// A catalogue that reads the folder a category at a time, as its readers
// ask, ends with the shapes, order, categories and notes of reading it
// whole, whatever it is asked first. Asking one category reads that
// category's files alone: only its notes are said, and a name or a count in
// it is what the whole catalogue gives.
TEST(ShapeCatalog, ReadByCategoryGivesWhatReadingTheFolderWholeGives) {
  MixedFolder folder;
  const std::filesystem::path& root = folder.root;
  const CShapeCatalog& whole = folder.whole;
  const std::vector<std::string>& wholeNotes = folder.wholeNotes;
  ASSERT_EQ(folder.added, 12);
  ASSERT_EQ(wholeNotes.size(), 5u);  // three damaged files, two names equal but for case
  const std::string wholeBits = CatalogueBits(whole);
  // The notes about the files whose paths below the folder start so, in
  // order.
  const auto notesOf = [&](const std::vector<std::string>& starts) {
    std::vector<std::string> notes;
    for (const std::string& note : wholeNotes) {
      const auto about = [&](const std::string& start) {
        return note.rfind("shape file '" + root.string() + "/" + start, 0) == 0;
      };
      if (std::any_of(starts.begin(), starts.end(), about)) notes.push_back(note);
    }
    return notes;
  };
  using Ask = std::function<void(const CShapeCatalog&)>;
  const struct {
    const char* what;
    Ask ask;
    std::vector<std::string> read;
  } cases[] = {
      {"a category's count",
       [&](const CShapeCatalog& c) { EXPECT_EQ(c.GetNumShapesInCategory("flames"), whole.GetNumShapesInCategory("FLAMES")); },
       {"FLAMES/", "Flames/"}},
      {"a member",
       [&](const CShapeCatalog& c) {
         std::string name;
         c.GetShapeNameInCategory(name, 1, "Leaves");
         EXPECT_EQ(name, "OAK.DXF");
       },
       {"LEAVES/"}},
      {"a name",
       [&](const CShapeCatalog& c) {
         EXPECT_EQ(ShapeBits(c.FindShapeByName("flames\\TALL.dxf")), ShapeBits(whole.FindShapeByName("FLAMES\\TALL.DXF")));
       },
       {"FLAMES/", "Flames/"}},
      {"a nested name", [&](const CShapeCatalog& c) { EXPECT_NE(c.FindShapeByName("LEAVES\\DEEP\\FERN.DXF"), nullptr); },
       {"LEAVES/"}},
      {"a name at the top", [&](const CShapeCatalog& c) { EXPECT_NE(c.FindShapeByName("m.DXF"), nullptr); },
       {"h.dxf'"}},
      {"a built-in name", [&](const CShapeCatalog& c) { EXPECT_NE(c.GetShapePtrFromCategoryAndName("PETALS", "FOLENA"), nullptr); },
       {}},
      {"the count", [&](const CShapeCatalog& c) { EXPECT_EQ(c.GetNumShapes(), whole.GetNumShapes()); },
       {"FLAMES/", "Flames/", "GEOMETRIC/", "LEAVES/", "MINE/", "h.dxf'"}},
      // The other categories' files are read to count them, but are not
      // taken in yet: their notes wait.
      {"draws in a category over every entry",
       [&](const CShapeCatalog& c) { EXPECT_EQ(DrawsIn(c, "flames"), DrawsIn(whole, "FLAMES")); },
       {"FLAMES/", "Flames/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> said;
    CShapeCatalog cat{CShapeCatalog::Quiet{}};
    ASSERT_TRUE(cat.TakeShapesFrom(ShapesFolderByCategory(root, [&](std::vector<std::string> notes) {
      said.insert(said.end(), notes.begin(), notes.end());
    })));
    c.ask(cat);
    EXPECT_EQ(said, notesOf(c.read));
    EXPECT_EQ(CatalogueBits(cat), wholeBits);
    std::vector<std::string> sortedSaid = said;
    std::vector<std::string> sortedWhole = wholeNotes;
    std::sort(sortedSaid.begin(), sortedSaid.end());
    std::sort(sortedWhole.begin(), sortedWhole.end());
    EXPECT_EQ(sortedSaid, sortedWhole);
  }
  g_Logger.ResetForTest();
}

// The counts of the categories a draw does not take are kept between runs:
// a later catalogue takes a kept count for a part whose files are as they
// were (its files not read), reads a part whose files changed, and leaves
// a file in the counts file's place that is not one alone.
TEST(ShapeCatalog, CountsOfOtherCategoriesAreKeptWhileTheirFilesAreAsTheyWere) {
  MixedFolder folder;
  TempDir cache;
  const std::filesystem::path file = cache / "counts";
  const CountsFileScope scope(file);
  const std::string expected = DrawsIn(folder.whole, "FLAMES");
  {
    ByCategory first(folder.root);
    EXPECT_EQ(DrawsIn(first.cat, "FLAMES"), expected);
  }
  // Six parts counted: the files at the top in three runs, GEOMETRIC,
  // LEAVES and MINE.
  const std::string keptText = ReadFileBytes(file);
  const std::optional<std::vector<ShapeCount>> kept = ParseShapeCounts(keptText);
  ASSERT_TRUE(kept.has_value()) << keptText;
  ASSERT_EQ(kept->size(), 6u) << keptText;
  {
    ByCategory again(folder.root);
    EXPECT_EQ(DrawsIn(again.cat, "FLAMES"), expected);
  }
  // Counts that are not the folder's, under its digests: taken as they
  // stand, so the files were not read.
  std::vector<ShapeCount> wrong = *kept;
  for (ShapeCount& count : wrong) count.second += 40;
  WriteFileBytes(file, ShapeCountsText(wrong));
  g_ShapeCounts.SetFile(file);
  {
    ByCategory misled(folder.root);
    EXPECT_NE(DrawsIn(misled.cat, "FLAMES"), expected);
  }
  WriteFileBytes(file, keptText);
  g_ShapeCounts.SetFile(file);
  // A damaged file mended: its part holds one shape more, and is read.
  WriteFileBytes(folder.root / "MINE" / "BROKEN.DXF", ShapeFileText(dxffix::RegularPolygon(5), true));
  CShapeCatalog mended{CShapeCatalog::Quiet{}};
  AddShapesFromDirectory(mended, folder.root);
  ASSERT_EQ(mended.GetNumShapes(), folder.whole.GetNumShapes() + 1);
  {
    ByCategory changed(folder.root);
    EXPECT_EQ(DrawsIn(changed.cat, "FLAMES"), DrawsIn(mended, "FLAMES"));
  }
  EXPECT_EQ(ParseShapeCounts(ReadFileBytes(file))->size(), 7u);
  // Not a counts file: left as it is, and the draws are as ever.
  const std::string mine = "my own notes\n";
  WriteFileBytes(file, mine);
  g_ShapeCounts.SetFile(file);
  {
    ByCategory beside(folder.root);
    EXPECT_EQ(DrawsIn(beside.cat, "FLAMES"), DrawsIn(mended, "FLAMES"));
  }
  EXPECT_EQ(ReadFileBytes(file), mine);
  g_Logger.ResetForTest();
}

// Shapes kept in sub-folders of a category's folder are in the catalogue
// under their names but members of no category; a folder whose shapes all
// lie in sub-folders is no category, so a random choice of category always
// takes one with members. Read whole or a category at a time alike.
TEST(ShapeCatalog, AFolderWhoseShapesLieInSubFoldersIsNoCategory) {
  const struct {
    const char* what;
    std::vector<const char*> files;
    std::vector<std::string> categories;
    int members;  // of AAA
  } cases[] = {
      {"only in a sub-folder", {"AAA/s1/ONE.DXF"}, {"LEAVES", "PETALS", "GEOMETRIC", "FLAMES"}, 0},
      {"nested twice", {"AAA/s1/s2/ONE.DXF", "AAA/s3/TWO.DXF"}, {"LEAVES", "PETALS", "GEOMETRIC", "FLAMES"}, 0},
      {"beside a shape of its own",
       {"AAA/s1/ONE.DXF", "AAA/TWO.DXF"},
       {"LEAVES", "PETALS", "GEOMETRIC", "AAA", "FLAMES"},
       1},
      {"no sub-folder", {"AAA/TWO.DXF"}, {"LEAVES", "PETALS", "GEOMETRIC", "AAA", "FLAMES"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto root = dir / "Shapes";
    std::vector<std::string> files(c.files.begin(), c.files.end());
    for (int i = 0; i < 12; ++i) files.push_back("FLAMES/F" + std::to_string(i) + ".DXF");
    for (const std::string& file : files) {
      std::filesystem::create_directories((root / file).parent_path());
      WriteFileBytes(root / file, ShapeFileText(dxffix::RegularPolygon(5), true));
    }
    ShapesDirScope scope(root);
    CShapeCatalog whole{CShapeCatalog::Quiet{}};
    ASSERT_EQ(AddShapesFromDirectory(whole, root), static_cast<int>(files.size()));
    ByCategory byCategory(root);
    for (const CShapeCatalog* cat : {static_cast<const CShapeCatalog*>(&whole), static_cast<const CShapeCatalog*>(&byCategory.cat)}) {
      std::vector<std::string> categories;
      for (unsigned i = 0; i < cat->GetNumCategories(); ++i) categories.emplace_back(cat->GetCategoryNameByIndex(i));
      EXPECT_EQ(categories, c.categories);
      EXPECT_EQ(cat->GetNumShapesInCategory("AAA"), static_cast<unsigned>(c.members));
      std::string name = c.files[0];
      std::replace(name.begin(), name.end(), '/', '\\');
      EXPECT_NE(cat->FindShapeByName(name.c_str()), nullptr) << name;
      // Every category a list may be drawn from gives shapes.
      for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        CSzArray list;
        cat->RandomInitShapeList(list);
        EXPECT_GT(list.GetCount(), 0) << seed;
      }
      EXPECT_EQ(g_Logger.GetPendingErrorText().find("has no shapes"), std::string::npos);
      g_Logger.ResetForTest();
    }
  }
}

// A count is kept only where a later change of its part's files must show
// in its key: not for a part whose files were changed within their file
// system's time step before they were counted (a file written again within
// that step could look as it did), and not for a part with a file that could
// not be read for a reason of the system's. A file that is no drawing is
// counted as ever. A count not kept is taken again by the next run.
TEST(ShapeCatalog, ACountIsKeptOnlyWhereALaterChangeMustShowInItsKey) {
  // The later of a file's modification and change times, and a time that
  // many seconds after it (the fraction dropped first when `whole`).
  const auto afterNewest = [](const std::filesystem::path& folder, double seconds, bool whole) {
    struct timespec newest {};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      struct stat st {};
      EXPECT_EQ(::stat(entry.path().c_str(), &st), 0);
      for (const struct timespec& t : {st.st_mtim, st.st_ctim}) {
        if (t.tv_sec > newest.tv_sec || (t.tv_sec == newest.tv_sec && t.tv_nsec > newest.tv_nsec)) newest = t;
      }
    }
    if (whole) newest.tv_nsec = 0;
    const auto nanoseconds = static_cast<long long>(std::llround(seconds * 1e9)) + newest.tv_nsec;
    newest.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
    newest.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    return newest;
  };
  const struct {
    const char* what;
    double seconds;  // after the part's newest time, as its keys are made
    bool wholeSeconds;
    bool unreadable;  // a file of the part fails to read with an input/output error
    bool kept;
  } cases[] = {
      {"files written half a second before", 0.5, false, false, false},
      {"files written a second and a half before", 1.5, false, false, true},
      {"whole-second times, a second and a half", 1.5, true, false, false},
      {"whole-second times, two seconds", 2, true, false, true},
      {"a file that fails to read", 3600, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto root = dir / "Shapes";
    std::filesystem::create_directories(root / "FLAMES");
    std::filesystem::create_directories(root / "OTHER");
    for (int i = 0; i < 3; ++i) {
      WriteFileBytes(root / "FLAMES" / ("F" + std::to_string(i) + ".DXF"), ShapeFileText(dxffix::RegularPolygon(4 + i), true));
      WriteFileBytes(root / "OTHER" / ("O" + std::to_string(i) + ".DXF"), ShapeFileText(dxffix::RegularPolygon(5 + i), true));
    }
    WriteFileBytes(root / "OTHER" / "NOTES.DXF", std::string(600, 'x'));  // no drawing: counted as ever
    // Reading /proc/self/mem from its start fails with an input/output
    // error, whoever reads it.
    if (c.unreadable) std::filesystem::create_symlink("/proc/self/mem", root / "OTHER" / "MEM.DXF");
    const ShapesDirScope shapes(root);
    CShapeCatalog whole{CShapeCatalog::Quiet{}};
    AddShapesFromDirectory(whole, root);
    const std::string expected = DrawsIn(whole, "FLAMES");
    const std::filesystem::path file = dir / "counts";
    const CountsFileScope scope(file, afterNewest(root / "OTHER", c.seconds, c.wholeSeconds));
    ShapeCountsTestHooks::SeeWholeSecondTimes(c.wholeSeconds);
    {
      ByCategory first(root);
      EXPECT_EQ(DrawsIn(first.cat, "FLAMES"), expected);
    }
    const std::optional<std::vector<ShapeCount>> kept = ParseShapeCounts(ReadFileBytes(file));
    EXPECT_EQ(kept.has_value() && kept->size() == 1, c.kept);
    if (c.kept) continue;
    // Not kept: the next run counts the part again, whatever the file may
    // hold now, and draws what the folder gives.
    WriteFileBytes(file, ShapeCountsText({{"00000000000000000000000000000000", 0}}));
    g_ShapeCounts.SetFile(file);
    ByCategory again(root);
    EXPECT_EQ(DrawsIn(again.cat, "FLAMES"), expected);
  }
  g_Logger.ResetForTest();
}

// A draw in a category goes through a table of what each raw draw gives;
// it is the loop of draws over every entry that ends on a member, draw for
// draw, raw values a test queued included. Where no draw reaches a member
// (more entries than draws have values), the loop would never end: the
// category's first member is taken after one draw.
TEST(ShapeCatalog, ADrawInACategoryIsTheLoopOverEveryEntry) {
  const auto inCategory = [](const char* full, const std::string& category) {
    const char* slash = std::strchr(full, '\\');
    if (slash == nullptr || std::strchr(slash + 1, '\\') != nullptr) return false;
    const auto length = static_cast<std::size_t>(slash - full);
    if (length != category.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
      if (UpperAsciiChar(full[i]) != UpperAsciiChar(category[i])) return false;
    }
    return true;
  };
  const auto loop = [&](const CShapeCatalog& cat, const char* category) {
    for (;;) {
      const int i = GenRandInt(0, static_cast<int>(cat.GetNumShapes()) - 1);
      const CShape* shape = cat.Get(static_cast<unsigned>(i));
      if (inCategory(shape->GetName(), category)) return shape;
    }
  };
  const auto addShape = [](CShapeCatalog& cat, const std::string& name) {
    CShape s = CShape::CShapeFromPoints(nullptr, 0);
    s.AddPoint(0, 0);
    s.AddPoint(1, 0);
    s.AddPoint(0, 1);
    s.SetName(name.c_str());
    cat.AddShape(&s);
  };
  // Five rare shapes among 9,000 others, and a few of other kinds.
  CShapeCatalog cat{CShapeCatalog::Quiet{}};
  for (int i = 0; i < 9000; ++i) {
    addShape(cat, (i % 1800 == 977 ? "rare\\R" : "OTHER\\S") + std::to_string(i));
    if (i % 3000 == 5) addShape(cat, "RARE\\deep\\D" + std::to_string(i));
  }
  for (const char* category : {"RARE", "leaves", "OTHER"}) {
    for (const std::vector<int>& queued : {std::vector<int>{}, std::vector<int>{0, 32767, 12345, 32766}}) {
      SCOPED_TRACE(std::string(category) + (queued.empty() ? "" : ", queued draws"));
      std::string byLoop;
      std::string byTable;
      for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (const bool table : {false, true}) {
          SeedRandom(seed);
          RandomTestHooks::QueueRawDraws(queued);
          RandomTestHooks::ResetDrawCount();
          std::string& out = table ? byTable : byLoop;
          for (int k = 0; k < 4; ++k) {
            out += std::string((table ? cat.GetRandomShapeInCategory(category) : loop(cat, category))->GetName()) + " ";
          }
          out += std::to_string(RandomTestHooks::State()) + " " + std::to_string(RandomTestHooks::DrawCount()) + "\n";
          RandomTestHooks::ClearQueuedDraws();
        }
      }
      EXPECT_EQ(byTable, byLoop);
    }
  }
  // 40,000 entries: draws reach some entries only. One member, where none
  // reaches.
  std::vector<bool> reached(40000, false);
  for (int raw = 0; raw < 32768; ++raw) reached[static_cast<std::size_t>(RandIntOfRaw(0, 39999, raw))] = true;
  const auto lost = static_cast<std::size_t>(std::find(reached.begin() + 3, reached.end(), false) - reached.begin());
  ASSERT_LT(lost, reached.size());
  CShapeCatalog wide{CShapeCatalog::Quiet{}};
  for (std::size_t i = 3; i < 40000; ++i) addShape(wide, i == lost ? "LOST\\ONE" : "WIDE\\W" + std::to_string(i));
  RandomTestHooks::ResetDrawCount();
  EXPECT_STREQ(wide.GetRandomShapeInCategory("lost")->GetName(), "LOST\\ONE");
  EXPECT_EQ(RandomTestHooks::DrawCount(), 1u);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("No draw gives a shape of the category <lost>"), std::string::npos);
  g_Logger.ResetForTest();
}

// Readers on several threads asking for categories, names and the whole
// catalogue at once: each part is read once, and all see what reading the
// folder whole gives.
TEST(ShapeCatalog, CategoriesAskedFromSeveralThreadsAtOnceAreReadOnce) {
  MixedFolder folder;
  const std::filesystem::path& root = folder.root;
  const CShapeCatalog& whole = folder.whole;
  std::vector<std::string>& wholeNotes = folder.wholeNotes;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::mutex saidMutex;
    std::vector<std::string> said;
    CShapeCatalog cat{CShapeCatalog::Quiet{}};
    cat.TakeShapesFrom(ShapesFolderByCategory(root, [&](std::vector<std::string> notes) {
      std::lock_guard<std::mutex> lock(saidMutex);
      said.insert(said.end(), notes.begin(), notes.end());
    }));
    std::atomic<int> ready{0};
    const auto together = [&ready] {
      ready.fetch_add(1);
      while (ready.load() < 4) std::this_thread::yield();
    };
    unsigned flames = 0;
    unsigned mine = 0;
    const CShape* oak = nullptr;
    unsigned count = 0;
    std::thread a([&] { together(); flames = cat.GetNumShapesInCategory("FLAMES"); });
    std::thread b([&] { together(); mine = cat.GetNumShapesInCategory("MINE"); });
    std::thread c([&] { together(); oak = cat.FindShapeByName("LEAVES\\OAK.DXF"); });
    std::thread d([&] { together(); count = cat.GetNumShapes(); });
    for (std::thread* t : {&a, &b, &c, &d}) t->join();
    EXPECT_EQ(flames, whole.GetNumShapesInCategory("FLAMES"));
    EXPECT_EQ(mine, whole.GetNumShapesInCategory("MINE"));
    EXPECT_EQ(ShapeBits(oak), ShapeBits(whole.FindShapeByName("LEAVES\\OAK.DXF")));
    EXPECT_EQ(count, whole.GetNumShapes());
    EXPECT_EQ(CatalogueBits(cat), CatalogueBits(whole));
    std::sort(said.begin(), said.end());
    std::sort(wholeNotes.begin(), wholeNotes.end());
    EXPECT_EQ(said, wholeNotes);
  }
  g_Logger.ResetForTest();
}

// The start-up box shows ten files left out and counts the rest, in words
// that read right for one.
TEST(ShapeCatalog, TheBoxOfFilesLeftOutCountsTheRest) {
  const struct {
    std::size_t notes;
    const char* last;
  } cases[] = {
      {1, "The file 1.\n"},
      {10, "The file 10.\n"},
      {11, "1 more is left out; the log names it.\n"},
      {12, "2 more are left out; the log names them.\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    for (std::size_t i = 1; i <= c.notes; ++i) notes.push_back("file " + std::to_string(i));
    const std::string text = ShapeFolderNotesText(notes);
    SCOPED_TRACE(text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(std::min<std::size_t>(c.notes, 11)));
    EXPECT_TRUE(text.size() >= std::strlen(c.last) && text.compare(text.size() - std::strlen(c.last),
                                                                    std::string::npos, c.last) == 0);
  }
}
