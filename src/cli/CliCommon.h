// What the commands of zembrax-cli share: the one-line failure, the checks
// of files to write, the progress line, the start of the application core
// and the view of a document, and the wait for a drawing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/TriTeskView.h"
#include "foundation/AtomicFile.h"
#include "cli/CliOptions.h"
#include "cli/CliServices.h"

class CDADC;
class CFilesRead;
class CTolvaneApp;
class CTriTesk;
class CTriTeskDoc;

// Failure of a run: the one line to print and the exit code.
struct Failure {
  Failure() = default;
  Failure(std::string failureText, int exitCode = kExitFailure, std::string writtenBefore = {})
      : text(std::move(failureText)), code(exitCode), written(std::move(writtenBefore)) {}
  std::string text;
  int code = kExitFailure;
  // What the run wrote before it failed ("a.png is written"): said after
  // the failure's text, also when a refused write's words take its place.
  std::string written;
};

// The reason of a failure, with the first message the engine gave for it.
// An engine message that says what could not be done to the file named in
// quotes in `what`, or to `alsoNamed` (the file that stands for it while it
// is being written), adds only its reason.
std::string WithEngineReason(const std::string& what, CliMessageSink& sink, const std::string& alsoNamed = {});
// The same with the message given (one line, see OneLine) in place of the
// engine's first.
std::string WithReason(const std::string& what, std::string reason, const std::string& alsoNamed = {});
// True when the extension names a picture type the program writes (case
// ignored): .png .bmp .jpg .tga .pcx .gif or .tif.
bool IsPictureFile(const std::filesystem::path& path);
// Why no file can be made in the folder, as the system tells it ("does not
// exist", "is not a folder", "is not writable", "is on a write-protected
// disk", or "cannot be reached: " and the system's words); empty when one
// can.
std::string FolderWriteProblem(const std::filesystem::path& folder);
// A file the program is to write: its folder must exist and be writable,
// and the name must not be a folder.
bool CheckWritable(const std::filesystem::path& path, const char* what, Failure& failure);
// A file named on the command line, with the way the command line names it
// ("-o", "--preset", "the first preset").
struct NamedFile {
  const char* what;
  std::string path;
};
// No file a run writes may be a file it reads or another file it writes: a
// picture written over its preset would lose the preset. A usage error that
// names both; empty names are passed over, two files read may be one.
bool CheckDistinctFiles(const std::vector<NamedFile>& written, const std::vector<NamedFile>& read,
                        Failure& failure);
// Nor may it be a file the run's pictures read as they are drawn (see
// CFilesRead): the same usage error, the file read named as `what` ("a file
// the preset reads") or as a shape file of the catalogue.
bool CheckNotRead(const std::vector<NamedFile>& written, const CFilesRead& read, const char* what, Failure& failure);

// Keeps the files a run writes off the files it reads from its making to its
// end, whatever the names written become meanwhile (a name made a link to a
// file read while the picture draws): every writer of the process checks the
// file it is about to write, its links followed, as it opens it and again as
// it puts it in place, and refuses one read. The refusal is the usage error
// CheckDistinctFiles and CheckNotRead give, and Fail says it in place of the
// failure the refused write led to. The files read are those named in `read`,
// and those of `filesRead` (when given) named as CheckNotRead names them:
// each the file its name reaches when the guard is made, and every file the
// run read under that name, as it was read (see foundation/FilesReadSet.h),
// wherever it lies now. Any other file the run's pictures read is kept as
// well, named as a file of `filesRead`.
class ReadFilesGuard {
 public:
  ReadFilesGuard(std::vector<NamedFile> written, std::vector<NamedFile> read,
                 std::unique_ptr<CFilesRead> filesRead = nullptr, const char* what = "");
  ~ReadFilesGuard();
  ReadFilesGuard(const ReadFilesGuard&) = delete;
  ReadFilesGuard& operator=(const ReadFilesGuard&) = delete;
  // Every name written checked again now, as CheckDistinctFiles and
  // CheckNotRead check them.
  bool StillApart(Failure& failure) const;
  // Whether a write was refused: the refusal is then failure's text.
  bool Refused(Failure& failure) const;

 private:
  std::optional<NamedFile> ReadBy(const CFileKey& file) const;
  std::string Refusal(const std::filesystem::path& name, const CFileKey& file) const;

  std::vector<NamedFile> m_Written;
  std::vector<NamedFile> m_Read;
  std::vector<CFileKey> m_ReadKeys;
  std::unique_ptr<CFilesRead> m_FilesRead;
  const char* m_What;
  std::unique_ptr<CWriteGuard> m_Guard;
};

// The command line's default guard (see CWriteGuard::SetDefault), set as
// a run starts: from its start to its end no write of the run replaces a file
// it has read to draw its pictures (see foundation/FilesReadSet.h), whether
// or not a ReadFilesGuard lives; its reason is the usage error above.
std::string RefuseWriteOfFileTheRunRead(const std::filesystem::path& name, const CFileKey& file);

