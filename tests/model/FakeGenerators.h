// Small generators for the tests of the framework: they count their calls and
// draw a fixed number of random numbers, so the instances' sequences show.
#pragma once

#include <memory>
#include <string>

#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"
#include "model/TeskInterp.h"

// An interpretation generator with two preset members, two named parts and one drawing callback
// that only keeps count.
class CFakeIntGen : public CAsIntGen {
 public:
  CFakeIntGen() { m_NamedCols.AddPartNames({"Outline", "Fill", nullptr}); }
  CFakeIntGen(const CFakeIntGen&) = default;

  void Randomize() override {
    m_iA = GenRandInt(0, 1000);
    m_Width = GenRandDouble(0.0, 1.0);
  }
  void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
  void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, m_Keywords.c_str()); }
  // One function serves as outliner, filler, liner, pointer and ellipser, so their calls add up in
  // s_Calls; no overaller is set.
  void InstallCallbacks(CTeskInterp* interp) const override {
    interp->SetOutlinerAndFiller(&Record, &Record);
    interp->SetLiner(&Record);
    interp->SetPointer(&Record);
    interp->SetEllipser(&Record);
    interp->SetOveraller(nullptr);
  }
  int GetIntId() const override { return 1; }
  std::unique_ptr<CAsIntGen> Clone() const override { return std::make_unique<CFakeIntGen>(*this); }

  // Self is const when saving and not when loading, so both share one member list. m_Keywords is
  // not in it and does not reach a preset.
  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iA", self.m_iA);
    f("m_Width", self.m_Width);
  }

  static void Record(CGrafDest*, const CGrafPrim*, CTolvanePalette*, const CMatrix*, const CAsIntGen* gen) {
    ++s_Calls;
    s_LastGen = gen;
  }
  // Shared by the instances and not reset in this class, so a test has to clear it or compare with
  // an earlier count.
  static inline int s_Calls = 0;
  static inline const CAsIntGen* s_LastGen = nullptr;

  int m_iA = 7;
  double m_Width = 0.5;
  std::string m_Keywords = "fake , words ";
};
