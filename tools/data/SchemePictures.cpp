// The pictures the picture colour schemes take their colours from: small
// landscapes and moods painted pixel by pixel from a few formulas and a
// fixed random sequence of our own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "ShippedData.h"

namespace shipped {

namespace {

constexpr int kSide = 128;

// Channels run from 0 to 255 but stay fractional, so repeated blending does not round until Png.
struct Rgb {
  double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  // Clamping lets callers pass a t that overshoots, as Meadow does when it adds a sine to its
  // gradient.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Colour stops at positions 0..1.
Rgb Ramp(const std::vector<std::pair<double, Rgb>>& stops, double t) {
  // Needs at least one stop, with positions ascending. Values beyond either end take the end
  // colour.
  if (t <= stops.front().first) return stops.front().second;
  // Finds the first stop at or after t; t is then past the one before, so the divisor is positive.
  // In Sunset, y = 0.4 lies halfway between 0.3 and 0.5 and gives {195, 85, 85}. Positions need
  // not lie in 0..1: Coral starts at -1.
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first)
      return Mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
  return stops.back().second;
}

// A fixed pseudo-random sequence (xorshift).
class Dice {
 public:
  // The seed must not be 0, because shifts and exclusive ors would keep a zero state at zero
  // forever.
  explicit Dice(std::uint32_t seed) : m_State(seed) {}
  // Returns the low 24 bits over 2^24, so the result is at least 0 and below 1. Seed 3 gives the
  // state 811107 first, or about 0.048.
  double Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return (m_State & 0xFFFFFF) / 16777216.0;
  }

 private:
  // Each draw depends on all earlier ones, so adding, removing or reordering a call changes the
  // rest of that picture and the bytes the check compares.
  std::uint32_t m_State;
};

struct Canvas {
  // Stored row by row from the top; starts black.
  std::vector<Rgb> px = std::vector<Rgb>(kSide * kSide);
  // Samples at pixel centres, so x and y run from 0.5/128 to 127.5/128. It replaces the whole
  // picture and so has to come before any disc.
  void Paint(const std::function<Rgb(double x, double y)>& f) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) px[y * kSide + x] = f((x + 0.5) / kSide, (y + 0.5) / kSide);
  }
  // A soft disc blended over the picture.
  void Disc(double cx, double cy, double r, const Rgb& c, double alpha = 1) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double d = std::hypot((x + 0.5) / kSide - cx, (y + 0.5) / kSide - cy);
        // Coverage climbs from 0 at the rim to 1 one pixel inside it, which smooths the edge. A
        // pixel centre a quarter pixel inside gets 0.25 of alpha.
        const double a = alpha * std::clamp((r - d) * kSide, 0.0, 1.0);
        if (a > 0) px[y * kSide + x] = Mix(px[y * kSide + x], c, a);
      }
  }
  std::string Png() const {
    std::vector<unsigned char> rgb;
    for (const Rgb& c : px) {
      // Clamping comes before the cast, since a value such as 256 would wrap to 0 in a byte.
      rgb.push_back(static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0, 255.0))));
      rgb.push_back(static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0, 255.0))));
      rgb.push_back(static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0, 255.0))));
    }
    return EncodePng(kSide, kSide, rgb);
  }
};

// y runs down the picture (0 at the top).
std::string Sunset() {
  Canvas c;
  c.Paint([](double x, double y) {
    if (y < 0.62)
      return Ramp({{0, {40, 20, 80}}, {0.3, {150, 50, 110}}, {0.5, {240, 120, 60}}, {0.62, {255, 200, 90}}}, y);
    // The sea, darker with depth, with bands of the sun's light.
    const double band = 0.5 + 0.5 * std::sin(y * 140 + std::sin(x * 20) * 2);
    const Rgb sea = Ramp({{0.62, {90, 50, 90}}, {1, {25, 15, 45}}}, y);
    // The light is strongest at x = 0.5 and falls to 1/e of that 0.12 to either side; the band
    // factor breaks it into stripes.
    const double glow = std::exp(-std::pow((x - 0.5) / 0.12, 2)) * band;
    return Mix(sea, Rgb{255, 170, 80}, glow * 0.8);
  });
  // The sun reaches down to y = 0.66, past the horizon at 0.62, so it is drawn after the sea.
  c.Disc(0.5, 0.55, 0.11, {255, 230, 150});
  return c.Png();
}

