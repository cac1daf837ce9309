/*
 * Keeps a picture as a surface of 32-bit pixels, top row first, and presents it to files and other
 * code as a 24-bit bottom-up DIB. ConstructForSize drops the old picture, InitData makes the
 * surface, and SetSize derives stride, image size and both headers from it, so these must change
 * together. ReadDibRow is the one route from pixels to DIB bytes, used by the bit copy, the packed
 * DIB and the file writer; DIBs come in through PaintDibToDC. An object whose m_pDC is null has no
 * pixels, and the methods that touch pixels check for that first.
 */
#include "render/DADC.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/AtomicFile.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

// Bytes per write, and so also the amount written between two looks at the cancel flag.
constexpr size_t kWriteBlock = 32768;

// The result only borrows the pixel memory, so it must not outlive dc.
PixelTarget TargetOf(RasterDeviceContext& dc) {
  return PixelTarget{dc.Pixels(), dc.Width(), dc.Height(), static_cast<size_t>(dc.StrideBytes())};
}

// A plain cast would wrap an oversized value into a small or negative one that could pass for a
// valid size.
int SaturateToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// A block that could not be written: the writer's words go to the log, and
// the system's error number is kept for the caller, who names the file.
bool WriteFailed(const char* text) {
  // Saved before logging, which may itself change errno. EIO stands in when the failed write left
  // no number, so that the caller never sees 0 for a failure.
  const int err = errno != 0 ? errno : EIO;
  g_Logger.Log(2, "%s", text);
  errno = err;
  return false;
}

}  // namespace

// A constructor returns no result, so failure shows only in the log and in the object having no
// pixels.
CDADC::CDADC(int width, int height, COLORREF fill) {
  if (!ConstructForSize(SIZE{width, height}, fill)) {
    g_Logger.Log(1, "CDADC::CDADC (x,y) failed with\nConstructForSize (%d %d)", width, height);
  }
}

CDADC::~CDADC() { Release(); }

// Sizes go to zero along with the surface, so that no row loop can run over pixels that are gone.
// InitData refuses to work until this has been done.
void CDADC::Release() {
  m_pDC.reset();
  m_iWidth = 0;
  m_iHeight = 0;
  m_iStride = 0;
  m_llImageSize = 0;
  m_Info = DibInfoHeader();
  m_FileHeader = BmpFileHeader();
}

// The pointer returned is not null even when construction failed; callers have to ask HasPixels(),
// as CBC and CreateScaledDADC do.
std::unique_ptr<CDADC> CDADC::CDADCFromSize(const SIZE& size) {
  CompactHeapIfLowMemory(8000000);
  auto d = std::make_unique<CDADC>();
  if (!d->ConstructForSize(size))
    g_Logger.Log(1, "CDADC::CDADC (const SIZE& Size) failed with\nConstructForSize (%d %d). You may be running\nout of memory",
                 size.cx, size.cy);
  return d;
}

std::unique_ptr<CDADC> CDADC::CDADCFromSizeAndColor(const SIZE& size, COLORREF fill) {
  auto d = std::make_unique<CDADC>();
  if (!d->ConstructForSize(size, fill))
    g_Logger.Log(1, "CDADC::CDADC (const SIZE& Size) failed with\nConstructForSize (%d %d)", size.cx, size.cy);
  return d;
}

std::unique_ptr<CDADC> CDADC::CDADCCopy(const CDADC& other) {
  auto d = std::make_unique<CDADC>();
  // The copy gets a surface of the same size first, as CopyFrom does nothing on an object without
  // one. If that fails, an object without pixels is returned.
  if (d->ConstructForSize(SIZE{other.m_iWidth, other.m_iHeight}))
    d->CopyFrom(other);
  else
    g_Logger.Log(2, "CDADC Could not construct for size....\n");
  return d;
}

