#include "render/ImageCache.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/AtomicFile.h"
#include "foundation/CacheFolder.h"
#include "foundation/Files.h"

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "render/DADC.h"
#include "render/PrimTestSupport.h"

namespace fs = std::filesystem;

namespace {

class ImageCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_PreviousTemp = GetAppTempDir();
    SetAppTempDir(m_Dir.Path());
    ImageCacheTestHooks::Reset();
    ImageCacheTestHooks::SetUserName("anna_b-c");
    ImageCacheTestHooks::SetClock([this] { return m_Now; });
  }
  void TearDown() override {
    AtomicFileTestHooks::SetStepHook({});
    AtomicFileTestHooks::FailNextSync("", "", 0);
    ImageCacheTestHooks::SetBeforeWrite({});
    ImageCacheTestHooks::Reset();
    ImageCacheTestHooks::SetUserName("");
    ImageCacheTestHooks::SetClock(nullptr);
    SetAppTempDir(m_PreviousTemp);
  }

  // Caches a 4 x 3 picture of one colour as image `seq` of the document.
  std::string Cache(const char* doc, int seq, COLORREF colour) {
    CDADC bitmap(4, 3, colour);
    std::string name;
    CacheImage(&bitmap, doc, seq, 2, 4, 3, 0, 1, 1, &name);
    return name;
  }
  std::string NameOf(const char* doc, int seq) {
    std::string name;
    EXPECT_TRUE(MakeCacheFileName(name, doc, seq, 2, 4, 3, 0, 1, 1));
    return name;
  }
  // The colour of the restored picture of image `seq`, or -1.
  long long Restored(const char* doc, int seq) {
    CDADC bitmap(4, 3, RGB(0, 0, 0));
    if (!RestoreCachedImage(&bitmap, doc, seq, 2, 4, 3, 0, 1, 1, nullptr)) return -1;
    return bitmap.GetDC()->GetPixel(1, 1);
  }
  std::vector<std::string> CachedFiles() const {
    std::vector<std::string> names;
    for (const auto& e : ImageCacheTestHooks::Entries())
      if (!e.fileName.empty()) names.push_back(fs::path(e.fileName).filename().string());
    return names;
  }
  int FilesOnDisk() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(m_Dir.Path())) n += e.is_regular_file() ? 1 : 0;
    return n;
  }

  TempDir m_Dir;
  LogCapture m_Log;
  fs::path m_PreviousTemp;
  std::int64_t m_Now = 1000;
};

}  // namespace

TEST_F(ImageCacheTest, FileNamesEncodeTheSettingsAndParseBack) {
  std::string name;
  ASSERT_TRUE(MakeCacheFileName(name, "7", 3, 2, 640, 480, 1, 2, 3));
  EXPECT_EQ(name, (m_Dir / "7_0003-2-640-480-1-2-3-anna.b.c.TMP").string());
  EXPECT_EQ(CacheFileUserName(), "anna.b.c");
  int seq = -1, aa = -1;
  ParseCacheFileName(name, seq, aa);
  EXPECT_EQ(seq, 3);
  EXPECT_EQ(aa, 2);
  ASSERT_TRUE(MakeCacheFileName(name, "7", 12345, 4, 10, 10, 0, 1, 1));
  EXPECT_EQ(GetCacheFileSeqIndex(name), 12345);
  ParseCacheFileName("plain.TMP", seq, aa);
  EXPECT_EQ(seq, 0);
  EXPECT_EQ(aa, 1);

  const struct {
    const char* doc;
    int seq, aa;
    const char* log;
  } bad[] = {{nullptr, 0, 1, "***ERROR***:MCF: Null or zero-length pszDocName"},
             {"", 0, 1, "***ERROR***:MCF: Null or zero-length pszDocName"},
             {"7", -1, 1, "***ERROR***:MCF: Bad iSeqIndex:-1"},
             {"7", 0, 3, "***ERROR***:MCF: Bad iAALevel:3"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.log);
    EXPECT_FALSE(MakeCacheFileName(name, b.doc, b.seq, b.aa, 1, 1, 0, 1, 1));
    EXPECT_TRUE(m_Log.Has(b.log));
  }
}

