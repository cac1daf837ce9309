// The open polyline primitive: a vertex list whose segments join point i to
// point i + 1 only. Line drawings build polylines for wavy, jagged and curved
// strokes; the drawing of a form gives them no callback of their own.
#pragma once

#include "render/VertList.h"

class CGLine;

class CGPline : public CVertList {
 public:
  CGPline() = default;
  static CGPline CGPlineFromVertList(const CVertList& list);
  // A count outside 2..6000 is reported (level 0); the polyline is kept.
  static CGPline CGPlineFromPoints(const CVec* points, unsigned n);
  static CGPline CGPlineFromVecList(const VecList_t& list);

  // Copies of the first and last point; the zero vector when empty.
  CVec GetFirstPoint() const;
  CVec GetLastPoint() const;

  // Replaces the points by the line's start, n - 1 inner points jittered by
  // up to jaggedness x the line's length (y drawn first, then x) and the
  // line's end: n + 1 points, 2 (n - 1) draws. Refused (false, nothing
  // changed, nothing drawn) while the drawing is stopped, for a jaggedness
  // outside (0, 1], and for n <= 2 or more points than a list may hold. The
  // running extents and centre of gravity are left as they were.
  bool CreateJaggedPline(const CGLine& line, unsigned n, double jaggedness);

  int GetType() const override { return kGrafPline; }
  const char* GetTypeName() const override { return "Pline"; }
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  std::unique_ptr<CGrafPrim> Clone() const override;
  // The smallest distance to the points and to the segments whose foot lies
  // within them; no closing segment. 1e100 with fewer than two points.
  double GetClosestDistTo(const CVec& p) const override;
  // Point count - 1; 0 with fewer than two points.
  unsigned GetNumLines() const override;
};
