// The commands that act on one image sequence: stepping through it, the
// variations of the current picture (tickle, experiments, sampling), the
// view settings, the window title, presets, the multi-image batch and the
// save-all run, and the document's share of copy and paste.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/core/AppUtils.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "app/core/TriTeskView.h"
#include "foundation/AtomicFile.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "model/AsGenerator.h"
#include "model/PresetFile.h"
#include "model/TriTesk.h"
#include "render/ImageCache.h"

namespace fs = std::filesystem;

namespace {

// The picture cache keeps this many pictures; a batch leaves room in it for
// every picture of a full sequence.
constexpr int kImageCacheEntries = 750;

}  // namespace

// The gate shared by the commands below: CanGenerate and HasImages both ask it, so while the
// drawing thread runs neither a new picture nor a step to another one is offered.
bool CTriTeskDoc::NoThreadRunning() const { return !m_rApp.GetDrawingThread().IsThreadRunning(); }
bool CTriTeskDoc::CanGenerate() const { return NoThreadRunning() && !m_Seq.IsFull(); }
bool CTriTeskDoc::HasImages() const { return NoThreadRunning() && !m_Seq.IsEmpty(); }

// Indices count from 0. With a single picture, index 0 is both the first and the last, so all four
// of these answer false.
bool CTriTeskDoc::CanGoFirst() const { return HasImages() && m_Seq.GetCurrentIndex() != 0; }
bool CTriTeskDoc::CanGoPrevious() const { return CanGoFirst(); }
bool CTriTeskDoc::CanGoNext() const {
  // HasImages has ruled out an empty sequence, and the cast comes before the subtraction so the
  // comparison stays signed. With three pictures, index 1 passes (1 < 2) and index 2 does not.
  return HasImages() && m_Seq.GetCurrentIndex() < static_cast<int>(m_Seq.GetSize()) - 1;
}
bool CTriTeskDoc::CanGoLast() const {
  return HasImages() && m_Seq.GetCurrentIndex() != static_cast<int>(m_Seq.GetSize()) - 1;
}

void CTriTeskDoc::OnFirst() {
  if (CanGoFirst()) RestoreOrRegen(0);
}
void CTriTeskDoc::OnLast() {
  if (CanGoLast()) RestoreOrRegen(static_cast<int>(m_Seq.GetSize()) - 1);
}
void CTriTeskDoc::OnNext() {
  if (CanGoNext()) RestoreOrRegen(m_Seq.GetCurrentIndex() + 1);
}
void CTriTeskDoc::OnPrevious() {
  if (CanGoPrevious()) RestoreOrRegen(m_Seq.GetCurrentIndex() - 1);
}

// The thread is checked here as well as in TickleWithSeed, so a refused tickle does not ask for a
// new seed.
bool CTriTeskDoc::OnTickle() {
  if (!NoThreadRunning()) {
    g_Logger.Log(0, "OG:Thread still running");
    return false;
  }
  return TickleWithSeed(GetNewRandomSeed());
}

// Varies all three parts of the current picture with one seed: the form and the scheme through
// their own tickle calls, the interpretation by rebuilding it from its generator. The aspect is
// kept. Fails when there is no picture or it has no interpretation generator.
bool CTriTeskDoc::TickleWithSeed(int seed) {
  if (!NoThreadRunning()) {
    g_Logger.Log(0, "OG:Thread still running");
    return false;
  }
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetAsIntGen() == nullptr) return false;
  const std::unique_ptr<CTeskLay> form = current->GetTeskLay()->CreateTickledTeskLay(seed);
  const std::unique_ptr<CTeskColScheme> scheme = current->GetTeskColScheme()->CloneAndTickle(seed);
  // The flag is set on a copy, so the generator belonging to the current picture keeps its own
  // setting. It has to be set before the interpretation is built from the copy.
  const std::unique_ptr<CAsIntGen> clone = current->GetAsIntGen()->Clone();
  clone->m_bRandomizeOnBuild = true;
  const CTeskInterp interp(clone.get(), seed);
  // GenerateNew gets plain pointers to parts that this function owns and destroys on return, so it
  // cannot hold on to them. The other commands here pass their new parts the same way.
  return GenerateNew(form.get(), scheme.get(), &interp, current->GetAspect());
}

