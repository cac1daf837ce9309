/*
 * Picks scheme parameters at random and turns them into a picture's colours. Where a generator has
 * parameters, Randomize stores them; MakeColors is const, reads them and makes further draws, so
 * its result depends on the parameters and on the state of the random stream. A draw added,
 * dropped or moved changes what the draws after it give.
 */
#include "model/ColSchemeGens.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Random.h"
#include "model/GenUtils.h"

namespace {

// Brings a hue into [0, 360) by whole turns. A hue many turns out (only a
// damaged preset gives one) is first reduced in one step, so the loop is short.
double WrapHue(double hue) {
  // fmod makes a NaN of an infinity, and a NaN passes both loops unchanged.
  if (!std::isfinite(hue)) return 0.0;
  // fmod keeps the sign: -3700 becomes -100, which the loop below lifts to 260.
  if (hue < -3600.0 || hue >= 3960.0) hue = std::fmod(hue, 360.0);
  while (hue < 0.0) hue += 360.0;
  while (hue >= 360.0) hue -= 360.0;
  return hue;
}

}  // namespace

void CRandColsGen::MakeColors(std::vector<CColor>& colors) const {
  bool heads = GenCoinFlip();
  if (heads) {
    for (size_t i = 0; i < kSchemeColors; ++i) {
      // Separate variables fix the draw order as red, green, blue; C++ leaves the order of call
      // arguments open.
      int red = GenRandInt(0, 255);
      int green = GenRandInt(0, 255);
      int blue = GenRandInt(0, 255);
      colors.push_back(CColor::CColorRGB(red, green, blue));
    }
  } else {
    for (size_t i = 0; i < kSchemeColors / 2; ++i) {
      int red = GenRandInt(0, 255);
      int green = GenRandInt(0, 255);
      int blue = GenRandInt(0, 255);
      colors.push_back(CColor::CColorRGB(red, green, blue));
      colors.push_back(CColor::CColorRGB(255 - red, 255 - green, 255 - blue));
    }
  }
}

void CAsHsvSch::Randomize() {
  NextRandom();
  CAsSchGen::Randomize();
  m_Hue = GenRandDouble(0.0, 359.99);
  m_Sat = GenRandDouble(0.5, 1.0);
  m_Val = GenRandDouble(0.5, 1.0);
  m_HsvVar = GenRandDouble(0.25, 0.5);
}

void CAsHsvSch::MakeColors(std::vector<CColor>& colors) const {
  const double v = m_HsvVar;
  for (size_t i = 0; i < kSchemeColors; ++i) {
    CColor candidate;
    // When the tries run out or an abort comes, the last candidate is taken even if it is near
    // another colour, so the count still reaches 100.
    int attempts = 0;
    do {
      double hue = GenRandDouble(-v, v) * 180 + m_Hue;
      hue = WrapHue(hue);
      double sat = (GenRandDouble(-v, v) + 1) * m_Sat;
      sat = GenKeepWithinRange(sat, 0.0, 1.0);
      double val = (GenRandDouble(-v, v) + 1) * m_Val;
      val = GenKeepWithinRange(val, 0.0, 1.0);
      candidate.SetFromHsv(hue, sat, val);
      ++attempts;
    } while (!g_bAbort && IsNearAnyColor(colors, candidate, kSchemeNearLimit) && attempts < kSchemeMaxAttempts);
    colors.push_back(candidate);
  }
}

void CComplSch::Randomize() {
  NextRandom();
  CAsSchGen::Randomize();
  NextRandom();
  m_iNumBaseCols = static_cast<unsigned>(GenRandInt(2, 8));
  m_BaseHue = GenRandDouble(0.0, 359.999);
  m_HueVar = GenRandDouble(0.0, 0.5);
  m_Sat = GenRandDouble(0.75, 1.0);
  m_SatVar = GenRandDouble(0.0, 1.0);
  m_Val = GenRandDouble(0.75, 1.0);
  m_ValVar = GenRandDouble(0.0, 1.0);
}

void CComplSch::MakeColors(std::vector<CColor>& colors) const {
  // The loop below stops on the vector's size, so colours already there would count towards the
  // 100.
  colors.clear();
  // The count divides the colour circle: whatever was loaded, 2..8 bases.
  const unsigned n = kNumBaseColsRange.Clamp(m_iNumBaseCols);
  const double spacing = 360.0 / n;
  while (colors.size() < kSchemeColors) {
    for (unsigned k = 0; k < n; ++k) {
      double base = k * 360.0 / n + m_BaseHue;
      double d = m_HueVar * spacing;
      double hue = GenRandDouble(base - d, base + d);
      // One turn is enough: base + d stays below 720 and base - d does not go under -180 (two
      // bases, variation 1).
      if (hue >= 360.0) {
        hue -= 360.0;
      } else if (hue < 0.0) {
        hue += 360.0;
      }
      // A variation outside 0..1 (only a damaged preset holds one) leaves the
      // value as it is and makes no draw.
      double sat = DoRandomVarition(m_Sat, m_SatVar / 2);
      double val = DoRandomVarition(m_Val, m_ValVar / 2);
      CColor c;
      c.SetFromHsv(hue, sat, val);
      colors.push_back(c);
      // The bases need not divide 100: 8 bases give 96 colours in 12 rounds and 4 in the last.
      if (colors.size() >= kSchemeColors) break;
    }
  }
}
