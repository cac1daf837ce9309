/*
 * Draws a layout in two passes over its tiles: all backgrounds first, then the primitives, so that
 * no tile's background covers shapes already drawn. For each tile of each pass DrawTeskLay builds
 * a short-lived CDrawData, which merges fixed and scheme colours into a palette and hands the
 * primitives to the interpretation, either all together or one by one according to their type. The
 * passes share the destination, whose vector writer is taken off and put back around tiles that
 * must not reach it, and the global abort flag, which ends the work early. Finished pixels are
 * then copied for the repeats.
 */
#include "model/DrawData.h"

#include <cmath>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "model/GenHelpers.h"
#include "model/GenUtils.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "render/GLine.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutput.h"
#include "render/PerDrawing.h"
#include "render/Shape.h"
#include "render/TileGeom.h"

// The form and the interpretation are kept as plain pointers and must outlive this object; the
// scheme is read only here. A null scheme adds no colours, and a null interpretation leaves the
// scheme's colours alone.
CDrawData::CDrawData(const CTeskLay* form, const CTeskColScheme* scheme, const CTeskInterp* interp)
    : m_pTeskLay(form), m_pInterp(interp) {
  if (scheme == nullptr) return;
  const unsigned n = scheme->GetNumColors();
  for (unsigned i = 0; i < n; ++i) {
    CColor fixed;
    if (interp != nullptr && interp->GetFixedColor(fixed, i)) {
      m_Palette.AddColor(fixed);
    } else {
      m_Palette.AddColor(scheme->GetColorAt(i));
    }
  }
  m_Palette.SetColorVar(scheme->GetColorVar());
}

CDrawData::~CDrawData() {
  m_pTeskLay = nullptr;
  m_pInterp = nullptr;
}

void CDrawData::DrawBackground(CGrafDest* dest, const CMatrix& tileMatrix) {
  if (m_pInterp == nullptr) return;
  m_pInterp->DrawBackground(dest, &m_Palette, &tileMatrix);
}

unsigned CDrawData::DeletePrimitives(std::vector<std::unique_ptr<CGrafPrim>>& list) {
  const unsigned n = static_cast<unsigned>(list.size());
  list.clear();
  return n;
}

void CDrawData::CreateAspectScaledPrimitives(std::vector<std::unique_ptr<CGrafPrim>>& list, const CAspect& aspect,
                                             int tileCount) const {
  if (m_pTeskLay == nullptr) return;
  const unsigned n = m_pTeskLay->GetNumPrims();
  for (unsigned i = 0; i < n; ++i) {
    const CGrafPrim* prim = m_pTeskLay->GetShape(i);
    if (prim == nullptr) {
      g_Logger.Log(1, "CASP bad primitive pointer\n");
      return;
    }
    if (tileCount == 9) {
      // The nine copies of one primitive stand together in the list, from (-1, -1) to (1, 1), with
      // the unshifted one fifth.
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) list.push_back(prim->CreateAspectScaledCopy(aspect, dx, dy));
      }
    } else if (tileCount == 1) {
      list.push_back(prim->CreateAspectScaledCopy(aspect, 0, 0));
    } else {
      g_Logger.Log(1, "Bad number of tiles (%d) in CreateAspectScaledPrimitives\n", tileCount);
      return;
    }
  }
}

