// The random stream from which every picture is replayed, and the small value
// helpers every generator uses.
//
// One stream per thread, starting at state 1. Each ranged function makes
// exactly one draw, so an operation's number of draws is the number of ranged
// calls it makes. Never put two draws in one expression or in the arguments of
// one call: C++ leaves their order unspecified.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/BasicTypes.h"

// The program's own pi and 2 pi (not the full-precision values).
constexpr double g_Pi = 3.14159265359;
constexpr double g_TwoPi = 6.28318530718;

void SeedRandom(std::uint32_t seed);
int NextRandom();

int RandInt(int a, int b);
// The number of raw values a draw gives (0..32767).
constexpr int kRawDraws = 32768;
// Draws again and again, one draw at a time as NextRandom does, until the
// raw value drawn has an entry of at least 0 in `table` (kRawDraws
// entries), and gives that entry. A loop of RandInt(a, b) calls that ends
// on some values is this with a table of what each raw value gives: the
// same draws, without a call for each. At least one entry must be 0 or more.
int DrawUntilListed(const std::int32_t* table);
// The value RandInt(a, b) gives for a raw draw.
int RandIntOfRaw(int a, int b, int raw);
int RandIntAlt(int a, int b);
int GenRandInt(int a, int b);
int GenRandIntAlt(int a, int b);
double DxfRandDouble(double a, double b);
double GenRandDouble(double a, double b);
bool CoinFlip();
bool GenCoinFlip();
double RandFactor(double value, double spread);
double GenRandFactor(double value, double spread);
int GetNewRandomSeed();

double KeepWithinRange(double value, double min, double max);
int KeepWithinRange(int value, int min, int max);
unsigned KeepWithinRange(unsigned value, unsigned min, unsigned max);
double GenKeepWithinRange(double value, double min, double max);
int GenKeepWithinRange(int value, int min, int max);
unsigned GenKeepWithinRange(unsigned value, unsigned min, unsigned max);

bool IsEven(int n);
bool IsOdd(int n);
bool GenIsEven(int n);
bool GenIsOdd(int n);
bool GenIsEvenAlt(int n);
bool GenIsOddAlt(int n);
double RadToDeg(double radians);
double DegToRad(double degrees);
double GenRadToDeg(double radians);
double GenDegToRad(double degrees);
double RoundToDecimals(double x, unsigned n);
double SizeDiagonal(const SIZE& size);
int PercentOfDiagonal(double percent, const SIZE& size);

// Hooks for tests: count the draws of the calling thread, force the raw values
// of the next draws, and fix the value of GetNewRandomSeed.
namespace RandomTestHooks {
std::uint64_t DrawCount();
void ResetDrawCount();
std::uint32_t State();
// The next draws of this thread return these raw values (0..32767) in order,
// without moving the state; once used up, draws come from the state again.
void QueueRawDraws(const std::vector<int>& raw);
void ClearQueuedDraws();
// Makes GetNewRandomSeed return this value; an empty function restores the clock.
void SetNewSeedSource(std::function<int()> source);
}  // namespace RandomTestHooks
