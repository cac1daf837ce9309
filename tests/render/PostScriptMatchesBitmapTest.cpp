// One scene drawn by every graphics output function onto a bitmap and into a
// PostScript file; Ghostscript renders the file, and the two pictures must
// agree at low resolution.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Random.h"
#include "platform/RasterDeviceContext.h"
#include "render/Brushes.h"
#include "render/GArc.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/GPline.h"
#include "render/Gradient.h"
#include "render/GrafDest.h"
#include "render/GraphicsOutput.h"
#include "render/PsOp.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/RenderTestKit.h"

namespace {

constexpr int kSize = 200;

CShape Star(const char* name) {
  CShape s;
  for (int i = 0; i < 10; ++i) {
    const double a = i * g_TwoPi / 10;
    const double r = (i % 2 == 0) ? 0.5 : 0.2;
    s.AddPoint(r * std::cos(a), r * std::sin(a));
  }
  s.SetName(name);
  return s;
}

CMatrix Place(double scale, double angle, double x, double y) {
  CMatrix m;
  m.SetScaleRotateTranslate(CVec(scale, scale, 0), angle, CVec(x, y, 0));
  return m;
}

// Widths are whole pixels at 200 pixels per unit, so that the bitmap's
// truncated pens and PostScript's exact widths agree.
void DrawScene(CGrafDest* d, const CMatrix& device) {
  GO_FillBackground(d, Rgb(230, 230, 220), device);

  // Closed vertex lists, named and not, under local matrices.
  const CShape star = Star("Star");
  GO_FillVertList(d, star, Place(0.16, 0.2, -0.38, 0.38), Rgb(200, 30, 30), device);
  GO_OutlineVertList(d, star, Place(0.16, 0.5, -0.15, 0.38), Rgb(20, 20, 160), 0.01, device);
  GO_FillAndOutlineVertList(d, star, Place(0.16, 0.0, 0.1, 0.38), Rgb(250, 200, 0), Rgb(0, 0, 0), 0.01, device);
  GO_FillAndOutlinePolygon(d, {CVec(0.25, 0.3, 0), CVec(0.45, 0.3, 0), CVec(0.35, 0.47, 0)}, Rgb(0, 150, 0),
                           Rgb(90, 0, 90), 0.01, device);
  GO_FillRegularPolygon(d, CVec(-0.38, 0.15, 0), 6, 0.08, 0.3, Rgb(0, 120, 200), device);

  // Lines.
  CGPline zigzag;
  for (int i = 0; i < 6; ++i) zigzag.AddPoint(-0.25 + i * 0.05, (i % 2 == 0) ? 0.1 : 0.2);
  GO_Polyline(d, zigzag, Rgb(120, 60, 0), 0.01, device);
  GO_Line(d, CVec(0.05, 0.1, 0), CVec(0.2, 0.22, 0), Rgb(0, 0, 0), 0.015, device);
  GO_DrawGLine(d, CGLine(CVec(0.05, 0.22, 0), CVec(0.2, 0.1, 0)), Rgb(160, 0, 0), -3, device);

  // Circles and ellipses.
  GO_FillCircle(d, CVec(0.35, 0.15, 0), 0.07, Rgb(255, 120, 0), device);
  GO_OutlineCircle(d, CVec(0.35, 0.15, 0), 0.09, Rgb(0, 0, 0), 0.01, device);
  GO_FillEllipse(d, CVec(-0.38, -0.05, 0), 0.1, 0.05, Rgb(100, 0, 150), device);
  GO_OutlineEllipse(d, CVec(-0.38, -0.05, 0), 0.11, 0.07, Rgb(0, 100, 0), -2, device);
  GO_FillAndOutlineEllipse(d, CVec(-0.15, -0.05, 0), 0.08, 0.06, Rgb(0, 200, 200), Rgb(0, 0, 120), 0.01, device);
  GO_FillGEllipse(d, CGEllipse(CVec(0.05, -0.05, 0), 0.05, 0.09), Rgb(180, 180, 0), device);
  GO_OutlineGEllipse(d, CGEllipse(CVec(0.05, -0.05, 0), 0.07, 0.1), Rgb(200, 0, 100), 0.01, device);

  // Arcs.
  GO_Arc(d, CVec(0.3, -0.05, 0), 0.08, 0.3, 2.8, Rgb(0, 0, 200), 0.015, device);
  GO_DrawGArc(d, CGArc(CVec(0.22, -0.15, 0), CVec(0.42, -0.15, 0), 0.6), Rgb(200, 0, 0), 0.01, device);
  GO_ArcBetweenPoints(d, CVec(0.42, -0.2, 0), CVec(0.22, -0.2, 0), 0.15, Rgb(0, 120, 0), 0.01, device);

  // A graded tube, text and a copy (the last two on the bitmap only: the
  // copy moves background onto background).
  GO_GradedTube(d, CVec(-0.45, -0.22, 0), CVec(-0.05, -0.22, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), 0.03, 0.01, 9,
                device);
  GO_DrawText(d, CVec(0.3, 0.02, 0), "z", device);
  GO_CopyArea(d, CVec(0.46, -0.46, 0), CVec(0.46, 0.0, 0), CVec(0.02, 0.02, 0), device);

  // Clips.
  static const double diamondXy[4][2] = {{-0.05, -0.42}, {0.07, -0.3}, {-0.05, -0.18}, {-0.17, -0.3}};
  const CShape diamond = CShape::CShapeFromVex(diamondXy, 4, "Diamond");
  GO_ClipToVertList(d, diamond, g_IdentityMatrix, device);
  GO_FillCircle(d, CVec(-0.05, -0.3, 0), 0.12, Rgb(60, 160, 60), device);
  GO_RemoveClip(d);
  GO_ClipToEllipse(d, CGEllipse(CVec(0.17, -0.3, 0), 0.08, 0.05), device);
  GO_FillBackground(d, Rgb(40, 40, 40), device);
  GO_RemoveClip(d);

  // Gradients.
  GO_GradientFillCircle(d, CVec(0.37, -0.38, 0), 0.08, Rgb(255, 255, 255), Rgb(0, 0, 160), device);
  GO_GradientFillEllipse(d, CVec(-0.38, -0.4, 0), 0.09, 0.06, Rgb(255, 255, 0), Rgb(160, 0, 0), device);
  GO_FillShapeGradientRect(d, Box(-0.25, -0.48, -0.15, -0.3), Rgb(0, 0, 0), Rgb(255, 255, 255), device, 0);
  GO_FillShapeGradientRect(d, Box(-0.13, -0.5, 0.03, -0.4), Rgb(255, 255, 255), Rgb(0, 0, 0), device, 1);
  GO_FillShapeGradientDisk(d, Box(0.05, -0.48, 0.2, -0.38), Rgb(0, 80, 0), Rgb(255, 255, 200), device);
  DrawGradientLine(d, CGLine(CVec(-0.45, 0.27, 0), CVec(-0.25, 0.3, 0)), 0.05, Rgb(0, 0, 255), Rgb(255, 255, 255),
                   device);

  // Brushes through DSSAT, and the outline/fill dispatchers.
  CGradientDisk disk;
  disk.m_Color1 = Rgb(100, 0, 0);
  disk.m_Color2 = Rgb(255, 220, 220);
  disk.m_iStyle = 1;
  disk.m_OutlineColor = Rgb(0, 0, 0);
  disk.m_OutlineWidth = 0.005;
  DSSAT(d, &star, g_ZeroVec, CVec(0.14, 0.14, 0), 0.3, CVec(-0.15, 0.17, 0), &disk, device);
  CGradientRect rect;
  rect.m_Color1 = Rgb(0, 60, 160);
  rect.m_Color2 = Rgb(220, 240, 255);
  DSSAT(d, &star, g_ZeroVec, CVec(0.14, 0.14, 0), 0.0, CVec(0.0, 0.17, 0), &rect, device);
  CSolidBrush solid;
  solid.m_iStyle = 1;
  solid.m_Color1 = Rgb(255, 150, 200);
  solid.m_OutlineColor = Rgb(80, 0, 40);
  solid.m_OutlineWidth = 0.005;
  DSSAT(d, &star, g_ZeroVec, CVec(0.1, 0.1, 0), 0.0, CVec(0.45, 0.02, 0), &solid, device);
  CTolvanePalette palette;
  palette.AddColor(Rgb(0, 0, 0));
  palette.AddColor(Rgb(0, 0, 0));
  palette.AddColor(Rgb(120, 200, 255));
  DOFS(d, Box(-0.48, -0.3, -0.4, -0.26), 3, 0.005, palette, 1, 2, device);
  DOFC(d, CVec(-0.32, -0.28, 0), 0.04, 0.025, 3, 0.005, palette, 1, 2, device);
}

// The brushes on their own: gradient brushes painting circles (world-space
// PostScript), placed by DSSAT turned, mirrored, scaled unevenly and about an
// origin (brush-space PostScript), scattered records, a diagonal gradient
// line, the radial fill of a wide shape and the random outline/fill choice.
void DrawBrushScene(CGrafDest* d, const CMatrix& device) {
  GO_FillBackground(d, Rgb(240, 240, 240), device);
  SeedRandom(11);

  // A radial brush on a circle, as motifs paint it: scale 2r about the centre.
  CGradientDisk disk;
  disk.m_Color1 = Rgb(0, 0, 140);
  disk.m_Color2 = Rgb(255, 255, 255);
  disk.SetBrushXformNoOrigin(CVec(0.3, 0.3, 0), 0, CVec(-0.3, 0.3, 0));
  disk.PaintWithMe(d, CGEllipse::CGEllipseCircle(CVec(-0.3, 0.3, 0), 0.15), device);
  // A linear brush on a circle, turned, outlined.
  CGradientRect across;
  across.m_Color1 = Rgb(200, 0, 0);
  across.m_Color2 = Rgb(255, 230, 0);
  across.m_iStyle = 1;
  across.m_OutlineColor = Rgb(0, 0, 0);
  across.m_OutlineWidth = 0.01;
  across.SetBrushXformNoOrigin(CVec(0.3, 0.3, 0), 0.7, CVec(0.05, 0.3, 0));
  across.PaintWithMe(d, CGEllipse::CGEllipseCircle(CVec(0.05, 0.3, 0), 0.15), device);
  // A solid brush outlines an ellipse and never fills it.
  CSolidBrush ring;
  ring.m_iStyle = 2;
  ring.m_OutlineColor = Rgb(0, 120, 0);
  ring.m_OutlineWidth = 0.015;
  ring.PaintWithMe(d, CGEllipse(CVec(0.35, 0.3, 0), 0.1, 0.15), device);

  // Through DSSAT, in brush space: a horizontal ramp over the whole brush
  // square, turned; a radial brush scaled unevenly and turned; a vertical
  // ramp about an origin.
  const CShape star = Star("Star");
  CGradientRect sideways;
  sideways.m_Color1 = Rgb(0, 0, 0);
  sideways.m_Color2 = Rgb(255, 255, 255);
  sideways.m_bHorizontal = 1;
  const CShape whole = Box(-1, -1, 1, 1);  // the whole square of the linear brush
  DSSAT(d, &whole, g_ZeroVec, CVec(0.12, 0.12, 0), 0.4, CVec(-0.3, 0.0, 0), &sideways, device);
  CGradientDisk oval;
  oval.m_Color1 = Rgb(120, 0, 120);
  oval.m_Color2 = Rgb(255, 200, 255);
  oval.m_iStyle = 1;
  oval.m_OutlineColor = Rgb(0, 0, 0);
  oval.m_OutlineWidth = 0.005;
  const CShape box = Box(-0.5, -0.5, 0.5, 0.5);
  DSSAT(d, &box, g_ZeroVec, CVec(0.3, 0.15, 0), 0.5, CVec(0.05, 0.0, 0), &oval, device);
  CGradientRect upward;
  upward.m_Color1 = Rgb(0, 100, 0);
  upward.m_Color2 = Rgb(200, 255, 200);
  DSSAT(d, &star, CVec(0.2, 0, 0), CVec(0.3, 0.3, 0), 0.0, CVec(0.4, 0.0, 0), &upward, device);

  // Scattered records, mirrored at random.
  CSolidBrush solid;
  solid.m_iStyle = 1;
  solid.m_Color1 = Rgb(255, 140, 0);
  solid.m_OutlineColor = Rgb(90, 40, 0);
  solid.m_OutlineWidth = 0.005;
  static const double flagXy[5][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.0}, {0.0, 0.5}, {-0.5, 0.5}};
  const CShape flag = CShape::CShapeFromVex(flagXy, 5, "Flag");
  for (int i = 0; i < 4; ++i) {
    CRxsData rec(&flag, CVec(-0.4 + i * 0.12, -0.3, 0));
    rec.m_Scale = CVec(0.09, 0.09, 0);
    rec.m_ScaleVar = 0.2;
    rec.m_AngleVar = 0.5;
    rec.m_pBrush = &solid;
    DrawRxsData(d, rec, device, 2);
  }
  DrawGradientLine(d, CGLine(CVec(0.1, -0.45, 0), CVec(0.45, -0.2, 0)), 0.08, Rgb(0, 0, 200), Rgb(200, 230, 255),
                   device);

