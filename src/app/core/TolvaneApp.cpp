#include "app/core/TolvaneApp.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "app/core/AppUtils.h"
#include "app/core/PasteChoice.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "foundation/ShownErrors.h"
#include "foundation/AppServices.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "model/PresetFile.h"
#include "model/Sequence.h"
#include "model/TriTesk.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

std::atomic<CTolvaneApp*> g_pTheApp{nullptr};
std::atomic<ShapeFolderLoader> g_ShapeFolderLoader{nullptr};

const char* const kMakerFolder = "Halvek Software";
const char* const kProgramFolder = "Zembrax9";

// The shipped files this data folder has been given, one path a line relative
// to the folder. A listed file the user has since deleted stays deleted; a
// file that a newer version ships arrives at the next start.
const char* const kShippedList = ".shipped-files";

std::set<std::string> ReadShippedList(const fs::path& file) {
  std::set<std::string> names;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.insert(line);
  }
  return names;
}

void WriteShippedList(const fs::path& file, const std::set<std::string>& names) {
  const fs::path partial = file.string() + StrPrintf(".%ld.partial", static_cast<long>(::getpid()));
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const std::string& name : names) out << name << '\n';
    if (!out) {
      g_Logger.Log(2, "Could not write the list of shipped files %s\n", file.c_str());
      std::error_code ec;
      fs::remove(partial, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(partial, file, ec);
  if (ec) fs::remove(partial, ec);
}

// Copies the shipped files of one sub-folder that the data folder has not
// been given yet, and its sub-folders in turn (the shapes lie in one folder
// per category). A file the user has (or changed) is never replaced; each
// copy is made beside its target and renamed into place, so a program started
// at the same time never reads half a file. `rel` is the folder's path in the
// list of given files.
void FillFromShipped(const fs::path& shipped, const fs::path& target, const std::string& rel,
                     std::set<std::string>& given, int depth = 0) {
  std::error_code ec;
  if (shipped.empty() || !fs::is_directory(shipped, ec)) return;
  for (const std::string& name : ListFolder(shipped, "*", false)) {
    if (name.empty() || name[0] == '.' || name.find('\n') != std::string::npos) continue;
    const fs::path from = shipped / name;
    const fs::path to = target / name;
    const std::string key = rel + "/" + name;
    if (fs::is_directory(from, ec)) {
      if (depth >= 4) continue;
      fs::create_directory(to, ec);
      if (fs::is_directory(to, ec))
        FillFromShipped(from, to, key, given, depth + 1);
      else
        g_Logger.Log(2, "Could not make the folder %s for the shipped files\n", to.c_str());
      continue;
    }
    if (given.count(key) != 0) continue;
    // A file (or link) of the user's of that name is theirs, even a link that
    // leads nowhere.
    if (fs::exists(fs::symlink_status(to, ec))) {
      given.insert(key);
      continue;
    }
    const fs::path partial = target / StrPrintf(".%s.%ld.partial", name.c_str(), static_cast<long>(::getpid()));
    if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) {
      fs::remove(partial, ec);
      g_Logger.Log(2, "Could not copy the shipped file %s\n", from.c_str());
      continue;
    }
    fs::rename(partial, to, ec);
    if (ec) {
      fs::remove(partial, ec);
      continue;
    }
    given.insert(key);
  }
}

bool HasFormFile(const fs::path& folder) {
  return !ListFolder(folder, "*.DXF", true).empty() || !ListFolder(folder, "*.WMF", true).empty();
}

}  // namespace

