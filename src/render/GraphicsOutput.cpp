#include "render/GraphicsOutput.h"

#include <algorithm>
#include <cmath>

#include "foundation/Random.h"
#include "platform/DeviceContext.h"
#include "platform/X86Kernels.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutputDetail.h"
#include "render/PsOp.h"
#include "render/Shape.h"
#include "render/VertList.h"

#if ZX_X86_KERNELS()
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace go_detail {

// Each reach for the device counts as one call of the drawing's budget; a
// destination whose budget is spent draws nothing more.
DeviceContext* DcOf(CGrafDest* dest) {
  return dest != nullptr && dest->SpendDrawingCall() ? dest->GetBitmapDC() : nullptr;
}
CPsOp* PsOf(CGrafDest* dest) {
  return dest != nullptr && !dest->IsDrawingBudgetSpent() ? dest->GetVectorDest() : nullptr;
}

bool ToDevice(const CMatrix& m, const CVec& p, POINT& out) {
  const CVec t = m.Transformed2D(p);
  int x = 0;
  int y = 0;
  if (!DeviceCoordFromDouble(t.x, &x) || !DeviceCoordFromDouble(t.y, &y)) return false;
  out.x = x;
  out.y = y;
  return true;
}

#if ZX_X86_KERNELS()
namespace {

// Points two at a time in four lanes (x, y, x, y), each lane making the
// single point's sums in the same order (n even). Whether every one is in
// range.
[[gnu::target("avx2")]] bool ToDevicePairs(const CMatrix& m, const CVec* points, size_t n, POINT* to) {
  constexpr double kMax = kMaxDeviceCoord;
  const __m256d byX = _mm256_set_pd(m.getval(1, 0), m.getval(0, 0), m.getval(1, 0), m.getval(0, 0));
  const __m256d byY = _mm256_set_pd(m.getval(1, 1), m.getval(0, 1), m.getval(1, 1), m.getval(0, 1));
  const __m256d shift = _mm256_set_pd(m.getval(1, 3), m.getval(0, 3), m.getval(1, 3), m.getval(0, 3));
  const __m256d high = _mm256_set1_pd(kMax);
  const __m256d low = _mm256_set1_pd(-kMax);
  __m256d inRange = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
  for (size_t i = 0; i < n; i += 2) {
    const __m256d xy = _mm256_set_m128d(_mm_loadu_pd(&points[i + 1].x), _mm_loadu_pd(&points[i].x));
    const __m256d x = _mm256_unpacklo_pd(xy, xy);
    const __m256d y = _mm256_unpackhi_pd(xy, xy);
    const __m256d t = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(byX, x), _mm256_mul_pd(byY, y)), shift);
    const __m256d in = _mm256_and_pd(_mm256_cmp_pd(t, low, _CMP_GE_OQ), _mm256_cmp_pd(t, high, _CMP_LE_OQ));
    inRange = _mm256_and_pd(inRange, in);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm256_cvttpd_epi32(_mm256_and_pd(t, in)));
  }
  return _mm256_movemask_pd(inRange) == 15;
}

}  // namespace
#endif

bool ToDevice(const CMatrix& m, const CVec* points, size_t n, std::vector<POINT>& out) {
  out.resize(n);
  return ToDevice(m, points, n, out.data());
}

bool ToDevice(const CMatrix& m, const CVec* points, size_t n, POINT* out) {
  // The same sums as the single point's, without a branch per point: a list
  // is hundreds of points, and a point out of range fails the whole list.
  // Not a number and the infinities fail the range comparisons too.
  constexpr double kMax = kMaxDeviceCoord;
  // Pairs of points first, in wider vectors where the processor has them;
  // the points after them as below.
  size_t first = 0;
  bool pairsInRange = true;
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse) {
    first = n / 2 * 2;
    pairsInRange = ToDevicePairs(m, points, first, out);
  }
#endif
#if ZX_X86_KERNELS()
  // x and y side by side: each lane makes the single point's sums in the
  // same order, so the results are the same to the bit.
  const __m128d byX = _mm_set_pd(m.getval(1, 0), m.getval(0, 0));
  const __m128d byY = _mm_set_pd(m.getval(1, 1), m.getval(0, 1));
  const __m128d shift = _mm_set_pd(m.getval(1, 3), m.getval(0, 3));
  const __m128d high = _mm_set1_pd(kMax);
  const __m128d low = _mm_set1_pd(-kMax);
  __m128d inRange = _mm_castsi128_pd(_mm_set1_epi32(-1));
  POINT* to = out;
  for (size_t i = first; i < n; ++i) {
    const __m128d t = _mm_add_pd(_mm_add_pd(_mm_mul_pd(byX, _mm_set1_pd(points[i].x)),
                                            _mm_mul_pd(byY, _mm_set1_pd(points[i].y))),
                                 shift);
    const __m128d in = _mm_and_pd(_mm_cmpge_pd(t, low), _mm_cmple_pd(t, high));
    inRange = _mm_and_pd(inRange, in);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + i), _mm_cvttpd_epi32(_mm_and_pd(t, in)));
  }
  return pairsInRange && _mm_movemask_pd(inRange) == 3;
