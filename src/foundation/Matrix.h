// CMatrix: the 4x4 transform that places primitives into tiles and onto the
// drawing surface. Row-major; points are column vectors transformed as
// M x (x, y, z, 1), so the translation is the last column (m03, m13, m23).
#pragma once

#include "foundation/Vec.h"

class CMatrix {
 public:
  // The identity.
  constexpr CMatrix() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
  // Sixteen values, row by row.
  constexpr CMatrix(double m00, double m01, double m02, double m03,  //
                    double m10, double m11, double m12, double m13,  //
                    double m20, double m21, double m22, double m23,  //
                    double m30, double m31, double m32, double m33)
      : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}
  constexpr CMatrix(const CMatrix&) = default;
  constexpr CMatrix& operator=(const CMatrix&) = default;

  // The element; an index outside 0..3 shows a message (the row checked
  // first) and gives 1.0.
  double getval(unsigned row, unsigned column) const {
    if (row < 4 && column < 4) return m[row][column];
    return BadGet(row, column);
  }
  // Sets the element; an index outside 0..3 shows a message and stores nothing.
  void setval(unsigned row, unsigned column, double value) {
    if (row < 4 && column < 4) {
      m[row][column] = value;
      return;
    }
    BadSet(row, column);
  }

  void SetIdentity();
  void SetScale(double sx, double sy, double sz);
  void SetScale(const CVec& v);
  void SetTranslation(const CVec& v);
  // A rotation by angle (radians, counter-clockwise) about axis 0 (x), 1 (y) or 2 (z).
  void SetRotation(double angle, unsigned axis);

  // The product this x other.
  CMatrix operator*(const CMatrix& o) const;

  // Scale first, then rotate about the origin, then move:
  // T(translation) x Rz(angle) x S(scale).
  void SetScaleRotateTranslate(const CVec& scale, double angle, const CVec& translation);
  // As SetScaleRotateTranslate, after moving the centre to the origin:
  // T(translation) x Rz(angle) x S(scale) x T(-centre.x, -centre.y, 0).
  void SetScaleRotateAboutPoint(const CVec& centre, const CVec& scale, double angle, const CVec& translation);
  // Maps a to a2 and b to b2, in x and in y separately. A window with no
  // width or no height gives the identity.
  void SetWindowToViewport(const CVec& a, const CVec& b, const CVec& a2, const CVec& b2);

  // Rows 0..2 applied to (p.x, p.y, p.z, 1); w = 0.
  CVec Transform3D(const CVec& p) const;
  // The 2-D point transform; reads only m00, m01, m03, m10, m11, m13.
  // out.z and out.w are kept; out may be the same vector as in.
  void Transform2D(CVec& out, const CVec& in) const {
    double tx = m[0][0] * in.x + m[0][1] * in.y + m[0][3];
    double ty = m[1][0] * in.x + m[1][1] * in.y + m[1][3];
    out.x = tx;
    out.y = ty;
  }
  // The 2-D point transform as a new vector with z = w = 0.
  CVec Transformed2D(const CVec& in) const {
    CVec out;
    Transform2D(out, in);
    return out;
  }
  // The 2-D transform without the translation; out.z and out.w are kept.
  void TransformDirection2D(CVec& out, const CVec& in) const {
    double tx = m[0][0] * in.x + m[0][1] * in.y;
    double ty = m[1][0] * in.x + m[1][1] * in.y;
    out.x = tx;
    out.y = ty;
  }
  // A copy whose upper-left 2x2 block is s x identity, s the length of the
  // transformed x axis; the translation is kept.
  CMatrix WithoutRotation() const;

 private:
  static double BadGet(unsigned row, unsigned column);
  static void BadSet(unsigned row, unsigned column);

  double m[4][4];
};

// A new identity matrix.
CMatrix IdentityMatrix();
