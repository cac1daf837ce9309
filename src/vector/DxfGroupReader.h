// Reading the groups of an ASCII DXF file: a code line, then a value line
// that the code says is a text, a double, an integer or nothing kept.
//
// Two paths read a group. The quick path takes a group as most files write
// it in one pass over the bytes read ahead (see TakeGroupQuickly); anything
// else it leaves untouched for the general path, which reads line by line
// with every check and message. Both give the same group, the same line
// numbers and the same messages for every input: a fuzz target holds them
// equal, and SetGeneralOnly lets a test read through the general path alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Format.h"

// Whether a text equals a keyword, ignoring the case of ASCII letters.
inline bool SameNoCase(std::string_view s, std::string_view keyword) {
  if (s.size() != keyword.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != keyword[i] && LowerAsciiChar(s[i]) != LowerAsciiChar(keyword[i])) return false;
  return true;
}

// The bytes being read: a file through a buffer, or a block of memory.
class DxfSource {
 public:
  // The bytes of a file read at a time.
  static constexpr size_t kBufferSize = 1 << 16;
  // The first bytes, in which the line ends are told: a buffer holds them all.
  static constexpr size_t kHeadSize = 2048;

  DxfSource(const void* data, size_t size)
      : m_pData(static_cast<const unsigned char*>(data)), m_End(size), m_Size(size) {}
  // The buffer is not cleared: only the bytes read into it are looked at.
  // A buffer smaller than kBufferSize (tests only) still holds kHeadSize.
  DxfSource(std::FILE* file, std::uint64_t size, size_t bufferSize = kBufferSize);
  DxfSource(const DxfSource&) = delete;
  DxfSource& operator=(const DxfSource&) = delete;

  int Get() {
    if (m_Pos == m_End && !Fill()) return -1;
    return m_pData[m_Pos++];
  }
  int Peek() {
    if (m_Pos == m_End && !Fill()) return -1;
    return m_pData[m_Pos];
  }
  // The bytes read ahead and not taken yet (more are read when there are
  // none); empty at the end of the input.
  std::string_view Ahead() {
    if (m_Pos == m_End && !Fill()) return {};
    return std::string_view(reinterpret_cast<const char*>(m_pData) + m_Pos, m_End - m_Pos);
  }
  // Takes n bytes of those ahead.
  void Skip(size_t n) { m_Pos += n; }
  // The first bytes of the input (up to n), before anything is read.
  std::string_view Head(size_t n) const {
    return std::string_view(reinterpret_cast<const char*>(m_pData), n < m_End ? n : m_End);
  }
  std::uint64_t Size() const { return m_Size; }
  // Whether more bytes may be read into the buffer (which then overwrites
  // those ahead).
  bool IsFile() const { return m_pFile != nullptr; }

 private:
  bool Fill();

  std::FILE* m_pFile = nullptr;
  size_t m_BufferSize = 0;
  std::unique_ptr<unsigned char[]> m_Buffer;
  const unsigned char* m_pData = nullptr;
  size_t m_Pos = 0;
  size_t m_End = 0;
  std::uint64_t m_Size = 0;
};

class DxfGroupReader {
 public:
  // A line keeps at most this many characters; the rest is passed over.
  static constexpr size_t kMaxLine = 1023;
  // Read any group (the match code of Read).
  static constexpr int kAnyCode = -1;
  // The code of a comment group.
  static constexpr int kCommentCode = 999;
  enum class ValueKind { None, Text, Double, Int };

  // Reads the source from where it stands: its line ends are told from its
  // first bytes, and a UTF-8 byte order mark before the first group is
  // passed over. The first failure of the read is kept in error, unless it
  // holds one already; fileName is named in messages.
  DxfGroupReader(DxfSource& source, std::string& error, const std::string& fileName);
  DxfGroupReader(const DxfGroupReader&) = delete;
  DxfGroupReader& operator=(const DxfGroupReader&) = delete;

  // Reads the next group. With a match code, a group of another code fails
  // with the match-code box, and comment groups before it are passed over;
  // with kAnyCode a comment is a text group of its own. False (the reason
  // kept) at the end of the input, at a code line that starts with "EOF"
  // (with a box) and at a line that holds no code. A code that keeps no
  // value leaves the previous value as it was.
  bool Read(int matchCode);
  // Read(kAnyCode).
  bool ReadAny();
  // Reads the next group as ReadAny does, with the same lines, failures and
  // boxes, but keeps the value of a group 0 only: the value line of a group
  // of any other code is passed over unconverted, the previous value staying
  // as it was. For groups that are passed over up to a group 0.
  bool PassGroup();
  // The next line as it stands, counted; false at the end of the input.
  // The view stays valid until the next line or group is read.
  bool ReadLine(std::string_view& line);

  int Code() const { return m_Code; }
  ValueKind Kind() const { return m_Kind; }
  // The last text (at most kMaxLine characters, up to a NUL).
  std::string_view Text() const { return std::string_view(m_TextBytes, m_TextSize); }
  double Double() const { return m_Double; }
  int Int() const { return m_Int; }
  // Whether the last number did not convert, is not finite or (an integer)
  // does not fit an int; the number is then 0.
  bool ValueBad() const { return m_bValueBad; }
  // Whether the last value is a text equal to the keyword, ignoring the
  // case of ASCII letters.
  bool IsValue(std::string_view keyword) const { return m_Kind == ValueKind::Text && SameNoCase(Text(), keyword); }
  // The lines read so far.
  long long LineNumber() const { return m_LineNumber; }
  std::uint64_t SourceSize() const { return m_Source.Size(); }

  // Tests only: every group and line is read by the general path.
  void SetGeneralOnly(bool on) {
    m_bGeneralOnly = on;
    m_QuickWindow = on ? PTRDIFF_MAX : kWindow;
  }

 private:
  void Trace(const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
  bool TakeGroupQuickly(int matchCode);
  [[gnu::noinline]] bool ReadGroupSlowly(int matchCode);
  [[gnu::noinline]] bool PassGroupSlowly();
  bool ReadCodeLine(int& code);
  bool ReadValueLine(std::string_view& line);
  bool ReadTextLine(std::string_view& line);
  bool GatherTextLine(std::string_view& line);
  const char* TextLineAt(const char* begin, const char* stop, size_t& n) const;
  size_t LineEndAt(const char* p) const;
  const char* NextLineAfter(const char* p) const;
  const char* ShortCodeLine(const char* begin, int& code) const;
  void SetText(std::string_view text);

  DxfSource& m_Source;
  std::string& m_Error;
  const std::string& m_FileName;
  bool m_bCrLineEnds = false;
  bool m_bGeneralOnly = false;
  // The bytes the quick path needs ahead of a group (its code line takes at
  // most 16 + 9 + 2 of them, a number on its value line at most 28 more);
  // more than any input holds when the general path reads alone.
  static constexpr std::ptrdiff_t kWindow = 64;
  std::ptrdiff_t m_QuickWindow = kWindow;
  long long m_LineNumber = 0;
  int m_Code = -1;
  ValueKind m_Kind = ValueKind::None;
  // The last text value, kept in place so that taking one allocates
  // nothing; the 16 bytes to spare let a short text be copied 16 bytes at a
  // time.
  char m_TextBytes[kMaxLine + 16] = {};
  size_t m_TextSize = 0;
  double m_Double = 0.0;
  int m_Int = 0;
  bool m_bValueBad = false;
  std::string m_LineBuffer;  // a line GatherTextLine gathered
};
