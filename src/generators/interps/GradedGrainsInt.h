// "Graded Grains": every primitive becomes a stream of small solid grains
// (diamonds, squares or disks) whose size and colour change gradually: along
// a line from its start to its end, along a closed outline from its first
// point to half way round and back, and inside a closed shape from its centre
// of gravity outwards. The number of grains follows a density relative to the
// mean grain size.
#pragma once

#include "generators/GenCommon.h"
#include "model/Enums.h"
#include "model/GenBase.h"

class CAsGradedGrainsInt : public IntGenBase<CAsGradedGrainsInt, 17> {
 public:
  static constexpr ParamRange<double> kGrainSizeRange{0.001, 0.05};
  // What a preset may give: the density and the grain sizes set the number
  // of grains of every primitive. A value outside takes the default: a count
  // of -1 (read as 4294967295) at the densest, or a size of 0 at the finest
  // grain, would together cost a drawing far more than any the dialog makes.
  static constexpr PresetGuard<unsigned> kDensityGuard = PresetGuardOrDefault(1u, 100u, 50u);
  static constexpr PresetGuard<double> kGrainSizeGuard = PresetGuardOrDefault(0.001, 0.05, kGrainSizeRange.Mid());
  // The most grains along one length or in one area.
  static constexpr unsigned kMaxGrains = 1000000;

  // Colour parts.
  enum : unsigned { kFillGrainCol1 = 1, kFillGrainCol2, kOutlineGrainCol1, kOutlineGrainCol2 };

  static constexpr const char* kKeywords = "blobs , abstract , shapes , shape ";
  static const DrawCallbacks kCallbacks;

  CAsGradedGrainsInt();

  void Randomize() override;

  // In preset order.
  ZX_PARAMS(
      (Density, m_iDensity, Clamped<unsigned>(1, 100).Init(50).Guard(kDensityGuard)),
      (StartGrainSize, m_StartGrainSize, Clamped(kGrainSizeRange).Guard(kGrainSizeGuard)),
      (EndGrainSize, m_EndGrainSize, Clamped(kGrainSizeRange).Guard(kGrainSizeGuard)),
      (GrainVar, m_GrainVar, Clamped<double>(0, 0.5).GuardOrDefault()),
      (m_eOutFill, Plain<OutFill>(OF_OUTLINED_AND_FILLED).GuardOrDefault(OF_NONE, OF_RANDOM)),
      // Stored unchecked; a value other than square or disk draws diamonds.
      (Shape, m_eShape, Plain(SS_DIAMOND)))

  // Refuses "None" with a message and keeps the old value; stores any other
  // value (one other than 1..3 leaves closed shapes empty).
  void SetOutFill(OutFill e) { SetVisibleOutFill(m_eOutFill, e, "CAsGradedGrainsInt"); }
  OutFill GetOutFill() const { return m_eOutFill; }

  double GetMeanGrainSize() const { return (m_StartGrainSize + m_EndGrainSize) / 2; }
  // Grains along a length and in an area: at least 1, at most kMaxGrains.
  unsigned GetNumGrainsAlongLength(double length) const;
  unsigned GetNumGrainsInArea(double area) const;
  // One grain of half-size s at p, by the grain shape.
  void DrawGradedGrain(CGrafDest* dest, const CVec& p, double s, const CColor& colour, const CMatrix& device) const;
  // The half-size of a grain at gradient position u (0..1).
  double GetHalfSizeAt(double u) const { return (m_StartGrainSize + (m_EndGrainSize - m_StartGrainSize) * u) / 2; }
};

DrawPrimCallback CAsGradedGrainsIntOutliner, CAsGradedGrainsIntFiller, CAsGradedGrainsIntLiner,
                 CAsGradedGrainsIntPointer, CAsGradedGrainsIntEllipser;
