// Tests only: the value of the variables that hold a program at a point
// (ZX_CLI_TEST_HOLD, ZX_UI_TEST_HOLD), "HELD_FD,RELEASE_FD,TEXT": the
// descriptor the program writes one byte to when it holds, the one it waits
// on to go on, and the text (or point) it holds at, which may itself hold
// commas.
#pragma once

#include <optional>
#include <string>

struct TestHoldValue {
  int heldFd = -1;
  int releaseFd = -1;
  std::string text;
};

// Nothing when the value is not of that form: fewer than two commas, or a
// descriptor that is not a whole number of 0 or more (blanks around it and
// one '+' are allowed, as ParseInt allows them).
std::optional<TestHoldValue> ParseTestHoldValue(const std::string& value);
