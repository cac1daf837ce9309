// DXF test drawings, made group by group here: one small drawing per entity
// kind and reader feature, and the hostile drawings the reader must refuse or
// read safely. The tests build them in memory; tools/make_dxf_corpus.cpp
// writes the small ones as the fuzz target's seed corpus. Deterministic: the
// same text on every run and machine.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>


namespace dxffix {

// Builds DXF drawings as text, one group at a time. Groups gathers code and value lines with LF
// ends; the entity helpers return such pieces, and Add joins them into the sections, tables and
// blocks that Drawing puts in order before EOF. The line end is chosen only when Text() renders
// the result. Nothing checks the groups, so records can also be made whose counts disagree with
// their contents.
enum class LineEnd { LF, CRLF, CR };

// Groups in order; Text() ends every line with the chosen line end.
class Groups {
 public:
  // Right-aligns the code in three columns and puts the value on its own line; a code such as 210
  // gets no padding. The other overloads turn their value into text and end here.
  Groups& G(int code, const std::string& value) {
    std::string c = std::to_string(code);
    if (c.size() < 3) m_Text.append(3 - c.size(), ' ');
    m_Text += c;
    m_Text += '\n';
    return Raw(value);
  }
  Groups& G(int code, const char* value) { return G(code, std::string(value)); }
  // Shortest text that reads back as the same double, without the locale.
  Groups& G(int code, double value) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough; -2.0 comes out
    // as "-2". Should the conversion fail, the value line is left empty.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return G(code, std::string(buf, ec == std::errc() ? end : buf));
  }
  Groups& G(int code, int value) {
    std::string v = std::to_string(value);
    if (v.size() < 6) v.insert(0, 6 - v.size(), ' ');
    return G(code, v);
  }
  // A raw line, for damaged files.
  Groups& Raw(const std::string& line) {
    m_Text += line;
    m_Text += '\n';
    return *this;
  }
  // Returns a reference, as G does, so a chain begun on a temporary, such as Line(...).Add(...),
  // must be stored by value or it would dangle.
  Groups& Add(const Groups& other) {
    m_Text += other.m_Text;
    return *this;
  }
  // Point groups 10/20/30 (+offset for 11/21/31 ...).
  Groups& P(int base, double x, double y, double z) { return G(base, x).G(base + 10, y).G(base + 20, z); }

  std::string Text(LineEnd end = LineEnd::LF, bool finalNewline = true) const {
    std::string out;
    if (end == LineEnd::LF) {
      out = m_Text;
    } else {
      out.reserve(m_Text.size() * 2);
      for (char c : m_Text) {
        if (c != '\n') out += c;
        else if (end == LineEnd::CRLF) out += "\r\n";
        else out += '\r';
      }
    }
    // Every stored line has its end, so this cuts exactly one line end. The empty check keeps the
    // size from wrapping below zero.
    if (!finalNewline && !out.empty()) out.resize(out.size() - (end == LineEnd::CRLF ? 2 : 1));
    return out;
  }

 private:
  std::string m_Text;
};

inline Groups Section(const char* name, const Groups& body) {
  Groups g;
  g.G(0, "SECTION").G(2, name).Add(body).G(0, "ENDSEC");
  return g;
}

// A whole drawing: optional header, tables and blocks, then the entities.
inline Groups Drawing(const Groups& entities, const Groups* tables = nullptr, const Groups* blocks = nullptr) {
  Groups g;
  // The header goes into every drawing, tables and blocks only when given. Blocks come before the
  // entities that insert them.
  g.Add(Section("HEADER", Groups().G(9, "$ACADVER").G(1, "AC1009").G(9, "$INSBASE").P(10, 0.0, 0.0, 0.0)));
  if (tables != nullptr) g.Add(Section("TABLES", *tables));
  if (blocks != nullptr) g.Add(Section("BLOCKS", *blocks));
  g.Add(Section("ENTITIES", entities));
  g.G(0, "EOF");
  return g;
}

inline Groups Table(const char* name, const Groups& entries) {
  Groups g;
  g.G(0, "TABLE").G(2, name).G(70, 1).Add(entries).G(0, "ENDTAB");
  return g;
}

// In DXF a negative colour marks a layer that is off, and flag bit 1 a frozen one.
inline Groups Layer(const std::string& name, int colour, int flags = 0) {
  Groups g;
  g.G(0, "LAYER").G(2, name).G(70, flags).G(62, colour).G(6, "CONTINUOUS");
  return g;
}

