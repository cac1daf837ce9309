#include "render/ImageFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Format.h"
#include "foundation/Random.h"
#include "platform/ExternalImageTools.h"
#include "render/DADC.h"
#include "render/PrimTestSupport.h"

namespace {

// Flat cells of at most 200 colours, so that every lossless type (the palette
// types included) keeps the picture exactly. Pixel (x, y) counts from the top.
std::unique_ptr<CDADC> Cells(int w, int h) {
  auto d = std::make_unique<CDADC>(w, h, RGB(0, 0, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int k = (x / 4 + (y / 4) * 5) % 200;
      d->GetDC()->SetPixel(x, y, RGB(255 - k, k * 91 % 256, k * 37 % 256));
    }
  return d;
}

// Noise that no type compresses much: every file of it is larger than a
// block of the writers.
std::unique_ptr<CDADC> Noise(int side) {
  auto d = std::make_unique<CDADC>(side, side, RGB(0, 0, 0));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint32_t h = static_cast<std::uint32_t>(y * side + x) * 2654435761u;
      h ^= h >> 15;
      h *= 0x2C1B3C6Du;
      h ^= h >> 12;
      d->GetDC()->SetPixel(x, y, RGB(h >> 24, (h >> 16) & 0xFF, (h >> 8) & 0xFF));
    }
  return d;
}

// A stop flag that the writers' hook raises as their first bytes go to the file.
std::atomic<bool> g_StopWriting{false};
void StopWriting() { g_StopWriting.store(true); }

double MeanDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

// The 54 bytes of a BMP file's headers for a picture of this size and depth.
std::string BmpHeader(int w, int h, int bits) {
  std::string bmp = "BM";
  auto put = [&bmp](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::uint64_t stride = (std::uint64_t(w) * bits + 31) / 32 * 4;
  put(static_cast<std::uint32_t>(54 + stride * h), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(w), 4);
  put(static_cast<std::uint32_t>(h), 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  return bmp;
}

// A sound TIFF of one pixel with 3-bit samples, a variant nobody reads.
std::string ThreeBitTiff() {
  const int tags[][3] = {{256, 3, 1}, {257, 3, 1}, {258, 3, 3}, {259, 3, 1}, {262, 3, 1},
                         {273, 4, 8 + 2 + 9 * 12 + 4}, {277, 3, 1}, {278, 3, 1}, {279, 4, 1}};
  std::string t = std::string("II*\0\x08\0\0\0", 8);
  auto put = [&t](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) t += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(9, 2);
  for (const auto& tag : tags) {
    put(tag[0], 2);
    put(tag[1], 2);
    put(1, 4);
    put(tag[2], 4);
  }
  put(0, 4);
  t += '\x40';
  return t;
}

class ImageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { SetJpegQuality(100); }
  void TearDown() override { SetJpegQuality(90); }
  std::string Path(const std::string& name) const { return (m_Dir / name).string(); }
  TempDir m_Dir;
  LogCapture m_Log;
};

}  // namespace

TEST_F(ImageFilesTest, TypeFromExtension) {
  const struct {
    const char* name;
    int type;
    const char* message;  // nullptr: none
  } cases[] = {
      {"picture.png", IMG_FILE_PNG, nullptr},
      {"PICTURE.PNG", IMG_FILE_PNG, nullptr},
      {"a.jpg", IMG_FILE_JPEG, nullptr},
      {"a.Tga", IMG_FILE_TGA, nullptr},
      {"a.pcx", IMG_FILE_PCX, nullptr},
      {"a.bmp", IMG_FILE_BMP, nullptr},
      {"a.gif", IMG_FILE_GIF, nullptr},
      {"a.tif", IMG_FILE_TIFF, nullptr},
      {"a.xyz", IMG_FILE_NONE, nullptr},
      {"photo.jpeg", IMG_FILE_NONE, "File name has bad extension:\n'photo.jpeg'"},
      {"noext", IMG_FILE_NONE, "Missing extension from filename:\n'noext'"},
      {"/home/a.b/noext", IMG_FILE_NONE, "Missing extension from filename:\n'/home/a.b/noext'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    EXPECT_EQ(GetImageTypeFromExtension(c.name), c.type);
    if (c.message != nullptr) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
      // The name is marked as one: said whole on a line.
      EXPECT_EQ(Messages().Requests().back().names, std::vector<std::string>{c.name});
    } else {
      EXPECT_TRUE(Messages().Texts().empty());
    }
  }
}

TEST_F(ImageFilesTest, EveryTypeWrittenAndReadBack) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 23}}) {
    auto bitmap = Cells(w, h);
    for (const char* ext : {"png", "jpg", "tga", "pcx", "bmp", "gif", "tif"}) {
      SCOPED_TRACE(std::string(ext) + " " + std::to_string(w));
      std::string path = Path(std::string("picture.") + ext);
      ASSERT_TRUE(WriteImageFile(bitmap.get(), path));
      auto back = CreateFromImageFile(path);
      ASSERT_NE(back, nullptr);
      ASSERT_EQ(back->GetWidth(), w);
      ASSERT_EQ(back->GetHeight(), h);
      if (std::string(ext) == "jpg")
        EXPECT_LT(MeanDifference(back->CopyDibBits(), bitmap->CopyDibBits()), 3.0);
      else
        EXPECT_EQ(back->CopyDibBits(), bitmap->CopyDibBits());
    }
  }
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ImageFilesTest, OtherProgramsSeeTheTopRowOnTop) {
  if (ExternalImageTools::PythonWithPil().empty()) GTEST_SKIP() << "PIL is not installed";
  CDADC bitmap(3, 2, RGB(0, 0, 0));
  bitmap.GetDC()->SetPixel(0, 0, RGB(250, 10, 20));
  bitmap.GetDC()->SetPixel(2, 1, RGB(5, 6, 7));
  for (const char* ext : {"png", "tga", "pcx", "gif", "tif", "bmp"}) {
    SCOPED_TRACE(ext);
    std::string path = Path(std::string("rows.") + ext);
    ASSERT_TRUE(WriteImageFile(&bitmap, path));
    std::string out = ExternalImageTools::RunPil(
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
        "print(im.size, im.getpixel((0, 0)), im.getpixel((2, 1)))\n",
        path);
    EXPECT_EQ(out, "(3, 2) (250, 10, 20) (5, 6, 7)\n");
  }
}

