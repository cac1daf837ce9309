#include "app/core/FilesRead.h"

#include <sys/stat.h>

#include "app/core/TriTeskDoc.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "vector/ShapeFolder.h"

namespace {

// The Shapes folder's files as KeepShapeFiles resolved them; set once, read
// only afterwards.
std::optional<CFileKeySet> g_KeptShapeFiles;

CFileKeySet ResolveShapeFiles() {
  CFileKeySet keys;
  // The identities the listing gave are taken as they are: no file of a
  // large library is asked about one by one.
  for (const ShapeFolderFile& file : ShapeFolderFiles()) {
    if (file.inode != 0) {
      keys.Add(file.path, CFileKey::OfFile(file.device, file.inode));
    } else {
      keys.Add(file.path);
    }
  }
  return keys;
}

}  // namespace

void CFilesRead::KeepShapeFiles() {
  if (!g_KeptShapeFiles) g_KeptShapeFiles.emplace(ResolveShapeFiles());
}

const CFileKeySet& CFilesRead::ShapeKeys() const {
  if (g_KeptShapeFiles) return *g_KeptShapeFiles;
  std::call_once(m_ShapeFilesOnce, [this] { m_ShapeFiles.emplace(ResolveShapeFiles()); });
  return *m_ShapeFiles;
}

const std::string* CFilesRead::ShapeReachedBy(const CFileKey& target) const {
  if (!target.NamesExistingFile()) return nullptr;
  const std::string* shape = ShapeKeys().Find(target);
  if (shape == nullptr) return nullptr;
  // A file the catalogue left out (a link that led nowhere when it was read,
  // say) is none of its shapes; one no longer under its name in the folder
  // (renamed onto the name written) is taken as one.
  struct stat st {};
  const bool stillThere = ::stat(shape->c_str(), &st) == 0 && CFileKey::OfFile(st.st_dev, st.st_ino).SameAs(target);
  return !stillThere || ShapeFileTakenIn(*shape) ? shape : nullptr;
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
