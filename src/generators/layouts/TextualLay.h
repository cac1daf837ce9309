// "Textual": up to three lines of text across the picture, each character
// drawn from its own letter file (a DXF drawing per character in the
// letters folder) and squeezed or stretched into its cell so that a line is
// as wide as asked whatever its length.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "model/GenBase.h"

class CTextualLay : public LayGenBase<CTextualLay, 47> {
 public:
  static constexpr ParamRange<double> kHeightRange{0.1, 1.0};
  static constexpr ParamRange<double> kWidthRange{0.1, 1.0};
  static constexpr ParamRange<double> kYPosRange{-0.5, 0.5};
  // A text from a preset longer than this is cut to it: every character is
  // a letter drawing of its own, and the settings dialog takes 20.
  static constexpr std::size_t kMaxPresetTextLength = 200;
  // Heights, widths and positions from a preset outside these bounds take
  // the default: letters many times the picture are not meant.
  static constexpr double kMaxPresetSize = 10.0;

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;
  void LoadFromPreset(std::FILE* file) override;

  void SetText1(const std::string& text) { m_csText1 = text; }
  void SetText2(const std::string& text) { m_csText2 = text; }
  void SetText3(const std::string& text) { m_csText3 = text; }
  ZX_CLAMPED_PARAM_INIT(Text1Height, m_Text1Height, kHeightRange, 0.22)
  ZX_CLAMPED_PARAM_INIT(Text2Height, m_Text2Height, kHeightRange, 0.22)
  ZX_CLAMPED_PARAM_INIT(Text3Height, m_Text3Height, kHeightRange, 0.22)
  ZX_CLAMPED_PARAM_INIT(Text1Width, m_Text1Width, kWidthRange, 0.9)
  ZX_CLAMPED_PARAM_INIT(Text2Width, m_Text2Width, kWidthRange, 0.9)
  ZX_CLAMPED_PARAM_INIT(Text3Width, m_Text3Width, kWidthRange, 0.9)
  ZX_CLAMPED_PARAM_INIT(Text1YPos, m_Text1YPos, kYPosRange, 0.27)
  ZX_CLAMPED_PARAM_INIT(Text2YPos, m_Text2YPos, kYPosRange, 0.0)
  ZX_CLAMPED_PARAM_INIT(Text3YPos, m_Text3YPos, kYPosRange, -0.27)

  const std::string& GetText1() const { return m_csText1; }
  const std::string& GetText2() const { return m_csText2; }
  const std::string& GetText3() const { return m_csText3; }
  // The characters of each text that are not white space.
  int CountText1Chars() const;
  int CountText2Chars() const;
  int CountText3Chars() const;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_Text1Height", self.m_Text1Height, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.22));
    f("m_Text2Height", self.m_Text2Height, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.22));
    f("m_Text3Height", self.m_Text3Height, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.22));
    f("m_Text1YPos", self.m_Text1YPos, PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, 0.27));
    f("m_Text2YPos", self.m_Text2YPos, PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, 0.0));
    f("m_Text3YPos", self.m_Text3YPos, PresetGuardOrDefault(-kMaxPresetSize, kMaxPresetSize, -0.27));
    f("m_Text1Width", self.m_Text1Width, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.9));
    f("m_Text2Width", self.m_Text2Width, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.9));
    f("m_Text3Width", self.m_Text3Width, PresetGuardOrDefault(0.0, kMaxPresetSize, 0.9));
    f("m_csText1", self.m_csText1);
    f("m_csText2", self.m_csText2);
    f("m_csText3", self.m_csText3);
  }

 private:
  std::string m_csText1 = "ABC";
  std::string m_csText2 = "123";
  std::string m_csText3 = "XYZ";
};
