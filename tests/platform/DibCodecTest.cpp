/*
 * Feeds hand-built DIB and BMP bytes to the readers, the painter and the header writers and
 * compares the results with values worked out by hand. A table of small pictures goes through
 * CheckPackedDib, which fills a DibLayout; that layout then drives both row decoding and painting,
 * and the same bytes wrapped as a BMP file must come back unchanged. A second table of malformed
 * blocks must be refused with a reason. The remaining tests patch file headers, read from an open
 * file, and compare written headers byte by byte. A layout has meaning only after its check has
 * passed, so the tests assert that first.
 */
#include "platform/DibCodec.h"

#include <climits>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/DibBuilder.h"

namespace {

using Grid = std::vector<std::vector<std::uint32_t>>;  // rows top-down, 0x00RRGGBB

// One picture to decode. The expected grid lists the top row first, whatever order the bytes
// store, so a bottom-up case has its rows swapped between build and expected.
struct DecodeCase {
  const char* name;
  std::function<DibBytes()> build;
  Grid expected;
};

// Written as red, green, blue from the high byte down, while Quad and Triple store blue first.
// kBlack is also the result expected for an index past the colour table.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0;

// A 40-byte header has no room for masks, so they follow it as three 32-bit words and the rows
// start at byte 52. The caller still has to append the rows.
DibBytes Masks40(int width, int height, int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  DibBytes d;
  d.Info(width, height, bits, DibCompression::BitFields).U32(r).U32(g).U32(b);
  return d;
}

std::vector<DecodeCase> DecodeCases() {
  return {
      {"1 bit, info header, bottom row stored first",
       [] {
         DibBytes d;
         d.Info(10, 2, 1).Quad(kRed).Quad(kBlue);
         // PadFrom counts from the start of the row, so each row needs its own start taken after
         // the header, the table and the rows before it.
         size_t r = d.Size();
         d.Bytes({0xA0, 0x40}).PadFrom(r);  // bottom row: 1010000001
         r = d.Size();
         d.Bytes({0xFF, 0xC0}).PadFrom(r);  // top row: all ones
         return d;
       },
       {{kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue},
        {kBlue, kRed, kBlue, kRed, kRed, kRed, kRed, kRed, kRed, kBlue}}},
      {"4 bit, short colour table, index past it is black",
       [] {
         DibBytes d;
         d.Info(3, 1, 4, 0, 3).Quad(kGreen).Quad(0xFFFFFF).Quad(0x808080);
         size_t r = d.Size();
         // The high half of a byte is the left pixel: 2, 0, then 5. The table has three entries,
         // so index 5 lies past it and must give black instead of bytes of the row. The last half
         // byte is filler.
         d.Bytes({0x20, 0x50}).PadFrom(r);
         return d;
       },
       {{0x808080, kGreen, kBlack}}},
      {"1 bit, core header with triples",
       [] {
         DibBytes d;
         d.Core(3, 1, 1).Triple(0x102030).Triple(0xFFEEDD);
         d.Bytes({0x40, 0, 0, 0});  // 010
         return d;
       },
       {{0x102030, 0xFFEEDD, 0x102030}}},
      {"4 bit, core header, sixteen triples",
       [] {
         DibBytes d;
         d.Core(3, 1, 4);
         // A core header has no colour count, so a 4-bit picture needs all sixteen entries. Entry
         // i is i * 0x111111, which makes index 9 read as 0x999999.
         for (int i = 0; i < 16; ++i) d.Triple(static_cast<std::uint32_t>(i * 0x111111));
         d.Bytes({0xF3, 0x90, 0, 0});
         return d;
       },
       {{0xFFFFFF, 0x333333, 0x999999}}},
      {"8 bit, core header with triples",
       [] {
         DibBytes d;
         d.Core(2, 2, 8).Triple(0x112233);
         // Entries 1 to 254 are filler that puts 0xABCDEF at index 255, the last one. A reader
         // that took four bytes for each entry would miss it.
         for (int i = 1; i < 255; ++i) d.Triple(0);
         d.Triple(0xABCDEF);
         d.Bytes({0, 255, 0, 0}).Bytes({255, 255, 0, 0});
         return d;
       },
       {{0xABCDEF, 0xABCDEF}, {0x112233, 0xABCDEF}}},
      {"8 bit, info header with two colours used",
       [] {
         DibBytes d;
         d.Info(2, 1, 8, 0, 2).Quad(0x010203).Quad(0x040506).Bytes({1, 0, 0, 0});
         return d;
       },
       {{0x040506, 0x010203}}},
      {"16 bit, 5-5-5 without masks",
       [] {
         DibBytes d;
         // 0x7C00 sets all five red bits. 0x0210 holds 16 in green and in blue, and 16 of 31
         // widens to 0x84, with no red.
         d.Info(2, 1, 16).U16(0x7C00).U16(0x0210);
         return d;
       },
       {{kRed, 0x008484}}},
      {"16 bit, 5-6-5 masks after a 40-byte header",
       [] {
         DibBytes d = Masks40(3, 1, 16, 0xF800, 0x07E0, 0x001F);
         // 0x0821 holds 1 in each channel: 1 of 31 widens to 8 for red and blue, 1 of 63 to 4 for
         // green. The fourth word only pads the row of 6 bytes to 8.
         d.U16(0x07E0).U16(0x0821).U16(0xFFFF).U16(0);
         return d;
       },
       {{kGreen, 0x080408, 0xFFFFFF}}},
      {"16 bit, masks inside a 52-byte header",
       [] {
         DibBytes d;
         // The masks lie inside the header here, so the rows start at byte 52 and no further masks
         // are skipped. Red has the lowest five bits, so 0x001F must read as red; a reader with a
         // fixed channel order would give blue.
         d.Info(1, 1, 16, DibCompression::BitFields, 0, 52).U32(0x001F).U32(0x03E0).U32(0x7C00);
         d.U16(0x001F).U16(0);
         return d;
       },
       {{kRed}}},
      {"24 bit, core header, padded row",
       [] {
         DibBytes d;
         d.Core(2, 1, 24).Bytes({0x33, 0x22, 0x11, 0xFF, 0x00, 0x00, 0, 0});
         return d;
       },
       {{0x112233, kBlue}}},
      {"24 bit, negative height stores the top row first",
       [] {
         DibBytes d;
         d.Info(1, -2, 24).Bytes({0, 0, 0xFF, 0}).Bytes({0, 0xFF, 0, 0});
         return d;
       },
       {{kRed}, {kGreen}}},
      {"32 bit without masks ignores the top byte",
       [] {
         DibBytes d;
         d.Info(1, 1, 32).Bytes({0x33, 0x22, 0x11, 0xFF});
         return d;
       },
       {{0x112233}}},
      {"32 bit, masks in a 124-byte header, red lowest",
       [] {
         DibBytes d;
         // Three colour masks and the alpha mask fill the header up to byte 56, and zeros take it
         // to 124. The bytes 0x11, 0x22, 0x33 then read as red, green, blue, the reverse of a
         // 32-bit picture without masks.
         d.Info(2, 1, 32, DibCompression::BitFields, 0, 124).U32(0x000000FF).U32(0x0000FF00).U32(0x00FF0000);
         d.U32(0xFF000000).Zeros(124 - 56);
         d.Bytes({0x11, 0x22, 0x33, 0x44}).Bytes({0xFF, 0, 0, 0});
         return d;
       },
       {{0x112233, kRed}}},
      {"32 bit, 10-bit masks keep their top 8 bits",
       [] {
         DibBytes d = Masks40(1, 1, 32, 0x3FF00000, 0x000FFC00, 0x000003FF);
         // Each 10-bit value loses its two lowest bits: 0x3FF gives 0xFF, 0x200 gives 0x80 and 4
         // gives 1.
         d.U32((0x3FFu << 20) | (0x200u << 10) | 0x004u);
         return d;
       },
       {{0xFF8001}}},
  };
}

// Decodes one full row per call, with y counted from the top. The grid takes its size from the
// layout, so the layout must have passed CheckPackedDib; its height is positive even when the
// header's is negative.
Grid DecodeAll(const DibLayout& l, const BYTE* data) {
  Grid g(static_cast<size_t>(l.height), std::vector<std::uint32_t>(static_cast<size_t>(l.width)));
  for (int y = 0; y < l.height; ++y) DecodeDibPixels(l, data, y, 0, l.width, g[static_cast<size_t>(y)].data());
  return g;
}

TEST(DibDecode, EveryDepthAndHeaderKindGivesTheRightColours) {
  for (const auto& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    DibBytes d = c.build();
    DibLayout l;
    std::string why;
    ASSERT_TRUE(CheckPackedDib(d.b.data(), d.Size(), l, &why)) << why;
    EXPECT_EQ(DecodeAll(l, d.b.data()), c.expected);

    // The same picture painted at its own size into 32-bit memory.
    int w = l.width, h = l.height;
    // The fill value is in no expected grid, so a pixel that the painter leaves out shows up as a
    // mismatch.
    std::vector<std::uint32_t> mem(static_cast<size_t>(w * h), 0xDEADBEEF);
    PixelTarget t{mem.data(), w, h, static_cast<size_t>(w) * 4};
    ASSERT_TRUE(PaintDibToPixels(l, d.b.data(), RECT{0, 0, w, h}, RECT{0, 0, w, h}, t));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(mem[static_cast<size_t>(y * w + x)], c.expected[y][x]);

    // And read from a BMP file around it.
    DibLayout hl;
    // Only bitsOffset is used from this layout: the file header has to say where the rows start,
    // which depends on the header size, the masks and the colour table.
    CheckDibHeader(d.b.data(), d.Size(), hl);
    // The temporary file bytes live until the end of this statement, which covers the call. The
    // result is looked at afterwards, so it must hold its own bytes.
    auto dib = ReadBmpBytesToDib(BmpFileAround(d.b, static_cast<std::uint32_t>(hl.bitsOffset)).data(), 14 + d.Size(),
                                 &why);
    ASSERT_NE(dib, nullptr) << why;
    EXPECT_EQ(dib->bytes, d.b);
  }
}

TEST(DibDecode, HeaderFunctions) {
  DibBytes core;
  // With 8 bits a core header implies 256 entries of three bytes, 768 in all, although nothing in
  // the header says so.
  core.Core(7, 5, 8).Zeros(256 * 3);
  PackedDib coreDib{core.b};
  EXPECT_EQ(DibPixelWidth(&coreDib), 7);
  EXPECT_EQ(DibPixelHeight(&coreDib), 5);
  EXPECT_EQ(DibColorCount(&coreDib), 256u);
  EXPECT_EQ(DibColorTableSize(&coreDib), 768u);
  EXPECT_EQ(DibPixelBits(&coreDib), coreDib.data() + 12 + 768);  // the rows are missing, the header is sound

  DibBytes info;
  info.Info(3, -4, 8, 0, 2).Quad(0).Quad(0);
  PackedDib infoDib{info.b};
  // The header functions give the height with its sign, unlike the layout, whose height is used as
  // a row count.
  EXPECT_EQ(DibPixelHeight(&infoDib), -4);
  EXPECT_EQ(DibColorCount(&infoDib), 2u);
  EXPECT_EQ(DibColorTableSize(&infoDib), 8u);
  EXPECT_EQ(DibPixelBits(&infoDib), infoDib.data() + 48);

  PackedDib masks{Masks40(1, 1, 16, 0xF800, 0x07E0, 0x1F).b};
  // Masks are not colours: the count stays 0, yet the rows move 12 bytes on, from 40 to 52.
  EXPECT_EQ(DibColorCount(&masks), 0u);
  EXPECT_EQ(DibPixelBits(&masks), masks.data() + 52);

  // Five bytes name a 40-byte header that is not there. The functions must answer 0 or null from
  // the length alone, as they do for a null pointer.
  PackedDib shortDib{std::vector<BYTE>{40, 0, 0, 0, 1}};
  EXPECT_EQ(DibPixelWidth(&shortDib), 0);
  EXPECT_EQ(DibPixelBits(&shortDib), nullptr);
  EXPECT_EQ(DibPixelWidth(nullptr), 0);
  EXPECT_EQ(DibColorTableSize(nullptr), 0u);
}

TEST(DibDecode, StretchAndClip) {
  DibBytes d;
  // The bottom row comes first: red, green and two padding bytes, then blue, white and two more.
  d.Info(2, 2, 24).Bytes({0, 0, 0xFF, 0, 0xFF, 0, 0, 0}).Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0});
  DibLayout l;
  ASSERT_TRUE(CheckPackedDib(d.b.data(), d.Size(), l));
  // top row: blue, white; bottom row: red, green
  std::vector<std::uint32_t> mem(16, 7);
  // Four pixels of 4 bytes make the stride of 16; it is given in bytes, not in pixels.
  PixelTarget t{mem.data(), 4, 4, 16};
  ASSERT_TRUE(PaintDibToPixels(l, d.b.data(), RECT{0, 0, 4, 4}, RECT{0, 0, 2, 2}, t));
  std::vector<std::uint32_t> doubled = {kBlue, kBlue,  0xFFFFFF, 0xFFFFFF, kBlue, kBlue,  0xFFFFFF, 0xFFFFFF,
                                        kRed,  kRed,   kGreen,   kGreen,   kRed,  kRed,   kGreen,   kGreen};
  EXPECT_EQ(mem, doubled);

  // Partly outside the target: only the inside is painted.
  std::fill(mem.begin(), mem.end(), 7u);
  // The 2 x 2 picture is painted at its own size from (3, -1). Its top row falls above the target
  // and its right column beyond x = 3, so only the bottom left pixel, red, lands, at (3, 0).
  ASSERT_TRUE(PaintDibToPixels(l, d.b.data(), RECT{3, -1, 5, 1}, RECT{0, 0, 2, 2}, t));
  std::vector<std::uint32_t> clipped(16, 7);
  clipped[3] = kRed;
  EXPECT_EQ(mem, clipped);

  // Rectangles that are empty or leave the DIB are refused.
  EXPECT_FALSE(PaintDibToPixels(l, d.b.data(), RECT{0, 0, 0, 4}, RECT{0, 0, 2, 2}, t));
  EXPECT_FALSE(PaintDibToPixels(l, d.b.data(), RECT{0, 0, 4, 4}, RECT{0, 0, 3, 2}, t));
  EXPECT_FALSE(PaintDibToPixels(l, d.b.data(), RECT{0, 0, 4, 4}, RECT{-1, 0, 2, 2}, t));
  // The width of this rectangle, INT_MAX - INT_MIN, does not fit an int, so it must be refused
  // without being computed in one.
  EXPECT_FALSE(PaintDibToPixels(l, d.b.data(), RECT{INT_MIN, 0, INT_MAX, 4}, RECT{0, 0, 2, 2}, t));
}

