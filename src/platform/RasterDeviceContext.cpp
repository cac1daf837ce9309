// The raster device context's public members that are no stage of their own:
// surfaces and bands made, read and filled whole; the boxes of a shape's
// points; what a call leaves untouched; single pixels; and the test hooks'
// counts. Everything drawn is rasterised by the stages in Raster*.cpp (see
// RasterInternal.h): spans of a shape, cut by the clip region and painted.
#include "platform/RasterDeviceContext.h"
#include "platform/RasterInternal.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/PositionExtremes.h"
#include "platform/X86Kernels.h"

#if ZX_X86_KERNELS()
namespace WideKernels {
const bool g_Available = __builtin_cpu_supports("avx2") != 0;
bool g_InUse = g_Available;
}  // namespace WideKernels
#endif

namespace Raster {

std::atomic<bool> g_CountFills{false};
constinit thread_local std::uint64_t t_FilledSpans = 0;

  PixelMemory PixelMemory::Allocate(std::size_t bytes) {
    PixelMemory m;
    if (bytes >= kMappedFrom) {
      // One huge page more than asked, so that the pixels can start on a
      // huge page boundary.
      const std::size_t length = (bytes + 2 * kHugePage - 1) / kHugePage * kHugePage;
      void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (map != MAP_FAILED) {
        const auto base = reinterpret_cast<std::uintptr_t>(map);
        const std::uintptr_t aligned = (base + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
#ifdef MADV_HUGEPAGE
        // Advice only: without huge pages the memory works as well.
        ::madvise(reinterpret_cast<void*>(aligned), length - (aligned - base), MADV_HUGEPAGE);
#endif
        m.pixels = reinterpret_cast<void*>(aligned);
        m.mapping = map;
        m.mappedBytes = length;
        return m;
      }
    }
    m.pixels = std::calloc(bytes, 1);
    return m;
  }

void PixelMemory::Release() {
  if (mapping != nullptr) {
    ::munmap(mapping, mappedBytes);
  } else {
    std::free(pixels);
  }
  pixels = nullptr;
  mapping = nullptr;
}

void PixelMemory::ReleaseHeld(void* held) {
  auto* m = static_cast<PixelMemory*>(held);
  m->Release();
  delete m;
}

namespace {

// The box of count >= 1 points, found kPoints points at a time in whole
// vectors of their coordinates (x in the even lanes, y in the odd ones).
typedef int BoxLanes2 __attribute__((vector_size(16)));
typedef int BoxLanes4 __attribute__((vector_size(32)));

template <class Lanes>
[[gnu::always_inline]] inline PointBox BoxOfBody(const POINT* p, std::size_t count) {
  static_assert(sizeof(POINT) == 2 * sizeof(int) && offsetof(POINT, y) == sizeof(int), "points read as whole vectors");
  const PositionExtremes e = PositionExtremesOf<Lanes>(p, count);
  return PointBox{e.x0, e.y0, e.x1, e.y1};
}

PointBox BoxOfPlain(const POINT* p, std::size_t count) { return BoxOfBody<BoxLanes2>(p, count); }

// Two points' lanes folded into one vector of two points: the least (or
// greatest) x and y of each pair of lanes.
[[gnu::always_inline]] inline BoxLanes2 FoldLow(BoxLanes2 v) { return v; }
[[gnu::always_inline]] inline BoxLanes2 FoldHigh(BoxLanes2 v) { return v; }
#if ZX_X86_KERNELS()
// The wide vector is taken by reference: passed by value it would need the
// wide registers' calling convention in a function compiled without them.
[[gnu::always_inline]] inline BoxLanes2 FoldLow(const BoxLanes4& v) {
  BoxLanes2 a;
  BoxLanes2 b;
  std::memcpy(&a, &v, sizeof a);
  std::memcpy(&b, reinterpret_cast<const char*>(&v) + sizeof a, sizeof b);
  return a < b ? a : b;
}
[[gnu::always_inline]] inline BoxLanes2 FoldHigh(const BoxLanes4& v) {
  BoxLanes2 a;
  BoxLanes2 b;
  std::memcpy(&a, &v, sizeof a);
  std::memcpy(&b, reinterpret_cast<const char*>(&v) + sizeof a, sizeof b);
  return a > b ? a : b;
}
#endif

// The boxes of the blocks of kCornerBlock sides of a path through count
// points (see PointBlockBoxes), and the box of them all. A whole block's
// points are taken kPoints at a time, each lane keeping the least and the
// greatest of its word, and the lanes folded in vectors.
template <class Lanes>
[[gnu::always_inline]] inline PointBox BlockBoxesBody(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  constexpr std::size_t kPoints = sizeof(Lanes) / sizeof(POINT);
  static_assert(kCornerBlock % kPoints == 0, "blocks of whole vectors");
  const std::size_t sides = closed ? count : count - 1;
  BoxLanes2 allLow = {p[0].x, p[0].y, p[0].x, p[0].y};
  BoxLanes2 allHigh = allLow;
  for (std::size_t from = 0; from < sides; from += kCornerBlock) {
    const std::size_t to = std::min(sides, from + kCornerBlock);
    BoxLanes2 low;
    BoxLanes2 high;
    if (to - from == kCornerBlock) {
      Lanes l;
      std::memcpy(&l, p + from, sizeof l);
      Lanes h = l;
      for (std::size_t i = from + kPoints; i < to; i += kPoints) {
        Lanes v;
        std::memcpy(&v, p + i, sizeof v);
        l = v < l ? v : l;
        h = v > h ? v : h;
      }
      low = FoldLow(l);
      high = FoldHigh(h);
    } else {
      const PointBox b = BoxOfBody<Lanes>(p + from, to - from);
      low = BoxLanes2{b.left, b.top, b.left, b.top};
      high = BoxLanes2{b.right, b.bottom, b.right, b.bottom};
    }
    const POINT& end = p[to < count ? to : 0];
    const BoxLanes2 e = {end.x, end.y, end.x, end.y};
    low = e < low ? e : low;
    high = e > high ? e : high;
    const BoxLanes2 lowSwapped = __builtin_shufflevector(low, low, 2, 3, 0, 1);
    const BoxLanes2 highSwapped = __builtin_shufflevector(high, high, 2, 3, 0, 1);
    low = lowSwapped < low ? lowSwapped : low;
    high = highSwapped > high ? highSwapped : high;
    blocks[from / kCornerBlock] = RECT{low[0], low[1], high[0], high[1]};
    allLow = low < allLow ? low : allLow;
    allHigh = high > allHigh ? high : allHigh;
  }
  return PointBox{allLow[0], allLow[1], allHigh[0], allHigh[1]};
}

PointBox BlockBoxesPlain(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesBody<BoxLanes2>(p, count, closed, blocks);
}

#if ZX_X86_KERNELS()
[[gnu::target("avx2")]] PointBox BoxOfWide(const POINT* p, std::size_t count) { return BoxOfBody<BoxLanes4>(p, count); }

[[gnu::target("avx2")]] PointBox BlockBoxesWide(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesBody<BoxLanes4>(p, count, closed, blocks);
}
#endif

}  // namespace

#if ZX_X86_KERNELS()
PointBox BoxOf(const POINT* p, std::size_t count) {
  return WideKernels::g_InUse ? BoxOfWide(p, count) : BoxOfPlain(p, count);
}

PointBox BlockBoxes(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return WideKernels::g_InUse ? BlockBoxesWide(p, count, closed, blocks) : BlockBoxesPlain(p, count, closed, blocks);
}
#else
PointBox BoxOf(const POINT* p, std::size_t count) { return BoxOfPlain(p, count); }
PointBox BlockBoxes(const POINT* p, std::size_t count, bool closed, RECT* blocks) {
  return BlockBoxesPlain(p, count, closed, blocks);
}
#endif


namespace {
// Clip regions built by scanning their shape, on every thread. The threads
// that draw bands build regions at once: each counts its own, on a line of
// the cache of its own (one count that all of them add to would go from
// processor to processor at every clip), and the total is the sum of the
// counts of the threads alive and of those gone.
struct alignas(64) ClipScanCount {
  std::atomic<std::uint64_t> value{0};
};
struct ClipScanCounts {
  std::mutex mutex;
  std::vector<const ClipScanCount*> alive;
  std::uint64_t gone = 0;
};
// Never destroyed: a thread may end after the program's statics are gone.
ClipScanCounts& AllClipScanCounts() {
  static ClipScanCounts* const counts = new ClipScanCounts;
  return *counts;
}
struct ThreadClipScans {
  ClipScanCount count;
  ThreadClipScans() {
    ClipScanCounts& all = AllClipScanCounts();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.alive.push_back(&count);
  }
  ~ThreadClipScans() {
    ClipScanCounts& all = AllClipScanCounts();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.gone += count.value.load(std::memory_order_relaxed);
    all.alive.erase(std::find(all.alive.begin(), all.alive.end(), &count));
  }
};
thread_local ThreadClipScans t_ClipScans;
}  // namespace

// Only this thread writes its count: no locked addition is needed.
void CountClipScan() {
  std::atomic<std::uint64_t>& value = t_ClipScans.count.value;
  value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

}  // namespace Raster

using namespace Raster;

namespace {
// Pixels written by the contexts gone, on every thread.
std::atomic<std::uint64_t> g_FilledPixels{0};
}  // namespace

namespace RasterDeviceContextTestHooks {
std::uint64_t FilledSpans() {
  g_CountFills.store(true, std::memory_order_relaxed);
  return t_FilledSpans;
}
std::uint64_t ClipScans() {
  g_CountFills.store(true, std::memory_order_relaxed);
  ClipScanCounts& all = AllClipScanCounts();
  std::lock_guard<std::mutex> lock(all.mutex);
  std::uint64_t total = all.gone;
  for (const ClipScanCount* count : all.alive) total += count->value.load(std::memory_order_relaxed);
  return total;
}
std::uint64_t FilledPixels() {
  g_CountFills.store(true, std::memory_order_relaxed);
  return g_FilledPixels.load(std::memory_order_relaxed);
}
void UsePlainKernels(bool plain) {
#if ZX_X86_KERNELS()
  WideKernels::g_InUse = WideKernels::g_Available && !plain;
#else
  (void)plain;
#endif
}
}  // namespace RasterDeviceContextTestHooks


RECT BoundsOfPoints(const POINT* points, std::size_t count) { return RectOf(BoxOf(points, count)); }

std::size_t PointBlockCount(std::size_t count, bool closed) {
  const std::size_t sides = closed ? count : count - 1;
  return (sides + kCornerBlock - 1) / kCornerBlock;
}

RECT PointBlockBoxes(const POINT* points, std::size_t count, bool closed, RECT* blocks) {
  return RectOf(BlockBoxes(points, count, closed, blocks));
}

std::unique_ptr<RasterDeviceContext> RasterDeviceContext::Create(int width, int height,
                                                                COLORREF fill) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    return nullptr;
  }
  // Zeroed memory is black already, and the system hands large blocks of it
  // over without touching them: the pixels are written once, by the drawing.
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  PixelMemory memory = PixelMemory::Allocate(bytes);
  if (memory.pixels == nullptr) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  auto* held = new (std::nothrow) PixelMemory(memory);
  if (held == nullptr) {
    memory.Release();
    return nullptr;
  }
  impl->memory.reset(held);
  impl->bits = static_cast<std::uint32_t*>(held->pixels);
  impl->width = width;
  impl->height = height;
  impl->stridePixels = static_cast<std::size_t>(width);
  impl->rowTop = 0;
  impl->rowBottom = height;
  auto dc = std::unique_ptr<RasterDeviceContext>(new RasterDeviceContext(std::move(impl)));
  if (PixelFromColorRef(fill) != 0) {
    dc->Fill(fill);
  }
  return dc;
}

