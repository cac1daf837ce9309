// The application object without windows: the settings, the data folders,
// the log, the document numbering, the choice of the first picture of a new
// sequence, the plug-in command line and the exit. The desktop program and
// the command line each make one and call its start-up; the desktop program
// adds its windows, its single-instance socket and its clipboard around it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/AppSettings.h"
#include "app/core/DrawingThread.h"
#include "model/AsGenerator.h"
#include "model/Aspect.h"

class CDrawingThread;
class CTriTeskDoc;

// Loads the shape catalogue from a folder and returns the number of shapes
// added. The vector code installs it; without one the catalogue keeps its
// built-in shapes.
using ShapeFolderLoader = int (*)(const std::filesystem::path& folder);
ShapeFolderLoader SetShapeFolderLoader(ShapeFolderLoader loader);

// Where the shipped data lies for the program at this path: share/zembrax/data
// beside its bin folder when installed, else the source tree's data folder
// of a program run where it was built; empty when there is neither.
std::filesystem::path FindShippedDataDir(const std::filesystem::path& program);

// The generators and values of the first picture of a new sequence.
struct NewSequenceChoice {
  std::unique_ptr<CAsLayGen> layGen;
  std::unique_ptr<CAsSchGen> schGen;
  std::unique_ptr<CAsIntGen> intGen;
  CAspect aspect;
  unsigned size = 0;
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
  };

  // Becomes the program's one application object until destroyed.
  CTolvaneApp();
  ~CTolvaneApp() override;
  CTolvaneApp(const CTolvaneApp&) = delete;
  CTolvaneApp& operator=(const CTolvaneApp&) = delete;

  // The start-up without windows, in the program's order: defaults,
  // settings, user name, data folders, log, stale temporary files, cache
  // size, plug-in command line, picture quality. False when the data folder
  // cannot be had (the reason in `error`).
  bool InitInstance(const StartOptions& options, std::string* error = nullptr);
  // Settings written (the run counter increased), temporary files deleted.
  void ExitInstance();
  // Marks a start that found the program already running: the exit then
  // neither writes settings nor deletes temporary files.
  void SetSecondInstance(bool second) { m_bSecondInstance = second; }

  void SetDefaults();
  // The data folder and its sub-folders, filled from the shipped data; the
  // shape catalogue loaded. False when the data folder cannot be had.
  bool CreateDataFolders(const std::filesystem::path& shippedDataDir, bool warnEmptyFolders,
                         std::string* error = nullptr);
  // Names the log after the user, keeps the previous log as the old log and
  // starts logging into an empty file.
  void StartLogging();
  // Deletes this user's cache files and the web example pages.
  void DeleteTempFiles();
  // Reads the plug-in switch: "/KL" with a Windows path ("C:\...") or an
  // absolute POSIX path; the output is the path cut at its extension with
  // ".BMP" appended.
  void ParsePluginCommandLine(const std::string& commandLine);
  bool IsPluginMode() const { return !m_szPluginOutput.empty(); }
  const std::string& GetPluginOutputPath() const { return m_szPluginOutput; }

  // New Sequence for a document the front end has just made: refused with
  // the plug-in message in plug-in mode; otherwise the document draws its
  // first picture and the counters grow. False when nothing was started.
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
  const std::string& GetHelpFile() const { return m_csHelpFile; }

  // The program's one drawing thread.
  CDrawingThread& GetDrawingThread() { return m_DrawingThread; }

 private:
  bool CreateSubFolder(std::string& member, const char* name);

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
  CDrawingThread m_DrawingThread;
};

// The application object of this program, or null when none exists.
CTolvaneApp* TheApp();
