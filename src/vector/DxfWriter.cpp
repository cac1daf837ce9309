// Writing a CDxfFile as an ASCII DXF file.
#include <cerrno>
#include <cmath>

#include "foundation/AtomicFile.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

namespace {

// A null file means the coordinates go out as they stand. CDxfBlock passes null for its contents,
// while the drawing's own entities get the file's transform.
CVec Tp(const CDxfFile* file, const CVec& p) { return file != nullptr ? file->TransformPoint(p) : p; }
double Tl(const CDxfFile* file, double l) { return file != nullptr ? file->TransformLength(l) : l; }

}  // namespace

// A value is one line: a line break inside it (a text or layer name read
// from a file whose lines end in CR alone can hold a LF) would end the value
// there and make the rest of it read as group codes, so CR and LF are
// written as ^M and ^J, the file format's own notation for control
// characters.
void DxfPutString(DxfOut& out, int code, const std::string& value) {
  // Every group is two lines, the code and then its value, so the code line must be followed by
  // exactly one value line.
  out.text += StrPrintf(" %d\r\n", code);
  for (const char c : value) {
    if (c == '\r') {
      out.text += "^M";
    } else if (c == '\n') {
      out.text += "^J";
    } else {
      out.text += c;
    }
  }
  out.text += "\r\n";
}

void DxfPutInt(DxfOut& out, int code, int value) { out.text += StrPrintf(" %d\r\n%d\r\n", code, value); }

// A NaN or infinity is still formatted here; the flag is what counts, because CEntList::WriteAll
// and CDxfBlock discard the whole buffer when it is set. Nothing in this writer clears it. %f
// keeps six decimals, so 0.0000004 is written as 0.000000.
void DxfPutDouble(DxfOut& out, int code, double value) {
  if (!std::isfinite(value)) out.nonFinite = true;
  out.text += StrPrintf(" %d\r\n%f\r\n", code, value);
}

// DXF spreads a point over three codes ten apart: code 10 gives 10, 20 and 30, and code 11 gives
// 11, 21 and 31.
void DxfPutCoords(DxfOut& out, int code, double x, double y, double z) {
  DxfPutDouble(out, code, x);
  DxfPutDouble(out, code + 10, y);
  DxfPutDouble(out, code + 20, z);
}

void DxfPutPoint(DxfOut& out, int code, const CVec& point) { DxfPutCoords(out, code, point.x, point.y, point.z); }

void CDxfEntity::WriteCommonGroups(DxfOut& out) const {
  DxfPutString(out, 8, GetLayerName());
  // An entity without group 62 takes its layer's colour, so the by-layer value needs no group.
  if (m_Colour != kDxfColourByLayer) DxfPutInt(out, 62, m_Colour);
}

void CDxfPoint::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  DxfPutString(out, 0, "POINT");
  WriteCommonGroups(out);
  DxfPutPoint(out, 10, Tp(file, m_Position));
}

void CDxfLine::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  DxfPutString(out, 0, "LINE");
  WriteCommonGroups(out);
  DxfPutPoint(out, 10, Tp(file, m_Start));
  DxfPutPoint(out, 11, Tp(file, m_End));
}

void CDxfCircle::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  DxfPutString(out, 0, "CIRCLE");
  WriteCommonGroups(out);
  DxfPutPoint(out, 10, Tp(file, m_Centre));
  DxfPutDouble(out, 40, Tl(file, m_Radius));
}

void CDxfEllipse::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  // A full ellipse whose major axis lies along x or y: the reader takes it
  // back as the same axis-parallel ellipse.
  double rx = Tl(file, m_XRadius);
  double ry = Tl(file, m_YRadius);
  // DXF wants the longer axis as a vector and the other as a ratio no greater than 1. With rx = 2
  // and ry = 5 the major axis is y: the vector is (0, 5, 0) and the ratio 0.4.
  bool alongX = std::fabs(rx) >= std::fabs(ry);
  double major = alongX ? rx : ry;
  double minor = alongX ? ry : rx;
  // Two zero radii would give 0/0, a NaN that makes WriteAll drop the ellipse; a ratio of 1 keeps
  // it.
  double ratio = major != 0.0 ? std::fabs(minor / major) : 1.0;
  DxfPutString(out, 0, "ELLIPSE");
  WriteCommonGroups(out);
  DxfPutPoint(out, 10, Tp(file, m_Centre));
  // The end of the major axis is relative to the centre, so it must not go through Tp, which
  // transforms positions.
  DxfPutCoords(out, 11, alongX ? std::fabs(major) : 0.0, alongX ? 0.0 : std::fabs(major), 0.0);
  DxfPutDouble(out, 40, ratio);
  DxfPutDouble(out, 41, 0.0);
  DxfPutDouble(out, 42, g_TwoPi);
}

