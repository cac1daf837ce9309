// TIFF through libtiff, from and to memory. The first page of a file is read;
// libtiff's RGBA interface converts every photometric variant it knows
// (palette, grey, RGB, CMYK, YCbCr, 16-bit samples, alpha premultiplied, which
// is the picture composited over black).
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include <tiffio.h>

#include "platform/ImageCodecInternal.h"

namespace ImageCodecs::detail {

namespace {

// The bytes libtiff reads or writes: a file in memory, or (writing) a file
// on disk, which libtiff goes back into to fill in offsets.
struct TiffMemory {
  // Not owned: the bytes must stay valid for as long as the TIFF handle that reads them.
  const std::uint8_t* data = nullptr;  // reading
  std::size_t size = 0;
  std::vector<std::uint8_t>* out = nullptr;  // writing into memory
  CodecSink* sink = nullptr;                 // writing into sink->File()
  // The position libtiff believes it is at. MemSeek moves only this one; the stream catches up in
  // WriteToFile, so seeks with no write after them cost no file call.
  std::uint64_t pos = 0;
  std::uint64_t fileEnd = 0;  // writing into a file: its length so far
  std::uint64_t filePos = 0;  // and the position of its stream
};

// The mode follows from which pointer is set; with both null the struct is a reader.
bool Writes(const TiffMemory* m) { return m->out != nullptr || m->sink != nullptr; }

std::uint64_t MemSize(const TiffMemory* m) {
  if (m->sink != nullptr) return m->fileEnd;
  return m->out != nullptr ? m->out->size() : m->size;
}

// Reads are clipped at the end: with size 100 and pos 90, a request for 20 bytes copies 10 and
// returns 10. pos may lie beyond the end after a seek, hence the test before the subtraction,
// which would otherwise wrap.
tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TiffMemory*>(h);
  if (n <= 0 || Writes(m)) return 0;
  std::uint64_t size = m->size;
  if (m->pos >= size) return 0;
  std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), size - m->pos);
  std::memcpy(buf, m->data + m->pos, static_cast<std::size_t>(count));
  m->pos += count;
  return static_cast<tmsize_t>(count);
}