inline Groups Block(const std::string& name, double bx, double by, const Groups& entities) {
  Groups g;
  g.G(0, "BLOCK").G(8, "0").G(2, name).G(70, 0).P(10, bx, by, 0.0).Add(entities).G(0, "ENDBLK").G(8, "0");
  return g;
}

inline Groups Line(double x0, double y0, double x1, double y1, const char* layer = "0") {
  Groups g;
  g.G(0, "LINE").G(8, layer).P(10, x0, y0, 0.0).P(11, x1, y1, 0.0);
  return g;
}

inline Groups Circle(double x, double y, double r, double extrusionZ = 1.0) {
  Groups g;
  g.G(0, "CIRCLE").G(8, "0").P(10, x, y, 0.0).G(40, r);
  // An extrusion of +Z is the DXF default and is left out. With -1 the X axis is mirrored: a
  // circle given at (5, 5) lies at (-5, 5) in the world.
  if (extrusionZ != 1.0) g.P(210, 0.0, 0.0, extrusionZ);
  return g;
}

inline Groups Arc(double x, double y, double r, double a0, double a1, double extrusionZ = 1.0) {
  Groups g;
  g.G(0, "ARC").G(8, "0").P(10, x, y, 0.0).G(40, r).G(50, a0).G(51, a1);
  if (extrusionZ != 1.0) g.P(210, 0.0, 0.0, extrusionZ);
  return g;
}

// (mx, my) is the end of the major axis relative to the centre: 3, 0 with ratio 0.5 gives half
// axes 3 and 1.5. Start and end are in radians, unlike the degrees of Arc.
inline Groups Ellipse(double x, double y, double mx, double my, double ratio, double start, double end) {
  Groups g;
  g.G(0, "ELLIPSE").G(8, "0").P(10, x, y, 0.0).P(11, mx, my, 0.0).G(40, ratio).G(41, start).G(42, end);
  return g;
}

inline Groups LwPolyline(const std::vector<std::pair<double, double>>& points, bool closed) {
  Groups g;
  g.G(0, "LWPOLYLINE").G(8, "0").G(90, static_cast<int>(points.size())).G(70, closed ? 1 : 0);
  for (const auto& p : points) g.G(10, p.first).G(20, p.second);
  return g;
}

// An old-style POLYLINE with VERTEX records and SEQEND.
inline Groups Polyline(const std::vector<std::pair<double, double>>& points, bool closed, double bulge = 0.0) {
  Groups g;
  g.G(0, "POLYLINE").G(8, "0").G(66, 1).P(10, 0.0, 0.0, 0.0).G(70, closed ? 1 : 0);
  for (const auto& p : points) {
    g.G(0, "VERTEX").G(8, "0").P(10, p.first, p.second, 0.0);
    // A bulge is the tangent of a quarter of the arc's angle, so 0.5 bends a segment through about
    // 106 degrees. The last vertex of an open line gets one too.
    if (bulge != 0.0) g.G(42, bulge);
  }
  g.G(0, "SEQEND").G(8, "0");
  return g;
}

// A regular polygon of n vertices on the unit circle (n up to any size).
inline std::vector<std::pair<double, double>> RegularPolygon(int n) {
  std::vector<std::pair<double, double>> pts;
  const double twoPi = 6.28318530718;
  for (int i = 0; i < n; ++i) {
    // The first point is not repeated at the end, so a caller needs the closed flag for the last
    // side. With n = 4 the angles are 0, 90, 180 and 270 degrees.
    double a = twoPi * i / n;
    pts.emplace_back(std::cos(a), std::sin(a));
  }
  return pts;
}

inline Groups Text(double x, double y, double height, const std::string& text) {
  Groups g;
  g.G(0, "TEXT").G(8, "0").P(10, x, y, 0.0).G(40, height).G(1, text);
  return g;
}

inline Groups Insert(const std::string& block, double x, double y, double sx = 1.0, double sy = 1.0,
                     double rotation = 0.0) {
  Groups g;
  g.G(0, "INSERT").G(8, "0").G(2, block).P(10, x, y, 0.0).G(41, sx).G(42, sy).G(50, rotation);
  return g;
}

