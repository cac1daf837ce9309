#include "cli/CliShell.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/FilesRead.h"
#include "app/core/PasteChoice.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "cli/CliCommon.h"
#include "foundation/AppServices.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/TerminalText.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace {

namespace fs = std::filesystem;

// The application of one command-line run: one document window, which is
// also the active one; breeding may name its own mother picture.
class CliApp : public CTolvaneApp {
 public:
  ~CliApp() override { m_pDoc.reset(); }
  CTriTeskDoc* NewDocViewPair() override {
    if (m_pDoc != nullptr) return nullptr;
    m_pDoc = std::make_unique<CTriTeskDoc>(*this, &m_View);
    return m_pDoc.get();
  }
  CTriTeskDoc* GetActiveTeskDoc() override { return m_pDoc.get(); }
  const CTriTesk* GetActiveTriTesk() override {
    return m_pMother != nullptr ? m_pMother : CTolvaneApp::GetActiveTriTesk();
  }
  void SetMother(const CTriTesk* mother) { m_pMother = mother; }
  CTriTeskDoc* Doc() { return m_pDoc.get(); }
  CliView& View() { return m_View; }

 private:
  CliView m_View;
  std::unique_ptr<CTriTeskDoc> m_pDoc;
  const CTriTesk* m_pMother = nullptr;
};

// The start every command of this file shares: data folders, settings (their
// messages kept as notes of the run) and picture quality. Text needs a GUI
// application object: the main thread makes it when a drawing first asks,
// so that pictures without text never load the GUI library.
bool StartShell(CliApp& app, CliMessageSink& sink, Failure& failure) {
  InstallInterruptHandlers();
  std::string error;
  if (!StartCore(app, error)) {
    failure = Failure{error, kExitFailure};
    return false;
  }
  app.ReadSettings();
  KeepMessagesAsNotes(sink);
  SetJpegQuality(100);
  return true;
}

bool CheckPictureOutput(const std::string& output, Failure& failure) {
  if (!IsPictureFile(output)) {
    failure = Failure{StrPrintf("unknown output type '%s': use .png .bmp .jpg .tga .pcx .gif or .tif",
                                fs::path(output).extension().c_str()),
                      kExitUsage};
    return false;
  }
  return CheckWritable(output, "output file", failure);
}

// A folder for the pictures of a run: one that exists, or one that can be
// made in a folder that exists (it is made only when the pictures are there).
// A name the system cannot follow is refused with its reason.
bool CheckFolder(const std::string& folder, Failure& failure) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) {
      failure = Failure{"cannot write pictures into '" + folder + "': it is not a folder", kExitFailure};
      return false;
    }
    const std::string problem = FolderWriteProblem(folder);
    if (problem.empty()) return true;
    failure = Failure{"cannot write pictures into '" + folder + "': the folder " + problem, kExitFailure};
    return false;
  }
  const int error = errno;
  fs::path named = folder;
  if (!named.has_filename()) named = named.parent_path();  // "out/" names "out"
  // A file named as a folder ("afile/"), or a file on the way to the folder
  // ("afile/out"), is said as what it is, as the other verbs say it.
  if (error == ENOTDIR && ::stat(named.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    failure = Failure{"cannot write pictures into '" + folder + "': it is not a folder", kExitFailure};
    return false;
  }
  if (error != ENOENT && error != ENOTDIR) {
    failure = Failure{"cannot write pictures into '" + folder + "': " + std::strerror(error), kExitFailure};
    return false;
  }
  fs::path parent = named.parent_path();
  if (parent.empty()) parent = ".";
  const std::string problem = FolderWriteProblem(parent);
  if (problem.empty()) return true;
  failure = Failure{"cannot make the output folder '" + folder + "': " +
                        (problem == "is not a folder" ? '\'' + parent.string() + "' "
                                                      : "the folder '" + parent.string() + "' ") +
                        problem,
                    kExitFailure};
  return false;
}

