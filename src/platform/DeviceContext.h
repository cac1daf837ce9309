// The drawing surface the engine paints on: a small device context with the
// rules of the classic raster graphics interface kept in our own code.
//
// Coordinates are integer device pixels, x to the right and y down.
//
// Two models meet here, as they always have on raster devices:
// - Areas (polygon fills, ellipse fills, rectangles, clip regions, gradient
//   triangles) treat a coordinate as a pixel corner: pixel (x, y) covers the
//   square [x, x+1) x [y, y+1) and belongs to an area when its centre
//   (x + 0.5, y + 0.5) lies inside. A centre exactly on an edge belongs to the
//   area when the edge is a left or top edge, never a right or bottom one. So a
//   rectangle from (0, 0) to (4, 4) covers pixels 0..3: right and bottom edges
//   are exclusive.
// - Strokes (lines, outlines, arcs) treat a coordinate as a pixel: a one-pixel
//   line from (0, 0) to (4, 0) sets pixels 0..3 (the last pixel is not drawn,
//   so that joined lines do not draw their meeting pixel twice). A wider pen is
//   centred on the path through the pixel centres, with round caps and round
//   joins; a pen of width w covers w rows of a horizontal line.
//
// A coordinate beyond +-2^30 (kMaxDeviceCoord) makes the call draw nothing.
// Use DeviceCoordFromDouble to turn a transformed double into a device
// coordinate: it truncates toward zero and refuses values that are not finite
// or out of range, so nothing is converted to an integer out of range.
//
// This header is plain C++: the engine includes it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/BasicTypes.h"

// The colour that GetPixel returns for a pixel outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Largest magnitude of a device coordinate that is drawn.
constexpr int kMaxDeviceCoord = 1 << 30;

inline bool IsDeviceCoordInRange(long long v) {
  return v >= -static_cast<long long>(kMaxDeviceCoord) && v <= kMaxDeviceCoord;
}

