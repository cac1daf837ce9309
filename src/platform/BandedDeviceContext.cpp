#include "platform/BandedDeviceContext.h"

#include "platform/BoxFilter.h"
#include "platform/GuiApp.h"
#include "platform/PositionExtremes.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<int> g_RenderThreads{0};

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

// One text at a time: the font engine keeps state of its own.
std::mutex g_TextMutex;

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
std::atomic<std::size_t> g_MaxQueuedBatches{0};
thread_local std::size_t t_MostQueued = 0;
std::atomic<bool> g_HoldLastBandAtCopy{false};
std::atomic<bool> g_FineBands{false};
std::atomic<std::size_t> g_BandRuns{0};
std::atomic<std::size_t> g_BandMoves{0};
std::atomic<std::size_t> g_Batches{0};
std::atomic<std::size_t> g_ProgressNotices{0};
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
Box PointsBox(const RECT& b, long long margin) {
  if (!IsDeviceCoordInRange(b.left) || !IsDeviceCoordInRange(b.right) || !IsDeviceCoordInRange(b.top) ||
      !IsDeviceCoordInRange(b.bottom)) {
    return Box{};
  }
  return Box{{b.left - margin, b.right + 1LL + margin}, {b.top - margin, b.bottom + 1LL + margin}};
}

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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The wider vectors where the processor has them.
const bool g_HasWideVectors = __builtin_cpu_supports("avx2") != 0;

[[gnu::target("avx2")]] PositionExtremes VertexExtremesWide(const GradientVertex* v, std::size_t count) {
  return PositionExtremesOf<Ints8>(v, count);
}

[[gnu::target("avx2")]] std::uint32_t HighestIndexWide(const GradientTriangle* triangles, std::size_t count) {
  return HighestIndexBody<Words8>(triangles, count);
}
#endif

PositionExtremes VertexExtremesOf(const GradientVertex* v, std::size_t count) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (g_HasWideVectors) return VertexExtremesWide(v, count);
#endif
  return PositionExtremesOf<Ints4>(v, count);
}

std::uint32_t HighestIndex(const GradientTriangle* triangles, std::size_t count) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (g_HasWideVectors) return HighestIndexWide(triangles, count);
#endif
  return HighestIndexBody<Words4>(triangles, count);
}

Box RectBox(const RECT& r, long long margin) {
  const long long x0 = std::min(r.left, r.right);
  const long long x1 = std::max(r.left, r.right);
  const long long y0 = std::min(r.top, r.bottom);
  const long long y1 = std::max(r.top, r.bottom);
  return Box{{x0 - margin, x1 + 1 + margin}, {y0 - margin, y1 + 1 + margin}};
}

bool InRange(long long v) { return IsDeviceCoordInRange(v); }
bool InRange(const RECT& r) {
  return InRange(r.left) && InRange(r.top) && InRange(r.right) && InRange(r.bottom);
}

// How far past its path a pen may paint: half a wide pen, and two pixels for
// the rounding of ends, joins and curves.
long long PenReach(const DcPen& pen) {
  if (pen.style != PenStyle::Solid || pen.width <= 1) return 2;
  return std::min(pen.width, kMaxDeviceCoord) / 2 + 3;
}

// The rows of a block transfer's destination or source, [lo, hi).
Extent BlockRows(long long origin, long long extent) {
  if (extent > 0) return Extent{origin, origin + extent};
  return Extent{origin + extent + 1, origin + 1};
}

int ThreadsFromEnvironment() {
  const char* env = std::getenv("ZX_RENDER_THREADS");
  if (env == nullptr) return 0;
  const std::string_view text(env);
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1) return 0;
  return std::min(n, 256);
}

// A thread waits for `word` to leave 0 without spinning; another sets it to
// 1 and wakes it (Signal). The kernel is asked only when the waiter sleeps
// (it marks the word 2 first) and only to wake a thread asleep: a signal that
// comes before the wait costs no call at all.
void WaitForSignal(std::atomic<std::uint32_t>& word) {
  std::uint32_t seen = word.load(std::memory_order_acquire);
  while (seen != 1) {
    if (seen == 0 && !word.compare_exchange_weak(seen, 2, std::memory_order_acquire)) continue;
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, 2u, nullptr, nullptr, 0);
    seen = word.load(std::memory_order_acquire);
  }
}

