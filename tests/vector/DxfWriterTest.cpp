// Writing DXF drawings: exact text, the optional groups, and round trips
// through the reader.
#include <cmath>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "vector/DxfFile.h"

namespace {

// Lines joined with CR LF, as the writer ends them.
std::string CrLf(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so CrLf({"a"}) is "a\r\n". An expected text must therefore
  // end at a complete line, and a search for a CrLf() result also proves that the line stops
  // there.
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Writes the one entity into a fresh DxfOut, so the result holds its groups alone, without
// sections or tables. An empty result means that the entity declined to write itself.
std::string EntityText(const CDxfEntity& e, const CDxfFile* file = nullptr) {
  DxfOut out;
  e.WriteToDxf(out, file);
  return out.text;
}

}  // namespace

TEST(DxfWriter, OnePointDrawingIsWrittenExactly) {
  CDxfFile file;
  CDxfPoint p(CVec(0.1, 0.2, 0));
  file.AddEntity(p);
  // Codes and values alternate, one per line, and coordinates carry six decimals. The layer table
  // appears although the test adds no layer: the 70 group gives its count, 1, and layer "0" is the
  // entry.
  std::string want = CrLf({" 0",      "SECTION", " 2",      "HEADER",  " 0",      "ENDSEC",   " 0",     "SECTION",
                           " 2",      "TABLES",  " 0",      "TABLE",   " 2",      "LAYER",    " 70",    "1",
                           " 0",      "LAYER",   " 2",      "0",       " 70",     "64",       " 62",    "7",
                           " 6",      "CONTINUOUS", " 0",   "ENDTAB",  " 0",      "ENDSEC",   " 0",     "SECTION",
                           " 2",      "BLOCKS",  " 0",      "ENDSEC",  " 0",      "SECTION",  " 2",     "ENTITIES",
                           " 0",      "POINT",   " 8",      "0",       " 10",     "0.100000", " 20",    "0.200000",
                           " 30",     "0.000000", " 0",     "ENDSEC",  " 0",      "EOF"});
  EXPECT_EQ(file.WriteToString(), want);
  TempDir dir;
  ASSERT_TRUE(file.WriteFile((dir / "point.dxf").string()));
  // Compares raw bytes, so a line-end translation on the way to disk would show up here.
  EXPECT_EQ(ReadFileBytes(dir / "point.dxf"), want);
}

TEST(DxfWriter, PathsGetTheExtensionAndFailuresAreReported) {
  TempDir dir;
  CDxfFile file;
  struct Case {
    const char* given;
    const char* written;
  } cases[] = {{"out", "out.DXF"}, {"a.dxf", "a.dxf"}, {"b.DXF", "b.DXF"}, {"c.dx", "c.dx.DXF"}};
  // The extension is recognised in either case and kept as given. Any other ending stays and .DXF
  // is appended, so "c.dx" becomes "c.dx.DXF" and not "c.DXF".
  for (const Case& c : cases) {
    ASSERT_TRUE(file.WriteFile((dir / c.given).string())) << c.given;
    EXPECT_TRUE(std::filesystem::exists(dir / c.written)) << c.given;
  }
  // Must hold before the failing write below, which expects its own message to be the first and
  // only one.
  EXPECT_TRUE(Messages().Texts().empty());
  std::string unwritable = (dir / "no" / "such" / "folder.dxf").string();
  EXPECT_FALSE(file.WriteFile(unwritable));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "Cannot write " + unwritable + ":\nthe folder " + (dir / "no" / "such").string() +
                                       " does not exist");
  // Here the folder exists and the name itself is the obstacle: 300 characters are more than
  // common file systems accept for one name.
  EXPECT_FALSE(file.WriteFile((dir / std::string(300, 'x')).string()));
  // Nothing half-written is left behind.
  unsigned files = 0;
  // The four successful writes above account for all 4 files; a leftover from either failed write
  // would raise the count.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 4u);
}