fs::path FindShippedDataDir(const fs::path& program) {
  std::error_code ec;
  if (!program.empty()) {
    const fs::path installed = program.parent_path().parent_path() / "share" / "zembrax" / "data";
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef ZX_SOURCE_DATA_DIR
  if (fs::is_directory(ZX_SOURCE_DATA_DIR, ec)) return ZX_SOURCE_DATA_DIR;
#endif
  return {};
}

ShapeFolderLoader SetShapeFolderLoader(ShapeFolderLoader loader) { return g_ShapeFolderLoader.exchange(loader); }

CTolvaneApp* TheApp() { return g_pTheApp.load(); }

CTolvaneApp::CTolvaneApp() {
  SetDefaults();
  g_pTheApp.store(this);
}

CTolvaneApp::~CTolvaneApp() {
  ReleaseAppCacheFolder(&m_CacheFolder);
  CTolvaneApp* self = this;
  g_pTheApp.compare_exchange_strong(self, nullptr);
}

void CTolvaneApp::SetDefaults() {
  CAppSettings::SetDefaults();
  m_iOpenDocs = 0;
  m_iDocCounter = 0;
  m_szPluginOutput.clear();
  m_szVersion = "9.00 - (" __DATE__ " - " __TIME__ ")";
}

bool CTolvaneApp::InitInstance(const StartOptions& options, std::string* error) {
  SetDefaults();
  ReadSettings();
  m_csUserName = GetCurrentUserName();
  if (!CreateDataFolders(options.shippedDataDir, options.warnEmptyFolders, error)) return false;
  if (m_bLogging) StartLogging();
  // What programs that have ended left: their cache folders always (a
  // running program's folder is held locked), the older loose files only
  // when asked; the front end may sweep later (SweepLeftovers).
  m_LeftoverSweep = options.deleteTempFiles ? UserFilesSweep() : CacheSweepOptions{};
  if (!options.sweepLater) SweepLeftovers();
  MakeCacheFolder();
  SetImageCacheSize(750);
  ParsePluginCommandLine(options.commandLine);
  SetJpegQuality(100);
  return true;
}

void CTolvaneApp::ExitInstance() {
  g_Logger.Log(2, "Program exiting...\n");
  RemoveCacheFolder();
  if (!m_bSecondInstance) {
    WriteSettings();
    DeleteTempFiles();
    g_Logger.Log(2, "Deleted temp files on exit");
  }
  g_Logger.Log(2, "Program exited OK.\n");
}

bool CTolvaneApp::CreateDataFolders(const fs::path& shippedDataDir, bool warnEmptyFolders, std::string* error) {
  std::string base;
  if (MyGetFolderPath(&base, CSIDL_COMMON_APPDATA) == nullptr || base.empty()) {
    if (error != nullptr) *error = "cannot find the XDG data folder";
    return false;
  }
  const fs::path maker = fs::path(base) / kMakerFolder;
  const fs::path program = maker / kProgramFolder;
  std::error_code ec;
  fs::create_directories(program, ec);
  if (!fs::is_directory(program, ec)) {
    if (error != nullptr) *error = "cannot create the folder '" + program.string() + "'";
    return false;
  }
  m_csDataDir = program.string();
  const fs::path shipped =
      shippedDataDir.empty() ? FindShippedDataDir(fs::read_symlink("/proc/self/exe", ec)) : shippedDataDir;
  struct Sub {
    std::string* member;
    const char* name;
  };
  const Sub subs[] = {{&m_csTempDir, "Temp"},         {&m_csSchemesDir, "Schemes"},     {&m_csDxfLettersDir, "DxfLetters"},
                      {&m_csWebTestDir, "WebTest"},   {&m_csUserFormsDir, "UserForms"}, {&m_csShapesDir, "Shapes"}};
  const fs::path listFile = program / kShippedList;
  std::set<std::string> given = ReadShippedList(listFile);
  const std::size_t knownBefore = given.size();
  for (const Sub& sub : subs) {
    if (CreateSubFolder(*sub.member, sub.name) && !shipped.empty())
      FillFromShipped(shipped / sub.name, *sub.member, sub.name, given);
  }
  if (given.size() != knownBefore) WriteShippedList(listFile, given);
  // The help pages are read where they were shipped, never copied; without
  // shipped data the help is looked for in the data folder.
  m_csHelpFile = ((shipped.empty() ? program : shipped) / "Help" / "index.html").string();
  // The engine reaches the folders through its services (the picture cache
  // its own folder in Temp, which the front end makes).
  SetSchemesDir(m_csSchemesDir);
  SetUserFormsDir(m_csUserFormsDir);
  SetDxfLettersDir(m_csDxfLettersDir);

  const ShapeFolderLoader loader = g_ShapeFolderLoader.load();
  if (loader != nullptr && loader(m_csShapesDir) == 0 && warnEmptyFolders) {
    g_Logger.Log(0,
                 "The Shapes folder\n%s\nis empty. Please re-install the program,\nor contact technical support.",
                 m_csShapesDir.c_str());
  }
  if (warnEmptyFolders && !HasFormFile(m_csUserFormsDir)) {
    g_Logger.Log(0,
                 "The user forms folder\n%s\nis empty, so the program may not work properly.\n"
                 "Please contact technical support.",
                 m_csUserFormsDir.c_str());
  }
  return true;
}

bool CTolvaneApp::CreateSubFolder(std::string& member, const char* name) {
  member = StrPrintf("%s/%s", m_csDataDir.c_str(), name);
  std::error_code ec;
  fs::create_directory(member, ec);
  if (fs::is_directory(member, ec)) return true;
  g_Logger.Log(0, "Could not create sub directory:\n<%s>.", member.c_str());
  return false;
}

void CTolvaneApp::ApplyAdvancedSettings(bool logging, bool savePresetWithImage) {
  const bool wasLogging = m_bLogging;
  m_bLogging = logging;
  m_bSavePresetWithImage = savePresetWithImage;
  if (logging && !wasLogging) StartLogging();
}

void CTolvaneApp::StartLogging() {
  m_csLogFile = StrPrintf("%s/TeskLog(%s).Txt", m_csTempDir.c_str(), m_csUserName.c_str());
  if (FileExists(m_csLogFile)) {
    const std::string old = StrPrintf("%s/TeskLogOld(%s).Txt", m_csTempDir.c_str(), m_csUserName.c_str());
    // One cause, one box: a step that failed says why, and the steps after
    // it, which would fail for the same cause, are not tried.
    bool moved = true;
    if (FileExists(old) && ::remove(old.c_str()) != 0) {
      const int err = errno;
      SysErrorNamingBox(err, "Could not remove <" + old + ">", {old});
      moved = false;
    }
    if (moved && ::rename(m_csLogFile.c_str(), old.c_str()) != 0) {
      const int err = errno;
      SysErrorNamingBox(err, "Could not rename\n(" + m_csLogFile + "," + old + ")", {m_csLogFile, old});
      moved = false;
    }
    if (moved && FileExists(m_csLogFile)) g_Logger.LogText(0, "File still exists:\n" + m_csLogFile, {m_csLogFile});
  }
  g_Logger.SetToFile(m_csLogFile.c_str(), true);
  g_Logger.Log(2, "Starting %s\n", m_szVersion.c_str());
  g_Logger.Log(2, "Working directory=%s\n", m_csMainDir.c_str());
  std::string documents;
  if (MyGetFolderPath(&documents, CSIDL_PERSONAL) != nullptr && !documents.empty()) {
    g_Logger.Log(2, "My documents dir = <%s>\n", documents.c_str());
    if (!DirectoryExists(documents)) g_Logger.Log(2, "<%s> does not exist!\n", documents.c_str());
  } else {
    g_Logger.Log(2, "Could not get My Documents dir\n");
  }
}

CacheSweepOptions CTolvaneApp::UserFilesSweep() {
  // Only this user's cache files; other users' files and the logs stay.
  CacheSweepOptions sweep;
  sweep.userFileEnd = CacheFileEnd();
  sweep.desktopFiles = true;
  return sweep;
}

void CTolvaneApp::DeleteTempFiles() {
  if (m_csTempDir.empty()) return;
  SweepCacheFolders(m_csTempDir, UserFilesSweep());
}

void CTolvaneApp::SweepLeftovers() const {
  if (!m_csTempDir.empty()) SweepCacheFolders(m_csTempDir, m_LeftoverSweep);
}

void CTolvaneApp::MakeCacheFolder() {
  int systemError = 0;
  std::error_code ec;
  if (!m_CacheFolder.Make(m_csTempDir, m_csDocNamePrefix, systemError)) {
    g_Logger.Log(2, "Could not make a cache folder in <%s>: %s\n", m_csTempDir.c_str(), std::strerror(systemError));
    int ignored = 0;
    if (!m_CacheFolder.Make(fs::temp_directory_path(ec), m_csDocNamePrefix, ignored)) {
      // Without a folder of its own the program caches nothing: pictures
      // revisited are drawn again.
      SetAppTempDir({});
      return;
    }
  }
  g_Logger.Log(2, "Cache folder <%s>\n", m_CacheFolder.Path().c_str());
  SetAppCacheFolder(&m_CacheFolder);
}

void CTolvaneApp::RemoveCacheFolder() {
  if (!m_CacheFolder.IsMade()) return;
  CancelCacheWrites(nullptr);
  ReleaseAppCacheFolder(&m_CacheFolder);
  m_CacheFolder.Remove();
}

void CTolvaneApp::ParsePluginCommandLine(const std::string& commandLine) {
  m_szPluginOutput.clear();
  if (commandLine.size() < 4) return;
  if (ToLowerAscii(commandLine.substr(0, 3)) != "/kl") return;
  std::string path;
  std::size_t start = 3;
  while (start < commandLine.size() && commandLine[start] == ' ') ++start;
  if (start < commandLine.size() && commandLine[start] == '/') {
    path = commandLine.substr(start);
  } else {
    const std::size_t colon = commandLine.find(':');
    if (colon == std::string::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(commandLine[colon - 1])) == 0) {
      // The command line as a terminal shows a name: a line feed or a tab
      // in it is shown by its byte, not taken for the box's own layout.
      NamingBox(MB_ICONSTOP, "Output definition for Kelvore image not found\nCommand line=\n" + commandLine,
                {commandLine});
      return;
    }
    path = commandLine.substr(colon - 1);
  }
  // Cut at the extension of the file name, never at a dot of a folder.
  StripExtension(path);
  m_szPluginOutput = path + ".BMP";
}

