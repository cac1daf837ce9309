// "Graphic leaved": the form turned into ivy. Every line becomes a jagged
// branch with groups of leaves along it, every closed shape is traced edge by
// edge by such branches, every ellipse becomes a ring of leaves on its
// outline and every point a small bunch of leaves. The leaves are catalogue
// shapes of the category "LEAVES": one chosen leaf, or a random leaf for each
// primitive.
#pragma once

#include <string>

#include "generators/GenCommon.h"
#include "model/GenBase.h"

class CShape;

class CAsIvyInt : public IntGenBase<CAsIvyInt, 4> {
 public:
  // Colour parts.
  enum : unsigned { kBranchCol = 1, kLeafCol1, kLeafCol2, kOutlineCol };

  static constexpr const char* kLeafCategory = "LEAVES";
  // The longest leaf name kept.
  static constexpr std::size_t kMaxLeafName = 255;
  // The jaggedness of a branch, a fraction of its line's length.
  static constexpr double kJaggedness = 0.05;
  // A ring counts one leaf per leaf length of its circumference; a leaf size
  // below this (only a preset gives one) draws no ring leaves, like 0.
  static constexpr double kMinRingLeafSize = 0.001;
  // The most leaf places, leaves per place or branch segments of one line.
  static constexpr unsigned kMaxCount = 10000;

  static constexpr const char* kKeywords = "leaves, leaf, ivy, leafy, natural, nature, plants, organic,";
  static const DrawCallbacks kCallbacks;

  CAsIvyInt();

  void Randomize() override;

  // What a preset may give: what the dialog and Randomize give. The density
  // drives the leaf counts; a leaf size or a size variation decides how much
  // each leaf covers; a pen costs its width at every vertex. Outside its
  // guard, or not a number, a size, a variation or a width takes the
  // default; a density the nearer bound.
  ZX_PARAMS(
      (LeafSize, m_LeafSize,
       Clamped(0.02, 0.12).Init((0.02 + 0.12) / 5).GuardOrDefault(0.0, 0.12, 0.028).WithDrawSlack()),
      // The outline width starts at a quarter of its range.
      (LeafLineWidth, m_LeafLineWidth, Clamped(0.0, 0.02).Init(0.02 / 4).GuardOrDefault(0.0, 0.02, 0.005)),
      (LeafSizeVariation, m_LeafSizeVariation, Clamped(0.0, 0.99).GuardOrDefault(0.0, 0.99, 0.495).WithDrawSlack()),
      (BranchWidth, m_BranchWidth, Clamped(0.0, 0.005).GuardOrDefault(0.0, 0.005, 0.0025).WithDrawSlack()),
      (IntLeafDensity, m_IntLeafDensity, Clamped<unsigned>(0, 100).Guard()),
      (m_szIntLeafName, Plain(std::string())))
  // Keeps a short name of a "LEAVES" shape of the catalogue; null or empty
  // makes the name empty (a random leaf for each primitive), and a name the
  // category lacks is reported and makes it empty too.
  void SetLeafName(const char* name);
  const char* GetLeafName() const { return m_szIntLeafName.c_str(); }

  // The leaf of one primitive: a random "LEAVES" shape for an empty name
  // (its draws depend on the catalogue), else the named one. A name the
  // catalogue lacks gives null and is told once per drawing.
  const CShape* GetLeafShape() const;
};

// There is no Filler: a closed shape is traced edge by edge by the Liner.
DrawPrimCallback CAsIvyIntOutliner, CAsIvyIntLiner, CAsIvyIntPointer, CAsIvyIntEllipser;
