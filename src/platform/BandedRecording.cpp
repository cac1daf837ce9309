// The banded context's recording, on the drawing thread: each call checked,
// its box and rows found, its points kept, and the calls handed to the
// workers a batch at a time.
#include "platform/BandedInternal.h"
#include "platform/GuiApp.h"
#include "platform/X86Kernels.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace Banded {

// A gradient's vertices and triangles are checked on the recording thread,
// in whole vectors: a vertex is four 32-bit words (its position, then its
// channels), a triangle three indices, all packed.
static_assert(sizeof(GradientVertex) == 4 * sizeof(int) && offsetof(GradientVertex, y) == sizeof(int),
              "vertices read as whole vectors");
static_assert(sizeof(GradientTriangle) == 3 * sizeof(std::uint32_t), "indices read as whole vectors");

// The greatest index of the triangles, their indices read as one run of
// words: which triangle a word belongs to does not matter for the greatest.
template <class Words>
[[gnu::always_inline]] inline std::uint32_t HighestIndexBody(const GradientTriangle* triangles, std::size_t count) {
  constexpr std::size_t kWords = sizeof(Words) / sizeof(std::uint32_t);
  const auto* bytes = reinterpret_cast<const unsigned char*>(triangles);
  const std::size_t words = 3 * count;
  Words high = {};
  std::size_t i = 0;
  for (; i + kWords <= words; i += kWords) {
    Words w;
    std::memcpy(&w, bytes + i * sizeof(std::uint32_t), sizeof w);
    high = w > high ? w : high;
  }
  std::uint32_t highest = 0;
  for (std::size_t k = 0; k < kWords; ++k) highest = std::max(highest, high[k]);
  for (; i < words; ++i) {
    std::uint32_t w;
    std::memcpy(&w, bytes + i * sizeof(std::uint32_t), sizeof w);
    highest = std::max(highest, w);
  }
  return highest;
}

typedef int Ints4 __attribute__((vector_size(16)));
typedef int Ints8 __attribute__((vector_size(32)));
typedef std::uint32_t Words4 __attribute__((vector_size(16)));
typedef std::uint32_t Words8 __attribute__((vector_size(32)));

#if ZX_X86_KERNELS()
[[gnu::target("avx2")]] PositionExtremes VertexExtremesWide(const GradientVertex* v, std::size_t count) {
  return PositionExtremesOf<Ints8>(v, count);
}

[[gnu::target("avx2")]] std::uint32_t HighestIndexWide(const GradientTriangle* triangles, std::size_t count) {
  return HighestIndexBody<Words8>(triangles, count);
}
#endif

PositionExtremes VertexExtremesOf(const GradientVertex* v, std::size_t count) {
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse) return VertexExtremesWide(v, count);
#endif
  return PositionExtremesOf<Ints4>(v, count);
}

std::uint32_t HighestIndex(const GradientTriangle* triangles, std::size_t count) {
#if ZX_X86_KERNELS()
  if (WideKernels::g_InUse) return HighestIndexWide(triangles, count);
#endif
  return HighestIndexBody<Words4>(triangles, count);
}

}  // namespace Banded

using namespace Banded;

// The call with the current selections, or null when its box shows nothing.
Call* BandedDeviceContext::Impl::Add(Op op, Box box) {
  box = box.Cut(SurfaceBox());
  if (hasClip) box = box.Cut(clipBox);
  if (box.Empty()) return nullptr;
  Call& call = open->calls.emplace_back();
  call.op = op;
  call.top = static_cast<int>(box.y.lo);
  call.bottom = static_cast<int>(box.y.hi);
  Count(box);
  return &call;
}

