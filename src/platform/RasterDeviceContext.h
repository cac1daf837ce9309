// A device context that paints into pixels in memory: 32 bits per pixel,
// 0x00RRGGBB, rows top-down. All drawing follows the rules described in
// DeviceContext.h; text goes through the platform's font engine, everything
// else is rasterised here.
//
// Plain C++ header: the pixel memory is reachable through Pixels() and
// StrideBytes(), so that code above the platform layer can read and write it
// directly (file formats, filters, other pixel layouts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/DeviceContext.h"

// A path's points are asked a block of this many sides at a time whether
// they reach the pixels drawn (a shape drawn in bands lies mostly in other
// bands).
constexpr std::size_t kCornerBlock = 16;

// What a caller found of a path's points before drawing it (a context that
// draws a picture in bands finds it once for every band): the box of all
// of them (as BoundsOfPoints gives it) and, when `blocks` is not null, the
// box of each block of sides (as PointBlockBoxes gives them, closed for a
// polygon or a clip).
//
// A clip to the points of the polygon filled just before takes the fill's
// region. The context finds such a clip by keeping the filled points and
// comparing; a caller that finds it itself (once for every band) says so:
// a fill with `keepPoints` false keeps no copy of its points, and a clip
// with `lastFilled` has the points of the polygon filled by the call just
// before it on this context.
struct KnownPoints {
  RECT box;
  const RECT* blocks = nullptr;
  bool keepPoints = true;
  bool lastFilled = false;
};

// The contexts of the bands of one surface are drawn at once by different
// threads, and each writes its own state for every call or run of pixels:
// a context starts on a line of the cache of its own, so that no thread
// takes from another the line it keeps writing.
class alignas(64) RasterDeviceContext final : public DeviceContext {
 public:
  // Largest side and pixel count a surface may have.
  static constexpr int kMaxSide = 1 << 20;
  static constexpr long long kMaxPixels = 1LL << 30;

  // A surface of the given size in one colour (black unless given); null for
  // a side below 1, a size past the limits above or when the memory cannot be
  // had. Its pixels are written once at most: a black one comes from zeroed
  // memory and is not written at all.
  static std::unique_ptr<RasterDeviceContext> Create(int width, int height,
                                                     COLORREF fill = RGB(0, 0, 0));
  // A context that draws into rows [top, bottom) of the surface and leaves
  // every other row alone: its own pen, brush, text colour and clip region
  // over the surface's pixels. Contexts of disjoint bands may draw at the
  // same time on different threads; what each draws in its rows is exactly
  // what the surface itself would draw there. Coordinates stay those of the
  // whole surface. Null for an empty or out-of-range band. The surface must
  // outlive its bands.
  static std::unique_ptr<RasterDeviceContext> CreateBand(RasterDeviceContext& surface, int top,
                                                         int bottom);
  ~RasterDeviceContext() override;

  int Width() const override;
  int Height() const override;
  // The first row's first pixel. A pixel is 0x00RRGGBB; the top byte is
  // written as 0 by this class and ignored when read.
  std::uint32_t* Pixels();
  const std::uint32_t* Pixels() const;
  // Bytes from the start of one row to the next (a multiple of 4).
  int StrideBytes() const;

  // The whole surface (a band: its rows) set to one colour, regardless of the
  // clip region.
  void Fill(COLORREF colour);
  // This surface becomes a copy of the other's picture: exact when the sizes
  // are equal, a nearest-pixel stretch otherwise. The clip region is ignored.
  void CopyFrom(const RasterDeviceContext& other);
  // The surface becomes width x height, neither side larger than before: its
  // pixels are the first width x height pixels of its memory, taken as rows
  // of the new width without padding (as a filter that reduces the picture
  // in place leaves them). The memory past them is given back to the system,
  // so a large surface reduced in place costs no second one. The clip region
  // is removed. False, and nothing changed, for a band or a size that does
  // not fit.
  bool ShrinkInPlace(int width, int height);
  // Gives back to the system the memory of rows [top, bottom) that lies past
  // the first `keepBytes` bytes of the pixel memory, in whole huge pages (so
  // that none is split): it reads as zeros from then on. A filter that
  // reduces the surface in place calls it for rows it has read, whose memory
  // the reduced picture does not reach; ShrinkInPlace later gives back the
  // rest. Nothing for a band, or rows out of range. May be called by several
  // threads at once for different rows.
  void GiveBackRowsPast(std::size_t keepBytes, int top, int bottom);

