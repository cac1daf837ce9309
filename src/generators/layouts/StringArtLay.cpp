/*
 * Samples two curves at the same n parameter values and joins each pair of points with a line.
 * Randomize picks a recipe, which sets the frequencies through SetFreqs, then the line count, then
 * the radii through DrawRadii. LayOut draws no random numbers, so the same settings give the same
 * strings.
 */
#include "generators/layouts/StringArtLay.h"

#include <cmath>

#include "model/TeskLay.h"

// The arguments are paired by axis, not by curve: (1, 2, 2, 1) gives A 1 across and 2 up, B 2
// across and 1 up.
void CAsStringArtLay::SetFreqs(double ha, double hb, double va, double vb) {
  m_HFreqA = ha;
  m_HFreqB = hb;
  m_VFreqA = va;
  m_VFreqB = vb;
}

void CAsStringArtLay::DrawRadii(double haMin, double haMax, double hbMin, double hbMax, double vaMin, double vaMax,
                                double vbMin, double vbMax) {
  m_HRadiusA = GenRandDouble(haMin, haMax);
  m_HRadiusB = GenRandDouble(hbMin, hbMax);
  m_VRadiusA = GenRandDouble(vaMin, vaMax);
  m_VRadiusB = GenRandDouble(vbMin, vbMax);
}

void CAsStringArtLay::Randomize() {
  NextRandom();
  const double tiny = 0.01;
  const int recipe = GenRandInt(0, 7);
  switch (recipe) {
    case 0:
      SetFreqs(1, 2, 2, 1);
      m_LayNumLines = GenRandInt(20, 36);
      DrawRadii(0.4, 0.6, tiny, tiny + tiny, 0.4, 0.6, tiny, tiny + tiny);
      break;
    case 1:
      // Two concentric ellipses: a ring of radial strokes.
      SetFreqs(1, 1, 1, 1);
      m_LayNumLines = GenRandInt(28, 36);
      DrawRadii(0.4, 0.5, 0.1, 0.2, 0.4, 0.5, 0.1, 0.2);
      break;
    case 2:
      SetFreqs(1, 1, 1, 1);
      m_LayNumLines = GenRandInt(10, 36);
      DrawRadii(0.4, 0.6, tiny, 0.2, tiny, 0.2, 0.4, 0.6);
      break;
    case 3:
      SetFreqs(1, 1, 1, 1);
      // This must follow SetFreqs, which would overwrite it, and precede the line count cut from
      // it. A draw of 24.5 gives 24 strings, so B's horizontal angle gains only 0.5 / 24 of a turn
      // per string beyond a full one.
      m_HFreqB = GenRandDouble(20, 30);
      // As many strings as B's whole turns.
      m_LayNumLines = static_cast<int>(m_HFreqB);
      DrawRadii(0.4, 0.6, 0.4, 0.6, tiny, 2 * tiny, 0.4, 0.6);
      break;
    case 4:
      SetFreqs(1, 3, 1, 3);
      m_LayNumLines = 36;
      DrawRadii(0.4, 0.55, tiny, 2 * tiny, 0.4, 0.55, tiny, 2 * tiny);
      break;
    case 5:
      SetFreqs(1, 1, 1, 1);
      m_VFreqB = GenRandInt(1, 5);
      m_LayNumLines = 36;
      DrawRadii(0.4, 0.55, 0.4, 0.55, 0.4, 0.55, 0.4, 0.55);
      break;
    case 6:
      SetFreqs(1, 1, 1, 1);
      m_HFreqB = GenRandDouble(1.1, 1.9);
      m_LayNumLines = 36;
      DrawRadii(0.4, 0.55, 0.4, 0.55, 0.4, 0.55, 0.4, 0.55);
      break;
    default:
      // 28 turns over 27 strings is one full turn and 1/27 per string, so B's points fall where
      // frequency 1 would put them; changing either number alone breaks this.
      SetFreqs(1, 28, 1, 1);
      m_LayNumLines = 27;
      DrawRadii(0.4, 0.55, 0.4, 0.55, tiny, 2 * tiny, 0.4, 0.55);
      break;
  }
}

bool CAsStringArtLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  const int n = m_LayNumLines;
  for (int i = 0; i < n; ++i) {
    const double t = i * g_TwoPi;
    const CVec a(std::cos(m_HFreqA * t / n) * m_HRadiusA, std::sin(m_VFreqA * t / n) * m_VRadiusA, 0.0);
    const CVec b(std::cos(m_HFreqB * t / n) * m_HRadiusB, std::sin(m_VFreqB * t / n) * m_VRadiusB, 0.0);
    form->AddLineVec(a, b);
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsStringArtLay)
