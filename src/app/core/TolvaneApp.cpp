#include "app/core/TolvaneApp.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <system_error>

#include "app/core/AppUtils.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "foundation/Random.h"
#include "foundation/AppServices.h"
#include "foundation/VectorFolders.h"
#include "model/AsGenerator.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

std::atomic<CTolvaneApp*> g_pTheApp{nullptr};
std::atomic<ShapeFolderLoader> g_ShapeFolderLoader{nullptr};

const char* const kMakerFolder = "Halvek Software";
const char* const kProgramFolder = "Zembrax9";

// The shipped data beside the installed program, or in the source tree of a
// build that is run where it was built.
fs::path DefaultShippedDataDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path installed = exe.parent_path().parent_path() / "share" / "zembrax" / "data";
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef ZX_SOURCE_DATA_DIR
  if (fs::is_directory(ZX_SOURCE_DATA_DIR, ec)) return ZX_SOURCE_DATA_DIR;
#endif
  return {};
}

// Shipped folders nest no deeper than this (Shapes holds one folder per
// category).
constexpr int kMaxShippedDepth = 4;

// Copies the shipped files of one sub-folder that the data folder lacks, and
// those of its sub-folders (the shape categories) in folders of the same
// names. A file the user has (or changed) is never replaced; each copy is
// made beside its target and renamed into place, so a program started at the
// same time never reads half a file.
void FillFromShipped(const fs::path& shipped, const fs::path& target, int depth = 0) {
  std::error_code ec;
  if (shipped.empty() || !fs::is_directory(shipped, ec)) return;
  if (depth < kMaxShippedDepth) {
    for (const std::string& name : ListFolder(shipped, "*", false)) {
      if (name.empty() || name[0] == '.' || !fs::is_directory(shipped / name, ec)) continue;
      fs::create_directory(target / name, ec);
      if (fs::is_directory(target / name, ec)) FillFromShipped(shipped / name, target / name, depth + 1);
    }
  }
  for (const std::string& name : ListFolder(shipped, "*", true)) {
    const fs::path to = target / name;
    if (fs::exists(to, ec)) continue;
    const fs::path partial = target / StrPrintf(".%s.%ld.partial", name.c_str(), static_cast<long>(::getpid()));
    if (!fs::copy_file(shipped / name, partial, fs::copy_options::overwrite_existing, ec)) {
      fs::remove(partial, ec);
      g_Logger.Log(2, "Could not copy the shipped file %s\n", (shipped / name).c_str());
      continue;
    }
    fs::rename(partial, to, ec);
    if (ec) fs::remove(partial, ec);
  }
}

bool HasFormFile(const fs::path& folder) {
  return !ListFolder(folder, "*.DXF", true).empty() || !ListFolder(folder, "*.WMF", true).empty();
}

}  // namespace

ShapeFolderLoader SetShapeFolderLoader(ShapeFolderLoader loader) { return g_ShapeFolderLoader.exchange(loader); }

CTolvaneApp* TheApp() { return g_pTheApp.load(); }

CTolvaneApp::CTolvaneApp() {
  SetDefaults();
  g_pTheApp.store(this);
}

CTolvaneApp::~CTolvaneApp() {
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
  m_csHelpFile = StrPrintf("%s/Zembrax.chm", m_csMainDir.c_str());
  if (options.deleteTempFiles) DeleteTempFiles();
  SetImageCacheSize(750);
  ParsePluginCommandLine(options.commandLine);
  SetJpegQuality(100);
  return true;
}

void CTolvaneApp::ExitInstance() {
  g_Logger.Log(2, "Program exiting...\n");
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
  const fs::path shipped = shippedDataDir.empty() ? DefaultShippedDataDir() : shippedDataDir;
  struct Sub {
    std::string* member;
    const char* name;
  };
  const Sub subs[] = {{&m_csTempDir, "Temp"},         {&m_csSchemesDir, "Schemes"},     {&m_csDxfLettersDir, "DxfLetters"},
                      {&m_csWebTestDir, "WebTest"},   {&m_csUserFormsDir, "UserForms"}, {&m_csShapesDir, "Shapes"}};
  for (const Sub& sub : subs) {
    if (CreateSubFolder(*sub.member, sub.name) && !shipped.empty()) FillFromShipped(shipped / sub.name, *sub.member);
  }
  // The engine reaches the folders through its services.
  SetAppTempDir(m_csTempDir);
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

void CTolvaneApp::StartLogging() {
  m_csLogFile = StrPrintf("%s/TeskLog(%s).Txt", m_csTempDir.c_str(), m_csUserName.c_str());
  if (FileExists(m_csLogFile)) {
    const std::string old = StrPrintf("%s/TeskLogOld(%s).Txt", m_csTempDir.c_str(), m_csUserName.c_str());
    if (FileExists(old) && ::remove(old.c_str()) != 0) SysErrorBox(g_ProgramName, "Could not remove <%s>", old.c_str());
    if (::rename(m_csLogFile.c_str(), old.c_str()) != 0) {
      SysErrorBox(g_ProgramName, "Could not rename\n(%s,%s)", m_csLogFile.c_str(), old.c_str());
    }
    if (FileExists(m_csLogFile)) g_Logger.Log(0, "File still exists:\n%s", m_csLogFile.c_str());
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

void CTolvaneApp::DeleteTempFiles() {
  if (m_csTempDir.empty()) return;
  // Only this user's cache files; other users' files and the logs stay.
  DelDirContents(m_csTempDir, CacheFilePattern());
  DelDirContents(m_csTempDir, "*.htm");
  DelDirContents(m_csTempDir, "*.png");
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
      MsgBox("Output definition for Kelvore image not found\nCommand line=\n%s", commandLine.c_str());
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
  if (IsPluginMode()) {
    MsgBox(
        "You can only work on one image in plugin mode\nUse the File menu, Save as Kelvore Image\nto send the image "
        "back to the\nKelvore program");
    return false;
  }
  NewSequenceChoice choice = ChooseNewSequence();
  g_Logger.Log(2, "CTolvaneApp::CreateNewTriTeskSequence () about to do NewTriTeskDoc...\n");
  const int number = TakeDocNumber();
  ++m_iOpenDocs;
  return doc.NewTriTeskDoc(choice.layGen.get(), choice.schGen.get(), choice.intGen.get(), choice.aspect, choice.size,
                           choice.seed, number);
}