// A folder the run makes is said on every way the run ends from then on
// (see SetMadeFolder): it stays, empty or not.
bool MakeFolder(const std::string& folder, Failure& failure) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  if (::mkdir(folder.c_str(), 0777) == 0) {
    SetMadeFolder(folder);
    return true;
  }
  failure = Failure{"cannot make the output folder '" + folder + "': " + std::strerror(errno), kExitFailure};
  return false;
}

// Draws the first picture of the run's document from an image preset, as
// File / Open Preset does, from the preset read once here (the command line
// keeps no preset folder for a next dialog).
bool OpenPresetDocument(CliApp& app, const std::string& path, CliMessageSink& sink, Progress& progress,
                        Failure& failure) {
  const std::unique_ptr<CTriTesk> image = ReadImagePreset(path, sink, failure);
  if (image == nullptr) return false;
  if (!app.PasteAsNewSequence(image.get())) {
    failure = Failure{PresetReadFailure(path, sink), kExitFailure};
    return false;
  }
  WaitForDrawing(app, progress);
  if (app.Doc() == nullptr || app.Doc()->GetSequenceSize() != 1) {
    failure = Failure{DrawingFailureText("the preset's picture could not be drawn", sink), kExitFailure};
    return false;
  }
  return true;
}

// "1 picture", "2 pictures": a count as a line says it.
std::string PictureCount(long long count) {
  return count == 1 ? std::string("1 picture") : StrPrintf("%lld pictures", count);
}

// "1 picture, with its image preset,", "2 pictures, each with its image
// preset,": the pictures of a folder as a line says them.
std::string PicturesWithPresets(long long count) {
  return PictureCount(count) + (count == 1 ? ", with its image preset," : ", each with its image preset,");
}

// What an interrupted run says when `saved` of the `total` pictures (each
// with its image preset) are already in the folder.
std::string InterruptedWhileWriting(unsigned saved, unsigned total, const std::string& folder) {
  if (saved == 0) return "interrupted, nothing written";
  return saved == 1 ? StrPrintf("interrupted while writing the pictures: 1 of %u written, with its image preset, "
                                "into %s", total, folder.c_str())
                    : StrPrintf("interrupted while writing the pictures: %u of %u written, each with its image "
                                "preset, into %s", saved, total, folder.c_str());
}

const char* const kReadByPictures = "a file the pictures read";

// No file the run writes may be one its pictures read as they are drawn.
// The files read, for a ReadFilesGuard; null when one is written.
std::unique_ptr<CFilesRead> CheckNotReadByPictures(CliApp& app, const std::vector<NamedFile>& written,
                                                   Failure& failure) {
  auto read = std::make_unique<CFilesRead>();
  read->Add(*app.Doc());
  if (!CheckNotRead(written, *read, kReadByPictures, failure)) return nullptr;
  return read;
}

// Checks the names the run writes against one another, the files named in
// `read` and the files its pictures read, and keeps them apart from then to
// the end of the run: the files read are known by their identities taken
// now, before anything is written. Null with the failure when a name is
// refused.
std::unique_ptr<ReadFilesGuard> KeepWritesApart(CliApp& app, const std::vector<NamedFile>& written,
                                                const std::vector<NamedFile>& read, Failure& failure) {
  if (!CheckDistinctFiles(written, read, failure)) return nullptr;
  std::unique_ptr<CFilesRead> filesRead = CheckNotReadByPictures(app, written, failure);
  if (filesRead == nullptr) return nullptr;
  return std::make_unique<ReadFilesGuard>(written, read, std::move(filesRead), kReadByPictures);
}

