/*
 * Turns vertex lists and lines into new outlines and counts the pieces that fit along them.
 * Smoothing and roughening share one method: walk the closed outline at even fractions, note an
 * angle and a distance from a centre for each sample, change only the distances, and rebuild the
 * points from angle and distance. The replacing functions build the new shape completely from the
 * old list before the owning pointer is reassigned, so references into the old list end there.
 * Random draws come in a fixed number and order, even where the input gives nothing to draw on, so
 * that later users of the stream see the same values.
 */
#include "model/ShapeUtils.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"

namespace {

// The quotient truncated toward zero, taken as unsigned and kept within
// 2..200, worked out in doubles so that no division by zero or out-of-range
// conversion can occur. A quotient of -1 or less is a huge number as unsigned
// and so gives 200, as a negative piece length in a preset always did.
unsigned ClampedPieceCount(double length, double pieceLength) {
  double q = length / pieceLength;
  // NaN compares false with everything, so without this test it would fall through to the cast,
  // which is undefined for it.
  if (std::isnan(q)) return 2;
  if (q <= -1) return 200;
  // Takes in everything between -1 and 2, so -0.5 and 1.9 both give 2, while 10 / 3 passes on and
  // is cut to 3.
  if (q < 2) return 2;
  if (q >= 200) return 200;
  return static_cast<unsigned>(q);
}

// Appends p; false when the list is full (it has reported the refusal).
bool Append(CVertList& list, const CVec& p) {
  // The count before and after is compared to learn whether the point was taken.
  unsigned before = list.GetNumPoints();
  list.AddPoint(p);
  return list.GetNumPoints() > before;
}

// The points of a list that can be walked by GetSegPointAtTee with meaning.
bool HasWalkableOutline(const CVertList& list) {
  double length = list.GetLength();
  return list.GetNumPoints() >= 3 && length > 0 && std::isfinite(length);
}

// Returns null when the outline cannot be sampled, and the callers then keep the list they have.
std::unique_ptr<CShape> MakeRoughCopy(const CVertList& list, double roughness) {
  list.CheckVertices("Start of RoughenShape");
  double length = list.GetLength();
  double samples = length * 50;
  // Length 2 gives 100 samples, length 0.05 gives 2.5 and so stays at 6, length 20 gives 1000 and
  // is cut to 500. A NaN length fails both tests and also stays at 6, so the cast only sees values
  // it can hold.
  int n = 6;
  if (samples >= 501) {
    n = 500;
  } else if (samples >= 5) {
    n = static_cast<int>(samples);
  }
  double amount = list.GetMaxHalfSize() * roughness / 5;
  if (!HasWalkableOutline(list)) {
    // Nothing to roughen; the draws keep the stream in step.
    for (int j = 0; j < n; ++j) GenRandDouble(-amount, amount);
    return nullptr;
  }

  CVec centre = list.GetPcog();
  std::vector<double> angle(n);
  std::vector<double> radius(n);
  // j / n stops short of 1, since on a closed outline 1 would be the starting point again.
  for (int j = 0; j < n; ++j) {
    SegPoint sp;
    list.GetSegPointAtTee(sp, static_cast<double>(j) / n, "Roughen Shape");
    angle[j] = sp.m_RadialAngle + g_Pi;
    radius[j] = sp.m_Point.Dist2D(centre);
  }
  for (int j = 0; j < n; ++j) {
    double d = GenRandDouble(-amount, amount);
    radius[j] += d;
  }
  auto rough = std::make_unique<CShape>();
  for (int j = 0; j < n; ++j) {
    rough->AddPoint(CVec(centre.x + std::cos(angle[j]) * radius[j], centre.y + std::sin(angle[j]) * radius[j], 0.0));
  }
  rough->CheckVertices("pRoughShape constructed");
  return rough;
}

}  // namespace

unsigned GetNumSegmentsAlongVertList(const CVertList& list, double pieceLength) {
  return ClampedPieceCount(list.GetTotalLength(), pieceLength);
}

unsigned GetNumSegmentsAlongLine(const CGLine& line, double pieceLength) {
  return ClampedPieceCount(line.GetLength(), pieceLength);
}

