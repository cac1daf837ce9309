/*
 * Turns the dialog's entries into three generators, an aspect, a size and a tiling choice, and
 * builds the form preview. Accept does the work in stages, each able to stop it, and writes the
 * preferences last; Choice then gathers the members for drawing. Preview and Accept look up a user
 * form separately, the first without a message and the second with one.
 */
#include "app/core/DrawMePicture.h"

#include "app/core/AppUtils.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "generators/layouts/UsrFormLay.h"
#include "model/AsSchBmp.h"
#include "model/TeskLay.h"
#include "vector/UserFormFiles.h"

namespace {

constexpr int kUserFormLayout = 25;
constexpr int kPictureScheme = 3;

}  // namespace

const char* const g_DrawMeSizeTexts[7] = {"200", "300", "400", "500", "600", "800", "1000"};
// Accept tells these apart by the word "not", so a reworded text must keep it in the first entry
// and out of the second.
const char* const g_DrawMeTilingTexts[2] = {"I do not want", "I want"};

bool ReadDrawMeImageSize(const std::string& text, int& size) {
  // The parsed number reaches the caller even when it is refused, so the return value has to be
  // tested before size is used.
  size = TextToInt(text);
  if (size < static_cast<int>(MIN_IMAGE_SIZE) || size > static_cast<int>(MAX_IMAGE_SIZE)) {
    WalertBox(MB_ICONEXCLAMATION, "Please keep the image size within\n%d minimum to %d maximum pixels",
              static_cast<int>(MIN_IMAGE_SIZE), static_cast<int>(MAX_IMAGE_SIZE));
    return false;
  }
  return true;
}

void ReportNoSchemePictures() {
  WalertBox(MB_ICONSTOP, "No color scheme images.\nPlease re-install the software or\ncontact technical support:\n%s",
            "the Halvek Software web site");
}

std::string FindUsableUserFormQuietly(const std::string& name) {
  std::string path = FindUserFormPath(name);
  if (!path.empty() && !IsUsableUserFormFile(path)) path.clear();
  return path;
}

std::unique_ptr<CTeskLay> MakeDrawMeFormPreview(int layoutId, const std::string& formName, int seed) {
  std::unique_ptr<CAsLayGen> gen = CAsLayGen::MakeDefaultLayGen(layoutId);
  if (gen == nullptr) return nullptr;
  if (layoutId == kUserFormLayout) {
    const std::string path = FindUsableUserFormQuietly(formName);
    // The generator made above is dropped with this return, so the caller sees null both for an
    // unknown layout and for an unusable form.
    if (path.empty()) return nullptr;
    gen->m_bRandomizeOnBuild = false;
    gen->SetUserFormFileName(path);
  }
  return std::make_unique<CTeskLay>(gen.get(), seed);
}

// Members are filled as the steps succeed, so after a false return some generators may be new and
// others null, while the preferences are still untouched.
bool CDrawMePicture::Accept(const DrawMeEntries& entries, CAppSettings& prefs) {
  // Each attempt makes its generators anew.
  m_pLayGen = CAsLayGen::MakeDefaultLayGen(entries.layoutId);
  m_pColGen.reset();
  m_pIntGen.reset();
  if (entries.layoutId == kUserFormLayout && m_pLayGen != nullptr) {
    std::string path;
    FindUserFormFile(path, entries.formName);
    if (path.empty() || !IsUsableUserFormFile(path)) {
      WalertBox(MB_ICONSTOP,
                "This custom form:\n%s\ncannot be used by Zembrax as a form. It is either\ntoo complex or does not "
                "contain any Zembrax form\nprimitives. See help file for more details",
                path.c_str());
      // Leaves all three generators null, so no form without a usable file stays behind.
      m_pLayGen.reset();
      return false;
    }
    m_pLayGen->m_bRandomizeOnBuild = false;
    if (auto* user = dynamic_cast<CAsUsrFormLay*>(m_pLayGen.get())) {
      user->SetUserFormFileName(path);
      // With a fixed size and all three variations at zero, the user's form is not varied by these
      // settings.
      user->SetGlobSize(90);
      user->SetPrimSizeVar(0);
      user->SetAngleVar(0);
      user->SetPosVar(0);
    }
  }
  m_pColGen = CAsSchGen::MakeDefaultColGen(kPictureScheme);
  if (m_pColGen != nullptr) m_pColGen->m_bRandomizeOnBuild = false;
  std::string picturePath;
  std::string pictureName;
  // An unset callback counts as no picture; m_pIntGen is still null on this way out.
  if (!entries.selectedPicture || !entries.selectedPicture(picturePath, pictureName)) return false;
  if (auto* picture = dynamic_cast<CAsSchBmp*>(m_pColGen.get())) picture->SetImageName(picturePath);
  // The interpretation keeps its randomise flag: its parameters come from the seed.
  m_pIntGen = CAsIntGen::MakeDefaultInterpGen(entries.interpId);
  if (m_pLayGen == nullptr || m_pColGen == nullptr || m_pIntGen == nullptr) return false;

  int width = 0;
  int height = 0;
  // The width is checked first and a bad one skips the height, so the user gets one size message
  // at a time.
  if (!ReadDrawMeImageSize(entries.widthText, width) || !ReadDrawMeImageSize(entries.heightText, height)) return false;
  if (!m_Aspect.Set(static_cast<unsigned>(width), static_cast<unsigned>(height))) {
    WalertBox(MB_ICONEXCLAMATION, "The image is too wide or too thin");
    return false;
  }
  // For 600 by 800 this gives 800; the aspect set above carries the proportion.
  m_iImageSize = width > height ? width : height;
  m_TileGeom = entries.tilingText.find("not") != std::string::npos ? 0 : 1;

  prefs.SetPrefLayGen(entries.layoutId);
  if (entries.layoutId == kUserFormLayout) prefs.SetPrefUserForm(entries.formName.c_str());
  prefs.SetPrefColGen(kPictureScheme);
  prefs.SetPrefColSchImg(pictureName.c_str());
  prefs.SetPrefIntGen(entries.interpId);
  prefs.SetPrefImageSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
  prefs.SetPrefTiling(m_TileGeom);
  return true;
}

DrawMeChoice CDrawMePicture::Choice() const {
  // The generator pointers are borrowed: the next Accept replaces the generators and leaves an
  // earlier choice dangling.
  DrawMeChoice choice;
  choice.layGen = m_pLayGen.get();
  choice.schGen = m_pColGen.get();
  choice.intGen = m_pIntGen.get();
  choice.aspect = m_Aspect;
  choice.imageSize = static_cast<unsigned>(m_iImageSize);
  choice.tileGeom = m_TileGeom;
  choice.seed = m_iSeed;
  return choice;
}