bool CTolvaneApp::UseStarterTables(unsigned sequenceSize) const { return m_iNumRuns <= 10 && sequenceSize < 9; }

NewSequenceChoice CTolvaneApp::ChooseNewSequence() {
  NewSequenceChoice choice;
  if (UseStarterTables(0)) {
    choice.layGen = CAsLayGen::MakeDefaultLayGen(35);
    choice.schGen = CAsSchGen::MakeDefaultColGen(1);
    choice.intGen = CAsIntGen::MakeDefaultInterpGen(26);
  } else {
    choice.layGen = CAsLayGen::MakeRandomLayGen();
    choice.schGen = CAsSchGen::MakeRandomColGen();
    choice.intGen = CAsIntGen::MakeRandomInterpGen();
  }
  choice.aspect =
      CAspect::CAspectFromRatio(static_cast<unsigned>(m_iImageWide), static_cast<unsigned>(m_iImageHigh));
  choice.size = static_cast<unsigned>(m_iImageWide > m_iImageHigh ? m_iImageWide : m_iImageHigh);
  choice.seed = GetNewRandomSeed();
  return choice;
}

std::string CTolvaneApp::MakeDocName(int number) const {
  return StrPrintf("%s-%04d", m_csDocNamePrefix.c_str(), number);
}

