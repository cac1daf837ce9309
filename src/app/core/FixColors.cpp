/*
 * Pages the colour parts of an interpretation and rebuilds a picture from edited ones. The page
 * functions are arithmetic on the part count and keep no state, so the caller holds the current
 * page. The scheme's colours are copied into the free parts, and after editing the parts go into a
 * clone of the interpretation generator.
 */
#include "app/core/FixColors.h"

#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TriTesk.h"

// Thirteen parts give 13 / 6 = 2 full pages plus one begun, so 3; no parts give 0 pages.
int NamedColsPageCount(unsigned partCount) {
  const unsigned slots = kNamedColSlots;
  return static_cast<int>(partCount / slots + (partCount % slots != 0 ? 1 : 0));
}

int NamedColsPartOfSlot(int slot, int page, unsigned partCount) {
  if (slot < 0 || slot >= kNamedColSlots || page < 0) return -1;
  // Computed in long long so that a large page number cannot overflow. Slot 2 of page 1 is part 8,
  // or -1 when only 8 parts exist.
  const long long part = static_cast<long long>(slot) + static_cast<long long>(kNamedColSlots) * page;
  return part < static_cast<long long>(partCount) ? static_cast<int>(part) : -1;
}

void NamedColsPageButtons(int page, int pageCount, bool& previous, bool& next) {
  previous = pageCount > 1 && page > 0;
  next = pageCount > 1 && page < pageCount - 1;
}

void ShowSchemeColorsInFreeParts(CNamedCols& cols, const CTeskColScheme& scheme) {
  const unsigned colours = scheme.GetNumColors();
  g_Logger.Log(2, "There are %d colors in the scheme\n", static_cast<int>(colours));
  for (unsigned i = 0; i < colours && i < cols.GetCount(); ++i) {
    if (!cols.IsFixed(i)) cols.SetColByIndex(i, scheme.GetColorAt(i));
  }
}

std::unique_ptr<CTriTesk> ImageWithFixedColors(const CTriTesk& own, const CAsIntGen& interp, int intSeed,
                                               const CAsSchGen& scheme, int schSeed, const CNamedCols& cols,
                                               double colorVar) {
  const std::unique_ptr<CAsIntGen> interpClone = interp.Clone();
  const std::unique_ptr<CAsSchGen> schemeClone = scheme.Clone();
  if (interpClone == nullptr || schemeClone == nullptr) {
    g_Logger.Log(0, "Bad pointers in onfixschbut");
    return nullptr;
  }
  interpClone->SetNamedCols(cols);
  schemeClone->SetColorVar(colorVar);
  const CTeskInterp newInterp(interpClone.get(), intSeed);
  // Switched off before the scheme is built from the clone, else building it could randomise the
  // variation just set.
  schemeClone->SetColorVarOn(false);
  const CTeskColScheme newScheme(schemeClone.get(), schSeed);
  return std::make_unique<CTriTesk>(own.GetTeskLay(), &newScheme, &newInterp, own.GetAspect());
}
