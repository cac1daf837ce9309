// "Komposition": a grid of cells over the layout square, with triangles and
// straight lines whose corners are cell corners. Each item goes to the cells
// used least so far, so that the composition spreads over the whole square;
// triangles and lines alternate while both kinds last.
#pragma once

#include <vector>

#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/GenBase.h"

class CKompositionLay : public LayGenBase<CKompositionLay, 50> {
 public:
  static constexpr ParamRange<int> kNumCellsRange{2, 10};
  static constexpr ParamRange<int> kNumItemsRange{0, 100};
  // Corner tries for one pair of cells before both cells are picked again:
  // a cell of a fine grid may hold no triangle large enough. A pair given up
  // counts as used once more, so that a lone least-used cell is not picked
  // for ever.
  static constexpr int kMaxCornerTries = 1000;
  // The smallest triangle, and the closest two corners of an item may lie.
  static constexpr double kMinArea = 0.005;
  static constexpr double kMinCornerDist = 0.001;
  // Values from a preset outside what the dialog and Randomize give are
  // refused: no cells would divide by zero, finer grids fit hardly a
  // triangle, and more items only multiply the work of a drawing.

  static constexpr const char* kKeywords = " some layout key words ";

  void Randomize() override;
  // Draws per item: the cell picks (two per try), then the corner tries.
  // False only when stopped while searching for a triangle.
  bool LayOut(CTeskLay* form) override;

  // In preset order.
  ZX_PARAMS(
      (NumHCells, m_iNumHCells, Clamped(kNumCellsRange).GuardOrDefault()),
      (NumVCells, m_iNumVCells, Clamped(kNumCellsRange).GuardOrDefault()),
      (NumTriangles, m_iNumTriangles, Clamped(kNumItemsRange).GuardOrDefault()),
      (NumLines, m_iNumLines, Clamped(kNumItemsRange).GuardOrDefault()))

 private:
  struct Cell {
    int c;
    int r;
  };
  using UsageTable = std::vector<std::vector<unsigned>>;

  Cell PickLeastUsed(const UsageTable& usage) const;
  CVec Corner(const Cell& cell, int k) const;
  // False when the drawing was stopped while pairs of cells were given up.
  bool AddTriangle(CTeskLay* form, UsageTable& usage) const;
  void AddLine(CTeskLay* form, UsageTable& usage) const;
};