struct HostileDib {
  const char* name;
  std::function<DibBytes()> build;
};

// Where a case is about one header field, the zeros after it supply the rows: a 1 x 1 picture of
// 24 bits needs 4 bytes, so in "two planes" the plane count alone can be the reason for the
// refusal.
std::vector<HostileDib> HostileDibs() {
  // The builders capture this helper by value because they run after the function has returned.
  auto info = [](int w, int h, int bits, std::uint32_t comp = 0, std::uint32_t used = 0) {
    DibBytes d;
    d.Info(w, h, bits, comp, used);
    return d;
  };
  return {
      {"empty", [] { return DibBytes(); }},
      {"three bytes", [] { return DibBytes().Bytes({40, 0, 0}); }},
      {"unknown header size", [] { return DibBytes().U32(41).Zeros(60); }},
      {"header longer than the block", [=] {
         DibBytes d = info(1, 1, 24);
         d.b.resize(39);
         return d;
       }},
      {"zero width", [=] { return info(0, 1, 24).Zeros(4); }},
      {"negative width", [=] { return info(-5, 1, 24).Zeros(64); }},
      {"zero height", [=] { return info(1, 0, 24).Zeros(4); }},
      {"most negative height", [=] { return info(1, INT_MIN, 24).Zeros(4); }},
      {"two planes", [] { return DibBytes().Info(1, 1, 24, 0, 0, 40, 0, 2).Zeros(4); }},
      {"bit count 2", [=] { return info(1, 1, 2).Zeros(64); }},
      {"bit count 0", [=] { return info(1, 1, 0).Zeros(64); }},
      {"bit count 64", [=] { return info(1, 1, 64).Zeros(64); }},
      {"core header with 16 bits", [] { return DibBytes().Core(1, 1, 16).Zeros(4); }},
      {"core zero height", [] { return DibBytes().Core(1, 0, 24).Zeros(4); }},
      {"run-length compression", [=] { return info(1, 1, 8, DibCompression::Rle8).Zeros(2000); }},
      {"unknown compression", [=] { return info(1, 1, 24, 7).Zeros(4); }},
      {"bit fields with 24 bits", [=] { return info(1, 1, 24, DibCompression::BitFields).Zeros(16); }},
      {"bit-field masks past the end", [=] { return info(1, 1, 16, DibCompression::BitFields).U32(0xF800); }},
      {"zero mask", [] { return Masks40(1, 1, 16, 0xF800, 0, 0x1F).Zeros(4); }},
      {"mask with a hole", [] { return Masks40(1, 1, 16, 0xF400, 0x07E0, 0x1F).Zeros(4); }},
      {"overlapping masks", [] { return Masks40(1, 1, 16, 0xF800, 0x0FE0, 0x1F).Zeros(4); }},
      {"mask beyond 16 bits", [] { return Masks40(1, 1, 16, 0x1F0000, 0x07E0, 0x1F).Zeros(4); }},
      {"more colours than 8 bits hold", [=] { return info(1, 1, 8, 0, 300).Zeros(300 * 4 + 4); }},
      {"colour table past the end", [=] { return info(1, 1, 8).Zeros(100 * 4); }},
      {"huge colour count on 24 bits", [=] { return info(1, 1, 24, 0, 0xFFFFFFFF).Zeros(64); }},
      {"rows one byte short", [=] {
         // Three pixels take 9 bytes, padded to 12, so two rows need 24 bytes and the block has
         // 23.
         DibBytes d = info(3, 2, 24);
         d.Zeros(2 * 12 - 1);
         return d;
       }},
      {"huge dimensions", [=] { return info(INT_MAX, INT_MAX, 32).Zeros(64); }},
      {"huge core dimensions", [] { return DibBytes().Core(65535, 65535, 24).Zeros(64); }},
      {"image size field smaller than the rows", [] { return DibBytes().Info(4, 4, 24, 0, 0, 40, 10).Zeros(48); }},
  };
}

