// The letter drawings of the text layout: A to Z, 0 to 9 and the question
// mark, each drawn with strokes (open polylines and lines) and circles in the
// unit square, x from 0 to 1 and y from 0 (the base line) to 1.
#include <cmath>

#include "ShippedData.h"
#include "vector/DxfFile.h"

namespace shipped {

namespace {


struct Circle {
  double x, y, r;
};

// Strokes are written open, so a closed outline must come back to its first point itself, as in
// "D". Either list may be empty: "O" is only a circle, "L" only a stroke.
struct Glyph {
  std::string name;  // the file name without its extension
  std::vector<Outline> strokes;
  std::vector<Circle> circles;
};

// An elliptic arc from angle a0 to a1 in degrees (either direction).
Outline Arc(double cx, double cy, double rx, double ry, double a0, double a1) {
  // One segment for every full 10 degrees, but at least four, which also keeps the division by n
  // below from being by zero. 90 to -90 gives 18 segments and so 19 points, both ends included.
  const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 10));
  Outline o;
  for (int i = 0; i <= n; ++i) {
    // The product with i is formed first, in double, so i / n is never an integer division. With
    // a1 below a0 the step is negative and the arc runs clockwise.
    const double a = (a0 + (a1 - a0) * i / n) * kPi / 180;
    o.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return o;
}

// Joins strokes into one: the points of each appended in order.
Outline Join(std::initializer_list<Outline> parts) {
  Outline o;
  for (const Outline& p : parts) o.insert(o.end(), p.begin(), p.end());
  return o;
}

// Also used with a single point inside Join, to add one corner: in "U" it gives the top end of
// each upright.
Outline L(std::initializer_list<Pt> pts) { return Outline(pts); }

// The stroke without a point that repeats the one before it (where joined
// parts meet): such a point would be a line of no length.
Outline WithoutRepeats(const Outline& stroke) {
  Outline o;
  for (const Pt& p : stroke) {
    // Compares with the last point kept, and with a tolerance, because an arc's end from cos and
    // sin can miss the typed coordinate by a rounding error. A return to the start of the stroke
    // stays, since it does not follow its twin directly.
    if (!o.empty() && std::fabs(p.x - o.back().x) < 1e-9 && std::fabs(p.y - o.back().y) < 1e-9) continue;
    o.push_back(p);
  }
  return o;
}

// Each name becomes a file name, so the question mark is stored as QMARK, the name that
// MakeDxfLetterFileName looks for.
std::vector<Glyph> Glyphs() {
  std::vector<Glyph> g;
  g.push_back({"A", {L({{0.1, 0}, {0.5, 1}, {0.9, 0}}), L({{0.27, 0.4}, {0.73, 0.4}})}, {}});
  g.push_back({"B",
               {Join({L({{0.15, 0.5}, {0.15, 1}, {0.58, 1}}), Arc(0.58, 0.75, 0.25, 0.25, 90, -90), L({{0.15, 0.5}})}),
                Join({L({{0.58, 0.5}}), Arc(0.6, 0.25, 0.27, 0.25, 90, -90), L({{0.15, 0}, {0.15, 0.5}})})},
               {}});
  g.push_back({"C", {Arc(0.52, 0.5, 0.4, 0.5, 45, 315)}, {}});
  g.push_back({"D", {Join({L({{0.15, 0}, {0.15, 1}, {0.45, 1}}), Arc(0.45, 0.5, 0.42, 0.5, 90, -90), L({{0.15, 0}})})}, {}});
  g.push_back({"E", {L({{0.85, 1}, {0.15, 1}, {0.15, 0}, {0.85, 0}}), L({{0.15, 0.5}, {0.7, 0.5}})}, {}});
  g.push_back({"F", {L({{0.85, 1}, {0.15, 1}, {0.15, 0}}), L({{0.15, 0.5}, {0.7, 0.5}})}, {}});
  g.push_back({"G", {Join({Arc(0.5, 0.5, 0.4, 0.5, 45, 360), L({{0.55, 0.5}})})}, {}});
  g.push_back({"H", {L({{0.15, 0}, {0.15, 1}}), L({{0.85, 0}, {0.85, 1}}), L({{0.15, 0.5}, {0.85, 0.5}})}, {}});
  g.push_back({"I", {L({{0.5, 0}, {0.5, 1}}), L({{0.3, 1}, {0.7, 1}}), L({{0.3, 0}, {0.7, 0}})}, {}});
  g.push_back({"J", {L({{0.35, 1}, {0.85, 1}}), Join({L({{0.7, 1}}), Arc(0.45, 0.3, 0.25, 0.3, 0, -180)})}, {}});
  g.push_back({"K", {L({{0.15, 0}, {0.15, 1}}), L({{0.85, 1}, {0.15, 0.4}}), L({{0.38, 0.6}, {0.85, 0}})}, {}});
  g.push_back({"L", {L({{0.15, 1}, {0.15, 0}, {0.85, 0}})}, {}});
  g.push_back({"M", {L({{0.1, 0}, {0.1, 1}, {0.5, 0.35}, {0.9, 1}, {0.9, 0}})}, {}});
  g.push_back({"N", {L({{0.15, 0}, {0.15, 1}, {0.85, 0}, {0.85, 1}})}, {}});
  g.push_back({"O", {}, {{0.5, 0.5, 0.45}}});
  g.push_back({"P", {Join({L({{0.15, 0}, {0.15, 1}, {0.58, 1}}), Arc(0.58, 0.75, 0.27, 0.25, 90, -90), L({{0.15, 0.5}})})}, {}});
  g.push_back({"Q", {L({{0.6, 0.3}, {0.92, 0}})}, {{0.5, 0.52, 0.45}}});
  g.push_back({"R",
               {Join({L({{0.15, 0}, {0.15, 1}, {0.58, 1}}), Arc(0.58, 0.75, 0.27, 0.25, 90, -90), L({{0.15, 0.5}})}),
                L({{0.48, 0.5}, {0.85, 0}})},
               {}});
  // The upper arc runs counterclockwise to 270 degrees and ends at (0.5, 0.5), where the lower one
  // starts at 90 and runs clockwise.
  g.push_back({"S", {Join({Arc(0.5, 0.75, 0.33, 0.25, 20, 270), Arc(0.5, 0.25, 0.35, 0.25, 90, -160)})}, {}});
  g.push_back({"T", {L({{0.1, 1}, {0.9, 1}}), L({{0.5, 1}, {0.5, 0}})}, {}});
  g.push_back({"U", {Join({L({{0.15, 1}}), Arc(0.5, 0.35, 0.35, 0.35, 180, 360), L({{0.85, 1}})})}, {}});
  g.push_back({"V", {L({{0.1, 1}, {0.5, 0}, {0.9, 1}})}, {}});
  g.push_back({"W", {L({{0.05, 1}, {0.27, 0}, {0.5, 0.65}, {0.73, 0}, {0.95, 1}})}, {}});
  g.push_back({"X", {L({{0.1, 1}, {0.9, 0}}), L({{0.1, 0}, {0.9, 1}})}, {}});
  g.push_back({"Y", {L({{0.1, 1}, {0.5, 0.5}, {0.9, 1}}), L({{0.5, 0.5}, {0.5, 0}})}, {}});
  g.push_back({"Z", {L({{0.1, 1}, {0.9, 1}, {0.1, 0}, {0.9, 0}})}, {}});
  // The radii differ, so this is a full turn of Arc, 36 segments, and not a Circle.
  g.push_back({"0", {Arc(0.5, 0.5, 0.38, 0.5, 0, 360), L({{0.25, 0.15}, {0.75, 0.85}})}, {}});
  g.push_back({"1", {L({{0.28, 0.78}, {0.5, 1}, {0.5, 0}}), L({{0.28, 0}, {0.72, 0}})}, {}});
  g.push_back({"2", {Join({Arc(0.5, 0.7, 0.33, 0.3, 160, -35), L({{0.13, 0}, {0.87, 0}})})}, {}});
  g.push_back({"3", {Join({Arc(0.5, 0.76, 0.3, 0.24, 150, -90), Arc(0.5, 0.26, 0.34, 0.26, 90, -150)})}, {}});
  g.push_back({"4", {L({{0.7, 0}, {0.7, 1}, {0.1, 0.3}, {0.9, 0.3}})}, {}});
  g.push_back({"5", {Join({L({{0.82, 1}, {0.22, 1}, {0.17, 0.55}}), Arc(0.5, 0.32, 0.36, 0.32, 135, -150)})}, {}});
  g.push_back({"6", {Arc(0.72, 0.32, 0.52, 0.68, 95, 180)}, {{0.5, 0.3, 0.3}}});
  g.push_back({"7", {L({{0.1, 1}, {0.9, 1}, {0.35, 0}})}, {}});
  // The circles touch at y = 0.54 (0.77 - 0.23 and 0.27 + 0.27) and together fill the height from
  // 0 to 1.
  g.push_back({"8", {}, {{0.5, 0.77, 0.23}, {0.5, 0.27, 0.27}}});
  // The "6" turned by half a turn about (0.5, 0.5); change the two together.
  g.push_back({"9", {Arc(0.28, 0.68, 0.52, 0.68, 0, -85)}, {{0.5, 0.7, 0.3}}});
  g.push_back({"QMARK", {Join({Arc(0.5, 0.72, 0.3, 0.28, 160, -60), L({{0.5, 0.3}})})}, {{0.5, 0.06, 0.06}}});
  return g;
}

}  // namespace

std::vector<File> LetterFiles() {
  std::vector<File> files;
  for (const Glyph& glyph : Glyphs()) {
    // A new drawing for each glyph, so that no entity carries over into the next letter's file.
    CDxfFile file;
    for (const Outline& stroke : glyph.strokes) {
      const Outline s = WithoutRepeats(stroke);
      // Counted after the repeats are gone, so a stroke that shrinks to two points is written as a
      // line. In "A" the two legs are one open polyline of three points and the crossbar is a
      // line. Every stroke needs at least two different points.
      if (s.size() == 2) {
        AddLine(file, s[0].x, s[0].y, s[1].x, s[1].y);
      } else {
        AddPolyline(file, s, false);
      }
    }
    for (const Circle& c : glyph.circles) AddCircle(file, c.x, c.y, c.r);
    files.push_back({"DxfLetters/" + glyph.name + ".dxf", file.WriteToString()});
  }
  return files;
}

}  // namespace shipped
