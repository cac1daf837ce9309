// The text of the settings file, read and written by our own code: sections
// ("[HKEY_CURRENT_USER]") of "key=value" lines, escaped as the file has always
// been written, so every file written before reads back to the same texts.
//
// A key names its levels with '/'. In the file the first level is the
// section ("General" holds keys of one level) and the others are joined by
// backslashes; characters other than letters, digits, '_', '-' and '.' are
// written as %XX (up to U+00FF) or %UXXXX. A value is a text: '"' and '\'
// are escaped with a backslash, control characters as \n, \t... or \xNN, and
// the whole is put in quotes when it holds ',', ';' or '=' or starts or ends
// with a space; a text starting with '@' is written with a second '@'.
//
// Values are only ever texts. A value the file holds in another form (a list,
// a serialized object such as "@Variant(...)" or "@ByteArray(...)") is never
// decoded: it reads as damaged, and the caller uses its default. Lines that
// hold no setting, and lines longer than kMaxSettingsLineBytes, are skipped;
// writing the file back leaves them out. Other lines are written back as
// they were read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A line of the settings file longer than this holds nothing the program
// wrote: it is skipped.
constexpr std::size_t kMaxSettingsLineBytes = 16 * 1024;

enum class SettingsLookup {
  Found,    // the key holds a text
  NoKey,    // neither the key nor any key below it is stored
  NoValue,  // keys below it are stored, but it holds no value itself
  Damaged,  // the key holds something that is not a text
};

class CSettingsFile {
 public:
  // Takes the text of a whole file in place of what was held.
  void Parse(std::string_view text);
  // The value of the key ("HKEY_CURRENT_USER/Software/X"): its text in value
  // when Found, value untouched otherwise.
  SettingsLookup Get(const std::string& key, std::string& value) const;
  // Stores the text as the key's value, in place of any value it held.
  void Set(const std::string& key, const std::string& value);
  // The file's text: every section with its lines.
  std::string Text() const;
  // Lines skipped by Parse as longer than kMaxSettingsLineBytes.
  int LongLines() const { return m_LongLines; }

 private:
  struct Entry {
    std::string key;  // with its section: "HKEY_CURRENT_USER/Software/X"
    std::string rawKey;
    std::string rawValue;
  };
  struct Section {
    std::string name;  // empty for "General"
    std::string rawName;
    std::vector<Entry> entries;
  };
  const Entry* Find(const std::string& key) const;

  std::vector<Section> m_Sections;
  int m_LongLines = 0;
};
