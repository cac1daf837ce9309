/*
 * Turns a form's points, lines, ellipses and shapes into a DXF drawing or a PostScript page, and
 * also builds tiled bitmaps and a PostScript test page. CTeskLay::WriteFile picks the format from
 * the extension. The DXF path fills a CDxfFile and lets it write itself; the PostScript path
 * builds the whole text in memory, then writes it in one go. WritePSLayout draws one copy of the
 * form, and a tiled page calls it nine times under one clip square. The bounding box of an EPS
 * page must skip the same primitives as WritePSLayout, or it would not fit the drawing.
 */
#include "vector/FormExport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/TeskLay.h"
#include "platform/RasterDeviceContext.h"
#include "render/DADC.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GrafPrim.h"
#include "render/PsOp.h"
#include "render/Shape.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

namespace {

bool Finite(const CVec& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The form text is written as a text file always was: every line ends in CR LF.
void Put(std::string& out, const std::string& text) {
  // Callers pass bare LF; text already holding CR LF would come out with two CRs.
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
}


}  // namespace

bool WriteDXFLayout(const CTeskLay& form, const std::string& path) {
  CDxfFile file;
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* prim = form.GetShape(i);
    switch (prim->GetType()) {
      case kGrafPoint: {
        CDxfPoint e(static_cast<const CGPoint*>(prim)->GetPos());
        file.AddEntity(e);
        break;
      }
      case kGrafLine: {
        const auto* line = static_cast<const CGLine*>(prim);
        CDxfLine e(line->GetStart(), line->GetEnd(), kDxfColourByLayer);
        file.AddEntity(e);
        break;
      }
      case kGrafEllipse: {
        const auto* ellipse = static_cast<const CGEllipse*>(prim);
        double rx = ellipse->GetXRadius();
        double ry = ellipse->GetYRadius();
        // Radii within 0.001 of each other count as a circle of the x radius: 0.2500 and 0.2504
        // give a circle of 0.25, while 0.25 and 0.26 stay an ellipse. A NaN fails the test and
        // goes on as an ellipse, which the DXF writer then leaves out.
        if (std::fabs(rx - ry) <= 0.001) {
          CDxfCircle e(ellipse->GetCentre(), rx, nullptr);
          file.AddEntity(e);
        } else {
          CDxfEllipse e(ellipse->GetCentre(), rx, ry, nullptr);
          file.AddEntity(e);
        }
        break;
      }
      case kGrafShape: {
        const auto* shape = static_cast<const CShape*>(prim);
        CDxfPline e;
        // Zero bulges and widths give plain straight edges. The closed flag supplies the last
        // edge, so the first point is not repeated; a shape without points becomes an empty
        // polyline, which writes nothing.
        for (unsigned k = 0; k < shape->GetNumPoints(); ++k)
          e.AddVertex(shape->GetPointAtIndex(k), 0.0, 0.0, 0.0);
        e.SetClosed(true);
        file.AddEntity(e);
        break;
      }
      default:
        // An unknown primitive is logged and passed over; the rest of the form is still written.
        g_Logger.Log(0, "WriteDXFLayout, primitive %d unrecognised", prim->GetType());
        break;
    }
  }
  return file.WriteFile(path);
}

void WritePSLine(std::string& out, const CGLine& line) {
  const CVec& a = line.GetStart();
  const CVec& b = line.GetEnd();
  // Formatted before the test so that the log can show the offending numbers.
  std::string text = StrPrintf("%12.6f %12.6f moveto %12.6f %12.6f lineto stroke\n", a.x, a.y, b.x, b.y);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    g_Logger.Log(1, "Odd coords in WritePSLine:\n%s\nLine not written", text.c_str());
    return;
  }
  Put(out, text);
}