// Adds the call of `box` (within the surface) to the loads of the bands
// its rows reach: its pixels too when it `paints` them. Setting or
// removing a clip region paints nothing: a removal costs a band next to
// nothing, however wide the rows it names.
void BandedDeviceContext::Impl::Count(const Box& box, bool paints) {
  const long long width = box.x.hi - box.x.lo;
  const std::size_t n = bandTops.size();
  std::size_t b = BandAt(box.y.lo);
  for (; b < n && bandTops[b] < box.y.hi; ++b) {
    BandLoad& load = open->loads[b];
    ++load.calls;
    const long long top = std::max<long long>(box.y.lo, bandTops[b]);
    const long long bottom = std::min<long long>(box.y.hi, bandBottoms[b]);
    if (paints) load.area += width * (bottom - top);
    if (load.calls >= runCalls || load.area >= runArea) open->full = true;
  }
}

// A new clip region within `box` (empty when it has no pixels): the bands
// its rows touch build it. The others keep what they hold: no call reaches
// them while the region holds, and the next region or its removal sets
// their state again.
Call& BandedDeviceContext::Impl::AddClip(Op op, const Box& box) {
  hasClip = true;
  clipBox = box;
  const Box rows = box.Cut(SurfaceBox());
  Call& call = open->calls.emplace_back();
  call.op = op;
  call.top = rows.Empty() ? 0 : static_cast<int>(rows.y.lo);
  call.bottom = rows.Empty() ? 0 : static_cast<int>(rows.y.hi);
  if (!rows.Empty()) {
    Count(rows, false);
    clipRows = clipRows.Empty() ? rows.y
                                : Extent{std::min(clipRows.lo, rows.y.lo), std::max(clipRows.hi, rows.y.hi)};
  }
  return call;
}

// The clip region removed, by every band that may hold one.
void BandedDeviceContext::Impl::AddRemoveClip() {
  hasClip = false;
  if (clipRows.Empty()) return;
  Call& call = open->calls.emplace_back();
  call.op = Op::RemoveClip;
  call.top = static_cast<int>(clipRows.lo);
  call.bottom = static_cast<int>(clipRows.hi);
  Count(Box{{0, surface.Width()}, clipRows}, false);
  clipRows = Extent{};
}

void BandedDeviceContext::Impl::StorePoints(Call& call, const POINT* points, std::size_t count) {
  call.first = static_cast<std::uint32_t>(open->points.size());
  call.count = static_cast<std::uint32_t>(count);
  open->points.Append(points, count);
}

// A path's call (closed: a polygon or a clip) stores its points and
// their box, and, when it has more than one block of sides and reaches
// more than one band, the boxes of its blocks: each band then asks a
// block whether it reaches its rows without looking at its points.
void BandedDeviceContext::Impl::StorePath(Call& call, const POINT* points, std::size_t count, const RECT& bounds,
                                          bool closed) {
  StorePoints(call, points, count);
  const int args[] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
  std::copy(std::begin(args), std::end(args), call.a);
  const std::size_t b = BandAt(call.top);
  if (count <= kCornerBlock || b + 1 >= bandTops.size() || bandTops[b + 1] >= call.bottom) return;
  const std::size_t blocks = PointBlockCount(count, closed);
  pathBlocks.resize(blocks);
  PointBlockBoxes(points, count, closed, pathBlocks.data());
  call.first2 = static_cast<std::uint32_t>(open->blocks.size());
  call.count2 = static_cast<std::uint32_t>(blocks);
  open->blocks.Append(pathBlocks.data(), blocks);
}

// A clip to the points of the polygon filled by the last call recorded,
// when every band the clip reaches has drawn that fill: the clip shares
// the fill's points and boxes, and the bands take the fill's region.
// False, with nothing recorded, otherwise.
bool BandedDeviceContext::Impl::ClipToLastFill(const POINT* points, std::size_t count) {
  if (lastFill == kNoFill || lastFill + 1 != open->calls.size()) return false;
  const Call fill = open->calls[lastFill];
  if (fill.count != count || std::memcmp(points, open->points.data() + fill.first, count * sizeof(POINT)) != 0) {
    return false;
  }
  const RECT bounds{fill.a[0], fill.a[1], fill.a[2], fill.a[3]};
  const Box rows = PointsBox(bounds, 1).Cut(SurfaceBox());
  if (!rows.Empty() && (rows.y.lo < fill.top || rows.y.hi > fill.bottom)) return false;
  Call& call = AddClip(Op::ClipToPolygon, PointsBox(bounds, 1));
  std::copy(std::begin(fill.a), std::begin(fill.a) + 4, call.a);
  call.first = fill.first;
  call.count = fill.count;
  call.first2 = fill.first2;
  call.count2 = fill.count2;
  call.lastFilled = true;
  MaybeFlush();
  return true;
}

