// The fixed table of named colours that gives a colour its everyday name: a
// colour that is neither grey, black nor white is named after the nearest row.
// The order of the rows decides ties (the earlier row wins); four names occur
// twice with different values.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct NamedColorRow {
  constexpr NamedColorRow(int r, int g, int b, std::string_view n, std::string_view t2, std::string_view t3)
      : red(r), green(g), blue(b), name(n), text2(t2), text3(t3) {}

  int red;
  int green;
  int blue;
  std::string_view name;
  std::string_view text2;  // empty in every row
  std::string_view text3;  // empty in every row
};

constexpr std::size_t kNamedColorCount = 181;

extern const std::array<NamedColorRow, kNamedColorCount> g_NamedColors;
