// Picture files of seven types, read and written without any operating-system
// imaging service: PNG, JPEG, TIFF and GIF through their reference libraries,
// Targa and PCX by our own code, BMP through the packed-DIB codec of the
// off-screen bitmaps, and a 256-colour reduction of our own for the palette
// types (GIF, PCX).
//
// The image of this layer is laid out like a 24-bit DIB, so that a bitmap's
// pixel rows copy into it row for row: the bottom row of the picture first,
// every row padded to a multiple of 4 bytes, blue-green-red byte order. An
// 8-bit image holds one palette index per pixel and a palette of up to 256
// blue-green-red entries (an empty palette means grey levels 0..255).
//
// Decisions for the cases a picture file leaves open:
// - Alpha (PNG, 32-bit Targa, TIFF, a GIF's transparent index) is composited
//   over black: every colour is multiplied by its opacity.
// - 16-bit samples (PNG, TIFF) are scaled to 8 bits.
// - CMYK and YCCK JPEGs and CMYK TIFFs are converted to RGB.
// - An animated GIF reads as its first frame on its logical screen; what the
//   frame leaves uncovered is black.
// - JPEGs are written at the quality given; from quality 90 up the colour is
//   not subsampled (4:4:4).
// - 15- and 16-bit Targa pixels are 5-5-5 RGB; their attribute bit is ignored.
//
// Limits: a picture has at most kMaxSide pixels on a side and kMaxPixels in
// all; sizes are computed in 64 bits and a picture past the limits is refused
// before any pixel memory is taken. Where a file type stores its pixels plainly
// or run-length coded, the file must be long enough for the size it claims.
// Pixel memory grows with the rows actually decoded, so a truncated file never
// costs the memory of the picture it claims.
//
// Every function returns 0 or one of the negative codes below; nothing throws.
// Writing goes to a temporary file beside the target, renamed into place when
// complete: a failed write never leaves a half-written file.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stat;
class CFileToRead;

enum class ImageCodec { Tiff, Pcx, Gif, Tga, Bmp, Jpeg, Png };

namespace ImageCodecs {

constexpr int kOk = 0;
constexpr int kErrFile = -1;            // the file does not open, or reading it fails
constexpr int kErrNoMemory = -2;        // pixel memory could not be had
constexpr int kErrDiskFull = -3;        // writing: no space left on the device
constexpr int kErrBadData = -4;         // corrupt, truncated or self-contradictory file
constexpr int kErrBadArgument = -5;     // an image of the wrong size or depth was given
constexpr int kErrUnsupported = -6;     // a valid variant of the type that we do not read or write
constexpr int kErrTooLarge = -7;        // past the size limits
constexpr int kErrWriteProtected = -10; // writing: the folder or device is read-only or not ours
constexpr int kErrCancelled = -11;      // writing: stopped by the caller's flag
constexpr int kInPlaceNotSynced = -12;  // writing: in place, but its folder could not be synced

constexpr std::int64_t kMaxSide = 100000;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;
// Files longer than this are not read.
constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;

}  // namespace ImageCodecs

struct CodecImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // 8 or 24; 0 while nothing is allocated
  std::size_t stride = 0;  // bytes per row, a multiple of 4
  // Committed pixel memory, bottom row first. Rows are committed as they are
  // filled; a complete image holds height * stride bytes.
  std::vector<std::uint8_t> pixels;
  // 8-bit images: up to 256 entries of blue, green, red. Empty: grey levels.
  std::vector<std::uint8_t> palette;

  bool IsAllocated() const { return bitsPerPixel != 0; }
  bool IsComplete() const {
    return IsAllocated() && pixels.size() == stride * static_cast<std::size_t>(height);
  }
  // Row y of a complete image, y = 0 being the bottom row.
  std::uint8_t* Row(int y) { return pixels.data() + stride * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const { return pixels.data() + stride * static_cast<std::size_t>(y); }
};

// A picture handed to a writer a row at a time, each row laid out as a row of
// CodecImage (24-bit blue-green-red, or 8-bit indices with a palette), so that
// a large picture is written without a whole copy of it in that layout.
class CodecRowSource {
 public:
  virtual ~CodecRowSource() = default;
  // Row y, 0 being the bottom row: RowBytes(width, bitsPerPixel) bytes, valid
  // until the next call.
  virtual const std::uint8_t* Row(int y) = 0;
  // Whether RowInto may be called from several threads at once, while no
  // thread calls Row.
  virtual bool SharedRows() const { return false; }
  // Row y copied into `out` (RowBytes(width, bitsPerPixel) bytes); only where
  // SharedRows says so.
  virtual void RowInto(int /*y*/, std::uint8_t* /*out*/) const {}

  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // 8 or 24
  // 8-bit pictures: as CodecImage's palette.
  std::vector<std::uint8_t> palette;
};

// The rows of a complete image.
class CodecImageRows final : public CodecRowSource {
 public:
  explicit CodecImageRows(const CodecImage& image) : m_Image(image) {
    width = image.width;
    height = image.height;
    bitsPerPixel = image.bitsPerPixel;
    palette = image.palette;
  }
  const std::uint8_t* Row(int y) override { return m_Image.Row(y); }
  bool SharedRows() const override { return true; }
  void RowInto(int y, std::uint8_t* out) const override {
    std::copy(m_Image.Row(y), m_Image.Row(y) + m_Image.stride, out);
  }

 private:
  const CodecImage& m_Image;
};

