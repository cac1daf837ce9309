#include "foundation/TestHoldValue.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

// Both programs read their hold variable with this one parser: a value that
// is not two descriptors and a text holds nothing, rather than a descriptor
// read from the start of some other text (0, the standard input).
TEST(TestHoldValue, TwoDescriptorsAndATextOrNothing) {
  struct Case {
    const char* value;
    bool read;
    int held;
    int release;
    const char* text;
  };
  const Case cases[] = {
      {"5,6,Drawing picture", true, 5, 6, "Drawing picture"},
      {"5,6,a, b,c", true, 5, 6, "a, b,c"},
      {" 5 ,+6,sweep", true, 5, 6, "sweep"},
      {"0,1,", true, 0, 1, ""},
      {"", false, -1, -1, ""},
      {"5,6", false, -1, -1, ""},
      {"5", false, -1, -1, ""},
      {",6,drawing", false, -1, -1, ""},
      {"5,,drawing", false, -1, -1, ""},
      {"x,6,drawing", false, -1, -1, ""},
      {"5,6x,drawing", false, -1, -1, ""},
      {"5.0,6,drawing", false, -1, -1, ""},
      {"-1,6,drawing", false, -1, -1, ""},
      {"5,-6,drawing", false, -1, -1, ""},
      {"99999999999,6,drawing", false, -1, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<TestHoldValue> hold = ParseTestHoldValue(c.value);
    ASSERT_EQ(hold.has_value(), c.read);
    if (!hold) continue;
    EXPECT_EQ(hold->heldFd, c.held);
    EXPECT_EQ(hold->releaseFd, c.release);
    EXPECT_EQ(hold->text, c.text);
  }
}
