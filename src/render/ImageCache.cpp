#include "render/ImageCache.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/BackgroundWriter.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"

namespace fs = std::filesystem;

namespace {

struct CacheState {
  // Recursive: the table's operations call each other (CacheRemoveAtV2 calls
  // RemoveCacheFile, SortCache and RenameFollowing).
  std::recursive_mutex mutex;
  std::array<ImageCacheEntry, kImageCacheMaxSize> table;
  unsigned size = 32;
  std::function<std::int64_t()> clock;
  std::string userOverride;
  std::uint64_t maxBytes = kImageCacheMaxBytes;
  std::function<void(const std::string&)> beforeWrite;
  std::function<void(const std::string&)> afterWrite;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Made after the table, so that it is ended (its writes cancelled) before
// the table goes at exit.
CBackgroundWriter& Writer() {
  State();
  static CBackgroundWriter writer;
  return writer;
}

std::atomic<bool> g_bCachingEnabled{true};

using Lock = std::lock_guard<std::recursive_mutex>;

std::int64_t Now() {
  CacheState& s = State();
  if (s.clock) return s.clock();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void FreeEntry(ImageCacheEntry& e) {
  e.lastUse = 0;
  e.fileName.clear();
  e.docName.clear();
}

bool FileThere(const std::string& name) {
  std::error_code ec;
  return fs::exists(name, ec);
}

// True when the file is gone, also when it had gone already: a cleaner may
// empty the cache folder at any moment.
bool DeleteFile(const std::string& name) {
  std::error_code ec;
  fs::remove(name, ec);
  return !ec;
}

std::uint64_t FileBytes(const std::string& name) {
  std::error_code ec;
  const std::uintmax_t n = fs::file_size(name, ec);
  return ec ? 0 : static_cast<std::uint64_t>(n);
}

// The number at the start of the text (digits only, saturating).
int LeadingNumber(const char* p) {
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(v);
}

bool IsDocEntry(const ImageCacheEntry& e, const char* docName) {
  return !e.docName.empty() && EqualsNoCase(e.docName, docName);
}

}  // namespace

void SetImageCacheSize(unsigned n) {
  if (n < kImageCacheMinSize || n > kImageCacheMaxSize) {
    g_Logger.Log(0, "SetImageCacheSize (%d) out of range", static_cast<int>(n));
    return;
  }
  Lock lock(State().mutex);
  State().size = n;
}

unsigned GetImageCacheSize() {
  Lock lock(State().mutex);
  return State().size;
}

std::string CacheFileUserName() {
  std::string user;
  {
    Lock lock(State().mutex);
    user = State().userOverride;
  }
  if (user.empty()) {
    static const std::string login = GetCurrentUserName();
    user = login;
  }
  // The index is found again by the last '_' and the AA level by the first
  // '-' behind it: the name must hold neither (nor a folder separator, nor a
  // wildcard of the deletion pattern).
  for (char& c : user)
    if (c == '_' || c == '-' || c == '/' || c == '\\' || c == '*' || c == '?') c = '.';
  return user;
}

std::string CacheFileEnd() { return '-' + CacheFileUserName() + ".TMP"; }

bool MakeCacheFileName(std::string& name, const char* docName, int seqIndex, int aaLevel, int width, int height,
                       int tileGeom, int xRepeats, int yRepeats) {
  if (docName == nullptr || docName[0] == '\0') {
    g_Logger.Log(1, "***ERROR***:MCF: Null or zero-length pszDocName\n");
    return false;
  }
  if (seqIndex < 0) {
    g_Logger.Log(1, "***ERROR***:MCF: Bad iSeqIndex:%d\n", seqIndex);
    return false;
  }
  if (aaLevel != 1 && aaLevel != 2 && aaLevel != 4) {
    g_Logger.Log(1, "***ERROR***:MCF: Bad iAALevel:%d\n", aaLevel);
    return false;
  }
  // Only into the program's own folder: a folder shared with another
  // running program would hand it this program's pictures under the same
  // names.
  const fs::path folder = GetAppTempDir();
  if (folder.empty()) {
    g_Logger.Log(2, "***ERROR***:MCF: No cache folder\n");
    return false;
  }
  name = (folder / (StrPrintf("%s_%04d-%d-%d-%d-%d-%d-%d", docName, seqIndex, aaLevel, width, height, tileGeom,
                              xRepeats, yRepeats) +
                    CacheFileEnd()))
             .string();
  return true;
}

void ParseCacheFileName(const std::string& name, int& seqIndex, int& aaLevel) {
  seqIndex = 0;
  aaLevel = 1;
  for (std::size_t i = name.size(); i-- > 1;) {
    if (name[i] == '-') {
      aaLevel = LeadingNumber(name.c_str() + i + 1);
    } else if (name[i] == '_') {
      seqIndex = LeadingNumber(name.c_str() + i + 1);
      break;
    }
  }
}

int GetCacheFileSeqIndex(const std::string& name) {
  int seq = 0, aa = 1;
  ParseCacheFileName(name, seq, aa);
  return seq;
}

namespace {

// A write that failed because its folder, or the file being written in it,
// was no longer there: the cache folder was removed under the program.
bool FolderWentDuringWrite(int systemError) { return systemError == ENOENT || systemError == ENOTDIR; }

bool RecordFile(const std::string& name, const char* docName, int missingLevel);

// Records a file CacheImage has just written. Gone already (a cleaner emptied
// the folder between the write and now), it is not recorded, and only noted:
// the picture is drawn again when it is revisited.
bool RecordWrittenFile(const std::string& name, const char* docName) { return RecordFile(name, docName, 2); }

}  // namespace

void CacheImage(const CDADC* bitmap, const char* docName, int seqIndex, int aaLevel, int width, int height,
                int tileGeom, int xRepeats, int yRepeats, std::string* outName, const std::atomic<bool>* cancelled) {
  if (!g_bCachingEnabled.load()) {
    g_Logger.Log(2, "There us Cache error, image %s not saved\n", docName != nullptr ? docName : "");
    return;
  }
  // A folder removed while the program runs is made again first; one removed
  // between then and the end of the write (a cleaner, or the sweep of a
  // program that could take its lock) is made again, and the write tried
  // once more.
  KeepAppTempDir();
  for (int attempt = 1;; ++attempt) {
    std::string name;
    if (!MakeCacheFileName(name, docName, seqIndex, aaLevel, width, height, tileGeom, xRepeats, yRepeats)) {
      g_Logger.Log(2, "Caching image, could not make cache name for doc with name <%s>\n",
                   docName != nullptr ? docName : "");
      return;
    }
    g_Logger.Log(2, "Caching image with name:\n<%s>\n", name.c_str());
    if (FileThere(name)) {
      g_Logger.Log(2, "File aready exists <%s>\n", name.c_str());
      return;
    }
    std::function<void(const std::string&)> beforeWrite;
    {
      Lock lock(State().mutex);
      beforeWrite = State().beforeWrite;
    }
    if (beforeWrite) beforeWrite(name);
    // Written beside the target and renamed into place: a failure leaves no
    // half-written cache file.
    const CWriteOutcome written =
        bitmap != nullptr ? bitmap->TryWriteBmpFile(name, cancelled) : CWriteOutcome::Failed(EINVAL);
    const int err = written.Error();
    if (err == ECANCELED) {
      g_Logger.Log(2, "Caching of <%s> cancelled\n", name.c_str());
      return;
    }
    // A file put in place is whole: only its folder's sync may have failed,
    // which a cache file, drawn again when it is lost, does not need.
    if (written.InPlace()) {
      if (!written.Written()) g_Logger.Log(2, "The cache file <%s> is written, its folder not synced\n", name.c_str());
      std::function<void(const std::string&)> afterWrite;
      {
        Lock lock(State().mutex);
        afterWrite = State().afterWrite;
      }
      if (afterWrite) afterWrite(name);
      if (RecordWrittenFile(name, docName) && outName != nullptr) *outName = name;
      return;
    }
    if (FolderWentDuringWrite(err)) {
      const fs::path again = KeepAppTempDir();
      // None can be made again: nothing is cached from now on, as the log says.
      if (again.empty()) return;
      std::error_code ec;
      if (fs::is_directory(again, ec)) {
        if (attempt == 1) continue;
        // Gone again at once: this picture is drawn again when revisited,
        // and the next one is cached as usual.
        g_Logger.Log(2, "The cache folder went while <%s> was written: not cached\n", name.c_str());
        return;
      }
    }
    // One box, about the cache alone (the picture is shown and saved as
    // ever, and drawn again when it is revisited), with the system's reason.
    MessageRequest box;
    box.caption = g_ProgramName;
    box.icon = MB_ICONSTOP;
    box.text = StrPrintf("CacheImage Could not save image.\n<%s>\nIf your disk is full please exit,\nfree some disk "
                         "space, and restart the program.",
                         name.c_str());
    g_Logger.LogText(2, box.text);
    if (const std::string reason = WriteFailureReason(name, err); !reason.empty()) box.text += "\n\n" + reason;
    box.names = {name};
    box.aboutCache = true;
    ShowMessage(box);
    g_bCachingEnabled.store(false);
    return;
  }
}

void CacheImageLater(std::shared_ptr<const CDADC> bitmap, const char* docName, int seqIndex, int aaLevel, int width,
                     int height, int tileGeom, int xRepeats, int yRepeats) {
  std::string name;
  if (bitmap == nullptr || !MakeCacheFileName(name, docName, seqIndex, aaLevel, width, height, tileGeom, xRepeats,
                                              yRepeats)) {
    return;
  }
  std::string doc = docName;
  Writer().Post(name, doc,
                [bitmap = std::move(bitmap), doc, seqIndex, aaLevel, width, height, tileGeom, xRepeats,
                 yRepeats](const std::atomic<bool>& cancelled) {
                  CacheImage(bitmap.get(), doc.c_str(), seqIndex, aaLevel, width, height, tileGeom, xRepeats,
                             yRepeats, nullptr, &cancelled);
                });
}

void CancelCacheWrites(const char* docName) { Writer().Cancel(docName != nullptr ? docName : ""); }

void WaitForCacheWrites() { Writer().WaitIdle(); }

bool RestoreCachedImage(CDADC* bitmap, const char* docName, int seqIndex, int aaLevel, int width, int height,
                        int tileGeom, int xRepeats, int yRepeats, std::string* outName) {
  if (docName == nullptr) {
    g_Logger.Log(0, "RCI bad name");
    return false;
  }
  if (bitmap == nullptr) {
    g_Logger.Log(0, "RCI of <%s> with bad DADC pointer", docName);
    return false;
  }
  if (GetAppTempDir().empty()) {
    g_Logger.Log(2, "RCI without a cache folder, <%s> is drawn again\n", docName);
    return false;
  }
  std::string name;
  if (!MakeCacheFileName(name, docName, seqIndex, aaLevel, width, height, tileGeom, xRepeats, yRepeats)) {
    g_Logger.Log(0, "RCI Could not make cache filename, pszName=<%s>", docName);
    return false;
  }
  g_Logger.Log(2, "RCI restoring cache file:\n<%s>\n", name.c_str());
  if (outName != nullptr) *outName = name;
  // A picture shown a moment ago may still be on its way to the disk.
  Writer().WaitFor(name);
  if (!FileThere(name)) {
    g_Logger.Log(2, "RCI, cache file:\n<%s>\ndoes not exist", name.c_str());
    return false;
  }
  if (!bitmap->ReadCacheBitmapFile(name)) {
    g_Logger.Log(2, "RCI: Could not read cached image <%s>\ninto CDADC\nYou may be running out of RAM.",
                 name.c_str());
    return false;
  }
  UpdateCacheAccess(name);
  return true;
}

namespace {

// Removes the least recently used files other than `keep` while the files
// together exceed the bound (the table's lock is held).
void KeepWithinBytes(const std::string& keep) {
  CacheState& s = State();
  for (;;) {
    std::uint64_t total = 0;
    int victim = -1;
    for (unsigned i = 0; i < s.size; ++i) {
      const ImageCacheEntry& e = s.table[i];
      if (e.lastUse == 0) continue;
      total += FileBytes(e.fileName);
      if (e.fileName != keep && (victim < 0 || e.lastUse < s.table[victim].lastUse)) victim = static_cast<int>(i);
    }
    if (total <= s.maxBytes || victim < 0) return;
    ImageCacheEntry& e = s.table[victim];
    g_Logger.Log(2, "Cache over %llu bytes, removing:\n<%s>", static_cast<unsigned long long>(s.maxBytes),
                 e.fileName.c_str());
    // Only noted: an error kept for the user would fail the picture being
    // drawn meanwhile.
    if (!DeleteFile(e.fileName)) g_Logger.Log(2, "Could not remove cache image:\n<%s>", e.fileName.c_str());
    FreeEntry(e);
  }
}

}  // namespace

namespace {

// AddToCacheArray, a missing file said at `missingLevel`; true when the file
// is there to be restored (recorded, or left out of a table with no entry
// old enough to give up).
bool RecordFile(const std::string& name, const char* docName, int missingLevel) {
  if (name.empty()) {
    g_Logger.Log(1, "***WARNING***: AddToCacheArray but no csName specified.");
    return false;
  }
  if (docName == nullptr || docName[0] == '\0') {
    g_Logger.Log(1, "***WARNING***: AddToCacheArray bad document name.");
    return false;
  }
  if (!FileThere(name)) {
    g_Logger.Log(missingLevel, "***WARNING***: AddToCacheArray, file does not exist:\n<%s>\n", name.c_str());
    return false;
  }
  CacheState& s = State();
  Lock lock(s.mutex);
  RemoveLRU();
  for (unsigned i = 0; i < s.size; ++i) {
    ImageCacheEntry& e = s.table[i];
    if (e.lastUse != 0) continue;
    e.lastUse = Now();
    e.fileName = name;
    e.docName = docName;
    KeepWithinBytes(name);
    return true;
  }
  g_Logger.Log(2, "***ATCA***: Could not add <%s> to Cache\n", name.c_str());
  return true;
}

}  // namespace

void AddToCacheArray(const std::string& name, const char* docName) { RecordFile(name, docName, 1); }

void RemoveLRU() {
  CacheState& s = State();
  Lock lock(s.mutex);
  std::int64_t now = Now();
  int victim = -1;
  for (unsigned i = 0; i < s.size; ++i) {
    const ImageCacheEntry& e = s.table[i];
    if (e.lastUse == 0) return;  // a free entry: nothing to remove
    if (e.lastUse < now && (victim < 0 || e.lastUse < s.table[victim].lastUse)) victim = static_cast<int>(i);
  }
  if (victim < 0) return;
  ImageCacheEntry& e = s.table[victim];
  if (FileThere(e.fileName)) {
    // A file that cannot be removed is only noted: this runs as a picture's
    // file is written, and an error kept for the user would fail the picture
    // being drawn meanwhile.
    if (DeleteFile(e.fileName))
      g_Logger.Log(2, "Removed LRU cache image:\n<%s>", e.fileName.c_str());
    else
      g_Logger.Log(2, "Could not remove cache image:\n<%s>", e.fileName.c_str());
  } else {
    g_Logger.Log(2, "RemoveLRU: Cache image does not exist:\n<%s>", e.fileName.c_str());
  }
  FreeEntry(e);
}

void UpdateCacheAccess(const std::string& name) {
  if (name.empty()) {
    g_Logger.Log(2, "***UCA***: empty csCache\n");
    return;
  }
  CacheState& s = State();
  Lock lock(s.mutex);
  for (unsigned i = 0; i < s.size; ++i) {
    if (s.table[i].fileName == name) {
      s.table[i].lastUse = Now();
      return;
    }
  }
  g_Logger.Log(2, "***UCA***: Could not find <%s> in Cache\n", name.c_str());
}

void RemoveCacheFile(const std::string& name) {
  Writer().WaitFor(name);
  CacheState& s = State();
  Lock lock(s.mutex);
  for (unsigned i = 0; i < s.size; ++i) {
    ImageCacheEntry& e = s.table[i];
    if (e.fileName.empty() || !EqualsNoCase(e.fileName, name)) continue;
    // A file already gone (a cleaner emptied the folder) is only noted.
    if (!FileThere(e.fileName))
      g_Logger.Log(2, "RCF: Cache image file does not exist:\n<%s>\n", e.fileName.c_str());
    else if (!DeleteFile(e.fileName))
      g_Logger.Log(0, "RCF:Could not remove cache image:\n<%s>", e.fileName.c_str());
    FreeEntry(e);
    return;
  }
  g_Logger.Log(0, "RCF: Could not find:\n%s\nto remove\n", name.c_str());
}

void RemoveDocCacheFiles(const char* docName) {
  if (docName == nullptr) return;
  CancelCacheWrites(docName);
  CacheState& s = State();
  Lock lock(s.mutex);
  for (unsigned i = 0; i < s.size; ++i) {
    ImageCacheEntry& e = s.table[i];
    if (!IsDocEntry(e, docName)) continue;
    // A file already gone (removed by hand, or its folder) is only noted:
    // there is nothing left to remove and nothing to ask.
    if (!FileThere(e.fileName))
      g_Logger.Log(2, "RemoveDocCacheFiles,Cache image for doc <%s> does not exist:\n<%s>\n", docName,
                   e.fileName.c_str());
    else if (!DeleteFile(e.fileName))
      g_Logger.Log(0, "RemoveDocCacheFiles, Could not remove cache image:\n<%s>", e.fileName.c_str());
    FreeEntry(e);
  }
}

void CacheRemoveAtV2(const char* docName, int deletedIndex) {
  if (docName == nullptr) return;
  g_Logger.Log(2, "CacheRemoveAtV2 <%s> %d \n", docName, deletedIndex);
  // A file written now would land under an index that is about to move.
  CancelCacheWrites(docName);
  CacheState& s = State();
  Lock lock(s.mutex);
  for (unsigned i = 0; i < s.size; ++i) {
    const ImageCacheEntry& e = s.table[i];
    if (!IsDocEntry(e, docName) || GetCacheFileSeqIndex(e.fileName) != deletedIndex || !FileThere(e.fileName))
      continue;
    std::string file = e.fileName;
    RemoveCacheFile(file);
  }
  SortCache();
  RenameFollowing(docName, deletedIndex);
}

namespace {

// -1 when i's file name is empty, 1 when only j's is, else minus the
// case-insensitive comparison: swapping on a negative result puts the used
// entries in ascending order of file name and the free ones last.
int CompareCacheEntries(const ImageCacheEntry& a, const ImageCacheEntry& b) {
  if (a.fileName.empty()) return -1;
  if (b.fileName.empty()) return 1;
  int c = CompareNoCase(a.fileName, b.fileName);
  return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

}  // namespace

void SortCache() {
  CacheState& s = State();
  Lock lock(s.mutex);
  unsigned n = s.size;
  for (unsigned i = 0; i + 1 < n; ++i)
    for (unsigned j = i + 1; j < n; ++j)
      if (CompareCacheEntries(s.table[i], s.table[j]) < 0) std::swap(s.table[i], s.table[j]);
  for (unsigned i = 0; i + 1 < n; ++i) {
    const ImageCacheEntry& e = s.table[i];
    if (e.docName.empty() || e.fileName.empty()) continue;
    if (CompareCacheEntries(e, s.table[i + 1]) > 0) continue;  // strictly before the next
    g_Logger.Log(0, "SortCache check, error in sort");
    g_Logger.Log(0, "Error here: (%s,%s)\n", e.docName.c_str(), e.fileName.c_str());
    DumpCache("Check this cache for order or duplicates\n");
  }
}

void RenameFollowing(const char* docName, int deletedIndex) {
  if (docName == nullptr) return;
  g_Logger.Log(2, "RenameFollowing (%s,%d)\n", docName, deletedIndex);
  CacheState& s = State();
  Lock lock(s.mutex);
  // The document's entries by ascending sequence index, so that index k + 1
  // moves to k only after k has gone. (Name order would put index 10000
  // before 9999.)
  std::vector<std::pair<int, unsigned>> order;
  for (unsigned i = 0; i < s.size; ++i)
    if (IsDocEntry(s.table[i], docName)) {
      std::pair<int, unsigned> item{GetCacheFileSeqIndex(s.table[i].fileName), i};
      auto at = order.end();
      while (at != order.begin() && (at - 1)->first > item.first) --at;
      order.insert(at, item);
    }
  for (const auto& [c, i] : order) {
    ImageCacheEntry& e = s.table[i];
    if (c == deletedIndex) {
      g_Logger.Log(0, "Cache error iSeqIndex == iOldIndex =%d", c);
      continue;
    }
    if (c < deletedIndex) continue;
    g_Logger.Log(2, "   %d = %s (%s)\n", c, docName, e.fileName.c_str());
    // A file already gone has nothing to rename: its picture is drawn again.
    if (!FileThere(e.fileName)) {
      g_Logger.Log(2, "RenameFollowing: cache image does not exist:\n<%s>", e.fileName.c_str());
      FreeEntry(e);
      continue;
    }
    std::string newName;
    if (!ChangeFilenameSeqNum(e.fileName, newName, c - 1)) continue;
    g_Logger.Log(2, "   Renaming from %s\n              to %s\n", e.fileName.c_str(), newName.c_str());
    // Never over another file: a rename onto an existing name fails.
    std::error_code ec;
    bool ok = !FileThere(newName);
    if (ok) {
      fs::rename(e.fileName, newName, ec);
      ok = !ec;
    }
    if (!ok) {
      g_Logger.Log(0, "ERROR: RenameFollowing, %d becomes %d rename *FAILED* from:%s  to \n%s", c, c - 1,
                   e.fileName.c_str(), newName.c_str());
      continue;
    }
    e.fileName = newName;
  }
}

bool ChangeFilenameSeqNum(const std::string& oldName, std::string& newName, int newIndex) {
  std::size_t pos = std::string::npos;
  for (std::size_t i = oldName.size(); i-- > 1;)
    if (oldName[i] == '_') {
      pos = i;
      break;
    }
  if (pos == std::string::npos) {
    g_Logger.Log(0, "ChangeFilenameSeqNum could not find underscore");
    return false;
  }
  // The whole digit run of the old index is replaced, however long it is.
  std::size_t end = pos + 1;
  while (end < oldName.size() && oldName[end] >= '0' && oldName[end] <= '9') ++end;
  newName = oldName.substr(0, pos + 1) + StrPrintf("%04d", newIndex) + oldName.substr(end);
  if (newName.size() != oldName.size())
    g_Logger.Log(0, "ChangeFilenameSeqNum lengths differ:\nOld=%s\nNew=%s\n", oldName.c_str(), newName.c_str());
  return true;
}

void DumpCache(const char* caption) {
  CacheState& s = State();
  Lock lock(s.mutex);
  g_Logger.Log(2, "%s\n", caption != nullptr ? caption : "");
  for (unsigned i = 0; i < s.size; ++i) {
    const ImageCacheEntry& e = s.table[i];
    if (e.fileName.empty() && e.docName.empty()) continue;
    g_Logger.Log(2, "%3d(%s):%s\n", static_cast<int>(i), e.docName.c_str(), e.fileName.c_str());
  }
}

namespace ImageCacheTestHooks {

void Reset() {
  CancelCacheWrites(nullptr);
  CacheState& s = State();
  Lock lock(s.mutex);
  for (ImageCacheEntry& e : s.table) FreeEntry(e);
  s.size = 32;
  s.maxBytes = kImageCacheMaxBytes;
  g_bCachingEnabled.store(true);
}

std::vector<ImageCacheEntry> Entries() {
  CacheState& s = State();
  Lock lock(s.mutex);
  return std::vector<ImageCacheEntry>(s.table.begin(), s.table.begin() + s.size);
}

void SetClock(std::function<std::int64_t()> clock) {
  CacheState& s = State();
  Lock lock(s.mutex);
  s.clock = std::move(clock);
}

void SetUserName(const std::string& name) {
  CacheState& s = State();
  Lock lock(s.mutex);
  s.userOverride = name;
}

bool IsCachingEnabled() { return g_bCachingEnabled.load(); }

void HoldWriter(const std::atomic<bool>& release) {
  // Returns only once the holding job runs: while it still waited, the next
  // two posts would drop it as the oldest waiting job.
  auto running = std::make_shared<std::atomic<bool>>(false);
  Writer().Post("", "", [&release, running](const std::atomic<bool>& cancelled) {
    running->store(true, std::memory_order_release);
    while (!release.load(std::memory_order_acquire) && !cancelled.load(std::memory_order_acquire))
      std::this_thread::yield();
  });
  while (!running->load(std::memory_order_acquire)) std::this_thread::yield();
}

void WaitForWrites() { Writer().WaitIdle(); }

void SetBeforeWrite(std::function<void(const std::string& name)> hook) {
  CacheState& s = State();
  Lock lock(s.mutex);
  s.beforeWrite = std::move(hook);
}

void SetAfterWrite(std::function<void(const std::string& name)> hook) {
  CacheState& s = State();
  Lock lock(s.mutex);
  s.afterWrite = std::move(hook);
}

void SetMaxBytes(std::uint64_t bytes) {
  CacheState& s = State();
  Lock lock(s.mutex);
  s.maxBytes = bytes != 0 ? bytes : kImageCacheMaxBytes;
}

}  // namespace ImageCacheTestHooks