// Sets the document up to write every picture into the folder by the
// save-all run (each with its image preset), in the settings' image type,
// and adds the names it will write to `names`.
bool StartSavingAll(CliApp& app, const std::string& folder, std::vector<NamedFile>& names, Failure& failure) {
  CTriTeskDoc& doc = *app.Doc();
  if (WasInterrupted()) {
    failure = InterruptedFailure("interrupted, nothing written");
    return false;
  }
  app.SetSavePresetWithImage(true);
  const int type = app.GetImageWriteExt();
  const char* pattern = g_ImageWriteExts[type >= 0 && type < kNumImageWriteExts ? type : 0];
  if (!doc.StartSaveAll(folder, pattern + 1)) {
    failure = Failure{"there are no pictures to write", kExitFailure};
    return false;
  }
  for (unsigned i = 0; i < doc.GetSequenceSize(); ++i) {
    std::string picture = doc.GetSaveAllPathAt(i);
    names.push_back({"-o", picture});
    ReplaceExtension(picture, ".TPR");
    names.push_back({"-o", picture});
  }
  return true;
}

// "2 of 3 pictures are written, each with its image preset, into F": what a
// failure while writing the pictures of a folder adds.
std::string PicturesWrittenOf(unsigned saved, unsigned total, const std::string& folder) {
  return saved == 1 ? StrPrintf("1 of %s is written, with its image preset, into %s", PictureCount(total).c_str(),
                                folder.c_str())
                    : StrPrintf("%u of %u pictures are written, each with its image preset, into %s", saved, total,
                                folder.c_str());
}

// What a save-all run that stopped has put into the folder: the whole
// pictures, and the picture whose preset failed; empty when nothing.
std::string SaveAllWrittenOf(const CTriTeskDoc::SaveAllOutcome& outcome, unsigned total, const std::string& folder) {
  if (!outcome.lastWithoutPreset) {
    return outcome.whole == 0 ? std::string() : PicturesWrittenOf(outcome.whole, total, folder);
  }
  if (outcome.whole == 0) {
    return StrPrintf("1 of %s is written, without its image preset, into %s", PictureCount(total).c_str(),
                     folder.c_str());
  }
  return StrPrintf("%u of %u pictures are written into %s, each with its image preset but picture %u",
                   outcome.whole + 1, total, folder.c_str(), outcome.whole + 1);
}

// The folder of a run, as its lines name it: by its name while the name
// still reaches the folder held, else where the folder held is now.
std::string HeldFolderName(const CHeldFolder& held, const std::string& folder) {
  if (held.StillNamed()) return folder;
  const std::string now = held.WhereNow();
  return now.empty() ? "the folder the run opened as '" + folder + "'" : now;
}

// Writes the pictures StartSavingAll set up, each step a picture and its
// preset (under the guard of the run's writes, which the caller keeps), all
// into the folder as it is
// when the writing begins: a folder moved or swapped for another meanwhile
// ends the run. A failure names the files already written.
bool SaveAll(CliApp& app, const std::string& folder, CliMessageSink& sink, Progress& progress, Failure& failure) {
  CTriTeskDoc& doc = *app.Doc();
  if (!MakeFolder(folder, failure)) return false;
  const CHeldFolder held(folder);
  if (held.Error() != 0) {
    failure = Failure{"cannot write pictures into '" + folder + "': " + std::strerror(held.Error()), kExitFailure};
    return false;
  }
  const unsigned total = doc.GetSequenceSize();
  const auto folderLost = [&] {
    failure = Failure{"cannot write pictures into '" + folder + "': the folder was moved or replaced meanwhile",
                      kExitFailure, SaveAllWrittenOf(doc.GetSaveAllOutcome(), total, HeldFolderName(held, folder))};
    return false;
  };
  while (doc.IsSavingAll()) {
    // Each step writes one picture and its preset, each renamed into place
    // whole: an interrupt between steps keeps the pictures written so far.
    const unsigned saved = doc.GetSaveAllOutcome().whole;
    HoldForTest(StrPrintf("Writing picture %u of %u", saved + 1, total));
    if (WasInterrupted()) {
      failure = InterruptedFailure(InterruptedWhileWriting(saved, total, folder));
      return false;
    }
    if (!held.StillNamed()) {
      doc.StopBatch();
      return folderLost();
    }
    app.MultiGen(&doc);
    WaitForDrawing(app, progress);
  }
  const CTriTeskDoc::SaveAllOutcome& outcome = doc.GetSaveAllOutcome();
  if (!outcome.failedFile.empty()) {
    // The failure's box is said by this line, in its reason (a refused
    // write in the refusal's words, see Fail), with what the run wrote.
    sink.TakeMessages();
    const std::string what = "cannot write '" + outcome.failedFile + "'";
    failure = Failure{WithReason(what, OneLine(outcome.failureBox.text, outcome.failureBox.names)), kExitFailure,
                      SaveAllWrittenOf(outcome, total, HeldFolderName(held, folder))};
    return false;
  }
  if (doc.GetSequenceSize() == 0) {
    failure = Failure{WithEngineReason("the pictures could not be written", sink), kExitFailure};
    return false;
  }
  if (!held.StillNamed()) return folderLost();
  // The run ended before its last picture (one that could not be drawn
  // again to be written ends it): what it wrote is what the files put in
  // place count, never what was asked for.
  if (outcome.whole < total) {
    if (WasInterrupted()) {
      failure = InterruptedFailure(InterruptedWhileWriting(outcome.whole, total, folder));
      return false;
    }
    failure = Failure{WithEngineReason(StrPrintf("picture %u of %u could not be drawn to be written",
                                                 outcome.whole + 1, total),
                                       sink),
                      kExitFailure, SaveAllWrittenOf(outcome, total, HeldFolderName(held, folder))};
    return false;
  }
  return true;
}

