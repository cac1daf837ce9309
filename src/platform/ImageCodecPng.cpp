// PNG through libpng. libpng reports errors by longjmp: every function that
// calls into it keeps its C++ objects in a job record owned by its caller, so
// that a jump never skips a destructor.
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>

#include "platform/ImageCodecInternal.h"

namespace ImageCodecs::detail {

namespace {

template <typename T>
bool TryResize(std::vector<T>& v, std::size_t n) {
  try {
    v.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Grows a buffer to `bytes` (zeroed), its capacity never past `total`.
bool CommitRows(std::vector<std::uint8_t>& v, std::size_t bytes, std::size_t total) {
  if (bytes <= v.size()) return true;
  try {
    if (bytes > v.capacity()) v.reserve(std::min(total, std::max(bytes, v.capacity() * 2)));
    v.resize(bytes, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

struct PngReadJob {
  ByteSpan in;
  std::size_t pos = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  CodecFileInfo fileInfo;
  CodecImage* image = nullptr;  // null: header only
  int rc = kErrBadData;         // the code a jump returns
  std::vector<std::uint8_t> row;
  std::vector<std::uint8_t> whole;
};

void ReadFromJob(png_structp png, png_bytep out, std::size_t n) {
  auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
  if (n > job->in.size - job->pos) png_error(png, "truncated");
  std::memcpy(out, job->in.data + job->pos, n);
  job->pos += n;
}

// Copies one decoded row (grey/index bytes, BGR or BGRA) into the image's row,
// compositing alpha over black.
void StoreRow(const std::uint8_t* src, int channels, int width, std::uint8_t* dst) {
  if (channels == 1 || channels == 3) {
    std::memcpy(dst, src, static_cast<std::size_t>(width) * channels);
    return;
  }
  for (int x = 0; x < width; ++x, src += 4, dst += 3) {
    unsigned a = src[3];
    dst[0] = static_cast<std::uint8_t>((src[0] * a + 127) / 255);
    dst[1] = static_cast<std::uint8_t>((src[1] * a + 127) / 255);
    dst[2] = static_cast<std::uint8_t>((src[2] * a + 127) / 255);
  }
}

int RunRead(PngReadJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  if (setjmp(png_jmpbuf(png))) return job->rc;
  png_set_read_fn(png, job, ReadFromJob);
  // Our own limits decide (CheckDimensions below); libpng only guards its own format.
  png_set_user_limits(png, 0x7FFFFFFFu, 0x7FFFFFFFu);
  png_set_chunk_malloc_max(png, 1 << 24);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  if (int rc = CheckDimensions(w, h); rc != kOk) return rc;
  bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  bool native8 = colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && bitDepth <= 8 && !hasTrns);
  job->fileInfo.width = static_cast<int>(w);
  job->fileInfo.height = static_cast<int>(h);
  job->fileInfo.bitsPerPixel = native8 ? 8 : 24;
  job->fileInfo.bitsPerSample = bitDepth;
  job->fileInfo.samplesPerPixel = png_get_channels(png, info);
  if (job->image == nullptr) return kOk;

  CodecImage& image = *job->image;
  if (int rc = AllocImage(image, static_cast<int>(w), static_cast<int>(h), native8 ? 8 : 24); rc != kOk) return rc;
  if (native8) {
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
      png_colorp plte = nullptr;
      int count = 0;
      if (png_get_PLTE(png, info, &plte, &count) == 0 || count < 1) return kErrBadData;
      png_bytep alphas = nullptr;
      int alphaCount = 0;
      if (hasTrns) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
      image.palette.assign(256 * 3, 0);
      for (int i = 0; i < count && i < 256; ++i) {
        unsigned a = (alphas != nullptr && i < alphaCount) ? alphas[i] : 255;
        image.palette[i * 3 + 0] = static_cast<std::uint8_t>((plte[i].blue * a + 127) / 255);
        image.palette[i * 3 + 1] = static_cast<std::uint8_t>((plte[i].green * a + 127) / 255);
        image.palette[i * 3 + 2] = static_cast<std::uint8_t>((plte[i].red * a + 127) / 255);
      }
    }
  } else {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
  }
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  int channels = png_get_channels(png, info);
  std::size_t rowBytes = png_get_rowbytes(png, info);
  if ((native8 && channels != 1) || (!native8 && channels != 3 && channels != 4) ||
      rowBytes != static_cast<std::size_t>(w) * channels)
    return kErrUnsupported;

  RowBuilder rows(image, true);
  if (passes == 1) {
    job->rc = kErrNoMemory;
    if (!TryResize(job->row, rowBytes)) return kErrNoMemory;
    job->rc = kErrBadData;
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, job->row.data(), nullptr);
      std::uint8_t* dst = rows.Row(static_cast<int>(y));
      if (dst == nullptr) return kErrNoMemory;
      StoreRow(job->row.data(), channels, static_cast<int>(w), dst);
    }
  } else {
    // Interlaced rows arrive in seven passes over the whole picture. Memory is
    // committed down to the lowest row that has received pixels, so a file
    // that ends early never costs the whole picture.
    std::size_t total = rowBytes * h;
    for (int pass = 0; pass < passes; ++pass) {
      bool hasColumns = PNG_PASS_COLS(w, pass) > 0;
      for (png_uint_32 y = 0; y < h; ++y) {
        if (hasColumns && PNG_ROW_IN_INTERLACE_PASS(y, pass)) {
          if (!CommitRows(job->whole, rowBytes * (y + 1), total)) return kErrNoMemory;
          png_read_row(png, job->whole.data() + rowBytes * y, nullptr);
        } else {
          png_read_row(png, nullptr, nullptr);
        }
      }
    }
    if (!CommitRows(job->whole, total, total)) return kErrNoMemory;
    for (png_uint_32 y = 0; y < h; ++y) {
      std::uint8_t* dst = rows.Row(static_cast<int>(y));
      if (dst == nullptr) return kErrNoMemory;
      StoreRow(job->whole.data() + rowBytes * y, channels, static_cast<int>(w), dst);
    }
  }
  if (!rows.Finish()) return kErrNoMemory;
  return kOk;
}

// True when a chunk before the first IDAT declares more data than the file
// holds. libpng reads such a chunk whole, so the read would fail at the end of
// the file anyway, but only after it has allocated and cleared a buffer of the
// declared size (up to 2 GB for a text chunk). IDAT data is read in pieces and
// needs no such check; nothing after the first IDAT is read.
bool ChunkBeforeImageDataRunsPastEnd(ByteSpan in) {
  std::size_t pos = 8;
  while (in.size - pos >= 8) {
    const std::uint8_t* p = in.data + pos;
    const std::uint64_t length = (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) |
                                 (std::uint64_t{p[2]} << 8) | std::uint64_t{p[3]};
    if (std::memcmp(p + 4, "IDAT", 4) == 0) return false;
    if (length > in.size - pos - 8) return true;
    // The data and its CRC; a chunk that ends inside its CRC ends the walk.
    if (length + 4 > in.size - pos - 8) return false;
    pos += 8 + static_cast<std::size_t>(length) + 4;
  }
  return false;
}

int ReadPng(ByteSpan in, CodecImage* image, CodecFileInfo& info) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (in.size < 8 || std::memcmp(in.data, kSignature, 8) != 0) return kErrBadData;
  if (ChunkBeforeImageDataRunsPastEnd(in)) return kErrBadData;
  PngReadJob job;
  job.in = in;
  job.image = image;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (job.png == nullptr) return kErrNoMemory;
  job.info = png_create_info_struct(job.png);
  if (job.info == nullptr) {
    png_destroy_read_struct(&job.png, nullptr, nullptr);
    return kErrNoMemory;
  }
  int rc = RunRead(&job);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  info = job.fileInfo;
  if (rc != kOk && image != nullptr) FreeImage(*image);
  return rc;
}

struct PngWriteJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  CodecRowSource* image = nullptr;
  CodecSink* out = nullptr;
};

void WriteToJob(png_structp png, png_bytep data, std::size_t n) {
  auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
  bool written = false;
  try {
    written = job->out->Append(data, n);
  } catch (const std::bad_alloc&) {
  }
  if (!written) png_error(png, "cannot write");
}

void FlushJob(png_structp) {}

int RunWrite(PngWriteJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  if (setjmp(png_jmpbuf(png))) return kErrNoMemory;
  CodecRowSource& image = *job->image;
  png_set_write_fn(png, job, WriteToJob, FlushJob);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // No row filters: measured on our pictures (flat areas, sharp edges) at
  // zlib's default level, encoding without them took about half the time of
  // the adaptive filters and gave files 12-21 % smaller on three of four.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_set_bgr(png);
  for (int i = 0; i < image.height; ++i) png_write_row(png, const_cast<png_bytep>(image.Row(image.height - 1 - i)));
  png_write_end(png, nullptr);
  return kOk;
}

}  // namespace

int PngInfo(ByteSpan in, CodecFileInfo& info) { return ReadPng(in, nullptr, info); }

int PngDecode(ByteSpan in, CodecImage& image) {
  CodecFileInfo info;
  return ReadPng(in, &image, info);
}

int PngEncode(CodecRowSource& image, CodecSink& out) {
  PngWriteJob job;
  job.image = &image;
  job.out = &out;
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (job.png == nullptr) return kErrNoMemory;
  job.info = png_create_info_struct(job.png);
  if (job.info == nullptr) {
    png_destroy_write_struct(&job.png, nullptr);
    return kErrNoMemory;
  }
  int rc = RunWrite(&job);
  png_destroy_write_struct(&job.png, &job.info);
  return rc;
}

}  // namespace ImageCodecs::detail