TEST(DibDecode, HostileDibsAreRefused) {
  for (const auto& c : HostileDibs()) {
    SCOPED_TRACE(c.name);
    DibBytes d = c.build();
    // An exact-size copy so that the sanitizer sees any read past the end.
    std::unique_ptr<BYTE[]> exact(new BYTE[d.Size() + 1]);
    std::copy(d.b.begin(), d.b.end(), exact.get());
    DibLayout l;
    std::string why;
    // An empty block is passed as a null pointer with size 0, which must be refused with a reason
    // like the others.
    EXPECT_FALSE(CheckPackedDib(d.Size() == 0 ? nullptr : exact.get(), d.Size(), l, &why));
    EXPECT_FALSE(why.empty());
    PackedDib dib{d.b};
    // The header functions have no way to report an error, so the calls only have to come back
    // from a malformed block; their values are left open.
    DibPixelWidth(&dib);
    DibPixelHeight(&dib);
    DibColorTableSize(&dib);
    DibPixelBits(&dib);
    // Inside a BMP file the same header is refused too.
    auto file = BmpFileAround(d.b, static_cast<std::uint32_t>(d.Size() < 54 ? d.Size() : 54));
    EXPECT_EQ(ReadBmpBytesToDib(file.data(), file.size()), nullptr);
  }
}

