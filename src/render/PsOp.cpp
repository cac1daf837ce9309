#include "render/PsOp.h"

#include <cerrno>
#include <cmath>
#include <string>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"

namespace {

// PostScript reals hold about +-1e38; anything near that is no picture
// coordinate, so values beyond this are refused like non-finite ones.
constexpr double kMaxPsValue = 1e30;

// The part of an element's text shown in the message when it is skipped.
constexpr size_t kShownTextLength = 256;

bool IsWritable(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxPsValue; }

// A text safe as part of a PostScript name: characters that would end or
// break a name (blanks, delimiters, control and non-ASCII bytes) and '#'
// itself are written as #XX, so every distinct name stays distinct.
std::string PsNameText(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool regular = c > 32 && c < 127;
    switch (c) {
      case '(': case ')': case '<': case '>': case '[': case ']':
      case '{': case '}': case '/': case '%': case '#':
        regular = false;
        break;
      default:
        break;
    }
    if (regular) {
      out += ch;
    } else {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// The value a number has once written with "%f".
double Printed(double v) {
  double out = 0.0;
  ParseDouble(StrPrintf("%f", v), out);
  return out;
}

std::string FileNamePart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The text of one element (a line, a path with its paint operator, a shading)
// and whether every number in it can be written.
class CPsOp::Element {
 public:
  template <typename... Args>
  void Add(const char* format, Args... args) {
    (Check(args), ...);
    m_Text += StrPrintf(format, args...);
  }
  void Raw(const char* text) { m_Text += text; }
  void Append(const Element& other) {
    m_Text += other.m_Text;
    m_bOk = m_bOk && other.m_bOk;
  }
  bool Ok() const { return m_bOk; }
  const std::string& Text() const { return m_Text; }

 private:
  void Check(double v) {
    if (!IsWritable(v)) m_bOk = false;
  }
  void Check(int) {}
  void Check(const char*) {}

  std::string m_Text;
  bool m_bOk = true;
};

CPsOp::CPsOp(const char* fileName, SIZE size, double marginPercent) { SetData(fileName, size, marginPercent); }

CPsOp::~CPsOp() {
  Abandon();
  m_FileName.clear();
}

void CPsOp::SetData(const char* fileName, SIZE size, double marginPercent) {
  Abandon();
  m_FileName.clear();
  m_iType = kTypePs;
  if (fileName == nullptr || fileName[0] == '\0') {
    g_Logger.Log(0, "CPsOp::SetData, NULL name");
    return;
  }
  std::string name = fileName;
  // The extension is taken from the file name itself, never from a '.' in a
  // folder name.
  std::string leaf = FileNamePart(name);
  size_t dot = leaf.rfind('.');
  if (dot == std::string::npos) {
    name += ".PS";
    m_iType = kTypePs;
  } else {
    std::string ext = leaf.substr(dot);
    if (EqualsNoCase(ext, ".PS")) {
      m_iType = kTypePs;
    } else if (EqualsNoCase(ext, ".EPS")) {
      m_iType = kTypeEps;
    } else {
      g_Logger.Log(0, "CPsOp::SetData, Incorrect extension for vector file:%s\nShould be .PS or .EPS", ext.c_str());
      name.clear();
    }
  }
  m_FileName = name;
  m_PageSize = size;
  m_dMarginPercent = std::fabs(marginPercent);
}

void CPsOp::Abandon() {
  m_Writer.Discard();
  m_pFile = nullptr;
  m_iWriteError = 0;
}

void CPsOp::WriteHeader() {
  if (m_FileName.empty()) return;
  Abandon();
  // The named paths are the procedures of the file being written.
  m_NamedPaths.RemoveAll();

  // The atomic writer refuses a target that is not a file we may replace,
  // keeps a replaced file's permissions and writes through a symbolic link.
  const int opened = m_Writer.Open(m_FileName);
  m_pFile = m_Writer.File();
  if (m_pFile == nullptr) {
    // The writer's words go to the log; the error names the file and says why.
    g_Logger.Log(2, "Can't open vector file:\n%s\nIs it open in another application?", m_FileName.c_str());
    g_Logger.Log(1, "%s", CannotWriteText(m_FileName, opened).c_str());
    m_FileName.clear();
    return;
  }

  if (m_iType == kTypeEps) {
    // In 64 bits: a margin near the int range added to the page size must
    // not wrap around.
    const long long m = PercentOfDiagonal(m_dMarginPercent, m_PageSize);
    WriteText("%!PS-Adobe-3.0 EPSF-3.0\n");
    WriteText(StrPrintf("%%%%BoundingBox: %lld %lld %lld %lld\n", -m, -m, m + m_PageSize.cx, m + m_PageSize.cy).c_str());
  } else {
    WriteText("%!PS-Adobe-3.0\n");
  }
  // Round ends and corners, as the bitmap's wide pens have, in both types:
  // with the default butt ends the short strokes that make up curves leave
  // gaps and their corners spikes.
  WriteText("1 setlinecap\n1 setlinejoin\n");
  g_Logger.Log(2, "CPsOp::WriteHeader(%s,%d):\n", m_FileName.c_str(), ::fileno(m_pFile));
}

void CPsOp::WriteEndAndClose() {
  if (m_pFile == nullptr) return;
  g_Logger.Log(2, "CPsOp::WriteEndAndClose(%s,%d):\n", m_FileName.c_str(), ::fileno(m_pFile));
  WriteText("showpage\n");
  if (m_iType == kTypeEps) WriteText("%%EndDocument\n");

  CWriteOutcome written = CWriteOutcome::Failed(m_iWriteError);
  if (m_iWriteError == 0) {
    written = m_Writer.Commit();
  } else {
    m_Writer.Discard();
  }
  m_pFile = nullptr;
  if (!written.Written()) {
    g_Logger.Log(2, "CPsOp::WriteEndAndClose(%s), could not close\n", m_FileName.c_str());
    g_Logger.Log(1, "%s", CannotWriteText(m_FileName, written).c_str());
  }
  m_iWriteError = 0;
  m_FileName.clear();
}

void CPsOp::WriteText(const char* text) {
  if (m_pFile == nullptr || m_iWriteError != 0) return;
  size_t len = std::char_traits<char>::length(text);
  errno = 0;
  if (std::fwrite(text, 1, len, m_pFile) != len) m_iWriteError = errno != 0 ? errno : EIO;
}

void CPsOp::Emit(const Element& element) {
  if (m_pFile == nullptr) return;
  if (!element.Ok()) {
    std::string shown = element.Text().substr(0, kShownTextLength);
    g_Logger.Log(1, "Strange coordinate in WriteLine:\n%s\nLine not written", shown.c_str());
    return;
  }
  WriteText(element.Text().c_str());
}

void CPsOp::ScaleAndTranslate(double sx, double sy, double tx, double ty) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("\n\n%12.6f %12.6f scale\n", sx, sy);
  e.Add("%12.6f %12.6f translate\n", tx, ty);
  Emit(e);
}

void CPsOp::Concat(const CMatrix& m) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("[%12.6f %12.6f %12.6f %12.6f %12.6f %12.6f] concat \n", m.getval(0, 0), m.getval(1, 0), m.getval(0, 1),
        m.getval(1, 1), m.getval(0, 3), m.getval(1, 3));
  Emit(e);
}

void CPsOp::GSave() { WriteText("gsave\n"); }
void CPsOp::GRestore() { WriteText("grestore\n"); }
void CPsOp::InitClip() { WriteText("\n\ninitclip\n"); }
void CPsOp::Stroke() { WriteText("\nstroke\n"); }
void CPsOp::Fill() { WriteText("\neofill\n"); }
void CPsOp::Clip() { WriteText("\neoclip\n"); }

void CPsOp::NewPath() { WriteText("newpath\n"); }
void CPsOp::KeepMatrix() { WriteText("matrix currentmatrix\n"); }
void CPsOp::RestoreMatrix() { WriteText("setmatrix\n"); }

void CPsOp::SetLineWidth(double w) {
  if (m_pFile == nullptr) return;
  // A width PostScript cannot hold is written as the thinnest line, as a
  // not-a-number width always was.
  if (!IsWritable(w)) {
    WriteText("0.001 setlinewidth\n");
    return;
  }
  WriteText(StrPrintf("%f setlinewidth\n", w).c_str());
}

void CPsOp::SetColor(COLORREF color) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("%f %f %f setrgbcolor\n", GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
  Emit(e);
}

void CPsOp::SetColorRgb(double r, double g, double b) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("%f %f %f setrgbcolor\n", r, g, b);
  Emit(e);
}

