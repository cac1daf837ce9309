/*
 * Checks CMatrix entry by entry and through the points it maps. Entries are stored row by row and
 * points are treated as columns, so a translation sits in the last column and the right-hand
 * factor of a product acts first. The setters replace the whole matrix, which lets the tests reuse
 * one object for several cases. Index errors are reported as recorded message boxes instead of
 * stopping the program.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"

namespace {
// With the default tolerance of 0 the entries must be equal exactly. Row 2, column 1 is compared
// with e[9].
void ExpectMatrix(const CMatrix& m, const double (&e)[16], double tol = 0.0) {
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c) EXPECT_NEAR(m.getval(r, c), e[r * 4 + c], tol) << r << "," << c;
}

constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Each entry is 4 * row + column, so a mix-up of rows and columns shows in the values.
CMatrix Numbered() { return CMatrix(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }

void ExpectXY(const CMatrix& m, double x, double y, double ex, double ey) {
  CVec out = m.Transformed2D(CVec(x, y, 0));
  EXPECT_NEAR(out.x, ex, 1e-11) << "(" << x << "," << y << ")";
  EXPECT_NEAR(out.y, ey, 1e-11) << "(" << x << "," << y << ")";
}
}  // namespace

TEST(Matrix, ConstructionIsRowMajor) {
  ExpectMatrix(CMatrix(), kIdentity);
  ExpectMatrix(IdentityMatrix(), kIdentity);
  CMatrix m = Numbered();
  const double e[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ExpectMatrix(m, e);
  // Going through a reference makes this a self-assignment, which must leave the entries as they
  // are.
  const CMatrix& itself = m;
  m = itself;
  ExpectMatrix(m, e);
  m.setval(2, 1, -1.5);
  EXPECT_EQ(m.getval(2, 1), -1.5);
  m.SetIdentity();
  ExpectMatrix(m, kIdentity);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(Matrix, IndexChecksReportRowFirst) {
  CMatrix m = Numbered();
  // Row and column are both out of range, but one box results, for the row. The value returned for
  // a bad index is 1, not 0.
  EXPECT_EQ(m.getval(5, 7), 1.0);
  EXPECT_EQ(m.getval(1, 4), 1.0);
  m.setval(4, 0, 99);
  m.setval(0, 9, 99);
  const double e[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  ExpectMatrix(m, e);  // nothing stored
  auto req = Messages().Requests();
  ASSERT_EQ(req.size(), 4u);
  EXPECT_EQ(req[0].text, "CMatrix::getval, bad row:5");
  EXPECT_EQ(req[0].caption, "DxfMsg");
  EXPECT_EQ(req[0].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(req[1].text, "CMatrix::getval, bad column:4");
  EXPECT_EQ(req[2].text, "CMatrix::setval, bad row:4");
  EXPECT_EQ(req[3].text, "CMatrix::setval, bad column:9");
}

TEST(Matrix, ScaleTranslationRotation) {
  CMatrix m;
  m.SetScale(2, 3, 4);
  const double s[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
  ExpectMatrix(m, s);
  // Must overwrite, not multiply: scaling on top of the earlier call would give 4, 9 and 16 on the
  // diagonal.
  m.SetScale(CVec(2, 3, 4));
  ExpectMatrix(m, s);
  m.SetTranslation(CVec(5, 6, 7));
  const double t[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
  ExpectMatrix(m, t);

  const double a = 0.3;
  // The second argument picks the axis: 0 is x, 1 is y, 2 is z. A positive angle about z turns x
  // towards y.
  m.SetRotation(a, 2);
  ExpectXY(m, 1, 0, std::cos(a), std::sin(a));
  EXPECT_EQ(m.getval(1, 0), std::sin(a));
  EXPECT_EQ(m.getval(0, 1), -std::sin(a));
  // About x the y axis turns towards z; about y the z axis turns towards x.
  m.SetRotation(g_Pi / 2, 0);
  CVec v = m.Transform3D(CVec(0, 1, 0));
  EXPECT_NEAR(v.z, 1, 1e-11);
  EXPECT_NEAR(v.y, 0, 1e-11);
  m.SetRotation(g_Pi / 2, 1);
  v = m.Transform3D(CVec(0, 0, 1));
  EXPECT_NEAR(v.x, 1, 1e-11);
  EXPECT_NEAR(v.z, 0, 1e-11);
}

TEST(Matrix, ProductOrder) {
  CMatrix s;
  s.SetScale(2, 2, 2);
  CMatrix t;
  t.SetTranslation(CVec(1, 0, 0));
  // (1,1) scales to (2,2) and moves to (3,2); in the other order it moves to (2,1) and scales to
  // (4,2).
  ExpectXY(t * s, 1, 1, 3, 2);  // scale first, then move
  ExpectXY(s * t, 1, 1, 4, 2);  // move first, then scale
  CMatrix n = Numbered();
  CMatrix p = n * n;
  EXPECT_EQ(p.getval(0, 0), 56.0);   // 0*0 + 1*4 + 2*8 + 3*12
  EXPECT_EQ(p.getval(3, 2), 452.0);  // 12*2 + 13*6 + 14*10 + 15*14
}

TEST(Matrix, ComposedTransforms) {
  CMatrix m;
  m.SetScaleRotateTranslate(CVec(2, 2, 1), 0, CVec(1, 0, 0));
  ExpectXY(m, 1, 1, 3, 2);
  // Scale, then a quarter turn, then the move.
  m.SetScaleRotateTranslate(CVec(2, 3, 1), g_Pi / 2, CVec(1, 0, 0));
  // (1,0) scales to (2,0), turns to (0,2) and moves to (1,2). The second point goes (0,3), (-3,0),
  // (-2,0).
  ExpectXY(m, 1, 0, 1, 2);
  ExpectXY(m, 0, 1, -2, 0);

  // The centre goes to the origin first, then to the translation.
  m.SetScaleRotateAboutPoint(CVec(1, 1, 0), CVec(2, 2, 1), 0, CVec(0, 0, 0));
  // (2,1) less the centre (1,1) is (1,0), doubled to (2,0).
  ExpectXY(m, 2, 1, 2, 0);
  m.SetScaleRotateAboutPoint(CVec(1, 1, 5), CVec(1, 1, 1), g_Pi, CVec(10, 10, 0));
  ExpectXY(m, 1, 1, 10, 10);
  // The offset (1,0) from the centre turns by half a circle to (-1,0), which lands at (9,10) after
  // the move.
  ExpectXY(m, 2, 1, 9, 10);
  EXPECT_NEAR(m.Transform3D(CVec(1, 1, 0)).z, 0, 1e-12);  // the centre's z is not moved
}

TEST(Matrix, WindowToViewport) {
  CMatrix m;
  // The corner a with the lower y goes to the larger viewport y, 400, so the mapping flips y.
  CVec a(-0.5, -0.5, 0), b(0.5, 0.5, 0), a2(0, 400, 0), b2(600, 0, 0);
  m.SetWindowToViewport(a, b, a2, b2);
  ExpectXY(m, -0.5, -0.5, 0, 400);
  ExpectXY(m, 0.5, 0.5, 600, 0);
  ExpectXY(m, 0, 0, 300, 200);
  // In x the scale is 600/1 and the offset 0 + 600 * 0.5 = 300; in y the scale is (0 - 400)/1 =
  // -400 and the offset 400 - 400 * 0.5 = 200.
  const double e[16] = {600, 0, 0, 300, 0, -400, 0, 200, 0, 0, 1, 0, 0, 0, 0, 1};
  ExpectMatrix(m, e);

  // A window with no width or no height gives the identity.
  m.SetWindowToViewport(CVec(1, 0, 0), CVec(1, 5, 0), a2, b2);
  // The matrix still held the mapping above, so this shows that it is reset and not left as it
  // was.
  ExpectMatrix(m, kIdentity);
  m.SetWindowToViewport(CVec(0, 2, 0), CVec(5, 2, 0), a2, b2);
  ExpectMatrix(m, kIdentity);
}

TEST(Matrix, PointAndDirectionTransforms) {
  // The entries of 100 sit where a 2D transform must not look, the z column and the lower two
  // rows; using one would throw the result far off.
  CMatrix m(2, 3, 100, 5,  //
            7, 11, 100, 13,  //
            100, 100, 100, 100,  //
            100, 100, 100, 100);
  CVec out(0, 0, 0);
  out.setval(3, 8);
  out.SetZ(9);
  m.Transform2D(out, CVec(1, 2, 50));
  EXPECT_EQ(out.x, 2 + 6 + 5.0);
  EXPECT_EQ(out.y, 7 + 22 + 13.0);
  EXPECT_EQ(out.z, 9.0);  // z and w untouched
  EXPECT_EQ(out.w, 8.0);

  // In place: both coordinates come from the original point.
  CVec p(1, 2, 0);
  // Writing x before y is computed would feed 13 into the second row and give 7*13 + 22 + 13 = 126
  // instead of 42.
  m.Transform2D(p, p);
  EXPECT_EQ(p, CVec(13, 42, 0));

  CVec q = m.Transformed2D(CVec(1, 2, 50));
  EXPECT_EQ(q, CVec(13, 42, 0));

  CVec d(0, 0, 4);
  m.TransformDirection2D(d, CVec(1, 2, 0));
  // The offsets 5 and 13 are left out, since a direction has no position: 2 + 6 = 8 and 7 + 22 =
  // 29.
  EXPECT_EQ(d, CVec(8, 29, 4));
  m.TransformDirection2D(d, d);
  EXPECT_EQ(d, CVec(2 * 8 + 3 * 29, 7 * 8 + 11 * 29, 4));

  CMatrix r(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 1);
  CVec v = r.Transform3D(CVec(1, 1, 1));
  EXPECT_EQ(v, CVec(10, 26, 42));
}

TEST(Matrix, WithoutRotationKeepsScaleAndTranslation) {
  CMatrix m;
  m.SetScaleRotateTranslate(CVec(3, 3, 1), 0.7, CVec(4, 5, 0));
  CMatrix n = m.WithoutRotation();
  const double e[16] = {3, 0, 0, 4, 0, 3, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1};
  // The rotated matrix holds 3 * cos(0.7), about 2.29, on its diagonal, so the scale of 3 has to
  // be recovered and may carry rounding. The off-diagonal zeros below are exact.
  ExpectMatrix(n, e, 1e-12);
  EXPECT_EQ(n.getval(0, 1), 0.0);
  EXPECT_EQ(n.getval(1, 0), 0.0);
}
