/*
 * Answers drawing calls from their arguments alone: sources, coordinates and indices are checked
 * to choose the result, and the clip flag is the only state that changes.
 */
#include "platform/DiscardingDeviceContext.h"

#include "platform/RasterDeviceContext.h"

namespace {

bool AllInRange(std::initializer_list<int> values) {
  for (int v : values) {
    if (!IsDeviceCoordInRange(v)) return false;
  }
  return true;
}

}  // namespace

// With a null pointer or fewer than three points the flag keeps its value, so an earlier clip
// stays in force.
void DiscardingDeviceContext::ClipToPolygon(const POINT* points, std::size_t count) {
  if (points != nullptr && count >= 3) m_HasClip = true;
}

bool DiscardingDeviceContext::GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                                           const GradientTriangle* triangles,
                                           std::size_t triangleCount) {
  if ((vertices == nullptr && vertexCount != 0) || (triangles == nullptr && triangleCount != 0)) {
    return false;
  }
  // Every vertex is checked, even one that no triangle uses.
  for (std::size_t i = 0; i < vertexCount; ++i) {
    if (!IsDeviceCoordInRange(vertices[i].x) || !IsDeviceCoordInRange(vertices[i].y)) return false;
  }
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientTriangle& t = triangles[i];
    // With 3 vertices, indices 0 to 2 pass and 3 fails; with none, any triangle fails.
    if (t.v0 >= vertexCount || t.v1 >= vertexCount || t.v2 >= vertexCount) return false;
  }
  return true;
}

bool DiscardingDeviceContext::BitBlt(int, int, int, int, const DeviceContext& source, int, int) {
  // A raster surface copies any block, of no size too, without failing.
  return &source == this || dynamic_cast<const RasterDeviceContext*>(&source) != nullptr;
}

bool DiscardingDeviceContext::StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source,
                                         int sx, int sy, int sw, int sh) {
  if (&source != this && dynamic_cast<const RasterDeviceContext*>(&source) == nullptr) return false;
  // Must come before the zero test: an out-of-range dx with dw = 0 returns true, not false.
  if (!AllInRange({dx, dy, dw, dh, sx, sy, sw, sh})) return true;
  // Negative sizes pass; only zero fails.
  return dw != 0 && dh != 0 && sw != 0 && sh != 0;
}

COLORREF DiscardingDeviceContext::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return CLR_INVALID;
  return RGB(0, 0, 0);
}
