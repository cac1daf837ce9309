// Drawing a form with its interpretation and colour scheme into a drawing
// destination (a bitmap, a PostScript writer or both).
//
// A seamless picture is drawn as the centre tile of a 3 x 3 block of copies,
// so that shapes crossing the tile's edge reappear on the opposite side; every
// tile reseeds the random stream with the interpretation's seed, so all tiles
// make the same random choices. Vector output receives the centre tile only.
#pragma once

#include <memory>
#include <vector>

#include "render/TolvanePalette.h"

class CAspect;
class CGrafDest;
class CGrafPrim;
class CMatrix;
class CTeskColScheme;
class CTeskInterp;
class CTeskLay;

// The form, the interpretation and the palette of one drawing. Palette colour
// i is the interpretation's fixed named colour i, else the scheme's colour i;
// the palette's colour variation is the scheme's. Building it draws nothing.
class CDrawData {
 public:
  CDrawData(const CTeskLay* form, const CTeskColScheme* scheme, const CTeskInterp* interp);
  ~CDrawData();
  CDrawData(const CDrawData&) = delete;
  CDrawData& operator=(const CDrawData&) = delete;

  // The interpretation's background with this palette.
  void DrawBackground(CGrafDest* dest, const CMatrix& tileMatrix);
  // Draws the form's primitives for tile `tileIndex` of `tileCount`; true
  // when the tile was drawn without abort.
  bool DrawInterpretation(CGrafDest* dest, const CMatrix& tileMatrix, int tileIndex, int tileCount);
  // Copies of the form's primitives mapped into the aspect's box: one each
  // for a tile count of 1, nine each (tiles -1..1 by -1..1) for 9.
  void CreateAspectScaledPrimitives(std::vector<std::unique_ptr<CGrafPrim>>& list, const CAspect& aspect,
                                    int tileCount) const;
  // Empties the list; returns how many primitives it held.
  static unsigned DeletePrimitives(std::vector<std::unique_ptr<CGrafPrim>>& list);

  const CTolvanePalette& GetPalette() const { return m_Palette; }

 private:
  const CTeskLay* m_pTeskLay = nullptr;
  const CTeskInterp* m_pInterp = nullptr;
  CTolvanePalette m_Palette;
};

// Draws the form with the interpretation and the colour scheme through the
// destination, tiled as its geometry says, with the world-to-device matrix.
// True when the picture was drawn.
bool DrawTeskLay(CGrafDest* dest, const CTeskInterp* interp, const CTeskLay* form, const CTeskColScheme* scheme,
                 const CMatrix& worldToDevice);
