// Reading DXF drawings: every entity kind and reader feature, the three line
// ends, and hostile files that must be refused or read safely.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "dxf/DxfFixtures.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "vector/DxfFile.h"

using dxffix::Groups;
using dxffix::LineEnd;

namespace {

// Passes the length along, so bytes of value zero inside the text reach the reader. No name is
// given, which is why the errors expected below call the input "memory".
bool Read(CDxfFile& file, const std::string& text) { return file.ReadMemory(text.data(), text.size()); }

// Joins the type names of the drawing's own entities with single blanks, as in "INSERT POLYLINE
// LINE". A drawing without entities gives an empty string, and entities inside blocks are not
// listed.
std::string Types(const CDxfFile& file) {
  std::string s;
  for (const auto& e : file.Entities().Entities()) s += std::string(s.empty() ? "" : " ") + e->GetTypeName();
  return s;
}

// Everything a reader stores, as text: types, layers, colours, extents and
// the vertex and face lists.
std::string Signature(const CDxfFile& file) {
  // Two reads count as alike when these texts are equal. Numbers are written to twelve significant
  // digits, and the rotation is not included, so a test that cares about it has to add it.
  std::string s = Types(file) + "\n";
  for (const auto& e : file.Entities().Entities()) {
    CVec a;
    CVec b;
    // An entity is described by its extents rather than by its fields, which works for each kind
    // without a switch. Polylines add their vertices and bulges, since the extents alone would not
    // show a changed order.
    e->GetExtents(a, b);
    s += StrPrintf("%s %d %.12g %.12g %.12g %.12g\n", e->GetLayerName().c_str(), e->GetColour(), a.x, a.y, b.x, b.y);
    if (e->GetType() == DXF_POLYLINE)
      for (const CDxfVertex& v : static_cast<const CDxfPline&>(*e).Vertices())
        s += StrPrintf(" %.12g,%.12g,%.12g", v.m_Point.x, v.m_Point.y, v.m_Bulge);
  }
  for (unsigned i = 0; i < file.Layers().GetCount(); ++i) {
    const CDxfLayer* l = file.Layers().GetLayer(i);
    s += StrPrintf("layer %s %d %d\n", l->GetName(), l->GetColour(), l->IsOn() ? 1 : 0);
  }
  // A block shows by name and number of entities only, so a change to the geometry inside a block
  // has to show through something else, such as the extents of an insert.
  for (unsigned i = 0; i < file.Blocks().GetCount(); ++i)
    s += StrPrintf("block %s %u\n", file.Blocks().GetBlock(i)->GetName().c_str(),
                   file.Blocks().GetBlock(i)->GetEntityCount());
  return s;
}

// The cast is not checked, so T has to be the class entity i really has. A test should settle the
// types and the count first.
template <class T>
const T& Entity(const CDxfFile& file, unsigned i) {
  return static_cast<const T&>(*file.GetEntity(i));
}

}  // namespace