void CPsOp::WriteLine(double x1, double y1, double x2, double y2) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("%f %f moveto %f %f lineto stroke\n", x1, y1, x2, y2);
  Emit(e);
}

void CPsOp::AddPolygonPath(Element& e, const CVec* points, unsigned n) const {
  e.Raw("newpath\n");
  e.Add("%f %f moveto\n", points[0].x, points[0].y);
  for (unsigned i = 1; i < n; ++i) e.Add("  %f %f lineto\n", points[i].x, points[i].y);
  e.Raw("  closepath\n");
}

bool CPsOp::PolygonPath(const CVec* points, unsigned n) {
  if (m_pFile == nullptr || points == nullptr || n <= 2) return false;
  Element e;
  AddPolygonPath(e, points, n);
  Emit(e);
  return e.Ok();
}

void CPsOp::StrokePolygon(const CVec* points, unsigned n) {
  if (m_pFile == nullptr || points == nullptr || n <= 2) return;
  Element e;
  AddPolygonPath(e, points, n);
  e.Raw("    stroke\n");
  Emit(e);
}

void CPsOp::FillPolygon(const CVec* points, unsigned n) {
  if (m_pFile == nullptr || points == nullptr || n <= 2) return;
  Element e;
  AddPolygonPath(e, points, n);
  e.Raw("    eofill\n");
  Emit(e);
}