TEST_F(ImageFilesTest, WriteImageFileChoosesByExtension) {
  auto bitmap = Cells(5, 3);
  EXPECT_FALSE(WriteImageFile(bitmap.get(), Path("noext")));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"WriteImageFile has no extension:\n<" + Path("noext") + ">"});
  EXPECT_EQ(Messages().Requests().back().names, std::vector<std::string>{Path("noext")});
  // BMP in capitals goes to the bitmap's own writer: 54 + 3 rows of 16 bytes.
  ASSERT_TRUE(WriteImageFile(bitmap.get(), Path("A.BMP")));
  std::string bytes = ReadFileBytes(Path("A.BMP"));
  EXPECT_EQ(bytes.size(), 54u + 48u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // A four-letter extension is refused before anything is written.
  Messages().Clear();
  EXPECT_FALSE(WriteImageFile(bitmap.get(), Path("a.jpeg")));
  EXPECT_FALSE(std::filesystem::exists(Path("a.jpeg")));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File name has bad extension:\n'" + Path("a.jpeg") + "'"});
}

TEST_F(ImageFilesTest, FailedSavesSayWhichFileAndWhyAndLeaveNoFile) {
  auto bitmap = Cells(6, 4);
  // One box naming the file and the reason; the writer's own text in the log.
  // A failure of no known kind gives the system's own reason.
  const struct {
    int err;
    std::string reason;
    const char* log;
  } cases[] = {{ENOSPC, "the disk is full", "Cannot save file.\nMaybe the disk is full?"},
               {EROFS, "the disk is write-protected", "Cannot save file.\nIs the disk write protected?"},
               {EIO, std::strerror(EIO), "VicWriteImageFile\nError -1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    for (const char* ext : {"png", "gif"}) {
      Messages().Clear();
      std::string path = Path(std::string("fail.") + ext);
      ImageCodecTestHooks::FailNextWrite(c.err);
      EXPECT_FALSE(VicWriteImageFile(path.c_str(), bitmap.get(), -1));
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + path + ":\n" + c.reason});
      EXPECT_TRUE(m_Log.Has(c.log));
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
  // What the name stands for decides the reason: a named pipe stays one.
  Messages().Clear();
  const std::string pipe = Path("pipe.png");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(VicWriteImageFile(pipe.c_str(), bitmap.get(), -1));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot write " + pipe + ":\nit is a named pipe, not a regular file"});
  struct stat st {};
  ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // A read-only file is kept as it was (the failure forced: root may write it).
  Messages().Clear();
  const std::string locked = Path("locked.png");
  WriteFileBytes(locked, "keep");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ImageCodecTestHooks::FailNextWrite(EACCES);
  EXPECT_FALSE(VicWriteImageFile(locked.c_str(), bitmap.get(), -1));
  ImageCodecTestHooks::FailNextWrite(0);  // left armed when the system refused the file itself
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + locked + ":\nthe file is read-only"});
  EXPECT_EQ(ReadFileBytes(locked), "keep");
  // A type code the writer does not know: its own box, then the error.
  Messages().Clear();
  EXPECT_FALSE(VicWriteImageFile(Path("x.png").c_str(), bitmap.get(), 3));
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"VWIF: bad image file type: 3\nFilename = <" + Path("x.png") +
                                                              ">\nIs the extension correct?",
                                                          "Cannot write " + Path("x.png") +
                                                              ":\nit could not be written"}));
  // A bitmap without pixels cannot be copied into an image.
  Messages().Clear();
  CDADC empty;
  EXPECT_FALSE(VicWriteImageFile(Path("e.png").c_str(), &empty, -1));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts()[0].find("allocimage() error"), std::string::npos);
}

