#include "generators/layouts/TextualLay.h"

#include <array>
#include <memory>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/TeskLay.h"
#include "vector/VectorImport.h"

namespace {

// The letter drawings of one laying out: each character's file is found and
// read once, however often the character occurs.
class LetterForms {
 public:
  // The character's drawing, or null when it has no file or the file cannot
  // be read (the reader says so, once).
  const CTeskLay* Get(char c) {
    const auto i = static_cast<unsigned char>(c);
    if (!m_Tried[i]) {
      m_Tried[i] = true;
      const std::string path = MakeDxfLetterFileName(c);
      if (!path.empty() && FileExists(path)) {
        auto form = std::make_unique<CTeskLay>();
        if (GO_ReadVectorFileIntoLayout(*form, path)) m_Forms[i] = std::move(form);
      }
    }
    return m_Forms[i].get();
  }

 private:
  std::array<bool, 256> m_Tried{};
  std::array<std::unique_ptr<CTeskLay>, 256> m_Forms;
};

void LayOutLine(CTeskLay& form, LetterForms& letters, const std::string& text, double width, double height,
                double y) {
  const std::size_t n = text.size();
  if (n == 0) return;
  const double cell = width / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] == ' ') continue;
    const CTeskLay* letter = letters.Get(text[i]);
    if (letter == nullptr) continue;
    const CVec centre(static_cast<double>(i) * cell - width / 2 + cell / 2, y, 0.0);
    form.AppendTransformedPrimitives(*letter, CVec(cell, height, 0.0), 0.0, centre);
  }
}

// Counted in characters, as the settings dialog counts them, and never cut
// inside one: a preset is UTF-8.
void CutPresetText(std::string& text, const char* key) {
  const std::string read = text;
  if (CutToUtf8Chars(text, CTextualLay::kMaxPresetTextLength)) NotePresetValueTaken(key, read, text);
}

}  // namespace

int CTextualLay::CountText1Chars() const { return CountNonBlankChars(m_csText1.c_str()); }
int CTextualLay::CountText2Chars() const { return CountNonBlankChars(m_csText2.c_str()); }
int CTextualLay::CountText3Chars() const { return CountNonBlankChars(m_csText3.c_str()); }

void CTextualLay::Randomize() {
  NextRandom();
  m_Text1Height = GenRandDouble(0.2, 0.3);
  m_Text2Height = GenRandDouble(0.2, 0.3);
  m_Text3Height = GenRandDouble(0.2, 0.3);
  m_Text1YPos = 0.28;
  m_Text2YPos = 0.0;
  m_Text3YPos = -0.28;
  m_Text1Width = GenRandDouble(0.8, 0.9);
  m_Text2Width = GenRandDouble(0.8, 0.9);
  m_Text3Width = GenRandDouble(0.8, 0.9);
  // Texts the user typed stay; with none, three words are picked.
  if (m_csText1.empty() && m_csText2.empty() && m_csText3.empty()) {
    m_csText1 = GenCoinFlip() ? "BIG" : "SMALL";
    m_csText2 = GenCoinFlip() ? "RED" : "GREEN";
    m_csText3 = GenCoinFlip() ? "CAT" : "DOG";
  }
}

bool CTextualLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  LetterForms letters;
  LayOutLine(*form, letters, m_csText1, m_Text1Width, m_Text1Height, m_Text1YPos);
  LayOutLine(*form, letters, m_csText2, m_Text2Width, m_Text2Height, m_Text2YPos);
  LayOutLine(*form, letters, m_csText3, m_Text3Width, m_Text3Height, m_Text3YPos);
  return true;
}

void CTextualLay::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LayGenBase::LoadFromPreset(file);
  CutPresetText(m_csText1, "m_csText1");
  CutPresetText(m_csText2, "m_csText2");
  CutPresetText(m_csText3, "m_csText3");
}

ZX_DEFINE_LAYOUT_MAKER(CTextualLay)