std::unique_ptr<RasterDeviceContext> RasterDeviceContext::CreateBand(RasterDeviceContext& surface,
                                                                    int top, int bottom) {
  const Impl& whole = *surface.m_Impl;
  if (top < 0 || bottom > whole.height || top >= bottom) {
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // The same pixel memory, not owned: the surface outlives its bands.
  impl->bits = whole.bits;
  impl->width = whole.width;
  impl->height = whole.height;
  impl->stridePixels = whole.stridePixels;
  impl->rowTop = top;
  impl->rowBottom = bottom;
  return std::unique_ptr<RasterDeviceContext>(new RasterDeviceContext(std::move(impl)));
}

RasterDeviceContext::RasterDeviceContext(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
RasterDeviceContext::~RasterDeviceContext() {
  if (m_Impl != nullptr && m_Impl->filledPixels != 0) {
    g_FilledPixels.fetch_add(m_Impl->filledPixels, std::memory_order_relaxed);
  }
}

int RasterDeviceContext::Width() const { return m_Impl->width; }
int RasterDeviceContext::Height() const { return m_Impl->height; }
std::uint32_t* RasterDeviceContext::Pixels() { return m_Impl->bits; }
const std::uint32_t* RasterDeviceContext::Pixels() const { return m_Impl->bits; }
int RasterDeviceContext::StrideBytes() const { return static_cast<int>(m_Impl->stridePixels * 4); }

void RasterDeviceContext::Fill(COLORREF colour) {
  const std::uint32_t px = PixelFromColorRef(colour);
  for (int y = m_Impl->rowTop; y < m_Impl->rowBottom; ++y) {
    std::fill(m_Impl->Row(y), m_Impl->Row(y) + m_Impl->width, px);
  }
}

void RasterDeviceContext::FillSolidRect(const RECT& rect, COLORREF colour) {
  if (!InRange(rect) || rect.right <= rect.left || rect.bottom <= rect.top) {
    return;
  }
  const int x0 = std::clamp(rect.left, 0, m_Impl->width);
  const int x1 = std::clamp(rect.right, 0, m_Impl->width);
  const int y0 = std::clamp(rect.top, m_Impl->rowTop, m_Impl->rowBottom);
  const int y1 = std::clamp(rect.bottom, m_Impl->rowTop, m_Impl->rowBottom);
  const std::uint32_t px = PixelFromColorRef(colour);
  FillTally tally;
  for (int y = y0; y < y1; ++y) {
    ++tally.spans;
    tally.pixels += m_Impl->FillSpan(y, x0, x1, px);
  }
  m_Impl->AddTally(tally);
}

bool RasterDeviceContext::LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const {
  const Impl& im = *m_Impl;
  // The pixels the call may set lie in [left, right) x [top, bottom).
  double left = 0.0;
  double right = im.width;
  double top = im.rowTop;
  double bottom = im.rowBottom;
  if (call != DeviceCall::Clip && im.clip != nullptr) {
    left = std::max(left, static_cast<double>(im.clip->x0));
    right = std::min(right, static_cast<double>(im.clip->x1));
    top = std::max(top, static_cast<double>(im.clip->y0));
    bottom = std::min(bottom, static_cast<double>(im.clip->y1));
  }
  return CallMissesPixels(call, box, pen, left, top, right, bottom);
}

bool CallMissesPixels(DeviceCall call, const DeviceBounds& box, const DcPen& pen, double left, double top,
                      double right, double bottom) {
  if (left >= right || top >= bottom) {
    return true;
  }
  // Area pixels have their centres inside the points' hull; a one-pixel pen
  // sets pixels between its points, a wider one reaches past them by less
  // than its width.
  double reach = 0.0;
  if (call == DeviceCall::Polygon && pen.style == PenStyle::Solid) {
    reach = pen.width > 1 ? static_cast<double>(pen.width) + 2.0 : 1.0;
  }
  // Written so that a box that is not a number answers false.
  return box.right + reach < left || box.left - reach >= right || box.bottom + reach < top ||
         box.top - reach >= bottom;
}

void RasterDeviceContext::SetPixel(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= m_Impl->width || y >= m_Impl->height) {
    return;
  }
  m_Impl->AddTally(FillTally{0, m_Impl->Plot(x, y, PixelFromColorRef(colour))});
}

COLORREF RasterDeviceContext::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Impl->width || y >= m_Impl->height) {
    return CLR_INVALID;
  }
  return ColorRefFromPixel(m_Impl->Row(y)[x] & 0xFFFFFFu);
}