bool CTolvaneApp::CreateNewTriTeskSequence(CTriTeskDoc& doc) {
  g_Logger.Log(2, "CTolvaneApp::CreateNewTriTeskSequence () starting...\n");
  if (PluginRefusesNewSequence()) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "You can only work on one image in plugin mode\nUse the Save as Kelvore Image button of the top bar\nto send "
        "the image back to the\nKelvore program");
    return false;
  }
  NewSequenceChoice choice = ChooseNewSequence();
  g_Logger.Log(2, "CTolvaneApp::CreateNewTriTeskSequence () about to do NewTriTeskDoc...\n");
  const int number = TakeDocNumber();
  ++m_iOpenDocs;
  return doc.NewTriTeskDoc(choice.layGen.get(), choice.schGen.get(), choice.intGen.get(), choice.aspect, choice.size,
                           choice.seed, number);
}

const CTriTesk* CTolvaneApp::GetActiveTriTesk() {
  CTriTeskDoc* doc = GetActiveTeskDoc();
  if (doc == nullptr || doc->IsSequenceEmpty() || doc->GetCurrentIndex() < 0) return nullptr;
  return doc->GetSequence().GetTeskAt(static_cast<unsigned>(doc->GetCurrentIndex()));
}

void CTolvaneApp::MultiGen(CTriTeskDoc* doc) {
  if (doc == nullptr) {
    g_Logger.Log(0, "CTolvaneApp::MultiGen, bad doc pointer");
    return;
  }
  // A tick that finds a drawing running does nothing (the step would be
  // refused, which would end the batch).
  if (m_DrawingThread.IsThreadRunning()) return;
  CCreateBatcher& batch = doc->GetBatcher();
  if (batch.GetMode() == MM_SAVE_ALL) {
    // A run whose next picture is gone (the sequence shrank) is over.
    if (batch.GetImageToSave() < 0 || batch.GetImageToSave() >= static_cast<int>(doc->GetSequenceSize())) {
      doc->StopBatch();
      return;
    }
    doc->RestoreOrRegen(batch.GetImageToSave());
    return;
  }
  if (batch.GetImagesToDo() <= 0) return;
  switch (batch.GetMode()) {
    case MM_WIZARD:
      doc->OnF7();
      break;
    case MM_TICKLE:
      doc->OnTickle();
      break;
    case MM_NEW_FORM:
      doc->WizardNewForm();
      break;
    case MM_NEW_SCHEME:
      doc->WizardNewScheme();
      break;
    case MM_NEW_INTERP:
      doc->WizardNewInterp();
      break;
    case MM_FORM_EXPERIMENT:
      doc->OnFormExperiment();
      break;
    case MM_RESEED_SCHEME:
      doc->WizardReseedScheme();
      break;
    case MM_RESET_INTERP:
      doc->WizardResetInterp();
      break;
    default:
      g_Logger.Log(0, "CTolvaneApp::MultiGen,bad MultiMode:%d.", batch.GetMode());
      break;
  }
}