// The band of row y (within the surface).
std::size_t BandedDeviceContext::Impl::BandAt(long long y) const {
  return static_cast<std::size_t>(std::upper_bound(bandBottoms.begin(), bandBottoms.end(), y) - bandBottoms.begin());
}

void BandedDeviceContext::Impl::MaybeFlush() {
  if (open->calls.size() >= kBatchCalls ||
      open->points.size() + open->vertices.size() + open->triangles.size() >= kBatchPoints ||
      open->full) {
    Flush();
  }
}

void BandedDeviceContext::Impl::Flush() {
  lastFill = kNoFill;
  if (open->calls.empty()) return;
  g_Batches.fetch_add(1, std::memory_order_relaxed);
  open->rows.resize(open->calls.size());
  for (std::size_t i = 0; i < open->calls.size(); ++i) open->rows[i] = {open->calls[i].top, open->calls[i].bottom};
  recorderWakes.clear();
  {
    std::unique_lock<std::mutex> lock(mutex);
    // The workers never need the recording thread to go on, so waiting
    // for them to draw cannot hold them up.
    if (!HasRoom()) WaitFor(lock, &Impl::HasRoom);
    ++queued;
    t_MostQueued = std::max(t_MostQueued, queued);
    open->pending = static_cast<int>(bands.size());
    if (open->gate) {
      lastGate = batches.size();
      anyGate = true;
    }
    for (std::size_t b = 0; b < bands.size(); ++b) {
      bands[b].waiting.calls += open->loads[b].calls;
      bands[b].waiting.area += open->loads[b].area;
    }
    batches.push_back(std::move(open));
    // A band that nothing waiting reaches is past it at once; but none
    // passes a block copied within the surface that some band has not
    // drawn yet (the block may read its rows).
    if (!CopyPending()) {
      for (Band& band : bands) {
        if (band.busy || band.waiting.calls != 0) continue;
        for (std::size_t i = band.next; i < batches.size(); ++i) Release(i);
        band.next = batches.size();
      }
    }
    if (!spare.empty()) {
      open = std::move(spare.back());
      spare.pop_back();
    }
    HandOut(recorderWakes);
  }
  Wake(recorderWakes);
  if (open == nullptr) open = std::make_shared<Batch>();
  open->loads.resize(bands.size());
}

// The copy of the pixels a block copied within the surface reads from one,
// made when every band has drawn everything before it and none anything
// after it.
void BandedDeviceContext::Impl::TakeSnapshot(Batch& batch) {
  const RECT& read = batch.read;
  if (read.left >= read.right || read.top >= read.bottom || Stopped()) return;
  const int rows = read.bottom - read.top;
  batch.snapshot = RasterDeviceContext::Create(read.right - read.left, rows);
  if (batch.snapshot == nullptr) return;
  const std::size_t rowBytes = static_cast<std::size_t>(read.right - read.left) * 4;
  for (int r = 0; r < rows; ++r) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(surface.Pixels()) +
                       static_cast<std::size_t>(read.top + r) * surface.StrideBytes() +
                       static_cast<std::size_t>(read.left) * 4;
    auto* to = reinterpret_cast<std::uint8_t*>(batch.snapshot->Pixels()) +
               static_cast<std::size_t>(r) * batch.snapshot->StrideBytes();
    std::memcpy(to, from, rowBytes);
  }
}

