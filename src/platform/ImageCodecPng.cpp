// PNG, read through libpng and written with zlib. libpng reports errors by
// longjmp: every function that calls into it keeps its C++ objects in a job
// record owned by its caller, so that a jump never skips a destructor.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include <csetjmp>
#include <cstring>
#include <new>

#include <png.h>
#include <zlib.h>

#include "platform/BandedDeviceContext.h"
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

int RunPngRead(PngReadJob* job) {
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
  int rc = RunPngRead(&job);
  png_destroy_read_struct(&job.png, &job.info, nullptr);
  info = job.fileInfo;
  if (rc != kOk && image != nullptr) FreeImage(*image);
  return rc;
}

// Writing. The rows are deflated in blocks on every processor, the way
// parallel gzip tools do it: each block is a raw deflate stream primed with
// the 32 KB of rows before it and ended by a sync flush (an empty stored block,
// byte-aligned and not final), so the blocks joined in order are one valid
// deflate stream; their Adler-32 sums are combined for the zlib trailer. Rows
// carry no filter: measured on our pictures (flat areas, sharp edges) at
// zlib's default level, encoding without filters took about half the time of
// the adaptive ones and gave files 12-21 % smaller on three of four.

constexpr std::size_t kWindowBytes = 32768;
// A block holds at least this many bytes of rows: large enough that priming
// and flushing cost nothing measurable in size.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kIdatBytes = std::size_t{1} << 18;

// A buffer that is not cleared when it grows: every byte of it is written
// before it is read, and blocks reuse their buffers from one block to the next.
struct RawBuffer {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t capacity = 0;
  std::size_t size = 0;
  bool Reserve(std::size_t n) {
    if (n <= capacity) return true;
    bytes.reset(new (std::nothrow) std::uint8_t[n]);
    capacity = bytes != nullptr ? n : 0;
    return bytes != nullptr;
  }
  std::uint8_t* data() const { return bytes.get(); }
};

// The block slots of the last picture written, kept for the next: giving
// them back to the system costs the writing thread a millisecond or more
// (their pages were written on every processor, and each must forget them),
// and the next picture would take them anew. Never destroyed: the system
// takes them back when the process ends. A buffer larger than kMostKept goes
// back at once.
class KeptSlots {
 public:
  static constexpr std::size_t kMostKept = std::size_t{64} << 20;

  // A buffer of at least `bytes` (none when there is no memory for it).
  static RawBuffer Take(std::size_t bytes) {
    RawBuffer buffer;
    {
      std::lock_guard lock(Store().mutex);
      if (Store().buffer.capacity >= bytes) buffer = std::exchange(Store().buffer, RawBuffer{});
    }
    if (buffer.capacity < bytes) buffer.Reserve(bytes);
    return buffer;
  }
  static void Keep(RawBuffer buffer) {
    if (buffer.capacity > kMostKept) return;
    std::lock_guard lock(Store().mutex);
    if (buffer.capacity > Store().buffer.capacity) std::swap(buffer, Store().buffer);
  }

 private:
  struct Kept {
    std::mutex mutex;
    RawBuffer buffer;
  };
  static Kept& Store() {
    static Kept* const kept = new Kept();
    return *kept;
  }
};

struct DeflateBlock {
  // Rows [firstLine, firstLine + lines) counted from the top. Where the source
  // lets threads read it, the worker packs them (with the window before them)
  // itself, a few at a time; otherwise they come packed in `input`.
  CodecRowSource* source = nullptr;
  int firstLine = 0;
  int lines = 0;
  bool packed = false;
  RawBuffer input;  // packed: the window before the block, then its lines
  std::size_t windowBytes = 0;
  std::size_t dataBytes = 0;  // the block's own lines
  bool last = false;
  // Where the deflated bytes go: the block's slot in the writer's buffer, or
  // a buffer of its own where the slot is too small.
  std::uint8_t* slot = nullptr;
  std::size_t slotBytes = 0;
  RawBuffer own;
  const std::uint8_t* out = nullptr;
  std::size_t outBytes = 0;
  uLong adler = 1;
  bool ok = false;
  bool done = false;
};