void CDxfArc::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  CVec c = Tp(file, m_Centre);
  DxfPutString(out, 0, "ARC");
  WriteCommonGroups(out);
  // The arc is written flat: the z of the transformed centre is replaced by 0.
  DxfPutCoords(out, 10, c.x, c.y, 0.0);
  DxfPutDouble(out, 40, Tl(file, m_Radius));
  DxfPutDouble(out, 50, m_StartAngle);
  DxfPutDouble(out, 51, m_EndAngle);
}

void CDxfPline::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  // Vertex 0 is read below for the elevation, so an empty polyline has to leave before that.
  if (m_Vertices.empty()) return;
  DxfPutString(out, 0, "POLYLINE");
  WriteCommonGroups(out);
  DxfPutInt(out, 70, m_bClosed ? 1 : 0);
  // Group 66 announces that VERTEX records follow, up to the SEQEND.
  DxfPutInt(out, 66, 1);
  // The polyline's own point carries only its elevation, taken from the first vertex; x and y are
  // placeholders.
  DxfPutCoords(out, 10, 0.0, 0.0, Tp(file, m_Vertices[0].m_Point).z);
  if (m_StartWidth != 0.0) DxfPutDouble(out, 40, m_StartWidth);
  if (m_EndWidth != 0.0) DxfPutDouble(out, 41, m_EndWidth);
  const std::string layer = GetLayerName();
  for (const CDxfVertex& v : m_Vertices) {
    DxfPutString(out, 0, "VERTEX");
    DxfPutString(out, 8, layer);
    DxfPutPoint(out, 10, Tp(file, v.m_Point));
    if (v.m_Bulge != 0.0) DxfPutDouble(out, 42, v.m_Bulge);
    // The widths in the POLYLINE record are defaults for its vertices, so a vertex repeats one
    // only where it differs. With a default of 0.5, a vertex of width 0 must write its 0, or it
    // would inherit 0.5.
    if (v.m_StartWidth != m_StartWidth) DxfPutDouble(out, 40, v.m_StartWidth);
    if (v.m_EndWidth != m_EndWidth) DxfPutDouble(out, 41, v.m_EndWidth);
  }
  DxfPutString(out, 0, "SEQEND");
}

void CDxfText::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  DxfPutString(out, 0, "TEXT");
  WriteCommonGroups(out);
  DxfPutDouble(out, 40, Tl(file, m_Height));
  DxfPutDouble(out, 41, m_WidthFactor);
  DxfPutString(out, 1, m_Text);
  DxfPutInt(out, 72, m_HorzJustify);
  DxfPutInt(out, 73, m_VertJustify);
  CVec p = Tp(file, m_Insertion);
  const CVec& n = m_Extrusion;
  if (!(n.x == 0.0 && n.y == 0.0 && n.z == 1.0)) {
    // The arbitrary axis algorithm: the point in the entity's own plane.
    CVec ax;
    // Near the z axis, a cross product of z with n would be close to zero and give no dependable
    // direction, so y is used instead.
    if (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64)
      ax.SetCrossProduct(CVec(0, 1, 0), n);
    else
      ax.SetCrossProduct(CVec(0, 0, 1), n);
    ax.Normalize3D();
    CVec ay;
    ay.SetCrossProduct(n, ax);
    ay.Normalize3D();
    // All three products read the old p, since the new vector is complete before it is assigned.
    p = CVec(ax.Dot(p), ay.Dot(p), n.Dot(p));
  }
  DxfPutPoint(out, 10, p);
  DxfPutPoint(out, 11, p);
  DxfPutDouble(out, 50, m_Rotation);
  DxfPutDouble(out, 210, 0.0);
  DxfPutDouble(out, 220, 0.0);
  DxfPutDouble(out, 230, 1.0);
}