bool CDADC::ConstructForSize(const SIZE& size, COLORREF fill) {
  // Checked before Release, so a bad size leaves the present picture untouched, whereas a failure
  // in InitData leaves the object empty.
  if (size.cx < 1 || size.cy < 1) {
    g_Logger.Log(1, "CDADC::ConstructForSize() strange\nsizes : %d by %d.", size.cx, size.cy);
    return false;
  }
  // A bitmap made again drops its old pixels first.
  Release();
  if (!InitData(Dib24InfoHeader(size.cx, size.cy), fill)) {
    g_Logger.Log(1, "CDADC::ConstructForSize (%d,%d),\ncannot InitData(). You may be running\nout of memory.", size.cx,
                 size.cy);
    return false;
  }
  return true;
}

// The members are set only after the surface exists, so every early return leaves the object as it
// was, without pixels.
bool CDADC::InitData(const DibInfoHeader& info, COLORREF fill) {
  if (m_pDC != nullptr) {
    g_Logger.Log(1, "CDADC::InitData called with non NULL hDib");
    return false;
  }
  if (info.width < 1) {
    g_Logger.Log(1, "CDADC::InitData called width=%d", info.width);
    return false;
  }
  if (info.height < 1) {
    g_Logger.Log(1, "CDADC::InitData called height=%d", info.height);
    return false;
  }
  // Only the 24-bit bottom-up layout is made, and only at sizes whose BMP
  // file fits its 32-bit size field; the surface itself has its own limits.
  std::unique_ptr<RasterDeviceContext> dc;
  const bool layoutMade = info.bitCount == 24 && info.planes == 1 && info.compression == DibCompression::Rgb;
  const bool fitsFile = Bmp24SizesFit(info.width, info.height);
  if (layoutMade && fitsFile) dc = RasterDeviceContext::Create(info.width, info.height, fill);
  if (dc == nullptr) {
    // Why, as far as it is known: the layout, the limits, or the memory.
    const bool tooLarge = info.width > RasterDeviceContext::kMaxSide || info.height > RasterDeviceContext::kMaxSide ||
                          static_cast<long long>(info.width) * info.height > RasterDeviceContext::kMaxPixels;
    // The first reason that applies is reported. Memory is blamed only when layout, file size and
    // surface limits have all been ruled out, and the error number below follows the same split.
    const char* why = !layoutMade ? "only 24-bit pictures are made"
                      : !fitsFile ? "its picture file would pass the 4 GB a BMP file can hold"
                      : tooLarge  ? "it is larger than the program can draw"
                                  : "there is not enough memory for it";
    g_Logger.Log(2, "(CreateDIBSection h=%d, p=%d, [%d pixels by %d])", 0, 0, info.width, info.height);
    g_Logger.Log(1, "A picture of %d by %d pixels cannot be made: %s", info.width, info.height, why);
    // Set after the two log calls, so that they cannot overwrite it before the error is reported.
    errno = layoutMade && fitsFile && !tooLarge ? ENOMEM : EINVAL;
    g_Logger.LogLastError(2, "CreateDIBSection", "CDADC InitData");
    return false;
  }
  m_pDC = std::move(dc);
  SetSize(info);
  return true;
}

void CDADC::SetSize(const DibInfoHeader& info) {
  m_iWidth = info.width;
  m_iHeight = info.height;
  // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, so
  // 10 rows make 160.
  m_iStride = static_cast<int>(Dib24Stride(m_iWidth));
  m_llImageSize = static_cast<std::uint64_t>(m_iHeight) * static_cast<std::uint64_t>(m_iStride);
  // The cast loses nothing for a picture made by InitData, which has already refused sizes whose
  // file would pass the 32-bit limit.
  m_FileHeader = Bmp24FileHeader(static_cast<DWORD>(m_llImageSize));
  m_Info = info;
}

bool CDADC::ShrinkInPlace(int width, int height) {
  // The surface goes first and the headers follow only on success; otherwise they would describe a
  // size the pixels do not have.
  if (m_pDC == nullptr || !m_pDC->ShrinkInPlace(width, height)) return false;
  SetSize(Dib24InfoHeader(width, height));
  return true;
}

