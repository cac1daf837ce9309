// Shared by the codecs of this folder; not part of the platform's interface.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/ImageCodecs.h"

namespace ImageCodecs::detail {

struct ByteSpan {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline void PutLe16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// A decoder holds this many bytes of pixel memory (the capacity of a buffer
// it fills): the test hooks keep the most held on this thread.
void NotePixelBytesHeld(std::size_t bytes);

// Fills an allocated image row by row in the order a file stores its rows.
// Memory is committed up to the highest row asked for, growing at most to the
// picture's size. Row pointers stay valid only until the next call of Row.
class RowBuilder {
 public:
  // The image must be allocated; its pixels are cleared. topDown: the file's
  // first row is the top row of the picture.
  explicit RowBuilder(CodecImage& image, bool topDown);
  // Row i in file order (0 = the first stored), zeroed when first committed;
  // nullptr when the memory cannot be had.
  std::uint8_t* Row(int i);
  // Commits the rows never reached (zeroed) and puts the bottom row first.
  bool Finish();

 private:
  bool Commit(std::size_t bytes);
  CodecImage& m_Image;
  bool m_bTopDown;
};

// Where an encoder's bytes go: all kept in memory, or passed on to a file a
// block at a time. An encoder appends to Pending() and calls Spill() after
// each row; only TIFF, which goes back to earlier bytes, uses the file itself.
class CodecSink {
 public:
  explicit CodecSink(std::vector<std::uint8_t>& whole) : m_Pending(whole) {}
  // A set `cancelled` flag stops the writing at the next block passed on:
  // the write then fails with ECANCELED.
  explicit CodecSink(std::FILE* file, const std::atomic<bool>* cancelled = nullptr)
      : m_Pending(m_Own), m_File(file), m_Cancelled(cancelled) {}
  CodecSink(const CodecSink&) = delete;
  CodecSink& operator=(const CodecSink&) = delete;

  // The bytes appended and not yet passed on (in memory: the whole file).
  std::vector<std::uint8_t>& Pending() { return m_Pending; }
  bool Append(const void* data, std::size_t size);
  // Passes the pending bytes on once there are enough of them (every one of
  // them with `all`); false once a write has failed.
  bool Spill(bool all = false);
  // The file written to; null in memory.
  std::FILE* File() const { return m_File; }
  // Asked before each write to the file: false, with the write failed as
  // ECANCELED, once the cancel flag is up.
  bool MayWrite();
  // The system's error number of the first write that failed, or 0.
  int WriteError() const { return m_WriteError; }
  void SetWriteError(int err) {
    if (m_WriteError == 0) m_WriteError = err;
  }

 private:
  std::vector<std::uint8_t> m_Own;
  std::vector<std::uint8_t>& m_Pending;
  std::FILE* m_File = nullptr;
  const std::atomic<bool>* m_Cancelled = nullptr;
  int m_WriteError = 0;
};

// Native decoders: each fills `image` (not allocated on entry) at the depth
// its info gives, complete, bottom row first.
int PngInfo(ByteSpan in, CodecFileInfo& info);
int PngDecode(ByteSpan in, CodecImage& image);
int PngEncode(CodecRowSource& image, CodecSink& out);

int JpegInfo(ByteSpan in, CodecFileInfo& info);
int JpegDecode(ByteSpan in, CodecImage& image);
int JpegEncode(CodecRowSource& image, int quality, CodecSink& out);

int TiffInfo(ByteSpan in, CodecFileInfo& info);
int TiffDecode(ByteSpan in, CodecImage& image);
int TiffEncode(CodecRowSource& image, CodecSink& out);

int GifInfo(ByteSpan in, CodecFileInfo& info);
int GifDecode(ByteSpan in, CodecImage& image);
int GifEncode(CodecRowSource& image, CodecSink& out);

int BmpInfo(ByteSpan in, CodecFileInfo& info);
int BmpDecode(ByteSpan in, CodecImage& image);
int BmpEncode(CodecRowSource& image, CodecSink& out);

}  // namespace ImageCodecs::detail
