// Preset value lines: the one place that writes and reads a line of a preset
// file. A line is a key, "=", a value text and a newline. A writer appends one
// line to an open file; a reader rewinds the file, finds the first line whose
// key matches (ignoring case and blanks before "=") and converts its value.
// The caller opens and closes the file.
//
// Numbers are written and read without the locale. A missing key logs one
// level-0 message naming it and stores the type's default (0, false, empty).
// A value whose text is not the value taken gets one note naming the key,
// the text and what was taken (NotePresetValueTaken):
// - a whole number (int, unsigned or enumeration value) is its text as "%d"
//   writes it, or with a fraction of zeros only ("1.000000000000"); a text
//   beyond the range of an int ("99999999999999999999") gives the nearer
//   end; any other text is read as C's text-to-int reads it, the whole
//   number at its start after blanks and one sign ("12.5" is 12, "1e300"
//   is 1), and a text with none there ("abc", ".5") is damaged: the value
//   is left as it was, which for a generator read from a preset is its
//   default;
// - a boolean is true when its text starts with a whole number above 0, as
//   the int conversion reads it ("2", "1.0", " 2", "1e3" are true; "-1",
//   "0.9", "abc" false); a text other than 0 or 1 is noted with the value
//   taken;
// - a double is the number at the start of its text, 0 when none is there
//   or it is no finite double; a text that is not wholly that number
//   ("0,25", "0x1p-2", "0.25abc", "nan", "1e999") is noted.
//
// A double is written in a column of 24 characters: with twelve decimals
// when they read back as the very same double (every round value, so such
// lines stay as they always were), else the fewest digits that do, in plain
// form when they fit in the column and in exponent form otherwise. So a
// line stays short whatever the value, and any reader of plain or exponent
// decimals takes it.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/Logger.h"

void SavePreset(std::FILE* file, const char* key, double value);
void SavePreset(std::FILE* file, const char* key, int value);
// Unsigned values go through the int writer: 4294967295 is written as -1.
void SavePreset(std::FILE* file, const char* key, unsigned value);
void SavePreset(std::FILE* file, const char* key, bool value);
// A text is written up to its first line break, so that a value can never
// add a line of its own to the file.
void SavePreset(std::FILE* file, const char* key, const char* text);
void SavePreset(std::FILE* file, const char* key, const std::string& text);

// Each reader returns true when a line for the key was found.
bool LoadPreset(std::FILE* file, const char* key, double* value);
bool LoadPreset(std::FILE* file, const char* key, int* value);
bool LoadPreset(std::FILE* file, const char* key, unsigned* value);
bool LoadPreset(std::FILE* file, const char* key, bool* value);
bool LoadPreset(std::FILE* file, const char* key, std::string* text);

// True when the line has an "=" and the text before its first "=", without
// trailing spaces, equals the key ignoring ASCII case.
bool IsPresetLineForKey(const char* key, const char* line);
bool IsPresetLineForKey(std::string_view key, std::string_view line);

// The value conversions, without the locale and never failing: what does not
// convert gives 0. Leading blanks are skipped and trailing text is ignored.
double PresetTextToDouble(std::string_view text);
int PresetTextToInt(std::string_view text);

// How a value text reads as a double.
enum class PresetDoubleReading {
  Exact,    // the text, blanks around it aside, is a finite double
  Partial,  // a finite double followed by other text ("0,25", "0.25abc")
  None,     // no finite double at its start ("nan", "abc", "1e999")
};
// The double the text gives (as PresetTextToDouble) and how it was read.
PresetDoubleReading ReadPresetDoubleText(std::string_view text, double& value);
// The double of the value text of the key's line, as the double reader takes
// it, with the reader's note when the text is not wholly that number.
double PresetValueTextToDouble(const char* key, std::string_view text);

// A double as a note names it: its digits to the fifteen a double holds,
// without the noise of its last bits (the default (0.02 + 0.12) / 5 is
// "0.028", not "0.027999999999999997").
std::string PresetNoteDoubleText(double value);

// Finds the first line for the key and gives its value text (everything after
// the first "=", without the line end). False when no line matches.
bool FindPresetValueText(std::FILE* file, const char* key, std::string& valueText);

// A value read from a preset that was refused or changed: the log file gets
// "Preset value KEY=VALUE taken as TAKEN" (a long value shown by its start
// and length) and the listener a front end installed gets the same line (the
// command line says it on standard error).
void NotePresetValueTaken(const char* key, std::string_view value, std::string_view taken);
// Gathers the notes of one value's reading on this thread and says them as
// one when it ends: a value that the reader changed (a whole number past the
// int range) and a guard then changed again is said once, as the text the
// preset holds and what was taken at last.
class PresetValueNoteHold {
 public:
  PresetValueNoteHold();
  ~PresetValueNoteHold();
  PresetValueNoteHold(const PresetValueNoteHold&) = delete;
  PresetValueNoteHold& operator=(const PresetValueNoteHold&) = delete;
};
// Any other note of the run that is never the reason of a failure (the
// characters a form has no letter drawing for): the log file and the same
// listener get the text as it stands.
void NoteOfRun(const std::string& note);
// Installs the listener of these notes (empty: none); called from any thread
// that reads a preset.
void SetPresetNoteListener(std::function<void(const std::string&)> listener);

// Enumeration values are stored as their 32-bit int. A file may hold any
// int: an enumeration read this way should have the fixed underlying type
// int (enum EFill : int) or be checked by its owner before use.
void SavePresetEnumInt(std::FILE* file, const char* key, const int* value);
bool LoadPresetEnumInt(std::FILE* file, const char* key, int* value);

// Any other pointer would silently turn into the bool writer.
template <typename T>
  requires(!std::is_enum_v<T> && !std::is_same_v<std::remove_cv_t<T>, char>)
void SavePreset(std::FILE* file, const char* key, T* value) = delete;

template <typename E>
  requires std::is_enum_v<E>
void SavePreset(std::FILE* file, const char* key, const E* value) {
  static_assert(sizeof(E) == sizeof(int), "enumeration values are stored as 32-bit ints");
  if (value == nullptr) {
    SavePresetEnumInt(file, key, nullptr);
    return;
  }
  int v = 0;
  std::memcpy(&v, value, sizeof v);
  SavePresetEnumInt(file, key, &v);
}

template <typename E>
  requires std::is_enum_v<E>
bool LoadPreset(std::FILE* file, const char* key, E* value) {
  static_assert(sizeof(E) == sizeof(int), "enumeration values are stored as 32-bit ints");
  if (value == nullptr) return LoadPresetEnumInt(file, key, nullptr);
  int v = 0;
  std::memcpy(&v, value, sizeof v);
  bool found = LoadPresetEnumInt(file, key, &v);
  // Stored bit for bit: whether the number names a value of the enumeration
  // is for the owner of the value to check.
  std::memcpy(value, &v, sizeof v);
  return found;
}
