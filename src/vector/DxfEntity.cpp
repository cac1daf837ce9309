/*
 * Gives the drawing entities their geometry: applying the drawing's transform, turning about the
 * origin, measuring a box and drawing on a device. Drawing maps points through the view matrix to
 * device integers, and a shape with a coordinate that does not fit is left out whole. An insert
 * measures or draws its block, whose entities may be inserts again, so the recursion shares
 * thread-local counters that bound it. Meshes are stored, measured and have their faces
 * reorganised, but draw nothing. Layer names and blocks are held as bare pointers, so their owner
 * must outlive the entities.
 */
#include "vector/DxfEntity.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "foundation/Constants.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "platform/DeviceContext.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

namespace {

// Nesting of inserts being measured or drawn on this thread, and the entities
// drawn through inserts since the outermost one began: a chain of blocks that
// each insert the previous one many times must not draw for ever.
thread_local int t_InsertDepth = 0;
thread_local std::uint64_t t_NestedDraws = 0;
// The depth limit alone does not bound the work: 32 levels of blocks that each insert the next one
// twice would mean about 2^32 draws. This cap stops at 65536.
constexpr std::uint64_t kMaxNestedDraws = std::uint64_t{1} << 16;

// Halves go towards positive infinity: 82.5 gives 83 and -2.5 gives -2.
int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A 2-D mapped point as device coordinates; false when it does not fit.
bool ViewToDevice(const CMatrix& view, const CVec& p, POINT& out) {
  CVec d = view.Transformed2D(p);
  // The y conversion is skipped when x does not fit, so after false the caller must not use out.
  return DeviceCoordFromDouble(d.x, &out.x) && DeviceCoordFromDouble(d.y, &out.y);
}

// The box must already hold a real or an inverted start value. The old bound is the first argument
// of min and max, so a NaN coordinate compares false and leaves the box as it was.
void Widen(CVec& min, CVec& max, double x, double y) {
  min.x = std::min(min.x, x);
  min.y = std::min(min.y, y);
  max.x = std::max(max.x, x);
  max.y = std::max(max.y, y);
}

}  // namespace

COLORREF DxfColourFromIndex(int index) {
  static const COLORREF kFirst[10] = {RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(255, 255, 0), RGB(0, 255, 0),
                                      RGB(0, 255, 255),   RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 0, 0),
                                      RGB(120, 120, 120), RGB(200, 200, 200)};
  static const int kGreys[6] = {84, 118, 152, 186, 220, 255};
  static const int kLevels[5] = {255, 165, 127, 76, 38};
  // kDxfColourByLayer (256) ends up here too, so a caller that wants the layer's colour has to
  // look it up before the call.
  if (index < 1 || index > 255) index = 7;
  if (index < 10) return kFirst[index];
  if (index >= 250) {
    int g = kGreys[index - 250];
    return RGB(g, g, g);
  }
  // Ten entries per hue of 15 degrees: full and half saturation at five levels.
  int hueBlock = (index - 10) / 10;
  int entry = (index - 10) % 10;
  int level = kLevels[entry / 2];
  bool half = (entry % 2) != 0;
  // The 24 hue blocks fall into six sextants of four; within one, one channel stays at the level,
  // one rises or falls by quarters and one stays 0. Index 32 gives hueBlock 2, entry 2, level 165,
  // sextant 0 and frac 0.5, so red is 165, green 82.5 and blue 0.
  int sextant = hueBlock / 4;
  double frac = (hueBlock % 4) / 4.0;
  double rising = level * frac;
  double falling = level * (1.0 - frac);
  double rgb[3] = {0, 0, 0};
  switch (sextant) {
    case 0: rgb[0] = level; rgb[1] = rising; break;
    case 1: rgb[0] = falling; rgb[1] = level; break;
    case 2: rgb[1] = level; rgb[2] = rising; break;
    case 3: rgb[1] = falling; rgb[2] = level; break;
    case 4: rgb[0] = rising; rgb[2] = level; break;
    default: rgb[0] = level; rgb[2] = falling; break;
  }
  int c[3];
  for (int k = 0; k < 3; ++k) {
    // Rounding comes before the halving, which works on integers. Index 32 ends as (165, 83, 0).
    // Index 33 is its half-saturated neighbour: 165 stays, 83 becomes (165 + 83 + 1) / 2 = 124,
    // and 0 becomes 165 / 2 = 82.
    c[k] = RoundHalfUp(rgb[k]);
    // Half saturation lies halfway between the channel and the level.
    if (half) c[k] = c[k] == 0 ? level / 2 : (level + c[k] + 1) / 2;
  }
  return RGB(c[0], c[1], c[2]);
}

