// Opening preset files. A preset is read from a file opened read-only (so a
// read-only preset loads) and written through a temporary file in the same
// folder that is renamed into place only when everything was written, so a
// failure never leaves a half-written preset.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/AtomicFile.h"
#include "foundation/Files.h"

class CTeskColScheme;
class CTeskInterp;
class CTeskLay;
class CTriTesk;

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

// Why the file cannot be read as a preset, in words a person reads ("it does
// not exist" when nothing has the name, "it cannot be reached (REASON)" when
// the system cannot look the name up, "it is empty", "it is too large (N
// bytes; the limit is M)", "it is a folder", why it cannot be opened); empty
// when it may be read.
std::string PresetFileProblem(const std::filesystem::path& path);
// Why the preset text read through `file` is not a preset holding every key
// ("it is not a preset" when it holds none of them); empty when it holds them.
// The first key missing goes to missingKey when asked for.
std::string PresetKeysProblem(std::FILE* file, std::initializer_list<const char*> keys,
                              const char** missingKey = nullptr);
// A preset file that cannot be read: the reader's own text goes to the log;
// the person reads the problem through `problem` when the caller asks for it
// (to say it in its own message), or else in one box naming the file.
// The one message of such a file: "Cannot read preset file <path>:\n<problem>".
std::string PresetProblemText(const std::filesystem::path& path, const std::string& problem);
void ReportPresetProblem(const std::filesystem::path& path, const std::string& problemText, const std::string& logText,
                         std::string* problem);

// Why a part's name read from a preset makes no generator, in words a person
// reads: "the form it names is not one this program knows: NAME" (a long
// name shown by its start), or "it names no form (LayoutName is empty)".
// `part` is "form", "interpretation" or "color scheme", `key` its name's key.
std::string PresetNameProblem(const char* part, const char* key, const std::string& name);

// The preset opened for reading once it is known to be a readable preset
// holding the key; otherwise null, the problem said by ReportPresetProblem
// with the reading function's own log text. A name that leads to no file
// gives null silently (the problem "it does not exist" when asked for).
UniqueFile OpenCheckedPreset(const std::filesystem::path& path, const char* key, const char* reader,
                             std::string* problem);
// The same for a whole-image preset read into memory, holding every key.
bool ReadCheckedPresetText(const std::filesystem::path& path, std::initializer_list<const char*> keys,
                           const char* reader, std::string* problem, std::string& text);

// The preset readers of the parts and of a whole image, as their one-argument
// forms, telling the caller why a file is no preset at all (missing, empty,
// too large, not a preset) through `problem` instead of a box, so that the
// caller says it once in its own message. Null on any failure.
std::unique_ptr<CTeskLay> CreateTeskLayFromPreset(const std::filesystem::path& path, std::string* problem);
std::unique_ptr<CTeskInterp> CreateTeskInterpFromPreset(const std::filesystem::path& path, std::string* problem);
std::unique_ptr<CTeskColScheme> CreateTeskSchemeFromPreset(const std::filesystem::path& path, std::string* problem);
std::unique_ptr<CTriTesk> CreateTriTeskFromPreset(const std::filesystem::path& path, std::string* problem);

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
  // Why the last Open or Commit failed, in words a person reads ("it is a
  // named pipe, not a regular file", "the disk is full").
  std::string ErrorText() const;
  // The system's error number of the last Open or Commit that failed; 0
  // when it did not, or when the preset is in place (see Outcome).
  int Error() const { return m_Outcome.Error(); }
  // What the last Open or Commit gave: a preset in place whose folder could
  // not be synced is not written, but in place.
  const CWriteOutcome& Outcome() const { return m_Outcome; }
  // Says that the last Open or Commit failed: the writer's own text to the
  // log, and one box "Cannot write PATH:\nREASON" (such as "the folder F
  // does not exist", "the folder F is not writable", the system's reason),
  // or, for a preset in place whose folder could not be synced, that it is
  // written (WrittenNotSyncedText).
  void ReportFailure(const std::filesystem::path& path, const std::string& logText) const;

 private:
  CAtomicFileWriter m_Writer;
  CWriteOutcome m_Outcome;
};
