/*
 * Stops the program at one named point until a test releases it. InstallTestHold fills g_Hold and,
 * for either drawing point, wraps the draw function so that HoldForTest runs first. Until it has
 * run, heldFd is -1 and HoldForTest returns at once.
 */
#include "app/ui/TestHold.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/TolvaneApp.h"
#include "foundation/AppServices.h"
#include "foundation/TestHoldValue.h"

namespace {

struct Hold {
  int heldFd = -1;
  int releaseFd = -1;
  std::string point;
  std::atomic<bool> done{false};
};

Hold g_Hold;

// Waits for the release; a drawing also for the abort flag, looked at as
// often as a drawing looks at it.
void WaitForRelease(bool untilAbort) {
  for (;;) {
    if (untilAbort && g_bAbort.load()) return;
    pollfd release{g_Hold.releaseFd, POLLIN, 0};
    // A timeout of 20 ms gives 0 and loops to look at the flag again; -1 waits without limit.
    const int ready = ::poll(&release, 1, untilAbort ? 20 : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 0) return;
  }
}

}  // namespace

void InstallTestHold(CTolvaneApp& app) {
  const char* env = std::getenv("ZX_UI_TEST_HOLD");
  if (env == nullptr) return;
  const std::optional<TestHoldValue> hold = ParseTestHoldValue(env);
  if (!hold) return;
  g_Hold.heldFd = hold->heldFd;
  g_Hold.releaseFd = hold->releaseFd;
  g_Hold.point = hold->text;
  if (g_Hold.point == "drawing" || g_Hold.point == "stuck drawing") {
    app.GetDrawingThread().SetDrawFunction([](const VisIntThreadData& data, std::unique_ptr<CDADC>& picture) {
      HoldForTest(g_Hold.point.c_str());
      return CDrawingThread::DrawPicture(data, picture);
    });
  }
}

void HoldForTest(const char* point) {
  // The exchange comes last, so that passing other points does not use up the one hold.
  if (g_Hold.heldFd < 0 || g_Hold.point != point || g_Hold.done.exchange(true)) return;
  const char held = 'h';
  while (::write(g_Hold.heldFd, &held, 1) < 0 && errno == EINTR) {
  }
  WaitForRelease(g_Hold.point == "drawing");
  if (g_Hold.releaseFd >= 0) {
    char released = 0;
    pollfd ready{g_Hold.releaseFd, POLLIN, 0};
    // After an abort there may be no byte, and a plain read could block; the zero timeout asks
    // first.
    if (::poll(&ready, 1, 0) > 0) (void)::read(g_Hold.releaseFd, &released, 1);
  }
}