// Truncates toward zero into *out. False (and *out untouched) for a value that
// is not finite or whose magnitude exceeds kMaxDeviceCoord.
inline bool DeviceCoordFromDouble(double v, int* out) {
  if (!std::isfinite(v) || v > static_cast<double>(kMaxDeviceCoord) ||
      v < -static_cast<double>(kMaxDeviceCoord)) {
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}

enum class PenStyle { Solid, Null };
enum class BrushStyle { Solid, Hollow, Null };

// A solid pen of one colour. A width of 1 or less (0 and negative widths too)
// draws one pixel wide.
struct DcPen {
  PenStyle style = PenStyle::Solid;
  COLORREF colour = RGB(0, 0, 0);
  int width = 1;
};

// Hollow and null brushes both fill nothing.
struct DcBrush {
  BrushStyle style = BrushStyle::Solid;
  COLORREF colour = RGB(255, 255, 255);
};

// One corner of a gradient triangle: device position and 16-bit channels (an
// 8-bit channel c is given as c << 8). Alpha is carried but not used.
struct GradientVertex {
  int x = 0;
  int y = 0;
  std::uint16_t red = 0;
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  std::uint16_t alpha = 0;
};

// Three indices into the vertex array.
struct GradientTriangle {
  std::uint32_t v0 = 0;
  std::uint32_t v1 = 0;
  std::uint32_t v2 = 0;
};

// A box of device coordinates, not rounded, that holds every point of a call.
struct DeviceBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The calls a context can be asked about ahead (see LeavesUntouched).
enum class DeviceCall { Polygon, Gradient, Clip };

class DeviceContext {
 public:
  DeviceContext() = default;
  virtual ~DeviceContext() = default;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Selection state. The defaults are a black one-pixel pen, a white solid
  // brush and black text. Each Select returns what was selected before.
  virtual DcPen SelectPen(const DcPen& pen);
  virtual DcBrush SelectBrush(const DcBrush& brush);
  virtual COLORREF SetTextColor(COLORREF colour);
  const DcPen& GetPen() const { return m_Pen; }
  const DcBrush& GetBrush() const { return m_Brush; }
  COLORREF GetTextColor() const { return m_TextColour; }

  // Shorthands for the selections the drawing code makes.
  DcPen SelectSolidPen(COLORREF colour, int width) {
    return SelectPen(DcPen{PenStyle::Solid, colour, width});
  }
  DcPen SelectNullPen() { return SelectPen(DcPen{PenStyle::Null, 0, 0}); }
  DcBrush SelectSolidBrush(COLORREF colour) {
    return SelectBrush(DcBrush{BrushStyle::Solid, colour});
  }
  DcBrush SelectHollowBrush() { return SelectBrush(DcBrush{BrushStyle::Hollow, 0}); }
  DcBrush SelectNullBrush() { return SelectBrush(DcBrush{BrushStyle::Null, 0}); }

  // Closed polygon: filled with the brush by the even-odd rule, then outlined
  // with the pen. Fewer than 3 points: nothing.
  virtual void Polygon(const POINT* points, std::size_t count) = 0;
  // Open polyline with the pen; the last point's pixel is not drawn by a
  // one-pixel pen. Fewer than 2 points: nothing.
  virtual void Polyline(const POINT* points, std::size_t count) = 0;
  // A line with the pen from (x0, y0) to (x1, y1), as Polyline of two points.
  virtual void Line(int x0, int y0, int x1, int y1) = 0;
  // The ellipse inscribed in the box (right and bottom exclusive): its pixels
  // are filled with the brush. A one-pixel pen draws the rim of those pixels
  // (so the outline stays inside the box too); a wider pen is centred on the
  // curve through the centres of the box's outermost pixels.
  virtual void Ellipse(const RECT& box) = 0;
  // Part of the outline of Ellipse(box), drawn with the pen (the radial
  // points are pixels, their directions taken from the box centre). It starts where
  // the ray from the box centre through `start` meets the curve and runs
  // counter-clockwise as seen in the picture (angles growing with y pointing
  // up, which is counter-clockwise in world coordinates once the device matrix
  // has flipped y) to where the ray through `end` meets it. Both end pixels
  // are drawn. Equal directions draw the whole ellipse.
  virtual void Arc(const RECT& box, POINT start, POINT end) = 0;
  // Fills the rectangle (right and bottom exclusive) with a colour, ignoring
  // pen and brush but respecting the clip region.
  virtual void FillSolidRect(const RECT& rect, COLORREF colour) = 0;
  // Text in the default font and the text colour, its cell's top-left corner
  // at (x, y), transparent background.
  virtual void TextOut(int x, int y, const std::string& text) = 0;

  // Clip region, one level: a new region replaces the old one; RemoveClip
  // returns to drawing everywhere. A polygon region has the polygon fill's
  // pixels (even-odd), an ellipse region the ellipse fill's pixels; a region
  // with no pixels clips everything away. Fewer than 3 points: no change.
  virtual void ClipToPolygon(const POINT* points, std::size_t count) = 0;
  virtual void ClipToEllipse(const RECT& box) = 0;
  virtual void RemoveClip() = 0;
  virtual bool HasClip() const = 0;

  // Gouraud-shaded triangles: the colour of a pixel is the channels
  // interpolated linearly at its position (x, y), so a vertex's own pixel has
  // exactly the vertex colour; coverage follows the area rules above; the clip
  // region holds. False (nothing drawn) for an index past the vertex count, a
  // coordinate out of range or a null array with a non-zero count.
  virtual bool GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                            const GradientTriangle* triangles, std::size_t triangleCount) = 0;

  // Copies the block of w x h pixels at (sx, sy) of `source` to (dx, dy) of
  // this context, through this context's clip region. A negative width or
  // height runs leftward or upward from the given pixel, which is included
  // (so w = -3 copies columns x-2..x). Overlap within one context is safe.
  // Only the part that lies inside both surfaces is copied. False when the
  // source has no pixels to copy.
  virtual bool BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
                      int sy) = 0;
  // Stretches the source block onto the destination block, each pixel taking
  // the source pixel nearest to its centre. Extents of opposite sign mirror.
  // False for a zero extent or a source without pixels.
  virtual bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx,
                          int sy, int sw, int sh) = 0;

  // Whether a call whose device points all lie within `box` would leave every
  // pixel as it is: a Polygon outlined with `pen` (and filled with any
  // brush), a GradientFill, or a ClipToPolygon whose region would have no
  // pixel (the caller may then clip to three points at the origin, a region
  // of no pixel as well); the pen counts for the polygon only. Asked ahead of
  // the call, so that the caller may skip placing its points. False when the
  // context cannot tell; a context that keeps its calls always answers false.
  virtual bool LeavesUntouched(DeviceCall call, const DeviceBounds& box, const DcPen& pen) const;

  // One pixel, through the clip region. GetPixel gives CLR_INVALID outside.
  virtual void SetPixel(int x, int y, COLORREF colour) = 0;
  virtual COLORREF GetPixel(int x, int y) const = 0;

 protected:
  DcPen m_Pen;
  DcBrush m_Brush;
  COLORREF m_TextColour = RGB(0, 0, 0);
};
