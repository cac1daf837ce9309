#include "foundation/Random.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <limits>
#include <mutex>

#include "foundation/MessageBox.h"

namespace {

struct Stream {
  std::uint32_t state = 1;
  std::uint64_t draws = 0;
  std::deque<int> forced;
};

thread_local Stream t_Stream;

const std::chrono::steady_clock::time_point g_ProgramStart = std::chrono::steady_clock::now();

std::mutex g_SeedSourceMutex;
std::function<int()> g_SeedSource;

}  // namespace

void SeedRandom(std::uint32_t seed) { t_Stream.state = seed; }

int NextRandom() {
  Stream& s = t_Stream;
  ++s.draws;
  if (!s.forced.empty()) {
    int raw = s.forced.front();
    s.forced.pop_front();
    return raw & 0x7FFF;
  }
  s.state = s.state * 214013u + 2531011u;
  return static_cast<int>((s.state >> 16) & 0x7FFFu);
}

int RandIntOfRaw(int a, int b, int raw) {
  const int r = raw == 32767 ? 32766 : raw;
  // The span times the draw is taken in 64 bits; for every range that fits the
  // program's 32-bit formula the result is the same.
  long long span = static_cast<long long>(b) - static_cast<long long>(a) + 1;
  long long offset = (span * r) / 32767;
  return static_cast<int>(static_cast<long long>(a) + offset);
}

int RandInt(int a, int b) { return RandIntOfRaw(a, b, NextRandom()); }

int DrawUntilListed(const std::int32_t* table) {
  Stream& s = t_Stream;
  // Raw values a test queued come first, each one draw.
  while (!s.forced.empty()) {
    const int listed = table[NextRandom()];
    if (listed >= 0) return listed;
  }
  // Then the state itself, kept in a register: a draw that is turned down
  // costs a few instructions, however many come before the one listed.
  std::uint32_t state = s.state;
  std::uint64_t draws = 0;
  for (;;) {
    state = state * 214013u + 2531011u;
    ++draws;
    const std::int32_t listed = table[(state >> 16) & 0x7FFFu];
    if (listed >= 0) {
      s.state = state;
      s.draws += draws;
      return listed;
    }
  }
}

int RandIntAlt(int a, int b) { return RandInt(a, b); }
int GenRandInt(int a, int b) { return RandInt(a, b); }
int GenRandIntAlt(int a, int b) { return RandInt(a, b); }

double DxfRandDouble(double a, double b) {
  int r = NextRandom();
  double t = r / 32767.0;
  return a + t * (b - a);
}

double GenRandDouble(double a, double b) { return DxfRandDouble(a, b); }

bool CoinFlip() { return RandInt(1, 100) > 50; }
bool GenCoinFlip() { return CoinFlip(); }

double RandFactor(double value, double spread) {
  double d = GenRandDouble(-spread, spread);
  return (d + 1) * value;
}

double GenRandFactor(double value, double spread) { return RandFactor(value, spread); }

int GetNewRandomSeed() {
  {
    std::lock_guard<std::mutex> lock(g_SeedSourceMutex);
    if (g_SeedSource) return g_SeedSource();
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_ProgramStart);
  std::uint32_t ms = static_cast<std::uint32_t>(elapsed.count());
  std::uint32_t secs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) & 0xFFFFFFFFu);
  return static_cast<int>(ms + secs);
}

double KeepWithinRange(double value, double min, double max) {
  if (min >= max) {
    WalertBox(MB_ICONSTOP, "KeepWithinRange(double) error: (min=%6.3f, max=%6.3f)\n", min, max);
    return value;
  }
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int KeepWithinRange(int value, int min, int max) {
  if (min >= max) {
    WalertBox(MB_ICONSTOP, "KeepWithinRange(int) error: (min=%d, max=%d)\n", min, max);
    return value;
  }
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

unsigned KeepWithinRange(unsigned value, unsigned min, unsigned max) {
  if (min >= max) {
    WalertBox(MB_ICONSTOP, "KeepWithinRange(UINT) error: (min=%d, max=%d)\n", static_cast<int>(min),
              static_cast<int>(max));
    return value;
  }
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

double GenKeepWithinRange(double value, double min, double max) { return KeepWithinRange(value, min, max); }
int GenKeepWithinRange(int value, int min, int max) { return KeepWithinRange(value, min, max); }
unsigned GenKeepWithinRange(unsigned value, unsigned min, unsigned max) { return KeepWithinRange(value, min, max); }

bool IsEven(int n) { return n % 2 == 0; }
bool IsOdd(int n) { return !IsEven(n); }
bool GenIsEven(int n) { return IsEven(n); }
bool GenIsOdd(int n) { return IsOdd(n); }
bool GenIsEvenAlt(int n) { return IsEven(n); }
bool GenIsOddAlt(int n) { return IsOdd(n); }

double RadToDeg(double radians) { return radians * 180.0 / g_Pi; }
double DegToRad(double degrees) { return degrees * g_Pi / 180.0; }
double GenRadToDeg(double radians) { return RadToDeg(radians); }
double GenDegToRad(double degrees) { return DegToRad(degrees); }

double RoundToDecimals(double x, unsigned n) {
  double p = std::pow(10.0, static_cast<double>(n));
  double scaled = (p * x) * 10;
  // Outside the range of a 32-bit integer (or not a number) the rounding has
  // no meaning; the value is returned as it is rather than converted.
  if (!std::isfinite(scaled) || scaled >= 2147483647.0 || scaled <= -2147483648.0) return x;
  // The truncated value fits 32 bits; the rounding step is taken in 64 so
  // that adding 5 next to the limits cannot overflow.
  long long t = static_cast<int>(scaled);
  if (x > 0)
    t = t + 5;
  else
    t = t - 5;
  t = t / 10;
  return static_cast<double>(t) / p;
}

double SizeDiagonal(const SIZE& size) {
  // Squares and their sum in 32-bit arithmetic, wrapping like the program's.
  std::uint32_t sx = static_cast<std::uint32_t>(size.cx) * static_cast<std::uint32_t>(size.cx);
  std::uint32_t sy = static_cast<std::uint32_t>(size.cy) * static_cast<std::uint32_t>(size.cy);
  int sum = static_cast<int>(sx + sy);
  return std::sqrt(static_cast<double>(sum));
}

int PercentOfDiagonal(double percent, const SIZE& size) {
  double v = SizeDiagonal(size) * percent / 100;
  if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
  return static_cast<int>(v);
}

namespace RandomTestHooks {
std::uint64_t DrawCount() { return t_Stream.draws; }
void ResetDrawCount() { t_Stream.draws = 0; }
std::uint32_t State() { return t_Stream.state; }
void QueueRawDraws(const std::vector<int>& raw) { t_Stream.forced.insert(t_Stream.forced.end(), raw.begin(), raw.end()); }
void ClearQueuedDraws() { t_Stream.forced.clear(); }
void SetNewSeedSource(std::function<int()> source) {
  std::lock_guard<std::mutex> lock(g_SeedSourceMutex);
  g_SeedSource = std::move(source);
}
}  // namespace RandomTestHooks
