// "Constellation": the form drawn like a star chart. Stars (shaded spheres,
// or empty or filled pointed stars of 4, 5 or 6 points) sit on points, along
// lines and at the corners of closed outlines, and thin connecting lines,
// shortened by a margin at both ends, join them along lines and outline edges.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CConstellationInt : public IntGenBase<CConstellationInt, 39> {
 public:
  // What a preset may give: what the dialog and Randomize give. The density
  // sets the stars of every line, the sizes and widths the area each star,
  // margin and line covers; an outline costs its width at every point of
  // every star.
  // Outlines of more points than this get this many stars along them.
  static constexpr unsigned kMaxCornerStars = 12;

  // Colour parts.
  enum : unsigned { kConnectingLinesCol = 1, kStarOutlineCol, kStarFillCol };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CConstellationInt();

  void Randomize() override;

  ZX_PARAMS(
      (StarSize, m_StarSize, Clamped(0.005, 0.05).Guard(0.0, 0.05)),
      (LineStarDensity, m_iLineStarDensity, Clamped<unsigned>(0, 25).Init(6).Guard()),
      (Variability, m_Variability, Clamped(0.0, 1.0).Init(0.25).Guard()),
      (StarOutlineWidth, m_StarOutlineWidth, Clamped(0.0, 0.01).Init(0.0025).Guard()),
      (MarginSize, m_MarginSize, Clamped(0.0, 0.15).Guard().WithDrawSlack()),
      (ConnectingLineWidth, m_ConnectingLineWidth, Clamped(0.0, 0.025).Guard()),
      // Stored unchecked; a value other than 0..6 draws empty 4-pointed stars.
      (StarType, m_eStarType, Plain(ST_FILLED_5)))
  // The pointed stars that are only outlined (types 1 to 3).
  bool IsEmptyStar() const { return m_eStarType >= ST_EMPTY_4 && m_eStarType <= ST_EMPTY_6; }

  // One star of the star type at p: a spherical star draws nothing at
  // random, a pointed star one draw (its turn).
  void DrawStar(CGrafDest* dest, const CVec& p, double r, const CColor& fill, const CColor& outline,
                const CMatrix& device) const;
};

DrawPrimCallback CConstellationIntOutliner, CConstellationIntFiller, CConstellationIntLiner, CConstellationIntPointer,
                 CConstellationIntEllipser;
