// Gradient painting, the gradient half of the graphics output layer. On the
// device context every gradient is a fan or a pair of Gouraud-shaded
// triangles handed to one guarded entry, WindowsGradientFill; on PostScript
// it is a smooth shading, or for ellipses a stack of 20 nested filled
// ellipses.
//
// eVBXType says in which space the PostScript output stands: 1 the local
// space of a shape whose clip has already concatenated it (brush space), 0
// world space; any other value is an error for PostScript output. In brush
// space a brush squashed flat writes no shading (PostScript cannot paint one
// in a space it cannot invert, and the bitmap paints nothing there).
#pragma once

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "platform/DeviceContext.h"
#include "render/Color.h"

class CGrafDest;
class CGradientDisk;
class CGradientRect;
class CVertList;

// The guarded triangle gradient fill: nothing (with a note) for fewer than 3
// vertices; nothing without a device context; nothing, silently, when a
// vertex lies beyond +-32000 or the vertices span less than 5 pixels in x or
// in y.
void WindowsGradientFill(CGrafDest* dest, const GradientVertex* vertices, unsigned n,
                         const GradientTriangle* triangles, int t);

// A disk shaded from the centre colour to the rim colour: a fan of 20
// triangles; PostScript: a radial shading.
void GO_GradientFillCircle(CGrafDest* dest, const CVec& centre, double radius, const CColor& centreColour,
                           const CColor& rimColour, const CMatrix& device);
// The same over an axis-aligned ellipse; PostScript: 20 nested ellipses.
void GO_GradientFillEllipse(CGrafDest* dest, const CVec& centre, double rx, double ry, const CColor& centreColour,
                            const CColor& rimColour, const CMatrix& device);
// The radial gradient of the brush over the disk of radius 0.5 of brush
// space: colour 2 at the centre, colour 1 at the rim. In world space
// (eVBXType 0) PostScript gets a circle of half the brush's x scale, or,
// for a brush scaled unevenly, the unit shading under the brush matrix, so
// that both targets paint the same ellipse.
void GO_PaintGradientDisk(CGrafDest* dest, const CGradientDisk& brush, int eVBXType, const CMatrix& device);
// The linear gradient of the brush over the square from (-1, -1) to (1, 1)
// of brush space: colour 1 at y = -1 to colour 2 at y = 1, or with the
// horizontal flag colour 2 at x = -1 to colour 1 at x = 1.
void GO_PaintGradientRect(CGrafDest* dest, const CGradientRect& brush, int eVBXType, const CMatrix& device);
// The shape filled with a linear gradient placed on its extents: the brush
// square spans twice the extents, so the shape shows the middle half of the
// ramp.
void GO_FillShapeGradientRect(CGrafDest* dest, const CVertList& shape, const CColor& colour1, const CColor& colour2,
                              const CMatrix& device, int horizontal);
// The shape filled with the rim colour, then the radial gradient over the
// disk inscribed in its extents.
void GO_FillShapeGradientDisk(CGrafDest* dest, const CVertList& shape, const CColor& rimColour,
                              const CColor& centreColour, const CMatrix& device);