// ---- CDxfEntity

void CDxfEntity::SetColour(int colour) {
  if (colour >= 1 && colour <= kDxfColourByLayer) m_Colour = colour;
}

void CDxfEntity::SetLayer(const char* name) {
  if (name == nullptr) {
    DxfTrace("CDxfEntity::SetLayer, bad pointer:%p", static_cast<const void*>(name));
    return;
  }
  // Only the pointer is kept, and a clone shares it, so the name must stay in place as long as any
  // entity refers to it.
  m_pLayer = name;
}

std::string CDxfEntity::GetLayerName() const {
  if (m_pLayer == nullptr || m_pLayer[0] == '\0') return "0";
  return m_pLayer;
}

// ---- CDxfPoint

void CDxfPoint::Transform(const CDxfFile* file) {
  if (file != nullptr) m_Position = file->TransformPoint(m_Position);
}

void CDxfPoint::Rotate(double radians) {
  if (radians != 0.0) m_Position.Rotate(radians);
}

void CDxfPoint::GetExtents(CVec& min, CVec& max) const {
  min.Set(m_Position.x, m_Position.y, m_Position.z);
  max.Set(m_Position.x, m_Position.y, m_Position.z);
}

void CDxfPoint::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  POINT p;
  // The cross has a fixed size in pixels whatever the zoom. Its arms are checked in 64-bit
  // arithmetic first, so the int sums below cannot overflow for a point at the edge of the range.
  if (!ViewToDevice(view, m_Position, p) || !IsDeviceCoordInRange(p.x - 2LL) || !IsDeviceCoordInRange(p.x + 2LL) ||
      !IsDeviceCoordInRange(p.y - 2LL) || !IsDeviceCoordInRange(p.y + 2LL))
    return;
  dc.Line(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
  dc.Line(p.x + 2, p.y - 2, p.x - 2, p.y + 2);
}

// ---- CDxfLine

CDxfLine::CDxfLine(const CVec& start, const CVec& end, int colour) : m_Start(start), m_End(end) {
  SetColour(colour);
}

void CDxfLine::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  m_Start = file->TransformPoint(m_Start);
  m_End = file->TransformPoint(m_End);
}

void CDxfLine::Rotate(double radians) {
  if (radians == 0.0) return;
  m_Start.Rotate(radians);
  m_End.Rotate(radians);
}

void CDxfLine::GetExtents(CVec& min, CVec& max) const {
  // The box is flat: z is set to 0 whatever the end points hold.
  min.Set(std::min(m_Start.x, m_End.x), std::min(m_Start.y, m_End.y), 0.0);
  max.Set(std::max(m_Start.x, m_End.x), std::max(m_Start.y, m_End.y), 0.0);
}

void CDxfLine::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  POINT a;
  POINT b;
  if (ViewToDevice(view, m_Start, a) && ViewToDevice(view, m_End, b)) dc.Line(a.x, a.y, b.x, b.y);
}

// ---- CDxfPline

void CDxfPline::AddVertex(const CVec& point, double bulge, double startWidth, double endWidth) {
  // Room for 16 at first: a polyline mostly has more than a few vertices,
  // and each doubling before that would move them all again.
  if (m_Vertices.size() == m_Vertices.capacity()) m_Vertices.reserve(std::max<size_t>(16, 2 * m_Vertices.size()));
  // The values follow the field order of CDxfVertex. Three of them are doubles, so reordering the
  // fields would swap bulge and widths without a compile error.
  m_Vertices.push_back(CDxfVertex{bulge, startWidth, endWidth, point});
}

void CDxfPline::AddVertex(double x, double y, double z) { AddVertex(CVec(x, y, z), 0.0, 0.0, 0.0); }

void CDxfPline::SetLastBulge(double bulge) {
  if (!m_Vertices.empty()) m_Vertices.back().m_Bulge = bulge;
}

CVec CDxfPline::GetVertexAt(unsigned i) const {
  if (i < m_Vertices.size()) return m_Vertices[i].m_Point;
  DxfAlert(MB_ICONEXCLAMATION, "GetVertexAt index out of range error:%d", static_cast<int>(i));
  return m_Vertices.empty() ? CVec() : m_Vertices[0].m_Point;
}