void Signal(std::atomic<std::uint32_t>& word) {
  if (word.exchange(1, std::memory_order_release) == 2) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  }
}

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "a futex word is 32 bits");

// Threads kept between pictures to draw them: starting a thread and giving
// its stack back cost about as much as drawing a small picture's bands.
// Each task is started at once, on a waiting thread or on a new one, so
// that tasks never wait for each other. The threads wait for tasks until the
// process ends.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    // Never destroyed: its threads may still wait when the process ends.
    static WorkerPool* const pool = new WorkerPool();
    return *pool;
  }

  // False when no thread could be had for `task`. A waiting thread is
  // handed the task and woken alone; a new thread starts with it.
  bool Start(std::function<void()> task) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Idle.empty()) {
      auto* thread = new Thread{};
      thread->task = std::move(task);
      try {
        std::thread([this, thread] { Serve(*thread); }).detach();
      } catch (...) {
        delete thread;
        return false;
      }
      return true;
    }
    Thread* thread = m_Idle.back();
    m_Idle.pop_back();
    thread->task = std::move(task);
    lock.unlock();
    Signal(thread->signal);
    return true;
  }

 private:
  // A kept thread: the task it runs, and the word it waits on between tasks.
  struct Thread {
    std::atomic<std::uint32_t> signal{1};
    std::function<void()> task;
  };

  [[noreturn]] void Serve(Thread& thread) {
    while (true) {
      thread.task();
      thread.task = nullptr;
      {
        std::lock_guard<std::mutex> lock(m_Mutex);
        thread.signal.store(0, std::memory_order_relaxed);
        m_Idle.push_back(&thread);
      }
      WaitForSignal(thread.signal);
    }
  }

  std::mutex m_Mutex;
  std::vector<Thread*> m_Idle;  // threads waiting for a task, the last to finish at the back
};

}  // namespace

namespace BandedDeviceContextTestHooks {
void SetMaxQueuedBatches(std::size_t batches) { g_MaxQueuedBatches.store(batches); }
std::size_t MostQueuedBatches() { return t_MostQueued; }
void ResetMostQueuedBatches() { t_MostQueued = 0; }
void HoldLastBandAtCopyWithin(bool hold) { g_HoldLastBandAtCopy.store(hold); }
void SetFineBands(bool fine) { g_FineBands.store(fine); }
std::size_t BandRuns() { return g_BandRuns.load(); }
std::size_t BandMoves() { return g_BandMoves.load(); }
std::size_t BatchesHandedOver() { return g_Batches.load(); }
std::size_t ProgressNotices() { return g_ProgressNotices.load(); }
}  // namespace BandedDeviceContextTestHooks

int GetRenderThreadCount() {
  const int set = g_RenderThreads.load();
  if (set > 0) return set;
  static const int fromEnvironment = ThreadsFromEnvironment();
  if (fromEnvironment > 0) return fromEnvironment;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(std::min(hardware, 256u));
}

void SetRenderThreadCount(int threads) { g_RenderThreads.store(std::max(threads, 0)); }

