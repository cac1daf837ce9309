/*
 * Turns lines into toothed bands and closed shapes into crowns of teeth, then sets disks along
 * both. Tooth and disk counts are a frequency times the length of the line or outline, cut to a
 * whole number. A band is built in unit space and scaled onto its line, while a crown is built
 * directly in place on the outline. Ellipses go through the outliner, and a point is a single
 * disk. Corners, radii and colours are fetched in a set order, so moving a call changes what the
 * same random stream draws.
 */
#include "generators/interps/PersianDecorInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Matrix.h"
#include "foundation/Random.h"
#include "generators/GenCommon.h"
#include "generators/interps/DrawByParts.h"
#include "model/GenUtils.h"
#include "model/TeskInterp.h"
#include "render/Color.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GraphicsOutput.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CPersianDecorInt::CPersianDecorInt() {
  m_NamedCols.AddPartNames({"Outline Color", "Main Line Color", "Disk Inner Color", "Disk Outer Color",
                            "Shape Inner Color", "Shape Outer Color"});
}

void CPersianDecorInt::Randomize() {
  NextRandom();
  m_ProtubeFreq = GenRandDouble(1, 100);
  // The parameter tops are 0.01 for both widths and 100 for the disk size, so the draws span 0.001
  // to 0.005, 0.001 to 0.0025, and 20 to 50 percent.
  m_OutlineWidth = GenRandDouble(0.001, kOutlineWidthRange.max / 2);
  m_DiskOutlineWidth = GenRandDouble(0.001, kDiskOutlineWidthRange.max / 4);
  m_ProtubeWidthPcent = GenRandDouble(1, 50);
  m_ProtubeLengthPcent = GenRandDouble(10, 100);
  m_DiskFreq = GenRandDouble(1, 30);
  m_DiskSizePcent = GenRandDouble(kDiskSizePcentRange.max / 5, kDiskSizePcentRange.max / 2);
  m_Variability = GenRandDouble(0, 1);
  m_MainLineWidth = GenRandDouble(0.001, 0.15);
}

namespace {

// The most teeth or disks one primitive is given, whatever its length: far
// more than a guarded frequency gives on any outline a form holds.
constexpr double kMaxCount = 1000000;

// x truncated to a whole number; 0 for a value that is not a number or
// negative.
unsigned TruncatedCount(double x) { return BoundedCount(x, 0, 0, static_cast<unsigned>(kMaxCount)); }

// A corner jittered by the variability, in percent: x, then y, each within
// variability / 200; no draw for 0.
CVec Jittered(CVec p, double variability) {
  // Band corners are jittered before scaling, so variability 2 moves one by up to 0.01 of the
  // line's length and of the band's width. Crown corners are already in place and move by up to
  // 0.01 itself.
  WobblePoint2DPcent(p, variability);
  return p;
}

}  // namespace

void CPersianDecorIntDisk(CGrafDest* dest, const CVec& centre, const CPersianDecorInt& gen,
                          const CTolvanePalette& palette, const CMatrix& matrix) {
  const CColor inner = palette.GetIndexedColor(CPersianDecorInt::kDiskInnerColor);
  const CColor outer = palette.GetIndexedColor(CPersianDecorInt::kDiskOuterColor);
  // The size is a percentage of the band's body, the part left between the teeth. Main line width
  // 0.1 with teeth of 40 percent leaves 0.06; a disk size of 50 percent makes the diameter 0.03
  // and r0 0.015. Teeth of 100 percent leave no body and give radius 0, on closed shapes and
  // points too.
  const double r0 =
      gen.GetDiskSizePcent() * ((100 - gen.GetProtubeLengthPcent()) * gen.GetMainLineWidth() / 100) / 100 / 2;
  const double r = GenRandFactor(r0, gen.GetVariability() / 2);
  const double w = GenRandFactor(gen.GetDiskOutlineWidth(), gen.GetVariability() / 6);
  GO_FillAndOutlineEllipse(dest, centre, r, r, outer, inner, w, matrix);
}