bool CTolvaneApp::SetClipboardTriTesk(std::unique_ptr<CTriTesk> image) {
  if (image == nullptr) {
    g_Logger.Log(0, "SetClipboardTriTesk(%p) failed", static_cast<const void*>(image.get()));
    return false;
  }
  m_pClipTriTesk = std::move(image);
  return true;
}

bool CTolvaneApp::ClipboardHasTeskImage() const {
  if (!m_bClipFormat || m_pClipTriTesk == nullptr) return false;
  return !m_ClipboardProbe || m_ClipboardProbe();
}

bool CTolvaneApp::PasteAsNewSequence(const CTriTesk* image) {
  if (image == nullptr) {
    g_Logger.Log(0, "PasteAsNewSequence, but NULL tritesk\n");
    return false;
  }
  CTriTeskDoc* doc = NewDocViewPair();
  if (doc == nullptr) return false;
  const bool started = doc->NewTriTeskDoc(image, m_iDocCounter);
  ++m_iOpenDocs;
  ++m_iDocCounter;
  return started;
}

bool CTolvaneApp::BreedFromClipboard(const CBreedSpec& spec) {
  const CTriTesk* mother = GetActiveTriTesk();
  if (mother == nullptr) {
    g_Logger.Log(0, "PANSG:Can't breed from clipboard, bad father tritesk\n");
    return false;
  }
  if (m_pClipTriTesk == nullptr) {
    g_Logger.Log(0, "PANSG:Can't breed from clipboard, bad mother tritesk\n");
    return false;
  }
  // The clipboard image is the first parent: a spec value of 0 takes its part.
  const CTriTesk child = CTriTesk::CTriTeskFromParents(*m_pClipTriTesk, *mother, spec);
  return PasteAsNewSequence(&child);
}

