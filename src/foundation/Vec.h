// CVec: the point and direction type of the whole program. Four doubles
// (x, y, z, w), copied by value. Most code works in x and y; z is carried
// through 3-D operations and w only by the four-component operations.
#pragma once

#include <cmath>

class CVec {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 0.0;

  constexpr CVec() = default;
  constexpr CVec(double xv, double yv, double zv) : x(xv), y(yv), z(zv), w(0.0) {}
  constexpr CVec(const CVec&) = default;
  constexpr CVec& operator=(const CVec&) = default;

  constexpr CVec operator+(const CVec& o) const { return Make4(x + o.x, y + o.y, z + o.z, w + o.w); }
  constexpr CVec operator-(const CVec& o) const { return Make4(x - o.x, y - o.y, z - o.z, w - o.w); }
  constexpr CVec& operator+=(const CVec& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr CVec& operator-=(const CVec& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  // No zero check: dividing by 0 gives infinities or NaN.
  constexpr CVec operator*(double s) const { return Make4(x * s, y * s, z * s, w * s); }
  constexpr CVec operator/(double s) const { return Make4(x / s, y / s, z / s, w / s); }
  // Exact comparison of all four components.
  constexpr bool operator==(const CVec& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  constexpr bool operator!=(const CVec& o) const { return !(*this == o); }

  // Component i (0 x, 1 y, 2 z, 3 w); any other index shows a message and gives 1.0.
  double operator[](unsigned i) const {
    switch (i) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: return BadIndex(i);
    }
  }
  // Sets component i (0..3); any other index shows a message and stores nothing.
  void setval(unsigned i, double v);

  void SetX(double v) { x = v; }
  void SetY(double v) { y = v; }
  void SetZ(double v) { z = v; }
  // Sets x, y and z; w is kept.
  void Set(double xv, double yv, double zv) {
    x = xv;
    y = yv;
    z = zv;
  }

  // x, y and z only.
  double Dot(const CVec& o) const { return x * o.x + y * o.y + z * o.z; }
  // Meaningful for unit vectors.
  double AngleBetween(const CVec& o) const { return std::acos(Dot(o)); }
  double Dist2D(const CVec& o) const {
    double dx = x - o.x;
    double dy = y - o.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  double Dist3D(const CVec& o) const {
    double dx = x - o.x;
    double dy = y - o.y;
    double dz = z - o.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  double Length2D() const { return std::sqrt(x * x + y * y); }
  double Length3D() const { return std::sqrt(x * x + y * y + z * z); }

  // x and y divided by the 2-D length, no zero check.
  void Normalize2D();
  // x, y and z divided by the 3-D length; a vector too short to have a
  // direction becomes (1, 0, 0). w is kept.
  void Normalize3D();
  void Abs();
  void Negate();
  // (x, y, z) = p x q; w is kept.
  void SetCrossProduct(const CVec& p, const CVec& q);
  // this + (other - this) * t, over all four components.
  CVec Interpolate(const CVec& o, double t) const { return *this + (o - *this) * t; }
  // The direction from this point to the other, atan2(dy, dx).
  double AngleTo(const CVec& o) const { return std::atan2(o.y - y, o.x - x); }
  // Turns (x, y) about the origin, counter-clockwise with y up; z and w kept.
  void Rotate(double angle);
  void RotateAbout(double angle, const CVec& centre);
  // Keeps the direction of (x, y) and gives it this length.
  void SetLength2D(double length);
  // Adds a random amount in [-amount, amount] to x, then y, then z: three draws.
  void Wobble(double amount);

 private:
  static constexpr CVec Make4(double xv, double yv, double zv, double wv) {
    CVec v(xv, yv, zv);
    v.w = wv;
    return v;
  }
  static double BadIndex(unsigned i);
};