TEST(DxfReader, EachFixtureReadsToItsEntities) {
  // What a fixture must read to: the type names as Types joins them, and a further check that may
  // be null where the types say enough.
  struct Expect {
    const char* types;
    std::function<void(const CDxfFile&)> check;
  };
  std::map<std::string, Expect> expect = {
      {"point", {"POINT", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfPoint>(f, 0).m_Position, CVec(1.5, -2, 3)); }}},
      {"line",
       {"LINE",
        [](const CDxfFile& f) {
          EXPECT_EQ(Entity<CDxfLine>(f, 0).m_End, CVec(3, 4, 0));
          EXPECT_STREQ(f.GetEntity(0)->GetLayer(), "0");
        }}},
      {"lwpolyline_closed",
       {"POLYLINE",
        [](const CDxfFile& f) {
          const auto& p = Entity<CDxfPline>(f, 0);
          EXPECT_TRUE(p.IsClosed());
          // A failed ASSERT inside a lambda leaves only the lambda, not the test. Here it keeps
          // the next line from asking for a vertex that a shorter list does not have.
          ASSERT_EQ(p.GetNumVertices(), 4u);
          EXPECT_EQ(p.GetVertexAt(2), CVec(2, 1, 0));
        }}},
      {"polyline_bulge",
       {"POLYLINE",
        [](const CDxfFile& f) {
          const auto& p = Entity<CDxfPline>(f, 0);
          EXPECT_FALSE(p.IsClosed());
          ASSERT_EQ(p.GetNumVertices(), 3u);
          EXPECT_EQ(p.Vertices()[0].m_Bulge, 0.5);
        }}},
      {"circle",
       {"CIRCLE",
        [](const CDxfFile& f) {
          EXPECT_EQ(Entity<CDxfCircle>(f, 0).m_Centre, CVec(1, 2, 0));
          EXPECT_EQ(Entity<CDxfCircle>(f, 0).m_Radius, 3);
        }}},
      {"arc", {"ARC", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfArc>(f, 0).m_EndAngle, 90); }}},
      {"ellipse_full",
       {"ELLIPSE",
        [](const CDxfFile& f) {
          EXPECT_EQ(Entity<CDxfEllipse>(f, 0).m_XRadius, 3);
          EXPECT_EQ(Entity<CDxfEllipse>(f, 0).m_YRadius, 1.5);
        }}},
      {"ellipse_partial", {"", nullptr}},
      {"text", {"TEXT", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfText>(f, 0).GetText(), "HELLO"); }}},
      {"insert_attrib",
       {"INSERT",
        [](const CDxfFile& f) {
          const CDxfBlock* door = Entity<CDxfInsert>(f, 0).GetBlock();
          // The block pointer has to be tested before the lines below use it, as an insert may
          // have none.
          ASSERT_NE(door, nullptr);
          EXPECT_EQ(door->GetName(), "DOOR");
          EXPECT_EQ(door->GetEntityCount(), 2u);  // the upside-down circle stays inside a block
          EXPECT_EQ(door->GetBasePoint(), CVec(1, 1, 0));
          EXPECT_EQ(Entity<CDxfInsert>(f, 0).m_Insertion, CVec(10, 0, 0));
        }}},
      {"nested_blocks",
       {"INSERT",
        [](const CDxfFile& f) {
          const CDxfBlock* tree = Entity<CDxfInsert>(f, 0).GetBlock();
          ASSERT_NE(tree, nullptr);
          EXPECT_EQ(tree->GetEntityCount(), 2u);
          EXPECT_EQ(f.Blocks().Lookup("leaf")->GetEntityCount(), 4u);  // the ellipse is passed over
          CVec min;
          CVec max;
          f.GetExtents(min, max, CVec());
          // The drawing's only entity is an insert, so extents wider than nothing show that they
          // were gathered from inside the nested blocks.
          EXPECT_LT(min.x, max.x);
          EXPECT_LT(min.y, max.y);
        }}},
      {"polyface_mesh",
       {"MESH",
        [](const CDxfFile& f) {
          const auto& m = Entity<CDxfMesh>(f, 0);
          EXPECT_EQ(m.GetPointCount(), 6u);
          ASSERT_EQ(m.Faces().size(), 3u);
          EXPECT_EQ(m.Faces()[0].m_NumCorners, 4);
          // The second face has no corners left but keeps its place in the list, so code that
          // walks the faces must accept a corner count of 0 as well as 3 and 4.
          EXPECT_EQ(m.Faces()[1].m_NumCorners, 0);
          EXPECT_EQ(m.Faces()[2].m_NumCorners, 3);
        }}},
      {"polygon_mesh",
       {"PGON-MESH",
        [](const CDxfFile& f) {
          const auto& m = Entity<CDxfPgonMesh>(f, 0);
          EXPECT_EQ(m.Points().size(), 12u);
          EXPECT_EQ(m.GetNumFaces(), 9u);
        }}},
      {"comment", {"LINE", nullptr}},
      {"paper_space", {"LINE", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfLine>(f, 0).m_End, CVec(2, 2, 0)); }}},
      {"extrusion_negative",
       {"INSERT",
        [](const CDxfFile& f) {
          EXPECT_EQ(Entity<CDxfInsert>(f, 0).GetBlock()->GetEntityCount(), 2u);  // circle and line, no arc
        }}},
      {"vport_twist",
       {"LINE",
        [](const CDxfFile& f) {
          // The coordinates are stored already turned. Turning (1, 0) by g_Pi / 6, which is 30
          // degrees, gives (0.866, 0.5), and GetRotation still reports the angle. The sine and
          // cosine round, hence the tolerances.
          EXPECT_NEAR(Entity<CDxfLine>(f, 0).m_Start.x, std::cos(g_Pi / 6), 1e-9);
          EXPECT_NEAR(Entity<CDxfLine>(f, 0).m_Start.y, 0.5, 1e-9);
          EXPECT_NEAR(f.GetRotation(), g_Pi / 6, 1e-12);
        }}},
      {"layers",
       {"LINE LINE LINE",
        [](const CDxfFile& f) {
          ASSERT_EQ(f.Layers().GetCount(), 4u);
          const CDxfLayer* neg = f.Layers().GetLayerPtrFromName("NEG");
          // Colour and visibility are kept apart: NEG has the positive colour 5 and is off. An
          // entity on such a layer is still stored, as the second line shows by its layer name.
          EXPECT_EQ(neg->GetColour(), 5);
          EXPECT_FALSE(neg->IsOn());
          EXPECT_FALSE(f.Layers().GetLayerPtrFromName("FROZEN")->IsOn());
          EXPECT_TRUE(f.Layers().GetLayerPtrFromName("WALLS")->IsOn());
          EXPECT_STREQ(f.GetEntity(1)->GetLayer(), "NEG");
          CVec min;
          CVec max;
          f.GetExtents(min, max, CVec());
          EXPECT_EQ(min, CVec(0, 0, 0));
          EXPECT_EQ(max, CVec(1, 1, 0));
        }}},
      {"polyline_6000",
       {"POLYLINE", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfPline>(f, 0).GetNumVertices(), 6000u); }}},
      {"polyline_6001",
       {"POLYLINE", [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfPline>(f, 0).GetNumVertices(), 6001u); }}},
      {"classes_objects", {"LINE", nullptr}},
  };
  for (const dxffix::Fixture& fx : dxffix::ReaderFixtures()) {
    SCOPED_TRACE(fx.name);
    auto it = expect.find(fx.name);
    // A fixture added without an expectation stops the test here; using the end iterator below
    // would be undefined.
    ASSERT_NE(it, expect.end());
    CDxfFile file;
    ASSERT_TRUE(Read(file, fx.text)) << file.GetReadError();
    EXPECT_EQ(Types(file), it->second.types);
    // A null check makes an empty std::function, and calling an empty one throws, so it has to be
    // tested first.
    if (it->second.check) it->second.check(file);
    EXPECT_TRUE(Messages().Texts().empty());
  }
  // Each fixture has found its expectation in the loop, so with equal counts and distinct names no
  // expectation is left whose fixture has gone.
  EXPECT_EQ(expect.size(), dxffix::ReaderFixtures().size());
}

