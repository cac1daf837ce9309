/*
 * Reads and writes pictures by handing them to the codec chosen by an ImageCodec value, and turns
 * decoder results and system errors into one set of return codes. Loading goes from ReadWholeFile
 * through DecodeNative into a temporary image, which is then moved or converted into the caller's
 * allocated CodecImage. Saving goes from SaveRows through EncodeInto, whose writer fills a
 * CodecSink that passes blocks to a temporary file, committed once encoding, the last write and
 * the cancel check have succeeded. The system's error number is kept per thread beside the code,
 * so it must be read on the writing thread before its next write.
 */
#include "platform/ImageCodecs.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/AtomicFile.h"
#include "foundation/FilesReadSet.h"
#include "platform/ColorReduce.h"
#include "platform/ImageCodecInternal.h"
#include "platform/PcxCodec.h"
#include "platform/TgaCodec.h"

namespace ImageCodecs {

namespace {

thread_local int t_LastWriteError = 0;

// The code of a write that the system refused; the system's error number is
// kept for LastWriteSystemError.
int ErrnoToCode(int err) {
  t_LastWriteError = err;
  // A used-up quota and a file past the size limit count as a full disk. A number outside these
  // groups becomes kErrFile, and its exact cause is then found through LastWriteSystemError.
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return kErrWriteProtected;
    default:
      return kErrFile;
  }
}

// The code of a write's outcome: kInPlaceNotSynced for a file in place
// whose folder could not be synced, its error number kept as above.
int OutcomeToCode(const CWriteOutcome& outcome) {
  if (outcome.Written()) return kOk;
  if (outcome.NotSynced()) {
    t_LastWriteError = outcome.SyncError();
    return kInPlaceNotSynced;
  }
  return ErrnoToCode(outcome.Error());
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words. A 24-bit row of 5 pixels has 120 bits: (120 +
// 31) / 32 = 4 words, 16 bytes, of which the last is padding.
std::int64_t RowBytes(std::int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

int CheckDimensions(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1) return kErrBadData;
  // The sides are tested first, so the product is at most 100000 * 100000 and fits 64 bits. A
  // 20000 by 10000 picture passes the side test, but its 200000000 pixels exceed the 134217728
  // allowed.
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return kErrTooLarge;
  return kOk;
}

// Sets the geometry and takes no pixel memory, so the image is allocated but not complete until
// its rows are filled. FreeImage runs first, so after a refusal the image is empty instead of
// holding its old content.
int AllocImage(CodecImage& image, int width, int height, int bitsPerPixel) {
  FreeImage(image);
  if (bitsPerPixel != 8 && bitsPerPixel != 24) return kErrBadArgument;
  if (int rc = CheckDimensions(width, height); rc != kOk) return rc == kErrBadData ? kErrBadArgument : rc;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bitsPerPixel;
  image.stride = static_cast<std::size_t>(RowBytes(width, bitsPerPixel));
  return kOk;
}

void FreeImage(CodecImage& image) {
  image.width = 0;
  image.height = 0;
  image.bitsPerPixel = 0;
  image.stride = 0;
  std::vector<std::uint8_t>().swap(image.pixels);
  std::vector<std::uint8_t>().swap(image.palette);
}

bool HasPalette(const CodecImage& image) { return image.bitsPerPixel == 8 && !image.palette.empty(); }

int GetInfoFromBytes(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecFileInfo& info) {
  info = CodecFileInfo{};
  detail::ByteSpan in{data, size};
  int rc = kErrUnsupported;
  switch (codec) {
    case ImageCodec::Png: rc = detail::PngInfo(in, info); break;
    case ImageCodec::Jpeg: rc = detail::JpegInfo(in, info); break;
    case ImageCodec::Tiff: rc = detail::TiffInfo(in, info); break;
    case ImageCodec::Gif: rc = detail::GifInfo(in, info); break;
    case ImageCodec::Tga: rc = TgaCodec::Info(data, size, info); break;
    case ImageCodec::Pcx: rc = PcxCodec::Info(data, size, info); break;
    case ImageCodec::Bmp: rc = detail::BmpInfo(in, info); break;
  }
  if (rc != kOk) info = CodecFileInfo{};
  return rc;
}

int GetFileInfo(ImageCodec codec, const std::filesystem::path& path, CodecFileInfo& info) {
  info = CodecFileInfo{};
  std::vector<std::uint8_t> bytes;
  if (int rc = ReadWholeFile(path, bytes); rc != kOk) return rc;
  return GetInfoFromBytes(codec, bytes.data(), bytes.size(), info);
}

static int DecodeNative(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecImage& native) {
  detail::ByteSpan in{data, size};
  switch (codec) {
    case ImageCodec::Png: return detail::PngDecode(in, native);
    case ImageCodec::Jpeg: return detail::JpegDecode(in, native);
    case ImageCodec::Tiff: return detail::TiffDecode(in, native);
    case ImageCodec::Gif: return detail::GifDecode(in, native);
    case ImageCodec::Tga: return TgaCodec::Decode(data, size, native);
    case ImageCodec::Pcx: return PcxCodec::Decode(data, size, native);
    case ImageCodec::Bmp: return detail::BmpDecode(in, native);
  }
  return kErrUnsupported;
}

// Decodes into a separate image at the file's own depth, then fits the result to the depth the
// caller allocated: equal depths move the buffers across without a copy, 8 to 24 bits goes through
// ConvertImage, and 24 to 8 is refused, ReduceColours being the way to that.
int LoadFromBytes(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecImage& image) {
  if (!image.IsAllocated()) return kErrBadArgument;
  CodecImage native;
  int rc = DecodeNative(codec, data, size, native);
  if (rc == kOk && (native.width != image.width || native.height != image.height)) rc = kErrBadArgument;
  if (rc == kOk) {
    if (native.bitsPerPixel == image.bitsPerPixel) {
      image.pixels = std::move(native.pixels);
      image.palette = std::move(native.palette);
    } else if (image.bitsPerPixel == 24) {
      rc = ConvertImage(native, image);
    } else {
      rc = kErrBadArgument;
    }
  }
  if (rc != kOk) {
    // Only the buffers are emptied: the image stays allocated, so it is no longer complete but can
    // be loaded into again.
    image.pixels.clear();
    image.palette.clear();
  }
  return rc;
}

int LoadImage(ImageCodec codec, const std::filesystem::path& path, CodecImage& image) {
  if (!image.IsAllocated()) return kErrBadArgument;
  std::vector<std::uint8_t> bytes;
  if (int rc = ReadWholeFile(path, bytes); rc != kOk) return rc;
  return LoadFromBytes(codec, bytes.data(), bytes.size(), image);
}

// The header is read here for the size and again by the decoder, and the two must agree: a
// different size makes LoadFromBytes give kErrBadArgument. On failure the image is freed whole,
// not merely emptied.
int DecodeTo24(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecImage& image) {
  FreeImage(image);
  CodecFileInfo info;
  if (int rc = GetInfoFromBytes(codec, data, size, info); rc != kOk) return rc;
  if (int rc = AllocImage(image, info.width, info.height, 24); rc != kOk) return rc;
  int rc = LoadFromBytes(codec, data, size, image);
  if (rc != kOk) FreeImage(image);
  return rc;
}

int ConvertImage(const CodecImage& source, CodecImage& dest) {
  if (!source.IsComplete() || !dest.IsAllocated()) return kErrBadArgument;
  if (source.width != dest.width || source.height != dest.height || dest.bitsPerPixel != 24) return kErrBadArgument;
  // Both are 24-bit here, so there is nothing to convert, and the assign below would wipe the
  // source's own pixels.
  if (&source == &dest) return kOk;
  std::size_t total = dest.stride * static_cast<std::size_t>(dest.height);
  try {
    dest.pixels.assign(total, 0);
  } catch (const std::bad_alloc&) {
    dest.pixels.clear();
    return kErrNoMemory;
  }
  dest.palette.clear();
  if (source.bitsPerPixel == 24) {
    std::copy(source.pixels.begin(), source.pixels.end(), dest.pixels.begin());
    return kOk;
  }
  // One blue-green-red entry for each possible index byte, so the pixel loop needs no range check.
  // Without a palette, index 100 becomes grey 100, 100, 100. With a palette of 16 entries (48
  // bytes), index 15 reads bytes 45 to 47, and indices from 16 up give black.
  std::uint8_t table[256][3];
  for (int i = 0; i < 256; ++i) {
    if (source.palette.empty()) {
      table[i][0] = table[i][1] = table[i][2] = static_cast<std::uint8_t>(i);
    } else if (static_cast<std::size_t>(i) * 3 + 2 < source.palette.size()) {
      for (int c = 0; c < 3; ++c) table[i][c] = source.palette[i * 3 + c];
    } else {
      table[i][0] = table[i][1] = table[i][2] = 0;
    }
  }
  for (int y = 0; y < source.height; ++y) {
    const std::uint8_t* s = source.Row(y);
    std::uint8_t* d = dest.Row(y);
    for (int x = 0; x < source.width; ++x, d += 3) {
      const std::uint8_t* e = table[s[x]];
      d[0] = e[0];
      d[1] = e[1];
      d[2] = e[2];
    }
  }
  return kOk;
}

int ReduceColours(int colours, const CodecImage& source, CodecImage& dest) {
  if (!source.IsComplete() || source.bitsPerPixel != 24 || !dest.IsAllocated() || dest.bitsPerPixel != 8 ||
      source.width != dest.width || source.height != dest.height || colours < 2 || colours > 256)
    return kErrBadArgument;
  return ReduceTo8Bit(colours, source, dest);
}

namespace {

// The depth a writer takes, and the writer itself; bad_alloc is caught here.
int EncodeInto(ImageCodec codec, CodecRowSource& rows, int quality, detail::CodecSink& out) {
  const bool wants8 = codec == ImageCodec::Gif || codec == ImageCodec::Pcx;
  if (rows.bitsPerPixel != (wants8 ? 8 : 24)) return kErrBadArgument;
  try {
    switch (codec) {
      case ImageCodec::Png: return detail::PngEncode(rows, out);
      case ImageCodec::Jpeg: return detail::JpegEncode(rows, std::clamp(quality, 1, 100), out);
      case ImageCodec::Tiff: return detail::TiffEncode(rows, out);
      case ImageCodec::Gif: return detail::GifEncode(rows, out);
      case ImageCodec::Tga: return TgaCodec::EncodeRows(rows, out);
      case ImageCodec::Pcx: return PcxCodec::EncodeRows(rows, out);
      case ImageCodec::Bmp: return detail::BmpEncode(rows, out);
    }
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  return kErrUnsupported;
}

}  // namespace

int EncodeToBytes(ImageCodec codec, const CodecImage& image, int quality, std::vector<std::uint8_t>& out) {
  out.clear();
  if (!image.IsComplete()) return kErrBadArgument;
  CodecImageRows rows(image);
  detail::CodecSink sink(out);
  const int rc = EncodeInto(codec, rows, quality, sink);
  if (rc != kOk) out.clear();
  return rc;
}

int SaveImage(ImageCodec codec, const std::filesystem::path& path, const CodecImage& image, int quality) {
  if (!image.IsComplete()) return kErrBadArgument;
  CodecImageRows rows(image);
  return SaveRows(codec, path, rows, quality);
}

int SaveRows(ImageCodec codec, const std::filesystem::path& path, CodecRowSource& rows, int quality,
             const std::atomic<bool>* cancelled) {
  // Tested here as well as in EncodeInto, so that a wrong depth is refused before a temporary file
  // is opened.
  const bool wants8 = codec == ImageCodec::Gif || codec == ImageCodec::Pcx;
  if (rows.bitsPerPixel != (wants8 ? 8 : 24)) return kErrBadArgument;
  if (int rc = CheckDimensions(rows.width, rows.height); rc != kOk) return rc == kErrBadData ? kErrBadArgument : rc;
  t_LastWriteError = 0;
  if (path.empty() || !path.has_filename()) return kErrFile;
  CAtomicFileWriter file;
  if (const int err = file.Open(path); err != 0) return ErrnoToCode(err);
  detail::CodecSink sink(file.File(), cancelled);
  int rc = EncodeInto(codec, rows, quality, sink);
  // Sends the last bytes, which Spill otherwise holds back while they are fewer than 64 KiB.
  if (rc == kOk) sink.Spill(true);
  // A write that failed decides the code: the writer itself only saw its
  // bytes refused.
  if (sink.WriteError() != 0) rc = ErrnoToCode(sink.WriteError());
  // Stopped, also once every byte is written: nothing goes under the name.
  if (cancelled != nullptr && cancelled->load(std::memory_order_acquire)) {
    // MayWrite records a stop as ECANCELED, which ErrnoToCode has by now turned into kErrFile and
    // a system error number. Both are replaced, since the system refused nothing.
    t_LastWriteError = 0;
    rc = kErrCancelled;
  }
  if (rc != kOk) {
    file.Discard();
    return rc;
  }
  return OutcomeToCode(file.Commit());
}

int WriteFileAtomically(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  t_LastWriteError = 0;
  if (path.empty() || !path.has_filename()) return kErrFile;
  return OutcomeToCode(::WriteFileAtomically(path, data, size));
}

int ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, struct stat* opened,
                  std::int64_t maxBytes) {
  out.clear();
  if (opened != nullptr) *opened = {};
  // Without waiting: a FIFO or a device under a picture's name must not
  // hang the program on its open; only a regular file is read.
  const CFileToRead file(path.string());
  if (opened != nullptr) *opened = file.Status();
  return ReadWholeFile(file, out, maxBytes);
}

int ReadWholeFile(const CFileToRead& file, std::vector<std::uint8_t>& out, std::int64_t maxBytes) {
  out.clear();
  if (!file.IsOpen()) return kErrFile;
  const int fd = file.Descriptor();
  int rc = kOk;
  if (file.Status().st_size > maxBytes) {
    rc = kErrTooLarge;
  } else {
    try {
      out.resize(static_cast<std::size_t>(file.Status().st_size));
    } catch (const std::bad_alloc&) {
      rc = kErrNoMemory;
    }
    std::size_t done = 0;
    while (rc == kOk && done < out.size()) {
      // Reads at explicit offsets, so the descriptor's own position does not matter. A call may
      // return fewer bytes than asked, and the loop then goes on from `done`. Bytes added to the
      // file after its status was taken are left unread.
      ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // The file shrank while it was read: keep what is there.
        if (n < 0) rc = kErrFile;
        out.resize(done);
        break;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  if (rc != kOk) out.clear();
  return rc;
}

int LastWriteSystemError() { return t_LastWriteError; }

const char* ErrorText(int code) {
  switch (code) {
    case kOk: return "no error";
    case kErrFile: return "the file could not be opened or read";
    case kErrNoMemory: return "out of memory";
    case kErrDiskFull: return "the disk is full";
    case kErrBadData: return "the file is damaged or truncated";
    case kErrBadArgument: return "bad image for this operation";
    case kErrUnsupported: return "this variant of the file type is not supported";
    case kErrTooLarge: return "the picture is too large";
    case kErrWriteProtected: return "the disk or folder is write protected";
    case kErrCancelled: return "the writing was stopped";
    case kInPlaceNotSynced: return "the file is written, but its folder could not be synced";
    default: return "unknown error";
  }
}

namespace detail {

namespace {
// Pending bytes are passed on to the file in blocks of at least this size.
constexpr std::size_t kSpillBytes = std::size_t{1} << 16;
std::atomic<void (*)()> g_WriteHook{nullptr};
}  // namespace

bool CodecSink::Append(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  m_Pending.insert(m_Pending.end(), bytes, bytes + size);
  return Spill();
}

// Hands the queue to the file once it holds 64 KiB, or at any size when `all` is set. A sink
// without a file returns true and keeps its bytes in m_Pending. After an error the queue is
// dropped on each call, so a writer that goes on appending does not build up memory.
bool CodecSink::Spill(bool all) {
  if (m_WriteError != 0) {
    m_Pending.clear();
    return false;
  }
  if (m_File == nullptr || m_Pending.empty() || (!all && m_Pending.size() < kSpillBytes)) return true;
  if (!MayWrite()) {
    m_Pending.clear();
    return false;
  }
  // The reset keeps an older error number from being taken for the cause of this failure; EIO is
  // used where fwrite falls short without setting one.
  errno = 0;
  if (std::fwrite(m_Pending.data(), 1, m_Pending.size(), m_File) != m_Pending.size()) {
    SetWriteError(errno != 0 ? errno : EIO);
  }
  m_Pending.clear();
  return m_WriteError == 0;
}

// The hook runs before the flag is read, so a test can set the flag in it and see that very block
// withheld. The stop is stored as a write error and therefore lasts: later Spill calls fail before
// they get here.
bool CodecSink::MayWrite() {
  if (void (*hook)() = g_WriteHook.load()) hook();
  if (m_Cancelled == nullptr || !m_Cancelled->load(std::memory_order_acquire)) return m_WriteError == 0;
  SetWriteError(ECANCELED);
  return false;
}

namespace {
thread_local std::size_t t_PixelBytesHeld = 0;
}  // namespace

void NotePixelBytesHeld(std::size_t bytes) { t_PixelBytesHeld = std::max(t_PixelBytesHeld, bytes); }

RowBuilder::RowBuilder(CodecImage& image, bool topDown) : m_Image(image), m_bTopDown(topDown) {
  m_Image.pixels.clear();
}

// Grows the pixels to at least `bytes`, the new ones zero. Capacity doubles but stops at the
// picture's total: with 6000 of 10000 bytes held, a request for 6100 reserves 10000, not 12000. A
// request past the total is refused.
bool RowBuilder::Commit(std::size_t bytes) {
  std::vector<std::uint8_t>& px = m_Image.pixels;
  if (bytes <= px.size()) return true;
  std::size_t total = m_Image.stride * static_cast<std::size_t>(m_Image.height);
  if (bytes > total) return false;
  try {
    if (bytes > px.capacity()) px.reserve(std::min(total, std::max(bytes, px.capacity() * 2)));
    px.resize(bytes, 0);
    NotePixelBytesHeld(px.capacity());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Commits the rows up to and including `i`, so rows skipped over read as zero. The pointer holds
// until a later call grows the vector, which may move the pixels. Null means an index out of range
// or no memory.
std::uint8_t* RowBuilder::Row(int i) {
  if (i < 0 || i >= m_Image.height) return nullptr;
  std::size_t end = m_Image.stride * (static_cast<std::size_t>(i) + 1);
  if (!Commit(end)) return nullptr;
  return m_Image.pixels.data() + m_Image.stride * static_cast<std::size_t>(i);
}

// Rows not reached are filled with zeros, so the image becomes complete. Top-down pictures were
// stored in file order and are mirrored here: with 5 rows, 0 swaps with 4, 1 with 3, and row 2
// stays. A second call would turn the picture over again.
bool RowBuilder::Finish() {
  if (!Commit(m_Image.stride * static_cast<std::size_t>(m_Image.height))) return false;
  if (m_bTopDown) {
    for (int top = 0, bottom = m_Image.height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(m_Image.Row(top), m_Image.Row(top) + m_Image.stride, m_Image.Row(bottom));
  }
  return true;
}

}  // namespace detail

}  // namespace ImageCodecs

namespace ImageCodecTestHooks {
void FailNextWrite(int systemError) { AtomicFileTestHooks::FailNextCommit(systemError); }
void SetWriteHook(void (*hook)()) { ImageCodecs::detail::g_WriteHook.store(hook); }
// Acts on the calling thread's count, so a test must reset, decode and read it on the same thread.
void ResetPixelBytesHeld() { ImageCodecs::detail::t_PixelBytesHeld = 0; }
std::size_t PixelBytesHeld() { return ImageCodecs::detail::t_PixelBytesHeld; }
}  // namespace ImageCodecTestHooks
