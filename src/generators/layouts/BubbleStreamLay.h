// "Stream of Bubbles": circles rising in vertical streams spread evenly
// across the square, with random spacing from a random start height, as
// bubbles rise in a glass.
#pragma once

#include <limits>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsBubbleStreamLay : public LayGenBase<CAsBubbleStreamLay, 30> {
 public:
  static constexpr ParamRange<int> kNumBubblesRange{1, 30};
  static constexpr ParamRange<int> kNumStreamsRange{1, 30};
  static constexpr ParamRange<double> kLayDiameterPcentRange{0.5, 20.0};
  static constexpr ParamRange<double> kLayVariabilityRange{0.0, 0.5};
  // Values from a preset outside these bounds are refused: counts that would
  // make an enormous form (0 is kept: no streams, or streams without
  // bubbles), a diameter that is not a positive number (every bubble would
  // be refused with a message), a variability outside 0..0.99 (its draws
  // would be skipped with an error, or a bubble could shrink to nothing),
  // and values too large to be meant.
  static constexpr int kMaxPresetCount = 300;
  static constexpr double kMinPresetDiameter = std::numeric_limits<double>::min();
  static constexpr double kMaxPresetValue = 1e6;
  static constexpr double kMaxPresetVariability = 0.99;

  static constexpr const char* kKeywords =
      "bubble , bubbles, stream , vertical, fizzy, sparkling,vertical stream of bubbles, liquid, champagne, coca "
      "cola";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumBubbles, m_iNumBubbles, kNumBubblesRange)
  ZX_CLAMPED_PARAM(NumStreams, m_iNumStreams, kNumStreamsRange)
  ZX_CLAMPED_PARAM(LayDiameterPcent, m_LayDiameterPcent, kLayDiameterPcentRange)
  ZX_CLAMPED_PARAM(LayVariability, m_LayVariability, kLayVariabilityRange)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumBubbles", self.m_iNumBubbles, PresetGuardOrDefault(0, kMaxPresetCount, kNumBubblesRange.Mid()));
    f("m_iNumStreams", self.m_iNumStreams, PresetGuardOrDefault(0, kMaxPresetCount, kNumStreamsRange.Mid()));
    f("m_LayDiameterPcent", self.m_LayDiameterPcent,
      PresetGuardOrDefault(kMinPresetDiameter, kMaxPresetValue, kLayDiameterPcentRange.Mid()));
    f("m_LayVariability", self.m_LayVariability, PresetGuardOrDefault(0.0, kMaxPresetVariability, kLayVariabilityRange.Mid()));
  }
};
