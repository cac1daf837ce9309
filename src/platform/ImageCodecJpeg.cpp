// JPEG through libjpeg. Its default error handler ends the process; ours jumps
// back with setjmp/longjmp instead. The C++ objects of a read or write live in
// a job record owned by the caller, so that a jump never skips a destructor.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/ImageCodecInternal.h"

namespace ImageCodecs::detail {

namespace {

// A picture needs a handful of scans; thousands of them only cost time.
constexpr int kMaxScans = 100;
// The longest side JpegEncode accepts; it checks this before any libjpeg state exists.
constexpr int kMaxJpegSide = 65500;

// `pub` must stay the first member: libjpeg holds a pointer to it, and the handlers cast that
// pointer back to the whole record.
struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int rc = kErrBadData;
};

// Must not return, since libjpeg cannot go on after an error. The jump lands in the setjmp of the
// running job, which returns whatever `rc` holds by then.
[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Warnings that mean pixels are missing or garbled end the read: a damaged
// file is refused rather than shown half grey.
void EmitMessage(j_common_ptr cinfo, int level) {
  // libjpeg passes -1 for a warning and 0 or more for trace messages, which are ignored here.
  if (level >= 0) return;
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  int code = err->pub.msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE) {
    err->rc = kErrBadData;
    std::longjmp(err->jump, 1);
  }
}

// Replaces the default, which prints to stderr.
void OutputMessage(j_common_ptr) {}

// jpeg_std_error fills in the whole table, so our handlers must be set after it.
void InstallErrors(JpegError& err) {
  jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
}

// libjpeg calls this as its progress monitor while it works through the file. Scan 100 still
// passes; scan 101 ends the read as bad data.
void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kMaxScans) {
    reinterpret_cast<JpegError*>(cinfo->err)->rc = kErrBadData;
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
  }
}

struct JpegReadJob {
  ByteSpan in;
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_progress_mgr progress;
  CodecFileInfo fileInfo;
  CodecImage* image = nullptr;  // null: header only
  std::vector<std::uint8_t> row;
};

// Product of two 0..255 values scaled back to 0..255 and rounded: 200 and 100 give 20127 / 255 =
// 78, and 255 with 255 stays 255.
std::uint8_t Mul255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

int RunJpegRead(JpegReadJob* job) {
  j_decompress_ptr cinfo = &job->cinfo;
  // Set before the first libjpeg call, as even creating the decompressor can raise an error. A
  // jump comes back here with a nonzero value.
  if (setjmp(job->err.jump)) return job->err.rc;
  jpeg_create_decompress(cinfo);
  // Set after the creation, which clears the record except for a few fields such as `err`.
  job->progress.progress_monitor = LimitScans;
  cinfo->progress = &job->progress;
  jpeg_mem_src(cinfo, job->in.data, static_cast<unsigned long>(job->in.size));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return kErrBadData;
  if (int rc = CheckDimensions(cinfo->image_width, cinfo->image_height); rc != kOk) return rc;
  bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  if (!grey && !cmyk && cinfo->jpeg_color_space != JCS_YCbCr && cinfo->jpeg_color_space != JCS_RGB)
    return kErrUnsupported;
  int w = static_cast<int>(cinfo->image_width);
  int h = static_cast<int>(cinfo->image_height);
  job->fileInfo.width = w;
  job->fileInfo.height = h;
  job->fileInfo.bitsPerPixel = grey ? 8 : 24;
  job->fileInfo.bitsPerSample = cinfo->data_precision;
  job->fileInfo.samplesPerPixel = cinfo->num_components;
  if (job->image == nullptr) return kOk;

  CodecImage& image = *job->image;
  if (int rc = AllocImage(image, w, h, grey ? 8 : 24); rc != kOk) return rc;
  // Has to be chosen between reading the header and starting the decompression. libjpeg turns YCCK
  // into CMYK but not CMYK into RGB, so inks are converted below.
  cinfo->out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
  jpeg_start_decompress(cinfo);
  int wantComponents = grey ? 1 : (cmyk ? 4 : 3);
  // Scanlines are written straight into the image's row or the ink row, so a different width or
  // component count would not fit them.
  if (cinfo->output_width != cinfo->image_width || cinfo->output_height != cinfo->image_height ||
      cinfo->output_components != wantComponents)
    return kErrUnsupported;
  if (cmyk) {
    try {
      job->row.resize(static_cast<std::size_t>(w) * 4);
    } catch (const std::bad_alloc&) {
      return kErrNoMemory;
    }
  }
  bool inverted = cinfo->saw_Adobe_marker != 0;
  RowBuilder rows(image, true);
  while (cinfo->output_scanline < cinfo->output_height) {
    std::uint8_t* dst = rows.Row(static_cast<int>(cinfo->output_scanline));
    if (dst == nullptr) return kErrNoMemory;
    JSAMPROW target = cmyk ? job->row.data() : dst;
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) return kErrBadData;
    if (cmyk) {
      const std::uint8_t* s = job->row.data();
      for (int x = 0; x < w; ++x, s += 4, dst += 3) {
        // Adobe writers store the inks inverted (0 = full ink).
        unsigned c = inverted ? s[0] : 255u - s[0];
        unsigned m = inverted ? s[1] : 255u - s[1];
        unsigned y = inverted ? s[2] : 255u - s[2];
        unsigned k = inverted ? s[3] : 255u - s[3];
        // The values are now light left over, not ink: c = 255, m = 0, y = 0, k = 255 gives BGR 0,
        // 0, 255, pure red.
        dst[0] = Mul255(y, k);
        dst[1] = Mul255(m, k);
        dst[2] = Mul255(c, k);
      }
    }
  }
  if (!rows.Finish()) return kErrNoMemory;
  return kOk;
}