TEST(DxfReader, LineEndsAndAMissingFinalNewlineReadAlike) {
  for (const dxffix::Fixture& fx : dxffix::ReaderFixtures()) {
    if (fx.text.size() > 100000) continue;
    SCOPED_TRACE(fx.name);
    CDxfFile lf;
    ASSERT_TRUE(Read(lf, fx.text));
    std::string want = Signature(lf);
    // Both copies are built from the LF text character by character. The last line end is later
    // cut off by its own length: one byte for LF and CR, two for CR LF.
    std::string crlf;
    std::string cr;
    for (char c : fx.text) {
      crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
      cr += c == '\n' ? '\r' : c;
    }
    // Also after the byte order mark of a file saved as UTF-8 by an editor.
    for (const std::string& text : {crlf, cr, fx.text.substr(0, fx.text.size() - 1),
                                    crlf.substr(0, crlf.size() - 2), cr.substr(0, cr.size() - 1),
                                    "\xEF\xBB\xBF" + crlf}) {
      // Six variants come here: CR LF, CR alone, LF, CR LF and CR without their last line end, and
      // CR LF behind the byte order mark. Each is read into a new object, so nothing left from an
      // earlier read can make the signatures agree.
      CDxfFile other;
      EXPECT_TRUE(Read(other, text)) << other.GetReadError();
      EXPECT_EQ(Signature(other), want);
    }
  }
}

TEST(DxfReader, EveryTruncationEndsTheRead) {
  // One drawing brings together a layer table, a block, a line, a mesh and a polyline, so the cuts
  // below fall inside each of these readers in turn.
  Groups body = dxffix::Line(0, 0, 1, 1);
  body.Add(dxffix::PolygonMesh(2, 2, 0, 4)).Add(dxffix::Polyline({{0, 0}, {1, 1}}, true));
  Groups blocks = dxffix::Block("B", 0, 0, dxffix::Circle(0, 0, 1));
  Groups layers = dxffix::Table("LAYER", dxffix::Layer("A", 1));
  for (LineEnd end : {LineEnd::LF, LineEnd::CRLF, LineEnd::CR}) {
    std::string text = dxffix::Drawing(body, &layers, &blocks).Text(end);
    // The mildest cut takes seven bytes, more than the five of "EOF" with CR LF, so the closing
    // value is gone. A cut of the last line end alone would still read. Adding 6 to n, rather than
    // taking it from the unsigned size, cannot wrap below zero.
    for (size_t n = 0; n + 6 < text.size(); ++n) {
      CDxfFile file;
      EXPECT_FALSE(Read(file, text.substr(0, n))) << n;
      // One failed read may show a single box at most, however many readers it passes on the way
      // out. The list is cleared after each cut so that the limit holds for each read by itself.
      EXPECT_LE(Messages().Texts().size(), 1u);
      Messages().Clear();
    }
  }
}

