/*
 * Turns the text of the settings file into sections of entries and back. Parse splits the text
 * into lines and keeps, for each setting, its decoded key for comparing as well as its key and
 * value as they stood in the file. Values are decoded when Get asks for them and encoded when Set
 * stores them, so Text can write untouched entries back with their own escapes. EscapedKey pairs
 * with UnescapedKey and EscapedValue with UnescapedValue; a change to one side of a pair has to be
 * matched on the other.
 */
#include "platform/SettingsFile.h"

#include <algorithm>

#include "foundation/Format.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only the ASCII letters, so no locale plays a part. The sizes are compared first, which
// keeps std::equal from reading past the end of b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// Escaped characters are 16-bit units: a high and a low surrogate in a row
// make one character, any other unit stands for itself.
class UnitWriter {
 public:
  explicit UnitWriter(std::string& out) : m_Out(out) {}
  ~UnitWriter() { Flush(); }
  void Unit(char16_t u) {
    if (m_High != 0 && u >= 0xDC00 && u <= 0xDFFF) {
      // Each half carries 10 bits: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      AppendUtf8(m_Out, 0x10000 + ((static_cast<char32_t>(m_High) - 0xD800) << 10) + (u - 0xDC00));
      m_High = 0;
      return;
    }
    Flush();
    if (u >= 0xD800 && u <= 0xDBFF)
      m_High = u;
    else
      AppendUtf8(m_Out, u);
  }
  void Byte(char c) {
    Flush();
    m_Out += c;
  }
  void Flush() {
    if (m_High != 0) AppendUtf8(m_Out, m_High);
    m_High = 0;
  }

 private:
  std::string& m_Out;
  // 0 means that no high surrogate is waiting; it lies outside the surrogate range, so it cannot
  // be mistaken for one.
  char16_t m_High = 0;
};

// The next character of UTF-8 text; a byte that starts no valid sequence is
// U+FFFD.
char32_t NextChar(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  // i has moved past the first byte only, so after U+FFFD reading goes on with the very next byte
  // and no later character is swallowed.
  if (more < 0 || i + static_cast<std::size_t>(more) > s.size()) return 0xFFFD;
  char32_t c = b & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((n & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (n & 0x3F);
  }
  const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  // Refuses a character written in more bytes than it needs: E0 80 AF would give 0x2F, below the
  // 0x800 that a sequence of three bytes must reach.
  if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  i += static_cast<std::size_t>(more);
  return c;
}

void AppendEscapedUnit(std::string& out, char16_t u) {
  out += "%U";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(u >> shift) & 0xF];
}