// A run that stopped at a picture that could not be made: the pictures drawn
// before it are written into the folder (when one is given) all the same,
// and the failure line says which they are. Returns the failure's exit code.
int FailKeepingPictures(CliApp& app, const std::string& folder, const std::vector<NamedFile>& read, Failure stopped,
                        const std::string& kept, CliMessageSink& sink, Progress& progress) {
  if (WasInterrupted()) return Interrupted();
  if (app.Doc()->GetSequenceSize() > 0 && !folder.empty()) {
    Failure notSaved;
    std::vector<NamedFile> names;
    std::unique_ptr<ReadFilesGuard> guard;
    if (StartSavingAll(app, folder, names, notSaved) &&
        (guard = KeepWritesApart(app, names, read, notSaved)) != nullptr &&
        SaveAll(app, folder, sink, progress, notSaved)) {
      stopped.text += "; " + kept + " written, " +
                      (app.Doc()->GetSequenceSize() == 1 ? "with its image preset" : "each with its image preset") +
                      ", into " + folder;
    } else {
      stopped.text += "; " + notSaved.text;
      stopped.written = notSaved.written;
      // Interrupted while writing them: the interrupt's code.
      if (notSaved.code == InterruptedExitCode()) return Fail(Failure{stopped.text, notSaved.code});
    }
  }
  stopped.code = kExitFailure;
  return Fail(stopped);
}

// Writes the picture shown into a file of its extension's type, unless the
// run was interrupted; interrupted while the file is written, the writing
// stops and nothing is left under the name (the failure is then the
// interrupt's, see Fail).
bool WriteShown(CliApp& app, const std::string& output, CliMessageSink& sink, Failure& failure) {
  if (WasInterrupted()) {
    failure = InterruptedFailure("interrupted, nothing written");
    return false;
  }
  const CDADC* bitmap = app.View().Bitmap();
  if (bitmap == nullptr || !bitmap->HasPixels() || !WriteImageFile(bitmap, output, &InterruptFlag())) {
    failure = Failure{WithEngineReason("cannot write '" + output + "'", sink), kExitFailure};
    return false;
  }
  return true;
}

}  // namespace