TEST_F(ImageCacheTest, CachedPictureIsRestoredEqualAndWrittenOnce) {
  std::string name = Cache("1", 0, RGB(10, 200, 30));
  EXPECT_EQ(name, NameOf("1", 0));
  ASSERT_TRUE(fs::exists(name));
  EXPECT_EQ(Restored("1", 0), RGB(10, 200, 30));
  // The same rendering again: nothing written, nothing recorded twice.
  std::string second = "untouched";
  CDADC other(4, 3, RGB(1, 1, 1));
  CacheImage(&other, "1", 0, 2, 4, 3, 0, 1, 1, &second);
  EXPECT_EQ(second, "untouched");
  EXPECT_TRUE(m_Log.Has("File aready exists <" + name + ">"));
  EXPECT_EQ(CachedFiles().size(), 1u);
  EXPECT_EQ(Restored("1", 0), RGB(10, 200, 30));
  // A bitmap of another size is not refilled; an image never cached is missing.
  CDADC wrong(5, 3, RGB(0, 0, 0));
  EXPECT_FALSE(RestoreCachedImage(&wrong, "1", 0, 2, 4, 3, 0, 1, 1, nullptr));
  EXPECT_TRUE(m_Log.Has("RCI: Could not read cached image"));
  EXPECT_EQ(Restored("1", 9), -1);
  EXPECT_TRUE(m_Log.Has("does not exist"));
  EXPECT_FALSE(RestoreCachedImage(nullptr, "1", 0, 2, 4, 3, 0, 1, 1, nullptr));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"RCI of <1> with bad DADC pointer"});
}

TEST_F(ImageCacheTest, EveryPixelIsRestoredAsStored) {
  CDADC picture(37, 23, RGB(0, 0, 0));
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) picture.GetDC()->SetPixel(x, y, RGB(x * 7, y * 11, (x ^ y) * 5));
  std::string name;
  CacheImage(&picture, "2", 17, 4, 37, 23, 3, 2, 5, &name);
  ASSERT_FALSE(name.empty());
  CDADC back(37, 23, RGB(9, 9, 9));
  std::string restored;
  ASSERT_TRUE(RestoreCachedImage(&back, "2", 17, 4, 37, 23, 3, 2, 5, &restored));
  EXPECT_EQ(restored, name);
  EXPECT_EQ(back.CopyDibBits(), picture.CopyDibBits());
  // Any other setting names another file.
  EXPECT_FALSE(RestoreCachedImage(&back, "2", 17, 4, 37, 23, 3, 2, 4, nullptr));
  EXPECT_FALSE(RestoreCachedImage(&back, "2", 17, 2, 37, 23, 3, 2, 5, nullptr));
}

// The sweep of Temp at a start takes the loose cache files older versions of
// the desktop program left by the end this user's file names have, and
// leaves other users' files, the one whose name ends in this user's too.
TEST_F(ImageCacheTest, TheSweepTakesThisUsersLooseCacheFilesOnly) {
  ASSERT_FALSE(Cache("TT-0000", 0, RGB(1, 2, 3)).empty());
  ASSERT_FALSE(Cache("TT-0001", 1, RGB(1, 2, 3)).empty());
  const std::vector<std::string> others = {"TT-0000_0000-2-4-3-0-1-1-bob.TMP",
                                           "TT-0000_0000-2-4-3-0-1-1-joanna.b.c.TMP", "zx.log"};
  for (const std::string& other : others) WriteFileBytes(m_Dir / other, "x");
  EXPECT_EQ(Listing(m_Dir.Path()).size(), 5u);
  SweepCacheFolders(m_Dir.Path(), {CacheFileEnd(), true});
  EXPECT_EQ(Listing(m_Dir.Path()), others);
}

TEST_F(ImageCacheTest, TheDrawingAndUserInterfaceThreadsShareTheTable) {
  std::atomic<std::int64_t> clock{1000};
  ImageCacheTestHooks::SetClock([&clock] { return clock.fetch_add(1); });
  SetImageCacheSize(8);
  std::atomic<bool> done{false};
  // The drawing thread caches 40 pictures into a table of 8 while the other
  // restores, sorts and removes.
  std::thread drawing([&] {
    CDADC bitmap(4, 3, RGB(5, 6, 7));
    for (int i = 0; i < 40; ++i) CacheImage(&bitmap, "9", i, 2, 4, 3, 0, 1, 1, nullptr);
    done = true;
  });
  int restored = 0;
  // One round more after the drawing thread has ended, so that the pictures
  // it left are restored however the two threads were scheduled.
  for (bool ended = false; !ended;) {
    ended = done;
    for (int i = 0; i < 40; ++i) restored += Restored("9", i) == RGB(5, 6, 7) ? 1 : 0;
    SortCache();
    CacheRemoveAtV2("10", 0);
  }
  drawing.join();
  EXPECT_GT(restored, 0);
  std::vector<std::string> files = CachedFiles();
  EXPECT_EQ(files.size(), 8u);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
  EXPECT_EQ(FilesOnDisk(), 8);
  for (const auto& e : ImageCacheTestHooks::Entries()) EXPECT_TRUE(fs::exists(e.fileName)) << e.fileName;
}