bool CTriTeskDoc::OnFormExperiment() {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  return LayExperi(current->GetAsLayGen());
}

// Only the form is new; scheme, interpretation and aspect come from the current picture. The
// generator is the caller's choice and need not belong to that picture, but a current picture is
// still required for the other parts.
bool CTriTeskDoc::LayExperi(const CAsLayGen* gen) {
  if (gen == nullptr) {
    g_Logger.Log(0, "CTriTeskDoc::LayExperi pointer==NULL");
    return false;
  }
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  const std::unique_ptr<CAsLayGen> clone = gen->Clone();
  clone->m_bRandomizeOnBuild = true;
  // The seed is the number of pictures in the sequence: with 12 pictures it is 12, and once
  // another is added it is 13. Repeating the command without the sequence changing size therefore
  // uses the same seed.
  const CTeskLay form(clone.get(), static_cast<int>(m_Seq.GetSize()));
  return GenerateNew(&form, current->GetTeskColScheme(), current->GetTeskInterp(), current->GetAspect());
}

// The counterpart of LayExperi for the interpretation: form, scheme and aspect stay, and a
// randomizing copy of the current generator is seeded with the sequence size.
bool CTriTeskDoc::OnInterpExperiment() {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetAsIntGen() == nullptr) return false;
  const std::unique_ptr<CAsIntGen> clone = current->GetAsIntGen()->Clone();
  clone->m_bRandomizeOnBuild = true;
  const CTeskInterp interp(clone.get(), static_cast<int>(m_Seq.GetSize()));
  return GenerateNew(current->GetTeskLay(), current->GetTeskColScheme(), &interp, current->GetAspect());
}

namespace {

// Builds a scheme from a copy of the generator, with the flag set explicitly either way so that a
// value carried over by the copy does not matter. The copy is destroyed on return; the caller owns
// the scheme.
std::unique_ptr<CTeskColScheme> SchemeFromClone(const CAsSchGen* gen, bool randomize, int seed) {
  const std::unique_ptr<CAsSchGen> clone = gen->Clone();
  clone->m_bRandomizeOnBuild = randomize;
  return std::make_unique<CTeskColScheme>(clone.get(), seed);
}

}  // namespace

bool CTriTeskDoc::OnColorExperiment() {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetAsSchGen() == nullptr) return false;
  const auto scheme = SchemeFromClone(current->GetAsSchGen(), true, static_cast<int>(m_Seq.GetSize()));
  return GenerateNew(current->GetTeskLay(), scheme.get(), current->GetTeskInterp(), current->GetAspect());
}

// Differs from OnColorExperiment only in passing false: the generator's settings are not to be
// randomized, so what changes from the current scheme comes from the seed.
bool CTriTeskDoc::OnSampleColorScheme() {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetAsSchGen() == nullptr) return false;
  const auto scheme = SchemeFromClone(current->GetAsSchGen(), false, static_cast<int>(m_Seq.GetSize()));
  return GenerateNew(current->GetTeskLay(), scheme.get(), current->GetTeskInterp(), current->GetAspect());
}

// The generator is used directly, without a copy, so whatever m_bRandomizeOnBuild the caller left
// in it applies.
bool CTriTeskDoc::UseColorSchemeGenerator(const CAsSchGen* gen) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || gen == nullptr) return false;
  const CTeskColScheme scheme(gen, static_cast<int>(m_Seq.GetSize()));
  return GenerateNew(current->GetTeskLay(), &scheme, current->GetTeskInterp(), current->GetAspect());
}

// Stores the tiling in the document and in the preferences, then shows the current picture again.
// The repeats are saved from the members after SetRepeats has run, so the preferences hold what
// the document really took, not the raw arguments.
void CTriTeskDoc::ApplyTiling(int geom, int xRepeats, int yRepeats) {
  m_TileGeom.Set(geom);
  SetRepeats(xRepeats, yRepeats);
  m_rApp.SetPrefXRepeats(m_iXRepeats);
  m_rApp.SetPrefYRepeats(m_iYRepeats);
  m_rApp.SetPrefAALevel(m_iAALevel);
  m_rApp.SetPrefTiling(geom);
  g_Logger.Log(2, "RestoreOrRegen\n");
  RestoreOrRegen(m_Seq.GetCurrentIndex());
}

