#include "model/DrawTriTesk.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "foundation/Threads.h"
#include "model/DrawData.h"
#include "model/GenHelpers.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "platform/BandedDeviceContext.h"
#include "platform/BoxFilter.h"
#include "platform/DiscardingDeviceContext.h"
#include "platform/RasterDeviceContext.h"
#include "render/Aspect.h"
#include "render/DADC.h"
#include "render/DadcPool.h"
#include "render/GrafDest.h"
#include "render/ImageCache.h"
#include "render/PsOp.h"
#include "render/TileGeom.h"

namespace {

// A drawing thread gets at least this many rows of the supersampled bitmap.
constexpr int kMinRowsPerDrawingThread = 64;

// Gives a borrowed bitmap back to the pool when it goes out of scope.
class PooledBitmap {
 public:
  PooledBitmap() = default;
  explicit PooledBitmap(CDADC* dadc) : m_pDADC(dadc) {}
  ~PooledBitmap() { Release(); }
  PooledBitmap(const PooledBitmap&) = delete;
  PooledBitmap& operator=(const PooledBitmap&) = delete;
  CDADC* Get() const { return m_pDADC; }
  void Release() {
    if (m_pDADC != nullptr) g_DadcPool.ReleaseDadc(m_pDADC);
    m_pDADC = nullptr;
  }
  void Reset(CDADC* dadc) {
    Release();
    m_pDADC = dadc;
  }

 private:
  CDADC* m_pDADC = nullptr;
};

// The box filter of rows [firstRow, endRow) of a picture, by blocks of rows
// shared out among the threads; the calling thread takes its share and
// reports the progress of the whole picture.
void BoxFilterRowsOnThreads(int level, std::uint32_t* dst, int dstStride, int width, int height, int firstRow,
                            int endRow, const std::uint32_t* src, int srcStride) {
  constexpr int kBlockRows = 8;
  std::atomic<int> nextRow{firstRow};
  std::atomic<int> rowsDone{firstRow};
  auto work = [&](bool reports) {
    while (true) {
      const int first = nextRow.fetch_add(kBlockRows);
      if (first >= endRow) return;
      const int end = std::min(endRow, first + kBlockRows);
      BoxFilterRows(level, dst, dstStride, width, first, end, src, srcStride);
      const int done = rowsDone.fetch_add(end - first) + (end - first);
      if (reports) SetGenerationProgress(static_cast<int>(static_cast<std::int64_t>(done) * 100 / height));
    }
  };
  const int helpers = std::min(GetRenderThreadCount(), (endRow - firstRow) / kBlockRows) - 1;
  std::vector<std::thread> threads;
  for (int i = 0; i < helpers; ++i) {
    try {
      // Room for every helper first: a thread started is always kept.
      threads.reserve(static_cast<std::size_t>(helpers));
      threads.push_back(StartThread(work, false));
    } catch (...) {
      break;  // fewer threads: the calling thread does the rest
    }
  }
  work(true);
  for (std::thread& t : threads) t.join();
}

// The box filter of a picture into the start of its own memory, rows packed
// at the reduced width. Reduced row y covers the source rows of reduced row
// y / (L * L) only, so the rows go in waves, [0, 1), [1, L * L), [L * L,
// L^4) ...: each wave's rows overwrite only source rows that earlier waves
// have read, and are shared among the threads. Row 0 overwrites its own
// source row, which the filter reads ahead of what it writes.
void BoxFilterPictureInPlace(int level, std::uint32_t* pixels, int width, int height) {
  const int dstStride = width * 4;
  const int srcStride = width * level * 4;
  for (std::int64_t first = 0, end = 1; first < height; first = end, end *= level * level) {
    BoxFilterRowsOnThreads(level, pixels, dstStride, width, height, static_cast<int>(first),
                           static_cast<int>(std::min<std::int64_t>(end, height)), pixels, srcStride);
  }
}

}  // namespace

int GetDrawingThreadCount(std::int64_t bitmapRows) {
  return static_cast<int>(std::clamp<std::int64_t>(bitmapRows / kMinRowsPerDrawingThread, 1, GetRenderThreadCount()));
}