  // A radial fill of a wide shape: an ellipse on both targets.
  GO_FillShapeGradientDisk(d, Box(-0.1, -0.47, 0.3, -0.35), Rgb(0, 80, 0), Rgb(255, 255, 200), device);

  // The random outline/fill choice.
  CTolvanePalette palette;
  palette.AddColor(Rgb(0, 0, 0));
  palette.AddColor(Rgb(0, 0, 0));
  palette.AddColor(Rgb(0, 160, 200));
  for (int i = 0; i < 4; ++i) {
    DOFS(d, Box(-0.45 + i * 0.12, -0.47, -0.37 + i * 0.12, -0.4), 4, 0.01, palette, 1, 2, device);
  }
}

// Paths that cross themselves or overlap their own parts: a five-pointed
// star drawn in one stroke, a square with a square hole traced as one path
// running the same way round both squares,
// filled plainly, by name and with an outline, and used as clips.
CShape Pentagram(const char* name, double r) {
  CShape s;
  for (int i = 0; i < 5; ++i) {
    const double a = g_HalfPi + i * 2 * g_TwoPi / 5;
    s.AddPoint(r * std::cos(a), r * std::sin(a));
  }
  s.SetName(name);
  return s;
}

void DrawOverlapScene(CGrafDest* d, const CMatrix& device) {
  GO_FillBackground(d, Rgb(240, 240, 240), device);
  const CShape star = Pentagram("", 0.16);
  const CShape named = Pentagram("Pentagram", 0.16);
  GO_FillVertList(d, star, Place(1, 0, -0.32, 0.25), Rgb(200, 0, 0), device);
  GO_FillVertList(d, named, Place(1, 0.3, 0, 0.25), Rgb(0, 0, 200), device);
  GO_FillAndOutlineVertList(d, named, Place(1, 0.6, 0.32, 0.25), Rgb(0, 150, 0), Rgb(0, 0, 0), 0.005, device);
  std::vector<CVec> points;
  for (const CVec& p : star.GetPoints()) points.push_back(p + CVec(-0.32, -0.25, 0));
  GO_FillAndOutlinePolygon(d, points, Rgb(0, 120, 120), Rgb(0, 0, 0), 0.005, device);
  static const double frameXy[10][2] = {{-0.15, -0.15}, {0.15, -0.15}, {0.15, 0.15}, {-0.15, 0.15}, {-0.15, -0.15},
                                        {-0.07, -0.07}, {0.07, -0.07}, {0.07, 0.07}, {-0.07, 0.07}, {-0.07, -0.07}};
  const CShape frame = CShape::CShapeFromVex(frameXy, 10, nullptr);
  GO_ClipToVertList(d, frame, Place(1, 0, 0, -0.25), device);
  GO_FillBackground(d, Rgb(150, 0, 150), device);
  GO_RemoveClip(d);
  GO_ClipToVertList(d, named, Place(1, 0, 0.32, -0.25), device);
  GO_FillBackground(d, Rgb(200, 120, 0), device);
  GO_RemoveClip(d);
}