// Walks the band as one closed polygon of 8n - 4 corners. With n = 3, p = 50 and q = 40 the
// spacing is 0.5, a tooth is 0.25 wide and h is 0.6: teeth centred at -0.5, 0 and 0.5 rise from y
// = 0.3 to 0.5. The end teeth reach half a tooth width past the band's ends. The spacing divides
// by n - 1, so n must be at least 2.
std::unique_ptr<CShape> CPersianDecorIntMakeBand(double p, double q, unsigned n, double v) {
  auto band = std::make_unique<CShape>();
  const double s = 1.0 / (n - 1);
  const double tw = s * p / 100;
  const double h = 1 - q / 100;
  // The upper edge, left to right.
  for (unsigned i = 0; i < n; ++i) {
    const CVec left = Jittered(CVec(i * s - tw / 2 - 0.5, 0.5, 0), v);
    const CVec right = Jittered(CVec(i * s + tw / 2 - 0.5, 0.5, 0), v);
    band->AddPoint(left);
    band->AddPoint(right);
    // No gap follows the last tooth. The walk drops straight to the lower edge's first corner at
    // the same x, which forms the band's right end.
    if (i + 1 == n) break;
    // The foot starts from the x the tooth's corner has already been jittered to, then gets a
    // jitter of its own, so the side stays close to upright.
    const CVec down = Jittered(CVec(right.x, h / 2, 0), v);
    const CVec next = Jittered(CVec((i + 1) * s - tw / 2 - 0.5, h / 2, 0), v);
    band->AddPoint(down);
    band->AddPoint(next);
  }
  // The lower edge, right to left.
  for (unsigned j = 0; j < n; ++j) {
    const CVec right = Jittered(CVec(0.5 - j * s + tw / 2, -0.5, 0), v);
    const CVec left = Jittered(CVec(0.5 - j * s - tw / 2, -0.5, 0), v);
    band->AddPoint(right);
    band->AddPoint(left);
    if (j + 1 == n) break;
    const CVec up = Jittered(CVec(left.x, -h / 2, 0), v);
    const CVec next = Jittered(CVec(0.5 - (j + 1) * s + tw / 2, -h / 2, 0), v);
    band->AddPoint(up);
    band->AddPoint(next);
  }
  return band;
}

// A line: the toothed band along it, centred on its midpoint, then disks
// from end to end along its centre.
ZX_DRAW_CALLBACK(CPersianDecorIntLiner, CPersianDecorInt, CGLine, "Bad pointer in CPersianDecorIntLiner()") {
  const double length = a.prim.GetLength();
  unsigned n = TruncatedCount(a.gen.GetProtubeFreq() * length);
  // A short line still gets a tooth at each end, and the band's spacing never divides by 0.
  if (n < 2) n = 2;
  const std::unique_ptr<CShape> band =
      CPersianDecorIntMakeBand(a.gen.GetProtubeWidthPcent(), a.gen.GetProtubeLengthPcent(), n, a.gen.GetVariability());
  CMatrix local;
  local.SetScaleRotateTranslate(CVec(length, a.gen.GetMainLineWidth(), 0), a.prim.GetAngle(), a.prim.GetMidpoint());
  const double width = GenRandFactor(a.gen.GetOutlineWidth(), a.gen.GetVariability() / 2);
  const CColor outline = a.palette.GetIndexedColor(CPersianDecorInt::kOutlineColor);
  const CColor fill = a.palette.GetIndexedColor(CPersianDecorInt::kMainLineColor);
  GO_FillAndOutlineVertList(a.dest, *band, local, fill, outline, width, a.matrix);

  const unsigned k = TruncatedCount(a.gen.GetDiskFreq() * length);
  // A single disk would make the k - 1 below 0. The negated test also turns away a size that is
  // not a number.
  if (k <= 1 || !(a.gen.GetDiskSizePcent() > 0)) return;
  for (unsigned i = 0; i < k; ++i) {
    // Two colours fetched and not used: they only advance the stream.
    a.palette.GetIndexedColor(CPersianDecorInt::kDiskInnerColor);
    a.palette.GetIndexedColor(CPersianDecorInt::kDiskOuterColor);
    const CVec centre = a.prim.GetPointAtTee(static_cast<double>(i) / (k - 1), "PersianDecorIntLiner");
    CPersianDecorIntDisk(a.dest, centre, a.gen, a.palette, a.matrix);
    if (g_bAbort) return;
  }
}

