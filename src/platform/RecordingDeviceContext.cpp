#include "platform/RecordingDeviceContext.h"

std::string DcCall::ToString() const {
  std::string s = name;
  for (long long a : args) {
    s += ' ';
    s += std::to_string(a);
  }
  if (name == "TextOut") {
    s += " \"";
    s += text;
    s += '"';
  }
  return s;
}

RecordingDeviceContext::RecordingDeviceContext(int width, int height)
    : m_Width(width), m_Height(height) {}

std::string RecordingDeviceContext::Log() const {
  std::string s;
  for (const DcCall& call : m_Calls) {
    s += call.ToString();
    s += '\n';
  }
  return s;
}

DcCall& RecordingDeviceContext::Add(const char* name) {
  m_Calls.push_back(DcCall{name, {}, {}});
  return m_Calls.back();
}

void RecordingDeviceContext::AddPoints(const char* name, const POINT* points, std::size_t count) {
  DcCall& call = Add(name);
  if (points == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    call.args.push_back(points[i].x);
    call.args.push_back(points[i].y);
  }
}

DcPen RecordingDeviceContext::SelectPen(const DcPen& pen) {
  if (pen.style == PenStyle::Null) {
    Add("NullPen");
  } else {
    Add("Pen").args = {static_cast<long long>(pen.colour), pen.width};
  }
  return DeviceContext::SelectPen(pen);
}

DcBrush RecordingDeviceContext::SelectBrush(const DcBrush& brush) {
  switch (brush.style) {
    case BrushStyle::Solid:
      Add("Brush").args = {static_cast<long long>(brush.colour)};
      break;
    case BrushStyle::Hollow:
      Add("HollowBrush");
      break;
    case BrushStyle::Null:
      Add("NullBrush");
      break;
  }
  return DeviceContext::SelectBrush(brush);
}

COLORREF RecordingDeviceContext::SetTextColor(COLORREF colour) {
  Add("TextColor").args = {static_cast<long long>(colour)};
  return DeviceContext::SetTextColor(colour);
}

void RecordingDeviceContext::Polygon(const POINT* points, std::size_t count) {
  AddPoints("Polygon", points, count);
}

void RecordingDeviceContext::Polyline(const POINT* points, std::size_t count) {
  AddPoints("Polyline", points, count);
}

void RecordingDeviceContext::Line(int x0, int y0, int x1, int y1) {
  Add("Line").args = {x0, y0, x1, y1};
}

void RecordingDeviceContext::Ellipse(const RECT& box) {
  Add("Ellipse").args = {box.left, box.top, box.right, box.bottom};
}

void RecordingDeviceContext::Arc(const RECT& box, POINT start, POINT end) {
  Add("Arc").args = {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y};
}

void RecordingDeviceContext::FillSolidRect(const RECT& rect, COLORREF colour) {
  Add("FillSolidRect").args = {rect.left, rect.top, rect.right, rect.bottom,
                               static_cast<long long>(colour)};
}

void RecordingDeviceContext::TextOut(int x, int y, const std::string& text) {
  DcCall& call = Add("TextOut");
  call.args = {x, y};
  call.text = text;
}

void RecordingDeviceContext::ClipToPolygon(const POINT* points, std::size_t count) {
  AddPoints("ClipToPolygon", points, count);
  if (points != nullptr && count >= 3) {
    m_HasClip = true;
  }
}

void RecordingDeviceContext::ClipToEllipse(const RECT& box) {
  Add("ClipToEllipse").args = {box.left, box.top, box.right, box.bottom};
  m_HasClip = true;
}

void RecordingDeviceContext::RemoveClip() {
  Add("RemoveClip");
  m_HasClip = false;
}

bool RecordingDeviceContext::GradientFill(const GradientVertex* vertices,
                                          std::size_t vertexCount,
                                          const GradientTriangle* triangles,
                                          std::size_t triangleCount) {
  DcCall& call = Add("GradientFill");
  call.args = {static_cast<long long>(vertexCount), static_cast<long long>(triangleCount)};
  if (vertices == nullptr || triangles == nullptr) {
    return vertexCount == 0 && triangleCount == 0;
  }
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const GradientVertex& v = vertices[i];
    call.args.insert(call.args.end(), {v.x, v.y, v.red, v.green, v.blue, v.alpha});
  }
  bool ok = true;
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientTriangle& t = triangles[i];
    call.args.insert(call.args.end(), {t.v0, t.v1, t.v2});
    if (t.v0 >= vertexCount || t.v1 >= vertexCount || t.v2 >= vertexCount) {
      ok = false;
    }
  }
  return ok;
}

bool RecordingDeviceContext::BitBlt(int dx, int dy, int w, int h, const DeviceContext& source,
                                    int sx, int sy) {
  Add("BitBlt").args = {dx, dy, w, h, sx, sy, &source == this ? 1 : 0};
  return true;
}

bool RecordingDeviceContext::StretchBlt(int dx, int dy, int dw, int dh,
                                        const DeviceContext& source, int sx, int sy, int sw,
                                        int sh) {
  Add("StretchBlt").args = {dx, dy, dw, dh, sx, sy, sw, sh, &source == this ? 1 : 0};
  return true;
}

void RecordingDeviceContext::SetPixel(int x, int y, COLORREF colour) {
  Add("SetPixel").args = {x, y, static_cast<long long>(colour)};
}
