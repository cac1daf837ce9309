#include "app/core/FilesRead.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>

#include "app/core/TriTeskDoc.h"
#include "foundation/FilesReadSet.h"
#include "model/AsGenerator.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"
#include "vector/ShapeFolder.h"

namespace {

// The files given, each by the file the catalogue read, else (not read yet)
// by what its name stands for now.
std::shared_ptr<const CFileKeySet> KeyShapeFiles(const std::vector<ShapeFolderFile>& files) {
  auto keys = std::make_shared<CFileKeySet>();
  for (const ShapeFolderFile& file : files) {
    if (file.identity.IsKnown()) {
      keys->Add(file.path, file.identity);
    } else {
      keys->Add(file.path);
    }
  }
  return keys;
}

// The catalogue's files as it read them, keyed once for every set: the
// catalogue reads the folder once in a process.
std::mutex g_ReadShapeKeysMutex;
std::shared_ptr<const CFileKeySet> g_ReadShapeKeys;

std::shared_ptr<const CFileKeySet> ReadShapeKeys() {
  std::lock_guard<std::mutex> lock(g_ReadShapeKeysMutex);
  if (g_ReadShapeKeys == nullptr) g_ReadShapeKeys = KeyShapeFiles(ShapeFolderFiles());
  return g_ReadShapeKeys;
}

}  // namespace

const CFileKeySet& CFilesRead::ShapeKeys() const {
  std::call_once(m_ShapeFilesOnce, [this] {
    m_ShapeFiles = ShapeFolderRead() ? ReadShapeKeys() : KeyShapeFiles(ShapeFolderFiles());
  });
  return *m_ShapeFiles;
}

const std::string* CFilesRead::ShapeReachedBy(const CFileKey& target) const {
  if (!target.NamesExistingFile()) return nullptr;
  // A file the catalogue took in as it read it, wherever it lies now and
  // whenever it was read (see foundation/FilesReadSet.h).
  const std::vector<std::string> read = NamesFileWasReadAs(target, FileReadKind::Shape);
  if (!read.empty()) {
    std::lock_guard<std::mutex> lock(m_ReadShapeNamesMutex);
    for (const std::string& name : m_ReadShapeNames) {
      if (name == read.front()) return &name;
    }
    return &m_ReadShapeNames.emplace_back(read.front());
  }
  const std::string* shape = ShapeKeys().Find(target);
  if (shape == nullptr) return nullptr;
  // A file the catalogue left out (a link that led nowhere when it was read,
  // say) is none of its shapes; one no longer under its name in the folder
  // (renamed onto the name written) is taken as one.
  struct statx st {};
  const bool stillThere = ::statx(AT_FDCWD, shape->c_str(), 0, STATX_TYPE | STATX_INO | STATX_BTIME, &st) == 0 &&
                          CFileKey::OfStatx(st).SameAs(target);
  return !stillThere || ShapeFileTakenIn(*shape) ? shape : nullptr;
}

const std::string* CFilesRead::PartReachedBy(const CFileKey& target) const {
  if (const std::string* file = m_PartFiles.Find(target)) return file;
  // A file read under a part's name, wherever it lies now.
  for (const std::string& name : NamesFileWasReadAs(target)) {
    for (const std::string& part : m_PartFiles.Names()) {
      if (part == name) return &part;
    }
  }
  return nullptr;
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
