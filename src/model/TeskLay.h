// The form instance: a clone of a layout generator, a seed, and the list of
// primitives (points, lines, ellipses and closed shapes in the unit square
// around the origin) that the generator made from them, largest first. Every
// primitive belongs to the form alone: each add operation stores a new copy.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/Vec.h"
#include "model/AsGenerator.h"
#include "model/Tesk.h"
#include "render/GrafPrim.h"

class CVertList;
class CGLine;
class CGEllipse;

class CTeskLay : public CTesk {
 public:
  // Seed 1, no primitives, no generator: a form assembled by hand.
  CTeskLay();
  // Clones the generator, seeds the random stream, randomises the clone (or
  // a throw-away clone when its m_bRandomizeOnBuild is clear), lays the form
  // out and sorts it largest first. A null generator is replaced by a
  // default Mandala generator, with two level-0 lines.
  CTeskLay(const CAsLayGen* gen, int seed);
  CTeskLay(const CTeskLay& other);
  CTeskLay& operator=(const CTeskLay& other);
  ~CTeskLay() override;

  // Deletes every primitive and the generator.
  void Clear();

  // Each appends one new primitive at the end.
  void AddShape(const CVertList& outline);
  void AddPoint(const CGPoint& point);
  void AddPointXY(double x, double y);
  void AddPointVec(const CVec& p);
  void AddLine(const CGLine& line);
  void AddLineVec(const CVec& start, const CVec& end);
  void AddLineXY(double x1, double y1, double x2, double y2);
  void AddEllipse(const CGEllipse& ellipse);
  void AddEllipseVec(const CVec& centre, double xRadius, double yRadius);
  void AddCircle(const CVec& centre, double radius);
  // Points, lines, ellipses and shapes only; any other kind is logged and
  // not added.
  void AddPrimitive(const CGrafPrim& prim);
  // Adds copies of the other form's primitives; returns its count.
  unsigned AppendPrimitives(const CTeskLay& other);
  // Adds the other form's primitives scaled, then turned about the origin,
  // then moved; returns its count.
  unsigned AppendTransformedPrimitives(const CTeskLay& other, const CVec& scale, double angle, const CVec& translation);

  unsigned GetNumPrims() const { return static_cast<unsigned>(m_Prims.size()); }
  // Primitive i; a bad index logs and gives primitive 0, or null when empty.
  const CGrafPrim* GetShape(unsigned i) const;
  // The generator clone (owned here), or null.
  const CAsLayGen* GetAsLayGen() const { return m_pGen.get(); }
  // 0 without generator.
  int GetLayId() const;
  // Null without generator.
  const char* GetLayoutName() const;
  void GetKeywords(std::string* buffer) const;
  // The display name, or "Sexual Layout" without generator.
  void GetDescription(std::string* buffer) const override;

  // The box of all primitives in x and y; returns the count. An empty form
  // gives min (1e10, 1e10) and max (-1e10, -1e10).
  unsigned GetExtents(CVec& min, CVec& max) const;
  CVec GetExtentsSize() const;
  // Whether the segment a-b crosses or touches a line of the form; lines that
  // end within 0.0005 of a or b do not count.
  bool SegmentCrossesLine(const CVec& a, const CVec& b) const;

  unsigned TransformPrimitives(const CMatrix& m);
  // Scales x and y about the origin.
  void Scale(double s);
  unsigned WobblePrimitives(unsigned sizePcent, unsigned anglePcent, unsigned posPcent);
  // Centres the form on the origin with its larger side 1. A form without
  // extent is only centred.
  unsigned NormaliseToUnitBox();
  // Scales the form about the origin to fit the box and moves its centre by
  // the difference of the two centres.
  void FitIntoBox(const CVec& boxMin, const CVec& boxMax);
  // Largest first, by a fixed merge sort: ties keep their order.
  void SortBySize();

  // A new form of the same layout from the new seed; a User Form keeps its
  // parameters (and its file), every other layout draws new ones.
  std::unique_ptr<CTeskLay> CreateTickledTeskLay(int newSeed) const;

  // "LayoutName", "LayoutSeed", then the generator's keys.
  void WritePresetSection(std::FILE* file) const;
  // Writes a form preset (.LPR).
  void SaveToPreset(const std::filesystem::path& path) const override;
  // Exports the form alone by the path's extension: DXF, or PS after asking
  // whether to tile it (Cancel writes nothing and counts as done).
  bool WriteFile(const std::string& path) const;

 private:
  void CopyMembers(const CTeskLay& other);
  void Append(std::unique_ptr<CGrafPrim> prim) { m_Prims.push_back(std::move(prim)); }

  std::vector<std::unique_ptr<CGrafPrim>> m_Prims;
  std::unique_ptr<CAsLayGen> m_pGen;
};

// -1 when a should come first (both sides of a larger), +1 when b should,
// else by the sums of the sides.
int CompareBySize(const CGrafPrim& a, const CGrafPrim& b);

// Reads a form section from an open preset; null when the name has no generator.
// Given `problem`, a failure is said there in a person's words and its
// internal messages go to the log only; without it they are shown.
std::unique_ptr<CTeskLay> ReadTeskLayPresetSection(std::FILE* file, std::string* problem = nullptr);
std::unique_ptr<CTeskLay> CreateTeskLayFromPreset(const std::filesystem::path& path);