int ReadJpeg(ByteSpan in, CodecImage* image, CodecFileInfo& info) {
  if (in.size < 4 || in.data[0] != 0xFF || in.data[1] != 0xD8) return kErrBadData;
  JpegReadJob job;
  // Cleared so that the destroy call below also works when the creation itself jumped out.
  std::memset(&job.cinfo, 0, sizeof job.cinfo);
  std::memset(&job.progress, 0, sizeof job.progress);
  job.in = in;
  job.image = image;
  InstallErrors(job.err);
  job.cinfo.err = &job.err.pub;
  int rc = RunJpegRead(&job);
  jpeg_destroy_decompress(&job.cinfo);
  info = job.fileInfo;
  // The one place where a partly filled image is released, for early returns and jumps alike.
  if (rc != kOk && image != nullptr) FreeImage(*image);
  return rc;
}

struct JpegWriteJob {
  jpeg_compress_struct cinfo;
  JpegError err;
  jpeg_destination_mgr dest;
  CodecRowSource* image = nullptr;
  int quality = 90;
  CodecSink* out = nullptr;
  std::vector<std::uint8_t> buffer;
};

constexpr std::size_t kChunk = 1 << 16;

// Works only once RunWrite has set `client_data`, which it does before libjpeg can call the
// destination.
JpegWriteJob* JobOf(j_compress_ptr cinfo) { return static_cast<JpegWriteJob*>(cinfo->client_data); }

void InitDestination(j_compress_ptr cinfo) {
  JpegWriteJob* job = JobOf(cinfo);
  job->dest.next_output_byte = job->buffer.data();
  job->dest.free_in_buffer = job->buffer.size();
}

void Append(j_compress_ptr cinfo, std::size_t n) {
  JpegWriteJob* job = JobOf(cinfo);
  bool written = false;
  try {
    written = job->out->Append(job->buffer.data(), n);
  } catch (const std::bad_alloc&) {
  }
  // The jump is made outside the try block, after a caught exception has been disposed of.
  if (!written) {
    job->err.rc = kErrNoMemory;
    std::longjmp(job->err.jump, 1);
  }
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  JpegWriteJob* job = JobOf(cinfo);
  // libjpeg wants the whole buffer written here, whatever `free_in_buffer` says at that moment.
  Append(cinfo, job->buffer.size());
  job->dest.next_output_byte = job->buffer.data();
  job->dest.free_in_buffer = job->buffer.size();
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  JpegWriteJob* job = JobOf(cinfo);
  // Only the used part goes out: with 60000 of 65536 bytes free, 5536 are appended.
  Append(cinfo, job->buffer.size() - job->dest.free_in_buffer);
}

int RunWrite(JpegWriteJob* job) {
  j_compress_ptr cinfo = &job->cinfo;
  if (setjmp(job->err.jump)) return job->err.rc;
  jpeg_create_compress(cinfo);
  cinfo->client_data = job;
  job->dest.init_destination = InitDestination;
  job->dest.empty_output_buffer = EmptyOutputBuffer;
  job->dest.term_destination = TermDestination;
  cinfo->dest = &job->dest;
  CodecRowSource& image = *job->image;
  cinfo->image_width = static_cast<JDIMENSION>(image.width);
  cinfo->image_height = static_cast<JDIMENSION>(image.height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_EXT_BGR;
  // Needs the input colour space set above, and resets the quality and sampling, so both are set
  // after it.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, job->quality, TRUE);
  if (job->quality >= 90) {
    // At high quality the colour is kept at full resolution too (4:4:4), so
    // that thin coloured lines keep their colour.
    for (int i = 0; i < cinfo->num_components; ++i) {
      cinfo->comp_info[i].h_samp_factor = 1;
      cinfo->comp_info[i].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // Sources count rows from the bottom, JPEG from the top: in a picture 10 high, scanline 0 is
    // Row(9).
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(image.height - 1 - static_cast<int>(cinfo->next_scanline)));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return kOk;
}

}  // namespace

int JpegInfo(ByteSpan in, CodecFileInfo& info) { return ReadJpeg(in, nullptr, info); }

int JpegDecode(ByteSpan in, CodecImage& image) {
  CodecFileInfo info;
  return ReadJpeg(in, &image, info);
}

int JpegEncode(CodecRowSource& image, int quality, CodecSink& out) {
  if (image.width > kMaxJpegSide || image.height > kMaxJpegSide) return kErrTooLarge;
  JpegWriteJob job;
  std::memset(&job.cinfo, 0, sizeof job.cinfo);
  std::memset(&job.dest, 0, sizeof job.dest);
  job.image = &image;
  job.quality = quality;
  job.out = &out;
  try {
    job.buffer.resize(kChunk);
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  InstallErrors(job.err);
  // Replaces the bad-data default, which suits reading: an error raised by libjpeg while writing
  // is reported as kErrNoMemory.
  job.err.rc = kErrNoMemory;
  job.cinfo.err = &job.err.pub;
  int rc = RunWrite(&job);
  jpeg_destroy_compress(&job.cinfo);
  return rc;
}

}  // namespace ImageCodecs::detail
