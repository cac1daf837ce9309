#include "model/PresetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

bool CPresetFileWriter::Open(const std::filesystem::path& path) {
  if (path.empty() || m_Writer.File() != nullptr) return false;
  m_Error = m_Writer.Open(path);
  return m_Error == 0;
}

bool CPresetFileWriter::Commit() {
  m_Error = m_Writer.Commit();
  return m_Error == 0;
}

std::string CPresetFileWriter::ErrorText() const { return std::strerror(m_Error); }
