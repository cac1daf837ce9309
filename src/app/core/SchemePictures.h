// The pictures of the "Colors from an image" scheme: small PNG files,
// "<Schemes folder>/<name>.PNG", at most 200 pixels on their larger side.
// Pictures enter the folder from an image file or the clipboard under a name
// the user types, and leave it when the user deletes them; the listing is the
// one the scheme picks its random picture from.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDADC;

// The larger side of a scheme picture.
constexpr unsigned kSchemePictureSide = 200;
// The largest side of a picture a scheme picture can be made from.
constexpr int kMaxSchemeSourceSide = 20000;

// "<folder>/<name>.PNG".
std::string SchemePicturePath(const std::string& schemesDir, const std::string& name);

// The file names of the folder's PNG files (folders left out), sorted by name
// ignoring case; empty for a folder that cannot be read.
std::vector<std::string> ListSchemePictures(const std::string& schemesDir);
// The first name, from the top, that begins with the prefix ignoring case;
// -1 when none does. An empty prefix finds the first name.
int FindSchemePicture(const std::vector<std::string>& names, const std::string& prefix);

// A name the user typed can name a file of the folder: not empty, and
// without a path separator ('/', '\\') or a control character. A bad name
// shows why (the empty name is the name dialog's own message) and gives false.
bool CheckSchemePictureName(const std::string& name);

// The picture of an image file to be made a scheme picture. A file that
// cannot be read (missing, not a picture, corrupt) gives the message
// "Cannot read image file:<path>"; a picture with a side over
// kMaxSchemeSourceSide is refused with a message before its pixels are read.
// Null in both cases.
std::unique_ptr<CDADC> ReadSchemeSourcePicture(const std::string& path);

// Writes the picture, reduced to at most 200 pixels on its larger side, as
// "<schemes folder>/<name>.PNG" (an existing file is replaced only once the
// new one is complete). Returns the path, empty after the message "Could not
// write scheme image:\n<path>".
std::string WriteSchemeThumbnail(const CDADC& picture, const std::string& schemesDir, const std::string& name);

// Deletes a scheme picture file. A file that cannot be removed stays, with a
// message saying why; true when it is gone.
bool DeleteSchemePicture(const std::string& path);

// The width, height and bits per pixel of an image file, from its header
// (bits: the file's own, 1 for a two-colour picture, 24 for RGB); false when
// the file is not a picture of a known type.
bool ReadImageFileHeader(const std::string& path, int& width, int& height, int& bitsPerPixel);