// Returns false only when the user declines the warning, and at that point no setting or
// preference has been touched. True means the settings were taken over; it does not say that a new
// picture was started.
bool CTriTeskDoc::ApplySizeQualityTiling(const ViewSettings& settings) {
  // Noted before anything changes; the comparison further down decides between redrawing the
  // picture and making a new one.
  const CAspect noted = GetCurrentAspect();
  g_Logger.Log(2, "CViewDlg returned OK\n");
  unsigned w = 0;
  unsigned h = 0;
  settings.aspect.GetSizeForLargestSide(w, h, settings.imageSize, static_cast<unsigned>(m_iXRepeats),
                                        static_cast<unsigned>(m_iYRepeats));
  bool large = false;
  if (MuchMemoryRequired(w, h, static_cast<unsigned>(settings.aaLevel))) {
    if (YesNoBox("You have chosen very large and/or high quality\nimage generation. This could take some "
                 "time...\ncontinue anyway?") != IDYES) {
      return false;
    }
    large = true;
  }
  // The side is capped at m_iMaxSide: with a limit of 4000, a request for 5000 is stored as 4000
  // and one for 3000 stays 3000.
  const unsigned size = settings.imageSize > m_iMaxSide ? m_iMaxSide : settings.imageSize;
  SetImageSize(size);
  SetAALevel(settings.aaLevel);
  m_TileGeom.Set(settings.tileGeom);
  SetRepeats(settings.xRepeats, settings.yRepeats);
  m_rApp.SetPrefXRepeats(m_iXRepeats);
  m_rApp.SetPrefYRepeats(m_iYRepeats);
  // A large picture is drawn but not remembered as the preferred size or quality.
  if (!large) {
    // Width and height are worked out a second time because the side may have been capped and the
    // repeats replaced since the first calculation. The preferences must match the values now in
    // use.
    settings.aspect.GetSizeForLargestSide(w, h, m_iImageSize, static_cast<unsigned>(m_iXRepeats),
                                          static_cast<unsigned>(m_iYRepeats));
    m_rApp.SetPrefImageSize(w, h);
    m_rApp.SetPrefAALevel(m_iAALevel);
  }
  m_rApp.SetPrefTiling(m_TileGeom.Get());
  // With the same aspect the current picture is kept and only restored or drawn again. A different
  // aspect needs a new picture, built from the same form, scheme and interpretation.
  if (settings.aspect == noted) {
    g_Logger.Log(2, "RestoreOrRegen\n");
    RestoreOrRegen(m_Seq.GetCurrentIndex());
    return true;
  }
  g_Logger.Log(2, "GenerateNew...\n");
  const CTriTesk* current = GetCurrentTesk();
  // Without a picture there is nothing to rebuild, but the settings above are already stored, so
  // this still counts as accepted.
  if (current == nullptr) return true;
  GenerateNew(current->GetTeskLay(), current->GetTeskColScheme(), current->GetTeskInterp(), settings.aspect);
  return true;
}

// Returns the title and also hands it to the view if there is one. An empty sequence gives an
// empty string and leaves both the view's title and m_csImageNum as they were. The position shown
// counts from 1: index 4 of 10 pictures reads "Image 5/10".
std::string CTriTeskDoc::UpdateTitle(unsigned zoomPercent) {
  if (m_Seq.IsEmpty()) return std::string();
  m_csImageNum = StrPrintf("Image %d/%d", m_Seq.GetCurrentIndex() + 1, static_cast<int>(m_Seq.GetSize()));
  const std::string title = StrPrintf("%s %s %s (%d%%)", m_rApp.IsPluginMode() ? "[PLUGIN MODE]" : "",
                                      m_csImageNum.c_str(), m_TileGeom.GetGeomDesc(), static_cast<int>(zoomPercent));
  if (m_pView != nullptr) m_pView->SetTitle(title);
  return title;
}

