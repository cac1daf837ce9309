/*
 * Converts colours between 8-bit channels and hue/saturation/value, and builds the random jitter,
 * naming and blending on top of that. Wobble is a round trip: GetHsv takes the channels apart,
 * three random draws move the parts, and SetFromHsv writes the channels back. The naming methods
 * also start from GetHsv, while the blends with three or more legs map their parameter onto one
 * leg and leave the mixing and clamping to BlendColors. Results are truncated, not rounded, when
 * they become channels. The number and order of the random draws are part of the behaviour,
 * because each draw moves the shared random sequence on.
 */
#include "render/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/NamedColors.h"

// Indexed by trunc(17 x hue / 360), so an entry covers about 21 degrees. "Red" stands at both ends
// because the hue circle closes there.
const std::array<const char*, 17> g_HueNames = {
    "Red",  "Orange", "Yellow",      "Yellow-Green", "Green",  "Green",      "Cyan-Green", "Cyan", "Cyan",
    "Cyan-Blue", "Blue", "Blue", "Blue-Purple", "Purple-Blue", "Purple", "Purple-Red", "Red",
};

// The middle entry is empty on purpose of the lookup: a value from 4/7 up to 5/7 gets no word.
const std::array<const char*, 7> g_ValueNames = {
    "Very Dark", "Dark", "Darkish", "", "Lightish", "Light", "Very Light",
};

namespace {

// trunc(component x 255) as a channel. Components are 0..1 for every sane
// input; anything else (including a value that is not a number) is held to
// the channel's range rather than converted out of range.
int ComponentToChannel(double component) {
  double x = component * 255;
  // The negated test is also true for NaN, which `x < 0` would let through to the cast, where the
  // conversion is undefined.
  if (!(x >= 0)) return 0;
  if (x >= 255) return 255;
  return static_cast<int>(x);
}

// Brings a hue one turn towards [0, 360).
double HueStep(double h) {
  if (h >= 360)
    h -= 360;
  else if (h < 0)
    h += 360;
  return h;
}

}  // namespace

int CColor::GetDistance(const CColor& other) const {
  return std::abs(GetRed() - other.GetRed()) + std::abs(GetGreen() - other.GetGreen()) +
         std::abs(GetBlue() - other.GetBlue());
}

void CColor::GetHsv(double& hue, double& saturation, double& value) const {
  const int r = GetRed();
  const int g = GetGreen();
  const int b = GetBlue();
  const int max = std::max(r, std::max(g, b));
  const int min = std::min(r, std::min(g, b));
  value = max / 255.0;
  // Black has max 0, so the division is skipped and black counts as unsaturated.
  saturation = max == 0 ? 0.0 : static_cast<double>(max - min) / max;
  // Greys have no hue and take 0; leaving here also keeps d below from being zero.
  if (saturation == 0) {
    hue = 0;
    return;
  }
  const double d = max - min;
  double h;
  // The largest channel picks the base (red 0, green 2, blue 4) and the other two give an offset
  // of -1..1. For (255, 128, 0), d is 255 and h = 1 - 0.498 = 0.502, which is about 30 degrees.
  if (r == max)
    h = (max - b) / d - (max - g) / d;
  else if (g == max)
    h = 2 + (max - r) / d - (max - b) / d;
  else
    h = 4 + (max - g) / d - (max - r) / d;
  hue = h * 60;
  // Reds with more blue than green come out negative: (255, 0, 128) gives about -30, stored as
  // 330.
  if (hue < 0)
    hue += 360;
  else if (hue > 360)
    hue -= 360;
}

void CColor::SetFromHsv(double h, double s, double v) {
  s = GenKeepWithinRange(s, 0.0, 1.0);
  v = GenKeepWithinRange(v, 0.0, 1.0);
  h = HueStep(h);
  // With almost no saturation the hue has no visible effect, so the three channels are set to one
  // value.
  if (s < 0.001) {
    const int grey = ComponentToChannel(v);
    *this = CColorRGB(grey, grey, grey);
    return;
  }
  h = HueStep(h);
  // Two steps bring every hue in [-720, 1080) into [0, 360); a hue further out
  // is reduced by whole turns so that the sector index stays 0..5.
  if (!std::isfinite(h))
    h = 0;
  else if (h < 0 || h >= 360) {
    // fmod keeps the sign of its operand, so a negative remainder still needs a turn added: -800
    // is -80 after the two steps and becomes 280.
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360;
    // A tiny negative remainder plus 360 can round to exactly 360, which would give sector 6.
    if (h >= 360) h = 0;
  }
  h /= 60;
  // i is the 60-degree sector and f the position inside it. Hue 30 with s = v = 1 gives i = 0, f =
  // 0.5, p = 0 and t = 0.5, hence the channels 255, 127, 0.
  const int i = static_cast<int>(h);
  const double f = h - i;
  const double p = (1 - s) * v;
  const double q = (1 - s * f) * v;
  const double t = (1 - (1 - f) * s) * v;
  double r, g, b;
  switch (i) {
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    case 5: r = v; g = p; b = q; break;
    default: r = v; g = t; b = p; break;
  }
  const int red = ComponentToChannel(r);
  const int green = ComponentToChannel(g);
  const int blue = ComponentToChannel(b);
  *this = CColorRGB(red, green, blue);
}

