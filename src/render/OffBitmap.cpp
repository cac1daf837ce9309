#include "render/OffBitmap.h"

#include <algorithm>
#include <cmath>

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "platform/DeviceContext.h"
#include "render/GrafDest.h"

bool GO_LineMissesBitmap(const CGrafDest* dest, const CVec& a, const CVec& b, double width, const CMatrix& device) {
  if (dest == nullptr || dest->GetVectorDest() != nullptr) return false;
  const DeviceContext* dc = dest->GetBitmapDC();
  if (dc == nullptr) return false;
  // The pen in pixels as GO_Line makes it: a negative width is in pixels
  // already. The margin covers a whole pen (square ends reach past half of
  // it) and the smoothing of its edges.
  const double pen = width < 0 ? -width : width * std::fabs(device.getval(0, 0));
  const double margin = pen + 4;
  const CVec p = device.Transformed2D(a);
  const CVec q = device.Transformed2D(b);
  const double values[] = {p.x, p.y, q.x, q.y, margin};
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return std::max(p.x, q.x) < -margin || std::min(p.x, q.x) > dc->Width() + margin ||
         std::max(p.y, q.y) < -margin || std::min(p.y, q.y) > dc->Height() + margin;
}
