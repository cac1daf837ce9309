/*
 * Carries out the vector operations that change a vector in place, and reports component indices
 * outside 0 to 3. Rotate and SetLength2D go through the angle and length of (x, y), and
 * RotateAbout builds on Rotate by moving the centre to the origin and back.
 */
#include "foundation/Vec.h"

#include "foundation/MessageBox.h"
#include "foundation/Random.h"

namespace {
// One thousand times the smallest normal double: below this length a vector
// has no usable direction.
constexpr double kMinNormalizeLength = 2.2250738585072014e-305;
}  // namespace

double CVec::BadIndex(unsigned i) {
  DxfWalertBox(MB_ICONEXCLAMATION, "Bad index for CVec operator[%d]", static_cast<int>(i));
  return 1.0;
}

void CVec::setval(unsigned i, double v) {
  switch (i) {
    case 0: x = v; break;
    case 1: y = v; break;
    case 2: z = v; break;
    case 3: w = v; break;
    default: DxfWalertBox(MB_ICONEXCLAMATION, "Bad size in setval:%d", static_cast<int>(i)); break;
  }
}

void CVec::Normalize2D() {
  double len = Length2D();
  x /= len;
  y /= len;
}

void CVec::Normalize3D() {
  double len = Length3D();
  // Tested before dividing, so a zero vector never reaches the divisions below. A NaN length fails
  // the comparison and is divided by as usual.
  if (len < kMinNormalizeLength) {
    x = 1.0;
    y = 0.0;
    z = 0.0;
    return;
  }
  x /= len;
  y /= len;
  z /= len;
}

void CVec::Abs() {
  x = std::fabs(x);
  y = std::fabs(y);
  z = std::fabs(z);
}

void CVec::Negate() {
  x = -x;
  y = -y;
  z = -z;
}

void CVec::SetCrossProduct(const CVec& p, const CVec& q) {
  // p or q may be this vector: compute everything before storing.
  double cx = p.y * q.z - p.z * q.y;
  double cy = p.z * q.x - p.x * q.z;
  double cz = p.x * q.y - p.y * q.x;
  x = cx;
  y = cy;
  z = cz;
}

void CVec::Rotate(double angle) {
  double r = Length2D();
  // For (1, 0) and an angle of pi/2, r is 1 and a is pi/2, giving (0, 1) up to rounding.
  double a = std::atan2(y, x) + angle;
  x = std::cos(a) * r;
  y = std::sin(a) * r;
}

void CVec::RotateAbout(double angle, const CVec& centre) {
  CVec c = centre;  // centre may be this vector
  CVec t = *this - c;
  t.Rotate(angle);
  *this = t + c;
}

void CVec::SetLength2D(double length) {
  // For (0, 0) atan2 gives 0, so a zero vector becomes (length, 0).
  double a = std::atan2(y, x);
  x = std::cos(a) * length;
  y = std::sin(a) * length;
}

void CVec::Wobble(double amount) {
  double dx = GenRandDouble(-amount, amount);
  x += dx;
  double dy = GenRandDouble(-amount, amount);
  y += dy;
  double dz = GenRandDouble(-amount, amount);
  z += dz;
}