int RunWizard(const ShellOptions& options, CliMessageSink& sink) {
  CliApp app;
  Failure failure;
  if (!StartShell(app, sink, failure)) return Fail(failure);
  if (options.runs >= 0) app.SetNumRuns(options.runs);
  if (!options.output.empty() && !CheckFolder(options.output, failure)) return Fail(failure);
  std::string pluginPath;
  if (!options.pluginOutput.empty()) {
    if (!PluginOutputPath(app, options.pluginOutput, sink, pluginPath, failure) ||
        !CheckWritable(pluginPath, "plug-in picture", failure)) {
      return Fail(failure);
    }
  }

  // Picture i has the seed N + i, so that one printed seed makes the run again.
  const int seed = options.hasSeed ? options.seed : DrawRunSeed();
  if (!options.hasSeed && !PrintDrawnSeed(seed, failure)) return Fail(failure);

  CTriTeskDoc* doc = app.NewDocViewPair();
  doc->SetDocNumber(app.TakeDocNumber());
  app.IncOpenDocs();
  Progress progress(options.quiet);
  // A picture that cannot be made ends the run, as it ends a batch; the
  // pictures drawn before it are still written.
  Failure stopped;
  for (int i = 0; i < options.count; ++i) {
    const int pictureSeed = static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(i));
    if (!doc->RandallWithSeed(pictureSeed)) {
      stopped.text = WithEngineReason(StrPrintf("the wizard could not make picture %d", i + 1), sink);
      break;
    }
    WaitForDrawing(app, progress);
    if (WasInterrupted()) return Interrupted();
    if (doc->GetSequenceSize() != static_cast<unsigned>(i + 1)) {
      stopped.text = WithEngineReason(StrPrintf("picture %d could not be drawn", i + 1), sink);
      break;
    }
  }
  if (!stopped.text.empty()) {
    const unsigned drawn = doc->GetSequenceSize();
    const std::string kept =
        drawn == 1 ? std::string("the picture before it is") : StrPrintf("the %u pictures before it are", drawn);
    return FailKeepingPictures(app, options.output, {}, stopped, kept, sink, progress);
  }
  // The host's picture is checked with the folder's, before any is written,
  // and every name is kept apart from the files read until the run ends.
  std::vector<NamedFile> written;
  if (!pluginPath.empty()) written.push_back({"--plugin", pluginPath});
  if (!options.output.empty() && !StartSavingAll(app, options.output, written, failure)) return Fail(failure);
  const std::unique_ptr<ReadFilesGuard> guard = KeepWritesApart(app, written, {}, failure);
  if (guard == nullptr) return Fail(failure);
  if (!options.output.empty() && !SaveAll(app, options.output, sink, progress, failure)) return Fail(failure);
  std::vector<std::string> wrote;
  if (!options.output.empty()) {
    wrote.push_back(PicturesWithPresets(doc->GetSaveAllOutcome().whole) + " into " + options.output);
  }
  // The host takes the last picture.
  if (!pluginPath.empty()) {
    HoldForTest("Drawing the plug-in picture");
    doc->RestoreOrRegen(static_cast<int>(doc->GetSequenceSize()) - 1);
    WaitForDrawing(app, progress);
    if (!WriteShown(app, pluginPath, sink, failure)) {
      // The pictures of the folder are written all the same, and said.
      const unsigned saved = options.output.empty() ? 0 : doc->GetSaveAllOutcome().whole;
      const std::string kept =
          saved == 0   ? std::string()
          : saved == 1 ? "1 picture is written, with its image preset, into " + options.output
                       : StrPrintf("%u pictures are written, each with its image preset, into %s", saved,
                                   options.output.c_str());
      if (WasInterrupted()) {
        failure = InterruptedFailure(saved == 0 ? std::string("interrupted, nothing written")
                                                : "interrupted, the plug-in picture " + pluginPath +
                                                      " is not written; " + kept);
      } else {
        // Said after the failure's text, also when a refused write's words
        // take its place.
        failure.written = kept;
      }
      return Fail(failure);
    }
    const CDADC* shown = app.View().Bitmap();
    wrote.push_back(StrPrintf("%s (%dx%d)", pluginPath.c_str(), shown->GetWidth(), shown->GetHeight()));
  }
  PrintNotes(sink, options.quiet);
  if (!options.quiet) {
    SayMadeFolder();
    for (const std::string& file : wrote) SayLine("wrote " + file);
  }
  return kExitOk;
}