void AddWavyArchToVertList(CVertList& list, unsigned n, double height, double ripple) {
  int freq[4];
  double amp[4];
  // Drawn before n is checked, so a refused call moves the stream as far as a successful one. Wave
  // 0 takes its frequency from 2 to 6, wave 3 from 5 to 9.
  for (int k = 0; k < 4; ++k) {
    freq[k] = GenRandInt(k + 2, k + 6);
    double a = GenRandDouble(0.02, 0.04);
    amp[k] = a * ripple;
  }
  if (n < 2) {
    g_Logger.Log(2, "AddWavyArchToVertList(%d) needs two points or more", static_cast<int>(n));
    return;
  }
  // n points span n - 1 steps: with n = 5, x runs -0.5, -0.25, 0, 0.25, 0.5. The check above keeps
  // this divisor from being zero.
  double last = static_cast<double>(n - 1);
  for (unsigned i = 0; i < n; ++i) {
    double t = i * g_Pi / last;
    double s = std::sin(t);
    double y = s * height;
    if (ripple != 0) {
      // The sine plus 1 lies within 0..2, so a positive ripple only ever raises the arch; the
      // factor s brings each wave to nothing at the two ends.
      for (int k = 0; k < 4; ++k) y += s * ((std::sin(t * freq[k]) + 1) * amp[k]);
    }
    double x = i / last - 0.5;
    if (!Append(list, CVec(x, y, 0.0))) return;
  }
}

std::unique_ptr<CShape> CreateSmoothedShape(const CVertList& list, double smoothing) {
  double length = list.GetLength();
  double samples = length * 100;
  if (list.GetNumPoints() < 3 || !std::isfinite(samples)) return std::make_unique<CShape>(CShape::CShapeCopy(list));
  // A shape holds at most 6000 points; more samples would only be refused.
  int n = samples > CVertList::kMaxPoints ? static_cast<int>(CVertList::kMaxPoints) : static_cast<int>(samples);
  double window = n * smoothing;
  // Written as a negation so that a NaN window also gives the copy. It also ensures n is at least
  // 1 from here on.
  if (!(window >= 2)) return std::make_unique<CShape>(CShape::CShapeCopy(list));
  // The window is limited before the cast, so a very large smoothing cannot overflow the int.
  int w = window > n ? n : static_cast<int>(window);
  // An odd width gives each sample as many neighbours before it as after: 300 samples x 0.04 = 12
  // becomes 13, with half = 6.
  if (w % 2 == 0) ++w;
  int half = w / 2;

  CVec centre = list.GetCenterOfExtents();
  std::vector<double> angle(n);
  std::vector<double> radius(n);
  for (int j = 0; j < n; ++j) {
    SegPoint sp;
    list.GetSegPointAtTee(sp, static_cast<double>(j) / n, "CreateSmoothedShape");
    angle[j] = sp.m_RadialAngle;
    radius[j] = sp.m_Point.Dist2D(centre);
  }
  std::vector<double> weight(w);
  // A triangle that peaks at the sample itself and stays above zero at its edges: w = 5 gives 0.2,
  // 0.6, 1, 0.6, 0.2.
  for (int k = 0; k < w; ++k) weight[k] = 1 - std::abs(k - half) / (w / 2.0);

  auto smoothed = std::make_unique<CShape>();
  for (int j = 0; j < n; ++j) {
    double sum = 0;
    double weights = 0;
    for (int m = -half; m <= half; ++m) {
      // The window wraps round the closed outline. In C++ the remainder keeps the sign, so j = 0,
      // m = -7, n = 300 gives -7, which is then lifted to 293.
      int i = (j + m) % n;
      if (i < 0) i += n;
      sum += radius[i] * weight[half + m];
      weights += weight[half + m];
    }
    // Dividing by the summed weights leaves equal radii as they were, so a circle about the centre
    // keeps its size.
    double r = sum / weights;
    CVec v(std::cos(angle[j]) * r, std::sin(angle[j]) * r, 0.0);
    // The same half turn that MakeRoughCopy adds to m_RadialAngle directly.
    v.Rotate(g_Pi);
    smoothed->AddPoint(centre + v);
  }
  return smoothed;
}

void ReplaceWithSmoothedShape(std::unique_ptr<CVertList>& list, double smoothing) {
  if (!list) {
    g_Logger.Log(1, "ReplaceWithSmoothedShape: no vertex list");
    return;
  }
  list = CreateSmoothedShape(*list, smoothing);
}

// A separate overload is needed because a unique_ptr to CShape cannot bind to a reference to a
// unique_ptr to CVertList.
void ReplaceWithSmoothedShape(std::unique_ptr<CShape>& list, double smoothing) {
  if (!list) {
    g_Logger.Log(1, "ReplaceWithSmoothedShape: no vertex list");
    return;
  }
  list = CreateSmoothedShape(*list, smoothing);
}

