/*
 * Carries the parent choices between the breeding record and the radio values. InitRadios fills
 * the radios from the record; the dialog changes them; CheckOK reads them back and writes the
 * record only for a complete breed choice. The other paste types leave the record untouched.
 */
#include "app/core/PasteChoice.h"

#include "render/Aspect.h"

void CPasteChoice::InitRadios(int rememberedType) {
  m_iPasteType = rememberedType;
  // Any parent other than 0 counts as Mother, so the radio gets only 0 or 1 here.
  m_iFormParent = m_BreedSpec.GetLayParent() == 0 ? 0 : 1;
  m_iColorParent = m_BreedSpec.GetSchemeParent() == 0 ? 0 : 1;
  m_iInterpParent = m_BreedSpec.GetInterpParent() == 0 ? 0 : 1;
  m_iAspectParent = m_BreedSpec.GetAspectParent() == 0 ? 0 : 1;
  // A remembered type writes the members into the controls once more,
  // which unchecks every parent radio again.
  if (rememberedType != PASTE_NONE) {
    m_iFormParent = -1;
    m_iColorParent = -1;
    m_iInterpParent = -1;
    m_iAspectParent = -1;
  }
}

std::string CPasteChoice::CheckOK() {
  switch (m_iPasteType) {
    case PASTE_BREED: {
      if (m_iFormParent != 0 && m_iFormParent != 1) return "Select the \"form\" parent";
      if (m_iColorParent != 0 && m_iColorParent != 1) return "Select the \"color scheme\" parent";
      if (m_iInterpParent != 0 && m_iInterpParent != 1) return "Select the \"interpretation\" parent";
      if (m_bAspectsDiffer && m_iAspectParent != 0 && m_iAspectParent != 1) return "Select the Aspect parent";
      // With equal proportions the aspect radio is not asked for, so its value is ignored and 0 is
      // recorded.
      const int aspect = m_bAspectsDiffer ? m_iAspectParent : 0;
      // Aspect does not count as a difference: form, colour and interpretation all 0 are refused
      // even with aspect 1, while 0, 0, 1 passes.
      if (m_iFormParent == m_iColorParent && m_iColorParent == m_iInterpParent) {
        return "To breed two images you must select different\ncharacteristics from the mother and father.\n"
               "You have selected all from the mother or all\nfrom the father!";
      }
      m_BreedSpec.SetParentage(m_iFormParent, m_iColorParent, m_iInterpParent, aspect);
      return std::string();
    }
    case PASTE_COLOR_SCHEME:
    case PASTE_NEW_SEQUENCE:
      return std::string();
    default:
      return "Please choose what sort of paste you want to do,\nor click on CANCEL.";
  }
}

bool PictureAspectsDiffer(unsigned width1, unsigned height1, unsigned width2, unsigned height2) {
  return !(CAspect::CAspectFromRatio(width1, height1) == CAspect::CAspectFromRatio(width2, height2));
}