bool WriteToFile(TiffMemory* m, const void* buf, std::uint64_t count) {
  std::FILE* file = m->sink->File();
  if (!m->sink->MayWrite()) return false;
  // Cleared so that a failure which sets no errno is reported as EIO and not as some older error.
  errno = 0;
  if (m->filePos != m->pos && ::fseeko(file, static_cast<off_t>(m->pos), SEEK_SET) != 0) {
    m->sink->SetWriteError(errno != 0 ? errno : EIO);
    return false;
  }
  m->filePos = m->pos;
  if (std::fwrite(buf, 1, static_cast<std::size_t>(count), file) != count) {
    m->sink->SetWriteError(errno != 0 ? errno : EIO);
    return false;
  }
  m->filePos += count;
  // Going back to patch an offset must not shorten the length: with fileEnd 5000, writing 4 bytes
  // at 4 leaves filePos at 8 and fileEnd at 5000.
  m->fileEnd = std::max(m->fileEnd, m->filePos);
  return true;
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TiffMemory*>(h);
  if (!Writes(m) || n < 0) return -1;
  std::uint64_t end = m->pos + static_cast<std::uint64_t>(n);
  if (end > static_cast<std::uint64_t>(kMaxFileBytes)) return -1;
  if (m->sink != nullptr) {
    if (!WriteToFile(m, buf, static_cast<std::uint64_t>(n))) return -1;
    m->pos = end;
    return n;
  }
  // The caller is libtiff's C code, which an exception must not pass through, so a failed
  // allocation becomes its error value.
  try {
    // Grows only. A write beyond the end leaves a gap of zeros, and a write inside the existing
    // bytes overwrites them in place.
    if (end > m->out->size()) m->out->resize(static_cast<std::size_t>(end), 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::memcpy(m->out->data() + m->pos, buf, static_cast<std::size_t>(n));
  m->pos = end;
  return n;
}

toff_t MemSeek(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<TiffMemory*>(h);
  std::uint64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? m->pos : MemSize(m));
  std::uint64_t target = base + offset;
  // The offset is unsigned, so a sum smaller than base means it wrapped. A target past the current
  // end is accepted up to kMaxFileBytes, and a refused seek leaves pos as it was.
  if (target < base || target > static_cast<std::uint64_t>(kMaxFileBytes)) return static_cast<toff_t>(-1);
  m->pos = target;
  return target;
}

int MemClose(thandle_t) { return 0; }
toff_t MemSizeProc(thandle_t h) { return MemSize(static_cast<TiffMemory*>(h)); }
// Returning 0 says that no mapping is available, so libtiff goes through MemRead.
int MemMap(thandle_t, void**, toff_t*) { return 0; }
void MemUnmap(thandle_t, void*, toff_t) {}

// A nonzero result marks the message as handled, which keeps libtiff from passing it on to the
// global handlers.
int Silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// These handlers belong to the whole process, so this also silences other users of libtiff in it.
// call_once keeps concurrent decodes from setting them at the same time.
void SilenceGlobalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

// TIFFClose can still write through the callbacks, so the TiffMemory must outlive the TiffPtr. The
// callers declare it first for that reason.
struct TiffCloser {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Keeps the address of mem inside the handle. Null comes back both when the options cannot be
// allocated and when libtiff rejects the header.
TiffPtr OpenMemory(TiffMemory& mem, const char* mode) {
  SilenceGlobalHandlers();
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (opts == nullptr) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(opts, Silent, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, Silent, nullptr);
  // Caps any single allocation at 512 MiB, so a size claimed by a damaged file cannot ask for more
  // in one go.
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, static_cast<tmsize_t>(std::int64_t{1} << 29));
  TIFF* tif = TIFFClientOpenExt("memory", mode, &mem, MemRead, MemWrite, MemSeek, MemClose, MemSizeProc, MemMap,
                                MemUnmap, opts);
  TIFFOpenOptionsFree(opts);
  return TiffPtr(tif);
}

// libtiff decodes a strip or tile into a buffer of its full size and pads
// what the data does not fill. A large strip must therefore have compressed
// data enough to fill it, at the best ratio its compression can reach.
bool StripsCanHoldTheirRows(TIFF* tif, std::uint16_t compression) {
  std::uint64_t ratio = 4096;  // LZW, and a generous bound for the rest
  // Deflate's densest code gives 258 bytes for 2 bits, about 1032 to 1. PackBits below makes at
  // most 128 bytes out of 2, which is 64 to 1.
  if (compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE) ratio = 1032;
  if (compression == COMPRESSION_PACKBITS) ratio = 64;
  constexpr std::uint64_t kAlwaysAllowed = std::uint64_t{1} << 24;
  bool tiled = TIFFIsTiled(tif) != 0;
  std::uint64_t full = tiled ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
  if (full <= kAlwaysAllowed) return true;
  std::uint32_t height = 0, rowsPerStrip = 0;
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  // An absent tag defaults to the largest 32-bit value, meaning one strip for everything. Clamping
  // to the height also keeps the rounding up below from overflowing.
  if (rowsPerStrip == 0 || rowsPerStrip > height) rowsPerStrip = height;
  // Rounded up: 1000 rows at 300 per strip make 4 strips, the last with 100 rows. With separate
  // planes the numbering runs on through the planes, so the loop takes the index modulo this
  // count.
  std::uint32_t stripsPerPlane = rowsPerStrip == 0 ? 1 : (height + rowsPerStrip - 1) / rowsPerStrip;
  std::uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint64_t decoded = full;
    if (!tiled) {
      // The last strip of a plane holds only the rows that are left.
      std::uint32_t first = (i % stripsPerPlane) * rowsPerStrip;
      std::uint32_t rows = std::min(rowsPerStrip, height - std::min(first, height));
      decoded = TIFFVStripSize64(tif, rows);
    }
    std::uint64_t bytes = TIFFGetStrileByteCount(tif, i);
    // For example, a Deflate strip that decodes to 32 MiB needs at least 32450 stored bytes:
    // (32450 + 64) * 1032 just reaches 33554432. The 64 is slack.
    if (decoded > kAlwaysAllowed && decoded > (bytes + 64) * ratio) return false;
  }
  return true;
}

struct TiffHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bitsPerSample = 1;
  std::uint16_t samplesPerPixel = 1;
  std::uint16_t photometric = 0;
  bool grey = false;
};

// Shared by TiffInfo and TiffDecode, so both accept the same files. The size checks come before
// any pixel buffer is allocated.
int ReadHeader(TIFF* tif, std::size_t fileSize, TiffHeader& hd) {
  if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &hd.width) != 1 || TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &hd.height) != 1)
    return kErrBadData;
  if (int rc = CheckDimensions(hd.width, hd.height); rc != kOk) return rc;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &hd.bitsPerSample);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &hd.samplesPerPixel);
  bool hasPhotometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &hd.photometric) == 1;
  char message[1024] = {};
  if (TIFFRGBAImageOK(tif, message) != 1) return kErrUnsupported;
  // hasPhotometric matters because the field's initial 0 is also the value of
  // PHOTOMETRIC_MINISWHITE. One-sample palette pictures are not grey here and decode to 24 bits.
  hd.grey = hasPhotometric && hd.samplesPerPixel == 1 &&
            (hd.photometric == PHOTOMETRIC_MINISBLACK || hd.photometric == PHOTOMETRIC_MINISWHITE);
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  if (compression == COMPRESSION_NONE) {
    // Plain samples: the file must hold every row it claims.
    std::uint64_t need = TIFFScanlineSize64(tif);
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    // With separate planes a scanline covers one sample only: 100 pixels of 8-bit RGB give 100
    // bytes, times 3 is 300 per row.
    if (planar == PLANARCONFIG_SEPARATE) need *= hd.samplesPerPixel;
    if (need == 0 || need > fileSize || need * hd.height > fileSize) return kErrBadData;
  } else if (!StripsCanHoldTheirRows(tif, compression)) {
    return kErrBadData;
  }
  return kOk;
}

