/*
 * Turns each drawing call into a name and a run of integers, with a string besides for text
 * output, and draws nothing. Add and AddPoints append an entry that marks its slice of one shared
 * argument array, so the entry has to be pushed before its arguments. Log formats those slices
 * directly, while Calls converts them to values on demand and caches them. The constructor and
 * destructor pass the emptied arrays from one context to the next through a per-thread spare.
 */
#include "platform/RecordingDeviceContext.h"

#include <string_view>
#include <utility>

namespace {

// "Name a b c" (and " \"text\"" for TextOut), appended to s.
void AppendCallText(std::string& s, const char* name, const long long* args, std::size_t count,
                    const std::string* text) {
  s += name;
  for (std::size_t i = 0; i < count; ++i) {
    s += ' ';
    s += std::to_string(args[i]);
  }
  // Compared by content, because ToString passes the characters of a std::string and not the
  // recorded literal. The quotes are written even when there is no text.
  if (std::string_view(name) == "TextOut") {
    s += " \"";
    if (text != nullptr) s += *text;
    s += '"';
  }
}

}  // namespace

std::string DcCall::ToString() const {
  std::string s;
  AppendCallText(s, name.c_str(), args.data(), args.size(), &text);
  return s;
}

// The arrays of the last context that went away on this thread, emptied, for
// the next one. A context that goes away after the thread's own objects have
// been destroyed (one of static life) keeps its arrays to itself.
struct RecordingDeviceContext::Spare {
  Store store;
  bool holds = false;
  ~Spare();
};

namespace {
// Kept outside Spare because it is read after the spare's destructor has run, when the spare
// itself may no longer be touched.
thread_local bool t_SpareGone = false;
}

RecordingDeviceContext::Spare::~Spare() { t_SpareGone = true; }

RecordingDeviceContext::Spare& RecordingDeviceContext::ThreadSpare() {
  thread_local Spare spare;
  return spare;
}

RecordingDeviceContext::RecordingDeviceContext(int width, int height)
    : m_Width(width), m_Height(height) {
  if (!t_SpareGone) {
    Spare& spare = ThreadSpare();
    if (spare.holds) {
      m_Store = std::move(spare.store);
      // A moved-from store has no state to rely on, so it is replaced by a fresh one.
      spare.store = Store{};
      spare.holds = false;
    }
  }
}

RecordingDeviceContext::~RecordingDeviceContext() {
  if (t_SpareGone) return;
  Spare& spare = ThreadSpare();
  // The larger arrays are kept.
  if (!spare.holds || spare.store.args.capacity() < m_Store.args.capacity()) {
    // Clearing drops the elements but keeps the capacity, which is what the next context gains.
    // Only the argument capacity decides: a spare of 100 gives way to 400, while on a tie the
    // spare stays and this context's arrays are freed.
    m_Store.entries.clear();
    m_Store.args.clear();
    m_Store.texts.clear();
    spare.store = std::move(m_Store);
    spare.holds = true;
  }
}

const std::vector<DcCall>& RecordingDeviceContext::Calls() const {
  // Entries are only appended between calls of Clear, so the cached front part stays valid. With 5
  // entries and 3 cached, only entries 3 and 4 are converted. The growth may move the elements, so
  // references into the vector do not outlast a later call.
  if (m_Calls.size() < m_Store.entries.size()) {
    m_Calls.reserve(m_Store.entries.size());
    for (std::size_t i = m_Calls.size(); i < m_Store.entries.size(); ++i) {
      m_Calls.push_back(MakeCall(m_Store.entries[i]));
    }
  }
  return m_Calls;
}

DcCall RecordingDeviceContext::MakeCall(const Entry& entry) const {
  DcCall call;
  call.name = entry.name;
  // Entries hold an offset and not a pointer, since the argument array reallocates as it grows.
  const auto first = m_Store.args.begin() + static_cast<std::ptrdiff_t>(entry.firstArg);
  call.args.assign(first, first + static_cast<std::ptrdiff_t>(entry.argCount));
  if (entry.text >= 0) call.text = m_Store.texts[static_cast<std::size_t>(entry.text)];
  return call;
}

void RecordingDeviceContext::Clear() {
  m_Store.entries.clear();
  m_Store.args.clear();
  m_Store.texts.clear();
  // The cache has to go too: Calls compares sizes only and would otherwise hand out old calls as
  // new ones. The clip flag is not touched.
  m_Calls.clear();
}

std::string RecordingDeviceContext::Log() const {
  std::string s;
  for (const Entry& entry : m_Store.entries) {
    AppendCallText(s, entry.name, m_Store.args.data() + entry.firstArg, entry.argCount,
                   entry.text >= 0 ? &m_Store.texts[static_cast<std::size_t>(entry.text)] : nullptr);
    s += '\n';
  }
  return s;
}

void RecordingDeviceContext::Add(const char* name, std::initializer_list<long long> args) {
  // The argument count before the insert is the new slice's start. With 6 arguments held, a Line
  // gets start 6 and count 4, and the next call starts at 10.
  m_Store.entries.push_back(Entry{name, m_Store.args.size(), args.size(), -1});
  m_Store.args.insert(m_Store.args.end(), args);
}

