// Opening preset files. A preset is read from a file opened read-only (so a
// read-only preset loads) and written through a temporary file in the same
// folder that is renamed into place only when everything was written, so a
// failure never leaves a half-written preset.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/AtomicFile.h"
#include "foundation/Files.h"

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading, or null when it is not a readable regular file.
// A file starting with a UTF-8 byte order mark, or whose lines end in
// carriage returns alone, is read as if written without the mark and with
// line feeds, as the DXF reader reads such files.
UniqueFile OpenPresetForRead(const std::filesystem::path& path);

// A preset held in memory and read through a FILE, as the preset readers
// expect. The text must stay alive while the file is used; this class owns it.
class CMemoryPresetFile {
 public:
  explicit CMemoryPresetFile(std::string text);
  CMemoryPresetFile(const CMemoryPresetFile&) = delete;
  CMemoryPresetFile& operator=(const CMemoryPresetFile&) = delete;
  // Null only when the memory stream could not be made.
  std::FILE* File() const { return m_File.get(); }

 private:
  std::string m_Text;
  UniqueFile m_File;
};

// Reads the whole file, up to a limit far beyond any preset; false when the
// file cannot be read or is larger. A byte order mark and carriage-return
// line ends are read as OpenPresetForRead reads them.
bool ReadPresetText(const std::filesystem::path& path, std::string& text);

// Writes a preset through the program's atomic file writer: a temporary
// file beside the target, renamed into place by Commit, keeping a replaced
// file's permissions and following a symbolic link to its file.
class CPresetFileWriter {
 public:
  CPresetFileWriter() = default;
  CPresetFileWriter(const CPresetFileWriter&) = delete;
  CPresetFileWriter& operator=(const CPresetFileWriter&) = delete;

  // Creates the temporary file beside the target; false when it cannot.
  bool Open(const std::filesystem::path& path);
  std::FILE* File() const { return m_Writer.File(); }
  // Flushes, closes and renames the temporary file onto the target; false
  // (and the target untouched) when any step fails.
  bool Commit();
  // The system's text for the failure of the last Open or Commit.
  std::string ErrorText() const;

 private:
  CAtomicFileWriter m_Writer;
  int m_Error = 0;
};
