/*
 * Loads and saves picture files through the ImageCodecs functions and turns their error codes into
 * log lines and message boxes. RunLoader carries out each codec load as one sequence (information,
 * allocation, decoding, conversion to 24 bits) and asks a function of the picture type for the
 * text of a failed step. The result becomes a packed DIB, and from that a CDADC bitmap. Saving
 * goes the other way: the bitmap's rows are handed to SaveRows on demand, reduced to 256 colours
 * first for PCX and GIF. A load works either by file name or, for GetImageBits, from bytes already
 * read, so that its checks and its decoding see the same content.
 */
#include "render/ImageFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "render/DADC.h"

using namespace ImageCodecs;

namespace {

// Atomic, so that one thread may set the quality while another saves. VicWriteImageFile reads it
// once per save, so a change does not affect a picture that is already being written.
std::atomic<int> g_JpegQuality{90};

// The codec of a picture type; null for none.
const ImageCodec* CodecForType(int type) {
  // Static because the function returns pointers to these constants, which must outlive the call.
  static const ImageCodec kTiff = ImageCodec::Tiff, kPcx = ImageCodec::Pcx, kGif = ImageCodec::Gif,
                          kTga = ImageCodec::Tga, kBmp = ImageCodec::Bmp, kJpeg = ImageCodec::Jpeg,
                          kPng = ImageCodec::Png;
  switch (type) {
    case IMG_FILE_TIFF: return &kTiff;
    case IMG_FILE_PCX: return &kPcx;
    case IMG_FILE_GIF: return &kGif;
    case IMG_FILE_TGA: return &kTga;
    case IMG_FILE_BMP: return &kBmp;
    case IMG_FILE_JPEG: return &kJpeg;
    case IMG_FILE_PNG: return &kPng;
    default: return nullptr;
  }
}

// Opens a file for reading only when it is a regular file, without blocking
// on the open of a FIFO or a device (see CFileToRead).
std::FILE* OpenRegularFile(const char* name) { return CFileToRead(name).OpenStream(); }

// The text after the last '.' of the file name (not of a folder name), or
// nothing when the name has no '.'.
bool ExtensionOf(const std::string& name, std::string& ext) {
  // Both kinds of slash end a folder name. For "a.b/pic" the slash is at 3, so the file name
  // starts at 4; the last dot is at 1, before it, and the name counts as having no extension.
  std::size_t slash = name.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < start) return false;
  // A name that ends in '.' gives true with an empty extension, so callers report it as a bad
  // extension and not as a missing one.
  ext = name.substr(dot + 1);
  return true;
}

// A file that does not open, or cannot be read, is told the same way for every
// type, naming the file: in a box, or for JPEG, whose failures are only
// logged, in the log.
void ReportCannotOpen(ImageCodec codec, const char* name) {
  static constexpr const char* kText = "Cannot open image file:\n%s";
  // With the system's reason where it has one (no permission, not a
  // regular file).
  std::string text = StrPrintf(kText, name);
  // The reason goes on a line of its own, and the text stays as it is when there is none.
  if (const std::string reason = ReadFailureReason(name); !reason.empty()) text += ":\n" + reason;
  if (codec == ImageCodec::Jpeg)
    g_Logger.LogText(2, text);
  else
    NamingBox(MB_ICONSTOP, text, {name});
}

// The steps of a loader, each with its own message.
enum class LoadStep { Info, Alloc24, Load24, AllocTemp, LoadTemp, AllocOut, Convert };

// The loader's own text for a failed step (empty when the type only logs).
using Reporter = std::string (*)(LoadStep step, int code, const CodecFileInfo& info, const char* name);

// A failed step: the loader's own text goes to the log, and the person reads
// in one box which file could not be read and why.
void Refuse(const std::string& loaderText, int code, const char* name) {
  // An empty text means that the reporter has logged the failure itself or has nothing to say, so
  // neither the log nor the box is used.
  if (loaderText.empty()) return;
  g_Logger.LogText(2, loaderText);
  NamingBox(MB_ICONSTOP, StrPrintf("Cannot read image file %s:\n%s", name, ErrorText(code)), {name});
}

// The bytes of a picture file already read through one descriptor (see
// GetImageBits); null: each step reads the file by its name.
using ReadBytes = const std::vector<std::uint8_t>*;

// Fills info from the bytes when they are given, otherwise from the file. The reset makes the
// bytes path start from default values, whatever the caller's object held.
int InfoOf(ImageCodec codec, const char* name, ReadBytes bytes, CodecFileInfo& info) {
  if (bytes == nullptr) return GetFileInfo(codec, name, info);
  info = CodecFileInfo{};
  return GetInfoFromBytes(codec, bytes->data(), bytes->size(), info);
}