void CPsOp::StrokePolyline(const CVec* points, unsigned n) {
  if (m_pFile == nullptr || points == nullptr || n <= 1) return;
  Element e;
  e.Add("%f %f moveto\n", points[0].x, points[0].y);
  for (unsigned i = 1; i < n; ++i) e.Add("  %f %f lineto\n", points[i].x, points[i].y);
  e.Raw("  stroke\n");
  Emit(e);
}

void CPsOp::AddPointsPath(Element& e, const CVec* points, unsigned n, unsigned indent) const {
  if (points == nullptr || n == 0) return;
  std::string pad(indent, ' ');
  e.Raw("newpath\n");
  for (unsigned i = 0; i < n; ++i) {
    e.Raw(pad.c_str());
    e.Add(i == 0 ? "%f %f moveto\n" : "%f %f lineto\n", points[i].x, points[i].y);
  }
  e.Raw("closepath\n");
}

void CPsOp::PointsPath(const CVec* points, unsigned n, unsigned indent) {
  if (m_pFile == nullptr || points == nullptr || n == 0) return;
  Element e;
  AddPointsPath(e, points, n, indent);
  Emit(e);
}

void CPsOp::ClipToPoints(const CVec* points, unsigned n) {
  if (m_pFile == nullptr || points == nullptr || n == 0) return;
  Element e;
  AddPointsPath(e, points, n, 0);
  e.Raw("eoclip\n");
  e.Raw("newpath\n");
  Emit(e);
}

void CPsOp::RectPath(double a, double b, double c, double d) {
  if (m_pFile == nullptr) return;
  Element e;
  e.Add("%f %f moveto %f %f lineto\n", a, b, c, b);
  e.Add("  %f %f lineto\n", c, d);
  e.Add("  %f %f lineto\n", a, d);
  e.Raw("  closepath\n");
  Emit(e);
}

void CPsOp::FillRect(const CVec& p, const CVec& q, COLORREF color) {
  if (m_pFile == nullptr) return;
  SetColor(color);
  Element e;
  e.Add("%f %f moveto %f %f lineto\n", p.x, q.y, q.x, q.y);
  e.Add("  %f %f lineto\n", q.x, p.y);
  e.Add("  %f %f lineto\n", p.x, p.y);
  e.Raw("  closepath\n");
  e.Raw("  fill\n");
  Emit(e);
}

