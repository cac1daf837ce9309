// The choices of the "Paste as..." dialog without its widgets: what it
// offers, what its radios start with, and the check of its OK, which maps the
// Father and Mother radios onto the breeding record (Father, the clipboard
// image, is the first parent: 0; Mother, the active image, is 1).
#pragma once

#include <string>

#include "model/Sequence.h"

enum PasteType : int {
  PASTE_COLOR_SCHEME = 0,
  PASTE_NEW_SEQUENCE = 1,
  PASTE_BREED = 2,
  PASTE_NONE = 3,
};

struct CPasteChoice {
  // What the paste can do: breed needs the private image and an active
  // picture; a new sequence needs the private image.
  bool m_bCanBreed = false;
  bool m_bHasTeskImage = false;
  // The two pictures' proportions differ (only then is the aspect asked).
  bool m_bAspectsDiffer = false;
  // Radio values: -1 none checked, 0 Father, 1 Mother.
  int m_iFormParent = -1;
  int m_iColorParent = -1;
  int m_iInterpParent = -1;
  int m_iAspectParent = -1;
  int m_iPasteType = PASTE_NONE;
  CBreedSpec m_BreedSpec;

  // The radios when the dialog opens with the remembered paste type: the
  // record's defaults in the parent radios when no type was remembered,
  // else the type checked and no parent.
  void InitRadios(int rememberedType);
  // Which controls are enabled for the paste type checked now.
  bool BreedEnabled() const { return m_bCanBreed; }
  bool NewSequenceEnabled() const { return m_bHasTeskImage; }
  bool PartsEnabled() const { return m_bCanBreed && m_iPasteType == PASTE_BREED; }
  bool AspectEnabled() const { return PartsEnabled() && m_bAspectsDiffer; }
  // OK: the message that keeps the dialog open, or empty when it closes (a
  // breed then has its record set from the radios).
  std::string CheckOK();
};

// Whether two pictures of these sizes have different proportions.
bool PictureAspectsDiffer(unsigned width1, unsigned height1, unsigned width2, unsigned height2);
