// "BrickWall": rows of bricks, every odd row shifted by half a brick, every
// brick corner moved at random. Bricks are closed quadrilaterals or four
// separate lines. Shifted rows are not cut at the right edge: they end half a
// brick beyond it.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CBrickWallLay : public LayGenBase<CBrickWallLay, 43> {
 public:
  static constexpr ParamRange<int> kNumHBricksRange{2, 20};
  static constexpr ParamRange<int> kNumVBricksRange{2, 20};
  static constexpr ParamRange<double> kVarRange{0.0, 0.25};
  // Values from a preset outside these bounds are refused: counts that would
  // make an empty or an enormous wall, jitters too large to be meant.
  static constexpr int kMaxPresetCount = 100;
  static constexpr double kMaxPresetVar = 1e6;

  static constexpr const char* kKeywords = "";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  ZX_CLAMPED_PARAM(NumHBricks, m_iNumHBricks, kNumHBricksRange)
  ZX_CLAMPED_PARAM(NumVBricks, m_iNumVBricks, kNumVBricksRange)
  ZX_CLAMPED_PARAM(Var, m_Var, kVarRange)
  // Stored as given: 0 draws lines, anything else closed shapes.
  ZX_PLAIN_PARAM(PolyDraw, PolyDraw, m_ePolyDraw, PD_CLOSED_SHAPE)

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Var", self.m_Var, PresetGuardOrDefault(-kMaxPresetVar, kMaxPresetVar, kVarRange.Mid()));
    f("m_iNumHBricks", self.m_iNumHBricks, PresetGuardOrDefault(1, kMaxPresetCount, kNumHBricksRange.Mid()));
    f("m_iNumVBricks", self.m_iNumVBricks, PresetGuardOrDefault(1, kMaxPresetCount, kNumVBricksRange.Mid()));
    f("m_ePolyDraw", self.m_ePolyDraw);
  }
};