TEST_F(ImageFilesTest, HostileFilesAreRefusedNamingTheFileAndWhy) {
  // One box says which file and why; the loader's own text is in the log.
  // JPEG failures are only logged.
  const char* const damaged = "the file is damaged or truncated";
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;  // the reason in the box, or nullptr for no box
    const char* log;     // the loader's text in the log
  } cases[] = {
      {"bad.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\x18\0", 18), "the picture is too large",
       "TGA data error: -7"},
      {"bad.pcx", std::string("\x0A\5\1\x08", 4), damaged, "PCX image file data error: -4"},
      {"bad.png", "\x89PNG\r\n\x1A\n", damaged, "PNG image data error: -4"},
      {"bad.gif", "GIF89a\2\0", damaged, "GIF image file data error: -4"},
      {"bad.tif", "II*\0\x08\0\0\0", damaged, "TIFF image data error: -4"},
      {"short.jpg", std::string("\xFF\xD8\xFF\xE0") + std::string(36, 'x'), nullptr, "Bad JPG header"},
      {"bad.jpg", std::string("\xFF\xD8\xFF\xD9") + std::string(60, '\0'), nullptr, "Jpeg data error: -4"},
      {"huge.bmp", BmpHeader(50000, 50000, 24), damaged, "BMP data error: -4"},
      {"palette_past_end.bmp", BmpHeader(4, 4, 8) + std::string(16, '\0'), damaged, "BMP data error: -4"},
      {"threebit.tif", ThreeBitTiff(), "this variant of the file type is not supported",
       "This particular TIFF image\nformat is not supported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    std::string path = Path(c.name);
    WriteFileBytes(path, c.bytes);
    EXPECT_EQ(VicLoadImageFile(path.c_str(), -1), nullptr);
    if (c.reason != nullptr)
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot read image file " + path + ":\n" + c.reason});
    else
      EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_TRUE(m_Log.Has(c.log));
  }
}

