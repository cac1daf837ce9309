#include "vector/VectorImport.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/VectorFolders.h"
#include "foundation/Files.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/Shape.h"
#include "model/TeskLay.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"
#include "vector/RawWmf.h"

namespace {

constexpr unsigned kMaxShapePoints = 5999;

// Whether a path's text is already as lexically_normal leaves it and names
// something below a folder: parts that are neither empty, "." nor "..", one
// '/' between them, perhaps one before the first, none at the end.
bool IsPlainPathText(std::string_view text) {
  if (!text.empty() && text.front() == '/') text.remove_prefix(1);
  if (text.empty()) return false;
  for (;;) {
    const size_t slash = text.find('/');
    const std::string_view part = text.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    text.remove_prefix(slash + 1);
  }
}

// Whether the outline has a size that scaling to unit size can divide by:
// finite, and not zero in both directions.
bool ScalesToUnitSize(const CShape& shape) {
  CVec min;
  CVec max;
  shape.GetExtents(min, max);
  const double width = max.x - min.x;
  const double height = max.y - min.y;
  const double side = width < height ? height : width;
  return std::isfinite(width) && std::isfinite(height) && side > 0 && std::isfinite(1 / side);
}

}  // namespace

CShapeFileReader::CShapeFileReader() : m_Root(GetShapesDir()), m_bPlainRoot(IsPlainPathText(m_Root.native())) {}

CShapeFileReader::~CShapeFileReader() = default;

