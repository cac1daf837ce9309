#include "generators/layouts/UsrFormLay.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/VectorFolders.h"
#include "foundation/Random.h"
#include "model/TeskLay.h"
#include "vector/UserFormFiles.h"
#include "vector/VectorImport.h"

CAsUsrFormLay::CAsUsrFormLay() { PickRandomUserFormFile(m_szFullFileName); }

void CAsUsrFormLay::GetKeywords(std::string* buffer) const { CopyKeywords(buffer, m_szFullFileName.c_str()); }

void CAsUsrFormLay::Randomize() {
  NextRandom();
  if (GenCoinFlip()) {
    // The drawing as it is, a little smaller.
    m_iGlobSize = 90;
    m_iPrimSizeVar = 0;
    m_iAngleVar = 0;
    m_iPosVar = 0;
  } else {
    m_iGlobSize = GenRandInt(20, 100);
    // A small form may be varied less.
    if (m_iGlobSize < 50) {
      m_iPrimSizeVar = GenRandInt(0, 15);
      m_iAngleVar = GenRandInt(0, 15);
      m_iPosVar = GenRandInt(0, 15);
    } else {
      m_iPrimSizeVar = GenRandInt(0, 30);
      m_iAngleVar = GenRandInt(0, 10);
      m_iPosVar = GenRandInt(0, 30);
    }
  }
  PickRandomUserFormFile(m_szFullFileName);
}

namespace {

// A path the system refuses to look up at all (too long as a whole, or a
// name in it too long): it cannot be the form's file, nor stand for a file of
// that name elsewhere.
bool IsPathTooLong(const std::string& path) {
  if (path.size() >= PATH_MAX) return true;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end - start > NAME_MAX) return true;
    start = end + 1;
  }
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

}  // namespace

void CAsUsrFormLay::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
  // Kept as it stands, so drawing refuses it, naming the drawing with the
  // system's reason, and no other form takes its place unseen.
  if (IsPathTooLong(m_szFullFileName)) return;
  // A form file named where another user's (or an earlier) data folder kept
  // it is read from this program's user-forms folder when it is there.
  m_szFullFileName = FindMovedDataFile(m_szFullFileName, GetUserFormsDir());
}

bool CAsUsrFormLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  if (!GO_ReadVectorFileIntoLayout(*form, m_szFullFileName)) {
    g_Logger.LogText(0, StrPrintf("UserForm: Could not read vector file:\n<%s>", m_szFullFileName.c_str()),
                     {m_szFullFileName});
    return false;
  }
  form->WobblePrimitives(static_cast<unsigned>(m_iPrimSizeVar), static_cast<unsigned>(m_iAngleVar),
                         static_cast<unsigned>(m_iPosVar));
  form->Scale(m_iGlobSize / 100.0);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsUsrFormLay)
