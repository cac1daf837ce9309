// "User Form": the form is a DXF or WMF drawing of the user-forms folder,
// read unchanged, each primitive then varied a little and the whole scaled.
// Choosing the file draws random numbers, in the constructor too.
#pragma once

#include <string>

#include "model/GenBase.h"

class CAsUsrFormLay : public LayGenBase<CAsUsrFormLay, 25> {
 public:
  static constexpr ParamRange<int> kVarRange{0, 50};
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

  // In preset order.
  ZX_PARAMS(
      // Percentages.
      (AngleVar, m_iAngleVar, Clamped(kVarRange).Init(0).GuardOrDefault(0, kMaxPresetVar)),
      (PosVar, m_iPosVar, Clamped(kVarRange).Init(0).GuardOrDefault(0, kMaxPresetVar)),
      (PrimSizeVar, m_iPrimSizeVar, Clamped(kVarRange).Init(0).GuardOrDefault(0, kMaxPresetVar)),
      (GlobSize, m_iGlobSize, Clamped(20, 200).Init(100).GuardOrDefault(1, kMaxPresetGlobSize)),
      (m_iGlobAngleDegs, Plain(0)),
      (m_szFullFileName, Plain<std::string>(std::string())))

  void SetUserFormFileName(const std::string& path) override { m_szFullFileName = path; }
  // Degrees; carried in presets, not drawn.
  int GetGlobAngleDegs() const { return m_iGlobAngleDegs; }
  std::string GetUserFormFileName() const override { return m_szFullFileName; }
};
