/*
 * Holds the settings and counts behind the test hooks and passes the context's calls on to its
 * Impl, which does the work. Construction starts the Impl and destruction closes it. An Impl reads
 * the settings as it is built, so they must be set before the context is made.
 */
#include "platform/BandedInternal.h"

namespace Banded {

std::atomic<std::size_t> g_MaxQueuedBatches{0};
// One count per thread: read and reset it on the thread that records.
constinit thread_local std::size_t t_MostQueued = 0;
std::atomic<bool> g_HoldLastBandAtCopy{false};
std::atomic<std::size_t> g_HoldsGivenUp{0};
std::atomic<bool> g_FineBands{false};
std::atomic<std::size_t> g_BandRuns{0};
std::atomic<std::size_t> g_BandMoves{0};
std::atomic<std::size_t> g_Batches{0};
std::atomic<std::size_t> g_ProgressNotices{0};

}  // namespace Banded

using namespace Banded;

namespace BandedDeviceContextTestHooks {
void SetMaxQueuedBatches(std::size_t batches) { g_MaxQueuedBatches.store(batches); }
std::size_t MostQueuedBatches() { return t_MostQueued; }
void ResetMostQueuedBatches() { t_MostQueued = 0; }
void HoldLastBandAtCopyWithin(bool hold) { g_HoldLastBandAtCopy.store(hold); }
std::size_t HoldsGivenUp() { return g_HoldsGivenUp.load(); }
void SetFineBands(bool fine) { g_FineBands.store(fine); }
std::size_t BandRuns() { return g_BandRuns.load(); }
std::size_t BandMoves() { return g_BandMoves.load(); }
std::size_t BatchesHandedOver() { return g_Batches.load(); }
std::size_t ProgressNotices() { return g_ProgressNotices.load(); }
}  // namespace BandedDeviceContextTestHooks

// A thread count of 0 or less becomes 1 before the Impl sizes its worker array by it.
BandedDeviceContext::BandedDeviceContext(RasterDeviceContext& surface, int threads, int rowMultiple,
                                         std::optional<COLORREF> fillFirst)
    : m_Impl(std::make_unique<Impl>(surface, std::max(threads, 1), rowMultiple, fillFirst)) {
  m_Impl->Start();
}

BandedDeviceContext::~BandedDeviceContext() { m_Impl->Close(); }

// Only sets an atomic flag and does not wait; the destructor still closes the Impl.
void BandedDeviceContext::Abandon() { m_Impl->stopped.store(true); }

bool BandedDeviceContext::DrainAndReduce(int level, RasterDeviceContext* into,
                                         const std::function<void(int)>& progress) {
  // Without workers the calls went straight to the surface: nothing is pending, and nothing gets
  // filtered.
  if (m_Impl->direct) return false;
  return m_Impl->DrainAndReduce(level, into, progress);
}

void BandedDeviceContext::Drain() {
  if (!m_Impl->direct) m_Impl->Drain();
}

int BandedDeviceContext::ThreadCount() const { return m_Impl->direct ? 1 : m_Impl->workerCount; }

int BandedDeviceContext::Width() const { return m_Impl->surface.Width(); }
int BandedDeviceContext::Height() const { return m_Impl->surface.Height(); }