int RunBatch(const ShellOptions& options, CliMessageSink& sink) {
  CliApp app;
  Failure failure;
  if (!StartShell(app, sink, failure)) return Fail(failure);
  if (!CheckFolder(options.output, failure)) return Fail(failure);
  const std::vector<NamedFile> read = {{"--preset", options.presetFile}};
  Progress progress(options.quiet);
  if (!OpenPresetDocument(app, options.presetFile, sink, progress, failure)) return Fail(failure);
  if (WasInterrupted()) return Interrupted();

  // As the batch dialog is filled in and accepted.
  CTriTeskDoc& doc = *app.Doc();
  CCreateBatcher record;
  int maxImages = 0;
  if (!doc.PrepareMultigen(record, maxImages)) {
    return Fail(Failure{WithEngineReason("no batch can be made", sink), kExitFailure});
  }
  if (!record.SetImagesToDo(options.count)) {
    return Fail(Failure{WithEngineReason("a batch of " + PictureCount(options.count) + " cannot be made", sink),
                        kExitFailure});
  }
  if (options.count > maxImages) {
    return Fail(Failure{StrPrintf("a batch of %s cannot be made: at most %d more %s",
                                  PictureCount(options.count).c_str(), maxImages, maxImages == 1 ? "fits" : "fit"),
                        kExitFailure});
  }
  record.SetMode(options.mode);
  doc.AcceptMultigen(record);

  // One step per tick while pictures are still to do; a refused step ends the batch.
  while (doc.GetImagesToDo() > 0) {
    app.MultiGen(&doc);
    if (!app.GetDrawingThread().IsThreadRunning()) break;
    WaitForDrawing(app, progress);
    if (WasInterrupted()) return Interrupted();
  }
  if (WasInterrupted()) return Interrupted();
  const unsigned made = doc.GetSequenceSize() - 1;
  if (made != static_cast<unsigned>(options.count)) {
    const Failure stopped{
        DrawingFailureText(StrPrintf("picture %u of the batch could not be drawn", made + 1), sink), kExitFailure};
    const std::string kept = made == 0 ? std::string("the preset's picture is")
                                       : StrPrintf("the preset's picture and the %u before it are", made);
    return FailKeepingPictures(app, options.output, read, stopped, kept, sink, progress);
  }
  std::vector<NamedFile> names;
  if (!StartSavingAll(app, options.output, names, failure)) return Fail(failure);
  const std::unique_ptr<ReadFilesGuard> guard = KeepWritesApart(app, names, read, failure);
  if (guard == nullptr || !SaveAll(app, options.output, sink, progress, failure)) return Fail(failure);
  PrintNotes(sink, options.quiet);
  if (!options.quiet) {
    SayMadeFolder();
    SayLine("wrote " + PicturesWithPresets(doc.GetSaveAllOutcome().whole) + " into " + options.output);
  }
  return kExitOk;
}

