// Shapes lent to the global shape catalogue for the length of a test: the
// interpretations that draw catalogue shapes are tested with a few shapes of
// known form (a tall one, a category of their own), and every test after
// them sees the catalogue as it was.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/ShapeCatalog.h"
#include "render/Shape.h"

namespace interp_test {

struct LentShape {
  std::string fullName;
  std::vector<std::pair<double, double>> points;
};

class ScopedCatalogShapes {
 public:
  explicit ScopedCatalogShapes(const std::vector<LentShape>& shapes) : m_Mark(g_ShapeCatalog.GetTestMark()) {
    for (const LentShape& s : shapes) {
      const CShape shape = Make(s);
      g_ShapeCatalog.AddShape(&shape);
    }
  }
  ~ScopedCatalogShapes() { g_ShapeCatalog.RestoreTestMark(m_Mark); }
  ScopedCatalogShapes(const ScopedCatalogShapes&) = delete;
  ScopedCatalogShapes& operator=(const ScopedCatalogShapes&) = delete;

 private:
  static CShape Make(const LentShape& s) {
    std::vector<double> xy;
    for (const auto& [x, y] : s.points) {
      xy.push_back(x);
      xy.push_back(y);
    }
    return CShape::CShapeFromVex(reinterpret_cast<const double(*)[2]>(xy.data()), static_cast<unsigned>(s.points.size()),
                                 s.fullName.c_str());
  }
  CShapeCatalog::TestMark m_Mark;
};

// A shape twice as tall as wide, base at the bottom centre, tip up.
inline const std::vector<std::pair<double, double>> kTallPoints = {{-0.25, -0.5}, {0.25, -0.5}, {0.1, 0.1}, {0, 0.5},
                                                                  {-0.1, 0.1}};
// A shape twice as wide as tall.
inline const std::vector<std::pair<double, double>> kWidePoints = {{-0.5, -0.25}, {0.5, -0.25}, {0.5, 0.25}, {-0.5, 0.25}};

}  // namespace interp_test
