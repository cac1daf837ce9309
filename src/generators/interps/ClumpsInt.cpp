#include "generators/interps/ClumpsInt.h"

#include <algorithm>
#include <vector>

#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CAsClumpsInt::CAsClumpsInt() {
  m_NamedCols.AddPartNames({"Line Color 1", "Line Color 2", "Outline Color 1", "Outline Color 2", "Shape Color 1",
                            "Shape Color 2", "Point Color"});
}

void CAsClumpsInt::Randomize() {
  NextRandom();
  // From the smallest size up to the middle of the range only.
  m_AvgClumpSize = GenRandDouble(0.25, 2.625);
  m_ClumpsSizeVar = GenRandDouble(0, 0.35);
  m_OutlineSizePcent = GenRandDouble(0, 50);
}

namespace {

struct Disk {
  CVec centre;
  double radius = 0;
};

// The number of clumps along a path of this length, the clump size apart:
// the whole part of length / size; 0 when that is below 2 (or not a number).
unsigned ClumpsAlong(double length, double size) {
  return BoundedCount(length / size, 2, 0, CAsClumpsInt::kMaxClumpsPerChain);
}

// One scatter offset about a clump point for a first disk of radius r.
CVec ScatterOffset(double r, double v) {
  const double dx = GenRandDouble(-r, r) * (1 + v);
  const double dy = GenRandDouble(-r, r) * (1 + v);
  return CVec(dx, dy, 0);
}

// The chain of n clumps at the path's points t = i / (n - 1), three disks
// each: the first at the point, then two scattered about it. On a line the
// scattered disks take the first disk's radius; on an outline each draws its
// own. Empty when the drawing is stopped.
template <class Path>
std::vector<Disk> MakeChain(const Path& path, unsigned n, const CAsClumpsInt& gen, bool ownRadii) {
  const double a = gen.GetAvgClumpSize() / 100;
  const double v = gen.GetClumpsSizeVar();
  std::vector<Disk> disks;
  disks.reserve(3 * static_cast<std::size_t>(n));
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = path.GetPointAtTee(static_cast<double>(i) / (n - 1), "Clumps vecPos");
    const double r = DoRandomVarition(a, v);
    disks.push_back({p, r});
    for (int k = 0; k < 2; ++k) {
      const CVec offset = ScatterOffset(r, v);
      double radius = r;
      if (ownRadii) radius = DoRandomVarition(a, v);
      disks.push_back({p + offset, radius});
    }
    if (g_bAbort) return {};
  }
  return disks;
}

// The disks of a chain: first all outline disks (when the generator has
// them) in outlineColour(t), then all fill disks in fillColour(t), t running
// from 0 at the first disk to 1 at the last.
template <class OutlineColour, class FillColour>
void DrawChain(CGrafDest* dest, const std::vector<Disk>& disks, const CMatrix& matrix, const CAsClumpsInt& gen,
               OutlineColour outlineColour, FillColour fillColour) {
  const double last = static_cast<double>(disks.size() - 1);
  const double pcent = gen.GetOutlineSizePcent();
  if (pcent > 0) {
    const auto colour = outlineColour();
    for (std::size_t k = 0; k < disks.size(); ++k) {
      GO_FillCircle(dest, disks[k].centre, disks[k].radius * (1 + pcent / 100), colour(k / last), matrix);
      if (g_bAbort) return;
    }
  }
  const auto colour = fillColour();
  for (std::size_t k = 0; k < disks.size(); ++k) {
    GO_FillCircle(dest, disks[k].centre, disks[k].radius, colour(k / last), matrix);
    if (g_bAbort) return;
  }
}

}  // namespace

