// "User Form": the form is a DXF or WMF drawing of the user-forms folder,
// read unchanged, each primitive then varied a little and the whole scaled.
// Choosing the file draws random numbers, in the constructor too.
#pragma once

#include <string>
#include <vector>

#include "model/GenBase.h"

class CAsUsrFormLay : public LayGenBase<CAsUsrFormLay, 25> {
 public:
  static constexpr ParamRange<int> kVarRange{0, 50};
  // Percentages from a preset outside what the dialog gives take the default:
  // negative variations or larger ones, and overall sizes outside the
  // dialog's (a form far beyond the picture costs interpretations that draw
  // along a line its whole length). The angle is carried only, as it stands.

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
      (AngleVar, m_iAngleVar, Clamped(kVarRange).Init(0).GuardOrDefault()),
      (PosVar, m_iPosVar, Clamped(kVarRange).Init(0).GuardOrDefault()),
      (PrimSizeVar, m_iPrimSizeVar, Clamped(kVarRange).Init(0).GuardOrDefault()),
      (GlobSize, m_iGlobSize, Clamped(20, 200).Init(100).GuardOrDefault()),
      (m_iGlobAngleDegs, Plain(0)),
      (m_szFullFileName, Plain<std::string>(std::string())))

  void SetUserFormFileName(const std::string& path) override { m_szFullFileName = path; }
  // Degrees; carried in presets, not drawn.
  int GetGlobAngleDegs() const { return m_iGlobAngleDegs; }
  std::string GetUserFormFileName() const override { return m_szFullFileName; }
  void AddFilesRead(std::vector<std::string>& files) const override {
    if (!m_szFullFileName.empty()) files.push_back(m_szFullFileName);
  }
};
