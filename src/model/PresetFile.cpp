#include "model/PresetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/PresetLines.h"
#include "foundation/TextLineEnds.h"

namespace {

// Presets are a few kilobytes; a file beyond this is not one of ours.
constexpr std::uintmax_t kMaxPresetBytes = 8u * 1024u * 1024u;

// The problem of a name that leads to no file at all.
constexpr const char* kNoSuchPreset = "it does not exist";

// A text as other editors write one read as the program writes it: without
// a byte order mark, and with each carriage return that ends a line (alone,
// or before a line feed) a line feed.
bool NeedsPlainLines(std::string_view text) {
  return text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark || HasCarriageReturnLineEnds(text);
}

void MakePlainLines(std::string& text) {
  if (text.compare(0, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) == 0) text.erase(0, kUtf8ByteOrderMark.size());
  if (!HasCarriageReturnLineEnds(text)) return;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  text = std::move(out);
}

// The preset opened once, without waiting on a named pipe, when it is a
// regular file: every later step reads through this descriptor, and the file
// is noted as read (see foundation/FilesReadSet.h) as the descriptor knows it,
// whatever its name comes to hold. `st` is what fstat gave. Null, with the
// system's errno, when it cannot be opened or is not a regular file.
UniqueFile OpenPresetOnce(const std::filesystem::path& path, struct stat& st) {
  if (path.empty()) return nullptr;
  const CFileToRead opened(path.string());
  if (!opened.IsOpen()) {
    errno = opened.Error();
    return nullptr;
  }
  UniqueFile file(opened.OpenStream());
  if (!file) return nullptr;
  st = opened.Status();
  opened.Note(FileReadKind::Preset);
  return file;
}

// The whole of the preset opened above, from its start, up to the limit; a
// byte order mark and carriage-return line ends read as the program writes.
bool ReadOpenPreset(std::FILE* file, const struct stat& st, std::string& text) {
  text.clear();
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxPresetBytes) return false;
  std::rewind(file);
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (text.size() + n > kMaxPresetBytes) return false;
    text.append(buffer, n);
  }
  if (std::ferror(file) != 0) return false;
  MakePlainLines(text);
  return true;
}

}  // namespace

UniqueFile OpenPresetForRead(const std::filesystem::path& path) {
  struct stat st {};
  UniqueFile file = OpenPresetOnce(path, st);
  if (!file) return nullptr;
  char head[2048];
  const size_t got = std::fread(head, 1, sizeof head, file.get());
  std::rewind(file.get());
  if (!NeedsPlainLines(std::string_view(head, got))) return file;
  // Read whole, through the same descriptor, and handed over from memory,
  // as the program writes presets.
  std::string text;
  if (!ReadOpenPreset(file.get(), st, text)) return nullptr;
  if (text.empty()) text = '\n';
  UniqueFile plain(fmemopen(nullptr, text.size(), "w+"));
  if (!plain || std::fwrite(text.data(), 1, text.size(), plain.get()) != text.size()) return nullptr;
  std::rewind(plain.get());
  return plain;
}

CMemoryPresetFile::CMemoryPresetFile(std::string text) : m_Text(std::move(text)) {
  // A memory stream of size 0 is refused by some C libraries: an empty preset
  // is read as a single line end, which holds no key either.
  if (m_Text.empty()) m_Text.push_back('\n');
  m_File.reset(fmemopen(m_Text.data(), m_Text.size(), "r"));
}

bool ReadPresetText(const std::filesystem::path& path, std::string& text) {
  text.clear();
  struct stat st {};
  const UniqueFile file = OpenPresetOnce(path, st);
  return file && ReadOpenPreset(file.get(), st, text);
}

std::string PresetFileProblem(const std::filesystem::path& path) {
  struct stat st {};
  if (path.empty()) return kNoSuchPreset;
  if (::stat(path.c_str(), &st) != 0) {
    // Only a name that leads nowhere is a file that does not exist: a folder
    // on the way that may not be searched, a loop of links or a file where a
    // folder should be is said in the system's words.
    const int error = errno;
    return error == ENOENT ? std::string(kNoSuchPreset) : StrPrintf("it cannot be reached (%s)", std::strerror(error));
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_size == 0) return "it is empty";
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxPresetBytes) {
    return StrPrintf("it is too large (%ju bytes; the limit is %ju)", static_cast<std::uintmax_t>(st.st_size),
                     kMaxPresetBytes);
  }
  if (::access(path.c_str(), R_OK) != 0) return StrPrintf("it cannot be opened (%s)", std::strerror(errno));
  return std::string();
}

