// What the parts of the banded context share, private to its files: the
// calls recorded and their batches, the boxes and rows they reach, the test
// hooks' settings, and BandedDeviceContext::Impl, whose members are defined
// by the part they belong to: recording (BandedRecording.cpp), scheduling
// (BandedScheduling.cpp) and replay (BandedReplay.cpp); the threads come from
// the worker pool (BandedWorkerPool.cpp).
#pragma once

#include "platform/BandedDeviceContext.h"

#include "platform/BoxFilter.h"
#include "platform/PositionExtremes.h"
#include "platform/RasterInternal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Banded {

// The rows of a band are never fewer than this: every band a call reaches
// sets the call up again (its edges, its gradient's planes, its outline),
// and in a small picture a shape spans several thin bands.
constexpr int kMinBandRows = 96;
// Bands per thread: a thread draws whichever band has calls waiting and is
// not being drawn, so that a part of the picture with more work than the
// rest is shared out among the threads.
constexpr int kBandsPerThread = 4;
// A batch of recorded calls is handed to the workers at this many calls, or
// earlier when its points and vertices reach the second count.
constexpr std::size_t kBatchCalls = 256;
constexpr std::size_t kBatchPoints = 1 << 16;
// A band is drawn once the calls waiting for it are worth waking a thread
// for: this many calls that reach its rows, or boxes of calls that paint
// covering this many of its pixels (a clip region set or removed paints
// none), or this many batches; or at once when the drawing waits for
// the band (a block copied within the surface, a drain, the end, a full
// queue). Waking a thread and handing a band over costs about as much as
// drawing a few small calls. A batch is handed over early, too, as soon as
// it holds that much for one band: a call that paints much of the picture
// (a background) is drawn while the next calls are made.
constexpr std::uint32_t kRunCalls = 256;
constexpr long long kRunArea = 1 << 20;
constexpr std::size_t kRunBatches = 32;
// Text cells are at most this many rows high.
constexpr long long kTextRows = 256;

enum class Op : std::uint8_t {
  Polygon,
  Polyline,
  Ellipse,
  Arc,
  FillSolidRect,
  TextOut,
  ClipToPolygon,
  ClipToEllipse,
  RemoveClip,
  GradientFill,
  CopyWithin,    // a block of the surface itself: every band waits for the others
  CopyFrom,      // a block of another surface, copied when the call was made
  SetPixel,
};

struct Call {
  Op op = Op::Polygon;
  // The rows the call may change, [top, bottom).
  int top = 0;
  int bottom = 0;
  DcPen pen;
  DcBrush brush;
  COLORREF text = 0;
  // The call's arguments; a path's: the box of its points (left, top,
  // right, bottom).
  int a[9] = {};
  // Points or vertices, and triangles or a path's block boxes (none when
  // count2 is 0), in the batch's arrays.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t first2 = 0;
  std::uint32_t count2 = 0;
  // A clip to the points of the polygon filled by the call just before it
  // (which every band it reaches has drawn): it takes the fill's region.
  bool lastFilled = false;
};

// A batch's points or vertices: items appended as one copy of their bytes,
// their memory kept when the batch is emptied. (A vector's insert copies
// items with default values one at a time.)
template <class T>
class ItemArray {
  static_assert(std::is_trivially_copyable_v<T>, "items copied as their bytes");

 public:
  const T* data() const { return m_Items.get(); }
  std::size_t size() const { return m_Size; }
  void clear() { m_Size = 0; }
  void Append(const T* from, std::size_t count) {
    if (count > m_Capacity - m_Size) {
      const std::size_t capacity = std::max(m_Size + count, 2 * m_Capacity);
      auto items = std::make_unique<T[]>(capacity);
      if (m_Size != 0) std::memcpy(items.get(), m_Items.get(), m_Size * sizeof(T));
      m_Items = std::move(items);
      m_Capacity = capacity;
    }
    if (count != 0) std::memcpy(m_Items.get() + m_Size, from, count * sizeof(T));
    m_Size += count;
  }

 private:
  std::unique_ptr<T[]> m_Items;
  std::size_t m_Size = 0;
  std::size_t m_Capacity = 0;
};

// What a batch holds for one band: the calls that reach its rows, and their
// boxes' pixels within them.
struct BandLoad {
  std::uint32_t calls = 0;
  long long area = 0;
};

