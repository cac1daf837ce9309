#include "foundation/PresetLines.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>

#include "foundation/Format.h"

namespace {

// The longest value text a reader keeps. The program writes far shorter
// lines; a longer value in a foreign file is cut here instead of growing
// without bound.
constexpr size_t kMaxValueText = 65535;

void WriteLine(std::FILE* file, const std::string& line) {
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
}

const char* KeyOrEmpty(const char* key) { return key != nullptr ? key : ""; }

// The column a double's value text fills, right-aligned. The longest text
// of the fewest digits in exponent form, "-2.2250738585072014e-308", fills
// it exactly, so every double's line is its key and 26 characters.
constexpr std::size_t kDoubleColumn = 24;

std::string InColumn(std::string_view text) {
  std::string out;
  if (text.size() < kDoubleColumn) out.assign(kDoubleColumn - text.size(), ' ');
  out.append(text);
  return out;
}

// The value text of a double: twelve decimals right-aligned in the column
// whenever that text fits and reads back as the very same double (every round
// value, so such lines stay as they always were). Otherwise twelve decimals
// would lose the last bits, and a picture rebuilt from the preset could
// differ from the one it was saved with: then the fewest digits that read
// back exactly, plain when they fit in the column, in exponent form when
// they do not (the smallest and largest values, whose plain digits run to
// hundreds of characters). NaN and infinities are written as they always were.
std::string DoubleValueText(double value) {
  std::string text = StrPrintf("%24.12f", value);
  if (!std::isfinite(value)) return text;
  if (text.size() <= kDoubleColumn &&
      std::bit_cast<std::uint64_t>(PresetTextToDouble(text)) == std::bit_cast<std::uint64_t>(value)) {
    return text;
  }
  // Plain digits run to 326 characters for the smallest subnormal.
  char digits[400];
  for (const std::chars_format format : {std::chars_format::fixed, std::chars_format::scientific}) {
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, format);
    const auto length = static_cast<std::size_t>(end - digits);
    if (ec == std::errc() && length <= kDoubleColumn) return InColumn(std::string_view(digits, length));
  }
  return text;
}

// The longest value a note shows whole; a longer one is shown by its start.
constexpr std::size_t kMaxNotedChars = 64;

std::string NotedValue(std::string_view value) {
  std::string shown(value);
  const std::size_t chars = Utf8CharCount(shown);
  if (!CutToUtf8Chars(shown, kMaxNotedChars)) return shown;
  return StrPrintf("%s... (%zu characters)", shown.c_str(), chars);
}

std::mutex g_NoteMutex;
std::function<void(const std::string&)> g_NoteListener;

// Reads the value for the key, or logs the level-0 message naming the key.
bool ReadValueText(std::FILE* file, const char* key, const char* missingFormat, std::string& valueText) {
  if (FindPresetValueText(file, key, valueText)) return true;
  g_Logger.Log(0, missingFormat, KeyOrEmpty(key));
  return false;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

enum class WholeReading {
  Exact,    // the text is the number taken
  Clamped,  // a whole number beyond the range of an int: the nearer end taken
  None,     // no whole number
};

// A whole number as the program writes one ("%d"), blanks around it, or
// with a fraction of zeros only ("1.000000000000", as a double writer
// would give it), which is that very number.
WholeReading ReadWholeNumberText(std::string_view text, int& out) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  if (point != std::string_view::npos) {
    if (text.find_first_not_of('0', point + 1) != std::string_view::npos) return WholeReading::None;
    text = text.substr(0, point);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return WholeReading::None;
  unsigned long long magnitude = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  const bool tooLarge = ec == std::errc::result_out_of_range;
  constexpr auto kMaxPositive = static_cast<unsigned long long>(INT_MAX);
  constexpr unsigned long long kMaxNegative = kMaxPositive + 1;
  if (!negative) {
    if (tooLarge || magnitude > kMaxPositive) {
      out = INT_MAX;
      return WholeReading::Clamped;
    }
    out = static_cast<int>(magnitude);
  } else {
    if (tooLarge || magnitude > kMaxNegative) {
      out = INT_MIN;
      return WholeReading::Clamped;
    }
    out = magnitude == kMaxNegative ? INT_MIN : -static_cast<int>(magnitude);
  }
  return WholeReading::Exact;
}

// The value of a whole number's text. A text beyond the range of an int
// gives the nearer end; any other text is read as C's text-to-int reads it,
// the whole number at its start ("5.5" is 5, "1e1" is 1), and a text with
// no number there leaves the value as it was. Each of these is noted.
void ReadWholeNumber(const char* key, const std::string& text, int& value) {
  int read = 0;
  switch (ReadWholeNumberText(text, read)) {
    case WholeReading::Exact:
      value = read;
      return;
    case WholeReading::Clamped:
      value = read;
      break;
    case WholeReading::None:
      LeadingWholeNumber(text, value);
      break;
  }
  NotePresetValueTaken(key, text, StrPrintf("%d", value));
}

}  // namespace