TEST_F(ImageCacheTest, LeastRecentlyUsedIsEvictedAndRestoringRefreshes) {
  SetImageCacheSize(8);
  for (int i = 0; i < 8; ++i) {
    m_Now = 100 + i;
    Cache("1", i, RGB(i, 0, 0));
  }
  m_Now = 200;
  EXPECT_EQ(Restored("1", 0), RGB(0, 0, 0));  // image 0 is now the most recent
  m_Now = 201;
  std::string ninth = Cache("1", 8, RGB(8, 0, 0));
  EXPECT_FALSE(ninth.empty());
  EXPECT_FALSE(fs::exists(NameOf("1", 1)));
  EXPECT_TRUE(fs::exists(NameOf("1", 0)));
  EXPECT_TRUE(m_Log.Has("Removed LRU cache image:\n<" + NameOf("1", 1) + ">"));
  std::vector<std::string> files = CachedFiles();
  EXPECT_EQ(files.size(), 8u);
  EXPECT_EQ(std::count(files.begin(), files.end(), fs::path(ninth).filename().string()), 1);

  // Entries all used within the current second: nothing is old enough to go.
  m_Now = 300;
  ImageCacheTestHooks::Reset();
  SetImageCacheSize(8);
  for (int i = 0; i < 9; ++i) Cache("2", i, RGB(0, i, 0));
  EXPECT_TRUE(m_Log.Has("***ATCA***: Could not add <" + NameOf("2", 8) + "> to Cache"));
  EXPECT_EQ(CachedFiles().size(), 8u);
}

TEST_F(ImageCacheTest, SizeOutsideItsRangeIsRefused) {
  SetImageCacheSize(750);
  for (unsigned n : {7u, 1001u}) {
    Messages().Clear();
    SetImageCacheSize(n);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"SetImageCacheSize (" + std::to_string(n) + ") out of range"});
    EXPECT_EQ(GetImageCacheSize(), 750u);
  }
}

TEST_F(ImageCacheTest, DeletingAnImageRenamesTheFollowingOnes) {
  for (int i = 0; i < 5; ++i) Cache("3", i, RGB(i * 10, 0, 0));
  Cache("4", 3, RGB(0, 0, 99));
  CacheRemoveAtV2("3", 2);
  EXPECT_EQ(Restored("3", 0), RGB(0, 0, 0));
  EXPECT_EQ(Restored("3", 1), RGB(10, 0, 0));
  EXPECT_EQ(Restored("3", 2), RGB(30, 0, 0));
  EXPECT_EQ(Restored("3", 3), RGB(40, 0, 0));
  EXPECT_EQ(Restored("3", 4), -1);
  EXPECT_EQ(Restored("4", 3), RGB(0, 0, 99));
  EXPECT_EQ(FilesOnDisk(), 5);
  EXPECT_EQ(CachedFiles(), (std::vector<std::string>{"3_0000-2-4-3-0-1-1-anna.b.c.TMP",
                                                     "3_0001-2-4-3-0-1-1-anna.b.c.TMP",
                                                     "3_0002-2-4-3-0-1-1-anna.b.c.TMP",
                                                     "3_0003-2-4-3-0-1-1-anna.b.c.TMP",
                                                     "4_0003-2-4-3-0-1-1-anna.b.c.TMP"}));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ImageCacheTest, RenamingFromFiveDigitsKeepsNoStaleDigit) {
  Cache("5", 9998, RGB(1, 0, 0));
  Cache("5", 9999, RGB(2, 0, 0));
  Cache("5", 10000, RGB(3, 0, 0));
  CacheRemoveAtV2("5", 9998);
  EXPECT_EQ(Restored("5", 9998), RGB(2, 0, 0));
  EXPECT_EQ(Restored("5", 9999), RGB(3, 0, 0));
  EXPECT_EQ(Restored("5", 10000), -1);
  EXPECT_EQ(FilesOnDisk(), 2);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"ChangeFilenameSeqNum lengths differ:\nOld=" +
                                                         NameOf("5", 10000) + "\nNew=" + NameOf("5", 9999) + "\n"});
  std::string renamed;
  Messages().Clear();
  EXPECT_FALSE(ChangeFilenameSeqNum("no-underscore", renamed, 1));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"ChangeFilenameSeqNum could not find underscore"});
  EXPECT_TRUE(ChangeFilenameSeqNum("/t/doc_0042-1-2.TMP", renamed, 7));
  EXPECT_EQ(renamed, "/t/doc_0007-1-2.TMP");
}