struct Batch {
  std::vector<Call> calls;
  // Each call's rows, [top, bottom), side by side, written when the batch
  // is handed over: a band looks through them for the calls that reach it
  // without reading every call.
  std::vector<std::pair<int, int>> rows;
  std::vector<BandLoad> loads;  // one for each band
  ItemArray<POINT> points;
  ItemArray<GradientVertex> vertices;
  ItemArray<GradientTriangle> triangles;
  ItemArray<RECT> blocks;
  std::vector<std::string> texts;
  std::vector<std::unique_ptr<RasterDeviceContext>> sources;
  int pending = 0;  // bands that have not drawn it yet (under the mutex)
  bool full = false;  // it holds enough for some band to be handed over
  // A batch of one block copied within the surface: no band draws it before
  // every band has drawn everything before it, nor anything after it before
  // every band has drawn it. The pixels read from a copy made when the last
  // band arrived, [left, right) x [top, bottom): a stretched block's source,
  // or a moved block's overlap (the rest of a moved block is read from the
  // surface).
  bool gate = false;
  RECT read;
  bool moved = false;
  BlockCopyPlan plan;
  std::unique_ptr<RasterDeviceContext> snapshot;
  bool snapshotTaken = false;

  // Empties the batch for the next calls; the arrays keep their memory.
  void Clear() {
    calls.clear();
    rows.clear();
    std::fill(loads.begin(), loads.end(), BandLoad{});
    points.clear();
    vertices.clear();
    triangles.clear();
    blocks.clear();
    texts.clear();
    sources.clear();
    pending = 0;
    full = false;
    gate = false;
    read = RECT{};
    moved = false;
    plan = BlockCopyPlan{};
    snapshot.reset();
    snapshotTaken = false;
  }
};

// Batches handed over and not yet drawn by every band are at most this many
// (unless a test sets another bound): the recording thread waits for the
// workers rather than heaping up calls, and their points, without end.
constexpr std::size_t kMaxQueuedBatches = 64;
// Test hooks' settings and counts (BandedDeviceContext.cpp).
extern std::atomic<std::size_t> g_MaxQueuedBatches;
extern constinit thread_local std::size_t t_MostQueued;
extern std::atomic<bool> g_HoldLastBandAtCopy;
extern std::atomic<std::size_t> g_HoldsGivenUp;
// How long the hold of HoldLastBandAtCopyWithin may last: far past any
// drawing of a test, so that only a fault reaches it.
constexpr std::chrono::seconds kHoldBound{120};
extern std::atomic<bool> g_FineBands;
extern std::atomic<std::size_t> g_BandRuns;
extern std::atomic<std::size_t> g_BandMoves;
extern std::atomic<std::size_t> g_Batches;
extern std::atomic<std::size_t> g_ProgressNotices;
// With the test hook's fine bands: bands this thin, each handed over at
// this many calls or pixels.
constexpr int kFineBandRows = 8;
constexpr std::uint32_t kFineRunCalls = 3;
constexpr long long kFineRunArea = 256;

