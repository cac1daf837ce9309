/*
 * Hands a dialog to the one hook shared by the whole program, or to exec() without one.
 */
#include "app/ui/ModalRunner.h"

#include <QDialog>

namespace {
ModalHook g_Hook;
}  // namespace

int RunModal(QDialog& dialog) {
  if (g_Hook) return g_Hook(dialog);
  return dialog.exec();
}

ModalHook SetModalHook(ModalHook hook) {
  ModalHook previous = std::move(g_Hook);
  g_Hook = std::move(hook);
  return previous;
}