#else
  const double m00 = m.getval(0, 0);
  const double m01 = m.getval(0, 1);
  const double m03 = m.getval(0, 3);
  const double m10 = m.getval(1, 0);
  const double m11 = m.getval(1, 1);
  const double m13 = m.getval(1, 3);
  bool inRange = pairsInRange;
  for (size_t i = first; i < n; ++i) {
    const double x = m00 * points[i].x + m01 * points[i].y + m03;
    const double y = m10 * points[i].x + m11 * points[i].y + m13;
    const bool in = (x >= -kMax) & (x <= kMax) & (y >= -kMax) & (y <= kMax);
    inRange &= in;
    out[i].x = static_cast<int>(in ? x : 0.0);
    out[i].y = static_cast<int>(in ? y : 0.0);
  }
  return inRange;
#endif
}

int TruncWidth(double w) {
  int pixels = 1;
  if (!DeviceCoordFromDouble(w, &pixels)) {
    // Not a number: the thinnest pen; beyond the device range: the widest.
    if (std::isnan(w)) return 1;
    return w > 0 ? kMaxDeviceCoord : -kMaxDeviceCoord;
  }
  return pixels;
}

int PenWidthA(double width, const CMatrix& device) { return TruncWidth(width * device.getval(0, 0)); }

int PenWidthB(double width, const CMatrix& device) {
  if (width < 0) return TruncWidth(-width);
  return PenWidthA(width, device);
}

double PsWidthA(double width) { return width < 0 ? 0.0 : width; }

double PsWidthB(double width, const CMatrix& device) {
  if (!(width < 0)) return width;
  const double scale = std::fabs(device.getval(0, 0));
  return scale > 0 ? -width / scale : 0.0;
}

DcSelection::~DcSelection() {
  if (m_bPenSaved) m_DC.SelectPen(m_OldPen);
  if (m_bBrushSaved) m_DC.SelectBrush(m_OldBrush);
}

void DcSelection::Pen(const DcPen& pen) {
  DcPen old = m_DC.SelectPen(pen);
  if (!m_bPenSaved) {
    m_OldPen = old;
    m_bPenSaved = true;
  }
}

void DcSelection::Brush(const DcBrush& brush) {
  DcBrush old = m_DC.SelectBrush(brush);
  if (!m_bBrushSaved) {
    m_OldBrush = old;
    m_bBrushSaved = true;
  }
}

const char* ShapeName(const CVertList& list) {
  const CShape* shape = dynamic_cast<const CShape*>(&list);
  return shape != nullptr ? shape->GetName() : "";
}

bool UseNamedPath(CPsOp& ps, const CVertList& list) {
  const char* name = ShapeName(list);
  if (name[0] == '\0') return false;
  if (ps.NamedPathExists(name)) return true;
  const VecList_t& points = list.GetPoints();
  ps.DefineNamedPath(name, points.data(), static_cast<unsigned>(points.size()));
  // A name the writer could not keep is drawn from its points instead.
  return ps.NamedPathExists(name);
}

namespace {

#if ZX_X86_KERNELS()
// Points i and i + 1 as (x, y, x, y).
[[gnu::target("avx2")]] inline __m256d PairAt(const CVec* points, size_t i) {
  return _mm256_set_m128d(_mm_loadu_pd(&points[i + 1].x), _mm_loadu_pd(&points[i].x));
}

// The extremes of n >= 4 points, four at a time as two pairs.
[[gnu::target("avx2")]] void ExtremesWide(const CVec* points, size_t n, double& x0, double& y0, double& x1,
                                          double& y1) {
  __m256d low[2] = {PairAt(points, 0), PairAt(points, 2)};
  __m256d high[2] = {low[0], low[1]};
  size_t i = 4;
  for (; i + 4 <= n; i += 4) {
    const __m256d p = PairAt(points, i);
    const __m256d q = PairAt(points, i + 2);
    low[0] = _mm256_min_pd(p, low[0]);
    high[0] = _mm256_max_pd(p, high[0]);
    low[1] = _mm256_min_pd(q, low[1]);
    high[1] = _mm256_max_pd(q, high[1]);
  }
  // The last points again as a whole group: a point taken twice changes no
  // extreme.
  if (i < n) {
    const __m256d p = PairAt(points, n - 4);
    const __m256d q = PairAt(points, n - 2);
    low[0] = _mm256_min_pd(p, low[0]);
    high[0] = _mm256_max_pd(p, high[0]);
    low[1] = _mm256_min_pd(q, low[1]);
    high[1] = _mm256_max_pd(q, high[1]);
  }
  const __m256d low4 = _mm256_min_pd(low[1], low[0]);
  const __m256d high4 = _mm256_max_pd(high[1], high[0]);
  const __m128d lowest = _mm_min_pd(_mm256_extractf128_pd(low4, 1), _mm256_castpd256_pd128(low4));
  const __m128d highest = _mm_max_pd(_mm256_extractf128_pd(high4, 1), _mm256_castpd256_pd128(high4));
  x0 = _mm_cvtsd_f64(lowest);
  y0 = _mm_cvtsd_f64(_mm_unpackhi_pd(lowest, lowest));
  x1 = _mm_cvtsd_f64(highest);
  y1 = _mm_cvtsd_f64(_mm_unpackhi_pd(highest, highest));
}
#endif

// The smallest and largest x and y of n points; false for no point. A
// coordinate that is not a number is passed over or makes an extreme not a
// number (then no box is made): either way safe, as such a list cannot be
// placed and draws nothing.
bool Extremes(const CVec* points, size_t n, double& x0, double& y0, double& x1, double& y1) {
  if (n == 0) return false;
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse && n >= 4) {
    ExtremesWide(points, n, x0, y0, x1, y1);
    return true;
  }
#endif
#if ZX_X86_KERNELS()
  // x and y side by side, two points at a time in separate sums: a list is
  // hundreds of points. The minimum of a value that is not a number and
  // another is the other.
  __m128d low[2] = {_mm_loadu_pd(&points[0].x), _mm_loadu_pd(&points[0].x)};
  __m128d high[2] = {low[0], low[0]};
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    for (size_t k = 0; k < 2; ++k) {
      const __m128d p = _mm_loadu_pd(&points[i + k].x);
      low[k] = _mm_min_pd(p, low[k]);
      high[k] = _mm_max_pd(p, high[k]);
    }
  }
  if (i < n) {
    const __m128d p = _mm_loadu_pd(&points[i].x);
    low[0] = _mm_min_pd(p, low[0]);
    high[0] = _mm_max_pd(p, high[0]);
  }
  const __m128d lowest = _mm_min_pd(low[1], low[0]);
  const __m128d highest = _mm_max_pd(high[1], high[0]);
  x0 = _mm_cvtsd_f64(lowest);
  y0 = _mm_cvtsd_f64(_mm_unpackhi_pd(lowest, lowest));
  x1 = _mm_cvtsd_f64(highest);
  y1 = _mm_cvtsd_f64(_mm_unpackhi_pd(highest, highest));