// Rows or columns [lo, hi) in 64 bits, so that no bound overflows.
struct Extent {
  long long lo = 0;
  long long hi = 0;
  bool Empty() const { return lo >= hi; }
  Extent Cut(const Extent& o) const { return Extent{std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

struct Box {
  Extent x;
  Extent y;
  bool Empty() const { return x.Empty() || y.Empty(); }
  Box Cut(const Box& o) const { return Box{x.Cut(o.x), y.Cut(o.y)}; }
};

// The box `b` of some points, `margin` wider each way; empty when a point
// is out of range (the surface draws nothing for such points, and clips
// everything away with them): the points are in range when their extremes
// are.
inline Box PointsBox(const RECT& b, long long margin) {
  if (!IsDeviceCoordInRange(b.left) || !IsDeviceCoordInRange(b.right) || !IsDeviceCoordInRange(b.top) ||
      !IsDeviceCoordInRange(b.bottom)) {
    return Box{};
  }
  return Box{{b.left - margin, b.right + 1LL + margin}, {b.top - margin, b.bottom + 1LL + margin}};
}

inline Box RectBox(const RECT& r, long long margin) {
  const long long x0 = std::min(r.left, r.right);
  const long long x1 = std::max(r.left, r.right);
  const long long y0 = std::min(r.top, r.bottom);
  const long long y1 = std::max(r.top, r.bottom);
  return Box{{x0 - margin, x1 + 1 + margin}, {y0 - margin, y1 + 1 + margin}};
}

// Whether coordinates are drawn at all, as the surface asks it.
using Raster::InRange;

// How far past its path a pen may paint: half a wide pen, and two pixels for
// the rounding of ends, joins and curves.
inline long long PenReach(const DcPen& pen) {
  if (pen.style != PenStyle::Solid || pen.width <= 1) return 2;
  return std::min(pen.width, kMaxDeviceCoord) / 2 + 3;
}

// The rows of a block transfer's destination or source, [lo, hi).
inline Extent BlockRows(long long origin, long long extent) {
  if (extent > 0) return Extent{origin, origin + extent};
  return Extent{origin + extent + 1, origin + 1};
}
// A thread waits for `word` to leave 0 without spinning; another sets it to
// 1 and wakes it (BandedWorkerPool.cpp).
void WaitForSignal(std::atomic<std::uint32_t>& word);
void Signal(std::atomic<std::uint32_t>& word);

// The box of a gradient's vertices and the greatest index of its triangles,
// in whole vectors (BandedRecording.cpp).
PositionExtremes VertexExtremesOf(const GradientVertex* v, std::size_t count);
std::uint32_t HighestIndex(const GradientTriangle* triangles, std::size_t count);

}  // namespace Banded

struct BandedDeviceContext::Impl {
  struct Worker;

  // Each band and each worker on lines of the cache of their own: the
  // recording writes every band's load at each batch, and workers are woken
  // through their own words, while other workers read their bands' rows and
  // contexts at every call.
  struct alignas(64) Band {
    int top = 0;
    int bottom = 0;
    std::unique_ptr<RasterDeviceContext> dc;
    std::size_t next = 0;   // the first batch it has not drawn (under the mutex)
    bool busy = false;      // a worker is drawing or filtering it (under the mutex)
    bool filtered = false;  // its rows have been reduced (under the mutex)
    bool filled = true;     // its rows hold the first colour, or need none (under the mutex)
    // What the batches it has not drawn hold for it (under the mutex).
    Banded::BandLoad waiting;
    // The worker that filled or drew it last (under the mutex), whose
    // processor's cache may still hold its rows and its clip region.
    Worker* drawnBy = nullptr;
  };

  // What a worker is given to do: fill a band's rows, draw batches
  // [first, last) into a band, filter a band, or leave.
  enum class Job : std::uint8_t { None, Fill, Draw, Filter, Leave };
  struct Task {
    Job job = Job::None;
    Band* band = nullptr;
    std::size_t first = 0;
    std::size_t last = 0;
  };

  // A worker waits for a task of its own: whoever hands it one wakes that
  // worker only, and only for work it will find.
  struct alignas(64) Worker {
    std::atomic<std::uint32_t> signal{1};  // see WaitForSignal
    bool parked = false;                   // waiting for a task (under the mutex)
    Task task;                             // handed to it while parked
    Band* mine = nullptr;                  // the band it drew last while no other has (under the mutex)
    std::vector<const Banded::Batch*> run;         // the batches of its Draw task
  };

  Impl(RasterDeviceContext& s, int threads, int multiple, std::optional<COLORREF> fill)
      : surface(s),
        surfaceBox{{0, s.Width()}, {0, s.Height()}},
        workerCount(threads),
        rowMultiple(std::max(multiple, 1)),
        fillFirst(fill) {}

  RasterDeviceContext& surface;
  // Its pixels, asked of every call (its size stays while it is drawn).
  const Banded::Box surfaceBox;
  const int workerCount;
  const int rowMultiple;
  // The colour every band fills its rows with before it draws, if any.
  const std::optional<COLORREF> fillFirst;
  bool direct = false;  // no workers: calls go straight to the surface

  // Recording, on the drawing thread.
  std::shared_ptr<Banded::Batch> open = std::make_shared<Banded::Batch>();
  bool hasClip = false;
  Banded::Box clipBox;  // the current clip region's bounds (when hasClip)
  // The rows of the clip regions set since the last was removed: the bands
  // that may hold one.
  Banded::Extent clipRows;
  // The bands' rows, [top, bottom), read while recording (fixed once started).
  std::vector<int> bandTops;
  std::vector<int> bandBottoms;
  // The boxes of the blocks of sides of the path being recorded.
  std::vector<RECT> pathBlocks;
  // The open batch's last call when it fills a polygon, else none: a clip
  // to the same points right after it shares its points and their boxes.
  static constexpr std::size_t kNoFill = ~std::size_t{0};
  std::size_t lastFill = kNoFill;

  // Shared, under the mutex.
  std::mutex mutex;
  // The drawing thread waits for the workers: for a batch drawn by every
  // band (a full queue, a drain), a band filtered, or the last worker gone.
  std::condition_variable progress;
  // With the test hook: a worker parked or the end came.
  std::condition_variable held;
  std::vector<std::shared_ptr<Banded::Batch>> batches;
  std::vector<Band> bands;
  // Batches drawn by every band, emptied, ready for new calls. Every one is
  // kept (they are never more than may queue): the recording thread, which
  // may hold the others up, then neither waits for fresh memory nor grows a
  // new batch's arrays again, copying their points each time.
  std::vector<std::shared_ptr<Banded::Batch>> spare;
  bool closing = false;
  // The drawing thread waits for the workers (under the mutex), until this
  // holds: they tell it when a band they let go makes it hold.
  bool waiting = false;
  bool (Impl::*awaited)() const = nullptr;
  // Batches handed over that some band has not drawn yet, and their bound.
  std::size_t queued = 0;
  const std::size_t maxQueued =
      Banded::g_MaxQueuedBatches.load() > 0 ? Banded::g_MaxQueuedBatches.load() : Banded::kMaxQueuedBatches;
  // The workers, those waiting for a task, those started, those that have
  // not returned yet, and the test hook's hold of the last band (under the
  // mutex).
  std::unique_ptr<Worker[]> workers = std::make_unique<Worker[]>(static_cast<std::size_t>(workerCount));
  int parkedWorkers = 0;
  int liveWorkers = workerCount;
  int runningWorkers = 0;
  const bool holdHook = Banded::g_HoldLastBandAtCopy.load();
  bool holdLastBand = holdHook;
  // The workers the recording thread hands tasks to, woken once it lets go
  // of the mutex.
  std::vector<Worker*> recorderWakes;
  // The grain of the bands (see kMinBandRows and kRunCalls).
  const bool fine = Banded::g_FineBands.load();
  const int minBandRows = fine ? Banded::kFineBandRows : Banded::kMinBandRows;
  const std::uint32_t runCalls = fine ? Banded::kFineRunCalls : Banded::kRunCalls;
  const long long runArea = fine ? Banded::kFineRunArea : Banded::kRunArea;
  // The last block copied within the surface, when there was one: no band is
  // filtered before every band has drawn it.
  std::size_t lastGate = 0;
  bool anyGate = false;
  // The box filter that follows the drawing: its level (0 for none) and the
  // surface it writes to (null: the surface's own memory), and the rows of
  // the bands filtered so far.
  int reduceLevel = 0;
  RasterDeviceContext* reduceInto = nullptr;
  long long filteredRows = 0;

  // Set when the picture is abandoned: nothing more is drawn.
  std::atomic<bool> stopped{false};

  const Banded::Box& SurfaceBox() const { return surfaceBox; }

  bool Stopped() const { return stopped.load(std::memory_order_relaxed); }

  // Recording, on the drawing thread (BandedRecording.cpp).
  Banded::Call* Add(Banded::Op op, Banded::Box box);
  void Count(const Banded::Box& box, bool paints = true);
  Banded::Call& AddClip(Banded::Op op, const Banded::Box& box);
  void AddRemoveClip();
  void StorePoints(Banded::Call& call, const POINT* points, std::size_t count);
  void StorePath(Banded::Call& call, const POINT* points, std::size_t count, const RECT& bounds, bool closed);
  bool ClipToLastFill(const POINT* points, std::size_t count);
  std::size_t BandAt(long long y) const;
  void MaybeFlush();
  void Flush();
  void TakeSnapshot(Banded::Batch& batch);
  bool Transfer(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy, int sw,
                int sh, bool stretch, const BandedDeviceContext* self);

  // Scheduling: the bands handed to the workers, and the drawing thread
  // waiting for them (BandedScheduling.cpp).
  void HandOut(std::vector<Worker*>& wakes);
  void Assign(Worker& w, const Task& task, std::vector<Worker*>& wakes);
  static void Wake(std::vector<Worker*>& wakes);
  Task Claim(Band& band, Worker& w, bool filter);
  void Release(std::size_t index);
  void WaitFor(std::unique_lock<std::mutex>& lock, bool (Impl::*done)() const);
  bool WorthDrawing(const Band& band) const;
  bool AllDrawn() const;
  bool AllFiltered() const;
  bool MayFilter(const Band& band) const;
  Band* ChooseFilter();
  void Filter(const Band& band);
  void Drain();
  void Start();
  void GoDirect();
  bool DrainAndReduce(int level, RasterDeviceContext* into, const std::function<void(int)>& report);
  void Close();
  bool MayDraw(std::size_t index);
  bool Drawable(std::size_t index) const;
  Band* Choose(Band* mine);
  void Work(Worker& me);
  Task Take(Worker& me);
  void Perform(const Task& task, Worker& me);
  void Finish(const Task& task, Worker& me);
  void NotifyProgress();

  // Whether the drawing thread waits for what now holds. Under the mutex.
  bool AwaitedHolds() const { return awaited != nullptr && (this->*awaited)(); }

  // Whether another batch may be handed over. Under the mutex.
  bool HasRoom() const { return queued < maxQueued; }

  // Whether the drawing waits for the bands: each is drawn then, however
  // little it has waiting. Under the mutex.
  bool Urgent() const { return waiting || closing || CopyPending(); }

  // Whether a block copied within the surface waits for some band to draw
  // it. Under the mutex.
  bool CopyPending() const { return anyGate && batches[lastGate] != nullptr; }

  // Replay: a band draws the calls of a batch (BandedReplay.cpp).
  void Draw(const Banded::Batch& batch, Band& band, std::size_t index);
  void CopyWithin(const Banded::Call& call, const Banded::Batch& batch, Band& band);
  static void Apply(RasterDeviceContext& dc, const Banded::Call& call, const Banded::Batch& batch);

};
