/*
 * Splits a setting at its first two commas into two descriptors and a text, giving either a
 * complete result or none.
 */
#include "foundation/TestHoldValue.h"

#include "foundation/Format.h"

std::optional<TestHoldValue> ParseTestHoldValue(const std::string& value) {
  const std::size_t first = value.find(',');
  const std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  TestHoldValue hold;
  const bool numbers = ParseInt(value.substr(0, first), hold.heldFd) &&
                       ParseInt(value.substr(first + 1, second - first - 1), hold.releaseFd);
  if (!numbers || hold.heldFd < 0 || hold.releaseFd < 0) return std::nullopt;
  // The rest is taken whole, so "3,4,a,b" yields the text "a,b".
  hold.text = value.substr(second + 1);
  return hold;
}
