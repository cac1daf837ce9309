#include "app/core/FilesRead.h"

#include "app/core/TriTeskDoc.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "vector/ShapeFolder.h"

const CFileKeySet& CFilesRead::ShapeKeys() const {
  if (!m_ShapeFiles) {
    m_ShapeFiles.emplace();
    for (const std::string& file : ShapeFolderFiles()) m_ShapeFiles->Add(file);
  }
  return *m_ShapeFiles;
}

const std::string* CFilesRead::ShapeReachedBy(const CFileKey& target) const {
  if (!target.NamesExistingFile()) return nullptr;
  return ShapeKeys().Find(target);
}

void CFilesRead::AddParts(const std::vector<std::string>& files) {
  for (const std::string& file : files) m_PartFiles.Add(file);
}

void CFilesRead::Add(const CTriTesk& picture) {
  std::vector<std::string> files;
  picture.AddFilesRead(files);
  AddParts(files);
}

void CFilesRead::Add(const CTeskLay& form) {
  std::vector<std::string> files;
  if (form.GetAsLayGen() != nullptr) form.GetAsLayGen()->AddFilesRead(files);
  AddParts(files);
}

void CFilesRead::Add(const CTriTeskDoc& doc) {
  const CSequence& sequence = doc.GetSequence();
  for (unsigned i = 0; i < sequence.GetSize(); ++i) {
    if (const CTriTesk* picture = sequence.GetTeskAt(i)) Add(*picture);
  }
}

std::string CFilesRead::ReachedBy(const std::string& target) const {
  const CFileKey key(target);
  const std::string* file = PartReachedBy(key);
  if (file == nullptr) file = ShapeReachedBy(key);
  return file != nullptr ? *file : std::string();
}
