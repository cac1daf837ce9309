/*
 * Finds the program's icon on the first call, from the first candidate path that exists or else
 * from the desktop theme, and returns that same icon on later calls.
 */
#include "app/ui/AppIcon.h"

#include <QCoreApplication>
#include <QFileInfo>

QIcon ZembraxAppIcon() {
  static const QIcon icon = [] {
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        program + "/../share/icons/hicolor/256x256/apps/zembrax.png",
#ifdef ZX_SOURCE_DIR
        QStringLiteral(ZX_SOURCE_DIR "/desktop/zembrax.png"),
#endif
    };
    for (const QString& path : candidates) {
      if (QFileInfo::exists(path)) return QIcon(path);
    }
    return QIcon::fromTheme("zembrax");
  }();
  return icon;
}
