// The banded context's scheduling: the bands handed to the workers as their
// calls become worth drawing, the workers parked and woken, the drawing
// thread waiting for them, and the bands filtered once drawn.
#include "platform/BandedInternal.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Banded;

// Hands the work free to be taken now (bands to fill, draw or filter, or
// the end) to waiting workers, one task each, and lists them in `wakes`
// to be woken once the mutex is let go: no worker wakes to find nothing. A
// band goes to the worker that drew it last when that one waits (unless
// the drawing waits for the bands, when the band furthest behind comes
// first, as Choose takes them). Under the mutex.
void BandedDeviceContext::Impl::HandOut(std::vector<Worker*>& wakes) {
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

void BandedDeviceContext::Impl::Assign(Worker& w, const Task& task, std::vector<Worker*>& wakes) {
  w.task = task;
  w.parked = false;
  --parkedWorkers;
  wakes.push_back(&w);
}

// Wakes the workers HandOut gave tasks to. Not under the mutex: a worker
// woken while the mutex is held would wait for it at once.
void BandedDeviceContext::Impl::Wake(std::vector<Worker*>& wakes) {
  for (Worker* w : wakes) Signal(w->signal);
  wakes.clear();
}

// `band`, chosen by Choose (or by ChooseFilter, to `filter`), taken by
// worker `w`: what it does with it. Under the mutex.
BandedDeviceContext::Impl::Task BandedDeviceContext::Impl::Claim(Band& band, Worker& w, bool filter) {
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
void BandedDeviceContext::Impl::Release(std::size_t index) {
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
void BandedDeviceContext::Impl::WaitFor(std::unique_lock<std::mutex>& lock, bool (Impl::*done)() const) {
  waiting = true;
  if (holdHook) held.notify_all();
  awaited = done;
  HandOut(recorderWakes);
  lock.unlock();
  Wake(recorderWakes);
  lock.lock();
  progress.wait(lock, [&] { return (this->*done)(); });
  awaited = nullptr;
  waiting = false;
}

// Whether `band` is free and has batches waiting that are worth a thread's
// waking (see kRunCalls). Under the mutex.
bool BandedDeviceContext::Impl::WorthDrawing(const Band& band) const {
  if (band.busy || band.next >= batches.size()) return false;
  return Urgent() || band.waiting.calls >= runCalls || band.waiting.area >= runArea ||
         batches.size() - band.next >= kRunBatches;
}

bool BandedDeviceContext::Impl::AllDrawn() const {
  for (const Band& band : bands) {
    if (band.busy || !band.filled || band.next < batches.size()) return false;
  }
  return true;
}

bool BandedDeviceContext::Impl::AllFiltered() const {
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
bool BandedDeviceContext::Impl::MayFilter(const Band& band) const {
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

BandedDeviceContext::Impl::Band* BandedDeviceContext::Impl::ChooseFilter() {
  if (reduceLevel == 0) return nullptr;
  for (Band& band : bands) {
    if (MayFilter(band)) return &band;
  }
  return nullptr;
}

void BandedDeviceContext::Impl::Filter(const Band& band) {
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

void BandedDeviceContext::Impl::Drain() {
  Flush();
  std::unique_lock<std::mutex> lock(mutex);
  WaitFor(lock, &Impl::AllDrawn);
}

void BandedDeviceContext::Impl::Start() {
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
    if (!StartOnRenderThread([this, worker] { Work(*worker); })) break;
    ++runningWorkers;
  }
  liveWorkers = started;
  // No thread to be had: the calls go straight to the surface.
  if (started == 0) GoDirect();
}

// The calls go straight to the surface, filled first if it is to be.
void BandedDeviceContext::Impl::GoDirect() {
  direct = true;
  if (fillFirst.has_value()) surface.Fill(*fillFirst);
}

bool BandedDeviceContext::Impl::DrainAndReduce(int level, RasterDeviceContext* into,
                                               const std::function<void(int)>& report) {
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

void BandedDeviceContext::Impl::Close() {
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
bool BandedDeviceContext::Impl::MayDraw(std::size_t index) {
  if (!Drawable(index)) return false;
  Batch& batch = *batches[index];
  if (batch.gate && !batch.snapshotTaken) {
    TakeSnapshot(batch);
    batch.snapshotTaken = true;
  }
  return true;
}

// MayDraw without taking the copy. Under the mutex.
bool BandedDeviceContext::Impl::Drawable(std::size_t index) const {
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
BandedDeviceContext::Impl::Band* BandedDeviceContext::Impl::Choose(Band* mine) {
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
void BandedDeviceContext::Impl::Work(Worker& me) {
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
BandedDeviceContext::Impl::Task BandedDeviceContext::Impl::Take(Worker& me) {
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
void BandedDeviceContext::Impl::Perform(const Task& task, Worker& me) {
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
      // is drained or over (the drawing thread waits for the bands: a
      // drain, a full queue, the end) and every other worker has run out of
      // work. A hold that has not ended long after is a fault: the band is
      // let go, so that the drawing ends, and the fault counted for the test.
      if (!held.wait_for(lock, kHoldBound, [&] {
            return Stopped() || ((closing || waiting) && parkedWorkers + 1 == liveWorkers);
          })) {
        g_HoldsGivenUp.fetch_add(1, std::memory_order_relaxed);
      }
      holdLastBand = false;
    }
  }
  const std::size_t index = static_cast<std::size_t>(&band - bands.data());
  g_BandRuns.fetch_add(1, std::memory_order_relaxed);
  for (const Batch* batch : me.run) Draw(*batch, band, index);
}

// What follows a task, under the mutex.
void BandedDeviceContext::Impl::Finish(const Task& task, Worker& me) {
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

void BandedDeviceContext::Impl::NotifyProgress() {
  g_ProgressNotices.fetch_add(1, std::memory_order_relaxed);
  progress.notify_all();
}
