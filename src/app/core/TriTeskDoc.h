// An image-sequence document: the pictures one window steps through, the
// settings they are drawn with (image size, anti-aliasing, tiling and
// repeats), and the requests that draw a picture on the drawing thread. A new
// picture joins the sequence only when its drawing ends without being
// abandoned; a picture of the sequence is shown again from the cache, and
// drawn again only when its cache file is missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/CreateBatcher.h"
#include "app/core/DrawingThread.h"
#include "foundation/MessageBox.h"
#include "model/Sequence.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

class CAsIntGen;
class CHeldCommit;
class CAsLayGen;
class CAsSchGen;
class CTeskColScheme;
class CTeskInterp;
class CTeskLay;
class CTolvaneApp;
class CTriTesk;
class ITriTeskView;

// Generation types: what the request in progress does with its picture.
enum GenType : int {
  GEN_NONE = 0,
  GEN_REDRAW = 1,  // a picture of the sequence is drawn (or restored) to be shown again
  GEN_NEW = 2,     // a new picture is drawn and joins the sequence
};

// What the size, quality and tiling dialog hands back on OK.
struct ViewSettings {
  unsigned imageSize = 500;  // the larger side of one tile
  int aaLevel = 1;
  int tileGeom = TG_NORMAL;
  int xRepeats = 1;
  int yRepeats = 1;
  CAspect aspect;
};

// The wizard settings of one part of a new picture built from the current one.
enum WizSetting : int {
  WIZ_FULL_AUTO = 0,      // a new type with its defaults (the least used)
  WIZ_AUTO_SETTINGS = 1,  // the same type, new random parameters
  WIZ_TICKLE_AND_SET = 2, // the same parameters, a new seed
  WIZ_FIXED = 3,          // the part unchanged
  WIZ_MANUAL = 4,         // forms only: the same parameters and seed
};

class CTriTeskDoc : public IDrawingClient {
 public:
  // Takes the view settings of new documents from the application. The view
  // is not owned and must outlive the document's drawings.
  CTriTeskDoc(CTolvaneApp& app, ITriTeskView* view);
  // Stops a drawing of this document, counts the document closed and
  // deletes its cache files.
  ~CTriTeskDoc() override;
  CTriTeskDoc(const CTriTeskDoc&) = delete;
  CTriTeskDoc& operator=(const CTriTeskDoc&) = delete;

  // The first picture of a new document from three generators: seeds s,
  // s + 1 and s + 2 for form, colour scheme and interpretation. A vector
  // file (PostScript or EPS) is drawn alongside when given.
  bool NewTriTeskDoc(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen, const CAspect& aspect,
                     unsigned size, int seed, int number, const char* vectorFile = nullptr);
  // The first picture of a new document from a copy of an existing picture,
  // drawn at the document's size with repeats 1 x 1.
  bool NewTriTeskDoc(const CTriTesk* image, int number);
  // Gives the document its number without drawing ("TT-%04d").
  void SetDocNumber(int number);
  // A further new picture from copies of three parts.
  bool GenerateNew(const CTeskLay* lay, const CTeskColScheme* scheme, const CTeskInterp* interp,
                   const CAspect& aspect, const char* vectorFile = nullptr);
  // A further new picture from three generators; seed 0 draws a new seed.
  bool GenerateNewFromGenerators(const CAsLayGen* layGen, const CAsSchGen* schGen, const CAsIntGen* intGen,
                                 const CAspect& aspect, int seed);
  // Starts the drawing of a picture of the sequence (GEN_REDRAW), or of the
  // document's new picture (GEN_NEW, the image held by the document).
  bool RunImageGenerationThread(const CTriTesk* image, int index, int type, const char* vectorFile);
  // The current picture drawn again with its PostScript or EPS file written
  // as it draws. The file replaces its target only at the hand-over of the
  // finished picture, through the application's guard of the files the
  // pictures read, whatever the name has come to reach meanwhile: a write
  // refused or failed then is one box naming the file and the reason, and
  // leaves the target as it was. False when the drawing cannot start.
  bool ExportVector(const std::string& path);
  // Fills the drawing record from the document's settings.
  void InitThreadDataFromDoc(const CTriTesk* image, int index);
  // The hand-over of a finished drawing, on the polling thread.
  void DoGenerationEndedAction() override;
  // Shows picture i from the cache, else draws it again.
  void RestoreOrRegen(int index);
  void RestoreOrRegenCurrentImage();
  // Deletes the current picture after the user says Yes; refused while a
  // drawing runs or when only one picture is left. True when deleted.
  bool OnDeleteimage();
  // Closing is refused (with a message) while a drawing or this document's
  // batch runs.
  bool CanCloseFrame() const;