bool CDxfPline::IsPracticallyClosed(double tolerance) const {
  // Only the points are compared; the closed flag plays no part, so an open polyline that returns
  // to its start also counts.
  if (m_Vertices.size() < 2) return false;
  return m_Vertices.front().m_Point.Dist2D(m_Vertices.back().m_Point) <= tolerance;
}

void CDxfPline::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  // The bulges stay: each is the tangent of an angle, which a shift and a uniform scale do not
  // change.
  for (CDxfVertex& v : m_Vertices) v.m_Point = file->TransformPoint(v.m_Point);
}

void CDxfPline::Rotate(double radians) {
  if (radians == 0.0) return;
  for (CDxfVertex& v : m_Vertices) v.m_Point.Rotate(radians);
}

void CDxfPline::GetExtents(CVec& min, CVec& max) const {
  // Starts inverted so that the first vertex sets both bounds. A polyline without vertices keeps
  // this inverted box, with min above max.
  min.Set(1e200, 1e200, 0.0);
  max.Set(-1e200, -1e200, 0.0);
  for (const CDxfVertex& v : m_Vertices) Widen(min, max, v.m_Point.x, v.m_Point.y);
}

void CDxfPline::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  const size_t n = m_Vertices.size();
  if (n < 2) return;
  // Draws one side. The bulge comes from the vertex where the side starts, so the last vertex's
  // bulge matters only when the polyline is closed.
  auto segment = [&](const CDxfVertex& from, const CDxfVertex& to) {
    // A straight side must leave here: with a zero bulge the sine below is 0 and the radius has no
    // finite value.
    if (from.m_Bulge == 0.0) {
      POINT a;
      POINT b;
      if (ViewToDevice(view, from.m_Point, a) && ViewToDevice(view, to.m_Point, b)) dc.Line(a.x, a.y, b.x, b.y);
      return;
    }
    // A circular arc through both points whose included angle is 4 atan(bulge).
    const CVec& p0 = from.m_Point;
    const CVec& p1 = to.m_Point;
    double t = 4.0 * std::atan(from.m_Bulge);
    double s = p0.Dist2D(p1) / 2.0;
    // Half the chord over the sine of half the angle. For (0,0) to (2,0) with bulge 0.5, s is 1,
    // the sine is 0.8 and r is 1.25; off is then 0.75, the centre (1, 0.75), and the arc dips to y
    // = -0.5.
    double r = std::fabs(s / std::sin(t / 2.0));
    CVec dir(p1.x - p0.x, p1.y - p0.y, 0.0);
    double len = dir.Length2D();
    // Coincident points have no direction to divide by. The negated test also turns away a NaN
    // length.
    if (!(len > 0.0) || !std::isfinite(r)) return;
    dir = dir / len;
    // For a half circle r equals s, and rounding can make the difference slightly negative;
    // without the clamp the root would be NaN.
    double off = std::sqrt(std::max(0.0, r * r - s * s));
    CVec normal = from.m_Bulge > 0.0 ? CVec(-dir.y, dir.x, 0.0) : CVec(dir.y, -dir.x, 0.0);
    CVec centre((p0.x + p1.x) / 2.0 + normal.x * off, (p0.y + p1.y) / 2.0 + normal.y * off, 0.0);
    double a0 = std::atan2(p0.y - centre.y, p0.x - centre.x);
    POINT pts[13];
    // Twelve chords stand for the arc. t carries the sign of the bulge, so a positive one sweeps
    // counter-clockwise in drawing coordinates and a negative one clockwise.
    for (int i = 0; i <= 12; ++i) {
      double a = a0 + t * i / 12.0;
      if (!ViewToDevice(view, CVec(centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0.0), pts[i])) return;
    }
    dc.Polyline(pts, 13);
  };
  for (size_t i = 0; i + 1 < n; ++i) segment(m_Vertices[i], m_Vertices[i + 1]);
  // Two vertices are enough here: (0,0) and (2,0), both with bulge 1, give the lower half circle
  // first and the upper one from this closing side.
  if (m_bClosed) segment(m_Vertices[n - 1], m_Vertices[0]);
}

// ---- CDxfCircle

CDxfCircle::CDxfCircle(const CVec& centre, double radius, const char* layer) : m_Centre(centre), m_Radius(radius) {
  // Null is allowed here and means no layer; testing it first avoids the trace that SetLayer
  // writes for null.
  if (layer != nullptr) SetLayer(layer);
}

void CDxfCircle::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  m_Centre = file->TransformPoint(m_Centre);
  m_Radius = file->TransformLength(m_Radius);
}

