/*
 * Turns F1 into a help request to the desktop application; without one nothing opens, yet the key
 * is still taken.
 */
#include "app/ui/DialogHelp.h"

#include <QKeyEvent>

#include "app/ui/DesktopApp.h"

void ShowDialogHelpTopic(const char* topic) {
  if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic(topic);
}

bool HandleDialogHelpKey(QKeyEvent* event, const char* topic) {
  if (event->key() != Qt::Key_F1) return false;
  ShowDialogHelpTopic(topic);
  event->accept();
  return true;
}