// A polyface mesh: points, then faces of 3 or 4 point numbers.
inline Groups PolyfaceMesh(const std::vector<std::vector<double>>& points, const std::vector<std::vector<int>>& faces) {
  Groups g;
  g.G(0, "POLYLINE").G(8, "0").G(66, 1).G(70, 64).G(71, static_cast<int>(points.size()))
      .G(72, static_cast<int>(faces.size()));
  // 192 is 128 + 64, a mesh point; 128 alone, below, marks a face record, whose coordinates are
  // only zeros.
  for (const auto& p : points) g.G(0, "VERTEX").G(8, "0").P(10, p[0], p[1], p[2]).G(70, 192);
  for (const auto& f : faces) {
    g.G(0, "VERTEX").G(8, "0").P(10, 0.0, 0.0, 0.0).G(70, 128);
    // Point numbers count from 1 and go into groups 71 to 74, so {1, 2, 3} fills 71, 72 and 73.
    for (size_t i = 0; i < f.size(); ++i) g.G(71 + static_cast<int>(i), f[i]);
  }
  g.G(0, "SEQEND");
  return g;
}

// A polygon mesh of m x n points on a grid (z = x y), `points` of them given.
inline Groups PolygonMesh(int m, int n, int flags, long long points) {
  Groups g;
  g.G(0, "POLYLINE").G(8, "0").G(66, 1).G(70, 16 | flags).G(71, m).G(72, n);
  for (long long i = 0; i < points; ++i) {
    // The index runs along n first: with n = 4, point 5 is at x = 1, y = 1. The number of points
    // need not equal m * n, and n = 0 must not divide.
    double x = static_cast<double>(n > 0 ? i / n : i);
    double y = static_cast<double>(n > 0 ? i % n : 0);
    g.G(0, "VERTEX").G(8, "0").P(10, x, y, x * y).G(70, 64);
  }
  g.G(0, "SEQEND");
  return g;
}

struct Fixture {
  std::string name;
  std::string text;
};

