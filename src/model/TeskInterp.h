// The interpretation instance: a clone of an interpretation generator, a
// seed, and the drawing callbacks the generator installed. The drawing code
// walks a form and hands each primitive to the callback for its kind; the
// callbacks draw with the palette's colours and the generator's parameters.
//
// An instance never holds callbacks without a generator, and every dispatch
// tests both, so no callback is ever called with a null generator.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AsGenerator.h"
#include "model/Tesk.h"

class CGrafDest;
class CGrafPrim;
class CTolvanePalette;
class CMatrix;

// Draws one primitive: destination, primitive (already scaled to the image's
// aspect and tile), palette, the tile's world-to-device matrix, generator.
// A header declares its callbacks in one line: `DrawPrimCallback FooOutliner, FooLiner;`.
using DrawPrimCallback = void(CGrafDest* dest, const CGrafPrim* prim, CTolvanePalette* palette, const CMatrix* matrix,
                              const CAsIntGen* gen);
using DrawPrimFunc = DrawPrimCallback*;
// Draws the whole form at once: the same arguments with the list of primitives.
using DrawFormCallback = void(CGrafDest* dest, const std::vector<const CGrafPrim*>* prims, CTolvanePalette* palette,
                              const CMatrix* matrix, const CAsIntGen* gen);
using DrawFormFunc = DrawFormCallback*;

// The callbacks of an interpretation class, one per kind of primitive and one
// for the whole form; a slot left empty draws nothing for that kind.
struct DrawCallbacks {
  DrawPrimFunc outliner = nullptr;
  DrawPrimFunc filler = nullptr;
  DrawPrimFunc liner = nullptr;
  DrawPrimFunc pointer = nullptr;
  DrawPrimFunc ellipser = nullptr;
  DrawFormFunc overaller = nullptr;
};

class CTeskInterp : public CTesk {
 public:
  // Clones the generator, seeds the random stream, installs the callbacks,
  // then randomises the clone (or a throw-away clone when the clone's
  // m_bRandomizeOnBuild is clear, so the stream advances the same way).
  // A null generator gives an instance with its seed and nothing else.
  CTeskInterp(const CAsIntGen* gen, int seed);
  CTeskInterp(const CTeskInterp& other);
  CTeskInterp& operator=(const CTeskInterp& other);
  ~CTeskInterp() override;

  // Called by the generator's InstallCallbacks: every slot at once, or one
  // kind at a time.
  void SetCallbacks(const DrawCallbacks& callbacks);
  void SetOutlinerAndFiller(DrawPrimFunc outliner, DrawPrimFunc filler);
  void SetLiner(DrawPrimFunc liner);
  void SetPointer(DrawPrimFunc pointer);
  void SetEllipser(DrawPrimFunc ellipser);
  void SetOveraller(DrawFormFunc overaller);

  // Each calls its callback only when both it and the generator are present.
  void CallOutliner(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* shape, const CMatrix* matrix) const;
  void CallFiller(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* shape, const CMatrix* matrix) const;
  void CallLiner(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* line, const CMatrix* matrix) const;
  void CallEllipser(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* ellipse, const CMatrix* matrix) const;
  void CallPointer(CGrafDest* dest, CTolvanePalette* palette, const CGrafPrim* point, const CMatrix* matrix) const;
  // Also only for a list that is not empty.
  void CallOveraller(CGrafDest* dest, CTolvanePalette* palette, const std::vector<const CGrafPrim*>* prims,
                     const CMatrix* matrix) const;
  bool HasOveraller() const { return m_Callbacks.overaller != nullptr; }
  // Fills the tile's box with palette colour 0, without variation, on the
  // bitmap and the vector output; nothing for an empty palette.
  void DrawBackground(CGrafDest* dest, const CTolvanePalette* palette, const CMatrix* matrix) const;

  DrawPrimFunc GetOutliner() const { return m_Callbacks.outliner; }
  DrawPrimFunc GetFiller() const { return m_Callbacks.filler; }
  DrawPrimFunc GetLiner() const { return m_Callbacks.liner; }
  DrawPrimFunc GetEllipser() const { return m_Callbacks.ellipser; }
  DrawPrimFunc GetPointer() const { return m_Callbacks.pointer; }
  DrawFormFunc GetOveraller() const { return m_Callbacks.overaller; }

  // The generator clone (owned here), or null.
  const CAsIntGen* GetAsIntGen() const { return m_pGen.get(); }

  // The display name of the generator's id; null without generator.
  const char* GetName() const;
  // 0 without generator.
  int GetIntId() const;
  void GetKeywords(std::string* buffer) const;
  // The display name, or "Sexual Intepretation" without generator.
  void GetDescription(std::string* buffer) const override;

  bool GetFixedColor(CColor& out, unsigned i) const;
  void SetNamedCols(const CNamedCols& cols);
  // Null for a null or empty name or without generator.
  const char* GetNamedColorPointer(const char* name) const;

  // Sets the callbacks and the generator to null (the generator is deleted).
  void Clear();

  // "InterpName", "InterpSeed", then the generator's keys.
  void WritePresetSection(std::FILE* file) const;
  // The named colour parts of the generator (image presets only).
  void WriteNamedColors(std::FILE* file) const;
  // Writes an interpretation preset (.IPR): the section alone.
  void SaveToPreset(const std::filesystem::path& path) const override;

 private:
  void CopyMembers(const CTeskInterp& other);

  DrawCallbacks m_Callbacks;
  std::unique_ptr<CAsIntGen> m_pGen;
};

// Reads an interpretation section from an open preset; null when the name
// has no generator.
// Given `problem`, a failure is said there in a person's words and its
// internal messages go to the log only; without it they are shown.
std::unique_ptr<CTeskInterp> ReadTeskInterpPresetSection(std::FILE* file, std::string* problem = nullptr);
// Null for a missing path or a file that cannot be read.
std::unique_ptr<CTeskInterp> CreateTeskInterpFromPreset(const std::filesystem::path& path);