// A block transfer: from the surface itself (every band waits for the
// others), from another raster surface (copied now), or from anything else
// (refused, as the surface refuses it).
bool BandedDeviceContext::Impl::Transfer(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy,
                                         int sw, int sh, bool stretch, const BandedDeviceContext* self) {
  const RasterDeviceContext* raster = dynamic_cast<const RasterDeviceContext*>(&source);
  const bool within = &source == self || raster == &surface;
  if (!within && raster == nullptr) return false;
  const int values[] = {dx, dy, dw, dh, sx, sy, sw, sh};
  for (int v : values) {
    if (!InRange(v)) return true;
  }
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return !stretch;
  const Extent dRows = BlockRows(dy, dh);
  const Extent dCols = BlockRows(dx, dw);
  const Box box{{dCols.lo, dCols.hi}, {dRows.lo, dRows.hi}};
  // A copy within the surface is a batch of its own.
  if (within && !box.Cut(SurfaceBox()).Cut(hasClip ? clipBox : SurfaceBox()).Empty()) Flush();
  Call* call = Add(within ? Op::CopyWithin : Op::CopyFrom, box);
  if (call == nullptr) return true;
  const int args[] = {dx, dy, dw, dh, sx, sy, sw, sh};
  std::copy(std::begin(args), std::end(args), call->a);
  if (within) {
    Batch& batch = *open;
    batch.gate = true;
    batch.moved = dw == sw && dh == sh &&
                  PlanBlockCopyWithin(surface.Width(), surface.Height(), dx, dy, dw, dh, sx, sy, &batch.plan);
    if (batch.moved) {
      batch.read = batch.plan.overlap;
    } else {
      const Box from = Box{BlockRows(sx, sw), BlockRows(sy, sh)}.Cut(SurfaceBox());
      if (!from.Empty()) {
        batch.read = RECT{static_cast<int>(from.x.lo), static_cast<int>(from.y.lo), static_cast<int>(from.x.hi),
                          static_cast<int>(from.y.hi)};
      }
    }
    Flush();
    return true;
  } else {
    std::unique_ptr<RasterDeviceContext> copy =
        RasterDeviceContext::Create(raster->Width(), raster->Height());
    if (copy == nullptr) {
      open->calls.pop_back();
      return false;
    }
    copy->CopyFrom(*raster);
    call->first = static_cast<std::uint32_t>(open->sources.size());
    open->sources.push_back(std::move(copy));
  }
  MaybeFlush();
  return true;
}

void BandedDeviceContext::Polygon(const POINT* points, std::size_t count) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SelectPen(m_Pen);
    im.surface.SelectBrush(m_Brush);
    im.surface.Polygon(points, count);
    return;
  }
  if (points == nullptr || count < 3) return;
  const bool fills = m_Brush.style == BrushStyle::Solid;
  const bool strokes = m_Pen.style == PenStyle::Solid;
  if (!fills && !strokes) return;
  const RECT bounds = BoundsOfPoints(points, count);
  Call* call = im.Add(Op::Polygon, PointsBox(bounds, strokes ? PenReach(m_Pen) : 2));
  if (call == nullptr) return;
  call->pen = m_Pen;
  call->brush = m_Brush;
  im.StorePath(*call, points, count, bounds, true);
  if (fills) im.lastFill = im.open->calls.size() - 1;
  im.MaybeFlush();
}

void BandedDeviceContext::Polyline(const POINT* points, std::size_t count) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SelectPen(m_Pen);
    im.surface.Polyline(points, count);
    return;
  }
  if (points == nullptr || count < 2) return;
  if (m_Pen.style != PenStyle::Solid) return;
  const RECT bounds = BoundsOfPoints(points, count);
  Call* call = im.Add(Op::Polyline, PointsBox(bounds, PenReach(m_Pen)));
  if (call == nullptr) return;
  call->pen = m_Pen;
  im.StorePath(*call, points, count, bounds, false);
  im.MaybeFlush();
}