bool CPsOp::AddCirclePath(Element& e, double x, double y, double r) const {
  // arct fails when a tangent point meets its corner, which happens when the
  // radius is lost in the written precision (a zero radius among them): such
  // a circle cannot be built, so it is not written.
  if (IsWritable(x) && IsWritable(y) && IsWritable(r) &&
      (Printed(x + r) == Printed(x) || Printed(x - r) == Printed(x) || Printed(y + r) == Printed(y) ||
       Printed(y - r) == Printed(y))) {
    return false;
  }
  e.Add("%f %f moveto\n", x + r, y);
  e.Add("  %f %f %f %f %f arct\n", x + r, y + r, x, y + r, r);
  e.Add("  %f %f %f %f %f arct\n", x - r, y + r, x - r, y, r);
  e.Add("  %f %f %f %f %f arct\n", x - r, y - r, x, y - r, r);
  e.Add("  %f %f %f %f %f arct\n", x + r, y - r, x + r, y, r);
  return true;
}

void CPsOp::CirclePath(double x, double y, double r) {
  if (m_pFile == nullptr) return;
  Element e;
  if (AddCirclePath(e, x, y, r)) Emit(e);
}

void CPsOp::StrokeCircle(double x, double y, double r) {
  if (m_pFile == nullptr) return;
  Element e;
  if (!AddCirclePath(e, x, y, r)) return;
  e.Raw("  closepath stroke\n");
  Emit(e);
}

void CPsOp::FillCircle(double x, double y, double r) {
  if (m_pFile == nullptr || !(r > 0)) return;
  Element e;
  if (!AddCirclePath(e, x, y, r)) return;
  e.Raw("  closepath fill\n");
  Emit(e);
}

void CPsOp::FillCircleAt(const CVec& centre, double r) { FillCircle(centre.x, centre.y, r); }

void CPsOp::AddEllipsePath(Element& e, double x, double y, double rx, double ry) const {
  e.Raw("newpath\n");
  for (int i = 0; i < 100; ++i) {
    double theta = i * g_TwoPi / 100;
    e.Add(i == 0 ? "%f %f moveto\n" : "%f %f lineto\n", x + rx * std::cos(theta), y + ry * std::sin(theta));
  }
  e.Raw("  closepath\n");
}

void CPsOp::EllipsePath(double x, double y, double rx, double ry) {
  if (m_pFile == nullptr) return;
  Element e;
  AddEllipsePath(e, x, y, rx, ry);
  Emit(e);
}

void CPsOp::StrokeEllipse(double x, double y, double rx, double ry) {
  if (m_pFile == nullptr || !(rx > 0) || !(ry > 0)) return;
  Element e;
  AddEllipsePath(e, x, y, rx, ry);
  e.Raw("  stroke\n");
  Emit(e);
}

void CPsOp::FillEllipse(double x, double y, double rx, double ry) {
  if (m_pFile == nullptr || !(rx > 0) || !(ry > 0)) return;
  Element e;
  AddEllipsePath(e, x, y, rx, ry);
  e.Raw("  fill\n");
  Emit(e);
}

void CPsOp::ArcStroke(const CVec& centre, double r, double start, double end) {
  if (m_pFile == nullptr || !(r > 0)) return;
  Element e;
  e.Add("%f %f moveto\n", centre.x + r * std::cos(start), centre.y + r * std::sin(start));
  e.Add("%f %f %f %f %f arc stroke\n", centre.x, centre.y, r, RadToDeg(start), RadToDeg(end));
  Emit(e);
}

void CPsOp::AddShading(Element& e, int type, const Element& coords, COLORREF c0, COLORREF c1) const {
  e.Raw("<<\n");
  e.Add("   /ShadingType %d\n", type);
  e.Raw("   /ColorSpace [ /DeviceRGB ]\n");
  e.Append(coords);
  e.Raw("   /Function <<\n");
  e.Raw("               /FunctionType 2\n");
  e.Raw("               /Domain [ 0 1 ]\n");
  e.Add("               /C0 [ %f %f %f ]\n", GetRValue(c0) / 255.0, GetGValue(c0) / 255.0, GetBValue(c0) / 255.0);
  e.Add("               /C1 [ %f %f %f ]\n", GetRValue(c1) / 255.0, GetGValue(c1) / 255.0, GetBValue(c1) / 255.0);
  e.Raw("               /N 1\n");
  e.Raw("             >>\n");
  e.Raw(">>\n");
  e.Raw("shfill\n");
}

