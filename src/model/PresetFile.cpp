#include "model/PresetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "foundation/TextLineEnds.h"

namespace {

// Presets are a few kilobytes; a file beyond this is not one of ours.
constexpr std::uintmax_t kMaxPresetBytes = 8u * 1024u * 1024u;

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

}  // namespace

UniqueFile OpenPresetForRead(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec) || ec) return nullptr;
  UniqueFile file(std::fopen(path.c_str(), "r"));
  if (!file) return nullptr;
  char head[2048];
  const size_t got = std::fread(head, 1, sizeof head, file.get());
  if (!NeedsPlainLines(std::string_view(head, got))) {
    std::rewind(file.get());
    return file;
  }
  // Read whole and handed over from memory, as the program writes presets.
  std::string text;
  if (!ReadPresetText(path, text)) return nullptr;
  if (text.empty()) text = "\n";
  UniqueFile plain(fmemopen(nullptr, text.size(), "w+"));
  if (!plain || std::fwrite(text.data(), 1, text.size(), plain.get()) != text.size()) return nullptr;
  std::rewind(plain.get());
  return plain;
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
  if (std::ferror(file.get()) != 0) return false;
  MakePlainLines(text);
  return true;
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