std::string Forest() {
  Canvas c;
  c.Paint([](double, double y) { return Ramp({{0, {170, 210, 230}}, {0.5, {220, 235, 220}}, {1, {60, 90, 40}}}, y); });
  Dice dice(7);
  const Rgb greens[4] = {{90, 140, 80}, {50, 110, 60}, {30, 80, 45}, {15, 50, 30}};
  // Layers go from far to near: each is darker and stands lower, and overwrites the trees behind
  // it.
  for (int layer = 0; layer < 4; ++layer)
    for (int t = 0; t < 9; ++t) {
      // Centres run from -0.05 to 1.05, so some trees are cut by the sides.
      const double cx = dice.Next() * 1.1 - 0.05;
      const double base = 0.55 + layer * 0.13 + dice.Next() * 0.05;
      const double h = 0.3 + dice.Next() * 0.2;
      const double w = h * 0.32;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const double px = (x + 0.5) / kSide, py = (y + 0.5) / kSide;
          const double up = (base - py) / h;  // 0 at the base, 1 at the top
          if (up < 0 || up > 1) continue;
          // The half width shrinks evenly to 0 at the top. With h = 0.4, w is 0.128, and halfway
          // up the tree reaches 0.064 to each side.
          if (std::fabs(px - cx) < w * (1 - up)) c.px[y * kSide + x] = greens[layer];
        }
    }
  return c.Png();
}

std::string Ocean() {
  Canvas c;
  c.Paint([](double x, double y) {
    const double wave = std::sin(x * 18 + std::sin(y * 9) * 2 + y * 30);
    const Rgb deep = Ramp({{0, {120, 200, 230}}, {0.35, {40, 140, 190}}, {1, {10, 40, 90}}}, y);
    // Foam appears only where the wave exceeds 0.85. A full crest gives 0.15 * 6 = 0.9, which is
    // then weakened towards the bottom, down to 0.4 of that.
    const double foam = std::clamp((wave - 0.85) * 6, 0.0, 1.0) * (0.4 + 0.6 * (1 - y));
    return Mix(Mix(deep, Rgb{20, 90, 150}, 0.25 + 0.25 * wave), Rgb{240, 250, 255}, foam);
  });
  return c.Png();
}

std::string Desert() {
  Canvas c;
  c.Paint([](double x, double y) {
    if (y < 0.4) return Ramp({{0, {90, 150, 215}}, {0.4, {230, 215, 190}}}, y);
    // Dunes: ridges whose sunny and shaded sides differ.
    const double ridge = y * 9 + 0.6 * std::sin(x * 7 + y * 5);
    // The fraction is the position within one dune; its last quarter is shaded.
    const double f = ridge - std::floor(ridge);
    const Rgb sand = Ramp({{0.4, {235, 190, 130}}, {1, {190, 120, 70}}}, y);
    return Mix(sand, Rgb{150, 85, 50}, f > 0.75 ? 0.45 : 0.0);
  });
  c.Disc(0.78, 0.14, 0.06, {255, 245, 210});
  return c.Png();
}

std::string Autumn() {
  Canvas c;
  c.Paint([](double x, double y) { return Mix(Rgb{90, 60, 35}, Rgb{60, 40, 25}, 0.5 + 0.5 * std::sin(x * 9 + y * 6)); });
  const Rgb leaves[5] = {{200, 60, 30}, {230, 130, 30}, {240, 190, 50}, {160, 70, 40}, {120, 30, 25}};
  Dice dice(11);
  for (int i = 0; i < 140; ++i) {
    // Declarators in one statement are evaluated left to right, so x, y and r take their draws in
    // a fixed order.
    const double x = dice.Next(), y = dice.Next(), r = 0.02 + dice.Next() * 0.05;
    // A draw below 1 times 5 truncates to 0..4. It is the only draw in the call, so the
    // unspecified order of arguments does not matter.
    c.Disc(x, y, r, leaves[static_cast<int>(dice.Next() * 5) % 5], 0.9);
  }
  return c.Png();
}

std::string Meadow() {
  Canvas c;
  c.Paint([](double x, double y) {
    if (y < 0.45) return Ramp({{0, {110, 170, 235}}, {0.45, {200, 230, 245}}}, y);
    return Mix(Rgb{120, 190, 70}, Rgb{50, 120, 40}, (y - 0.45) / 0.55 + 0.1 * std::sin(x * 60));
  });
  const Rgb flowers[4] = {{250, 250, 245}, {250, 215, 60}, {235, 110, 160}, {170, 110, 220}};
  Dice dice(5);
  for (int i = 0; i < 110; ++i) {
    const double y = 0.5 + dice.Next() * 0.5;
    const double x = dice.Next();
    // Flowers grow towards the viewer: the radius is 0.0069 at y = 0.5 and nearly 0.016 at the
    // bottom.
    c.Disc(x, y, 0.006 + 0.018 * (y - 0.45), flowers[static_cast<int>(dice.Next() * 4) % 4]);
  }
  return c.Png();
}

