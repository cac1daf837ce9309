// "Textual": up to three lines of text across the picture, each character
// drawn from its own letter file (a DXF drawing per character in the
// letters folder) and squeezed or stretched into its cell so that a line is
// as wide as asked whatever its length. The texts are UTF-8: a line has one
// cell per character, however many bytes it takes; a character without a
// letter file leaves its cell empty, and one note of the laying out names
// every such character.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "model/GenBase.h"

class CTextualLay : public LayGenBase<CTextualLay, 47> {
 public:
  static constexpr ParamRange<double> kHeightRange{0.1, 1.0};
  static constexpr ParamRange<double> kWidthRange{0.1, 1.0};
  static constexpr ParamRange<double> kYPosRange{-0.5, 0.5};
  // A text from a preset longer than the settings dialog takes is cut to
  // it, in characters: every character is a letter drawing of its own, so that a text ten
  // times as long costs interpretations that draw along a letter's outline
  // ten times the work.
  static constexpr std::size_t kMaxPresetTextLength = 20;
  // Heights, widths and positions from a preset outside their ranges take
  // the default: letters larger than the dialog gives cost interpretations
  // that draw along a letter's outline its whole length, and lines off the
  // picture are not meant (Randomize draws them all well inside the
  // ranges). So does any of these numbers whose text gives no number at all
  // ("nan"), which the double reader would take as 0.

  void Randomize() override;
  bool LayOut(CTeskLay* form) override;
  void LoadFromPreset(std::FILE* file) override;
  // The letter files of the texts' characters that are there.
  void AddFilesRead(std::vector<std::string>& files) const override;

  void SetText1(const std::string& text) { m_csText1 = text; }
  void SetText2(const std::string& text) { m_csText2 = text; }
  void SetText3(const std::string& text) { m_csText3 = text; }
  // In preset order.
  ZX_PARAMS(
      (Text1Height, m_Text1Height, Clamped(kHeightRange).Init(0.22).GuardOrDefault().NoNumberTakesDefault()),
      (Text2Height, m_Text2Height, Clamped(kHeightRange).Init(0.22).GuardOrDefault().NoNumberTakesDefault()),
      (Text3Height, m_Text3Height, Clamped(kHeightRange).Init(0.22).GuardOrDefault().NoNumberTakesDefault()),
      (Text1YPos, m_Text1YPos, Clamped(kYPosRange).Init(0.27).GuardOrDefault().NoNumberTakesDefault()),
      (Text2YPos, m_Text2YPos, Clamped(kYPosRange).Init(0.0).GuardOrDefault().NoNumberTakesDefault()),
      (Text3YPos, m_Text3YPos, Clamped(kYPosRange).Init(-0.27).GuardOrDefault().NoNumberTakesDefault()),
      (Text1Width, m_Text1Width, Clamped(kWidthRange).Init(0.9).GuardOrDefault().NoNumberTakesDefault()),
      (Text2Width, m_Text2Width, Clamped(kWidthRange).Init(0.9).GuardOrDefault().NoNumberTakesDefault()),
      (Text3Width, m_Text3Width, Clamped(kWidthRange).Init(0.9).GuardOrDefault().NoNumberTakesDefault()),
      (m_csText1, Plain<std::string>("ABC")),
      (m_csText2, Plain<std::string>("123")),
      (m_csText3, Plain<std::string>("XYZ")))

  const std::string& GetText1() const { return m_csText1; }
  const std::string& GetText2() const { return m_csText2; }
  const std::string& GetText3() const { return m_csText3; }
  // The characters of each text that are not white space.
  int CountText1Chars() const;
  int CountText2Chars() const;
  int CountText3Chars() const;
};