TEST(DxfReader, CommentsAnywhereReadAsWithoutThem) {
  // A comment group (999) may stand before any group: at the top, between
  // sections, inside tables, blocks and entities, one or two in a row. Each
  // fixture reads to what it holds without them, whatever the line ends.
  for (const dxffix::Fixture& fx : dxffix::ReaderFixtures()) {
    // Each remaining fixture is read again in full for each group start and each comment, so the
    // work grows with the square of its length. The limit keeps out the fixtures for which that
    // would take long.
    if (fx.text.size() > 100000) continue;
    SCOPED_TRACE(fx.name);
    CDxfFile plain;
    ASSERT_TRUE(Read(plain, fx.text));
    const std::string want = Signature(plain);
    // A group is two lines, a code and its value, so a group starts at 0 and after each second
    // line end. In "0\nSECTION\n2\n" the first starts are 0 and 10. The last one lies behind the
    // final group, which tries a comment there too.
    std::vector<size_t> groupStarts{0};
    for (size_t at = 0, lines = 0; (at = fx.text.find('\n', at)) != std::string::npos; ++at)
      if (++lines % 2 == 0) groupStarts.push_back(at + 1);
    for (size_t start : groupStarts) {
      // The second text is two comments in a row, one empty and one reading "0". A reader that
      // lost step by one line would take that 0 for a group code.
      for (const char* comment : {"999\nmade by hand\n", "999\n\n999\n0\n"}) {
        std::string text = fx.text;
        text.insert(start, comment);
        CDxfFile file;
        EXPECT_TRUE(Read(file, text)) << start << " " << file.GetReadError();
        EXPECT_EQ(Signature(file), want) << start;
      }
    }
    // The literal is split because a hex escape takes all hex digits that follow: written as one,
    // \xBF would swallow the three nines of the comment's code.
    std::string crlf = "\xEF\xBB\xBF" "999\r\nmade by hand\r\n";
    for (char c : fx.text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CDxfFile file;
    EXPECT_TRUE(Read(file, crlf)) << file.GetReadError();
    EXPECT_EQ(Signature(file), want);
  }
  EXPECT_TRUE(Messages().Texts().empty());
  // A comment without its text line ends the read where the input ends.
  CDxfFile file;
  EXPECT_FALSE(Read(file, "0\nSECTION\n999\n"));
  EXPECT_EQ(file.GetReadError(), "DXF_Error, end of file at line 3 of <memory>");
}

TEST(DxfReader, KeywordsOutsideGroupZeroReadAsAnyOtherValue) {
  // A keyword ends a section, table, block or sequence only as the value of a
  // group 0. As a comment, or as the text of another group, it reads as any
  // other value: one drawing with every section, the tables the reader
  // looks into and one it passes over, a block, an insert with attributes
  // and a polyline reads alike with one such group put at each place where a
  // group may stand.
  Groups header;
  header.G(9, "$ACADVER").G(1, "AC1009").G(9, "$EXTMIN").P(10, 0.0, 0.0, 0.0);
  Groups classes;
  classes.G(0, "CLASS").G(1, "X").G(2, "Y").G(3, "app");
  Groups vports;
  // The angle of 30 in group 51 gives the drawing a rotation other than zero, so a VPORT entry
  // left too early or passed over would show in the rotation compared below.
  vports.G(0, "VPORT").G(2, "*ACTIVE").G(70, 0).G(51, 30.0);
  Groups ltypes;
  ltypes.G(0, "LTYPE").G(2, "DASHED").G(70, 0).G(3, "Dashed __ __").G(72, 65).G(73, 0).G(40, 0.0);
  Groups tables = dxffix::Table("VPORT", vports).Add(dxffix::Table("LTYPE", ltypes));
  tables.Add(dxffix::Table("LAYER", dxffix::Layer("0", 7).Add(dxffix::Layer("WALLS", 3))));
  Groups ents = dxffix::Insert("B", 5, 5);
  // The 66 announces attributes behind the insert, which run up to SEQEND. The polyline and the
  // line after them show that the reader found its way out of that sequence.
  ents.G(66, 1).G(0, "ATTRIB").G(8, "0").P(10, 5, 5, 0).G(1, "TAG").G(2, "T").G(70, 0).G(0, "SEQEND").G(8, "0");
  ents.Add(dxffix::Polyline({{0, 0}, {1, 0}, {1, 1}}, true)).Add(dxffix::Line(0, 0, 3, 4, "WALLS"));
  Groups objects;
  objects.G(0, "DICTIONARY").G(5, "C").G(330, "0").G(100, "AcDbDictionary").G(3, "ACAD_GROUP").G(350, "D");
  Groups drawing = dxffix::Section("HEADER", header).Add(dxffix::Section("CLASSES", classes));
  drawing.Add(dxffix::Section("TABLES", tables));
  drawing.Add(dxffix::Section("BLOCKS", dxffix::Block("B", 0, 0, dxffix::Line(0, 0, 1, 1))));
  drawing.Add(dxffix::Section("ENTITIES", ents)).Add(dxffix::Section("OBJECTS", objects)).G(0, "EOF");
  const std::string text = drawing.Text();

  CDxfFile plain;
  ASSERT_TRUE(Read(plain, text)) << plain.GetReadError();
  ASSERT_EQ(Types(plain), "INSERT POLYLINE LINE");
  // Signature leaves the rotation out, so it is added here and again for each variant. Seventeen
  // digits are enough to tell any two doubles apart.
  const std::string want = Signature(plain) + StrPrintf("rotation %.17g\n", plain.GetRotation());

  // The groups as (code, value) with where each ends in the text.
  struct Group {
    int code;
    std::string value;
    size_t end;
  };
  std::vector<Group> groups;
  // Takes two lines at a time, and relies on the text ending with a complete group. With a line
  // end missing, find would give npos, and npos + 1 is 0, which would send the loop back to the
  // start.
  for (size_t at = 0; at < text.size();) {
    const size_t codeEnd = text.find('\n', at);
    const size_t valueEnd = text.find('\n', codeEnd + 1);
    // The code is turned into a number, stoi passing over leading blanks, and the end is the
    // offset just behind the value's line end. That is where a further group can be inserted
    // without splitting a line.
    groups.push_back({std::stoi(text.substr(at, codeEnd - at)), text.substr(codeEnd + 1, valueEnd - codeEnd - 1),
                      valueEnd + 1});
    at = valueEnd + 1;
  }
  // Whether a group of any code may follow group i: within the groups of an
  // entry, an entity, a block or a header, not where the next group must be
  // a group 0 or the name of a section or table.
  const auto anyCodeMayFollow = [&](size_t i) {
    const Group& g = groups[i];
    // After SECTION or TABLE the next group must be the name, and after ENDSEC, ENDTAB or EOF it
    // must be a group 0. After any other group 0, such as LINE or BLOCK, groups of other codes may
    // follow.
    if (g.code == 0)
      return g.value != "SECTION" && g.value != "TABLE" && g.value != "ENDSEC" && g.value != "ENDTAB" &&
             g.value != "EOF";
    // TABLES, BLOCKS and ENTITIES count only as the name right behind a SECTION, for there the
    // next group must be a group 0. HEADER, CLASSES and OBJECTS accept other codes at once.
    // Testing i first keeps the first group from looking at one before it.
    const bool sectionName = i > 0 && groups[i - 1].code == 0 && groups[i - 1].value == "SECTION";
    return !(sectionName && (g.value == "TABLES" || g.value == "BLOCKS" || g.value == "ENTITIES"));
  };

  for (const char* keyword : {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "SEQEND", "EOF"}) {
    for (const int code : {DxfGroupReader::kCommentCode, 3, 1000}) {
      const bool comment = code == DxfGroupReader::kCommentCode;
      // A comment may also stand before the first group.
      for (size_t i = comment ? 0 : 1; i <= groups.size(); ++i) {
        // The index i means "before group i", so the group that matters is i - 1. It exists
        // because codes other than the comment start at i = 1.
        if (!comment && !anyCodeMayFollow(i - 1)) continue;
        std::string variant = text;
        // The new group goes behind group i - 1, or at offset 0 for i = 0. With i equal to the
        // number of groups it lands behind EOF, a place only the comment is tried at, since
        // nothing else may follow EOF.
        variant.insert(i == 0 ? 0 : groups[i - 1].end, StrPrintf("%d\n%s\n", code, keyword));
        CDxfFile file;
        const bool read = Read(file, variant);
        EXPECT_TRUE(read) << keyword << " in group " << code << " before group " << i << ": " << file.GetReadError();
        EXPECT_EQ(Signature(file) + StrPrintf("rotation %.17g\n", file.GetRotation()), want)
            << keyword << " in group " << code << " before group " << i;
      }
    }
  }
  EXPECT_TRUE(Messages().Texts().empty());
  // Empties the list even when the check above failed, so that leftover boxes do not count against
  // the test that runs next.
  Messages().Clear();
}

TEST(DxfReader, MisplacedGroupsShowOneMessage) {
  // A group of another code where a group 0 is expected stops the read with the match-code box.
  std::string text = "5\nmade by hand\n" + dxffix::Drawing(dxffix::Line(0, 0, 1, 1)).Text();
  CDxfFile file;
  EXPECT_FALSE(Read(file, text));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "DXF_Error, match_code=0\nbut code read = 5\nline 1 of memory");
  Messages().Clear();
  // A drawing cut so that "EOF" lands on a code line.
  EXPECT_FALSE(Read(file, "0\nSECTION\n2\nENTITIES\n0\nLINE\nEOF\n"));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "EOF found");
}