bool StartOnRenderThread(std::function<void()> task) { return WorkerPool::Instance().Start(std::move(task)); }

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
    BandLoad waiting;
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
    std::vector<const Batch*> run;         // the batches of its Draw task
  };

  Impl(RasterDeviceContext& s, int threads, int multiple, std::optional<COLORREF> fill)
      : surface(s),
        surfaceBox{{0, s.Width()}, {0, s.Height()}},
        workerCount(threads),
        rowMultiple(std::max(multiple, 1)),
        fillFirst(fill) {}

  RasterDeviceContext& surface;
  // Its pixels, asked of every call (its size stays while it is drawn).
  const Box surfaceBox;
  const int workerCount;
  const int rowMultiple;
  // The colour every band fills its rows with before it draws, if any.
  const std::optional<COLORREF> fillFirst;
  bool direct = false;  // no workers: calls go straight to the surface

  // Recording, on the drawing thread.
  std::shared_ptr<Batch> open = std::make_shared<Batch>();
  bool hasClip = false;
  Box clipBox;  // the current clip region's bounds (when hasClip)
  // The rows of the clip regions set since the last was removed: the bands
  // that may hold one.
  Extent clipRows;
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
  std::vector<std::shared_ptr<Batch>> batches;
  std::vector<Band> bands;
  // Batches drawn by every band, emptied, ready for new calls. Every one is
  // kept (they are never more than may queue): the recording thread, which
  // may hold the others up, then neither waits for fresh memory nor grows a
  // new batch's arrays again, copying their points each time.
  std::vector<std::shared_ptr<Batch>> spare;
  bool closing = false;
  // The drawing thread waits for the workers (under the mutex), until this
  // holds: they tell it when a band they let go makes it hold.
  bool waiting = false;
  bool (Impl::*awaited)() const = nullptr;
  // Batches handed over that some band has not drawn yet, and their bound.
  std::size_t queued = 0;
  const std::size_t maxQueued = g_MaxQueuedBatches.load() > 0 ? g_MaxQueuedBatches.load() : kMaxQueuedBatches;
  // The workers, those waiting for a task, those started, those that have
  // not returned yet, and the test hook's hold of the last band (under the
  // mutex).
  std::unique_ptr<Worker[]> workers = std::make_unique<Worker[]>(static_cast<std::size_t>(workerCount));
  int parkedWorkers = 0;
  int liveWorkers = workerCount;
  int runningWorkers = 0;
  const bool holdHook = g_HoldLastBandAtCopy.load();
  bool holdLastBand = holdHook;
  // The workers the recording thread hands tasks to, woken once it lets go
  // of the mutex.
  std::vector<Worker*> recorderWakes;
  // The grain of the bands (see kMinBandRows and kRunCalls).
  const bool fine = g_FineBands.load();
  const int minBandRows = fine ? kFineBandRows : kMinBandRows;
  const std::uint32_t runCalls = fine ? kFineRunCalls : kRunCalls;
  const long long runArea = fine ? kFineRunArea : kRunArea;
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

  const Box& SurfaceBox() const { return surfaceBox; }

  bool Stopped() const { return stopped.load(std::memory_order_relaxed); }

  // The call with the current selections, or null when its box shows nothing.
  Call* Add(Op op, Box box) {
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
  void Count(const Box& box, bool paints = true) {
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
  Call& AddClip(Op op, const Box& box) {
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
  void AddRemoveClip() {
    hasClip = false;
    if (clipRows.Empty()) return;
    Call& call = open->calls.emplace_back();
    call.op = Op::RemoveClip;
    call.top = static_cast<int>(clipRows.lo);
    call.bottom = static_cast<int>(clipRows.hi);
    Count(Box{{0, surface.Width()}, clipRows}, false);
    clipRows = Extent{};
  }

  void StorePoints(Call& call, const POINT* points, std::size_t count) {
    call.first = static_cast<std::uint32_t>(open->points.size());
    call.count = static_cast<std::uint32_t>(count);
    open->points.Append(points, count);
  }

  // A path's call (closed: a polygon or a clip) stores its points and
  // their box, and, when it has more than one block of sides and reaches
  // more than one band, the boxes of its blocks: each band then asks a
  // block whether it reaches its rows without looking at its points.
  void StorePath(Call& call, const POINT* points, std::size_t count, const RECT& bounds, bool closed) {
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
  bool ClipToLastFill(const POINT* points, std::size_t count) {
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
  std::size_t BandAt(long long y) const {
    return static_cast<std::size_t>(std::upper_bound(bandBottoms.begin(), bandBottoms.end(), y) - bandBottoms.begin());
  }

  void MaybeFlush() {
    if (open->calls.size() >= kBatchCalls ||
        open->points.size() + open->vertices.size() + open->triangles.size() >= kBatchPoints ||
        open->full) {
      Flush();
    }
  }

  void Flush() {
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

  // Hands the work free to be taken now (bands to fill, draw or filter, or
  // the end) to waiting workers, one task each, and lists them in `wakes`
  // to be woken once the mutex is let go: no worker wakes to find nothing. A
  // band goes to the worker that drew it last when that one waits (unless
  // the drawing waits for the bands, when the band furthest behind comes
  // first, as Choose takes them). Under the mutex.
  void HandOut(std::vector<Worker*>& wakes) {
    if (parkedWorkers == 0) return;
    if (!Urgent()) {
      for (Band& band : bands) {
        if (parkedWorkers == 0) break;
        Worker* w = band.drawnBy;
        if (w != nullptr && w->parked && band.filled && WorthDrawing(band) && MayDraw(band.next)) {
          Assign(*w, Claim(band, *w, false), wakes);
        }
      }
    }
    const int count = liveWorkers;
    while (parkedWorkers > 0) {
      Band* band = Choose(nullptr);
      const bool filter = band == nullptr;
      if (filter) band = ChooseFilter();
      if (band == nullptr) break;
      Worker* to = band->drawnBy;
      for (int i = 0; to == nullptr || !to->parked; ++i) to = &workers[static_cast<std::size_t>(i)];
      Assign(*to, Claim(*band, *to, filter), wakes);
    }
    if (parkedWorkers > 0 && closing && AllDrawn() && AllFiltered()) {
      for (int i = 0; i < count; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i)];
        if (w.parked) Assign(w, Task{Job::Leave}, wakes);
      }
    }
  }

  void Assign(Worker& w, const Task& task, std::vector<Worker*>& wakes) {
    w.task = task;
    w.parked = false;
    --parkedWorkers;
    wakes.push_back(&w);
  }

  // Wakes the workers HandOut gave tasks to. Not under the mutex: a worker
  // woken while the mutex is held would wait for it at once.
  static void Wake(std::vector<Worker*>& wakes) {
    for (Worker* w : wakes) Signal(w->signal);
    wakes.clear();
  }

  // `band`, chosen by Choose (or by ChooseFilter, to `filter`), taken by
  // worker `w`: what it does with it. Under the mutex.
  Task Claim(Band& band, Worker& w, bool filter) {
    band.busy = true;
    if (filter) return Task{Job::Filter, &band};
    if (!band.filled) return Task{Job::Fill, &band};
    // The batches handed over so far, up to the next block copied within
    // the surface (which waits for the other bands).
    const std::size_t first = band.next;
    std::size_t last = first + 1;
    while (!batches[first]->gate && last < batches.size() && !batches[last]->gate) ++last;
    // The batches stay while this band has not drawn them.
    w.run.clear();
    for (std::size_t i = first; i < last; ++i) w.run.push_back(batches[i].get());
    return Task{Job::Draw, &band, first, last};
  }

  // Batch `index` drawn by one more band: kept for new calls once every band
  // has. Under the mutex.
  void Release(std::size_t index) {
    if (--batches[index]->pending != 0) return;
    --queued;
    std::shared_ptr<Batch> drawn = std::move(batches[index]);
    if (spare.size() < maxQueued) {
      drawn->Clear();
      spare.push_back(std::move(drawn));
    }
  }

  // Waits on the drawing thread until `done` holds, every band being drawn
  // meanwhile however little it has waiting. Under the mutex.
  void WaitFor(std::unique_lock<std::mutex>& lock, bool (Impl::*done)() const) {
    waiting = true;
    awaited = done;
    HandOut(recorderWakes);
    lock.unlock();
    Wake(recorderWakes);
    lock.lock();
    progress.wait(lock, [&] { return (this->*done)(); });
    awaited = nullptr;
    waiting = false;
  }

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

  // Whether `band` is free and has batches waiting that are worth a thread's
  // waking (see kRunCalls). Under the mutex.
  bool WorthDrawing(const Band& band) const {
    if (band.busy || band.next >= batches.size()) return false;
    return Urgent() || band.waiting.calls >= runCalls || band.waiting.area >= runArea ||
           batches.size() - band.next >= kRunBatches;
  }

  bool AllDrawn() const {
    for (const Band& band : bands) {
      if (band.busy || !band.filled || band.next < batches.size()) return false;
    }
    return true;
  }

  bool AllFiltered() const {
    if (reduceLevel == 0) return true;
    for (const Band& band : bands) {
      if (!band.filtered) return false;
    }
    return true;
  }

  // Whether `band` may be filtered now: the drawing is over and the band has
  // drawn everything, every block copied within the surface has been drawn
  // by every band (it may read any row), and, in place, every other band
  // whose rows the band's result goes to has been filtered (its rows have
  // been read). A band's result may go to its own rows: it filters them in
  // order, each row of the result written over rows already read. Under the
  // mutex.
  bool MayFilter(const Band& band) const {
    if (!closing || band.busy || band.filtered || !band.filled || band.next < batches.size()) return false;
    if (CopyPending()) return false;
    if (reduceInto != nullptr) return true;
    const long long l = reduceLevel;
    const long long width = surface.Width() / l;
    // Result rows [top / l, bottom / l) go to bytes [first, end) of the memory.
    const long long rowBytes = static_cast<long long>(surface.StrideBytes());
    const long long first = band.top / l * width * 4;
    const long long end = band.bottom / l * width * 4;
    const long long rowFirst = first / rowBytes;
    const long long rowEnd = (end + rowBytes - 1) / rowBytes;
    for (const Band& other : bands) {
      if (&other == &band || other.filtered) continue;
      if (other.top < rowEnd && other.bottom > rowFirst) return false;
    }
    return true;
  }

  Band* ChooseFilter() {
    if (reduceLevel == 0) return nullptr;
    for (Band& band : bands) {
      if (MayFilter(band)) return &band;
    }
    return nullptr;
  }

  void Filter(const Band& band) {
    if (Stopped()) return;
    const int l = reduceLevel;
    const int width = surface.Width() / l;
    std::uint32_t* to = reduceInto != nullptr ? reduceInto->Pixels() : surface.Pixels();
    const int toStride = reduceInto != nullptr ? reduceInto->StrideBytes() : width * 4;
    BoxFilterRows(l, to, toStride, width, band.top / l, band.bottom / l, surface.Pixels(), surface.StrideBytes());
    // In place, no one reads the band's rows again, and the reduced picture
    // reaches only the start of the memory: the rest goes back now, by each
    // band as it finishes, rather than all at once when the surface shrinks.
    if (reduceInto == nullptr) {
      surface.GiveBackRowsPast(static_cast<std::size_t>(surface.Height() / l) * static_cast<std::size_t>(width) * 4,
                               band.top, band.bottom);
    }
  }

  void Drain() {
    Flush();
    std::unique_lock<std::mutex> lock(mutex);
    WaitFor(lock, &Impl::AllDrawn);
  }

  void Start() {
    const int height = surface.Height();
    // Bands are cut at multiples of rowMultiple; the last takes the rows left over.
    const long long units = height / rowMultiple;
    const int bandCount = static_cast<int>(std::max<long long>(
        1, std::min<long long>({workerCount * kBandsPerThread, height / minBandRows, units})));
    for (int b = 0; b < bandCount; ++b) {
      const int top = static_cast<int>(units * b / bandCount * rowMultiple);
      const int bottom =
          b + 1 == bandCount ? height : static_cast<int>(units * (b + 1) / bandCount * rowMultiple);
      Band band;
      band.top = top;
      band.bottom = bottom;
      band.dc = RasterDeviceContext::CreateBand(surface, top, bottom);
      if (band.dc == nullptr) {
        GoDirect();
        return;
      }
      band.filled = !fillFirst.has_value();
      bands.push_back(std::move(band));
      bandTops.push_back(top);
      bandBottoms.push_back(bottom);
    }
    open->loads.resize(bands.size());
    recorderWakes.reserve(static_cast<std::size_t>(workerCount));
    // The workers, from the threads kept between pictures. One that cannot
    // be had is done without: the others draw its share.
    std::lock_guard<std::mutex> lock(mutex);
    int started = 0;
    for (; started < workerCount; ++started) {
      Worker* worker = &workers[static_cast<std::size_t>(started)];
      if (!WorkerPool::Instance().Start([this, worker] { Work(*worker); })) break;
      ++runningWorkers;
    }
    liveWorkers = started;
    // No thread to be had: the calls go straight to the surface.
    if (started == 0) GoDirect();
  }

  // The calls go straight to the surface, filled first if it is to be.
  void GoDirect() {
    direct = true;
    if (fillFirst.has_value()) surface.Fill(*fillFirst);
  }

  bool DrainAndReduce(int level, RasterDeviceContext* into, const std::function<void(int)>& report) {
    const int w = surface.Width();
    const int h = surface.Height();
    bool fits = level >= 2 && level <= 4 && w % level == 0 && h % level == 0 && rowMultiple % level == 0;
    if (into != nullptr) {
      fits = fits && into->Width() == w / level && into->Height() == h / level;
    } else {
      fits = fits && surface.StrideBytes() == w * 4;
    }
    if (!fits) {
      Drain();
      return false;
    }
    Flush();
    {
      std::unique_lock<std::mutex> lock(mutex);
      reduceLevel = level;
      reduceInto = into;
      closing = true;
      recorderWakes.clear();
      HandOut(recorderWakes);
      if (holdHook) held.notify_all();
      lock.unlock();
      Wake(recorderWakes);
      lock.lock();
      long long reported = -1;
      while (true) {
        const bool done = AllDrawn() && AllFiltered();
        if (report && filteredRows != reported) {
          reported = filteredRows;
          const int percent = static_cast<int>(reported * 100 / h);
          lock.unlock();
          report(percent);
          lock.lock();
          continue;
        }
        if (done) break;
        progress.wait(lock);
      }
    }
    Close();
    return !Stopped();
  }

  void Close() {
    if (direct) return;
    Flush();
    recorderWakes.clear();
    {
      std::lock_guard<std::mutex> lock(mutex);
      closing = true;
      HandOut(recorderWakes);
      if (holdHook) held.notify_all();
    }
    Wake(recorderWakes);
    std::unique_lock<std::mutex> lock(mutex);
    progress.wait(lock, [&] { return runningWorkers == 0; });
  }

  // Whether a band may draw batch `index` now: any batch but a block copied
  // within the surface, and that one once every band has drawn everything
  // before it (the first to find so takes the copy of the rows it reads).
  // Under the mutex.
  bool MayDraw(std::size_t index) {
    if (!Drawable(index)) return false;
    Batch& batch = *batches[index];
    if (batch.gate && !batch.snapshotTaken) {
      TakeSnapshot(batch);
      batch.snapshotTaken = true;
    }
    return true;
  }

  // MayDraw without taking the copy. Under the mutex.
  bool Drawable(std::size_t index) const {
    // A block copied within the surface that some band has not drawn yet
    // may still read what comes after it would change.
    if (index > 0 && batches[index - 1] != nullptr && batches[index - 1]->gate) return false;
    if (!batches[index]->gate) return true;
    for (const Band& band : bands) {
      if (band.next < index || !band.filled) return false;
    }
    return true;
  }

  // The band to fill or draw next: a free band not filled yet, else
  // `mine` (the band the worker drew last, whose rows its processor's cache
  // may still hold) when it is worth drawing and the drawing does not wait
  // for the bands, else of those with batches waiting and free to draw, the
  // one furthest behind. Null when there is none. Under the mutex.
  Band* Choose(Band* mine) {
    for (Band& band : bands) {
      if (!band.busy && !band.filled) return &band;
    }
    if (mine != nullptr && !Urgent() && WorthDrawing(*mine) && MayDraw(mine->next)) return mine;
    Band* best = nullptr;
    for (Band& band : bands) {
      if (!WorthDrawing(band)) continue;
      if (best != nullptr && band.next >= best->next) continue;
      if (!MayDraw(band.next)) continue;
      best = &band;
    }
    return best;
  }

  // A worker: takes a task when there is one, handing the work left over to
  // waiting workers, else waits to be handed one.
  void Work(Worker& me) {
    std::vector<Worker*> wakes;
    wakes.reserve(static_cast<std::size_t>(workerCount));
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      Task task = Take(me);
      if (task.job == Job::None && !(closing && AllDrawn() && AllFiltered())) {
        me.parked = true;
        ++parkedWorkers;
        me.signal.store(0, std::memory_order_relaxed);
        if (holdHook) held.notify_all();
        lock.unlock();
        WaitForSignal(me.signal);
        task = me.task;
      } else {
        // What this worker takes is taken; other work free now goes to
        // waiting workers, one task each.
        HandOut(wakes);
        lock.unlock();
        Wake(wakes);
        if (task.job == Job::None) task.job = Job::Leave;
      }
      if (task.job == Job::Leave) {
        // The last this worker does with the context: Close waits for it.
        lock.lock();
        --runningWorkers;
        NotifyProgress();
        return;
      }
      Perform(task, me);
      lock.lock();
      Finish(task, me);
    }
  }

  // The task worker `me` takes itself, if any. Under the mutex.
  Task Take(Worker& me) {
    if (me.mine != nullptr && me.mine->drawnBy != &me) me.mine = nullptr;
    if (Band* band = Choose(me.mine)) return Claim(*band, me, false);
    if (Band* band = ChooseFilter()) return Claim(*band, me, true);
    // Awake already: the calls waiting for its own band, however few, are
    // drawn now rather than after a wake of their own.
    Band* mine = me.mine;
    if (mine != nullptr && !mine->busy && mine->waiting.calls != 0 && mine->next < batches.size() &&
        MayDraw(mine->next)) {
      return Claim(*mine, me, false);
    }
    return Task{};
  }

  // Does the task, not under the mutex.
  void Perform(const Task& task, Worker& me) {
    Band& band = *task.band;
    switch (task.job) {
      case Job::Fill:
        if (!Stopped()) band.dc->Fill(*fillFirst);
        return;
      case Job::Filter:
        Filter(band);
        return;
      case Job::Draw:
        break;
      case Job::None:
      case Job::Leave:
        return;
    }
    if (holdHook) {
      std::unique_lock<std::mutex> lock(mutex);
      if (holdLastBand && &band == &bands.back() && me.run.front()->gate) {
        // The test hook: the last band draws the copy only once the drawing
        // is over and every other worker has run out of work.
        held.wait(lock, [&] { return Stopped() || (closing && parkedWorkers + 1 == liveWorkers); });
        holdLastBand = false;
      }
    }
    const std::size_t index = static_cast<std::size_t>(&band - bands.data());
    g_BandRuns.fetch_add(1, std::memory_order_relaxed);
    for (const Batch* batch : me.run) Draw(*batch, band, index);
  }

  // What follows a task, under the mutex.
  void Finish(const Task& task, Worker& me) {
    Band& band = *task.band;
    band.busy = false;
    switch (task.job) {
      case Job::Fill:
        band.filled = true;
        band.drawnBy = &me;
        me.mine = &band;
        if (AwaitedHolds()) NotifyProgress();
        return;
      case Job::Filter:
        band.filtered = true;
        filteredRows += band.bottom - band.top;
        NotifyProgress();
        return;
      case Job::Draw:
        break;
      case Job::None:
      case Job::Leave:
        return;
    }
    const std::size_t index = static_cast<std::size_t>(&band - bands.data());
    for (std::size_t i = task.first; i < task.last; ++i) {
      band.waiting.calls -= batches[i]->loads[index].calls;
      band.waiting.area -= batches[i]->loads[index].area;
      Release(i);
    }
    band.next = task.last;
    if (band.drawnBy != nullptr && band.drawnBy != &me) g_BandMoves.fetch_add(1, std::memory_order_relaxed);
    band.drawnBy = &me;
    me.mine = &band;
    // A band let go may be what the drawing thread waits for (at the end
    // it waits for bands filtered, or for the workers gone, only).
    if (AwaitedHolds()) NotifyProgress();
  }

  void NotifyProgress() {
    g_ProgressNotices.fetch_add(1, std::memory_order_relaxed);
    progress.notify_all();
  }

  void Draw(const Batch& batch, Band& band, std::size_t index) {
    // Most batches of a picture of many small shapes have nothing for most bands.
    if (Stopped() || batch.loads[index].calls == 0) return;
    const std::size_t end = batch.rows.size();
    const int top = band.top;
    const int bottom = band.bottom;
    RasterDeviceContext& dc = *band.dc;
    auto nextFor = [&](std::size_t i) {
      while (i != end && (batch.rows[i].second <= top || batch.rows[i].first >= bottom)) ++i;
      return i;
    };
    for (std::size_t i = nextFor(0); i != end; i = nextFor(i + 1)) {
      const Call& call = batch.calls[i];
      if (call.op == Op::CopyWithin) {
        CopyWithin(call, batch, band);
      } else {
        Apply(dc, call, batch);
      }
    }
  }

  // A block copied within the surface, as the surface copies it: the pixels
  // it both reads and writes from the snapshot, the others from the surface
  // (no band changes them until every band has drawn the block). Nothing
  // when the snapshot could not be made.
  void CopyWithin(const Call& call, const Batch& batch, Band& band) {
    const RECT& r = batch.read;
    const bool snapshotNeeded = r.left < r.right && r.top < r.bottom;
    if (snapshotNeeded ? batch.snapshot == nullptr : !batch.moved) return;
    if (!batch.moved) {
      band.dc->StretchBlt(call.a[0], call.a[1], call.a[2], call.a[3], *batch.snapshot, call.a[4] - r.left,
                          call.a[5] - r.top, call.a[6], call.a[7]);
      return;
    }
    const BlockCopyPlan& plan = batch.plan;
    for (int i = 0; i < plan.partCount; ++i) {
      const RECT& p = plan.parts[i];
      band.dc->BitBlt(p.left + plan.moveX, p.top + plan.moveY, p.right - p.left, p.bottom - p.top, surface, p.left,
                      p.top);
    }
    if (snapshotNeeded) {
      band.dc->BitBlt(r.left + plan.moveX, r.top + plan.moveY, r.right - r.left, r.bottom - r.top, *batch.snapshot, 0,
                      0);
    }
  }

  static void Apply(RasterDeviceContext& dc, const Call& call, const Batch& batch) {
    const POINT* points = batch.points.data() + call.first;
    // A path's points as the recording found them.
    auto known = [&] {
      return KnownPoints{RECT{call.a[0], call.a[1], call.a[2], call.a[3]},
                         call.count2 != 0 ? batch.blocks.data() + call.first2 : nullptr, false, call.lastFilled};
    };
    switch (call.op) {
      case Op::Polygon:
        dc.SelectPen(call.pen);
        dc.SelectBrush(call.brush);
        dc.Polygon(points, call.count, known());
        break;
      case Op::Polyline:
        dc.SelectPen(call.pen);
        dc.Polyline(points, call.count, known());
        break;
      case Op::Ellipse:
        dc.SelectPen(call.pen);
        dc.SelectBrush(call.brush);
        dc.Ellipse(RECT{call.a[0], call.a[1], call.a[2], call.a[3]});
        break;
      case Op::Arc:
        dc.SelectPen(call.pen);
        dc.Arc(RECT{call.a[0], call.a[1], call.a[2], call.a[3]}, POINT{call.a[4], call.a[5]},
               POINT{call.a[6], call.a[7]});
        break;
      case Op::FillSolidRect:
        dc.FillSolidRect(RECT{call.a[0], call.a[1], call.a[2], call.a[3]},
                         static_cast<COLORREF>(call.a[4]));
        break;
      case Op::TextOut: {
        dc.SetTextColor(call.text);
        std::lock_guard<std::mutex> lock(g_TextMutex);
        dc.TextOut(call.a[0], call.a[1], batch.texts[call.first]);
        break;
      }
      case Op::ClipToPolygon:
        dc.ClipToPolygon(points, call.count, known());
        break;
      case Op::ClipToEllipse:
        dc.ClipToEllipse(RECT{call.a[0], call.a[1], call.a[2], call.a[3]});
        break;
      case Op::RemoveClip:
        dc.RemoveClip();
        break;
      case Op::GradientFill:
        dc.GradientFill(batch.vertices.data() + call.first, call.count,
                        batch.triangles.data() + call.first2, call.count2);
        break;
      case Op::CopyFrom:
        dc.StretchBlt(call.a[0], call.a[1], call.a[2], call.a[3], *batch.sources[call.first],
                      call.a[4], call.a[5], call.a[6], call.a[7]);
        break;
      case Op::SetPixel:
        dc.SetPixel(call.a[0], call.a[1], static_cast<COLORREF>(call.a[2]));
        break;
      case Op::CopyWithin:
        break;
    }
  }

  // The copy of the pixels a block copied within the surface reads from one,
  // made when every band has drawn everything before it and none anything
  // after it.
  void TakeSnapshot(Batch& batch) {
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
  bool Transfer(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy, int sw,
                int sh, bool stretch, const BandedDeviceContext* self) {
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
};

BandedDeviceContext::BandedDeviceContext(RasterDeviceContext& surface, int threads, int rowMultiple,
                                         std::optional<COLORREF> fillFirst)
    : m_Impl(std::make_unique<Impl>(surface, std::max(threads, 1), rowMultiple, fillFirst)) {
  m_Impl->Start();
}

BandedDeviceContext::~BandedDeviceContext() { m_Impl->Close(); }

void BandedDeviceContext::Abandon() { m_Impl->stopped.store(true); }

bool BandedDeviceContext::DrainAndReduce(int level, RasterDeviceContext* into,
                                         const std::function<void(int)>& progress) {
  if (m_Impl->direct) return false;
  return m_Impl->DrainAndReduce(level, into, progress);
}

void BandedDeviceContext::Drain() {
  if (!m_Impl->direct) m_Impl->Drain();
}

int BandedDeviceContext::ThreadCount() const { return m_Impl->direct ? 1 : m_Impl->workerCount; }

int BandedDeviceContext::Width() const { return m_Impl->surface.Width(); }
int BandedDeviceContext::Height() const { return m_Impl->surface.Height(); }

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
  // Text needs the application object; it is made here, on the drawing
  // thread, when the surface would make it.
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