// Thick curves made of short strokes, as the stroke interpretations draw
// them: a ring of segments, a zigzag of sharp corners and a spiral; and the
// outlines of shapes stretched unevenly by their local matrices.
void DrawStrokeScene(CGrafDest* d, const CMatrix& device) {
  GO_FillBackground(d, Rgb(250, 250, 240), device);
  for (int i = 0; i < 48; ++i) {
    const double a0 = i * g_TwoPi / 48;
    const double a1 = (i + 1) * g_TwoPi / 48;
    GO_Line(d, CVec(-0.22 + 0.18 * std::cos(a0), 0.2 + 0.18 * std::sin(a0), 0),
            CVec(-0.22 + 0.18 * std::cos(a1), 0.2 + 0.18 * std::sin(a1), 0), Rgb(0, 90, 160), 0.04, device);
  }
  CGPline zigzag;
  for (int i = 0; i < 9; ++i) zigzag.AddPoint(0.05 + i * 0.05, (i % 2 == 0) ? 0.05 : 0.4);
  GO_Polyline(d, zigzag, Rgb(160, 40, 0), 0.03, device);
  for (int i = 0; i < 80; ++i) {
    const double r0 = 0.02 + i * 0.003;
    const double r1 = 0.02 + (i + 1) * 0.003;
    const double a0 = i * 0.25;
    const double a1 = (i + 1) * 0.25;
    GO_Line(d, CVec(0.2 * std::cos(a0) * r0 / 0.26, -0.25 + r0 * std::sin(a0), 0),
            CVec(0.2 * std::cos(a1) * r1 / 0.26, -0.25 + r1 * std::sin(a1), 0), Rgb(0, 120, 0), 0.05, device);
  }
  const CShape box = Box(-0.5, -0.5, 0.5, 0.5);
  CMatrix flat;
  flat.SetScaleRotateTranslate(CVec(0.3, 0.02, 0), 0.3, CVec(0.3, -0.2, 0));
  GO_OutlineVertList(d, box, flat, Rgb(120, 0, 120), 0.01, device);
  CMatrix tall;
  tall.SetScaleRotateTranslate(CVec(0.015, 0.2, 0), 0, CVec(0.3, -0.38, 0));
  GO_FillAndOutlineVertList(d, Star("Star"), tall, Rgb(255, 200, 0), Rgb(0, 0, 0), 0.005, device);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// A binary portable pixmap.
bool ReadPpm(const std::string& bytes, Picture& out) {
  size_t at = 0;
  auto token = [&]() {
    std::string t;
    while (at < bytes.size()) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
      } else {
        break;
      }
    }
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) t += bytes[at++];
    return t;
  };
  if (token() != "P6") return false;
  out.width = std::atoi(token().c_str());
  out.height = std::atoi(token().c_str());
  if (token() != "255" || out.width <= 0 || out.height <= 0) return false;
  ++at;
  const size_t n = static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3;
  if (bytes.size() < at + n) return false;
  out.rgb.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
  return true;
}