void CPsOp::AxialShading(const CVec& p0, const CVec& p1, COLORREF c0, COLORREF c1) {
  if (m_pFile == nullptr) return;
  Element coords;
  coords.Add("   /Coords [%f %f %f %f ]\n", p0.x, p0.y, p1.x, p1.y);
  Element e;
  AddShading(e, 2, coords, c0, c1);
  Emit(e);
}

void CPsOp::RadialShading(const CVec& centre, double radius, COLORREF c0, COLORREF c1) {
  // A negative radius is refused by shfill and would end the whole file.
  if (m_pFile == nullptr || radius < 0) return;
  Element coords;
  coords.Add("   /Coords [%f %f 0 %f %f %f]\n", centre.x, centre.y, centre.x, centre.y, radius);
  Element e;
  AddShading(e, 3, coords, c0, c1);
  Emit(e);
}

void CPsOp::UnitRadialShading(COLORREF c0, COLORREF c1) { RadialShading(CVec(), 0.5, c0, c1); }

void CPsOp::SteppedRadialFill(const CVec& centre, double rx, double ry, COLORREF inner, COLORREF outer) {
  if (m_pFile == nullptr) return;
  const double ir = GetRValue(inner) / 255.0;
  const double ig = GetGValue(inner) / 255.0;
  const double ib = GetBValue(inner) / 255.0;
  const double orr = GetRValue(outer) / 255.0;
  const double og = GetGValue(outer) / 255.0;
  const double ob = GetBValue(outer) / 255.0;
  // One element, so that a bad centre or radius gives one message, not twenty.
  Element e;
  for (int n = 20; n >= 1; --n) {
    double t = n / 20.0;
    e.Add("%f %f %f setrgbcolor\n", (1 - t) * ir + t * orr, (1 - t) * ig + t * og, (1 - t) * ib + t * ob);
    double erx = t * rx;
    double ery = t * ry;
    if (erx > 0 && ery > 0) {
      AddEllipsePath(e, centre.x, centre.y, erx, ery);
      e.Raw("  fill\n");
    }
  }
  Emit(e);
}

bool CPsOp::NamedPathExists(const char* name) const {
  if (name == nullptr || name[0] == '\0') {
    g_Logger.Log(0, "Empty name in NamedPathExists() call");
    return false;
  }
  return m_NamedPaths.IsPresent(name);
}

std::string CPsOp::DefinedName(const char* name) const {
  for (unsigned i = 0; i < static_cast<unsigned>(m_NamedPaths.GetCount()); ++i) {
    const char* entry = m_NamedPaths.GetStringAt(i);
    if (entry != nullptr && EqualsNoCase(entry, name)) return entry;
  }
  return std::string();
}

void CPsOp::DefineNamedPath(const char* name, const CVec* points, unsigned n) {
  if (m_pFile == nullptr || name == nullptr || name[0] == '\0') return;
  Element e;
  e.Raw("\n\n");
  e.Add("/Draw_%s {\n", PsNameText(name).c_str());
  AddPointsPath(e, points, n, 2);
  e.Raw("} bind def\n\n\n");
  if (!e.Ok()) {
    // Not defined, so the callers will try again (and be told again).
    Emit(e);
    return;
  }
  m_NamedPaths.AddString(name);
  Emit(e);
}

void CPsOp::CallNamedPath(const char* name) {
  if (m_pFile == nullptr || name == nullptr || name[0] == '\0') return;
  // Names match ignoring case, but PostScript names do not: call the
  // procedure by the spelling it was defined with.
  std::string defined = DefinedName(name);
  if (defined.empty()) return;
  WriteText(StrPrintf("\nDraw_%s\n", PsNameText(defined).c_str()).c_str());
}
