/*
 * Brings pictures into the schemes folder, lists them and removes them. A source file passes a
 * size check on its header, is read in full and checked again, and is then reduced and written
 * under the path that SchemePicturePath builds from folder and name. Failures are reported to the
 * user or the log here, so callers need only test for null, empty or false.
 */
#include "app/core/SchemePictures.h"

#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "platform/ImageCodecs.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

std::string SchemePicturePath(const std::string& schemesDir, const std::string& name) {
  // The suffix is added as text, so a dot in the name survives: "a.b" becomes "a.b.PNG". The name
  // must hold no separator, which CheckSchemePictureName tests, because joining an absolute path
  // would drop the folder.
  return (fs::path(schemesDir) / (name + ".PNG")).string();
}

std::vector<std::string> ListSchemePictures(const std::string& schemesDir) {
  if (schemesDir.empty()) return {};
  return ListFolder(schemesDir, "*.PNG", true);
}

int FindSchemePicture(const std::vector<std::string>& names, const std::string& prefix) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A name shorter than the prefix cannot match. The prefix "sun" finds "Sunset.PNG", and an
    // empty prefix matches the first name in the list.
    if (names[i].size() >= prefix.size() && EqualsNoCase(names[i].substr(0, prefix.size()), prefix))
      return static_cast<int>(i);
  }
  return -1;
}

bool CheckSchemePictureName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // Where char is signed, bytes above 0x7f are negative and would count as control characters;
    // the cast lets accented letters through.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
      WalertBox(MB_ICONEXCLAMATION,
                "A color scheme name cannot contain the characters / or \\\nPlease type another name");
      return false;
    }
  }
  return true;
}

bool ReadImageFileHeader(const std::string& path, int& width, int& height, int& bitsPerPixel) {
  std::string extension;
  // The codec is chosen by the extension alone, whatever its case. An extension outside the table,
  // such as ".jpeg", gives false without the file being opened.
  MySplitPath(nullptr, nullptr, nullptr, &extension, path.c_str());
  static const struct {
    const char* ext;
    ImageCodec codec;
  } kCodecs[] = {{".png", ImageCodec::Png}, {".jpg", ImageCodec::Jpeg}, {".tga", ImageCodec::Tga},
                 {".pcx", ImageCodec::Pcx}, {".bmp", ImageCodec::Bmp},  {".gif", ImageCodec::Gif},
                 {".tif", ImageCodec::Tiff}};
  for (const auto& entry : kCodecs) {
    if (!EqualsNoCase(extension, entry.ext)) continue;
    CodecFileInfo info;
    if (ImageCodecs::GetFileInfo(entry.codec, path, info) != ImageCodecs::kOk) return false;
    width = info.width;
    height = info.height;
    bitsPerPixel = info.bitsPerSample * info.samplesPerPixel;
    // Three samples of 8 bits give 24; the codec's own figure is used only when the product is not
    // positive.
    if (bitsPerPixel <= 0) bitsPerPixel = info.bitsPerPixel;
    return true;
  }
  return false;
}

std::unique_ptr<CDADC> ReadSchemeSourcePicture(const std::string& path) {
  // The header first, so that a vast picture costs no pixel memory.
  int width = 0;
  int height = 0;
  int bits = 0;
  // A header that cannot be read does not end the attempt: the full reader still gets its try, and
  // the size is checked again afterwards.
  if (ReadImageFileHeader(path, width, height, bits) &&
      (width > kMaxSchemeSourceSide || height > kMaxSchemeSourceSide)) {
    NamingBox(MB_ICONEXCLAMATION,
              StrPrintf("This image is too large to make a color scheme from:\n<%s>\nIt is %d by %d pixels, the largest "
                        "allowed is %d pixels on a side",
                        path.c_str(), width, height, kMaxSchemeSourceSide),
              {path});
    return nullptr;
  }
  std::error_code error;
  std::unique_ptr<CDADC> picture;
  // The error code keeps the test from throwing; a folder or a missing file leaves the picture
  // null and ends in the message below.
  if (fs::is_regular_file(path, error)) picture = CreateFromImageFile(path);
  if (picture == nullptr || !picture->HasPixels()) {
    g_Logger.LogText(0, StrPrintf("Cannot read image file:%s", path.c_str()), {path});
    return nullptr;
  }
  // Catches an oversized picture whose header could not be read above.
  if (picture->GetWidth() > kMaxSchemeSourceSide || picture->GetHeight() > kMaxSchemeSourceSide) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "This image is too large to make a color scheme from:\n<%s>\nIt is %d by %d pixels, the largest allowed is "
        "%d pixels on a side",
        path.c_str(), picture->GetWidth(), picture->GetHeight(), kMaxSchemeSourceSide);
    return nullptr;
  }
  return picture;
}

std::string WriteSchemeThumbnail(const CDADC& picture, const std::string& schemesDir, const std::string& name) {
  const std::string path = SchemePicturePath(schemesDir, name);
  // The image writer replaces an existing file only once the new one is
  // complete, so a failed write keeps the old picture.
  const std::unique_ptr<CDADC> thumbnail = CDADC::CreateThumbnailCDADC(&picture, kSchemePictureSide);
  if (thumbnail == nullptr || !WriteImageFile(thumbnail.get(), path)) {
    NamingBox(MB_ICONSTOP, StrPrintf("Could not write scheme image:\n<%s>", path.c_str()), {path});
    return {};
  }
  return path;
}

bool DeleteSchemePicture(const std::string& path) {
  std::error_code error;
  // remove gives false without an error when there was no such file, so that case needs its own
  // reason text.
  if (fs::remove(path, error) && !error) return true;
  const std::string reason = error ? error.message() : std::string("the file does not exist");
  NamingBox(MB_ICONSTOP, StrPrintf("Could not delete the color scheme image:\n<%s>\n%s", path.c_str(), reason.c_str()),
            {path});
  return false;
}
