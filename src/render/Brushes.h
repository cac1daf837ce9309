// Brushes and fill dispatch: the paints with which interpretations fill
// closed shapes (a plain colour, an outline, a radial or a linear gradient
// that follows the shape wherever it is placed), the operation that places a
// shape and its brush together (DSSAT), a record of a shape scattered with
// random size and angle, a gradient-painted straight line, and the two
// dispatchers that turn an outline/fill choice into drawing calls.
//
// Brush space: the radial gradient fills the disk of radius 0.5 about the
// origin; the linear gradient fills the square from (-1, -1) to (1, 1). A
// shape placed by DSSAT has the same transform as its brush.
#pragma once

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "render/Color.h"

class CGrafDest;
class CGEllipse;
class CGLine;
class CShape;
class CTolvanePalette;
class CVertList;

class CVirtBrush {
 public:
  virtual ~CVirtBrush() = default;

  // brush matrix = T(translation) x Rz(angle) x S(scale) x T(-origin).
  void SetBrushXform(const CVec& origin, const CVec& scale, double angle, const CVec& translation);
  // brush matrix = T(translation) x Rz(angle) x S(scale); the stored origin
  // is left as it was.
  void SetBrushXformNoOrigin(const CVec& scale, double angle, const CVec& translation);
  bool IsOutlined() const { return m_iStyle != 0; }
  // The largest magnitude of the 2x2 part of m, at least 1, truncated.
  static int GetPixelScale(const CMatrix& m);

  // Paints a closed shape whose points are in local space. eVBXType: 1 when
  // local is the brush matrix (PostScript output in brush space), 0 when
  // PostScript output stands in world space.
  virtual void PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                           const CMatrix& device) const = 0;
  // Paints an ellipse primitive given in world space.
  virtual void PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const = 0;
  // 0 radial gradient, 1 linear gradient, 3 solid.
  virtual int GetType() const = 0;

  // 0: no outline; any other value: outlined. A solid brush reads 0 as fill
  // only, 1 fill and outline, 2 outline only.
  int m_iStyle = 0;
  // In world units.
  double m_OutlineWidth = 0.001;
  CColor m_OutlineColor = g_ColorGreen;
  // Solid: the fill; linear: the start colour; radial: the rim colour.
  CColor m_Color1 = g_ColorBlack;
  // Linear: the end colour; radial: the centre colour.
  CColor m_Color2 = g_ColorWhite;
  // Brush space to world.
  CMatrix m_BrushMatrix;
  CVec m_Origin = CVec(0, 0, 0);
  CVec m_Scale = CVec(1, 1, 0);
  CVec m_Translation = CVec(0, 0, 0);
  double m_Angle = 0;
  // Painting refuses to run until the transform is set.
  bool m_bXformSet = false;

 protected:
  CVirtBrush() = default;
  CVirtBrush(const CVirtBrush&) = default;
  CVirtBrush& operator=(const CVirtBrush&) = default;
};

class CGradientDisk : public CVirtBrush {
 public:
  CGradientDisk() = default;
  // Fills the shape with colour 1, paints the radial gradient inside it and
  // outlines it when outlined.
  void PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                   const CMatrix& device) const override;
  // The radial gradient inside the ellipse; no outline.
  void PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const override;
  int GetType() const override { return 0; }
};

class CGradientRect : public CVirtBrush {
 public:
  CGradientRect() = default;
  void PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                   const CMatrix& device) const override;
  void PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const override;
  int GetType() const override { return 1; }

  // Non-zero: the ramp runs along brush x.
  int m_bHorizontal = 0;
};

class CSolidBrush : public CVirtBrush {
 public:
  CSolidBrush() = default;
  void PaintWithMe(CGrafDest* dest, const CVertList& shape, const CMatrix& local, int eVBXType,
                   const CMatrix& device) const override;
  // Outlines the ellipse when outlined; never fills it.
  void PaintWithMe(CGrafDest* dest, const CGEllipse& ellipse, const CMatrix& device) const override;
  int GetType() const override { return 3; }
};

// Places the shape and the brush by the same transform and paints it. A null
// brush is logged; a null shape draws nothing.
void DSSAT(CGrafDest* dest, const CShape* shape, const CVec& origin, const CVec& scale, double angle,
           const CVec& translation, CVirtBrush* brush, const CMatrix& device);

// A shape to be drawn with random variation of its size and angle. Neither
// the shape nor the brush is owned.
class CRxsData {
 public:
  // A null shape is logged and stored all the same.
  CRxsData(const CShape* shape, const CVec& position);

  const CShape* m_pShape = nullptr;
  CVec m_Position;
  CVec m_Scale = CVec(0.05, 0.05, 0);
  CVec m_Origin = CVec(0, 0, 0);
  // Relative: 0.2 is +-20 %.
  double m_ScaleVar = 0;
  double m_Angle = 0;
  double m_AngleVar = 0;
  CVirtBrush* m_pBrush = nullptr;
};

// Draws the record with a random x scale, y scale and angle (three draws;
// in mode 2 a coin flip after the y scale mirrors it: four draws). A record
// without a shape draws nothing after the same draws.
void DrawRxsData(CGrafDest* dest, const CRxsData& record, const CMatrix& device, int mode);

// A rectangle along the line, as long as the line and `width` wide, shaded
// across its width from colour 1 (right of start -> end) towards colour 2.
void DrawGradientLine(CGrafDest* dest, const CGLine& line, double width, const CColor& colour1,
                      const CColor& colour2, const CMatrix& device);

// Outline and/or fill of a vertex list or an ellipse by an outline/fill
// value: 0 nothing, 1 outline, 2 fill, 3 fill and outline, 4 random (one draw
// of 1..3 giving outline, fill and outline, fill). Both colours are always
// taken from the palette (six draws), whatever the value.
void DOFS(CGrafDest* dest, const CVertList& list, int outFill, double width, const CTolvanePalette& palette,
          unsigned outlineIndex, unsigned fillIndex, const CMatrix& device);
// As DOFS, the list's points in local space (width in world units).
void DOFS(CGrafDest* dest, const CVertList& list, const CMatrix& local, int outFill, double width,
          const CTolvanePalette& palette, unsigned outlineIndex, unsigned fillIndex, const CMatrix& device);
void DOFC(CGrafDest* dest, const CVec& centre, double rx, double ry, int outFill, double width,
          const CTolvanePalette& palette, unsigned outlineIndex, unsigned fillIndex, const CMatrix& device);