namespace {

// The note a PresetValueNoteHold keeps back on this thread.
struct HeldValueNote {
  int depth = 0;
  bool held = false;
  std::string key;
  std::string value;
  std::string taken;
};
thread_local HeldValueNote t_HeldNote;

void SayValueNote(std::string_view key, std::string_view value, std::string_view taken) {
  NoteOfRun(StrPrintf("Preset value %s=%s taken as %s", std::string(key).c_str(), NotedValue(value).c_str(),
                      NotedValue(taken).c_str()));
}

void SayHeldNote() {
  if (!t_HeldNote.held) return;
  t_HeldNote.held = false;
  SayValueNote(t_HeldNote.key, t_HeldNote.value, t_HeldNote.taken);
}

}  // namespace

void NotePresetValueTaken(const char* key, std::string_view value, std::string_view taken) {
  if (t_HeldNote.depth == 0) {
    SayValueNote(KeyOrEmpty(key), value, taken);
    return;
  }
  if (t_HeldNote.held && t_HeldNote.key == KeyOrEmpty(key)) {
    // The same value changed again: the preset's own text stays the one said.
    t_HeldNote.taken = std::string(taken);
    return;
  }
  SayHeldNote();
  t_HeldNote.held = true;
  t_HeldNote.key = KeyOrEmpty(key);
  t_HeldNote.value = std::string(value);
  t_HeldNote.taken = std::string(taken);
}

PresetValueNoteHold::PresetValueNoteHold() { ++t_HeldNote.depth; }

PresetValueNoteHold::~PresetValueNoteHold() {
  if (--t_HeldNote.depth == 0) SayHeldNote();
}

void NoteOfRun(const std::string& note) {
  g_Logger.LogText(2, note + "\n");
  std::function<void(const std::string&)> listener;
  {
    std::lock_guard<std::mutex> lock(g_NoteMutex);
    listener = g_NoteListener;
  }
  if (listener) listener(note);
}

void SetPresetNoteListener(std::function<void(const std::string&)> listener) {
  std::lock_guard<std::mutex> lock(g_NoteMutex);
  g_NoteListener = std::move(listener);
}

std::string PresetNoteDoubleText(double value) {
  if (!std::isfinite(value)) return ShortestDoubleText(value);
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
  if (ec != std::errc()) return ShortestDoubleText(value);
  return std::string(digits, end);
}

double PresetTextToDouble(std::string_view text) { return TextToDouble(text); }

PresetDoubleReading ReadPresetDoubleText(std::string_view text, double& value) {
  value = TextToDouble(text);
  std::string_view number = TrimBlanks(text);
  if (number.size() >= 2 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
  double whole = 0.0;
  const auto [ptr, ec] =
      std::from_chars(number.data(), number.data() + number.size(), whole, std::chars_format::general);
  if (ec == std::errc() && std::isfinite(whole)) {
    return ptr == number.data() + number.size() ? PresetDoubleReading::Exact : PresetDoubleReading::Partial;
  }
  return PresetDoubleReading::None;
}

int PresetTextToInt(std::string_view text) { return TextToInt(text); }

double PresetValueTextToDouble(const char* key, std::string_view text) {
  double value = 0.0;
  if (ReadPresetDoubleText(text, value) != PresetDoubleReading::Exact) {
    NotePresetValueTaken(key, text, PresetNoteDoubleText(value));
  }
  return value;
}

bool IsPresetLineForKey(std::string_view key, std::string_view line) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view lineKey = line.substr(0, eq);
  while (!lineKey.empty() && lineKey.back() == ' ') lineKey.remove_suffix(1);
  if (lineKey.size() != key.size()) return false;
  return EqualsNoCase(std::string(lineKey), std::string(key));
}

bool IsPresetLineForKey(const char* key, const char* line) {
  if (key == nullptr || line == nullptr) return false;
  return IsPresetLineForKey(std::string_view(key), std::string_view(line));
}

bool FindPresetValueText(std::FILE* file, const char* key, std::string& valueText) {
  if (file == nullptr || key == nullptr) return false;
  const std::string wanted(key);
  std::rewind(file);
  flockfile(file);
  bool found = false;
  std::string lineKey;
  std::string value;
  for (;;) {
    // One line, character by character: the key part is kept only while it
    // can still match, the value only for the matching line, so a line of any
    // length costs time but no memory.
    lineKey.clear();
    value.clear();
    size_t pendingSpaces = 0;
    bool keyTooLong = false;
    bool sawEquals = false;
    bool matches = false;
    int c = 0;
    while ((c = getc_unlocked(file)) != EOF && c != '\n') {
      char ch = static_cast<char>(c);
      if (!sawEquals) {
        if (ch == '=') {
          sawEquals = true;
          matches = !keyTooLong && EqualsNoCase(lineKey, wanted);
        } else if (ch == ' ') {
          ++pendingSpaces;  // trailing spaces before "=" do not count
        } else if (!keyTooLong) {
          if (lineKey.size() + pendingSpaces + 1 > wanted.size()) {
            keyTooLong = true;
          } else {
            lineKey.append(pendingSpaces, ' ');
            pendingSpaces = 0;
            lineKey.push_back(ch);
          }
        }
      } else if (matches && value.size() < kMaxValueText) {
        value.push_back(ch);
      }
    }
    if (matches) {
      if (!value.empty() && value.back() == '\r') value.pop_back();
      valueText = value;
      found = true;
      break;
    }
    if (c == EOF) break;
  }
  funlockfile(file);
  return found;
}