// A key as the file writes it: levels joined by backslashes.
std::string EscapedKey(std::string_view key) {
  std::string out;
  for (std::size_t i = 0; i < key.size();) {
    const char32_t c = NextChar(key, i);
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      // '%' and '\' come here too, as %25 and %5C, so neither is taken for an escape or a level
      // separator when read back. "a b" gives a%20b.
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else if (c <= 0xFFFF) {
      AppendEscapedUnit(out, static_cast<char16_t>(c));
    } else {
      AppendEscapedUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      AppendEscapedUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

// Undoes EscapedKey. A '%' without enough hex digits after it is kept as a plain '%', so "50%" and
// "%zz" read as they stand. Only a capital U starts the long form.
std::string UnescapedKey(std::string_view raw) {
  std::string out;
  UnitWriter w(out);
  for (std::size_t i = 0; i < raw.size();) {
    const char c = raw[i];
    if (c == '\\') {
      w.Byte('/');
      ++i;
      continue;
    }
    if (c == '%' && i + 1 < raw.size()) {
      const std::size_t first = raw[i + 1] == 'U' ? i + 2 : i + 1;
      const std::size_t digits = raw[i + 1] == 'U' ? 4 : 2;
      if (first + digits <= raw.size()) {
        int unit = 0;
        std::size_t k = 0;
        for (; k < digits && HexValue(raw[first + k]) >= 0; ++k) unit = unit * 16 + HexValue(raw[first + k]);
        if (k == digits) {
          w.Unit(static_cast<char16_t>(unit));
          i = first + digits;
          continue;
        }
      }
    }
    w.Byte(c);
    ++i;
  }
  // A key may end in a lone high surrogate. The writer's destructor runs after the return value is
  // formed, so leaving it to that could lose the unit.
  w.Flush();
  return out;
}

// Levels separated by single slashes, none at either end.
std::string NormalizedKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    // Dropping a slash at the start lets Parse put section.name + "/" before a key even when the
    // name is empty: "/X" gives "X", and "a//b/" gives "a/b".
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// The text a value line holds; false when it holds anything else: a list
// (an unquoted comma) or a serialized object. Nothing is ever decoded beyond
// the escapes of a text.
bool UnescapedValue(std::string_view raw, std::string& text) {
  std::string out;
  bool quoted = false;
  bool inQuotes = false;
  // The trimming at the end stops at this mark, which moves up past each escape: in a value
  // written as "a\t  ; note" the tab stays and the two spaces after it go.
  std::size_t chopLimit = 0;
  bool endsInEscape = false;  // a line ending in a backslash keeps its spaces
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
  };
  skipSpaces();
  {
    UnitWriter w(out);
    while (i < raw.size()) {
      const char c = raw[i];
      if (c == '\\') {
        if (++i >= raw.size()) {
          endsInEscape = true;
          break;
        }
        const char e = raw[i++];
        static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'},  {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'},  {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        bool simple = false;
        for (const auto& pair : kEscapes) {
          if (e == pair[0]) {
            w.Byte(pair[1]);
            simple = true;
            break;
          }
        }
        if (!simple) {
          const int base = e == 'x' ? 16 : (e >= '0' && e <= '7') ? 8 : 0;
          if (base == 16 && i < raw.size() && HexValue(raw[i]) >= 0) {
            char16_t unit = 0;
            // Takes as many hex digits as follow and keeps the low 16 bits, which is why
            // EscapedValue must escape a hex digit that comes right after a \x escape.
            for (; i < raw.size() && HexValue(raw[i]) >= 0; ++i)
              unit = static_cast<char16_t>(unit * 16 + HexValue(raw[i]));
            w.Unit(unit);
          } else if (base == 8) {
            auto unit = static_cast<char16_t>(e - '0');
            for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '7'; ++i)
              unit = static_cast<char16_t>(unit * 8 + (raw[i] - '0'));
            w.Unit(unit);
          }
          // Any other escaped character stands for nothing.
        }
        w.Flush();
        chopLimit = out.size();
      } else if (c == '"') {
        ++i;
        quoted = true;
        inQuotes = !inQuotes;
        if (!inQuotes) {
          skipSpaces();
          w.Flush();
          chopLimit = out.size();
        }
      } else if (c == ',' && !inQuotes) {
        return false;  // a list, not a text
      } else if (c == ';' && !inQuotes) {
        break;  // the rest of the line is a comment
      } else {
        w.Byte(c);
        ++i;
      }
    }
  }
  if (!quoted && !endsInEscape) {
    while (out.size() > chopLimit && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  }
  // A leading '@' can mark a form other than plain text; "@@x" is the text "@x". A lone "@" and an
  // unlisted form such as "@x" are taken as they stand.
  if (out.size() > 1 && out[0] == '@') {
    if (out[1] == '@') {
      text = out.substr(1);
      return true;
    }
    if (out.back() == ')') {
      static const std::string_view kObjects[] = {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(",
                                                 "@Size(",      "@Point(",   "@Invalid("};
      for (std::string_view prefix : kObjects)
        if (std::string_view(out).substr(0, prefix.size()) == prefix) return false;
      if (out.rfind("@String(", 0) == 0) {
        // Cuts the 8 characters of "@String(" and the closing bracket: "@String(abc)" has 12
        // characters, so 12 - 9 = 3 are kept.
        text = out.substr(8, out.size() - 9);
        return true;
      }
    }
  }
  text = std::move(out);
  return true;
}

bool IsHexDigit(char c) { return HexValue(c) >= 0; }

// "\x" and the byte in lower-case hex without leading zeros.
void AppendHexEscape(std::string& out, unsigned char byte) {
  static const char kLower[] = "0123456789abcdef";
  out += "\\x";
  if (byte >= 0x10) out += kLower[byte >> 4];
  out += kLower[byte & 0xF];
}

// The result is one line whatever the text holds, because '\n' and '\r' become escapes and Parse
// cuts lines at both. Bytes of 0x80 and above are copied unchanged, so UTF-8 stays as it is.
std::string EscapedValue(const std::string& value) {
  const std::string text = !value.empty() && value[0] == '@' ? "@" + value : value;
  std::string out;
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  for (char c : text) {
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A hex digit right after a \x escape would read as part of it.
    if (escapeNextIfDigit && IsHexDigit(c)) {
      // The flag stays set, since this escape ends in a hex digit as well: byte 01 followed by
      // "AB" gives \x1\x41\x42, where \x1AB would read as one number.
      AppendHexEscape(out, static_cast<unsigned char>(c));
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfDigit = true;
        break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        if (static_cast<unsigned char>(c) <= 0x1F) {
          AppendHexEscape(out, static_cast<unsigned char>(c));
          escapeNextIfDigit = true;
        } else {
          out += c;
        }
    }
  }
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
  return out;
}

// Where the value of a "key=value" line starts: after the first '=' outside
// quotes. npos for a line that holds no setting.
std::size_t EqualsPosition(std::string_view line) {
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Skips the character after a backslash, so an escaped quote does not count. In a key the
    // backslash joins levels, and the skipped character is the first of the next level.
    if (c == '\\') {
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';' && !inQuotes) {
      return std::string_view::npos;
    } else if (c == '=' && !inQuotes) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void CSettingsFile::Parse(std::string_view text) {
  // m_Sections.back() below relies on this first section when a setting stands before any section
  // line.
  m_Sections.assign(1, Section{});  // "General" until a section starts
  m_LongLines = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.size() > kMaxSettingsLineBytes) {
      ++m_LongLines;
      continue;
    }
    line = Trimmed(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      const std::size_t nameLength = close == std::string_view::npos ? line.size() - 1 : close - 1;
      const std::string_view rawName = Trimmed(line.substr(1, nameLength));
      Section section;
      section.rawName = std::string(rawName);
      // A plain "general" in any case is the section without a name, while "%general" is one
      // really called that; Set and Text write these same two forms.
      if (EqualsIgnoringCase(rawName, "general"))
        section.name.clear();
      else if (EqualsIgnoringCase(rawName, "%general"))
        section.name = std::string(rawName.substr(1));
      else
        section.name = NormalizedKey(UnescapedKey(rawName));
      m_Sections.push_back(std::move(section));
      continue;
    }
    const std::size_t equals = EqualsPosition(line);
    if (equals == std::string_view::npos) continue;
    Section& section = m_Sections.back();
    Entry entry;
    entry.rawKey = std::string(Trimmed(line.substr(0, equals)));
    // Kept undecoded, so an entry that Set does not touch is written back as it was, even one that
    // Get reports as damaged.
    entry.rawValue = std::string(line.substr(equals + 1));
    entry.key = NormalizedKey(section.name + "/" + UnescapedKey(entry.rawKey));
    section.entries.push_back(std::move(entry));
  }
}

const CSettingsFile::Entry* CSettingsFile::Find(const std::string& key) const {
  // A key stored twice reads as its last line.
  const Entry* found = nullptr;
  for (const auto& section : m_Sections)
    for (const auto& entry : section.entries)
      if (entry.key == key) found = &entry;
  return found;
}

SettingsLookup CSettingsFile::Get(const std::string& key, std::string& value) const {
  if (const Entry* entry = Find(key)) {
    std::string text;
    if (!UnescapedValue(entry->rawValue, text)) return SettingsLookup::Damaged;
    value = std::move(text);
    return SettingsLookup::Found;
  }
  // The added slash keeps siblings out: "a/bc" does not lie below "a/b".
  const std::string below = key + "/";
  for (const auto& section : m_Sections)
    for (const auto& entry : section.entries)
      if (entry.key.compare(0, below.size(), below) == 0) return SettingsLookup::NoValue;
  return SettingsLookup::NoKey;
}

// Changes an existing line where it stands, whichever section holds it; a new key goes to the end
// of its section. The key must have the form NormalizedKey gives: a slash at its end would be
// written as a backslash before '=', and EqualsPosition would then skip that '='.
void CSettingsFile::Set(const std::string& key, const std::string& value) {
  Entry* last = nullptr;
  for (auto& section : m_Sections) {
    for (auto& entry : section.entries)
      if (entry.key == key) last = &entry;
  }
  if (last != nullptr) {
    // Has to come before the erasing below, which moves entries down within their vector, so that
    // last may then point to another entry or past the end.
    last->rawValue = EscapedValue(value);
    // Earlier lines of the same key would only confuse a reader.
    for (auto& section : m_Sections) {
      auto& entries = section.entries;
      entries.erase(std::remove_if(entries.begin(), entries.end(),
                                   [&](const Entry& e) { return &e != last && e.key == key; }),
                    entries.end());
    }
    return;
  }
  const std::size_t slash = key.find('/');
  const std::string sectionName = slash == std::string::npos ? std::string() : key.substr(0, slash);
  auto it = std::find_if(m_Sections.begin(), m_Sections.end(),
                         [&](const Section& s) { return s.name == sectionName; });
  if (it == m_Sections.end()) {
    Section section;
    section.name = sectionName;
    // Without the '%', Parse would take the section for the unnamed one and drop the level:
    // "general/X" would come back as "X".
    section.rawName = EqualsIgnoringCase(sectionName, "general") ? "%" + sectionName : EscapedKey(sectionName);
    m_Sections.push_back(std::move(section));
    // push_back may have moved the sections, so the iterator is taken anew.
    it = std::prev(m_Sections.end());
  }
  Entry entry;
  entry.key = key;
  entry.rawKey = EscapedKey(slash == std::string::npos ? key : key.substr(slash + 1));
  entry.rawValue = EscapedValue(value);
  it->entries.push_back(std::move(entry));
}

std::string CSettingsFile::Text() const {
  std::string out;
  for (const auto& section : m_Sections) {
    // A section without entries is left out, which also drops the first one that Parse starts with
    // when nothing was put in it.
    if (section.entries.empty()) continue;
    if (!out.empty()) out += '\n';
    out += "[" + (section.name.empty() ? std::string("General") : section.rawName) + "]\n";
    for (const auto& entry : section.entries) out += entry.rawKey + "=" + entry.rawValue + "\n";
  }
  return out;
}