bool CDrawData::DrawInterpretation(CGrafDest* dest, const CMatrix& tileMatrix, int tileIndex, int tileCount) {
  if (dest == nullptr || m_pTeskLay == nullptr || m_pInterp == nullptr) return false;
  const unsigned count = m_pTeskLay->GetNumPrims();
  if (tileIndex == 0) {
    g_Logger.Log(2,
                 "DrawInterpretation, starting %d primitives, bAbort=%d, AA=%d, image x=%d image y=%d\n",
                 static_cast<int>(count), g_bAbort.load() ? 1 : 0, dest->GetAALevel(),
                 static_cast<int>(dest->GetImageWidth()), static_cast<int>(dest->GetImageHeight()));
  }
  if (g_bAbort.load()) return false;
  if (count == 0) {
    g_Logger.Log(1, "DrawInterpretation has a layout with no primitives\nLayout = %s\n",
                 TextOrEmpty(m_pTeskLay->GetLayoutName()));
    return false;
  }
  // Guards the two divisions by tileCount below.
  if (tileCount == 0) {
    g_Logger.Log(1, "DrawInterpretation, iTotalTiles = 0");
    g_bAbort.store(true);
    return false;
  }

  // Vector files receive the centre tile only.
  CPsOp* const vector = dest->GetVectorDest();
  // DrawTeskLay counts tiles from (-1, -1) with the second index running fastest, so of 0..8 the
  // centre tile (0, 0) is number 4.
  if (tileCount == 9 && tileIndex != 4) dest->SetVectorDest(nullptr);

  // Each tile gets its own slice of the progress, and one slice ends where the next begins: tile 4
  // of 9 runs from 44 to 55.
  const int start = tileIndex * 100 / tileCount;
  const int end = (tileIndex * 100 + 100) / tileCount;
  const int span = end - start;

  std::vector<std::unique_ptr<CGrafPrim>> copies;
  if (m_pInterp->HasOveraller()) {
    SetGenerationProgress(start + span * 30 / 100);
    // The overaller sees the whole layout at once, so it gets the neighbouring copies too: with
    // nine tiles, 5 primitives become 45.
    CreateAspectScaledPrimitives(copies, dest->GetAspect(), tileCount);
    // These pointers are borrowed from copies, which must stay alive and unchanged until the call
    // returns.
    std::vector<const CGrafPrim*> prims;
    prims.reserve(copies.size());
    for (const auto& p : copies) prims.push_back(p.get());
    m_pInterp->CallOveraller(dest, &m_Palette, &prims, &tileMatrix);
  } else {
    // Here each primitive is drawn by itself, so one unshifted copy is enough, whatever the tile
    // count; the tile matrix goes along with each call.
    CreateAspectScaledPrimitives(copies, dest->GetAspect(), 1);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      SetGenerationProgress(start + span * static_cast<int>(i) / static_cast<int>(count));
      const CGrafPrim* prim = copies[i].get();
      if (prim == nullptr) continue;
      switch (prim->GetType()) {
        case kGrafPoint:
          SetProgressPrimitiveText("Point");
          m_pInterp->CallPointer(dest, &m_Palette, prim, &tileMatrix);
          break;
        case kGrafLine: {
          const auto* line = static_cast<const CGLine*>(prim);
          const double len = line->GetLength();
          // A NaN fails both comparisons below, so without this test the line would end in the
          // last branch and be drawn as a point.
          if (std::isnan(len)) {
            g_Logger.Log(1, "!!!WARNING!!! DrawInterpretation, bad length layout line.\n");
          } else if (len > 0) {
            SetProgressPrimitiveText("Line");
            m_pInterp->CallLiner(dest, &m_Palette, prim, &tileMatrix);
          } else if (len < 0) {
            g_Logger.Log(2, "!!!WARNING!!! DrawInterpretation, %6.3f length line.\nIt has not been drawn.", len);
            SetProgressPrimitiveText("Negative Line");
          } else {
            g_Logger.Log(2, "!!!WARNING!!! DrawInterpretation, %6.3f length line.\nIt has been converted to a point.",
                         len);
            SetProgressPrimitiveText("Zero Line");
            const CGPoint point(line->GetStart());
            m_pInterp->CallPointer(dest, &m_Palette, &point, &tileMatrix);
          }
          break;
        }
        case kGrafEllipse:
          SetProgressPrimitiveText("Ellipse");
          m_pInterp->CallEllipser(dest, &m_Palette, prim, &tileMatrix);
          break;
        // Listed so that it passes silently instead of being logged as unrecognised; nothing is
        // drawn for it.
        case kGrafPline:
          break;
        case kGrafShape: {
          const auto* shape = static_cast<const CShape*>(prim);
          CVec min;
          CVec max;
          shape->GetExtents(min, max);
          // One direction with some size is enough: a shape 0.5 wide and 0 high is still drawn,
          // one that is 0.001 or less both ways is not.
          if (shape->GetNumPoints() > 1 && (max.x - min.x > 0.001 || max.y - min.y > 0.001)) {
            SetProgressPrimitiveText("Shape");
            // The fill below, the outline on top.
            m_pInterp->CallFiller(dest, &m_Palette, prim, &tileMatrix);
            m_pInterp->CallOutliner(dest, &m_Palette, prim, &tileMatrix);
          } else {
            g_Logger.Log(2, "!!!WARNING!!! DrawInterpretation, Shape with zero extents\n");
          }
          break;
        }
        default:
          g_Logger.Log(1, "DrawForms(%d) unrecognised", prim->GetType());
          break;
      }
      // Leaves the loop, not the method, so that the vector writer is still put back below.
      if (g_bAbort.load()) break;
    }
  }
  DeletePrimitives(copies);
  dest->SetVectorDest(vector);
  return !g_bAbort.load();
}