TEST(DxfReader, FilesOnDisk) {
  TempDir dir;
  std::string text = dxffix::Drawing(dxffix::Circle(1, 1, 1)).Text(LineEnd::CR);
  WriteFileBytes(dir / "c.dxf", text);
  CDxfFile file;
  ASSERT_TRUE(file.ReadFile((dir / "c.dxf").string()));
  EXPECT_EQ(Types(file), "CIRCLE");
  // The file read stays known as itself once its name holds another.
  std::filesystem::rename(dir / "c.dxf", dir / "moved.dxf");
  WriteFileBytes(dir / "c.dxf", text);
  // The key follows the file and not its name or content: the renamed file is still the one read,
  // while the new file under the old name, with the very same bytes, is another.
  EXPECT_TRUE(file.ReadFrom().SameAs(CFileKey(dir / "moved.dxf")));
  EXPECT_FALSE(file.ReadFrom().SameAs(CFileKey(dir / "c.dxf")));
  // A read that fails to open its file also drops the key of the file read before, so ReadFrom
  // cannot point to a drawing that is no longer the one held.
  EXPECT_FALSE(file.ReadFile((dir / "missing.dxf").string()));
  EXPECT_FALSE(file.ReadFrom().IsKnown());
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // error begins with that text. What follows it may differ.
  EXPECT_EQ(file.GetReadError().rfind("ERROR: cannot open DXF file", 0), 0u);
  // A directory, an empty name and a name of 260 characters are refused in the return value. As
  // the last line shows, none of the failed opens puts up a box.
  EXPECT_FALSE(file.ReadFile(dir.Path().string()));
  EXPECT_FALSE(file.ReadFile(""));
  EXPECT_FALSE(file.ReadFile(std::string(260, 'a')));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(DxfReader, AFileReadsAsFromMemoryWhereverItsBufferEnds) {
  // A file is read through a buffer of 64 KiB: the lines its end splits, a
  // CR LF among them and a line longer than a line keeps, read as they do
  // from memory. The first layer's name moves every later byte, so the
  // buffer's end falls on each byte of a line.
  std::vector<std::pair<double, double>> points;
  // The steps of 0.001 and 0.25 give numbers of differing length, so the lines do not all have the
  // same width and the buffer's end meets them at differing places.
  for (int i = 0; i < 2500; ++i) points.push_back({i * 0.001, (i % 7) * 0.25});
  const Groups body = dxffix::Polyline(points, true);
  TempDir dir;
  for (LineEnd end : {LineEnd::LF, LineEnd::CRLF, LineEnd::CR}) {
    // The name of the first layer grows from 1 to 24 characters, which moves all later bytes by
    // one each time. The second layer's 3000 characters are the line that is longer than a line
    // keeps.
    for (int shift = 0; shift < 24; ++shift) {
      Groups entries = dxffix::Layer(std::string(1 + shift, 'L'), 1);
      entries.Add(dxffix::Layer(std::string(3000, 'M'), 2));
      const Groups layers = dxffix::Table("LAYER", entries);
      const std::string text = dxffix::Drawing(body, &layers).Text(end);
      // A text that fits the buffer whole would pass without testing anything, so the length is
      // made sure of before reading.
      ASSERT_GT(text.size(), 65536u);
      WriteFileBytes(dir / "big.dxf", text);
      CDxfFile fromFile;
      ASSERT_TRUE(fromFile.ReadFile((dir / "big.dxf").string())) << fromFile.GetReadError();
      CDxfFile fromMemory;
      ASSERT_TRUE(Read(fromMemory, text)) << fromMemory.GetReadError();
      EXPECT_EQ(Signature(fromFile), Signature(fromMemory)) << static_cast<int>(end) << " " << shift;
    }
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(DxfReader, HostileFilesAreRefusedOrReadSafely) {
  TempDir dir;
  std::string log = (dir / "log.txt").string();
  // One input with the result Read must give and, where the drawing is read, a further check that
  // may be null. A true result does not mean that all entities were kept: several cases read well
  // and leave the bad entity out.
  struct Case {
    const char* what;
    std::string text;
    bool reads;
    std::function<void(const CDxfFile&)> check;
  };
  std::vector<Case> cases;
  auto drawing = [](const Groups& ents, const Groups* tables = nullptr, const Groups* blocks = nullptr) {
    return dxffix::Drawing(ents, tables, blocks).Text();
  };
  // The product of the two sizes is about 4.6 * 10^18, far beyond an int. The mesh has to be
  // dropped before memory is asked for, while the read itself goes on and succeeds.
  cases.push_back({"mesh M x N overflow", drawing(dxffix::PolygonMesh(2147483647, 2147483647, 0, 5)), true,
                   [](const CDxfFile& f) { EXPECT_EQ(Types(f), ""); }});
  cases.push_back({"negative mesh size", drawing(dxffix::PolygonMesh(-3, 4, 0, 5)), true,
                   [](const CDxfFile& f) { EXPECT_EQ(Types(f), ""); }});
  {
    // 10^5 copies of one vertex after a 2 x 2 mesh.
    std::string mesh = dxffix::PolygonMesh(2, 2, 0, 1).Text();
    // Cuts the vertex out of a mesh of one vertex: from its "  0" line to the one before SEQEND.
    // The code lines are searched with their leading blanks, because Text writes them so.
    std::string vertex = mesh.substr(mesh.find("  0\nVERTEX"));
    vertex.resize(vertex.find("  0\nSEQEND"));
    std::string many = mesh.substr(0, mesh.find("  0\nSEQEND"));
    // With the vertex already there, 100001 of them arrive for a mesh of 2 x 2. Only four may be
    // stored, and the run over all cases allows one box at most for the rest.
    for (int i = 0; i < 100000; ++i) many += vertex;
    many += "  0\nSEQEND\n";
    mesh = "0\nSECTION\n2\nENTITIES\n" + many + "0\nENDSEC\n0\nEOF\n";
    cases.push_back({"extra mesh vertices", mesh, true,
                     [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfPgonMesh>(f, 0).Points().size(), 4u); }});
  }
  {
    // Each block inserts the one before it ten times.
    Groups blocks = dxffix::Block("B0", 0, 0, dxffix::Line(0, 0, 1, 1));
    // Counted insert by insert, B1499 would hold 10^1499 lines, so the extents cannot be found by
    // visiting each. One level already spans 0 to 10 in x, the last of ten copies starting at 9,
    // hence the bound of 9.
    for (int i = 1; i < 1500; ++i) {
      Groups ins;
      for (int k = 0; k < 10; ++k) ins.Add(dxffix::Insert('B' + std::to_string(i - 1), k, 0));
      blocks.Add(dxffix::Block('B' + std::to_string(i), 0, 0, ins));
    }
    cases.push_back({"block fan-out chain", drawing(dxffix::Insert("B1499", 0, 0), nullptr, &blocks), true,
                     [](const CDxfFile& f) {
                       CVec min;
                       CVec max;
                       f.GetExtents(min, max, CVec());
                       EXPECT_EQ(min, CVec(0, 0, 0));
                       EXPECT_GT(max.x, 9.0);
                     }});
  }
  {
    std::string text = drawing(dxffix::Line(0, 0, 1, 1));
    std::string cr;
    for (char c : text) cr += c == '\n' ? '\r' : c;
    // Half of a text that holds no LF at all: a reader that waited for one would see a single
    // line. The cut takes the end marker, so the read must fail.
    cases.push_back({"truncated CR-only", cr.substr(0, cr.size() / 2), false, nullptr});
  }
  {
    // A text of 2000 characters is kept to its first 255. The comment inside the LINE is passed
    // over, and the overlong layer name matches no layer, so the line falls back to layer "0".
    Groups ents = dxffix::Text(0, 0, 1, std::string(2000, 'T'));
    ents.G(0, "LINE").G(999, std::string(2000, 'c')).G(8, std::string(2000, 'L')).P(10, 0, 0, 0).P(11, 1, 1, 0);
    cases.push_back({"2000-character lines", drawing(ents), true, [](const CDxfFile& f) {
                       ASSERT_EQ(Types(f), "TEXT LINE");
                       EXPECT_EQ(Entity<CDxfText>(f, 0).GetText(), std::string(255, 'T'));
                       EXPECT_STREQ(f.GetEntity(1)->GetLayer(), "0");
                     }});
    // The code line is longer than a line keeps, yet after the 0 there are only blanks. The rest
    // must be passed over up to the line end, or SECTION would not be found as the value.
    std::string longCode = "0" + std::string(2000, ' ') + "\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    cases.push_back({"2000-character code line", longCode, true, nullptr});
  }
  // Puts the given code line into a LINE with the value 1, followed by a 10 with the value 5. An
  // unknown but valid code must leave the reader in step, so that the start's x still reads as 5.
  auto withGroup = [&](const std::string& code) {
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n" + code + "\n1\n10\n5\n0\nENDSEC\n0\nEOF\n";
  };
  cases.push_back({"huge group code", withGroup("99999999999"), false, nullptr});
  cases.push_back({"non-numeric group code", withGroup("ten"), false, nullptr});
  cases.push_back({"code with trailing text", withGroup("10x"), false, nullptr});
  cases.push_back({"negative group code", withGroup("-5"), true,
                   [](const CDxfFile& f) { EXPECT_EQ(Entity<CDxfLine>(f, 0).m_Start.x, 5.0); }});
  // This is the largest int, so it is a valid code without a meaning here and is passed over,
  // whereas 99999999999 above does not fit and ends the read.
  cases.push_back({"large unknown group code", withGroup("2147483647"), true, nullptr});
  {
    // Of eight entities only the first line and the last circle stay. The six between each hold
    // one value that is not finite, does not convert or does not fit an int, and a single such
    // value drops the whole entity but not the ones after it.
    Groups ents = dxffix::Line(0, 0, 1, 1);
    ents.G(0, "LINE").G(10, "nan").G(20, "0").G(11, "1").G(21, "1");
    ents.G(0, "CIRCLE").G(10, "0").G(20, "0").G(40, "1e999");
    ents.G(0, "POINT").G(10, "-inf");
    ents.G(0, "LWPOLYLINE").G(10, "0").G(20, "0").G(10, "1").G(20, "NaN");
    ents.G(0, "POINT").G(10, "seven");
    ents.G(0, "LINE").G(67, "99999999999").P(10, 0, 0, 0);
    ents.Add(dxffix::Circle(0, 0, 2));
    cases.push_back({"nan and 1e999 coordinates", drawing(ents), true,
                     [](const CDxfFile& f) { EXPECT_EQ(Types(f), "LINE CIRCLE"); }});
  }
  {
    // The two kinds of name behave differently: the line on the long layer falls back to layer
    // "0", while the block is kept under 256 characters and the insert, asking with all 300, still
    // finds it.
    std::string name300(300, 'N');
    Groups layers = dxffix::Table("LAYER", dxffix::Layer(name300, 2));
    Groups blocks = dxffix::Block(name300, 0, 0, dxffix::Line(0, 0, 1, 1));
    cases.push_back({"300-character names", drawing(dxffix::Line(0, 0, 2, 2, name300.c_str()).Add(dxffix::Insert(name300, 0, 0)), &layers, &blocks), true,
                     [](const CDxfFile& f) {
                       EXPECT_EQ(f.Layers().GetCount(), 1u);
                       ASSERT_EQ(Types(f), "LINE INSERT");
                       EXPECT_STREQ(f.GetEntity(0)->GetLayer(), "0");
                       EXPECT_EQ(f.Blocks().GetBlock(0)->GetName().size(), 256u);
                     }});
  }
  {
    Groups entries;
    // The names run from L0 to L1024, one more than the table holds. The last is refused, so the
    // line that asks for L1024 goes to layer "0" and is not lost.
    for (int i = 0; i < 1025; ++i) entries.Add(dxffix::Layer('L' + std::to_string(i), 1 + i % 250));
    Groups layers = dxffix::Table("LAYER", entries);
    cases.push_back({"1025 layers", drawing(dxffix::Line(0, 0, 1, 1, "L1024"), &layers), true,
                     [](const CDxfFile& f) {
                       EXPECT_EQ(f.Layers().GetCount(), 1024u);
                       EXPECT_STREQ(f.GetEntity(0)->GetLayer(), "0");
                     }});
  }
  {
    Groups blocks;
    // The names run from K0 to K1500 and the last is refused. The insert of K1499 stays and that
    // of K1500 is left out, because it has no block to refer to.
    for (int i = 0; i < 1501; ++i) blocks.Add(dxffix::Block('K' + std::to_string(i), 0, 0, dxffix::Circle(0, 0, 1)));
    cases.push_back({"1501 blocks", drawing(dxffix::Insert("K1499", 0, 0).Add(dxffix::Insert("K1500", 0, 0)), nullptr, &blocks), true,
                     [](const CDxfFile& f) {
                       EXPECT_EQ(f.Blocks().GetCount(), 1500u);
                       EXPECT_EQ(Types(f), "INSERT");
                     }});
  }
  {
    Groups ents;
    ents.G(0, "POLYLINE").G(8, "0").G(70, 1).G(0, "SEQEND");
    ents.G(0, "LWPOLYLINE").G(8, "0").G(90, 0).G(70, 0);
    // The face names corner -2147483648, whose sign cannot be turned within an int, and the mesh
    // has no points for the other corners to refer to. It must still read, giving a MESH.
    ents.G(0, "POLYLINE").G(70, 64).G(0, "VERTEX").G(70, 128).G(71, "-2147483648").G(72, 1).G(73, 2).G(74, 3).G(75, 4)
        .G(0, "SEQEND");
    cases.push_back({"0-vertex polylines", drawing(ents), true, [](const CDxfFile& f) {
                       EXPECT_EQ(Types(f), "POLYLINE POLYLINE MESH");
                       EXPECT_EQ(Entity<CDxfPline>(f, 0).GetNumVertices(), 0u);
                     }});
  }
  cases.push_back({"unterminated OBJECTS", "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n", false, nullptr});
  cases.push_back({"unterminated ATTRIB", "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nX\n0\nATTRIB\n", false, nullptr});
  static const char kNul[] = "0\nSECTION\n2\nENT\0ITIES\n0\nEOF\n";
  // The length is given because a string built from the pointer alone would stop at the zero byte;
  // sizeof counts the closing zero as well, hence the 1 taken off. The section name ends at the
  // zero byte and reads as "ENT", which is no known section.
  cases.push_back({"NUL bytes", std::string(kNul, sizeof kNul - 1), false, nullptr});
  cases.push_back({"empty", "", false, nullptr});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Logger.SetToFile(log.c_str(), true);
    CDxfFile file;
    EXPECT_EQ(Read(file, c.text), c.reads) << file.GetReadError();
    // Holds for each case, also the one with 100000 extra vertices: a hostile file may not put up
    // a row of boxes. The list and the logger are put back at the end of each round, so the cases
    // do not affect one another.
    EXPECT_LE(Messages().Texts().size(), 1u);
    if (c.check) c.check(file);
    Messages().Clear();
    g_Logger.ResetForTest();
  }
}

TEST(DxfReader, PolygonMeshOverflowShowsOneMessage) {
  TempDir dir;
  std::string log = (dir / "log.txt").string();
  g_Logger.SetToFile(log.c_str(), true);
  CDxfFile file;
  // The mesh has room for 3 x 4 = 12 points and gets 1000. Of the 988 too many only the first may
  // put up a box, and the drawing still reads.
  ASSERT_TRUE(Read(file, dxffix::Drawing(dxffix::PolygonMesh(3, 4, 1, 1000)).Text()));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"CDxfPgonMesh::AddPoint, too many points\nM=3 N=4 NumPoints=12"});
  Messages().Clear();
  // A mesh larger than the file could describe is refused whole, in the log.
  ASSERT_TRUE(Read(file, dxffix::Drawing(dxffix::PolygonMesh(100000, 100000, 1, 10)).Text()));
  EXPECT_NE(ReadFileBytes(log).find("100000 by 100000 points refused"), std::string::npos);
  EXPECT_TRUE(Messages().Texts().empty());
  g_Logger.ResetForTest();
}