void BandedDeviceContext::Line(int x0, int y0, int x1, int y1) {
  const POINT pts[2] = {{x0, y0}, {x1, y1}};
  Polyline(pts, 2);
}

void BandedDeviceContext::Ellipse(const RECT& box) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SelectPen(m_Pen);
    im.surface.SelectBrush(m_Brush);
    im.surface.Ellipse(box);
    return;
  }
  if (!InRange(box)) return;
  Call* call = im.Add(Op::Ellipse, RectBox(box, PenReach(m_Pen)));
  if (call == nullptr) return;
  call->pen = m_Pen;
  call->brush = m_Brush;
  const int args[] = {box.left, box.top, box.right, box.bottom};
  std::copy(std::begin(args), std::end(args), call->a);
  im.MaybeFlush();
}

void BandedDeviceContext::Arc(const RECT& box, POINT start, POINT end) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SelectPen(m_Pen);
    im.surface.Arc(box, start, end);
    return;
  }
  if (!InRange(box) || m_Pen.style != PenStyle::Solid) return;
  Call* call = im.Add(Op::Arc, RectBox(box, PenReach(m_Pen)));
  if (call == nullptr) return;
  call->pen = m_Pen;
  const int args[] = {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y};
  std::copy(std::begin(args), std::end(args), call->a);
  im.MaybeFlush();
}

void BandedDeviceContext::FillSolidRect(const RECT& rect, COLORREF colour) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.FillSolidRect(rect, colour);
    return;
  }
  if (!InRange(rect) || rect.right <= rect.left || rect.bottom <= rect.top) return;
  Call* call = im.Add(Op::FillSolidRect, Box{{rect.left, rect.right}, {rect.top, rect.bottom}});
  if (call == nullptr) return;
  const int args[] = {rect.left, rect.top, rect.right, rect.bottom, static_cast<int>(colour)};
  std::copy(std::begin(args), std::end(args), call->a);
  im.MaybeFlush();
}

void BandedDeviceContext::TextOut(int x, int y, const std::string& text) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SetTextColor(m_TextColour);
    im.surface.TextOut(x, y, text);
    return;
  }
  if (text.empty() || !InRange(x) || !InRange(y)) return;
  // Text needs the application object. Asked for here, on the drawing
  // thread, where the surface would ask: the main thread makes it (see
  // GuiApp.h), and a text that cannot have it is left out.
  if (!EnsureGuiApplication()) return;
  Call* call = im.Add(Op::TextOut, Box{{x, static_cast<long long>(x) + (1LL << 31)}, {y, y + kTextRows}});
  if (call == nullptr) return;
  call->text = m_TextColour;
  call->a[0] = x;
  call->a[1] = y;
  call->first = static_cast<std::uint32_t>(im.open->texts.size());
  im.open->texts.push_back(text);
  im.MaybeFlush();
}

void BandedDeviceContext::ClipToPolygon(const POINT* points, std::size_t count) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.ClipToPolygon(points, count);
    return;
  }
  if (points == nullptr || count < 3) return;
  if (im.ClipToLastFill(points, count)) return;
  // Points out of range clip everything away.
  const RECT bounds = BoundsOfPoints(points, count);
  Call& call = im.AddClip(Op::ClipToPolygon, PointsBox(bounds, 1));
  im.StorePath(call, points, count, bounds, true);
  im.MaybeFlush();
}

void BandedDeviceContext::ClipToEllipse(const RECT& box) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.ClipToEllipse(box);
    return;
  }
  Call& call = im.AddClip(Op::ClipToEllipse, InRange(box) ? RectBox(box, 1) : Box{});
  const int args[] = {box.left, box.top, box.right, box.bottom};
  std::copy(std::begin(args), std::end(args), call.a);
  im.MaybeFlush();
}

void BandedDeviceContext::RemoveClip() {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.RemoveClip();
    return;
  }
  if (!im.hasClip) return;
  im.AddRemoveClip();
  im.MaybeFlush();
}

