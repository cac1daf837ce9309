// Helpers for the tests of primitives, vertex lists, shapes and generator
// utilities: a log routed to a temporary file (so that messages of every level
// can be counted), a clean abort flag, and hashes of point lists.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"

class LogCapture {
 public:
  LogCapture() : m_Path((m_Dir / "zx.log").string()) {
    g_Logger.ResetForTest();
    g_Logger.SetToFile(m_Path.c_str(), true);
  }
  ~LogCapture() { g_Logger.ResetForTest(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return ReadFileBytes(m_Path); }
  int Count(const std::string& fragment) const {
    std::string text = Text();
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
  }
  bool Has(const std::string& fragment) const { return Count(fragment) > 0; }

 private:
  TempDir m_Dir;
  std::string m_Path;
};

// Every test of these files starts with the abort flag down and a log file.
class PrimTest : public ::testing::Test {
 protected:
  PrimTest() { g_bAbort = false; }
  ~PrimTest() override { g_bAbort = false; }
  LogCapture log;
};

// Counts the draws an operation makes.
template <typename F>
std::uint64_t DrawsOf(F&& operation) {
  RandomTestHooks::ResetDrawCount();
  operation();
  return RandomTestHooks::DrawCount();
}

// FNV-1a over the bytes of x and y of every point, in order.
inline std::uint64_t HashXY(const std::vector<CVec>& points) {
  std::string bytes;
  for (const CVec& p : points) {
    char b[16];
    std::memcpy(b, &p.x, 8);
    std::memcpy(b + 8, &p.y, 8);
    bytes.append(b, 16);
  }
  return Fnv1a64(bytes);
}

// x and y of v within tol of (x, y).
inline ::testing::AssertionResult VecNear(const CVec& v, double x, double y, double tol) {
  if (std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ") is not within " << tol << " of (" << x
                                       << ", " << y << ")";
}
#define EXPECT_VEC_NEAR(v, x, y, tol) EXPECT_TRUE(VecNear((v), (x), (y), (tol)))
