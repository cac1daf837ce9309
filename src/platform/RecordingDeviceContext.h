// A device context that draws nothing and records every call with its integer
// arguments, so that tests can check exactly what the drawing code asked for.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/DeviceContext.h"

// One recorded call. The arguments, in order:
//   Pen colour width | NullPen | Brush colour | HollowBrush | NullBrush
//   TextColor colour
//   Polygon / Polyline / ClipToPolygon x0 y0 x1 y1 ...
//   Line x0 y0 x1 y1
//   Ellipse / ClipToEllipse left top right bottom
//   Arc left top right bottom startX startY endX endY
//   FillSolidRect left top right bottom colour
//   TextOut x y (the text in `text`)
//   RemoveClip
//   GradientFill vertexCount triangleCount, then x y red green blue alpha per
//     vertex, then v0 v1 v2 per triangle
//   BitBlt dx dy w h sx sy sameContext(1/0)
//   StretchBlt dx dy dw dh sx sy sw sh sameContext(1/0)
//   SetPixel x y colour
struct DcCall {
  std::string name;
  std::vector<long long> args;
  std::string text;

  // "Name a b c" (and " \"text\"" for TextOut).
  std::string ToString() const;
};

// The calls are kept in flat arrays (one entry per call, the arguments of all
// calls one after another) and handed out as DcCall values only when Calls()
// is asked for: a drawing of a million calls is then a few large arrays, not
// a million small ones. A context that goes away hands its arrays on to the
// next one made on its thread, so that a test drawing many pictures in turn
// fills memory it has already touched.
class RecordingDeviceContext : public DeviceContext {
 public:
  explicit RecordingDeviceContext(int width = 0, int height = 0);
  RecordingDeviceContext(const RecordingDeviceContext&) = delete;
  RecordingDeviceContext& operator=(const RecordingDeviceContext&) = delete;
  ~RecordingDeviceContext() override;

  // Every call recorded so far, in order. The vector is the context's own and
  // is brought up to date by each call of Calls().
  const std::vector<DcCall>& Calls() const;
  // Every call's ToString, one per line.
  std::string Log() const;
  void Clear();

  int Width() const override { return m_Width; }
  int Height() const override { return m_Height; }

  DcPen SelectPen(const DcPen& pen) override;
  DcBrush SelectBrush(const DcBrush& brush) override;
  COLORREF SetTextColor(COLORREF colour) override;

  void Polygon(const POINT* points, std::size_t count) override;
  void Polyline(const POINT* points, std::size_t count) override;
  void Line(int x0, int y0, int x1, int y1) override;
  void Ellipse(const RECT& box) override;
  void Arc(const RECT& box, POINT start, POINT end) override;
  void FillSolidRect(const RECT& rect, COLORREF colour) override;
  void TextOut(int x, int y, const std::string& text) override;

  void ClipToPolygon(const POINT* points, std::size_t count) override;
  void ClipToEllipse(const RECT& box) override;
  void RemoveClip() override;
  bool HasClip() const override { return m_HasClip; }

  bool GradientFill(const GradientVertex* vertices, std::size_t vertexCount,
                    const GradientTriangle* triangles, std::size_t triangleCount) override;
  bool BitBlt(int dx, int dy, int w, int h, const DeviceContext& source, int sx,
              int sy) override;
  bool StretchBlt(int dx, int dy, int dw, int dh, const DeviceContext& source, int sx, int sy,
                  int sw, int sh) override;

  void SetPixel(int x, int y, COLORREF colour) override;
  COLORREF GetPixel(int x, int y) const override { return CLR_INVALID; }

 private:
  // One call: its name (a literal), where its arguments start in m_Args
  // and how many there are, and its text's index in m_Texts (or -1).
  struct Entry {
    const char* name;
    std::size_t firstArg;
    std::size_t argCount;
    std::ptrdiff_t text;
  };
  struct Store {
    std::vector<Entry> entries;
    std::vector<long long> args;
    std::vector<std::string> texts;
  };

  struct Spare;
  static Spare& ThreadSpare();

  void Add(const char* name, std::initializer_list<long long> args = {});
  void AddPoints(const char* name, const POINT* points, std::size_t count);
  DcCall MakeCall(const Entry& entry) const;

  int m_Width = 0;
  int m_Height = 0;
  bool m_HasClip = false;
  Store m_Store;
  mutable std::vector<DcCall> m_Calls;  // the first m_Calls.size() entries, as values
};