// One drawing per entity kind and reader feature (LF line ends).
inline std::vector<Fixture> ReaderFixtures() {
  std::vector<Fixture> out;
  auto add = [&](const char* name, const Groups& g) { out.push_back({name, g.Text()}); };
  Groups point;
  point.G(0, "POINT").G(8, "0").P(10, 1.5, -2.0, 3.0);
  add("point", Drawing(point));
  add("line", Drawing(Line(0, 0, 3, 4)));
  add("lwpolyline_closed", Drawing(LwPolyline({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, true)));
  add("polyline_bulge", Drawing(Polyline({{0, 0}, {1, 0}, {1, 1}}, false, 0.5)));
  add("circle", Drawing(Circle(1, 2, 3)));
  add("arc", Drawing(Arc(0, 0, 1, 0, 90)));
  add("ellipse_full", Drawing(Ellipse(0, 0, 3, 0, 0.5, 0, 6.28318530718)));
  add("ellipse_partial", Drawing(Ellipse(0, 0, 3, 0, 0.5, 0.1, 6.28318530718)));
  add("text", Drawing(Text(0, 0, 2, "HELLO")));
  {
    // DOOR has its base point at (1, 1), so inserted at (10, 0) its line runs from (10, 0) to (11,
    // 2).
    Groups blocks = Block("DOOR", 1, 1, Line(1, 1, 2, 3).Add(Circle(2, 2, 0.5, -1.0))).Add(Block("EMPTY", 0, 0, Groups()));
    Groups ents = Insert("DOOR", 10, 0);
    // Group 66 must follow the insert's own groups, before the next group 0, to belong to it and
    // announce the attributes that run up to SEQEND.
    ents.G(66, 1).G(0, "ATTRIB").G(8, "0").P(10, 10, 0, 0).G(40, 1.0).G(1, "TAG1").G(2, "T").G(70, 0);
    ents.G(0, "ATTRIB").G(8, "0").P(10, 10, 1, 0).G(40, 1.0).G(1, "TAG2").G(2, "U").G(70, 0).G(0, "SEQEND").G(8, "0");
    ents.Add(Insert("NOSUCH", 0, 0)).Add(Insert("EMPTY", 0, 0));
    add("insert_attrib", Drawing(ents, nullptr, &blocks));
  }
  {
    // Blocks inside blocks, each kind a block may hold, and an ellipse (which
    // only the ENTITIES section takes) passed over inside a block.
    Groups point;
    point.G(0, "POINT").G(8, "0").P(10, 0.5, 0.5, 0.0);
    Groups leaf = Arc(0, 0, 1, 0, 90).Add(Text(0, 0, 0.5, "L")).Add(point);
    leaf.Add(LwPolyline({{0, 0}, {1, 0}, {1, 1}}, true)).Add(Ellipse(0, 0, 1, 0, 0.5, 0, 6.28318530718));
    Groups blocks = Block("LEAF", 0, 0, leaf);
    blocks.Add(Block("TREE", 1, 0, Insert("LEAF", 0, 0, 2, 2, 90).Add(Insert("LEAF", 3, 0))));
    // The point (0.5, 0.5) in the first LEAF is doubled and turned by 90 degrees to (-1, 1); less
    // TREE's base (1, 0), turned by 45 degrees and moved by (5, 5), it ends near (2.88, 4.29).
    add("nested_blocks", Drawing(Insert("TREE", 5, 5, 1, 1, 45), nullptr, &blocks));
  }
  add("polyface_mesh", Drawing(PolyfaceMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
                                            {{1, 2, 3}, {1, 3, 4}, {1, 2, 5}})));
  add("polygon_mesh", Drawing(PolygonMesh(3, 4, 1, 12)));
  {
    Groups ents;
    ents.G(0, "LINE").G(8, "0").G(999, "a comment inside an entity").P(10, 0, 0, 0).P(11, 1, 1, 0);
    add("comment", Drawing(ents));
  }
  {
    Groups ents;
    ents.G(0, "LINE").G(8, "0").G(67, 1).P(10, 0, 0, 0).P(11, 1, 1, 0);
    ents.G(0, "LINE").G(8, "0").G(67, 0).P(10, 0, 0, 0).P(11, 2, 2, 0);
    add("paper_space", Drawing(ents));
  }
  {
    Groups blocks = Block("B", 0, 0, Circle(0, 0, 1, -1.0).Add(Arc(0, 0, 1, 0, 90, -1.0)).Add(Line(0, 0, 1, 0)));
    Groups ents = Circle(5, 5, 1, -1.0).Add(Arc(5, 5, 1, 0, 90, -1.0)).Add(Insert("B", 0, 0));
    add("extrusion_negative", Drawing(ents, nullptr, &blocks));
  }
  {
    Groups vports;
    vports.G(0, "VPORT").G(2, "*ACTIVE").G(70, 0).G(51, 30.0);
    // The second viewport has another twist, so a reader taking the last entry instead of *ACTIVE
    // would get 45 degrees rather than 30.
    vports.G(0, "VPORT").G(2, "OTHER").G(70, 0).G(51, 45.0);
    Groups tables = Table("VPORT", vports);
    add("vport_twist", Drawing(Line(1, 0, 2, 0), &tables));
  }
  {
    Groups layers = Layer("0", 7).Add(Layer("WALLS", 3)).Add(Layer("FROZEN", 4, 1)).Add(Layer("NEG", -5));
    Groups tables = Table("LTYPE", Groups().G(0, "LTYPE").G(2, "CONTINUOUS").G(70, 0)).Add(Table("LAYER", layers));
    add("layers", Drawing(Line(0, 0, 1, 1, "WALLS").Add(Line(5, 5, 9, 9, "NEG")).Add(Line(-9, -9, -8, -8, "FROZEN")),
                          &tables));
  }
  add("polyline_6000", Drawing(Polyline(RegularPolygon(6000), true)));
  // The other polyline form, with one vertex more. Both texts run past 64 KiB, which keeps them
  // out of the fuzz corpus.
  add("polyline_6001", Drawing(LwPolyline(RegularPolygon(6001), true)));
  {
    Groups objects;
    objects.G(0, "DICTIONARY").G(5, "C").G(3, "ACAD_GROUP");
    Groups classes;
    classes.G(0, "CLASS").G(1, "X").G(2, "Y");
    Groups g;
    // Put together by hand because Drawing has no place for CLASSES and OBJECTS; this fixture
    // therefore has no HEADER section.
    g.Add(Section("CLASSES", classes)).Add(Section("ENTITIES", Line(0, 0, 1, 0))).Add(Section("OBJECTS", objects));
    g.G(0, "EOF");
    add("classes_objects", g);
  }
  return out;
}

}  // namespace dxffix
