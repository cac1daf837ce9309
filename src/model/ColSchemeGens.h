// The colour-scheme generators that make a picture's 100 colours from random
// numbers alone: "Random colors" (free colours or colour and complement
// pairs), "Hsv selected colors" (scattered around one colour, kept apart from
// each other) and "Complementary" (a few base hues spaced evenly round the
// colour circle). The order and number of their draws are part of the picture.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

// "Random colors", id 1: no parameters of its own.
class CRandColsGen : public CAsSchGen {
 public:
  CRandColsGen() = default;
  CRandColsGen(const CRandColsGen&) = default;

  void SaveToPreset(std::FILE*) const override {}
  void LoadFromPreset(std::FILE*) override {}
  // A coin flip: heads 100 free colours, tails 50 colour and complement pairs.
  void MakeColors(std::vector<CColor>& colors) const override;
  std::unique_ptr<CAsSchGen> Clone() const override { return std::make_unique<CRandColsGen>(*this); }
  int GetSchId() const override { return 1; }
};

// What a colour scheme's preset may give for a number: the range its setter,
// its dialog and Randomize keep to, with one rounding step of slack at the
// top for a random draw that lands there; a value outside it, or not a
// number, takes the default.
template <class T>
constexpr PresetGuard<T> SchemePresetGuard(const ParamRange<T>& range, T fallback) {
  return PresetGuardOrDefault(range.min, range.max, fallback).WithDrawSlack();
}

// "Hsv selected colors", id 2.
class CAsHsvSch : public CAsSchGen {
 public:
  static constexpr ParamRange<double> kHsvVarRange{0.0, 0.5};
  static constexpr ParamRange<double> kHueRange{0.0, 359.99};
  static constexpr ParamRange<double> kSatRange{0.0, 1.0};
  static constexpr ParamRange<double> kValRange{0.0, 1.0};

  CAsHsvSch() = default;
  CAsHsvSch(const CAsHsvSch&) = default;

  void Randomize() override;
  void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
  void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
  void MakeColors(std::vector<CColor>& colors) const override;
  std::unique_ptr<CAsSchGen> Clone() const override { return std::make_unique<CAsHsvSch>(*this); }
  int GetSchId() const override { return 2; }

  void SetHsvVar(double v) { SetClamped(m_HsvVar, v, kHsvVarRange); }
  void SetHue(double v) { SetClamped(m_Hue, v, kHueRange); }
  void SetSat(double v) { SetClamped(m_Sat, v, kSatRange); }
  void SetVal(double v) { SetClamped(m_Val, v, kValRange); }
  double GetHsvVar() const { return m_HsvVar; }
  double GetHue() const { return m_Hue; }
  double GetSat() const { return m_Sat; }
  double GetVal() const { return m_Val; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_HsvVar", self.m_HsvVar, SchemePresetGuard(kHsvVarRange, 0.25));
    f("m_Hue", self.m_Hue, SchemePresetGuard(kHueRange, 0.0));
    f("m_Sat", self.m_Sat, SchemePresetGuard(kSatRange, 1.0));
    f("m_Val", self.m_Val, SchemePresetGuard(kValRange, 1.0));
  }

 private:
  double m_HsvVar = 0.25;
  double m_Hue = 0.0;
  double m_Sat = 1.0;
  double m_Val = 1.0;
};

// "Complementary", id 4.
class CComplSch : public CAsSchGen {
 public:
  static constexpr ParamRange<unsigned> kNumBaseColsRange{2, 8};
  static constexpr ParamRange<double> kSatRange{0.0, 1.0};
  static constexpr ParamRange<double> kSatVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kBaseHueRange{0.0, 359.999};
  static constexpr ParamRange<double> kHueVarRange{0.0, 1.0};
  static constexpr ParamRange<double> kValRange{0.0, 1.0};
  static constexpr ParamRange<double> kValVarRange{0.0, 1.0};

  CComplSch() = default;
  CComplSch(const CComplSch&) = default;

  void Randomize() override;
  void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
  // The base-colour count is brought into 2..8 (it divides the colour circle).
  void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
  // Empties the vector, then fills it with 100 colours.
  void MakeColors(std::vector<CColor>& colors) const override;
  std::unique_ptr<CAsSchGen> Clone() const override { return std::make_unique<CComplSch>(*this); }
  int GetSchId() const override { return 4; }

  void SetNumBaseCols(unsigned n) { SetClamped(m_iNumBaseCols, n, kNumBaseColsRange); }
  void SetSat(double v) { SetClamped(m_Sat, v, kSatRange); }
  void SetSatVar(double v) { SetClamped(m_SatVar, v, kSatVarRange); }
  void SetBaseHue(double v) { SetClamped(m_BaseHue, v, kBaseHueRange); }
  void SetHueVar(double v) { SetClamped(m_HueVar, v, kHueVarRange); }
  void SetVal(double v) { SetClamped(m_Val, v, kValRange); }
  void SetValVar(double v) { SetClamped(m_ValVar, v, kValVarRange); }
  unsigned GetNumBaseCols() const { return m_iNumBaseCols; }
  double GetSat() const { return m_Sat; }
  double GetSatVar() const { return m_SatVar; }
  double GetBaseHue() const { return m_BaseHue; }
  double GetHueVar() const { return m_HueVar; }
  double GetVal() const { return m_Val; }
  double GetValVar() const { return m_ValVar; }

  template <class Self, class F>
  static void VisitPresetMembers(Self& self, F&& f) {
    f("m_iNumBaseCols", self.m_iNumBaseCols, PresetGuard<unsigned>{kNumBaseColsRange.min, kNumBaseColsRange.max});
    f("m_BaseHue", self.m_BaseHue, SchemePresetGuard(kBaseHueRange, 0.0));
    f("m_HueVar", self.m_HueVar, SchemePresetGuard(kHueVarRange, 0.5));
    f("m_Val", self.m_Val, SchemePresetGuard(kValRange, 0.85));
    f("m_ValVar", self.m_ValVar, SchemePresetGuard(kValVarRange, 0.5));
    f("m_Sat", self.m_Sat, SchemePresetGuard(kSatRange, 0.75));
    f("m_SatVar", self.m_SatVar, SchemePresetGuard(kSatVarRange, 0.5));
  }

 private:
  unsigned m_iNumBaseCols = 5;
  double m_Sat = 0.75;
  double m_SatVar = 0.5;
  double m_BaseHue = 0.0;
  double m_HueVar = 0.5;
  double m_Val = 0.85;
  double m_ValVar = 0.5;
};