#else
  x0 = x1 = points[0].x;
  y0 = y1 = points[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = points[i].x < x0 ? points[i].x : x0;
    x1 = points[i].x > x1 ? points[i].x : x1;
    y0 = points[i].y < y0 ? points[i].y : y0;
    y1 = points[i].y > y1 ? points[i].y : y1;
  }
#endif
  return true;
}

}  // namespace

bool DeviceBoundsOf(const CMatrix& m, double x0, double y0, double x1, double y1, DeviceBounds& out) {
  // One device axis: a x + b y + c over the box. Each point's sums round by a
  // few units in the last place of the largest term, the truncation moves it
  // by less than 1: two pixels and a billionth of the terms cover both.
  auto axis = [&](double a, double b, double c, double& low, double& high) {
    const double ax0 = a * x0;
    const double ax1 = a * x1;
    const double by0 = b * y0;
    const double by1 = b * y1;
    const double size = std::max(std::fabs(ax0), std::fabs(ax1)) + std::max(std::fabs(by0), std::fabs(by1)) +
                        std::fabs(c);
    const double slack = 2.0 + 1e-9 * size;
    low = std::min(ax0, ax1) + std::min(by0, by1) + c - slack;
    high = std::max(ax0, ax1) + std::max(by0, by1) + c + slack;
  };
  axis(m.getval(0, 0), m.getval(0, 1), m.getval(0, 3), out.left, out.right);
  axis(m.getval(1, 0), m.getval(1, 1), m.getval(1, 3), out.top, out.bottom);
  return std::isfinite(out.left) && std::isfinite(out.right) && std::isfinite(out.top) &&
         std::isfinite(out.bottom);
}

const CMatrix& PlacedList::Placing() {
  if (!m_bPlacingMade) {
    m_Placing = m_Device * m_Local;
    m_bPlacingMade = true;
  }
  return m_Placing;
}

bool PlacedList::LeavesUntouched(const DeviceContext& dc, DeviceCall call, const DcPen& pen) {
  if (m_BoundsState == BoundsState::NotYet) {
    m_BoundsState = BoundsState::Failed;
    const VecList_t& points = m_List.GetPoints();
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    if (Extremes(points.data(), points.size(), x0, y0, x1, y1) &&
        DeviceBoundsOf(Placing(), x0, y0, x1, y1, m_Bounds)) {
      m_BoundsState = BoundsState::Made;
    }
  }
  return m_BoundsState == BoundsState::Made && dc.LeavesUntouched(call, m_Bounds, pen);
}

namespace {

// The memory of the device points of lists placed on this thread and gone,
// for the next ones: a shape is placed for every fill, clip and outline, and
// each would otherwise have its points' memory found and set to zero anew.
// A few, for lists placed while another is held; none of a list so long
// that keeping it would hold much memory for the life of the thread (the
// drawing threads are kept until the process ends).
struct PointMemory {
  static constexpr std::size_t kKept = 4;
  static constexpr std::size_t kMostPointsKept = std::size_t{1} << 16;
  std::vector<POINT> kept[kKept];
  std::size_t count = 0;
};
thread_local PointMemory t_PointMemory;

}  // namespace

PlacedList::~PlacedList() {
  PointMemory& m = t_PointMemory;
  if (m_Points.capacity() != 0 && m_Points.capacity() <= PointMemory::kMostPointsKept &&
      m.count < PointMemory::kKept) {
    m.kept[m.count++] = std::move(m_Points);
  }
}

const std::vector<POINT>* PlacedList::DevicePoints() {
  if (m_State == State::NotYet) {
    PointMemory& m = t_PointMemory;
    if (m.count != 0) {
      m_Points = std::move(m.kept[--m.count]);
    }
    const VecList_t& points = m_List.GetPoints();
    const bool placed = ToDevice(Placing(), points.data(), m_List.GetNumPoints(), m_Points);
    m_State = placed ? State::Placed : State::Failed;
  }
  return m_State == State::Placed ? &m_Points : nullptr;
}

}  // namespace go_detail

using namespace go_detail;

