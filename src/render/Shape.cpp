/*
 * Builds polygon shapes from point lists, arcs, ellipses and other shapes, and copies, rescales
 * and resamples them. The static builders start from an empty shape, fill its inherited point list
 * and return it by value. Several of them log a point count below 3 or above kMaxPoints, yet a
 * shape is still returned, so callers cannot take its existence as proof of a good count. The
 * cloning and scaling methods go back through these builders and hand ownership to the caller.
 */
#include "render/Shape.h"

#include <cmath>

#include "foundation/Geometry.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/GArc.h"
#include "render/GEllipse.h"

namespace {

bool IsBadShapeCount(unsigned n) { return n < 3 || n > CVertList::kMaxPoints; }

}  // namespace

CShape CShape::CShapeCopy(const CVertList& other) {
  CShape shape;
  shape.CVertListFromPoints(other.GetPoints().data(), other.GetNumPoints());
  // The pointer cast yields null for a plain vertex list, which has no name to take over.
  if (const auto* otherShape = dynamic_cast<const CShape*>(&other)) shape.m_Name = otherShape->m_Name;
  return shape;
}

CShape CShape::CShapeFromVex(const double (*xy)[2], unsigned n, const char* name) {
  CShape shape;
  // A null array counts as empty, so the test below reports it as 0 points.
  if (xy == nullptr) n = 0;
  shape.CVertListFromPairs(xy, n);
  shape.SetName(name);
  if (IsBadShapeCount(n)) {
    g_Logger.Log(0, "Too few or many points for a CShape(1): %d\n(pVex constructor)\n", static_cast<int>(n));
  }
  return shape;
}

CShape CShape::CShapeFromVecList(const VecList_t& list) {
  CShape shape;
  shape.CVertListFromVecList(list);
  unsigned n = static_cast<unsigned>(list.size());
  if (IsBadShapeCount(n)) {
    g_Logger.Log(0, "Too few or many points for a CShape(1): %d\n(VecList_t constructor)\n", static_cast<int>(n));
  }
  return shape;
}

CShape CShape::CShapeFromPoints(const CVec* points, unsigned n) {
  CShape shape;
  shape.CVertListFromPoints(points, n);
  return shape;
}

CShape CShape::CShapeFromArcs(const CGArc& a, const CGArc& b) {
  CShape shape;
  for (int i = 0; i < 32; ++i) shape.AddPoint(a.GetPointAtTee(i / 31.0));
  // The second arc is walked backwards, from tee 1 to tee 0, so the outline goes on from the end
  // of a to the end of b instead of crossing over to its start.
  for (int i = 0; i < 32; ++i) shape.AddPoint(b.GetPointAtTee(1 - i / 31.0));
  return shape;
}

CShape CShape::CShapeRegularPolygon(const CVec& centre, double radius, unsigned n, double startAngle) {
  CShape shape;
  // Points beyond what a list holds would only be refused one by one.
  unsigned made = n < kMaxPoints ? n : kMaxPoints;
  for (unsigned i = 0; i < made; ++i) {
    // The first point lies at startAngle; n = 4 then steps by a quarter turn. With n = 0 the loop
    // body never divides.
    double phi = i * g_TwoPi / n + startAngle;
    shape.AddPoint(centre.x + radius * std::cos(phi), centre.y + radius * std::sin(phi));
  }
  if (IsBadShapeCount(n)) {
    g_Logger.Log(0, "Too few or many points for a CShape constructor: %d", static_cast<int>(n));
  }
  return shape;
}

CShape CShape::CShapeFromEllipse(const CGEllipse& e, unsigned n) {
  if (IsBadShapeCount(n)) {
    g_Logger.Log(0, "Too few or many points for an elliptical CShape: %d", static_cast<int>(n));
    // A bad count is replaced, not refused, so the caller still gets a full ellipse.
    n = 3000;
  }
  CShape shape;
  const CVec& c = e.GetCentre();
  for (unsigned i = 0; i < n; ++i) {
    double phi = i * g_TwoPi / n;
    shape.AddPoint(c.x + e.GetXRadius() * std::cos(phi), c.y + e.GetYRadius() * std::sin(phi));
  }
  return shape;
}

void CShape::SetName(const char* name) {
  m_Name = name != nullptr ? name : "";
  if (m_Name.size() > kMaxNameLength) {
    g_Logger.Log(1, "CShape::SetName, name too long:\n%s", m_Name.c_str());
    m_Name.resize(kMaxNameLength);
  }
}

std::unique_ptr<CGrafPrim> CShape::CreateAspectScaledCopy(const CAspect& aspect, int ix, int iy) const {
  VecList_t scaled;
  GetAspectScaledPoints(scaled, aspect, ix, iy);
  return std::make_unique<CShape>(CShapeFromVecList(scaled));
}

// CShapeCopy carries the name over along with the points.
std::unique_ptr<CGrafPrim> CShape::Clone() const { return std::make_unique<CShape>(CShapeCopy(*this)); }

double CShape::GetClosestDistTo(const CVec& p) const {
  return MinDistanceToPolygon(GetPoints().data(), GetNumPoints(), p);
}

std::unique_ptr<CShape> CreateDetailedCopy(const CShape& source, unsigned n) {
  // A source that already has n points or more is copied whole, never thinned out.
  if (source.GetNumPoints() >= n) return std::make_unique<CShape>(CShape::CShapeCopy(source));
  auto shape = std::make_unique<CShape>();
  // A shape holds at most 6000 points; walking further would only be refused.
  unsigned made = n < CVertList::kMaxPoints ? n : CVertList::kMaxPoints;
  for (unsigned i = 0; i < made; ++i) {
    SegPoint sp;
    // The parameter stops short of 1: n = 4 samples 0, 0.25, 0.5 and 0.75.
    source.GetSegPointAtTee(sp, static_cast<double>(i) / n, "CreateDetailedCopy");
    shape->AddPoint(sp.m_Point);
  }
  return shape;
}