TEST_F(ImageFilesTest, AFileThatDoesNotOpenIsNamedAlikeForEveryType) {
  // A missing file, and a folder under a picture's name, each with the
  // system's reason; JPEG tells it in the log, as all its loading failures.
  std::filesystem::create_directory(Path("folder.png"));
  std::filesystem::create_directory(Path("folder.jpg"));
  for (const char* name : {"missing.png", "missing.jpg", "missing.tga", "missing.pcx", "missing.bmp", "missing.gif",
                           "missing.tif", "folder.png", "folder.jpg"}) {
    SCOPED_TRACE(name);
    Messages().Clear();
    const std::string path = Path(name);
    const std::string text = "Cannot open image file:\n" + path + ":\n" +
                             (std::string(name).starts_with("folder") ? "it is a folder, not a regular file"
                                                                      : "there is no such file");
    EXPECT_EQ(VicLoadImageFile(path.c_str(), -1), nullptr);
    if (std::string(name).ends_with(".jpg")) {
      EXPECT_TRUE(Messages().Texts().empty());
      EXPECT_TRUE(m_Log.Has(text)) << m_Log.Text();
      EXPECT_FALSE(m_Log.Has(path + " Bad JPG header"));
    } else {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{text});
    }
  }
}

TEST_F(ImageFilesTest, ABmpTheCodecRefusesIsReadByTheBitmapsReader) {
  // 100001 x 1 is past the codec's limits but a sound BMP file.
  const int w = 100001;
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string bmp = BmpHeader(w, 1, 24) + std::string(stride, '\x7F');
  std::string path = Path("wide.bmp");
  WriteFileBytes(path, bmp);
  PackedDibPtr dib = VicLoadImageFile(path.c_str(), -1);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(DibPixelWidth(dib.get()), w);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Cannot read image file " + path + ":\nthe picture is too large"});
  EXPECT_TRUE(m_Log.Has("BMP data error: -7"));
  // The same bytes named PNG are not retried.
  Messages().Clear();
  WriteFileBytes(Path("wide.png"), bmp);
  EXPECT_EQ(VicLoadImageFile(Path("wide.png").c_str(), -1), nullptr);
}