namespace {

const CVec* Data(const CVertList& list) { return list.GetPoints().data(); }
unsigned Count(const CVertList& list) { return list.GetNumPoints(); }

// The polygon of the placed list's points, with the pen and brush given, on
// the destination's device context.
void DcPolygon(CGrafDest* dest, PlacedList& placed, const DcPen& pen, const DcBrush& brush) {
  DeviceContext* dc = DcOf(dest);
  if (dc == nullptr || Count(placed.List()) < 3) return;
  // A shape off the pixels drawn (the tiles around the picture) is not placed.
  if (placed.LeavesUntouched(*dc, DeviceCall::Polygon, pen)) return;
  const std::vector<POINT>* points = placed.DevicePoints();
  if (points == nullptr) return;
  DcSelection sel(*dc);
  sel.Pen(pen);
  sel.Brush(brush);
  dc->Polygon(points->data(), points->size());
}

DcPen SolidPen(const CColor& c, int width) { return DcPen{PenStyle::Solid, CColorToCOLORREF(c), width}; }
DcPen NullPen() { return DcPen{PenStyle::Null, 0, 0}; }
DcBrush SolidBrush(const CColor& c) { return DcBrush{BrushStyle::Solid, CColorToCOLORREF(c)}; }
DcBrush HollowBrush() { return DcBrush{BrushStyle::Hollow, 0}; }

// The turn PostScript's arc makes from a0 to a1: the end is raised by whole
// turns until it lies at or past the start.
double ArcSweep(double a0, double a1) {
  double sweep = a1 - a0;
  if (sweep < 0) {
    sweep = std::fmod(sweep, g_TwoPi);
    if (sweep < 0) sweep += g_TwoPi;
  }
  return sweep;
}

// The ellipse of the box of centre -+ (rx, ry) through device.
void DcEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CMatrix& device, const DcPen& pen,
               const DcBrush& brush) {
  DeviceContext* dc = DcOf(dest);
  if (dc == nullptr) return;
  POINT p;
  POINT q;
  if (!ToDevice(device, CVec(centre.x - rx, centre.y - ry, 0), p) ||
      !ToDevice(device, CVec(centre.x + rx, centre.y + ry, 0), q)) {
    return;
  }
  DcSelection sel(*dc);
  sel.Pen(pen);
  sel.Brush(brush);
  dc->Ellipse(RECT{p.x, p.y, q.x, q.y});
}

// Whether the local matrix keeps shapes similar (one scale for both axes,
// turned or mirrored, no shear): a line width written under its concat is
// then equally wide in every direction. Under any other matrix a stroke
// would be wider across one axis than the other, unlike the bitmap's round
// pen, so the path is built under the concat and stroked under the world
// transform put back.
bool KeepsShapes(const CMatrix& local) {
  const double a = local.getval(0, 0);
  const double b = local.getval(1, 0);
  const double c = local.getval(0, 1);
  const double d = local.getval(1, 1);
  const double tolerance = 1e-9 * (std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d));
  const bool turned = std::fabs(a - d) <= tolerance && std::fabs(b + c) <= tolerance;
  const bool mirrored = std::fabs(a + d) <= tolerance && std::fabs(b - c) <= tolerance;
  return turned || mirrored;
}

// The outline of the list as its closed path under the concat of local:
// by name or from its points.
bool PsListPath(CPsOp& ps, const CVertList& list) {
  if (UseNamedPath(ps, list)) {
    ps.CallNamedPath(ShapeName(list));
    return true;
  }
  return ps.PolygonPath(Data(list), Count(list));
}

// Strokes or fills a vertex list as its shape's named path where the file
// holds one, else as a polygon.
void PsStrokeList(CPsOp& ps, const CVertList& list) {
  if (UseNamedPath(ps, list)) {
    ps.CallNamedPath(ShapeName(list));
    ps.Stroke();
  } else {
    ps.StrokePolygon(Data(list), Count(list));
  }
}

void PsFillList(CPsOp& ps, const CVertList& list) {
  if (UseNamedPath(ps, list)) {
    ps.CallNamedPath(ShapeName(list));
    ps.Fill();
  } else {
    ps.FillPolygon(Data(list), Count(list));
  }
}

// The stroke of the path just built under a concat of a matrix that does
// not keep shapes: the world transform kept before the concat is put back.
void PsStrokeInWorld(CPsOp& ps, bool pathWritten) {
  ps.RestoreMatrix();
  if (pathWritten) ps.Stroke();
}

}  // namespace

double PsLineWidth(double width, const CMatrix& local) {
  const CMatrix w = local.WithoutRotation();
  const double candidates[] = {std::fabs(w.getval(0, 0)), std::fabs(w.getval(1, 1)), std::fabs(local.getval(0, 0)),
                               std::fabs(local.getval(1, 1))};
  for (double d : candidates) {
    if (d != 0) return width / d;
  }
  return width;
}

void GO_OutlineVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& outline,
                        double width, const CMatrix& device) {
  PlacedList placed(list, local, device);
  OutlinePlaced(dest, placed, outline, width);
}

void go_detail::OutlinePlaced(CGrafDest* dest, PlacedList& placed, const CColor& outline, double width) {
  const CVertList& list = placed.List();
  const CMatrix& local = placed.Local();
  DcPolygon(dest, placed, SolidPen(outline, PenWidthA(width, placed.Device())), HollowBrush());
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  if (!KeepsShapes(local)) {
    ps->SetLineWidth(PsWidthA(width));
    ps->GSave();
    ps->KeepMatrix();
    ps->Concat(local);
    ps->SetColor(CColorToCOLORREF(outline));
    PsStrokeInWorld(*ps, PsListPath(*ps, list));
    ps->GRestore();
    return;
  }
  ps->SetLineWidth(PsLineWidth(PsWidthA(width), local));
  ps->GSave();
  ps->Concat(local);
  ps->SetColor(CColorToCOLORREF(outline));
  PsStrokeList(*ps, list);
  ps->GRestore();
}

