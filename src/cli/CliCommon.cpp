#include "cli/CliCommon.h"

#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <thread>

#include "app/core/DrawingJob.h"
#include "app/core/DrawingThread.h"
#include "app/core/FilesRead.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskView.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/CacheFolder.h"
#include "foundation/Files.h"
#include "foundation/FilesReadSet.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/TestHoldValue.h"
#include "model/PresetFile.h"
#include "model/ShapeCatalog.h"
#include "model/TriTesk.h"
#include "platform/GuiApp.h"
#include "platform/ImageCodecs.h"
#include "platform/RasterDeviceContext.h"
#include "platform/ShellFolders.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"
#include "vector/ShapeCounts.h"
#include "vector/ShapeFolder.h"

namespace fs = std::filesystem;

// The reason of a failure, with the first message the engine gave for it.
std::string WithEngineReason(const std::string& what, CliMessageSink& sink, const std::string& alsoNamed) {
  std::string reason;
  for (const std::string& m : sink.TakeMessages()) {
    if (!m.empty()) {
      reason = m;
      break;
    }
  }
  if (reason.empty() && g_Logger.IsErrorPending()) reason = OneLine(g_Logger.GetPendingErrorText());
  return WithReason(what, std::move(reason), alsoNamed);
}

std::string WithReason(const std::string& what, std::string reason, const std::string& alsoNamed) {
  // A drawing error reaches the sink as the deferred-error box.
  const std::string boxPrefix = "There was an error: ";
  if (reason.compare(0, boxPrefix.size(), boxPrefix) == 0) reason.erase(0, boxPrefix.size());
  // An engine message that says what could not be done to the very file
  // named ("Cannot write <file>: <why>") adds only its reason.
  const std::size_t open = what.find('\'');
  const std::size_t close = open == std::string::npos ? open : what.rfind('\'');  // a name may hold a quote
  // The very file named is in place, only its folder could not be synced:
  // it is said as written, with the reason. A box names a file between
  // quotes; a text of the engine's own may not.
  if (close != std::string::npos && close > open + 1) {
    const std::string name = what.substr(open + 1, close - open - 1);
    for (const std::string& said : {"'" + name + "'", name}) {
      if (reason.rfind(said + kWrittenNotSynced, 0) == 0) return "'" + name + "'" + reason.substr(said.size());
    }
  }
  bool named = false;
  if (close != std::string::npos && close > open + 1 && reason.rfind("Cannot ", 0) == 0) {
    for (const std::string& name : {what.substr(open + 1, close - open - 1), alsoNamed}) {
      if (name.empty()) continue;
      for (const std::string& said : {"'" + name + "': ", name + ": "}) {
        const std::size_t at = reason.find(said);
        if (at == std::string::npos) continue;
        reason.erase(0, at + said.size());
        named = true;
        break;
      }
      if (named) break;
    }
  }
  // Another file the work needed (a cache file, say) could not be written:
  // the reason first, then which file it was.
  const std::string cannotWrite = "Cannot write ";
  const std::size_t colon = reason.rfind(": ");
  if (!named && reason.rfind(cannotWrite, 0) == 0 && colon != std::string::npos && colon > cannotWrite.size()) {
    std::string file = reason.substr(cannotWrite.size(), colon - cannotWrite.size());
    if (file.size() >= 2 && file.front() == '\'' && file.back() == '\'') file = file.substr(1, file.size() - 2);
    reason = reason.substr(colon + 2) + " (while writing '" + file + "')";
  }
  return reason.empty() ? what : what + ": " + reason;
}

bool IsPictureFile(const fs::path& path) {
  const std::string ext = ToLowerAscii(path.extension().string());
  for (const char* e : {".png", ".bmp", ".jpg", ".tga", ".pcx", ".gif", ".tif"}) {
    if (ext == e) return true;
  }
  return false;
}

// Why no file can be made in the folder; empty when one can.
std::string FolderWriteProblem(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    const int error = errno;
    return error == ENOENT ? std::string("does not exist") : std::string("cannot be reached: ") + std::strerror(error);
  }
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (::access(folder.c_str(), W_OK) != 0) return errno == EROFS ? "is on a write-protected disk" : "is not writable";
  return std::string();
}

