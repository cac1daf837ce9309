/*
 * Turns rows of 24-bit pixels into rows of 8-bit palette indices plus a palette of at most 256
 * colours. ReduceRows wraps the source in a ReducedRows, whose constructor first tries to list the
 * colours exactly and, if they are too many, builds a median-cut palette from a histogram. Its Row
 * then reads the source row again and looks each pixel up in whichever was built, so the source
 * must stay alive and give the same pixels on every read. ReduceTo8Bit drives this for whole
 * images.
 */
#include "platform/ColorReduce.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

using namespace ImageCodecs;

namespace {

constexpr int kCells = 32;  // per channel
constexpr int kCellCount = kCells * kCells * kCells;

// Packs a pixel stored blue, green, red into 0x00RRGGBB. The top byte stays 0, which keeps every
// key apart from ExactColours::kEmpty.
inline std::uint32_t Key(const std::uint8_t* bgr) {
  return static_cast<std::uint32_t>(bgr[0]) | (static_cast<std::uint32_t>(bgr[1]) << 8) |
         (static_cast<std::uint32_t>(bgr[2]) << 16);
}

inline int Cell(int r, int g, int b) { return (r * kCells + g) * kCells + b; }
// Dropping three bits leaves 0..31 per channel. Blue 16, green 8, red 255 give cell (31 * 32 + 1)
// * 32 + 2 = 31778.
inline int CellOf(const std::uint8_t* bgr) { return Cell(bgr[2] >> 3, bgr[1] >> 3, bgr[0] >> 3); }

// Open-addressing set of up to `limit` colours; false once there are more.
class ExactColours {
 public:
  // The table never grows: ReduceRows allows at most 256 colours, so at least three quarters of
  // the 1024 slots stay empty and every probe ends.
  explicit ExactColours(int limit) : m_Limit(limit), m_Keys(1024, kEmpty), m_Index(1024, 0) {}

  // The palette index of this colour, adding it when new; -1 past the limit.
  int IndexOf(std::uint32_t key) {
    std::size_t mask = m_Keys.size() - 1;
    std::size_t at = (key * 2654435761u) & mask;
    while (m_Keys[at] != kEmpty) {
      // Known colours are found before the limit is tested, so a full set still answers for the
      // colours it holds.
      if (m_Keys[at] == key) return m_Index[at];
      at = (at + 1) & mask;
    }
    if (static_cast<int>(m_Order.size()) >= m_Limit) return -1;
    m_Keys[at] = key;
    m_Index[at] = static_cast<int>(m_Order.size());
    m_Order.push_back(key);
    return m_Index[at];
  }
  const std::vector<std::uint32_t>& Order() const { return m_Order; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  int m_Limit;
  std::vector<std::uint32_t> m_Keys;
  std::vector<int> m_Index;
  std::vector<std::uint32_t> m_Order;
};

// The colours of the source in order of first appearance, bottom row first;
// false once there are more than the set may hold.
bool CollectExact(CodecRowSource& source, ExactColours& set) {
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* s = source.Row(y);
    for (int x = 0; x < source.width; ++x) {
      if (set.IndexOf(Key(s + x * 3)) < 0) return false;
    }
  }
  return true;
}

struct Box {
  std::array<int, 3> lo{};  // r, g, b cell ranges, inclusive
  std::array<int, 3> hi{};
  std::uint64_t count = 0;
};

struct Histogram {
  std::vector<std::uint64_t> count;
  std::vector<std::uint64_t> sum;  // 3 per cell: r, g, b

  std::uint64_t At(const std::array<int, 3>& c) const { return count[Cell(c[0], c[1], c[2])]; }
};

// Shrinks a box to the cells that hold pixels and counts them.
void Shrink(const Histogram& h, Box& box) {
  // The bounds start inverted so that the first cell with pixels sets both. Empty outer layers
  // fall away: a side of 0..31 whose pixels lie in cells 4 to 9 becomes 4..9.
  std::array<int, 3> lo = box.hi, hi = box.lo;
  std::uint64_t total = 0;
  std::array<int, 3> c{};
  for (c[0] = box.lo[0]; c[0] <= box.hi[0]; ++c[0])
    for (c[1] = box.lo[1]; c[1] <= box.hi[1]; ++c[1])
      for (c[2] = box.lo[2]; c[2] <= box.hi[2]; ++c[2]) {
        std::uint64_t n = h.At(c);
        if (n == 0) continue;
        total += n;
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], c[k]);
          hi[k] = std::max(hi[k], c[k]);
        }
      }
  box.lo = lo;
  box.hi = hi;
  box.count = total;
}

