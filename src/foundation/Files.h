// Files, folders and paths: extension tests and edits, existence and size
// tests, emptying a folder, splitting a path, the shell's special folders, the
// user's name and page-unit conversions.
//
// Paths are std::string / std::filesystem::path. Functions that split a path
// accept both '/' and '\' as separators; paths built here use '/'. Extensions
// and file patterns compare ignoring ASCII case, and folder listings are
// sorted by name ignoring case, so that a pick from a listing is the same on
// every machine.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Text and file-name functions.

// True when the extension has 1 to 3 characters, the path is longer than the
// extension plus one, a '.' stands just before the path's last
// extension-length characters and those equal the extension ignoring case.
bool HasExtension(std::string_view path, std::string_view extension);
bool GenHasExtension(std::string_view path, std::string_view extension);
// Cuts the path at the last '.' of its file name (never in a folder name, and
// not at a dot that starts the name); returns the new length. A name without
// such a dot is left as it is.
int StripExtension(std::string& path);
int GenStripExtension(std::string& path);
// StripExtension, then "." unless the extension starts with one, then the extension.
void ReplaceExtension(std::string& path, std::string_view extension);
// Removes every space, tab, carriage return, line feed, vertical tab and form
// feed; returns the new length.
int StripBlanks(std::string& text);
// The last character, or 0 for an empty text.
char LastChar(std::string_view text);
// Removes the last character; an empty text is left alone.
void DropLastChar(std::string& text);
// The local date as dd/mm/yy.
std::string StrDateDMY();
double CmToInch(double x);
double InchToCm(double x);

// File and folder functions.

// True when the path names an existing file or folder.
bool FileExists(const std::filesystem::path& path);
bool DoesFileExist(const std::filesystem::path& path);
// A data file named by its full path in a file made elsewhere (a preset of
// another user, or from before the data folder moved): the path itself when
// it exists, else the file of the same name in `folder` when that exists,
// else the path unchanged.
std::string FindMovedDataFile(const std::string& path, const std::filesystem::path& folder);
// The whole size of a file in bytes; 0 when it cannot be examined or is not
// a regular file.
std::uintmax_t GetFileLength(const std::filesystem::path& path);
// The same for a path as text, without building a path object (which splits
// the text into its parts).
std::uintmax_t GetFileLength(const char* path);
// What the name stands for when it is not a regular file, in words a person
// reads ("it is a folder, not a regular file", "it is a named pipe, not a
// regular file", "it is a device, ..."); empty for a regular file and for a
// name that cannot be examined.
std::string NotARegularFileReason(const std::filesystem::path& path);
// The same for a file's mode already looked at (empty for a regular file).
std::string NotARegularFileReason(mode_t mode);
// Why the name cannot be read as a file, in words a person reads: "there is
// no such file", what it stands for when it is not a regular file, or the
// system's reason; empty for a regular file this user may read.
std::string ReadFailureReason(const std::filesystem::path& path);
// The system's reason for an error met on the path, in words a person reads:
// for ENAMETOOLONG, whether one name in the path or the path as a whole is
// longer than the system allows; strerror's text for any other error.
std::string SystemReasonFor(const std::filesystem::path& path, int systemError);
// True when the path (one trailing separator ignored) names an existing folder.
bool DirectoryExists(const std::string& path);
// Deletes every file of the folder whose name matches the pattern; names
// starting with '.' and folders are skipped. False when nothing matches, when
// the folder text has 3 characters or fewer (refused with a message), or when
// a file cannot be deleted (a message, and the rest is left).
bool DelDirContents(const std::string& folder, const std::string& pattern);
// Splits a path into drive ("C:" or empty), folder (with its leading and
// trailing separators), name without extension and extension with its dot.
// Any output may be nullptr. A missing path shows a message and empties the outputs.
void MySplitPath(std::string* drive, std::string* folder, std::string* name, std::string* extension, const char* path);

// True when the name matches the file pattern: '*' stands for any run of
// characters, '?' for one character, letters compare ignoring case, and
// "*.*" matches every name.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);
// The names (not paths) in the folder that match the pattern, sorted by name
// ignoring case (then byte by byte). Folders are left out when filesOnly is
// set. An unreadable folder gives an empty list.
std::vector<std::string> ListFolder(const std::filesystem::path& folder, std::string_view pattern, bool filesOnly);

// The shell's special folders.
constexpr int CSIDL_PERSONAL = 5;         // the user's documents
constexpr int CSIDL_APPDATA = 26;         // the user's application data
constexpr int CSIDL_LOCAL_APPDATA = 28;   // the user's local application data
constexpr int CSIDL_COMMON_APPDATA = 35;  // application data shared by the users
constexpr int CSIDL_MYPICTURES = 39;      // the user's pictures
constexpr int CSIDL_INTERNET_CACHE = 32;  // the user's cache, files that may be lost at any time

// Finds a special folder: false when the folder is not known, true with the
// path otherwise (an empty path when it has no place on this system). The
// platform layer installs the lookup; without one no folder is known.
using ShellFolderLookup = bool (*)(int csidl, std::string& path);
ShellFolderLookup SetShellFolderLookup(ShellFolderLookup lookup);

// The path of a special folder in out; out, or nullptr after a level-0 message.
std::string* MyGetFolderPath(std::string* out, int csidl);
// The user's documents folder in out; false after a level-0 message.
bool GetMyDocumentsFolder(std::string& out);
// The user's login name.
std::string GetCurrentUserName();