TEST(DxfReader, IncompletePolygonMeshShowsOneMessage) {
  CDxfFile file;
  // Both meshes need 12 points and get 5 and 6. Both are left out, but only the first is reported,
  // as the 5 in the message shows.
  ASSERT_TRUE(Read(file, dxffix::Drawing(dxffix::PolygonMesh(3, 4, 0, 5).Add(dxffix::PolygonMesh(3, 4, 0, 6))).Text()));
  EXPECT_EQ(Types(file), "");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0],
            "Number of points specified in the mesh is 5\nBut a M=3 by N=4 mesh requires 12 points\nCannot clone this mesh.");
}

TEST(DxfReader, MeshNormalsPointingInwardAreReversed) {
  // A closed tetrahedron whose faces all turn inward; its slanted face reaches
  // furthest along every axis.
  std::vector<std::vector<double>> pts = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Corners count from 1: face 1, 4, 2 uses the first, fourth and second points of the list above.
  // The stored faces keep that counting.
  std::vector<std::vector<int>> inward = {{1, 2, 3}, {1, 4, 2}, {1, 3, 4}, {2, 4, 3}};
  CDxfFile file;
  ASSERT_TRUE(Read(file, dxffix::Drawing(dxffix::PolyfaceMesh(pts, inward)).Text()));
  const auto& mesh = Entity<CDxfMesh>(file, 0);
  // The slanted face (2, 4, 3) now faces away from the origin.
  const CDxfMeshFace& slanted = mesh.Faces()[3];
  // The face given as 2, 4, 3 has the normal (-1, -1, -1), which points into the body. Reversing
  // the order of the corners to 3, 4, 2 turns it to (1, 1, 1) without moving a point.
  EXPECT_EQ(std::vector<int>(slanted.m_Corners, slanted.m_Corners + 3), (std::vector<int>{3, 4, 2}));
  EXPECT_GT(mesh.GetFaceNormal(slanted).Dot(CVec(1, 1, 1)), 0.0);
}