// Mean colours of blocks of block x block pixels.
std::vector<double> Blocks(const Picture& p, int block) {
  const int bw = p.width / block;
  const int bh = p.height / block;
  std::vector<double> out(static_cast<size_t>(bw * bh * 3), 0.0);
  for (int y = 0; y < bh * block; ++y) {
    for (int x = 0; x < bw * block; ++x) {
      for (int c = 0; c < 3; ++c) {
        out[static_cast<size_t>(((y / block) * bw + x / block) * 3 + c)] +=
            p.rgb[static_cast<size_t>((y * p.width + x) * 3 + c)];
      }
    }
  }
  for (double& v : out) v /= block * block;
  return out;
}

// How far Ghostscript's picture of the PostScript lies from the bitmap, over
// blocks of 10 x 10 pixels: edges, curve approximations and the text may
// differ a little; shapes, places and colours may not.
struct Difference {
  double mean = 0;
  double worst = 0;
  int far = 0;  // channel blocks that differ by more than 25
};

// Draws the scene onto a bitmap and into a PostScript file at once, renders
// the file with Ghostscript and compares the two pictures.
void CompareTargets(void (*scene)(CGrafDest*, const CMatrix&), const char* keepName, Difference& result,
                    const char* fileName = "scene.ps") {
  TempDir dir;
  const std::string psName = (dir / fileName).string();
  const std::string ppmName = (dir / "scene.ppm").string();

  auto dc = RasterDeviceContext::Create(kSize, kSize);
  ASSERT_TRUE(dc);
  CPsOp ps(psName.c_str(), SIZE{kSize, kSize}, 0);
  ps.WriteHeader();
  // The page transform: world (-0.5, -0.5)..(0.5, 0.5) onto the page's
  // kSize x kSize points, y up; the device matrix flips y onto the bitmap.
  ps.ScaleAndTranslate(kSize, kSize, 0.5, 0.5);
  const CMatrix device(kSize, 0, 0, kSize / 2.0, 0, -kSize, 0, kSize / 2.0, 0, 0, 1, 0, 0, 0, 0, 1);
  CGrafDest dest(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), dc.get(), &ps, 1, kSize, 1, 1, 0, CAspect());
  scene(&dest, device);
  ps.WriteEndAndClose();

  // Without fill adjustment Ghostscript paints every pixel that a shape
  // touches; the bitmap paints the pixels whose centres it covers.
  const std::string command = StrPrintf(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -g%dx%d -sOutputFile='%s' -c '0 0 .setfilladjust2' "
      "-f '%s' 2>&1",
      kSize, kSize, ppmName.c_str(), psName.c_str());
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Picture rendered;
  ASSERT_TRUE(ReadPpm(ReadFileBytes(ppmName), rendered));
  ASSERT_EQ(rendered.width, kSize);
  ASSERT_EQ(rendered.height, kSize);

  Picture bitmap;
  bitmap.width = kSize;
  bitmap.height = kSize;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const COLORREF c = dc->GetPixel(x, y);
      bitmap.rgb.push_back(static_cast<unsigned char>(GetRValue(c)));
      bitmap.rgb.push_back(static_cast<unsigned char>(GetGValue(c)));
      bitmap.rgb.push_back(static_cast<unsigned char>(GetBValue(c)));
    }
  }
  if (const char* keepDir = std::getenv("ZX_KEEP_SCENE")) {
    const std::string keep = std::string(keepDir) + "/" + keepName;
    std::string ppm = StrPrintf("P6\n%d %d\n255\n", kSize, kSize);
    ppm.append(bitmap.rgb.begin(), bitmap.rgb.end());
    WriteFileBytes(keep + "-bitmap.ppm", ppm);
    WriteFileBytes(keep + "-ps.ppm", ReadFileBytes(ppmName));
    WriteFileBytes(keep + ".ps", ReadFileBytes(psName));
  }

  const std::vector<double> a = Blocks(bitmap, 10);
  const std::vector<double> b = Blocks(rendered, 10);
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double diff = std::fabs(a[i] - b[i]);
    total += diff;
    if (diff > result.worst) result.worst = diff;
    if (diff > 25) ++result.far;
  }
  result.mean = total / static_cast<double>(a.size());
}