void RecordingDeviceContext::AddPoints(const char* name, const POINT* points, std::size_t count) {
  // Null points leave just the name on record, whatever the count says.
  if (points == nullptr) {
    Add(name);
    return;
  }
  // Each point gives two arguments, so a triangle has an argCount of 6.
  m_Store.entries.push_back(Entry{name, m_Store.args.size(), 2 * count, -1});
  for (std::size_t i = 0; i < count; ++i) {
    m_Store.args.push_back(points[i].x);
    m_Store.args.push_back(points[i].y);
  }
}

DcPen RecordingDeviceContext::SelectPen(const DcPen& pen) {
  if (pen.style == PenStyle::Null) {
    Add("NullPen");
  } else {
    Add("Pen", {static_cast<long long>(pen.colour), pen.width});
  }
  return DeviceContext::SelectPen(pen);
}

DcBrush RecordingDeviceContext::SelectBrush(const DcBrush& brush) {
  switch (brush.style) {
    case BrushStyle::Solid:
      Add("Brush", {static_cast<long long>(brush.colour)});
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
  Add("TextColor", {static_cast<long long>(colour)});
  return DeviceContext::SetTextColor(colour);
}

void RecordingDeviceContext::Polygon(const POINT* points, std::size_t count) {
  AddPoints("Polygon", points, count);
}

void RecordingDeviceContext::Polyline(const POINT* points, std::size_t count) {
  AddPoints("Polyline", points, count);
}

void RecordingDeviceContext::Line(int x0, int y0, int x1, int y1) {
  Add("Line", {x0, y0, x1, y1});
}

void RecordingDeviceContext::Ellipse(const RECT& box) {
  Add("Ellipse", {box.left, box.top, box.right, box.bottom});
}

void RecordingDeviceContext::Arc(const RECT& box, POINT start, POINT end) {
  Add("Arc", {box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y});
}

void RecordingDeviceContext::FillSolidRect(const RECT& rect, COLORREF colour) {
  Add("FillSolidRect", {rect.left, rect.top, rect.right, rect.bottom, static_cast<long long>(colour)});
}

void RecordingDeviceContext::TextOut(int x, int y, const std::string& text) {
  Add("TextOut", {x, y});
  // The index is taken before the push, so the first text gets 0. It replaces the -1 that Add put
  // in the entry.
  m_Store.entries.back().text = static_cast<std::ptrdiff_t>(m_Store.texts.size());
  m_Store.texts.push_back(text);
}

void RecordingDeviceContext::ClipToPolygon(const POINT* points, std::size_t count) {
  AddPoints("ClipToPolygon", points, count);
  // Fewer than three points enclose no area: the call is recorded, but the clip flag stays as it
  // was.
  if (points != nullptr && count >= 3) {
    m_HasClip = true;
  }
}

void RecordingDeviceContext::ClipToEllipse(const RECT& box) {
  Add("ClipToEllipse", {box.left, box.top, box.right, box.bottom});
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
  Add("GradientFill", {static_cast<long long>(vertexCount), static_cast<long long>(triangleCount)});
  if (vertices == nullptr || triangles == nullptr) {
    // Without both arrays only the two counts are recorded, and the call succeeds only if both are
    // zero.
    return vertexCount == 0 && triangleCount == 0;
  }
  std::vector<long long>& args = m_Store.args;
  // Add counted the two leading arguments. This must match what the loops append, or the slice
  // would end early or run into the next call's: 4 vertices and 2 triangles give 2 + 24 + 6 = 32.
  m_Store.entries.back().argCount += 6 * vertexCount + 3 * triangleCount;
  for (std::size_t i = 0; i < vertexCount; ++i) {
    const GradientVertex& v = vertices[i];
    args.insert(args.end(), {v.x, v.y, v.red, v.green, v.blue, v.alpha});
  }
  bool ok = true;
  for (std::size_t i = 0; i < triangleCount; ++i) {
    const GradientTriangle& t = triangles[i];
    args.insert(args.end(), {t.v0, t.v1, t.v2});
    // An index past the vertices makes the result false, but the triangle and those after it are
    // still recorded. With 4 vertices the highest valid index is 3.
    if (t.v0 >= vertexCount || t.v1 >= vertexCount || t.v2 >= vertexCount) {
      ok = false;
    }
  }
  return ok;
}

bool RecordingDeviceContext::BitBlt(int dx, int dy, int w, int h, const DeviceContext& source,
                                    int sx, int sy) {
  // The source is only compared by address, to tell a copy within this context from one out of
  // another; its pixels are not read.
  Add("BitBlt", {dx, dy, w, h, sx, sy, &source == this ? 1 : 0});
  return true;
}

bool RecordingDeviceContext::StretchBlt(int dx, int dy, int dw, int dh,
                                        const DeviceContext& source, int sx, int sy, int sw,
                                        int sh) {
  Add("StretchBlt", {dx, dy, dw, dh, sx, sy, sw, sh, &source == this ? 1 : 0});
  return true;
}

void RecordingDeviceContext::SetPixel(int x, int y, COLORREF colour) {
  Add("SetPixel", {x, y, static_cast<long long>(colour)});
}