bool WritePSLayout(const CTeskLay& form, std::string& out, double s, double tx, double ty) {
  // The save is paired with the restore at the end, so each copy on a tiled page starts from the
  // untouched page coordinates rather than the previous copy's scale and shift.
  Put(out, "save\n");
  Put(out, StrPrintf("\n\n%12.6f %12.6f scale\n", s, s));
  // Coming after the scale, the shift is in form units. With s = 500 and tx = 0.5, x lands at 500
  // * (x + 0.5), so -0.5 goes to 0 and 0.5 to 500.
  Put(out, StrPrintf("%12.6f %12.6f translate\n", tx, ty));
  // The width is scaled too: at s = 500 it makes strokes of half a point.
  Put(out, "0.001 setlinewidth\n");
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* prim = form.GetShape(i);
    switch (prim->GetType()) {
      case kGrafPoint: {
        const CVec& p = static_cast<const CGPoint*>(prim)->GetPos();
        if (!Finite(p)) {
          g_Logger.Log(2, "WritePSLayout, point %u is not finite: not written", i);
          break;
        }
        // A point is drawn as a short diagonal stroke 0.002 wide and high, which is one point each
        // way at a scale of 500.
        Put(out, StrPrintf("%12.6f %12.6f moveto %12.6f %12.6f lineto stroke\n", p.x - 0.001, p.y - 0.001,
                           p.x + 0.001, p.y + 0.001));
        break;
      }
      case kGrafLine: WritePSLine(out, *static_cast<const CGLine*>(prim)); break;
      case kGrafEllipse: {
        const auto* e = static_cast<const CGEllipse*>(prim);
        const CVec& c = e->GetCentre();
        double rx = e->GetXRadius();
        double ry = e->GetYRadius();
        if (!Finite(c) || !std::isfinite(rx) || !std::isfinite(ry)) {
          g_Logger.Log(2, "WritePSLayout, ellipse %u is not finite: not written", i);
          break;
        }
        // The ellipse is a polygon of 100 corners. k stops at 99, short of the full turn, and
        // closepath draws the last side; k = 25 gives the quarter turn, at (c.x, c.y + ry).
        for (int k = 0; k < 100; ++k) {
          double a = k * g_TwoPi / 100;
          double x = c.x + std::cos(a) * rx;
          double y = c.y + std::sin(a) * ry;
          Put(out, StrPrintf(k == 0 ? "%12.6f %12.6f moveto\n" : "%12.6f %12.6f lineto\n", x, y));
        }
        Put(out, "closepath stroke \n\n");
        break;
      }
      case kGrafShape: {
        const auto* shape = static_cast<const CShape*>(prim);
        bool finite = true;
        // The whole outline is checked before anything is put out, since breaking off halfway
        // would leave an open path to join the next primitive.
        for (unsigned k = 0; k < shape->GetNumPoints() && finite; ++k) finite = Finite(shape->GetPointAtIndex(k));
        if (!finite || shape->GetNumPoints() == 0) {
          g_Logger.Log(2, "WritePSLayout, shape %u is empty or not finite: not written", i);
          break;
        }
        for (unsigned k = 0; k < shape->GetNumPoints(); ++k) {
          const CVec& p = shape->GetPointAtIndex(k);
          Put(out, StrPrintf(k == 0 ? "%12.6f %12.6f moveto\n" : "%12.6f %12.6f lineto\n", p.x, p.y));
        }
        Put(out, "closepath stroke \n\n");
        break;
      }
      default:
        g_Logger.Log(0, "WritePSLayout, primitive %d unrecognised", prim->GetType());
        break;
    }
  }
  Put(out, "restore\n");
  return true;
}

namespace {

// The bounding box of the encapsulated page in points: the tiled page is its
// clip square; a single copy covers what its strokes reach, which may lie
// beyond the square (primitives that cross the form's edge). Rounded outward
// with three points to spare: the mitred corner of a sharp shape reaches up
// to ten half line widths (2.5 points) past its vertex.
std::string EpsBoundingBox(const CTeskLay& form, bool tiled) {
  constexpr double kPage = 500.0;
  // This string goes through Put unformatted, so two percent signs are two; the StrPrintf below
  // needs four for the same result.
  if (tiled) return "%%BoundingBox: 0 0 500 500\n";
  // Inverted infinities let the first primitive set every edge. If none counts, lo stays above hi,
  // and the test after the loop falls back to the full page.
  double lo[2] = {HUGE_VAL, HUGE_VAL};
  double hi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* prim = form.GetShape(i);
    const int type = prim->GetType();
    if (type != kGrafPoint && type != kGrafLine && type != kGrafEllipse && type != kGrafShape) continue;
    if (type == kGrafShape && static_cast<const CShape*>(prim)->GetNumPoints() == 0) continue;
    CVec a;
    CVec b;
    prim->GetExtents(a, b);
    if (!Finite(a) || !Finite(b)) continue;  // not written either
    // Both corners enter each minimum and maximum, so it does not matter which of them GetExtents
    // makes the lower.
    lo[0] = std::min({lo[0], a.x, b.x});
    lo[1] = std::min({lo[1], a.y, b.y});
    hi[0] = std::max({hi[0], a.x, b.x});
    hi[1] = std::max({hi[1], a.y, b.y});
  }
  if (lo[0] > hi[0]) return "%%BoundingBox: 0 0 500 500\n";
  // Maps a form coordinate to points as the untiled page does. The sign of spare also picks the
  // rounding: -0.5 with -3 gives -3, and 0.5 with 3 gives 503. The clamp keeps the cast within
  // range for huge coordinates.
  auto points = [&](double v, double spare) {
    double p = kPage * (v + 0.5) + spare;
    p = spare < 0 ? std::floor(p) : std::ceil(p);
    return static_cast<long long>(std::clamp(p, -1e9, 1e9));
  };
  return StrPrintf("%%%%BoundingBox: %lld %lld %lld %lld\n", points(lo[0], -3.0), points(lo[1], -3.0),
                   points(hi[0], 3.0), points(hi[1], 3.0));
}

}  // namespace