// A file the program is to write: its folder must exist and be writable,
// and the name must not be a folder.
bool CheckWritable(const fs::path& path, const char* what, Failure& failure) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    failure.text = StrPrintf("cannot write the %s '%s': it is a folder", what, path.c_str());
    return false;
  }
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string problem = FolderWriteProblem(folder);
  if (problem == "is not a folder") {
    failure.text = StrPrintf("cannot write the %s '%s': '%s' is not a folder", what, path.c_str(), folder.c_str());
    return false;
  }
  if (!problem.empty()) {
    failure.text =
        StrPrintf("cannot write the %s '%s': the folder '%s' %s", what, path.c_str(), folder.c_str(), problem.c_str());
    return false;
  }
  return true;
}

namespace {

bool RefuseSameFile(const NamedFile& a, const NamedFile& b, Failure& failure) {
  failure.text = a.path == b.path ? StrPrintf("%s and %s name the same file '%s'", a.what, b.what, a.path.c_str())
                                  : StrPrintf("%s and %s name the same file: '%s' and '%s'", a.what, b.what,
                                              a.path.c_str(), b.path.c_str());
  failure.code = kExitUsage;
  return false;
}

// Each name written is resolved once; for each in turn, a later name written,
// else the file read that `readBy` finds, standing for the same file is
// refused.
bool CheckWrittenApart(const std::vector<NamedFile>& written,
                       const std::function<std::optional<NamedFile>(const CFileKey&)>& readBy, Failure& failure) {
  std::vector<CFileKey> keys;
  keys.reserve(written.size());
  for (const NamedFile& file : written) keys.emplace_back(file.path);
  for (std::size_t i = 0; i < written.size(); ++i) {
    for (std::size_t j = i + 1; j < written.size(); ++j) {
      if (keys[i].SameAs(keys[j])) return RefuseSameFile(written[i], written[j], failure);
    }
    if (const std::optional<NamedFile> read = readBy(keys[i])) return RefuseSameFile(written[i], *read, failure);
  }
  return true;
}

}  // namespace

bool CheckDistinctFiles(const std::vector<NamedFile>& written, const std::vector<NamedFile>& read,
                        Failure& failure) {
  std::vector<CFileKey> readKeys;
  readKeys.reserve(read.size());
  for (const NamedFile& file : read) readKeys.emplace_back(file.path);
  return CheckWrittenApart(
      written,
      [&](const CFileKey& key) -> std::optional<NamedFile> {
        for (std::size_t k = 0; k < read.size(); ++k) {
          if (key.SameAs(readKeys[k])) return read[k];
        }
        return std::nullopt;
      },
      failure);
}

bool CheckNotRead(const std::vector<NamedFile>& written, const CFilesRead& read, const char* what, Failure& failure) {
  return CheckWrittenApart(
      written,
      [&](const CFileKey& key) -> std::optional<NamedFile> {
        if (const std::string* part = read.PartReachedBy(key)) return NamedFile{what, *part};
        const std::string* shape = read.ShapeReachedBy(key);
        if (shape != nullptr) return NamedFile{"a shape file of the catalogue", *shape};
        return std::nullopt;
      },
      failure);
}

namespace {

// The first write a ReadFilesGuard refused: the line Fail says.
std::mutex g_RefusedMutex;
std::string g_RefusedWrite;

std::string RefusedWrite() {
  std::lock_guard<std::mutex> lock(g_RefusedMutex);
  return g_RefusedWrite;
}

}  // namespace

ReadFilesGuard::ReadFilesGuard(std::vector<NamedFile> written, std::vector<NamedFile> read,
                               std::unique_ptr<CFilesRead> filesRead, const char* what)
    : m_Written(std::move(written)), m_Read(std::move(read)), m_FilesRead(std::move(filesRead)), m_What(what) {
  m_ReadKeys.reserve(m_Read.size());
  for (const NamedFile& file : m_Read) m_ReadKeys.emplace_back(file.path);
  m_Guard = std::make_unique<CWriteGuard>(
      [this](const fs::path& name, const CFileKey& file) { return Refusal(name, file); });
}

ReadFilesGuard::~ReadFilesGuard() = default;

