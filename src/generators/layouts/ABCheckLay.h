// "A B Check Grid": one of two kinds of item, A or B, in alternate tiles of a
// grid, like the two colours of a chequerboard. The form makes no draws.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CVec;

class CABCheckLay : public LayGenBase<CABCheckLay, 38> {
 public:
  static constexpr ParamRange<int> kNumTilesRange{2, 8};
  static constexpr ParamRange<double> kSizeRange{0.01, 2.0};
  // Counts from a preset outside these bounds are refused.
  static constexpr int kMaxPresetTiles = 100;

  static constexpr const char* kKeywords = " check, chequer, geometric, grid ";

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;

  void SetNumXTiles(int n) { SetClamped(m_iNumXTiles, n, kNumTilesRange); }
  void SetNumYTiles(int n) { SetClamped(m_iNumYTiles, n, kNumTilesRange); }
  void SetAShape(ABShape s) { m_eAShape = s; }
  void SetBShape(ABShape s) { m_eBShape = s; }
  void SetASize(double s) { SetClamped(m_ASize, s, kSizeRange); }
  void SetBSize(double s) { SetClamped(m_BSize, s, kSizeRange); }
  // Degrees, stored as given.
  void SetADegsAngle(double a) { m_ADegsAngle = a; }
  void SetBDegsAngle(double a) { m_BDegsAngle = a; }
  int GetNumXTiles() const { return m_iNumXTiles; }
  int GetNumYTiles() const { return m_iNumYTiles; }
  ABShape GetAShape() const { return m_eAShape; }
  ABShape GetBShape() const { return m_eBShape; }
  double GetASize() const { return m_ASize; }
  double GetBSize() const { return m_BSize; }
  double GetADegsAngle() const { return m_ADegsAngle; }
  double GetBDegsAngle() const { return m_BDegsAngle; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumXTiles", self.m_iNumXTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumTilesRange.Mid()));
    f("m_iNumYTiles", self.m_iNumYTiles, PresetGuardOrDefault(1, kMaxPresetTiles, kNumTilesRange.Mid()));
    f("m_eAShape", self.m_eAShape);
    f("m_eBShape", self.m_eBShape);
    f("m_ASize", self.m_ASize);
    f("m_BSize", self.m_BSize);
    f("m_ADegsAngle", self.m_ADegsAngle);
    f("m_BDegsAngle", self.m_BDegsAngle);
  }

 private:
  // One item of the kind at the centre, its size vector and angle (degrees).
  static void AddItem(CTeskLay* form, ABShape kind, const CVec& centre, const CVec& size, double degs);

  int m_iNumXTiles = kNumTilesRange.Mid();
  int m_iNumYTiles = kNumTilesRange.Mid();
  ABShape m_eAShape = AB_POINT;
  ABShape m_eBShape = AB_SQUARE;
  double m_ASize = kSizeRange.Mid();
  double m_ADegsAngle = 0.0;
  double m_BSize = kSizeRange.Mid();
  double m_BDegsAngle = 0.0;
};