std::string FormPostScriptText(const CTeskLay& form, bool tiled, bool eps) {
  std::string out;
  if (eps) {
    Put(out, "%!PS-Adobe-3.0 EPSF-3.0\n");
    Put(out, EpsBoundingBox(form, tiled));
  } else {
    Put(out, "%!PS-Adobe-3.0\n");
  }
  Put(out, "/DeviceRGB setcolorspace\n");
  if (!tiled) {
    WritePSLayout(form, out, 500, 0.5, 0.5);
  } else {
    // The clip is set before any scaling, hence in points, and outside the copies' save and
    // restore, so it holds for all nine.
    Put(out, StrPrintf("0 0 %6.3f %6.3f rectclip\n", 500.0, 500.0));
    // The middle copy fills the square; the neighbours are there for primitives that cross the
    // form's edge, whose overhang reappears on the opposite side.
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) WritePSLayout(form, out, 500, i + 0.5, j + 0.5);
  }
  Put(out, "showpage\n");
  return out;
}

bool WritePSForm(const CTeskLay& form, bool tiled, const std::string& path, bool eps) {
  const std::string text = FormPostScriptText(form, tiled, eps);
  // An empty path is turned into a failure without touching the disk and is reported like any
  // other.
  const CWriteOutcome written =
      path.empty() ? CWriteOutcome::Failed(EINVAL) : WriteFileAtomically(path, text.data(), text.size());
  if (!written.Written()) {
    // The writer's words go to the log; the box names the file and says why.
    g_Logger.Log(2, "Can't open %s postscript\nfile for writing. Maybe it is open in another\napplication?",
                 path.c_str());
    NamingBox(MB_ICONSTOP, CannotWriteText(path, written), {path});
    return false;
  }
  return true;
}

bool CTeskLay::WriteFile(const std::string& path) const {
  if (path.size() > 255) {
    g_Logger.Log(0, "CTeskLay::WriteFile, bad filename");
    return false;
  }
  if (DxfHasExtension(path, "DXF")) return WriteDXFLayout(*this, path);
  // The export offers EPS beside PostScript: the same page, encapsulated.
  const bool eps = HasExtension(path, "EPS");
  if (eps || HasExtension(path, "PS")) {
    int answer = YesNoCancelBox("Tile the PostScript form?");
    // Cancelling counts as handled, not as a failure, so true here does not mean that a file
    // exists.
    if (answer == IDCANCEL) return true;
    return WritePSForm(*this, answer == IDYES, path, eps);
  }
  WalertBox(MB_ICONEXCLAMATION,
            "Currently I can only save forms in DXF\nor PS format. Give the file the extension .dxf, .ps or .eps.");
  return false;
}

std::unique_ptr<CDADC> MakeTiledVersion(const CDADC* tile, int nx, int ny, int width) {
  if (tile == nullptr || !tile->HasPixels()) {
    g_Logger.Log(0, "Bad original pointer in MakeTiledVersion");
    return nullptr;
  }
  if (nx < 1 || nx > 7) {
    g_Logger.Log(0, "MakeTiledVersion, num x tiles error, %d", nx);
    return nullptr;
  }
  if (ny < 1 || ny > 7) {
    g_Logger.Log(0, "MakeTiledVersion, num y tiles error, %d", ny);
    return nullptr;
  }
  // The scale makes nx copies span the width: a tile 100 wide, three across, in a width of 600
  // gives 2.
  double f = static_cast<double>(width) / tile->GetWidth() / nx;
  std::unique_ptr<CDADC> scaled = CreateScaledDADC(f, tile);
  if (scaled == nullptr || !scaled->HasPixels()) return nullptr;
  int sw = scaled->GetWidth();
  int sh = scaled->GetHeight();
  // Computed in 64 bits so that the limit below is tested before the value is narrowed to int.
  long long height = static_cast<long long>(ny) * sh;
  if (width < 1 || height > (1 << 30)) return nullptr;
  auto result = std::make_unique<CDADC>(width, static_cast<int>(height), RGB(0, 0, 0));
  if (!result->HasPixels()) return nullptr;
  // Each position is taken from the total instead of adding up rounded steps, so errors do not
  // build up: a width of 100 with three copies starts them at 0, 33 and 66.
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      result->GetDC()->BitBlt(width * i / nx, static_cast<int>(height * j / ny), sw, sh, *scaled->GetDC(), 0, 0);
  return result;
}

bool WritePsTestFile(const std::string& folder) {
  const std::string path = folder.empty() ? std::string("TEST.PS") : folder + "/TEST.PS";
  CPsOp ps(path.c_str(), SIZE{1, 1}, 0.0);
  ps.WriteHeader();
  ps.ScaleAndTranslate(500, 500, 0.5, 0.5);
  ps.WriteLine(0, 0, 0.5, 0);
  ps.WriteLine(0.5, 0, 0.5, 0.5);
  ps.FillEllipse(0, 0, 0.25, 0.35);
  ps.WriteEndAndClose();
  // The drawing calls return nothing that is checked here; a pending error in the logger is what
  // decides the result.
  if (g_Logger.IsErrorPending()) {
    g_Logger.ShowDeferredError();
    return false;
  }
  return true;
}
