// The random variation of a value repeated over a run of elements (threads,
// dots, dashes) that all share one variation from the generator: each element
// draws as DoRandomVarition does. A variation outside 0..1, or not a number
// (possible only from a damaged preset), is refused as DoRandomVarition
// refuses it: the nominal value without a draw, reported once for the run
// rather than once per element.
#pragma once


#include "foundation/Logger.h"
#include "model/GenUtils.h"

class CRunVariation {
 public:
  explicit CRunVariation(double variation) : m_Variation(variation) {}

  double Apply(double value) {
    if (m_Variation >= 0 && m_Variation <= 1) return DoRandomVarition(value, m_Variation);
    if (!m_bReported) {
      m_bReported = true;
      g_Logger.Log(1, "DoRandomVarition(%6.3f)", m_Variation);
    }
    return value;
  }

 private:
  double m_Variation;
  bool m_bReported = false;
};
