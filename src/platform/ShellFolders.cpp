#include "platform/ShellFolders.h"

#include <QStandardPaths>
#include <QString>

#include "foundation/Files.h"

bool LookUpShellFolder(int csidl, std::string& path) {
  QStandardPaths::StandardLocation location;
  switch (csidl) {
    case CSIDL_PERSONAL:
      location = QStandardPaths::DocumentsLocation;
      break;
    case CSIDL_MYPICTURES:
      location = QStandardPaths::PicturesLocation;
      break;
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
      location = QStandardPaths::GenericDataLocation;
      break;
    case CSIDL_INTERNET_CACHE:
      location = QStandardPaths::GenericCacheLocation;
      break;
    default:
      return false;
  }
  path = QStandardPaths::writableLocation(location).toStdString();
  return true;
}

void InstallShellFolderLookup() { SetShellFolderLookup(&LookUpShellFolder); }