namespace {

// Gives description, position and sequence size: a picture described as "abc" at index 0 of 12
// becomes "abc-1-12". The position keeps names apart when two pictures have the same description.
// A null image gives an empty name, which the path builder passes on as "no path".
std::string SaveAllNameOf(const CTriTesk* image, int index, unsigned size) {
  if (image == nullptr) return std::string();
  std::string description;
  image->GetDescription(&description);
  return StrPrintf("%s-%d-%d", description.c_str(), index + 1, static_cast<int>(size));
}

}  // namespace

std::string CTriTeskDoc::GetSaveAllName() const {
  return SaveAllNameOf(GetCurrentTesk(), m_Seq.GetCurrentIndex(), m_Seq.GetSize());
}

std::string CTriTeskDoc::GetSaveAllPathAt(unsigned index) const {
  const int type = m_rApp.GetImageWriteExt();
  // A type outside the table falls back to entry 0 instead of reading past its ends.
  const char* pattern = g_ImageWriteExts[type >= 0 && type < kNumImageWriteExts ? type : 0];
  // The table entry without its "*": ".JPG".
  return GetSaveAllPathAt(index, m_rApp.GetImageWriteDir(), pattern + 1);
}

std::string CTriTeskDoc::GetSaveAllPathAt(unsigned index, const std::string& folder,
                                          const std::string& extension) const {
  const std::string name = SaveAllNameOf(m_Seq.GetTeskAt(index), static_cast<int>(index), m_Seq.GetSize());
  if (name.empty()) return name;
  // An empty folder gives the bare name; joining it anyway would produce "/name", a path at the
  // root. The extension must bring its own dot: "out", "abc-1-12" and ".JPG" give
  // "out/abc-1-12.JPG".
  const std::string stem = folder.empty() ? name : StrPrintf("%s/%s", folder.c_str(), name.c_str());
  return stem + extension;
}