void CDxfCircle::Rotate(double radians) {
  if (radians != 0.0) m_Centre.Rotate(radians);
}

void CDxfCircle::GetExtents(CVec& min, CVec& max) const {
  min.Set(m_Centre.x - m_Radius, m_Centre.y - m_Radius, 0.0);
  max.Set(m_Centre.x + m_Radius, m_Centre.y + m_Radius, 0.0);
}

void CDxfCircle::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  CVec m = view.Transform3D(m_Centre);
  // The device radius is the distance from the mapped centre to a mapped point of the circle, so
  // it follows the view's scale and stays right when the view turns or mirrors.
  CVec e = view.Transform3D(CVec(m_Centre.x, m_Centre.y + m_Radius, m_Centre.z));
  double r = m.Dist2D(e);
  RECT box;
  // r is a distance and so not negative, which keeps left <= right and top <= bottom even if the
  // view flips y.
  if (!DeviceCoordFromDouble(m.x - r, &box.left) || !DeviceCoordFromDouble(m.y - r, &box.top) ||
      !DeviceCoordFromDouble(m.x + r, &box.right) || !DeviceCoordFromDouble(m.y + r, &box.bottom))
    return;
  dc.Ellipse(box);
}

// ---- CDxfEllipse

CDxfEllipse::CDxfEllipse(const CVec& centre, double xRadius, double yRadius, const char* layer)
    : m_Centre(centre), m_XRadius(xRadius), m_YRadius(yRadius) {
  if (layer != nullptr) SetLayer(layer);
}

void CDxfEllipse::Rotate(double radians) {
  if (radians != 0.0) m_Centre.Rotate(radians);
}

void CDxfEllipse::GetExtents(CVec& min, CVec& max) const {
  min.Set(m_Centre.x - m_XRadius, m_Centre.y - m_YRadius, 0.0);
  max.Set(m_Centre.x + m_XRadius, m_Centre.y + m_YRadius, 0.0);
}

// ---- CDxfArc

void CDxfArc::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  m_Centre = file->TransformPoint(m_Centre);
  m_Radius = file->TransformLength(m_Radius);
}

void CDxfArc::Rotate(double radians) {
  if (radians == 0.0) return;
  m_Centre.Rotate(radians);
  double degrees = radians * g_DegPerRad;
  // Both angles move by the same amount, which keeps the span. They are not brought back into
  // 0..360, so readers must accept values outside one turn.
  m_StartAngle += degrees;
  m_EndAngle += degrees;
}

void CDxfArc::GetExtents(CVec& min, CVec& max) const {
  // The box of the two end points only.
  double a = m_StartAngle * g_RadPerDeg;
  double b = m_EndAngle * g_RadPerDeg;
  double x0 = m_Centre.x + m_Radius * std::cos(a);
  double y0 = m_Centre.y + m_Radius * std::sin(a);
  double x1 = m_Centre.x + m_Radius * std::cos(b);
  double y1 = m_Centre.y + m_Radius * std::sin(b);
  min.Set(std::min(x0, x1), std::min(y0, y1), 0.0);
  max.Set(std::max(x0, x1), std::max(y0, y1), 0.0);
}

void CDxfArc::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  // Equal angles mean an empty arc, not a full circle; a full turn has to be stored as, say, 0 to
  // 360.
  if (std::fabs(m_EndAngle - m_StartAngle) < 0.00001) return;
  CVec m = view.Transform3D(m_Centre);
  CVec e = view.Transform3D(CVec(m_Centre.x + m_Radius, m_Centre.y, m_Centre.z));
  double r = m.Dist2D(e);
  // Arcs smaller than a pixel in radius are dropped. The negated comparison also catches NaN, and
  // isfinite catches infinity.
  if (!(r >= 1.0) || !std::isfinite(r)) return;
  double t0 = std::atan2(e.y - m.y, e.x - m.x) * g_DegPerRad;
  double a = t0 + m_StartAngle;
  double b = t0 + m_EndAngle;
  // Keeps the sweep going from start to end across zero: with t0 at 0, 350 to 10 becomes 350 to
  // 370, a sweep of 20 degrees instead of 340 backwards.
  if (a > b) b += 360.0;
  POINT pts[50];
  for (int i = 0; i < 50; ++i) {
    // Fifty points make 49 chords, so the division by 49 puts the last point exactly on the end
    // angle.
    double ang = (a + i * (b - a) / 49.0) * g_RadPerDeg;
    if (!DeviceCoordFromDouble(m.x + r * std::cos(ang), &pts[i].x) ||
        !DeviceCoordFromDouble(m.y - r * std::sin(ang), &pts[i].y))
      return;
  }
  dc.Polyline(pts, 50);
}