TEST(DxfReader, NumbersReadAsFromCharsReadsThem) {
  // What the reader takes from a value line: the number from_chars reads
  // after the line's leading blanks and one '+' not followed by '-', bit for
  // bit; an entity whose number does not convert (or is not finite, or for
  // an integer does not fit an int) is left out.
  auto reference = [](std::string_view s, auto& value) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // from_chars accepts no plus sign, so one is taken off. In "+-1" it stays and the conversion
    // fails, rather than reading -1, and "++1" fails on its second plus. The size test leaves a
    // lone "+" as it is.
    if (s.size() >= 2 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    // Only the error code is asked, not where the conversion stopped, so text behind the number is
    // ignored: "2.5abc" gives 2.5 and, for an integer, "3.7" gives 3.
    return std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc();
  };
  const char* const doubles[] = {
      "0", "-0", "-0.000000", "0.1", "-0.489209", "  12.5", "\t+3.25", "+-1", "++1", ".5", "-.5", "5.", ".", "-",
      "", "1e3", "1.5E-3", "1e", "1e+", "2.5abc", "1.5.3", "4.35", "0.30000000000000004", "1234567.8901234567",
      "9007199254740992", "9007199254740993", "1234567890123456789", "12345678901234567890",
      "0.0000000000000000000001", "0.00000000000000000000001", "123456789012345678901234567890.5", "1e400",
      "1e-400", "inf", "-nan", "0x10", "1,5", "00000000000000000000000000.25", "179769313486231570000000000e282"};
  for (const char* text : doubles) {
    SCOPED_TRACE(std::string("<") + text + ">");
    Groups point;
    point.G(0, "POINT").G(8, "0").G(10, std::string(text)).G(20, 2.0).G(30, 0.0);
    CDxfFile file;
    ASSERT_TRUE(Read(file, dxffix::Drawing(point).Text()));
    double want = 0.0;
    // Both tests are needed: "1e400" does not convert at all, while "inf" converts well and is
    // caught only by isfinite. In either case the point is left out but the read succeeds.
    if (!reference(text, want) || !std::isfinite(want)) {
      EXPECT_EQ(file.GetEntityCount(), 0u);
      continue;
    }
    ASSERT_EQ(file.GetEntityCount(), 1u);
    const double got = Entity<CDxfPoint>(file, 0).m_Position.x;
    // Compares bytes because == takes -0.0 and 0.0 for equal, and the sign of "-0" has to survive.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " " << want;
  }
  const char* const ints[] = {"3",          " 3",          "+3",          "-3",          "3x", "0000000003",
                              "123456789",  "1234567890",  "-2147483648", "2147483647",  "2147483648",
                              "-2147483649", "99999999999999999999", "", "-", "+-3", "3.7"};
  for (const char* text : ints) {
    SCOPED_TRACE(std::string("<") + text + ">");
    Groups note;
    note.G(0, "TEXT").G(8, "0").G(1, "A").P(10, 0.0, 0.0, 0.0).G(72, std::string(text));
    CDxfFile file;
    ASSERT_TRUE(Read(file, dxffix::Drawing(note).Text()));
    // The wider type lets 2147483648 convert and then be turned down by the range test, as an int
    // reader must turn it down. The value of twenty nines does not even fit a long long and fails
    // in the conversion.
    long long want = 0;
    if (!reference(text, want) || want < INT_MIN || want > INT_MAX) {
      EXPECT_EQ(file.GetEntityCount(), 0u);
      continue;
    }
    ASSERT_EQ(file.GetEntityCount(), 1u);
    EXPECT_EQ(Entity<CDxfText>(file, 0).m_HorzJustify, want);
  }
}

