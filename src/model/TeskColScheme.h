// The colour-scheme instance: a clone of a colour-scheme generator, a seed,
// and the 100 colours the generator made from them, in the order it made them.
// The drawing palette of a picture is built from this list.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AsGenerator.h"
#include "model/Tesk.h"
#include "render/Color.h"

class CTeskColScheme : public CTesk {
 public:
  // Clones the generator, seeds the random stream, randomises the clone (or
  // a throw-away clone when its m_bRandomizeOnBuild is clear) and lets it
  // make its colours. A null generator gives an empty scheme without one.
  CTeskColScheme(const CAsSchGen* gen, int seed);
  CTeskColScheme(const CTeskColScheme& other);
  CTeskColScheme& operator=(const CTeskColScheme& other);
  ~CTeskColScheme() override;

  unsigned GetNumColors() const { return static_cast<unsigned>(m_Colors.size()); }
  // Colour i; out of range a level-1 line and black.
  const CColor& GetColorAt(unsigned i) const;
  const std::vector<CColor>& GetColors() const { return m_Colors; }
  // The generator's colour variation; 0 without generator.
  double GetColorVar() const;
  // 0 without generator.
  int GetSchId() const;
  // The generator clone (owned here), or null.
  const CAsSchGen* GetAsSchGen() const { return m_pGen.get(); }
  // The display name, or "Non Asexual Colors" without generator.
  void GetDescription(std::string* buffer) const override;

  // Swaps colours 1..n-1 at random; colour 0 never moves. n - 1 draws.
  void ShuffleColors();
  // The same parameters with colours drawn from the new seed; a "Random
  // colors" scheme is copied unchanged.
  std::unique_ptr<CTeskColScheme> CloneAndTickle(int newSeed) const;

  void Clear();

  // "SchemeName", "SchemeSeed", "m_ColorVar", then the generator's keys.
  void WritePresetSection(std::FILE* file) const;
  // Writes a colour-scheme preset (.CPR).
  void SaveToPreset(const std::filesystem::path& path) const override;

 private:
  void CopyMembers(const CTeskColScheme& other);

  std::vector<CColor> m_Colors;
  std::unique_ptr<CAsSchGen> m_pGen;
};

// Reads a colour-scheme section from an open preset; null when the name has
// no generator or the scheme's picture is gone.
// Given `problem`, a failure is said there in a person's words and its
// internal messages go to the log only; without it they are shown.
std::unique_ptr<CTeskColScheme> ReadTeskSchemePresetSection(std::FILE* file, std::string* problem = nullptr);
std::unique_ptr<CTeskColScheme> CreateTeskSchemeFromPreset(const std::filesystem::path& path);