// Writes the current picture, and its preset when presets are wanted, and keeps the tally in
// m_SaveAll: whole counts finished pictures, lastWithoutPreset marks a picture on disk that lacks
// its preset. The early exits for no view, no picture or no name show no box and leave failedFile
// empty, so SaySaveAllStopped still reports the stop.
bool CTriTeskDoc::SaveImageForSaveAll() {
  if (m_pView == nullptr || m_Seq.GetCurrentIndex() < 0) return false;
  const std::string path = GetSaveAllPathAt(static_cast<unsigned>(m_Seq.GetCurrentIndex()));
  if (path.empty()) return false;
  const bool withPresets = m_rApp.GetSavePresetWithImage();
  // The box of a file that cannot be written says what the run wrote before
  // it: the picture's boxes are kept until that is known.
  const auto stopped = [&](const std::string& file, std::vector<MessageRequest> boxes) {
    // A name here also silences SaySaveAllStopped, so the user is not told twice about the same
    // stop.
    m_SaveAll.failedFile = file;
    if (boxes.empty()) {
      // A failure that raised no box of its own still gets one.
      MessageRequest box;
      box.caption = g_ProgramName;
      box.icon = MB_ICONSTOP;
      box.text = CannotWriteText(file, 0);
      box.names = {file};
      boxes.push_back(box);
    }
    // Kept as it was raised; the summary of what was written goes only into the copy shown below.
    m_SaveAll.failureBox = boxes.front();
    // The tally is read here, so whoever calls stopped must update whole and lastWithoutPreset
    // first, or the box reports the wrong count.
    const SaveAllWritten written{m_rApp.GetImageWriteDir(), m_SaveAll.whole, withPresets,
                                 m_SaveAll.lastWithoutPreset};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      MessageRequest box = boxes[i];
      // Only the first box carries the summary and the folder name; further boxes for the same
      // file appear unchanged.
      if (i == 0) {
        box.text = WithWhatSaveAllWrote(box.text, written);
        box.names.push_back(written.folder);
      }
      ShowMessage(box);
    }
    return false;
  };
  // Must exist before the save begins, since it holds back the boxes raised meanwhile; Release
  // below hands them over.
  CKeptBoxes kept;
  bool pictureWritten = false;
  CWriteOutcome pictureOutcome;
  {
    // The names were checked when the run began: neither may have come to
    // reach a file the pictures read since (the default guard refuses it).
    // Once files were written, the refusal leaves saying what to the box.
    const std::unique_ptr<CWriteGuard> guard =
        m_SaveAll.whole > 0 ? m_rApp.KeepFilesThePicturesRead(true) : nullptr;
    // Runs while the guard is alive; the enclosing block ends the guard before any box is shown or
    // a preset is written.
    pictureWritten = m_pView->SaveImageAs(path, &pictureOutcome);
  }
  std::vector<MessageRequest> boxes = kept.Release();
  if (!pictureWritten) {
    // A picture in place whose folder could not be synced is written (its
    // box says so), without its preset when presets are saved: the run
    // stops with it.
    if (pictureOutcome.NotSynced()) {
      if (withPresets) {
        m_SaveAll.lastWithoutPreset = true;
      } else {
        ++m_SaveAll.whole;
      }
    }
    return stopped(path, std::move(boxes));
  }
  // A picture that was written can still have raised boxes. They were held back during the save,
  // so they have to be shown here or they would be lost.
  for (const MessageRequest& box : boxes) ShowMessage(box);
  if (withPresets) {
    // The picture is written: a preset refused says so, not that nothing was.
    const std::unique_ptr<CWriteGuard> guard = m_rApp.KeepFilesThePicturesRead(true);
    const CTriTesk* current = GetCurrentTesk();
    // This reason and the EINVAL outcome stand when there is no current picture, because the test
    // below then skips WritePresetBesideImage.
    std::string reason = "the picture has no parts";
    CWriteOutcome presetOutcome = CWriteOutcome::Failed(EINVAL);
    if (current == nullptr || !WritePresetBesideImage(*current, path, reason, &presetOutcome)) {
      const std::string preset = PresetBesideImage(path);
      // A preset in place whose folder could not be synced is written, with
      // its picture: the run stops with both.
      const int synced = presetOutcome.SyncError();
      MessageRequest box;
      box.caption = g_ProgramName;
      box.icon = MB_ICONSTOP;
      box.text = synced != 0 ? WrittenNotSyncedText(preset, synced) : "Cannot write " + preset + ":\n" + reason;
      box.names = {preset};
      if (synced != 0) {
        ++m_SaveAll.whole;
      } else {
        m_SaveAll.lastWithoutPreset = true;
      }
      return stopped(preset, {box});
    }
  }
  // Reached only when every file wanted for this picture is in place. If three pictures went well
  // and the preset of the fourth is refused, whole stays 3 and lastWithoutPreset is true.
  ++m_SaveAll.whole;
  return true;
}

// One step of the run begun by StartSaveAll. The picture saved is the sequence's current one,
// while index only serves the log and the choice of the next, so the two must agree when this is
// called.
void CTriTeskDoc::SaveAllStep(int index) {
  g_Logger.Log(2, "Save all image %d\n", index);
  // A picture that cannot be saved ends the run: the next ones would fail
  // the same way, and the user has been told once.
  if (!SaveImageForSaveAll()) {
    // A folder where nothing could be written is not kept for the next save.
    if (m_SaveAll.whole == 0 && !m_SaveAll.lastWithoutPreset) {
      m_rApp.SetImageWriteDir(m_csFolderBeforeSaveAll.c_str());
      m_rApp.SetImageWriteExt(m_csTypeBeforeSaveAll.c_str());
    }
    StopBatch();
    return;
  }
  // Leaving the save-all mode is what ends the run. With five pictures, index 3 queues picture 4
  // and index 4 puts back the user's multi-image mode.
  if (index >= static_cast<int>(m_Seq.GetSize()) - 1) {
    m_Batcher.SetMode(m_iMultiMode);
  } else {
    m_Batcher.SetImageToSave(index + 1);
  }
}

// --- Presets ---

namespace {

// True when the preset file is there; only then is its folder remembered
// for the next preset dialog.
bool PresetWritten(CTolvaneApp& app, const std::string& path) {
  std::error_code ec;
  // The overload with an error code does not throw: a missing file, a folder or a path that cannot
  // be examined gives false, and the preferred folder stays unchanged.
  if (!fs::is_regular_file(path, ec)) return false;
  app.SetPrefPresetDirFromPath(path);
  return true;
}

}  // namespace

