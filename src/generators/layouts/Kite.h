// Two small geometry records of single layouts. CKite is one kite: a head of
// a KiteHead kind and a tail of short segments hanging from the head, each
// segment's direction varied at random. CConnectedSquare is one axis-aligned
// square of a chain that must not overlap the squares before it. The layouts
// build the primitives themselves from what these records answer.
#pragma once

#include "foundation/Vec.h"
#include "model/Enums.h"
#include "render/GLine.h"

class CKite {
 public:
  // The head kind is a KiteHead value; any other value means no head.
  // The tail holds at most this many segments, and one more point.
  static constexpr unsigned kMaxSegments = 20;

  // The default kite: head 0.1125 x 0.1125, angle 90 degrees, tail 0.3875 in
  // 10 segments, a diamond head, its tail built from the origin (10 draws).
  static CKite CKiteDefault();
  // Stores the values and builds the tail from start: one draw per segment.
  // The segment count is kept within 1..20.
  static CKite CKiteFromValues(double headLength, double headWidth, double tailLength, unsigned segments,
                               int headKind, double angleDegrees, const CVec& start);

  // Tail point 0 is start; point i ends segment i - 1. Each segment has the
  // length tail length / segment count and runs against the kite's direction,
  // the angle varied by up to 12.5 % of itself (one draw per segment, in
  // order).
  void BuildTail(const CVec& start);
  // The line from tail point i to point i + 1; an index beyond the tail is
  // reported (level 1) and gives segment 0.
  CGLine GetSegmentLine(unsigned i) const;
  CVec GetStartPoint() const { return m_TailPoints[0]; }
  // Tail point i (0 .. segment count); beyond the tail, the last point.
  CVec GetTailPoint(unsigned i) const;

  double GetHeadWidth() const { return m_HeadWidth; }
  // The kite's direction in degrees; the tail runs the opposite way.
  double GetAngle() const { return m_Angle; }
  double GetHeadLength() const { return m_HeadLength; }
  double GetTailLength() const { return m_TailLength; }
  int GetHeadKind() const { return m_eHeadKind; }
  unsigned GetNumSegments() const { return m_iNumSegs; }

 private:
  CKite() = default;

  double m_HeadWidth = 0.1125;
  double m_Angle = 90;
  double m_HeadLength = 0.1125;
  double m_TailLength = 0.3875;
  int m_eHeadKind = KH_DIAMOND;
  unsigned m_iNumSegs = 10;
  CVec m_TailPoints[kMaxSegments + 1];
};

class CConnectedSquare {
 public:
  CConnectedSquare(const CVec& centre, double side, double extra) : m_Side(side), m_Centre(centre), m_Extra(extra) {}

  double GetSide() const { return m_Side; }
  const CVec& GetCentre() const { return m_Centre; }
  double GetExtra() const { return m_Extra; }
  // The square's box in x and y; the z of min and max is left as it was.
  void GetBox(CVec& min, CVec& max) const;
  // True when the boxes share any point: squares that only touch overlap.
  bool IsOverlapping(const CConnectedSquare& other) const;

 private:
  double m_Side;
  CVec m_Centre;
  double m_Extra;
};