std::optional<NamedFile> ReadFilesGuard::ReadBy(const CFileKey& file) const {
  // A file named on the command line: what its name reaches now, or a file
  // read under that name, wherever it lies now.
  for (std::size_t k = 0; k < m_Read.size(); ++k) {
    if (file.SameAs(m_ReadKeys[k]) || (!m_Read[k].path.empty() && WasFileReadAs(file, m_Read[k].path))) {
      return m_Read[k];
    }
  }
  if (m_FilesRead != nullptr) {
    if (const std::string* part = m_FilesRead->PartReachedBy(file)) return NamedFile{m_What, *part};
    if (const std::string* shape = m_FilesRead->ShapeReachedBy(file)) {
      return NamedFile{"a shape file of the catalogue", *shape};
    }
  }
  // Any other file the run read to draw its pictures (one drawn before the
  // pictures kept, a letter file whose name no longer reaches it).
  if (const std::optional<FileReadRecord> read = FindFileRead(file)) {
    return NamedFile{read->kind == FileReadKind::Shape ? "a shape file of the catalogue" : m_What, read->name};
  }
  return std::nullopt;
}

std::string ReadFilesGuard::Refusal(const fs::path& name, const CFileKey& file) const {
  const std::optional<NamedFile> read = ReadBy(file);
  if (!read) return std::string();
  // Named as the command line named the file written; a name the run made
  // itself (a picture of a batch) as the folder's.
  NamedFile written{m_Written.empty() ? "-o" : m_Written.front().what, name.string()};
  for (const NamedFile& w : m_Written) {
    if (!w.path.empty() && w.path == name.string()) written = w;
  }
  Failure failure;
  RefuseSameFile(written, *read, failure);
  std::lock_guard<std::mutex> lock(g_RefusedMutex);
  if (g_RefusedWrite.empty()) g_RefusedWrite = failure.text;
  return failure.text;
}

std::string RefuseWriteOfFileTheRunRead(const fs::path& name, const CFileKey& file) {
  const std::optional<FileReadRecord> read = FindFileRead(file);
  if (!read) return std::string();
  Failure failure;
  const char* what = read->kind == FileReadKind::Preset  ? "the preset"
                     : read->kind == FileReadKind::Shape ? "a shape file of the catalogue"
                                                         : "a file the pictures read";
  RefuseSameFile(NamedFile{"-o", name.string()}, NamedFile{what, read->name}, failure);
  return failure.text;
}

bool ReadFilesGuard::Refused(Failure& failure) const {
  const std::string refusal = m_Guard->Refusal();
  if (refusal.empty()) return false;
  failure = Failure{refusal, kExitUsage};
  return true;
}

bool ReadFilesGuard::StillApart(Failure& failure) const {
  return CheckWrittenApart(
      m_Written, [this](const CFileKey& key) { return ReadBy(key); }, failure);
}

namespace {

bool g_QuietRun = false;
// The folder the run made, until its line is said.
std::string g_MadeFolder;

// The preset the run's pictures are drawn from, and the files its picture
// reads (see SetPresetOfPictures).
std::string g_PresetOfPictures;
std::vector<std::string> g_FilesOfPreset;
// The notes said so far: a picture drawn again (a batch's, a tickled one's
// first) meets the same file again, and its note is said once.
std::set<std::string> g_NotesSaid;

void SayNote(const std::string& note) {
  if (g_NotesSaid.insert(note).second) SayLine("note: " + note);
}

// A note about a letter file that could not be used names the preset that
// reads it, as a failure does.
std::string NamingThePreset(const std::string& note) {
  if (g_PresetOfPictures.empty()) return note;
  for (const char* file : {"Cannot read the letter file ", "Cannot use the letter file "}) {
    if (note.rfind(file, 0) == 0) return note + " (read by the preset '" + g_PresetOfPictures + "')";
  }
  return note;
}

// What the Shapes folder left out: said on every way a run ends, so that a
// picture that differs from what was asked for names the file behind it;
// a quiet run says only its error.
void PrintShapeFolderNotes() {
  const std::vector<std::string> notes = TakeShapeFolderNotes();
  if (g_QuietRun) return;
  for (const std::string& m : notes) SayNote(m);
}

// The notes said so far (the settings file's, then the preset values changed
// on reading, then the shape files left out), unless quiet.
void PrintNotesSoFar(CliMessageSink* sink) {
  const std::vector<std::string> notes = sink != nullptr ? sink->TakeNotes() : std::vector<std::string>();
  if (!g_QuietRun) {
    for (const std::string& m : notes) SayNote(NamingThePreset(m));
  }
  PrintShapeFolderNotes();
}

}  // namespace