void CColor::Wobble(double amount) {
  // NaN fails the comparison and is handled as too small. After either correction the full path
  // below still runs, with its three draws.
  if (!(amount >= 0)) {
    g_Logger.Log(1, "CColor::Wobble (%6.3f), too small\n", amount);
    amount = 0;
  } else if (amount > 1) {
    g_Logger.Log(1, "CColor::Wobble (%6.3f), too large\n", amount);
    amount = 1;
  } else if (amount <= 0.01) {
    // Too small to show: the three draws are still made.
    GenRandDouble(-amount, amount);
    GenRandDouble(-amount, amount);
    GenRandDouble(-amount, amount);
    return;
  }

  double h, s, v;
  GetHsv(h, s, v);
  const double half = amount / 2;

  const double d1 = GenRandDouble(-half, half);
  // half x 180 is amount x 90, so the shift is at most 90 degrees and one wrap is enough.
  double hNew = h + d1 * 180;
  if (hNew < 0)
    hNew += 360;
  else if (hNew >= 360)
    hNew -= 360;

  // Near an end the centre is moved inwards so that the whole interval fits in 0..1, instead of
  // results piling up at the limit. With s = 0.95 and amount 0.2 the centre becomes 0.9 and the
  // draw covers 0.8..1. A grey, with s = 0, is centred on half and so can gain colour, around hue
  // 0.
  double sBase = s;
  if (s + half > 1)
    sBase = 1 - half;
  else if (s - half < 0)
    sBase = half;
  const double d2 = GenRandDouble(-half, half);
  const double sNew = GenKeepWithinRange(sBase + d2, 0.0, 1.0);

  double vBase = v;
  if (v + half > 1)
    vBase = 1 - half;
  else if (v - half < 0)
    vBase = half;
  const double d3 = GenRandDouble(-half, half);
  const double vNew = GenKeepWithinRange(vBase + d3, 0.0, 1.0);

  SetFromHsv(hNew, sNew, vNew);
}

void CColor::GetCmyk(double& cyan, double& magenta, double& yellow, double& black) const {
  const double c = 1 - GetRed() / 255.0;
  const double m = 1 - GetGreen() / 255.0;
  const double y = 1 - GetBlue() / 255.0;
  // Black is the part common to all three inks, and the rest is scaled by what remains. (128, 64,
  // 0) gives k = 0.498, cyan 0, magenta 0.5 and yellow 1.
  const double k = std::min(c, std::min(m, y));
  black = k;
  // Pure black would divide by zero below.
  if (k >= 1) {
    cyan = magenta = yellow = 0;
    return;
  }
  cyan = (c - k) / (1 - k);
  magenta = (m - k) / (1 - k);
  yellow = (y - k) / (1 - k);
}

void CColor::GetColorName(std::string& name) const {
  name.clear();
  double h, s, v;
  GetHsv(h, s, v);
  if (s < 0.1) {
    if (v < 0.15) {
      name = "black";
      return;
    }
    if (v < 0.25) {
      name = "dark grey";
      return;
    }
    if (v < 0.5) {
      name = "grey";
      return;
    }
    if (s < 0.05 && v > 0.95) {
      name = "white";
      return;
    }
  }
  // The comparison is strict, so a row at exactly 60 is not taken, and of equally near rows the
  // first in the table wins.
  int best = 60;
  const NamedColorRow* bestRow = nullptr;
  for (const NamedColorRow& row : g_NamedColors) {
    const int d = GetDistance(CColorRGB(row.red, row.green, row.blue));
    if (d < best) {
      best = d;
      bestRow = &row;
    }
  }
  if (bestRow != nullptr) name.assign(bestRow->name);
}

