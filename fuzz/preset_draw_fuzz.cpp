// Loads an arbitrary file as an image preset and draws what loads at 48
// pixels, tiled, on the off-screen bitmap. Besides crashes, a drawing that
// takes more processor time than its budget is a finding: a damaged preset
// may make a picture slow, never endless. ZX_FUZZ_DRAW_BUDGET_MS sets the
// budget (default 10000 ms for loading and drawing, far above what any sound
// preset takes at this size).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <time.h>

#include "FuzzFiles.h"
#include "foundation/AppServices.h"
#include "model/DrawData.h"
#include "model/DrawTriTesk.h"
#include "model/TriTesk.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/GrafDest.h"
#include "render/TileGeom.h"

namespace {

// Aborts the process when one drawing uses more than its budget of processor
// time. The drawing thread's own processor clock is read, not the wall
// clock, so a machine that is busy with other work gives no false finding.
class Watchdog {
 public:
  Watchdog() {
    const char* env = std::getenv("ZX_FUZZ_DRAW_BUDGET_MS");
    m_Budget = std::chrono::milliseconds(env != nullptr ? std::atoi(env) : 10000);
    std::thread([this] { Watch(); }).detach();
  }
  void Start() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (pthread_getcpuclockid(pthread_self(), &m_Clock) != 0) std::abort();
    m_Started = CpuTime(m_Clock);
    m_bArmed = true;
    m_Wake.notify_all();
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bArmed = false;
  }

 private:
  static std::chrono::nanoseconds CpuTime(clockid_t clock) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return std::chrono::nanoseconds(0);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
  }

  void Watch() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
      if (!m_bArmed) {
        m_Wake.wait(lock);
        continue;
      }
      m_Wake.wait_for(lock, std::chrono::milliseconds(100));
      if (m_bArmed && CpuTime(m_Clock) - m_Started > m_Budget) {
        std::fprintf(stderr, "preset_draw_fuzz: a drawing took more than %lld ms of processor time\n",
                     static_cast<long long>(m_Budget.count()));
        std::abort();
      }
    }
  }

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::chrono::milliseconds m_Budget{10000};
  clockid_t m_Clock{};
  std::chrono::nanoseconds m_Started{0};
  bool m_bArmed = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static Watchdog* const watchdog = new Watchdog;
  const std::filesystem::path input = WriteFuzzInput("input.TPR", data, size);
  // The budget covers building the form as well as drawing it.
  struct Armed {
    explicit Armed(Watchdog* w) : dog(w) { dog->Start(); }
    ~Armed() { dog->Stop(); }
    Watchdog* dog;
  } armed(watchdog);
  g_bAbort.store(false);
  std::unique_ptr<CTriTesk> image = CreateTriTeskFromPreset(input);
  if (image == nullptr || !image->CheckComponents()) return 0;

  constexpr unsigned kSide = 48;
  unsigned w = 0;
  unsigned h = 0;
  const CAspect aspect = image->GetAspect();
  aspect.GetSizeForLargestSide(w, h, kSide, 1, 1);
  if (w < 1 || h < 1 || w > kSide || h > kSide) std::abort();
  CVec tileMin;
  CVec tileMax;
  aspect.GetBoxCorners(tileMin, tileMax);
  const RECT rect{0, 0, static_cast<int>(w), static_cast<int>(h)};
  CMatrix worldToDevice;
  CMatrix deviceToWorld;
  GetTiledWorldToDeviceXforms(worldToDevice, deviceToWorld, rect, 1, 1, tileMin, tileMax);

  CDADC bitmap(static_cast<int>(w), static_cast<int>(h), RGB(0, 0, 0));
  if (!bitmap.HasPixels()) std::abort();
  CGrafDest dest(tileMin, tileMax, bitmap.GetDC(), nullptr, 1, kSide, 1, 1, TG_NORMAL, aspect);
  DrawTeskLay(&dest, image->GetTeskInterp(), image->GetTeskLay(), image->GetTeskColScheme(), worldToDevice);
  g_bAbort.store(false);
  return 0;
}
