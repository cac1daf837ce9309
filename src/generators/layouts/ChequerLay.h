// "Chequer Squares": the squares of a chequerboard, or of a full grid, each a
// quadrilateral whose corners are wobbled at random; some squares may be left
// out at random.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/GenBase.h"

class CAsCheckLay : public LayGenBase<CAsCheckLay, 13> {
 public:
  static constexpr ParamRange<int> kNumSquaresRange{2, 15};
  static constexpr ParamRange<double> kLayWobbleRange{0.0, 0.5};
  static constexpr ParamRange<double> kLayBreakageRange{0.0, 0.5};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetSquares = 100;

  static constexpr const char* kKeywords = "check , chess , chequers, draughts , grid, ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  void SetNumXSquares(int n) { SetClamped(m_iNumXSquares, n, kNumSquaresRange); }
  void SetNumYSquares(int n) { SetClamped(m_iNumYSquares, n, kNumSquaresRange); }
  void SetLayWobble(double w) { SetClamped(m_LayWobble, w, kLayWobbleRange); }
  void SetLayBreakage(double b) { SetClamped(m_LayBreakage, b, kLayBreakageRange); }
  // 0 alternate squares, any other value every square; stored as given.
  void SetGridType(int t) { m_GridType = t; }
  int GetNumXSquares() const { return m_iNumXSquares; }
  int GetNumYSquares() const { return m_iNumYSquares; }
  double GetLayWobble() const { return m_LayWobble; }
  double GetLayBreakage() const { return m_LayBreakage; }
  int GetGridType() const { return m_GridType; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXSquares", self.m_iNumXSquares, PresetGuardOrDefault(1, kMaxPresetSquares, kNumSquaresRange.Mid()));
    f("m_iNumYSquares", self.m_iNumYSquares, PresetGuardOrDefault(1, kMaxPresetSquares, kNumSquaresRange.Mid()));
    f("m_LayWobble", self.m_LayWobble);
    f("m_LayBreakage", self.m_LayBreakage);
    f("m_GridType", self.m_GridType, kPresetAsEnum);
  }

 private:
  int m_iNumXSquares = kNumSquaresRange.Mid();
  int m_iNumYSquares = kNumSquaresRange.Mid();
  double m_LayWobble = kLayWobbleRange.Mid();
  double m_LayBreakage = kLayBreakageRange.Mid();
  int m_GridType = 0;
};