void GO_FillVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& fill,
                     const CMatrix& device) {
  PlacedList placed(list, local, device);
  FillPlaced(dest, placed, fill);
}

void go_detail::FillPlaced(CGrafDest* dest, PlacedList& placed, const CColor& fill) {
  DcPolygon(dest, placed, NullPen(), SolidBrush(fill));
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(fill));
  ps->GSave();
  ps->Concat(placed.Local());
  PsFillList(*ps, placed.List());
  ps->GRestore();
}

void GO_FillAndOutlineVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CColor& fill,
                               const CColor& outline, double width, const CMatrix& device) {
  PlacedList placed(list, local, device);
  DcPolygon(dest, placed, SolidPen(outline, PenWidthA(width, device)), SolidBrush(fill));
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  if (!KeepsShapes(local)) {
    ps->GSave();
    ps->KeepMatrix();
    ps->Concat(local);
    ps->SetLineWidth(PsWidthA(width));
    ps->SetColor(CColorToCOLORREF(fill));
    PsFillList(*ps, list);
    ps->SetColor(CColorToCOLORREF(outline));
    PsStrokeInWorld(*ps, PsListPath(*ps, list));
    ps->GRestore();
    return;
  }
  ps->GSave();
  ps->Concat(local);
  ps->SetLineWidth(PsLineWidth(PsWidthA(width), local));
  if (UseNamedPath(*ps, list)) {
    const char* name = ShapeName(list);
    ps->CallNamedPath(name);
    ps->SetColor(CColorToCOLORREF(fill));
    ps->Fill();
    ps->CallNamedPath(name);
    ps->SetColor(CColorToCOLORREF(outline));
    ps->Stroke();
  } else {
    ps->SetColor(CColorToCOLORREF(fill));
    ps->FillPolygon(Data(list), Count(list));
    ps->SetColor(CColorToCOLORREF(outline));
    ps->StrokePolygon(Data(list), Count(list));
  }
  ps->GRestore();
}

void GO_FillAndOutlinePolygon(CGrafDest* dest, const std::vector<CVec>& points, const CColor& fill,
                              const CColor& outline, double width, const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  std::vector<POINT> dev;
  if (dc != nullptr && points.size() >= 3 && ToDevice(device, points.data(), points.size(), dev)) {
    DcSelection sel(*dc);
    sel.Pen(SolidPen(outline, PenWidthA(width, device)));
    sel.Brush(SolidBrush(fill));
    dc->Polygon(dev.data(), dev.size());
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  const unsigned n = static_cast<unsigned>(points.size());
  ps->SetColor(CColorToCOLORREF(fill));
  ps->FillPolygon(points.data(), n);
  ps->SetColor(CColorToCOLORREF(outline));
  ps->SetLineWidth(PsWidthA(width));
  ps->StrokePolygon(points.data(), n);
}

void GO_FillRegularPolygon(CGrafDest* dest, const CVec& centre, unsigned n, double radius, double startAngle,
                           const CColor& colour, const CMatrix& device) {
  if (n < 3 || n > kMaxRegularPolygonSides) return;
  std::vector<CVec> vertices(n);
  for (unsigned i = 0; i < n; ++i) {
    const double a = startAngle + i * g_TwoPi / n;
    vertices[i] = CVec(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0);
  }
  DeviceContext* dc = DcOf(dest);
  std::vector<POINT> dev;
  if (dc != nullptr && ToDevice(device, vertices.data(), vertices.size(), dev)) {
    DcSelection sel(*dc);
    sel.Pen(NullPen());
    sel.Brush(SolidBrush(colour));
    dc->Polygon(dev.data(), dev.size());
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->FillPolygon(vertices.data(), n);
}

void GO_Polyline(CGrafDest* dest, const CVertList& list, const CColor& colour, double width, const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  std::vector<POINT> dev;
  if (dc != nullptr && Count(list) >= 2 && ToDevice(device, Data(list), Count(list), dev)) {
    DcSelection sel(*dc);
    sel.Pen(SolidPen(colour, PenWidthA(width, device)));
    dc->Polyline(dev.data(), dev.size());
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->SetLineWidth(PsWidthA(width));
  ps->StrokePolyline(Data(list), Count(list));
}

void GO_Line(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& colour, double width,
             const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  POINT p;
  POINT q;
  if (dc != nullptr && ToDevice(device, a, p) && ToDevice(device, b, q)) {
    DcSelection sel(*dc);
    sel.Pen(SolidPen(colour, PenWidthB(width, device)));
    dc->Line(p.x, p.y, q.x, q.y);
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->SetLineWidth(PsWidthB(width, device));
  ps->WriteLine(a.x, a.y, b.x, b.y);
}

void GO_DrawGLine(CGrafDest* dest, const CGLine& line, const CColor& colour, double width, const CMatrix& device) {
  GO_Line(dest, line.GetStart(), line.GetEnd(), colour, width, device);
}

void GO_FillCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& colour, const CMatrix& device) {
  DcEllipse(dest, centre, radius, radius, device, NullPen(), SolidBrush(colour));
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->FillCircle(centre.x, centre.y, radius);
}

void GO_OutlineCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& colour, double width,
                      const CMatrix& device) {
  DcEllipse(dest, centre, radius, radius, device, SolidPen(colour, PenWidthB(width, device)), HollowBrush());
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->SetLineWidth(PsWidthB(width, device));
  ps->StrokeCircle(centre.x, centre.y, radius);
}

void GO_FillEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& colour,
                    const CMatrix& device) {
  DcEllipse(dest, centre, rx, ry, device, NullPen(), SolidBrush(colour));
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->FillEllipse(centre.x, centre.y, rx, ry);
}

void GO_OutlineEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& colour,
                       double width, const CMatrix& device) {
  DcEllipse(dest, centre, rx, ry, device, SolidPen(colour, PenWidthB(width, device)), HollowBrush());
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->SetLineWidth(PsWidthB(width, device));
  ps->StrokeEllipse(centre.x, centre.y, rx, ry);
}