TEST_F(ImageFilesTest, LoaderRefusesBadNamesAndTypes) {
  EXPECT_EQ(VicLoadImageFile(nullptr, -1), nullptr);
  EXPECT_EQ(VicLoadImageFile((std::string(251, 'a') + "/x.png").c_str(), -1), nullptr);
  EXPECT_TRUE(m_Log.Has("VicLoadImageFile, bad filename"));
  EXPECT_EQ(VicLoadImageFile(Path("a.png").c_str(), 3), nullptr);
  EXPECT_TRUE(m_Log.Has("VLIF: bad image type: 3\nImage:<"));
  EXPECT_EQ(VicLoadImageFile(Path("a.jpeg").c_str(), -1), nullptr);
  EXPECT_TRUE(m_Log.Has(") GetImageTypeFromExtension failed"));
  Messages().Clear();
  EXPECT_EQ(LoadImageFileToDib("nodot", -1), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Filename has no extension:<nodot>"});
  EXPECT_EQ(Messages().Requests().back().names, std::vector<std::string>{"nodot"});
}

TEST_F(ImageFilesTest, JpegQualityIsClamped) {
  EXPECT_EQ(SetJpegQuality(0), 1);
  EXPECT_EQ(SetJpegQuality(101), 100);
  EXPECT_EQ(SetJpegQuality(55), 55);
  EXPECT_EQ(GetJpegQuality(), 55);
  // A lower quality gives a smaller file.
  auto bitmap = Cells(64, 64);
  ASSERT_TRUE(WriteImageFile(bitmap.get(), Path("q55.jpg")));
  SetJpegQuality(100);
  ASSERT_TRUE(WriteImageFile(bitmap.get(), Path("q100.jpg")));
  EXPECT_LT(ReadFileBytes(Path("q55.jpg")).size(), ReadFileBytes(Path("q100.jpg")).size());
}

TEST_F(ImageFilesTest, ImageBitsAreTheBitmapsRows) {
  auto bitmap = Cells(7, 5);
  ASSERT_TRUE(WriteImageFile(bitmap.get(), Path("bits.png")));
  int w = 0, h = 0, row = 0;
  std::vector<BYTE> bits = GetImageBits(w, h, row, Path("bits.png"));
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(bits, bitmap->CopyDibBits());
  g_Logger.ResetForTest();
  EXPECT_TRUE(GetImageBits(w, h, row, Path("none.png")).empty());
  EXPECT_NE(g_Logger.GetPendingErrorText().find("Could not get image: <" + Path("none.png") + ">"), std::string::npos);
}

TEST_F(ImageFilesTest, SchemeImagePickedFromTheSortedListing) {
  std::filesystem::path before = GetSchemesDir();
  SetSchemesDir(m_Dir.Path());
  std::string picked;
  RandomTestHooks::ResetDrawCount();
  EXPECT_FALSE(PickRandomSchemeImage(picked));
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);

  std::filesystem::create_directory(m_Dir / "folder.png");
  WriteFileBytes(m_Dir / "other.jpg", "x");
  WriteFileBytes(m_Dir / "b.PNG", "x");
  RandomTestHooks::ResetDrawCount();
  ASSERT_TRUE(PickRandomSchemeImage(picked));
  EXPECT_EQ(picked, (m_Dir / "b.PNG").string());
  EXPECT_EQ(RandomTestHooks::DrawCount(), 0u);

  WriteFileBytes(m_Dir / "C.png", "x");
  WriteFileBytes(m_Dir / "a.png", "x");
  const std::string sorted[] = {"a.png", "b.PNG", "C.png"};
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SeedRandom(seed);
    int k = GenRandInt(0, 2);
    SeedRandom(seed);
    RandomTestHooks::ResetDrawCount();
    ASSERT_TRUE(PickRandomSchemeImage(picked));
    EXPECT_EQ(RandomTestHooks::DrawCount(), 1u);
    EXPECT_EQ(picked, (m_Dir / sorted[k]).string());
  }
  SetSchemesDir(before);
}

TEST_F(ImageFilesTest, CutFilesOfEveryTypeAreRefusedWithTheirStepsMessage) {
  // Half of a sound file: the header passes where a type reads no further,
  // and the load fails; types that check their length fail on the header.
  // The box names the file; the step's own text is in the log (JPEG: only there).
  const struct {
    const char* ext;
    bool box;
    const char* log;  // the log line's end
  } cases[] = {
      {"png", true, "24 bit loadpng error: -4"},
      {"jpg", false, ": loagjpg error: -4"},
      {"tga", true, "TGA data error: -4"},
      {"pcx", true, "n bit loadpcx error: -4"},
      {"bmp", true, "BMP data error: -4"},  // the bitmaps' own reader refuses it too
      {"gif", true, "n bit loadgif error: -4"},
      {"tif", true, "TIFF image data error: -4"},
  };
  auto bitmap = Cells(64, 48);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ext);
    std::string path = Path(std::string("cut.") + c.ext);
    ASSERT_TRUE(WriteImageFile(bitmap.get(), path));
    std::string bytes = ReadFileBytes(path);
    WriteFileBytes(path, bytes.substr(0, bytes.size() / 2));
    Messages().Clear();
    EXPECT_EQ(VicLoadImageFile(path.c_str(), -1), nullptr);
    if (c.box)
      EXPECT_EQ(Messages().Texts(),
                std::vector<std::string>{"Cannot read image file " + path + ":\nthe file is damaged or truncated"});
    else
      EXPECT_TRUE(Messages().Texts().empty());
    EXPECT_TRUE(m_Log.Has(c.log));
  }
}