// out must have room for m_iStride bytes, padding included. With no surface, a row out of range or
// a null pointer it returns at once and leaves out unchanged.
void CDADC::ReadDibRow(int dibRow, BYTE* out) const {
  if (m_pDC == nullptr || dibRow < 0 || dibRow >= m_iHeight || out == nullptr) return;
  // DIB row 0 is the bottom line while the surface starts at the top: with a height of 10, row 0
  // is read from surface row 9.
  const BYTE* rowBytes =
      reinterpret_cast<const BYTE*>(m_pDC->Pixels()) + static_cast<size_t>(m_iHeight - 1 - dibRow) * m_pDC->StrideBytes();
  const auto* px = reinterpret_cast<const std::uint32_t*>(rowBytes);
  BYTE* o = out;
  for (int x = 0; x < m_iWidth; ++x) {
    // A DIB stores blue, green, red, which is the pixel from its low byte up: 0x00112233 becomes
    // 33 22 11. The top byte is dropped.
    std::uint32_t p = px[x];
    *o++ = static_cast<BYTE>(p & 0xFF);
    *o++ = static_cast<BYTE>((p >> 8) & 0xFF);
    *o++ = static_cast<BYTE>((p >> 16) & 0xFF);
  }
  // Zeroes the 0 to 3 padding bytes, so that no leftover memory reaches a file or a copy.
  std::memset(o, 0, static_cast<size_t>(m_iStride - 3 * m_iWidth));
}

// The inverse of ReadDibRow, with the same vertical flip. It reads 3 x width bytes of in, ignores
// the padding, and leaves the top byte of each pixel 0.
void CDADC::WriteDibRow(int dibRow, const BYTE* in) {
  if (m_pDC == nullptr || dibRow < 0 || dibRow >= m_iHeight || in == nullptr) return;
  BYTE* rowBytes = reinterpret_cast<BYTE*>(m_pDC->Pixels()) + static_cast<size_t>(m_iHeight - 1 - dibRow) * m_pDC->StrideBytes();
  auto* px = reinterpret_cast<std::uint32_t*>(rowBytes);
  const BYTE* i = in;
  for (int x = 0; x < m_iWidth; ++x, i += 3)
    px[x] = (static_cast<std::uint32_t>(i[2]) << 16) | (static_cast<std::uint32_t>(i[1]) << 8) | i[0];
}

std::vector<BYTE> CDADC::CopyDibBits() const {
  std::vector<BYTE> bits;
  if (m_pDC == nullptr) return bits;
  bits.resize(static_cast<size_t>(m_llImageSize));
  // The offset is computed in size_t because row x stride can exceed an int in a large picture.
  for (int r = 0; r < m_iHeight; ++r) ReadDibRow(r, bits.data() + static_cast<size_t>(r) * m_iStride);
  return bits;
}

bool CDADC::SetDibBits(const BYTE* bits, size_t size) {
  // The size must match exactly, row padding included, since the loop below trusts it for every
  // row it reads.
  if (m_pDC == nullptr || bits == nullptr || size != m_llImageSize) return false;
  for (int r = 0; r < m_iHeight; ++r) WriteDibRow(r, bits + static_cast<size_t>(r) * m_iStride);
  return true;
}

PackedDibPtr CDADC::MakePackedDib() const {
  if (m_pDC == nullptr) return nullptr;
  auto dib = std::make_unique<PackedDib>();
  // A packed DIB is one block with the pixel rows directly after the info header; at 24 bits there
  // is no palette between them.
  dib->bytes.resize(kInfoHeaderSize + static_cast<size_t>(m_llImageSize));
  WriteDibInfoHeader(dib->bytes.data(), m_Info);
  for (int r = 0; r < m_iHeight; ++r) ReadDibRow(r, dib->bytes.data() + kInfoHeaderSize + static_cast<size_t>(r) * m_iStride);
  return dib;
}