bool CTriTeskDoc::SaveFormPreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetTeskLay() == nullptr) return false;
  current->GetTeskLay()->SaveToPreset(path);
  return PresetWritten(m_rApp, path);
}

bool CTriTeskDoc::SaveInterpPreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetTeskInterp() == nullptr) return false;
  current->GetTeskInterp()->SaveToPreset(path);
  return PresetWritten(m_rApp, path);
}

bool CTriTeskDoc::SaveColorSchemePreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr || current->GetTeskColScheme() == nullptr) return false;
  current->GetTeskColScheme()->SaveToPreset(path);
  return PresetWritten(m_rApp, path);
}

// Saves the picture as a whole, where the three functions above each save a single part.
bool CTriTeskDoc::SavePreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  current->SaveToPreset(path);
  return PresetWritten(m_rApp, path);
}

// Replaces the form only, so a current picture must supply the scheme, interpretation and aspect;
// without one this returns false with no box.
bool CTriTeskDoc::LoadFormPreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  std::string problem;
  const std::unique_ptr<CTeskLay> form = CreateTeskLayFromPreset(path, &problem);
  if (form == nullptr) {
    // The reader's own explanation is preferred; the general text is used when it gave none.
    if (!problem.empty())
      NamingBox(MB_ICONSTOP, PresetProblemText(path, problem), {path});
    else
      NamingBox(MB_ICONSTOP, StrPrintf("Could not read the form preset\n<%s>", path.c_str()), {path});
    return false;
  }
  // The folder is remembered as soon as the preset has been read, whether or not GenerateNew then
  // succeeds.
  m_rApp.SetPrefPresetDirFromPath(path);
  return GenerateNew(form.get(), current->GetTeskColScheme(), current->GetTeskInterp(), current->GetAspect());
}

// Works like LoadFormPreset, with the current form and scheme kept and the interpretation
// replaced.
bool CTriTeskDoc::LoadInterpPreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  std::string problem;
  const std::unique_ptr<CTeskInterp> interp = CreateTeskInterpFromPreset(path, &problem);
  if (interp == nullptr) {
    if (!problem.empty())
      NamingBox(MB_ICONSTOP, PresetProblemText(path, problem), {path});
    else
      NamingBox(MB_ICONSTOP, StrPrintf("Could not read the interpretation preset\n<%s>", path.c_str()), {path});
    return false;
  }
  m_rApp.SetPrefPresetDirFromPath(path);
  return GenerateNew(current->GetTeskLay(), current->GetTeskColScheme(), interp.get(), current->GetAspect());
}

bool CTriTeskDoc::LoadColorSchemePreset(const std::string& path) {
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) return false;
  std::string problem;
  const std::unique_ptr<CTeskColScheme> scheme = CreateTeskSchemeFromPreset(path, &problem);
  if (scheme == nullptr) {
    if (!problem.empty())
      NamingBox(MB_ICONSTOP, PresetProblemText(path, problem), {path});
    else
      NamingBox(MB_ICONSTOP, StrPrintf("Could not read the color scheme preset\n<%s>", path.c_str()), {path});
    return false;
  }
  m_rApp.SetPrefPresetDirFromPath(path);
  return GenerateNew(current->GetTeskLay(), scheme.get(), current->GetTeskInterp(), current->GetAspect());
}

// --- Multi-image runs ---

int CTriTeskDoc::GetMultigenRoom() const {
  // The room is the smaller of what the sequence can still take and what the cache holds beyond a
  // full sequence. If g_iBatchMax were 500, cacheRoom would be 250: an empty sequence gets 250,
  // one with 400 pictures gets 100.
  const int free = g_iBatchMax - static_cast<int>(m_Seq.GetSize());
  const int cacheRoom = kImageCacheEntries - g_iBatchMax;
  return free < cacheRoom ? free : cacheRoom;
}