int GetSupersampleLevel(unsigned width, unsigned height, int aaLevel) {
  int level = aaLevel;
  while (level > 1 && (static_cast<std::int64_t>(width) * level > kMaxSupersampledSide ||
                       static_cast<std::int64_t>(height) * level > kMaxSupersampledSide)) {
    level /= 2;
  }
  return level;
}

void GetWorldToDeviceXforms(CMatrix& xform, CMatrix& inverse, const CVec& worldMin, const CVec& worldMax,
                            const RECT& rect) {
  const double sx = static_cast<double>(rect.right - rect.left) / (worldMax.x - worldMin.x);
  const double sy = static_cast<double>(rect.top - rect.bottom) / (worldMax.y - worldMin.y);
  const double ox = rect.left - worldMin.x * sx;
  const double oy = rect.top - worldMax.y * sy;
  xform.SetScaleRotateTranslate(CVec(sx, sy, 0.0), 0.0, CVec(ox, oy, 0.0));
  inverse.SetScaleRotateTranslate(CVec(1 / sx, 1 / sy, 0.0), 0.0,
                                  CVec(worldMin.x - rect.left / sx, worldMax.y - rect.top / sy, 0.0));
}

void GetTiledWorldToDeviceXforms(CMatrix& xform, CMatrix& inverse, const RECT& rect, int xRepeats, int yRepeats,
                                 const CVec& tileMin, const CVec& tileMax) {
  const CVec t = tileMax - tileMin;
  const CVec min(-t.x / 2, -t.y / 2, 0.0);
  const CVec max(-t.x / 2 + t.x * xRepeats, -t.y / 2 + t.y * yRepeats, 0.0);
  GetWorldToDeviceXforms(xform, inverse, min, max, rect);
}

void AABlit(CDADC* dest, const CDADC* source) {
  if (dest == nullptr || source == nullptr || dest->GetDC() == nullptr || source->GetDC() == nullptr) {
    g_Logger.Log(1, "Bad input pointers to AABlit");
    return;
  }
  SetStatusText("Anti-aliassing...");
  const double xRatio = static_cast<double>(source->GetWidth()) / dest->GetWidth();
  const double yRatio = static_cast<double>(source->GetHeight()) / dest->GetHeight();
  if (xRatio != yRatio) {
    g_Logger.Log(1, "AABlit, non square pixel error %d != %d\n", static_cast<int>(xRatio), static_cast<int>(yRatio));
    return;
  }
  const int level = static_cast<int>(xRatio);
  if (level < 1 || level > 4) {
    g_Logger.Log(1, "AABlit, Bad aa level (%d)\n", level);
    return;
  }
  RasterDeviceContext* to = dest->GetDC();
  const RasterDeviceContext* from = source->GetDC();
  if (level == 1) {
    to->BitBlt(0, 0, dest->GetWidth(), dest->GetHeight(), *from, 0, 0);
    return;
  }
  const int w = dest->GetWidth();
  const int h = dest->GetHeight();
  BoxFilterRowsOnThreads(level, to->Pixels(), to->StrideBytes(), w, h, 0, h, from->Pixels(), from->StrideBytes());
  SetStatusText("");
}

bool AABlitInPlace(CDADC* bitmap, int level) {
  if (bitmap == nullptr || bitmap->GetDC() == nullptr || level < 1 || level > 4) {
    g_Logger.Log(1, "Bad input to AABlitInPlace");
    return false;
  }
  const int w = bitmap->GetWidth() / level;
  const int h = bitmap->GetHeight() / level;
  RasterDeviceContext* dc = bitmap->GetDC();
  if (w < 1 || h < 1 || w * level != dc->Width() || h * level != dc->Height() || dc->StrideBytes() != dc->Width() * 4) {
    g_Logger.Log(1, "AABlitInPlace, a %d x %d bitmap does not reduce by %d", dc->Width(), dc->Height(), level);
    return false;
  }
  if (level == 1) return true;
  SetStatusText("Anti-aliassing...");
  BoxFilterPictureInPlace(level, dc->Pixels(), w, h);
  const bool shrunk = bitmap->ShrinkInPlace(w, h);
  SetStatusText("");
  return shrunk;
}