TEST(DxfWriter, EntityGroups) {
  CDxfPline pline;
  pline.SetLayer("L");
  pline.AddVertex(1, 2, 5);
  // The numbers after the point come out as groups 42 (0.5) and 40 (0.25), while the final 0.0
  // produces no group. The other two vertices have none of these groups.
  pline.AddVertex(CVec(3, 4, 5), 0.5, 0.25, 0.0);
  pline.AddVertex(5, 6, 5);
  pline.SetClosed(true);
  // The closed flag becomes 70 = 1, and the header's 30 group carries the vertices' common height
  // of 5. No 62 group appears because no colour was set; the line below, with colour 1, has one.
  EXPECT_EQ(EntityText(pline),
            CrLf({" 0", "POLYLINE", " 8", "L", " 70", "1", " 66", "1", " 10", "0.000000", " 20", "0.000000", " 30",
                  "5.000000", " 0", "VERTEX", " 8", "L", " 10", "1.000000", " 20", "2.000000", " 30", "5.000000", " 0",
                  "VERTEX", " 8", "L", " 10", "3.000000", " 20", "4.000000", " 30", "5.000000", " 42", "0.500000",
                  " 40", "0.250000", " 0", "VERTEX", " 8", "L", " 10", "5.000000", " 20", "6.000000", " 30", "5.000000",
                  " 0", "SEQEND"}));
  EXPECT_EQ(EntityText(CDxfPline()), "");
  CDxfLine line(CVec(0, 0, 0), CVec(-12.5, 1, 0), 1);
  EXPECT_EQ(EntityText(line), CrLf({" 0", "LINE", " 8", "0", " 62", "1", " 10", "0.000000", " 20", "0.000000", " 30",
                                    "0.000000", " 11", "-12.500000", " 21", "1.000000", " 31", "0.000000"}));
  // The second radius is the larger, so the major axis points along y as (0, 0.3, 0) and the ratio
  // is 0.2 / 0.3 = 0.666667. Groups 41 and 42 run from 0 to 2 pi, a full ellipse.
  CDxfEllipse ellipse(CVec(1, 1, 0), 0.2, 0.3, nullptr);
  EXPECT_EQ(EntityText(ellipse),
            CrLf({" 0", "ELLIPSE", " 8", "0", " 10", "1.000000", " 20", "1.000000", " 30", "0.000000", " 11",
                  "0.000000", " 21", "0.300000", " 31", "0.000000", " 40", "0.666667", " 41", "0.000000", " 42",
                  "6.283185"}));
  CDxfArc arc;
  arc.m_Centre = CVec(1, 2, 3);
  // The centre's z of 3 is expected as 0 in group 30. The radius was not set, so the 1.0 in group
  // 40 is the default.
  EXPECT_NE(EntityText(arc).find(" 30\r\n0.000000\r\n 40\r\n1.000000"), std::string::npos);
  CDxfInsert orphan;
  EXPECT_EQ(EntityText(orphan), "");
  CDxfPgonMesh short4;
  short4.SetM(2);
  short4.SetN(2);
  // A 2 by 2 mesh needs four points and gets one, so nothing is written and the user is told.
  short4.AddPoint(CVec());
  EXPECT_EQ(EntityText(short4), "");
  EXPECT_TRUE(Messages().Contains("Cannot write this mesh to the DXF file"));
}

TEST(DxfWriter, LayersBlocksAndTheTransformOfEntities) {
  CDxfFile file;
  file.Layers().AddLayer("OFF", 3, 0, false);
  CDxfBlock block;
  block.SetName("*U1");
  CDxfPoint inBlock(CVec(1, 1, 0));
  block.AddEntity(&inBlock, file.Layers().GetLayer(0));
  file.Blocks().Add(block);
  CDxfBlock nameless;
  file.Blocks().Add(nameless);
  std::string text = file.WriteToString();
  // The count is 2 because layer "0" exists beside the added one, and it comes first.
  EXPECT_NE(text.find(" 70\r\n2\r\n 0\r\nLAYER\r\n 2\r\n0\r\n"), std::string::npos);
  // The flags are 65 = 64 + 1: layer "0" has 64 in the exact text above, and the extra 1 comes
  // from the false passed to AddLayer.
  EXPECT_NE(text.find(" 2\r\nOFF\r\n 70\r\n65\r\n 62\r\n3\r\n"), std::string::npos);
  EXPECT_NE(text.find(" 0\r\nBLOCK\r\n 2\r\n*U1\r\n 8\r\n0\r\n 70\r\n1\r\n"), std::string::npos);
  EXPECT_NE(text.find(" 3\r\n*U1\r\n 0\r\nPOINT\r\n"), std::string::npos);
}