// Fills a copy of the batcher for the caller to edit. m_Batcher itself is untouched until the copy
// comes back through AcceptMultigen, so dropping the copy starts nothing.
bool CTriTeskDoc::PrepareMultigen(CCreateBatcher& record, int& maxImages) {
  g_Logger.Log(2, "CTriTeskDoc::OnMultigenRand\n");
  const int room = GetMultigenRoom();
  if (room < m_iMultiCount) m_iMultiCount = room;
  // A batch needs room for at least three pictures, so one or two free places are refused too,
  // each with its own wording.
  if (room <= 2) {
    const std::string fit = room <= 0   ? std::string("no more images fit")
                            : room == 1 ? std::string("at most 1 more image fits")
                                        : StrPrintf("at most %d more images fit", room);
    WalertBox(MB_ICONEXCLAMATION,
              "There is no room for a batch of images in this sequence:\n%s.\n"
              "Start a new sequence or delete some images.",
              fit.c_str());
    return false;
  }
  maxImages = room;
  record = m_Batcher;
  record.SetImagesToDo(m_iMultiCount);
  record.SetMode(m_iMultiMode);
  return true;
}

// Besides starting from the edited record, this notes its count and mode: PrepareMultigen offers
// them next time, and StopBatch and SaveAllStep return to that mode.
void CTriTeskDoc::AcceptMultigen(const CCreateBatcher& record) {
  m_Batcher = record;
  m_iMultiCount = m_Batcher.GetImagesToDo();
  m_iMultiMode = m_Batcher.GetMode();
  g_Logger.Log(2, "CTriTeskDoc::OnMultigenRand ending\n");
}

void CTriTeskDoc::StopBatch() {
  // Asked before the batcher's mode is replaced, since afterwards it would no longer tell that a
  // save-all was under way.
  const bool savingAll = IsSavingAll();
  m_Batcher.SetImagesToDo(0);
  m_Batcher.SetMode(m_iMultiMode);
  if (savingAll) SaySaveAllStopped();
}

void CTriTeskDoc::SaySaveAllStopped() {
  // A run stopped by a file that failed has said so, with what it wrote.
  if (m_pView == nullptr || !m_SaveAll.failedFile.empty()) return;
  m_pView->SaveAllStopped(SaveAllWritten{m_rApp.GetImageWriteDir(), m_SaveAll.whole,
                                         m_rApp.GetSavePresetWithImage(), m_SaveAll.lastWithoutPreset});
}

// Only sets the run up; the files are written by SaveAllStep, one picture per call. Refused for an
// empty sequence or while a picture is being drawn.
bool CTriTeskDoc::StartSaveAll(const std::string& folder, const std::string& extension) {
  if (m_Seq.IsEmpty() || !NoThreadRunning()) return false;
  const int type = m_rApp.GetImageWriteExt();
  // Folder and type are noted before the new ones replace them, so SaveAllStep can put them back
  // if nothing gets written.
  m_csFolderBeforeSaveAll = m_rApp.GetImageWriteDir();
  m_csTypeBeforeSaveAll = g_ImageWriteExts[type >= 0 && type < kNumImageWriteExts ? type : 0] + 1;
  // A fresh tally is needed for each run: an old failedFile would keep SaySaveAllStopped quiet,
  // and an old count would appear in its summary.
  m_SaveAll = SaveAllOutcome();
  m_rApp.SetImageWriteDir(folder.c_str());
  m_rApp.SetImageWriteExt(extension.c_str());
  m_Batcher.SetMode(MM_SAVE_ALL);
  m_Batcher.SetImageToSave(0);
  return true;
}

// --- Clipboard ---

bool CTriTeskDoc::CopyTriTeskToInternalClipboard() {
  g_Logger.Log(2, "CopyTriTeskToInternalClipboard() \n");
  if (!m_rApp.IsClipFormatRegistered()) return false;
  const CTriTesk* current = GetCurrentTesk();
  if (current == nullptr) {
    g_Logger.Log(0, "CTTTC: No current tritesk");
    return false;
  }
  // The clipboard receives its own copy along with the ownership; the picture in the sequence
  // stays where it is.
  return m_rApp.SetClipboardTriTesk(std::make_unique<CTriTesk>(*current));
}