  ITriTeskView* GetView() const;
  int GetCurrentIndex() const { return m_Seq.GetCurrentIndex(); }
  unsigned GetSequenceSize() const { return m_Seq.GetSize(); }
  bool IsSequenceEmpty() const { return m_Seq.IsEmpty(); }
  // The current picture; null for an empty sequence.
  const CTriTesk* GetCurrentTesk() const;
  const CSequence& GetSequence() const { return m_Seq; }
  const VisIntThreadData& GetThreadData() const { return m_ThreadData; }
  CAspect GetCurrentAspect() const;
  unsigned GetImageWidth() const;
  unsigned GetImageHeight() const;
  const std::string& GetDocNum() const { return m_csDocNum; }
  int GetGenType() const { return m_iGenType; }
  bool IsModified() const { return m_bModified; }
  CCreateBatcher& GetBatcher() { return m_Batcher; }
  const CCreateBatcher& GetBatcher() const { return m_Batcher; }
  // The multi-image mode and count last chosen in the batch dialog.
  int GetMultiMode() const { return m_iMultiMode; }
  void SetMultiMode(int mode) { m_iMultiMode = mode; }
  int GetMultiCount() const { return m_iMultiCount; }
  void SetMultiCount(int count) { m_iMultiCount = count; }

  // Kept within the document's size limits with a message.
  void SetImageSize(unsigned size);
  unsigned GetImageSize() const { return m_iImageSize; }
  // 1, 2 or 4; anything else is refused with a message.
  void SetAALevel(int level);
  // What the drawings of this document keep besides the picture they hand
  // over (the desktop program keeps the cache file for revisits).
  void SetDrawKeep(DrawKeep keep) { m_ThreadData.m_Keep = keep; }
  int GetAALevel() const { return m_iAALevel; }
  void SetTileGeom(int geom) { m_TileGeom.Set(geom); }
  int GetTileGeom() const { return m_TileGeom.Get(); }
  // Repeats 1..7 each.
  void SetRepeats(int xRepeats, int yRepeats);
  int GetXRepeats() const { return m_iXRepeats; }
  int GetYRepeats() const { return m_iYRepeats; }
  // The range of one tile's sides (MIN_IMAGE_SIZE..MAX_IMAGE_SIZE unless a
  // front end draws pictures of other sizes).
  void SetImageSizeLimits(unsigned minSide, unsigned maxSide);
  // The cache file of the drawing record.
  bool GetCacheFileName(std::string& name) const;
  // The tiling geometry; "Tiling Off" also sets both repeats to 1.
  void SetTiling(int geom);

