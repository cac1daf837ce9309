// A device context that draws one picture on every core. The drawing code
// calls it as it would call the surface; each call is recorded as it is made
// and drawn by worker threads into horizontal bands of the surface, more
// bands than threads: a band has every call drawn into its own rows only, in
// the order the calls were made, by one thread at a time, and a thread draws
// whichever band has calls waiting and is free, so that work spread unevenly
// over the picture is shared out. Every pixel so sees the same operations in
// the same order as when one thread draws the surface: the pixels are
// exactly the same.
//
// - A call that reads the surface (a block copied within it) waits until
//   every band has been drawn up to it; the block is read from a copy and
//   each band then draws its own part of the copy.
// - A call whose pixels all lie outside the surface or outside the current
//   clip region is not recorded; a band skips every call that misses it. The
//   bounds used are conservative: wide pens, round caps and the edges of
//   curves are included. The drawing code asking ahead is told so as well.
// - A path's box, and the boxes of its blocks of sides when it crosses
//   bands, are found once, as it is recorded, for every band it reaches.
// - A clip region is built only by the bands its rows touch; the others take
//   an empty region (no call reaches them while it holds).
// - Answers (return values, HasClip, the selections) are given at once, as
//   the surface would give them, so the drawing code runs exactly as it does
//   on the surface, drawing for drawing and random draw for random draw.
// - Text is drawn by one band at a time (the font engine is not shared).
//
// The drawing code runs on one thread; the workers are threads kept for
// drawing between pictures, shared by every context of the process.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/DeviceContext.h"
#include "platform/RasterDeviceContext.h"

// How many threads draw a picture: the count set, else the number the
// environment variable ZX_RENDER_THREADS gives, else one per processor.
int GetRenderThreadCount();
// 0 returns to the default. Tests and benchmarks compare counts with it.
void SetRenderThreadCount(int threads);
// Starts `task` at once on one of the threads kept for drawing (a new one
// when none is free), so that other work done on every core, such as
// writing a picture, is spared starting threads of its own. False when no
// thread could be had.
bool StartOnRenderThread(std::function<void()> task);

class BandedDeviceContext final : public DeviceContext {
 public:
  // Draws onto `surface` with `threads` workers (at least one; no more bands
  // than rows allow), its bands cut at multiples of `rowMultiple` rows. The
  // surface must outlive this object and must not be touched by anyone else
  // until Drain or the destructor. With `fillFirst`, the surface's pixels
  // are not set yet: each band fills its own rows with that colour, on the
  // workers, at once, before it draws anything into them.
  BandedDeviceContext(RasterDeviceContext& surface, int threads, int rowMultiple = 1,
                      std::optional<COLORREF> fillFirst = std::nullopt);
  // Waits for the workers; what was recorded and not drawn yet is drawn
  // unless the picture was abandoned.
  ~BandedDeviceContext() override;

  // Waits until every call made so far is drawn on the surface.
  void Drain();
  // Draws everything to the end, then reduces the picture by the box filter
  // of `level` (2 to 4): into `into` (a surface `level` times smaller each
  // way), or, when it is null, into the start of the surface's own memory,
  // rows packed at the reduced width, as RasterDeviceContext::ShrinkInPlace
  // takes them. Each band filters its own rows as soon as it has drawn them
  // (and, in place, once the rows its result goes to have been read), so
  // that drawing and filtering overlap and the rows are read while they are
  // still in the cache. `progress` hears, on the calling thread, the share
  // of the picture filtered, in percent. Nothing may be drawn afterwards.
  // False, with the picture drawn and not filtered, when the sizes do not
  // divide by the level or the bands were not cut at multiples of it; false
  // too when the picture was abandoned.
  bool DrainAndReduce(int level, RasterDeviceContext* into, const std::function<void(int)>& progress);
  // Nothing more is drawn (the picture is being thrown away): the workers
  // skip what is left.
  void Abandon();
  // The number of threads drawing (1 when no worker could be started: the
  // calls then go straight to the surface).
  int ThreadCount() const;

  int Width() const override;
  int Height() const override;

  void Polygon(const POINT* points, std::size_t count) override;
  void Polyline(const POINT* points, std::size_t count) override;
  void Line(int x0, int y0, int x1, int y1) override;
  void Ellipse(const RECT& box) override;
  void Arc(const RECT& box, POINT start, POINT end) override;
  void FillSolidRect(const RECT& rect, COLORREF colour) override;
  void TextOut(int x, int y, const std::string& text) override;

  void ClipToPolygon(const POINT* points, std::size_t count) override;
  void ClipToEllipse(const RECT& box) override;
  void RemoveClip() override;
  bool HasClip() const override;

  bool GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                    const GradientTriangle* triangles, std::size_t triangleCount) override;
  // As the surface answers, the current clip region's bounds taken as the
  // box of its points (which holds them): a call that misses them would
  // draw nothing in any band, and the drawing code need not place it.
  bool LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const override;
  bool BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
              int sy) override;
  bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy,
                  int sw, int sh) override;

  void SetPixel(int x, int y, COLORREF colour) override;
  // Drains first, then reads the surface.
  COLORREF GetPixel(int x, int y) const override;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_Impl;
};

namespace BandedDeviceContextTestHooks {
// The most batches of calls that may wait for the workers, for contexts made
// from now on (0 returns to the default).
void SetMaxQueuedBatches(std::size_t batches);
// The most batches that waited at once since the last reset, for contexts
// recorded on this thread.
std::size_t MostQueuedBatches();
void ResetMostQueuedBatches();
// In contexts made from now on, the last band draws the first block copied
// within the surface only once the picture has been drained or closed and
// every other worker waits for work: whatever else may run before that copy
// then has. The drawing thread waiting for the bands (a drain, a full queue)
// ends the hold as the end does; a hold that has not ended after two minutes
// is a fault, let go so that the drawing ends, and counted in HoldsGivenUp.
void HoldLastBandAtCopyWithin(bool hold);
// How many holds of HoldLastBandAtCopyWithin were let go at their bound, in
// every context so far: 0 unless the hold waited for what never came.
std::size_t HoldsGivenUp();
// In contexts made from now on, bands of a few rows, each handed over to a
// worker at a few calls: the calls of a small test picture then cross many
// bands and are drawn while the recording goes on.
void SetFineBands(bool fine);
// How many times a worker has taken a band to draw the calls waiting for it,
// in every context so far.
std::size_t BandRuns();
// How many times a band was drawn by another worker than the one that drew
// it last, in every context so far.
std::size_t BandMoves();
// How many batches of calls the recording has handed to the workers, in
// every context so far.
std::size_t BatchesHandedOver();
// How many times the workers have told the drawing thread of their
// progress, in every context so far.
std::size_t ProgressNotices();
}  // namespace BandedDeviceContextTestHooks