void SetQuietRun(bool quiet) { g_QuietRun = quiet; }

int Fail(const Failure& failure) {
  // A failure that follows an interrupt (a drawing stopped short, say) is
  // the interrupt's doing.
  if (WasInterrupted() && failure.code != InterruptedExitCode()) return Interrupted();
  // A write refused because its name had come to reach a file the run reads:
  // the refusal, whatever failure the refused write led to.
  Failure said = failure;
  if (const std::string refused = RefusedWrite(); !refused.empty() && failure.code != InterruptedExitCode()) {
    // A usage error writes nothing: a refusal after a file was written is
    // a failure of the run.
    said = Failure{refused, failure.written.empty() ? kExitUsage : kExitFailure};
  }
  // The notes said before the failure still hold: a value a preset gave that
  // was changed may be why the picture failed.
  PrintNotesSoFar(dynamic_cast<CliMessageSink*>(GetMessageSink()));
  SayMadeFolder();
  SayLine(failure.written.empty() ? said.text : said.text + "; " + failure.written);
  return said.code;
}

Failure InterruptedFailure(const std::string& text) { return Failure{text, InterruptedExitCode()}; }

std::string WrittenFilesText(const std::vector<std::string>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) text += i + 1 == files.size() ? " and " : ", ";
    text += files[i];
  }
  return text + (files.size() == 1 ? " is written" : " are written");
}

int Interrupted() {
  SayMadeFolder();
  SayLine("interrupted, nothing written");
  return InterruptedExitCode();
}

void SetMadeFolder(const std::string& folder) { g_MadeFolder = folder; }

void SayMadeFolder() {
  if (g_MadeFolder.empty()) return;
  const std::string folder = std::move(g_MadeFolder);
  g_MadeFolder.clear();
  if (!g_QuietRun) SayLine("made the folder " + folder);
}

int DrawRunSeed() {
  std::uint64_t mixed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  mixed ^= static_cast<std::uint64_t>(::getpid()) << 32;
  try {
    std::random_device device;
    mixed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // Without a random source the time and the process still differ.
  }
  // The finaliser of splitmix64: every bit of the sources moves every bit.
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  mixed ^= mixed >> 31;
  // Never 0, which the engine takes for "draw a seed".
  return static_cast<int>(mixed % 0x7FFFFFFFu) + 1;
}

bool PrintDrawnSeed(int seed, Failure& failure) {
  errno = 0;
  const bool printed = std::printf("seed %d\n", seed) > 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (printed) return true;
  // The seed is the only way to draw the run's pictures again: lost, nothing
  // is drawn, and the error line keeps it.
  const int error = errno;
  failure = Failure{StrPrintf("cannot write the seed %d to standard output%s%s; nothing written", seed,
                              error != 0 ? ": " : "", error != 0 ? std::strerror(error) : ""),
                    kExitFailure};
  return false;
}

void KeepMessagesAsNotes(CliMessageSink& sink) {
  for (const std::string& m : sink.TakeMessages()) sink.AddNote(m);
}

void SetPresetOfPictures(const std::string& path, std::vector<std::string> files) {
  g_PresetOfPictures = path;
  g_FilesOfPreset = std::move(files);
}

std::string DrawingFailureText(const std::string& what, CliMessageSink& sink) {
  const std::string text = WithEngineReason(what, sink);
  if (g_PresetOfPictures.empty()) return text;
  // The image readers' boxes name the file between quotes (see OneLine).
  for (const char* reader : {"Cannot read image file '", "Cannot open image file: '"}) {
    const std::string said = what + ": " + reader;
    if (text.compare(0, said.size(), said) != 0) continue;
    const std::string rest = text.substr(said.size());
    for (const std::string& file : g_FilesOfPreset) {
      if (rest.compare(0, file.size() + 1, file + "'") != 0) continue;
      std::string reason = rest.substr(file.size() + 1);
      if (reason.compare(0, 2, ": ") == 0) reason.erase(0, 2);
      return "cannot read the scheme picture '" + file + "'" + (reason.empty() ? "" : ": " + reason) +
             " (read by the preset '" + g_PresetOfPictures + "')";
    }
  }
  return text;
}

void PrintNotes(CliMessageSink& sink, bool quiet) {
  if (quiet || g_QuietRun) return;
  PrintNotesSoFar(&sink);
  for (const std::string& m : sink.TakeMessages()) SayNote(NamingThePreset(m));
}