// A closed shape: a crown of teeth standing outward from its outline, then
// disks evenly spaced round it. A crown cut short by a stop is still drawn.
ZX_DRAW_CALLBACK(CPersianDecorIntOutliner, CPersianDecorInt, CVertList, "Bad pointer in CPersianDecorIntOutliner()") {
  const double perimeter = a.prim.GetTotalLength();
  const double v = a.gen.GetVariability();
  const unsigned n = TruncatedCount(a.gen.GetProtubeFreq() * perimeter);
  if (n > 2) {
    const double tl = a.gen.GetProtubeLengthPcent() / 500;
    // The tooth width is a share of the spacing, while the length above is absolute, at most 0.2
    // for 100 percent. Perimeter 2 with 20 teeth at 50 percent gives a spacing of 0.1 and teeth
    // 0.05 wide.
    const double tw = a.gen.GetProtubeWidthPcent() * perimeter / 100 / n;
    const bool anticlockwise = a.prim.IsAntiClockwise();
    CShape crown;
    for (unsigned i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      const double angle = a.prim.GetRadialAngleAtTee(t) + g_HalfPi;
      const CVec base = a.prim.GetPointAtTee(t, nullptr);
      CVec c[4];
      // The corners must run the way the outline does, or the edges joining one tooth to the next
      // would cross. The other branch is the same tooth, mirrored.
      if (!anticlockwise) {
        c[0] = base - CVec(tw / 2, 0, 0);
        c[1] = c[0] + CVec(0, tl, 0);
        c[2] = c[1] + CVec(tw, 0, 0);
        c[3] = base + CVec(tw / 2, 0, 0);
      } else {
        c[0] = base + CVec(tw / 2, 0, 0);
        c[1] = c[0] + CVec(0, tl, 0);
        c[2] = c[1] - CVec(tw, 0, 0);
        c[3] = base - CVec(tw / 2, 0, 0);
      }
      // Turning waits until all four corners are set, since they are built from one another in the
      // upright position. Jitter comes last, so it moves one corner without shifting the others.
      for (CVec& corner : c) {
        corner.RotateAbout(angle, base);
        crown.AddPoint(Jittered(corner, v));
      }
      if (g_bAbort) break;
    }
    const CColor outer = a.palette.GetIndexedColor(CPersianDecorInt::kShapeOuterColor);
    const CColor inner = a.palette.GetIndexedColor(CPersianDecorInt::kShapeInnerColor);
    GO_FillAndOutlineVertList(a.dest, crown, g_IdentityMatrix, inner, outer, a.gen.GetOutlineWidth(), a.matrix);
  }

  const unsigned k = TruncatedCount(a.gen.GetDiskFreq() * perimeter);
  if (k <= 2 || !(a.gen.GetDiskSizePcent() > 0)) return;
  for (unsigned i = 0; i < k; ++i) {
    // The disk function fetches its own pair of colours. This extra pair keeps the stream in step,
    // as in the liner.
    a.palette.GetIndexedColor(CPersianDecorInt::kDiskInnerColor);
    a.palette.GetIndexedColor(CPersianDecorInt::kDiskOuterColor);
    // Dividing by k, not k - 1, leaves out t = 1, which is the start again on a closed outline:
    // four disks stand at 0, 0.25, 0.5 and 0.75.
    const CVec centre = a.prim.GetPointAtTee(static_cast<double>(i) / k, "PersianDecorIntOutliner");
    CPersianDecorIntDisk(a.dest, centre, a.gen, a.palette, a.matrix);
    if (g_bAbort) return;
  }
}

// A point is one disk, whatever the disk size (0 gives a disk of radius 0).
ZX_DRAW_CALLBACK(CPersianDecorIntPointer, CPersianDecorInt, CGPoint, "Bad pointer in CPersianDecorIntPointer()") {
  CPersianDecorIntDisk(a.dest, a.prim.GetPos(), a.gen, a.palette, a.matrix);
}

ZX_DRAW_CALLBACK(CPersianDecorIntEllipser, CPersianDecorInt, CGEllipse, "Bad pointer in CPersianDecorIntEllipser()") {
  DrawEllipseAsOutline(a, 24, CPersianDecorIntOutlinerChecked);
}

const DrawCallbacks CPersianDecorInt::kCallbacks{
    .outliner = CPersianDecorIntOutliner, .liner = CPersianDecorIntLiner, .pointer = CPersianDecorIntPointer,
    .ellipser = CPersianDecorIntEllipser};

ZX_DEFINE_INTERP_MAKER(CPersianDecorInt)
