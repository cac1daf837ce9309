// The palette of one drawing: the ordered colours that an interpretation's
// drawing callbacks may use (index 0 is the background) and a colour
// variation that makes every colour taken from it slightly different.
//
// Taking a colour usually consumes random draws (through CColor::Wobble); the
// number and order of those draws are part of each operation's contract,
// because a drawing is reproduced by replaying them.
#pragma once

#include <vector>

#include "render/Color.h"

class CTolvanePalette {
 public:
  CTolvanePalette() = default;
  CTolvanePalette(const CTolvanePalette&) = default;
  CTolvanePalette& operator=(const CTolvanePalette&) = default;

  // A copy of the colours and the variation, for helpers that take the
  // palette by value. Requests on the copy draw from the same random stream.
  static CTolvanePalette CTolvanePaletteCopy(const CTolvanePalette& other) { return other; }

  // Appended at the end. No draws.
  void AddColor(const CColor& c) { m_Colors.push_back(c); }
  // x outside 0..1 is refused with a shown error and the variation kept.
  void SetColorVar(double x);
  double GetColorVar() const { return m_ColorVar; }
  unsigned GetNumColors() const { return static_cast<unsigned>(m_Colors.size()); }

  // Colour (i mod count), unvaried; white for an empty palette. No draws.
  CColor GetIndexedColorNoVar(unsigned i) const;
  // As GetIndexedColorNoVar, then wobbled by the variation: three draws,
  // always (also for the white of an empty palette).
  CColor GetIndexedColor(unsigned i) const;
  // A varied colour other than the background, index drawn from 1..count-1:
  // four draws. White and no draws for a palette with no colour but the
  // background.
  CColor ChooseRandomColor() const;
  // As ChooseRandomColor, among the first `limit` colours after the
  // background: four draws, three for a palette of two colours (no index
  // draw), none in the error cases.
  CColor ChooseRandomColor(unsigned limit) const;
  // The colour at position t along colours 1..n-1 (n the smaller of the count
  // and iNumColors), cycling back to colour 1 at t = 1: six draws. Colour 1
  // unvaried for n = 2 and black for n <= 1, both without draws. t is not
  // clamped.
  CColor GetGradedColor(double t, unsigned iNumColors) const;

 private:
  std::vector<CColor> m_Colors;
  double m_ColorVar = 0.0;
};