// The reasons count in words: one bit, one entry and one byte in the singular.
TEST(DibDecode, ReasonsSayACountOfOneInTheSingular) {
  // The texts also fix the order of the checks. The first two blocks end right after the header,
  // yet the reason must name the clash of fields and not the missing masks or table.
  const struct {
    DibBytes dib;
    const char* why;
  } cases[] = {
      {DibBytes().Info(1, 1, 1, DibCompression::BitFields), "bit-field masks with 1 bit per pixel"},
      {DibBytes().Info(1, 1, 1, 0, 3), "3 colours for 1 bit per pixel"},
      {DibBytes().Info(1, 1, 8, 0, 1), "colour table of 1 entry past the end of the block"},
      {DibBytes().Info(1, 1, 24).Zeros(1), "4 bytes of rows, 1 byte left in the block"},
  };
  for (const auto& c : cases) {
    DibLayout l;
    std::string why;
    EXPECT_FALSE(CheckPackedDib(c.dib.b.data(), c.dib.Size(), l, &why));
    EXPECT_EQ(why, c.why);
  }
}

// A 2 x 1 8-bit DIB with two colours.
DibBytes SmallDib() {
  // The table ends at byte 48 and the one row takes the DIB to 52 bytes, so a file around it has
  // 66. The tests below rely on both numbers.
  DibBytes d;
  d.Info(2, 1, 8, 0, 2).Quad(kRed).Quad(kBlue).Bytes({1, 0, 0, 0});
  return d;
}

