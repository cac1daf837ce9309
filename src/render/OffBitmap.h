// A quick test that lets a generator making very many strokes skip those that
// cannot show: a form may lie mostly outside the picture, and each stroke
// there would still go through the device. Skipping the call never changes
// the picture; the caller keeps every random draw of the stroke.
#pragma once

class CGrafDest;
class CMatrix;
class CVec;

// Whether GO_Line(dest, a, b, colour, width, device) would leave every pixel
// as it is: true only for a destination that draws into a bitmap and writes
// no vector output, when the line, widened by its pen and a margin, lies
// wholly outside the bitmap. False whenever in doubt (coordinates or widths
// that are not finite numbers are left to GO_Line).
bool GO_LineMissesBitmap(const CGrafDest* dest, const CVec& a, const CVec& b, double width, const CMatrix& device);
