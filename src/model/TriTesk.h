// One picture: a form, an interpretation, a colour scheme and an aspect. Each
// part is a generator clone plus a seed, so a record is small and rebuilds its
// picture exactly; the whole-image preset (.TPR) stores it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "render/Aspect.h"

class CBreedSpec;

class CTriTesk {
 public:
  // Longest keyword text a part may give.
  static constexpr size_t kMaxKeywords = 255;

  // No parts, aspect 1:1.
  CTriTesk() = default;
  // Copies of the three parts and the aspect; the caller keeps its parts. A
  // null part leaves the record empty, with a level-0 line.
  CTriTesk(const CTeskLay* lay, const CTeskColScheme* scheme, const CTeskInterp* interp, const CAspect& aspect);
  // Builds the form, the colour scheme and the interpretation from their
  // generators and seeds. A null generator leaves the record empty.
  static CTriTesk CTriTeskFromGenerators(const CAsLayGen* layGen, int laySeed, const CAsSchGen* schGen, int schSeed,
                                         const CAsIntGen* intGen, int intSeed, const CAspect& aspect);
  // Each part rebuilt from the generator and seed of the parent the spec
  // names for it (0 the first parent, else the second); the aspect likewise.
  static CTriTesk CTriTeskFromParents(const CTriTesk& first, const CTriTesk& second, const CBreedSpec& spec);

  CTriTesk(const CTriTesk& other);
  CTriTesk& operator=(const CTriTesk& other);
  CTriTesk(CTriTesk&&) noexcept = default;
  CTriTesk& operator=(CTriTesk&&) noexcept = default;
  ~CTriTesk();

  const CTeskLay* GetTeskLay() const { return m_pTeskLay.get(); }
  const CTeskInterp* GetTeskInterp() const { return m_pTeskInterp.get(); }
  const CTeskColScheme* GetTeskColScheme() const { return m_pTeskColScheme.get(); }
  CTeskLay* GetTeskLay() { return m_pTeskLay.get(); }
  CTeskInterp* GetTeskInterp() { return m_pTeskInterp.get(); }
  CTeskColScheme* GetTeskColScheme() { return m_pTeskColScheme.get(); }
  CAspect GetAspect() const { return m_Aspect; }
  void SetAspect(const CAspect& aspect) { m_Aspect = aspect; }

  // The type ids of the parts' generators (0 with a level-0 line for a
  // missing part); the display names come from the id tables.
  int GetLayoutName() const;
  int GetColSchemeName() const;
  int GetInterpName() const;

  // The parts' generator clones (owned by the parts), or null.
  const CAsLayGen* GetAsLayGen() const;
  const CAsSchGen* GetAsSchGen() const;
  const CAsIntGen* GetAsIntGen() const;
  // Appends the files the parts read as they are made: a form's drawing or
  // letter files, a colour scheme's picture.
  void AddFilesRead(std::vector<std::string>& files) const;
  int GetLayRandSeed() const;
  int GetSchRandSeed() const;
  int GetIntRandSeed() const;

  // "form-scheme-interpretation" display names.
  void GetDescription(std::string* buffer) const;
  void GetDescriptions(std::string* layBuffer, std::string* schBuffer, std::string* intBuffer) const;
  // A part's keywords longer than 255 characters leave its buffer unchanged.
  void GetKeywords(std::string* layBuffer, std::string* intBuffer) const;

  // True when all three parts are present and the form holds a primitive.
  // Given `problem`, a failure is said there in a person's words and its
  // message goes to the log only; without it the message is shown.
  bool CheckComponents(std::string* problem = nullptr) const;

  // Writes the whole-image preset: scheme, interpretation, named colours,
  // form, aspect. Nothing is written for an incomplete record; the file
  // appears only when written in full.
  void SaveToPreset(const std::filesystem::path& path) const;
  // The text SaveToPreset writes, into an open file (nothing without all
  // three parts).
  void WritePresetText(std::FILE* file) const;

 private:
  void CopyParts(const CTriTesk& other, const char* prefix);

  std::unique_ptr<CTeskLay> m_pTeskLay;
  std::unique_ptr<CTeskInterp> m_pTeskInterp;
  std::unique_ptr<CTeskColScheme> m_pTeskColScheme;
  CAspect m_Aspect;

  friend std::unique_ptr<CTriTesk> CreateTriTeskFromPreset(const std::filesystem::path& path, std::string* problem);
};

// Reads a whole-image preset. Each part's keys are looked up in its own
// section first, so parts that share member names keep their own values.
std::unique_ptr<CTriTesk> CreateTriTeskFromPreset(const std::filesystem::path& path);
