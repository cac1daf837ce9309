// The drawing job under ThreadSanitizer: many jobs are started, held, aborted,
// refused and handed over, and every hand-over must see exactly what its work
// wrote. A data race makes ThreadSanitizer end the program with an error.
#include <atomic>
#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/core/DrawingJob.h"
#include "foundation/BackgroundWriter.h"
#include "foundation/MessageBox.h"
#include "foundation/AppServices.h"

namespace {

class CountingSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override {
    if (request.text.rfind("BBT:A thread is already running", 0) == 0) ++refusals;
    return IDOK;
  }
  std::atomic<int> refusals{0};
};

// What a work leaves for its hand-over: plain data, published by the job's
// finished flag.
struct Result {
  std::string name;
  std::vector<int> pixels;
  bool abandoned = false;
};

int g_Passed = 0;
int g_Failed = 0;

void Check(bool ok, const char* what, int round) {
  if (ok) {
    ++g_Passed;
  } else {
    ++g_Failed;
    std::printf("FAILED: %s (round %d)\n", what, round);
  }
}

// The work waits at the gate, testing the abort flag as the drawing code does.
void Work(Result& result, const std::atomic<bool>& gate, int round) {
  result.pixels.assign(64, 0);
  for (int i = 0; !gate.load(std::memory_order_acquire); ++i) {
    if (g_bAbort.load(std::memory_order_acquire)) {
      result.abandoned = true;
      return;
    }
    SetGenerationProgress(i % 100);
    std::this_thread::yield();
  }
  for (int& p : result.pixels) p = round;
  result.name = "TT-" + std::to_string(round);
}

CDrawingJob::State PollUntilHandedOver(CDrawingJob& job, const CDrawingJob::HandOver& handOver) {
  CDrawingJob::State state;
  while ((state = job.Poll(handOver)) == CDrawingJob::State::Running) {
    (void)GetGenerationProgress();
    std::this_thread::yield();
  }
  return state;
}

}  // namespace

int main() {
  static CountingSink sink;
  SetMessageSink(&sink);
  constexpr int kRounds = 300;
  CDrawingJob job;
  int refusalsExpected = 0;
  for (int round = 0; round < kRounds; ++round) {
    Result result;
    std::atomic<bool> gate{false};
    const bool abort = round % 3 == 1;
    Check(job.Start([&result, &gate, round] { Work(result, gate, round); }), "start", round);
    Check(job.IsRunning(), "running after start", round);
    if (round % 5 == 0) {
      Check(!job.Start([] {}), "second start refused", round);
      ++refusalsExpected;
    }
    if (abort) {
      CDrawingJob::RequestAbort();
    } else {
      gate.store(true, std::memory_order_release);
    }
    bool handedOver = false;
    const CDrawingJob::State state = PollUntilHandedOver(job, [&](bool aborted) {
      handedOver = true;
      Check(aborted == abort, "told whether it was aborted", round);
      Check(result.abandoned == abort, "abandoned as asked", round);
      if (!abort) {
        Check(result.name == "TT-" + std::to_string(round), "result name", round);
        Check(result.pixels.size() == 64 && result.pixels[63] == round, "result pixels", round);
      }
      Check(!g_bAbort.load(std::memory_order_acquire), "abort flag cleared before the hand-over", round);
    });
    Check(state == CDrawingJob::State::HandedOver && handedOver, "handed over once", round);

    Check(!g_bAbort.load(std::memory_order_acquire), "abort flag cleared", round);
    Check(job.Poll({}) == CDrawingJob::State::Idle, "idle after the hand-over", round);
  }
  Check(sink.refusals.load() == refusalsExpected, "every refusal reported", kRounds);

  // Each hand-over starts the next job, as a batch of pictures does.
  {
    constexpr int kChain = 200;
    std::vector<int> written(kChain, -1);
    int handedOver = 0;
    std::function<void(int)> startNext;
    startNext = [&](int n) {
      Check(job.Start([&written, n] { written[static_cast<std::size_t>(n)] = n; }), "chained start", n);
    };
    startNext(0);
    while (handedOver < kChain) {
      job.Poll([&](bool aborted) {
        Check(!aborted && written[static_cast<std::size_t>(handedOver)] == handedOver, "chained result", handedOver);
        ++handedOver;
        if (handedOver < kChain) startNext(handedOver);
      });
      std::this_thread::yield();
    }
    Check(job.Poll({}) == CDrawingJob::State::Idle, "chain ended", kChain);
  }

  // A front end sets and clears the end notifier while works end: each call
  // comes from a work's thread, none after the notifier is cleared.
  {
    std::atomic<int> notices{0};
    for (int round = 0; round < 200; ++round) {
      const bool keep = round % 2 == 0;
      job.SetEndNotifier([&notices] { notices.fetch_add(1, std::memory_order_relaxed); });
      const int before = notices.load();
      Check(job.Start([] {}), "notified start", round);
      if (!keep) job.SetEndNotifier({});  // races with the work's end
      const int afterClearing = notices.load();
      Check(PollUntilHandedOver(job, {}) == CDrawingJob::State::HandedOver, "notified job handed over", round);
      Check(keep ? notices.load() == before + 1 : notices.load() == afterClearing, "notices", round);
    }
    job.SetEndNotifier({});
  }

  // A job destroyed while its work runs is abandoned and joined.
  for (int round = 0; round < 50; ++round) {
    Result result;
    std::atomic<bool> gate{false};
    {
      CDrawingJob closing;
      closing.Start([&result, &gate, round] { Work(result, gate, round); });
    }
    Check(result.abandoned, "abandoned at destruction", round);
    Check(!g_bAbort.load(), "abort flag cleared after destruction", round);
  }

  // Each hand-over passes its picture to the background writer, shared with
  // the hand-over's reader; Stop and closing cancel writes waiting and
  // running, and restoring waits for a write.
  {
    CBackgroundWriter writer;
    constexpr int kPictures = 200;
    std::vector<int> files(kPictures, -1);  // written by the worker only
    int reads = 0;
    for (int n = 0; n < kPictures; ++n) {
      Result drawn;
      std::atomic<bool> gate{true};
      Check(job.Start([&drawn, &gate, n] { Work(drawn, gate, n); }), "drawing for the writer", n);
      std::shared_ptr<const Result> picture;
      while (job.Poll([&](bool) { picture = std::make_shared<const Result>(std::move(drawn)); }) ==
             CDrawingJob::State::Running)
        std::this_thread::yield();
      const std::string key = std::to_string(n);
      writer.Post(key, n % 3 == 0 ? "closing" : "kept",
                  [picture, &files, n](const std::atomic<bool>& cancelled) {
                    int sum = 0;
                    for (int p : picture->pixels) {
                      if (cancelled.load(std::memory_order_acquire)) return;
                      sum += p;
                    }
                    files[static_cast<std::size_t>(n)] = sum / 64;
                  });
      reads += picture->pixels.front() == n ? 1 : 0;  // the view reads as the writer does
      if (n % 7 == 0) writer.WaitFor(key);
      if (n % 5 == 0) writer.Cancel("closing");
      if (n % 11 == 0) writer.Cancel("");
    }
    writer.WaitIdle();
    Check(reads == kPictures, "every picture read while written", kPictures);
    for (int n = 0; n < kPictures; ++n) {
      const int f = files[static_cast<std::size_t>(n)];
      Check(f == -1 || f == n, "a file holds its own picture", n);
    }
  }

  std::printf("%d passed, %d failed\n", g_Passed, g_Failed);
  return g_Failed == 0 ? 0 : 1;
}