TEST(BmpFileRead, GapBeforeTheRowsAndTrailingBytes) {
  DibBytes d = SmallDib();
  std::vector<BYTE> file = BmpFileAround(d.b, 48);
  // Ten unused bytes between the table and the rows, counted in the offset and the size.
  file.insert(file.begin() + 14 + 48, 10, 0xEE);
  // The file has 76 bytes at this point, so the low byte of the size field is enough. It is set
  // before the three trailing bytes are added, which leaves them outside the stated size.
  file[2] = static_cast<BYTE>(file.size());
  file[10] = static_cast<BYTE>(14 + 48 + 10);
  file.insert(file.end(), {1, 2, 3});  // past the file size field
  std::string why;
  auto dib = ReadBmpBytesToDib(file.data(), file.size(), &why);
  ASSERT_NE(dib, nullptr) << why;
  // The gap is closed and the tail dropped: what comes back is the packed DIB with its rows right
  // after the table.
  EXPECT_EQ(dib->bytes, d.b);
}

TEST(BmpFileRead, LyingFileHeadersAreRefused) {
  const std::vector<BYTE> good = BmpFileAround(SmallDib().b, 48);
  // The unpatched file must read, or the refusals below would prove nothing.
  ASSERT_NE(ReadBmpBytesToDib(good.data(), good.size()), nullptr);
  // Changes one little-endian field in a fresh copy: the file size is at byte 2, the offset of the
  // rows at byte 10.
  auto patch32 = [&](size_t at, std::uint32_t v) {
    std::vector<BYTE> f = good;
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<BYTE>(v >> (8 * i));
    return f;
  };
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  std::vector<BYTE> noBM = good;
  noBM[0] = 'M';
  std::vector<BYTE> truncated(good.begin(), good.end() - 1);
  // The file has 66 bytes and its row takes bytes 62 to 65. A size of 65 or an offset of 63
  // therefore leaves 3 of the 4 row bytes, and offset 58 points at the second colour entry.
  const std::vector<Case> cases = {
      {"no signature", noBM},
      {"thirteen bytes", std::vector<BYTE>(good.begin(), good.begin() + 13)},
      {"truncated", truncated},
      {"size field past the end", patch32(2, static_cast<std::uint32_t>(good.size() + 1))},
      {"huge size field", patch32(2, 0xFFFFFFFF)},
      {"size field too small for the rows", patch32(2, static_cast<std::uint32_t>(good.size() - 1))},
      {"size field zero", patch32(2, 0)},
      {"offset inside the header", patch32(10, 14 + 20)},
      {"offset inside the colour table", patch32(10, 14 + 44)},
      {"offset before the DIB", patch32(10, 4)},
      {"offset past the end", patch32(10, static_cast<std::uint32_t>(good.size() + 1))},
      {"offset leaves too few rows", patch32(10, 14 + 48 + 1)},
      {"offset huge", patch32(10, 0xFFFFFFF0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(ReadBmpBytesToDib(c.bytes.data(), c.bytes.size(), &why), nullptr);
    EXPECT_FALSE(why.empty());
  }
}

TEST(BmpFileRead, FromAnOpenFileReadsOnlyWhatIsThere) {
  TempDir dir;
  const std::vector<BYTE> good = BmpFileAround(SmallDib().b, 48);
  WriteFileBytes(dir / "good.bmp", std::string(good.begin(), good.end()));
  std::FILE* f = std::fopen((dir / "good.bmp").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The reader does not close the file; the caller does, after success and after failure alike.
  auto dib = ReadBmpFileToDib(f);
  std::fclose(f);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->bytes, SmallDib().b);

  // A file that claims 4 GB but holds 60 bytes is refused after reading them.
  std::vector<BYTE> liar = good;
  liar[2] = liar[3] = liar[4] = liar[5] = 0xFF;
  WriteFileBytes(dir / "liar.bmp", std::string(liar.begin(), liar.end()));
  f = std::fopen((dir / "liar.bmp").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string why;
  EXPECT_EQ(ReadBmpFileToDib(f, &why), nullptr);
  std::fclose(f);
  EXPECT_NE(why.find("only"), std::string::npos) << why;
  EXPECT_EQ(ReadBmpFileToDib(nullptr), nullptr);
}

TEST(BmpFileWrite, HeadersAndSizeLimits) {
  BYTE fh[14], ih[40];
  // The argument is the byte count of the rows: 3 rows of 16 bytes make 48, and with 54 bytes of
  // headers the size field becomes 102.
  WriteBmpFileHeader(fh, Bmp24FileHeader(48));
  WriteDibInfoHeader(ih, Dib24InfoHeader(5, 3));
  const BYTE expectFh[14] = {'B', 'M', 102, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(fh, fh + 14), std::vector<BYTE>(expectFh, expectFh + 14));
  std::vector<BYTE> expectIh(40, 0);
  expectIh[0] = 40;
  expectIh[4] = 5;
  expectIh[8] = 3;
  expectIh[12] = 1;
  expectIh[14] = 24;
  EXPECT_EQ(std::vector<BYTE>(ih, ih + 40), expectIh);

  // A row is three bytes a pixel rounded up to a multiple of 4: 3 becomes 4, 15 becomes 16, and 12
  // stays.
  EXPECT_EQ(Dib24Stride(1), 4u);
  EXPECT_EQ(Dib24Stride(5), 16u);
  EXPECT_EQ(Dib24Stride(4), 12u);
  EXPECT_TRUE(Bmp24SizesFit(1, 1));
  // 20000 rows of 60000 bytes make 1.2 GB, which a 32-bit size field can hold.
  EXPECT_TRUE(Bmp24SizesFit(20000, 20000));
  EXPECT_FALSE(Bmp24SizesFit(40000, 40000));  // 4.8 GB of rows
  EXPECT_FALSE(Bmp24SizesFit(0, 5));
  EXPECT_FALSE(Bmp24SizesFit(5, -1));
  EXPECT_FALSE(Bmp24SizesFit(INT_MAX, INT_MAX));
}

}  // namespace