// The bytes path decodes into an image that must already be allocated, which is checked here.
// RunLoader keeps that order by calling AllocImage first with the size and depth that InfoOf gave.
int LoadOf(ImageCodec codec, const char* name, ReadBytes bytes, CodecImage& image) {
  if (bytes == nullptr) return LoadImage(codec, name, image);
  if (!image.IsAllocated()) return kErrBadArgument;
  return LoadFromBytes(codec, bytes->data(), bytes->size(), image);
}

// File information; a 24-bit file loads straight into the out image, any
// other depth into a temporary image that is then converted. `tiff`: the
// conversion of a palette image is made without looking at its result.
bool RunLoader(ImageCodec codec, const char* name, CodecImage& out, Reporter report, bool tiff = false,
               ReadBytes bytes = nullptr) {
  // The caller's earlier picture is dropped at once, so a failed load does not leave it behind
  // looking like the new one.
  FreeImage(out);
  CodecFileInfo info;
  int rc = InfoOf(codec, name, bytes, info);
  // A file that cannot be opened has its own message, the same for every type, so the type's
  // reporter is not asked.
  if (rc == kErrFile) {
    ReportCannotOpen(codec, name);
    return false;
  }
  if (rc != kOk) {
    Refuse(report(LoadStep::Info, rc, info, name), rc, name);
    return false;
  }
  if (info.bitsPerPixel == 24) {
    if ((rc = AllocImage(out, info.width, info.height, 24)) != kOk) {
      Refuse(report(LoadStep::Alloc24, rc, info, name), rc, name);
      return false;
    }
    // The codec writes directly into the caller's image. On failure that image is freed, so no
    // half-decoded picture is handed back.
    if ((rc = LoadOf(codec, name, bytes, out)) != kOk) {
      Refuse(report(LoadStep::Load24, rc, info, name), rc, name);
      FreeImage(out);
      return false;
    }
    return true;
  }
  // Holds the picture at the file's own depth, for example 8 bits per pixel, until it is
  // converted.
  CodecImage temp;
  if ((rc = AllocImage(temp, info.width, info.height, info.bitsPerPixel)) != kOk) {
    Refuse(report(LoadStep::AllocTemp, rc, info, name), rc, name);
    return false;
  }
  if ((rc = LoadOf(codec, name, bytes, temp)) != kOk) {
    Refuse(report(LoadStep::LoadTemp, rc, info, name), rc, name);
    FreeImage(temp);
    return false;
  }
  // The 24-bit image is allocated only after decoding has succeeded, so a damaged file costs one
  // image and not two. From here on both exist until the conversion is done, and each failure path
  // has to free what it holds.
  if ((rc = AllocImage(out, info.width, info.height, 24)) != kOk) {
    Refuse(report(LoadStep::AllocOut, rc, info, name), rc, name);
    FreeImage(temp);
    return false;
  }
  if (tiff && HasPalette(temp)) {
    ConvertImage(temp, out);
  } else if ((rc = ConvertImage(temp, out)) != kOk) {
    Refuse(report(LoadStep::Convert, rc, info, name), rc, name);
    FreeImage(temp);
    FreeImage(out);
    return false;
  }
  FreeImage(temp);
  return true;
}

