// The application object without windows: the settings, the data folders,
// the log, the document numbering, the choice of the first picture of a new
// sequence, the plug-in command line and the exit. The desktop program and
// the command line each make one and call its start-up; the desktop program
// adds its windows, its single-instance socket and its clipboard around it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/AppSettings.h"
#include "app/core/DrawingThread.h"
#include "foundation/AtomicFile.h"
#include "foundation/CacheFolder.h"
#include "model/AsGenerator.h"
#include "render/Aspect.h"

class CBreedSpec;
struct CPasteChoice;
class CDrawingThread;
class CTriTesk;
class CTriTeskDoc;

// Loads the shape catalogue from a folder and returns the number of shapes
// added. The vector code installs it; without one the catalogue keeps its
// built-in shapes.
using ShapeFolderLoader = int (*)(const std::filesystem::path& folder);
ShapeFolderLoader SetShapeFolderLoader(ShapeFolderLoader loader);

// The program's folder in the user's cache folder (the shell's
// CSIDL_INTERNET_CACHE), for files it may lose at any time; empty when there
// is none. Not made here.
std::filesystem::path UserCacheFolder();

// Where the shipped data lies for the program at this path: share/zembrax/data
// beside its bin folder when installed, else the source tree's data folder
// of a program run where it was built; empty when there is neither.
std::filesystem::path FindShippedDataDir(const std::filesystem::path& program);

// An image preset read with its parts checked; null with what in it could
// not be read in a person's words ("the form it names is not one this
// program knows: NAME"; empty when the readers said it themselves), the
// readers' own messages going to the log.
std::unique_ptr<CTriTesk> ReadCheckedImagePreset(const std::string& path, std::string& problem);
// An image preset the user opens or drops, read with its parts checked; null
// after one box that names the file and says what in it could not be read
// (the readers' own messages go to the log).
std::unique_ptr<CTriTesk> ReadImagePresetForUser(const std::string& path);

// The generators and values of the first picture of a new sequence.
struct NewSequenceChoice {
  std::unique_ptr<CAsLayGen> layGen;
  std::unique_ptr<CAsSchGen> schGen;
  std::unique_ptr<CAsIntGen> intGen;
  CAspect aspect;
  unsigned size = 0;
  int seed = 0;
};

// What the Draw-me-a-picture dialog hands back on OK (the dialog owns the
// generators).
struct DrawMeChoice {
  const CAsLayGen* layGen = nullptr;
  const CAsSchGen* schGen = nullptr;
  const CAsIntGen* intGen = nullptr;
  CAspect aspect;
  unsigned imageSize = 500;
  int tileGeom = 1;
  int seed = 0;
};

class CTolvaneApp : public CAppSettings {
 public:
  // What the start-up does besides the defaults and the settings.
  struct StartOptions {
    // The text of the command line after the program name (plug-in switch).
    std::string commandLine;
    // Where the shipped data lies (sub-folders named as the data folder's);
    // empty: the installed or built data, when there is any.
    std::filesystem::path shippedDataDir;
    // Messages about an empty Shapes or UserForms folder.
    bool warnEmptyFolders = true;
    // Deletes this user's stale temporary files. Off for a front end that
    // may run beside the desktop program.
    bool deleteTempFiles = true;
    // The sweep of what ended programs left in Temp waits for the front end
    // (SweepLeftovers, once its window shows): over thousands of leftovers
    // it takes a while, and the window need not wait for it.
    bool sweepLater = false;
  };

  // Becomes the program's one application object until destroyed.
  CTolvaneApp();
  ~CTolvaneApp() override;
  CTolvaneApp(const CTolvaneApp&) = delete;
  CTolvaneApp& operator=(const CTolvaneApp&) = delete;

  // The start-up without windows, in the program's order: defaults,
  // settings, user name, data folders, log, stale temporary files, this
  // program's own cache folder, cache size, plug-in command line, picture
  // quality. False when the data folder cannot be had (the reason in
  // `error`).
  bool InitInstance(const StartOptions& options, std::string* error = nullptr);
  // The program's cache folder removed; settings written (the run counter
  // increased), temporary files deleted.
  virtual void ExitInstance();
  // Marks a start that found the program already running: the exit then
  // neither writes settings nor deletes temporary files (its own cache
  // folder still goes).
  void SetSecondInstance(bool second) { m_bSecondInstance = second; }