// ---- CDxfText

void CDxfText::SetText(const std::string& text) { m_Text = text.substr(0, kMaxText); }

std::string CDxfText::GetDrawnText() const {
  std::string out;
  for (size_t i = 0; i < m_Text.size();) {
    // A "%%" with nothing after it, or followed by another letter, is copied as it stands. "%%C20
    // %%Uab" becomes "D20 ab".
    if (m_Text.compare(i, 2, "%%") == 0 && i + 2 < m_Text.size()) {
      char c = m_Text[i + 2];
      if (c == 'C' || c == 'c') {
        out += 'D';
        i += 3;
        continue;
      }
      if (c == 'U' || c == 'u') {
        i += 3;
        continue;
      }
    }
    out += m_Text[i++];
  }
  return out.substr(0, kMaxText);
}

void CDxfText::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  m_Insertion = file->TransformPoint(m_Insertion);
  m_Height = file->TransformLength(m_Height);
}

void CDxfText::Rotate(double radians) {
  if (radians == 0.0) return;
  m_Insertion.Rotate(radians);
  m_Rotation += radians * g_DegPerRad;
}

void CDxfText::GetExtents(CVec& min, CVec& max) const {
  // An estimate, not a font measurement: each stored character counts as 0.4 of the height, so 5
  // characters of height 10 with factor 1 are 20 wide. Codes such as "%%U" count too, and the
  // rotation is not applied.
  double len = m_WidthFactor * (m_Height * static_cast<double>(m_Text.size()) / 2.5);
  double x = m_Insertion.x;
  double y = m_Insertion.y;
  // 0 starts the text at the insertion point, 1 centres it there and 2 ends it there. Other values
  // give a box without width.
  switch (m_HorzJustify) {
    case 0: min.x = x; max.x = x + len; break;
    case 1: min.x = x - len / 2.0; max.x = x + len / 2.0; break;
    case 2: min.x = x - len; max.x = x; break;
    default: min.x = x; max.x = x; break;
  }
  min.y = y - m_Height;
  max.y = y + m_Height;
}

void CDxfText::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  // The device draws text in its one font, so only the place follows the
  // entity: the height sets how far above the insertion point the text sits.
  POINT p;
  if (!ViewToDevice(view, m_Insertion, p)) return;
  // With a view scale of 2 and a height of 11, 1.45 x 22 is 31.9, f becomes 32 and the text is
  // placed floor(27.2) = 27 pixels higher.
  double f = 1.0 + std::floor(1.45 * view.getval(0, 0) * m_Height);
  int up = 0;
  if (!DeviceCoordFromDouble(std::floor(0.85 * f), &up) || !IsDeviceCoordInRange(static_cast<long long>(p.y) - up))
    return;
  std::string text = GetDrawnText();
  if (!text.empty()) dc.TextOut(p.x, p.y - up, text);
}

// ---- CDxfMesh

unsigned CDxfMesh::AddMeshPoint(const CVec& point) {
  m_Points.push_back(point);
  // The unused entry 0 makes the number equal to the index: after the first point the size is 2
  // and the result is 1.
  return static_cast<unsigned>(m_Points.size() - 1);
}

// Corner numbers are not checked on entry, so a face may come before its points. They are resolved
// by GetPoint when used.
void CDxfMesh::AddFace(const CDxfMeshFace& face) { m_Faces.push_back(face); }

void CDxfMesh::AddVertexRecord(const CVec& point, int vertexFlags, const CDxfMeshFace& face) {
  if (vertexFlags & 64)
    AddMeshPoint(point);
  else
    AddFace(face);
}

CVec CDxfMesh::GetPoint(unsigned n) const {
  // Callers cast signed corner numbers to unsigned, so a negative one becomes huge and fails the
  // upper test; it gives the zero vector like 0 does.
  if (n > 0 && n < m_Points.size()) return m_Points[n];
  if (m_Points.size() <= 1)
    DxfTrace("Mesh GetPoint(%d), but m_pPoints == NULL", static_cast<int>(n));
  else
    DxfTrace("GetPoint(%d) out of range. Correct values\nfor this mesh are between 1 and %d", static_cast<int>(n),
             static_cast<int>(m_Points.size() - 1));
  return CVec();
}