std::unique_ptr<CTriTesk> ReadCheckedImagePreset(const std::string& path, std::string& problem) {
  problem.clear();
  std::unique_ptr<CTriTesk> image = CreateTriTeskFromPreset(path, &problem);
  if (image != nullptr && image->CheckComponents(&problem)) return image;
  return nullptr;
}

namespace {

// Holds the plain boxes (an OK button alone) this thread shows while a
// preset is read, so that a file the preset reads that cannot be used (a
// User Form's drawing) is said in one box that names the preset too. Boxes
// that ask, and every box of another thread, are shown as they come.
class PresetReadBoxes : public MessageSink {
 public:
  PresetReadBoxes() : m_Thread(std::this_thread::get_id()), m_Previous(SetMessageSink(this)) {}
  ~PresetReadBoxes() override { SetMessageSink(m_Previous); }
  PresetReadBoxes(const PresetReadBoxes&) = delete;
  PresetReadBoxes& operator=(const PresetReadBoxes&) = delete;

  int Show(const MessageRequest& request) override {
    if (request.buttons != MsgButtons::Ok || std::this_thread::get_id() != m_Thread) {
      return m_Previous->Show(request);
    }
    // Held only for this thread, which alone releases them.
    m_Held.push_back(request);
    return IDOK;
  }

  // Stops holding, and shows what was held: each box as it came, or, when
  // the preset is what failed, one box of them all naming the preset.
  void Release(const std::string* failedPreset) {
    SetMessageSink(m_Previous);
    std::vector<MessageRequest> held;
    held.swap(m_Held);
    if (failedPreset == nullptr || held.empty()) {
      for (const MessageRequest& box : held) m_Previous->Show(box);
      return;
    }
    MessageRequest one = held.front();
    for (std::size_t i = 1; i < held.size(); ++i) {
      one.text += "\n" + held[i].text;
      one.names.insert(one.names.end(), held[i].names.begin(), held[i].names.end());
    }
    one.text += "\n(read by the preset " + *failedPreset + ")";
    one.names.push_back(*failedPreset);
    m_Previous->Show(one);
  }

 private:
  std::thread::id m_Thread;
  MessageSink* m_Previous;
  std::vector<MessageRequest> m_Held;
};

}  // namespace

std::unique_ptr<CTriTesk> ReadImagePresetForUser(const std::string& path) {
  std::string problem;
  const int errorsBefore = ErrorsShownOnThisThread();
  std::unique_ptr<CTriTesk> image;
  bool usable = false;
  {
    PresetReadBoxes boxes;
    image = CreateTriTeskFromPreset(path, &problem);
    usable = image != nullptr && image->CheckComponents(&problem);
    // Its parts were read, and its form lays out no shapes: when an error was
    // shown meanwhile, that error is why (a User Form whose drawing cannot be
    // read says so), said in one box with the preset that reads the file.
    const bool saidByItsFile = !usable && image != nullptr && ErrorsShownOnThisThread() != errorsBefore;
    boxes.Release(saidByItsFile ? &path : nullptr);
    if (saidByItsFile) return nullptr;
  }
  if (usable) return image;
  if (!problem.empty())
    NamingBox(MB_ICONSTOP, PresetProblemText(path, problem), {path});
  else
    NamingBox(MB_ICONSTOP, StrPrintf("Could not read the preset\n<%s>", path.c_str()), {path});
  return nullptr;
}

