// "User Form": the form is a DXF or WMF drawing of the user-forms folder,
// read unchanged, each primitive then varied a little and the whole scaled.
// Choosing the file draws random numbers, in the constructor too.
#pragma once

#include <string>

#include "model/GenBase.h"

class CAsUsrFormLay : public LayGenBase<CAsUsrFormLay, 25> {
 public:
  static constexpr ParamRange<int> kVarRange{0, 50};
  static constexpr ParamRange<int> kGlobSizeRange{20, 200};
  // Percentages from a preset outside these bounds take the default: the
  // variations beyond a whole primitive and sizes that make a form of no
  // size or one far beyond the picture.
  static constexpr int kMaxPresetVar = 100;
  static constexpr int kMaxPresetGlobSize = 1000;

  // The defaults, then a random file of the user-forms folder.
  CAsUsrFormLay();

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;
  // A file that is gone from the folder the preset names is looked up by its
  // name in this program's user-forms folder.
  void LoadFromPreset(std::FILE* file) override;
  // The keyword text is the file's path.
  void GetKeywords(std::string* buffer) const override;

  // Percentages.
  ZX_CLAMPED_PARAM_INIT(AngleVar, m_iAngleVar, kVarRange, 0)
  ZX_CLAMPED_PARAM_INIT(PosVar, m_iPosVar, kVarRange, 0)
  ZX_CLAMPED_PARAM_INIT(PrimSizeVar, m_iPrimSizeVar, kVarRange, 0)
  ZX_CLAMPED_PARAM_INIT(GlobSize, m_iGlobSize, kGlobSizeRange, 100)
  void SetUserFormFileName(const std::string& path) override { m_szFullFileName = path; }
  // Degrees; carried in presets, not drawn.
  int GetGlobAngleDegs() const { return m_iGlobAngleDegs; }
  std::string GetUserFormFileName() const override { return m_szFullFileName; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iAngleVar", self.m_iAngleVar, PresetGuardOrDefault(0, kMaxPresetVar, 0));
    f("m_iPosVar", self.m_iPosVar, PresetGuardOrDefault(0, kMaxPresetVar, 0));
    f("m_iPrimSizeVar", self.m_iPrimSizeVar, PresetGuardOrDefault(0, kMaxPresetVar, 0));
    f("m_iGlobSize", self.m_iGlobSize, PresetGuardOrDefault(1, kMaxPresetGlobSize, 100));
    f("m_iGlobAngleDegs", self.m_iGlobAngleDegs);
    f("m_szFullFileName", self.m_szFullFileName);
  }

 private:
  int m_iGlobAngleDegs = 0;
  std::string m_szFullFileName;
};
