#include "generators/layouts/UsrFormLay.h"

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

void CAsUsrFormLay::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
  // A form file named where another user's (or an earlier) data folder kept
  // it is read from this program's user-forms folder when it is there.
  m_szFullFileName = FindMovedDataFile(m_szFullFileName, GetUserFormsDir());
}

bool CAsUsrFormLay::LayOut(CTeskLay* form) {
  if (form == nullptr) return false;
  if (!GO_ReadVectorFileIntoLayout(*form, m_szFullFileName)) {
    g_Logger.Log(0, "UserForm: Could not read vector file:\n<%s>", m_szFullFileName.c_str());
    return false;
  }
  form->WobblePrimitives(static_cast<unsigned>(m_iPrimSizeVar), static_cast<unsigned>(m_iAngleVar),
                         static_cast<unsigned>(m_iPosVar));
  form->Scale(m_iGlobSize / 100.0);
  return true;
}

ZX_DEFINE_LAYOUT_MAKER(CAsUsrFormLay)
