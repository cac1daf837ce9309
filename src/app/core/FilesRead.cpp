#include "app/core/FilesRead.h"

#include "app/core/TriTeskDoc.h"
#include "foundation/AtomicFile.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "vector/ShapeFolder.h"

CFilesRead::CFilesRead() : m_ShapeFiles(ShapeFolderFiles()) {}

void CFilesRead::Add(const CTriTesk& picture) { picture.AddFilesRead(m_PartFiles); }

void CFilesRead::Add(const CTeskLay& form) {
  if (form.GetAsLayGen() != nullptr) form.GetAsLayGen()->AddFilesRead(m_PartFiles);
}

void CFilesRead::Add(const CTriTeskDoc& doc) {
  const CSequence& sequence = doc.GetSequence();
  for (unsigned i = 0; i < sequence.GetSize(); ++i) {
    if (const CTriTesk* picture = sequence.GetTeskAt(i)) Add(*picture);
  }
}

std::string CFilesRead::ReachedBy(const std::string& target) const {
  if (target.empty()) return {};
  for (const std::vector<std::string>* files : {&m_PartFiles, &m_ShapeFiles}) {
    for (const std::string& file : *files) {
      if (SameFile(target, file)) return file;
    }
  }
  return {};
}
