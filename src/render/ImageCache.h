// The cache of rendered pictures. Every finished rendering is written as a BMP
// file into the application's temporary folder and remembered in a table of
// bounded size; showing the same image again at the same settings reads the
// file back instead of drawing. The file name encodes everything that makes
// two renderings differ:
//
//   <temp>/<document>_<index, 4 digits or more>-<AA>-<width>-<height>-<tiling>-<x repeats>-<y repeats>-<user>.TMP
//
// The user name keeps no '_' or '-' (each becomes '.'), so the sequence index
// is always the number after the last '_', and the AA level the number after
// the first '-' behind it. When the table is full the least recently used
// file is deleted; when an image is deleted from a document, the cache files
// of its later images move to the next lower index.
//
// The drawing thread writes (CacheImage) while the user-interface thread
// restores, deletes and renames: a mutex guards the table. Files are written
// and read outside the lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDADC;

struct ImageCacheEntry {
  std::int64_t lastUse = 0;  // seconds; 0 = free entry
  std::string fileName;      // full path of the cache file
  std::string docName;       // the document the rendering belongs to
};

constexpr unsigned kImageCacheMaxSize = 1000;
constexpr unsigned kImageCacheMinSize = 8;

// The number of table entries in use: 32 until set; 8..1000 accepted.
void SetImageCacheSize(unsigned n);
unsigned GetImageCacheSize();

bool MakeCacheFileName(std::string& name, const char* docName, int seqIndex, int aaLevel, int width, int height,
                       int tileGeom, int xRepeats, int yRepeats);
// The user name as it stands in cache file names; the shell's patterns for
// deleting the user's cache files use it too.
std::string CacheFileUserName();
// The file pattern of this user's cache files in the temporary folder, for
// deleting them at start and exit: "*-<user>.TMP". The '-' before the name
// keeps the files of a user whose name ends in this one.
std::string CacheFilePattern();

// Writes the rendering and records it; `outName` receives the file name.
void CacheImage(const CDADC* bitmap, const char* docName, int seqIndex, int aaLevel, int width, int height,
                int tileGeom, int xRepeats, int yRepeats, std::string* outName);
// Refills the bitmap (of the right size) from its cache file.
bool RestoreCachedImage(CDADC* bitmap, const char* docName, int seqIndex, int aaLevel, int width, int height,
                        int tileGeom, int xRepeats, int yRepeats, std::string* outName);

void AddToCacheArray(const std::string& name, const char* docName);
void RemoveLRU();
void UpdateCacheAccess(const std::string& name);
void RemoveCacheFile(const std::string& name);
void RemoveDocCacheFiles(const char* docName);
void CacheRemoveAtV2(const char* docName, int deletedIndex);
void SortCache();
void RenameFollowing(const char* docName, int deletedIndex);
// The name with its sequence index replaced by newIndex (at least four
// digits); false when the name has no '_'.
bool ChangeFilenameSeqNum(const std::string& oldName, std::string& newName, int newIndex);
int GetCacheFileSeqIndex(const std::string& name);
// The index (after the last '_') and the AA level (after the first '-' behind
// it) of a cache file name; 0 and 1 without a '_'.
void ParseCacheFileName(const std::string& name, int& seqIndex, int& aaLevel);
void DumpCache(const char* caption);

namespace ImageCacheTestHooks {
// Empties the table, sets the size to 32 and enables caching again.
void Reset();
// A copy of the first `GetImageCacheSize()` entries.
std::vector<ImageCacheEntry> Entries();
// Replaces the clock (seconds); an empty function restores the real one.
void SetClock(std::function<std::int64_t()> clock);
// Replaces the user name of file names (before cleaning); empty restores it.
void SetUserName(const std::string& name);
bool IsCachingEnabled();
}  // namespace ImageCacheTestHooks