// What a file holds, read from its header.
struct CodecFileInfo {
  int width = 0;
  int height = 0;
  // The depth this layer loads the file at: 8 for palette and grey pictures
  // of up to 8 bits, 24 for everything else.
  int bitsPerPixel = 0;
  // The file's own sample layout (informative).
  int bitsPerSample = 0;
  int samplesPerPixel = 0;
};

namespace ImageCodecs {

// Bytes per row of a picture of this width and depth: (width * bits + 31) / 32 * 4.
std::int64_t RowBytes(std::int64_t width, int bitsPerPixel);
// kOk, or kErrBadData for sides below 1, or kErrTooLarge past the limits.
int CheckDimensions(std::int64_t width, std::int64_t height);

// Header of a file (or of bytes in memory).
int GetFileInfo(ImageCodec codec, const std::filesystem::path& path, CodecFileInfo& info);
int GetInfoFromBytes(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecFileInfo& info);

// Prepares an image of this size and depth (8 or 24); its pixel rows are
// committed when they are filled. Refuses sizes past the limits.
int AllocImage(CodecImage& image, int width, int height, int bitsPerPixel);
void FreeImage(CodecImage& image);

// Loads the file into an allocated image of the file's size, at the image's
// depth: 24 for any file, 8 for a file whose information gives 8.
int LoadImage(ImageCodec codec, const std::filesystem::path& path, CodecImage& image);
int LoadFromBytes(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecImage& image);
// Allocates and loads at the file's own depth, then converts to 24 bits.
int DecodeTo24(ImageCodec codec, const std::uint8_t* data, std::size_t size, CodecImage& image);

// Converts a complete image into an allocated image of the same size: 8 or 24
// bits to 24 bits (palette entries, or grey levels), or 24 to 24 (a copy).
int ConvertImage(const CodecImage& source, CodecImage& dest);
// True when an 8-bit image has a palette (as opposed to grey levels).
bool HasPalette(const CodecImage& image);

// Reduces a complete 24-bit image to an allocated 8-bit image of the same size
// with at most `colours` palette entries (2..256). A picture with no more
// distinct colours than that keeps them exactly.
int ReduceColours(int colours, const CodecImage& source, CodecImage& dest);

// The same reduction a row at a time: `reduced` gives the 8-bit rows of the
// 24-bit source, each made from the source's row when it is asked for, so no
// whole 8-bit picture is held. The source is read once through to choose the
// palette and must outlive `reduced`.
int ReduceRows(int colours, CodecRowSource& source, std::unique_ptr<CodecRowSource>& reduced);

// Writes a complete image. BMP, Targa, TIFF, JPEG and PNG take a 24-bit image,
// GIF and PCX an 8-bit one; JPEG uses the quality 1..100.
int SaveImage(ImageCodec codec, const std::filesystem::path& path, const CodecImage& image, int quality);
int EncodeToBytes(ImageCodec codec, const CodecImage& image, int quality, std::vector<std::uint8_t>& out);
// The same from rows: the file is encoded straight into the temporary file
// beside the target, a row at a time, and renamed into place when complete.
// A write that fails (a full disk) gives its code and leaves nothing behind.
// A set `cancelled` flag stops the writing as its next block of bytes goes
// to the disk, and before the renaming: kErrCancelled, nothing left behind.
// A file in place whose folder could not be synced: kInPlaceNotSynced.
int SaveRows(ImageCodec codec, const std::filesystem::path& path, CodecRowSource& rows, int quality,
             const std::atomic<bool>* cancelled = nullptr);

// Writes bytes to a temporary file beside the target and renames it into
// place; returns kOk, kErrDiskFull, kErrWriteProtected or kErrFile, and leaves
// nothing behind on failure; kInPlaceNotSynced for a file in place whose
// folder could not be synced.
int WriteFileAtomically(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
// Reads a whole file through one descriptor: kErrFile when it does not open
// or read, or is not a regular file, kErrTooLarge past `maxBytes`. `opened`,
// when given, is set to what fstat gave for the descriptor (left zero when the
// file did not open), so that the caller knows the file read, whatever its
// name holds by then.
int ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, struct stat* opened = nullptr,
                  std::int64_t maxBytes = kMaxFileBytes);
// The same, of a file opened once (see foundation/FilesReadSet.h), from its
// start.
int ReadWholeFile(const CFileToRead& file, std::vector<std::uint8_t>& out, std::int64_t maxBytes = kMaxFileBytes);

// The system's error number of the last SaveRows or WriteFileAtomically of
// this thread that the system refused (of the folder's sync after
// kInPlaceNotSynced); 0 after one that succeeded or failed for another
// reason.
int LastWriteSystemError();

// A short English text for a code, for log lines.
const char* ErrorText(int code);

}  // namespace ImageCodecs

// Tests only: the next atomic file write fails as if the system had answered
// with this errno (ENOSPC, EROFS, EACCES, EIO...) after writing half its bytes.
namespace ImageCodecTestHooks {
void FailNextWrite(int systemError);
// Called on the writing thread each time SaveRows passes a block of bytes on
// to its file, before it looks at its cancel flag; null: nothing is called.
void SetWriteHook(void (*hook)());
// The most bytes of pixel memory a decoder on this thread has held (rows
// committed, frames buffered) since the last reset: what a file makes a
// decoder build, counted rather than timed.
void ResetPixelBytesHeld();
std::size_t PixelBytesHeld();
}
