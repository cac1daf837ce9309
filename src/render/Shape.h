// The closed outline primitive: a vertex list whose last point joins the first,
// with an optional name. Shapes of the shape catalogue carry their catalogue
// name, a category and a short name joined by one backslash ("LEAVES\IVY");
// the name is data, never a path, and plays no part in geometry.
#pragma once

#include <memory>
#include <string>

#include "render/VertList.h"

class CGArc;
class CGEllipse;

class CShape : public CVertList {
 public:
  // The longest name a shape keeps.
  static constexpr std::size_t kMaxNameLength = 259;

  CShape() = default;
  // Every point of other added in order; the name too when other is a shape.
  static CShape CShapeCopy(const CVertList& other);
  // The n pairs; the name, empty when null. A count outside 3..6000 is
  // reported (level 0) and the shape kept as built.
  static CShape CShapeFromVex(const double (*xy)[2], unsigned n, const char* name);
  // x and y of every element (z = 0); the count checked as above.
  static CShape CShapeFromVecList(const VecList_t& list);
  // The n points, no count check.
  static CShape CShapeFromPoints(const CVec* points, unsigned n);
  // A lens of 64 points: 32 along a from its start to its end, then 32 along
  // b from its end back to its start.
  static CShape CShapeFromArcs(const CGArc& a, const CGArc& b);
  // n points counter-clockwise on the circle, point i at angle 2 pi i / n +
  // startAngle. n outside 3..6000 is reported (level 0).
  static CShape CShapeRegularPolygon(const CVec& centre, double radius, unsigned n, double startAngle);
  // n points on the ellipse from its +x end; n outside 3..6000 is reported
  // (level 0) and 3000 points are made.
  static CShape CShapeFromEllipse(const CGEllipse& e, unsigned n);

  // Null gives an empty name; a name longer than 259 characters is reported
  // and cut to that length.
  void SetName(const char* name);
  const char* GetName() const { return m_Name.c_str(); }

  int GetType() const override { return kGrafShape; }
  const char* GetTypeName() const override { return "Shape"; }
  // The name is not carried over.
  std::unique_ptr<CGrafPrim> CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const override;
  // The name is kept.
  std::unique_ptr<CGrafPrim> Clone() const override;
  // The smallest distance to the vertices and to the edges whose foot lies
  // within them, the closing edge included.
  double GetClosestDistTo(const CVec& p) const override;
  // The point count: the closing segment counts.
  unsigned GetNumLines() const override { return GetNumPoints(); }

 private:
  std::string m_Name;
};

// A new shape of at least n points: a source with fewer points is walked at
// t = i / n for i = 0 .. n - 1 (its closed outline, the end never taken);
// any other source is copied exactly, name included.
std::unique_ptr<CShape> CreateDetailedCopy(const CShape& source, unsigned n);