void CDxfInsert::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  if (m_pBlock == nullptr) return;
  // Both tests come before the first group, so a refused insert leaves no half-written record
  // behind.
  if (m_pBlock->GetName().empty()) {
    DxfMsg("INSERT with no name");
    return;
  }
  DxfPutString(out, 0, "INSERT");
  DxfPutString(out, 2, m_pBlock->GetName());
  WriteCommonGroups(out);
  DxfPutPoint(out, 10, Tp(file, m_Insertion));
  // Block contents are written untransformed, so the file's length scaling has to enter through
  // the insert's factors. If the file doubles lengths, a factor of 3 is written as 6.
  DxfPutDouble(out, 41, Tl(file, m_Scale.x));
  DxfPutDouble(out, 42, Tl(file, m_Scale.y));
  DxfPutDouble(out, 50, m_Rotation);
}

void CDxfMesh::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  // Slot 0 of m_Points is not written, since face corners count vertices from 1; a size of 1
  // therefore means no vertices.
  if (m_Points.size() <= 1 || m_Faces.empty()) return;
  int faces = 0;
  // Faces without corners are skipped in the loop below as well. The two tests must agree, or the
  // count in group 72 would not match the records.
  for (const CDxfMeshFace& f : m_Faces) faces += f.m_NumCorners != 0 ? 1 : 0;
  DxfPutString(out, 0, "POLYLINE");
  WriteCommonGroups(out);
  DxfPutInt(out, 66, 1);
  // Flag 64 marks the polyline as a polyface mesh; groups 71 and 72 then give its vertex and face
  // counts.
  DxfPutInt(out, 70, 64);
  DxfPutInt(out, 71, static_cast<int>(m_Points.size() - 1));
  DxfPutInt(out, 72, faces);
  for (size_t i = 1; i < m_Points.size(); ++i) {
    DxfPutString(out, 0, "VERTEX");
    WriteCommonGroups(out);
    DxfPutPoint(out, 10, Tp(file, m_Points[i]));
    // 192 is 128 + 64, a position vertex of a polyface mesh; the face records below carry 128
    // alone.
    DxfPutInt(out, 70, 192);
  }
  for (const CDxfMeshFace& f : m_Faces) {
    if (f.m_NumCorners == 0) continue;
    DxfPutString(out, 0, "VERTEX");
    WriteCommonGroups(out);
    DxfPutCoords(out, 10, 0.0, 0.0, 0.0);
    // A face record has room for four corners, in groups 71 to 74; a triangle writes only 71 to
    // 73.
    for (int c = 0; c < f.m_NumCorners && c < 4; ++c) DxfPutInt(out, 71 + c, f.m_Corners[c]);
    DxfPutInt(out, 70, 128);
  }
  DxfPutString(out, 0, "SEQEND");
}

void CDxfPgonMesh::WriteToDxf(DxfOut& out, const CDxfFile* file) const {
  std::uint64_t need = GetPointCapacity();
  if (m_Points.empty() || need == 0) return;
  // Readers take M by N vertices from the counts in groups 71 and 72, so a mesh short of points is
  // refused before anything is written.
  if (m_Points.size() < need) {
    DxfMsg("Number of points specified in the mesh is %llu\nBut a M=%u by N=%u mesh requires %llu points\n"
           "Cannot write this mesh to the DXF file",
           static_cast<unsigned long long>(m_Points.size()), m_M, m_N, static_cast<unsigned long long>(need));
    return;
  }
  DxfPutString(out, 0, "POLYLINE");
  WriteCommonGroups(out);
  DxfPutInt(out, 66, 1);
  // Bit 16 makes it a polygon mesh, whatever other bits m_Flags holds.
  DxfPutInt(out, 70, m_Flags | 16);
  DxfPutInt(out, 71, static_cast<int>(m_M));
  DxfPutInt(out, 72, static_cast<int>(m_N));
  const std::string layer = GetLayerName();
  for (const CVec& p : m_Points) {
    DxfPutString(out, 0, "VERTEX");
    DxfPutString(out, 8, layer);
    DxfPutPoint(out, 10, Tp(file, p));
    DxfPutInt(out, 70, 64);
  }
  DxfPutString(out, 0, "SEQEND");
}

void CEntList::WriteAll(DxfOut& out, const CDxfFile* transform) const {
  for (const auto& e : m_Entities) {
    // Each entity gets a buffer of its own, so one bad number removes the entity whole. A polyline
    // with one NaN among fifty vertices disappears with its SEQEND, and the entities around it
    // stay intact.
    DxfOut one;
    e->WriteToDxf(one, transform);
    if (one.nonFinite) {
      g_Logger.Log(2, "DXF file: a %s holding a number that is not finite was left out", e->GetTypeName());
      continue;
    }
    out.text += one.text;
  }
}

