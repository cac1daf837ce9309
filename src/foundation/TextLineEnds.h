// Texts written by other editors: a UTF-8 byte order mark some put first,
// and lines ended by a carriage return alone. A text's lines are taken to
// end that way when the first carriage return of its first 2048 bytes is not
// followed by a line feed; CR LF reads as a line feed.
#pragma once

#include <string_view>

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline bool HasCarriageReturnLineEnds(std::string_view text) {
  const std::string_view head = text.substr(0, 2048);
  const std::size_t cr = head.find('\r');
  if (cr == std::string_view::npos) return false;
  return !(cr + 1 < head.size() && head[cr + 1] == '\n');
}
