// The entities of a DXF drawing held in memory: the abstract CDxfEntity with
// its layer and colour, and the ten kinds the library reads, writes and draws.
//
// Points are CVec values; angles stored in entities are degrees, angles passed
// to operations are radians. Every array grows as items arrive, and every
// index is checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"
#include "foundation/Matrix.h"
#include "foundation/Vec.h"

class CDxfFile;
class CDxfBlock;
class DeviceContext;

enum DxfEntityType {
  DXF_POINT = 0,
  DXF_LINE = 1,
  DXF_POLYLINE = 2,
  DXF_CIRCLE = 3,
  DXF_ELLIPSE = 4,
  DXF_ARC = 5,
  DXF_TEXT = 6,
  DXF_MESH = 7,
  DXF_PGONMESH = 8,
  DXF_INSERT = 9,
};

// The colour of a colour number: 1 red ... 7 black, 8 and 9 greys, 10..249
// twenty-four hues in full and half saturation at five brightness levels,
// 250..255 greys. Any number outside 1..255 is looked up as 7.
COLORREF DxfColourFromIndex(int index);

// DXF text being written. Lines end in CR LF on every system. A double that
// is not finite marks the text, so that its entity can be left out.
struct DxfOut {
  std::string text;
  bool nonFinite = false;
};
void DxfPutString(DxfOut& out, int code, const std::string& value);
void DxfPutInt(DxfOut& out, int code, int value);
// "%f": six decimals, no exponent, without the locale.
void DxfPutDouble(DxfOut& out, int code, double value);
// x with the code, y with code + 10, z with code + 20.
void DxfPutCoords(DxfOut& out, int code, double x, double y, double z);
void DxfPutPoint(DxfOut& out, int code, const CVec& point);

// Colour number 256: the entity takes its layer's colour.
constexpr int kDxfColourByLayer = 256;

class CDxfEntity {
 public:
  CDxfEntity() = default;
  virtual ~CDxfEntity() = default;

  // Appends the entity's groups; the drawing supplies the write transform
  // (null: none). Kinds that are not written append nothing.
  virtual void WriteToDxf(DxfOut& out, const CDxfFile* transform) const = 0;
  virtual std::unique_ptr<CDxfEntity> Clone() const = 0;
  virtual int GetType() const = 0;
  virtual const char* GetTypeName() const = 0;
  // Applies the drawing's write transform: point' = (point + offset) x scale,
  // length' = length x scale. A null drawing is the identity.
  virtual void Transform(const CDxfFile* file) = 0;
  // Turns the entity about the origin in x-y; exactly 0 does nothing.
  virtual void Rotate(double radians) = 0;
  // Widens nothing: sets min and max to the entity's box. The caller starts
  // both as the zero vector; a kind that leaves a component alone keeps it.
  virtual void GetExtents(CVec& min, CVec& max) const = 0;
  // Draws through a view matrix (drawing coordinates to device pixels).
  virtual void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const = 0;

  // Stores the value only when it is 1..256.
  void SetColour(int colour);
  int GetColour() const { return m_Colour; }
  // Group 8 with the layer name and, unless it is 256, group 62 with the colour.
  void WriteCommonGroups(DxfOut& out) const;
  // The layer is a name owned by the drawing's layer table; null is refused.
  void SetLayer(const char* name);
  const char* GetLayer() const { return m_pLayer; }
  // "0" when the entity has no layer or its name is empty.
  std::string GetLayerName() const;

 protected:
  CDxfEntity(const CDxfEntity&) = default;
  CDxfEntity& operator=(const CDxfEntity&) = default;

 private:
  const char* m_pLayer = nullptr;
  int m_Colour = kDxfColourByLayer;
};

class CDxfPoint : public CDxfEntity {
 public:
  CDxfPoint() = default;
  explicit CDxfPoint(const CVec& position) : m_Position(position) {}
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfPoint>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_POINT; }
  const char* GetTypeName() const override { return "POINT"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  CVec m_Position;
};

class CDxfLine : public CDxfEntity {
 public:
  CDxfLine() = default;
  CDxfLine(const CVec& start, const CVec& end, int colour);
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfLine>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_LINE; }
  const char* GetTypeName() const override { return "LINE"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  CVec m_Start;
  CVec m_End;
};

