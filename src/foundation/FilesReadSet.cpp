#include "foundation/FilesReadSet.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_Mutex;
// Every file read, by its identity: the notes of it in the order made.
std::unordered_map<CFileKey, std::vector<FileReadRecord>, CFileKey::Hash> g_Read;

}  // namespace

void NoteFileRead(FileReadKind kind, const std::string& name, const struct stat& st) {
  NoteFileRead(kind, name, CFileKey::OfStat(st));
}

void NoteFileRead(FileReadKind kind, const std::string& name, const CFileKey& file) {
  if (!file.IsKnown()) return;
  std::lock_guard<std::mutex> lock(g_Mutex);
  std::vector<FileReadRecord>& notes = g_Read[file];
  for (const FileReadRecord& note : notes) {
    if (note.name == name && note.kind == kind) return;
  }
  notes.push_back(FileReadRecord{kind, name});
}

std::optional<FileReadRecord> FindFileRead(const CFileKey& key) {
  if (!key.IsKnown()) return std::nullopt;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end() || found->second.empty()) return std::nullopt;
  return found->second.front();
}

bool WasFileReadAs(const CFileKey& key, const std::string& name) {
  if (!key.IsKnown()) return false;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end()) return false;
  for (const FileReadRecord& note : found->second) {
    if (note.name == name) return true;
  }
  return false;
}

std::vector<std::string> NamesFileWasReadAs(const CFileKey& key) {
  std::vector<std::string> names;
  if (!key.IsKnown()) return names;
  std::lock_guard<std::mutex> lock(g_Mutex);
  const auto found = g_Read.find(key);
  if (found == g_Read.end()) return names;
  for (const FileReadRecord& note : found->second) names.push_back(note.name);
  return names;
}
