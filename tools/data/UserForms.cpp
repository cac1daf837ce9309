// The user forms shipped as examples: drawings in DXF (a star, a flower of
// circles and lines, waves, a rosette of circles) and in WMF (a spiral, a
// lattice of diamonds and rings).
#include <cmath>

#include "ShippedData.h"
#include "vector/DxfFile.h"
#include "wmf/WmfFixtures.h"

namespace shipped {

namespace {


std::string StarForm() {
  CDxfFile file;
  Outline star;
  for (int i = 0; i < 10; ++i) {
    const double a = kPi / 2 + kPi * i / 5;
    const double r = i % 2 == 0 ? 1.0 : 0.38;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  AddPolyline(file, star, true);
  // Rays from the middle to each point, and a ring round the middle.
  for (int i = 0; i < 5; ++i) {
    const double a = kPi / 2 + 2 * kPi * i / 5;
    AddLine(file, 0.12 * std::cos(a), 0.12 * std::sin(a), 0.8 * std::cos(a), 0.8 * std::sin(a));
  }
  AddCircle(file, 0, 0, 0.12);
  return file.WriteToString();
}

std::string FlowerForm() {
  CDxfFile file;
  // Eight petal circles round a heart, a stem with two leaves of lines.
  AddCircle(file, 0, 0.45, 0.14);
  for (int i = 0; i < 8; ++i) {
    const double a = 2 * kPi * i / 8;
    AddCircle(file, 0.3 * std::cos(a), 0.45 + 0.3 * std::sin(a), 0.15);
  }
  AddLine(file, 0, 0.0, 0, -1.0);
  AddPolyline(file, {{0, -0.55}, {0.25, -0.42}, {0.45, -0.45}, {0.25, -0.6}, {0, -0.6}}, true);
  AddPolyline(file, {{0, -0.75}, {-0.25, -0.62}, {-0.45, -0.65}, {-0.25, -0.8}, {0, -0.8}}, true);
  return file.WriteToString();
}

std::string WaveForm() {
  CDxfFile file;
  for (int row = 0; row < 5; ++row) {
    Outline wave;
    for (int i = 0; i <= 80; ++i) {
      const double x = -1 + 2.0 * i / 80;
      wave.push_back({x, -0.8 + 0.4 * row + 0.12 * std::sin(x * kPi * 2 + row * 0.7)});
    }
    AddPolyline(file, wave, false);
  }
  return file.WriteToString();
}

std::string RosetteForm() {
  CDxfFile file;
  // Twelve circles through the middle, and the ring they lie on.
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * kPi * i / 12;
    AddCircle(file, 0.5 * std::cos(a), 0.5 * std::sin(a), 0.5);
  }
  AddCircle(file, 0, 0, 1.0);
  return file.WriteToString();
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

std::string SpiralForm() {
  using namespace wmffix;
  Wmf wmf;
  wmf.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {2000, 2000});
  // Records take y before x.
  const double turns = 4.5;
  const int n = 180;
  wmf.Rec(kMoveTo, {1000, 1000});
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double a = 2 * kPi * turns * t;
    const double r = 900 * t;
    wmf.Rec(kLineTo, {Round(1000 + r * std::sin(a)), Round(1000 + r * std::cos(a))});
  }
  // A small ring at the spiral's end; the record holds bottom, right, top, left.
  wmf.Rec(kEllipse, {Round(1000 + 900 * std::sin(2 * kPi * turns)) + 60, Round(1000 + 900 * std::cos(2 * kPi * turns)) + 60,
                     Round(1000 + 900 * std::sin(2 * kPi * turns)) - 60, Round(1000 + 900 * std::cos(2 * kPi * turns)) - 60});
  return wmf.End().Bytes(WmfHeader{true});
}

std::string LatticeForm() {
  using namespace wmffix;
  Wmf wmf;
  wmf.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {1200, 1200});
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const int cx = 150 + col * 300;
      const int cy = 150 + row * 300;
      // A diamond (x, y pairs) and a ring in its middle.
      wmf.Rec(kPolygon, {4, cx, cy - 140, cx + 140, cy, cx, cy + 140, cx - 140, cy});
      wmf.Rec(kEllipse, {cy + 50, cx + 50, cy - 50, cx - 50});
    }
  return wmf.End().Bytes();
}

}  // namespace

std::vector<File> UserFormFiles() {
  return {{"UserForms/FLOWER.DXF", FlowerForm()},
          {"UserForms/ROSETTE.DXF", RosetteForm()},
          {"UserForms/STAR.DXF", StarForm()},
          {"UserForms/WAVES.DXF", WaveForm()},
          {"UserForms/LATTICE.WMF", LatticeForm()},
          {"UserForms/SPIRAL.WMF", SpiralForm()}};
}

}  // namespace shipped