std::string Lavender() {
  Canvas c;
  c.Paint([](double x, double y) {
    if (y < 0.3) return Ramp({{0, {250, 200, 160}}, {0.3, {245, 225, 200}}}, y);
    // Rows running to a point on the horizon.
    const double d = (y - 0.3) / 0.7;
    // Dividing by depth squeezes the rows together near the horizon; the 0.02 keeps the divisor
    // above 0 there.
    const double u = (x - 0.5) / (d + 0.02);
    const double row = 0.5 + 0.5 * std::cos(u * 14);
    return Mix(Rgb{70, 110, 50}, Mix(Rgb{150, 110, 200}, Rgb{100, 60, 160}, d), std::pow(row, 0.6));
  });
  return c.Png();
}

std::string Glacier() {
  Canvas c;
  c.Paint([](double x, double y) {
    // Both factors lie in 0..1, so the white added below is at most 0.6.
    const double facet = std::fabs(std::sin(x * 11 + y * 4)) * std::fabs(std::cos(y * 13 - x * 5));
    const Rgb ice = Ramp({{0, {235, 245, 255}}, {0.5, {160, 210, 235}}, {1, {60, 130, 180}}}, y);
    return Mix(ice, Rgb{255, 255, 255}, facet * 0.6);
  });
  return c.Png();
}

std::string Embers() {
  Canvas c;
  c.Paint([](double, double y) { return Mix(Rgb{20, 5, 5}, Rgb{60, 15, 5}, y); });
  Dice dice(23);
  const Rgb glow[4] = {{255, 80, 20}, {255, 150, 40}, {255, 220, 120}, {200, 30, 20}};
  for (int i = 0; i < 90; ++i) {
    const double x = dice.Next(), y = 0.2 + dice.Next() * 0.8, r = 0.01 + dice.Next() * 0.04;
    // The wide, faint halo goes down first so that the bright core covers its middle. The last
    // colour is kept for halos; cores pick from the first three.
    c.Disc(x, y, r * 2.2, glow[3], 0.35);
    c.Disc(x, y, r, glow[static_cast<int>(dice.Next() * 3) % 3]);
  }
  return c.Png();
}

std::string Rainbow() {
  Canvas c;
  c.Paint([](double x, double y) {
    // The centre lies below the picture, so only the upper part of the ring shows.
    const double d = std::hypot(x - 0.5, y - 1.1);
    const Rgb sky = Ramp({{0, {130, 170, 220}}, {1, {230, 235, 245}}}, y);
    if (d < 0.55 || d > 0.9) return sky;
    // Red on the outside to violet on the inside.
    const double h = (0.9 - d) / 0.35 * 5;
    const Rgb hue = Ramp({{0, {240, 60, 60}},
                          {1, {245, 150, 40}},
                          {2, {245, 230, 60}},
                          {3, {70, 190, 80}},
                          {4, {60, 110, 220}},
                          {5, {140, 70, 190}}},
                         h);
    return Mix(sky, hue, 0.85);
  });
  return c.Png();
}

std::string Twilight() {
  Canvas c;
  c.Paint([](double, double y) { return Ramp({{0, {10, 15, 45}}, {0.7, {40, 50, 110}}, {1, {120, 80, 130}}}, y); });
  Dice dice(3);
  for (int i = 0; i < 70; ++i) {
    const double x = dice.Next(), y = dice.Next() * 0.7, r = 0.003 + dice.Next() * 0.008;
    c.Disc(x, y, r, {255, 250, 220});
  }
  c.Disc(0.25, 0.22, 0.08, {245, 240, 215});
  // Must follow the moon disc, since it covers part of it with a colour close to the sky's.
  c.Disc(0.28, 0.2, 0.07, {15, 20, 55});  // the crescent's shadow
  return c.Png();
}

std::string Coral() {
  Canvas c;
  c.Paint([](double x, double y) {
    // A product of a sine and a cosine stays within -1..1, the range the stops span.
    const double w = std::sin(x * 10 + std::sin(y * 12) * 1.5) * std::cos(y * 8 - x * 3);
    return Ramp({{-1, {20, 120, 130}}, {-0.2, {70, 190, 180}}, {0.3, {250, 150, 140}}, {1, {255, 210, 180}}}, w);
  });
  return c.Png();
}

}  // namespace

// Each painter has its own canvas and, where needed, its own dice, so the order of this list does
// not affect the pictures. Paths are relative to the data folder.
std::vector<File> SchemePictureFiles() {
  return {{"Schemes/AUTUMN.PNG", Autumn()},   {"Schemes/CORAL.PNG", Coral()},     {"Schemes/DESERT.PNG", Desert()},
          {"Schemes/EMBERS.PNG", Embers()},   {"Schemes/FOREST.PNG", Forest()},   {"Schemes/GLACIER.PNG", Glacier()},
          {"Schemes/LAVENDER.PNG", Lavender()}, {"Schemes/MEADOW.PNG", Meadow()}, {"Schemes/OCEAN.PNG", Ocean()},
          {"Schemes/RAINBOW.PNG", Rainbow()}, {"Schemes/SUNSET.PNG", Sunset()},   {"Schemes/TWILIGHT.PNG", Twilight()}};
}

}  // namespace shipped