TEST_F(ImageFilesTest, APictureNameThatIsAFifoIsRefusedWithoutWaiting) {
  // Opening a FIFO for reading waits for a writer: no reader may open one.
  for (const char* name : {"pipe.png", "pipe.jpg", "pipe.bmp", "pipe.tif"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(::mkfifo(Path(name).c_str(), 0600), 0) << std::strerror(errno);
    EXPECT_EQ(VicLoadImageFile(Path(name).c_str(), -1), nullptr);
    int w = 0, h = 0, row = 0;
    EXPECT_TRUE(GetImageBits(w, h, row, Path(name)).empty());
  }
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST_F(ImageFilesTest, SchemePicturesPastTheLimitAreRefusedFromTheirHeader) {
  // A flat picture just past the pixel limit: a small file that would cost
  // tens of megabytes decoded.
  const int side = 2049;
  static_assert(std::int64_t{2049} * 2049 > kMaxSchemeImagePixels);
  CDADC big(side, side, RGB(10, 20, 30));
  ASSERT_TRUE(big.HasPixels());
  ASSERT_TRUE(WriteImageFile(&big, Path("big.png")));
  g_Logger.ResetForTest();
  int w = 0, h = 0, row = 0;
  EXPECT_TRUE(GetImageBits(w, h, row, Path("big.png")).empty());
  EXPECT_NE(g_Logger.GetPendingErrorText().find("is 2049 x 2049 pixels, more than the 4194304 pixels"),
            std::string::npos)
      << g_Logger.GetPendingErrorText();
  // A file past the size limit is not read at all.
  {
    std::FILE* f = std::fopen(Path("huge.bmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, static_cast<long>(kMaxSchemeImageFileBytes), SEEK_SET), 0);
    std::fputc(0, f);
    std::fclose(f);
  }
  g_Logger.ResetForTest();
  EXPECT_TRUE(GetImageBits(w, h, row, Path("huge.bmp")).empty());
  EXPECT_NE(g_Logger.GetPendingErrorText().find("is larger than 16 MB"), std::string::npos)
      << g_Logger.GetPendingErrorText();
  g_Logger.ResetForTest();
  Messages().Clear();
}

TEST_F(ImageFilesTest, EveryWriterGivesItsPinnedBytes) {
  // The exact file bytes of every type for three pictures: one pixel; flat
  // cells of few colours (the palette types keep them exactly); a smooth
  // picture of thousands of colours (the palette types reduce it), with an
  // odd width so that rows are padded.
  auto smooth = std::make_unique<CDADC>(41, 29, RGB(0, 0, 0));
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 41; ++x) smooth->GetDC()->SetPixel(x, y, RGB(x * 6, y * 8 + x, (x * y) % 251));
  const std::pair<const char*, std::unique_ptr<CDADC>> pictures[] = {
      {"one", Cells(1, 1)}, {"cells", Cells(37, 23)}, {"smooth", std::move(smooth)}};
  const std::map<std::string, std::uint64_t> pinned = {
      {"one.png", 0xb0b429561c4a6d27ull},
      {"one.jpg", 0xf5d558e2f35ba3ebull},
      {"one.tga", 0x867bb5527a9d544bull},
      {"one.pcx", 0x00137cef149d8539ull},
      {"one.bmp", 0x415e36238902d8b0ull},
      {"one.gif", 0xdfa1e2d6011e68efull},
      {"one.tif", 0x3b57aca4da07133aull},
      {"cells.png", 0x591b0cfd552de56aull},
      {"cells.jpg", 0x075b6b287ae3137dull},
      {"cells.tga", 0xb966da138d4afe5dull},
      {"cells.pcx", 0xb8e325d3322c60d0ull},
      {"cells.bmp", 0x52f98f2eef7591b2ull},
      {"cells.gif", 0x9cde15bd50081193ull},
      {"cells.tif", 0xd0381b6d9416628cull},
      {"smooth.png", 0x8418e3bc558014e1ull},
      {"smooth.jpg", 0xbe7e0c9fba1ff7ddull},
      {"smooth.tga", 0x5dd0f51ddd5784b2ull},
      {"smooth.pcx", 0x65423a1d9e172784ull},
      {"smooth.bmp", 0xaf4e0d5f04a7b075ull},
      {"smooth.gif", 0x1427247b560deaccull},
      {"smooth.tif", 0xfc820c4e713cb4abull},
  };
  std::string got;
  for (const auto& [name, bitmap] : pictures) {
    for (const char* ext : {"png", "jpg", "tga", "pcx", "bmp", "gif", "tif"}) {
      const std::string key = std::string(name) + "." + ext;
      ASSERT_TRUE(WriteImageFile(bitmap.get(), Path(key))) << key;
      const std::uint64_t hash = Fnv1a64(ReadFileBytes(Path(key)));
      got += StrPrintf("      {\"%s\", 0x%016llxull},\n", key.c_str(), static_cast<unsigned long long>(hash));
      const auto at = pinned.find(key);
      EXPECT_TRUE(at != pinned.end() && at->second == hash) << key;
    }
  }
  EXPECT_EQ(pinned.size(), 21u) << got;
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(ImageFilesTest, AWriteThatRunsOutOfRoomFailsAndLeavesNothing) {
  // Files may grow to 16 KiB only: the writers get an error part way through
  // a picture of noise, whose every file is larger, and say the system's
  // reason, which is not a full disk.
  const std::unique_ptr<CDADC> noisy = Noise(160);
  const CDADC& noise = *noisy;
  struct rlimit kept {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
  struct rlimit small = kept;
  small.rlim_cur = 16 * 1024;
  void (*keptHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  for (const char* ext : {"png", "jpg", "tga", "pcx", "bmp", "gif", "tif"}) {
    SCOPED_TRACE(ext);
    Messages().Clear();
    const std::string path = Path(std::string("full.") + ext);
    EXPECT_FALSE(WriteImageFile(&noise, path));
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + path + ":\n" + std::strerror(EFBIG)});
  }
  // The bitmap writer's own text stays in the log.
  EXPECT_TRUE(m_Log.Has("CDADC::WriteBitmap(): ERROR WL"));
  ::setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, keptHandler);
  // Nothing is left behind, neither a file nor a part of one.
  EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
  // With room the same picture is written, larger than the limit was.
  ASSERT_TRUE(WriteImageFile(&noise, Path("room.tif")));
  EXPECT_GT(std::filesystem::file_size(Path("room.tif")), 16u * 1024u);

  // A device as the target is refused, never written to as if it were a file.
  Messages().Clear();
  EXPECT_FALSE(WriteImageFile(&noise, "/dev/full"));
  EXPECT_FALSE(std::filesystem::is_regular_file("/dev/full"));
  Messages().Clear();
}

// A write whose stop flag is up (a run interrupted while it writes) stops,
// whether the flag was up from the start or went up once the first bytes
// were in the file: nothing under the name nor beside it, and no message.
TEST_F(ImageFilesTest, AWriteStoppedByItsFlagLeavesNothingAndSaysNothing) {
  const std::unique_ptr<CDADC> noise = Noise(160);
  std::atomic<bool> stopped{true};
  for (const char* ext : {"png", "jpg", "tga", "pcx", "bmp", "gif", "tif"}) {
    SCOPED_TRACE(ext);
    EXPECT_FALSE(WriteImageFile(noise.get(), Path(std::string("stopped.") + ext), &stopped));
  }
  // The bitmap's own writer passes no block through the hook.
  ImageCodecTestHooks::SetWriteHook(&StopWriting);
  for (const char* ext : {"png", "jpg", "tga", "pcx", "gif", "tif"}) {
    SCOPED_TRACE(ext);
    g_StopWriting.store(false);
    EXPECT_FALSE(WriteImageFile(noise.get(), Path(std::string("midway.") + ext), &g_StopWriting));
    EXPECT_TRUE(g_StopWriting.load()) << "stopped as its bytes went to the file";
  }
  ImageCodecTestHooks::SetWriteHook(nullptr);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_TRUE(std::filesystem::is_empty(m_Dir.Path()));
  // Down, the flag lets every file be written.
  stopped.store(false);
  EXPECT_TRUE(WriteImageFile(noise.get(), Path("kept.png"), &stopped));
  EXPECT_TRUE(WriteImageFile(noise.get(), Path("kept.bmp"), &stopped));
}
