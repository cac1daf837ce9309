#include "app/ui/DialogHelp.h"

#include <QKeyEvent>

#include "app/ui/DesktopApp.h"

bool HandleDialogHelpKey(QKeyEvent* event, const char* topic) {
  if (event->key() != Qt::Key_F1) return false;
  if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic(topic);
  event->accept();
  return true;
}
