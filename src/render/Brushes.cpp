/*
 * Paints closed shapes and ellipses through the GO_ drawing calls, with gradients, solid colours
 * or outlines. DSSAT is the meeting point: it gives a brush the same transform as the shape and
 * then calls the brush's PaintWithMe, and both DrawRxsData and DrawGradientLine end in it. The
 * gradient brushes, and the solid brush for vertex lists, refuse to paint until a transform is
 * set. DOFS and DOFC work without a brush, taking their colours from a palette. Where random
 * numbers are drawn, their order is part of the result.
 */
#include "render/Brushes.h"

#include <cmath>
#include <limits>

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Gradient.h"
#include "render/GraphicsOutput.h"
#include "render/GraphicsOutputDetail.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"
#include "render/VertList.h"

// The matrix and the parts it was built from are stored together, so they agree as long as changes
// go through here. The flag is what the PaintWithMe methods test.
void CVirtBrush::SetBrushXform(const CVec& origin, const CVec& scale, double angle, const CVec& translation) {
  m_BrushMatrix.SetScaleRotateAboutPoint(origin, scale, angle, translation);
  m_Origin = origin;
  m_Scale = scale;
  m_Angle = angle;
  m_Translation = translation;
  m_bXformSet = true;
}

void CVirtBrush::SetBrushXformNoOrigin(const CVec& scale, double angle, const CVec& translation) {
  m_BrushMatrix.SetScaleRotateTranslate(scale, angle, translation);
  m_Scale = scale;
  m_Angle = angle;
  m_Translation = translation;
  m_bXformSet = true;
}

// Entries of 2.7 and -3.9 give 3. A NaN entry fails the comparison and is passed over.
int CVirtBrush::GetPixelScale(const CMatrix& m) {
  double largest = 0;
  const double values[4] = {m.getval(0, 0), m.getval(0, 1), m.getval(1, 0), m.getval(1, 1)};
  for (double v : values) {
    if (std::fabs(v) > largest) largest = std::fabs(v);
  }
  if (!(largest >= 1)) return 1;
  // Clamped before the cast, because converting a double beyond the range of int is undefined.
  if (largest >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(largest);
}

void CGradientDisk::PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                                const CMatrix& device) const {
  if (!m_bXformSet) {
    g_Logger.Log(1, "CGradientDisk::PaintWithMe()\nSetBrushXform() not yet called");
    return;
  }
  // The fill, the clip and the outline are of the same points.
  go_detail::PlacedList placed(shape, local, device);
  // The rim colour goes down first, so parts of the shape outside the gradient's disk still show
  // colour 1.
  go_detail::FillPlaced(dest, placed, m_Color1);
  go_detail::ClipToPlaced(dest, placed);
  GO_PaintGradientDisk(dest, *this, eVBXType, device);
  // The clip must come off before the outline, or the line would be cut at the shape's edge; left
  // in place it would also restrict later drawing on dest.
  GO_RemoveClip(dest);
  if (IsOutlined()) go_detail::OutlinePlaced(dest, placed, m_OutlineColor, m_OutlineWidth);
}

void CGradientDisk::PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const {
  if (!m_bXformSet) {
    g_Logger.Log(1, "CGradientDisk::PaintWithMe()\nSetBrushXform() not yet called");
    return;
  }
  GO_ClipToEllipse(dest, ellipse, device);
  // The type is 0 because the ellipse is given in world space, not in brush space.
  GO_PaintGradientDisk(dest, *this, 0, device);
  GO_RemoveClip(dest);
}

void CGradientRect::PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                                const CMatrix& device) const {
  if (!m_bXformSet) {
    g_Logger.Log(1, "CGradientRect::PaintWithMe(pShape)\nSetBrushXform() not yet called");
    return;
  }
  // One placed list serves both the clip and the outline, so their edges agree. Unlike the radial
  // brush, no flat colour is laid under the gradient.
  go_detail::PlacedList placed(shape, local, device);
  go_detail::ClipToPlaced(dest, placed);
  GO_PaintGradientRect(dest, *this, eVBXType, device);
  GO_RemoveClip(dest);
  if (IsOutlined()) go_detail::OutlinePlaced(dest, placed, m_OutlineColor, m_OutlineWidth);
}

