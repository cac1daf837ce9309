// "Draw me a picture": what the dialog's entries make on OK. The form, the
// interpretation, a colour scheme from a scheme picture, the picture's size
// and whether it is to tile; the entries are checked, three new generators
// made and the choices kept as the user's preferences. The form preview the
// dialog shows is made here too.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/TolvaneApp.h"
#include "render/Aspect.h"

class CTeskLay;

// The entries of the dialog as OK reads them.
struct DrawMeEntries {
  int layoutId = 1;
  // The user form's name for layout 25.
  std::string formName;
  int interpId = 1;
  // The texts of the width and height boxes.
  std::string widthText;
  std::string heightText;
  // The text of the tiling list ("I do not want", "I want").
  std::string tilingText;
  // The chosen scheme picture's path and name; false when there is none.
  // Asked for after the form and scheme generators are made.
  std::function<bool(std::string& path, std::string& name)> selectedPicture;
};

// The size texts offered by the width and height lists.
extern const char* const g_DrawMeSizeTexts[7];
// The texts of the tiling list, index 0 without tiling.
extern const char* const g_DrawMeTilingTexts[2];

// A typed side: the number at the start of the text (no digits: 0). One
// outside MIN_IMAGE_SIZE..MAX_IMAGE_SIZE is refused with the size message.
bool ReadDrawMeImageSize(const std::string& text, int& size);

// The message for a Schemes folder without pictures.
void ReportNoSchemePictures();

// The usable file of a user form for the preview: empty, and without a
// message, when it is missing or cannot be used as a form.
std::string FindUsableUserFormQuietly(const std::string& name);
// The form the preview shows: the type's default generator built with the
// seed; a user form whose file cannot be used gives null (no message).
std::unique_ptr<CTeskLay> MakeDrawMeFormPreview(int layoutId, const std::string& formName, int seed);

class CDrawMePicture {
 public:
  std::unique_ptr<CAsLayGen> m_pLayGen;
  std::unique_ptr<CAsSchGen> m_pColGen;
  std::unique_ptr<CAsIntGen> m_pIntGen;
  CAspect m_Aspect;
  // 1 (normal tiling) when tiling is wanted, else 0.
  int m_TileGeom = 0;
  // The larger side in pixels.
  int m_iImageSize = 500;
  // The seed of the preview and of the picture; the caller sets it.
  int m_iSeed = 1;

  // OK: makes the generators anew from the entries and checks the sizes;
  // any failure says why (or the factory has logged) and gives false, the
  // members as far as the steps got. On success the choices become the
  // preferences.
  bool Accept(const DrawMeEntries& entries, CAppSettings& prefs);
  // What the command draws from; the generators stay owned here.
  DrawMeChoice Choice() const;
};
