// "Random Dots": points scattered uniformly over the layout square, with no
// test for overlap.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

class CRandDotsGen : public CAsLayGen {
 public:
  static constexpr ParamRange<int> kLayNumDotsRange{1, 100};
  // A count from a preset outside 0..10000 is refused; 0 lays out nothing.
  static constexpr int kMaxPresetCount = 10000;
  static constexpr int kDefaultNumDots = 25;

  CRandDotsGen() = default;
  CRandDotsGen(const CRandDotsGen&) = default;

  void Randomize() override;
  void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
  void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
  int GetLayId() const override { return 3; }
  // Two draws per dot; progress after each. False when the drawing was
  // stopped: the dots added so far stay.
  bool LayOut(CTeskLay* form) override;
  std::unique_ptr<CAsLayGen> Clone() const override { return std::make_unique<CRandDotsGen>(*this); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, "dots , points"); }

  void SetLayNumDots(int n) { SetClamped(m_iLayNumDots, n, kLayNumDotsRange); }
  int GetLayNumDots() const { return m_iLayNumDots; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iLayNumDots", self.m_iLayNumDots, PresetGuardOrDefault(0, kMaxPresetCount, kDefaultNumDots));
  }

 private:
  int m_iLayNumDots = kDefaultNumDots;
};