  void SetDefaults();
  // The data folder and its sub-folders, filled from the shipped data; the
  // shape catalogue loaded. False when the data folder cannot be had.
  bool CreateDataFolders(const std::filesystem::path& shippedDataDir, bool warnEmptyFolders,
                         std::string* error = nullptr);
  // Names the log after the user, keeps the previous log as the old log and
  // starts logging into an empty file.
  void StartLogging();
  // Deletes what ended programs left in Temp (the cache folders whose lock
  // can be taken, with any web example page in them, and this user's loose
  // cache files of older versions). The cache folders of running programs
  // stay, and nothing else in Temp is touched.
  void DeleteTempFiles();
  // The sweep of DeleteTempFiles, with what InitInstance asked for: what
  // ended programs left in Temp. It reads only what InitInstance set, so it
  // may run on a thread of its own; this program's folder is held locked and
  // stays.
  void SweepLeftovers() const;
  // This program's own cache folder "TT<pid>-XXXXXX" in Temp (in the
  // system's temporary folder when Temp cannot have one), held locked until
  // the exit: no other running program, desktop or command line, ever uses
  // it. The picture cache writes into it. Made by InitInstance.
  std::filesystem::path GetCacheDir() const { return m_CacheFolder.Path(); }
  // The Advanced Settings dialog's OK: both switches are kept; logging just
  // switched on starts the log at once, switched off it stays on until the
  // next start.
  void ApplyAdvancedSettings(bool logging, bool savePresetWithImage);
  // Reads the plug-in switch: "/KL" with a Windows path ("C:\...") or an
  // absolute POSIX path; the output is the path cut at its extension with
  // ".BMP" appended.
  void ParsePluginCommandLine(const std::string& commandLine);
  bool IsPluginMode() const { return !m_szPluginOutput.empty(); }
  const std::string& GetPluginOutputPath() const { return m_szPluginOutput; }

  // New Sequence for a document the front end has just made: refused with
  // the plug-in message in plug-in mode once a sequence is open (the host
  // takes back one picture, but the first sequence must be possible: the
  // program starts without one); otherwise the document draws its first
  // picture and the counters grow. False when nothing was started.
  bool PluginRefusesNewSequence() const { return IsPluginMode() && m_iOpenDocs > 0; }
  bool CreateNewTriTeskSequence(CTriTeskDoc& doc);
  // The generators of the first picture of a new sequence: the starter types
  // during the first runs, else random types; then the aspect, size and seed.
  NewSequenceChoice ChooseNewSequence();
  // True while the run counter is at most 10 and the sequence holds fewer
  // than 9 pictures.
  bool UseStarterTables(unsigned sequenceSize) const;

  // The number the next document gets; each document of a run has its own.
  int TakeDocNumber() { return m_iDocCounter++; }
  int GetDocCounter() const { return m_iDocCounter; }
  void IncOpenDocs() { ++m_iOpenDocs; }
  void DecOpenDocs() { --m_iOpenDocs; }
  int GetOpenDocs() const { return m_iOpenDocs; }
  // The text before the number of a document's name ("TT-%04d"). A front
  // end that may run beside the desktop program uses its own.
  void SetDocNamePrefix(const std::string& prefix) { m_csDocNamePrefix = prefix; }
  std::string MakeDocName(int number) const;

  const std::string& GetVersionText() const { return m_szVersion; }
  const std::string& GetDataDir() const { return m_csDataDir; }
  const std::string& GetTempDir() const { return m_csTempDir; }
  const std::string& GetSchemesDir() const { return m_csSchemesDir; }
  const std::string& GetDxfLettersDir() const { return m_csDxfLettersDir; }
  const std::string& GetWebTestDir() const { return m_csWebTestDir; }
  const std::string& GetUserFormsDir() const { return m_csUserFormsDir; }
  const std::string& GetShapesDir() const { return m_csShapesDir; }
  const std::string& GetLogFile() const { return m_csLogFile; }
  const std::string& GetUserName() const { return m_csUserName; }
  // The help's contents page: "Help/index.html" of the shipped data (or of
  // the data folder when there is none); its folder holds every help page.
  const std::string& GetHelpFile() const { return m_csHelpFile; }

  // The program's one drawing thread.
  CDrawingThread& GetDrawingThread() { return m_DrawingThread; }