TEST(DxfWriter, NonFiniteEntitiesAreLeftOutWithALogLine) {
  TempDir dir;
  std::string log = (dir / "log.txt").string();
  g_Logger.SetToFile(log.c_str(), true);
  CDxfFile file;
  CDxfLine bad(CVec(NAN, 0, 0), CVec(1, 1, 0), 256);
  CDxfCircle huge(CVec(0, 0, 0), INFINITY, nullptr);
  CDxfPoint good(CVec(2, 2, 0));
  file.AddEntity(bad);
  file.AddEntity(huge);
  file.AddEntity(good);
  std::string text = file.WriteToString();
  // Searching the whole text works because no header or table string contains "LINE"; adding a
  // polyline to this drawing would break the check.
  EXPECT_EQ(text.find("LINE"), std::string::npos);
  EXPECT_EQ(text.find("CIRCLE"), std::string::npos);
  EXPECT_NE(text.find("POINT"), std::string::npos);
  // The logger still has this file as its target, so the lines must reach the disk without waiting
  // for it to be closed.
  std::string logged = ReadFileBytes(log);
  EXPECT_NE(logged.find("a LINE holding a number that is not finite was left out"), std::string::npos);
  EXPECT_NE(logged.find("a CIRCLE holding"), std::string::npos);
}

