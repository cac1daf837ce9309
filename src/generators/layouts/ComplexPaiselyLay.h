// "Complex Paisley": two chequered grids of paisley teardrops over the layout
// square, one of big drops and one of small drops, each grid with its own
// counts, drop size, size variation and way of drawing its drops. Randomize
// lays the form out on a scratch form until it holds something, so its draws
// include those of the trial layouts.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "generators/layouts/TearDropData.h"
#include "model/GenBase.h"

class CComplexPaiselyLay : public LayGenBase<CComplexPaiselyLay, 37> {
 public:
  static constexpr ParamRange<int> kBigXObjectsRange{0, 4};
  static constexpr ParamRange<int> kBigYObjectsRange{0, 4};
  static constexpr ParamRange<int> kSmallXObjectsRange{0, 12};
  static constexpr ParamRange<int> kSmallYObjectsRange{0, 12};
  static constexpr ParamRange<double> kBigSizeRange{0.1, 0.95};
  static constexpr ParamRange<double> kSmallSizeRange{0.03, 0.35};
  static constexpr ParamRange<double> kBigSizeVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kSmallSizeVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kBigAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kSmallAngleRange{-180.0, 180.0};
  static constexpr ParamRange<double> kBigAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kSmallAngleVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kBigPosVarRange{0.0, 0.35};
  static constexpr ParamRange<double> kSmallPosVarRange{0.0, 0.35};
  // Values from a preset outside these bounds are refused: grids too large
  // to draw in reasonable time (or negative, which a grid cannot have),
  // variations outside 0..1 (refused by the variation itself, with a message
  // for every drop), and sizes and angles too large to be meant.
  static constexpr int kMaxPresetObjects = 24;
  static constexpr double kMaxPresetValue = 1e6;

  static constexpr const char* kKeywords = " Paisley, traditional, teardrop, cone ";

  CComplexPaiselyLay();

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(BigXObjects, m_iBigXObjects, kBigXObjectsRange)
  ZX_CLAMPED_PARAM(BigYObjects, m_iBigYObjects, kBigYObjectsRange)
  ZX_CLAMPED_PARAM(SmallXObjects, m_iSmallXObjects, kSmallXObjectsRange)
  ZX_CLAMPED_PARAM(SmallYObjects, m_iSmallYObjects, kSmallYObjectsRange)
  ZX_CLAMPED_PARAM(BigSize, m_BigSize, kBigSizeRange)
  ZX_CLAMPED_PARAM(SmallSize, m_SmallSize, kSmallSizeRange)
  ZX_CLAMPED_PARAM_INIT(BigSizeVar, m_BigSizeVar, kBigSizeVarRange, kBigSizeVarRange.min)
  ZX_CLAMPED_PARAM_INIT(SmallSizeVar, m_SmallSizeVar, kSmallSizeVarRange, kSmallSizeVarRange.min)
  // The angles, their variations and the position variations are kept,
  // saved and edited, but the drops are not turned or moved by them.
  ZX_CLAMPED_PARAM(BigAngle, m_BigAngle, kBigAngleRange)
  ZX_CLAMPED_PARAM(SmallAngle, m_SmallAngle, kSmallAngleRange)
  ZX_CLAMPED_PARAM(BigAngleVar, m_BigAngleVar, kBigAngleVarRange)
  ZX_CLAMPED_PARAM(SmallAngleVar, m_SmallAngleVar, kSmallAngleVarRange)
  ZX_CLAMPED_PARAM_INIT(BigPosVar, m_BigPosVar, kBigPosVarRange, kBigPosVarRange.min)
  ZX_CLAMPED_PARAM_INIT(SmallPosVar, m_SmallPosVar, kSmallPosVarRange, kSmallPosVarRange.min)
  void SetBigTearDropData(const CTearDropData& data) { m_BigTearDropData = data; }
  void SetSmallTearDropData(const CTearDropData& data) { m_SmallTearDropData = data; }
  CTearDropData GetBigTearDropData() const { return m_BigTearDropData; }
  CTearDropData GetSmallTearDropData() const { return m_SmallTearDropData; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iBigXObjects", self.m_iBigXObjects, PresetGuardOrDefault(0, kMaxPresetObjects, kBigXObjectsRange.Mid()));
    f("m_iBigYObjects", self.m_iBigYObjects, PresetGuardOrDefault(0, kMaxPresetObjects, kBigYObjectsRange.Mid()));
    f("m_iSmallXObjects", self.m_iSmallXObjects,
      PresetGuardOrDefault(0, kMaxPresetObjects, kSmallXObjectsRange.Mid()));
    f("m_iSmallYObjects", self.m_iSmallYObjects,
      PresetGuardOrDefault(0, kMaxPresetObjects, kSmallYObjectsRange.Mid()));
    f("m_BigSize", self.m_BigSize, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kBigSizeRange.Mid()));
    f("m_SmallSize", self.m_SmallSize, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kSmallSizeRange.Mid()));
    f("m_BigSizeVar", self.m_BigSizeVar,
      PresetGuardOrDefault(kBigSizeVarRange.min, kBigSizeVarRange.max, kBigSizeVarRange.min));
    f("m_SmallSizeVar", self.m_SmallSizeVar,
      PresetGuardOrDefault(kSmallSizeVarRange.min, kSmallSizeVarRange.max, kSmallSizeVarRange.min));
    f("m_BigAngle", self.m_BigAngle, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kBigAngleRange.Mid()));
    f("m_SmallAngle", self.m_SmallAngle,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kSmallAngleRange.Mid()));
    f("m_BigAngleVar", self.m_BigAngleVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kBigAngleVarRange.Mid()));
    f("m_SmallAngleVar", self.m_SmallAngleVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kSmallAngleVarRange.Mid()));
    f("m_BigPosVar", self.m_BigPosVar, PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kBigPosVarRange.min));
    f("m_SmallPosVar", self.m_SmallPosVar,
      PresetGuardOrDefault(-kMaxPresetValue, kMaxPresetValue, kSmallPosVarRange.min));
    VisitTearDropData("m_BigTearDropData", self.m_BigTearDropData, f);
    VisitTearDropData("m_SmallTearDropData", self.m_SmallTearDropData, f);
  }

 private:
  // One grid of drops on the even tiles of an nx x ny grid over the layout
  // square: per drop one draw for its size, then the drop's own three.
  static void AddDrops(CTeskLay* form, int nx, int ny, double size, double sizeVar, const CTearDropData& data);

  CTearDropData m_BigTearDropData;
  CTearDropData m_SmallTearDropData;
};
