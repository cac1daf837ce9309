#include "model/PresetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Presets are a few kilobytes; a file beyond this is not one of ours.
constexpr std::uintmax_t kMaxPresetBytes = 8u * 1024u * 1024u;

}  // namespace

UniqueFile OpenPresetForRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec) || ec) return nullptr;
  return UniqueFile(std::fopen(path.c_str(), "r"));
}

CMemoryPresetFile::CMemoryPresetFile(std::string text) : m_Text(std::move(text)) {
  // A memory stream of size 0 is refused by some C libraries: an empty preset
  // is read as a single line end, which holds no key either.
  if (m_Text.empty()) m_Text = "\n";
  m_File.reset(fmemopen(m_Text.data(), m_Text.size(), "r"));
}

bool ReadPresetText(const std::filesystem::path& path, std::string& text) {
  text.clear();
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec) || ec) return false;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPresetBytes) return false;
  UniqueFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (text.size() + n > kMaxPresetBytes) return false;
    text.append(buffer, n);
  }
  return std::ferror(file.get()) == 0;
}

CPresetFileWriter::~CPresetFileWriter() {
  if (m_File) {
    m_File.reset();
    std::error_code ec;
    std::filesystem::remove(m_Temp, ec);
  }
}

bool CPresetFileWriter::Open(const std::filesystem::path& path) {
  if (path.empty() || m_File) return false;
  m_Target = path;
  std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  if (path.parent_path().empty()) pattern = "." + path.filename().string() + ".XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  // mkstemp makes the file private: a preset keeps the permissions of the
  // file it replaces, or gets the usual ones.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  mode_t mode = 0644;
  if (!ec && std::filesystem::exists(status)) mode = static_cast<mode_t>(status.permissions()) & 0777;
  fchmod(fd, mode);
  std::FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    close(fd);
    unlink(pattern.c_str());
    return false;
  }
  m_Temp = pattern;
  m_File.reset(file);
  return true;
}

bool CPresetFileWriter::Commit() {
  if (!m_File) return false;
  std::FILE* file = m_File.release();
  bool ok = std::fflush(file) == 0 && std::ferror(file) == 0;
  if (ok) ok = fsync(fileno(file)) == 0;
  if (std::fclose(file) != 0) ok = false;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(m_Temp, m_Target, ec);
    ok = !ec;
  }
  if (!ok) std::filesystem::remove(m_Temp, ec);
  return ok;
}