void CLayerTable::WriteToDxf(DxfOut& out) const {
  DxfPutString(out, 0, "TABLE");
  DxfPutString(out, 2, "LAYER");
  DxfPutInt(out, 70, static_cast<int>(m_Layers.size()));
  for (const auto& layer : m_Layers) {
    DxfPutString(out, 0, "LAYER");
    DxfPutString(out, 2, layer->GetName());
    // 64 marks the layer as referenced; a layer that is off adds the frozen bit 1, giving 65.
    DxfPutInt(out, 70, layer->IsOn() ? 64 : 65);
    DxfPutInt(out, 62, layer->GetColour());
    DxfPutString(out, 6, "CONTINUOUS");
  }
  DxfPutString(out, 0, "ENDTAB");
}

void CDxfBlock::WriteToDxf(DxfOut& out) const {
  if (m_Name.empty() || m_Layer.empty()) {
    DxfTrace("CDxfBlock::WriteToDxf, bad layer or block name");
    return;
  }
  // Built apart from out, so a base point that is not finite can drop the block without leaving an
  // open BLOCK record.
  DxfOut block;
  DxfPutString(block, 0, "BLOCK");
  DxfPutString(block, 2, m_Name);
  DxfPutString(block, 8, m_Layer);
  // A leading '*' marks an anonymous block, flag 1. Reading the first character relies on the
  // empty name having been refused above.
  DxfPutInt(block, 70, m_Name[0] == '*' ? 1 : 0);
  DxfPutPoint(block, 10, m_Base);
  DxfPutString(block, 3, m_Name);
  if (block.nonFinite) {
    g_Logger.Log(2, "DXF file: block %s placed at a point that is not finite was left out", m_Name.c_str());
    return;
  }
  // This comes after the finite test because WriteAll screens its entities itself: a bad one costs
  // only itself, not the block.
  m_Entities.WriteAll(block, nullptr);
  DxfPutString(block, 0, "ENDBLK");
  out.text += block.text;
}

std::string CDxfFile::WriteToString() const {
  DxfMessageScope scope;
  DxfOut out;
  DxfPutString(out, 0, "SECTION");
  DxfPutString(out, 2, "HEADER");
  DxfPutString(out, 0, "ENDSEC");
  DxfPutString(out, 0, "SECTION");
  DxfPutString(out, 2, "TABLES");
  // Layers come first, then blocks, then entities, so that names are defined before the records
  // that use them.
  m_Layers.WriteToDxf(out);
  DxfPutString(out, 0, "ENDSEC");
  DxfPutString(out, 0, "SECTION");
  DxfPutString(out, 2, "BLOCKS");
  for (unsigned i = 0; i < m_Blocks.GetCount(); ++i) m_Blocks.GetBlock(i)->WriteToDxf(out);
  DxfPutString(out, 0, "ENDSEC");
  DxfPutString(out, 0, "SECTION");
  DxfPutString(out, 2, "ENTITIES");
  m_Entities.WriteAll(out, this);
  DxfPutString(out, 0, "ENDSEC");
  DxfPutString(out, 0, "EOF");
  // The text is a member of a local, which a plain return would copy; the move avoids duplicating
  // the whole drawing.
  return std::move(out.text);
}

bool CDxfFile::WriteFile(const std::string& path) const {
  DxfMessageScope scope;
  std::string target = path;
  if (!DxfHasExtension(target, "DXF")) target += ".DXF";
  // A failure is the program's error, not the library's: the library's words
  // go to the log; the box names the file and says why.
  if (path.empty() || target.size() > 255) {
    g_Logger.Log(2, "DxfMsg: Could not open %s for write", target.c_str());
    // An empty path has become ".DXF" by now, so the box is given the path as it was passed. The
    // length limit counts the added extension: 252 characters without one make 256 and are
    // refused.
    const std::string& named = path.empty() ? path : target;
    NamingBox(MB_ICONSTOP, CannotWriteText(named, ENAMETOOLONG), {named});
    return false;
  }
  // The whole drawing is built in memory before the disk is touched.
  std::string text = WriteToString();
  const CWriteOutcome written = WriteFileAtomically(target, text.data(), text.size());
  if (!written.Written()) {
    g_Logger.Log(2, "DxfMsg: Could not open %s for write", target.c_str());
    NamingBox(MB_ICONSTOP, CannotWriteText(target, written), {target});
    return false;
  }
  return true;
}