namespace {

struct TestHold {
  int heldFd = -1;
  int releaseFd = -1;
  // Held at in turn, each once.
  std::vector<std::string> points;
  std::atomic<std::size_t> next{0};
};
TestHold g_TestHold;

void HoldAtStatusText(const std::string& status) {
  std::size_t next = g_TestHold.next.load();
  if (next >= g_TestHold.points.size() || status.find(g_TestHold.points[next]) == std::string::npos) return;
  if (!g_TestHold.next.compare_exchange_strong(next, next + 1)) return;
  const char held = 'h';
  while (::write(g_TestHold.heldFd, &held, 1) < 0 && errno == EINTR) {
  }
  char released = 0;
  while (::read(g_TestHold.releaseFd, &released, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

void InstallTestHold() {
  const char* env = std::getenv("ZX_CLI_TEST_HOLD");
  if (env == nullptr) return;
  const std::optional<TestHoldValue> hold = ParseTestHoldValue(env);
  if (!hold) return;
  g_TestHold.heldFd = hold->heldFd;
  g_TestHold.releaseFd = hold->releaseFd;
  // Several points, one after another, are given one to a line.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = hold->text.find('\n', start);
    g_TestHold.points.push_back(hold->text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  SetStatusTextHook(&HoldAtStatusText);
}

void HoldForTest(const std::string& point) {
  if (g_TestHold.heldFd >= 0) HoldAtStatusText(point);
}

bool CheckPresetFile(const std::string& path, Failure& failure) {
  // In the words the preset readers use.
  const std::string why = PresetFileProblem(path);
  if (why.empty()) return true;
  failure = Failure{"cannot read the preset '" + path + "': " + why, kExitFailure};
  return false;
}

std::string PresetReadFailure(const std::string& path, CliMessageSink& sink) {
  const std::string what = "cannot read the preset '" + path + "'";
  const std::string text = WithEngineReason(what, sink);
  // A drawing the preset reads (its user form, a letter file) that could
  // not be read, or not be used as a form, is the file at fault: it is named
  // first, with its reason, and the preset after it as the one that reads it.
  const std::string readByPreset = " (read by the preset '" + path + "')";
  for (const char* file : {"Cannot read the drawing ", "Cannot read the letter file ", "Cannot use the letter file "}) {
    const std::string named = what + ": " + file;
    if (text.compare(0, named.size(), named) == 0) {
      return ToLowerAscii(std::string(file, 1)) + std::string(file + 1) + text.substr(named.size()) + readByPreset;
    }
  }
  const std::string form = what + ": Cannot use ";
  const std::string asForm = " as a form: ";
  const std::size_t as = text.find(asForm, form.size());
  if (text.compare(0, form.size(), form) == 0 && as != std::string::npos) {
    return "cannot use the drawing " + text.substr(form.size(), as - form.size()) + asForm +
           text.substr(as + asForm.size()) + readByPreset;
  }
  return text;
}

Failure PresetFailure(const std::string& path, const std::string& problem, CliMessageSink& sink) {
  const std::string what = "cannot read the preset '" + path + "'";
  std::string text = PresetReadFailure(path, sink);
  // A scheme picture the preset reads that cannot be read is the file at
  // fault: named first, the preset after it as the one that reads it.
  if (text == what && problem.rfind("cannot read the scheme picture '", 0) == 0) {
    return Failure{problem + " (read by the preset '" + path + "')", kExitFailure};
  }
  if (text == what && !problem.empty()) {
    // A form and an interpretation that are both unknown are said one after the other.
    std::string reason = problem;
    for (std::size_t at = reason.find('\n'); at != std::string::npos; at = reason.find('\n', at)) {
      reason.replace(at, 1, "; ");
    }
    text += ": " + reason;
  }
  return Failure{text, kExitFailure};
}

std::unique_ptr<CTriTesk> ReadImagePreset(const std::string& path, CliMessageSink& sink, Failure& failure) {
  if (!CheckPresetFile(path, failure)) return nullptr;
  SetPresetOfPictures(path);
  HoldForTest("Reading the preset");
  std::string problem;
  std::unique_ptr<CTriTesk> image = ReadCheckedImagePreset(path, problem);
  if (image == nullptr) {
    failure = PresetFailure(path, problem, sink);
    return nullptr;
  }
  std::vector<std::string> files;
  image->AddFilesRead(files);
  SetPresetOfPictures(path, std::move(files));
  return image;
}

namespace {

// Tests only: ZX_CLI_TEST_TEXT=TEXT writes TEXT in white near the top left
// corner of every picture once it is drawn, on the drawing thread, where a
// picture's own text is drawn. No picture the program keeps writes text (the
// notice of a drawing that drew nothing comes with an error, and the picture
// is dropped), so a test reaches the command line's text drawing this way.
void InstallTestText(CTolvaneApp& app) {
  const char* env = std::getenv("ZX_CLI_TEST_TEXT");
  if (env == nullptr || *env == '\0') return;
  app.GetDrawingThread().SetDrawFunction(
      [text = std::string(env)](const VisIntThreadData& data, std::unique_ptr<CDADC>& picture) {
        const bool drawn = CDrawingThread::DrawPicture(data, picture);
        if (drawn && picture != nullptr && picture->GetDC() != nullptr) {
          picture->GetDC()->SetTextColor(RGB(255, 255, 255));
          picture->GetDC()->TextOut(2, 2, text);
        }
        return drawn;
      });
}

// Tests only: ZX_CLI_TEST_DRAWING_FAILS=N makes the Nth drawing of the run
// (counted from 1) fail with an error, as a picture that cannot be drawn
// (again) does; not with ZX_CLI_TEST_TEXT.
void InstallTestDrawingFailure(CTolvaneApp& app) {
  const char* env = std::getenv("ZX_CLI_TEST_DRAWING_FAILS");
  int failing = 0;
  if (env == nullptr || !ParseInt(env, failing) || failing <= 0) return;
  auto drawings = std::make_shared<std::atomic<int>>(0);
  app.GetDrawingThread().SetDrawFunction(
      [failing, drawings](const VisIntThreadData& data, std::unique_ptr<CDADC>& picture) {
        if (drawings->fetch_add(1) + 1 != failing) return CDrawingThread::DrawPicture(data, picture);
        g_Logger.Log(1, "drawing %d failed, as the test asked", failing);
        return false;
      });
}

// Tests only: ZX_CLI_TEST_CACHE_LOST=file removes every cache file once it is
// written, before the cache records it, as a cleaner emptying Temp might;
// =folder removes the run's whole cache folder then.
void InstallTestCacheLoss() {
  const char* env = std::getenv("ZX_CLI_TEST_CACHE_LOST");
  if (env == nullptr || *env == '\0') return;
  const bool folder = std::string(env) == "folder";
  ImageCacheTestHooks::SetAfterWrite([folder](const std::string& name) {
    std::error_code ec;
    if (folder) {
      fs::remove_all(fs::path(name).parent_path(), ec);
    } else {
      fs::remove(name, ec);
    }
  });
}

// Tests only: ZX_CLI_TEST_LOCK_ERROR=N makes every lock of a cache folder
// fail with the system error number N, as on a file system without locks
// (ENOLCK, EINVAL, ENOSYS) or where every lock is held (EWOULDBLOCK).
std::atomic<int> g_TestLockError{0};

int FailingLock(int, int) {
  errno = g_TestLockError.load();
  return -1;
}

void InstallTestLockError() {
  const char* env = std::getenv("ZX_CLI_TEST_LOCK_ERROR");
  int error = 0;
  if (env == nullptr || !ParseInt(env, error) || error <= 0) return;
  g_TestLockError.store(error);
  SetCacheLockCall(&FailingLock);
}

// Tests only: under ZX_CLI_TEST_HOLD the point "Writing the picture file"
// is reached as a picture writer first passes bytes on to its file, so
// that a test can act while a picture is encoded and written.
void HoldWhileWriting() { HoldForTest("Writing the picture file"); }

// Tests only: ZX_CLI_TEST_DISK_FULL_AT=TEXT makes the disk full from the
// first file written whose name contains TEXT on (see
// AtomicFileTestHooks::FillDiskAt): the files before it are written whole.
void InstallTestDiskFull() {
  const char* env = std::getenv("ZX_CLI_TEST_DISK_FULL_AT");
  if (env != nullptr && *env != '\0') AtomicFileTestHooks::FillDiskAt(env);
}

// Tests only: ZX_CLI_TEST_SYNC_FAILS=WHICH:TEXT makes the next sync of WHICH
// ("file": a file before it is renamed into place; "folder": its folder
// after) of a file whose name contains TEXT fail with EIO (see
// AtomicFileTestHooks::FailNextSync).
void InstallTestSyncFailure() {
  const char* env = std::getenv("ZX_CLI_TEST_SYNC_FAILS");
  const char* colon = env != nullptr ? std::strchr(env, ':') : nullptr;
  if (colon != nullptr) AtomicFileTestHooks::FailNextSync(std::string(env, colon), colon + 1, EIO);
}

// Tests only: ZX_CLI_TEST_FILES_ON_ANOTHER_DEVICE makes every file but a
// folder known by another device than the system gives, as on an overlay.
void InstallTestFileDevice() {
  if (std::getenv("ZX_CLI_TEST_FILES_ON_ANOTHER_DEVICE") != nullptr) {
    AtomicFileTestHooks::PutFilesOnAnotherDevice(true);
  }
}

// Tests only: ZX_CLI_TEST_CLOCK_AHEAD=SECONDS makes the shape counts take
// the time as that many seconds after the clock's at the start (see
// ShapeCountsTestHooks::SetNow): the files of a Shapes folder made just
// before are then old enough for their counts to be kept.
void InstallTestShapeCountsClock() {
  const char* env = std::getenv("ZX_CLI_TEST_CLOCK_AHEAD");
  if (env == nullptr || *env == '\0') return;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec += static_cast<time_t>(std::strtol(env, nullptr, 10));
  ShapeCountsTestHooks::SetNow(now);
}

void InstallTestWriteHold() {
  if (std::getenv("ZX_CLI_TEST_HOLD") != nullptr) ImageCodecTestHooks::SetWriteHook(&HoldWhileWriting);
}

}  // namespace

bool StartCore(CTolvaneApp& app, std::string& error) {
  // The shape catalogue reads the Shapes folder on its first use: most
  // pictures use no shape, and a command line should not wait for the files.
  SetShapeFolderLoader(&DeferShapesFolderIntoCatalog);
  InstallShellFolderLookup();
  InstallTestText(app);
  InstallTestDrawingFailure(app);
  InstallTestCacheLoss();
  InstallTestLockError();
  InstallTestWriteHold();
  InstallTestDiskFull();
  InstallTestSyncFailure();
  InstallTestFileDevice();
  InstallTestShapeCountsClock();
  // No write of the run, from here on, replaces a file it has read.
  CWriteGuard::SetDefault(&RefuseWriteOfFileTheRunRead);
  app.SetDocNamePrefix(StrPrintf("Cli%ld", static_cast<long>(::getpid())));
  // The shape files a run reads are known by the files read as the catalogue
  // reads them, before any picture draws (see CFilesRead): a run whose
  // pictures draw no shape reads none of the Shapes folder.
  if (!app.CreateDataFolders({}, false, &error)) return false;
  // How many shapes each part of the folder gives is kept between runs: a
  // picture that draws shapes of one category then reads that category's
  // files alone. The cache folder is found as the data folder was.
  if (const std::filesystem::path cache = UserCacheFolder(); !cache.empty()) g_ShapeCounts.SetFile(cache / "shape-counts");
  return MakeRunCacheFolder(app.GetTempDir(), error);
}

namespace {

// The run's own cache folder, held locked for the whole run.
CCacheFolder& RunFolder() {
  static CCacheFolder folder;
  return folder;
}

// Sweeps what ended programs left in the folder and makes this run's folder
// there. A command line may run beside the desktop program: it leaves the
// desktop program's older loose files alone.
bool MakeCacheFolderIn(const fs::path& parent, int& systemError) {
  if (parent.empty()) {
    systemError = ENOENT;
    return false;
  }
  CacheSweepOptions sweep;
  sweep.userFileEnd = CacheFileEnd();
  SweepCacheFolders(parent, sweep);
  return RunFolder().Make(parent, "Cli", systemError);
}

}  // namespace

bool MakeRunCacheFolder(const fs::path& temp, std::string& error) {
  int systemError = 0;
  std::error_code ec;
  if (!MakeCacheFolderIn(temp, systemError)) {
    int ignored = 0;
    if (!MakeCacheFolderIn(fs::temp_directory_path(ec), ignored)) {
      error = StrPrintf("cannot make a cache folder in '%s': %s", temp.c_str(), std::strerror(systemError));
      return false;
    }
  }
  SetAppCacheFolder(&RunFolder());
  return true;
}

void RemoveRunCacheFolder() {
  if (!RunFolder().IsMade()) return;
  CancelCacheWrites(nullptr);
  ReleaseAppCacheFolder(&RunFolder());
  RunFolder().Remove();
}

Progress::Progress(bool quiet) : m_bShow(!quiet && ::isatty(2) != 0) {}

void Progress::Update() {
  if (!m_bShow) return;
  const int percent = GetGenerationProgress();
  const std::string status = GetStatusText();
  std::string line = StrPrintf("\rzembrax-cli: %3d%% %s", percent < 0 ? 0 : percent > 100 ? 100 : percent,
                               TerminalSafe(status).c_str());
  if (line.size() < m_LastLength) line += std::string(m_LastLength - line.size(), ' ');
  m_LastLength = line.size();
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void Progress::Clear() {
  if (!m_bShow || m_LastLength == 0) return;
  std::fputs(('\r' + std::string(m_LastLength, ' ') + '\r').c_str(), stderr);
  std::fflush(stderr);
  m_LastLength = 0;
}

void WaitForDrawing(CTolvaneApp& app, Progress& progress) {
  const auto start = std::chrono::steady_clock::now();
  // Woken by the end of the drawing, and by the drawing's first text, for
  // which this thread makes the GUI application object; now and then for
  // the progress.
  app.GetDrawingThread().SetEndNotifier(&GuiApplicationHost::Wake);
  while (app.GetDrawingThread().OnIdle() == CDrawingJob::State::Running) {
    GuiApplicationHost::Serve(std::chrono::milliseconds(100));
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500)) progress.Update();
  }
  app.GetDrawingThread().SetEndNotifier({});
  progress.Clear();
  // A picture drawn at a lower level than asked is a note of the run.
  const DrawnLevels& levels = app.GetDrawingThread().GetLastDrawnLevels();
  if (auto* sink = dynamic_cast<CliMessageSink*>(GetMessageSink()); sink != nullptr && levels.Lowered()) {
    sink->AddNote(StrPrintf("anti-aliasing level %d lowered to %d for a %ux%u picture (a side times the level is at "
                            "most %d pixels)",
                            levels.asked, levels.drawn, levels.width, levels.height, kMaxSupersampledSide));
  }
}

CliView::CliView() = default;
CliView::~CliView() = default;

void CliView::ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int) { m_pBitmap = std::move(bitmap); }

bool CliView::RestoreFromThreadData(const VisIntThreadData& data) {
  auto bitmap = std::make_unique<CDADC>(static_cast<int>(data.GetWidth()), static_cast<int>(data.GetHeight()),
                                        RGB(0, 0, 0));
  if (!bitmap->HasPixels() ||
      !RestoreCachedImage(bitmap.get(), data.m_csDocName.c_str(), data.m_iSeqIndex, data.m_iAALevel,
                          bitmap->GetWidth(), bitmap->GetHeight(), data.m_TileGeom.Get(), data.m_iXRepeats,
                          data.m_iYRepeats, nullptr)) {
    return false;
  }
  m_pBitmap = std::move(bitmap);
  return true;
}

bool CliView::GetCurrentImageSize(int& width, int& height) const {
  if (m_pBitmap == nullptr) return false;
  width = m_pBitmap->GetWidth();
  height = m_pBitmap->GetHeight();
  return true;
}

bool CliView::SaveImageAs(const std::string& path, CWriteOutcome* outcome) {
  if (outcome != nullptr) *outcome = CWriteOutcome::Failed(EINVAL);
  return m_pBitmap != nullptr && WriteImageFile(m_pBitmap.get(), path, nullptr, outcome);
}

bool PluginOutputPath(CTolvaneApp& app, const std::string& out, CliMessageSink& sink, std::string& path,
                      Failure& failure) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(out, ec);
  app.ParsePluginCommandLine("/KL " + (ec ? fs::path(out) : absolute).string());
  if (!app.IsPluginMode()) {
    failure = Failure{WithEngineReason("cannot use the plug-in output '" + out + "'", sink), kExitUsage};
    return false;
  }
  path = app.GetPluginOutputPath();
  return true;
}