// The path below the Shapes folder with backslashes; the file name alone for
// a path outside it.
std::string CShapeFileReader::ShapeNameFor(const std::string& pathText) const {
  // A plain path that starts with the plain folder and a '/' is relative to
  // it by what follows, as the lexical steps below find; the folder walk
  // gives every file such a path, and those steps cost more than reading a
  // small file does.
  const std::string_view text = pathText;
  const std::string_view rootText = m_Root.native();
  if (m_bPlainRoot && text.size() > rootText.size() + 1 && text.substr(0, rootText.size()) == rootText &&
      text[rootText.size()] == '/' && IsPlainPathText(text.substr(rootText.size() + 1))) {
    std::string name(text.substr(rootText.size() + 1));
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
  const std::filesystem::path path(pathText);
  std::filesystem::path rel;
  if (!m_Root.empty()) rel = path.lexically_normal().lexically_relative(m_Root.lexically_normal());
  std::string name;
  if (rel.empty() || *rel.begin() == "..") {
    name = path.filename().string();
  } else {
    for (const auto& part : rel) {
      if (!name.empty()) name += '\\';
      name += part.string();
    }
  }
  return name;
}

std::unique_ptr<CShape> GO_ReadSingleShapeFile(const std::filesystem::path& path, std::string* whyNot) {
  CShapeFileReader reader;
  return reader.Read(path.string(), whyNot);
}

std::unique_ptr<CShape> CShapeFileReader::Read(const std::string& text, std::string* whyNot, CFileKey* identity) {
  // A file that gives no shape is skipped: its reader's text goes to the log,
  // and the reason, in words a person reads, to the caller.
  const auto refuse = [whyNot](const std::string& logText, const std::string& reason) {
    g_Logger.LogText(2, logText);
    if (whyNot != nullptr) *whyNot = reason;
    return nullptr;
  };
  if (whyNot != nullptr) whyNot->clear();
  if (text.empty() || text.size() > kMaxShapePathText) {
    const std::string reason =
        text.empty() ? "it has no name"
                     : StrPrintf("its path is longer than %u characters", static_cast<unsigned>(kMaxShapePathText));
    return refuse("GO_ReadSingleShapeFile, bad filename", reason);
  }
  if (!HasExtension(text, "DXF")) {
    return refuse(StrPrintf("GO_ReadSingleShapeFile, cannot read shape files\nof this type:\n%s", text.c_str()),
                  "it is not a DXF file");
  }
  // A preset keeps the name on one line: a name that breaks it would come
  // back cut short, naming no shape.
  std::string name = ShapeNameFor(text);
  if (name.find_first_of("\n\r") != std::string::npos) {
    return refuse(StrPrintf("GO_ReadSingleShapeFile, line break in the name of:\n%s", text.c_str()),
                  "its name holds a line feed or carriage return, which a preset line cannot hold");
  }
  // Opened once: its size, its bytes and the file noted as read are those
  // of one file, whatever its name holds meanwhile.
  const CFileToRead file(text);
  const std::uintmax_t length = file.IsOpen() ? file.Size() : 0;
  if (length < 500 || length > 100000) {
    // A name that is not a readable file says so rather than its size.
    std::string why = file.FailureReason();
    if (why.empty()) {
      why = "it is " + CountText(length, "byte", "bytes") + "; a shape file must be 500 to 100000 bytes";
    }
    return refuse(StrPrintf("**WARNING**: Single shape DXF file:\n%s\n     is not compatible with Zembrax, too big "
                            "or small (%ju)\n",
                            text.c_str(), length),
                  why);
  }
  // The drawing of the file read before is emptied by the read.
  if (m_pDxf == nullptr) m_pDxf = std::make_unique<CDxfFile>();
  CDxfFile& dxf = *m_pDxf;
  if (!dxf.ReadOpenFile(file)) {
    return refuse(StrPrintf("**WARNING**: Could not read single shape DXF file:\n%s\n", text.c_str()),
                  "it could not be read as a DXF drawing");
  }
  if (dxf.CountEntitiesOfType(DXF_POLYLINE) == 0) {
    return refuse(StrPrintf("**WARNING**: No polylines in single shape DXF file:\n%s\n", text.c_str()),
                  "it holds no polyline that can be read");
  }
  // How near the ends of a polyline that is not marked closed must lie: the
  // drawing is measured for the first such polyline only.
  bool measured = false;
  double tolerance = 0;
  const auto closingTolerance = [&] {
    if (!measured) {
      CVec size;
      dxf.GetSize(size);
      tolerance = (size.x + size.y) / 200;
      measured = true;
    }
    return tolerance;
  };
  bool sizeless = false;
  const auto& entities = dxf.Entities().Entities();
  for (size_t i = 0; i < entities.size(); ++i) {
    if (entities[i]->GetType() != DXF_POLYLINE) continue;
    const auto& pline = static_cast<const CDxfPline&>(*entities[i]);
    const auto& vertices = pline.Vertices();
    size_t count = vertices.size();
    if (!pline.IsClosed()) {
      if (count >= 4 && pline.IsPracticallyClosed(closingTolerance())) {
        --count;  // the last vertex repeats the first
      } else {
        g_Logger.Log(2, "**WARNING** polyline %d is neither logically nor practically closed in :\n%s\n",
                     static_cast<int>(i), text.c_str());
        continue;
      }
    }
    if (count < 3 || count > kMaxShapePoints) continue;
    auto shape = std::make_unique<CShape>();
    shape->AddPoints(vertices.data(), count, [](const CDxfVertex& v) -> const CVec& { return v.m_Point; });
    // The catalogue scales every shape to unit size: an outline without
    // extent, or one too large to measure, gives no shape.
    if (!ScalesToUnitSize(*shape)) {
      sizeless = true;
      continue;
    }
    shape->SetName(name.c_str());
    if (identity != nullptr) *identity = dxf.ReadFrom();
    if (m_bNoteAsShape) file.Note(FileReadKind::Shape);
    return shape;
  }
  return refuse(
      StrPrintf("**WARNING** None of the polylines in single shape DXF file are suitable:\n%s\n", text.c_str()),
      sizeless ? "its outline has no size, or one too large to scale"
               : StrPrintf("none of its polylines is a closed outline of 3 to %u points", kMaxShapePoints));
}

namespace {

constexpr unsigned kMaxFormPoints = 6000;

// A form whose primitives have no extent in x and in y holds nothing usable.
bool HasUsableExtent(const CTeskLay& form) {
  if (form.GetNumPrims() == 0) return false;
  const CVec size = form.GetExtentsSize();
  return size.x > 0 || size.y > 0;
}

// "its 2 entities (ARC, TEXT)", "its entity (SPLINE)": the entities a read
// of the drawing met, by their kinds as the file names them.
std::string EntitiesMetText(const CDxfFile& dxf) {
  const unsigned long long met = dxf.GetEntitiesMet();
  const std::vector<std::string>& kinds = dxf.GetEntityKindsMet();
  std::string list;
  for (const std::string& kind : kinds) list += (list.empty() ? "" : ", ") + kind;
  if (dxf.KindsMetCut()) list += ", ...";
  return (met == 1 ? std::string("its entity") : "its " + CountText(met, "entity", "entities")) + " (" + list + ")";
}

// Why a drawing that was read gave no primitive, in words a person reads:
// the reader's own text for it, and what the drawing holds.
std::string NoPrimitivesReason(const CDxfFile& dxf, bool noneKept) {
  const unsigned long long met = dxf.GetEntitiesMet();
  if (!noneKept) {
    return "No suitable entities in DXF file: " +
           (met == 1 ? EntitiesMetText(dxf) + " is not" : "none of " + EntitiesMetText(dxf) + " is") +
           StrPrintf(" one a form takes (a point, a line, circle or ellipse of some size, or a polyline of at most "
                     "%u vertices)",
                     kMaxFormPoints);
  }
  if (met == 0) return "No entities in DXF file";
  // Entities of kinds the reader passes over (a SPLINE, say), or kept out
  // of the drawing (in paper space, say): the file has them, none is read.
  if (!dxf.ReadKindMet()) {
    return "No entities in DXF file that are read: " + EntitiesMetText(dxf) +
           (met == 1 ? " is of a kind" : " are of kinds") + " that the reader passes over";
  }
  return "No entities in DXF file that are kept: " + EntitiesMetText(dxf) +
         (met == 1 ? " is" : " are") + " in paper space, incomplete or of kinds that the reader passes over";
}

// The primitives of a DXF file's entities, as read; false (with a message)
// when no entity became a primitive. When the file cannot be read as a
// drawing, readError (if given) receives the reader's reason; when it gives
// no primitive, unusable (if given) receives why, and the reader's own text
// goes only to the log. readFrom (if given) is set to the file read, as the
// descriptor it was read through knows it (unknown when none was read).
bool CollectDxfPrimitives(CTeskLay& taken, const CFileToRead& file, std::string* readError = nullptr,
                          std::string* unusable = nullptr, CFileKey* readFrom = nullptr) {
  const std::string& text = file.Name();
  CDxfFile dxf;
  const bool read = dxf.ReadOpenFile(file);
  if (readFrom != nullptr) *readFrom = dxf.ReadFrom();
  if (!read) {
    // A caller that takes the reason says it; the log keeps the line.
    g_Logger.Log(readError != nullptr ? 2 : 0, "Could not read DXF file:\n<%s>", text.c_str());
    if (readError != nullptr) *readError = dxf.GetReadError().empty() ? "it is not a DXF drawing" : dxf.GetReadError();
    return false;
  }
  if (dxf.GetEntityCount() == 0) {
    if (unusable != nullptr) {
      g_Logger.Log(2, "No entities in DXF file:\n<%s>", text.c_str());
      *unusable = NoPrimitivesReason(dxf, true);
    } else {
      g_Logger.LogText(0, StrPrintf("No entities in DXF file:\n<%s>", text.c_str()), {text});
    }
    return false;
  }
  int count = 0;
  for (const auto& e : dxf.Entities().Entities()) {
    switch (e->GetType()) {
      case DXF_POINT:
        taken.AddPointVec(static_cast<const CDxfPoint&>(*e).m_Position);
        ++count;
        break;
      case DXF_LINE: {
        const auto& l = static_cast<const CDxfLine&>(*e);
        if (l.m_Start.x != l.m_End.x || l.m_Start.y != l.m_End.y || l.m_Start.z != l.m_End.z) {
          taken.AddLineVec(l.m_Start, l.m_End);
          ++count;
        }
        break;
      }
      case DXF_POLYLINE: {
        const auto& pl = static_cast<const CDxfPline&>(*e);
        const auto& v = pl.Vertices();
        if (v.size() > kMaxFormPoints) {
          g_Logger.Log(2, "Too many points in DXF file %d. Max is %d\n", static_cast<int>(v.size()),
                       static_cast<int>(kMaxFormPoints));
          break;
        }
        // A closed polyline of fewer than three vertices outlines nothing:
        // its vertices are joined by lines, as an open one's are.
        if (pl.IsClosed() && v.size() >= 3) {
          CShape shape;
          for (const CDxfVertex& vx : v) shape.AddPoint(vx.m_Point);
          taken.AddShape(shape);
        } else {
          for (size_t i = 0; i + 1 < v.size(); ++i) taken.AddLineVec(v[i].m_Point, v[i + 1].m_Point);
        }
        ++count;
        break;
      }
      case DXF_CIRCLE: {
        const auto& c = static_cast<const CDxfCircle&>(*e);
        if (c.m_Radius > 0) {
          taken.AddEllipseVec(c.m_Centre, c.m_Radius, c.m_Radius);
          ++count;
        }
        break;
      }
      case DXF_ELLIPSE: {
        const auto& el = static_cast<const CDxfEllipse&>(*e);
        if (el.m_XRadius > 0 && el.m_YRadius > 0) {
          taken.AddEllipseVec(el.m_Centre, el.m_XRadius, el.m_YRadius);
          ++count;
        }
        break;
      }
      default: break;
    }
  }
  if (count == 0) {
    g_Logger.Log(2, "No suitable entities in DXF file:\n<%s>", text.c_str());
    if (unusable != nullptr) *unusable = NoPrimitivesReason(dxf, false);
    return false;
  }
  return true;
}

// Reads the file as the compatibility test does and leaves its primitives, not
// yet normalised, in read; false when it is no usable form, with the reason in
// words a person reads (left empty when a box has already said it). A DXF
// or WMF file that cannot be read as a drawing leaves reason empty and gives
// the reader's reason in drawingError. readFrom, when given, is set to the file
// read, as the descriptor it was read through knows it.
bool ReadCompatibleForm(CTeskLay& read, const CFileToRead& file, std::string& reason,
                        std::string* drawingError = nullptr, CFileKey* readFrom = nullptr) {
  reason.clear();
  const std::string& text = file.Name();
  // Opened once: its size and its bytes are those of one file.
  const std::uintmax_t length = file.IsOpen() ? file.Size() : 0;
  // A name that is not a readable file says so rather than its size.
  const auto badSize = [&](const char* type, unsigned most) {
    g_Logger.Log(2, "File %s size is bad for a Zembrax layout (%ju bytes)\n", text.c_str(), length);
    reason = file.FailureReason();
    if (reason.empty()) {
      reason =
          "it is " + CountText(length, "byte", "bytes") + StrPrintf("; a %s form must be 25 to %u bytes", type, most);
    }
    return false;
  };
  // A file that cannot be opened (no permission to read it) says the
  // system's reason rather than its size or its contents'.
  const auto unreadable = [&]() {
    reason = file.FailureReason();
    if (reason.empty()) return false;
    g_Logger.Log(2, "Cannot read the vector file %s: %s\n", text.c_str(), reason.c_str());
    return true;
  };
  // A file there that could not be opened: the system's reason, whatever its size.
  const bool refused = !file.IsOpen() && file.Error() != ENOENT && file.Error() != EINVAL;
  if (HasExtension(text, "WMF")) {
    if (refused && unreadable()) return false;
    if (length < 25 || length > 10240) return badSize("WMF", 10240);
    if (unreadable()) return false;
    // A caller that says why a drawing cannot be read says the reader's
    // reason itself, naming the drawing.
    CRawWmf wmf(file, drawingError != nullptr);
    if (readFrom != nullptr) *readFrom = wmf.ReadFrom();
    if (!wmf.HasRecords() && drawingError != nullptr) {
      *drawingError = wmf.GetReadError();
      return false;
    }
    wmf.CopyToLayout(read);
    if (!HasUsableExtent(read)) {
      g_Logger.Log(2, "GO_ReadVectorFileIntoLayout, no Zembrax compatible vector components in:\n<%s>", text.c_str());
      reason = "it holds no lines or shapes that Zembrax can use";
      return false;
    }
    return true;
  }
  if (HasExtension(text, "DXF")) {
    if (refused && unreadable()) return false;
    if (length < 25 || length > 400000) return badSize("DXF", 400000);
    // A caller that says why a drawing cannot be read also says why one that
    // was read gives no form.
    if (!CollectDxfPrimitives(read, file, drawingError, drawingError != nullptr ? &reason : nullptr, readFrom)) {
      g_Logger.Log(2, "GO_ReadVectorFileIntoLayout Could not read\n<%s>\ninto layout", text.c_str());
      return false;
    }
    // The test is made on the form as a reader of the file gets it: normalised.
    CTeskLay normalised;
    normalised.AppendPrimitives(read);
    normalised.NormaliseToUnitBox();
    if (!HasUsableExtent(normalised)) {
      g_Logger.Log(2, "GO_ReadVectorFileIntoLayout, no Zembrax compatible vector components in:\n<%s>", text.c_str());
      reason = "it holds no lines or shapes that Zembrax can use";
      return false;
    }
    return true;
  }
  g_Logger.LogText(0, StrPrintf("File %s is\nnot of the right type for Zembrax vector data", text.c_str()), {text});
  return false;
}

}  // namespace

bool ReadDXFLayout(CTeskLay& form, const std::filesystem::path& path) {
  // Collected first so that nothing reaches the form unless the file was read.
  CTeskLay taken;
  if (!CollectDxfPrimitives(taken, CFileToRead(path.string()))) return false;
  form.AppendPrimitives(taken);
  form.NormaliseToUnitBox();
  return true;
}

bool GO_IsCompatibleVectorFile(const std::filesystem::path& path) {
  CTeskLay scratch;
  std::string reason;
  return ReadCompatibleForm(scratch, CFileToRead(path.string()), reason);
}

namespace {

// GO_ReadVectorFileIntoLayout for a file of a kind that is named in its
// boxes ("letter file"); a user form's drawing when null.
bool ReadVectorFileIntoLayout(CTeskLay& form, const std::filesystem::path& path, const char* kind) {
  const std::string text = path.string();
  if (text.empty()) {
    g_Logger.Log(0, "GO_ReadVectorFileIntoLayout, bad filename.\n");
    return false;
  }
  // The file is read once: what the compatibility test read becomes the form.
  CTeskLay read;
  std::string reason;
  std::string drawingError;
  bool compatible = false;
  // Opened once: the file looked at, read and noted is one file (see
  // foundation/FilesReadSet.h), whatever its name holds by now.
  const CFileToRead file(text);
  CFileKey readFrom;
  {
    // A drawing that cannot be read is said once below, named, with the
    // reader's reason; the reader's own box goes to the log.
    DxfMessageScope quiet{DxfMessageScope::Quiet{}};
    compatible = ReadCompatibleForm(read, file, reason, &drawingError, &readFrom);
  }
  if (readFrom.IsKnown()) file.Note(FileReadKind::PictureFile);
  if (!compatible) {
    // The reader's own text goes to the log; the person reads which file and why.
    g_Logger.Log(2, "GO_ReadVectorFileIntoLayout, incompatible vector file.\n<%s>", text.c_str());
    if (!drawingError.empty()) {
      // The box names the drawing once: the reader's text names it again
      // after the line it stopped at.
      for (const std::string& again : {" of <" + text + ">", " of " + text}) {
        for (std::size_t at = drawingError.find(again); at != std::string::npos; at = drawingError.find(again, at)) {
          drawingError.erase(at, again.size());
        }
      }
      NamingBox(MB_ICONSTOP,
                StrPrintf("Cannot read the %s %s:\n%s", kind != nullptr ? kind : "drawing", text.c_str(),
                          drawingError.c_str()),
                {text});
    } else if (!reason.empty()) {
      NamingBox(MB_ICONSTOP,
                kind != nullptr ? StrPrintf("Cannot use the %s %s:\n%s", kind, text.c_str(), reason.c_str())
                                : StrPrintf("Cannot use %s as a form:\n%s", text.c_str(), reason.c_str()),
                {text});
    }
    return false;
  }
  form.AppendPrimitives(read);
  form.NormaliseToUnitBox();
  return true;
}

}  // namespace

bool GO_ReadVectorFileIntoLayout(CTeskLay& form, const std::filesystem::path& path) {
  return ReadVectorFileIntoLayout(form, path, nullptr);
}

bool GO_ReadLetterFileIntoLayout(CTeskLay& form, const std::filesystem::path& path) {
  return ReadVectorFileIntoLayout(form, path, "letter file");
}

namespace {

// The file of that name in the letters folder as it is present, whatever the
// case of its name (ASCII letters only), else the name in the folder.
std::string LetterFileNamed(const std::string& wanted) {
  const std::filesystem::path folder = GetDxfLettersDir();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), endIt; !ec && it != endIt; it.increment(ec)) {
    if (EqualsNoCase(it->path().filename().string(), wanted)) return it->path().string();
  }
  return (folder / wanted).string();
}

}  // namespace

std::string MakeDxfLetterFileName(char c) {
  // Characters that cannot stand in a file name have no letter file.
  if (c == '\0' || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
  return LetterFileNamed(c == '?' ? std::string("QMARK.dxf") : std::string(1, c) + ".dxf");
}

std::string MakeDxfLetterFileName(std::string_view character) {
  // A byte of 0x80 or above alone starts no character of a UTF-8 text.
  if (character.size() == 1) {
    return static_cast<unsigned char>(character.front()) < 0x80 ? MakeDxfLetterFileName(character.front())
                                                                : std::string();
  }
  // One well-formed UTF-8 character of two to four bytes: none of its bytes
  // is a NUL, a slash or a control character.
  if (character.size() < 2 || Utf8CharLength(character) != character.size()) return {};
  return LetterFileNamed(std::string(character) + ".dxf");
}

int CountNonBlankChars(const char* text) {
  if (text == nullptr) return 0;
  int n = 0;
  for (const char* p = text; *p != '\0'; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p))) ++n;
  return n;
}