  // The front end's documents. A new document with its view, counted by the
  // caller (null when none can be made), and the active one; the core has
  // neither.
  virtual CTriTeskDoc* NewDocViewPair() { return nullptr; }
  virtual CTriTeskDoc* GetActiveTeskDoc() { return nullptr; }
  // The active document's current picture, or null.
  virtual const CTriTesk* GetActiveTriTesk();
  // Keeps every writer off the files the front end's pictures read while the
  // guard lives, in the words of a file written after others of the same save
  // (a save-all step's preset beside its picture); the core keeps none. The
  // front end's default guard keeps every other save off them.
  virtual std::unique_ptr<CWriteGuard> KeepFilesThePicturesRead(bool /*afterOtherFiles*/) { return nullptr; }
  // A picture joined or left a document's sequence, or a document closed
  // (on the window thread): the files the pictures read may have changed.
  virtual void PicturesChanged() {}

  // One step of the document's batch (the timer's call while no drawing
  // runs): the save-all run shows its next picture, otherwise the mode makes
  // one more picture while some are still to do.
  void MultiGen(CTriTeskDoc* doc);

  // The clipboard image: a copy of the last picture copied, owned here. It
  // counts only while the private clipboard format is registered and the
  // clipboard still holds this program's last copy (asked of the probe the
  // front end installs; without one the held image counts).
  void SetClipFormatRegistered(bool registered) { m_bClipFormat = registered; }
  bool IsClipFormatRegistered() const { return m_bClipFormat; }
  void SetClipboardProbe(std::function<bool()> probe) { m_ClipboardProbe = std::move(probe); }
  // Takes the image; a null one is refused with a message and the held one stays.
  bool SetClipboardTriTesk(std::unique_ptr<CTriTesk> image);
  const CTriTesk* GetClipboardTriTesk() const { return m_pClipTriTesk.get(); }
  bool ClipboardHasTeskImage() const;
  // Paste, before its dialog: what the paste can do and the radios it
  // starts with. Without this program's image on the clipboard only the
  // colour-scheme paste is offered and remembered. "This image is the
  // mother" (asMother) opens it on breeding.
  CPasteChoice BeginPaste(bool asMother = false);
  // The dialog's OK: the type is remembered for the next paste, and a new
  // sequence or a breed is made here. False for a colour-scheme paste (the
  // front end runs the scheme-picture dialog) and when nothing started.
  bool EndPaste(const CPasteChoice& choice);
  // A new document whose first picture is drawn from a copy of the image
  // (paste as new sequence, breeding, an opened preset).
  bool PasteAsNewSequence(const CTriTesk* image);
  // Breeds the clipboard image (the father, first parent: 0) with the active
  // picture (the mother, second parent: 1) into a new document.
  bool BreedFromClipboard(const CBreedSpec& spec);
  // Draw me a picture, after its dialog's OK: a new document when none is
  // active (at the preferred quality), else a new picture in the active one
  // (at quality 2) unless its sequence is full. False when nothing started.
  bool DrawMeAPicture(const DrawMeChoice& choice);
  // The end of the scheme-picture dialog (paste as colour scheme, a dropped
  // picture, Manage Image Schemes): the chosen scheme makes a new picture of
  // the active document when it can take one; else the picture only stays
  // stored as a scheme picture. False when no picture was started.
  bool UseBmpColorScheme(const CAsSchGen* scheme);
  // File / Open Preset: an image preset (.TPR) as a new document; a file
  // that cannot be read says so and changes nothing.
  bool OpenPreset(const std::string& path);

 private:
  bool CreateSubFolder(std::string& member, const char* name);
  static CacheSweepOptions UserFilesSweep();
  void MakeCacheFolder();
  void RemoveCacheFolder();

  int m_iOpenDocs = 0;
  int m_iDocCounter = 0;
  std::string m_szPluginOutput;
  std::string m_csLogFile;
  std::string m_csDataDir;
  std::string m_csTempDir;
  std::string m_csSchemesDir;
  std::string m_csDxfLettersDir;
  std::string m_csShapesDir;
  std::string m_csUserFormsDir;
  std::string m_csWebTestDir;
  std::string m_csUserName;
  std::string m_csHelpFile;
  std::string m_szVersion;
  std::string m_csDocNamePrefix = "TT";
  bool m_bSecondInstance = false;
  bool m_bClipFormat = true;
  std::function<bool()> m_ClipboardProbe;
  std::unique_ptr<CTriTesk> m_pClipTriTesk;
  // What SweepLeftovers removes, set by InitInstance.
  CacheSweepOptions m_LeftoverSweep;
  // Before the drawing thread: removed only once the thread has ended.
  CCacheFolder m_CacheFolder;
  CDrawingThread m_DrawingThread;
};

// The application object of this program, or null when none exists.
CTolvaneApp* TheApp();
