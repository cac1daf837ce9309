// CPsOp: writes a picture as a PostScript (.PS) or Encapsulated PostScript
// (.EPS) file while it is being drawn. Each operator writes a fixed piece of
// PostScript text; that text is the file format, so it must not change.
//
// Every operator does nothing while no file is open, so callers may call them
// unconditionally. Numbers are written without the locale. An element (a
// line, a path, a shading) holding a coordinate that PostScript cannot hold
// (not finite, or beyond +-1e30) is skipped with a level-1 message instead of
// breaking the file.
//
// The file is written through the program's atomic file writer: a temporary
// file beside the target renamed onto it by WriteEndAndClose, so a failed or
// abandoned drawing never leaves a half-written file under the target name.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/AtomicFile.h"
#include "foundation/BasicTypes.h"
#include "foundation/Matrix.h"
#include "foundation/SzArray.h"
#include "foundation/Vec.h"

class CPsOp {
 public:
  enum { kTypePs = 0, kTypeEps = 1 };

  CPsOp(const char* fileName, SIZE size, double marginPercent);
  ~CPsOp();
  CPsOp(const CPsOp&) = delete;
  CPsOp& operator=(const CPsOp&) = delete;

  // Chooses the file and its type (.PS or .EPS, by the extension of the file
  // name; a name without one gets ".PS"). Abandons an open file.
  void SetData(const char* fileName, SIZE size, double marginPercent);
  void WriteHeader();
  void WriteEndAndClose();

  void ScaleAndTranslate(double sx, double sy, double tx, double ty);
  void Concat(const CMatrix& m);
  void GSave();
  void GRestore();
  void InitClip();
  void Stroke();
  // Paths are filled and clipped to by the even-odd rule, as the bitmap
  // fills polygons and clips to them: where a path crosses itself or its
  // parts overlap, the overlap is a hole on both.
  void Fill();
  void Clip();
  // "newpath\n": a clip keeps the current path, which the next path would
  // otherwise extend.
  void NewPath();
  // "matrix currentmatrix\n" and "setmatrix\n": the transform is kept
  // before a concat and put back once the path is built, so that the stroke
  // that follows is as wide in every direction as in world space.
  void KeepMatrix();
  void RestoreMatrix();
  void SetLineWidth(double w);
  void SetColor(COLORREF color);
  void SetColorRgb(double r, double g, double b);
  void WriteLine(double x1, double y1, double x2, double y2);

  bool PolygonPath(const CVec* points, unsigned n);
  void StrokePolygon(const CVec* points, unsigned n);
  void FillPolygon(const CVec* points, unsigned n);
  void StrokePolyline(const CVec* points, unsigned n);
  void PointsPath(const CVec* points, unsigned n, unsigned indent);
  void ClipToPoints(const CVec* points, unsigned n);
  void RectPath(double a, double b, double c, double d);
  void FillRect(const CVec& p, const CVec& q, COLORREF color);
  void CirclePath(double x, double y, double r);
  void StrokeCircle(double x, double y, double r);
  void FillCircle(double x, double y, double r);
  void FillCircleAt(const CVec& centre, double r);
  void EllipsePath(double x, double y, double rx, double ry);
  void StrokeEllipse(double x, double y, double rx, double ry);
  void FillEllipse(double x, double y, double rx, double ry);
  void ArcStroke(const CVec& centre, double r, double start, double end);
  void AxialShading(const CVec& p0, const CVec& p1, COLORREF c0, COLORREF c1);
  void RadialShading(const CVec& centre, double radius, COLORREF c0, COLORREF c1);
  void UnitRadialShading(COLORREF c0, COLORREF c1);
  void SteppedRadialFill(const CVec& centre, double rx, double ry, COLORREF inner, COLORREF outer);

  // Named paths: a point list written once as the procedure Draw_<name> and
  // called by name afterwards. Names compare ignoring case.
  bool NamedPathExists(const char* name) const;
  void DefineNamedPath(const char* name, const CVec* points, unsigned n);
  void CallNamedPath(const char* name);

  // The target file name (empty when the writer has no valid file), its type,
  // and whether a file is open.
  const std::string& GetFileName() const { return m_FileName; }
  int GetType() const { return m_iType; }
  bool IsOpen() const { return m_pFile != nullptr; }
  SIZE GetPageSize() const { return m_PageSize; }
  double GetMarginPercent() const { return m_dMarginPercent; }

 private:
  class Element;

  // Writes the text of one element, or skips it with a message when one of
  // its numbers cannot be written.
  void Emit(const Element& element);
  void WriteText(const char* text);
  // Closes and removes the temporary file without touching the target.
  void Abandon();
  void AddPolygonPath(Element& e, const CVec* points, unsigned n) const;
  void AddPointsPath(Element& e, const CVec* points, unsigned n, unsigned indent) const;
  // False (and nothing added) for a circle PostScript cannot build.
  bool AddCirclePath(Element& e, double x, double y, double r) const;
  void AddEllipsePath(Element& e, double x, double y, double rx, double ry) const;
  void AddShading(Element& e, int type, const Element& coords, COLORREF c0, COLORREF c1) const;
  // The spelling under which the name was defined in this file, or empty.
  std::string DefinedName(const char* name) const;

  std::string m_FileName;
  CAtomicFileWriter m_Writer;
  std::FILE* m_pFile = nullptr;  // the writer's file while one is open
  SIZE m_PageSize;
  double m_dMarginPercent = 0.0;
  int m_iType = kTypePs;
  int m_iWriteError = 0;  // the system's error number of the first write that failed
  CSzArray m_NamedPaths;
};