int CDxfMesh::GetFacePoints(CVec out[4], const CDxfMeshFace& face) const {
  // The clamp keeps a bad corner count from writing past out[3]. Entries from n onwards are left
  // untouched.
  int n = std::clamp(face.m_NumCorners, 0, 4);
  for (int i = 0; i < n; ++i) out[i] = GetPoint(static_cast<unsigned>(face.m_Corners[i]));
  return n;
}

CVec CDxfMesh::GetFaceNormal(const CDxfMeshFace& face) const {
  CVec p0 = GetPoint(static_cast<unsigned>(face.m_Corners[0]));
  CVec p1 = GetPoint(static_cast<unsigned>(face.m_Corners[1]));
  CVec p2 = GetPoint(static_cast<unsigned>(face.m_Corners[face.m_NumCorners == 4 ? 3 : 2]));
  CVec n;
  n.SetCrossProduct(p1 - p0, p2 - p0);
  n.Normalize3D();
  return n;
}

void CDxfMesh::MergeTriangles() {
  // Each triangle is joined to the first later triangle that shares exactly
  // two of its points and lies in its plane, as a pairwise search would, but
  // the later triangles are found through a map of shared edges.
  const size_t n = m_Faces.size();
  if (n < 2) return;
  // Puts the smaller number in the upper half, so 2-5 and 5-2 are the same edge. The casts through
  // 32 bits keep a negative number's sign from spilling into the other half.
  auto edgeKey = [](int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
  };
  std::vector<CVec> normals(n);
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byEdge;
  // Faces are entered in index order, so each edge list is ascending; the upper_bound search below
  // depends on that.
  for (size_t i = 0; i < n; ++i) {
    const CDxfMeshFace& f = m_Faces[i];
    if (f.m_NumCorners != 3) continue;
    normals[i] = GetFaceNormal(f);
    std::uint64_t keys[3] = {edgeKey(f.m_Corners[0], f.m_Corners[1]), edgeKey(f.m_Corners[1], f.m_Corners[2]),
                             edgeKey(f.m_Corners[0], f.m_Corners[2])};
    for (int k = 0; k < 3; ++k) {
      // A triangle such as 1, 2, 1 yields the edge 1-2 twice, but must stand in that list only
      // once.
      bool repeated = false;
      for (int j = 0; j < k; ++j) repeated = repeated || keys[j] == keys[k];
      if (!repeated) byEdge[keys[k]].push_back(static_cast<std::uint32_t>(i));
    }
  }
  auto contains = [](const CDxfMeshFace& f, int p) {
    return f.m_Corners[0] == p || f.m_Corners[1] == p || f.m_Corners[2] == p;
  };
  for (size_t a = 0; a < n; ++a) {
    CDxfMeshFace& fa = m_Faces[a];
    // Also passes over faces already merged, which now have 4 or 0 corners, so a triangle is
    // joined at most once.
    if (fa.m_NumCorners != 3) continue;
    const int* ca = fa.m_Corners;
    // A triangle that repeats a point has no edge to share.
    if (ca[0] == ca[1] || ca[1] == ca[2] || ca[0] == ca[2]) continue;
    const CVec& na = normals[a];
    size_t best = n;
    std::uint64_t keys[3] = {edgeKey(ca[0], ca[1]), edgeKey(ca[1], ca[2]), edgeKey(ca[0], ca[2])};
    for (std::uint64_t key : keys) {
      const std::vector<std::uint32_t>& list = byEdge[key];
      // Starts just after face a, and each list is left once it cannot beat best. The lowest
      // matching index over the three edges wins, whichever edge it came from.
      auto it = std::upper_bound(list.begin(), list.end(), static_cast<std::uint32_t>(a));
      for (; it != list.end() && *it < best; ++it) {
        const CDxfMeshFace& fb = m_Faces[*it];
        if (fb.m_NumCorners != 3) continue;
        int shared = 0;
        for (int k = 0; k < 3; ++k) shared += contains(fb, ca[k]) ? 1 : 0;
        // Three shared points mean the same triangle again, which must not be joined to itself.
        if (shared != 2) continue;
        CVec nb = normals[*it];
        bool coplanar = na.Dist3D(nb) <= 0.01;
        if (!coplanar) {
          // The partner may be wound the other way, so its opposite normal is tried as well. nb is
          // a copy, so the stored normal stays. For unit normals a distance of 0.01 is about 0.6
          // degrees.
          nb.Negate();
          coplanar = na.Dist3D(nb) <= 0.01;
        }
        if (coplanar) {
          best = *it;
          break;
        }
      }
    }
    if (best == n) continue;
    CDxfMeshFace& fb = m_Faces[best];
    int fourth = -1;
    for (int k = 0; k < 3 && fourth == -1; ++k)
      if (!contains(fa, fb.m_Corners[k])) fourth = fb.m_Corners[k];
    // A partner that repeats a point, such as 1, 2, 1, can share two points and still have none
    // outside fa. Both faces are then left as they were.
    if (fourth == -1) {
      DxfTrace("MergeTriangles, Error: could not find 4th point");
      continue;
    }
    int pos[2];
    int found = 0;
    for (int k = 0; k < 3; ++k)
      if (contains(fb, ca[k])) pos[found++] = k;
    // ca points into the face being rewritten, so these corners are saved first. The fourth point
    // goes between the two shared ones, which keeps fa's winding: for 1, 2, 3 and fourth point 9,
    // shared 1-2 gives 1, 9, 2, 3; shared 2-3 gives 1, 2, 9, 3; shared 1-3 gives 1, 2, 3, 9.
    int c1 = ca[1];
    int c2 = ca[2];
    if (pos[0] == 0 && pos[1] == 1) {
      fa.m_Corners[1] = fourth;
      fa.m_Corners[2] = c1;
      fa.m_Corners[3] = c2;
    } else if (pos[0] == 1 && pos[1] == 2) {
      fa.m_Corners[2] = fourth;
      fa.m_Corners[3] = c2;
    } else {
      fa.m_Corners[3] = fourth;
    }
    fa.m_NumCorners = 4;
    // The partner is emptied, not erased: erasing would shift the indices held in byEdge and
    // normals.
    fb.m_NumCorners = 0;
  }
}

