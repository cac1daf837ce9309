// The named colour parts of an interpretation: "Background" and the roles the
// interpretation registers (an outline, a fill, a dot colour...), each with a
// colour and a flag that says whether the user's colour replaces the scheme's
// colour of that index when the picture is drawn.
//
// Part names point at the literals that an interpretation generator
// registered: they live as long as the program and are never owned here, so
// a name read from a preset is always replaced by the generator's own pointer.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "render/Color.h"

class CTeskInterp;

struct NamedColPart {
  CColor m_Color;
  const char* m_pPartName = nullptr;
  bool m_bFixed = false;
};

class CNamedCols {
 public:
  // Most parts an interpretation registers in one call.
  static constexpr unsigned kMaxPartNames = 15;

  // One entry: black, "Background", not fixed.
  CNamedCols();

  // Appends black, not-fixed entries for the names up to the first null one,
  // at most 15. The names must be literals (they are kept as pointers).
  void AddPartNames(std::initializer_list<const char*> names);

  unsigned GetCount() const { return static_cast<unsigned>(m_Parts.size()); }
  // "ERROR" (with a level-0 line) out of range.
  const char* GetPartName(unsigned i) const;
  // Black out of range.
  CColor GetColByIndex(unsigned i) const;
  bool IsFixed(unsigned i) const;
  void SetFixedVal(bool value, unsigned i);
  void SetColByIndex(unsigned i, const CColor& color);

  // The first entry whose name equals the name ignoring case.
  bool FindPart(unsigned& index, const char* name) const;
  CColor GetColByName(const char* name) const;
  bool SetColByName(const char* name, const CColor& color);

  // "iNumNamedCols", then per entry its name, fixed flag and three channels.
  void SaveToPreset(std::FILE* file) const;
  // Replaces the list by the one in the file; each name is swapped for the
  // interpretation's own pointer, and loading stops at a name it cannot give.
  void LoadFromPreset(std::FILE* file, const CTeskInterp* interp);

 private:
  std::vector<NamedColPart> m_Parts;
};
