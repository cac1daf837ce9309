// The DXF group reader: codes, values and line numbers as the format and the
// C conversions read them, comments before a group of one code passed over,
// and the quick path giving what the general path alone gives, near the end
// of the input and far from it, with every line end.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "vector/DxfGroupReader.h"
#include "vector/DxfLib.h"

namespace {

using Kind = DxfGroupReader::ValueKind;

std::string Bits(double d) {
  std::uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return StrPrintf("%016llx", static_cast<unsigned long long>(u));
}

// The first group of the text read asking for matchCode: whether it read,
// then code, kind, value, bad mark, line number and the reason of a failure.
std::string FirstGroup(const std::string& text, int matchCode, bool generalOnly) {
  DxfMessageScope scope;
  DxfSource source(text.data(), text.size());
  std::string error;
  const std::string name = "memory";
  DxfGroupReader reader(source, error, name);
  reader.SetGeneralOnly(generalOnly);
  const bool read = matchCode == DxfGroupReader::kAnyCode ? reader.ReadAny() : reader.Read(matchCode);
  std::string value;
  switch (reader.Kind()) {
    case Kind::Text: value = "text <" + std::string(reader.Text()) + ">"; break;
    case Kind::Double: value = "double " + Bits(reader.Double()); break;
    case Kind::Int: value = StrPrintf("int %d", reader.Int()); break;
    case Kind::None: value = "none"; break;
  }
  return StrPrintf("%d code %d ", read ? 1 : 0, reader.Code()) + value +
         StrPrintf(" bad %d line %lld", reader.ValueBad() ? 1 : 0, reader.LineNumber()) +
         (error.empty() ? "" : " <" + error + ">");
}

std::string WithEnds(const std::string& text, const char* end) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string(end) : std::string(1, c);
  return out;
}

}  // namespace

TEST(DxfGroupReader, GroupsReadAlikeByBothPathsWithEveryLineEnd) {
  struct Case {
    std::string text;  // LF line ends
    int match;
    std::string want;
  };
  const int any = DxfGroupReader::kAnyCode;
  const std::string pi = Bits(3.25);
  const Case cases[] = {
      {"10\n3.25\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"  10\n3.25\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"010 \n 3.25\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"10\n+3.25\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"10\n3.25abc\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"10\n0.325e1\n", any, "1 code 10 double " + pi + " bad 0 line 2"},
      {"10\n-0\n", any, "1 code 10 double " + Bits(-0.0) + " bad 0 line 2"},
      {"10\n0.1234567890123456\n", any, "1 code 10 double " + Bits(0.1234567890123456) + " bad 0 line 2"},
      {"10\n12345678.5\n", any, "1 code 10 double " + Bits(12345678.5) + " bad 0 line 2"},
      {"10\n123456789.5\n", any, "1 code 10 double " + Bits(123456789.5) + " bad 0 line 2"},
      {"10\n9007199254740993\n", any, "1 code 10 double " + Bits(9007199254740992.0) + " bad 0 line 2"},
      {"10\n0.30000000000000004441\n", any, "1 code 10 double " + Bits(0.30000000000000004441) + " bad 0 line 2"},
      {"10\nx\n", any, "1 code 10 double " + Bits(0.0) + " bad 1 line 2"},
      {"10\n1e400\n", any, "1 code 10 double " + Bits(0.0) + " bad 1 line 2"},
      {"70\n123456789\n", any, "1 code 70 int 123456789 bad 0 line 2"},
      {"70\n-2147483648\n", any, "1 code 70 int -2147483648 bad 0 line 2"},
      {"70\n2147483648\n", any, "1 code 70 int 0 bad 1 line 2"},
      {"70\n3.7\n", any, "1 code 70 int 3 bad 0 line 2"},
      {"8\nWALLS\n", any, "1 code 8 text <WALLS> bad 0 line 2"},
      {std::string("1\nab\0cd\n", 8), any, "1 code 1 text <ab> bad 0 line 2"},
      {"999\na note\n", any, "1 code 999 text <a note> bad 0 line 2"},
      // A code that keeps no value leaves the value before it.
      {"3000\nxyz\n", any, "1 code 3000 none bad 0 line 2"},
      // Comments before a group of one code are passed over.
      {"999\na\n999\n\n0\nSECTION\n", 0, "1 code 0 text <SECTION> bad 0 line 6"},
      {"999\na\n5\nx\n", 0, "0 code 5 none bad 0 line 3 <DXF_Error, match_code=0\nbut code read = 5\nline 3 of memory>"},
      {"999\n", 0, "0 code -1 none bad 0 line 1 <DXF_Error, end of file at line 1 of <memory>>"},
      {"EOF\n", any, "0 code -1 none bad 0 line 1 <EOF found at line 1 of <memory>>"},
      {"1 0\n3.25\n", any, "0 code -1 none bad 0 line 1 <DXF_Error,could not read group code at\nline 1 of <memory>>"},
      {"99999999999\n3.25\n", any,
       "0 code -1 none bad 0 line 1 <DXF_Error,could not read group code at\nline 1 of <memory>>"},
      {"10\n", any, "0 code 10 none bad 0 line 1 <DXF_Error, end of file at line 1 of <memory>>"},
  };
  // Far from the end of the input the quick path may take a group; at its
  // end only the general path reads.
  const std::string rest = "0\nENDSEC\n" + std::string(100, ' ') + "\n";
  for (const Case& c : cases) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
      for (const std::string& after : {std::string(), rest}) {
        // (A group cut short is cut at the end of the input.)
        if (!after.empty() && c.want.find("end of file") != std::string::npos) continue;
        const std::string text = WithEnds(c.text, end) + after;
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(FirstGroup(text, c.match, false), c.want);
        EXPECT_EQ(FirstGroup(text, c.match, true), c.want);
      }
    }
  }
  Messages().Clear();
}

TEST(DxfGroupReader, LinesLongerThanALineKeepsAreCutAndCounted) {
  const size_t most = DxfGroupReader::kMaxLine;
  for (const size_t length : {most - 1, most, most + 1, most + 2, size_t{3000}}) {
    for (const bool generalOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << length << (generalOnly ? " general" : " quick"));
      const std::string longText(length, 'a');
      const std::string text = "1\n" + longText + "\n  10\n1.5\n" + std::string(100, ' ');
      DxfSource source(text.data(), text.size());
      std::string error;
      const std::string name = "memory";
      DxfGroupReader reader(source, error, name);
      reader.SetGeneralOnly(generalOnly);
      ASSERT_TRUE(reader.ReadAny());
      EXPECT_EQ(reader.Text(), longText.substr(0, most));
      ASSERT_TRUE(reader.ReadAny());
      EXPECT_EQ(reader.Code(), 10);
      EXPECT_EQ(reader.Double(), 1.5);
      EXPECT_EQ(reader.LineNumber(), 4);
      std::string_view line;
      ASSERT_TRUE(reader.ReadLine(line));
      EXPECT_EQ(line, std::string(100, ' '));
      EXPECT_FALSE(reader.ReadLine(line));
      EXPECT_EQ(reader.LineNumber(), 5);
    }
  }
}