// Writes the pixel rows only, at the current file position; the caller must have written both
// headers. It returns false for a cancel as well as for an error, so the caller has to look at the
// flag to tell them apart.
bool CDADC::WriteBitmap(std::FILE* file, const std::atomic<bool>* cancelled) const {
  if (file == nullptr) {
    WalertBox(MB_ICONSTOP, "CDADC::WriteBitmap(): Bad File pointer");
    return false;
  }
  if (m_pDC == nullptr) {
    WalertBox(MB_ICONSTOP, "CDADC::WriteBitmap(): pbuff = NULL");
    return false;
  }
  // The rows are turned into the 24-bit layout as they are written, one block
  // at a time, so that no second copy of a large picture is made.
  std::vector<BYTE> row(static_cast<size_t>(m_iStride));
  std::vector<BYTE> block(kWriteBlock);
  int nextRow = 0;
  // A position at the end of the row means "used up", so the first call of fill loads row 0.
  size_t rowPos = row.size();
  // Packs rows into blocks without regard to row limits and remembers where it stopped. With a
  // stride of 20000 the first block takes row 0 and 12768 bytes of row 1, and the next block goes
  // on from there.
  auto fill = [&](size_t n) {
    size_t at = 0;
    while (at < n) {
      if (rowPos == row.size()) {
        ReadDibRow(nextRow++, row.data());
        rowPos = 0;
      }
      size_t k = std::min(n - at, row.size() - rowPos);
      std::memcpy(block.data() + at, row.data() + rowPos, k);
      at += k;
      rowPos += k;
    }
  };
  std::uint64_t remaining = m_llImageSize;
  // The strict comparison leaves 1 to 32768 bytes for the final write, even when the image is an
  // exact multiple of the block. A last write of zero bytes would make fwrite return 0 and look
  // like an error.
  while (remaining > kWriteBlock) {
    if (cancelled != nullptr && cancelled->load(std::memory_order_acquire)) return false;
    fill(kWriteBlock);
    if (std::fwrite(block.data(), kWriteBlock, 1, file) != 1) {
      return WriteFailed(
          "CDADC::WriteBitmap(): ERROR WL \nIf your disk is full please exit this program\nfree some disk space, "
          "and restart.");
    }
    remaining -= kWriteBlock;
  }
  fill(static_cast<size_t>(remaining));
  if (std::fwrite(block.data(), static_cast<size_t>(remaining), 1, file) != 1) {
    return WriteFailed("WriteBitmap: ERROR at end\n");
  }
  return true;
}

bool CDADC::WriteBmpFile(const std::filesystem::path& path, const std::atomic<bool>* cancelled,
                         CWriteOutcome* outcome) const {
  // Preset to a failure, so that the early return below also leaves the caller a defined outcome.
  if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
  if (m_pDC == nullptr) {
    WalertBox(MB_ICONSTOP, "CDADC::WriteBmpFile called with\nNULL pointers for %s", path.c_str());
    return false;
  }
  // A failure shows one box that names the file and says why; the writer's
  // own words go to the log.
  const CWriteOutcome written = TryWriteBmpFile(path, cancelled);
  if (outcome != nullptr) *outcome = written;
  // A cancelled write is not reported to the user as a failure; the caller still gets false and
  // ECANCELED.
  if (!written.Written() && written.Error() != ECANCELED) {
    NamingBox(MB_ICONSTOP, CannotWriteText(path, written), {path.string()});
  }
  return written.Written();
}