  // --- The wizard and the choice of generator types ---
  // The type the sequence has used least of each family (the starter
  // tables during the first runs); draws from the calling thread's stream.
  int GetLeastUsedColScheme() const;
  int GetLeastUsedLayout() const;
  int GetLeastUsedInterpretation() const;
  static std::vector<unsigned> MakeZeroCounts(unsigned n);
  // A random id 1..n-1 among those whose counter is the smallest.
  static int PickLeastUsed(const std::vector<unsigned>& counts, unsigned n);
  // The wizard's seed: two new seeds, the first dropped.
  static int TakeWizardSeed();
  // F7: the wizard invents a new picture (enabled by CanF7).
  bool OnF7();
  bool OnRandall();
  // The wizard with its seed given: the stream is seeded with it, the three
  // types chosen (scheme, layout, interpretation) and the picture built.
  bool RandallWithSeed(int seed);
  bool CanF7() const;
  // A new picture from the image's parts, one wizard setting per part.
  bool GenerateFromDialogBarData(const CTriTesk* image, int laySetting, int schSetting, int intSetting);
  std::unique_ptr<CTeskLay> CreateLayoutWizzy(const CTeskLay* org, int setting) const;
  std::unique_ptr<CTeskColScheme> CreateColSchemeWizzy(const CTeskColScheme* org, int setting) const;
  std::unique_ptr<CTeskInterp> CreateInterpWizzy(const CTeskInterp* org, int setting) const;
  bool WizardNewForm();
  bool WizardNewScheme();
  bool WizardNewInterp();
  bool WizardReseedScheme();
  bool WizardResetInterp();

  // --- Document commands ---
  // No drawing runs (R1); and the sequence is not full (R2) or not empty (R3).
  bool NoThreadRunning() const;
  bool CanGenerate() const;
  bool HasImages() const;
  bool CanGoFirst() const;
  bool CanGoPrevious() const;
  bool CanGoNext() const;
  bool CanGoLast() const;
  void OnFirst();
  void OnLast();
  void OnNext();
  void OnPrevious();
  // A new picture like the current one: new seed, new form and interpretation
  // parameters, new colours from the same scheme parameters.
  bool OnTickle();
  bool TickleWithSeed(int seed);
  // The experiments: one part rebuilt from a clone of its generator with new
  // random parameters (sampling: the same parameters), seed = sequence size.
  bool OnFormExperiment();
  bool LayExperi(const CAsLayGen* gen);
  bool OnInterpExperiment();
  bool OnColorExperiment();
  bool OnSampleColorScheme();
  // The tiling dialog's OK: the document and the preferences take the
  // geometry and repeats, and the current picture is shown again.
  void ApplyTiling(int geom, int xRepeats, int yRepeats);
  // The size, quality and tiling dialog's OK. A very large request asks
  // first (No changes nothing: false) and is not remembered as a
  // preference; the same aspect redraws the current picture, another one
  // appends the picture in the new proportions.
  bool ApplySizeQualityTiling(const ViewSettings& settings);
  // "[PLUGIN MODE] Image 3/7 <tiling> (100%)"; empty for an empty sequence.
  std::string UpdateTitle(unsigned zoomPercent);
  // "<description>-<index + 1>-<size>" of the current picture.
  std::string GetSaveAllName() const;
  // The file the save-all run writes the picture at the index into (in the
  // image-save folder, of the image-save type); empty when there is none.
  std::string GetSaveAllPathAt(unsigned index) const;
  // The same for a run into the folder as the type (".JPG").
  std::string GetSaveAllPathAt(unsigned index, const std::string& folder, const std::string& extension) const;
  // Writes the shown picture into the image-save folder under its save-all
  // name (and its image preset beside it when the setting asks for it).
  // True when both are written; a failure is one box, which says what the
  // run has written before it (see SaveAllWrittenText).
  bool SaveImageForSaveAll();
  // What the last save-all run has put on disk, and the box of the file
  // that stopped it.
  struct SaveAllOutcome {
    unsigned whole = 0;  // pictures written, each with its preset when presets are saved
    bool lastWithoutPreset = false;  // picture whole + 1 written, its preset not
    std::string failedFile;          // the file that stopped the run; empty while none did
    MessageRequest failureBox;       // the box of that file's failure, as it was raised
  };
  const SaveAllOutcome& GetSaveAllOutcome() const { return m_SaveAll; }

