/*
 * Builds vertical sine traces as line chains and as rows of points. Randomize fills the settings,
 * and LayOut turns them into evenly spaced columns, passing each column through
 * CreateSerpentineVertList and then adding the result to the form. One point list serves all
 * traces, since it is cleared at the start of each.
 */
#include "generators/layouts/SerpentineLay.h"

#include <cmath>

#include "model/TeskLay.h"

void CSerpentineLay::Randomize() {
  NextRandom();
  // Counts are drawn again until the form holds something: a density of 1
  // counts as points to draw and draws none.
  do {
    m_iDotDensity = GenRandInt(kDensityRange);
    m_iNumDotTraces = GenRandInt(kNumTracesRange);
    m_iLineDensity = GenRandInt(kDensityRange);
    m_iNumLineTraces = GenRandInt(kNumTracesRange);
  } while (!DrawsSomething());
  // Whole-number frequencies only; the settings may set fractional ones.
  m_DotFreq = GenRandInt(1, 7);
  m_DotAmpli = GenRandDouble(kAmpliRange);
  m_LineFreq = GenRandInt(1, 7);
  m_LineAmpli = GenRandDouble(kAmpliRange);
  m_DotTraceStart = GenRandDouble(kTraceStartRange);
  m_LineTraceStart = GenRandDouble(kTraceStartRange);
}

void CSerpentineLay::CreateSerpentineVertList(VecList_t& points, double ampli, double freq, double start, double x,
                                              int count, int orientation) {
  // At least two points are needed, because n - 1 divides below.
  const int n = count < 2 ? 2 : count;
  points.clear();
  points.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = i * g_TwoPi / (n - 1);
    // The start is in turns: 0.25 shifts the wave by a quarter period, so with frequency 1 the
    // trace begins at x + ampli.
    const double w = std::sin(start * g_TwoPi + freq * t) * ampli + x;
    const double s = static_cast<double>(i) / (n - 1) - 0.5;
    points.push_back(orientation == 1 ? CVec(w, s, 0.0) : CVec(s, w, 0.0));
  }
  CheckVertList(points, "CreateSerpentineVertList");
}

bool CSerpentineLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  VecList_t points;
  const int numLines = m_iNumLineTraces;
  // The density test must stay here: CreateSerpentineVertList would raise a density of 1 to two
  // points and draw a line.
  if (numLines != 0 && m_iLineDensity > 1) {
    for (int i = 0; i < numLines; ++i) {
      // Columns sit at the middles of equal strips: two traces give x = -0.25 and 0.25.
      const double x = static_cast<double>(i) / numLines + 0.5 / numLines - 0.5;
      CreateSerpentineVertList(points, m_LineAmpli, m_LineFreq, m_LineTraceStart, x, m_iLineDensity, 1);
      for (size_t k = 1; k < points.size(); ++k) form->AddLineVec(points[k - 1], points[k]);
    }
  }
  const int numDots = m_iNumDotTraces;
  if (numDots != 0 && m_iDotDensity > 1) {
    for (int k = 0; k < numDots; ++k) {
      const double x = static_cast<double>(k) / numDots + 0.5 / numDots - 0.5;
      CreateSerpentineVertList(points, m_DotAmpli, m_DotFreq, m_DotTraceStart, x, m_iDotDensity, 1);
      for (const CVec& p : points) form->AddPointVec(p);
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CSerpentineLay)