bool CTolvaneApp::OpenPreset(const std::string& path) {
  const std::unique_ptr<CTriTesk> image = ReadImagePresetForUser(path);
  if (image == nullptr) return false;
  SetPrefPresetDirFromPath(path);
  return PasteAsNewSequence(image.get());
}

bool CTolvaneApp::DrawMeAPicture(const DrawMeChoice& choice) {
  g_Logger.Log(2, "OnDrawMeAPicture\n");
  CTriTeskDoc* doc = GetActiveTeskDoc();
  if (doc == nullptr) {
    doc = NewDocViewPair();
    if (doc == nullptr) {
      g_Logger.Log(0, "NewDocPair failed in DrawMeAPicture command\n");
      return false;
    }
    doc->SetTiling(choice.tileGeom);
    const bool started = doc->NewTriTeskDoc(choice.layGen, choice.schGen, choice.intGen, choice.aspect,
                                            choice.imageSize, choice.seed, m_iDocCounter);
    ++m_iOpenDocs;
    ++m_iDocCounter;
    return started;
  }
  if (doc->GetSequence().IsFull()) return false;
  doc->SetTiling(choice.tileGeom);
  doc->SetAALevel(2);
  doc->SetImageSize(choice.imageSize);
  return doc->GenerateNewFromGenerators(choice.layGen, choice.schGen, choice.intGen, choice.aspect, choice.seed);
}

bool CTolvaneApp::UseBmpColorScheme(const CAsSchGen* scheme) {
  g_Logger.Log(2, "ManageAndUseBmpColorScheme ran the dialog...\n");
  if (scheme == nullptr) return false;
  g_Logger.Log(2, "scheme = %s...\n", scheme->GetColSchemeName() != nullptr ? scheme->GetColSchemeName() : "");
  CTriTeskDoc* doc = GetActiveTeskDoc();
  if (doc == nullptr || !doc->CanGenerate() || doc->GetImagesToDo() > 0 || doc->IsSavingAll()) return false;
  g_Logger.Log(2, "ManageAndUseBmpColorScheme regenerating with new color scheme...\n");
  return doc->UseColorSchemeGenerator(scheme);
}

CPasteChoice CTolvaneApp::BeginPaste(bool asMother) {
  CPasteChoice choice;
  choice.m_bHasTeskImage = ClipboardHasTeskImage();
  choice.m_bCanBreed = choice.m_bHasTeskImage && GetActiveTriTesk() != nullptr;
  if (asMother && choice.m_bCanBreed) m_iPasteType = PASTE_BREED;
  if (!choice.m_bHasTeskImage) m_iPasteType = PASTE_COLOR_SCHEME;
  choice.InitRadios(m_iPasteType);
  return choice;
}

bool CTolvaneApp::EndPaste(const CPasteChoice& choice) {
  m_iPasteType = choice.m_iPasteType;
  switch (choice.m_iPasteType) {
    case PASTE_COLOR_SCHEME:
      return false;
    case PASTE_NEW_SEQUENCE:
      return PasteAsNewSequence(m_pClipTriTesk.get());
    case PASTE_BREED:
      return BreedFromClipboard(choice.m_BreedSpec);
    default:
      g_Logger.Log(0, "Bad switch in OnEditPaste (%d)", choice.m_iPasteType);
      return false;
  }
}

fs::path UserCacheFolder() {
  std::string base;
  if (MyGetFolderPath(&base, CSIDL_INTERNET_CACHE) == nullptr) return {};
  return fs::path(base) / kMakerFolder / kProgramFolder;
}