// Does the writing without showing a message box of its own; WriteBmpFile adds that. The target
// name changes only at Commit, and each failure after the open discards the new file first.
CWriteOutcome CDADC::TryWriteBmpFile(const std::filesystem::path& path, const std::atomic<bool>* cancelled) const {
  if (m_pDC == nullptr) return CWriteOutcome::Failed(EINVAL);
  const auto stopped = [cancelled] { return cancelled != nullptr && cancelled->load(std::memory_order_acquire); };
  // Through the one atomic writer: an existing target must be a regular file
  // we may write (a folder or a write-protected file under that name is left
  // alone), a symbolic link is followed and stays a link, and a replaced
  // file keeps its permissions.
  CAtomicFileWriter file;
  const int opened = file.Open(path);
  if (opened != 0) {
    g_Logger.Log(2, "Could not open %s to\nwrite bitmap", path.c_str());
    return CWriteOutcome::Failed(opened);
  }
  std::FILE* f = file.File();
  BYTE headers[kBmpHeadersSize];
  WriteBmpFileHeader(headers, m_FileHeader);
  WriteDibInfoHeader(headers + kBmpFileHeaderSize, m_Info);
  // Cleared so that an old error number is not taken for the cause of a failure below.
  errno = 0;
  // The order is the file layout: file header, info header, pixel rows. Evaluation stops at the
  // first failure, so nothing is written after a failed part.
  if (std::fwrite(headers, kBmpFileHeaderSize, 1, f) != 1 ||
      std::fwrite(headers + kBmpFileHeaderSize, kInfoHeaderSize, 1, f) != 1 || !WriteBitmap(f, cancelled)) {
    // Read before Discard, whose own file operations may change errno.
    const int err = errno != 0 ? errno : EIO;
    file.Discard();
    // A set flag takes precedence over an error number, because WriteBitmap returns the same false
    // for both.
    if (stopped()) return CWriteOutcome::Failed(ECANCELED);
    g_Logger.Log(2, "ERROR While writing file:\n%s", path.c_str());
    return CWriteOutcome::Failed(err);
  }
  // Stopped once every byte is written: nothing goes under the name.
  if (stopped()) {
    file.Discard();
    return CWriteOutcome::Failed(ECANCELED);
  }
  // Commit can still fail after all writes succeeded, so its outcome is what is returned.
  const CWriteOutcome committed = file.Commit();
  if (!committed.Written()) g_Logger.Log(2, "ERROR While writing file:\n%s", path.c_str());
  return committed;
}

// Loads into the surface this object already has; it neither makes nor resizes one. A file of
// another size is refused and the present pixels stay.
bool CDADC::ReadCacheBitmapFile(const std::filesystem::path& path) {
  // Only a regular file, opened without waiting.
  std::FILE* f = CFileToRead(path.string()).OpenStream();
  if (f == nullptr) return false;
  PackedDibPtr dib = ReadBmpFileToDib(f);
  std::fclose(f);
  if (dib == nullptr) {
    g_Logger.Log(2, "RCBF:Could not read cache image:\n<%s>\n", path.c_str());
    return false;
  }
  DibLayout l;
  // Called here for the layout alone; PaintDibToDC makes the same check again before it reads any
  // pixel.
  CheckPackedDib(dib->data(), dib->size(), l);
  if (l.width != m_iWidth) {
    g_Logger.Log(1, "RCBF:\nx mismatch %d != %d\n<%s>", m_iWidth, l.width, path.c_str());
    return false;
  }
  if (l.height != m_iHeight) {
    g_Logger.Log(1, "***ERROR*** RTCF:\ny mismatch %d != %d\n<%s>", m_iHeight, l.height, path.c_str());
    return false;
  }
  RECT all{0, 0, m_iWidth, m_iHeight};
  bool ok = PaintDibToDC(m_pDC.get(), all, dib.get(), all);
  if (!ok)
    g_Logger.Log(1, "RCTF: Could not paint dib szName = <%s>!\n*You may be running low on memory*", path.c_str());
  return ok;
}

void CDADC::CopyFrom(const CDADC& other) {
  if (&other == this || m_pDC == nullptr || other.m_pDC == nullptr) return;
  m_pDC->CopyFrom(*other.m_pDC);
}

void CDADC::StretchToRect(DeviceContext* target, const RECT& r) const {
  if (target == nullptr || m_pDC == nullptr) return;
  // Right and bottom are inclusive here, hence the + 1: 0..99 is 100 pixels wide. PaintDibToDC
  // takes them as exclusive. The sum is made in 64 bits so that extreme edges cannot overflow.
  long long w = static_cast<long long>(r.right) - r.left + 1;
  long long h = static_cast<long long>(r.bottom) - r.top + 1;
  target->StretchBlt(r.left, r.top, SaturateToInt(w), SaturateToInt(h), *m_pDC, 0, 0, m_iWidth, m_iHeight);
}