bool DrawTeskLay(CGrafDest* dest, const CTeskInterp* interp, const CTeskLay* form, const CTeskColScheme* scheme,
                 const CMatrix& worldToDevice) {
  TakePictureStoppedByGenerator();
  if (form == nullptr) {
    g_Logger.Log(1, "DrawInterp, bad pTeskLay");
    return false;
  }
  if (interp == nullptr) {
    g_Logger.Log(1, "DrawInterp, bad pInterp");
    return false;
  }
  if (scheme == nullptr) {
    g_Logger.Log(1, "DrawInterp, bad pColors");
    return false;
  }
  if (dest == nullptr) return false;
  BeginDrawingNotices();
  dest->ResetDrawingCalls();

  // The tile count per side is odd, so that tile (0, 0) is the centre tile.
  int first = 0;
  int last = 0;
  const int geom = dest->GetTileGeom();
  if (geom == TG_NORMAL || geom == TG_XSHIFT || geom == TG_YSHIFT) {
    first = -1;
    last = 1;
  } else if (geom != TG_OFF) {
    // first and last stay 0, so an unknown geometry is drawn as a single tile.
    g_Logger.Log(1, "Bad eTileGeom (%d) in DrawTeskLay", geom);
  }
  const int perSide = last - first + 1;

  CVec shift;
  GetTileGeomHalfOffset(shift, geom);
  const CVec size = dest->GetExtentsSize();

  // Backgrounds: every tile, vector output for the centre tile only.
  for (int i = first; i <= last; ++i) {
    for (int j = first; j <= last; ++j) {
      CMatrix tile;
      GetTotalTileXform(tile, i, j, shift, size, worldToDevice);
      CDrawData data(form, scheme, interp);
      CPsOp* const vector = dest->GetVectorDest();
      if (i != 0 || j != 0) dest->SetVectorDest(nullptr);
      data.DrawBackground(dest, tile);
      // Put back after every tile, because the centre tile and the primitives pass, which does its
      // own choosing, must find the writer in place.
      dest->SetVectorDest(vector);
    }
  }

  // Primitives: every tile starts the random stream afresh, so all tiles
  // draw the same picture.
  int done = 0;
  const int total = perSide * perSide;
  bool drawn = false;
  for (int i = first; i <= last; ++i) {
    for (int k = first; k <= last; ++k) {
      CMatrix tile;
      GetTotalTileXform(tile, i, k, shift, size, worldToDevice);
      SeedRandom(static_cast<std::uint32_t>(interp->GetRandSeed()));
      // A new object per tile builds the palette again, so nothing done to it in one tile carries
      // over to the next.
      CDrawData data(form, scheme, interp);
      drawn = data.DrawInterpretation(dest, tile, done, total);
      SetGenerationProgress(done * 90 / total);
      // Ends the inner loop only; while the abort flag stays set, the next tile tried returns
      // false at once, so drawn remains false.
      if (!drawn) break;
      ++done;
    }
  }

  // Repeats: copies of the centre tile's pixels, bitmap only.
  if (total > 1 && drawn) {
    // The centre tile is centred on the world origin, so its lowest corner lies half a size back.
    // For a size of 1 by 0.5 the source corner is (-0.5, -0.25) and repeat (1, 0) goes to (0.5,
    // -0.25); repeat (0, 0) is the source itself and is skipped.
    const CVec origin(-size.x / 2, -size.y / 2, 0.0);
    const int xRepeats = dest->GetXRepeats();
    const int yRepeats = dest->GetYRepeats();
    const int copies = xRepeats * yRepeats;
    int count = 0;
    for (int l = 0; l < xRepeats; ++l) {
      for (int m = 0; m < yRepeats; ++m) {
        if (l == 0 && m == 0) continue;
        const CVec target(origin.x + size.x * l, origin.y + size.y * m, 0.0);
        GO_CopyArea(dest, target, origin, size, worldToDevice);
        // The copies take the last tenth of the progress: with 3 by 2 repeats count runs from 0 to
        // 4, and the figure climbs from 90 to 96.
        SetGenerationProgress(90 + count * 10 / copies);
        ++count;
      }
    }
  }

  g_Logger.Log(2, "DrawInterp %s ending, bAbort=%d, bDrawn=%d\n", TextOrEmpty(interp->GetName()),
               g_bAbort.load() ? 1 : 0, drawn ? 1 : 0);
  // Clearing the flag lets the caller carry on with what was drawn: DrawAndCache gives a picture
  // up when the flag is set, but with the flag clear and a false result it writes its notice on
  // the bitmap and keeps it.
  if (TakePictureStoppedByGenerator()) g_bAbort.store(false);
  return drawn;
}