void CGradientRect::PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const {
  if (!m_bXformSet) {
    g_Logger.Log(1, "CGradientRect::PaintWithMe(pEllipse)\nSetBrushXform() not yet called");
    return;
  }
  GO_ClipToEllipse(dest, ellipse, device);
  GO_PaintGradientRect(dest, *this, 0, device);
  GO_RemoveClip(dest);
  if (IsOutlined()) GO_OutlineGEllipse(dest, ellipse, m_OutlineColor, m_OutlineWidth, device);
}

void CSolidBrush::PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                              const CMatrix& device) const {
  // The brush matrix takes no part in the drawing below, since local places the points, but the
  // transform is required here as for the gradients.
  if (!m_bXformSet) {
    g_Logger.Log(1, "CSolidBrush::PaintWithMe()\nSetBrushXform(%d) not yet called", eVBXType);
    return;
  }
  switch (m_iStyle) {
    case 0:
      GO_FillVertList(dest, shape, local, m_Color1, device);
      break;
    case 1:
      GO_FillAndOutlineVertList(dest, shape, local, m_Color1, m_OutlineColor, m_OutlineWidth, device);
      break;
    case 2:
      GO_OutlineVertList(dest, shape, local, m_OutlineColor, m_OutlineWidth, device);
      break;
    default:
      g_Logger.Log(1, "CSolidBrush::PaintWithMe()\nUnhandled style:%d", m_iStyle);
      break;
  }
}

void CSolidBrush::PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const {
  // Styles 1 and 2 give the same result here. No transform is needed, as the ellipse is already in
  // world space.
  if (IsOutlined()) GO_OutlineGEllipse(dest, ellipse, m_OutlineColor, m_OutlineWidth, device);
}

void DSSAT(CGrafDest* dest, const CShape* shape, const CVec& origin, const CVec& scale, double angle,
           const CVec& translation, CVirtBrush* brush, const CMatrix& device) {
  if (brush == nullptr) {
    g_Logger.Log(1, "Bad virtual brush pointer in DSSAT:%p", static_cast<void*>(brush));
    return;
  }
  if (shape == nullptr) return;
  CMatrix local;
  // Built from the same arguments as the brush matrix below, so local equals it; that is what the
  // type 1 passed to PaintWithMe promises. The brush keeps this transform after the call.
  local.SetScaleRotateAboutPoint(origin, scale, angle, translation);
  brush->SetBrushXform(origin, scale, angle, translation);
  brush->PaintWithMe(dest, *shape, local, 1, device);
}

CRxsData::CRxsData(const CShape* shape, const CVec& position) : m_pShape(shape), m_Position(position) {
  if (shape == nullptr) g_Logger.Log(1, "Bad shape pointer in CRxsData");
}

void DrawRxsData(CGrafDest* dest, const CRxsData& record, const CMatrix& device, int mode) {
  const double v = record.m_ScaleVar;
  const double dx = GenRandDouble(-v, v);
  const double sx = record.m_Scale.x * (1 + dx);
  const double dy = GenRandDouble(-v, v);
  double sy = record.m_Scale.y * (1 + dy);
  if (mode == 2) {
    const bool mirror = GenCoinFlip();
    if (mirror) sy = -sy;
  }
  const double w = record.m_AngleVar;
  const double da = GenRandDouble(-w, w);
  const double a = record.m_Angle + da;
  DSSAT(dest, record.m_pShape, record.m_Origin, CVec(sx, sy, 0), a, record.m_Position, record.m_pBrush, device);
}