bool BandedDeviceContext::HasClip() const {
  return m_Impl->direct ? m_Impl->surface.HasClip() : m_Impl->hasClip;
}

bool BandedDeviceContext::GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                                       const GradientTriangle* triangles,
                                       std::size_t triangleCount) {
  Impl& im = *m_Impl;
  if (im.direct) return im.surface.GradientFill(vertices, vertexCount, triangles, triangleCount);
  // The surface's own checks, with its answers: the vertices are in range
  // when their extremes are.
  if ((vertices == nullptr && vertexCount != 0) || (triangles == nullptr && triangleCount != 0)) {
    return false;
  }
  if (vertexCount == 0) return triangleCount == 0;
  const PositionExtremes e = VertexExtremesOf(vertices, vertexCount);
  const int x0 = e.x0;
  const int x1 = e.x1;
  const int y0 = e.y0;
  const int y1 = e.y1;
  if (!InRange(x0) || !InRange(x1) || !InRange(y0) || !InRange(y1)) return false;
  if (triangleCount == 0) return true;
  // The triangles' indices are in range when their greatest is.
  if (HighestIndex(triangles, triangleCount) >= vertexCount) return false;
  Call* call = im.Add(Op::GradientFill, Box{{x0 - 2LL, x1 + 3LL}, {y0 - 2LL, y1 + 3LL}});
  if (call == nullptr) return true;
  call->first = static_cast<std::uint32_t>(im.open->vertices.size());
  call->count = static_cast<std::uint32_t>(vertexCount);
  call->first2 = static_cast<std::uint32_t>(im.open->triangles.size());
  call->count2 = static_cast<std::uint32_t>(triangleCount);
  im.open->vertices.Append(vertices, vertexCount);
  im.open->triangles.Append(triangles, triangleCount);
  im.MaybeFlush();
  return true;
}

bool BandedDeviceContext::LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const {
  const Impl& im = *m_Impl;
  if (im.direct) return im.surface.LeavesUntouched(call, box, pen);
  // A clip region is set whatever the current one is.
  const Box within = call != DeviceCall::Clip && im.hasClip ? im.SurfaceBox().Cut(im.clipBox) : im.SurfaceBox();
  return CallMissesPixels(call, box, pen, static_cast<double>(within.x.lo), static_cast<double>(within.y.lo),
                          static_cast<double>(within.x.hi), static_cast<double>(within.y.hi));
}

bool BandedDeviceContext::BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
                                 int sy) {
  Impl& im = *m_Impl;
  if (im.direct) {
    const DeviceContext& from = &source == this ? static_cast<const DeviceContext&>(im.surface) : source;
    return im.surface.BitBlt(dx, dy, w, h, from, sx, sy);
  }
  return im.Transfer(dx, dy, w, h, source, sx, sy, w, h, false, this);
}

bool BandedDeviceContext::StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source,
                                     int sx, int sy, int sw, int sh) {
  Impl& im = *m_Impl;
  if (im.direct) {
    const DeviceContext& from = &source == this ? static_cast<const DeviceContext&>(im.surface) : source;
    return im.surface.StretchBlt(dx, dy, dw, dh, from, sx, sy, sw, sh);
  }
  return im.Transfer(dx, dy, dw, dh, source, sx, sy, sw, sh, true, this);
}

void BandedDeviceContext::SetPixel(int x, int y, COLORREF colour) {
  Impl& im = *m_Impl;
  if (im.direct) {
    im.surface.SetPixel(x, y, colour);
    return;
  }
  Call* call = im.Add(Op::SetPixel, Box{{x, static_cast<long long>(x) + 1}, {y, static_cast<long long>(y) + 1}});
  if (call == nullptr) return;
  call->a[0] = x;
  call->a[1] = y;
  call->a[2] = static_cast<int>(colour);
  im.MaybeFlush();
}

COLORREF BandedDeviceContext::GetPixel(int x, int y) const {
  if (!m_Impl->direct) m_Impl->Drain();
  return m_Impl->surface.GetPixel(x, y);
}
