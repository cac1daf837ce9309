// Picture files of seven types in and out of the program: the type of a file
// by its extension, one loader per type that always ends with a 24-bit image,
// the packed DIB made from it, and the writer that copies an off-screen
// bitmap into an image and saves it. The codecs themselves are the platform's
// (ImageCodecs); this layer keeps the program's sequences and messages.
//
// Also here, because they need image files: the pixel buffer of a picture file
// for the image-based colour scheme, and the random choice of a scheme image.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"
#include "platform/DibCodec.h"
#include "platform/ImageCodecs.h"

class CDADC;
class CWriteOutcome;

// The type codes of picture files; also the type argument of the loader and
// the writer, where -1 means "take the type from the extension".
enum ImageFileType : int {
  IMG_FILE_TIFF = 0,
  IMG_FILE_PCX = 5,
  IMG_FILE_GIF = 6,
  IMG_FILE_TGA = 7,
  IMG_FILE_BMP = 9,
  IMG_FILE_JPEG = 11,
  IMG_FILE_PNG = 15,
  IMG_FILE_NONE = -1,
};

// The longest file name the loader accepts.
constexpr std::size_t kMaxImageFileName = 256;

// The code of the file's extension (the text after the last '.' of its file
// name, three characters, any case); -1 otherwise, with a message when the
// extension is missing or not three characters long.
int GetImageTypeFromExtension(const std::string& name);

// The picture of a file as a packed 24-bit bottom-up DIB; null on failure
// (reported as each step says). type: a code above, or -1.
PackedDibPtr VicLoadImageFile(const char* name, int type);
// The same, refusing a name without '.' first.
PackedDibPtr LoadImageFileToDib(const char* name, int type);

// Saves the bitmap as the type (or, for -1, the type of the extension). A
// set `cancelled` flag stops the writing, with false, no message and nothing
// under the name (see ImageCodecs::SaveRows). `outcome`, when given, is
// set to what the write gave: a file in place whose folder could not be
// synced gives false (and its box), but is in place.
bool VicWriteImageFile(const char* name, const CDADC* bitmap, int type,
                       const std::atomic<bool>* cancelled = nullptr, CWriteOutcome* outcome = nullptr);
// Saves the bitmap by the path's extension: BMP by the bitmap's own writer,
// every other type through VicWriteImageFile; `cancelled` and `outcome` as
// there.
bool WriteImageFile(const CDADC* bitmap, const std::filesystem::path& path,
                    const std::atomic<bool>* cancelled = nullptr, CWriteOutcome* outcome = nullptr);
// A new bitmap holding the file's picture; null when loading fails.
std::unique_ptr<CDADC> CreateFromImageFile(const std::filesystem::path& path);

// The JPEG quality of saves: 90 until set; clamped to 1..100. Returns it.
int SetJpegQuality(int quality);
int GetJpegQuality();

// True when the file opens, a whole block of 50 bytes can be read, and it
// starts with 0xFF 0xD8 (so a JPEG file shorter than 50 bytes is refused).
bool IsJpegFile(const char* name);

// One loader per type: true with `image` a complete 24-bit image.
bool LoadBmpImage(const char* name, CodecImage& image);
bool LoadTgaImage(const char* name, CodecImage& image);
bool LoadPcxImage(const char* name, CodecImage& image);
bool LoadTiffImage(const char* name, CodecImage& image);
bool LoadGifImage(const char* name, CodecImage& image);
bool LoadPngImage(const char* name, CodecImage& image);
bool LoadJpgImage(const char* name, CodecImage& image);

// The packed DIB of a complete 24-bit image: the 40-byte header and the rows.
int ImageToPackedDib(const CodecImage& image, PackedDibPtr& dib);

// The largest picture, and picture file, that colours are taken from. A
// scheme needs a hundred points of its picture: a larger picture (a photo
// straight from a camera, or a small file that claims a vast picture) is
// refused from its header with a message, so that a scheme picture never
// costs more than a few tens of megabytes.
constexpr std::int64_t kMaxSchemeImagePixels = std::int64_t{1} << 22;  // 2048 x 2048
constexpr std::int64_t kMaxSchemeImageFileBytes = std::int64_t{16} << 20;

// Loads a picture file and hands out a copy of its 24-bit rows exactly as a
// bitmap holds them (bottom row first, blue, green, red, rows padded to 4
// bytes) with its width, height and bytes per row. Empty on failure (a
// picture always has at least one pixel), and for a picture or a file
// larger than the limits above.
std::vector<BYTE> GetImageBits(int& width, int& height, int& bytesPerRow, const std::string& path);

// Chooses one of the PNG files of the scheme-images folder, listed by name
// ignoring case: no file gives false without a draw, one file is taken
// without a draw, n files cost one draw GenRandInt(0, n - 1).
bool PickRandomSchemeImage(std::string& path);
