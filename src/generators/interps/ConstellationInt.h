// "Constellation": the form drawn like a star chart. Stars (shaded spheres,
// or empty or filled pointed stars of 4, 5 or 6 points) sit on points, along
// lines and at the corners of closed outlines, and thin connecting lines,
// shortened by a margin at both ends, join them along lines and outline edges.
#pragma once

#include "model/Enums.h"
#include "model/GenBase.h"

class CConstellationInt : public IntGenBase<CConstellationInt, 39> {
 public:
  // What a preset may give: the density sets the stars of every line;
  // sizes and widths beyond a picture's side draw nothing more. An outline
  // costs its width at every point of every star: up to ten times the
  // widest the dialog gives.
  static constexpr PresetGuard<double> kSizeGuard{0, 1};
  // Outlines of more points than this get this many stars along them.
  static constexpr unsigned kMaxCornerStars = 12;

  // Colour parts.
  enum : unsigned { kConnectingLinesCol = 1, kStarOutlineCol, kStarFillCol };

  static constexpr const char* kKeywords = " some inpterp key words ";
  static const DrawCallbacks kCallbacks;

  CConstellationInt();

  void Randomize() override;

  ZX_PARAMS(
      (StarSize, m_StarSize, Clamped(0.005, 0.05).Guard(kSizeGuard)),
      (LineStarDensity, m_iLineStarDensity, Clamped<unsigned>(0, 25).Init(6).Guard(0u, 100u)),
      (Variability, m_Variability, Clamped(0.0, 1.0).Init(0.25).Guard(0.0, 1.0)),
      (StarOutlineWidth, m_StarOutlineWidth, Clamped(0.0, 0.01).Init(0.0025).Guard(0.0, 10 * 0.01)),
      (MarginSize, m_MarginSize, Clamped(0.0, 0.15).Guard(kSizeGuard)),
      (ConnectingLineWidth, m_ConnectingLineWidth, Clamped(0.0, 0.025).Guard(kSizeGuard)),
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
