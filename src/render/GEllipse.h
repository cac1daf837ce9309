// The axis-aligned ellipse primitive: a centre and an x and a y radius, with no
// rotation. The constructors that check keep both radii above 0.
#pragma once

#include "render/GrafPrim.h"

class CGEllipse : public CGrafPrim {
 public:
  // Centre (0, 0, 0), both radii 0.01.
  CGEllipse() = default;
  // A radius that is not a positive number is logged (level 0) and becomes 0.01.
  CGEllipse(const CVec& centre, double rx, double ry);
  static CGEllipse CGEllipseDefault() { return CGEllipse(); }
  static CGEllipse CGEllipseCircle(const CVec& centre, double r);
  // A copy of centre and radii, unchecked.
  static CGEllipse CGEllipseCopy(const CGEllipse& other) { return other; }

  const CVec& GetCentre() const { return m_Centre; }
  double GetXRadius() const { return m_xRadius; }
  double GetYRadius() const { return m_yRadius; }

  // Strictly inside; false outside the bounding box without further work.
  bool IsInside(double x, double y) const;
  bool IsInside(const CVec& p) const { return IsInside(p.x, p.y); }
  // (rx + ry) x 2 pi / 2.
  double GetCircumference() const;
  // pi x ((rx + ry) / 2)^2.
  double GetArea() const;
  CVec GetPointAtAngle(double a) const;
  // The point at angle t x 2 pi: t in [0, 1] runs once round counter-clockwise
  // from +x. A t that is not a finite number is logged, stops the drawing in
  // progress (g_bAbort) and gives the point at angle 0.
  CVec GetPointAtTee(double t) const;

  int GetType() const override { return kGrafEllipse; }
  const char* GetTypeName() const override { return "Ellipse"; }
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  std::unique_ptr<CGrafPrim> Clone() const override;
  void GetExtents(CVec& min, CVec& max) const override;
  CVec GetSize() const override;
  // Transforms the four ends of the axes and keeps the ellipse axis-aligned:
  // scaling and moving are exact, a turn is not represented.
  void Transform(const CMatrix& m) override;
  // Moves the centre by posPcent (no draw for 0, else x and y), then always
  // one draw of a size factor for both radii. The angle is ignored.
  void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) override;
  // The distance to the outline point in the direction of p: exact for circles.
  double GetClosestDistTo(const CVec& p) const override;

 private:
  CVec m_Centre;
  double m_xRadius = 0.01;
  double m_yRadius = 0.01;
};