void CDxfMesh::ReverseFaces() {
  for (CDxfMeshFace& f : m_Faces)
    if (f.m_NumCorners == 3 || f.m_NumCorners == 4) std::reverse(f.m_Corners, f.m_Corners + f.m_NumCorners);
}

void CDxfMesh::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  for (size_t i = 1; i < m_Points.size(); ++i) m_Points[i] = file->TransformPoint(m_Points[i]);
}

void CDxfMesh::GetExtents(CVec& min, CVec& max) const {
  // Without points the caller's min and max stay unchanged.
  if (m_Points.size() <= 1) return;
  const CVec& first = m_Points[1];
  min.Set(first.x, first.y, first.z);
  max.Set(first.x, first.y, first.z);
  for (size_t i = 2; i < m_Points.size(); ++i) {
    const CVec& p = m_Points[i];
    Widen(min, max, p.x, p.y);
    min.z = std::min(min.z, p.z);
    max.z = std::max(max.z, p.z);
  }
}

// ---- CDxfPgonMesh

std::unique_ptr<CDxfEntity> CDxfPgonMesh::Clone() const {
  std::uint64_t need = GetPointCapacity();
  if (m_Points.size() != need) {
    DxfMsg("Number of points specified in the mesh is %llu\nBut a M=%u by N=%u mesh requires %llu points\n"
           "Cannot clone this mesh.",
           static_cast<unsigned long long>(m_Points.size()), m_M, m_N, static_cast<unsigned long long>(need));
    return nullptr;
  }
  return std::make_unique<CDxfPgonMesh>(*this);
}

void CDxfPgonMesh::UpdateFaceCount() {
  m_NumFaces = 0;
  // Besides meaning no faces, this keeps the unsigned subtractions below from wrapping at 0.
  if (m_M <= 1 || m_N <= 1) return;
  // For M = 4 and N = 3 this is 3 x 2 = 6. Flag 1 alone adds a strip of 2 faces, flag 32 alone one
  // of 3.
  m_NumFaces = std::uint64_t{m_M - 1} * (m_N - 1);
  if (m_Flags & 1) m_NumFaces += m_N - 1;
  if (m_Flags & 32) m_NumFaces += m_M - 1;
}

void CDxfPgonMesh::SetM(unsigned m) {
  m_M = m;
  UpdateFaceCount();
}

void CDxfPgonMesh::SetN(unsigned n) {
  m_N = n;
  UpdateFaceCount();
}

void CDxfPgonMesh::SetFlags(int flags) {
  m_Flags = flags;
  UpdateFaceCount();
}

