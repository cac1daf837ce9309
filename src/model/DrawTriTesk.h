// Drawing one image record completely: supersampled into a pooled bitmap (and
// on request into a PostScript file in the same pass), reduced by box
// filtering, and stored in the rendered-image cache, from which the front
// ends take the picture. Runs on the drawing thread and reports through the
// abort flag, the progress and the status text.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/BasicTypes.h"

class CDADC;
class CMatrix;
class CTileGeom;
class CTriTesk;
class CVec;
class DeviceContext;

// The supersampled bitmap is kept within this many pixels a side by lowering
// the anti-aliasing level, never the picture size.
constexpr int kMaxSupersampledSide = 10000;

// The anti-aliasing level a width x height picture is drawn at: the requested
// level, halved while the supersampled bitmap would exceed the side limit,
// and never below 1.
int GetSupersampleLevel(unsigned width, unsigned height, int aaLevel);
// The threads that draw a supersampled bitmap of this many rows: the render
// thread count, fewer for a small bitmap (1: drawn directly).
int GetDrawingThreadCount(std::int64_t bitmapRows);

// Draws the image and caches it under the document name and sequence index.
// pixelSize is the longer side of the final picture; aaLevel 1, 2 or 4;
// repeats 1..7. psFileName: a .PS or .EPS file drawn alongside, or null.
// True when the picture was drawn and cached: the abort flag is then clear.
// Every failure sets the abort flag and logs with the prefix "DTTIBF"; a
// drawing stopped by the flag leaves no cache file.
bool DrawTriTeskIntoBmpFile(const CTriTesk* image, const char* docName, const char* psFileName, unsigned pixelSize,
                            int seqIndex, int aaLevel, const CTileGeom& tileGeom, int xRepeats, int yRepeats);
// What a drawing that hands its picture over keeps besides.
enum class DrawKeep {
  // The cache file for revisits, and a copy of the final bitmap for the
  // caller. (The desktop program draws PictureOnly and writes the cache file
  // after showing the picture.)
  CacheAndPicture,
  // No cache file: the final bitmap itself is handed over, the supersampled
  // one reduced within its own memory (the command line, the desktop program).
  PictureOnly,
  // Only the PostScript file: the raster side is drawn into a device that
  // discards it, with the same random draws, and no picture is handed over.
  // Without a PostScript file this is PictureOnly.
  VectorOnly,
};

// The same, handing the finished picture to the caller as well: `picture`
// receives the final bitmap whenever the drawing was completed (none for
// VectorOnly). The cache then serves revisits only, so a picture that could
// not be cached still counts as drawn (with a log line).
bool DrawTriTeskIntoBitmap(const CTriTesk* image, const char* docName, const char* psFileName, unsigned pixelSize,
                           int seqIndex, int aaLevel, const CTileGeom& tileGeom, int xRepeats, int yRepeats,
                           std::unique_ptr<CDADC>& picture, DrawKeep keep = DrawKeep::CacheAndPicture);

// The matrix that maps the world box onto the pixel rectangle with y turned
// upside down (min.x to left, max.y to top), and its exact inverse.
void GetWorldToDeviceXforms(CMatrix& xform, CMatrix& inverse, const CVec& worldMin, const CVec& worldMax,
                            const RECT& rect);
// The same for a picture of xRepeats x yRepeats tiles: the tile centred on
// the origin fills the bottom-left corner and the repeats extend to the right
// and upwards.
void GetTiledWorldToDeviceXforms(CMatrix& xform, CMatrix& inverse, const RECT& rect, int xRepeats, int yRepeats,
                                 const CVec& tileMin, const CVec& tileMax);

// Reduces the source into the destination, whose sides are the source's
// divided by a whole level 1..4: each destination channel is the mean of the
// level x level block it covers, the fraction dropped.
void AABlit(CDADC* dest, const CDADC* source);

// The same reduction by a whole level 1..4 within the bitmap's own memory:
// the bitmap becomes its sides divided by the level, with exactly the pixels
// AABlit gives, and the memory past them is given back. False (and a log
// line) when the sides are not multiples of the level.
bool AABlitInPlace(CDADC* bitmap, int level);

// Writes the two-line notice that the form gave nothing the interpretation draws.
void DrawNothingDrawnNotice(DeviceContext* dc);