TEST(DxfReader, GroupCodesAreIntegersAloneOnTheirLine) {
  struct Case {
    // Blanks around the code, one plus sign and leading zeros are allowed. Anything else behind
    // the digits is refused, unlike on a value line: "10x" and "10.0" end the read.
    const char* code;  // the line of a POINT's x code
    bool reads;
  };
  const Case cases[] = {{"10", true},   {"  10", true},    {"+10", true},  {"010", true}, {"10 \t", true},
                        {"0000000000010", true}, {"10x", false}, {"1 0", false}, {"+-10", false}, {"", false},
                        {"-", false}, {"10.0", false}, {"99999999999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("<") + c.code + ">");
    Groups point;
    // Raw puts in the code line exactly as the case gives it, followed by its value line, so the
    // line under test is not reformatted on the way.
    point.G(0, "POINT").G(8, "0").Raw(c.code).Raw("1.5").G(20, 2.0);
    CDxfFile file;
    EXPECT_EQ(Read(file, dxffix::Drawing(point).Text()), c.reads) << file.GetReadError();
    if (c.reads) {
      ASSERT_EQ(file.GetEntityCount(), 1u);
      // The value arrives as x only if the line was taken for code 10; had it been read as some
      // other code, the read could still succeed with x missing.
      EXPECT_EQ(Entity<CDxfPoint>(file, 0).m_Position.x, 1.5);
    } else {
      EXPECT_NE(file.GetReadError().find("could not read group code"), std::string::npos) << file.GetReadError();
    }
  }
}
