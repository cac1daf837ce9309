/*
 * Sends a modal dialog to the installed runner, or to the exec() one while none is installed.
 */
#include "dialogs/frame/DialogRunner.h"

#include <QDialog>

#include "foundation/MessageBox.h"

namespace {

class ExecRunner : public DialogRunner {
 public:
  int Run(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL; }
};

ExecRunner g_ExecRunner;
DialogRunner* g_Runner = nullptr;

}  // namespace

DialogRunner* SetDialogRunner(DialogRunner* runner) {
  DialogRunner* previous = g_Runner;
  g_Runner = runner;
  return previous;
}

int RunDialog(QDialog& dialog) {
  DialogRunner* runner = g_Runner != nullptr ? g_Runner : &g_ExecRunner;
  // Any result but IDOK, even one outside the two codes, counts as Cancel.
  return runner->Run(dialog) == IDOK ? IDOK : IDCANCEL;
}