// Makes a new picture from a DIB at its own size, optionally inside a border. The result is null
// when the DIB is bad or the surface could not be made.
std::unique_ptr<CDADC> CDADC::CBC(const PackedDib* dib, double borderPercent, COLORREF borderColour) {
  DibLayout l;
  std::string why;
  if (dib == nullptr || !CheckPackedDib(dib->data(), dib->size(), l, &why)) {
    if (dib != nullptr) g_Logger.Log(2, "CDADC::CBC: %s", why.c_str());
    WalertBox(MB_ICONSTOP, "CDADC::CBC: Bad DIB handle");
    return nullptr;
  }
  long long w = l.width;
  long long h = l.height;
  long long b = 0;
  // A percentage outside this range, or NaN, means no border.
  if (borderPercent > 0 && borderPercent <= 100) {
    double wd = static_cast<double>(w);
    double hd = static_cast<double>(h);
    // The border is a share of the diagonal, so it is equally wide on all sides: 300 x 400 has a
    // diagonal of 500, and 10 percent gives 50 pixels and a picture of 400 x 500.
    b = static_cast<long long>(std::sqrt(wd * wd + hd * hd) * borderPercent / 100);
  }
  // Saturating keeps an overflowing total huge, so that it is refused as too large rather than
  // wrapping to a usable size.
  auto d = CDADCFromSize(SIZE{SaturateToInt(w + 2 * b), SaturateToInt(h + 2 * b)});
  if (!d->HasPixels()) return nullptr;
  // The whole surface is filled and the DIB then painted over the middle, which leaves the colour
  // visible only as the border.
  if (b != 0) d->m_pDC->Fill(borderColour);
  RECT dest{static_cast<int>(b), static_cast<int>(b), static_cast<int>(b + w), static_cast<int>(b + h)};
  PaintDibToDC(d->m_pDC.get(), dest, dib, RECT{0, 0, l.width, l.height});
  return d;
}

std::unique_ptr<CDADC> CDADC::CreateThumbnailCDADC(const CDADC* source, unsigned size) {
  if (source == nullptr) {
    g_Logger.Log(0, "CDADC::CreateThumbnailCDADC (NULL,%d)", static_cast<int>(size));
    return nullptr;
  }
  int w = source->m_iWidth;
  int h = source->m_iHeight;
  if (w > 20000 || h > 20000) {
    g_Logger.Log(0, "CDADC::CreateThumbnailCDADC (pBigImage,%d)\nInput sizes too big: %d %d", static_cast<int>(size), w,
                 h);
    return nullptr;
  }
  // The longer side becomes size and the other keeps the proportion: 800 x 400 with size 100 gives
  // 0.125 and 100 x 50. A source without pixels has sides of 0 and is refused in CreateScaledDADC.
  double scale = w < h ? static_cast<double>(size) / h : static_cast<double>(size) / w;
  return CreateScaledDADC(scale, source);
}

// Returns a new picture and leaves the source unchanged. A null source counts as 0 x 0 and is
// refused with the other bad sizes. Only the size of scale matters, not its sign.
std::unique_ptr<CDADC> CreateScaledDADC(double scale, const CDADC* source) {
  int w = source != nullptr ? source->GetWidth() : 0;
  int h = source != nullptr ? source->GetHeight() : 0;
  double fw = std::fabs(scale * w);
  double fh = std::fabs(scale * h);
  // A scale that is not a number or that would make a side past the largest
  // surface is refused like a bad size, before anything is converted to an integer.
  constexpr double kLargest = static_cast<double>(RasterDeviceContext::kMaxSide);
  if (w > 100000 || h > 100000 || w <= 0 || h < 0 || !std::isfinite(fw) || !std::isfinite(fh) || fw > kLargest ||
      fh > kLargest) {
    g_Logger.Log(0, "CreateScaledDADC (%6.3f),bad sizes %d %d", scale, w, h);
    return nullptr;
  }
  int nw = static_cast<int>(std::round(fw));
  int nh = static_cast<int>(std::round(fh));
  // A thin picture keeps at least one pixel: 1000 x 3 at 0.1 would otherwise be 100 x 0.
  if (nw < 1) nw = 1;
  if (nh < 1) nh = 1;
  auto d = CDADC::CDADCFromSize(SIZE{nw, nh});
  if (!d->HasPixels()) return nullptr;
  d->GetDC()->StretchBlt(0, 0, nw, nh, *source->GetDC(), 0, 0, w, h);
  return d;
}