  void Polygon(const POINT* points, std::size_t count) override;
  void Polyline(const POINT* points, std::size_t count) override;
  void Line(int x0, int y0, int x1, int y1) override;
  void Ellipse(const RECT& box) override;
  void Arc(const RECT& box, POINT start, POINT end) override;
  void FillSolidRect(const RECT& rect, COLORREF colour) override;
  void TextOut(int x, int y, const std::string& text) override;

  void ClipToPolygon(const POINT* points, std::size_t count) override;
  // Polygon, Polyline and ClipToPolygon of points the caller has found the
  // box of: the same pixels, without finding it again.
  void Polygon(const POINT* points, std::size_t count, const KnownPoints& known);
  void Polyline(const POINT* points, std::size_t count, const KnownPoints& known);
  void ClipToPolygon(const POINT* points, std::size_t count, const KnownPoints& known);
  void ClipToEllipse(const RECT& box) override;
  void RemoveClip() override;
  bool HasClip() const override;
  // A clip region with no pixels, set in constant time: nothing is drawn
  // until the clip is removed or replaced. For a band that a region misses.
  void ClipToNothing();

  bool GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                    const GradientTriangle* triangles, std::size_t triangleCount) override;
  // Polygons, gradient fills and clips that lie wholly outside the columns
  // and rows this context draws (drawings: or outside the clip region's
  // bounds) leave it untouched.
  bool LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const override;
  bool BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
              int sy) override;
  bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy,
                  int sw, int sh) override;

  void SetPixel(int x, int y, COLORREF colour) override;
  COLORREF GetPixel(int x, int y) const override;

  struct Impl;

 private:
  explicit RasterDeviceContext(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_Impl;
};

// A block copied within one surface without stretching (a BitBlt of the
// surface onto itself) moves every source pixel by (dx - sx, dy - sy). Of the
// source pixels it reads (the block cut to the surface), only those it may
// also write need a copy taken before it starts: `overlap`, the source block
// cut to its own moved image. The others are read from the surface as it is,
// in `parts` (at most four rectangles). Rectangles are [left, right) x [top,
// bottom); an empty overlap has right <= left. False when the block reads no
// pixel.
struct BlockCopyPlan {
  int moveX = 0;
  int moveY = 0;
  RECT overlap;
  RECT parts[4];
  int partCount = 0;
};
bool PlanBlockCopyWithin(int width, int height, int dx, int dy, int w, int h, int sx, int sy,
                         BlockCopyPlan* plan);

// Whether a call asked about ahead (see DeviceContext::LeavesUntouched),
// its device points within `box`, leaves every pixel of [left, right) x
// [top, bottom) as it is: the rule a context answers by, given the pixels
// it may set.
bool CallMissesPixels(DeviceCall call, const DeviceBounds& box, const DcPen& pen, double left, double top,
                      double right, double bottom);

// The smallest box holding count >= 1 points, ends included: x in [left,
// right], y in [top, bottom]. Found a few points at a time in whole vectors,
// as the surface finds the box of every shape it is given.
RECT BoundsOfPoints(const POINT* points, std::size_t count);
// The blocks of sides of the path through count >= 2 points (closed: with a
// side from the last point back to the first): block k has sides k *
// kCornerBlock on, at most kCornerBlock of them. Their count; and, into
// `blocks`, the box of each block's points, ends of its sides included;
// the box of every point returned.
std::size_t PointBlockCount(std::size_t count, bool closed);
RECT PointBlockBoxes(const POINT* points, std::size_t count, bool closed, RECT* blocks);

// 0x00BBGGRR <-> 0x00RRGGBB.
constexpr std::uint32_t PixelFromColorRef(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorRefFromPixel(std::uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

namespace RasterDeviceContextTestHooks {
// The counts below cost a drawing nothing until a test first asks for one
// of them: the contexts count from then on, each call asking once whether
// to count. A test reads a count before it draws and again after.
//
// The pixel rows filled so far on this thread by pens and brushes: the work
// a drawing cost, counted the same on every machine.
std::uint64_t FilledSpans();
// The clip regions built so far, on every thread, by scanning a polygon or
// an ellipse (a region taken from the polygon just filled, an empty one and
// one of points out of range need no scan).
std::uint64_t ClipScans();
// The pixels written by pens, brushes and gradient fills, on every thread,
// counted as each context (a surface or a band of one) goes away: what a
// drawing fills, the same on every machine and for any number of threads
// (a pixel written twice counts twice).
std::uint64_t FilledPixels();
// Every drawing kernel by its plain twin (see platform/X86Kernels.h), even
// where the processor has wider vectors (false: back to what it has). Called
// only while nothing draws.
void UsePlainKernels(bool plain);
}  // namespace RasterDeviceContextTestHooks
