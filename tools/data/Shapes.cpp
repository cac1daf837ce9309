// The catalogue shapes: leaves, petals, flames and geometric figures, each a
// closed outline built from a few curves. Leaves and petals lie along +x with
// their stalk or base at the left middle; flames stand on a rounded base at
// the bottom centre with their tongues towards +y.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ShippedData.h"

namespace shipped {

namespace {


double Frac(double v) { return v - std::floor(v); }
double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double Smooth(double a, double b, double v) {
  const double t = Clamp01((v - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Centred on its bounding box, larger side 1.
Outline Normalise(Outline o) {
  double x0 = o[0].x, x1 = o[0].x, y0 = o[0].y, y1 = o[0].y;
  for (const Pt& p : o) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double s = 1.0 / std::max(x1 - x0, y1 - y0);
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  for (Pt& p : o) p = {(p.x - cx) * s, (p.y - cy) * s};
  return o;
}

// The outline walked at n even steps of its length (closed).
Outline Resample(const Outline& o, int n) {
  std::vector<double> acc(o.size() + 1, 0.0);
  for (size_t i = 0; i < o.size(); ++i) {
    const Pt& a = o[i];
    const Pt& b = o[(i + 1) % o.size()];
    acc[i + 1] = acc[i] + std::hypot(b.x - a.x, b.y - a.y);
  }
  const double total = acc.back();
  Outline out;
  size_t seg = 0;
  for (int k = 0; k < n; ++k) {
    const double d = total * k / n;
    while (seg + 1 < o.size() && acc[seg + 1] <= d) ++seg;
    const Pt& a = o[seg];
    const Pt& b = o[(seg + 1) % o.size()];
    const double len = acc[seg + 1] - acc[seg];
    const double t = len > 0 ? (d - acc[seg]) / len : 0;
    out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  return out;
}

// A saw tooth of height 1 at u = peak, 0 at u = 0 and 1.
double Tooth(double u, double peak) { return u < peak ? u / peak : (1 - u) / (1 - peak); }

// ---- leaves and petals along +x ----

// A blade from x = 0 to x = 1 whose half width at t is width(t), mirrored
// about the x axis, with a stalk of the given length and half width at the
// left (none when length is 0). `lean` pushes the edge forwards as it widens.
Outline ProfileBlade(const std::function<double(double)>& width, int n, double stalk, double stalkW,
                     double lean = 0) {
  Outline upper;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    double w = width(t);
    if (stalk > 0) w += stalkW * std::pow(1 - t, 12);
    upper.push_back({t + lean * w, w});
  }
  upper.back().y = 0;
  Outline ring;
  if (stalk > 0) {
    for (int k = 0; k <= 6; ++k) {
      const double a = kPi / 2 + kPi * k / 6;  // top, left, bottom
      ring.push_back({-stalk + stalkW * std::cos(a), stalkW * std::sin(a)});
    }
    std::reverse(ring.begin(), ring.end());
  }
  // The stalk's round end runs bottom, left, top; the blade's upper edge
  // follows, then its lower edge back to the stalk.
  Outline all = ring;
  for (size_t i = 0; i < upper.size(); ++i) all.push_back(upper[i]);
  for (size_t i = upper.size() - 1; i-- > 0;) all.push_back({upper[i].x, -upper[i].y});
  // Without a stalk the two edges may meet at the base point.
  if (stalk <= 0 && upper[0].y == 0) all.pop_back();
  return Normalise(all);
}

// A blade drawn round the stalk's joint: r(a) for a in (-pi, pi), a = 0
// along +x, and a stalk to the left.
Outline PolarBlade(const std::function<double(double)>& r, int n, double stalk, double stalkW) {
  Outline ring;
  for (int k = 0; k <= 6 && stalk > 0; ++k) {
    const double a = -kPi / 2 - kPi * k / 6;  // bottom, left, top
    ring.push_back({-stalk + stalkW * std::cos(a), stalkW * std::sin(a)});
  }
  // ring runs bottom -> left -> top: the blade follows from its top side.
  Outline blade;
  for (int i = 0; i <= n; ++i) {
    const double a = kPi - 2 * kPi * i / n;
    const double rr = r(a);
    Pt p{rr * std::cos(a), rr * std::sin(a)};
    blade.push_back(p);
  }
  if (stalk <= 0) {
    blade.pop_back();  // the same angle as the first
    return Normalise(blade);
  }
  // Keep the blade points clear of the stalk.
  Outline all = ring;
  for (const Pt& p : blade) {
    if (p.x < 0 && std::fabs(p.y) < stalkW * 1.01) continue;
    all.push_back(p);
  }
  return Normalise(all);
}

// Moves every point along the outline's normal by depth x (tooth(u) - 1), u
// running `teeth` times round the outline (resampled at n points), so that
// the teeth are cut into the edge; points whose walk fraction lies outside
// [from, to] stay.
Outline Serrate(const Outline& o, int n, int teeth, double depth, double peak, double from = 0, double to = 1) {
  Outline r = Resample(o, n);
  Outline out;
  for (int i = 0; i < n; ++i) {
    const double f = static_cast<double>(i) / n;
    const Pt& a = r[(i + n - 1) % n];
    const Pt& b = r[(i + 1) % n];
    double nx = b.y - a.y;
    double ny = -(b.x - a.x);
    const double len = std::hypot(nx, ny);
    if (len > 0) {
      nx /= len;
      ny /= len;
    }
    double d = 0;
    if (f >= from && f <= to) {
      const double span = (f - from) / (to - from);
      const double fade = Smooth(0, 0.04, span) * Smooth(0, 0.04, 1 - span);
      d = depth * fade * (Tooth(Frac(span * teeth), peak) - 1);
    }
    out.push_back({r[i].x + nx * d, r[i].y + ny * d});
  }
  return out;
}

// Signed area: positive when the outline runs counter-clockwise.
double Area(const Outline& o) {
  double a = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const Pt& p = o[i];
    const Pt& q = o[(i + 1) % o.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

Outline CounterClockwise(Outline o) {
  if (Area(o) < 0) std::reverse(o.begin() + 1, o.end());
  return o;
}

// A lobe of a polar outline: 1 at its centre, falling to 0.
double Lobe(double a, double centre, double halfWidth, double sharp) {
  double d = std::fabs(a - centre);
  if (d > kPi) d = 2 * kPi - d;
  return std::exp(-std::pow(d / halfWidth, sharp));
}

// Beta-like width: 0 at both ends, peak 1 where the powers put it.
std::function<double(double)> BetaWidth(double maxW, double a, double b) {
  const double tPeak = a / (a + b);
  const double peak = std::pow(tPeak, a) * std::pow(1 - tPeak, b);
  return [=](double t) { return maxW * std::pow(t, a) * std::pow(1 - t, b) / peak; };
}

std::vector<ShapeDesign> Leaves() {
  std::vector<ShapeDesign> v;
  auto add = [&](const char* name, Outline o) { v.push_back({"LEAVES", name, CounterClockwise(std::move(o))}); };

  {  // birch: ovate, doubly toothed
    auto w = BetaWidth(0.34, 0.55, 0.95);
    add("BIRCH.DXF", ProfileBlade(
                         [=](double t) {
                           const double big = Tooth(Frac(t * 11), 0.8);
                           const double small = Tooth(Frac(t * 22), 0.8);
                           const double fade = Smooth(0.08, 0.25, t) * (1 - Smooth(0.93, 1.0, t));
                           return w(t) * (1 - fade * (0.07 * (1 - big) + 0.035 * (1 - small)));
                         },
                         264, 0.16, 0.012));
  }
  {  // willow: long and narrow, finely toothed
    auto w = BetaWidth(0.075, 0.9, 1.1);
    add("WILLOW.DXF", ProfileBlade(
                          [=](double t) {
                            const double fade = Smooth(0.05, 0.2, t) * (1 - Smooth(0.9, 1.0, t));
                            return w(t) * (1 - 0.08 * fade * (1 - Tooth(Frac(t * 30), 0.85)));
                          },
                          240, 0.07, 0.007));
  }
  {  // oak: rounded lobes with deep sinuses
    auto w = BetaWidth(0.36, 0.75, 0.6);
    add("OAK.DXF", ProfileBlade(
                       [=](double t) {
                         const double u = Frac(t * 4.5 + 0.25);
                         const double lobe = std::pow(std::sin(kPi * u), 0.55);
                         const double fade = Smooth(0.05, 0.2, t);
                         return w(t) * (1 - 0.55 * fade * (1 - lobe));
                       },
                       300, 0.09, 0.012, 0.35));
  }
  {  // chestnut: long, with bristle-tipped teeth leaning forwards
    auto w = BetaWidth(0.17, 0.9, 0.85);
    add("CHESTNUT.DXF", ProfileBlade(
                            [=](double t) {
                              const double fade = Smooth(0.04, 0.15, t) * (1 - Smooth(0.9, 1.0, t));
                              return w(t) * (1 - 0.22 * fade * (1 - std::pow(Tooth(Frac(t * 16), 0.9), 2.5)));
                            },
                            320, 0.1, 0.01));
  }
  {  // beech: elliptic with a gently waved edge
    auto w = BetaWidth(0.3, 0.7, 0.75);
    add("BEECH.DXF", ProfileBlade(
                         [=](double t) {
                           const double fade = Smooth(0.1, 0.3, t) * (1 - Smooth(0.85, 1.0, t));
                           return w(t) * (1 + 0.04 * fade * std::sin(t * 2 * kPi * 8));
                         },
                         200, 0.1, 0.012));
  }
  {  // laurel: smooth, pointed at both ends
    add("LAUREL.DXF", ProfileBlade(BetaWidth(0.19, 1.0, 1.05), 160, 0.06, 0.011));
  }
  {  // holly: sharp spines with hollow edges between them
    auto w = BetaWidth(0.3, 0.6, 0.7);
    add("HOLLY.DXF", ProfileBlade(
                         [=](double t) {
                           const double u = Frac(t * 4.6 + 0.6);
                           const double fade = Smooth(0.04, 0.2, t);
                           return w(t) * (1 - 0.38 * fade * std::sqrt(std::sin(kPi * u)));
                         },
                         300, 0.08, 0.014, 0.12));
  }
  {  // maple: five pointed, toothed lobes
    const double centres[5] = {0, 1.0, -1.0, 2.0, -2.0};
    const double lengths[5] = {1.0, 0.88, 0.88, 0.55, 0.55};
    add("MAPLE.DXF", PolarBlade(
                         [=](double a) {
                           double r = 0.1 + 0.3 * Lobe(a, 0, 2.2, 2);
                           for (int k = 0; k < 5; ++k) {
                             const double l = lengths[k] * Lobe(a, centres[k], 0.55, 1.1);
                             r = std::max(r, l);
                           }
                           const double teeth = 1 - 0.06 * (1 - Tooth(Frac(a * 28 / (2 * kPi) + 0.5), 0.5));
                           return r * (r > 0.3 ? teeth : 1.0);
                         },
                         720, 0.32, 0.014));
  }
  {  // ginkgo: a fan split at its middle, with a waved rim
    add("GINKGO.DXF", PolarBlade(
                          [=](double a) {
                            const double spread = 1.15;
                            if (std::fabs(a) > spread) return 0.03 + 0.02 * (kPi - std::fabs(a)) / (kPi - spread);
                            const double rim = 1 + 0.03 * std::cos(a * 40) - 0.28 * Lobe(a, 0, 0.07, 1.2);
                            return 0.05 + 0.95 * Smooth(spread, spread - 0.35, std::fabs(a)) * rim;
                          },
                          720, 0.36, 0.014));
  }
  {  // linden: heart-shaped, toothed, the stalk set in the notch
    Outline heart;
    const int n = 360;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * i / n;
      const double x = 16 * std::pow(std::sin(t), 3);
      const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      heart.push_back({-y, x});
    }
    // Point 0 is the notch at (-5, 0); the tip is at (17, 0).
    Outline teeth = Serrate(heart, 480, 26, 0.55, 0.75, 0.06, 0.94);
    Outline all;
    const double sw = 0.35;
    const double end = -17.5;
    for (int k = 0; k <= 6; ++k) {
      const double a = -kPi / 2 - kPi * k / 6;
      all.push_back({end + sw * std::cos(a), sw * std::sin(a)});
    }
    // bottom -> left -> top, then the heart from its notch round (it runs
    // from the notch to the upper lobe first)
    Outline blade;
    for (const Pt& p : teeth) blade.push_back(p);
    if (blade[blade.size() / 4].y < 0) std::reverse(blade.begin() + 1, blade.end());
    for (const Pt& p : blade) {
      if (p.x < -4 && std::fabs(p.y) < sw * 1.01) continue;
      all.push_back(p);
    }
    add("LINDEN.DXF", Normalise(all));
  }
  {  // elm: broad oval with large and small teeth
    auto w = BetaWidth(0.3, 0.6, 0.85);
    add("ELM.DXF", ProfileBlade(
                       [=](double t) {
                         const double fade = Smooth(0.1, 0.25, t) * (1 - Smooth(0.92, 1.0, t));
                         const double big = Tooth(Frac(t * 13), 0.8);
                         const double small = Tooth(Frac(t * 39), 0.8);
                         return w(t) * (1 - fade * (0.09 * (1 - big) + 0.03 * (1 - small) * big));
                       },
                       312, 0.07, 0.011));
  }
  {  // fern frond: deep leaflets leaning towards the tip
    auto w = BetaWidth(0.3, 0.55, 0.9);
    add("FERN.DXF", ProfileBlade(
                        [=](double t) {
                          const double u = Frac(t * 13);
                          const double leaflet = std::pow(std::sin(kPi * u), 0.7);
                          const double fade = 1 - Smooth(0.9, 1.0, t);
                          return w(t) * (1 - 0.82 * fade * (1 - leaflet)) + 0.008;
                        },
                        520, 0.16, 0.011, 0.55));
  }
  {  // clover: three notched leaflets on a stalk
    const double centres[3] = {0, 1.45, -1.45};
    add("CLOVER.DXF", PolarBlade(
                          [=](double a) {
                            double r = 0.06;
                            for (double c : centres) {
                              double l = Lobe(a, c, 0.62, 2.6) * (1 - 0.3 * Lobe(a, c, 0.12, 1.3));
                              r = std::max(r, 0.06 + 0.94 * l);
                            }
                            return r;
                          },
                          720, 0.3, 0.016));
  }
  {  // sweetgum: a five-pointed star with narrow, smooth points
    const double centres[5] = {0, 1.05, -1.05, 2.05, -2.05};
    const double lengths[5] = {1.0, 0.95, 0.95, 0.7, 0.7};
    add("SWEETGUM.DXF", PolarBlade(
                            [=](double a) {
                              double r = 0.25;
                              for (int k = 0; k < 5; ++k) r = std::max(r, lengths[k] * Lobe(a, centres[k], 0.5, 1.1));
                              return r;
                            },
                            720, 0.38, 0.014));
  }
  {  // poplar: broad at the base, tapering, with rounded teeth
    auto w = BetaWidth(0.42, 0.3, 1.0);
    add("POPLAR.DXF", ProfileBlade(
                          [=](double t) {
                            const double fade = Smooth(0.03, 0.12, t) * (1 - Smooth(0.9, 1.0, t));
                            return w(t) * (1 - 0.05 * fade * (1 - std::sin(kPi * Frac(t * 14))));
                          },
                          280, 0.22, 0.012));
  }
  return v;
}

std::vector<ShapeDesign> Petals() {
  std::vector<ShapeDesign> v;
  auto add = [&](const char* name, Outline o) { v.push_back({"PETALS", name, CounterClockwise(std::move(o))}); };
  // A petal's edges meet at its base point (0, 0); width(t) is the half width.
  auto petal = [](const std::function<double(double)>& w, int n) { return ProfileBlade(w, n, 0, 0); };
  // Rounded ends: the width falls to 0 like a quarter circle.
  auto round = [](double t, double start) {
    if (t <= start) return 1.0;
    const double u = (t - start) / (1 - start);
    return std::sqrt(std::max(0.0, 1 - u * u));
  };

  add("DAISY.DXF", petal(
                       [=](double t) {
                         return 0.1 * std::pow(t, 0.35) * round(t, 0.88) * (1 - 0.25 * (1 - t));
                       },
                       200));
  add("ROSE.DXF", petal(
                      [=](double t) {
                        const double body = 0.55 * std::pow(t, 0.6) * round(t, 0.55) * (1 + 0.02 * std::sin(t * 40));
                        return body;
                      },
                      220));
  {  // rose petal notch: a dip at the tip
    Outline o = v.back().outline;
    for (Pt& p : o)
      if (p.x > 0.2) p.x -= 0.09 * std::exp(-std::pow(p.y / 0.09, 2)) * Smooth(0.2, 0.5, p.x);
    v.back().outline = CounterClockwise(Normalise(o));
  }
  add("TULIP.DXF", petal([](double t) { return 0.36 * std::pow(std::sin(kPi * std::pow(t, 0.8)), 0.8) * (1 - 0.25 * t); },
                         200));
  add("LILY.DXF", petal(
                      [](double t) {
                        const double body = 0.16 * std::pow(t, 0.45) * std::pow(1 - t, 0.9) / 0.45;
                        return body * (1 + 0.09 * Smooth(0.2, 0.6, t) * std::sin(t * 2 * kPi * 9));
                      },
                      320));
  add("CHERRY.DXF", petal(
                        [=](double t) {
                          const double body = 0.42 * std::pow(t, 0.7) * round(t, 0.6);
                          return body;
                        },
                        220));
  {  // the cherry's v-notch
    Outline o = v.back().outline;
    for (Pt& p : o)
      if (p.x > 0) p.x -= 0.14 * std::max(0.0, 1 - std::fabs(p.y) / 0.11) * Smooth(0.1, 0.4, p.x);
    v.back().outline = CounterClockwise(Normalise(o));
  }
  add("CARNATION.DXF", PolarBlade(
                           [](double a) {
                             const double spread = 0.6;
                             if (std::fabs(a) > spread) return 0.015;
                             const double fringe = 1 - 0.12 * (1 - Tooth(Frac(a * 13 / (2 * spread) + 0.5), 0.5));
                             return 0.015 + Smooth(spread, spread - 0.1, std::fabs(a)) * fringe;
                           },
                           720, 0.0, 0.0));
  add("POPPY.DXF", PolarBlade(
                       [](double a) {
                         const double spread = 1.2;
                         if (std::fabs(a) > spread) return 0.02;
                         const double crumple = 1 + 0.035 * std::cos(a * 9) + 0.02 * std::cos(a * 23);
                         return 0.02 + std::sqrt(Smooth(spread, spread - 0.45, std::fabs(a))) * crumple;
                       },
                       540, 0.0, 0.0));
  add("ORCHID.DXF", petal(
                        [=](double t) {
                          const double body = 0.42 * std::pow(Smooth(0, 0.7, t), 1.6) * round(t, 0.7);
                          const double frill = 1 + 0.07 * Smooth(0.45, 0.8, t) * std::sin(t * 2 * kPi * 14);
                          return 0.04 * (1 - t) * std::sqrt(Smooth(0, 0.06, t)) + body * frill;
                        },
                        420));
  add("LOTUS.DXF", petal([](double t) { return 0.26 * std::pow(std::sin(kPi * t), 0.9) * (1 + 0.2 * (0.5 - t)); }, 200));
  add("SPOON.DXF", petal(
                       [=](double t) {
                         const double claw = 0.035 * std::pow(Smooth(0, 0.1, t), 0.5);
                         const double blade = 0.2 * std::sqrt(std::max(0.0, 1 - std::pow((t - 0.7) / 0.3, 2)));
                         return std::max(claw, blade);
                       },
                       260));
  add("IRIS.DXF", petal(
                      [=](double t) {
                        const double claw = 0.07 * std::pow(Smooth(0, 0.15, t), 0.6);
                        const double blade = 0.3 * std::pow(std::max(0.0, 1 - std::pow((t - 0.62) / 0.38, 2)), 0.65);
                        return std::max(claw, blade) * (1 + 0.03 * std::sin(t * 60) * Smooth(0.4, 0.7, t));
                      },
                      320));
  add("PEONY.DXF", PolarBlade(
                       [](double a) {
                         const double spread = 1.5;
                         if (std::fabs(a) > spread) return 0.02;
                         const double scallop = 1 - 0.07 * (1 - std::sqrt(std::fabs(std::cos(a * 4))));
                         return 0.02 + std::pow(Smooth(spread, spread - 0.6, std::fabs(a)), 0.4) * scallop;
                       },
                       540, 0.0, 0.0));
  add("CORNFLOWER.DXF", petal(
                            [=](double t) {
                              const double funnel = 0.05 * std::sqrt(Smooth(0, 0.08, t)) + 0.2 * std::pow(t, 1.3);
                              return funnel * round(t, 0.8);
                            },
                            220));
  {  // the cornflower's toothed mouth
    Outline o = v.back().outline;
    for (Pt& p : o) {
      if (p.x <= 0.1) continue;
      const double u = Frac((p.y + 0.5) * 12.5);
      p.x -= 0.12 * (1 - Tooth(u, 0.5)) * Smooth(0.1, 0.3, p.x);
    }
    v.back().outline = CounterClockwise(Normalise(o));
  }
  add("TEARDROP.DXF", petal([](double t) { return 0.3 * std::sin(kPi * std::pow(t, 0.55)) * std::pow(1 - t, 0.2); }, 180));
  return v;
}

// A flame of height 1: a body whose half width grows from a round base and
// narrows to a fine tip, its middle line swaying, with tongues flicking up
// and out of its sides. Then sheared so that the base sits under the middle
// of the bounding box.
struct Tongue {
  int side;     // +1 right, -1 left
  double at;    // height on the body where it starts, 0..1
  double size;  // how far up its tip reaches beyond the body
  double span;  // length of body edge it grows from
  double out;   // how much it leans outwards (0 straight up)
};

struct FlameBody {
  double width;  // largest half width
  double peak;   // height of the widest point, 0..1
  double sway;   // sideways swing of the middle line at the top
  double waves;  // half-waves of the swing over the height
};

Outline Flame(const FlameBody& body, const std::vector<Tongue>& tongues, int n) {
  const double a = body.peak / (1 - body.peak) * 1.4;
  const double tPeak = a / (a + 1.4);
  const double norm = std::pow(tPeak, a) * std::pow(1 - tPeak, 1.4);
  // A round base of radius r under the body.
  const double r = body.width * 0.8;
  auto width = [&](double t) {
    const double w = body.width * std::pow(t, a) * std::pow(1 - t, 1.4) / norm;
    return t < r ? std::max(w, std::sqrt(std::max(0.0, 2 * r * t - t * t))) : w;
  };
  auto middle = [&](double t) { return body.sway * std::sin(kPi * body.waves * t) * t * t; };
  auto edge = [&](int side, double t) {
    Pt p{middle(t) + side * width(t), t};
    for (const Tongue& g : tongues) {
      if (g.side != side) continue;
      const double u = (t - g.at) / g.span;
      double lift = 0;
      if (u > -1 && u <= 0)
        lift = std::pow(1 + u, 1.8);
      else if (u > 0 && u < 0.25)
        lift = 1 - u / 0.25;
      p.x += side * g.out * g.size * lift;
      p.y += g.size * lift;
    }
    return p;
  };
  Outline o;
  for (int i = 0; i <= n; ++i) o.push_back(edge(1, static_cast<double>(i) / n));
  for (int i = n - 1; i > 0; --i) o.push_back(edge(-1, static_cast<double>(i) / n));
  // Point 0 is the base. Shear x against height until the box's middle lies
  // over it.
  const Pt b = o[0];
  auto centre = [&](double k) {
    double x0 = 1e9, x1 = -1e9;
    for (const Pt& p : o) {
      const double x = p.x + k * (p.y - b.y);
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
    }
    return (x0 + x1) / 2 - b.x;
  };
  double lo = -1, hi = 1;
  for (int it = 0; it < 60; ++it) {
    const double mid = (lo + hi) / 2;
    if ((centre(lo) < 0) == (centre(mid) < 0))
      lo = mid;
    else
      hi = mid;
  }
  const double k = (lo + hi) / 2;
  for (Pt& p : o) p.x += k * (p.y - b.y);
  return Normalise(o);
}

std::vector<ShapeDesign> Flames() {
  std::vector<ShapeDesign> v;
  auto add = [&](const char* name, Outline o) { v.push_back({"FLAMES", name, CounterClockwise(std::move(o))}); };
  add("CANDLE.DXF", Flame({0.2, 0.3, 0.0, 1}, {}, 200));
  add("LANTERN.DXF", Flame({0.26, 0.38, 0.04, 1}, {}, 200));
  add("WISP.DXF", Flame({0.16, 0.25, 0.22, 1.6}, {}, 240));
  add("TORCH.DXF", Flame({0.22, 0.3, 0.06, 1}, {{1, 0.35, 0.22, 0.2, 0.5}, {-1, 0.42, 0.2, 0.2, 0.45}}, 320));
  add("TWIN.DXF", Flame({0.24, 0.3, 0.1, 1.2}, {{-1, 0.55, 0.32, 0.3, 0.25}}, 320));
  add("CAMPFIRE.DXF", Flame({0.3, 0.28, 0.08, 1.5},
                            {{1, 0.25, 0.2, 0.16, 0.6},
                             {-1, 0.3, 0.24, 0.16, 0.55},
                             {1, 0.55, 0.22, 0.15, 0.35},
                             {-1, 0.62, 0.18, 0.14, 0.3}},
                            480));
  add("CROWN.DXF", Flame({0.3, 0.35, 0.0, 1},
                         {{1, 0.5, 0.36, 0.22, 0.3},
                          {-1, 0.5, 0.36, 0.22, 0.3},
                          {1, 0.22, 0.24, 0.15, 0.55},
                          {-1, 0.22, 0.24, 0.15, 0.55}},
                         480));
  add("LICK.DXF", Flame({0.2, 0.25, -0.25, 1.3}, {{1, 0.4, 0.25, 0.22, 0.55}}, 320));
  add("PLUME.DXF", Flame({0.22, 0.3, 0.18, 2.0}, {{-1, 0.5, 0.2, 0.2, 0.4}, {1, 0.7, 0.12, 0.12, 0.3}}, 400));
  add("BLAZE.DXF", Flame({0.32, 0.3, 0.06, 2},
                         {{1, 0.18, 0.15, 0.1, 0.7},
                          {-1, 0.2, 0.16, 0.1, 0.7},
                          {1, 0.38, 0.2, 0.11, 0.45},
                          {-1, 0.42, 0.2, 0.11, 0.45},
                          {1, 0.6, 0.16, 0.1, 0.3},
                          {-1, 0.64, 0.15, 0.1, 0.3}},
                         600));
  add("SPIRIT.DXF", Flame({0.18, 0.22, 0.3, 2.2}, {{1, 0.3, 0.16, 0.15, 0.6}}, 320));
  add("HEARTH.DXF", Flame({0.34, 0.4, 0.05, 1}, {{1, 0.5, 0.24, 0.2, 0.35}, {-1, 0.4, 0.28, 0.22, 0.4}}, 400));
  add("FLARE.DXF", Flame({0.14, 0.2, -0.1, 1.1}, {{1, 0.2, 0.3, 0.2, 0.7}, {-1, 0.25, 0.3, 0.2, 0.7}}, 360));
  add("EMBER.DXF", Flame({0.3, 0.45, 0.08, 1}, {{-1, 0.6, 0.12, 0.15, 0.3}}, 300));
  return v;
}

// ---- geometric figures ----

Outline Star(int points, double inner, double turn = kPi / 2) {
  Outline o;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = turn + kPi * i / points;
    const double r = i % 2 == 0 ? 1.0 : inner;
    o.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return Normalise(o);
}

Outline Polygon(int sides, double turn = kPi / 2) {
  Outline o;
  for (int i = 0; i < sides; ++i) {
    const double a = turn + 2 * kPi * i / sides;
    o.push_back({std::cos(a), std::sin(a)});
  }
  return Normalise(o);
}

Outline Polar(const std::function<double(double)>& r, int n) {
  Outline o;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double rr = r(a);
    o.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  return Normalise(o);
}

Outline FromPairs(std::initializer_list<std::pair<double, double>> pairs) {
  Outline o;
  for (const auto& p : pairs) o.push_back({p.first, p.second});
  return Normalise(o);
}

std::vector<ShapeDesign> Geometric() {
  std::vector<ShapeDesign> v;
  auto add = [&](const char* name, Outline o) { v.push_back({"GEOMETRIC", name, CounterClockwise(std::move(o))}); };
  add("STAR5.DXF", Star(5, 0.4));
  add("STAR6.DXF", Star(6, 0.55));
  add("STAR8.DXF", Star(8, 0.5));
  add("SUNBURST.DXF", Star(16, 0.72));
  add("PENTAGON.DXF", Polygon(5));
  add("HEXAGON.DXF", Polygon(6, 0));
  add("OCTAGON.DXF", Polygon(8, kPi / 8));
  add("DIAMOND.DXF", FromPairs({{0, 1}, {-0.62, 0}, {0, -1}, {0.62, 0}}));
  add("CROSS.DXF", FromPairs({{-1, 3}, {1, 3}, {1, 1}, {3, 1}, {3, -1}, {1, -1}, {1, -3}, {-1, -3}, {-1, -1}, {-3, -1},
                              {-3, 1}, {-1, 1}}));
  {  // maltese cross: four arms widening to notched ends
    Outline o;
    for (int arm = 0; arm < 4; ++arm) {
      const double a = arm * kPi / 2;
      const Pt local[5] = {{0.12, 0.06}, {1.0, 0.62}, {0.8, 0.0}, {1.0, -0.62}, {0.12, -0.06}};
      for (int k = 4; k >= 0; --k) {
        const Pt& p = local[k];
        o.push_back({p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)});
      }
    }
    add("MALTESE.DXF", Normalise(o));
  }
  {  // heart
    Outline o;
    for (int i = 0; i < 240; ++i) {
      const double t = 2 * kPi * i / 240;
      o.push_back({16 * std::pow(std::sin(t), 3),
                   13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)});
    }
    add("HEART.DXF", Normalise(o));
  }
  {  // crescent: a disc less a disc moved to one side
    const double R = 1, r = 0.82, d = 0.45;
    // The circles meet where x = (d^2 + R^2 - r^2) / (2d).
    const double xm = (d * d + R * R - r * r) / (2 * d);
    const double ym = std::sqrt(R * R - xm * xm);
    const double a0 = std::atan2(ym, xm);
    const double b0 = std::atan2(ym, xm - d);
    Outline o;
    const int n = 120;
    for (int i = 0; i <= n; ++i) {  // outer arc, the long way round
      const double a = a0 + (2 * kPi - 2 * a0) * i / n;
      o.push_back({R * std::cos(a), R * std::sin(a)});
    }
    for (int i = 1; i < n; ++i) {  // inner arc back
      const double a = (2 * kPi - b0) - (2 * kPi - 2 * b0) * i / n;
      o.push_back({d + r * std::cos(a), r * std::sin(a)});
    }
    add("CRESCENT.DXF", Normalise(o));
  }
  add("ARROW.DXF", FromPairs({{-1, 0.22}, {0.25, 0.22}, {0.25, 0.6}, {1, 0}, {0.25, -0.6}, {0.25, -0.22}, {-1, -0.22}}));
  add("CHEVRON.DXF", FromPairs({{-1, 0.55}, {0, -0.45}, {1, 0.55}, {1, 0.05}, {0, -0.95}, {-1, 0.05}}));
  add("GEAR.DXF", Polar(
                      [](double a) {
                        const double u = Frac(a * 12 / (2 * kPi));
                        // flanks, then a flat top and a flat root
                        double h;
                        if (u < 0.1)
                          h = u / 0.1;
                        else if (u < 0.45)
                          h = 1;
                        else if (u < 0.55)
                          h = 1 - (u - 0.45) / 0.1;
                        else
                          h = 0;
                        return 0.8 + 0.2 * h;
                      },
                      480));
  add("QUATREFOIL.DXF", Polar([](double a) { return 0.55 + 0.45 * std::pow(std::fabs(std::cos(2 * a)), 0.5); }, 480));
  add("TREFOIL.DXF", Polar([](double a) { return 0.4 + 0.6 * std::pow(std::fabs(std::cos(1.5 * (a - kPi / 2))), 0.6); }, 480));
  add("SQUIRCLE.DXF", Polar(
                          [](double a) {
                            const double c = std::pow(std::fabs(std::cos(a)), 4);
                            const double s = std::pow(std::fabs(std::sin(a)), 4);
                            return std::pow(c + s, -0.25);
                          },
                          360));
  {  // drop: round below, pointed above
    Outline o;
    for (int i = 0; i < 240; ++i) {
      const double t = 2 * kPi * i / 240;
      o.push_back({0.8 * std::sin(t) * std::pow(std::sin(t / 2), 1.6), std::cos(t)});
    }
    add("DROP.DXF", Normalise(o));
  }
  add("BOLT.DXF", FromPairs({{0.15, 1}, {-0.55, -0.1}, {-0.05, -0.1}, {-0.3, -1}, {0.55, 0.2}, {0.05, 0.2}, {0.45, 1}}));
  return v;
}

// Drops the points of a run that lie within `tolerance` of the chord from
// its first to its last point (recursively), keeping every corner.
void Simplify(const Outline& o, size_t first, size_t last, double tolerance, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  const Pt& a = o[first];
  const Pt& b = o[last % o.size()];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  double worst = -1;
  size_t at = first;
  for (size_t i = first + 1; i < last; ++i) {
    const Pt& p = o[i];
    const double d = len > 0 ? std::fabs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)) / len
                             : std::hypot(p.x - a.x, p.y - a.y);
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= tolerance) return;
  keep[at] = true;
  Simplify(o, first, at, tolerance, keep);
  Simplify(o, at, last, tolerance, keep);
}

// The outline with the points that add less than 1/2000 of its size left out.
Outline Simplified(const Outline& o) {
  size_t far = 0;
  double best = -1;
  for (size_t i = 0; i < o.size(); ++i) {
    const double d = std::hypot(o[i].x - o[0].x, o[i].y - o[0].y);
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<bool> keep(o.size(), false);
  keep[0] = true;
  keep[far] = true;
  Simplify(o, 0, far, 0.0005, keep);
  Simplify(o, far, o.size(), 0.0005, keep);
  Outline out;
  for (size_t i = 0; i < o.size(); ++i)
    if (keep[i]) out.push_back(o[i]);
  return out;
}

}  // namespace

std::vector<ShapeDesign> ShapeDesigns() {
  std::vector<ShapeDesign> all;
  for (auto* make : {&Leaves, &Petals, &Flames, &Geometric})
    for (ShapeDesign& d : make()) {
      d.outline = Normalise(Simplified(d.outline));
      all.push_back(std::move(d));
    }
  return all;
}

}  // namespace shipped