void DrawGradientLine(CGrafDest* dest, const CGLine& line, double width, const CColor& colour1,
                      const CColor& colour2, const CMatrix& device) {
  // A unit square about the origin, which the scale turns into the rectangle: length 4 and width
  // 0.2 put the corners at (+-2, +-0.1) before rotation and the move to the midpoint. The linear
  // gradient spans -1 to 1 in brush space, so the square, reaching only +-0.5, shows the middle
  // half of the ramp.
  static const double kSquare[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
  CShape square = CShape::CShapeFromVex(kSquare, 4, nullptr);
  const double length = line.GetLength();
  const double angle = line.GetAngle();
  const CVec centre = (line.GetStart() + line.GetEnd()) / 2;
  CGradientRect brush;
  brush.m_Color1 = colour1;
  brush.m_Color2 = colour2;
  brush.m_iStyle = 0;
  brush.m_bHorizontal = 0;
  const CVec scale(length, width, 0);
  brush.SetBrushXformNoOrigin(scale, angle, centre);
  DSSAT(dest, &square, g_ZeroVec, scale, angle, centre, &brush, device);
}

namespace {

// Value 4 draws the random choice: 1 outline, 2 fill and outline, 3 fill.
int ResolveOutFill(int outFill) {
  // A fixed choice returns without using a random number.
  if (outFill != 4) return outFill;
  const int r = GenRandInt(1, 3);
  if (r == 1) return 1;
  // The number drawn is not the outline/fill value itself: a draw of 2 becomes value 3, and a draw
  // of 3 becomes value 2.
  if (r == 2) return 3;
  return 2;
}

}  // namespace

void DOFS(CGrafDest* dest, const CVertList& list, int outFill, double width, const CTolvanePalette& palette,
          unsigned outlineIndex, unsigned fillIndex, const CMatrix& device) {
  DOFS(dest, list, g_IdentityMatrix, outFill, width, palette, outlineIndex, fillIndex, device);
}

void DOFS(CGrafDest* dest, const CVertList& list, const CMatrix& local, int outFill, double width,
          const CTolvanePalette& palette, unsigned outlineIndex, unsigned fillIndex, const CMatrix& device) {
  const int value = ResolveOutFill(outFill);
  // Both colours are fetched before the switch, outline first, so the random sequence moves on
  // equally for values 0 to 3; fetching only the needed one would alter whatever is drawn
  // afterwards.
  const CColor outline = palette.GetIndexedColor(outlineIndex);
  const CColor fill = palette.GetIndexedColor(fillIndex);
  switch (value) {
    case 0:
      break;
    case 1:
      GO_OutlineVertList(dest, list, local, outline, width, device);
      break;
    case 2:
      GO_FillVertList(dest, list, local, fill, device);
      break;
    case 3:
      GO_FillAndOutlineVertList(dest, list, local, fill, outline, width, device);
      break;
    default:
      g_Logger.Log(1, "DOFS: ThisOutFill error: %d\n", value);
      break;
  }
}

void DOFC(CGrafDest* dest, const CVec& centre, double rx, double ry, int outFill, double width,
          const CTolvanePalette& palette, unsigned outlineIndex, unsigned fillIndex, const CMatrix& device) {
  // The choice is resolved before the colours, in the same order as in DOFS, and a value outside 0
  // to 4 is logged only after those draws.
  const int value = ResolveOutFill(outFill);
  const CColor outline = palette.GetIndexedColor(outlineIndex);
  const CColor fill = palette.GetIndexedColor(fillIndex);
  switch (value) {
    case 0:
      break;
    case 1:
      GO_OutlineEllipse(dest, centre, rx, ry, outline, width, device);
      break;
    case 2:
      GO_FillEllipse(dest, centre, rx, ry, fill, device);
      break;
    case 3:
      GO_FillAndOutlineEllipse(dest, centre, rx, ry, fill, outline, width, device);
      break;
    default:
      g_Logger.Log(1, "DOFC:ThisOutFill error: %d\n", value);
      break;
  }
}
