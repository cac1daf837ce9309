// A device context that draws nothing: for a picture whose raster side is not
// wanted (only its PostScript file is written). Every call answers as a
// raster surface of the same size would, so the drawing code runs exactly as
// it does on the surface, random draw for random draw; no pixel memory is
// ever made.
#pragma once

#include "platform/DeviceContext.h"

class DiscardingDeviceContext final : public DeviceContext {
 public:
  DiscardingDeviceContext(int width, int height) : m_Width(width), m_Height(height) {}

  int Width() const override { return m_Width; }
  int Height() const override { return m_Height; }

  void Polygon(const POINT*, std::size_t) override {}
  void Polyline(const POINT*, std::size_t) override {}
  void Line(int, int, int, int) override {}
  void Ellipse(const RECT&) override {}
  void Arc(const RECT&, POINT, POINT) override {}
  void FillSolidRect(const RECT&, COLORREF) override {}
  void TextOut(int, int, const std::string&) override {}

  void ClipToPolygon(const POINT* points, std::size_t count) override;
  void ClipToEllipse(const RECT&) override { m_HasClip = true; }
  void RemoveClip() override { m_HasClip = false; }
  bool HasClip() const override { return m_HasClip; }

  bool GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                    const GradientTriangle* triangles, std::size_t triangleCount) override;
  bool BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
              int sy) override;
  bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy,
                  int sw, int sh) override;

  void SetPixel(int, int, COLORREF) override {}
  // Black inside (nothing is ever drawn), CLR_INVALID outside.
  COLORREF GetPixel(int x, int y) const override;

 private:
  int m_Width = 0;
  int m_Height = 0;
  bool m_HasClip = false;
};
