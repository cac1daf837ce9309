#include "platform/Settings.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

#include <sys/stat.h>

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

constexpr size_t kMaxPathLength = 1000;

std::mutex g_Mutex;
std::string g_FilePath;  // empty: the default file
std::atomic<std::uint64_t> g_WriteCount{0};

struct RootName {
  const char* name;
  RegistryRoot root;
};

const RootName kRoots[] = {
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
};

const char* NameOf(RegistryRoot root) {
  for (const auto& r : kRoots)
    if (r.root == root) return r.name;
  return "";
}

std::string FilePathLocked() {
  if (!g_FilePath.empty()) return g_FilePath;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
         "/Halvek Software/Zembrax9.ini";
}

std::atomic<bool> g_ToldTooLarge{false};

// A settings file holds a few kilobytes. One past this limit (damaged, or
// not ours) is neither read, which would cost seconds and hundreds of
// megabytes on every call, nor written over: its settings give their
// defaults, and the user is told once.
bool IsFileTooLarge(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || st.st_size <= kMaxSettingsFileBytes) return false;
  if (!g_ToldTooLarge.exchange(true)) {
    MsgBox("The settings file\n%s\nis %lld bytes long, more than the %lld bytes a settings file may have.\nIt is "
           "not read, and settings are not saved, until it is removed.",
           file.c_str(), static_cast<long long>(st.st_size), static_cast<long long>(kMaxSettingsFileBytes));
  }
  return true;
}

// A path component becomes one level of the settings key. '/' separates the
// levels there, so it is escaped together with the escape character itself.
QString EscapeComponent(const std::string& component) {
  std::string out;
  for (char c : component) {
    if (c == '%')
      out += "%25";
    else if (c == '/')
      out += "%2F";
    else
      out += c;
  }
  return QString::fromStdString(out);
}

std::vector<std::string> SplitOnBackslash(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bs = text.find('\\', start);
    parts.push_back(text.substr(start, bs == std::string::npos ? std::string::npos : bs - start));
    if (bs == std::string::npos) break;
    start = bs + 1;
  }
  return parts;
}

// The settings key of a registry key: the root's name, then its components.
// Empty components (doubled backslashes) name no level.
QString KeyOf(RegistryRoot root, const std::vector<std::string>& components) {
  QString key = QString::fromLatin1(NameOf(root));
  for (const auto& c : components)
    if (!c.empty()) key += QLatin1Char('/') + EscapeComponent(c);
  return key;
}

// A key exists when it holds a value or any key below it does.
bool KeyExists(QSettings& settings, const QString& key) {
  if (settings.contains(key)) return true;
  settings.beginGroup(key);
  bool any = !settings.allKeys().isEmpty();
  settings.endGroup();
  return any;
}

// The text after the root and its backslash.
std::string AfterRoot(const std::string& path, int rootLength) {
  size_t from = static_cast<size_t>(rootLength) + 1;
  return from < path.size() ? path.substr(from) : std::string();
}

enum class ReadResult { Found, NoKey, NoValue, NotText };

bool EndsWithBackslash(const char* text) {
  std::string_view v(text);
  return !v.empty() && v.back() == '\\';
}

}  // namespace

RegistryRoot GetInitialKeyFromString(int& rootLength, const std::string& path) {
  size_t bs = path.find('\\');
  size_t length = bs == std::string::npos ? path.size() : bs;
  rootLength = static_cast<int>(length);
  std::string_view head(path.data(), length);
  for (const auto& r : kRoots) {
    if (head == r.name) {
      if (bs == std::string::npos) WalertBox(MB_ICONEXCLAMATION, "GIKS:Bad initial key value:\n%s", path.c_str());
      return r.root;
    }
  }
  WalertBox(MB_ICONEXCLAMATION, "GIKS:Bad initial key value:\n%s", path.c_str());
  return RegistryRoot::None;
}

bool GetRegistryStringValue(std::string& out, const std::string& path) {
  if (path.size() >= kMaxPathLength) {
    g_Logger.Log(0, "GRSV: String too long (%d chars)", static_cast<int>(path.size()));
    return false;
  }
  int rootLength = 0;
  RegistryRoot root = GetInitialKeyFromString(rootLength, path);
  if (root == RegistryRoot::None) {
    g_Logger.Log(0, "GRSV: Bad initial key:\n<%s>", path.c_str());
    return false;
  }
  std::vector<std::string> parts = SplitOnBackslash(AfterRoot(path, rootLength));
  std::string valueName = parts.back();
  parts.pop_back();

  ReadResult result = ReadResult::NoKey;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    const std::string file = FilePathLocked();
    if (IsFileTooLarge(file)) return false;
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    QString key = KeyOf(root, parts);
    bool hasComponents = false;
    for (const auto& p : parts) hasComponents = hasComponents || !p.empty();
    if (!hasComponents || KeyExists(settings, key)) {
      QString valueKey = valueName.empty() ? key : key + QStringLiteral("/@") + EscapeComponent(valueName);
      if (!settings.contains(valueKey)) {
        result = ReadResult::NoValue;
      } else {
        QVariant v = settings.value(valueKey);
        if (v.typeId() == QMetaType::QString) {
          text = v.toString().toStdString();
          result = ReadResult::Found;
        } else {
          result = ReadResult::NotText;
        }
      }
    }
  }
  switch (result) {
    case ReadResult::Found:
      out = text;
      return true;
    case ReadResult::NoKey:
      return false;  // a setting never stored is not an error
    case ReadResult::NoValue:
      errno = ENOENT;
      g_Logger.LogLastError(0, "RegQueryValueEx", "GRSV2:Error reading key:\n<%s>\nInKey:\n<%s>", valueName.c_str(),
                            path.c_str());
      return false;
    case ReadResult::NotText:
      out = "Error, pBuffer not a string";
      g_Logger.Log(0, "GRSV:Error pBuffer not a string");
      return false;
  }
  return false;
}

