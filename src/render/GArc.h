// The circular arc primitive, built from two end points and a bulge as in the
// polylines of vector drawings: the bulge is the tangent of a quarter of the
// included angle, positive for an arc that turns counter-clockwise (y up) from
// the first point to the second. Arcs are drawn and sampled, never put into a
// form: of the primitive operations only the type code and name do real work,
// the others are placeholders that report themselves in a message box.
#pragma once

#include "render/GrafPrim.h"

class CGArc : public CGrafPrim {
 public:
  // The arc from a to b. A bulge outside [-1, 1] (more than half a circle) is
  // reported and the arc is still built by the same formulas. A bulge of 0,
  // or one so small that the circle has no finite centre, gives the straight
  // arc from a to b: a circle of infinite radius, sampled and drawn as the
  // line between its ends. A bulge that is not a number is logged, stops the
  // drawing in progress (g_bAbort) and gives an arc of no sweep at a.
  CGArc(const CVec& a, const CVec& b, double bulge);

  // A straight arc keeps its ends; its centre is their midpoint, its radius
  // half their distance and both its angles that of a from the centre.
  bool IsStraight() const { return m_bStraight; }
  const CVec& GetStart() const { return m_Start; }
  const CVec& GetEnd() const { return m_End; }

  double GetStartAngle() const { return m_StartAngle; }
  double GetEndAngle() const { return m_EndAngle; }
  double GetRadius() const { return m_Radius; }
  const CVec& GetCentre() const { return m_Centre; }

  // The point at angle start + t x (end - start): t = 0 gives a, t = 1 gives
  // b, not clamped; on a straight arc a + (b - a) x t. A t that is not a finite number is logged, stops the
  // drawing in progress (g_bAbort) and gives centre + (radius, 0).
  CVec GetPointAtTee(double t) const;

  int GetType() const override { return kGrafArc; }
  const char* GetTypeName() const override { return "Arc"; }
  // Placeholders: they show their name; the copies are null.
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  std::unique_ptr<CGrafPrim> Clone() const override;
  void GetExtents(CVec& min, CVec& max) const override;
  CVec GetSize() const override;
  void Transform(const CMatrix& m) override;
  void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) override;
  double GetClosestDistTo(const CVec& p) const override;

 private:
  double m_StartAngle = 0;
  double m_EndAngle = 0;
  double m_Radius = 0;
  CVec m_Centre;
  bool m_bStraight = false;
  CVec m_Start;
  CVec m_End;
};

// For a chord of half-length a and an arc rising b above its midpoint: the
// distance from the chord's midpoint to the centre of the circle through the
// chord's ends and the top of the arc, (a^2 - b^2) / (2b).
double GetChordCentreDistance(double a, double b);
