/*
 * Composes triangles and lines whose corners lie on a grid of cells. LayOut owns a usage table,
 * indexed row first, that its helpers share: PickLeastUsed reads it to choose cells, Corner turns
 * a cell into a point, and AddTriangle and AddLine raise the counts of the cells they used, which
 * steers later picks elsewhere.
 */
#include "generators/layouts/KompositionLay.h"

#include "foundation/AppServices.h"
#include "foundation/Geometry.h"
#include "model/TeskLay.h"
#include "render/Shape.h"

void CKompositionLay::Randomize() {
  NextRandom();
  m_iNumHCells = GenRandInt(kNumCellsRange);
  m_iNumVCells = GenRandInt(kNumCellsRange);
  // Both counts are drawn again until they total at least 6: 2 and 3 are thrown away, 0 and 6
  // pass.
  do {
    m_iNumTriangles = GenRandInt(0, 30);
    m_iNumLines = GenRandInt(0, 30);
  } while (m_iNumTriangles + m_iNumLines < 6);
}

CKompositionLay::Cell CKompositionLay::PickLeastUsed(const UsageTable& usage) const {
  // The start value must not lie below the smallest count, or the draw loop at the end would find
  // no matching cell.
  unsigned least = 200000;
  for (int c = 0; c < m_iNumHCells; ++c) {
    for (int r = 0; r < m_iNumVCells; ++r) {
      if (usage[r][c] < least) least = usage[r][c];
    }
  }
  // Uniform among the least-used cells: two draws per try, column first.
  Cell cell{0, 0};
  do {
    cell.c = GenRandInt(0, m_iNumHCells - 1);
    cell.r = GenRandInt(0, m_iNumVCells - 1);
  } while (usage[cell.r][cell.c] != least);
  return cell;
}

// k goes round the cell from its corner of lowest x and y. With 4 columns and 2 rows, cell c = 1,
// r = 1 starts at (-0.25, 0), and k = 2 gives (0, 0.5).
CVec CKompositionLay::Corner(const Cell& cell, int k) const {
  const double a = 1.0 / m_iNumHCells;
  const double b = 1.0 / m_iNumVCells;
  const double x = cell.c * a - 0.5;
  const double y = cell.r * b - 0.5;
  switch (k) {
    case 1: return CVec(x + a, y, 0.0);
    case 2: return CVec(x + a, y + b, 0.0);
    case 3: return CVec(x, y + b, 0.0);
    default: return CVec(x, y, 0.0);
  }
}

bool CKompositionLay::AddTriangle(CTeskLay* form, UsageTable& usage) const {
  for (;;) {
    const Cell a = PickLeastUsed(usage);
    // The table is unchanged since the first pick, so both picks may give the same cell.
    const Cell b = PickLeastUsed(usage);
    for (int attempt = 0; attempt < kMaxCornerTries; ++attempt) {
      CVec t[3];
      const int k1 = GenRandInt(0, 3);
      t[0] = Corner(a, k1);
      const int k2 = GenRandInt(0, 3);
      t[1] = Corner(a, k2);
      const int k3 = GenRandInt(0, 3);
      t[2] = Corner(b, k3);
      if (t[0].Dist2D(t[1]) < kMinCornerDist || t[0].Dist2D(t[2]) < kMinCornerDist ||
          t[1].Dist2D(t[2]) < kMinCornerDist || TriangleArea(t) < kMinArea) {
        continue;
      }
      CShape triangle;
      for (const CVec& p : t) triangle.AddPoint(p);
      form->AddShape(triangle);
      // A triangle counts twice as much as a line; when a and b are one cell, its count rises by
      // 4.
      usage[a.r][a.c] += 2;
      usage[b.r][b.c] += 2;
      return true;
    }
    // The pair holds no triangle large enough (a single small cell of a fine
    // grid may not): it counts as used, so that the next picks can go
    // elsewhere when it was the only least-used cell.
    usage[a.r][a.c] += 1;
    usage[b.r][b.c] += 1;
    if (g_bAbort) return false;
  }
}

void CKompositionLay::AddLine(CTeskLay* form, UsageTable& usage) const {
  // Two corners at least a little apart always exist, even in one cell.
  const Cell a = PickLeastUsed(usage);
  const Cell b = PickLeastUsed(usage);
  for (;;) {
    const int k1 = GenRandInt(0, 3);
    const CVec p1 = Corner(a, k1);
    const int k2 = GenRandInt(0, 3);
    const CVec p2 = Corner(b, k2);
    if (p1.Dist2D(p2) >= kMinCornerDist) {
      form->AddLineVec(p1, p2);
      usage[a.r][a.c] += 1;
      usage[b.r][b.c] += 1;
      return;
    }
  }
}

bool CKompositionLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  UsageTable usage(static_cast<size_t>(m_iNumVCells), std::vector<unsigned>(static_cast<size_t>(m_iNumHCells), 0));
  int t = 0;
  int l = 0;
  // With 3 triangles and 1 line the order is triangle, line, triangle, triangle.
  while (t < m_iNumTriangles || l < m_iNumLines) {
    if (t < m_iNumTriangles) {
      if (!AddTriangle(form, usage)) return false;
      ++t;
    }
    if (l < m_iNumLines) {
      AddLine(form, usage);
      ++l;
    }
  }
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CKompositionLay)
