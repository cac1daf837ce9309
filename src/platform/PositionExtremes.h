// The least and greatest position of a run of records whose first two ints
// are x and y (points, gradient vertices), found a whole vector of records at
// a time. Shared by the surface (the box of a shape's points) and the banded
// context (the box of a gradient's vertices).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

struct PositionExtremes {
  int x0;
  int y0;
  int x1;
  int y1;
};

// `Lanes` is a vector of ints holding whole records: each lane keeps the least
// and greatest of its word over the records that fill whole vectors, and the
// rest are taken one by one; the words after x and y are not looked at.
// count >= 1.
template <class Lanes, class Record>
[[gnu::always_inline]] inline PositionExtremes PositionExtremesOf(const Record* r, std::size_t count) {
  static_assert(sizeof(Record) % sizeof(int) == 0 && sizeof(Lanes) % sizeof(Record) == 0,
                "records read as whole vectors");
  constexpr std::size_t kWords = sizeof(Record) / sizeof(int);
  constexpr std::size_t kRecords = sizeof(Lanes) / sizeof(Record);
  Lanes low{};
  for (std::size_t k = 0; k < kRecords; ++k) {
    std::memcpy(reinterpret_cast<char*>(&low) + k * sizeof(Record), r, sizeof(Record));
  }
  Lanes high = low;
  std::size_t i = 0;
  for (; i + kRecords <= count; i += kRecords) {
    Lanes w;
    std::memcpy(&w, r + i, sizeof w);
    low = w < low ? w : low;
    high = w > high ? w : high;
  }
  PositionExtremes e{r[0].x, r[0].y, r[0].x, r[0].y};
  for (std::size_t k = 0; k < kRecords; ++k) {
    e.x0 = std::min(e.x0, low[kWords * k]);
    e.y0 = std::min(e.y0, low[kWords * k + 1]);
    e.x1 = std::max(e.x1, high[kWords * k]);
    e.y1 = std::max(e.y1, high[kWords * k + 1]);
  }
  for (; i < count; ++i) {
    e.x0 = std::min(e.x0, r[i].x);
    e.y0 = std::min(e.y0, r[i].y);
    e.x1 = std::max(e.x1, r[i].x);
    e.y1 = std::max(e.y1, r[i].y);
  }
  return e;
}