void DrawNothingDrawnNotice(DeviceContext* dc) {
  if (dc == nullptr) return;
  const COLORREF kept = dc->GetTextColor();
  dc->SetTextColor(RGB(0, 0, 0));
  dc->TextOut(10, 40, "Nothing drawn. Maybe this layout has (for");
  dc->SetTextColor(RGB(255, 255, 255));
  dc->TextOut(10, 44, "Nothing drawn. Maybe this layout has (for");
  dc->SetTextColor(RGB(0, 0, 0));
  dc->TextOut(10, 60, "example) only dots but no dot interpretation");
  dc->SetTextColor(RGB(255, 255, 255));
  dc->TextOut(10, 64, "example) only dots but no dot interpretation");
  dc->SetTextColor(kept);
}

namespace {

bool DrawAndCache(const CTriTesk* image, const char* docName, const char* psFileName, unsigned pixelSize, int seqIndex,
                  int aaLevel, const CTileGeom& tileGeom, int xRepeats, int yRepeats, std::unique_ptr<CDADC>* picture,
                  DrawKeep keep) {
  // Only a caller that takes the picture can do without the cache.
  if (picture == nullptr) keep = DrawKeep::CacheAndPicture;
  const bool raster = keep != DrawKeep::VectorOnly || psFileName == nullptr;
  const bool pooled = keep == DrawKeep::CacheAndPicture;
  if (image == nullptr) {
    g_Logger.Log(1, "DTTIBF: Bad tri-tesk pointer:%p ikSeqIndex=%d xrep=%d yrep=%d", static_cast<const void*>(image),
                 seqIndex, xRepeats, yRepeats);
    g_bAbort.store(true);
    return false;
  }
  std::string description;
  image->GetDescription(&description);
  g_Logger.Log(2, "DrawTriTeskIntoBmpFile = %s\n", description.c_str());

  const CAspect aspect = image->GetAspect();
  unsigned w = 0;
  unsigned h = 0;
  aspect.GetSizeForLargestSide(w, h, pixelSize, static_cast<unsigned>(xRepeats), static_cast<unsigned>(yRepeats));

  // Supersampling, kept within the side limit by lowering the level.
  int level = aaLevel;
  std::int64_t bigW = static_cast<std::int64_t>(w) * level;
  std::int64_t bigH = static_cast<std::int64_t>(h) * level;
  g_Logger.Log(2, "Initial destination size = %d %d, AA=%d\n", static_cast<int>(bigW), static_cast<int>(bigH), level);
  level = GetSupersampleLevel(w, h, aaLevel);
  bigW = static_cast<std::int64_t>(w) * level;
  bigH = static_cast<std::int64_t>(h) * level;
  g_Logger.Log(2, "Final destination size = %d %d, AA=%d\n", static_cast<int>(bigW), static_cast<int>(bigH), level);

  // A size the bitmap cannot have gives no bitmap (reported below). The
  // desktop program's bitmaps come from the pool; a picture handed over whole
  // is a bitmap of its own, and a picture only written as PostScript has a
  // device that discards its raster side.
  CDADC* big = nullptr;
  // A pooled bitmap lent as its last picture left it is filled by the bands.
  bool fillLater = false;
  std::unique_ptr<CDADC> ownBig;
  std::unique_ptr<DiscardingDeviceContext> discard;
  if (bigW >= 1 && bigH >= 1 && bigW <= RasterDeviceContext::kMaxSide && bigH <= RasterDeviceContext::kMaxSide) {
    const SIZE bigSize{static_cast<int>(bigW), static_cast<int>(bigH)};
    if (!raster) {
      discard = std::make_unique<DiscardingDeviceContext>(bigSize.cx, bigSize.cy);
    } else if (pooled) {
      big = g_DadcPool.GetDadc(bigSize, RGB(0, 0, 0), &fillLater);
    } else {
      ownBig = CDADC::CDADCFromSizeAndColor(bigSize, RGB(0, 0, 0));
      if (ownBig->HasPixels()) big = ownBig.get();
    }
  }
  PooledBitmap bigBitmap(pooled ? big : nullptr);
  if (g_bAbort.load()) return false;
  if (big == nullptr && discard == nullptr) {
    g_Logger.Log(1, "DTTIBF: pDADC = %p", static_cast<const void*>(big));
    g_bAbort.store(true);
    return false;
  }
  RasterDeviceContext* dc = big != nullptr ? big->GetDC() : nullptr;
  if (dc == nullptr && discard == nullptr) {
    g_Logger.Log(1, "DTTIBF: pDC = %p", static_cast<const void*>(dc));
    g_bAbort.store(true);
    return false;
  }

  std::unique_ptr<CPsOp> ps;
  if (psFileName != nullptr) {
    ps = std::make_unique<CPsOp>(psFileName, SIZE{300, 300}, 20.0);
    ps->WriteHeader();
    // The tile box is centred on the origin with its longer side one unit:
    // moved by half the page, it is centred on the 300 x 300 page, inside
    // the margin of the bounding box.
    ps->ScaleAndTranslate(300, 300, 0.5, 0.5);
  }

  CVec tileMin;
  CVec tileMax;
  aspect.GetBoxCorners(tileMin, tileMax);
  const RECT rect{0, 0, static_cast<int>(bigW), static_cast<int>(bigH)};

  if (xRepeats < 1 || xRepeats > 7 || yRepeats < 1 || yRepeats > 7) {
    g_Logger.Log(1, "WARNING: DTTIBF: Bad repeats %dby %d \n", xRepeats, yRepeats);
  }
  if (tileGeom.Get() == TG_OFF && (xRepeats > 1 || yRepeats > 1)) {
    g_Logger.Log(1, "WARNING: DTTIBF: No tiling but repeats are %d %d", xRepeats, yRepeats);
  }

  CMatrix worldToDevice;
  CMatrix deviceToWorld;
  GetTiledWorldToDeviceXforms(worldToDevice, deviceToWorld, rect, xRepeats, yRepeats, tileMin, tileMax);

  const CTeskLay* form = image->GetTeskLay();
  const CTeskInterp* interp = image->GetTeskInterp();
  const CTeskColScheme* scheme = image->GetTeskColScheme();
  if (form == nullptr || interp == nullptr || scheme == nullptr) {
    g_Logger.Log(1, "DTTIBF:, could not\nget current tesks:\nC=%p L=%p I=%p", static_cast<const void*>(scheme),
                 static_cast<const void*>(form), static_cast<const void*>(interp));
    g_bAbort.store(true);
    // The PostScript file is abandoned: nothing is left under its name.
    return false;
  }

  // A large bitmap is drawn by every core, each into bands of its own rows,
  // with exactly the pixels of one thread's drawing; a small one directly.
  const int threads = GetDrawingThreadCount(bigH);
  std::unique_ptr<BandedDeviceContext> banded;
  const std::optional<COLORREF> fill = fillLater ? std::optional<COLORREF>(RGB(0, 0, 0)) : std::nullopt;
  if (threads > 1 && dc != nullptr) {
    banded = std::make_unique<BandedDeviceContext>(*dc, threads, level, fill);
  } else if (fill.has_value() && dc != nullptr) {
    dc->Fill(*fill);
  }
  DeviceContext* target = dc;
  if (banded != nullptr) target = banded.get();
  if (discard != nullptr) target = discard.get();
  CGrafDest dest(tileMin, tileMax, target, ps.get(), level, pixelSize, xRepeats, yRepeats, tileGeom.Get(), aspect);
  const bool drawn = DrawTeskLay(&dest, interp, form, scheme, worldToDevice);
  // A picture given up is not finished; any other is drawn to the end and,
  // supersampled, box filtered by the bands as they finish drawing: the
  // picture handed over in its own memory, the cached one into a bitmap of
  // the final size from the pool.
  PooledBitmap smallBitmap;
  bool reduced = false;
  if (banded != nullptr) {
    if (g_bAbort.load()) {
      banded->Abandon();
    } else if (drawn && level > 1) {
      RasterDeviceContext* into = nullptr;
      if (keep == DrawKeep::CacheAndPicture) {
        smallBitmap.Reset(g_DadcPool.GetDadc(SIZE{static_cast<int>(w), static_cast<int>(h)}, RGB(0, 0, 0)));
        if (smallBitmap.Get() != nullptr) into = smallBitmap.Get()->GetDC();
      }
      if (into != nullptr || keep != DrawKeep::CacheAndPicture) {
        SetStatusText("Anti-aliassing...");
        reduced = banded->DrainAndReduce(level, into, [](int percent) { SetGenerationProgress(percent); });
        SetStatusText("");
      }
    }
    banded.reset();
  }

  bool cached = false;
  if (!g_bAbort.load() && keep != DrawKeep::CacheAndPicture) {
    // Handed over, not cached: the final bitmap itself (only one bitmap is
    // ever held: the supersampled one is reduced in its own memory), or
    // nothing but the PostScript file.
    if (dc != nullptr) {
      if (!drawn) DrawNothingDrawnNotice(dc);
      std::unique_ptr<CDADC> final = std::move(ownBig);
      const bool reducedNow = reduced ? final->ShrinkInPlace(static_cast<int>(w), static_cast<int>(h))
                                      : AABlitInPlace(final.get(), level);
      if (!reducedNow) final = nullptr;
      *picture = std::move(final);
    }
    cached = dc == nullptr || (*picture != nullptr && (*picture)->HasPixels());
    if (!cached) g_Logger.Log(1, "DTTIBF: could not make the picture of %s", description.c_str());
    g_bAbort.store(!cached);
  } else if (!g_bAbort.load()) {
    if (!drawn) {
      g_Logger.Log(2, "Nothing drawn, the %s layout has %d primitives", TextOrEmpty(form->GetLayoutName()),
                   static_cast<int>(form->GetNumPrims()));
      DrawNothingDrawnNotice(dc);
    }
    if (!reduced && level != 1) {
      smallBitmap.Reset(g_DadcPool.GetDadc(SIZE{static_cast<int>(w), static_cast<int>(h)}, RGB(0, 0, 0)));
    }
    CDADC* final = level == 1 ? big : smallBitmap.Get();
    if (!reduced && level != 1 && final != nullptr) AABlit(final, big);
    if (picture != nullptr && final != nullptr) *picture = CDADC::CDADCCopy(*final);
    // Cached when the file was written now, or when this very rendering was
    // already cached (the cache does not write a file twice).
    std::string cacheName;
    std::string written;
    const bool named = MakeCacheFileName(cacheName, docName, seqIndex, aaLevel, static_cast<int>(w),
                                         static_cast<int>(h), tileGeom.Get(), xRepeats, yRepeats);
    std::error_code ec;
    const bool existed = named && std::filesystem::exists(cacheName, ec);
    if (final != nullptr && named) {
      CacheImage(final, docName, seqIndex, aaLevel, static_cast<int>(w), static_cast<int>(h), tileGeom.Get(),
                 xRepeats, yRepeats, &written);
    }
    if (!written.empty() || (existed && std::filesystem::exists(cacheName, ec))) {
      g_bAbort.store(false);
      cached = true;
    } else if (picture != nullptr && *picture != nullptr && (*picture)->HasPixels()) {
      // The caller has the picture itself; only a revisit will draw it again.
      g_Logger.Log(2, "DTTIBF: could not cache the picture of %s", description.c_str());
      g_bAbort.store(false);
      cached = true;
    } else {
      // A picture that could not be cached is not drawn as far as the
      // caller can tell: the flag stays set.
      g_Logger.Log(1, "DTTIBF: could not cache the picture of %s", description.c_str());
      g_bAbort.store(true);
    }
  }

  bigBitmap.Release();
  // Finished with its trailer, also after an abort, so no truncated file is left.
  if (ps != nullptr) ps->WriteEndAndClose();
  return cached;
}

}  // namespace

bool DrawTriTeskIntoBmpFile(const CTriTesk* image, const char* docName, const char* psFileName, unsigned pixelSize,
                            int seqIndex, int aaLevel, const CTileGeom& tileGeom, int xRepeats, int yRepeats) {
  return DrawAndCache(image, docName, psFileName, pixelSize, seqIndex, aaLevel, tileGeom, xRepeats, yRepeats, nullptr,
                      DrawKeep::CacheAndPicture);
}

bool DrawTriTeskIntoBitmap(const CTriTesk* image, const char* docName, const char* psFileName, unsigned pixelSize,
                           int seqIndex, int aaLevel, const CTileGeom& tileGeom, int xRepeats, int yRepeats,
                           std::unique_ptr<CDADC>& picture, DrawKeep keep) {
  picture.reset();
  const bool drawn = DrawAndCache(image, docName, psFileName, pixelSize, seqIndex, aaLevel, tileGeom, xRepeats,
                                  yRepeats, &picture, keep);
  if (!drawn) picture.reset();
  return drawn;
}