// Whether the run was started with --quiet: it then prints neither progress
// nor notes (nor the line that says what it wrote); errors always show.
void SetQuietRun(bool quiet);
// Prints the failure's line, after the notes said so far (unless quiet), and
// returns its code. A run that was interrupted says so instead, with the
// interrupted code (see InterruptedExitCode), unless the failure is the
// interrupt's own (InterruptedFailure).
int Fail(const Failure& failure);
Failure InterruptedFailure(const std::string& text);
// The files a run wrote before it failed, as its failure line adds them:
// "a is written", "a and b are written", "a, b and c are written".
std::string WrittenFilesText(const std::vector<std::string>& files);
int Interrupted();
// A folder the run made for the files it writes: "made the folder DIR" is
// said once, after the notes and before the run's last line, however the
// run ends (done, failed or interrupted), unless quiet.
void SetMadeFolder(const std::string& folder);
void SayMadeFolder();
// Tests only: ZX_CLI_TEST_HOLD="HELD_FD,RELEASE_FD,TEXT" holds the run the
// first time a status text of the drawing, or a point of the command named
// by HoldForTest, contains TEXT: one byte is written to HELD_FD, and the run
// waits until RELEASE_FD gives a byte or its end. A test can so act while a
// run is in progress, on a machine of any speed. A TEXT of several lines
// holds the run at each line's point in turn.
void InstallTestHold();
void HoldForTest(const std::string& point);
// A seed for a run given none: from the system's random source mixed with
// the time, so that runs started one after another differ; 1..2147483647.
int DrawRunSeed();
// The line "seed N" on stdout for a seed the run drew itself; false, with the
// failure, when it could not be written.
bool PrintDrawnSeed(int seed, Failure& failure);
// The engine's messages so far become notes of the run: what the settings
// file gave rise to is never the reason of a failure.
void KeepMessagesAsNotes(CliMessageSink& sink);
// The notes of a run that succeeds on stderr (the settings file's first, then
// the preset values changed on reading, the shape files left out of the
// catalogue and the engine's messages), unless quiet. A note is said once
// in a run, however many of its pictures met the same file; one about a
// letter file names the preset that reads it (see SetPresetOfPictures).
void PrintNotes(CliMessageSink& sink, bool quiet);
// The preset the run's pictures are drawn from, named in a note about a file
// it reads; empty for a run whose pictures no one preset gives. `files` are
// the files its picture reads as it is drawn (its scheme picture, say).
void SetPresetOfPictures(const std::string& path, std::vector<std::string> files = {});
// Why a picture could not be drawn, from the engine's message: "WHAT:
// REASON", or, for a scheme picture the preset of the run reads that could
// not be read, "cannot read the scheme picture 'NAME': REASON (read by the
// preset 'PATH')".
std::string DrawingFailureText(const std::string& what, CliMessageSink& sink);

// A preset named on the command line must be a file.
bool CheckPresetFile(const std::string& path, Failure& failure);
// Why a preset could not be read, from the engine's message: "cannot read
// the preset 'PATH': REASON", or for a drawing the preset reads that could
// not be read or used, "cannot read the drawing 'NAME': REASON (read by the
// preset 'PATH')", "cannot use the drawing 'NAME' as a form: REASON (...)", a
// letter file alike; just the first part when the engine said nothing.
std::string PresetReadFailure(const std::string& path, CliMessageSink& sink);
// A preset that could not be read: the engine's message for it (a file it
// names that could not be used, say), else the reader's problem, in the
// words the desktop program's box uses.
Failure PresetFailure(const std::string& path, const std::string& problem, CliMessageSink& sink);
// An image preset read with its parts checked; null with the failure.
std::unique_ptr<CTriTesk> ReadImagePreset(const std::string& path, CliMessageSink& sink, Failure& failure);

// The settings and data folders of the desktop program. The command line
// may run beside it: it neither starts the log nor deletes the desktop
// program's temporary files, and its documents are named after the process.
// Its cache files go into a folder of this run's own (see below).
bool StartCore(CTolvaneApp& app, std::string& error);

// The cache folder of a run: "Cli<pid>-XXXXXX" in the data folder's Temp (or,
// when that cannot be had, in the system's temporary folder), made afresh and
// empty and held locked for the whole run (see foundation/CacheFolder.h), so
// that a cache file of another program, live or killed, is never taken for a
// picture of this one. The folders of programs that have ended (those whose
// lock can be taken), and the cache files older versions of the command line
// left in Temp itself, are removed first.
bool MakeRunCacheFolder(const std::filesystem::path& temp, std::string& error);
// Ends the cache's writes and removes the run's cache folder: at the end of
// every run.
void RemoveRunCacheFolder();

// The file the plug-in switch "/KL OUT" names (OUT made absolute): OUT cut
// at its extension, with ".BMP".
bool PluginOutputPath(CTolvaneApp& app, const std::string& out, CliMessageSink& sink, std::string& path,
                      Failure& failure);

// The progress line on stderr: shown when stderr is a terminal and the run
// is not quiet.
class Progress {
 public:
  explicit Progress(bool quiet);
  void Update();
  void Clear();

 private:
  bool m_bShow;
  std::size_t m_LastLength = 0;
};

// Polls the core's drawing thread until the drawing has been handed over,
// showing progress once it takes longer than a moment.
void WaitForDrawing(CTolvaneApp& app, Progress& progress);

// The command line's view of its one document: it keeps the picture shown
// (drawn, or restored from the cache), writes it on request, and notes that
// the document closed without one.
class CliView : public ITriTeskView {
 public:
  CliView();
  ~CliView() override;
  void SetViewWidth(unsigned, unsigned) override {}
  void SetZoom(unsigned) override {}
  void DrawCurrentTriTesk(const char*) override {}
  void ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int) override;
  bool RestoreFromThreadData(const VisIntThreadData& data) override;
  bool GetCurrentImageSize(int& width, int& height) const override;
  void CloseFrame() override { m_bClosed = true; }
  // Writes the picture shown; a failure's box is the engine's (the document
  // keeps which file stopped its save-all run).
  bool SaveImageAs(const std::string& path, CWriteOutcome* outcome = nullptr) override;

  const CDADC* Bitmap() const { return m_pBitmap.get(); }
  bool Closed() const { return m_bClosed; }

 private:
  std::shared_ptr<CDADC> m_pBitmap;
  bool m_bClosed = false;
};