void SetRegistryStringValue(const std::string& value, const std::string& path) {
  std::string current;
  if (GetRegistryStringValue(current, path) && current == value) return;
  int rootLength = 0;
  RegistryRoot root = GetInitialKeyFromString(rootLength, path);
  if (root == RegistryRoot::None) {
    g_Logger.Log(0, "SRSV: Bad initial key:\n<%s>", path.c_str());
    return;
  }
  // The key is named by everything after the root; its default value takes the text.
  QString key = KeyOf(root, SplitOnBackslash(AfterRoot(path, rootLength)));
  QSettings::Status status = QSettings::NoError;
  {
    std::lock_guard<std::mutex> lock(g_Mutex);
    const std::string file = FilePathLocked();
    if (IsFileTooLarge(file)) return;
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    settings.setValue(key, QString::fromStdString(value));
    settings.sync();
    status = settings.status();
    ++g_WriteCount;
  }
  // A format error is about the file as it was read before the write: a line
  // that holds no setting. The file is written all the same, without it.
  if (status == QSettings::AccessError) {
    if (errno == 0) errno = EIO;
    SysErrorBox("SetRegistryStringValue", "RegSetValueEx failed");
  }
}

bool GetRegistryBaseAndSubStringValue(std::string* out, const char* base, const char* name, const char* defaultText) {
  if (out == nullptr || base == nullptr || name == nullptr) {
    g_Logger.Log(0, "GRBASSV: Bad input params");
    return false;
  }
  if (!EndsWithBackslash(base)) {
    g_Logger.Log(0, "GRBASSV: Base does not end correctly");
    return false;
  }
  if (name[0] == '\\') {
    g_Logger.Log(0, "GRBASSV: Sub does not start correctly");
    return false;
  }
  if (EndsWithBackslash(name)) {
    g_Logger.Log(0, "GRBASSV: Sub does not end correctly\nPut the backslash on");
    return false;
  }
  std::string path = std::string(base) + name + "\\";
  std::string text;
  if (GetRegistryStringValue(text, path))
    *out = text;
  else
    *out = defaultText != nullptr ? defaultText : "";
  return true;
}

bool GetRegistryBaseAndSubCStringValue(std::string& out, const char* base, const char* name, const char* defaultText) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, defaultText)) return false;
  out = text;
  return true;
}

int GetRegistryBaseAndSubIntValue(const char* base, const char* name, int defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, StrPrintf("%d", defaultValue).c_str())) return defaultValue;
  return TextToInt(text);
}

double GetRegistryBaseAndSubDoubleValue(const char* base, const char* name, double defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, StrPrintf("%.40f", defaultValue).c_str()))
    return defaultValue;
  return TextToDouble(text);
}

bool GetRegistryBaseAndSubBoolValue(const char* base, const char* name, bool defaultValue) {
  std::string text;
  if (!GetRegistryBaseAndSubStringValue(&text, base, name, defaultValue ? "1" : "0")) return defaultValue;
  if (text == "1") return true;
  if (text == "0") return false;
  g_Logger.Log(0, "GRBASBV, expected 1 or 0, got:\n%s", text.c_str());
  return defaultValue;
}

void SetRegistryBaseAndSubValue(const char* value, const char* base, const char* name) {
  if (value == nullptr || base == nullptr || name == nullptr) {
    g_Logger.Log(0, "SRBASV: Bad input params");
    return;
  }
  if (!EndsWithBackslash(base)) {
    g_Logger.Log(0, "SRBASV: Base does not end correctly:\n%s", base);
    return;
  }
  if (name[0] == '\\') {
    g_Logger.Log(0, "SRBASV: Sub does not start correctly:\n%s", name);
    return;
  }
  if (EndsWithBackslash(name)) {
    g_Logger.Log(0, "SRBASV: Sub does not end correctly:\n%s", name);
    return;
  }
  SetRegistryStringValue(value, std::string(base) + name + "\\");
}

void SetRegistryBaseAndSubIntValue(int value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(StrPrintf("%d", value).c_str(), base, name);
}

void SetRegistryBaseAndSubDoubleValue(double value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(StrPrintf("%.40f", value).c_str(), base, name);
}

void SetRegistryBaseAndSubBoolValue(bool value, const char* base, const char* name) {
  SetRegistryBaseAndSubValue(value ? "1" : "0", base, name);
}

void SetSettingsFilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  g_FilePath = path;
}

std::string GetSettingsFilePath() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  return FilePathLocked();
}

namespace SettingsTestHooks {
std::uint64_t WriteCount() { return g_WriteCount.load(); }
}  // namespace SettingsTestHooks
