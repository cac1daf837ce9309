// The base of the primitives made of a sequence of points: the closed shape
// and the open polyline. It keeps the points with running extents and a
// running centre of gravity, and gives what layouts, interpretations and the
// shape catalogue do with outlines: walking along the outline by a parameter
// t in [0, 1], lengths, point-in-outline tests, transforms in place and checks.
// Whether the outline is closed is the derived class's choice, through
// GetNumLines: a shape has as many segments as points, a polyline one fewer.
//
// The running extents and centre of gravity follow AddPoint, Clear, the
// constructors, Transform, FlipX and FlipY only. The operations that edit
// points in place (ScalePoints, ScaleAboutPcog, RotatePoints,
// RotatePointsAbout, TranslatePoints, MapYIntoRange) leave them as they were,
// so GetSize, GetCenterOfExtents and GetPcog afterwards still describe the
// points before the edit; GetExtents always recomputes the box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/GrafPrim.h"

class CGLine;

using VecList_t = std::vector<CVec>;

// A point on an outline, with the direction of the segment under it and the
// direction from it towards the centre of gravity (both in [-pi, pi]).
struct SegPoint {
  double m_SegmentAngle = 0;
  double m_RadialAngle = 0;
  CVec m_Point;

  SegPoint() = default;
  void SetSegmentAngle(double a);
  void SetRadialAngle(double a);
  void SetPoint(const CVec& p) { m_Point = p; }
  void GetPoint(CVec& out) const { out = m_Point; }
  CVec GetPoint() const { return m_Point; }
};

class CVertList : public CGrafPrim {
 public:
  static constexpr unsigned kMaxPoints = 6000;

  ~CVertList() override = default;

  // A full list (6000 points) refuses the point with a level-1 message.
  void AddPoint(double x, double y);
  void AddPoint(const CVec& p);
  // Appends the points as AddPoint of each in turn does, bit for bit, the
  // running extents and centre included: a point that finds the list full is
  // refused with AddPoint's message, each such point with one. The points
  // must not be this list's own.
  void AddPoints(const CVec* points, std::size_t n) {
    AddPoints(points, n, [](const CVec& p) -> const CVec& { return p; });
  }
  // The same for the point of each item, pointOf(item).
  template <typename Item, typename PointOf>
  void AddPoints(const Item* items, std::size_t n, PointOf pointOf);
  // Room for n points in all, so that adding them moves none.
  void ReservePoints(unsigned n) { m_Points.reserve(n); }
  // Removes all points and resets the running extents.
  void Clear();
  void ResetExtents();
  unsigned GetNumPoints() const { return static_cast<unsigned>(m_Points.size()); }
  const VecList_t& GetPoints() const { return m_Points; }
  // Point i; out of range: a level-1 message and the zero vector.
  const CVec& GetPointAtIndex(unsigned i) const;
  // A half circle on the diameter a-b, running clockwise from a to b: n points
  // with the ends, n - 2 without.
  void AddSemicircle(const CVec& a, const CVec& b, unsigned n, bool withEnds);
  // Completes a quarter outline from the +x axis to the +y axis into a closed
  // outline symmetric about both axes.
  void MirrorToFourQuadrants();
  // Appends the points from last to first with x negated.
  void AppendMirroredX();

  // Running max - min; an empty list logs and gives 0.01 x 0.01.
  void GetSize(double& width, double& height) const;
  void GetSizeIntoVec(CVec& out) const;
  CVec GetSize() const override;
  double GetWidth() const;
  double GetHeight() const;
  double GetMaxHalfSize() const;
  CVec GetPcog() const;
  double GetPcogMaxRadius() const;
  double GetPcogMaxDiameter() const;
  CVec GetCenterOfExtents() const;
  void GetExtents(CVec& min, CVec& max) const override;
  // More than one point and a running width or height above 0.001.
  bool HasNonZeroExtents() const;
  // 0 for a list no taller than wide, else pi/4.
  double GetOrientationAngle() const;
  bool IsAntiClockwise() const;
  // The total 2-D length of the GetNumLines segments.
  double GetLength() const;
  double GetTotalLength() const { return GetLength(); }
  // The length of segments (0,1) .. (k-1,k).
  double GetLengthOfFirstSegments(unsigned k) const;
  double GetSegmentAngle(unsigned i) const;
  // The angle to add to an edge's direction to point into the outline.
  double GetInwardAngle() const;
  // Inside the closed outline, and at least margin away from every edge when
  // margin > 0.
  bool IsPointInside(const CVec& p, double margin) const;

