// The two trellis layouts, diagonal lattices over a grid of cells.
// "Trellis" draws both diagonals of every cell, some left out at random,
// with wobbled ends. "DottedTrellis" draws them as half-diagonals through the
// cell centre, shortened or lengthened by a percentage, with an optional dot
// at a corner and at the centre of each cell.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsTrellisLay : public LayGenBase<CAsTrellisLay, 8> {
 public:
  static constexpr ParamRange<int> kXSpacesRange{1, 10};
  static constexpr ParamRange<int> kYSpacesRange{1, 10};
  static constexpr ParamRange<double> kLayBreakageRange{0.0, 0.75};
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 0.5};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous trellis, wobbles too large to be meant. Any
  // breakage is usable (0.05 or less keeps every diagonal, 1 or more none).
  static constexpr int kMaxPresetSpaces = 100;
  static constexpr double kMaxPresetWobble = 1e6;

  static constexpr const char* kKeywords = "trellis , fence , diamond ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(XSpaces, m_iXSpaces, kXSpacesRange)
  ZX_CLAMPED_PARAM(YSpaces, m_iYSpaces, kYSpacesRange)
  ZX_CLAMPED_PARAM_INIT(LayBreakage, m_LayBreakage, kLayBreakageRange, 0.0)
  ZX_CLAMPED_PARAM_INIT(LayWobble, m_LayWobble, kLayWobbleRange, 0.0)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iXSpaces", self.m_iXSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kXSpacesRange.Mid()));
    f("m_iYSpaces", self.m_iYSpaces, PresetGuardOrDefault(1, kMaxPresetSpaces, kYSpacesRange.Mid()));
    f("m_LayBreakage", self.m_LayBreakage);
    f("m_LayWobble", self.m_LayWobble, PresetGuardOrDefault(-kMaxPresetWobble, kMaxPresetWobble, 0.0));
  }
};

class CAsDottedTrellisLay : public LayGenBase<CAsDottedTrellisLay, 9> {
 public:
  static constexpr ParamRange<int> kNumHTilesRange{2, 10};
  static constexpr ParamRange<int> kNumVTilesRange{2, 10};
  static constexpr ParamRange<int> kFallingLengthRange{0, 150};
  static constexpr ParamRange<int> kRisingLengthRange{0, 150};
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayBreakageRange{0.0, 0.8};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous trellis, negative lengths, and lengths and
  // wobbles too large to be meant. Any breakage is usable.
  static constexpr int kMaxPresetTiles = 100;
  static constexpr int kMaxPresetLength = 10000;
  static constexpr double kMaxPresetWobble = 1e6;

  static constexpr const char* kKeywords = "trellis , fence , dots";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumHTiles, m_iNumHTiles, kNumHTilesRange)
  ZX_CLAMPED_PARAM(NumVTiles, m_iNumVTiles, kNumVTilesRange)
  ZX_CLAMPED_PARAM(FallingLength, m_iFallingLength, kFallingLengthRange)
  ZX_CLAMPED_PARAM(RisingLength, m_iRisingLength, kRisingLengthRange)
  ZX_CLAMPED_PARAM(LayWobble, m_LayWobble, kLayWobbleRange)
  ZX_CLAMPED_PARAM(LayBreakage, m_LayBreakage, kLayBreakageRange)
  bool GetHasDots() const { return m_bHasDots; }
  void SetHasDots(bool on) { m_bHasDots = on; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_bHasDots", self.m_bHasDots);
    f("m_iNumHTiles", self.m_iNumHTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumHTilesRange.Mid()));
    f("m_iNumVTiles", self.m_iNumVTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumVTilesRange.Mid()));
    f("m_iFallingLength", self.m_iFallingLength,
      PresetGuardOrDefault(0, kMaxPresetLength, kFallingLengthRange.Mid()));
    f("m_iRisingLength", self.m_iRisingLength, PresetGuardOrDefault(0, kMaxPresetLength, kRisingLengthRange.Mid()));
    f("m_LayWobble", self.m_LayWobble,
      PresetGuardOrDefault(-kMaxPresetWobble, kMaxPresetWobble, kLayWobbleRange.Mid()));
    f("m_LayBreakage", self.m_LayBreakage);
  }

  // Set directly by the settings dialog's check box.
  bool m_bHasDots = true;
};
