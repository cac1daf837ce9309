// Point arrays: the positions of the lattice layouts and of the grid fills of
// several interpretations. CRectGrafArray is a jittered rectangular lattice of
// cell centres, CDiamondGrafArray a jittered chequer lattice that may be kept
// inside an outline, CreateDiamondGrafArray sizes a chequer lattice for
// objects of a given radius inside an outline, and CDiskOfDots fills a disk
// with rings of dots. They answer positions only; the caller draws.
//
// The jitter comes from the calling thread's random stream while an array is
// built; each constructor states its draws. Building stops early when the
// drawing has been stopped (g_bAbort): the caller then sees fewer points.
#pragma once

#include <memory>
#include <vector>

#include "foundation/Vec.h"
#include "render/VertList.h"

class CGrafArray {
 public:
  // The most points an array makes; a larger lattice is refused as a count
  // error.
  static constexpr unsigned long long kMaxPoints = 4000000;

  // No points; the corners and the jitter factor are kept.
  CGrafArray(const CVec& a, const CVec& b, double randomness);
  virtual ~CGrafArray() = default;
  CGrafArray(const CGrafArray&) = default;
  CGrafArray& operator=(const CGrafArray&) = default;

  unsigned GetNumPoints() const { return static_cast<unsigned>(m_Points.size()); }
  // Point i; out of range: a level-0 message and the zero vector.
  const CVec& GetPointAtIndex(unsigned i) const;
  const VecList_t& GetPoints() const { return m_Points; }
  double GetRandomness() const { return m_Randomness; }
  const CVec& GetFirstCorner() const { return m_First; }
  const CVec& GetSecondCorner() const { return m_Second; }

 protected:
  VecList_t m_Points;
  double m_Randomness = 0;
  CVec m_First;
  CVec m_Second;
};

class CRectGrafArray : public CGrafArray {
 public:
  // nx x ny points between corner a (minimum) and b, column by column: point
  // i x ny + j is cell (i, j). Draws: per column one column shift, then per
  // point an x and a y shift (nx + 2 nx ny draws), also when randomness is 0.
  // A zero count, too many points or an area without extent is reported
  // (level 0) and gives no points and no draws.
  CRectGrafArray(unsigned nx, unsigned ny, const CVec& a, const CVec& b, double randomness);
};

class CDiamondGrafArray : public CGrafArray {
 public:
  // The chequer of a 2nx x 2ny lattice between a and b: the cells whose
  // column and row add up to an odd number, column by column (2 nx ny cells).
  // Each cell makes two draws (x, then y) whether or not its point is kept;
  // with a shape only the points inside it, margin away from its edges, are
  // kept. Errors as for CRectGrafArray.
  CDiamondGrafArray(unsigned nx, unsigned ny, const CVec& a, const CVec& b, double randomness,
                    const CVertList* shape, double margin);
};

// A chequer lattice over the shape's box for objects of the radius: about as
// many objects as cover half the box, at most maxCount columns x rows, kept
// inside the shape by the margin. Null for a radius not above 0, no shape or
// a negative margin (each reported at level 1), for maxCount not above 0, or
// when no column or row remains. No draw is made before the lattice's own.
std::unique_ptr<CDiamondGrafArray> CreateDiamondGrafArray(const CVertList* shape, double radius, double margin,
                                                          double randomness, int maxCount);

struct DiskDot {
  CVec m_Centre;
  double m_Radius = 0;
};

class CDiskOfDots {
 public:
  // The most rings a disk is given.
  static constexpr int kMaxRings = 4000;

  // A dot at the centre, then rings of dots out to radius R, the dot radius
  // going from innerDotRadius at the centre to outerDotRadius at the rim and
  // the share of each ring covered by dots from innerDensity to outerDensity.
  // One draw (the ring's start angle) per ring whose dots have a size; none
  // when the disk holds a single dot. More rings than maxRings (at most
  // kMaxRings) are cut to maxRings, spread over the same radius.
  CDiskOfDots(const CVec& centre, double R, double innerDotRadius, double outerDotRadius, double innerDensity,
              double outerDensity, int maxRings = kMaxRings);

  unsigned GetNumDots() const { return static_cast<unsigned>(m_Dots.size()); }
  // Dot i; out of range: a level-1 message and dot 0.
  DiskDot GetDotAt(unsigned i) const;

 private:
  std::vector<DiskDot> m_Dots;
};