// One PNG line: the filter byte (none) and the pixels in red-green-blue order,
// from a row in the blue-green-red order of the sources.
void PackLine(const std::uint8_t* bgr, int width, std::uint8_t* line) {
  line[0] = 0;
  std::uint8_t* rgb = line + 1;
  for (int x = 0; x < width; ++x, bgr += 3, rgb += 3) {
    rgb[0] = bgr[2];
    rgb[1] = bgr[1];
    rgb[2] = bgr[0];
  }
}

std::size_t LineBytes(const CodecRowSource& source) { return 1 + 3 * static_cast<std::size_t>(source.width); }

// A worker packs and deflates this many bytes of lines at a time (at least a
// line): its memory stays small, and stays in the cache, whatever the block.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

// A raw deflate stream kept from block to block: reset, not made anew, so
// that a thread allocates (and the system clears) its buffers once.
class Deflater {
 public:
  Deflater() = default;
  ~Deflater() {
    if (m_Ok) deflateEnd(&m_Z);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  // The stream as deflateInit2 leaves it, or null (made on first use, and
  // tried again after a failure).
  z_stream* Reset() {
    if (!m_Ok) {
      m_Z = z_stream{};
      m_Ok = deflateInit2(&m_Z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
      return m_Ok ? &m_Z : nullptr;
    }
    return deflateReset(&m_Z) == Z_OK ? &m_Z : nullptr;
  }

 private:
  z_stream m_Z{};
  bool m_Ok = false;
};

// What a thread deflates blocks with: its stream, and the lines it packs a
// chunk at a time. A thread kept for drawing keeps them from one picture to
// the next, so that its memory is allocated and cleared by the system once.
struct DeflateScratch {
  Deflater deflater;
  RawBuffer lines;
  std::vector<std::uint8_t> row;
};

// Primes the stream with the window and makes room for the whole block's
// output, so that every later call takes all of its input.
bool StartBlock(DeflateBlock& block, z_stream& z, const std::uint8_t* window, std::size_t windowBytes) {
  block.adler = adler32(0L, Z_NULL, 0);
  if (windowBytes > 0 && deflateSetDictionary(&z, window, static_cast<uInt>(windowBytes)) != Z_OK) return false;
  // deflateBound covers Z_FINISH; a sync flush adds at most its 5-byte
  // empty stored block and the bits of the last code.
  const uLong bound = deflateBound(&z, static_cast<uLong>(block.dataBytes)) + 16;
  std::uint8_t* out = block.slot;
  std::size_t capacity = block.slotBytes;
  if (bound > capacity) {
    if (!block.own.Reserve(bound)) return false;
    out = block.own.data();
    capacity = block.own.capacity;
  }
  block.out = out;
  z.next_out = out;
  z.avail_out = static_cast<uInt>(capacity);
  return true;
}

// Lines of the block, in order. The stream's output does not depend on how
// its input is cut up.
bool AddToBlock(DeflateBlock& block, z_stream& z, const std::uint8_t* data, std::size_t size) {
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  const bool ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
  block.adler = adler32(block.adler, data, static_cast<uInt>(size));
  return ok;
}

bool EndBlock(DeflateBlock& block, z_stream& z) {
  const int rc = deflate(&z, block.last ? Z_FINISH : Z_SYNC_FLUSH);
  block.outBytes = z.total_out;
  return block.last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_out > 0;
}

// Packs and deflates a block's lines on a worker, a chunk at a time, primed
// with the lines before it that make up its window: the same bytes the
// writing thread would have packed.
bool DeflateShared(DeflateBlock& block, z_stream& z, DeflateScratch& scratch) {
  const CodecRowSource& source = *block.source;
  const std::size_t lineBytes = LineBytes(source);
  const int windowLines =
      std::min<int>(block.firstLine, static_cast<int>((kWindowBytes + lineBytes - 1) / lineBytes));
  const int chunkLines = std::max({windowLines, 1, static_cast<int>(kChunkBytes / lineBytes)});
  RawBuffer& lines = scratch.lines;
  if (!lines.Reserve(static_cast<std::size_t>(chunkLines) * lineBytes)) return false;
  std::vector<std::uint8_t>& row = scratch.row;
  row.resize(static_cast<std::size_t>(RowBytes(source.width, 24)));
  // Lines [first, first + count) into the start of the lines buffer.
  auto pack = [&](int first, int count) {
    std::uint8_t* line = lines.data();
    for (int y = first; y < first + count; ++y, line += lineBytes) {
      source.RowInto(source.height - 1 - y, row.data());
      PackLine(row.data(), source.width, line);
    }
  };
  pack(block.firstLine - windowLines, windowLines);
  const std::size_t windowLineBytes = static_cast<std::size_t>(windowLines) * lineBytes;
  const std::size_t windowBytes = std::min(kWindowBytes, windowLineBytes);
  if (!StartBlock(block, z, lines.data() + windowLineBytes - windowBytes, windowBytes)) return false;
  const int end = block.firstLine + block.lines;
  for (int y = block.firstLine; y < end; y += chunkLines) {
    const int count = std::min(chunkLines, end - y);
    pack(y, count);
    if (!AddToBlock(block, z, lines.data(), static_cast<std::size_t>(count) * lineBytes)) return false;
  }
  return EndBlock(block, z);
}

bool DeflatePacked(DeflateBlock& block, z_stream& z) {
  const std::uint8_t* window = block.input.data();
  return StartBlock(block, z, window, block.windowBytes) &&
         AddToBlock(block, z, window + block.windowBytes, block.dataBytes) && EndBlock(block, z);
}

void DeflateOne(DeflateBlock& block, DeflateScratch& scratch) {
  z_stream* z = scratch.deflater.Reset();
  block.ok = z != nullptr && (block.packed ? DeflatePacked(block, *z) : DeflateShared(block, *z, scratch));
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

bool AppendChunk(CodecSink& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> head;
  PutBe32(head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0L, head.data() + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<std::uint8_t> tail;
  PutBe32(tail, static_cast<std::uint32_t>(crc));
  return out.Append(head.data(), head.size()) && (size == 0 || out.Append(data, size)) &&
         out.Append(tail.data(), tail.size());
}

// Passes the zlib stream on as IDAT chunks of kIdatBytes, keeping the rest.
class IdatWriter {
 public:
  explicit IdatWriter(CodecSink& out) : m_Out(out) {}
  bool Add(const std::uint8_t* data, std::size_t size) {
    // Grown and copied into: GCC 12 takes an insert at the end of the still
    // empty vector for a write past its end (-Wstringop-overflow).
    const std::size_t held = m_Pending.size();
    m_Pending.resize(held + size);
    if (size > 0) std::memcpy(m_Pending.data() + held, data, size);
    return Flush(false);
  }
  bool Flush(bool all) {
    std::size_t at = 0;
    while (m_Pending.size() - at >= kIdatBytes || (all && at < m_Pending.size())) {
      const std::size_t n = std::min(kIdatBytes, m_Pending.size() - at);
      if (!AppendChunk(m_Out, "IDAT", m_Pending.data() + at, n)) return false;
      at += n;
    }
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }

 private:
  CodecSink& m_Out;
  std::vector<std::uint8_t> m_Pending;
};

// Deflates the blocks handed to it on worker threads (the threads kept for
// drawing); blocks come back in the order they were handed over.
class BlockPipeline {
 public:
  explicit BlockPipeline(int workers) {
    // Where threads cannot be had, the blocks are deflated on this one.
    for (int i = 0; i < workers; ++i) {
      {
        std::lock_guard lock(m_Mutex);
        ++m_Running;
      }
      if (!StartOnRenderThread([this] { Work(); })) {
        std::lock_guard lock(m_Mutex);
        --m_Running;
        break;
      }
      ++m_Workers;
    }
  }
  ~BlockPipeline() {
    EndOfBlocks();
    // Every worker has left Work (and let go of this object) once none runs.
    std::unique_lock lock(m_Mutex);
    m_Done.wait(lock, [this] { return m_Running == 0; });
  }
  // No block comes after those submitted: each worker goes back to its pool
  // once the queue is empty, while the last blocks are still deflated.
  void EndOfBlocks() {
    {
      std::lock_guard lock(m_Mutex);
      m_Stop = true;
    }
    m_Wake.notify_all();
  }
  bool Threaded() const { return m_Workers > 0; }
  void Submit(std::shared_ptr<DeflateBlock> block) {
    if (!Threaded()) {
      if (m_Own == nullptr) m_Own = std::make_unique<DeflateScratch>();
      DeflateOne(*block, *m_Own);
      block->done = true;
      m_InOrder.push_back(std::move(block));
      return;
    }
    {
      std::lock_guard lock(m_Mutex);
      m_Queue.push_back(block);
      m_InOrder.push_back(std::move(block));
    }
    m_Wake.notify_one();
  }
  std::size_t InFlight() const { return m_InOrder.size(); }
  // The oldest block, once deflated.
  std::shared_ptr<DeflateBlock> TakeOldest() {
    std::unique_lock lock(m_Mutex);
    m_Done.wait(lock, [this] { return m_InOrder.front()->done; });
    std::shared_ptr<DeflateBlock> block = std::move(m_InOrder.front());
    m_InOrder.pop_front();
    return block;
  }

 private:
  void Work() {
    // Kept by the thread for the pictures after this one.
    thread_local DeflateScratch scratch;
    std::unique_lock lock(m_Mutex);
    for (;;) {
      m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
      if (m_Queue.empty()) break;
      std::shared_ptr<DeflateBlock> block = std::move(m_Queue.front());
      m_Queue.pop_front();
      lock.unlock();
      DeflateOne(*block, scratch);
      lock.lock();
      block->done = true;
      m_Done.notify_all();
    }
    // The last this worker does with the pipeline: the destructor waits for it.
    --m_Running;
    m_Done.notify_all();
  }

  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Done;  // a block deflated, or a worker gone
  std::deque<std::shared_ptr<DeflateBlock>> m_Queue;
  std::deque<std::shared_ptr<DeflateBlock>> m_InOrder;
  int m_Workers = 0;
  int m_Running = 0;  // workers that have not left Work (under the mutex)
  std::unique_ptr<DeflateScratch> m_Own;  // this thread's, where there are no workers
  bool m_Stop = false;
};

int WriteRows(CodecRowSource& image, CodecSink& out, int threads) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  PutBe32(ihdr, static_cast<std::uint32_t>(image.width));
  PutBe32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter method, no interlace
  if (!out.Append(kSignature, sizeof kSignature) || !AppendChunk(out, "IHDR", ihdr.data(), ihdr.size())) {
    return kErrNoMemory;
  }

  const std::size_t lineBytes = LineBytes(image);
  const std::size_t totalBytes = lineBytes * static_cast<std::size_t>(image.height);
  const int rowsPerBlock = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / lineBytes));
  // Only pictures of several blocks are worth the threads.
  const int workers = totalBytes >= 2 * kBlockBytes ? std::max(threads, 1) : 0;
  // Blocks wait in memory at most a few per worker: two when they hold their
  // packed lines, four when they hold only their deflated bytes (a block
  // that takes long then holds up no worker while the blocks after it are
  // deflated). Their deflated bytes go to slots of one buffer, taken before
  // the workers start and kept for the next picture once they are gone (see
  // KeptSlots): one allocation instead of one per block. A block whose slot
  // is missing or too small takes its own.
  const std::size_t perWorker = image.SharedRows() ? 4 : 2;
  const std::size_t blockRows = static_cast<std::size_t>(rowsPerBlock);
  const std::size_t blockCount = (static_cast<std::size_t>(image.height) + blockRows - 1) / blockRows;
  const std::size_t slotCount =
      workers > 1 ? std::min(perWorker * static_cast<std::size_t>(workers), blockCount) : 1;
  const std::size_t slotBytes = compressBound(static_cast<uLong>(rowsPerBlock) * lineBytes) + 16;
  // Given back to the store once the workers are gone (declared before them).
  struct SlotsHeld {
    RawBuffer buffer;
    ~SlotsHeld() { KeptSlots::Keep(std::move(buffer)); }
  } held{KeptSlots::Take(slotCount * slotBytes)};  // without it, every block takes its own
  const RawBuffer& slotBuffer = held.buffer;
  std::size_t blocksMade = 0;
  // No more workers than blocks.
  BlockPipeline pipeline(workers > 1 ? static_cast<int>(std::min<std::size_t>(workers, blockCount)) : 0);
  const std::size_t maxInFlight = pipeline.Threaded() ? slotCount : 1;

  IdatWriter idat(out);
  static const std::uint8_t kZlibHeader[2] = {0x78, 0x9C};  // deflate, 32 KB window, default level
  if (!idat.Add(kZlibHeader, 2)) return kErrNoMemory;
  uLong adler = 1;
  bool ok = true;
  std::vector<std::shared_ptr<DeflateBlock>> spare;  // written blocks, their buffers reused
  auto writeOldest = [&] {
    std::shared_ptr<DeflateBlock> block = pipeline.TakeOldest();
    ok = ok && block->ok && idat.Add(block->out, block->outBytes);
    adler = adler32_combine(adler, block->adler, static_cast<z_off_t>(block->dataBytes));
    block->done = false;
    spare.push_back(std::move(block));
  };

  const bool shared = pipeline.Threaded() && image.SharedRows();
  std::vector<std::uint8_t> window;  // the last kWindowBytes of lines packed here
  int y = 0;
  while (ok && y < image.height) {
    std::shared_ptr<DeflateBlock> block;
    if (spare.empty()) {
      block = std::make_shared<DeflateBlock>();
      if ((blocksMade + 1) * slotBytes <= slotBuffer.capacity) {
        block->slot = slotBuffer.data() + blocksMade * slotBytes;
        block->slotBytes = slotBytes;
      }
      ++blocksMade;
    } else {
      block = std::move(spare.back());
      spare.pop_back();
    }
    block->source = &image;
    block->firstLine = y;
    block->lines = std::min(rowsPerBlock, image.height - y);
    block->packed = !shared;
    block->dataBytes = static_cast<std::size_t>(block->lines) * lineBytes;
    if (block->packed) {
      block->windowBytes = window.size();
      block->input.size = window.size() + static_cast<std::size_t>(block->lines) * lineBytes;
      if (!block->input.Reserve(block->input.size)) return kErrNoMemory;
      std::copy(window.begin(), window.end(), block->input.data());
      std::uint8_t* line = block->input.data() + window.size();
      for (int r = 0; r < block->lines; ++r, line += lineBytes) {
        PackLine(image.Row(image.height - 1 - (y + r)), image.width, line);
      }
      const std::size_t keep = std::min(kWindowBytes, block->input.size);
      const std::uint8_t* end = block->input.data() + block->input.size;
      window.assign(end - keep, end);
    }
    y += block->lines;
    block->last = y == image.height;
    pipeline.Submit(std::move(block));
    while (ok && pipeline.InFlight() >= maxInFlight) writeOldest();
  }
  pipeline.EndOfBlocks();
  while (pipeline.InFlight() > 0) writeOldest();
  if (!ok) return kErrNoMemory;

  std::vector<std::uint8_t> trailer;
  PutBe32(trailer, static_cast<std::uint32_t>(adler));
  if (!idat.Add(trailer.data(), trailer.size()) || !idat.Flush(true) || !AppendChunk(out, "IEND", nullptr, 0)) {
    return kErrNoMemory;
  }
  return kOk;
}

}  // namespace

int PngInfo(ByteSpan in, CodecFileInfo& info) { return ReadPng(in, nullptr, info); }

int PngDecode(ByteSpan in, CodecImage& image) {
  CodecFileInfo info;
  return ReadPng(in, &image, info);
}

int PngEncode(CodecRowSource& image, CodecSink& out) {
  try {
    return WriteRows(image, out, GetRenderThreadCount());
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
}

}  // namespace ImageCodecs::detail
