// "Graphic leaved": the form turned into ivy. Every line becomes a jagged
// branch with groups of leaves along it, every closed shape is traced edge by
// edge by such branches, every ellipse becomes a ring of leaves on its
// outline and every point a small bunch of leaves. The leaves are catalogue
// shapes of the category "LEAVES": one chosen leaf, or a random leaf for each
// primitive.
#pragma once

#include <string>

#include "model/GenBase.h"

class CShape;

class CAsIvyInt : public IntGenBase<CAsIvyInt, 4> {
 public:
  static constexpr ParamRange<double> kLeafSizeRange{0.02, 0.12};
  static constexpr ParamRange<double> kLeafSizeVariationRange{0.0, 0.99};
  static constexpr ParamRange<double> kLeafLineWidthRange{0.0, 0.02};
  static constexpr ParamRange<double> kBranchWidthRange{0.0, 0.005};
  static constexpr ParamRange<unsigned> kLeafDensityRange{0, 100};

  // What a preset may give. The density drives the leaf counts; a leaf size
  // or a size variation decides how much each leaf covers; a pen costs its
  // width at every vertex. Outside its guard, or not a number, a size, a
  // variation or a width takes the default; a density the nearer bound.
  static constexpr PresetGuard<double> kLeafSizeGuard = PresetGuardOrDefault(0.0, 1.0, 0.028);
  static constexpr PresetGuard<double> kLeafSizeVariationGuard = PresetGuardOrDefault(0.0, 1.0, 0.495);
  static constexpr PresetGuard<double> kLeafLineWidthGuard = PresetGuardOrDefault(0.0, 0.2, 0.005);
  static constexpr PresetGuard<double> kBranchWidthGuard = PresetGuardOrDefault(0.0, 0.05, 0.0025);
  static constexpr PresetGuard<unsigned> kLeafDensityGuard{0, 100};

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

  ZX_CLAMPED_PARAM_INIT(LeafSize, m_LeafSize, kLeafSizeRange, (kLeafSizeRange.min + kLeafSizeRange.max) / 5)
  ZX_CLAMPED_PARAM(LeafSizeVariation, m_LeafSizeVariation, kLeafSizeVariationRange)
  ZX_CLAMPED_PARAM_INIT(LeafLineWidth, m_LeafLineWidth, kLeafLineWidthRange, kLeafLineWidthRange.max / 4)
  ZX_CLAMPED_PARAM(BranchWidth, m_BranchWidth, kBranchWidthRange)
  ZX_CLAMPED_PARAM(IntLeafDensity, m_IntLeafDensity, kLeafDensityRange)
  // Keeps a short name of a "LEAVES" shape of the catalogue; null or empty
  // makes the name empty (a random leaf for each primitive), and a name the
  // category lacks is reported and makes it empty too.
  void SetLeafName(const char* name);
  const char* GetLeafName() const { return m_szIntLeafName.c_str(); }

  // The leaf of one primitive: a random "LEAVES" shape for an empty name
  // (its draws depend on the catalogue), else the named one. A name the
  // catalogue lacks gives null and is told once per drawing.
  const CShape* GetLeafShape() const;

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_LeafSize", self.m_LeafSize, kLeafSizeGuard);
    f("m_LeafLineWidth", self.m_LeafLineWidth, kLeafLineWidthGuard);
    f("m_LeafSizeVariation", self.m_LeafSizeVariation, kLeafSizeVariationGuard);
    f("m_BranchWidth", self.m_BranchWidth, kBranchWidthGuard);
    f("m_IntLeafDensity", self.m_IntLeafDensity, kLeafDensityGuard);
    f("m_szIntLeafName", self.m_szIntLeafName);
  }

 private:
  std::string m_szIntLeafName;
};

// There is no Filler: a closed shape is traced edge by edge by the Liner.
DrawPrimCallback CAsIvyIntOutliner, CAsIvyIntLiner, CAsIvyIntPointer, CAsIvyIntEllipser;
