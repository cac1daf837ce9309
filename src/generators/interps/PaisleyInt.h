// "Paisley": the form decorated with catalogue shapes. Lines are strung with
// copies of one shape; every closed outline carries a row of a second shape
// on its outer side and of a third on its inner side, each row following the
// outline's direction, each shape filled and outlined with a solid brush.
// Ellipses are treated as their outline and points as small circles. The
// shapes, their sizes, size variation and outline width are shape records
// that the settings dialog edits whole.
#pragma once

#include <string>

#include "generators/GenCommon.h"
#include "model/GenBase.h"
#include "model/ShapeCatalog.h"

class CPaisleyInt : public IntGenBase<CPaisleyInt, 27> {
 public:
  static constexpr ParamRange<double> kOffsetRange{0.0, 1.0};
  // What a preset may give for a record's numbers that the drawing reads,
  // up to what the shape chooser and Randomize give: a width or height is
  // the spacing and size of every shape of a row (one below 0 draws no row
  // and becomes 0; one above this, or not a number, takes the default), an
  // outline width is a pen along every shape, and a size variation outside
  // 0..1 would be refused at every shape. The shape size keeps a draw at
  // its top (kPresetDrawSlack).
  static constexpr double kMaxPresetShapeSize = 0.1;
  static constexpr double kMaxPresetLineWidth = 0.01;
  static constexpr PresetGuard<double> kOffsetGuard = PresetGuardOrDefault(kOffsetRange.min, kOffsetRange.max, 0.0);

  // The record sizes a generator starts with.
  static constexpr double kDefaultShapeSize = 0.05;
  static constexpr double kMaxShapeSize = 0.1;

  // The guards of a record's numbers. A width or height below 0 becomes 0;
  // a line width is only held below its top (the lowest bound is none a
  // number reaches); each slider limit, the range the shape chooser offers,
  // keeps within the bounds of the value it limits, or takes the limit a
  // generator starts with.
  static constexpr PresetGuard<double> kShapeSizeGuard =
      PresetGuardOrDefault(0.0, kMaxPresetShapeSize, kDefaultShapeSize).WithDrawSlack().BelowTakesMin();
  static constexpr PresetGuard<double> kLineWidthGuard = PresetGuardOrDefault(-1e300, kMaxPresetLineWidth, 0.001);
  static constexpr PresetGuard<double> kSizeVarGuard = PresetGuardOrDefault(0.0, 1.0, 0.0);
  static constexpr PresetGuard<double> kShapeSizeMaxGuard =
      PresetGuardOrDefault(0.0, kMaxPresetShapeSize, kMaxShapeSize).WithDrawSlack();
  static constexpr PresetGuard<double> kLineWidthMaxGuard =
      PresetGuardOrDefault(0.0, kMaxPresetLineWidth, kMaxPresetLineWidth);
  static constexpr PresetGuard<double> kSizeVarMaxGuard = PresetGuardOrDefault(0.0, 1.0, 1.0);

  // Colour parts. Parts 5 and 6 (the unused fill shapes) are never requested.
  enum : unsigned {
    kInnerOutlineCol = 1, kInnerFillCol, kOuterOutlineCol, kOuterFillCol, kLinerOutlineCol = 7, kLinerFillCol
  };

  // A point becomes a circle of this radius; an ellipse an outline of this
  // many points.
  static constexpr double kPointRadius = 0.01;
  static constexpr unsigned kEllipsePoints = 36;

  static constexpr const char* kKeywords = " graded shapes, gradient color, random shapes, ";
  static const DrawCallbacks kCallbacks;

  // Draws a random catalogue name for each record, in the order inner, fill,
  // line, outer: four draws.
  CPaisleyInt();

  void Randomize() override;

  // In preset order: the two offsets, then the four records, each under its
  // member name (VisitPresetRecord below).
  ZX_PARAMS(
      (InShpOffset, m_InShpOffset, Clamped(kOffsetRange).Init(0).Guard(kOffsetGuard)),
      (OutShpOffset, m_OutShpOffset, Clamped(kOffsetRange).Init(0).Guard(kOffsetGuard)),
      (m_InShpData, Record(CShapeData())),
      (m_OutShpData, Record(CShapeData())),
      (m_FillShpData, Record(CShapeData())),
      (m_LineShpData, Record(CShapeData())))

  // Whole records, as the shape chooser edits them.
  void SetInShpData(const CShapeData& d) { m_InShpData = d; }
  void SetOutShpData(const CShapeData& d) { m_OutShpData = d; }
  void SetLineShpData(const CShapeData& d) { m_LineShpData = d; }
  const CShapeData& GetInShpData() const { return m_InShpData; }
  const CShapeData& GetOutShpData() const { return m_OutShpData; }
  const CShapeData& GetLineShpData() const { return m_LineShpData; }
  // Kept, randomised and saved; nothing draws it and no dialog edits it.
  const CShapeData& GetFillShpData() const { return m_FillShpData; }
};

// A shape record as lines of the member list, keyed under the prefix: the
// name, the width, height, line width and size variation, then their
// largest and their least slider limits, each least guarded below its
// largest as read.
template <class Record, class F>
void VisitShapeRecord(const char* prefix, Record& d, F&& f) {
  std::string key;
  auto name = [&](const char* member) { return GetFullPresetName(key, member, prefix).c_str(); };
  using G = CPaisleyInt;
  f(name("m_szFullName"), d.m_szFullName, PresetTextGuard{CShapeData::kMaxName});
  f(name("m_Width"), d.m_Width, G::kShapeSizeGuard);
  f(name("m_Height"), d.m_Height, G::kShapeSizeGuard);
  f(name("m_LineWidth"), d.m_LineWidth, G::kLineWidthGuard);
  f(name("m_SizeVar"), d.m_SizeVar, G::kSizeVarGuard);
  f(name("m_WidthMax"), d.m_WidthMax, G::kShapeSizeMaxGuard);
  f(name("m_HeightMax"), d.m_HeightMax, G::kShapeSizeMaxGuard);
  f(name("m_LineWidthMax"), d.m_LineWidthMax, G::kLineWidthMaxGuard);
  f(name("m_SizeVarMax"), d.m_SizeVarMax, G::kSizeVarMaxGuard);
  f(name("m_WidthMin"), d.m_WidthMin, PresetGuardOrDefault(0.0, d.m_WidthMax, 0.0));
  f(name("m_HeightMin"), d.m_HeightMin, PresetGuardOrDefault(0.0, d.m_HeightMax, 0.0));
  f(name("m_LineWidthMin"), d.m_LineWidthMin, PresetGuardOrDefault(0.0, d.m_LineWidthMax, 0.0));
  f(name("m_SizeVarMin"), d.m_SizeVarMin, PresetGuardOrDefault(0.0, d.m_SizeVarMax, 0.0));
}
template <class F>
void VisitPresetRecord(const char* prefix, CShapeData& record, F&& f, const CShapeData&) {
  VisitShapeRecord(prefix, record, f);
}
template <class F>
void VisitPresetRecord(const char* prefix, const CShapeData& record, F&& f, const CShapeData&) {
  VisitShapeRecord(prefix, record, f);
}

// The Outliner sets the outer and the inner row on a closed outline, the
// Liner strings shapes along a line; the Ellipser hands its outline to the
// Outliner and the Pointer a small circle to the Ellipser.
DrawPrimCallback CPaisleyIntOutliner, CPaisleyIntLiner, CPaisleyIntPointer, CPaisleyIntEllipser;