void GO_FillAndOutlineEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& fill,
                              const CColor& outline, double width, const CMatrix& device) {
  GO_FillEllipse(dest, centre, rx, ry, fill, device);
  GO_OutlineEllipse(dest, centre, rx, ry, outline, width, device);
}

void GO_FillGEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CColor& colour, const CMatrix& device) {
  GO_FillEllipse(dest, ellipse.GetCentre(), ellipse.GetXRadius(), ellipse.GetYRadius(), colour, device);
}

void GO_OutlineGEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CColor& colour, double width,
                        const CMatrix& device) {
  GO_OutlineEllipse(dest, ellipse.GetCentre(), ellipse.GetXRadius(), ellipse.GetYRadius(), colour, width, device);
}

void GO_Arc(CGrafDest* dest, const CVec& centre, double radius, double startAngle, double endAngle,
            const CColor& colour, double width, const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  if (dc != nullptr) {
    const CVec start(centre.x + radius * std::cos(startAngle), centre.y + radius * std::sin(startAngle), 0);
    const CVec end(centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle), 0);
    POINT p;
    POINT q;
    POINT s;
    POINT e;
    if (ToDevice(device, CVec(centre.x - radius, centre.y - radius, 0), p) &&
        ToDevice(device, CVec(centre.x + radius, centre.y + radius, 0), q) && ToDevice(device, start, s) &&
        ToDevice(device, end, e)) {
      const int pen = PenWidthA(width, device);
      DcSelection sel(*dc);
      sel.Pen(SolidPen(colour, pen));
      if (s.x == e.x && s.y == e.y && ArcSweep(startAngle, endAngle) < g_Pi) {
        // Ends in one pixel mean the whole outline to the device context, but
        // this arc is shorter than a pixel: it is drawn as the dot that
        // PostScript draws for it.
        if (pen <= 1) {
          dc->SetPixel(s.x, s.y, CColorToCOLORREF(colour));
        } else {
          dc->Line(s.x, s.y, s.x, s.y);
        }
      } else {
        dc->Arc(RECT{p.x, p.y, q.x, q.y}, s, e);
      }
    }
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->SetColor(CColorToCOLORREF(colour));
  ps->SetLineWidth(PsWidthA(width));
  ps->ArcStroke(centre, radius, startAngle, endAngle);
}

void GO_DrawGArc(CGrafDest* dest, const CGArc& arc, const CColor& colour, double width, const CMatrix& device) {
  if (arc.IsStraight()) {
    GO_Line(dest, arc.GetStart(), arc.GetEnd(), colour, width, device);
    return;
  }
  GO_Arc(dest, arc.GetCentre(), arc.GetRadius(), arc.GetStartAngle(), arc.GetEndAngle(), colour, width, device);
}

