// "Paisley": the form decorated with catalogue shapes. Lines are strung with
// copies of one shape; every closed outline carries a row of a second shape
// on its outer side and of a third on its inner side, each row following the
// outline's direction, each shape filled and outlined with a solid brush.
// Ellipses are treated as their outline and points as small circles. The
// shapes, their sizes, size variation and outline width are shape records
// that the settings dialog edits whole.
#pragma once

#include <cstdio>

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
  // The two offsets, then the four records, each under its member name.
  void SaveToPreset(std::FILE* file) const override;
  void LoadFromPreset(std::FILE* file) override;

  // In preset order.
  ZX_PARAMS(
      (InShpOffset, m_InShpOffset, Clamped(kOffsetRange).Init(0).Guard(kOffsetGuard)),
      (OutShpOffset, m_OutShpOffset, Clamped(kOffsetRange).Init(0).Guard(kOffsetGuard)))

  // Whole records, as the shape chooser edits them.
  void SetInShpData(const CShapeData& d) { m_InShpData = d; }
  void SetOutShpData(const CShapeData& d) { m_OutShpData = d; }
  void SetLineShpData(const CShapeData& d) { m_LineShpData = d; }
  const CShapeData& GetInShpData() const { return m_InShpData; }
  const CShapeData& GetOutShpData() const { return m_OutShpData; }
  const CShapeData& GetLineShpData() const { return m_LineShpData; }
  // Kept, randomised and saved; nothing draws it and no dialog edits it.
  const CShapeData& GetFillShpData() const { return m_FillShpData; }

 private:
  CShapeData m_InShpData;
  CShapeData m_OutShpData;
  CShapeData m_FillShpData;
  CShapeData m_LineShpData;
};

// The Outliner sets the outer and the inner row on a closed outline, the
// Liner strings shapes along a line; the Ellipser hands its outline to the
// Outliner and the Pointer a small circle to the Ellipser.
DrawPrimCallback CPaisleyIntOutliner, CPaisleyIntLiner, CPaisleyIntPointer, CPaisleyIntEllipser;