// bitsPerPixel describes what TiffDecode produces, while the sample fields describe the file:
// 16-bit RGB reports 24 bits per pixel and 16 per sample.
void FillInfo(const TiffHeader& hd, CodecFileInfo& info) {
  info.width = static_cast<int>(hd.width);
  info.height = static_cast<int>(hd.height);
  info.bitsPerPixel = hd.grey ? 8 : 24;
  info.bitsPerSample = hd.bitsPerSample;
  info.samplesPerPixel = hd.samplesPerPixel;
}

}  // namespace

int TiffInfo(ByteSpan in, CodecFileInfo& info) {
  TiffMemory mem{in.data, in.size};
  TiffPtr tif = OpenMemory(mem, "rm");
  if (!tif) return kErrBadData;
  TiffHeader hd;
  if (int rc = ReadHeader(tif.get(), in.size, hd); rc != kOk) return rc;
  FillInfo(hd, info);
  return kOk;
}

int TiffDecode(ByteSpan in, CodecImage& image) {
  TiffMemory mem{in.data, in.size};
  TiffPtr tif = OpenMemory(mem, "rm");
  if (!tif) return kErrBadData;
  TiffHeader hd;
  if (int rc = ReadHeader(tif.get(), in.size, hd); rc != kOk) return rc;
  int w = static_cast<int>(hd.width);
  int h = static_cast<int>(hd.height);
  // From here on each failure path has to free the image before returning.
  if (int rc = AllocImage(image, w, h, hd.grey ? 8 : 24); rc != kOk) return rc;
  // Left uninitialised: pages are committed only where libtiff writes.
  std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h]);
  if (!raster) {
    FreeImage(image);
    return kErrNoMemory;
  }
  // The final 1 makes libtiff stop at the first decoding error, so a damaged file fails instead of
  // giving a partial picture. Row 0 of the raster is the top row.
  if (TIFFReadRGBAImageOriented(tif.get(), hd.width, hd.height, raster.get(), ORIENTATION_TOPLEFT, 1) != 1) {
    FreeImage(image);
    return kErrBadData;
  }
  RowBuilder rows(image, true);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* dst = rows.Row(y);
    if (dst == nullptr) {
      FreeImage(image);
      return kErrNoMemory;
    }
    const std::uint32_t* src = raster.get() + static_cast<std::size_t>(y) * w;
    if (hd.grey) {
      // Grey pixels have equal red, green and blue, so one channel is enough. libtiff has already
      // inverted min-is-white data.
      for (int x = 0; x < w; ++x) dst[x] = static_cast<std::uint8_t>(TIFFGetR(src[x]));
    } else {
      for (int x = 0; x < w; ++x, dst += 3) {
        // The image stores blue first; the alpha byte of the raster is dropped.
        dst[0] = static_cast<std::uint8_t>(TIFFGetB(src[x]));
        dst[1] = static_cast<std::uint8_t>(TIFFGetG(src[x]));
        dst[2] = static_cast<std::uint8_t>(TIFFGetR(src[x]));
      }
    }
  }
  if (!rows.Finish()) {
    FreeImage(image);
    return kErrNoMemory;
  }
  return kOk;
}

int TiffEncode(CodecRowSource& image, CodecSink& out) {
  // In memory the whole file is the sink's pending bytes; a file is written
  // straight through.
  TiffMemory mem;
  if (out.File() != nullptr) {
    out.Spill(true);
    mem.sink = &out;
  } else {
    mem.out = &out.Pending();
  }
  TiffPtr tif = OpenMemory(mem, "w");
  if (!tif) return kErrNoMemory;
  TIFF* t = tif.get();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(image.width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(image.height));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // Has to follow the compression tag, since the predictor tag exists only once the LZW codec is
  // set. It stores differences between neighbouring pixels, which usually compress better.
  TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // The default depends on the scanline size, so width, bits and samples must be set before this.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
  std::vector<std::uint8_t> row;
  try {
    row.resize(static_cast<std::size_t>(image.width) * 3);
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  for (int i = 0; i < image.height; ++i) {
    // The source counts rows from the bottom and the file from the top: with height 3, file row 0
    // takes source row 2.
    const std::uint8_t* src = image.Row(image.height - 1 - i);
    for (int x = 0; x < image.width; ++x) {
      row[x * 3 + 0] = src[x * 3 + 2];
      row[x * 3 + 1] = src[x * 3 + 1];
      row[x * 3 + 2] = src[x * 3 + 0];
    }
    if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(i), 0) != 1) return kErrNoMemory;
  }
  // TIFFClose returns no result, so flushing first is what lets a failed write of the remaining
  // data be noticed.
  if (TIFFFlush(t) != 1) return kErrNoMemory;
  // Closed before mem is looked at, because closing may still move filePos and fileEnd.
  tif.reset();
  // The stream stands at the file's end for whatever follows.
  if (mem.sink != nullptr && mem.filePos != mem.fileEnd &&
      ::fseeko(out.File(), static_cast<off_t>(mem.fileEnd), SEEK_SET) != 0) {
    out.SetWriteError(errno != 0 ? errno : EIO);
  }
  return kOk;
}

}  // namespace ImageCodecs::detail
