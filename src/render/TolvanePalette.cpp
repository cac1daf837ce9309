#include "render/TolvanePalette.h"

#include <cmath>

#include "foundation/Logger.h"
#include "foundation/Random.h"

void CTolvanePalette::SetColorVar(double x) {
  if (!(x >= 0 && x <= 1)) {
    g_Logger.Log(0, "SetColorVar(%6.3f) error\n", x);
    return;
  }
  m_ColorVar = x;
}

CColor CTolvanePalette::GetIndexedColorNoVar(unsigned i) const {
  if (m_Colors.empty()) {
    g_Logger.Log(1, "GetIndexedColorNoVar called on empty tolvane palette\n");
    return g_ColorWhite;
  }
  return m_Colors[i % m_Colors.size()];
}

CColor CTolvanePalette::GetIndexedColor(unsigned i) const {
  CColor c = GetIndexedColorNoVar(i);
  c.Wobble(m_ColorVar);
  return c;
}

CColor CTolvanePalette::ChooseRandomColor() const {
  if (m_Colors.empty()) {
    g_Logger.Log(1, "ChooseRandomColor called on empty tolvane palette\n");
    return g_ColorWhite;
  }
  if (m_Colors.size() == 1) {
    g_Logger.Log(1, "ChooseRandomColor called, but only background exists\n");
    return g_ColorWhite;
  }
  const int last = static_cast<int>(m_Colors.size() - 1);
  const int i = GenRandInt(1, last);
  CColor c = m_Colors[static_cast<size_t>(i)];
  c.Wobble(m_ColorVar);
  return c;
}

CColor CTolvanePalette::ChooseRandomColor(unsigned limit) const {
  if (m_Colors.empty()) {
    g_Logger.Log(1, "ChooseRandomColor called on empty tolvane palette\n");
    return g_ColorWhite;
  }
  if (m_Colors.size() == 1) {
    g_Logger.Log(1, "ChooseRandomColor called, but only background exists\n");
    return g_ColorWhite;
  }
  size_t index = 1;
  if (m_Colors.size() > 2) {
    size_t m = m_Colors.size() - 1;
    if (limit < m) m = limit;
    // A limit of 0 gives GenRandInt (1, 0), which is always 1.
    const int i = GenRandInt(1, static_cast<int>(m));
    index = static_cast<size_t>(i);
  }
  CColor c = m_Colors[index];
  c.Wobble(m_ColorVar);
  return c;
}

CColor CTolvanePalette::GetGradedColor(double t, unsigned iNumColors) const {
  unsigned n = GetNumColors();
  if (iNumColors < n) n = iNumColors;
  if (n <= 1) {
    g_Logger.Log(1, "GetGradedColor iNumColors= %d", static_cast<int>(n));
    return g_ColorBlack;
  }
  if (n == 2) return m_Colors[1];

  double x = (n - 1) * t;
  // A t that is not a number places the colour at the start; a huge one is
  // held where its whole part still fits the index arithmetic.
  if (std::isnan(x)) x = 0;
  constexpr double kLimit = 1e15;
  if (x > kLimit) x = kLimit;
  if (x < -kLimit) x = -kLimit;
  const double whole = std::trunc(x);
  const long long a = static_cast<long long>(whole);
  // Indices are unsigned: a negative position wraps, and whatever remains out
  // of range after the one wrap step is taken modulo the count below.
  unsigned i1 = static_cast<unsigned>(a + 1);
  unsigned i2 = static_cast<unsigned>(a + 2);
  if (i1 >= n) i1 -= n - 1;
  if (i2 >= n) i2 -= n - 1;
  const CColor c2 = GetIndexedColor(i2);
  const CColor c1 = GetIndexedColor(i1);
  return BlendColors(c1, c2, x - whole);
}
