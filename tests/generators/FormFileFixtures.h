// Drawings for the layouts that read files: a user-forms folder of one DXF
// and one WMF drawing, and a letters folder with a square letter for each of
// the characters of the text layout's default texts. Written by the tests,
// never taken from the shipped data.
#pragma once

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "dxf/DxfFixtures.h"
#include "wmf/WmfFixtures.h"

namespace formfix {

// A closed square, a diagonal and a circle.
inline std::string FormDxf() {
  dxffix::Groups g;
  g.Add(dxffix::LwPolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true));
  g.Add(dxffix::Line(0, 0, 4, 4));
  g.Add(dxffix::Circle(3, 1, 0.5));
  return dxffix::Drawing(g).Text();
}

inline std::string FormWmf() { return wmffix::Sampler().Bytes(); }

// "star.DXF" and "BOX.WMF".
inline void WriteUserForms(const std::filesystem::path& dir) {
  WriteFileBytes(dir / "star.DXF", FormDxf());
  WriteFileBytes(dir / "BOX.WMF", FormWmf());
}

// A square filling the unit box for each character.
inline void WriteLetters(const std::filesystem::path& dir, const std::string& characters) {
  const dxffix::Groups square = dxffix::LwPolyline({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, true);
  for (char c : characters) WriteFileBytes(dir / (std::string(1, c) + ".dxf"), dxffix::Drawing(square).Text());
}

}  // namespace formfix
