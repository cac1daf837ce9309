/*
 * Holds the writer's worker inside a gated job, so that what is running and what is waiting is
 * known and not left to timing. Each test posts such a job and spins until it has been entered
 * before it posts, cancels or destroys anything. The flags and the list of keys that the jobs
 * leave behind are then checked.
 */
#include "foundation/BackgroundWriter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A job that records its key, held at a gate until released or cancelled.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<bool> entered{false};
  std::atomic<bool> sawCancel{false};
  std::atomic<bool> ended{false};
  // The job keeps a pointer to this Gate, so it must have ended before the Gate is destroyed.
  CBackgroundWriter::Work Job() {
    return [this](const std::atomic<bool>& cancelled) {
      entered = true;
      while (!open.load() && !cancelled.load()) std::this_thread::yield();
      // Stored before ended, so whoever sees ended true also reads the final sawCancel.
      sawCancel = cancelled.load();
      ended = true;
    };
  }
};

TEST(BackgroundWriter, RunsInOrderAndDropsTheOldestWaitingBeyondTheBound) {
  CBackgroundWriter writer;
  Gate gate;
  std::vector<std::string> ran;  // written by the worker only, read after WaitIdle
  auto record = [&ran](const std::string& key) {
    return [&ran, key](const std::atomic<bool>&) { ran.push_back(key); };
  };
  writer.Post("held", "a", gate.Job());
  while (!gate.entered) std::this_thread::yield();
  // With "held" running, b and c wait; d pushes out b, so one is dropped and c, d run.
  for (const char* key : {"b", "c", "d"}) writer.Post(key, "a", record(key));
  EXPECT_EQ(writer.Dropped(), 1u);
  gate.open = true;
  writer.WaitFor("d");
  writer.WaitIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(gate.sawCancel);
}

TEST(BackgroundWriter, CancelEndsTheGroupsRunningJobBeforeReturning) {
  CBackgroundWriter writer;
  Gate running;
  std::atomic<bool> otherRan{false};
  std::atomic<bool> sameRan{false};
  writer.Post("x1", "doc1", running.Job());
  while (!running.entered) std::this_thread::yield();
  writer.Post("x2", "doc1", [&sameRan](const std::atomic<bool>&) { sameRan = true; });
  writer.Post("y1", "doc2", [&otherRan](const std::atomic<bool>&) { otherRan = true; });
  writer.Cancel("doc1");
  EXPECT_TRUE(running.ended) << "Cancel returns after the running job has ended";
  EXPECT_TRUE(running.sawCancel);
  writer.WaitIdle();
  // x2 was still waiting when its group was cancelled, so it must not run even once the writer is
  // idle.
  EXPECT_FALSE(sameRan);
  EXPECT_TRUE(otherRan) << "another document's write goes on";

  // Cancelling another group leaves a running job alone; an empty group cancels every job.
  Gate second;
  writer.Post("z", "doc3", second.Job());
  while (!second.entered) std::this_thread::yield();
  writer.Cancel("doc4");
  EXPECT_FALSE(second.ended);
  writer.Cancel("");
  EXPECT_TRUE(second.sawCancel);
}

TEST(BackgroundWriter, DestroyingCancelsTheRunningJob) {
  // Declared outside the block so that it outlives the writer, whose destructor has to end the
  // job.
  Gate gate;
  {
    CBackgroundWriter writer;
    writer.Post("k", "g", gate.Job());
    while (!gate.entered) std::this_thread::yield();
  }
  EXPECT_TRUE(gate.ended);
  EXPECT_TRUE(gate.sawCancel);
}

}  // namespace
