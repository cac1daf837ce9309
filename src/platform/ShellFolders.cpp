#include "platform/ShellFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>

#include "foundation/Files.h"

namespace {

// An environment variable's bytes; empty when it is unset.
std::string EnvironmentBytes(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A folder Qt names, as the bytes of the file system.
std::string QtFolder(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

// Whether Qt's text of a name gives back its bytes (UTF-8 does; a Latin-1
// byte does not: it becomes U+FFFD).
bool TextHoldsBytes(const std::string& name) {
  const QByteArray bytes = QByteArray::fromStdString(name);
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The user's home folder: Qt's (HOME tidied, or the root where HOME is unset
// or empty), or HOME as it is where no text holds its bytes.
std::string HomeFolder() {
  const std::string home = EnvironmentBytes("HOME");
  return home.empty() || TextHoldsBytes(home) ? QtFolder(QDir::homePath()) : home;
}

// An XDG base folder: the variable when it names an absolute folder, else
// `belowHome` in the home folder (a relative one is ignored, as the XDG
// rules say, rather than taken below whatever folder the program runs in).
std::string XdgBaseFolder(const char* variable, const char* belowHome) {
  const std::string given = EnvironmentBytes(variable);
  return given.empty() || given[0] != '/' ? HomeFolder() + belowHome : given;
}

// A folder Qt finds from a file of its own (the user's documents and
// pictures, from user-dirs.dirs): Qt builds it on the home folder as text, so
// a home folder whose bytes no text holds is put back in its place.
std::string BelowHomeFolder(QStandardPaths::StandardLocation location) {
  const std::string found = QtFolder(QStandardPaths::writableLocation(location));
  const std::string home = EnvironmentBytes("HOME");
  if (home.empty() || TextHoldsBytes(home)) return found;
  const std::string qtHome = QtFolder(QDir::homePath());
  if (found.compare(0, qtHome.size(), qtHome) != 0) return found;
  const char next = found.size() > qtHome.size() ? found[qtHome.size()] : '/';
  if (next != '/') return found;
  return home + found.substr(qtHome.size());
}

}  // namespace

bool LookUpShellFolder(int csidl, std::string& path) {
  switch (csidl) {
    case CSIDL_PERSONAL:
      path = BelowHomeFolder(QStandardPaths::DocumentsLocation);
      return true;
    case CSIDL_MYPICTURES:
      path = BelowHomeFolder(QStandardPaths::PicturesLocation);
      return true;
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
      path = XdgBaseFolder("XDG_DATA_HOME", "/.local/share");
      return true;
    case CSIDL_INTERNET_CACHE:
      path = XdgBaseFolder("XDG_CACHE_HOME", "/.cache");
      return true;
    default:
      return false;
  }
}

std::string ConfigFolder() { return XdgBaseFolder("XDG_CONFIG_HOME", "/.config"); }

void InstallShellFolderLookup() { SetShellFolderLookup(&LookUpShellFolder); }