void RoughenShape(std::unique_ptr<CVertList>& list, double roughness) {
  if (!list) {
    g_Logger.Log(1, "RoughenShape: no vertex list");
    return;
  }
  std::unique_ptr<CShape> rough = MakeRoughCopy(*list, roughness);
  // A null copy means there was nothing to roughen, so the old list stays in place.
  if (rough) list = std::move(rough);
  list->CheckVertices("End of RoughenShape");
}

void RoughenShape(std::unique_ptr<CShape>& list, double roughness) {
  if (!list) {
    g_Logger.Log(1, "RoughenShape: no vertex list");
    return;
  }
  std::unique_ptr<CShape> rough = MakeRoughCopy(*list, roughness);
  if (rough) list = std::move(rough);
  list->CheckVertices("End of RoughenShape");
}

std::unique_ptr<CShape> MakeShapeAlongPolyline(const CVertList& polyline, double width) {
  unsigned n = polyline.GetNumPoints();
  // The negated test turns away a NaN width as well as zero and negative ones.
  if (n == 0 || !(width > 0)) {
    g_Logger.Log(1, "MakeShapeAlongPolyline(%d,%f) bad input params", static_cast<int>(n), width);
    return nullptr;
  }
  if (!(polyline.GetLength() > 0)) {
    g_Logger.Log(1, "MakeShapeAlongPolyline(%d,%f) bad length", static_cast<int>(n), width);
    return nullptr;
  }
  const VecList_t& p = polyline.GetPoints();
  if (n <= 3) return std::make_unique<CShape>(CShape::CShapeRegularPolygon(p[0], width, 10, 0));
  // Two caps of 8 points and both sides must fit in one shape.
  if (2 * static_cast<std::size_t>(n) + 12 > CVertList::kMaxPoints) {
    g_Logger.Log(1, "MakeShapeAlongPolyline(%d,%f) too many points", static_cast<int>(n), width);
    return nullptr;
  }

  double hw = width / 2;
  double last = static_cast<double>(n - 1);
  auto band = std::make_unique<CShape>();
  double a0 = p[0].AngleTo(p[1]);
  for (int i = 0; i < 8; ++i) {
    // Sweeps half a turn in 7 steps round the back of the first point: for a first segment along
    // +x it goes from (0, hw) through negative x to (0, -hw).
    double b = i * g_Pi / 7 + g_HalfPi + a0;
    band->AddPoint(p[0] + CVec(hw * std::cos(b), hw * std::sin(b), 0.0));
  }
  for (unsigned j = 1; j + 1 < n; ++j) {
    CVec q = polyline.GetPointAtTee(j / last, "MSAP1");
    CVec offset(hw, 0.0, 0.0);
    offset.Rotate(polyline.GetSegmentAngle(j) - g_HalfPi);
    band->AddPoint(q + offset);
  }
  double a1 = p[n - 2].AngleTo(p[n - 1]);
  for (int i = 0; i < 8; ++i) {
    // The matching half turn round the front of the last point, from a1 - pi/2 to a1 + pi/2, so
    // that it begins on the side where the first cap ended.
    double b = i * g_Pi / 7 - g_HalfPi + a1;
    band->AddPoint(p[n - 1] + CVec(hw * std::cos(b), hw * std::sin(b), 0.0));
  }
  for (unsigned j = 1; j + 1 < n; ++j) {
    CVec q = polyline.GetPointAtTee(1 - j / last, "MSAP2");
    CVec offset(-hw, 0.0, 0.0);
    offset.Rotate(polyline.GetSegmentAngle(j) - g_HalfPi);
    band->AddPoint(q + offset);
  }
  return band;
}

std::unique_ptr<CShape> CreateThickLineShape(const CVec& a, const CVec& b, double width) {
  CGLine line(a, b);
  CVec leftStart;
  CVec leftEnd;
  CVec rightStart;
  CVec rightEnd;
  line.GetOffsetEnds(leftStart, leftEnd, width / 2, g_HalfPi);
  line.GetOffsetEnds(rightStart, rightEnd, -width / 2, g_HalfPi);
  auto shape = std::make_unique<CShape>();
  shape->AddPoint(leftStart);
  shape->AddPoint(leftEnd);
  // The right side is added end first; start first would make the outline cross itself.
  shape->AddPoint(rightEnd);
  shape->AddPoint(rightStart);
  return shape;
}