// A document's file already gone (removed by hand, as when the user empties
// Temp while the program runs) is noted in the log when the document closes,
// never asked about in a box.
TEST_F(ImageCacheTest, DocumentFilesAreRemovedAndMissingOnesLogged) {
  Cache("6", 0, RGB(1, 2, 3));
  Cache("6", 1, RGB(1, 2, 3));
  Cache("7", 0, RGB(1, 2, 3));
  fs::remove(NameOf("6", 1));
  RemoveDocCacheFiles("6");
  EXPECT_EQ(CachedFiles(), std::vector<std::string>{"7_0000-2-4-3-0-1-1-anna.b.c.TMP"});
  EXPECT_EQ(FilesOnDisk(), 1);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_TRUE(m_Log.Has("RemoveDocCacheFiles,Cache image for doc <6> does not exist:\n<" + NameOf("6", 1) + ">"));
  RemoveCacheFile(NameOf("7", 0));
  EXPECT_TRUE(CachedFiles().empty());
  RemoveCacheFile(NameOf("7", 0));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"RCF: Could not find:\n" + NameOf("7", 0) + "\nto remove\n"});
}

// Without a folder of the program's own nothing is cached: never into a
// folder another running program could share.
TEST_F(ImageCacheTest, WithoutACacheFolderNothingIsCached) {
  SetAppTempDir({});
  std::string name;
  EXPECT_FALSE(MakeCacheFileName(name, "8", 0, 1, 4, 3, 0, 1, 1));
  EXPECT_EQ(Cache("8", 0, RGB(1, 2, 3)), "");
  EXPECT_TRUE(CachedFiles().empty());
  EXPECT_EQ(Restored("8", 0), -1);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_TRUE(ImageCacheTestHooks::IsCachingEnabled());
}

// The cache folder removed between its check and a write (by a cleaner, or
// by the sweep of a program that could take its lock) is made again and the
// write tried once more; removed again at once, the picture is not cached.
// Neither is a failure of the disk: no box, no word of a full disk, and
// caching goes on.
TEST_F(ImageCacheTest, AFolderRemovedUnderAWriteIsMadeAgainWithoutAWord) {
  for (const int removals : {1, 2}) {
    SCOPED_TRACE(removals);
    ImageCacheTestHooks::Reset();
    CCacheFolder folder;
    int systemError = 0;
    ASSERT_TRUE(folder.Make(m_Dir.Path(), "TT", systemError)) << systemError;
    SetAppCacheFolder(&folder);
    int left = removals;
    ImageCacheTestHooks::SetBeforeWrite([&](const std::string& name) {
      if (left-- > 0) fs::remove_all(fs::path(name).parent_path());
    });
    const std::string name = Cache("5", 0, RGB(7, 8, 9));
    EXPECT_EQ(name.empty(), removals == 2);
    EXPECT_EQ(CachedFiles().size(), removals == 2 ? 0u : 1u);
    if (!name.empty()) {
      EXPECT_EQ(fs::path(name).parent_path(), folder.Path());
    }
    EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_FALSE(m_Log.Has("disk is full"));
    EXPECT_TRUE(ImageCacheTestHooks::IsCachingEnabled());
    // The next picture is cached as ever.
    EXPECT_FALSE(Cache("5", 1, RGB(1, 2, 3)).empty());
    EXPECT_EQ(Restored("5", 1), RGB(1, 2, 3));
    ReleaseAppCacheFolder(&folder);
    folder.Remove();
  }
}