void CColor::GetHueAndValueNames(std::string* hueName, std::string* satName, std::string* valueName) const {
  double h, s, v;
  GetHsv(h, s, v);
  if (hueName != nullptr) {
    // Hue 200 gives trunc(9.44) = 9, "Cyan-Blue".
    int index = static_cast<int>(17 * h / 360);
    index = std::clamp(index, 0, 16);
    *hueName = g_HueNames[static_cast<size_t>(index)];
  }
  if (satName != nullptr) {
    g_Logger.Log(0, "pszSatName NYI");
    satName->clear();
  }
  if (valueName != nullptr) {
    // Values below 1/7 would index before the table: they are "Very Dark".
    int index = static_cast<int>(7 * v) - 1;
    // A value of 1 gives 7 - 1 = 6, the last entry; 0.6 gives 4 - 1 = 3, the empty one.
    index = std::clamp(index, 0, 6);
    *valueName = g_ValueNames[static_cast<size_t>(index)];
  }
}

CColor BlendColors(const CColor& a, const CColor& b, double t) {
  // Replaced before the clamp, since a NaN reaching the integer casts below would be undefined.
  if (std::isnan(t)) t = 0;
  t = KeepWithinRange(t, 0.0, 1.0);
  const int red = static_cast<int>(a.GetRed() * (1 - t) + b.GetRed() * t);
  const int green = static_cast<int>(a.GetGreen() * (1 - t) + b.GetGreen() * t);
  const int blue = static_cast<int>(a.GetBlue() * (1 - t) + b.GetBlue() * t);
  return CColor::CColorRGB(red, green, blue);
}

CColor BlendColorsThereAndBack(double t, const CColor& a, const CColor& b) {
  // A t outside 0..1 gives plain a on both sides, because BlendColors clamps the negative
  // parameter to 0.
  if (t <= 0.5) return BlendColors(a, b, 2 * t);
  return BlendColors(a, b, 2 * (1 - t));
}

CColor BlendThreeColors(double t, const CColor& a, const CColor& b, const CColor& c) {
  if (!(t >= 0 && t <= 1)) t = 0;
  if (t <= 0.5) return BlendColors(a, b, 2 * t);
  // The second half is stretched to 0..1: t = 0.75 is halfway from b to c.
  return BlendColors(b, c, (t - 0.5) * 2);
}

CColor BlendThreeColorsCyclic(double t, const CColor& a, const CColor& b, const CColor& c) {
  // Whole turns are removed one at a time (exactly as the program does); a t
  // so far out that this would take long, or never end, is reduced at once.
  if (!std::isfinite(t)) {
    t = 0;
  } else if (t > 1024 || t < -1024) {
    // Subtracting whole turns from a positive integer stops at 1, adding them
    // to a negative one stops at 0.
    const bool positive = t > 0;
    t = std::fmod(t, 1.0);
    // Matches where the loops below would stop: 2000 becomes 1 and -2000 becomes 0.
    if (t == 0) t = positive ? 1 : 0;
  }
  while (t > 1) t -= 1;
  while (t < 0) t += 1;
  // The rounded thirds let the last leg slightly exceed 1 (t = 1 gives about 1.00003); the clamp
  // in BlendColors turns that into exactly a.
  const double third = 0.33333;
  const double twoThirds = 0.66666;
  if (t <= third) return BlendColors(a, b, t / third);
  if (t < twoThirds) return BlendColors(b, c, (t - third) / third);
  return BlendColors(c, a, (t - twoThirds) / third);
}

bool IsNearAnyColor(const std::vector<CColor>& colors, const CColor& c, unsigned limit) {
  for (const CColor& each : colors) {
    // The limit itself does not count as near, so a limit of 0 matches nothing, not even an equal
    // colour.
    if (static_cast<unsigned>(each.GetDistance(c)) < limit) return true;
  }
  return false;
}

CColor RandomColorInRanges(int redMin, int redMax, int greenMin, int greenMax, int blueMin, int blueMax) {
  // Drawn in separate statements because the evaluation order of function arguments is not fixed,
  // and the order decides which channel gets which draw.
  const int red = GenRandInt(redMin, redMax);
  const int green = GenRandInt(greenMin, greenMax);
  const int blue = GenRandInt(blueMin, blueMax);
  const unsigned r = GenKeepWithinRange(static_cast<unsigned>(red), 0u, 255u);
  const unsigned g = GenKeepWithinRange(static_cast<unsigned>(green), 0u, 255u);
  const unsigned b = GenKeepWithinRange(static_cast<unsigned>(blue), 0u, 255u);
  return CColor::CColorRGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}
