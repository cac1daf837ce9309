/*
 * Builds and combines 4x4 transforms. The Set methods here replace the whole matrix, so of two
 * calls in a row only the second counts; transforms are combined by multiplying, and the rightmost
 * factor acts on the point first. The inline element accessors come here only for an index out of
 * range, which ends in a message box.
 */
#include "foundation/Matrix.h"

#include <cmath>

#include "foundation/MessageBox.h"

double CMatrix::BadGet(unsigned row, unsigned column) {
  if (row >= 4)
    DxfWalertBox(MB_ICONEXCLAMATION, "CMatrix::getval, bad row:%d", static_cast<int>(row));
  else
    DxfWalertBox(MB_ICONEXCLAMATION, "CMatrix::getval, bad column:%d", static_cast<int>(column));
  return 1.0;
}

void CMatrix::BadSet(unsigned row, unsigned column) {
  if (row >= 4)
    DxfWalertBox(MB_ICONEXCLAMATION, "CMatrix::setval, bad row:%d", static_cast<int>(row));
  else
    DxfWalertBox(MB_ICONEXCLAMATION, "CMatrix::setval, bad column:%d", static_cast<int>(column));
}

void CMatrix::SetIdentity() { *this = CMatrix(); }

void CMatrix::SetScale(double sx, double sy, double sz) {
  SetIdentity();
  m[0][0] = sx;
  m[1][1] = sy;
  m[2][2] = sz;
}

void CMatrix::SetScale(const CVec& v) { SetScale(v.x, v.y, v.z); }

void CMatrix::SetTranslation(const CVec& v) {
  SetIdentity();
  m[0][3] = v.x;
  m[1][3] = v.y;
  m[2][3] = v.z;
}

void CMatrix::SetRotation(double angle, unsigned axis) {
  SetIdentity();
  // The two axes that turn, in cyclic order: axis 2 gives i = 0 and j = 1, so x turns towards y;
  // axis 1 gives i = 2 and j = 0, so z turns towards x.
  unsigned i = (axis + 1) % 3;
  unsigned j = (axis + 2) % 3;
  double c = std::cos(angle);
  double s = std::sin(angle);
  m[i][i] = c;
  m[j][j] = c;
  m[j][i] = s;
  m[i][j] = -s;
}

CMatrix CMatrix::operator*(const CMatrix& o) const {
  CMatrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

void CMatrix::SetScaleRotateTranslate(const CVec& scale, double angle, const CVec& translation) {
  CMatrix s;
  s.SetScale(scale);
  CMatrix r;
  r.SetRotation(angle, 2);
  CMatrix t;
  t.SetTranslation(translation);
  *this = t * (r * s);
}

void CMatrix::SetScaleRotateAboutPoint(const CVec& centre, const CVec& scale, double angle,
                                       const CVec& translation) {
  CMatrix toOrigin;
  // The centre itself lands on the translation, so passing the same x and y for both turns and
  // scales in place.
  toOrigin.SetTranslation(CVec(-centre.x, -centre.y, 0.0));
  CMatrix s;
  s.SetScale(scale);
  CMatrix r;
  r.SetRotation(angle, 2);
  CMatrix t;
  t.SetTranslation(translation);
  *this = t * (r * (s * toOrigin));
}

void CMatrix::SetWindowToViewport(const CVec& a, const CVec& b, const CVec& a2, const CVec& b2) {
  if (a.x == b.x || a.y == b.y) {
    SetIdentity();
    return;
  }
  // With a.x = 0, b.x = 10, a2.x = 100 and b2.x = 300, sx is 20 and the offset 100, so x = 5 goes
  // to 200.
  double sx = (a2.x - b2.x) / (a.x - b.x);
  double sy = (a2.y - b2.y) / (a.y - b.y);
  *this = CMatrix(sx, 0, 0, a2.x - a.x * sx,  //
                  0, sy, 0, a2.y - a.y * sy,  //
                  0, 0, 1, 0,                 //
                  0, 0, 0, 1);
}

CVec CMatrix::Transform3D(const CVec& p) const {
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
  return CVec(r[0], r[1], r[2]);
}

CMatrix CMatrix::WithoutRotation() const {
  CMatrix r = *this;
  // Measured on the first column only: scales of 2 in x and 3 in y both come out as 2, and a
  // mirrored axis loses its sign.
  double s = std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0]);
  r.m[0][0] = s;
  r.m[0][1] = 0.0;
  r.m[1][0] = 0.0;
  r.m[1][1] = s;
  return r;
}

CMatrix IdentityMatrix() { return CMatrix(); }