void SavePreset(std::FILE* file, const char* key, double value) {
  WriteLine(file, StrPrintf("%s=%s\n", KeyOrEmpty(key), DoubleValueText(value).c_str()));
}

void SavePreset(std::FILE* file, const char* key, int value) {
  WriteLine(file, StrPrintf("%s=%d\n", KeyOrEmpty(key), value));
}

void SavePreset(std::FILE* file, const char* key, unsigned value) { SavePreset(file, key, static_cast<int>(value)); }

void SavePreset(std::FILE* file, const char* key, bool value) {
  WriteLine(file, StrPrintf("%s=%d\n", KeyOrEmpty(key), value ? 1 : 0));
}

void SavePreset(std::FILE* file, const char* key, const char* text) {
  std::string_view t = text != nullptr ? std::string_view(text) : std::string_view();
  size_t end = t.find_first_of("\r\n");
  if (end != std::string_view::npos) t = t.substr(0, end);
  std::string line = KeyOrEmpty(key);
  line += '=';
  line += t;
  line += '\n';
  WriteLine(file, line);
}

void SavePreset(std::FILE* file, const char* key, const std::string& text) {
  // Up to a NUL, as the text of a C string would be.
  SavePreset(file, key, text.c_str());
}

void SavePresetEnumInt(std::FILE* file, const char* key, const int* value) {
  if (value == nullptr) {
    g_Logger.Log(0, "Bad address in enumerator SavePreset");
    return;
  }
  SavePreset(file, key, *value);
}

bool LoadPreset(std::FILE* file, const char* key, double* value) {
  if (value == nullptr) return false;
  std::string text;
  bool found = ReadValueText(file, key, "Could not read double preset value:\n%s", text);
  if (!found) {
    *value = 0.0;
    return false;
  }
  *value = PresetValueTextToDouble(key, text);
  return true;
}

bool LoadPreset(std::FILE* file, const char* key, int* value) {
  if (value == nullptr) return false;
  std::string text;
  bool found = ReadValueText(file, key, "Could not read integer preset value:\n%s", text);
  if (!found) {
    *value = 0;
  } else {
    ReadWholeNumber(key, text, *value);
  }
  return found;
}

bool LoadPreset(std::FILE* file, const char* key, unsigned* value) {
  if (value == nullptr) return false;
  std::string text;
  bool found = ReadValueText(file, key, "Could not read unsigned integer preset value:\n%s", text);
  if (!found) {
    *value = 0u;
  } else {
    // Written through the int writer: 4294967295 stands as -1.
    int v = static_cast<int>(*value);
    ReadWholeNumber(key, text, v);
    *value = static_cast<unsigned>(v);
  }
  return found;
}

bool LoadPreset(std::FILE* file, const char* key, bool* value) {
  if (value == nullptr) return false;
  std::string text;
  bool found = ReadValueText(file, key, "Could not read boolean preset value:\n%s", text);
  if (!found) {
    *value = false;
    return false;
  }
  // Any number above 0 is true, as it always was; only 0 and 1 written as
  // the writer writes them are taken without a note.
  *value = PresetTextToInt(text) > 0;
  int written = -1;
  if (!WholeNumberTextToInt(text, written) || (written != 0 && written != 1)) {
    NotePresetValueTaken(key, text, *value ? "1" : "0");
  }
  return true;
}

bool LoadPreset(std::FILE* file, const char* key, std::string* text) {
  if (text == nullptr) return false;
  std::string valueText;
  bool found = ReadValueText(file, key, "Could not read stringf preset value:\n%s", valueText);
  if (!found) {
    text->clear();
    return false;
  }
  size_t nul = valueText.find('\0');
  if (nul != std::string::npos) valueText.resize(nul);
  *text = valueText;
  return true;
}

bool LoadPresetEnumInt(std::FILE* file, const char* key, int* value) {
  if (value == nullptr) {
    g_Logger.Log(0, "Bad address in enumerator LoadPreset");
    return false;
  }
  std::string text;
  bool found = ReadValueText(file, key, "Could not read enumerator preset value:\n%s", text);
  if (!found) {
    *value = 0;
  } else {
    ReadWholeNumber(key, text, *value);
  }
  return found;
}
