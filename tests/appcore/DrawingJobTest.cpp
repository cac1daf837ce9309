// Waiting for a job: the caller wakes when the work ends, and the hand-over
// is still the poll's. The work is held by the test, never timed.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "app/core/DrawingJob.h"

TEST(DrawingJob, WaitForEndWakesWhenTheWorkEndsAndLeavesTheHandOverToThePoll) {
  CDrawingJob job;
  EXPECT_TRUE(job.WaitForEnd(std::chrono::milliseconds(0)));  // no job: nothing to wait for
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  ASSERT_TRUE(job.Start([held] { held.wait(); }));
  EXPECT_FALSE(job.WaitForEnd(std::chrono::milliseconds(1)));
  EXPECT_EQ(job.Poll({}), CDrawingJob::State::Running);
  release.set_value();
  EXPECT_TRUE(job.WaitForEnd(std::chrono::hours(1)));
  bool handedOver = false;
  EXPECT_EQ(job.Poll([&](bool) { handedOver = true; }), CDrawingJob::State::HandedOver);
  EXPECT_TRUE(handedOver);
}

TEST(DrawingJob, TheEndNotifierIsCalledOnTheWorksThreadOnceTheEndIsPublished) {
  CDrawingJob job;
  std::thread::id workThread;
  std::thread::id notifiedOn;
  int calls = 0;
  bool finishedWhenNotified = false;
  job.SetEndNotifier([&] {
    ++calls;
    notifiedOn = std::this_thread::get_id();
    finishedWhenNotified = job.HasFinished();
  });
  ASSERT_TRUE(job.Start([&workThread] { workThread = std::this_thread::get_id(); }));
  ASSERT_TRUE(job.WaitForEnd(std::chrono::hours(1)));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(notifiedOn, workThread);
  EXPECT_TRUE(finishedWhenNotified) << "a poll made on the notice hands the work over";
  EXPECT_EQ(job.Poll({}), CDrawingJob::State::HandedOver);

  // Without a notifier, nothing is called.
  job.SetEndNotifier({});
  ASSERT_TRUE(job.Start([] {}));
  ASSERT_TRUE(job.WaitForEnd(std::chrono::hours(1)));
  EXPECT_EQ(job.Poll({}), CDrawingJob::State::HandedOver);
  EXPECT_EQ(calls, 1);
}