  // --- Presets ---
  // Each writes the current picture's part (or the whole picture: .TPR);
  // false with a message when there is no picture or the file cannot be
  // written. The preset folder preference follows the path.
  bool SaveFormPreset(const std::string& path);
  bool SaveInterpPreset(const std::string& path);
  bool SaveColorSchemePreset(const std::string& path);
  bool SavePreset(const std::string& path);
  // Each appends a picture whose one part is read from the preset, the
  // others the current picture's; a file that cannot be read changes
  // nothing and says why.
  bool LoadFormPreset(const std::string& path);
  bool LoadInterpPreset(const std::string& path);
  bool LoadColorSchemePreset(const std::string& path);

  // --- Multi-image runs ---
  // Room for a batch: the free places of the sequence, bounded by the room
  // the picture cache leaves.
  int GetMultigenRoom() const;
  // F12: the record the batch dialog starts from (the last count, lowered
  // to the room, and the last mode) and the largest count it may offer.
  // False, after saying why once, when at most two places are left.
  bool PrepareMultigen(CCreateBatcher& record, int& maxImages);
  // The batch dialog's OK: the batch starts at the next step.
  void AcceptMultigen(const CCreateBatcher& record);
  // Nothing left to do; the mode back to the last chosen one. A save-all
  // run stopped so says what it wrote (see ITriTeskView::SaveAllStopped).
  void StopBatch();
  int GetImagesToDo() const { return m_Batcher.GetImagesToDo(); }
  // Save all: the pictures are shown one by one and each is saved into the
  // folder as the image type (".JPG") under its save-all name. A run that
  // could not write its first picture leaves the image folder and type as
  // they were before it.
  bool StartSaveAll(const std::string& folder, const std::string& extension);
  bool IsSavingAll() const { return m_Batcher.GetMode() == MM_SAVE_ALL; }

  // --- Clipboard and paste ---
  // Keeps a copy of the current picture as the application's clipboard image.
  bool CopyTriTeskToInternalClipboard();
  // A new picture with only the colour scheme changed (seed = sequence size).
  bool UseColorSchemeGenerator(const CAsSchGen* gen);

 private:
  bool StartNewImage(std::unique_ptr<CTriTesk> image, const char* vectorFile);
  // A refused request ends the batch; a document left without pictures closes.
  void Refuse();
  void ShowResultSize(unsigned width, unsigned height);
  // Save mode: the picture just shown is saved and the run advances.
  void SaveAllStep(int index);
  // Tells the view what a save-all run that ended short, with no file
  // failing, has put into the folder.
  void SaySaveAllStopped();
  // Writes the cache file of the picture just drawn for the index on the
  // background writer, after the picture is shown.
  void CacheLater(std::shared_ptr<CDADC> picture, int index) const;
  int LeastUsed(int family) const;

  CTolvaneApp& m_rApp;
  ITriTeskView* m_pView;
  int m_iMultiMode = 0;
  CSequence m_Seq;
  CTileGeom m_TileGeom;
  int m_iAALevel = 1;
  int m_iXRepeats = 1;
  int m_iYRepeats = 1;
  unsigned m_iImageSize = 500;
  VisIntThreadData m_ThreadData;
  std::string m_csDocNum;
  std::string m_csImageNum;
  CCreateBatcher m_Batcher;
  int m_iMultiCount = 20;
  int m_iGenType = GEN_NONE;
  // The new picture of a GEN_NEW request, until it joins the sequence.
  std::unique_ptr<CTriTesk> m_pNewTriTesk;
  // The vector file of an export, kept until the hand-over puts it in place.
  std::unique_ptr<CHeldCommit> m_pHeldVector;
  unsigned m_iMinSide;
  unsigned m_iMaxSide;
  bool m_bModified = false;
  bool m_bClosed = false;
  // The image folder and type before the save-all run, kept until the run
  // has written a picture.
  std::string m_csFolderBeforeSaveAll;
  std::string m_csTypeBeforeSaveAll;
  SaveAllOutcome m_SaveAll;
};
