// The straight line segment primitive. Its direction matters: the point at
// parameter 0 is the start, and the angle is measured from start to end.
#pragma once

#include "render/GrafPrim.h"

class CVertList;

class CGLine : public CGrafPrim {
 public:
  CGLine() = default;
  CGLine(const CVec& start, const CVec& end) : m_Start(start), m_End(end) {}
  static CGLine CGLineFromCoords(double x1, double y1, double x2, double y2) {
    return CGLine(CVec(x1, y1, 0.0), CVec(x2, y2, 0.0));
  }
  static CGLine CGLineCopy(const CGLine& other) { return other; }

  const CVec& GetStart() const { return m_Start; }
  const CVec& GetEnd() const { return m_End; }
  void SetStart(const CVec& p) { m_Start = p; }
  void SetEnd(const CVec& p) { m_End = p; }

  // The 2-D distance between the ends.
  double GetLength() const { return m_Start.Dist2D(m_End); }
  CVec GetMidpoint() const { return (m_Start + m_End) / 2; }
  // atan2 of end - start, radians.
  double GetAngle() const;
  // start + (end - start) x t, not clamped. A t that is not a finite number is
  // logged, stops the drawing in progress (g_bAbort) and gives the start.
  CVec GetPointAtTee(double t, const char* caller) const;
  // Scales both ends about the midpoint by k.
  void ScaleAboutMidpoint(double k);
  // Replaces the list's points by the rectangle of this width around the
  // line: start + n, end + n, end - n, start - n, n the half width to the left.
  void MakeThickLineShape(CVertList& out, double width) const;
  // Replaces the list's points by a quadrilateral tapering from startWidth to
  // endWidth.
  void MakeTaperedLineShape(CVertList& out, double startWidth, double endWidth) const;
  // Both ends moved by (d, 0) turned by the line's angle + a.
  void GetOffsetEnds(CVec& outStart, CVec& outEnd, double d, double a) const;
  void RotateAbout(const CVec& centre, double angle);
  void RotateAboutMidpoint(double angle);

  int GetType() const override { return kGrafLine; }
  const char* GetTypeName() const override { return "Line"; }
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  std::unique_ptr<CGrafPrim> Clone() const override;
  // min and max take the smaller and larger x and y of the ends; their z is
  // left as it was.
  void GetExtents(CVec& min, CVec& max) const override;
  CVec GetSize() const override;
  void Transform(const CMatrix& m) override;
  // Nothing when all amounts are 0. Otherwise four draws: a size factor, a
  // turn, then a shift in y and a shift in x. The wobbled line runs the other
  // way round: its start lies where the end was.
  void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) override;
  double GetClosestDistTo(const CVec& p) const override;

 private:
  CVec m_Start;
  CVec m_End;
};