std::string PresetKeysProblem(std::FILE* file, std::initializer_list<const char*> keys, const char** missingKey) {
  const char* missing = nullptr;
  bool anyFound = false;
  std::string value;
  for (const char* key : keys) {
    if (FindPresetValueText(file, key, value)) {
      anyFound = true;
    } else if (missing == nullptr) {
      missing = key;
    }
  }
  if (file != nullptr) std::rewind(file);
  if (missingKey != nullptr) *missingKey = missing;
  if (missing == nullptr) return std::string();
  if (!anyFound) return "it is not a preset";
  const std::string name(missing);
  const char* part = name == "LayoutName"   ? "form"
                     : name == "InterpName" ? "interpretation"
                     : name == "SchemeName" ? "color scheme"
                                            : missing;
  return StrPrintf("it is not a preset of this kind (it holds no %s)", part);
}

std::string PresetProblemText(const std::filesystem::path& path, const std::string& problem) {
  return StrPrintf("Cannot read preset file %s:\n%s", path.c_str(), problem.c_str());
}

void ReportPresetProblem(const std::filesystem::path& path, const std::string& problemText, const std::string& logText,
                         std::string* problem) {
  g_Logger.LogText(2, logText);
  if (problem != nullptr) {
    *problem = problemText;
  } else {
    NamingBox(MB_ICONSTOP, PresetProblemText(path, problemText), {path.string()});
  }
}

std::string PresetNameProblem(const char* part, const char* key, const std::string& name) {
  if (name.empty()) return StrPrintf("it names no %s (%s is empty)", part, key);
  // The longest name shown whole; a longer one is shown by its start.
  constexpr std::size_t kMaxShownChars = 64;
  std::string shown = name;
  if (CutToUtf8Chars(shown, kMaxShownChars)) shown += "...";
  return StrPrintf("the %s it names is not one this program knows: %s", part, shown.c_str());
}

namespace {

// The checks before a preset is read; false after saying why.
bool CheckPresetFile(const std::filesystem::path& path, const char* reader, std::string* problem) {
  const std::string why = PresetFileProblem(path);
  if (why == kNoSuchPreset) {
    if (problem != nullptr) *problem = why;
    return false;
  }
  if (!why.empty()) {
    ReportPresetProblem(path, why, StrPrintf("%s (%s) could not open file for read", reader, path.c_str()), problem);
    return false;
  }
  return true;
}

bool CheckPresetKeys(const std::filesystem::path& path, std::FILE* file, std::initializer_list<const char*> keys,
                     std::string* problem) {
  const char* missing = nullptr;
  const std::string why = PresetKeysProblem(file, keys, &missing);
  if (why.empty()) return true;
  ReportPresetProblem(path, why, StrPrintf("Could not read stringf preset value:\n%s", missing), problem);
  return false;
}

}  // namespace

UniqueFile OpenCheckedPreset(const std::filesystem::path& path, const char* key, const char* reader,
                             std::string* problem) {
  if (!CheckPresetFile(path, reader, problem)) return nullptr;
  UniqueFile file = OpenPresetForRead(path);
  if (!file) {
    ReportPresetProblem(path, StrPrintf("it cannot be opened (%s)", std::strerror(errno)),
                        StrPrintf("%s (%s) could not open file for read", reader, path.c_str()), problem);
    return nullptr;
  }
  if (!CheckPresetKeys(path, file.get(), {key}, problem)) return nullptr;
  return file;
}

bool ReadCheckedPresetText(const std::filesystem::path& path, std::initializer_list<const char*> keys,
                           const char* reader, std::string* problem, std::string& text) {
  if (!CheckPresetFile(path, reader, problem)) return false;
  if (!ReadPresetText(path, text)) {
    ReportPresetProblem(path, "it cannot be read",
                        StrPrintf("%s (%s) could not open file for read", reader, path.c_str()), problem);
    return false;
  }
  CMemoryPresetFile whole(text);
  return whole.File() != nullptr && CheckPresetKeys(path, whole.File(), keys, problem);
}

bool CPresetFileWriter::Open(const std::filesystem::path& path) {
  if (path.empty() || m_Writer.File() != nullptr) return false;
  m_Outcome = CWriteOutcome::Failed(m_Writer.Open(path));
  return m_Outcome.Written();
}

bool CPresetFileWriter::Commit() {
  m_Outcome = m_Writer.Commit();
  return m_Outcome.Written();
}

void CPresetFileWriter::ReportFailure(const std::filesystem::path& path, const std::string& logText) const {
  g_Logger.LogText(2, logText);
  // A preset in place whose folder could not be synced is said as written.
  const std::string text = m_Outcome.NotSynced() ? WrittenNotSyncedText(path.string(), m_Outcome.SyncError())
                                                 : StrPrintf("Cannot write %s:\n%s", path.c_str(), ErrorText().c_str());
  NamingBox(MB_ICONSTOP, text, {path.string()});
}

std::string CPresetFileWriter::ErrorText() const {
  if (m_Outcome.NotSynced()) {
    return std::string("it") + kWrittenNotSynced + ": " + std::strerror(m_Outcome.SyncError());
  }
  const std::string reason = WriteFailureReason(m_Writer.Target(), m_Outcome.Error());
  return reason.empty() ? std::strerror(m_Outcome.Error()) : reason;
}
