/*
 * Sends bitmaps out to BMP files and packed DIBs and back, comparing pixels or exact bytes, then
 * checks how unsuitable input is refused. Most tests start from a gradient or a plain fill and
 * read the result through the device context. Failures are reported in two places, message boxes
 * recorded by Messages() and the pending error text of g_Logger, and the tests pin which of them
 * is used. Recorded messages pile up in call order, so the expected lists must follow the order of
 * the calls. The fixture gives each test its own folder and a reset logger.
 */
#include "render/DADC.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/Logger.h"
#include "platform/DibBuilder.h"
#include "render/PrimTestSupport.h"

namespace {

// A bitmap whose pixel (x, y) has red x * 40, green y * 70 and blue 200.
std::unique_ptr<CDADC> Gradient(int w, int h) {
  // Red varies by column, green by row and blue is constant, so a flipped picture, a shifted row
  // or swapped channels all make a comparison fail.
  auto d = std::make_unique<CDADC>(w, h, RGB(0, 0, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) d->GetDC()->SetPixel(x, y, RGB(x * 40, y * 70, 200));
  return d;
}

bool SamePixels(const CDADC& a, const CDADC& b) {
  // Comparing the sizes first keeps the loops inside both bitmaps and makes pictures of different
  // size unequal.
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (a.GetDC()->GetPixel(x, y) != b.GetDC()->GetPixel(x, y)) return false;
  return true;
}

class DADCTest : public ::testing::Test {
 protected:
  // The pending error text is global, so one left by an earlier test would otherwise show up in
  // Pending() here.
  void SetUp() override { g_Logger.ResetForTest(); }
  std::string Pending() const { return g_Logger.GetPendingErrorText(); }
  TempDir m_Dir;
};

TEST_F(DADCTest, SizesAndHeaders) {
  CDADC one(1, 1, RGB(1, 2, 3));
  // Rows are padded to a multiple of 4 bytes: one 24-bit pixel takes 3 bytes and so a stride of 4.
  // The file is 54 bytes of headers plus 4.
  EXPECT_EQ(one.GetStride(), 4);
  EXPECT_EQ(one.GetImageSize(), 4u);
  EXPECT_EQ(one.GetFileHeader().size, 58u);
  EXPECT_EQ(one.GetDC()->GetPixel(0, 0), RGB(1, 2, 3));

  CDADC five(5, 3, 0);
  // Five pixels are 15 bytes, padded to 16; three rows make 48, and with the headers the file has
  // 102 bytes.
  EXPECT_EQ(five.GetStride(), 16);
  EXPECT_EQ(five.GetImageSize(), 48u);
  const BmpFileHeader& fh = five.GetFileHeader();
  // The bytes "BM" read as a little-endian 16-bit number. The bits start at 54, after a 14-byte
  // file header and a 40-byte info header.
  EXPECT_EQ(fh.type, 0x4D42);
  EXPECT_EQ(fh.size, 102u);
  EXPECT_EQ(fh.offBits, 54u);
  const DibInfoHeader& ih = five.GetInfoHeader();
  EXPECT_EQ(ih.width, 5);
  EXPECT_EQ(ih.height, 3);
  EXPECT_EQ(ih.bitCount, 24);
  // An uncompressed BMP may leave this field 0; readers work the size out from the width, height
  // and bit count.
  EXPECT_EQ(ih.sizeImage, 0u);
}

TEST_F(DADCTest, BmpFileIsByteExactAndReadsBack) {
  auto d = Gradient(5, 3);
  auto path = m_Dir / "five.bmp";
  ASSERT_TRUE(d->WriteBmpFile(path));
  std::string file = ReadFileBytes(path);

  // The expected file is put together field by field, independently of CDADC, so an error shared
  // by writing and reading cannot hide.
  DibBytes expect;
  expect.U16(0x4D42).U32(54 + 48).U16(0).U16(0).U32(54);
  expect.U32(40).I32(5).I32(3).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
  for (int y = 2; y >= 0; --y) {  // bottom row first
    // Pixels are stored as blue, green, red; 15 bytes of them need one byte of padding.
    for (int x = 0; x < 5; ++x) expect.U8(200).U8(y * 70).U8(x * 40);
    expect.Zeros(1);
  }
  EXPECT_EQ(file, expect.Str());

  // The target is filled with another colour so that equal pixels can only come from the file. Its
  // size must match, because the reader refuses other sizes.
  CDADC back(5, 3, RGB(9, 9, 9));
  EXPECT_TRUE(back.ReadCacheBitmapFile(path));
  EXPECT_TRUE(SamePixels(*d, back));
  EXPECT_TRUE(Messages().Texts().empty());

  CDADC tiny(1, 1, RGB(0x10, 0x20, 0x30));
  ASSERT_TRUE(tiny.WriteBmpFile(m_Dir / "one.bmp"));
  std::string one = ReadFileBytes(m_Dir / "one.bmp");
  ASSERT_EQ(one.size(), 58u);
  // 0x3A is 58, the file size. The length is passed to std::string because the literal holds zero
  // bytes that would otherwise end it.
  EXPECT_EQ(one.substr(2, 4), std::string("\x3A\0\0\0", 4));
  EXPECT_EQ(one.substr(54), std::string("\x30\x20\x10\0", 4));
}

TEST_F(DADCTest, LargeFileCrossesWriteBlocksAndReplacesTheOldFile) {
  auto d = Gradient(211, 97);  // 636 bytes a row, 61692 bytes: one full block and a part
  auto path = m_Dir / "big.bmp";
  WriteFileBytes(path, "old contents");
  ASSERT_TRUE(d->WriteBmpFile(path));
  std::string file = ReadFileBytes(path);
  // CopyDibBits uses the layout of the file after its headers, bottom row first and padding
  // included, so the two can be compared directly.
  std::vector<BYTE> bits = d->CopyDibBits();
  ASSERT_EQ(file.size(), 54 + bits.size());
  EXPECT_EQ(file.substr(54), std::string(bits.begin(), bits.end()));
  // Nothing but the picture is left in the folder.
  int files = 0;
  // A temporary file left beside the picture would raise the count to 2.
  for (const auto& e : std::filesystem::directory_iterator(m_Dir.Path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(DADCTest, ReplacedFileKeepsItsLinkAndPermissions) {
  namespace fs = std::filesystem;
  fs::create_directories(m_Dir / "real");
  const fs::path real = m_Dir / "real" / "pic.bmp";
  WriteFileBytes(real, "old");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
  // Owner-only access differs from the usual mode of a new file, so a writer that replaces the
  // file has to carry the mode over to pass.
  fs::permissions(real, mode, fs::perm_options::replace);
  const fs::path link = m_Dir / "link.bmp";
  fs::create_symlink(real, link);
  CDADC d(2, 2, RGB(1, 2, 3));
  // Writing through the link must replace the file it points to. Renaming a new file over the
  // link's own path would turn the link into a regular file and leave the old picture in place.
  ASSERT_TRUE(d.WriteBmpFile(link));
  EXPECT_TRUE(fs::is_symlink(link));
  // Two pixels are 6 bytes, padded to 8, in each of two rows.
  EXPECT_EQ(ReadFileBytes(real).size(), 54u + 2 * 8);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, mode);
  // The only entry is the picture, so nothing temporary stays next to the link's target either.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_Dir / "real"), fs::directory_iterator()), 1);
  EXPECT_TRUE(Messages().Texts().empty());
}

// A write that fails shows one box naming the file and saying why; the
// writer's own texts go to the log.
TEST_F(DADCTest, WriteFailuresShowTheirMessages) {
  LogCapture log;
  // A default-constructed CDADC has no pixels, which both writers refuse before using the file.
  CDADC empty;
  EXPECT_FALSE(empty.WriteBmpFile(m_Dir / "x.bmp"));
  EXPECT_FALSE(empty.WriteBitmap(stdout));
  CDADC d(3, 3, 0);
  EXPECT_FALSE(d.WriteBitmap(nullptr));
  auto missing = m_Dir / "no such folder" / "x.bmp";
  EXPECT_FALSE(d.WriteBmpFile(missing));
  // A folder, or a write-protected file, under the target name cannot be
  // opened for writing and stays as it is.
  auto folder = m_Dir / "folder.bmp";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(d.WriteBmpFile(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The writer's own wording reaches only the log; the box carries the reason in plain words, as
  // listed next.
  EXPECT_TRUE(log.Has("Could not open " + folder.string() + " to\nwrite bitmap"));
  std::vector<std::string> expected = {
      "CDADC::WriteBmpFile called with\nNULL pointers for " + (m_Dir / "x.bmp").string(),
      "CDADC::WriteBitmap(): pbuff = NULL",
      "CDADC::WriteBitmap(): Bad File pointer",
      "Cannot write " + missing.string() + ":\nthe folder " + missing.parent_path().string() + " does not exist",
      "Cannot write " + folder.string() + ":\nit is a folder, not a regular file",
  };
  auto locked = m_Dir / "locked.bmp";
  WriteFileBytes(locked, "old");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
  // The expected text is added only if the call was made, which keeps the list in step with the
  // boxes.
  if (::geteuid() != 0) {  // root may write anything
    EXPECT_FALSE(d.WriteBmpFile(locked));
    EXPECT_EQ(ReadFileBytes(locked), "old");
    expected.push_back("Cannot write " + locked.string() + ":\nthe file is read-only");
  }
  // No name at all is refused before anything is written.
  EXPECT_FALSE(d.WriteBmpFile(""));
  expected.push_back("Cannot write the file:\nit has no name");
  // A failure at the last step (flush, sync or rename) keeps the old file.
  auto kept = m_Dir / "kept.bmp";
  WriteFileBytes(kept, "old");
  // Makes the next commit fail as on a full disk. The new data has been written by then, so this
  // shows that the old file is not touched until the last step succeeds.
  AtomicFileTestHooks::FailNextCommit(ENOSPC);
  EXPECT_FALSE(d.WriteBmpFile(kept));
  EXPECT_EQ(ReadFileBytes(kept), "old");
  expected.push_back("Cannot write " + kept.string() + ":\nthe disk is full");
  EXPECT_TRUE(log.Has("ERROR While writing file:\n" + kept.string()));
  EXPECT_EQ(Messages().Texts(), expected);
  // Only the folder and the two old files: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Dir.Path()), std::filesystem::directory_iterator()), 3);

  // A full disk, in the middle of the blocks and at the end: the writer's
  // texts go to the log and the system's reason to the caller, who names
  // the file.
  if (std::FILE* full = std::fopen("/dev/full", "wb")) {
    // Drops the boxes already checked, so the test for an empty list below concerns only the two
    // stream writes.
    Messages().Clear();
    auto big = Gradient(211, 97);
    // Cleared first so that ENOSPC afterwards must come from this call and not from an earlier
    // failure.
    errno = 0;
    EXPECT_FALSE(big->WriteBitmap(full));
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
    full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    // The 3 x 3 picture is only 54 + 36 = 90 bytes and would fit in the stream's buffer. Without
    // one, the bytes go straight to the device and the error arises while writing.
    std::setvbuf(full, nullptr, _IONBF, 0);
    errno = 0;
    EXPECT_FALSE(d.WriteBitmap(full));
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_TRUE(log.Has("CDADC::WriteBitmap(): ERROR WL \nIf your disk is full please exit this program\nfree some "
                        "disk space, and restart."));
    EXPECT_TRUE(log.Has("WriteBitmap: ERROR at end\n"));
  }
}

TEST_F(DADCTest, CacheRefillRefusesOtherSizesAndBadFiles) {
  auto path = m_Dir / "c.bmp";
  // The file is one row short of d and one column narrower than the second bitmap, so each
  // mismatch is met separately.
  ASSERT_TRUE(CDADC(500, 499, RGB(1, 1, 1)).WriteBmpFile(path));
  CDADC d(500, 500, RGB(7, 8, 9));
  EXPECT_FALSE(d.ReadCacheBitmapFile(path));
  // The bitmap's own size comes first in the message and the file's second.
  EXPECT_EQ(Pending(), "***ERROR*** RTCF:\ny mismatch 500 != 499\n<" + path.string() + ">");
  EXPECT_EQ(d.GetDC()->GetPixel(250, 250), RGB(7, 8, 9));

  CDADC wide(501, 499, 0);
  EXPECT_FALSE(wide.ReadCacheBitmapFile(path));
  // There was no reset since the first mismatch, so this also shows that a new pending error
  // replaces the older one.
  EXPECT_EQ(Pending(), "RCBF:\nx mismatch 501 != 500\n<" + path.string() + ">");

  g_Logger.ResetForTest();
  EXPECT_FALSE(d.ReadCacheBitmapFile(m_Dir / "missing.bmp"));
  std::string file = ReadFileBytes(path);
  // With one byte gone, the last row no longer fits in the file.
  WriteFileBytes(m_Dir / "cut.bmp", file.substr(0, file.size() - 1));
  EXPECT_FALSE(d.ReadCacheBitmapFile(m_Dir / "cut.bmp"));
  EXPECT_FALSE(g_Logger.IsErrorPending());  // both are quiet for the user: the cache makes the picture again
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(DADCTest, HostileCacheFilesAreRefusedAndLeaveThePixels) {
  // A sound 2 x 2 24-bit file to spoil field by field.
  const std::string good = [] {
    DibBytes f;
    f.U16(0x4D42).U32(54 + 16).U16(0).U16(0).U32(54);
    f.Info(2, 2, 24).Zeros(16);
    return f.Str();
  }();
  // Returns a copy of the sound file with v written at offset at, lowest byte first as BMP fields
  // are stored. Offset 2 is the file size, 10 the bit offset, 18 the width, 22 the height and 28
  // the 16-bit bit count, which is why that one passes 2 bytes.
  auto patch = [&](size_t at, std::uint32_t v, int bytes = 4) {
    std::string f = good;
    for (int i = 0; i < bytes; ++i) f[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return f;
  };
  // Every case spoils one thing in a 70-byte file, apart from the huge dimensions, which set width
  // and height together so that their product overflows. With a bit count of 8 and no colour count
  // given, a table of 256 entries takes 1024 bytes, far beyond the end.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"header cut short", good.substr(0, 20)},
      {"rows cut short", good.substr(0, good.size() - 1)},
      {"file size past the data", patch(2, 54 + 17)},
      {"file size that overflows", patch(2, 0xFFFFFFFF)},
      {"zero width", patch(18, 0)},
      {"negative width", patch(18, static_cast<std::uint32_t>(-2))},
      {"zero height", patch(22, 0)},
      {"huge dimensions", patch(18, 0x7FFFFFFF) .replace(22, 4, std::string("\xFF\xFF\xFF\x7F", 4))},
      {"bit count 7", patch(28, 7, 2)},
      {"colour table past the end", patch(28, 8, 2)},
      {"bit offset past the end", patch(10, 0xFFFFFFF0)},
      {"bit offset inside the header", patch(10, 30)},
  };
  const std::filesystem::path log = m_Dir / "log.txt";
  g_Logger.SetToFile(log.c_str(), true);
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = m_Dir / "hostile.bmp";
    WriteFileBytes(path, bytes);
    // A fresh bitmap in a known colour for each case; the loop below shows that a refused file has
    // not changed a single pixel.
    CDADC d(2, 2, RGB(7, 8, 9));
    EXPECT_FALSE(d.ReadCacheBitmapFile(path));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(d.GetDC()->GetPixel(x, y), RGB(7, 8, 9));
    const std::string text = ReadFileBytes(log);
    EXPECT_NE(text.find("RCBF:Could not read cache image:\n<" + path.string() + ">\n"), std::string::npos) << text;
    // Every case uses the same path and so logs the same line. Emptying the log keeps one case
    // from passing on the text of the one before.
    WriteFileBytes(log, "");
  }
  g_Logger.ResetForTest();
  EXPECT_TRUE(Messages().Texts().empty());
  // The sound file itself is read.
  WriteFileBytes(m_Dir / "good.bmp", good);
  // Reading the unspoiled file turns the fill colour black, so the refusals above come from the
  // changed fields and not from the base file.
  CDADC d(2, 2, RGB(7, 8, 9));
  EXPECT_TRUE(d.ReadCacheBitmapFile(m_Dir / "good.bmp"));
  EXPECT_EQ(d.GetDC()->GetPixel(1, 1), RGB(0, 0, 0));
}

TEST_F(DADCTest, DibViewPackedDibAndCopies) {
  auto d = Gradient(5, 3);
  std::vector<BYTE> bits = d->CopyDibBits();
  ASSERT_EQ(bits.size(), 48u);
  // Row 0 of the view is the bottom row: pixel (1, 2) is blue 200, green 140, red 40.
  EXPECT_EQ(bits[3], 200);
  EXPECT_EQ(bits[4], 140);
  EXPECT_EQ(bits[5], 40);
  EXPECT_EQ(bits[15], 0);  // padding

  CDADC e(5, 3, 0);
  // One byte too few is refused rather than read past the end of the caller's buffer.
  EXPECT_FALSE(e.SetDibBits(bits.data(), bits.size() - 1));
  EXPECT_TRUE(e.SetDibBits(bits.data(), bits.size()));
  EXPECT_TRUE(SamePixels(*d, e));

  PackedDibPtr dib = d->MakePackedDib();
  ASSERT_NE(dib, nullptr);
  // A packed DIB is the 40-byte info header followed by the bits, without the 14-byte file header.
  EXPECT_EQ(dib->size(), 40u + 48u);
  // A border of 0 percent keeps the size, so the pictures can be compared pixel by pixel.
  auto back = CDADC::CBC(dib.get(), 0, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(*d, *back));

  auto copy = CDADC::CDADCCopy(*d);
  EXPECT_TRUE(SamePixels(*d, *copy));

  // A copy between sizes stretches to the nearest pixel.
  CDADC two(2, 1, 0);
  two.GetDC()->SetPixel(1, 0, RGB(255, 0, 0));
  CDADC four(4, 2, RGB(1, 1, 1));
  // The target keeps its own size. Columns 0 and 1 take source column 0, columns 2 and 3 take
  // column 1, and both rows take the single source row. The fill of (1, 1, 1) shows that black was
  // really copied.
  four.CopyFrom(two);
  EXPECT_EQ(four.GetDC()->GetPixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(four.GetDC()->GetPixel(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(four.GetDC()->GetPixel(3, 1), RGB(255, 0, 0));
}

TEST_F(DADCTest, PackedDibsBecomeBitmapsInsideABorder) {
  // 300 x 400 at 8 bits: the top-left pixel green, everything else red.
  DibBytes dib;
  // The colour table has two entries, index 0 red and index 1 green. A width of 300 is already a
  // multiple of 4, so the 8-bit rows need no padding.
  dib.Info(300, 400, 8, 0, 2).Quad(0xFF0000).Quad(0x00FF00);
  std::vector<BYTE> rows(300 * 400, 0);
  rows[399 * 300] = 1;  // the last stored row is the top
  dib.b.insert(dib.b.end(), rows.begin(), rows.end());
  PackedDib packed{dib.b};
  // The picture gets 50 pixels of blue on every side, 10 percent of its diagonal of 500 (sides 300
  // and 400), so it grows to 400 x 500.
  auto d = CDADC::CBC(&packed, 10, RGB(0, 0, 255));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetWidth(), 400);
  EXPECT_EQ(d->GetHeight(), 500);
  // These points straddle the border's edge: the picture covers x 50 to 349 and y 50 to 449, both
  // ends included.
  EXPECT_EQ(d->GetDC()->GetPixel(49, 49), RGB(0, 0, 255));
  EXPECT_EQ(d->GetDC()->GetPixel(50, 50), RGB(0, 255, 0));
  EXPECT_EQ(d->GetDC()->GetPixel(51, 50), RGB(255, 0, 0));
  EXPECT_EQ(d->GetDC()->GetPixel(349, 449), RGB(255, 0, 0));
  EXPECT_EQ(d->GetDC()->GetPixel(350, 449), RGB(0, 0, 255));

  // Percentages outside (0, 100] give no border.
  for (double p : {0.0, -5.0, 100.5, std::numeric_limits<double>::quiet_NaN()}) {
    auto plain = CDADC::CBC(&packed, p, RGB(0, 0, 255));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetWidth(), 300);
  }
  EXPECT_TRUE(Messages().Texts().empty());

  // Null and unsound DIBs.
  PackedDib cut{std::vector<BYTE>(dib.b.begin(), dib.b.end() - 1)};
  PackedDib junk{std::vector<BYTE>(100, 0xFF)};
  // Null, a DIB one byte short and one filled with 0xFF are refused alike, each with the same box.
  EXPECT_EQ(CDADC::CBC(nullptr, 0, 0), nullptr);
  EXPECT_EQ(CDADC::CBC(&cut, 0, 0), nullptr);
  EXPECT_EQ(CDADC::CBC(&junk, 0, 0), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>(3, "CDADC::CBC: Bad DIB handle"));
}

TEST_F(DADCTest, PaintDibToDC) {
  DibBytes dib;
  dib.Info(2, 1, 24).Bytes({0, 0, 255, 255, 0, 0, 0, 0});  // red, blue
  PackedDib packed{dib.b};
  RECT src{0, 0, 2, 1};

  // Through a clip region the DIB lands only inside it.
  auto dc = RasterDeviceContext::Create(4, 2);
  // The polygon is one pixel wide and two high, so only column 0 of the target may be painted.
  POINT clip[] = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
  dc->ClipToPolygon(clip, 4);
  // Painting reports success even though most of the rectangle is clipped away. Without the clip,
  // (3, 0) would be blue.
  EXPECT_TRUE(PaintDibToDC(dc.get(), RECT{0, 0, 4, 2}, &packed, src));
  EXPECT_EQ(dc->GetPixel(0, 1), RGB(255, 0, 0));
  EXPECT_EQ(dc->GetPixel(3, 0), RGB(0, 0, 0));
  dc->RemoveClip();
  EXPECT_TRUE(PaintDibToDC(dc.get(), RECT{2, 1, 4, 2}, &packed, src));
  EXPECT_EQ(dc->GetPixel(3, 1), RGB(0, 0, 255));

  // A null DIB is refused without a log entry, unlike the unsuitable source rectangle that
  // follows.
  EXPECT_FALSE(PaintDibToDC(dc.get(), RECT{0, 0, 4, 2}, nullptr, src));
  EXPECT_FALSE(g_Logger.IsErrorPending());
  // The source rectangle is 3 wide but the DIB has only 2 columns.
  EXPECT_FALSE(PaintDibToDC(dc.get(), RECT{0, 0, 4, 2}, &packed, RECT{0, 0, 3, 1}));
  EXPECT_EQ(Pending(), "Could not paint DIB, bStretch = 1, source size= 4 2\n** You may be running out of memory **\n");

  auto made = MakeBitmapFromDib(&packed);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetPixel(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(MakeBitmapFromDib(nullptr), nullptr);
}

TEST_F(DADCTest, ConstructionFailuresLeaveNoPixels) {
  // A failed constructor does not throw. It leaves an object with no pixels and zero width, so
  // callers have to ask HasPixels.
  CDADC zero(0, 5, RGB(1, 2, 3));
  EXPECT_FALSE(zero.HasPixels());
  EXPECT_EQ(zero.GetWidth(), 0);
  EXPECT_EQ(Pending(), "CDADC::CDADC (x,y) failed with\nConstructForSize (0 5)");

  // This size would need 300000 bytes a row and 30 GB in all. The text mentions memory here, but
  // not for the negative size below, where memory is not the reason.
  auto huge = CDADC::CDADCFromSize(SIZE{100000, 100000});
  EXPECT_FALSE(huge->HasPixels());
  EXPECT_EQ(Pending(),
            "CDADC::CDADC (const SIZE& Size) failed with\nConstructForSize (100000 100000). You may be running\nout of memory");
  auto negative = CDADC::CDADCFromSizeAndColor(SIZE{-1, 3}, 0);
  EXPECT_FALSE(negative->HasPixels());
  EXPECT_EQ(Pending(), "CDADC::CDADC (const SIZE& Size) failed with\nConstructForSize (-1 3)");

  CDADC d(2, 2, 0);
  // InitData works only on a bitmap that has no pixels yet; replacing existing ones is left to
  // ConstructForSize.
  EXPECT_FALSE(d.InitData(Dib24InfoHeader(2, 2)));
  EXPECT_EQ(Pending(), "CDADC::InitData called with non NULL hDib");
  CDADC e;
  EXPECT_FALSE(e.InitData(Dib24InfoHeader(2, 0)));
  EXPECT_EQ(Pending(), "CDADC::InitData called height=0");
  // 210000 bytes a row times 70000 rows is 14.7 GB, while the size field of a BMP file has 32
  // bits.
  EXPECT_FALSE(e.InitData(Dib24InfoHeader(70000, 70000)));  // its BMP file would pass 4 GB
  EXPECT_EQ(Pending(), "A picture of 70000 by 70000 pixels cannot be made: its picture file would pass the 4 GB a BMP "
                       "file can hold");
  // One row of 2097152 pixels is only about 6 MB, so it is the limit on the side length that
  // refuses it, not the file size.
  EXPECT_FALSE(e.InitData(Dib24InfoHeader(1 << 21, 1)));  // wider than a surface may be
  EXPECT_EQ(Pending(), "A picture of 2097152 by 1 pixels cannot be made: it is larger than the program can draw");
  EXPECT_TRUE(Messages().Texts().empty());

  // Made again at another size, a bitmap drops its old pixels.
  EXPECT_TRUE(d.ConstructForSize(SIZE{3, 1}));
  EXPECT_EQ(d.GetWidth(), 3);
  EXPECT_EQ(d.GetStride(), 12);
}

TEST_F(DADCTest, ScalingAndThumbnails) {
  // A side never drops below 1: 100 x 0.001 is 0.1 and becomes 1. The sign of the scale is
  // ignored, so -0.5 halves. In the last case 22.5 becomes 23 and 2.25 becomes 2.
  struct Case {
    int w, h;
    double scale;
    int ew, eh;
  } cases[] = {
      {100, 100, 0.001, 1, 1}, {100, 100, -0.5, 50, 50}, {3, 5, 0.5, 2, 3},  // 1.5 and 2.5 round away from zero
      {10, 1, 2.25, 23, 2},
  };
  for (const auto& c : cases) {
    CDADC src(c.w, c.h, 0);
    auto s = CreateScaledDADC(c.scale, &src);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWidth(), c.ew);
    EXPECT_EQ(s->GetHeight(), c.eh);
  }
  CDADC wide(1000, 400, 0), tall(400, 1000, 0);
  // The longer side becomes 200 and the other keeps the proportion: 200 / 1000 = 0.2, and 400 x
  // 0.2 = 80.
  auto t1 = CDADC::CreateThumbnailCDADC(&wide, 200);
  auto t2 = CDADC::CreateThumbnailCDADC(&tall, 200);
  ASSERT_NE(t1, nullptr);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ((std::pair{t1->GetWidth(), t1->GetHeight()}), (std::pair{200, 80}));
  EXPECT_EQ((std::pair{t2->GetWidth(), t2->GetHeight()}), (std::pair{80, 200}));

  // The picture is stretched into the new size.
  auto g = Gradient(4, 2);
  auto half = CreateScaledDADC(0.5, g.get());
  // The result is 2 x 1. The centre of its pixel (1, 0) falls at (1 + 0.5) x 2 = 3 and (0 + 0.5) x
  // 2 = 1 in the source.
  EXPECT_EQ(half->GetDC()->GetPixel(1, 0), g->GetDC()->GetPixel(3, 1));
  EXPECT_TRUE(Messages().Texts().empty());

  CDADC src(100, 100, 0), empty, tooBig(20001, 1, 0);
  // A scale of 1e12 would make a side of 1e14, beyond what an int holds, so it is refused like
  // NaN. A null source is reported with sizes 0 0, just like an empty one.
  EXPECT_EQ(CreateScaledDADC(std::nan(""), &src), nullptr);
  EXPECT_EQ(CreateScaledDADC(1e12, &src), nullptr);
  EXPECT_EQ(CreateScaledDADC(1, &empty), nullptr);
  EXPECT_EQ(CreateScaledDADC(1, nullptr), nullptr);
  EXPECT_EQ(CDADC::CreateThumbnailCDADC(nullptr, 200), nullptr);
  EXPECT_EQ(CDADC::CreateThumbnailCDADC(&tooBig, 200), nullptr);
  // Dividing 200 by a longest side of 0 gives an infinite scale, so this refusal comes from
  // CreateScaledDADC, as the last expected text shows.
  EXPECT_EQ(CDADC::CreateThumbnailCDADC(&empty, 200), nullptr);
  // The scale is printed at least six characters wide with three decimals, which explains the
  // spaces before nan and inf.
  std::vector<std::string> expected = {
      "CreateScaledDADC (   nan),bad sizes 100 100",
      "CreateScaledDADC (1000000000000.000),bad sizes 100 100",
      "CreateScaledDADC ( 1.000),bad sizes 0 0",
      "CreateScaledDADC ( 1.000),bad sizes 0 0",
      "CDADC::CreateThumbnailCDADC (NULL,200)",
      "CDADC::CreateThumbnailCDADC (pBigImage,200)\nInput sizes too big: 20001 1",
      "CreateScaledDADC (   inf),bad sizes 0 0",
  };
  EXPECT_EQ(Messages().Texts(), expected);
}

TEST_F(DADCTest, StretchToRectCoversOneMorePixel) {
  CDADC d(2, 2, RGB(255, 0, 0));
  auto target = RasterDeviceContext::Create(8, 8);
  // Right and bottom are included here, unlike the usual reading of a RECT: the picture covers 1
  // to 4 in both directions, and 5 stays black.
  d.StretchToRect(target.get(), RECT{1, 1, 4, 4});
  EXPECT_EQ(target->GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(target->GetPixel(4, 4), RGB(255, 0, 0));
  EXPECT_EQ(target->GetPixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(target->GetPixel(0, 0), RGB(0, 0, 0));
}

TEST_F(DADCTest, TwoThreadsWriteAndReadTheirOwnBitmaps) {
  // A failed ASSERT returns only from this lambda, ending one thread's work while the other goes
  // on.
  auto work = [&](int id) {
    for (int i = 0; i < 20; ++i) {
      auto d = Gradient(17 + id, 9 + i % 3);
      // Each thread has its own file name and its own bitmaps, so whatever they share lies inside
      // the code under test.
      auto path = m_Dir / ('t' + std::to_string(id) + ".bmp");
      ASSERT_TRUE(d->WriteBmpFile(path));
      // The target is made at the size just written, which changes with the thread and the round,
      // since the reader accepts no other.
      CDADC back(d->GetWidth(), d->GetHeight(), 0);
      ASSERT_TRUE(back.ReadCacheBitmapFile(path));
      ASSERT_TRUE(SamePixels(*d, back));
      auto t = CDADC::CreateThumbnailCDADC(d.get(), 8);
      ASSERT_NE(t, nullptr);
    }
  };
  std::thread a(work, 0), b(work, 1);
  // Both threads use m_Dir through the reference capture, so they must finish before the test
  // ends. Destroying a std::thread that was not joined would also terminate the program.
  a.join();
  b.join();
}

}  // namespace
