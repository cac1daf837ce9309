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

  void SetNumHBricks(int n) { SetClamped(m_iNumHBricks, n, kNumHBricksRange); }
  void SetNumVBricks(int n) { SetClamped(m_iNumVBricks, n, kNumVBricksRange); }
  void SetVar(double v) { SetClamped(m_Var, v, kVarRange); }
  // Stored as given: 0 draws lines, anything else closed shapes.
  void SetPolyDraw(PolyDraw d) { m_ePolyDraw = d; }
  int GetNumHBricks() const { return m_iNumHBricks; }
  int GetNumVBricks() const { return m_iNumVBricks; }
  double GetVar() const { return m_Var; }
  PolyDraw GetPolyDraw() const { return m_ePolyDraw; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Var", self.m_Var, PresetGuardOrDefault(-kMaxPresetVar, kMaxPresetVar, kVarRange.Mid()));
    f("m_iNumHBricks", self.m_iNumHBricks, PresetGuardOrDefault(1, kMaxPresetCount, kNumHBricksRange.Mid()));
    f("m_iNumVBricks", self.m_iNumVBricks, PresetGuardOrDefault(1, kMaxPresetCount, kNumVBricksRange.Mid()));
    f("m_ePolyDraw", self.m_ePolyDraw);
  }

 private:
  int m_iNumHBricks = kNumHBricksRange.Mid();
  int m_iNumVBricks = kNumVBricksRange.Mid();
  double m_Var = kVarRange.Mid();
  PolyDraw m_ePolyDraw = PD_CLOSED_SHAPE;
};