// Gives the log text for a failed step. Convert has none, so Refuse stays silent there and
// RunLoader just returns false.
std::string ReportBmp(LoadStep step, int code, const CodecFileInfo&, const char*) {
  switch (step) {
    case LoadStep::Info: return StrPrintf("BMP data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("BMP allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("loadbmp error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("allocimage, (bmp,non24) error: %d", code);
    case LoadStep::LoadTemp: return StrPrintf("loadbmp error: %d", code);
    case LoadStep::AllocOut: return StrPrintf("allocimage, 2nd (bmp) error: %d", code);
    case LoadStep::Convert: break;
  }
  return std::string();
}

std::string ReportTga(LoadStep step, int code, const CodecFileInfo&, const char*) {
  switch (step) {
    case LoadStep::Info: return StrPrintf("TGA data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("24 bit Tga allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("24 bit loadtga error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("n bit allocimage(1) error: %d", code);
    case LoadStep::LoadTemp: return StrPrintf("n bit loadtga error: %d", code);
    case LoadStep::AllocOut: return StrPrintf("n bit allocimage(2) error: %d", code);
    case LoadStep::Convert: return StrPrintf("n bit converttga error: %d", code);
  }
  return std::string();
}

std::string ReportPcx(LoadStep step, int code, const CodecFileInfo&, const char*) {
  switch (step) {
    case LoadStep::Info: return StrPrintf("PCX image file data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("24 bit PCX allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("24 bit loadpcx error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("n bit allocimage(1) error: %d", code);
    case LoadStep::LoadTemp: return StrPrintf("n bit loadpcx error: %d", code);
    case LoadStep::AllocOut: return StrPrintf("n bit allocimage(2) error: %d", code);
    case LoadStep::Convert: return StrPrintf("n bit convert pcx error: %d", code);
  }
  return std::string();
}

// The Info step uses only the error code, because info may not be filled when that step fails.
// Later steps also print its fields: an 8-bit file that fails at AllocTemp gives "8 bit
// allocimage(1) error: " and the code.
std::string ReportTiff(LoadStep step, int code, const CodecFileInfo& info, const char*) {
  switch (step) {
    case LoadStep::Info:
      if (code == kErrUnsupported) return "This particular TIFF image\nformat is not supported.";
      return StrPrintf("TIFF image data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("24 bit TIFF allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("24 bit loadtiff error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("%d bit allocimage(1) error: %d", info.bitsPerPixel, code);
    case LoadStep::LoadTemp: return StrPrintf("8 bit greyscale loadtiff error: %d", code);
    case LoadStep::AllocOut:
      return StrPrintf("%d bit allocimage from 8 bit grey to 24 bit color error: %d", info.bitsPerPixel, code);
    case LoadStep::Convert:
      return StrPrintf("Errorcode %d bit convert tiff error:\ntdTiffData.vbitcount=%d\ntdTiffData.BitsPSample=%d",
                       code, info.bitsPerPixel, info.bitsPerSample);
  }
  return std::string();
}

std::string ReportGif(LoadStep step, int code, const CodecFileInfo&, const char*) {
  switch (step) {
    case LoadStep::Info: return StrPrintf("GIF image file data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("24 bit GIF allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("24 bit loadgif error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("n bit GIF allocimage(1) error: %d", code);
    case LoadStep::LoadTemp: return StrPrintf("n bit loadgif error: %d", code);
    case LoadStep::AllocOut: return StrPrintf("n bit allocimage(24 bit) GIF error: %d", code);
    case LoadStep::Convert: return StrPrintf("n bit convert gif error: %d", code);
  }
  return std::string();
}

std::string ReportPng(LoadStep step, int code, const CodecFileInfo&, const char*) {
  switch (step) {
    case LoadStep::Info: return StrPrintf("PNG image data error: %d", code);
    case LoadStep::Alloc24: return StrPrintf("24 bit PNG allocimage error: %d", code);
    case LoadStep::Load24: return StrPrintf("24 bit loadpng error: %d", code);
    case LoadStep::AllocTemp: return StrPrintf("n bit allocimage(1) error: %d", code);
    case LoadStep::LoadTemp: return StrPrintf("n bit loadpng error: %d", code);
    case LoadStep::AllocOut: return StrPrintf("n bit allocimage(2) error: %d", code);
    case LoadStep::Convert: return StrPrintf("n bit convert png error: %d", code);
  }
  return std::string();
}

// JPEG failures go to the log only: no text for a box.
std::string ReportJpg(LoadStep step, int code, const CodecFileInfo&, const char* name) {
  switch (step) {
    case LoadStep::Info: g_Logger.Log(2, "%s: Jpeg data error: %d", name, code); break;
    case LoadStep::Alloc24: g_Logger.Log(2, "%s: Jpeg alloc image error: %d", name, code); break;
    case LoadStep::Load24: g_Logger.Log(2, "%s: loagjpg error: %d", name, code); break;
    case LoadStep::AllocTemp: g_Logger.Log(2, "allocimage error"); break;
    case LoadStep::LoadTemp: g_Logger.Log(2, "%s: loadjpg error: %d", name, code); break;
    case LoadStep::AllocOut: g_Logger.Log(2, "allocimage error"); break;
    case LoadStep::Convert: g_Logger.Log(2, "%s:n bit convert jpg error: %d", name, code); break;
  }
  // The empty text makes Refuse return before its own log line and box, so the failure is logged
  // once, above.
  return std::string();
}

// The same mapping as CodecForType, but by value: an unknown type leaves codec untouched and gives
// false. A new picture type has to be added to both, to the extension table and to the switch in
// LoadToDib.
bool CodecOfType(int type, ImageCodec& codec) {
  switch (type) {
    case IMG_FILE_TIFF: codec = ImageCodec::Tiff; return true;
    case IMG_FILE_PCX: codec = ImageCodec::Pcx; return true;
    case IMG_FILE_GIF: codec = ImageCodec::Gif; return true;
    case IMG_FILE_TGA: codec = ImageCodec::Tga; return true;
    case IMG_FILE_BMP: codec = ImageCodec::Bmp; return true;
    case IMG_FILE_JPEG: codec = ImageCodec::Jpeg; return true;
    case IMG_FILE_PNG: codec = ImageCodec::Png; return true;
    default: return false;
  }
}

// Reduces the 24-bit rows to 256 colours and saves the palette picture, a row
// at a time.
int SavePaletteType(ImageCodec codec, const char* name, CodecRowSource& rows, const char* allocText,
                    const char* convertText, const std::atomic<bool>* cancelled) {
  // Only the outcome of this allocation matters: it shows that an 8-bit image of this size can be
  // had before the colours are reduced. The rows that are saved come from the reduced source, not
  // from this image.
  CodecImage shape;
  int rc = AllocImage(shape, rows.width, rows.height, 8);
  if (rc != kOk) {
    WalertBox(MB_ICONSTOP, "%s", allocText);
    return rc;
  }
  std::unique_ptr<CodecRowSource> reduced;
  if ((rc = ReduceRows(256, rows, reduced)) != kOk) {
    WalertBox(MB_ICONSTOP, "%s", convertText);
    return rc;
  }
  // The 0 stands where the other types pass the JPEG quality. The source rows belong to the caller
  // and so outlive the reduced source used here.
  return SaveRows(codec, name, *reduced, 0, cancelled);
}

// A bitmap's rows in the 24-bit layout of the picture writers, each made from
// the bitmap's pixels when it is asked for: the picture is written without a
// second copy of it.
class BitmapRows final : public CodecRowSource {
 public:
  // The buffer holds exactly one row of the bitmap's stride. VicWriteImageFile has checked that
  // this stride is the one the writers expect for a 24-bit picture of the same width.
  explicit BitmapRows(const CDADC& bitmap) : m_Bitmap(bitmap), m_Row(static_cast<std::size_t>(bitmap.GetStride())) {
    width = bitmap.GetWidth();
    height = bitmap.GetHeight();
    bitsPerPixel = 24;
  }
  // The pointer leads to the one buffer of this object, and the next call overwrites it. A caller
  // that needs two rows at once, or reads from several threads, must use RowInto with buffers of
  // its own.
  const std::uint8_t* Row(int y) override {
    m_Bitmap.ReadDibRow(y, m_Row.data());
    return m_Row.data();
  }
  // Reading the bitmap's pixels changes nothing: writers may read rows on
  // several threads.
  bool SharedRows() const override { return true; }
  void RowInto(int y, std::uint8_t* out) const override { m_Bitmap.ReadDibRow(y, out); }

 private:
  // Held by reference and not owned: the bitmap must outlive this source and keep its size, since
  // width, height and the row buffer were set when the source was made.
  const CDADC& m_Bitmap;
  std::vector<std::uint8_t> m_Row;
};

}  // namespace

int GetImageTypeFromExtension(const std::string& name) {
  std::string ext;
  if (!ExtensionOf(name, ext)) {
    NamingBox(MB_ICONSTOP, StrPrintf("Missing extension from filename:\n'%s'", name.c_str()), {name});
    return IMG_FILE_NONE;
  }
  // Exactly three characters are accepted: "photo.jpg" passes, while "photo.jpeg" and "photo.tiff"
  // are refused here with a box.
  if (ext.size() != 3) {
    NamingBox(MB_ICONSTOP, StrPrintf("File name has bad extension:\n'%s'", name.c_str()), {name});
    return IMG_FILE_NONE;
  }
  static const struct {
    const char* ext;
    int type;
  } kTypes[] = {{"png", IMG_FILE_PNG}, {"jpg", IMG_FILE_JPEG}, {"tga", IMG_FILE_TGA}, {"pcx", IMG_FILE_PCX},
                {"bmp", IMG_FILE_BMP}, {"gif", IMG_FILE_GIF},  {"tif", IMG_FILE_TIFF}};
  for (const auto& t : kTypes)
    if (EqualsNoCase(ext, t.ext)) return t.type;
  // An extension of the right length that is not in the table, such as "xyz", ends here without a
  // message, so callers must handle IMG_FILE_NONE themselves.
  return IMG_FILE_NONE;
}

int SetJpegQuality(int quality) {
  // Out-of-range values are pulled to the nearest limit: 0 becomes 1 and 250 becomes 100. The
  // caller gets back the value that was stored.
  int q = KeepWithinRange(quality, 1, 100);
  g_JpegQuality.store(q);
  return q;
}

int GetJpegQuality() { return g_JpegQuality.load(); }

namespace {

// NoFile is kept apart from Bad so that LoadJpg can report a file that does not open differently
// from one with the wrong content.
enum class JpegHeader { NoFile, Bad, Good };

// Applies the rule of CheckJpegHeader to bytes in memory, and the two must stay alike. The size is
// tested first, which also keeps the two index accesses within the vector.
JpegHeader JpegHeaderOf(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 50 && bytes[0] == 0xFF && bytes[1] == 0xD8 ? JpegHeader::Good : JpegHeader::Bad;
}

JpegHeader CheckJpegHeader(const char* name) {
  std::FILE* f = name != nullptr ? OpenRegularFile(name) : nullptr;
  if (f == nullptr) return JpegHeader::NoFile;
  unsigned char block[50];
  // One item of 50 bytes is asked for, so fread gives 1 only for the whole block. A 49-byte file
  // gives 0, and the block is then not looked at.
  bool ok = std::fread(block, sizeof block, 1, f) == 1 && block[0] == 0xFF && block[1] == 0xD8;
  std::fclose(f);
  return ok ? JpegHeader::Good : JpegHeader::Bad;
}

}  // namespace

bool IsJpegFile(const char* name) { return CheckJpegHeader(name) == JpegHeader::Good; }

bool LoadBmpImage(const char* name, CodecImage& image) { return RunLoader(ImageCodec::Bmp, name, image, ReportBmp); }
bool LoadTgaImage(const char* name, CodecImage& image) { return RunLoader(ImageCodec::Tga, name, image, ReportTga); }
bool LoadPcxImage(const char* name, CodecImage& image) { return RunLoader(ImageCodec::Pcx, name, image, ReportPcx); }
bool LoadTiffImage(const char* name, CodecImage& image) {
  return RunLoader(ImageCodec::Tiff, name, image, ReportTiff, true);
}
bool LoadGifImage(const char* name, CodecImage& image) { return RunLoader(ImageCodec::Gif, name, image, ReportGif); }
bool LoadPngImage(const char* name, CodecImage& image) { return RunLoader(ImageCodec::Png, name, image, ReportPng); }

namespace {

// Checks the header before the codec sees the file, from the bytes when given, otherwise through a
// separate open of the file. Failures are only logged; a null name without bytes ends in the bad
// header line with an empty name.
bool LoadJpg(const char* name, CodecImage& image, ReadBytes bytes) {
  const JpegHeader header = bytes != nullptr ? JpegHeaderOf(*bytes) : CheckJpegHeader(name);
  if (header == JpegHeader::NoFile && name != nullptr) {
    ReportCannotOpen(ImageCodec::Jpeg, name);
    return false;
  }
  if (header != JpegHeader::Good) {
    g_Logger.Log(2, "ERROR: %s Bad JPG header\n", name != nullptr ? name : "");
    return false;
  }
  return RunLoader(ImageCodec::Jpeg, name, image, ReportJpg, false, bytes);
}

}  // namespace

bool LoadJpgImage(const char* name, CodecImage& image) { return LoadJpg(name, image, nullptr); }

int ImageToPackedDib(const CodecImage& image, PackedDibPtr& dib) {
  // Cleared first and set only once the DIB is complete, so each failure leaves the caller with
  // null.
  dib.reset();
  if (!image.IsComplete() || image.bitsPerPixel != 24) return kErrBadArgument;
  try {
    auto out = std::make_unique<PackedDib>();
    // The pixels follow the header directly, with no colour table between. For a 10 x 2 picture a
    // row takes 30 bytes, padded to 32, so the size is 40 + 2 * 32 = 104 bytes.
    out->bytes.resize(kInfoHeaderSize + image.pixels.size());
    WriteDibInfoHeader(out->bytes.data(), Dib24InfoHeader(image.width, image.height));
    std::copy(image.pixels.begin(), image.pixels.end(), out->bytes.begin() + kInfoHeaderSize);
    dib = std::move(out);
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  }
  return kOk;
}

namespace {

// VicLoadImageFile, from the bytes given when there are some.
PackedDibPtr LoadToDib(const char* name, int type, ReadBytes bytes) {
  // A name of exactly 256 characters is still accepted; 257 are refused. This comes before the
  // name is used for anything else, so the code below can rely on it not being null.
  if (name == nullptr || std::strlen(name) > kMaxImageFileName) {
    g_Logger.Log(2, "VicLoadImageFile, bad filename\n");
    return nullptr;
  }
  if (type == IMG_FILE_NONE) {
    type = GetImageTypeFromExtension(name);
    if (type == IMG_FILE_NONE) {
      g_Logger.Log(2, "VicLoadImageFile(%s) GetImageTypeFromExtension failed\n", name);
      return nullptr;
    }
  }
  CodecImage image;
  bool loaded = false;
  switch (type) {
    case IMG_FILE_TIFF: loaded = RunLoader(ImageCodec::Tiff, name, image, ReportTiff, true, bytes); break;
    case IMG_FILE_PCX: loaded = RunLoader(ImageCodec::Pcx, name, image, ReportPcx, false, bytes); break;
    case IMG_FILE_GIF: loaded = RunLoader(ImageCodec::Gif, name, image, ReportGif, false, bytes); break;
    case IMG_FILE_TGA: loaded = RunLoader(ImageCodec::Tga, name, image, ReportTga, false, bytes); break;
    case IMG_FILE_BMP: loaded = RunLoader(ImageCodec::Bmp, name, image, ReportBmp, false, bytes); break;
    case IMG_FILE_JPEG: loaded = LoadJpg(name, image, bytes); break;
    case IMG_FILE_PNG: loaded = RunLoader(ImageCodec::Png, name, image, ReportPng, false, bytes); break;
    // Reached only by a caller's own type code that matches no case, since IMG_FILE_NONE was dealt
    // with above.
    default:
      g_Logger.Log(2, "VLIF: bad image type: %d\nImage:<%s>", type, name);
      return nullptr;
  }
  if (loaded) {
    PackedDibPtr dib;
    int rc = ImageToPackedDib(image, dib);
    // The DIB has its own copy of the pixels by now, so the decoded image is released before the
    // result is looked at.
    FreeImage(image);
    if (rc != kOk || !dib) {
      g_Logger.Log(2, "VLIF: imagetodib error: %d", rc);
      return nullptr;
    }
    return dib;
  }
  if (type != IMG_FILE_BMP) return nullptr;
  // A BMP that the codec refused gets a second chance with the bitmaps' own reader.
  std::FILE* f = bytes == nullptr ? OpenRegularFile(name)
                 : bytes->empty() ? nullptr
                                  : fmemopen(const_cast<std::uint8_t*>(bytes->data()), bytes->size(), "rb");
  // Null covers a file that does not open, an empty vector, which is not passed to fmemopen, and a
  // failed fmemopen.
  if (f == nullptr) return nullptr;
  // A memory stream reads directly from the vector, so the bytes must stay alive until fclose. It
  // is opened for reading only, which is why casting away const above is acceptable.
  PackedDibPtr dib = ReadBmpFileToDib(f);
  std::fclose(f);
  return dib;
}

}  // namespace

PackedDibPtr VicLoadImageFile(const char* name, int type) { return LoadToDib(name, type, nullptr); }

PackedDibPtr LoadImageFileToDib(const char* name, int type) {
  // Looks for a dot anywhere in the path, folders included. "a.b/pic" therefore passes here and is
  // refused later, by the extension check.
  if (name == nullptr || std::strchr(name, '.') == nullptr) {
    const std::string given = name != nullptr ? name : "";
    NamingBox(MB_ICONSTOP, StrPrintf("Filename has no extension:<%s>", given.c_str()), {given});
    return nullptr;
  }
  return VicLoadImageFile(name, type);
}

bool VicWriteImageFile(const char* name, const CDADC* bitmap, int type, const std::atomic<bool>* cancelled,
                       CWriteOutcome* outcome) {
  // Stands in when the caller wants no outcome, so the code below can set it without testing the
  // pointer each time.
  CWriteOutcome ignored;
  CWriteOutcome& said = outcome != nullptr ? *outcome : ignored;
  // Set to failure before anything is tried, so each early return below already leaves a failed
  // outcome.
  said = CWriteOutcome::Failed(EIO);
  if (name == nullptr) return false;
  if (type == IMG_FILE_NONE) {
    type = GetImageTypeFromExtension(name);
    if (type == IMG_FILE_NONE) return false;
  }
  // A null bitmap, or one without pixels, counts as 0 x 0. The bitmap is dereferenced below only
  // after AllocImage has returned kOk for that size.
  int width = bitmap != nullptr && bitmap->HasPixels() ? bitmap->GetWidth() : 0;
  int height = bitmap != nullptr && bitmap->HasPixels() ? bitmap->GetHeight() : 0;
  // The size as an image of the writers would have it, without its pixels.
  CodecImage shape;
  int rc = AllocImage(shape, width, height, 24);
  // The writers get the bitmap's rows as they are, so both strides must agree. For a width of 10
  // that means 32 bytes, 30 of colour and 2 of padding.
  if (rc == kOk && static_cast<std::size_t>(bitmap->GetStride()) != shape.stride) rc = kErrBadArgument;
  std::unique_ptr<BitmapRows> rows;
  if (rc == kOk) {
    try {
      // Making the row buffer can throw. The exception becomes an error code here, so that it
      // shares the report below.
      rows = std::make_unique<BitmapRows>(*bitmap);
    } catch (const std::bad_alloc&) {
      rc = kErrNoMemory;
    }
  }
  if (rc != kOk) {
    WalertBox(MB_ICONSTOP, "VicWriteImageFile(%s),\nallocimage() error: %d", name, rc);
    return false;
  }
  // The starting value is never used for saving: an unknown type leaves it as it is, and the test
  // of known comes before each use of the codec.
  ImageCodec codec = ImageCodec::Png;
  const bool known = CodecOfType(type, codec);
  if (!known) {
    g_Logger.Log(0, "VWIF: bad image file type: %d\nFilename = <%s>\nIs the extension correct?", type, name);
    // An unknown type does not return here but runs on to the general failure report, so the
    // caller still gets a box and a failed outcome.
    rc = -1;
  } else if (codec == ImageCodec::Pcx) {
    rc = SavePaletteType(codec, name, *rows, "Could not allocate for PCX file", "Could not convert to PCX file",
                         cancelled);
  } else if (codec == ImageCodec::Gif) {
    rc = SavePaletteType(codec, name, *rows, "Could not allocate for GIF file", "Could not convert to GIF file",
                         cancelled);
  } else {
    rc = SaveRows(codec, name, *rows, GetJpegQuality(), cancelled);
  }
  // Stopped by the caller, who knows why.
  if (rc == kOk) said = CWriteOutcome();
  // Cancelling is told through the outcome alone, as ECANCELED. The return below then skips every
  // message.
  if (rc == kErrCancelled) said = CWriteOutcome::Failed(ECANCELED);
  if (rc == kOk || rc == kErrCancelled) return rc == kOk;
  // In place, its folder not synced: written, and said so.
  if (rc == kInPlaceNotSynced) {
    // The result is false although the file is in place, so callers must look at the outcome to
    // tell this case from a write that failed.
    said = CWriteOutcome::InPlaceNotSynced(LastWriteSystemError());
    NamingBox(MB_ICONSTOP, WrittenNotSyncedText(name, said.SyncError()), {name});
    return false;
  }
  // The writer's own text goes to the log; the box says which file could not
  // be written and why.
  if (rc == kErrDiskFull)
    g_Logger.Log(2, "Cannot save file.\nMaybe the disk is full?");
  else if (rc == kErrWriteProtected)
    g_Logger.Log(2, "Cannot save file.\nIs the disk write protected?");
  else
    g_Logger.Log(2, "VicWriteImageFile\nError %d", rc);
  // The system's reason when the file itself was refused.
  const bool refused = known && (rc == kErrFile || rc == kErrDiskFull || rc == kErrWriteProtected);
  // The system error is asked for only when the write itself was refused. For other failures, such
  // as an unknown type or lack of memory, it could belong to an earlier write.
  int systemError = refused ? LastWriteSystemError() : 0;
  // Without a system error, the two codes with a clear meaning supply one: ENOSPC for a full disk,
  // EROFS for write protection.
  if (systemError == 0) systemError = rc == kErrDiskFull ? ENOSPC : rc == kErrWriteProtected ? EROFS : 0;
  // The outcome needs some error, so 0 becomes EIO here, while the text for the box still gets 0.
  // After kErrNoMemory, for example, the outcome holds EIO and CannotWriteText is given 0.
  said = CWriteOutcome::Failed(systemError != 0 ? systemError : EIO);
  NamingBox(MB_ICONSTOP, CannotWriteText(name, systemError), {name});
  return false;
}

bool WriteImageFile(const CDADC* bitmap, const std::filesystem::path& path, const std::atomic<bool>* cancelled,
                    CWriteOutcome* outcome) {
  // The outcome left by the two refusals below, a missing extension and a null bitmap for BMP.
  // Beyond them the writer that is called receives the pointer.
  if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
  std::string name = path.string();
  std::string ext;
  if (!ExtensionOf(name, ext)) {
    NamingBox(MB_ICONSTOP, StrPrintf("WriteImageFile has no extension:\n<%s>", name.c_str()), {name});
    return false;
  }
  if (EqualsNoCase(ext, "bmp")) {
    // Checked here because a member function is called on the bitmap. For other types a null
    // bitmap is passed on, and VicWriteImageFile treats it as 0 x 0.
    if (bitmap == nullptr) {
      WalertBox(MB_ICONSTOP, "CDADC::WriteBmpFile called with\nNULL pointers for %s", name.c_str());
      return false;
    }
    return bitmap->WriteBmpFile(path, cancelled, outcome);
  }
  // With IMG_FILE_NONE the extension is examined again, and more strictly: "x.jpeg" gets past the
  // check above and is refused there.
  return VicWriteImageFile(name.c_str(), bitmap, IMG_FILE_NONE, cancelled, outcome);
}

std::unique_ptr<CDADC> CreateFromImageFile(const std::filesystem::path& path) {
  // The temporary string lives until the end of this statement, so the name stays valid throughout
  // the load.
  PackedDibPtr dib = LoadImageFileToDib(path.string().c_str(), IMG_FILE_NONE);
  if (!dib) return nullptr;
  return CDADC::CBC(dib.get(), 0, 0);
}

// Works from cheap checks to costly ones: kind of file, file size, picture size from the header,
// and only then decoding. The three numbers are set only on success, so a caller must test for an
// empty result before using them.
std::vector<BYTE> GetImageBits(int& width, int& height, int& bytesPerRow, const std::string& path) {
  // The file is opened once: only a regular file of a sane size is read, and
  // what was read through that descriptor is decoded and noted as read (see
  // foundation/FilesReadSet.h), whatever the name holds by then. A file that
  // does not open is left to the loader, which says so.
  std::vector<std::uint8_t> bytes;
  const CFileToRead file(path);
  const struct stat& st = file.Status();
  const int read = ReadWholeFile(file, bytes, kMaxSchemeImageFileBytes);
  // A mode of 0 is let through, so that a file without a status reaches the loader and is reported
  // there.
  if (st.st_mode != 0 && !S_ISREG(st.st_mode)) {
    g_Logger.Log(1, "Could not get image: <%s> is not a file", path.c_str());
    return {};
  }
  // Shifting the limit right by 20 bits turns bytes into megabytes for the message: 16 << 20 bytes
  // is shown as 16 MB.
  if (read == kErrTooLarge) {
    g_Logger.Log(1, "Could not get image: <%s> is larger than %lld MB", path.c_str(),
                 static_cast<long long>(kMaxSchemeImageFileBytes >> 20));
    return {};
  }
  // Noted only after a complete read, because only then are these bytes the ones that get decoded
  // below.
  if (read == kOk) file.Note(FileReadKind::PictureFile);
  const ImageCodec* codec = CodecForType(GetImageTypeFromExtension(path));
  CodecFileInfo info;
  // The width is widened to 64 bits before multiplying, since 70000 x 70000 would overflow an int.
  // The limit is 4194304 pixels: 2048 x 2048 passes and 2049 x 2048 = 4196352 is refused. When
  // there is no codec or the header cannot be read, nothing is refused here and the load below
  // reports the failure.
  if (codec != nullptr && InfoOf(*codec, path.c_str(), read == kOk ? &bytes : nullptr, info) == kOk &&
      static_cast<std::int64_t>(info.width) * info.height > kMaxSchemeImagePixels) {
    g_Logger.Log(1, "Could not get image: <%s> is %d x %d pixels, more than the %lld pixels colours are taken from",
                 path.c_str(), info.width, info.height, static_cast<long long>(kMaxSchemeImagePixels));
    return {};
  }
  std::unique_ptr<CDADC> bitmap;
  // Without the bytes the load goes by name, which tells the person why the file cannot be read.
  if (read != kOk) {
    bitmap = CreateFromImageFile(path);
  } else if (path.find('.') == std::string::npos) {
    // As LoadImageFileToDib refuses it.
    NamingBox(MB_ICONSTOP, StrPrintf("Filename has no extension:<%s>", path.c_str()), {path});
  } else if (PackedDibPtr dib = LoadToDib(path.c_str(), IMG_FILE_NONE, &bytes)) {
    bitmap = CDADC::CBC(dib.get(), 0, 0);
  }
  // Each failure above leaves the bitmap null, including the refused name without a dot, so they
  // all share this log line.
  if (!bitmap || !bitmap->HasPixels()) {
    g_Logger.Log(1, "Could not get image: <%s>", path.c_str());
    return {};
  }
  width = bitmap->GetWidth();
  height = bitmap->GetHeight();
  bytesPerRow = bitmap->GetStride();
  return bitmap->CopyDibBits();
}

bool PickRandomSchemeImage(std::string& path) {
  std::filesystem::path folder = GetSchemesDir();
  std::vector<std::string> files = ListFolder(folder, "*.PNG", true);
  // The caller's path is left unchanged when there is nothing to choose from.
  if (files.empty()) return false;
  std::size_t k = 0;
  // Both ends of the range can be drawn, hence the - 1: five files give an index from 0 to 4.
  if (files.size() > 1) k = static_cast<std::size_t>(GenRandInt(0, static_cast<int>(files.size()) - 1));
  path = (folder / files[k]).string();
  return true;
}
