// The cache of rendered pictures. Every finished rendering is written as a BMP
// file into the application's temporary folder and remembered in a table of
// bounded size; showing the same image again at the same settings reads the
// file back instead of drawing. The file name encodes everything that makes
// two renderings differ:
//
//   <cache folder>/<document>_<index, 4 digits or more>-<AA>-<width>-<height>-<tiling>-<x repeats>-<y repeats>-<user>.TMP
//
// The user name keeps no '_' or '-' (each becomes '.'), so the sequence index
// is always the number after the last '_', and the AA level the number after
// the first '-' behind it. When the table is full the least recently used
// file is deleted; when an image is deleted from a document, the cache files
// of its later images move to the next lower index.
//
// The files together are kept within kImageCacheMaxBytes: a new file first
// removes the least recently used others until it fits. A picture whose file
// was removed is drawn again when it is shown again.
//
// The cache is only a cache: a file lost (a cleaner emptied the folder, even
// between a file's write and its recording) or never written means its
// picture is drawn again, never that the picture failed. A failure of the
// cache keeps no error for the user, which would fail the picture drawn
// meanwhile: a file that cannot be removed is logged, and a write that
// fails is one box about the cache (MessageRequest::aboutCache) that stops
// caching for the run.
//
// The cache folder is the running program's own (GetAppTempDir, a folder in
// the data folder's Temp that the program holds locked while it runs): two
// programs never share a cache file. Without a cache folder nothing is cached.
//
// The desktop program shows a picture first and writes its file afterwards
// on a background writer (CacheImageLater), while the user-interface thread
// restores, deletes and renames: a mutex guards the table, and files are
// written and read outside the lock. Deleting or renaming a document's files
// first cancels its writes; restoring a file waits for its write.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// 2 GB: six pictures of 10000 pixels a side, about forty of 4000, and the
// whole table of the usual screen-sized pictures.
constexpr std::uint64_t kImageCacheMaxBytes = std::uint64_t{2} << 30;

// The number of table entries in use: 32 until set; 8..1000 accepted.
void SetImageCacheSize(unsigned n);
unsigned GetImageCacheSize();

bool MakeCacheFileName(std::string& name, const char* docName, int seqIndex, int aaLevel, int width, int height,
                       int tileGeom, int xRepeats, int yRepeats);
// The user name as it stands in cache file names.
std::string CacheFileUserName();
// The end of this user's cache file names, "-<user>.TMP": what the sweep of
// Temp takes for this user's loose cache files (see foundation/CacheFolder.h).
// The '-' before the name keeps the files of a user whose name ends in this
// one.
std::string CacheFileEnd();

// Writes the rendering and records it; `outName` receives the file name. A
// set `cancelled` flag ends the writing without a file or a message.
void CacheImage(const CDADC* bitmap, const char* docName, int seqIndex, int aaLevel, int width, int height,
                int tileGeom, int xRepeats, int yRepeats, std::string* outName,
                const std::atomic<bool>* cancelled = nullptr);
// The same on the background writer: returns at once and keeps the bitmap
// (unchanged by anyone) until its file is written. The writer holds at most a
// few bitmaps waiting; an older one dropped unwritten is drawn again when it
// is revisited.
void CacheImageLater(std::shared_ptr<const CDADC> bitmap, const char* docName, int seqIndex, int aaLevel, int width,
                     int height, int tileGeom, int xRepeats, int yRepeats);
// Ends the writes of the document (null: of every document), waiting and
// running, and returns when the one running has ended; a file being written
// is removed, never left half-written.
void CancelCacheWrites(const char* docName);
// Returns once every write has ended.
void WaitForCacheWrites();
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
// Holds the background writer until `release` is set (or the writes are
// cancelled): the writes posted meanwhile wait behind it.
void HoldWriter(const std::atomic<bool>& release);
// Returns once every write posted so far has ended (or was dropped).
void WaitForWrites();
// Replaces the bound on the files' total size; 0 restores kImageCacheMaxBytes.
void SetMaxBytes(std::uint64_t bytes);
// Called with the cache file's name just before each write, after the
// cache folder was kept; an empty function calls nothing.
void SetBeforeWrite(std::function<void(const std::string& name)> hook);
// Called with the cache file's name once it is written, before it is
// recorded (where a cleaner may take it); an empty function calls nothing.
void SetAfterWrite(std::function<void(const std::string& name)> hook);
}  // namespace ImageCacheTestHooks