bool HaveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }

}  // namespace

TEST(PostScriptMatchesBitmap, EveryFunctionDrawsTheSameScene) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  Difference d;
  ASSERT_NO_FATAL_FAILURE(CompareTargets(DrawScene, "scene", d));
  // Measured: mean 2.8, worst 47.6 (the 20-triangle fan of a radial fill
  // against a true circle), 7 channel blocks beyond 25. A gradient disk
  // written at twice its radius gives worst 99 and 34 such blocks; a
  // horizontal gradient written along y gives 22; arcs drawn clockwise on
  // the bitmap give 70.
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.worst, 60.0);
  EXPECT_LE(d.far, 15);
}

TEST(PostScriptMatchesBitmap, BrushesDrawTheSameScene) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  Difference d;
  ASSERT_NO_FATAL_FAILURE(CompareTargets(DrawBrushScene, "brushes", d));
  // Measured: mean 2.3, worst 21.7, no block beyond 25. Gradient disks
  // written at twice their radius give 90 such blocks, a horizontal ramp
  // written along brush y 66, and the wide shape's radial fill written as a
  // circle 38.
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.worst, 60.0);
  EXPECT_LE(d.far, 15);
}

TEST(PostScriptMatchesBitmap, OverlappingPathsKeepTheirHoles) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  Difference d;
  ASSERT_NO_FATAL_FAILURE(CompareTargets(DrawOverlapScene, "overlaps", d));
  // Measured: mean 1.5, worst 24, no block beyond 25. Paths filled and
  // clipped to by the non-zero rule fill the holes: mean 10.9, worst 240,
  // 114 such blocks.
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.worst, 60.0);
  EXPECT_LE(d.far, 15);
}

TEST(PostScriptMatchesBitmap, StrokesKeepTheirEndsCornersAndWidths) {
  if (!HaveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  Difference d;
  ASSERT_NO_FATAL_FAILURE(CompareTargets(DrawStrokeScene, "strokes", d, "scene.eps"));
  // Measured: mean 2.3, worst 20, no block beyond 25. With PostScript's
  // default butt ends and mitred corners: mean 5.1, worst 87.5, 46 such
  // blocks (the curves break up and the zigzag grows spikes); with the
  // outlines stroked under their uneven local matrices: worst 100, 17.
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.worst, 60.0);
  EXPECT_LE(d.far, 15);
}