namespace {

// The device points of the arc of this radius from a to b (d = b - a, q the
// square of the centre's distance from the chord): its circle's box and its
// two ends, as GO_Arc places them from the centre and the angles that
// GO_ArcBetweenPoints works out. Here the centre is set square to the chord
// and each end is the point of the circle towards a or b, without a
// trigonometric function. The two ways differ by some units in the last
// place of the coordinates; the points are taken only when every value
// within a margin thousands of times larger truncates to the same device
// coordinate, and false asks for the angles.
bool SureArcDevicePoints(const CVec& a, const CVec& b, const CVec& d, double q, double radius, const CMatrix& m,
                         RECT* box, POINT* start, POINT* end) {
  const double length = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(length > 0) || !std::isfinite(length)) return false;
  const double rise = std::sqrt(q);
  const double cx = (a.x + b.x) / 2 - d.y / length * rise;
  const double cy = (a.y + b.y) / 2 + d.x / length * rise;
  const double ax = a.x - cx;
  const double ay = a.y - cy;
  const double bx = b.x - cx;
  const double by = b.y - cy;
  const double toA = std::sqrt(ax * ax + ay * ay);
  const double toB = std::sqrt(bx * bx + by * by);
  if (!(toA > 0) || !(toB > 0)) return false;
  // The box's corners and the ends, in the order of the device points.
  const double x[4] = {cx - radius, cx + radius, cx + radius * (ax / toA), cx + radius * (bx / toB)};
  const double y[4] = {cy - radius, cy + radius, cy + radius * (ay / toA), cy + radius * (by / toB)};
  const double m00 = m.getval(0, 0);
  const double m01 = m.getval(0, 1);
  const double m03 = m.getval(0, 3);
  const double m10 = m.getval(1, 0);
  const double m11 = m.getval(1, 1);
  const double m13 = m.getval(1, 3);
  const double span = std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + std::fabs(cx) +
                      std::fabs(cy) + radius;
  const double tol = 1e-9 * (span * (std::fabs(m00) + std::fabs(m01) + std::fabs(m10) + std::fabs(m11)) +
                             std::fabs(m03) + std::fabs(m13) + 1.0);
  // Each coordinate's margin must lie within the device range (not a number
  // fails here too) and truncate alike at both ends: truncation never
  // decreases, so everything between the ends truncates alike too.
  constexpr double kMax = kMaxDeviceCoord;
  int truncated[8];
#if ZX_X86_KERNELS()
  // x and y side by side, each lane making the scalar sums in their order.
  const __m128d byX = _mm_set_pd(m10, m00);
  const __m128d byY = _mm_set_pd(m11, m01);
  const __m128d shift = _mm_set_pd(m13, m03);
  const __m128d margin = _mm_set1_pd(tol);
  const __m128d highest = _mm_set1_pd(kMax);
  const __m128d lowest = _mm_set1_pd(-kMax);
  __m128d inRange = _mm_castsi128_pd(_mm_set1_epi32(-1));
  __m128i alike = _mm_set1_epi32(-1);
  for (int i = 0; i < 4; ++i) {
    const __m128d t =
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(byX, _mm_set1_pd(x[i])), _mm_mul_pd(byY, _mm_set1_pd(y[i]))), shift);
    const __m128d low = _mm_sub_pd(t, margin);
    const __m128d high = _mm_add_pd(t, margin);
    inRange = _mm_and_pd(inRange, _mm_and_pd(_mm_cmpge_pd(low, lowest), _mm_cmple_pd(high, highest)));
    const __m128i lowInt = _mm_cvttpd_epi32(low);
    alike = _mm_and_si128(alike, _mm_cmpeq_epi32(lowInt, _mm_cvttpd_epi32(high)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(truncated + 2 * i), lowInt);
  }
  if (_mm_movemask_pd(inRange) != 3 || (_mm_movemask_epi8(alike) & 0xFF) != 0xFF) return false;
#else
  double low[8];
  double high[8];
  bool inRange = true;
  for (int i = 0; i < 4; ++i) {
    const double dx = m00 * x[i] + m01 * y[i] + m03;
    const double dy = m10 * x[i] + m11 * y[i] + m13;
    low[2 * i] = dx - tol;
    high[2 * i] = dx + tol;
    low[2 * i + 1] = dy - tol;
    high[2 * i + 1] = dy + tol;
  }
  for (int i = 0; i < 8; ++i) {
    inRange &= (low[i] >= -kMax) & (high[i] <= kMax);
  }
  if (!inRange) return false;
  bool alike = true;
  for (int i = 0; i < 8; ++i) {
    truncated[i] = static_cast<int>(low[i]);
    alike &= truncated[i] == static_cast<int>(high[i]);
  }
  if (!alike) return false;
#endif
  *box = RECT{truncated[0], truncated[1], truncated[2], truncated[3]};
  *start = POINT{truncated[4], truncated[5]};
  *end = POINT{truncated[6], truncated[7]};
  return true;
}

}  // namespace

void GO_ArcBetweenPoints(CGrafDest* dest, const CVec& a, const CVec& b, double radius, const CColor& colour,
                         double width, const CMatrix& device) {
  CVec d = b - a;
  const double half = d.Length2D() / 2;
  const double q = radius * radius - half * half;
  if (!(q > 0)) return;
  // For the bitmap alone the angles are not needed when the device points
  // are sure without them (PostScript is written with the angles).
  RECT box;
  POINT s;
  POINT e;
  if (dest != nullptr && dest->GetVectorDest() == nullptr &&
      SureArcDevicePoints(a, b, d, q, radius, device, &box, &s, &e) && (s.x != e.x || s.y != e.y)) {
    DeviceContext* dc = DcOf(dest);
    if (dc == nullptr) return;
    DcSelection sel(*dc);
    sel.Pen(SolidPen(colour, PenWidthA(width, device)));
    dc->Arc(box, s, e);
    return;
  }
  CVec n = d;
  n.Rotate(1.570796326795);
  n.Normalize2D();
  n = n * std::sqrt(q);
  const CVec centre = (a + b) / 2 + n;
  const double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
  const double a1 = std::atan2(b.y - centre.y, b.x - centre.x);
  GO_Arc(dest, centre, radius, a0, a1, colour, width, device);
}

void GO_GradedTube(CGrafDest* dest, const CVec& a, const CVec& b, const CColor& c1, const CColor& c2, double ra,
                   double rb, unsigned n, const CMatrix& device) {
  if (n < 2 || n > kMaxGradedTubeDisks) return;
  DeviceContext* dc = DcOf(dest);
  CPsOp* ps = PsOf(dest);
  if (dc != nullptr) {
    DcSelection sel(*dc);
    sel.Pen(NullPen());
    for (unsigned i = 0; i < n; ++i) {
      const double f = static_cast<double>(i) / (n - 1);
      const double radius = ra * (1 - f) + rb * f;
      if (!(radius > 0)) continue;
      const CVec centre = a + (b - a) * f;
      POINT p;
      POINT q;
      if (!ToDevice(device, CVec(centre.x - radius, centre.y - radius, 0), p) ||
          !ToDevice(device, CVec(centre.x + radius, centre.y + radius, 0), q)) {
        continue;
      }
      sel.Brush(SolidBrush(BlendColors(c1, c2, f)));
      dc->Ellipse(RECT{p.x, p.y, q.x, q.y});
    }
  }
  if (ps != nullptr) {
    for (unsigned i = 0; i < n; ++i) {
      const double f = static_cast<double>(i) / (n - 1);
      const double radius = ra * (1 - f) + rb * f;
      const CVec centre = a + (b - a) * f;
      ps->SetColor(CColorToCOLORREF(BlendColors(c1, c2, f)));
      ps->FillCircleAt(centre, radius);
    }
  }
}

