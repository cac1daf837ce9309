// What "Change Individual Colors..." does without widgets: the colour parts
// of an interpretation are shown six to a page, the parts that are not fixed
// show the colours the picture's scheme gives them now, and after OK the
// edited parts and the colour variation make the new picture.
#pragma once

#include <memory>

class CAsIntGen;
class CAsSchGen;
class CNamedCols;
class CTeskColScheme;
class CTriTesk;

// Colour parts shown on one page of the dialog.
inline constexpr int kNamedColSlots = 6;

// Pages for that many parts: one per six begun.
int NamedColsPageCount(unsigned partCount);
// The part a slot shows on a page; -1 past the list or for a slot beyond the page.
int NamedColsPartOfSlot(int slot, int page, unsigned partCount);
// Which page buttons are shown: none with a single page, else "Previous" past
// the first page and "Next" before the last.
void NamedColsPageButtons(int page, int pageCount, bool& previous, bool& next);

// Every part that is not fixed takes the scheme's colour of its index, as far
// as both lists go.
void ShowSchemeColorsInFreeParts(CNamedCols& cols, const CTeskColScheme& scheme);

// The picture that follows the dialog's OK: the form of `own`, an
// interpretation of a clone of `interp` with the edited parts (same seed),
// and a scheme of a clone of `scheme` with the variation (clamped to 0..1,
// kept from its own randomisation; same seed), at the aspect of `own`. The
// interpretation is built first.
std::unique_ptr<CTriTesk> ImageWithFixedColors(const CTriTesk& own, const CAsIntGen& interp, int intSeed,
                                               const CAsSchGen& scheme, int schSeed, const CNamedCols& cols,
                                               double colorVar);