ZX_DRAW_CALLBACK(CAsClumpsIntLiner, CAsClumpsInt, CGLine, "Bad pointer in CAsClumpsIntLiner()") {
  const unsigned n = ClumpsAlong(a.prim.GetLength(), a.gen.GetAvgClumpSize() / 100);
  if (n == 0) return;
  const std::vector<Disk> disks = MakeChain(a.prim, n, a.gen, false);
  if (disks.empty()) return;
  // The outline disks run from the second outline colour to the first.
  DrawChain(
      a.dest, disks, a.matrix, a.gen,
      [&] {
        const CColor c3 = a.palette.GetIndexedColor(CAsClumpsInt::kOutlineCol1);
        const CColor c4 = a.palette.GetIndexedColor(CAsClumpsInt::kOutlineCol2);
        return [c3, c4](double t) { return BlendColors(c4, c3, t); };
      },
      [&] {
        const CColor c1 = a.palette.GetIndexedColor(CAsClumpsInt::kLineCol1);
        const CColor c2 = a.palette.GetIndexedColor(CAsClumpsInt::kLineCol2);
        return [c1, c2](double t) { return BlendColors(c1, c2, t); };
      });
}

ZX_DRAW_CALLBACK(CAsClumpsIntOutliner, CAsClumpsInt, CVertList, "Bad pointer in CAsClumpsIntOutliner()") {
  const unsigned n = ClumpsAlong(a.prim.GetTotalLength(), a.gen.GetAvgClumpSize() / 100);
  if (n == 0) return;
  // t = 1 is the start of the outline again: the first and last clumps share
  // their point.
  const std::vector<Disk> disks = MakeChain(a.prim, n, a.gen, true);
  if (disks.empty()) return;
  // The colours are mirrored: the first colour at both ends of the outline,
  // the second halfway round.
  const auto mirrored = [](double t) { return 2 * std::min(t, 1 - t); };
  DrawChain(
      a.dest, disks, a.matrix, a.gen,
      [&] {
        const CColor c3 = a.palette.GetIndexedColor(CAsClumpsInt::kOutlineCol1);
        const CColor c4 = a.palette.GetIndexedColor(CAsClumpsInt::kOutlineCol2);
        return [c3, c4, mirrored](double t) { return BlendColors(c3, c4, mirrored(t)); };
      },
      [&] {
        const CColor c5 = a.palette.GetIndexedColor(CAsClumpsInt::kShapeCol1);
        const CColor c6 = a.palette.GetIndexedColor(CAsClumpsInt::kShapeCol2);
        return [c5, c6, mirrored](double t) { return BlendColors(c5, c6, mirrored(t)); };
      });
}

ZX_DRAW_CALLBACK(CAsClumpsIntPointer, CAsClumpsInt, CGPoint, "Bad pointer in CAsClumpsIntPointer()") {
  const double r = DoRandomVarition(a.gen.GetAvgClumpSize() / 100, a.gen.GetClumpsSizeVar());
  const double pcent = a.gen.GetOutlineSizePcent();
  if (pcent > 0) {
    const CColor outline = a.palette.GetIndexedColor(CAsClumpsInt::kOutlineCol1);
    GO_FillCircle(a.dest, a.prim.GetPos(), r * (1 + pcent / 100), outline, a.matrix);
  }
  const CColor fill = a.palette.GetIndexedColor(CAsClumpsInt::kPointCol);
  GO_FillCircle(a.dest, a.prim.GetPos(), r, fill, a.matrix);
}

ZX_DRAW_CALLBACK(CAsClumpsIntEllipser, CAsClumpsInt, CGEllipse, "Bad pointer in CAsClumpsIntEllipser()") {
  DrawEllipseAsOutline(a, CAsClumpsInt::kEllipsePoints, CAsClumpsIntOutlinerChecked);
}

const DrawCallbacks CAsClumpsInt::kCallbacks{.outliner = CAsClumpsIntOutliner, .liner = CAsClumpsIntLiner,
                                             .pointer = CAsClumpsIntPointer, .ellipser = CAsClumpsIntEllipser};

ZX_DEFINE_INTERP_MAKER(CAsClumpsInt)