void GO_DrawText(CGrafDest* dest, const CVec& position, const std::string& text, const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  POINT p;
  if (dc != nullptr && ToDevice(device, position, p)) dc->TextOut(p.x, p.y, text);
}

void GO_FillBackground(CGrafDest* dest, const CColor& colour, const CMatrix& device) {
  if (dest == nullptr) return;
  CVec min;
  CVec max;
  dest->GetExtents(min, max);
  DeviceContext* dc = DcOf(dest);
  if (dc != nullptr) {
    const CVec r = device.Transformed2D(CVec(min.x, max.y, 0));
    const CVec s = device.Transformed2D(CVec(max.x, min.y, 0));
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (DeviceCoordFromDouble(r.x, &left) && DeviceCoordFromDouble(r.y, &top) &&
        DeviceCoordFromDouble(s.x + 1, &right) && DeviceCoordFromDouble(s.y + 1, &bottom)) {
      dc->FillSolidRect(RECT{left, top, right, bottom}, CColorToCOLORREF(colour));
    }
  }
  CPsOp* ps = PsOf(dest);
  if (ps != nullptr) ps->FillRect(min, max, CColorToCOLORREF(colour));
}

void GO_CopyArea(CGrafDest* dest, const CVec& target, const CVec& source, const CVec& size, const CMatrix& m) {
  DeviceContext* dc = DcOf(dest);
  if (dc == nullptr) return;
  const CVec p = m.Transformed2D(source);
  const CVec q = m.Transformed2D(target);
  CVec z;
  m.TransformDirection2D(z, size);
  int v[6] = {};
  const double values[6] = {p.x, p.y, q.x, q.y, z.x, z.y};
  for (int i = 0; i < 6; ++i) {
    if (!DeviceCoordFromDouble(RoundToDecimals(values[i], 0), &v[i])) return;
  }
  // The height is negative because y is flipped: the block runs upward.
  dc->BitBlt(v[2], v[3], v[4] + 1, v[5] - 1, *dc, v[0], v[1]);
}

void GO_ClipToVertList(CGrafDest* dest, const CVertList& list, const CMatrix& local, const CMatrix& device) {
  PlacedList placed(list, local, device);
  ClipToPlaced(dest, placed);
}

void go_detail::ClipToPlaced(CGrafDest* dest, PlacedList& placed) {
  const CVertList& list = placed.List();
  const CMatrix& local = placed.Local();
  CPsOp* ps = PsOf(dest);
  if (Count(list) < 3) {
    // No clip, but the gsave that the GO_RemoveClip of the pair restores.
    if (ps != nullptr) ps->GSave();
    return;
  }
  DeviceContext* dc = DcOf(dest);
  if (dc != nullptr) {
    const std::vector<POINT>* dev =
        placed.LeavesUntouched(*dc, DeviceCall::Clip) ? nullptr : placed.DevicePoints();
    if (dev != nullptr) {
      dc->ClipToPolygon(dev->data(), dev->size());
    } else {
      // A clip that cannot be placed lets nothing through, so that what is
      // painted inside it does not spread over the picture; nor does one off
      // the pixels drawn, which is not placed.
      const POINT nowhere[3] = {};
      dc->ClipToPolygon(nowhere, 3);
    }
  }
  if (ps == nullptr) return;
  ps->GSave();
  ps->Concat(local);
  if (UseNamedPath(*ps, list)) {
    ps->CallNamedPath(ShapeName(list));
    ps->Clip();
    // clip keeps the path: without a new one the next fill would add to it.
    ps->NewPath();
  } else {
    ps->ClipToPoints(Data(list), Count(list));
  }
}

void GO_ClipToEllipse(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) {
  DeviceContext* dc = DcOf(dest);
  if (dc != nullptr) {
    const CVec c = device.Transformed2D(ellipse.GetCentre());
    const double dx = std::trunc(device.getval(0, 0) * ellipse.GetXRadius());
    const double dy = std::trunc(device.getval(1, 1) * ellipse.GetYRadius());
    int box[4] = {};
    const double values[4] = {c.x - dx, c.y - dy, c.x + dx, c.y + dy};
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) ok = DeviceCoordFromDouble(values[i], &box[i]);
    // As for a polygon: a clip that cannot be placed lets nothing through.
    dc->ClipToEllipse(ok ? RECT{box[0], box[1], box[2], box[3]} : RECT{0, 0, 0, 0});
  }
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  const CVec& centre = ellipse.GetCentre();
  ps->GSave();
  ps->EllipsePath(centre.x, centre.y, ellipse.GetXRadius(), ellipse.GetYRadius());
  ps->Clip();
  ps->NewPath();
}

void GO_RemoveClip(CGrafDest* dest) {
  DeviceContext* dc = DcOf(dest);
  if (dc != nullptr) dc->RemoveClip();
  CPsOp* ps = PsOf(dest);
  if (ps == nullptr) return;
  ps->InitClip();
  ps->GRestore();
}