// Right and bottom of both rectangles are exclusive, and differing sizes mean scaling. False means
// that the DIB was missing or bad, there was no target, or a surface or the painting failed.
bool PaintDibToDC(DeviceContext* dc, const RECT& dest, const PackedDib* dib, const RECT& src) {
  if (dib == nullptr) return false;
  long long dw = static_cast<long long>(dest.right) - dest.left;
  long long dh = static_cast<long long>(dest.bottom) - dest.top;
  long long sw = static_cast<long long>(src.right) - src.left;
  long long sh = static_cast<long long>(src.bottom) - src.top;
  bool stretch = !(dw == sw && dh == sh);
  DibLayout l;
  bool ok = dc != nullptr && CheckPackedDib(dib->data(), dib->size(), l);
  if (ok) {
    auto* raster = dynamic_cast<RasterDeviceContext*>(dc);
    // Writing straight into the pixel memory would ignore a clip region, so this short way is only
    // for raster surfaces without one.
    if (raster != nullptr && !raster->HasClip()) {
      ok = PaintDibToPixels(l, dib->data(), dest, src, TargetOf(*raster));
    } else {
      // Any other surface, or a clipped one, receives the DIB through a block
      // transfer from a surface of the source's size.
      ok = sw > 0 && sh > 0 && dw > 0 && dh > 0 && dw <= INT_MAX && dh <= INT_MAX;
      std::unique_ptr<RasterDeviceContext> tmp;
      if (ok) tmp = RasterDeviceContext::Create(static_cast<int>(sw), static_cast<int>(sh));
      // The wanted part of the DIB is painted unscaled at the origin of the temporary surface, so
      // the transfer below starts at 0, 0 and does any scaling itself.
      ok = tmp != nullptr &&
           PaintDibToPixels(l, dib->data(), RECT{0, 0, static_cast<int>(sw), static_cast<int>(sh)}, src, TargetOf(*tmp));
      if (ok) {
        if (stretch)
          dc->StretchBlt(dest.left, dest.top, static_cast<int>(dw), static_cast<int>(dh), *tmp, 0, 0, static_cast<int>(sw),
                         static_cast<int>(sh));
        else
          dc->BitBlt(dest.left, dest.top, static_cast<int>(dw), static_cast<int>(dh), *tmp, 0, 0);
      }
    }
  }
  if (!ok)
    g_Logger.Log(1, "Could not paint DIB, bStretch = %d, source size= %d %d\n** You may be running out of memory **\n",
                 stretch ? 1 : 0, SaturateToInt(dw), SaturateToInt(dh));
  return ok;
}

// Gives the caller a surface of the DIB's own size to own, with the pixels copied one to one, or
// null when the DIB is missing or bad or no surface could be made.
std::unique_ptr<RasterDeviceContext> MakeBitmapFromDib(const PackedDib* dib) {
  DibLayout l;
  if (dib == nullptr || !CheckPackedDib(dib->data(), dib->size(), l)) return nullptr;
  auto dc = RasterDeviceContext::Create(l.width, l.height);
  if (dc == nullptr) return nullptr;
  PaintDibToPixels(l, dib->data(), RECT{0, 0, l.width, l.height}, RECT{0, 0, l.width, l.height}, TargetOf(*dc));
  return dc;
}