  // The walk along the outline: fills out for parameter t. The caller text
  // names the caller in messages. Outlines that cannot be walked leave out
  // as it was (see the messages).
  void GetSegPointAtTee(SegPoint& out, double t, const char* caller) const;
  CVec GetPointAtTee(double t, const char* caller) const;
  double GetRadialAngleAtTee(double t) const;
  // The direction from p towards the current centre of gravity.
  double GetRadialAngleAt(const CVec& p) const;

  void Transform(const CMatrix& m) override;
  // Nothing when all amounts are 0; otherwise four draws (x shift, y shift,
  // size factor, turn) and a scale and turn about the centre of the extents.
  void Wobble(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) override;
  // Maps a list drawn along the x axis from -0.5 to 0.5 onto the line.
  void TransformToLineCoords(const CGLine& line);
  // Uniform scale so that the larger side becomes 1, box centre to the origin.
  void ScaleToUnitSize();
  // Per-axis scale onto the unit box centred at the origin.
  void ScaleToUnitBox();
  void MapYIntoRange(double a, double b);
  void FlipY();
  void FlipX();
  void ScalePoints(double k);
  void ScaleAboutPcog(double k);
  void RotatePoints(double angle);
  void RotatePointsAbout(double angle, const CVec& centre);
  void TranslatePoints(const CVec& v);
  void GetAspectScaledPoints(VecList_t& out, const CAspect& aspect, int ix, int iy) const;

  // Logs the first coordinate that is not a number.
  void CheckVertices(const char* caller) const;
  void DumpToLog() const;
  void DumpToTrace(const char* title) const;

  virtual unsigned GetNumLines() const = 0;

 protected:
  CVertList() { ResetExtents(); }
  CVertList(const CVertList&) = default;
  CVertList& operator=(const CVertList&) = default;

  // The list's own ways of being filled, for the derived classes' named
  // constructors: AddPoint of each pair, each element's x and y (z dropped),
  // or each point.
  void CVertListFromPairs(const double (*xy)[2], unsigned n);
  void CVertListFromVecList(const VecList_t& list);
  void CVertListFromPoints(const CVec* points, unsigned n);

  // For CreateJaggedPline: replaces the points without touching the running
  // values.
  VecList_t& MutablePoints() { return m_Points; }

 private:
  // Follows the running extents and centre over the points from index first
  // on, just placed at the end of the list, as adding them one by one does.
  void FollowAddedPoints(std::size_t first);
  // AddPoint's refusal of n points offered to a full list.
  void RefusePoints(std::size_t n) const;

  CVec m_Min;
  CVec m_Max;
  CVec m_Pcog;
  VecList_t m_Points;
};

template <typename Item, typename PointOf>
void CVertList::AddPoints(const Item* items, std::size_t n, PointOf pointOf) {
  const std::size_t first = m_Points.size();
  const std::size_t room = first < kMaxPoints ? kMaxPoints - first : 0;
  const std::size_t taken = n < room ? n : room;
  // The points are placed first, then followed in one pass that calls
  // nothing, so that the running values stay in registers.
  m_Points.resize(first + taken);
  CVec* placed = m_Points.data() + first;
  for (std::size_t i = 0; i < taken; ++i) placed[i] = pointOf(items[i]);
  FollowAddedPoints(first);
  if (taken < n) RefusePoints(n - taken);
}

// Logs the first point with x (then, failing that, y) beyond +-1e10.
void CheckVertList(const VecList_t& list, const char* caller);