// Splits a box across its longest side at the median; false when it is one cell.
bool Split(const Histogram& h, Box& box, Box& other) {
  int axis = 0;
  // Only a strictly longer side takes over, so equal sides prefer red, then green.
  for (int k = 1; k < 3; ++k)
    if (box.hi[k] - box.lo[k] > box.hi[axis] - box.lo[axis]) axis = k;
  if (box.hi[axis] == box.lo[axis]) return false;
  std::vector<std::uint64_t> slab(kCells, 0);
  std::array<int, 3> c{};
  for (c[0] = box.lo[0]; c[0] <= box.hi[0]; ++c[0])
    for (c[1] = box.lo[1]; c[1] <= box.hi[1]; ++c[1])
      for (c[2] = box.lo[2]; c[2] <= box.hi[2]; ++c[2]) slab[c[axis]] += h.At(c);
  std::uint64_t half = box.count / 2, seen = 0;
  int cut = box.lo[axis];
  // Stopping before the last slab keeps it for the other half, and a shrunk box has pixels in its
  // first and last slab, so neither half is empty. Slabs of 5, 1 and 4 pixels have half 5 and are
  // cut after the first; slabs of 1 and 9 are cut there too, although only 1 pixel was seen.
  for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
    seen += slab[v];
    cut = v;
    if (seen >= half) break;
  }
  other = box;
  box.hi[axis] = cut;
  other.lo[axis] = cut + 1;
  Shrink(h, box);
  Shrink(h, other);
  return true;
}

// The median-cut palette of the source and, cell by cell as they are met,
// the palette index each histogram cell maps to.
class MedianCutPalette {
 public:
  // Runs only after the exact set overflowed, so there is at least one pixel. The sums take full
  // 8-bit channel values, not cell numbers, so the means are not tied to the 5-bit grid.
  MedianCutPalette(int colours, CodecRowSource& source, std::vector<std::uint8_t>& palette) {
    Histogram& h = m_Histogram;
    h.count.assign(kCellCount, 0);
    h.sum.assign(static_cast<std::size_t>(kCellCount) * 3, 0);
    for (int y = 0; y < source.height; ++y) {
      const std::uint8_t* s = source.Row(y);
      for (int x = 0; x < source.width; ++x, s += 3) {
        int cell = CellOf(s);
        ++h.count[cell];
        h.sum[cell * 3 + 0] += s[2];
        h.sum[cell * 3 + 1] += s[1];
        h.sum[cell * 3 + 2] += s[0];
      }
    }
    std::vector<Box> boxes(1);
    boxes[0].hi = {kCells - 1, kCells - 1, kCells - 1};
    Shrink(h, boxes[0]);
    std::vector<bool> done(1, false);
    while (static_cast<int>(boxes.size()) < colours) {
      // A box of one cell is marked done and passed over; when no other is left, the palette ends
      // up shorter than asked.
      int pick = -1;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!done[i] && (pick < 0 || boxes[i].count > boxes[pick].count)) pick = static_cast<int>(i);
      if (pick < 0) break;
      Box other;
      if (!Split(h, boxes[pick], other)) {
        done[pick] = true;
        continue;
      }
      boxes.push_back(other);
      done.push_back(false);
    }
    // Palette: the mean colour of each box.
    palette.assign(256 * 3, 0);
    m_Rgb.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      std::uint64_t sum[3] = {0, 0, 0};
      std::array<int, 3> c{};
      for (c[0] = b.lo[0]; c[0] <= b.hi[0]; ++c[0])
        for (c[1] = b.lo[1]; c[1] <= b.hi[1]; ++c[1])
          for (c[2] = b.lo[2]; c[2] <= b.hi[2]; ++c[2])
            for (int k = 0; k < 3; ++k) sum[k] += h.sum[Cell(c[0], c[1], c[2]) * 3 + k];
      // Adding half the count rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3.
      for (int k = 0; k < 3; ++k) m_Rgb[i][k] = b.count != 0 ? static_cast<int>((sum[k] + b.count / 2) / b.count) : 0;
      palette[i * 3 + 0] = static_cast<std::uint8_t>(m_Rgb[i][2]);
      palette[i * 3 + 1] = static_cast<std::uint8_t>(m_Rgb[i][1]);
      palette[i * 3 + 2] = static_cast<std::uint8_t>(m_Rgb[i][0]);
    }
    // -1 marks a cell not looked up yet; the signed 16-bit entries hold it beside 0..255.
    m_Map.assign(kCellCount, -1);
  }

  // Each cell maps to the palette colour nearest to its own mean colour.
  std::uint8_t IndexOf(const std::uint8_t* bgr) {
    const int cell = CellOf(bgr);
    if (m_Map[cell] < 0) {
      const Histogram& h = m_Histogram;
      // The count is the divisor below, so the pixel must come from the source the histogram was
      // built on, where each cell met holds at least one pixel.
      std::uint64_t n = h.count[cell];
      int mean[3];
      for (int k = 0; k < 3; ++k) mean[k] = static_cast<int>((h.sum[cell * 3 + k] + n / 2) / n);
      int best = 0;
      long bestDist = -1;
      for (std::size_t i = 0; i < m_Rgb.size(); ++i) {
        long dist = 0;
        for (int k = 0; k < 3; ++k) dist += static_cast<long>(mean[k] - m_Rgb[i][k]) * (mean[k] - m_Rgb[i][k]);
        // The strict test gives a tie to the lower palette index.
        if (bestDist < 0 || dist < bestDist) {
          bestDist = dist;
          best = static_cast<int>(i);
        }
      }
      m_Map[cell] = static_cast<std::int16_t>(best);
    }
    return static_cast<std::uint8_t>(m_Map[cell]);
  }

 private:
  Histogram m_Histogram;
  std::vector<std::array<int, 3>> m_Rgb;
  std::vector<std::int16_t> m_Map;
};

