#include "foundation/RandomVariation.h"

#include <cmath>

#include "foundation/Logger.h"
#include "foundation/Random.h"

namespace {

// Beyond this size an angle or a value is first reduced with fmod, so that a
// huge input cannot keep the whole-turn loops running (or never end them, once
// a step no longer changes the value). Every sane input stays below it and is
// wrapped by the loops alone, bit for bit.
constexpr double kWrapLoopLimit = 1e6;

}  // namespace

double DoRandomVarition(double value, double variation) {
  if (variation < 0 || variation > 1) {
    g_Logger.Log(1, "DoRandomVarition(%6.3f)", variation);
    return value;
  }
  double d = GenRandDouble(-variation, variation);
  return (d + 1) * value;
}

double RandomAngleVariation(double angle, double variation) {
  double d = GenRandDouble(-variation, variation);
  double turn = d * g_Pi;
  return WrapAngle(angle + turn);
}

double WrapAngle(double angle) {
  if (!std::isfinite(angle)) return angle;
  if (angle > kWrapLoopLimit || angle < -kWrapLoopLimit) angle = std::fmod(angle, g_TwoPi);
  while (angle > g_Pi) angle -= g_TwoPi;
  while (angle < -g_Pi) angle += g_TwoPi;
  return angle;
}

double WrapToUnitInterval(double value) {
  if (!std::isfinite(value)) return value;
  if (value >= 0 && value <= 1) return value;
  if (value > kWrapLoopLimit || value < -kWrapLoopLimit) value = std::fmod(value, 1.0);
  while (value > 1) value -= 1;
  while (value < 0) value += 1;
  return value;
}

bool IsKeptAtRandom(double dropFraction) {
  if (dropFraction <= 0.05) return true;
  if (dropFraction >= 1) return false;
  double r = GenRandDouble(0, 1);
  return r >= dropFraction;
}

bool IsDroppedAtRandom(double dropFraction) { return !IsKeptAtRandom(dropFraction); }

void WobblePoint2DPcent(CVec& point, double variation) {
  if (variation > 100 || variation < 0) {
    g_Logger.Log(0, "WobblePoint2DPcent with Var=%6.3f", variation);
    return;
  }
  if (variation == 0) return;
  double a = variation / 200;
  double dx = GenRandDouble(-a, a);
  double dy = GenRandDouble(-a, a);
  point.x += dx;
  point.y += dy;
}