// One vertex of a polyline.
struct CDxfVertex {
  double m_Bulge = 0.0;
  double m_StartWidth = 0.0;
  double m_EndWidth = 0.0;
  CVec m_Point;
};

class CDxfPline : public CDxfEntity {
 public:
  CDxfPline() = default;
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfPline>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_POLYLINE; }
  const char* GetTypeName() const override { return "POLYLINE"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  void AddVertex(const CVec& point, double bulge, double startWidth, double endWidth);
  void AddVertex(double x, double y, double z);
  // Sets the bulge of the last vertex; nothing without a vertex.
  void SetLastBulge(double bulge);
  // The point of vertex i. An index not below the count shows a message and
  // gives vertex 0's point, or the zero vector when there is no vertex.
  CVec GetVertexAt(unsigned i) const;
  const std::vector<CDxfVertex>& Vertices() const { return m_Vertices; }
  unsigned GetNumVertices() const { return static_cast<unsigned>(m_Vertices.size()); }
  // False with fewer than 2 vertices; else whether the first and last points
  // lie within the tolerance of each other in x-y.
  bool IsPracticallyClosed(double tolerance) const;
  void SetStartWidth(double width) { m_StartWidth = width; }
  void SetEndWidth(double width) { m_EndWidth = width; }
  double GetStartWidth() const { return m_StartWidth; }
  double GetEndWidth() const { return m_EndWidth; }
  void SetClosed(bool closed) { m_bClosed = closed; }
  bool IsClosed() const { return m_bClosed; }

 private:
  bool m_bClosed = false;
  std::vector<CDxfVertex> m_Vertices;
  double m_StartWidth = 0.0;
  double m_EndWidth = 0.0;
};

class CDxfCircle : public CDxfEntity {
 public:
  CDxfCircle() = default;
  CDxfCircle(const CVec& centre, double radius, const char* layer);
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfCircle>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_CIRCLE; }
  const char* GetTypeName() const override { return "CIRCLE"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  CVec m_Centre;
  double m_Radius = 1.0;
};

// An ellipse whose axes are parallel to x and y.
class CDxfEllipse : public CDxfEntity {
 public:
  CDxfEllipse() = default;
  CDxfEllipse(const CVec& centre, double xRadius, double yRadius, const char* layer);
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfEllipse>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_ELLIPSE; }
  const char* GetTypeName() const override { return "ELLIPSE"; }
  void Transform(const CDxfFile*) override {}
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext&, const CMatrix&) const override {}

  CVec m_Centre;
  double m_XRadius = 1.0;
  double m_YRadius = 1.0;
};

class CDxfArc : public CDxfEntity {
 public:
  CDxfArc() = default;
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfArc>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_ARC; }
  const char* GetTypeName() const override { return "ARC"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  CVec m_Centre;
  double m_Radius = 1.0;
  double m_StartAngle = 0.0;  // degrees
  double m_EndAngle = 0.0;    // degrees
};

class CDxfText : public CDxfEntity {
 public:
  static constexpr size_t kMaxText = 255;

  CDxfText() = default;
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfText>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_TEXT; }
  const char* GetTypeName() const override { return "TEXT"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  // Keeps at most 255 characters.
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_Text; }
  // The text as drawn: "%%C" (any case) becomes D, "%%U" is removed.
  std::string GetDrawnText() const;

  CVec m_Insertion;
  CVec m_Alignment;
  double m_Rotation = 0.0;  // degrees
  CVec m_Extrusion = CVec(0.0, 0.0, 1.0);
  int m_HorzJustify = 0;
  int m_VertJustify = 0;
  double m_Height = 1.0;
  double m_WidthFactor = 1.0;
  std::string m_FaceName = "Arial";
  BYTE m_Flags[2] = {0, 0};  // the second: italic

 private:
  std::string m_Text;
};

// One face of a polyface mesh: 0, 3 or 4 corners (0: merged away), each a
// point number of the mesh (1-based).
struct CDxfMeshFace {
  int m_NumCorners = 0;
  int m_Corners[4] = {0, 0, 0, 0};
};

