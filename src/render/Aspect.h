// The aspect of an image: the ratio of its width to its height as two whole
// numbers, always reduced by their greatest common divisor (so that equal
// ratios compare equal field by field). Forms are made in the unit square;
// the aspect decides the image box that square is stretched into, the pixel
// size of the picture, where neighbouring tiles lie, and the aspect line of a
// whole-image preset.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/Vec.h"

class CAspect {
 public:
  CAspect() = default;

  // The reduced aspect; a pair that is 0 or whose ratio lies outside
  // 0.05..20 gives a warning and 1:1. The bounds themselves are allowed.
  static CAspect CAspectFromRatio(unsigned width, unsigned height);

  // Reduces and stores the pair; false (with a message) and unchanged when
  // either is 0. No limit on the ratio.
  bool Set(unsigned width, unsigned height);
  // "16:9", "16:9 (Wide)" and the like; false and unchanged without a second number.
  bool SetFromString(const char* text);

  unsigned GetWidth() const { return m_Width; }
  unsigned GetHeight() const { return m_Height; }

  // "16:9 (Wide)", "1:1 (Square)", "3:4 (Tall)".
  void GetDescription(std::string& out) const;
  std::string GetDescription() const;

  double GetRatio() const;
  // a x height / width and a x width / height, the product taken first.
  unsigned GetHeightForWidth(unsigned a) const;
  unsigned GetWidthForHeight(unsigned a) const;

  // The pixel size of the whole picture whose largest side is L, made of
  // xRepeats x yRepeats tiles.
  void GetSizeForLargestSide(unsigned& width, unsigned& height, unsigned largestSide, unsigned xRepeats,
                             unsigned yRepeats) const;

  // The image box, centred on the origin, whose longer side is 1, and its
  // shorter side. Only x and y of the box are written, except for a square
  // aspect where the box becomes (1, 1, 0).
  void GetUnitBoxSize(double& shorterSide, CVec& box) const;
  // (-box/2) and (+box/2); x and y only.
  void GetBoxCorners(CVec& min, CVec& max) const;
  // The displacement of tile (ix, iy): (ix x box width, iy x box height); x and y only.
  void GetTileOffset(CVec& offset, int ix, int iy) const;

  // Reads the first line beginning "Aspect=" (any case); 1:1 without one.
  void LoadFromPreset(std::FILE* file);
  // Writes "Aspect=w:h" with no line end: the last line of a whole-image preset.
  void SaveToPreset(std::FILE* file) const;

  bool operator==(const CAspect& o) const { return m_Width == o.m_Width && m_Height == o.m_Height; }
  bool operator!=(const CAspect& o) const { return !(*this == o); }

  // Euclid's algorithm; a zero argument gives a message and 1.
  static unsigned gcd(unsigned a, unsigned b);

 private:
  unsigned m_Width = 1;
  unsigned m_Height = 1;
};

// Reads "w:h" from a text: the width at the first digit, the height at the
// first digit after the next ':'. True, with both written, only when both
// numbers were found.
bool ParseAspectString(const char* text, unsigned& width, unsigned& height);