void CDxfPgonMesh::AddPoint(const CVec& point) {
  // The capacity comes from M and N, so both must be set before points are added; while either is
  // 0 every point is refused. A product above kMaxPoints refuses them from the first one on.
  std::uint64_t need = GetPointCapacity();
  if (m_Points.size() < need && need <= kMaxPoints) {
    m_Points.push_back(point);
    return;
  }
  // Told once per mesh: a file may hold any number of points beyond.
  if (m_bOverflowShown) return;
  m_bOverflowShown = true;
  DxfMsg("CDxfPgonMesh::AddPoint, too many points\nM=%u N=%u NumPoints=%llu", m_M, m_N,
         static_cast<unsigned long long>(need));
}

void CDxfPgonMesh::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  for (CVec& p : m_Points) p = file->TransformPoint(p);
}

void CDxfPgonMesh::GetExtents(CVec& min, CVec& max) const {
  if (GetPointCapacity() == 0 || m_Points.empty()) return;
  min.Set(m_Points[0].x, m_Points[0].y, 0.0);
  max.Set(m_Points[0].x, m_Points[0].y, 0.0);
  for (const CVec& p : m_Points) Widen(min, max, p.x, p.y);
  // Points not yet added count as the origin, as in a zeroed array.
  if (m_Points.size() < GetPointCapacity()) Widen(min, max, 0.0, 0.0);
}

// ---- CDxfInsert

void CDxfInsert::Transform(const CDxfFile* file) {
  if (file == nullptr) return;
  m_Insertion = file->TransformPoint(m_Insertion);
  m_Scale.x = file->TransformLength(m_Scale.x);
  m_Scale.y = file->TransformLength(m_Scale.y);
}

void CDxfInsert::Rotate(double radians) {
  if (radians == 0.0) return;
  m_Insertion.Rotate(radians);
  m_Rotation += radians * g_DegPerRad;
}

void CDxfInsert::GetExtents(CVec& min, CVec& max) const {
  if (m_pBlock == nullptr || t_InsertDepth >= kMaxNesting) return;
  CVec bmin;
  CVec bmax;
  // Counts this level while the block is measured, so that inserts reached from inside it see the
  // greater depth.
  ++t_InsertDepth;
  m_pBlock->GetExtents(bmin, bmax);
  --t_InsertDepth;
  CMatrix m;
  m.SetScaleRotateTranslate(m_Scale, m_Rotation * g_RadPerDeg, m_Insertion);
  // All four corners are mapped because a rotation can make any of them the extreme one: a 2 by 1
  // box turned by 90 degrees becomes 1 wide and 2 high.
  const CVec corners[4] = {CVec(bmin.x, bmin.y, 0.0), CVec(bmax.x, bmin.y, 0.0), CVec(bmax.x, bmax.y, 0.0),
                           CVec(bmin.x, bmax.y, 0.0)};
  for (int i = 0; i < 4; ++i) {
    CVec p = m.Transform3D(corners[i]);
    // The first corner sets the box instead of widening it; otherwise the caller's zero start
    // would pull the origin in.
    if (i == 0) {
      min.Set(p.x, p.y, p.z);
      max.Set(p.x, p.y, p.z);
      continue;
    }
    Widen(min, max, p.x, p.y);
    min.z = std::min(min.z, p.z);
    max.z = std::max(max.z, p.z);
  }
}

void CDxfInsert::DrawIntoDC(DeviceContext& dc, const CMatrix& view) const {
  // A block that inserts itself, directly or through others, ends here at the depth limit.
  if (m_pBlock == nullptr || t_InsertDepth >= kMaxNesting) return;
  // Only the outermost insert clears the count, so each one drawn from outside has its own budget,
  // shared by everything nested in it.
  if (t_InsertDepth == 0) t_NestedDraws = 0;
  CMatrix place;
  place.SetScaleRotateAboutPoint(m_pBlock->GetBasePoint(), m_Scale, m_Rotation * g_RadPerDeg, m_Insertion);
  // Block coordinates go through the placement first and then the view. Nested inserts receive m
  // as their view, so placements build up level by level.
  CMatrix m = view * place;
  ++t_InsertDepth;
  for (const auto& e : m_pBlock->Entities().Entities()) {
    // Once the budget is spent the count stays above it, so every enclosing level stops at its
    // next entity. The loop is left by break, not return, because the depth must still be lowered
    // below.
    if (++t_NestedDraws > kMaxNestedDraws) break;
    e->DrawIntoDC(dc, m);
  }
  --t_InsertDepth;
}
