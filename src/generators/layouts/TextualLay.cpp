#include "generators/layouts/TextualLay.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "foundation/VectorFolders.h"
#include "model/TeskLay.h"
#include "vector/VectorImport.h"

namespace {

// The letter drawings of one laying out: each character's file is found and
// read once, however often the character occurs, and the characters without
// a letter file are kept to be named once.
class LetterForms {
 public:
  // The drawing of one character of a text, given by its bytes (one UTF-8
  // character, or one byte that starts none and so has no letter), or null
  // when it has no file or the file cannot be read (the reader says so,
  // once).
  const CTeskLay* Get(std::string_view character) {
    auto [it, added] = m_Forms.try_emplace(std::string(character));
    if (added) {
      const std::string path = MakeDxfLetterFileName(character);
      // Only a name that leads nowhere is a letter missing: a file the
      // system will not give is said by the reader with the system's reason.
      struct stat st {};
      if (path.empty() || (::stat(path.c_str(), &st) != 0 && errno == ENOENT)) {
        m_Missing.emplace_back(character);
      } else {
        auto form = std::make_unique<CTeskLay>();
        if (GO_ReadLetterFileIntoLayout(*form, path)) it->second = std::move(form);
      }
    }
    if (it->second == nullptr && IsMissing(character)) ++m_MissingCells;
    return it->second.get();
  }

  // One note naming every character that has no letter file, in the order
  // they first occur; none when every character has one. The characters
  // stand in it as the text holds them: the front end that shows the note
  // makes control characters visible, once.
  void NoteMissing() const {
    if (m_Missing.empty()) return;
    std::string list;
    for (const std::string& shown : m_Missing) list += (list.empty() ? "'" : ", '") + shown + "'";
    const char* cells = m_Missing.size() > 1 ? "their cells are" : m_MissingCells > 1 ? "its cells are" : "its cell is";
    NoteOfRun(StrPrintf("Textual: no letter file in '%s' for %s: %s left empty", GetDxfLettersDir().string().c_str(),
                        list.c_str(), cells));
  }

 private:
  bool IsMissing(std::string_view character) const {
    for (const std::string& missing : m_Missing) {
      if (missing == character) return true;
    }
    return false;
  }

  std::map<std::string, std::unique_ptr<CTeskLay>, std::less<>> m_Forms;
  std::vector<std::string> m_Missing;
  // The cells of the characters without a letter file.
  std::size_t m_MissingCells = 0;
};

// The characters of a UTF-8 text, each by its bytes; a byte that starts no
// well-formed character is one of its own.
std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    const std::size_t n = Utf8CharLength(text);
    characters.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return characters;
}

// One cell per character: a line of n characters has n cells of width / n,
// whatever number of bytes each character takes.
void LayOutLine(CTeskLay& form, LetterForms& letters, const std::string& text, double width, double height,
                double y) {
  const std::vector<std::string_view> characters = SplitCharacters(text);
  const std::size_t n = characters.size();
  if (n == 0) return;
  const double cell = width / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (characters[i] == " ") continue;
    const CTeskLay* letter = letters.Get(characters[i]);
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
  letters.NoteMissing();
  return true;
}

void CTextualLay::AddFilesRead(std::vector<std::string>& files) const {
  for (const std::string* text : {&m_csText1, &m_csText2, &m_csText3}) {
    for (const std::string_view character : SplitCharacters(*text)) {
      if (character == " ") continue;
      const std::string path = MakeDxfLetterFileName(character);
      if (!path.empty() && FileExists(path)) files.push_back(path);
    }
  }
}

void CTextualLay::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
  CutPresetText(m_csText1, "m_csText1");
  CutPresetText(m_csText2, "m_csText2");
  CutPresetText(m_csText3, "m_csText3");
}

ZX_DEFINE_LAYOUT_MAKER(CTextualLay)