TEST(DxfWriter, WrittenDrawingsReadBackAlike) {
  CDxfFile file;
  file.Layers().AddLayer("WALLS", 3, 0, true);
  file.SetCurrentLayer("WALLS");
  // The reader takes colours from polyline headers only.
  CDxfLine line(CVec(0.5, -0.25, 0), CVec(1, 2, 0), 256);
  file.AddEntity(line);
  file.SetCurrentLayer("0");
  CDxfPoint point(CVec(0.125, 0.5, 0));
  file.AddEntity(point);
  CDxfCircle circle(CVec(1, 1, 0), 0.75, nullptr);
  file.AddEntity(circle);
  // One ellipse is longer in x and the other in y, so both directions of the major axis make the
  // round trip.
  CDxfEllipse wide(CVec(1, 2, 0), 0.3, 0.2, nullptr);
  CDxfEllipse tall(CVec(-1, 2, 0), 0.2, 0.3, nullptr);
  file.AddEntity(wide);
  file.AddEntity(tall);
  CDxfPline shape;
  // The angles run from 0 to 5 radians, short of a full turn, giving five distinct corners whose
  // coordinates mostly need rounding to six decimals.
  for (int i = 0; i < 5; ++i) shape.AddVertex(std::cos(i * 1.25), std::sin(i * 1.25), 0);
  shape.SetClosed(true);
  shape.SetColour(5);
  file.AddEntity(shape);
  CDxfArc arc;
  arc.m_StartAngle = 30;
  arc.m_EndAngle = 60;
  file.AddEntity(arc);
  CDxfText text;
  text.SetText("WORD");
  text.m_Insertion = CVec(3, 4, 0);
  file.AddEntity(text);
  CDxfMesh mesh;
  for (int i = 0; i < 4; ++i) mesh.AddMeshPoint(CVec(i % 2, i / 2, 0));
  // Corner numbers start at 1. The points lie at (0,0), (1,0), (0,1) and (1,1), so the order 1, 2,
  // 4, 3 walks round the square, where 1, 2, 3, 4 would cross itself.
  mesh.AddFace(CDxfMeshFace{4, {1, 2, 4, 3}});
  file.AddEntity(mesh);
  CDxfPgonMesh pgon;
  pgon.SetM(2);
  pgon.SetN(2);
  for (int i = 0; i < 4; ++i) pgon.AddPoint(CVec(i, i, i));
  file.AddEntity(pgon);
  CDxfBlock block;
  block.SetName("B");
  block.AddEntity(&line, file.Layers().GetLayer(0));
  CDxfInsert insert;
  // The insert is given what Add() returns, the block as the file knows it, and not the local
  // variable.
  insert.SetBlock(file.Blocks().Add(block));
  insert.m_Insertion = CVec(4, 4, 0);
  file.AddEntity(insert);

  std::string written = file.WriteToString();
  CDxfFile back;
  ASSERT_TRUE(back.ReadMemory(written.data(), written.size())) << back.GetReadError();
  // Has to stop the test on a mismatch, since the loop indexes both drawings by the same number.
  ASSERT_EQ(back.GetEntityCount(), file.GetEntityCount());
  for (unsigned i = 0; i < file.GetEntityCount(); ++i) {
    const CDxfEntity& a = *file.GetEntity(i);
    const CDxfEntity& b = *back.GetEntity(i);
    EXPECT_EQ(a.GetType(), b.GetType()) << i;
    EXPECT_EQ(a.GetLayerName(), b.GetLayerName()) << i;
    EXPECT_EQ(a.GetColour(), b.GetColour()) << i;
    CVec amin, amax, bmin, bmax;
    a.GetExtents(amin, amax);
    b.GetExtents(bmin, bmax);
    for (unsigned k = 0; k < 3; ++k) {
      // Six decimals shift a written number by up to 5e-7, and an extent may combine several, such
      // as centre plus radius, hence the wider 2e-6.
      EXPECT_NEAR(amin[k], bmin[k], 2e-6) << a.GetTypeName() << " " << k;
      EXPECT_NEAR(amax[k], bmax[k], 2e-6) << a.GetTypeName() << " " << k;
    }
  }
  // Covers what the extents cannot show, such as the text's wording. The values read back are
  // already rounded, so a second writing must give the same bytes.
  EXPECT_EQ(back.WriteToString(), written);
  EXPECT_TRUE(Messages().Texts().empty());
}

// A file whose lines end in CR alone can hand the drawing a text holding a
// LF: written raw, the break would split the value and the written file
// would not read back.
TEST(DxfWriter, ALineBreakInsideATextIsWrittenAsItsCaretPair) {
  std::string read;
  for (const char* line : {"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", "0", "10", "1", "20", "2", "40", "1", "1",
                           "a\n0\nb", "0", "ENDSEC", "0", "EOF"}) {
    // With CR alone as the line end, the LFs in the text value do not end a line and stay part of
    // it.
    read += std::string(line) + "\r";
  }
  CDxfFile file;
  ASSERT_TRUE(file.ReadMemory(read.data(), read.size())) << file.GetReadError();
  ASSERT_EQ(file.GetEntityCount(), 1u);
  ASSERT_EQ(static_cast<const CDxfText&>(*file.GetEntity(0)).GetText(), "a\n0\nb");

  const std::string written = file.WriteToString();
  // Each LF becomes the two characters ^J, so the value stays on one line. Written raw, its "0"
  // would stand on a line of its own and be taken for a group code.
  EXPECT_NE(written.find(CrLf({"a^J0^Jb"})), std::string::npos);
  CDxfFile back;
  ASSERT_TRUE(back.ReadMemory(written.data(), written.size())) << back.GetReadError();
  ASSERT_EQ(back.GetEntityCount(), 1u);
  // The reader leaves caret pairs as they are, so this round trip is not exact: five characters
  // come back as seven.
  EXPECT_EQ(static_cast<const CDxfText&>(*back.GetEntity(0)).GetText(), "a^J0^Jb");
}