int RunBreed(const ShellOptions& options, CliMessageSink& sink) {
  CliApp app;
  Failure failure;
  if (!StartShell(app, sink, failure)) return Fail(failure);
  if (!CheckPictureOutput(options.output, failure)) return Fail(failure);
  if (!CheckDistinctFiles({{"-o", options.output}},
                          {{"the first preset", options.firstParent}, {"the second preset", options.secondParent}},
                          failure)) {
    return Fail(failure);
  }
  const std::vector<NamedFile> parents = {{"the first preset", options.firstParent},
                                          {"the second preset", options.secondParent}};
  std::unique_ptr<CTriTesk> first = ReadImagePreset(options.firstParent, sink, failure);
  if (first == nullptr) return Fail(failure);
  const std::unique_ptr<CTriTesk> second = ReadImagePreset(options.secondParent, sink, failure);
  if (second == nullptr) return Fail(failure);
  // The child's form, and the files it reads, are its form parent's.
  SetPresetOfPictures(options.formParent == 0   ? options.firstParent
                      : options.formParent == 1 ? options.secondParent
                                                : std::string());
  // The child's parts are the parents': it reads no file they do not.
  auto read = std::make_unique<CFilesRead>();
  read->Add(*first);
  read->Add(*second);
  if (!CheckNotRead({{"-o", options.output}}, *read, "a file the presets read", failure)) return Fail(failure);
  const ReadFilesGuard guard({{"-o", options.output}}, parents, std::move(read), "a file the presets read");

  // The choices as the paste dialog takes them: 0 Father (the clipboard
  // image, the first parent), 1 Mother (the active image, the second).
  CPasteChoice choice;
  choice.m_bCanBreed = true;
  choice.m_bHasTeskImage = true;
  choice.m_bAspectsDiffer = true;
  choice.m_iPasteType = PASTE_BREED;
  choice.m_iFormParent = options.formParent;
  choice.m_iColorParent = options.schemeParent;
  choice.m_iInterpParent = options.interpParent;
  choice.m_iAspectParent = options.aspectParent;
  const std::string refusal = choice.CheckOK();
  if (!refusal.empty()) return Fail(Failure{OneLine(refusal), kExitFailure});

  app.SetClipboardTriTesk(std::move(first));
  app.SetMother(second.get());
  Progress progress(options.quiet);
  if (!app.BreedFromClipboard(choice.m_BreedSpec)) {
    return Fail(Failure{WithEngineReason("the two pictures could not be bred", sink), kExitFailure});
  }
  WaitForDrawing(app, progress);
  if (WasInterrupted()) return Interrupted();
  if (app.Doc() == nullptr || app.Doc()->GetSequenceSize() != 1) {
    return Fail(Failure{WithEngineReason("the bred picture could not be drawn", sink), kExitFailure});
  }
  if (!WriteShown(app, options.output, sink, failure)) return Fail(failure);
  PrintNotes(sink, options.quiet);
  if (!options.quiet) SayLine("wrote " + options.output);
  return kExitOk;
}

int RunTickle(const ShellOptions& options, CliMessageSink& sink) {
  CliApp app;
  Failure failure;
  if (!StartShell(app, sink, failure)) return Fail(failure);
  if (!CheckPictureOutput(options.output, failure)) return Fail(failure);
  if (!CheckDistinctFiles({{"-o", options.output}}, {{"the preset", options.presetFile}}, failure)) {
    return Fail(failure);
  }
  Progress progress(options.quiet);
  const NamedFile presetRead = {"the preset", options.presetFile};
  if (!OpenPresetDocument(app, options.presetFile, sink, progress, failure)) return Fail(failure);
  HoldForTest("The preset is read");
  if (WasInterrupted()) return Interrupted();

  const int seed = options.hasSeed ? options.seed : DrawRunSeed();
  if (!options.hasSeed && !PrintDrawnSeed(seed, failure)) return Fail(failure);
  CTriTeskDoc& doc = *app.Doc();
  if (!doc.TickleWithSeed(seed)) {
    return Fail(Failure{WithEngineReason("the picture could not be tickled", sink), kExitFailure});
  }
  WaitForDrawing(app, progress);
  if (WasInterrupted()) return Interrupted();
  if (doc.GetSequenceSize() != 2) {
    return Fail(Failure{DrawingFailureText("the tickled picture could not be drawn", sink), kExitFailure});
  }
  std::unique_ptr<CFilesRead> read = CheckNotReadByPictures(app, {{"-o", options.output}}, failure);
  if (read == nullptr) return Fail(failure);
  const ReadFilesGuard guard({{"-o", options.output}}, {presetRead}, std::move(read), kReadByPictures);
  if (!WriteShown(app, options.output, sink, failure)) return Fail(failure);
  PrintNotes(sink, options.quiet);
  if (!options.quiet) SayLine("wrote " + options.output);
  return kExitOk;
}