// A write that fails is one box, about the cache alone, with the system's
// reason; it keeps no error that would fail the picture drawn meanwhile,
// and caching stops for the run.
TEST_F(ImageCacheTest, AFailedWriteDisablesCachingAndLeavesNoFile) {
  SetAppTempDir(m_Dir / "missing-folder");
  CDADC bitmap(4, 3, RGB(1, 2, 3));
  std::string name;
  CacheImage(&bitmap, "8", 0, 1, 4, 3, 0, 1, 1, &name);
  EXPECT_TRUE(name.empty());
  const std::vector<MessageRequest> boxes = Messages().Requests();
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(Messages().Texts());
  const std::string file = (m_Dir / "missing-folder" / "8_0000-1-4-3-0-1-1-anna.b.c.TMP").string();
  EXPECT_EQ(boxes[0].text, "CacheImage Could not save image.\n<" + file +
                               ">\nIf your disk is full please exit,\nfree some disk space, and restart the program."
                               "\n\nthe folder " + (m_Dir / "missing-folder").string() + " does not exist");
  EXPECT_EQ(boxes[0].names, std::vector<std::string>{file});
  EXPECT_TRUE(boxes[0].aboutCache);
  EXPECT_FALSE(g_Logger.IsErrorPending());
  EXPECT_FALSE(ImageCacheTestHooks::IsCachingEnabled());
  SetAppTempDir(m_Dir.Path());
  CacheImage(&bitmap, "8", 0, 1, 4, 3, 0, 1, 1, &name);
  EXPECT_TRUE(m_Log.Has("There us Cache error, image 8 not saved"));
  EXPECT_EQ(FilesOnDisk(), 0);
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(ImageCacheTest, TheFilesStayWithinTheirTotalSizeOldestGoingFirst) {
  m_Now = 100;
  const std::string first = Cache("1", 0, RGB(1, 0, 0));
  ASSERT_FALSE(first.empty());
  const std::uint64_t bytes = fs::file_size(first);
  ImageCacheTestHooks::SetMaxBytes(3 * bytes + bytes / 2);
  m_Now = 101;
  Cache("1", 1, RGB(2, 0, 0));
  m_Now = 102;
  Cache("1", 2, RGB(3, 0, 0));
  m_Now = 103;
  EXPECT_EQ(Restored("1", 0), RGB(1, 0, 0));  // image 0 used again: image 1 is now the oldest
  m_Now = 104;
  Cache("1", 3, RGB(4, 0, 0));
  EXPECT_FALSE(fs::exists(NameOf("1", 1)));
  EXPECT_EQ(Restored("1", 1), -1) << "a dropped picture is drawn again";
  for (int kept : {0, 2, 3}) EXPECT_TRUE(fs::exists(NameOf("1", kept))) << kept;
  EXPECT_EQ(CachedFiles().size(), 3u);
  EXPECT_EQ(FilesOnDisk(), 3);

  // A file larger than the bound on its own stays, alone.
  ImageCacheTestHooks::SetMaxBytes(bytes / 2);
  m_Now = 105;
  Cache("1", 4, RGB(5, 0, 0));
  EXPECT_EQ(CachedFiles(), std::vector<std::string>{fs::path(NameOf("1", 4)).filename().string()});
  EXPECT_EQ(FilesOnDisk(), 1);
}

TEST_F(ImageCacheTest, ACancelledWriteLeavesNoFileAndCachingGoesOn) {
  CDADC bitmap(200, 200, RGB(1, 2, 3));  // more than one block of the writer
  std::atomic<bool> cancelled{true};
  std::string name;
  CacheImage(&bitmap, "5", 0, 1, 200, 200, 0, 1, 1, &name, &cancelled);
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(FilesOnDisk(), 0) << "no half-written file beside it either";
  EXPECT_TRUE(CachedFiles().empty());
  EXPECT_TRUE(ImageCacheTestHooks::IsCachingEnabled());
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ImageCacheTest, BackgroundWritesQueueBoundedAndCancelledByDocument) {
  auto picture = [](COLORREF colour) { return std::make_shared<const CDADC>(4, 3, colour); };
  std::atomic<bool> release{false};
  ImageCacheTestHooks::HoldWriter(release);
  auto kept = picture(RGB(10, 0, 0));
  CacheImageLater(kept, "1", 0, 2, 4, 3, 0, 1, 1);
  CacheImageLater(picture(RGB(11, 0, 0)), "2", 0, 2, 4, 3, 0, 1, 1);
  EXPECT_EQ(FilesOnDisk(), 0) << "nothing is written while the writer is held";
  CancelCacheWrites("1");
  EXPECT_EQ(kept.use_count(), 1) << "the cancelled write has let its picture go";
  // Two writes wait at most: a third drops the oldest waiting one.
  CacheImageLater(picture(RGB(12, 0, 0)), "2", 1, 2, 4, 3, 0, 1, 1);
  CacheImageLater(picture(RGB(13, 0, 0)), "2", 2, 2, 4, 3, 0, 1, 1);
  release = true;
  EXPECT_EQ(Restored("2", 2), RGB(13, 0, 0)) << "restoring waits for the file being written";
  WaitForCacheWrites();
  EXPECT_EQ(Restored("2", 1), RGB(12, 0, 0));
  EXPECT_EQ(Restored("2", 0), -1);
  EXPECT_EQ(Restored("1", 0), -1);
  EXPECT_EQ(FilesOnDisk(), 2);
}

// The cache is only a cache: a file of it lost, by a cleaner emptying the
// folder at any moment (between a file's write and its recording too), is a
// picture drawn again, never a kept error (which fails the picture being
// drawn meanwhile) nor a box; nor is a folder sync that fails once the file
// is in place, which a cache file does not need: it is recorded. Caching
// goes on after each.
TEST_F(ImageCacheTest, ALostCacheFileIsDrawnAgainAndNeverAnError) {
  const struct {
    const char* what;
    // Done once the file is in place, before it is recorded; or, for
    // `syncFails`, nothing, the folder's sync failing instead.
    bool removeFolder;
    bool syncFails;
  } cases[] = {
      {"the file removed", false, false},
      {"the folder removed", true, false},
      {"the folder's sync failing", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImageCacheTestHooks::Reset();
    g_Logger.ResetForTest();
    Messages().Clear();
    CCacheFolder folder;
    int systemError = 0;
    ASSERT_TRUE(folder.Make(m_Dir.Path(), "TT", systemError)) << systemError;
    SetAppCacheFolder(&folder);
    std::string lost;
    if (c.syncFails) {
      AtomicFileTestHooks::FailNextSync("folder", ".TMP", EIO);
    } else {
      AtomicFileTestHooks::SetStepHook([&](const char* step) {
        if (std::string(step) != "folder synced" || lost.empty()) return;
        std::error_code ec;
        if (c.removeFolder) {
          fs::remove_all(fs::path(lost).parent_path(), ec);
        } else {
          fs::remove(lost, ec);
        }
        lost.clear();
      });
      lost = NameOf("5", 0);
    }
    const std::string name = Cache("5", 0, RGB(7, 8, 9));
    AtomicFileTestHooks::SetStepHook({});
    EXPECT_EQ(name.empty(), !c.syncFails);
    EXPECT_EQ(Restored("5", 0), c.syncFails ? static_cast<long long>(RGB(7, 8, 9)) : -1) << "drawn again when gone";
    EXPECT_FALSE(g_Logger.IsErrorPending()) << g_Logger.GetPendingErrorText();
    EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
    EXPECT_TRUE(ImageCacheTestHooks::IsCachingEnabled());
    EXPECT_FALSE(Cache("5", 1, RGB(1, 2, 3)).empty());
    EXPECT_EQ(Restored("5", 1), RGB(1, 2, 3));
    ReleaseAppCacheFolder(&folder);
    folder.Remove();
  }
}

// A recorded file that a cleaner took before the cache's own turn to remove
// or rename it (a picture dropped, a document's picture deleted) is only
// noted: there is nothing left to do, and its picture is drawn again.
TEST_F(ImageCacheTest, ARecordedFileGoneBeforeItsRemovalOrRenameIsOnlyNoted) {
  for (int i = 0; i < 3; ++i) Cache("3", i, RGB(i * 10, 0, 0));
  fs::remove(NameOf("3", 0));
  fs::remove(NameOf("3", 2));
  RemoveCacheFile(NameOf("3", 0));
  CacheRemoveAtV2("3", 1);
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
  EXPECT_FALSE(g_Logger.IsErrorPending());
  EXPECT_TRUE(CachedFiles().empty());
  EXPECT_EQ(FilesOnDisk(), 0);
  EXPECT_EQ(Restored("3", 1), -1);
}