// A polyface mesh: a point table numbered from 1 and a face table.
class CDxfMesh : public CDxfEntity {
 public:
  CDxfMesh() = default;
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfMesh>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_MESH; }
  const char* GetTypeName() const override { return "MESH"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double) override {}
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext&, const CMatrix&) const override {}

  // Appends a point and returns its number (1 for the first).
  unsigned AddMeshPoint(const CVec& point);
  void AddFace(const CDxfMeshFace& face);
  // With vertex flag 64 the point is added, otherwise the face.
  void AddVertexRecord(const CVec& point, int vertexFlags, const CDxfMeshFace& face);
  // The point numbered n (1..count-1); the zero vector for any other number.
  CVec GetPoint(unsigned n) const;
  // Point numbers run 1 .. GetPointCount() - 1 (entry 0 is never used).
  unsigned GetPointCount() const { return static_cast<unsigned>(m_Points.size()); }
  const std::vector<CDxfMeshFace>& Faces() const { return m_Faces; }
  // The corner points of a face; returns its corner count.
  int GetFacePoints(CVec out[4], const CDxfMeshFace& face) const;
  // The unit normal (p1 - p0) x (p2 - p0), p2 the third corner of a triangle
  // or the fourth of a quadrilateral.
  CVec GetFaceNormal(const CDxfMeshFace& face) const;
  // Joins pairs of coplanar triangles that share an edge into quadrilaterals.
  void MergeTriangles();
  // Reverses the corner order of every face with 3 or 4 corners.
  void ReverseFaces();

 private:
  std::vector<CVec> m_Points = std::vector<CVec>(1);  // entry 0 unused
  std::vector<CDxfMeshFace> m_Faces;
};

// A polygon mesh of M x N points. Points are stored as they arrive; the mesh
// is complete when M x N have been added.
class CDxfPgonMesh : public CDxfEntity {
 public:
  // The most points a mesh may have (64 MiB of points).
  static constexpr std::uint64_t kMaxPoints = std::uint64_t{1} << 21;

  CDxfPgonMesh() = default;
  // Null when the mesh is not complete (a message says why).
  std::unique_ptr<CDxfEntity> Clone() const override;
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_PGONMESH; }
  const char* GetTypeName() const override { return "PGON-MESH"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double) override {}
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext&, const CMatrix&) const override {}

  // Each recomputes the face count.
  void SetM(unsigned m);
  void SetN(unsigned n);
  void SetFlags(int flags);
  unsigned GetM() const { return m_M; }
  unsigned GetN() const { return m_N; }
  int GetFlags() const { return m_Flags; }
  std::uint64_t GetPointCapacity() const { return std::uint64_t{m_M} * m_N; }
  std::uint64_t GetNumFaces() const { return m_NumFaces; }
  // Stores the point while fewer than M x N were added (and M x N is within
  // kMaxPoints); a point beyond is dropped, with one message per mesh.
  void AddPoint(const CVec& point);
  const std::vector<CVec>& Points() const { return m_Points; }

 private:
  void UpdateFaceCount();

  unsigned m_M = 0;
  unsigned m_N = 0;
  int m_Flags = 0;
  std::uint64_t m_NumFaces = 0;
  std::vector<CVec> m_Points;
  bool m_bOverflowShown = false;
};

class CDxfInsert : public CDxfEntity {
 public:
  // Inserts nested deeper than this are neither measured nor drawn.
  static constexpr int kMaxNesting = 32;

  CDxfInsert() = default;
  std::unique_ptr<CDxfEntity> Clone() const override { return std::make_unique<CDxfInsert>(*this); }
  void WriteToDxf(DxfOut& out, const CDxfFile* transform) const override;
  int GetType() const override { return DXF_INSERT; }
  const char* GetTypeName() const override { return "INSERT"; }
  void Transform(const CDxfFile* file) override;
  void Rotate(double radians) override;
  void GetExtents(CVec& min, CVec& max) const override;
  void DrawIntoDC(DeviceContext& dc, const CMatrix& view) const override;

  // The block is owned by the drawing's block table.
  void SetBlock(const CDxfBlock* block) { m_pBlock = block; }
  const CDxfBlock* GetBlock() const { return m_pBlock; }

  CVec m_Insertion;
  CVec m_Scale = CVec(1.0, 1.0, 1.0);
  double m_Rotation = 0.0;  // degrees

 private:
  const CDxfBlock* m_pBlock = nullptr;
};