// The 8-bit rows of a 24-bit source: exact colours when there are few
// enough, else the median-cut palette.
class ReducedRows final : public CodecRowSource {
 public:
  ReducedRows(int colours, CodecRowSource& source) : m_Source(source), m_Exact(colours) {
    width = source.width;
    height = source.height;
    bitsPerPixel = 8;
    m_Line.assign(static_cast<std::size_t>(RowBytes(width, 8)), 0);
    if (CollectExact(source, m_Exact)) {
      palette.assign(256 * 3, 0);
      for (std::size_t i = 0; i < m_Exact.Order().size(); ++i) {
        std::uint32_t k = m_Exact.Order()[i];
        palette[i * 3 + 0] = static_cast<std::uint8_t>(k & 0xFF);
        palette[i * 3 + 1] = static_cast<std::uint8_t>((k >> 8) & 0xFF);
        palette[i * 3 + 2] = static_cast<std::uint8_t>((k >> 16) & 0xFF);
      }
    } else {
      m_MedianCut = std::make_unique<MedianCutPalette>(colours, source, palette);
    }
  }

  // Every call fills the same line buffer, so a row must be used or copied before the next one is
  // asked for.
  const std::uint8_t* Row(int y) override {
    const std::uint8_t* s = m_Source.Row(y);
    std::uint8_t* d = m_Line.data();
    if (m_MedianCut != nullptr) {
      for (int x = 0; x < width; ++x, s += 3) d[x] = m_MedianCut->IndexOf(s);
    } else {
      for (int x = 0; x < width; ++x, s += 3) d[x] = static_cast<std::uint8_t>(m_Exact.IndexOf(Key(s)));
    }
    return d;
  }

 private:
  CodecRowSource& m_Source;
  ExactColours m_Exact;
  std::unique_ptr<MedianCutPalette> m_MedianCut;
  std::vector<std::uint8_t> m_Line;
};

}  // namespace

int ImageCodecs::ReduceRows(int colours, CodecRowSource& source, std::unique_ptr<CodecRowSource>& reduced) {
  reduced.reset();
  if (source.bitsPerPixel != 24 || colours < 2 || colours > 256) return kErrBadArgument;
  try {
    reduced = std::make_unique<ReducedRows>(colours, source);
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  return kOk;
}

// dest must have its width, height and stride set, since they size the buffer here. If ReduceRows
// fails, dest is left as it was; if the pixels cannot be allocated, its pixels and palette are
// emptied.
int ReduceTo8Bit(int colours, const CodecImage& source, CodecImage& dest) {
  CodecImageRows rows(source);
  std::unique_ptr<CodecRowSource> reduced;
  if (int rc = ReduceRows(colours, rows, reduced); rc != kOk) return rc;
  try {
    dest.pixels.assign(dest.stride * static_cast<std::size_t>(dest.height), 0);
  } catch (const std::bad_alloc&) {
    dest.pixels.clear();
    dest.palette.clear();
    return kErrNoMemory;
  }
  for (int y = 0; y < dest.height; ++y) {
    const std::uint8_t* row = reduced->Row(y);
    std::copy(row, row + dest.width, dest.Row(y));
  }
  dest.palette = reduced->palette;
  return kOk;
}
