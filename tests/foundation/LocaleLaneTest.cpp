// The suite runs a second time under a decimal-comma locale. That run only
// proves something when the locale really is in force: a machine without it
// would quietly fall back to "C" and every number would still be written
// with a point.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Format.h"
#include "foundation/PresetLines.h"

namespace {

bool DecimalCommaRequested() {
  const char* all = std::getenv("LC_ALL");
  return all != nullptr && std::string(all).rfind("de_DE", 0) == 0;
}

}  // namespace

TEST(LocaleLane, TheRequestedDecimalCommaLocaleIsInForce) {
  if (!DecimalCommaRequested()) GTEST_SKIP() << "run without a decimal-comma locale";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",")
      << "the decimal-comma locale is missing on this machine (install-deps.sh generates it)";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 0.5);
  EXPECT_STREQ(text, "0,5");
  std::ostringstream stream;
  stream.imbue(std::locale());
  stream << 0.5;
  EXPECT_EQ(stream.str(), "0,5");

  // The program's own number text ignores it, both ways.
  EXPECT_EQ(StrPrintf("%6.3f", 0.5), " 0.500");
  EXPECT_EQ(PresetTextToDouble("0.5"), 0.5);
}
